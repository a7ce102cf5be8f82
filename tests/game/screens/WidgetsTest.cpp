/*
 * Exercises the button, popup and blink widgets on small objects built by hand instead of loaded
 * templates. Where a widget reads its references on activation, the object is kept inactive while
 * the fields and callbacks are filled in, then switched on. From there the tests move time on with
 * Step or StepSeconds and check the visible state at known moments. Video availability is driven
 * by the loaded flag of the ads object, which a test flips before stepping a frame.
 */
#include "ScreensFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "screens/RewardVideoButton.h"
#include "widgets/BlinkHelper.h"
#include "widgets/ButtonTessel.h"
#include "widgets/PopupEffect.h"

namespace screens_test {

TEST_F(ScreensTest, ButtonTesselFollowsVideoAvailability) {
  RewardAds* ads = AddRewardAds(false);
  engine::GameObject* go = Make("RvButton");
  go->SetActive(false);
  auto* button = go->AddComponent<ButtonTessel>();
  button->IsRewarded = true;
  engine::GameObject* ready = Make("Ready", go->transform());
  button->RVAvailableGameObject = ready;
  int availableEvents = 0;
  // Subscribed before activation, so the final count of 1 also proves that switching the button on
  // without a video raises no event.
  button->OnRVAvailable.Add([&] { ++availableEvents; });
  go->SetActive(true);
  // Checked without a Step in between: the button must already be blocked when it is activated,
  // not one frame later.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(ready->ActiveSelf());
  EXPECT_FALSE(button->IsPulsing());

  ads->loaded = true;
  Step(1);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(ready->ActiveSelf());
  EXPECT_TRUE(button->IsPulsing());
  EXPECT_EQ(availableEvents, 1);

  ads->loaded = false;
  Step(1);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(ready->ActiveSelf());
  EXPECT_FALSE(button->IsPulsing());
  // The pulse may be stopped at any size, so stopping it has to put the scale back to 1.
  EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, 1.f);
}

TEST_F(ScreensTest, ButtonTesselPressMovesOffsetsAndReleaseRestoresThem) {
  engine::GameObject* go = Make("Button");
  go->SetActive(false);
  auto* button = go->AddComponent<ButtonTessel>();
  auto* label = Make("Label", go->transform())->AddComponent<engine::RectTransform>();
  // The offset is added to the resting position: y goes from 30 to 30 - 8 = 22 on press, and
  // release brings back 12 and 30. Restoring exactly keeps repeated presses from making the label
  // drift.
  label->SetAnchoredPosition({12, 30});
  RectOffsetObject offset;
  offset.Object = label;
  offset.Offset = {0, -8};
  button->OffsetObjects = {offset};
  int pressed = 0;
  button->OnPressed.Add([&] { ++pressed; });
  go->SetActive(true);

  engine::PointerEventData data;
  // The event names the button's own object as the pressed one, as it would be for a real press on
  // it.
  data.pointerPress = go;
  button->OnUIPointerDown(data);
  EXPECT_EQ(pressed, 1);
  EXPECT_FLOAT_EQ(label->AnchoredPosition().y, 22.f);
  button->OnUIPointerUp(data);
  EXPECT_FLOAT_EQ(label->AnchoredPosition().x, 12.f);
  EXPECT_FLOAT_EQ(label->AnchoredPosition().y, 30.f);
}

TEST_F(ScreensTest, ButtonTesselDimsChildrenWhenDisabled) {
  engine::GameObject* go = Make("Button");
  go->SetActive(false);
  auto* button = go->AddComponent<ButtonTessel>();
  engine::GameObject* child = Make("Label", go->transform());
  auto* text = child->AddComponent<engine::Text>();
  text->color = {0.2f, 0.4f, 0.6f, 0.9f};
  button->UseChildrenForTransition = true;
  button->TransitionAffectedObjects = {child};
  std::vector<bool> changes;
  button->InteractableChanged.Add([&](bool on) { changes.push_back(on); });
  go->SetActive(true);
  button->SetInteractable(false);
  // Dimming sets alpha to 0.5 and does not multiply it, which would give 0.9 * 0.5 = 0.45. Red
  // stays at 0.2, and the original 0.9 must be remembered for the way back.
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  EXPECT_FLOAT_EQ(text->color.r, 0.2f);
  button->SetInteractable(true);
  EXPECT_FLOAT_EQ(text->color.a, 0.9f);
  // Only the last event is checked, so the test does not fix how many are raised along the way.
  ASSERT_FALSE(changes.empty());
  EXPECT_TRUE(changes.back());
}

TEST_F(ScreensTest, PopupEffectRestartsTheGrowFromZeroOnEveryShow) {
  engine::GameObject* popup = Make("Popup");
  popup->SetActive(false);
  engine::GameObject* content = Make("Content", popup->transform());
  popup->AddComponent<PopupEffect>()->scaleContent = content;
  popup->SetActive(true);
  // No time has passed since activation, so the zero scale must be set at once; otherwise the
  // popup would flash at full size before it grows.
  EXPECT_FLOAT_EQ(content->transform()->LocalScale().x, 0.f);
  StepSeconds(0.25f);
  EXPECT_GT(content->transform()->LocalScale().x, 0.5f);
  // Hidden and shown again when the content is already past half size. The grow has to start over
  // from 0 and not resume from there, then reach 1 within 0.6 s.
  popup->SetActive(false);
  popup->SetActive(true);
  EXPECT_FLOAT_EQ(content->transform()->LocalScale().x, 0.f);
  StepSeconds(0.6f);
  EXPECT_NEAR(content->transform()->LocalScale().x, 1.f, 1e-4f);
}

TEST_F(ScreensTest, BlinkTwiceWithinItsLengthBlinksOnce) {
  engine::GameObject* go = Make("Bar");
  auto* sprite = go->AddComponent<engine::ShapeRenderer>();
  auto* blink = go->AddComponent<BlinkHelper>();
  blink->targets = {sprite};
  blink->Blink();
  StepSeconds(0.2f);
  EXPECT_NEAR(sprite->GetAlpha(), 0.5f, 0.05f);
  StepSeconds(0.4f);  // 0.6 s: the second blink's first dip
  EXPECT_NEAR(sprite->GetAlpha(), 0.5f, 0.05f);
  // The first call is still running at 0.6 s. Had this one restarted it, the blink would be only
  // 0.7 s old at the 1.3 s check, where it is expected to be over with full alpha.
  blink->Blink();     // ignored
  StepSeconds(0.7f);  // 1.3 s
  EXPECT_FALSE(blink->IsBlinking());
  EXPECT_NEAR(sprite->GetAlpha(), 1.f, 1e-3f);
  // Waits as long as the first dip took, so a call that had been queued instead of dropped would
  // show up as lowered alpha.
  StepSeconds(0.2f);
  EXPECT_NEAR(sprite->GetAlpha(), 1.f, 1e-3f);
  // Calls are ignored only while a blink runs; once it has ended, a new one starts.
  blink->Blink();
  EXPECT_TRUE(blink->IsBlinking());
}

// Either a loaded video or a ticket enables the button. The black cover shows while there is
// neither, and the icon tells which of the two a press would use.
TEST_F(ScreensTest, RewardVideoButtonFollowsVideosAndTickets) {
  RewardAds* ads = AddRewardAds(false);
  engine::GameObject* go = Make("Offer");
  go->SetActive(false);
  auto* button = go->AddComponent<engine::Button>();
  auto* guard = go->AddComponent<RewardVideoButton>();
  guard->adIconImage = Make("AdIcon", go->transform());
  guard->skipAdsImage = Make("Ticket", go->transform());
  guard->blackImg = Make("Black", go->transform());
  go->SetActive(true);
  Step(1);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(guard->blackImg.Get()->ActiveSelf());
  EXPECT_TRUE(guard->adIconImage.Get()->ActiveSelf());
  EXPECT_FALSE(guard->skipAdsImage.Get()->ActiveSelf());

  ads->loaded = true;
  Step(1);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FALSE(guard->blackImg.Get()->ActiveSelf());

  // The video is taken away first, so the ticket alone must account for the button being enabled
  // again.
  ads->loaded = false;
  Step(1);
  // No Step follows, so the guard has to react to the ticket change itself and not wait for the
  // next frame.
  SaveController::AddSkipAdTicket(1);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FALSE(guard->adIconImage.Get()->ActiveSelf());
  EXPECT_TRUE(guard->skipAdsImage.Get()->ActiveSelf());
}

}  // namespace screens_test
