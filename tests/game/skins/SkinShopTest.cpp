// The skin shop's grid and purchases, and the home screen's carousel.
#include "SkinsFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skins/PopupSkinShop.h"
#include "skins/PreviewSkinUI.h"
#include "skins/SkinSelect.h"
#include "skins/SkinShopRow.h"

namespace {

using skins_test::SkinsTest;
using U = UnlockType;

const std::vector<std::pair<std::string, UnlockType>> kSeven = {
    {"Basic", U::NONE},  {"Wizard", U::COIN}, {"Ninja", U::ADS}, {"Pirate", U::COIN},
    {"Golden", U::NONE}, {"Knight", U::COIN}, {"Chef", U::COIN}};

class ShopTest : public SkinsTest {
 protected:
  void OpenShop() {
    engine::GameObject* canvas = Make("Canvas");
    shop = engine::Resources::Instantiate("Skins/PopupSkinShop", canvas->transform())
               ->GetComponent<PopupSkinShop>();
    shop->gameObject()->SetActive(false);
    Step(1);
    shop->Show();
    Step(static_cast<int>(catalogue->skinDatas.size()) + 40);
  }
  std::vector<int> RowSizes() const {
    std::vector<int> sizes;
    for (const auto& row : shop->skinShopRows) sizes.push_back(static_cast<int>(row.Get()->skinBoxes.size()));
    return sizes;
  }
  SkinBox* Tile(const std::string& name) const {
    for (const auto& ref : shop->skinBoxes)
      if (ref.Get()->skinData.skinName == name) return ref.Get();
    return nullptr;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get()->ActiveSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c.Get()->gameObject()->ActiveSelf();
  }

  PopupSkinShop* shop = nullptr;
};

struct GridCase {
  size_t skins;
  std::vector<int> rows;
};
class GridTest : public ShopTest, public testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, RowsOfThreeInCatalogueOrder) {
  std::vector<std::pair<std::string, UnlockType>> skins(kSeven.begin(), kSeven.begin() + GetParam().skins);
  SetCatalogue(skins);
  OpenShop();
  EXPECT_TRUE(shop->GridBuilt());
  EXPECT_EQ(RowSizes(), GetParam().rows);
  ASSERT_EQ(shop->skinBoxes.size(), skins.size());
  for (size_t i = 0; i < skins.size(); ++i)
    EXPECT_EQ(shop->skinBoxes[i].Get()->skinData.skinName, skins[i].first);
  // Showing again builds the grid anew instead of adding to it.
  shop->Show();
  Step(static_cast<int>(skins.size()) + 40);
  EXPECT_EQ(RowSizes(), GetParam().rows);
}
INSTANTIATE_TEST_SUITE_P(Sizes, GridTest,
                         testing::Values(GridCase{7, {3, 3, 1}}, GridCase{6, {3, 3}}, GridCase{1, {1}},
                                         GridCase{0, {0}}),
                         [](const auto& info) { return "Skins" + std::to_string(info.param.skins); });

TEST_F(ShopTest, TilesShowWornMarkVideoButtonAndPriceWithItsCover) {
  SetCatalogue(kSeven);
  SaveController::SetCoin(340);
  OpenShop();
  EXPECT_TRUE(Shown(Tile("Basic")->equipped));
  EXPECT_TRUE(Shown(Tile("Ninja")->unlockByAdsBtn));
  EXPECT_FALSE(Shown(Tile("Ninja")->unlockByCoinBtn));
  EXPECT_EQ(Tile("Pirate")->unlockCoinText.Get()->text, "340");
  EXPECT_FALSE(Shown(Tile("Pirate")->blackImgNotEnoughCoin));
  EXPECT_TRUE(Shown(Tile("Knight")->blackImgNotEnoughCoin));
  EXPECT_FALSE(Shown(Tile("Golden")->unlockByAdsBtn) || Shown(Tile("Golden")->unlockByCoinBtn));
  // Coins earned while the shop is open lift the cover.
  SaveController::AddCoin(40);
  EXPECT_FALSE(Shown(Tile("Knight")->blackImgNotEnoughCoin));
}

struct BuyCase {
  const char* name;
  int coins;
  bool bought;
};
class ShopBuyTest : public ShopTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, CoinTileBuysWithExactlyThePriceAndRefusesOneCoinShort) {
  SetCatalogue(kSeven);
  SaveController::SetCoin(GetParam().coins);
  OpenShop();
  SkinBox* pirate = Tile("Pirate");
  pirate->unlockByCoinBtn.Get()->Press();
  EXPECT_EQ(SkinHelper::HasUnlockSkin("Pirate"), GetParam().bought);
  if (GetParam().bought) {
    EXPECT_EQ(SaveController::coin, 0);
    EXPECT_EQ(SkinHelper::GetLastSkin(), "Pirate");
    EXPECT_TRUE(Shown(pirate->equipped));
    EXPECT_FALSE(Shown(pirate->unlockByCoinBtn));
    EXPECT_FALSE(Shown(Tile("Basic")->equipped)) << "the worn mark moves";
    Step(2);
    EXPECT_EQ(shop->previewSkinUI.Get()->LoadedSkin(), "Pirate");
    EXPECT_EQ(SaveController::LoadedSaveData().boughtSkinCount, 1);
    EXPECT_TRUE(host.notices.empty());
  } else {
    EXPECT_EQ(SaveController::coin, 339);
    EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
    EXPECT_EQ(host.notices, std::vector<std::string>{"Not enough coins"});
    // A purchase that skips the tile's check is refused too, and nothing goes below zero.
    shop->OnUnlock(pirate, *catalogue->GetSkinData("Pirate"), U::COIN);
    EXPECT_EQ(SaveController::coin, 339);
    EXPECT_FALSE(SkinHelper::HasUnlockSkin("Pirate"));
  }
}
INSTANTIATE_TEST_SUITE_P(Coins, ShopBuyTest,
                         testing::Values(BuyCase{"ExactPrice", 340, true}, BuyCase{"OneShort", 339, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, VideoTilePaysOnlyForAWatchedVideoAndTappingAnOwnedTileWearsIt) {
  SetCatalogue(kSeven);
  OpenShop();
  Tile("Ninja")->unlockByAdsBtn.Get()->Press();
  host.FinishVideo(false);
  EXPECT_FALSE(SkinHelper::HasUnlockSkin("Ninja"));
  Tile("Ninja")->unlockByAdsBtn.Get()->Press();
  host.FinishVideo(true);
  EXPECT_TRUE(SkinHelper::HasUnlockSkin("Ninja"));
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Ninja");
  EXPECT_TRUE(Logged("LogEvent Unlock_skin_RV"));

  Tile("Basic")->selectButton.Get()->Press();
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
  EXPECT_TRUE(Shown(Tile("Basic")->equipped));
  Tile("Knight")->selectButton.Get()->Press();  // locked and out of reach
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
  EXPECT_EQ(host.notices, std::vector<std::string>{"Not enough coins"});
}

// The carousel as the home screen holds it: a character view, arrows and unlock buttons.
class CarouselTest : public SkinsTest {
 protected:
  void Build() {
    engine::GameObject* root = Make("Carousel");
    root->SetActive(false);
    select = root->AddComponent<SkinSelect>();
    engine::GameObject* viewObject = Make("View", root->transform());
    view = viewObject->AddComponent<engine::SkeletonAnimation>();
    view->skeletonDataName = "Character";
    select->skinDisplay = viewObject->AddComponent<engine::SkeletonGraphic>();
    auto button = [&](const char* name) {
      return Make(name, root->transform())->AddComponent<engine::Button>();
    };
    select->nextBtn = button("Next");
    select->prevBtn = button("Prev");
    select->unlockByAdsButton = button("Video");
    select->unlockByCoinButton = button("Coin");
    select->priceGoldText = Make("Price", root->transform())->AddComponent<engine::Text>();
    select->blockUnlockCoinButton = Make("Cover", root->transform());
    select->unlockedImage = Make("Owned", root->transform());
    root->SetActive(true);
    Step(1);
  }
  std::string Showing() const { return view->Skeleton()->SkinName(); }
  static bool Active(engine::Component* c) { return c->gameObject()->ActiveSelf(); }

  SkinSelect* select = nullptr;
  engine::SkeletonAnimation* view = nullptr;
};

TEST_F(CarouselTest, UnknownWornSkinFallsBackToBasic) {
  SetCatalogue(kSeven);
  SaveController::SetCurrentSkin("Retired");
  Build();
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
  EXPECT_EQ(select->currentIndex, 0);
  EXPECT_EQ(Showing(), "Basic");
  EXPECT_FALSE(Active(select->prevBtn.Get()));
  EXPECT_TRUE(Active(select->nextBtn.Get()));
}

TEST_F(CarouselTest, WithoutACatalogueTheWornSkinIsKept) {
  SaveController::SetCurrentSkin("Pirate");
  Build();
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Pirate");
  EXPECT_EQ(Showing(), "Pirate");
}

TEST_F(CarouselTest, BrowsingWearsOwnedSkinsOnlyAndShowsEachUnlockRoute) {
  SetCatalogue(kSeven);
  Own({"Ninja"});
  SaveController::SetCoin(299);
  Build();
  select->nextBtn.Get()->Press();  // Wizard, 300 coins
  EXPECT_EQ(Showing(), "Wizard");
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
  EXPECT_TRUE(Active(select->unlockByCoinButton.Get()));
  EXPECT_EQ(select->priceGoldText.Get()->text, "300");
  EXPECT_FALSE(select->unlockByCoinButton.Get()->interactable);
  EXPECT_TRUE(select->blockUnlockCoinButton.Get()->ActiveSelf());
  SaveController::AddCoin(1);  // a win's coins arrive while the menu is up
  EXPECT_TRUE(select->unlockByCoinButton.Get()->interactable);
  EXPECT_FALSE(select->blockUnlockCoinButton.Get()->ActiveSelf());

  select->nextBtn.Get()->Press();  // Ninja, owned
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Ninja");
  EXPECT_TRUE(select->unlockedImage.Get()->ActiveSelf());
  EXPECT_FALSE(Active(select->unlockByCoinButton.Get()));
  EXPECT_TRUE(Logged("LogEvent shop_button"));

  for (int i = 0; i < 10; ++i) select->nextBtn.Get()->Press();
  EXPECT_EQ(select->currentIndex, 6) << "stops at the last skin";
  EXPECT_FALSE(Active(select->nextBtn.Get()));
}

TEST_F(CarouselTest, CoinButtonBuysAndWearsWithExactlyThePrice) {
  SetCatalogue(kSeven);
  SaveController::SetCoin(300);
  Build();
  select->NextSkin();
  select->unlockByCoinButton.Get()->Press();
  EXPECT_TRUE(SkinHelper::HasUnlockSkin("Wizard"));
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Wizard");
  EXPECT_EQ(SaveController::coin, 0);
  EXPECT_TRUE(select->unlockedImage.Get()->ActiveSelf());
  select->NextSkin();
  select->NextSkin();  // Pirate, 340: nothing to pay with
  select->UnlockByCoin();
  EXPECT_FALSE(SkinHelper::HasUnlockSkin("Pirate"));
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Wizard");
}

}  // namespace
