/*
 * Records attribution events and revenue in the call log and hands out an advertising id. The id
 * is read from the data folder or made on first use, and GetAdid delivers it later through the
 * Worker. Start notes the token's form, but tracking does not check whether Start has run.
 */
#include "platform/sdk/attribution/TokenAttribution.h"

#include <nlohmann/json.hpp>

#include <random>

#include "platform/engine/Log.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace sdk {
namespace {

constexpr const char* kService = "token_attribution";

// Strict on purpose of reuse: a trailing newline or a capital letter in the stored text makes
// StoredOrNewAdid replace it.
bool IsAdid(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string StoredOrNewAdid() {
  const std::string path = engine::DataFolder::File("attribution_adid");
  if (auto text = engine::AtomicFile::Read(path); text && IsAdid(*text)) return *text;
  std::random_device device;
  // Two draws fill the 64-bit seed, one of them shifted into the high half.
  std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
  static const char* hex = "0123456789abcdef";
  std::string id(32, '0');
  // The low four bits give an index from 0 to 15: 10 picks 'a'.
  for (char& c : id) c = hex[gen() & 15];
  // A failed write still yields a usable id, but the next call finds no valid one stored and makes
  // another.
  if (!engine::AtomicFile::Write(path, id)) engine::Log::Warning("Advertising id could not be stored");
  return id;
}

}  // namespace

TokenAttribution& TokenAttribution::Instance() {
  static TokenAttribution service;
  return service;
}

bool TokenAttribution::IsAppToken(const std::string& token) {
  if (token.size() != 12) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

void TokenAttribution::Start(const TokenAttributionConfig& config) {
  const bool wellFormed = IsAppToken(config.appToken);
  // A malformed token only warns; the service still counts as started.
  if (!wellFormed)
    engine::Log::Warning("Token attribution: the app token is not 12 lowercase letters and digits");
  started_ = true;
  CallLog::Append(kService, "Start", "",
                  {{"app_token_well_formed", wellFormed},
                   {"environment", config.environment},
                   {"log_level", config.logLevel},
                   {"send_in_background", config.sendInBackground},
                   {"launch_deferred_deeplink", config.launchDeferredDeeplink},
                   {"url_strategy", config.urlStrategy}});
}

void TokenAttribution::TrackEvent(const TokenEvent& e) {
  nlohmann::json params = nlohmann::json::object();
  // Currency is written only beside a revenue; a revenue of 0 still counts as present.
  if (e.revenue) {
    params["revenue"] = *e.revenue;
    params["currency"] = e.currency;
  }
  if (!e.transactionId.empty()) params["transaction_id"] = e.transactionId;
  if (!e.purchaseToken.empty()) params["purchase_token"] = e.purchaseToken;
  // With nothing optional set, null is logged in place of an empty object.
  CallLog::Append(kService, "TrackEvent", e.token, params.empty() ? nlohmann::json(nullptr) : params);
}

void TokenAttribution::TrackAdRevenue(const AdRevenue& r) {
  CallLog::Append(kService, "TrackAdRevenue", r.source,
                  {{"revenue", r.revenue},
                   {"currency", r.currency},
                   {"network", r.network},
                   {"ad_unit", r.adUnit},
                   {"placement", r.placement}});
}

void TokenAttribution::GetAdid(std::function<void(std::string)> done) {
  // The id is fetched on the calling thread, so its file work is done before the delay starts.
  std::string id = StoredOrNewAdid();
  const double delay = SdkConfig::Instance().Number(kService, "adid_delay_seconds", 0.1);
  CallLog::Append(kService, "GetAdid", "");
  Worker::Instance().RunAfter(delay, [id = std::move(id), done = std::move(done)] {
    if (done) done(id);
  });
}

}  // namespace sdk
