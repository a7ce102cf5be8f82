/*
 * Shows the stored cycle points as a bar with checkmarks, and the tree's percent as a small tree
 * and a text. A win goes through Upgrade, which stores the next step, sets the old and new points
 * and lets SetProgress animate between them; ShowStored shows the stored values without animation.
 * Enable gates both of these paths, while the introduction's calls go around it. The tween in
 * `fill_` is shared, so each path kills it before setting the bar anew.
 */
#include "impact/TreeProgressBar.h"

#include <cmath>

#include "audio/SoundController.h"
#include "impact/Checkmark.h"
#include "impact/DotsConstants.h"
#include "impact/TreeRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZudeDoz::Scripts {
namespace {
const bool kRegistered = engine::ComponentType<TreeProgressBar>("TreeProgressBar")
                             .Field("checkmarks", &TreeProgressBar::checkmarks)
                             .Field("filled", &TreeProgressBar::filled)
                             .Field("filledTree", &TreeProgressBar::filledTree)
                             .Field("shine", &TreeProgressBar::shine)
                             .Field("barShining", &TreeProgressBar::barShining)
                             .Field("text", &TreeProgressBar::text)
                             .Field("currentProgress", &TreeProgressBar::currentProgress)
                             .Field("oldProgress", &TreeProgressBar::oldProgress)
                             .Field("inGameProgressBar", &TreeProgressBar::inGameProgressBar)
                             .Field("introBar", &TreeProgressBar::introBar)
                             .Field("endIntroPosition", &TreeProgressBar::endIntroPosition)
                             .Field("barParent", &TreeProgressBar::barParent)
                             .Register();

// In points, paired by index with `checkmarks`; marks beyond the fifth are left untouched.
constexpr int kThresholds[] = {0, 25, 50, 75, 100};

void SetAlpha(const engine::Ref<engine::Image>& ref, float a) {
  if (engine::Image* image = ref.Get()) image->color.a = a;
}
}  // namespace

void TreeProgressBar::Awake() {
  // The introduction's bar skips the gate, because Enable would hide it as long as the
  // introduction is not done.
  if (introBar || !Enable()) return;
  currentProgress = DotsConstants::CheckMarkPoints();
  if (inGameProgressBar) SetRightPosition();
}

bool TreeProgressBar::Enable() {
  const bool on = TreeRules::BarsEnabled();
  gameObject()->SetActive(on);
  if (engine::GameObject* frame = barParent.Get()) frame->SetActive(on);
  return on;
}

void TreeProgressBar::SetRightPosition() {
  engine::GameObject* place = endIntroPosition.Get();
  if (!place) return;
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetParent(place->transform(), false);
  // Zeroed after the reparenting, so that the origin meant is that of the new parent.
  transform()->SetLocalPosition({0, 0, 0});
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
}

// Sets every mark from the points alone, so it can be called repeatedly: 60 completes the marks
// for 0, 25 and 50 and empties those for 75 and 100.
void TreeProgressBar::EnableCheckmarks(int progress) {
  for (size_t i = 0; i < checkmarks.size() && i < std::size(kThresholds); ++i)
    if (Checkmark* mark = checkmarks[i].Get())
      mark->Init(progress >= kThresholds[i] ? CheckMarkSate::Complete : CheckMarkSate::Empty);
}

// Needs an exact match, unlike EnableCheckmarks: 50 scales the third mark alone, 60 scales none.
void TreeProgressBar::CheckmarkAnimation(int progress) {
  for (size_t i = 0; i < checkmarks.size() && i < std::size(kThresholds); ++i)
    if (progress == kThresholds[i])
      if (Checkmark* mark = checkmarks[i].Get()) mark->Scale();
}

void TreeProgressBar::Upgrade() {
  if (!Enable()) return;
  const int p = DotsConstants::CheckMarkPoints();
  EnableCheckmarks(p);
  // Stored before the animation starts, so the gain does not depend on the fill running to its
  // end. With 50 points and an increase of 25, 75 is stored and the bar runs from 0.5 to 0.75.
  engine::Prefs::SetInt(DotsConstants::DotsProgressCheckMark, p + DotsConstants::ProgressBarIncrease);
  oldProgress = p;
  currentProgress = p + DotsConstants::ProgressBarIncrease;
  SetProgress(DotsConstants::Percents());
}

void TreeProgressBar::SetProgress(int treeTotalProgress) {
  if (!Enable()) return;
  engine::Image* bar = filled.Get();
  if (bar) {
    // The tween is given only its end value, so the bar has to be put at the old points first.
    bar->SetFill(static_cast<float>(oldProgress) / 100.f);
    fill_.Kill();
    engine::Ref<TreeProgressBar> self = this;
    fill_ = engine::Tweens::Fill(bar, static_cast<float>(currentProgress) / 100.f, 2.f)
                .SetTarget(this)
                .OnUpdate([self] {
                  TreeProgressBar* b = self.Get();
                  // The marks follow the moving fill, so each completes as the bar passes it and
                  // not at the end.
                  if (engine::Image* f = b ? b->filled.Get() : nullptr)
                    b->EnableCheckmarks(static_cast<int>(std::lround(f->GetFill() * 100)));
                })
                .OnComplete([self] {
                  TreeProgressBar* b = self.Get();
                  engine::Image* f = b ? b->filled.Get() : nullptr;
                  if (!f) return;
                  // Rounding matters for the exact comparison: a fill of 0.7499 gives 75, while
                  // cutting off the fraction would give 74 and no mark would scale.
                  b->CheckmarkAnimation(static_cast<int>(std::lround(f->GetFill() * 100)));
                  if (SoundController* sound = SoundController::Instance()) sound->PlayCheckMark();
                });
  }
  // Text and small tree jump to the new percent at once, even when there is no bar image to
  // animate.
  if (engine::Text* t = text.Get()) t->SetText(std::to_string(treeTotalProgress) + "%");
  if (engine::Image* tree = filledTree.Get()) {
    tree->SetFill(static_cast<float>(treeTotalProgress) / 100.f);
    tree->color.a = 1;
  }
}

void TreeProgressBar::ShowStored() {
  const int points = DotsConstants::CheckMarkPoints();
  const int percent = DotsConstants::Percents();
  currentProgress = points;
  // A fill still running would overwrite the stored points set below.
  fill_.Kill();
  if (engine::Image* tree = filledTree.Get()) {
    tree->color.a = 1;
    tree->SetFill(static_cast<float>(percent) / 100.f);
  }
  if (engine::Text* t = text.Get()) t->SetText(std::to_string(percent) + "%");
  if (engine::Image* bar = filled.Get()) bar->SetFill(static_cast<float>(points) / 100.f);
  EnableCheckmarks(points);
}

void TreeProgressBar::SetProgressImmediately() {
  if (Enable()) ShowStored();
}

// No gate here: the values are set whatever Enable would answer, and the object's active state
// stays as it is.
void TreeProgressBar::SetProgressImmediatelyIntroBar() { ShowStored(); }

void TreeProgressBar::PreSet() {
  gameObject()->SetActive(true);
  SetRightPosition();
  if (engine::Image* tree = filledTree.Get()) tree->SetFill(1);
}

void TreeProgressBar::TryShowIntroAnimation() {
  if (!inGameProgressBar || DotsConstants::ProgressBarIntroDone()) return;
  // The flag is written at the start, so the record does not depend on the animation reaching its
  // end.
  engine::Prefs::SetInt(DotsConstants::DotsFirstProgressBarIntro, 1);
  SetAlpha(barShining, 0);
  if (engine::Image* s = shine.Get()) s->transform()->SetLocalScale({0, 0, 1});
  // Three sequences run side by side: the glow, the bar's own scale and the shine. All get this
  // component as target.
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.AppendInterval(0.5f);
  if (engine::Image* glow = barShining.Get())
    seq.Append(engine::Tweens::Fade(glow, 1, 0.8f)).Append(engine::Tweens::Fade(glow, 0, 0.8f));
  engine::Sequence scale = engine::Tweens::NewSequence();
  scale.AppendInterval(0.5f).Append(engine::Tweens::Scale(transform(), 1.1f, 0.8f));
  scale.Append(engine::Tweens::Scale(transform(), 1.f, 0.8f));
  if (engine::Image* tree = filledTree.Get()) scale.Join(engine::Tweens::Fade(tree, 0, 1.5f));
  if (engine::Image* s = shine.Get()) {
    engine::Sequence grow = engine::Tweens::NewSequence();
    // 1.3 s is the 0.5 s wait plus the 0.8 s growth above, so the shine opens just as the bar
    // begins to shrink back.
    grow.AppendInterval(1.3f)
        .Append(engine::Tweens::Scale(s->transform(), 1.f, 0.8f))
        .Append(engine::Tweens::Scale(s->transform(), 0.f, 1.f))
        .SetTarget(this);
  }
  seq.SetTarget(this);
  scale.SetTarget(this);
}

// Differs from Enable: the setting must be exactly 1, not merely nonzero, and the level must be
// past the unlock level, but the bar's introduction need not be done.
bool TreeProgressBar::LetShowBar() const {
  return DotsConstants::Remote::DE_feature_activated() == 1 && !DotsConstants::FeatureCompleted() &&
         DotsConstants::CurrentLevel() > DotsConstants::Remote::DE_feature_level_unlock();
}

}  // namespace ZudeDoz::Scripts
