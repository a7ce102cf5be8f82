#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpSystem.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultTimeoutSeconds = 10;
constexpr long kMaxConnectMs = 10'000;
// Answers are JSON documents of a few kilobytes; anything near this is a broken or hostile server.
constexpr size_t kMaxBodyBytes = 16u << 20;

constexpr double kMaxTimeoutSeconds = 24 * 3600;

// Set by the first client that opened the library; curl handles exist only after that.
const CurlLibrary* gCurl = nullptr;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Headers that carry credentials by name, or whose name says they hold a key or token.
bool IsSecretHeader(std::string_view name) {
  std::string lower;
  for (char c : name) lower += Lower(c);
  static constexpr std::string_view kExact[] = {"authorization", "proxy-authorization", "cookie",
                                                "set-cookie"};
  static constexpr std::string_view kParts[] = {"auth",     "token",     "secret",  "key",
                                                "password", "signature", "session", "credential"};
  for (auto e : kExact)
    if (lower == e) return true;
  for (auto p : kParts)
    if (lower.find(p) != std::string::npos) return true;
  return false;
}

std::string HeaderList(const HttpHeaders& headers) {
  std::string out;
  for (const auto& [name, value] : headers) {
    if (!out.empty()) out += "; ";
    out += HttpClient::LoggableHeader(name, value);
  }
  return out.empty() ? "none" : out;
}

}  // namespace

std::string HttpClient::LoggableHeader(std::string_view name, std::string_view value) {
  return std::string(name) + ": " + (IsSecretHeader(name) ? std::string("[redacted]") : std::string(value));
}

// Services put keys and tokens in user info and queries, so neither is logged.
std::string HttpClient::LoggableUrl(std::string_view url) {
  url = url.substr(0, std::min(url.find('?'), url.find('#')));
  size_t schemeEnd = url.find("://");
  size_t hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  size_t hostEnd = std::min(url.find('/', hostStart), url.size());
  size_t at = url.substr(0, hostEnd).rfind('@');
  if (at != std::string_view::npos && at >= hostStart)
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
  return std::string(url);
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return Lower(a) == Lower(b); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Why a request cannot be sent, or empty. Line breaks in headers would let a value smuggle in
// further headers.
std::string Validate(const HttpRequest& request) {
  if (request.method.empty() ||
      !std::all_of(request.method.begin(), request.method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return "bad method '" + request.method + "'";
  if (!StartsWithNoCase(request.url, "http://") && !StartsWithNoCase(request.url, "https://"))
    return "only http and https addresses are supported";
  if (request.method == "GET" && !request.body.empty()) return "a GET request cannot carry a body";
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
      return "bad header name '" + name + "'";
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return "header " + name + " contains a line break";
  }
  return {};
}

bool HasHeader(const HttpRequest& request, std::string_view name) {
  return std::any_of(request.headers.begin(), request.headers.end(),
                     [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

std::string Describe(CURLcode code, const char* detail, bool tooLarge) {
  if (tooLarge) return "response larger than " + std::to_string(kMaxBodyBytes) + " bytes";
  std::string text = gCurl->easy_strerror(code);
  if (detail[0] != '\0') text += std::string(": ") + detail;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out (" + text + ")";
    case CURLE_COULDNT_CONNECT:
      return "connection failed (" + text + ")";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "host not found (" + text + ")";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
      return "TLS failed (" + text + ")";
    default:
      return text;
  }
}

}  // namespace

// One request in flight. Owns the curl handle and everything curl reads from or writes to.
struct HttpClient::Transfer {
  uint64_t id = 0;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  bool attached = false;
  bool finished = false;
  bool tooLarge = false;
  std::string method;
  std::string logUrl;
  std::string body;  // curl reads the request body from here until the transfer ends
  Completion done;
  HttpResponse response;
  Clock::time_point started = Clock::now();
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (attached) gCurl->multi_remove_handle(multi, easy);
    if (easy) gCurl->easy_cleanup(easy);
    if (headerList) gCurl->slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->response.body.size() + n > kMaxBodyBytes) {
      t->tooLarge = true;
      return 0;  // makes curl fail the transfer
    }
    t->response.body.append(data, n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // A status line starts the headers of a new response (after a 100 Continue, say).
    if (line.starts_with("HTTP/")) {
      t->response.headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      t->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return n;
  }

  // Sets every curl option; returns why it could not, or empty.
  std::string Configure(const HttpRequest& request) {
    easy = gCurl->easy_init();
    if (!easy) return "cannot create a transfer";
    // NaN and infinity must not reach the integer conversion.
    double timeout = request.timeoutSeconds > 0 ? std::min(request.timeoutSeconds, kMaxTimeoutSeconds)
                                                : kDefaultTimeoutSeconds;
    long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000));

    gCurl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    gCurl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    gCurl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    gCurl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    gCurl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, kMaxConnectMs));
    gCurl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    gCurl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Redirects are not followed: curl would resend custom key headers to the new host.
    gCurl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A proxy cannot reach our loopback services.
    gCurl->easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    gCurl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    gCurl->easy_setopt(easy, CURLOPT_USERAGENT, "Pinpath/" PINPATH_VERSION);
    gCurl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    gCurl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    gCurl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
    gCurl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    gCurl->easy_setopt(easy, CURLOPT_HEADERDATA, this);
    gCurl->easy_setopt(easy, CURLOPT_PRIVATE, this);

    if (request.method == "GET") {
      gCurl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
      gCurl->easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
      body = request.body;
      gCurl->easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
      gCurl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      if (request.method != "POST") gCurl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    for (const auto& [name, value] : request.headers) {
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      headerList = gCurl->slist_append(headerList, line.c_str());
    }
    if (!body.empty() && !HasHeader(request, "Content-Type"))
      headerList = gCurl->slist_append(headerList, "Content-Type: application/json");
    // No 100-continue round trip before the body; our bodies are small.
    if (!body.empty()) headerList = gCurl->slist_append(headerList, "Expect:");
    gCurl->easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    return {};
  }

  long ElapsedMs() const {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
  }
};

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  transfers_.clear();  // each transfer detaches itself from the multi handle
  if (multi_) gCurl->multi_cleanup(multi_);
}

std::string HttpClient::Start() {
  if (multi_) return {};
  if (!unavailable_.empty()) return unavailable_;
  std::string error;
  const CurlLibrary* curl = CurlLibrary::Open(&error);
  if (curl) {
    gCurl = curl;
    multi_ = curl->multi_init();
    if (!multi_) error = "libcurl multi handle unavailable";
  }
  if (!multi_) {
    unavailable_ = "HTTP client unavailable: " + error;
    Log::Error("{}", unavailable_);
  }
  return unavailable_;
}

uint64_t HttpClient::Send(HttpRequest request, Completion done) {
  // The game's client needs the frame system that polls it. Systems cannot be added while the
  // engine walks its list, so mid-frame the missing wiring is only reported.
  if (Engine* engine = Engine::TryCurrent();
      engine && this == &Instance() && !engine->FindSystem<HttpSystem>()) {
    if (!engine->InFrame())
      engine->System<HttpSystem>();
    else
      Log::Error(
          "HTTP: no HttpSystem polls the client; create it with Engine::System<HttpSystem>() at start-up");
  }
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->multi = multi_;
  t->method = request.method;
  t->logUrl = LoggableUrl(request.url);  // before Validate: a refused address is logged too
  t->done = std::move(done);

  std::string problem = Validate(request);
  if (problem.empty()) problem = Start();
  if (problem.empty()) problem = t->Configure(request);
  if (problem.empty() && gCurl->multi_add_handle(multi_, t->easy) != CURLM_OK)
    problem = "cannot start the transfer";
  if (problem.empty()) {
    t->attached = true;
  } else {
    t->finished = true;
    t->response.error = problem;
    Log::Warning("HTTP {} {} not sent: {}", t->method, t->logUrl, problem);
    failedEarly_.push_back(t->id);
  }
  if (isDebugLogging_)
    Log::Info("HTTP #{} > {} {} headers: {}; body {} bytes", t->id, t->method, t->logUrl,
              HeaderList(request.headers), request.body.size());
  uint64_t id = t->id;
  transfers_.emplace(id, std::move(t));
  return id;
}

bool HttpClient::Cancel(uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return false;
  transfers_.erase(it);
  return true;
}

void HttpClient::Poll() {
  std::vector<uint64_t> ready = std::exchange(failedEarly_, {});
  if (multi_ && !transfers_.empty()) {
    int running = 0;
    gCurl->multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = gCurl->multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;  // msg is invalid once the handle is removed
      Transfer* t = nullptr;
      gCurl->easy_getinfo(easy, CURLINFO_PRIVATE, &t);
      gCurl->multi_remove_handle(multi_, easy);
      t->attached = false;
      Finish(*t, code);
      ready.push_back(t->id);
    }
  }
  Deliver(std::move(ready));
}

void HttpClient::Finish(Transfer& t, int curlCode) {
  t.finished = true;
  auto code = static_cast<CURLcode>(curlCode);
  long elapsedMs = t.ElapsedMs();
  if (code == CURLE_OK) {
    t.response.ok = true;
    gCurl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
    if (t.response.status >= 400)
      Log::Warning("HTTP {} {} -> {} in {} ms", t.method, t.logUrl, t.response.status, elapsedMs);
    else
      Log::Info("HTTP {} {} -> {} in {} ms", t.method, t.logUrl, t.response.status, elapsedMs);
    if (isDebugLogging_)
      Log::Info("HTTP #{} < {} headers: {}; body {} bytes", t.id, t.response.status,
                HeaderList(t.response.headers), t.response.body.size());
    return;
  }
  t.response.ok = false;
  t.response.body.clear();
  t.response.error = Describe(code, t.errorText, t.tooLarge);
  Log::Warning("HTTP {} {} failed after {} ms: {}", t.method, t.logUrl, elapsedMs, t.response.error);
}

void HttpClient::Deliver(std::vector<uint64_t> ids) {
  for (uint64_t id : ids) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // cancelled by an earlier completion of this batch
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    if (!t->done) continue;
    // A failing completion ends only itself; the other answers still arrive.
    try {
      t->done(t->response);
    } catch (const std::exception& e) {
      Log::Error("HTTP {} {}: completion threw: {}", t->method, t->logUrl, e.what());
    } catch (...) {
      Log::Error("HTTP {} {}: completion threw", t->method, t->logUrl);
    }
  }
}

}  // namespace engine
