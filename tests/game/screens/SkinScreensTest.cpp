// The skin screens inside the game: rewarded unlocks through AdHelper and the ad provider, the
// notice popup, the way home, the configuration they read, and the home screen's shop teaser.
#include <set>

#include "ScreensFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "screens/MainMenu.h"
#include "skins/PopupSkinShop.h"
#include "skins/PreviewSkinUI.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"
#include "skins/SkinSelect.h"

namespace screens_test {
namespace {

// Gives every test a save, a configuration and a catalogue with one skin of each kind: Basic is
// free, Ninja is unlocked by a video and Wizard by coins. An expected skin name therefore also
// tells which unlock route was taken.
class SkinScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LinkShippedRigs();
    Make("Save")->AddComponent<SaveController>();
    config = Make("Config")->AddComponent<GameConfig>();
    catalogue = Make("Catalogue")->AddComponent<ResourceController>();
    // The order matters: the carousel test takes one NextSkin step from the start and expects to
    // land on Ninja, the entry after Basic.
    catalogue->skinDatas = {
        {"Basic", UnlockType::NONE, 0}, {"Ninja", UnlockType::ADS, 1}, {"Wizard", UnlockType::COIN, 300}};
  }
  // A view with the shipped rig.
  engine::GameObject* MakeView(const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = Make(name, parent);
    // The rig name is set on the SkeletonAnimation, while callers take the SkeletonGraphic from
    // the same object, so a view needs both components.
    go->AddComponent<engine::SkeletonAnimation>()->skeletonDataName = "Character";
    go->AddComponent<engine::SkeletonGraphic>();
    return go;
  }

  GameConfig* config = nullptr;
  ResourceController* catalogue = nullptr;
};

TEST_F(SkinScreensTest, CarouselVideoUnlockGoesThroughTheAdProvider) {
  RewardAds* ads = AddRewardAds(true);
  engine::GameObject* root = Make("Carousel");
  // The root stays inactive until skinDisplay is set, so the carousel already has its view when it
  // is activated.
  root->SetActive(false);
  auto* select = root->AddComponent<SkinSelect>();
  select->skinDisplay = MakeView("View", root->transform())->GetComponent<engine::SkeletonGraphic>();
  root->SetActive(true);
  Step(1);
  select->NextSkin();  // Ninja, a video skin

  select->UnlockByAds();
  ASSERT_EQ(ads->shows, 1);
  // The video stays open until Finish reports its outcome. Finish(false) must leave Ninja locked
  // and also leave the carousel ready for another request, which the second UnlockByAds relies on.
  ads->Finish(false);
  EXPECT_FALSE(SkinHelper::HasUnlockSkin("Ninja"));
  select->UnlockByAds();
  ads->Finish(true);
  Step(1);
  EXPECT_TRUE(SkinHelper::HasUnlockSkin("Ninja"));
  // A rewarded video both unlocks the skin and makes it the current one.
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Ninja");
}

TEST_F(SkinScreensTest, HostReadsTheConfigurationAndShowsNotices) {
  SkinHost& host = SkinHost::Current();
  config->XmasEnable = true;
  config->skin_filling_bar = {30, 31};
  EXPECT_TRUE(host.XmasEnable());
  // The two list entries map to the pair in order. The list is replaced below between two calls on
  // the same host, so the host has to read the configuration at each call; a copy kept from the
  // first call would return 30 and 31 again.
  EXPECT_EQ(host.SkinFillingBar(), (std::pair<int, int>{30, 31}));
  config->skin_filling_bar = {7};  // malformed: the in-app default stands in
  EXPECT_EQ(host.SkinFillingBar(), (std::pair<int, int>{15, 23}));
  host.ShowNotice("Not enough coins");
  ASSERT_TRUE(NoticeShowing());
  EXPECT_EQ(notify->Text(), "Not enough coins");
}

TEST_F(SkinScreensTest, ShopButtonOpensTheShopThatHasNotWokenYet) {
  engine::GameObject* root = Make("Menu");
  root->SetActive(false);
  auto* menu = root->AddComponent<MainMenu>();
  auto* shopButton = Make("Shop", root->transform())->AddComponent<engine::Button>();
  menu->shopButton = shopButton;
  engine::GameObject* shopObject = Make("PopupSkinShop", root->transform());
  shopObject->SetActive(false);  // as the home screen holds it
  // No field of the menu is set to the shop here, so the button press has to find it by itself
  // while its object is still inactive.
  auto* shop = shopObject->AddComponent<PopupSkinShop>();
  root->SetActive(true);
  Step(1);
  shopButton->Press();
  EXPECT_TRUE(shop->IsShowing());
  EXPECT_TRUE(Logged("LogEvent shop_button_tap"));
}

TEST_F(SkinScreensTest, ShopTeaserShowsASkinStillToGetUntilAllAreOwned) {
  engine::GameObject* root = Make("Menu");
  root->SetActive(false);
  auto* menu = root->AddComponent<MainMenu>();
  engine::GameObject* teaser = MakeView("Teaser", root->transform());
  auto* preview = teaser->AddComponent<PreviewSkinUI>();
  preview->previewSpine = teaser->GetComponent<engine::SkeletonGraphic>();
  menu->shopBtnSkin = preview;
  root->SetActive(true);
  Step(2);
  std::set<std::string> shown;
  // The names are gathered over many changes and compared as an exact set, which proves two
  // things: both locked skins turn up, and the owned Basic does not. If each pick were an even
  // random choice between the two, 20 picks would miss one of them about once in 500,000 runs.
  for (int i = 0; i < 20; ++i) {
    menu->OnChangeSkin();
    Step(1);
    shown.insert(preview->LoadedSkin());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Ninja", "Wizard"}));
  SkinHelper::Unlock("Ninja");
  SkinHelper::Unlock("Wizard");
  // The set must be emptied here, since Ninja and Wizard are already in it and would hide their
  // absence from the second round. With nothing left to get, the teaser falls back to the whole
  // catalogue, Basic included.
  shown.clear();
  for (int i = 0; i < 30; ++i) {
    menu->OnChangeSkin();
    Step(1);
    shown.insert(preview->LoadedSkin());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Basic", "Ninja", "Wizard"}));
}

}  // namespace
}  // namespace screens_test
