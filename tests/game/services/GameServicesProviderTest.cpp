/*
 * Checks when the provider tries to sign in: at start-up, or when a score is reported while signed
 * out. The service is configured to refuse without delay, so its attempt counter and the error log
 * tell the outcomes apart.
 */
#include "services/GameServicesProvider.h"

#include "ServicesFixture.h"
#include "platform/sdk/games/GameService.h"

using namespace Tessel;

class GameServicesProviderTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    sdk::GameService::Instance().Reset();
    sdk::SdkConfig::Instance().Set(
        {{"game_service", {{"sign_in_delay_seconds", 0.0}, {"sign_in_succeeds", false}}}});
    auto* root = Make("Games");
    settings_ = root->AddComponent<GameServicesSettings>();
    provider_ = root->AddComponent<GameServicesProvider>();
    provider_->_settings = settings_;
  }
  GameServicesSettings* settings_ = nullptr;
  GameServicesProvider* provider_ = nullptr;
};

TEST_F(GameServicesProviderTest, StartingOfflineMakesNoAttemptAndReturningOnlineDoesNotRetry) {
  settings_->_authenticateOnStart = true;
  InternetChecker::SetVerdict(false);
  provider_->Init();
  InternetChecker::SetVerdict(true);
  // The condition is never true, so this simply runs 10 frames, in which a retry would show up in
  // the counter.
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(sdk::GameService::Instance().SignInAttempts(), 0);
  EXPECT_FALSE(engine::Log::Contains("Authentication fail", engine::LogLevel::Error));
}

TEST_F(GameServicesProviderTest, ScoresWhileSignedOutTryOnePoliteSignIn) {
  provider_->Init();
  provider_->ReportScore(10);
  // The second report comes while still signed out, yet the count below stays at one attempt.
  provider_->ReportScore(20);
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(sdk::GameService::Instance().SignInAttempts(), 1);
}

TEST_F(GameServicesProviderTest, AFailedStartSignInIsLogged) {
  settings_->_authenticateOnStart = true;
  provider_->Init();
  ASSERT_TRUE(
      StepUntil([] { return engine::Log::Contains("Authentication fail", engine::LogLevel::Error); }));
}
