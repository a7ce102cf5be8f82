// The shipped scenes end to end: the catalogue from the start-up scene, the home screen's shop
// and carousel, and the first level's hero wearing what was bought.
#include <map>
#include <set>
#include "GuiFixture.h"
#include "character/Player.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/ui/Button.h"
#include "screens/MainMenu.h"
#include "skins/PopupSkinShop.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinSelect.h"

namespace {

class ShippedSkinsTest : public level_test::GuiFixture {
 protected:
  // Starts from the loading scene because that one places the skin catalogue; opening the menu
  // directly would leave it out. The wait is capped at 600 frames, so a menu that never loads ends
  // in a failed check and not in a hang.
  MainMenu* OpenHome() {
    EXPECT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
    for (int i = 0; i < 60 * 10 && !LevelLoaded("Main Menu"); ++i) Step();
    Step(2);
    return engine::FindObjectOfType<MainMenu>();
  }
};

TEST_F(ShippedSkinsTest, CatalogueHasSixteenDistinctRigSkinsBasicFirstWithEveryRoute) {
  ASSERT_NE(OpenHome(), nullptr);
  ResourceController* catalogue = ResourceController::Instance();
  ASSERT_NE(catalogue, nullptr) << "the start-up scene places the catalogue";
  const std::vector<SkinData>& skins = catalogue->skinDatas;
  ASSERT_GE(skins.size(), 16u);
  EXPECT_EQ(skins.front().skinName, "Basic");
  std::set<std::string> names;
  std::map<UnlockType, int> types;
  // Coin prices must climb by one step per coin skin in catalogue order, whatever skins of other
  // kinds stand between them.
  int nextPrice = ResourceController::FIRST_COIN_PRICE;
  for (const SkinData& s : skins) {
    names.insert(s.skinName);
    ++types[s.unlockType];
    if (s.unlockType == UnlockType::COIN) {
      EXPECT_EQ(s.num, nextPrice) << s.skinName;
      nextPrice += ResourceController::COIN_PRICE_STEP;
    }
  }
  // The set drops repeated names, so equal sizes mean that all of them are distinct.
  EXPECT_EQ(names.size(), skins.size());
  EXPECT_GE(types[UnlockType::COIN], 4);
  EXPECT_GE(types[UnlockType::ADS], 3);
  EXPECT_GE(types[UnlockType::NONE], 2) << "special skins only the progress route gives";
  // Every entry is a skin of both rigs, and the carousel can show it.
  SkinSelect* carousel = engine::FindObjectOfType<SkinSelect>();
  ASSERT_NE(carousel, nullptr);
  auto normal = engine::SkeletonData::Load(catalogue->defaultSkinData);
  auto noel = engine::SkeletonData::Load(catalogue->noelSkinData);
  ASSERT_TRUE(normal && noel);
  // A skin missing from either rig would fail as soon as the Christmas switch changes the rig, so
  // both are searched for every entry.
  for (const SkinData& s : skins) {
    EXPECT_TRUE(normal->FindSkin(s.skinName) && noel->FindSkin(s.skinName)) << s.skinName;
    EXPECT_TRUE(carousel->skinDisplay.Get()->SetSkin(s.skinName)) << s.skinName;
  }
}

TEST_F(ShippedSkinsTest, SkinBoughtInTheShopIsWornInTheNextLevel) {
  MainMenu* menu = OpenHome();
  ASSERT_NE(menu, nullptr);
  const SkinData* wizard = ResourceController::Instance()->GetSkinData("Wizard");
  ASSERT_TRUE(wizard && wizard->unlockType == UnlockType::COIN);
  // The balance is exactly the price, so the zero checked below proves that the full price was
  // taken.
  SaveController::SetCoin(wizard->num);
  menu->shopButton.Get()->Press();
  PopupSkinShop* shop = PopupSkinShop::Find();
  ASSERT_TRUE(shop && shop->IsShowing());
  // The grid fills over several frames after the shop opens, so the tiles can be searched only
  // once it reports that it is built.
  for (int i = 0; i < 120 && !shop->GridBuilt(); ++i) Step();
  ASSERT_TRUE(shop->GridBuilt());
  SkinBox* tile = nullptr;
  for (const auto& ref : shop->skinBoxes)
    if (ref.Get()->skinData.skinName == "Wizard") tile = ref.Get();
  ASSERT_NE(tile, nullptr);
  tile->unlockByCoinBtn.Get()->Press();
  EXPECT_EQ(SaveController::coin, 0);
  // Buying also puts the skin on; no separate press selects it.
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Wizard");
  shop->Hide();

  menu->Play();
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Level 1"); ++i) Step();
  ASSERT_TRUE(LevelLoaded("Level 1"));
  Step(2);
  Player* hero = engine::FindObjectOfType<Player>();
  ASSERT_NE(hero, nullptr);
  // Read from the hero's own skeleton and not from the save, so the check covers the whole way
  // from the purchase to the loaded level.
  auto* skeleton = hero->GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_TRUE(skeleton && skeleton->Skeleton());
  EXPECT_EQ(skeleton->Skeleton()->SkinName(), "Wizard");
}

}  // namespace
