// The settings screen, its switches and the language list, and the rate-us prompt with the store
// review, as the real templates on the top canvas load them.
#include <gtest/gtest.h>

#include "TemplatesFixture.h"
#include "audio/SoundController.h"
#include "framework/DeviceClock.h"
#include "framework/GameConstant.h"
#include "framework/Languages.h"
#include "framework/TreePanelFlag.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Haptics.h"
#include "platform/device/Locale.h"
#include "platform/device/UrlOpener.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/core/Worker.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/MoreGameButton.h"
#include "screens/PopupAsk.h"
#include "screens/PopupLoading.h"
#include "screens/PopupRating.h"
#include "screens/PopupSettings.h"
#include "screens/XmasShowCheck.h"
#include "session/LaunchOptions.h"
#include "session/RatingController.h"
#include "widgets/LanguageButton.h"
#include "widgets/Localization.h"
#include "widgets/SliderButton.h"
#include "widgets/Toast.h"

namespace screens_test {
namespace {

using engine::GameObject;
// A loopback page, compared with what the opener recorded to show that the hand-off took place.
constexpr const char* kReviewPage = "http://127.0.0.1:9/review";

// The top canvas's settings and rating popups, a sound controller with its three sources, and
// the profile and configuration they read.
class SettingsScreensTest : public PopupTemplatesTest {
 protected:
  void SetUp() override {
    PopupTemplatesTest::SetUp();
    engine_->System<sdk::SdkSystem>();  // hands the review service's answers to the frame loop
    // Texts are cached beyond a single test, so a language chosen by an earlier one must not show
    // up in this one.
    Localization::ClearCache();
    engine::UrlOpener::ClearRecorded();
    SetReview("", "");
    // The profile and the configuration exist before the templates are loaded, because the popups
    // read both.
    Make("Save")->AddComponent<SaveController>();
    config = Make("Config")->AddComponent<GameConfig>();
    // Fixes the first prompt level for this suite: with a clean rating record the prompt is due on
    // level 3, but not on 2 or 4.
    config->rate_us_first_show = 3;
    MakeSound();
    // One template holds the rating controller with both popups below it, so the tests use the
    // links made in the template instead of wiring them by hand.
    rating = Load<RatingController>("Settings/SettingsPopups");
    ASSERT_NE(rating, nullptr);
    rating->gameObject()->SetActive(true);
    settings = rating->GetComponentInChildren<PopupSettings>(true);
    popup = rating->GetComponentInChildren<PopupRating>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(popup, nullptr);
    Step(1);
  }
  void TearDown() override {
    // The worker is drained first, so an answer still on its way cannot land after the settings
    // below are put back. Clock, locale and haptics hold for the whole process and would otherwise
    // leak into the next test.
    sdk::Worker::Instance().WaitIdle(1);
    SetReview("", "");
    Tessel::DeviceClock::Set(nullptr);
    engine::Locale::SetOverride("");
    engine::Haptics::SetEnabled(true);
    PopupTemplatesTest::TearDown();
  }

  // Sets the page and the two points where the review can fail: asking for the flow and launching
  // it.
  static void SetReview(const std::string& requestError, const std::string& launchError,
                        const std::string& page = kReviewPage) {
    sdk::SdkConfig::Instance().Override(
        {{"store_review",
          {{"page_url", page}, {"request_error", requestError}, {"launch_error", launchError}}}});
  }
  void MakeSound() {
    GameObject* go = Make("Sound Controller");
    auto source = [&](const char* name) {
      auto* s = Make(name, go->transform())->AddComponent<engine::AudioSource>();
      // The sources stay silent until the controller starts them, so playing music proves that the
      // controller did it.
      s->playOnAwake = false;
      return s;
    };
    engine::AudioSource* fx = source("Effects");
    engine::AudioSource* backup = source("Back-up");
    music = source("Music");
    // Clips are made from constant samples, so these tests need no sound files. Looping keeps the
    // music running however long a test steps.
    music->clip = engine::AudioClip::FromSamples("main", std::vector<float>(44100 * 4, 0.1f));
    music->loop = true;
    sound = go->AddComponent<SoundController>();
    sound->EffectsSource = fx;
    sound->BackUpEffectSource = backup;
    sound->MusicSource = music;
    sound->winSound = engine::AudioClip::FromSamples("win", std::vector<float>(44100, 0.1f));
  }
  SettingData& Settings() { return SaveController::LoadedSaveData().GetSettingData(); }
  RatingData& Rating() { return SaveController::LoadedSaveData().GetRatingData(); }
  SliderButton* Switch(const engine::Ref<SliderButton>& s) { return s.Get(); }
  // Both halves must agree: for on, the on-object is active and the off-object is not. Showing
  // both or neither fails.
  static bool LookShown(SliderButton* s, bool on) {
    return s->onState.Get()->ActiveSelf() == on && s->offState.Get()->ActiveSelf() == !on;
  }
  // Finds the text object named "Text" right below an object named "Title". If there is none it
  // returns a marker, so the failed comparison says what is missing instead of crashing.
  std::string TitleOf(engine::Component* popup) {
    for (auto* text : popup->GetComponentsInChildren<engine::Text>(true))
      if (text->gameObject()->Name() == "Text" &&
          text->transform()->Parent()->gameObject()->Name() == "Title")
        return text->text;
    return "<no title>";
  }
  static std::string LabelOf(const engine::Ref<engine::Button>& button) {
    // An unset button gives no label and ends in the marker below, not in a null access.
    engine::Text* label =
        button.Get() ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    return label ? label->text : "<no label>";
  }
  // The review service answers (on its own thread) and the frame loop hands each answer over.
  void Answers() {
    // One round waits for the worker and then steps two frames to deliver its answer. The answer
    // to the request can lead to the launch, which is work for the worker again, so a single round
    // would not be enough.
    for (int i = 0; i < 3; ++i) {
      sdk::Worker::Instance().WaitIdle(1);
      Step(2);
    }
  }
  // Announces a new level through the event service, which is how the rating prompt is reached in
  // these tests. The level travels in a std::any as an int.
  void NewLevel(int level) {
    EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL, {std::any(level)});
  }

  RatingController* rating = nullptr;
  PopupSettings* settings = nullptr;
  PopupRating* popup = nullptr;
  SoundController* sound = nullptr;
  engine::AudioSource* music = nullptr;
};

TEST_F(SettingsScreensTest, SwitchesActAtOnceAndSurviveARestart) {
  ASSERT_TRUE(music->IsPlaying());
  // The log is emptied so the check for "music_" below sees what opening the screen wrote and
  // nothing older.
  engine::Log::ClearRecent();
  settings->Show();
  StepSeconds(0.6f);  // the entrance animation
  SliderButton* audio = Switch(settings->audioSliderButton);
  SliderButton* musicSwitch = Switch(settings->musicSliderButton);
  SliderButton* vibra = Switch(settings->vibraSliderButton);
  // Opening the screen shows the profile's switches and changes nothing.
  for (SliderButton* s : {audio, musicSwitch, vibra}) {
    EXPECT_EQ(s->State(), SLIDER_STATE::ON);
    EXPECT_TRUE(LookShown(s, true));
  }
  // The prefix matches both the enable and the disable event: setting the switches to the saved
  // state must not count as a tap.
  EXPECT_FALSE(Logged("music_"));
  EXPECT_TRUE(music->IsPlaying());

  Tap(musicSwitch->gameObject());
  EXPECT_FALSE(SoundController::isBGMOn());
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(LookShown(musicSwitch, false));
  EXPECT_TRUE(Logged("LogEvent music_disable"));
  Tap(audio->gameObject());
  EXPECT_FALSE(SoundController::isSFXOn());
  // With effects off, even a direct request for a sound must leave the channel silent.
  sound->PlayWinSound();
  EXPECT_FALSE(sound->EffectsSource.Get()->IsPlaying());
  EXPECT_TRUE(Logged("LogEvent sound_disable"));
  Tap(vibra->gameObject());
  EXPECT_FALSE(Settings().isVibrateOn);
  EXPECT_FALSE(engine::Haptics::IsEnabled());
  EXPECT_TRUE(Logged("LogEvent vibration_disable"));

  // A restart reads the switches back from the saved profile, without a save on the way out.
  engine::Haptics::SetEnabled(true);
  // Drops the profile held in memory; the queries below then have to work from what was saved at
  // the time of each tap.
  SaveController::UnloadProfile();
  EXPECT_FALSE(SoundController::isBGMOn());
  EXPECT_FALSE(SoundController::isSFXOn());
  EXPECT_FALSE(engine::Haptics::IsEnabled());
  // The next screen's switches open in the saved state; one tap turns the music back on.
  auto* next = Load<PopupSettings>("Settings/PopupSettings");
  ASSERT_NE(next, nullptr);
  next->Show();
  StepSeconds(0.6f);
  EXPECT_EQ(Switch(next->musicSliderButton)->State(), SLIDER_STATE::OFF);
  EXPECT_EQ(Switch(next->audioSliderButton)->State(), SLIDER_STATE::OFF);
  EXPECT_EQ(Switch(next->vibraSliderButton)->State(), SLIDER_STATE::OFF);
  // Opening a screen in the off state must not toggle the value it shows.
  EXPECT_FALSE(SoundController::isBGMOn());
  Tap(Switch(next->musicSliderButton)->gameObject());
  EXPECT_TRUE(SoundController::isBGMOn());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(Logged("LogEvent music_enable"));
}

TEST_F(SettingsScreensTest, LanguageChoiceChangesTheTextsAndIsKept) {
  // The device asks for French while English is expected, so this test would catch a fallback to
  // the device's language.
  engine::Locale::SetOverride("fr_FR.UTF-8");
  settings->Show();
  StepSeconds(0.6f);  // the entrance animation
  // Nothing stored: English, whatever the device says.
  EXPECT_EQ(Languages::DetectLanguage(), Languages::Language::English);
  EXPECT_EQ(TitleOf(settings), "SETTINGS");

  LanguageButton* french = nullptr;
  for (auto* b : settings->GetComponentsInChildren<LanguageButton>(true)) {
    // English alone carries the mark as long as nothing is chosen.
    EXPECT_EQ(b->selectedMark.Get()->ActiveSelf(), b->language == int(Languages::Language::English));
    if (b->language == int(Languages::Language::French)) french = b;
  }
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->label.Get()->text, "Français");
  Tap(french->gameObject());
  EXPECT_EQ(engine::Prefs::GetInt(Languages::CURRENT_LANGUAGE_KEY), int(Languages::Language::French));
  EXPECT_EQ(TitleOf(settings), "RÉGLAGES");
  // The rating popup is a different screen, so its title shows that the choice reaches beyond the
  // settings screen.
  popup->Show();
  Step(1);
  EXPECT_EQ(TitleOf(popup), "NOTEZ-NOUS");
  popup->Hide();
  for (auto* b : settings->GetComponentsInChildren<LanguageButton>(true))
    EXPECT_EQ(b->selectedMark.Get()->ActiveSelf(), b == french) << b->gameObject()->Name();

  // A language without texts is refused; a screen made later opens in the kept language.
  EXPECT_FALSE(Localization::SetLanguage(Languages::Language::Japanese));
  // The refused language must not overwrite the stored one, so French is still reported.
  EXPECT_EQ(Languages::DetectLanguage(), Languages::Language::French);
  auto* next = Load<PopupSettings>("Settings/PopupSettings");
  next->Show();
  Step(1);
  EXPECT_EQ(TitleOf(next), "RÉGLAGES");
  auto* ask = Load<PopupAsk>("Popups/PopupAsk");
  // The callbacks may be null here, since only the button labels are read.
  ask->Show("?", nullptr, nullptr);
  Step(1);
  EXPECT_EQ(LabelOf(ask->yesButton), "OUI");
  EXPECT_EQ(LabelOf(ask->noButton), "NON");
  // Every offered table holds every English key.
  for (Languages::Language lang : Localization::Offered()) {
    // Each language is made the current one before its texts are looked up. A text equal to its
    // own key counts as a missing entry.
    Languages::SaveSetting(lang);
    for (const char* key :
         {"settings.title", "settings.sound", "rating.question", "rating.later", "ask.yes", "ask.no"})
      EXPECT_NE(Localization::Text(key), key) << Languages::Name(lang);
  }
}

// One situation when a new level starts and whether the prompt is due in it. The days are
// fractional so that a case can be given in hours.
struct PromptCase {
  const char* name;
  GameMode mode;
  int level;
  bool treePanelOpen;
  bool rated;
  double daysSinceLater;        // 0: never answered later
  const char* lowRatedVersion;  // "": never; "current": this build's version
  bool shown;
};

TEST_F(SettingsScreensTest, PromptOpensHalfASecondAfterTheLevelsItIsDueOn) {
  // With a fixed clock the time since the last "later" is exact and does not depend on when the
  // test runs.
  const int64_t now = 1'800'000'000;
  Tessel::DeviceClock::Set([now] { return engine::DateTime::FromUnixSeconds(now); });
  // Two rows enclose the waiting time after "later": 47 hours, 169200 s, is still too early and 49
  // hours, 176400 s, is late enough. They use level 9, which is not the first prompt level, so the
  // elapsed wait alone opens the prompt.
  const PromptCase cases[] = {
      {"the first prompt level", GameMode::Normal, 3, false, false, 0, "", true},
      {"before it", GameMode::Normal, 2, false, false, 0, "", false},
      {"after it", GameMode::Normal, 4, false, false, 0, "", false},
      {"a challenge", GameMode::TurnBase, 3, false, false, 0, "", false},
      {"the chase", GameMode::TimeChase, 3, false, false, 0, "", false},
      {"a tree panel is open", GameMode::Normal, 3, true, false, 0, "", false},
      {"already rated", GameMode::Normal, 3, false, true, 0, "", false},
      {"later, 47 hours ago", GameMode::Normal, 9, false, false, 47.0 / 24, "", false},
      {"later, 49 hours ago", GameMode::Normal, 9, false, false, 49.0 / 24, "", true},
      {"later wins over the prompt level", GameMode::Normal, 3, false, false, 1, "", false},
      {"low rating, same version", GameMode::Normal, 3, false, false, 0, "current", false},
      {"low rating, older version", GameMode::Normal, 9, false, false, 0, "0.0.0-old", true},
      {"blank low-rating version", GameMode::Normal, 3, false, false, 0, "  ", true},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left the prompt open, which would spoil the check before the delay.
    popup->Hide();
    LevelController::gameMode = c.mode;
    TreePanelFlag::SetOpen(c.treePanelOpen);
    RatingData& r = Rating();
    // The record starts empty for each case, so neither a rating nor a postponement carries over.
    r = RatingData{};
    r.rated = c.rated;
    // Zero stands for never postponed. One day becomes now - 86400, which is still inside the
    // waiting time.
    r.lastIgnoreRateTime = c.daysSinceLater > 0 ? now - int64_t(c.daysSinceLater * 86400) : 0;
    // An empty name leaves the optional version unset, while two blanks are stored as a value; the
    // last row checks that a blank version does not hold the prompt back.
    if (*c.lowRatedVersion)
      r.versionRate3Star =
          std::string(c.lowRatedVersion) == "current" ? engine::AppInfo::Version() : c.lowRatedVersion;
    NewLevel(c.level);
    // The delay is enclosed from both sides: nothing at 0.45 s even when the prompt is due, and
    // the outcome is settled at 0.55 s.
    StepSeconds(0.45f);
    EXPECT_FALSE(popup->IsShowing());
    StepSeconds(0.1f);
    EXPECT_EQ(popup->IsShowing(), c.shown);
  }
  // The flag is global and is cleared so that the remaining steps and later tests do not see an
  // open panel.
  TreePanelFlag::SetOpen(false);

  // A self-playing run is never stopped by the prompt.
  popup->Hide();
  Rating() = RatingData{};
  // Level 3 with an empty record would open the prompt, so autoplay is what holds it back. The
  // flag is global and goes back to false before the check.
  LaunchOptions::autoplay = true;
  NewLevel(3);
  StepSeconds(0.6f);
  LaunchOptions::autoplay = false;
  EXPECT_FALSE(popup->IsShowing());
}

TEST_F(SettingsScreensTest, FiveStarsHandThePlayerToTheStoreReviewOnce) {
  LevelController::gameMode = GameMode::Normal;
  NewLevel(3);
  StepSeconds(0.6f);
  ASSERT_TRUE(popup->IsShowing());
  GameObject* later = popup->laterButton.Get()->gameObject();
  // The later button is held back at first: still hidden 0.6 s after the level starts, and there
  // one second further on.
  EXPECT_FALSE(later->ActiveSelf());
  StepSeconds(1.0f);
  EXPECT_TRUE(later->ActiveSelf());

  // Stars are counted from zero, so index 4 is the fifth star. Choosing it lights the first child
  // of all five.
  Tap(popup->stars[4].Get()->gameObject());
  EXPECT_EQ(popup->currentActiveStar, 5);
  for (auto& star : popup->stars)
    EXPECT_TRUE(star.Get()->transform()->GetChild(0)->gameObject()->ActiveSelf());
  // A lower star takes the choice back: two stay lit and the third, index 2, goes dark.
  Tap(popup->stars[1].Get()->gameObject());
  EXPECT_EQ(popup->currentActiveStar, 2);
  EXPECT_FALSE(popup->stars[2].Get()->transform()->GetChild(0)->gameObject()->ActiveSelf());
  // Five stars again, because this is the rating that leads to the store.
  Tap(popup->stars[4].Get()->gameObject());
  Tap(popup->rateButton);
  Step(3);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_TRUE(Rating().rated);
  EXPECT_TRUE(Logged("LogEvent Rate_Box_tap"));
  EXPECT_TRUE(Logged("LogEvent user_rated_5_stars"));
  // The hand-off depends on answers from the worker thread, so the page is not looked for until
  // those have been delivered.
  Answers();
  EXPECT_EQ(engine::UrlOpener::Recorded(), std::vector<std::string>{kReviewPage});

  // Kept over a restart; never asked again, so the hand-off happens once.
  SaveController::UnloadProfile();
  EXPECT_TRUE(Rating().rated);
  // Level 3 would be due for a player who has not rated; the stored rating has to keep it and the
  // levels after it quiet.
  for (int level : {3, 4, 5}) {
    NewLevel(level);
    StepSeconds(0.6f);
    EXPECT_FALSE(popup->IsShowing());
  }
  EXPECT_EQ(engine::UrlOpener::Recorded().size(), 1u);
}

TEST_F(SettingsScreensTest, LowRatingsAndLaterPostponeThePrompt) {
  Tessel::DeviceClock::Set([] { return engine::DateTime::FromUnixSeconds(1'800'000'000); });
  struct Answer {
    const char* name;
    int stars;  // 0: none chosen; -1: later
  };
  // Pressing rate with no star chosen is treated like a low rating. None of the three answers
  // marks the player as rated.
  for (const Answer a : {Answer{"three stars", 3}, Answer{"no star", 0}, Answer{"later", -1}}) {
    SCOPED_TRACE(a.name);
    Rating() = RatingData{};
    popup->Show();
    StepSeconds(1.1f);
    // Stars are indexed from zero, so three stars means tapping index 2.
    if (a.stars > 0) Tap(popup->stars[a.stars - 1].Get()->gameObject());
    Tap(a.stars < 0 ? popup->laterButton : popup->rateButton);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(Rating().rated);
    if (a.stars < 0) {
      // The two ways of postponing keep separate records: "later" stores the time and no version,
      // a low rating stores this build's version and no time.
      EXPECT_EQ(Rating().lastIgnoreRateTime, 1'800'000'000);
      EXPECT_FALSE(Rating().versionRate3Star.has_value());
    } else {
      EXPECT_EQ(Rating().versionRate3Star.value_or(""), engine::AppInfo::Version());
      EXPECT_EQ(Rating().lastIgnoreRateTime, 0);
    }
  }
  // The store page is reserved for the top rating, so none of these answers may open it.
  EXPECT_TRUE(engine::UrlOpener::Recorded().empty());
}

TEST_F(SettingsScreensTest, AFailingStoreReviewShowsNothingAndTheLaunchErrorIsLogged) {
  struct Case {
    const char* request;
    const char* launch;
    const char* logged;  // "": no error
  };
  // Only the second stage reports its error: a failed request stays silent, while a failed launch
  // is logged.
  for (const Case c :
       {Case{"ErrorRequestingFlow", "", ""}, Case{"", "ErrorLaunchingFlow", "ErrorLaunchingFlow"}}) {
    SCOPED_TRACE(c.request);
    SetReview(c.request, c.launch);
    Rating() = RatingData{};
    engine::Log::ClearRecent();
    // Called directly, without the prompt and its stars, so the outcome depends on the review
    // service alone.
    rating->ShowNativePopup();
    Answers();
    // The player counts as rated even when the review fails, so the prompt does not return because
    // of an error in the store.
    EXPECT_TRUE(Rating().rated);
    EXPECT_TRUE(engine::UrlOpener::Recorded().empty());
    if (*c.logged)
      EXPECT_TRUE(
          engine::Log::Contains(std::string("Store review get error: ") + c.logged, engine::LogLevel::Error));
    else
      EXPECT_FALSE(Logged("Store review get error"));
  }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(SettingsScreensTest, MoreGamesOpensTheConfiguredStoreSearchOnADesktop) {
  auto* more = settings->GetComponentInChildren<MoreGameButton>(true);
  ASSERT_NE(more, nullptr);
  settings->Show();
  StepSeconds(0.6f);
  Tap(more->gameObject());  // no page set: nothing opens
  EXPECT_TRUE(engine::UrlOpener::Recorded().empty());
  more->desktopStoreSearch = "http://127.0.0.1:9/search";
  // The name holds blanks and an ampersand on purpose. The search text "pub:Pin & Path" must
  // arrive encoded, with %3A for the colon, %20 for a blank and %26 for the ampersand, which would
  // otherwise end the query parameter.
  more->publisherName = "Pin & Path";
  Tap(more->gameObject());
  EXPECT_EQ(engine::UrlOpener::Recorded(),
            std::vector<std::string>{"http://127.0.0.1:9/search?q=pub%3APin%20%26%20Path"});
}

TEST_F(SettingsScreensTest, ChristmasSceneryFollowsTheConfiguration) {
  for (bool xmas : {true, false}) {
    config->XmasEnable = xmas;
    GameObject* root = Make("Scenery");
    // The root is off until both references are set. Activating it afterwards lets the check run
    // with the configuration of this round.
    root->SetActive(false);
    auto* check = root->AddComponent<XmasShowCheck>();
    GameObject* festive = Make("Xmas", root->transform());
    GameObject* normal = Make("Normal", root->transform());
    check->xmasShow = festive;
    check->normalShow = normal;
    root->SetActive(true);
    Step(1);
    // Exactly one of the two sceneries is visible, and the objects' initial state cannot explain
    // both rounds.
    EXPECT_EQ(festive->ActiveSelf(), xmas);
    EXPECT_EQ(normal->ActiveSelf(), !xmas);
  }
}

TEST_F(SettingsScreensTest, LoadingScreenStartsTheAttributionWithTheRegionsUrlStrategy) {
  // India and China have a strategy of their own; the German locale stands for a region without
  // one.
  for (const auto& [locale, strategy] :
       {std::pair{"hi_IN.UTF-8", "india"}, std::pair{"zh_CN.UTF-8", "china"}, std::pair{"de_DE.UTF-8", ""}}) {
    SCOPED_TRACE(locale);
    engine::Locale::SetOverride(locale);
    GameObject* go = Make("Loading");
    go->AddComponent<PopupLoading>();
    Step(1);
    const auto calls = sdk::CallLog::Read("token_attribution");
    ASSERT_FALSE(calls.empty());
    // The log grows over the rounds, so the last entry is the one this locale produced.
    const auto& start = calls.back();
    EXPECT_EQ(start.value("call", ""), "Start");
    // The fallback differs from all three expected values, so a missing key fails as well, even
    // for the region without a strategy.
    EXPECT_EQ(start["parameters"].value("url_strategy", "?"), strategy);
    EXPECT_EQ(start["parameters"].value("environment", ""), "production");
    EXPECT_EQ(sdk::CallLog::Read("design_events").back().value("call", ""), "Initialize");
    // The screen is removed and a frame passes, so the next locale starts with a new loading
    // screen.
    engine::Destroy(go);
    Step(1);
  }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(SettingsScreensTest, ASecondToastRestartsTheStripWithItsText) {
  GameObject* holder = Make("Toast", canvas->transform());
  GameObject* strip = Make("Strip", holder->transform());
  // The strip begins hidden, so it is the toast that has to show it.
  strip->SetActive(false);
  auto* group = strip->AddComponent<engine::CanvasGroup>();
  auto* text = Make("Text", strip->transform())->AddComponent<engine::Text>();
  Toast* toast = holder->AddComponent<Toast>();
  toast->toastCanvasGroup = group;
  toast->toastText = text;
  topCanvas->toast = toast;
  Step(1);
  topCanvas->ShowToast("Unlock at level 10");
  // At 1.2 s the first strip is past its full display but not gone, which is the moment when a
  // restart can go wrong.
  StepSeconds(1.2f);  // fading out
  ASSERT_TRUE(toast->IsShowing());
  EXPECT_LT(group->alpha, 1.f);
  topCanvas->ShowToast("Not enough coin");
  // The restart is immediate: new text, alpha back to 0 and the strip at its starting height of
  // -100, with no frame in between.
  EXPECT_EQ(text->text, "Not enough coin");
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_NEAR(strip->transform()->LocalPosition().y, -100.f, 1e-3f);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  // This is 1.3 s after the second call and 2.5 s after the first. The strip closes by 1.6 s after
  // the second call, so its time counts from the restart.
  StepSeconds(1.0f);  // the first strip's ending no longer applies
  EXPECT_TRUE(toast->IsShowing());
  StepSeconds(0.3f);
  EXPECT_FALSE(toast->IsShowing());
}

TEST_F(SettingsScreensTest, QuestionRunsTheChosenAnswerThenHides) {
  // Loads the real top canvas, since the question is reached through the shared instance and not
  // through a popup made by the test.
  engine::GameObject* top = engine::Resources::Instantiate("Popups/TopCanvas");
  ASSERT_NE(top, nullptr);
  Step(1);
  PopupAsk* ask = PopupAsk::Instance();
  ASSERT_NE(ask, nullptr);
  std::vector<std::string> answers;
  ask->Show(
      "Quit the game?", [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); });
  StepSeconds(0.6f);
  EXPECT_EQ(ask->titleText.Get()->text, "NOTIFY");
  EXPECT_EQ(ask->contentText.Get()->text, "Quit the game?");
  Tap(ask->yesButton);
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});
  EXPECT_FALSE(ask->IsShowing());
  // No yes callback this time, and the fourth argument replaces the default title "NOTIFY".
  ask->Show(
      "Really?", nullptr, [&] { answers.push_back("no"); }, "ASK");
  StepSeconds(0.6f);
  EXPECT_EQ(ask->titleText.Get()->text, "ASK");
  Tap(ask->noButton);
  // A late click on a closed question must run nothing, in particular not the yes callback of the
  // first question; the list keeps its two entries.
  ask->OnYesClick();  // the answers went with the question
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no"}));
}

}  // namespace
}  // namespace screens_test
