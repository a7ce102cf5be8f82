// Home screen: Play, the extra-mode buttons, the consecutive-days event, the special-offer button,
// mode names, the unlock popup and the gameplay screen's home button.
#include <filesystem>

#include "ScreensFixture.h"
#include "framework/EventSystemServiceStatic.h"
#include "monetization/NoAdsController.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/storage/DateTime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Image.h"
#include "screens/ButtonSelectMode.h"
#include "screens/GoHomeButton.h"
#include "screens/MainMenu.h"
#include "screens/ModeNameText.h"
#include "screens/PopupSelectLevelTurnBase.h"
#include "screens/PopupUnlockNewMode.h"
#include "skins/ResourceController.h"
#include "widgets/Toast.h"

namespace {

using engine::GameObject;

// Plain pointers to the parts of one mode button, so a test can read what ButtonSelectMode did to
// them. The scene owns the objects; the struct must not be used after that scene is gone.
struct ModeButtonView {
  ButtonSelectMode* button = nullptr;
  GameObject* lockObject = nullptr;
  GameObject* normalObject = nullptr;
  GameObject* notify = nullptr;
  engine::Text* lockText = nullptr;
  engine::Text* progressText = nullptr;
  engine::ColorStrengthEffect* effect = nullptr;
};

// Assembles the home screen in code, with just the parts these tests look at. SetUp makes the save
// and config components but not the menu, because the menu reads the profile when it starts: set
// levels, coins and dates first, then call BuildMenu.
class MainMenuTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Make("Save")->AddComponent<SaveController>();
    config = Make("Config")->AddComponent<GameConfig>();
  }

  // No game mode is given to the button here. The two buttons are built alike, and the menu slot
  // that BuildMenu puts each into is what tells them apart.
  ModeButtonView MakeModeButton(const std::string& name) {
    ModeButtonView v;
    GameObject* root = Make(name);
    root->AddComponent<engine::Button>();
    v.effect = root->AddComponent<engine::ColorStrengthEffect>();
    v.lockObject = Make("Lock", root->transform());
    v.normalObject = Make("Normal", root->transform());
    v.notify = Make("Badge", root->transform());
    v.lockText = Make("LockText", root->transform())->AddComponent<engine::Text>();
    v.progressText = Make("Progress", root->transform())->AddComponent<engine::Text>();
    v.button = root->AddComponent<ButtonSelectMode>();
    v.button->lockObject = v.lockObject;
    v.button->normalObject = v.normalObject;
    v.button->notify = v.notify;
    v.button->lockText = v.lockText;
    v.button->progressText = v.progressText;
    v.button->bgEffect = v.effect;
    return v;
  }

  // The menu with its references, started by one frame.
  void BuildMenu() {
    GameObject* root = Make("Menu");
    root->SetActive(false);  // references are set before it wakes, as content does
    menu = root->AddComponent<MainMenu>();
    playButton = Make("Play", root->transform())->AddComponent<engine::Button>();
    menu->playButton = playButton;
    levelText = Make("Level", root->transform())->AddComponent<engine::Text>();
    menu->levelText = levelText;
    coinText = Make("Coins", root->transform())->AddComponent<engine::Text>();
    menu->coinText = coinText;
    offer = Make("Offer", root->transform());
    menu->specialOfferBtn = offer;
    panel = Make("Panel", root->transform());
    // The Play transition moves the objects in this list up; one panel is enough to measure the
    // distance.
    menu->moveUps = {panel};
    chase = MakeModeButton("Chase");
    turn = MakeModeButton("Turn");
    menu->selectModeTimeChaseButton = chase.button;
    menu->selectModeTurnBaseButton = turn.button;
    GameObject* popupObject = Make("Select", root->transform());
    popupObject->SetActive(false);
    selectLevel = popupObject->AddComponent<PopupSelectLevelTurnBase>();
    menu->popupSelectLevelTurnBase = selectLevel;
    // Stands outside the menu's root, so its world position in the Play test is its own movement
    // and not that of a parent.
    character = Make("Character");
    menu->mainCharacter = character->AddComponent<engine::SkeletonGraphic>();
    // Waking comes after the last reference is set, and the step then lets the menu start and fill
    // its labels.
    root->SetActive(true);
    Step(1);
  }

  std::string ActiveScene() { return engine_->Scenes().ActiveScene()->Name(); }

  GameConfig* config = nullptr;
  MainMenu* menu = nullptr;
  engine::Button* playButton = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* coinText = nullptr;
  GameObject* offer = nullptr;
  GameObject* panel = nullptr;
  GameObject* character = nullptr;
  ModeButtonView chase, turn;
  PopupSelectLevelTurnBase* selectLevel = nullptr;
};

TEST_F(MainMenuTest, StartShowsProfileAndResetsTheMode) {
  // The mode is static and survives from one screen to the next, so a leftover value is planted
  // here to show that the menu clears it.
  LevelController::gameMode = GameMode::TurnBase;
  SaveController::SetHighestLevel(7);
  SaveController::SetCoin(1234);
  BuildMenu();
  EXPECT_EQ(LevelController::gameMode, GameMode::Normal);
  EXPECT_EQ(levelText->text, "LEVEL 7");
  EXPECT_EQ(coinText->text, "1234");
  // The label follows coin changes after the start too: 1234 + 6 = 1240 without building the menu
  // again.
  SaveController::AddCoin(6);
  EXPECT_EQ(coinText->text, "1240");
}

// Two presses in a row must give a single transition. A second one would lift the panel by another
// 10 units, which the position check would catch.
TEST_F(MainMenuTest, PlayRunsOneTransitionThenLoadsTheGameplayScreen) {
  BuildMenu();
  const float startY = panel->transform()->LocalPosition().y;
  playButton->Press();
  playButton->Press();
  EXPECT_TRUE(menu->Started());
  // The transition is sampled at two moments: at 1.3 s the movement is finished but the old scene
  // is still active, and at 1.3 + 1.2 = 2.5 s the gameplay scene has taken over.
  StepSeconds(1.3f);
  EXPECT_NE(ActiveScene(), "GUI");  // the character has arrived; the load waits one more second
  EXPECT_NEAR(panel->transform()->LocalPosition().y - startY, 10.f, 1e-3f);  // one screen height, once
  EXPECT_NEAR(character->transform()->Position().x, 5.625f, 1e-3f);
  StepSeconds(1.2f);
  EXPECT_EQ(ActiveScene(), "GUI");
  EXPECT_EQ(LevelController::gameMode, GameMode::Normal);
}

// One mode button in one state of the profile. The levels go into the save before the menu is
// built, and the remaining fields say what the button shows and what a click does. The lock text
// is expected on open modes as well, where its lock object is hidden.
struct ModeCase {
  const char* name;
  GameMode mode;
  int highestLevel;
  int highestChaseLevel;
  bool locked;
  const char* lockText;
  // Compared with the logged toast, while an empty string demands that no toast was logged at all.
  const char* toast;    // empty: no toast
  bool startsGameplay;  // the mode is set and "GUI" loads
  // Checked when the click does not start gameplay; otherwise the value is ignored.
  bool opensChallengeSelection;
};

class MainMenuModeTest : public MainMenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MainMenuModeTest, ModeButtonShowsLockStateAndAnswersTheClick) {
  const ModeCase& c = GetParam();
  // The progress must be in place before BuildMenu, since the lock state is checked without any
  // later refresh.
  SaveController::SetHighestLevel(c.highestLevel);
  SaveController::SetHighestGameModeLevel(GameMode::TimeChase, c.highestChaseLevel);
  BuildMenu();
  ModeButtonView& v = c.mode == GameMode::TimeChase ? chase : turn;
  EXPECT_EQ(v.lockObject->ActiveSelf(), c.locked);
  EXPECT_EQ(v.normalObject->ActiveSelf(), !c.locked);
  EXPECT_EQ(v.lockText->text, c.lockText);
  EXPECT_FLOAT_EQ(v.effect->strength, c.locked ? 0.5f : 0.f);

  v.button->GetComponent<engine::Button>()->Press();
  // Longer than the 2.5 s in which the Play test sees its scene load, so a case that expects no
  // gameplay is not merely looking too early.
  StepSeconds(3.0f);
  if (*c.toast) {
    EXPECT_TRUE(Logged(std::string("Toast: ") + c.toast));
  } else {
    EXPECT_FALSE(Logged("Toast: "));
  }
  EXPECT_EQ(ActiveScene() == "GUI", c.startsGameplay);
  // Opening the challenge selection does not set the mode yet; it stays Normal until a challenge
  // is started.
  EXPECT_EQ(LevelController::gameMode, c.startsGameplay ? c.mode : GameMode::Normal);
  // Loading "GUI" replaces the home screen and the popup with it, so the popup is read just in
  // cases that stay here.
  if (!c.startsGameplay) {
    EXPECT_EQ(selectLevel->IsShowing(), c.opensChallengeSelection);
  }
}

// The chase mode opens at level 10, so 3 is locked and 12 is open; challenges open at level 3, so
// 2 is locked and 5 is open. There are three chase levels here, and a highest chase level of 4
// therefore means all are done: the button looks open, but the click gives a toast and no play.
INSTANTIATE_TEST_SUITE_P(Modes, MainMenuModeTest,
                         ::testing::Values(ModeCase{"ChaseLocked", GameMode::TimeChase, 3, 1, true,
                                                    "Unlock at level 10", "Unlock at level 10", false, false},
                                           ModeCase{"ChaseOpen", GameMode::TimeChase, 12, 1, false,
                                                    "Unlock at level 10", "", true, false},
                                           ModeCase{"ChaseFinished", GameMode::TimeChase, 12, 4, false,
                                                    "Unlock at level 10", "You have completed all the levels",
                                                    false, false},
                                           ModeCase{"ChallengesLocked", GameMode::TurnBase, 2, 1, true,
                                                    "Unlock at level 3", "Unlock at level 3", false, false},
                                           ModeCase{"ChallengesOpen", GameMode::TurnBase, 5, 1, false,
                                                    "Unlock at level 3", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, ModeButtonsShowProgressAndTheChallengeBadge) {
  SaveController::SetHighestLevel(5);  // challenges 1 and 2 are available
  SaveController::SetHighestGameModeLevel(GameMode::TimeChase, 3);
  SaveController::turnBaseSaveData.CompleteLevel(1);
  SaveController::turnBaseSaveData.CompleteLevel(2);
  BuildMenu();
  // The highest chase level is the next one to play, so 3 means that two of the three are done.
  EXPECT_EQ(chase.progressText->text, "2/3");
  // Challenges count by completion: 1 and 2 are completed out of three.
  EXPECT_EQ(turn.progressText->text, "2/3");
  // Nothing available is left to do, so the badge is off although the third challenge is still
  // locked.
  EXPECT_FALSE(turn.notify->ActiveSelf());
}

// Differs from the test above in challenge 2, which was tried and failed. A failed challenge does
// not count as done, so the badge stays.
TEST_F(MainMenuTest, FailedChallengeKeepsTheBadgeOn) {
  SaveController::SetHighestLevel(5);
  SaveController::turnBaseSaveData.CompleteLevel(1);
  SaveController::turnBaseSaveData.FailedLevel(2);
  BuildMenu();
  EXPECT_TRUE(turn.notify->ActiveSelf());
}

// The pair holds the days since the last login and whether the event is expected.
class ConsecutiveDaysTest : public MainMenuTest,
                            public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ConsecutiveDaysTest, EventOnlyOnTheNextCalendarDay) {
  const auto [daysAgo, expected] = GetParam();
  const engine::DateTime today = engine::DateTime::Today();
  // Written before BuildMenu, because the menu compares this date with today when it starts and
  // then replaces it.
  SaveController::LoadedSaveData().lastLoginDate = today.AddDays(-daysAgo);
  BuildMenu();
  EXPECT_EQ(Logged("LogEvent played_consecutive_days"), expected);
  // The date moves to today whether or not the event is logged, so the next visit is measured from
  // this one.
  EXPECT_EQ(SaveController::LoadedSaveData().lastLoginDate, today);
}

// 0 is a second start on the same day, 1 the next calendar day, and 2 a day missed in between; the
// event belongs to 1 alone.
INSTANTIATE_TEST_SUITE_P(Days, ConsecutiveDaysTest,
                         ::testing::Values(std::pair{0, false}, std::pair{1, true}, std::pair{2, false}));

TEST_F(MainMenuTest, SpecialOfferButtonFollowsLevelAndBundles) {
  // With the threshold at 5, level 4 keeps the button hidden even though nothing has been bought.
  config->level_show_special_offer = 5;
  SaveController::SetHighestLevel(4);
  BuildMenu();
  EXPECT_FALSE(offer->ActiveSelf());

  SaveController::SetHighestLevel(6);
  // Two of the three products are owned now, and the third still gives the button something to
  // sell at level 6.
  NoAdsController::ActiveNoAds();
  SaveController::AddBoughtPackId("velquor.bundle.2");
  // The menu is not rebuilt, so this event is what makes it look at the level and the owned
  // products again.
  EventSystemServiceStatic::DispatchAll("OnBuyIap");
  EXPECT_TRUE(offer->ActiveSelf());
  SaveController::AddBoughtPackId("velquor.bundle.3");
  // With ad removal and both bundles owned there is nothing left to offer, and the same event
  // hides the button.
  EventSystemServiceStatic::DispatchAll("OnBuyIap");
  EXPECT_FALSE(offer->ActiveSelf());
}

TEST_F(MainMenuTest, ModeNamesComeFromTheConfiguration) {
  struct Case {
    std::string turnName, chaseName, expectTurn, expectChase;
  };
  // The first case takes the names from the config; the second leaves them empty and must get the
  // built-in names.
  for (const Case& c :
       {Case{"Puzzles", "Escape", "Puzzles", "Escape"}, Case{"", "", "Challenges", "Monster Run"}}) {
    config->turnBaseModeName = c.turnName;
    config->timeChaseModeName = c.chaseName;
    GameObject* turnLabel = Make("TurnName");
    // The label sleeps until its mode is set, since ModeNameText fills in the text when it is
    // activated. Waking it earlier could show the name for a default mode.
    turnLabel->SetActive(false);
    auto* turnText = turnLabel->AddComponent<engine::Text>();
    turnLabel->AddComponent<ModeNameText>()->gameMode = GameMode::TurnBase;
    GameObject* chaseLabel = Make("ChaseName");
    chaseLabel->SetActive(false);
    auto* chaseText = chaseLabel->AddComponent<engine::Text>();
    chaseLabel->AddComponent<ModeNameText>()->gameMode = GameMode::TimeChase;
    turnLabel->SetActive(true);
    chaseLabel->SetActive(true);
    EXPECT_EQ(turnText->text, c.expectTurn);
    EXPECT_EQ(chaseText->text, c.expectChase);
  }
}

TEST_F(MainMenuTest, ToastShowsTheMessageThenHides) {
  GameObject* holder = Make("Toast", topCanvas->gameObject()->transform());
  // Toast sits on the holder, which stays active, and shows or hides the strip below it. The strip
  // starts hidden, as it would between two messages.
  GameObject* strip = Make("Strip", holder->transform());
  strip->SetActive(false);
  auto* group = strip->AddComponent<engine::CanvasGroup>();
  auto* text = Make("Text", strip->transform())->AddComponent<engine::Text>();
  Toast* toast = holder->AddComponent<Toast>();
  toast->toastCanvasGroup = group;
  toast->toastText = text;
  topCanvas->toast = toast;
  Step(1);
  topCanvas->ShowToast("Not enough coin");
  // By 0.6 s the strip has risen to a height of 100 and the message is still up; at 0.6 + 1.2 =
  // 1.8 s it has gone by itself.
  StepSeconds(0.6f);
  EXPECT_TRUE(toast->IsShowing());
  EXPECT_EQ(text->text, "Not enough coin");
  EXPECT_NEAR(strip->transform()->LocalPosition().y, 100.f, 1e-3f);
  StepSeconds(1.2f);
  EXPECT_FALSE(toast->IsShowing());
}

// The gameplay screen side: the unlock popup and the home button.
class GameplayScreenTest : public screens_test::ScreensTest {
 protected:
  // Builds the unlock popup with the panels and labels the tests read, and hands it to topCanvas
  // before a test asks PopupUnlockNewMode::Instance() for it. The popup stays inactive while its
  // references are set, and Show brings it up later.
  PopupUnlockNewMode* MakeUnlockPopup() {
    GameObject* root = Make("Unlock", topCanvas->gameObject()->transform());
    root->SetActive(false);
    popup = root->AddComponent<PopupUnlockNewMode>();
    pricePanel = Make("Price", root->transform());
    freePanel = Make("Free", root->transform());
    turnPanel = Make("TurnPanel", root->transform());
    chasePanel = Make("ChasePanel", root->transform());
    cost = Make("Cost", root->transform())->AddComponent<engine::Text>();
    title = Make("Title", root->transform())->AddComponent<engine::Text>();
    popup->turnBasePricePanel = pricePanel;
    popup->turnBaseFreePanel = freePanel;
    popup->modeTurnBase = turnPanel;
    popup->modeTimeChase = chasePanel;
    popup->costPlayTurnBase = cost;
    popup->turnBaseTitle = title;
    topCanvas->popupUnlockNewMode = popup;
    return popup;
  }

  PopupUnlockNewMode* popup = nullptr;
  GameObject *pricePanel = nullptr, *freePanel = nullptr, *turnPanel = nullptr, *chasePanel = nullptr;
  engine::Text *cost = nullptr, *title = nullptr;
};

// The price of the first challenge, the coins held, and whether Play is expected to start it.
struct UnlockCase {
  const char* name;
  int price;
  int coins;
  bool starts;
};

class UnlockChallengeTest : public GameplayScreenTest, public ::testing::WithParamInterface<UnlockCase> {};

// Checks the popup's two views of a price first, then the result of Play. Payment, unlocking, mode
// and level scene must change together or not at all.
TEST_P(UnlockChallengeTest, PlayChargesTheFirstChallengeAndStartsIt) {
  const UnlockCase& c = GetParam();
  BuildScreen();
  config->turnBaseConfig.priceUnlock = {c.price};
  config->turnBaseConfig.repeatPrice = 0;
  SaveController::SetCoin(c.coins);
  MakeUnlockPopup();
  PopupUnlockNewMode::Instance()->Show(GameMode::TurnBase, 1);
  EXPECT_EQ(title->text, "Challenge 1");
  EXPECT_EQ(cost->text, std::to_string(c.price));
  // A price of 0 swaps the price panel for the free panel; the cost label is filled in either way
  // and reads "0".
  EXPECT_EQ(pricePanel->ActiveSelf(), c.price != 0);
  EXPECT_EQ(freePanel->ActiveSelf(), c.price == 0);
  EXPECT_TRUE(turnPanel->ActiveSelf());
  EXPECT_FALSE(chasePanel->ActiveSelf());

  // Called directly, as the popup built here has no button. The steps after it give the level
  // scene time to change.
  popup->PlayTurnBase();
  Step(2);
  // Without enough coins the popup stays open over Level 1, so the player can still choose
  // something else.
  EXPECT_EQ(popup->IsShowing(), !c.starts);
  EXPECT_EQ(SaveController::coin, c.starts ? c.coins - c.price : c.coins);
  EXPECT_EQ(SaveController::turnBaseSaveData.IsLevelUnlocked(1), c.starts);
  EXPECT_EQ(Logged("Toast: Not enough coin"), !c.starts);
  EXPECT_EQ(LevelController::gameMode, c.starts ? GameMode::TurnBase : GameMode::Normal);
  EXPECT_EQ(LevelSceneName(), c.starts ? "Level Turn Base 1" : "Level 1");
}

// 500 coins less 300 leave 200, while 100 coins against 300 are refused and stay untouched.
INSTANTIATE_TEST_SUITE_P(Prices, UnlockChallengeTest,
                         ::testing::Values(UnlockCase{"Free", 0, 0, true},
                                           UnlockCase{"Affordable", 300, 500, true},
                                           UnlockCase{"TooDear", 300, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chase side of the popup has its own panel, and its Play call needs no price or coins set up.
TEST_F(GameplayScreenTest, PlayTimeChaseStartsTheFirstChaseLevel) {
  BuildScreen();
  MakeUnlockPopup()->Show(GameMode::TimeChase, 1);
  EXPECT_TRUE(chasePanel->ActiveSelf());
  EXPECT_FALSE(turnPanel->ActiveSelf());
  popup->PlayTimeChase();
  Step(2);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(LevelController::gameMode, GameMode::TimeChase);
  // Starting the level does not advance progress; the first chase level is still the highest.
  EXPECT_EQ(SaveController::highestTimeChaseLevel, 1);
  EXPECT_EQ(LevelSceneName(), "Level Time 1");
}

TEST_F(GameplayScreenTest, HomeButtonSavesTheProfileAndReturnsToTheMenu) {
  level_test::CountingAds* ads = AddAds();
  // The services live across scene loads, as the start-up object does in the game.
  engine::DontDestroyOnLoad(ads->transform()->Root()->gameObject());
  BuildScreen();
  // An earlier save file is deleted, so finding one at the end shows that the home button wrote
  // it.
  std::filesystem::remove(SaveController::SavePath());
  auto* resources = Make("Resources")->AddComponent<ResourceController>();
  // One skin for 100 coins makes the badge depend on the balance: 50 is too little, and 50 + 60 =
  // 110 is enough.
  resources->skinDatas = {SkinData{"Wizard", UnlockType::COIN, 100}};
  GameObject* homeObject = Make("GoHome");
  // The badge reference has to be set before GoHomeButton wakes, so the object is kept inactive
  // until then.
  homeObject->SetActive(false);
  auto* homeButton = homeObject->AddComponent<engine::Button>();
  GoHomeButton* goHome = homeObject->AddComponent<GoHomeButton>();
  GameObject* badge = Make("Badge", homeObject->transform());
  goHome->notify = badge;
  SaveController::SetCoin(50);
  homeObject->SetActive(true);
  Step(1);
  EXPECT_FALSE(badge->ActiveSelf());
  SaveController::AddCoin(60);
  EXPECT_TRUE(badge->ActiveSelf());  // a 100-coin skin is now affordable

  homeButton->Press();
  Step(2);
  // Going home asks the ads provider once, and the counter can be read after the scene change
  // because that provider was kept alive.
  EXPECT_EQ(ads->interRequests, 1);
  EXPECT_EQ(engine_->Scenes().ActiveScene()->Name(), "Main Menu");
  // The level scene is loaded beside the gameplay screen and must go away with it.
  EXPECT_TRUE(LevelScenes().empty());
  EXPECT_TRUE(std::filesystem::exists(SaveController::SavePath()));
}

}  // namespace
