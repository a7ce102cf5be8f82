/*
 * Runs the certificate client through whole exchanges: a test writes a service configuration,
 * issues or looks up a certificate, and pumps until one of the two callbacks has answered. The
 * checks then compare that answer with the stored id, with the request the loopback server
 * captured and with the log. Configure must come before Post or Get, because the address,
 * credentials and timeout come from it. The stored id is the state the tests share with the
 * client: a successful issue replaces it and a failed one must leave it alone.
 */
#include "impact/DotsAPI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "impact/DotsConstants.h"
#include "platform/sdk/impact/LocalImpactService.h"
#include "platform/storage/Prefs.h"
#include "sdk/SdkTestSupport.h"

namespace {

using ZudeDoz::Scripts::DotsConstants;
using ZudeDoz::Scripts::Controllers::DotsAPI;

// Shared by Configure and the log check, so the search looks for the very value the client was
// given.
constexpr const char* kPassword = "s3cret-pw";

// The client against a loopback service; answers are pumped through the HTTP client and the
// hand-off queue as the frame loop would.
class DotsAPITest : public sdk_test::SdkTest {
 protected:
  // Preferences open after the base set-up and close before the base tear-down, so they live
  // entirely inside the base fixture's world.
  void SetUp() override {
    SdkTest::SetUp();
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
  }
  void TearDown() override {
    engine::Prefs::Close();
    SdkTest::TearDown();
  }
  // The configuration handed over holds just this one section. The timeout is in seconds and may
  // be a fraction, which the slow-reply case uses to fail quickly.
  void Configure(const std::string& base, double timeout = 5) {
    sdk::SdkConfig::Instance().Set({{"impact_service",
                                     {{"url", base},
                                      {"basic_user", "pinpath"},
                                      {"basic_password", kPassword},
                                      {"app_token", "12-0a1b2c3d"},
                                      {"remote_user_id", "ab12cd34"},
                                      {"remote_user_email", "player@example.invalid"},
                                      {"timeout_seconds", timeout}}}});
  }
  // Both fields start empty and each callback fills its own, so a test can tell which one ran and
  // also that the other did not.
  struct Outcome {
    std::optional<std::string> url, error;
  };
  // The callbacks write into the local o by reference, so the pumping has to happen here, before
  // the function returns. Either answer ends the wait; a request that gets none fails the
  // expectation.
  Outcome Post() {
    Outcome o;
    DotsAPI::PostRestLib([&](const std::string& u) { o.url = u; },
                         [&](const std::string& e) { o.error = e; });
    EXPECT_TRUE(PumpUntil([&] { return o.url || o.error; }));
    return o;
  }
  Outcome Get(const std::string& id) {
    Outcome o;
    DotsAPI::Get(
        id, [&](const std::string& u) { o.url = u; }, [&](const std::string& e) { o.error = e; });
    EXPECT_TRUE(PumpUntil([&] { return o.url || o.error; }));
    return o;
  }
  static std::string StoredId() { return engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id); }
  // Looks for the password in plain form and as it travels in the header. Dropping the first six
  // characters, "Basic ", leaves the bare encoded token, so a line that shows the token without
  // its scheme is caught too.
  static void ExpectNoSecretLogged() {
    for (const auto& line : engine::Log::Recent()) {
      EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(DotsAPI::BasicAuthorization("pinpath", kPassword).substr(6)),
                std::string::npos)
          << line.text;
    }
  }
};

// Input lengths of 0 to 4 bytes cover each padding case: "foob" is one full group, "Zm9v", plus
// one left-over byte that becomes "Yg==". The last input holds bytes above 0x7F, which come out
// wrong if a signed char is widened without masking.
TEST_F(DotsAPITest, Base64IsStandardWithPadding) {
  for (auto [in, out] : {std::pair{"", ""},
                         {"f", "Zg=="},
                         {"fo", "Zm8="},
                         {"foo", "Zm9v"},
                         {"foob", "Zm9vYg=="},
                         {"user:p\xc3\xa4ss", "dXNlcjpww6Rzcw=="}})
    EXPECT_EQ(DotsAPI::Base64(in), out) << in;
}

TEST_F(DotsAPITest, IssueSendsTheServiceRequestAndStoresTheIdAndGetUsesIt) {
  sdk_test::LoopbackServer server;
  httplib::Request posted, fetched;
  // The handlers copy the requests out so they can be checked after the exchange. The reply's
  // additional "extra" field must not disturb the parsing.
  server.server.Post("/api/v1/certificate/add", [&](const httplib::Request& req, httplib::Response& res) {
    posted = req;
    res.set_content(R"({"certificate_id":"C-77","certificate_url":"https://impact.invalid/c/77","extra":1})",
                    "application/json");
  });
  server.server.Get(R"(/api/v1/certificate/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
    fetched = req;
    // This address ends in "?view", unlike the issued one, so the later check proves that Get
    // returns the fresh reply and not the address remembered from issuing.
    res.set_content(R"({"certificate_id":"C-77","certificate_url":"https://impact.invalid/c/77?view"})",
                    "application/json");
  });
  server.Start();
  Configure(server.Url(""));
  // Debug logging is on for the whole exchange, so the secret check at the end also covers what
  // the client writes in that mode.
  engine::HttpClient::Instance().SetDebugLogging(true);

  const Outcome issued = Post();
  ASSERT_EQ(issued.url, "https://impact.invalid/c/77");
  EXPECT_EQ(StoredId(), "C-77");
  EXPECT_EQ(DotsAPI::URL, "https://impact.invalid/c/77");
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(posted.get_header_value("Authorization"),
            "Basic " + DotsAPI::Base64(std::string("pinpath:") + kPassword));
  EXPECT_EQ(posted.get_header_value("Content-Type"), "application/json");
  // ordered_json keeps the fields in the order they were sent, whereas the default json type would
  // sort them by name and hide a change of order.
  const auto body = nlohmann::ordered_json::parse(posted.body);
  std::vector<std::string> names;
  for (const auto& [k, v] : body.items()) names.push_back(k);
  EXPECT_EQ(names,
            (std::vector<std::string>{"app_token", "impact_qty", "allocation_id", "name_on_certificate",
                                      "remote_user_id", "remote_user_email", "certificate_design"}));
  // The type is checked separately because the library treats 1 and 1.0 as equal, so the value
  // comparison alone would accept a floating-point number.
  EXPECT_TRUE(body["impact_qty"].is_number_integer());
  EXPECT_EQ(body["impact_qty"], 1);
  EXPECT_TRUE(body["allocation_id"].is_number_integer());
  EXPECT_EQ(body["allocation_id"], 3);
  EXPECT_EQ(body["app_token"], "12-0a1b2c3d");
  EXPECT_EQ(body["name_on_certificate"], "");
  EXPECT_EQ(body["remote_user_id"], "ab12cd34");
  EXPECT_EQ(body["remote_user_email"], "player@example.invalid");
  EXPECT_EQ(body["certificate_design"], "silver");

  // The id goes from the preferences into the request path: "C-77" must arrive as
  // /api/v1/certificate/C-77.
  const Outcome got = Get(StoredId());
  EXPECT_EQ(got.url, "https://impact.invalid/c/77?view");
  EXPECT_EQ(fetched.method, "GET");
  EXPECT_EQ(fetched.path, "/api/v1/certificate/C-77");
  EXPECT_EQ(fetched.get_header_value("Authorization"), posted.get_header_value("Authorization"));
  EXPECT_TRUE(fetched.body.empty());
  ExpectNoSecretLogged();
  // The client is reached through a shared instance, so the logging switch is put back by hand.
  engine::HttpClient::Instance().SetDebugLogging(false);
}

// Each case has its own path prefix on one server, and pointing the base address at a prefix
// selects the kind of failure.
TEST_F(DotsAPITest, FailedRepliesCallOnlyTheErrorAndKeepTheStoredId) {
  sdk_test::LoopbackServer server;
  // The inner handler captures by value because it runs after this call has returned, when the
  // parameters no longer exist.
  auto reply = [&](const char* path, int status, const char* body) {
    server.server.Post(path, [=](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
  };
  reply("/e500/api/v1/certificate/add", 500, R"({"error":"boom"})");
  reply("/bad/api/v1/certificate/add", 200, "{not json");
  reply("/array/api/v1/certificate/add", 200, "[1,2]");
  reply("/noid/api/v1/certificate/add", 200, R"({"certificate_url":"https://impact.invalid/x"})");
  reply("/numid/api/v1/certificate/add", 200,
        R"({"certificate_id":5,"certificate_url":"https://impact.invalid/x"})");
  server.server.Post("/slow/api/v1/certificate/add", [](const httplib::Request&, httplib::Response& res) {
    // The reply takes 1.5 s against a timeout of 0.3 s, so the client has to give up first. The
    // body is a valid certificate, and storing "late" would show up as a changed id.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content(R"({"certificate_id":"late","certificate_url":"https://impact.invalid/late"})",
                    "application/json");
  });
  server.Start();
  engine::Prefs::SetString(DotsConstants::DE_saved_sertificate_id, "KEEP");

  struct Case {
    const char* base;
    const char* error;
  };
  for (const Case& c :
       {Case{"/e500", "HTTP 500"}, Case{"/bad", "malformed reply"}, Case{"/array", "not a JSON object"},
        Case{"/noid", "certificate_id"}, Case{"/numid", "certificate_id"}, Case{"/slow", ""}}) {
    SCOPED_TRACE(c.base);
    Configure(server.Url(c.base), 0.3);
    // Emptying the log first means the "Error : " line found below was written by this case and
    // not by an earlier one.
    engine::Log::ClearRecent();
    const Outcome o = Post();
    EXPECT_FALSE(o.url);
    ASSERT_TRUE(o.error);
    EXPECT_NE(o.error->find(c.error), std::string::npos) << *o.error;
    EXPECT_EQ(StoredId(), "KEEP");
    EXPECT_TRUE(engine::Log::Contains("Error : ", engine::LogLevel::Error));
  }
  ExpectNoSecretLogged();
}

TEST_F(DotsAPITest, ThePasswordMayComeFromTheEnvironment) {
  Configure("");
  ::setenv("PINPATH_IMPACT_PASSWORD", "from-env", 1);
  // The variable is set just for this one read. The second read below must return the configured
  // password again, which shows that the environment is consulted on each call and that its value
  // wins while present.
  const auto settings = ZudeDoz::Scripts::Controllers::ImpactSettings::FromConfig();
  ::unsetenv("PINPATH_IMPACT_PASSWORD");
  EXPECT_EQ(settings.password, "from-env");
  EXPECT_EQ(ZudeDoz::Scripts::Controllers::ImpactSettings::FromConfig().password, kPassword);
}

// No server is started: the error must name https, and the empty pending count shows that no
// request was left waiting in the client.
TEST_F(DotsAPITest, CredentialsAreNotSentOverPlainHttpToAnotherHost) {
  Configure("http://impact.invalid");
  const Outcome o = Post();
  ASSERT_TRUE(o.error);
  EXPECT_NE(o.error->find("https"), std::string::npos);
  EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
}

// With no address the stand-in answers: numbered certificates, kept in the data folder.
TEST_F(DotsAPITest, WithoutAnAddressTheStandInIssuesNumberedCertificatesAndFindsThemAgain) {
  Configure("");
  const Outcome first = Post();
  ASSERT_TRUE(first.url) << first.error.value_or("");
  EXPECT_EQ(StoredId(), "LOCAL-000001");
  const Outcome second = Post();
  ASSERT_TRUE(second.url);
  EXPECT_EQ(StoredId(), "LOCAL-000002");
  EXPECT_NE(*first.url, *second.url);
  // Looking up the older id after a second issue shows that certificates are kept side by side,
  // not just the latest.
  EXPECT_EQ(Get("LOCAL-000001").url, first.url);
  const Outcome missing = Get("");
  EXPECT_EQ(missing.error, "HTTP 404");
  EXPECT_TRUE(std::filesystem::exists(dir_ / sdk::LocalImpactService::kFileName));

  // A broken store is set aside; numbering goes on after the ids it still shows.
  std::ofstream(dir_ / sdk::LocalImpactService::kFileName)
      << R"({"next": 3, "certificates": {"LOCAL-000002": {)";
  // The text written above breaks off inside the entry for LOCAL-000002, so the first certificate
  // can no longer be found.
  EXPECT_EQ(Get("LOCAL-000001").error, "HTTP 404");
  EXPECT_TRUE(std::filesystem::exists(dir_ / (std::string(sdk::LocalImpactService::kFileName) + ".broken")));
  // The highest id still readable in the broken text is LOCAL-000002, so the next certificate is
  // LOCAL-000003 and no number is handed out twice.
  EXPECT_TRUE(Post().url);
  EXPECT_EQ(StoredId(), "LOCAL-000003");
}

}  // namespace
