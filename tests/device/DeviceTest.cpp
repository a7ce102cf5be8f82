// Haptics switch, URL opening, app facts, locale and screen settings.
#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Haptics.h"
#include "platform/device/Locale.h"
#include "platform/device/ScreenSettings.h"
#include "platform/device/UrlOpener.h"
#include "platform/storage/DateTime.h"

using namespace engine;

class DeviceTest : public testing_support::EngineTest {
 protected:
  // These settings are static and outlive a test, so they are put back here even when a check has
  // failed. The base class tears down last.
  void TearDown() override {
    Haptics::SetEnabled(true);
    UrlOpener::ClearRecorded();
    Locale::SetOverride("");
    EngineTest::TearDown();
  }
};

TEST_F(DeviceTest, HapticPulseHonoursTheVibrationSwitch) {
  // The counter is shared by the whole process, so the test compares against its starting value
  // instead of 0.
  const uint64_t before = Haptics::PulseCount();
  Haptics::SetEnabled(false);
  Haptics::Pulse();
  EXPECT_EQ(Haptics::PulseCount(), before);
  Haptics::SetEnabled(true);
  Haptics::Pulse(0.8f, 30);
  // A pulse is counted even though no device is there to play it, which makes the switch testable
  // in headless runs.
  EXPECT_EQ(Haptics::PulseCount(), before + 1);
  EXPECT_FALSE(Haptics::HasDevice()) << "headless runs never open a device";
}

TEST_F(DeviceTest, UrlOpenerRecordsHttpAddressesAndRefusesOthers) {
  EXPECT_TRUE(UrlOpener::Open("https://example.org/privacy?lang=en"));
  EXPECT_TRUE(UrlOpener::Open("HTTP://127.0.0.1:8080/"));
  // Refused are schemes other than http and https, an empty host, a host that begins with a dash,
  // and addresses containing a space or line break.
  for (const char* bad : {"market://search?q=pub:Studio", "file:///etc/passwd", "javascript:alert(1)",
                          "https://", "https://-oProxy=x", "https://a b", "https://a\nb", "http:///path"})
    EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
  // Accepted addresses are kept in order and exactly as passed; the upper-case scheme is
  // recognised but not rewritten.
  EXPECT_EQ(UrlOpener::Recorded(),
            (std::vector<std::string>{"https://example.org/privacy?lang=en", "HTTP://127.0.0.1:8080/"}));
  EXPECT_TRUE(Log::Contains("refusing to open 'market://", LogLevel::Warning));
}

TEST_F(DeviceTest, AppInfoComesFromTheBuild) {
  EXPECT_EQ(AppInfo::Version(), PINPATH_VERSION);
  EXPECT_EQ(AppInfo::BuildTime(), PINPATH_BUILD_TIME);
  // The build time must also parse as an ISO date, not merely match the macro.
  EXPECT_TRUE(DateTime::ParseIso(AppInfo::BuildTime()).has_value()) << AppInfo::BuildTime();
  EXPECT_EQ(AppInfo::Platform(), "Linux");
  EXPECT_FALSE(AppInfo::IsMobilePlatform());
}

TEST_F(DeviceTest, LocaleLanguageAndRegion) {
  struct Case {
    const char* posix;
    const char* code;
    const char* language;
    const char* region;
    const char* tag;
  };
  // Encoding and @ suffixes are dropped. "C" counts as English without a region, and the tag then
  // has no dash. An unknown language keeps its code and region but is named "Unknown".
  const Case cases[] = {
      {"en_US.UTF-8", "en", "English", "US", "en-US"},
      {"de_DE@euro", "de", "German", "DE", "de-DE"},
      {"zh_CN", "zh", "Chinese", "CN", "zh-CN"},
      {"hi_IN.UTF-8", "hi", "Hindi", "IN", "hi-IN"},
      {"C", "en", "English", "", "en"},
      {"pt", "pt", "Portuguese", "", "pt"},
      {"xx_YY", "xx", "Unknown", "YY", "xx-YY"},
  };
  for (const auto& c : cases) {
    Locale::SetOverride(c.posix);
    EXPECT_EQ(Locale::LanguageCode(), c.code) << c.posix;
    EXPECT_EQ(Locale::Language(), c.language) << c.posix;
    EXPECT_EQ(Locale::Region(), c.region) << c.posix;
    EXPECT_EQ(Locale::Tag(), c.tag) << c.posix;
  }
}

TEST_F(DeviceTest, ScreenSettingsKeepValues) {
  EXPECT_EQ(ScreenSettings::TargetFrameRate(), 60);
  EXPECT_DOUBLE_EQ(ScreenSettings::TargetFrameSeconds(), 1.0 / 60);
  // A rate of 0 gives a frame time of 0 instead of a division by zero.
  ScreenSettings::SetTargetFrameRate(0);
  EXPECT_EQ(ScreenSettings::TargetFrameSeconds(), 0.0);
  // TearDown does not cover the screen settings, so the test restores them itself.
  ScreenSettings::SetTargetFrameRate(60);
  ScreenSettings::SetKeepScreenOn(true);
  EXPECT_TRUE(ScreenSettings::KeepScreenOn());
  ScreenSettings::SetKeepScreenOn(false);
  ScreenSettings::SetMultiTouchEnabled(false);
  EXPECT_FALSE(ScreenSettings::MultiTouchEnabled());
  ScreenSettings::SetMultiTouchEnabled(true);
}
