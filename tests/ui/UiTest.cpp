/*
 * Drives the UI components with injected pointer events and direct calls, then checks the layout,
 * clicks, raycast hits, values, rows and text they report. The fixture makes a fresh canvas for
 * each test, and tests hang their objects on it through Box or Make. Positions are written in
 * canvas units with the origin at the canvas centre, and Screen turns them into pixels before
 * anything is injected or raycast. Injected events are followed by Step, so assertions see the
 * state after the UI has run its frames.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

using namespace engine;

namespace {

// The engine's default screen is 540×960: one canvas unit is half a pixel.
constexpr float kScale = 0.5f;

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The returned system is dropped: only the call matters here, made before there is a canvas or
    // any input.
    EventSystem::Current();
    GameObject* c = Make("Canvas");
    canvas = c->AddComponent<Canvas>();
  }
  // A child rect of `parent` (the canvas by default) with anchors at a point.
  RectTransform* Box(const std::string& name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    // A null parent falls back to the canvas. Anchors and pivot keep their defaults, so tests that
    // need others set them on the returned rect afterwards.
    GameObject* g = Make(name, parent ? parent : canvas->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // Screen pixel of a canvas point (canvas centre = screen centre).
  static Vec2 Screen(Vec2 canvasPoint) {
    // Both axes scale the same way and y is not flipped: canvas point (0, 300) becomes pixel (270,
    // 630).
    return {270 + canvasPoint.x * kScale, 480 + canvasPoint.y * kScale};
  }
  // Runs three frames after injecting, so callers can assert on the outcome of the tap straight
  // away.
  void Tap(Vec2 canvasPoint) {
    Input::InjectTap(Screen(canvasPoint));
    Step(3);
  }
  Canvas* canvas = nullptr;
};

// Inputs of one layout and the rectangle it must produce. The expected origin is relative to the
// canvas centre, so the canvas's left edge is at -540 and its top at 960.
struct AnchorCase {
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect expectCanvas;  // x, y (lower-left), width, height in canvas units
};

TEST_F(UiTest, RectLayoutFollowsAnchorsPivotAndSizeDelta) {
  // The size is the anchor span plus sizeDelta: in the third row 1080 - 80 gives 1000 wide, and
  // the centred pivot puts the left edge at -500. In the second row the pivot lands at (-540 + 20,
  // 960 - 20), and the box hangs 150 below it.
  const AnchorCase cases[] = {
      // Centred 200×100 box.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {-100, -50, 200, 100}},
      // Top-left corner, pivot top-left, 20 units in.
      {{0, 1}, {0, 1}, {0, 1}, {300, 150}, {20, -20}, {-520, 960 - 20 - 150, 300, 150}},
      // Stretched across the width with 40 units of inset, bottom strip 200 high.
      {{0, 0}, {1, 0}, {0.5f, 0}, {-80, 200}, {0, 0}, {-500, -960, 1000, 200}},
      // Full stretch.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}},
  };
  for (const auto& c : cases) {
    GameObject* g = Make("R", canvas->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    // Set last, because the anchored position is the offset of the pivot from the anchors and so
    // depends on the values above.
    rt->SetAnchoredPosition(c.anchored);
    Vec2 corners[4];
    rt->GetCanvasCorners(corners);
    EXPECT_NEAR(corners[0].x, c.expectCanvas.x, 1e-3);
    EXPECT_NEAR(corners[0].y, c.expectCanvas.y, 1e-3);
    // Corners 0 and 2 are opposite, lower-left and upper-right, so their difference is the size.
    EXPECT_NEAR(corners[2].x - corners[0].x, c.expectCanvas.width, 1e-3);
    EXPECT_NEAR(corners[2].y - corners[0].y, c.expectCanvas.height, 1e-3);
    // Reading the position back must give what was set, whatever the anchors and pivot.
    EXPECT_NEAR(rt->AnchoredPosition().x, c.anchored.x, 1e-3);
    EXPECT_NEAR(rt->AnchoredPosition().y, c.anchored.y, 1e-3);
  }
}

TEST_F(UiTest, ButtonClicksOnlyWhenPressAndReleaseLandOnItWhileInteractable) {
  RectTransform* rt = Box("Button", {0, 300}, {400, 160});
  rt->gameObject()->AddComponent<Image>();
  auto* button = rt->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Tap({0, 300});
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released elsewhere: no click.
  Input::Inject({PointerPhase::Down, Screen({0, 300})});
  // One frame per event lets the pressed state be checked in the middle of the gesture.
  Step();
  EXPECT_TRUE(button->IsPressed());
  Input::Inject({PointerPhase::Move, Screen({0, -600})});
  Step();
  EXPECT_FALSE(button->IsPressed());  // left the button
  Input::Inject({PointerPhase::Up, Screen({0, -600})});
  Step(2);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap({0, 300});
  // Restored before the group is switched off, so the next tap can be stopped by the group alone.
  // The single count check after it covers both blocked taps.
  button->SetInteractable(true);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({0, 300});
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  Tap({0, 300});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, PointerOverUiFollowsRaycastTargetsGroupsAndMasks) {
  // The mask spans x from -200 to 200 and the image from 100 to 500, so only 100 to 200 is both
  // drawn and reachable. The panel has no Image of its own, which leaves Inner as the only
  // possible hit.
  RectTransform* panel = Box("Panel", {0, 0}, {400, 400});
  panel->gameObject()->AddComponent<RectMask2D>();
  auto* img = Box("Inner", {300, 0}, {400, 100}, panel->transform())->gameObject()->AddComponent<Image>();
  auto over = [&](Vec2 canvasPoint) {
    return !EventSystem::Current().RaycastAll(Screen(canvasPoint)).empty();
  };
  EXPECT_TRUE(over({150, 0}));   // inside the image and the mask
  EXPECT_FALSE(over({400, 0}));  // inside the image but clipped by the mask
  img->raycastTarget = false;
  EXPECT_FALSE(over({150, 0}));
  // Switched back on so that the last miss can only come from the group.
  img->raycastTarget = true;
  canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(over({150, 0}));
}

TEST_F(UiTest, LaterSiblingsAreHitFirstAndMoveToLastSiblingChangesIt) {
  auto* a = Box("A", {0, 0}, {300, 300})->gameObject();
  a->AddComponent<Image>();
  auto* b = Box("B", {0, 0}, {300, 300})->gameObject();
  b->AddComponent<Image>();
  EXPECT_EQ(EventSystem::Current().RaycastAll(Screen({0, 0})).front().gameObject, b);
  // There is no Step before the next raycast: the new sibling order has to count at once.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(EventSystem::Current().RaycastAll(Screen({0, 0})).front().gameObject, a);
}

TEST_F(UiTest, SliderFollowsTheDragAndNotifies) {
  RectTransform* rt = Box("Slider", {0, 0}, {800, 80});
  rt->gameObject()->AddComponent<Image>();
  auto* fill = Box("Fill", {0, 0}, {0, 0}, rt->transform());
  // The fill starts with zero width at the left edge; the slider shows its value by moving
  // anchorMax.x, which is checked at the end.
  fill->anchorMin = {0, 0};
  fill->anchorMax = {0, 1};
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  // The slider spans x from -400 to 400, so a press at -200 gives (-200 + 400) / 800 = 0.25 before
  // any movement.
  Input::Inject({PointerPhase::Down, Screen({-200, 0})});
  Step();
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-3);
  Input::Inject({PointerPhase::Move, Screen({400, 0})});
  Step();
  Input::Inject({PointerPhase::Move, Screen({420, 0})});  // past the end: clamped
  Step();
  Input::Inject({PointerPhase::Up, Screen({420, 0})});
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  // Stops the test here if nothing was notified, since back() on an empty vector is undefined.
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 1);
  // A notification would have appended 0.5, so a last value still at 1 shows that none was sent.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(values.back(), 1);
}

// Data source of 100 rows, each 420 units high, that records how the list uses it. The creation
// count shows whether views are reused, and the name given on binding shows which row a view holds
// now.
class Rows : public Component, public IRecyclingListDataSource {
 public:
  int created = 0;
  std::vector<int> bound;
  int GetItemCount() override { return 100; }
  float GetRowHeight() override { return 420; }
  GameObject* CreateRowView(Transform* content) override {
    ++created;
    return GameObject::Create("Row", content);
  }
  void SetRowView(GameObject* view, int row) override {
    view->SetName("Row " + std::to_string(row));
    bound.push_back(row);
  }
};

TEST_F(UiTest, RecyclingListKeepsViewsForVisibleRowsOnlyAndReusesThem) {
  RectTransform* view = Box("Scroll", {0, 0}, {1080, 1920});
  // Stretching to the whole canvas makes the viewport 1920 high, which the visible row count below
  // depends on.
  view->anchorMin = {0, 0};
  view->anchorMax = {1, 1};
  view->sizeDelta = {0, 0};
  view->SetAnchoredPosition({0, 0});
  auto* content = Box("Content", {0, 0}, {0, 0}, view->transform());
  auto* sr = view->gameObject()->AddComponent<ScrollRect>();
  sr->content = content;
  auto* list = view->gameObject()->AddComponent<RecyclingList>();
  auto* rows = Make("Source")->AddComponent<Rows>();
  list->SetDataSource(rows);
  content->SetAnchoredPosition({0, 0});
  Step();
  auto visible = list->VisibleRows();
  ASSERT_FALSE(visible.empty());
  EXPECT_EQ(visible.front(), 0);
  EXPECT_EQ(visible.back(), 4);  // 1920 / 420 rounded up
  // Taken before the jump as the baseline: five rows fill the viewport at either place, so the
  // views already made must be enough.
  int views = list->ViewCount();
  list->JumpToRow(50);
  Step();
  visible = list->VisibleRows();
  EXPECT_EQ(visible.front(), 50);
  EXPECT_EQ(list->ViewCount(), views);  // reused, not created
  EXPECT_EQ(rows->created, views);
  EXPECT_EQ(list->ViewForRow(50)->Name(), "Row 50");
}

TEST_F(UiTest, ScrollViewDragMovesContentWithinItsRange) {
  RectTransform* view = Box("Scroll", {0, 0}, {600, 600});
  view->gameObject()->AddComponent<Image>();
  auto* content = Box("Content", {0, 0}, {600, 1800}, view->transform());
  // Anchored and pivoted at the top, so the anchored y equals the distance scrolled, from 0 to
  // 1800 - 600 = 1200.
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  content->SetAnchoredPosition({0, 0});
  auto* sr = view->gameObject()->AddComponent<ScrollRect>();
  sr->content = content;
  // Without inertia the content stays where the drag left it, so the positions below are exact.
  sr->inertia = false;
  Input::Inject({PointerPhase::Down, Screen({0, 0})});
  Step();
  Input::Inject({PointerPhase::Move, Screen({0, 100})});  // past the drag threshold
  Step();
  Input::Inject({PointerPhase::Move, Screen({0, 150})});
  Step();
  EXPECT_NEAR(content->AnchoredPosition().y, 150, 1);      // the whole way from the press
  Input::Inject({PointerPhase::Move, Screen({0, 1500})});  // far beyond: clamped to 1200
  Step();
  Input::Inject({PointerPhase::Up, Screen({0, 1500})});
  Step();
  EXPECT_NEAR(content->AnchoredPosition().y, 1200, 1);
  // Normalized y runs from the bottom up: 0 is the end of the content.
  EXPECT_NEAR(sr->NormalizedPosition().y, 0, 1e-3);
}

TEST_F(UiTest, IntegerInputFieldAcceptsDigitsOnlyAndReportsTheEnd) {
  auto* field = Box("Field", {0, 0}, {400, 100})->gameObject()->AddComponent<InputField>();
  field->contentType = ContentType::IntegerNumber;
  std::string ended;
  field->onEndEdit.Add([&](const std::string& t) { ended = t; });
  field->Focus();
  // The letter and the dot are dropped while the leading minus is kept, giving "-123"; Backspace
  // then removes the 3.
  field->Type("-1a2.3");
  field->Backspace();
  EXPECT_EQ(field->text, "-12");
  field->EndEdit();
  EXPECT_EQ(ended, "-12");
}

}  // namespace

#include "platform/device/UrlOpener.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebViewPanel.h"

namespace {

TEST_F(UiTest, WebViewPanelShowsTheAddressOpensTheBrowserAndCloses) {
  // Addresses are recorded instead of being handed to a browser.
  engine::UrlOpener::SetRecordOnly(true);
  // The record is static, so entries left from earlier would spoil the count of one below.
  engine::UrlOpener::ClearRecorded();
  auto* panel = Make("Web", canvas->transform())->AddComponent<engine::WebViewPanel>();
  int closed = 0;
  panel->Model().closed.Add([&] { ++closed; });
  ASSERT_TRUE(panel->Model().Open("https://example.invalid/certificate"));
  Step();
  EXPECT_TRUE(panel->AddressText()->IsActiveAndEnabled());
  EXPECT_EQ(panel->AddressText()->text, "https://example.invalid/certificate");
  panel->BrowserButton()->Press();
  ASSERT_EQ(engine::UrlOpener::Recorded().size(), 1u);
  panel->CloseButton()->Press();
  // The panel gets a frame to hide its widgets before they are checked.
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->AddressText()->IsActiveAndEnabled());
  // Open reports a refused address by returning false; a file address is refused where the web
  // address above was accepted.
  EXPECT_FALSE(panel->Model().Open("file:///etc/passwd"));
}

}  // namespace
