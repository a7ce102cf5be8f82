/*
 * Plays a solution script one step at a time, by injecting pointer input and by watching the
 * character. Each Update first checks whether the level has ended, then gives the current step one
 * frame; a finished step hands over to the next, which starts on the following Update. A press is
 * aimed in two stages: world points where the target is the topmost object are collected first,
 * then the first of them that no UI covers is taken. Once playing is done, the same Update goes on
 * to handle the win screen if that is switched on.
 */
#include "autoplay/SolutionPlayer.h"

#include <limits>

#include "character/Player.h"
#include "framework/SceneObjectSearch.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PointQuery.h"
#include "platform/ui/EventSystem.h"
#include "screens/PopupWin.h"
#include "session/GameController.h"

namespace {

const bool kRegistered = engine::ComponentType<SolutionPlayer>("SolutionPlayer")
                             .Field("solution", &SolutionPlayer::solution)
                             .Field("dragFrames", &SolutionPlayer::dragFrames)
                             .Field("stopSeconds", &SolutionPlayer::stopSeconds)
                             .Field("closeWinScreen", &SolutionPlayer::closeWinScreen)
                             .Field("winScreenSeconds", &SolutionPlayer::winScreenSeconds)
                             .Register();

// Frames after a tap's injection until its release has reached the pressed object.
constexpr int kTapFrames = 2;
// Grid of trial points per collider when its centre is covered by another object.
constexpr int kGrid = 7;

// Climbs the parents from the object itself, so the root counts as being under itself. A null
// object gives false, which covers a press that hits nothing.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->Parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The object a press at this world point reaches, by the input system's rule: colliders of
// active objects outside "Ignore Raycast", the nearest z first, the later one on a tie.
engine::GameObject* TopObjectAt(engine::Vec2 world) {
  // Kept between calls to reuse its storage, so this function must not be entered again while the
  // loop below runs.
  static std::vector<engine::Collider2D*> found;
  engine::CollidersContaining(world, found);
  engine::Collider2D* best = nullptr;
  float bestZ = std::numeric_limits<float>::max();
  for (engine::Collider2D* col : found) {
    if (!col->IsActiveAndEnabled() || col->gameObject()->Layer() == engine::Physics2D::kIgnoreRaycastLayer)
      continue;
    const float z = col->transform()->Position().z;
    // On a tie the later one, as the input system walks colliders in creation order.
    if (!best || z < bestZ ||
        (z == bestZ && engine::ComponentIndex::Seq(col) > engine::ComponentIndex::Seq(best))) {
      bestZ = z;
      best = col;
    }
  }
  return best ? best->gameObject() : nullptr;
}

}  // namespace

// All three signs are needed: alive, no waypoint left, and the character's own object switched
// off. ActiveSelf leaves the parents out, so hiding a parent object does not count as a win.
bool SolutionPlayer::HasWon(const Player* player) {
  return player && !player->isDead && player->listBlockWay.empty() && !player->gameObject()->ActiveSelf();
}

// For a non-null target the result holds at least one point, and callers index into it on that
// ground. The reachable flag tells tested points from a mere fallback.
SolutionPlayer::Probe SolutionPlayer::ProbeTarget(engine::GameObject* target) {
  Probe probe;
  if (!target) return probe;
  std::vector<engine::Collider2D*> colliders;
  for (engine::Collider2D* col : target->GetComponentsInChildren<engine::Collider2D>())
    if (col->IsActiveAndEnabled() && col->gameObject()->Layer() != engine::Physics2D::kIgnoreRaycastLayer)
      colliders.push_back(col);
  if (colliders.empty()) {
    const engine::Vec3 p = target->transform()->Position();
    probe.points.push_back({p.x, p.y});
    return probe;
  }
  // Both tests matter. The bounds are a box that may be larger than the collider's shape, and a
  // point inside the shape may still belong to another object lying in front.
  auto reachable = [&](engine::Collider2D* col, engine::Vec2 p) {
    return col->OverlapPoint(p) && IsUnder(TopObjectAt(p), target);
  };
  for (engine::Collider2D* col : colliders) {
    const engine::Rect b = col->bounds();
    const engine::Vec2 centre = b.Center();
    // The centre goes in before the grid because FirstClear takes the earliest usable point, which
    // makes the middle of the first collider the preferred spot.
    if (reachable(col, centre)) probe.points.push_back(centre);
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        // Takes the middle of each grid cell, so no trial point lies on the edge of the bounds.
        // With 7 cells, i = 0 gives 0.5/7, about 7% of the width, and i = 3 gives 3.5/7, exactly
        // half.
        const engine::Vec2 p{b.x + b.width * (i + 0.5f) / kGrid, b.y + b.height * (j + 0.5f) / kGrid};
        if (reachable(col, p)) probe.points.push_back(p);
      }
  }
  probe.reachable = !probe.points.empty();
  if (!probe.reachable) {
    engine::Log::Warning("SolutionPlayer: every point of '{}' is covered by another object", target->Name());
    probe.points.push_back(colliders.front()->bounds().Center());
  }
  return probe;
}

// Entry i of screens belongs to entry i of probe.points, so one index serves both lists. The
// conversion is repeated on each call, so the points follow a camera that has moved since the
// probe.
int SolutionPlayer::FirstClear(const Probe& probe, std::vector<engine::Vec2>& screens) {
  screens.clear();
  for (engine::Vec2 p : probe.points) screens.push_back(engine::Input::WorldToScreen(p));
  auto* events = engine::Engine::Current().FindSystem<engine::EventSystem>();
  // Without an event system there is no UI to ask, so the first point is taken.
  if (!events) return screens.empty() ? -1 : 0;
  return events->FirstUncovered(screens);
}

engine::Vec2 SolutionPlayer::PressPoint(engine::GameObject* target) {
  if (!target) return {};
  // First a point no UI covers (a HUD button may sit over part of a control), then any point
  // the control itself takes.
  std::vector<engine::Vec2> screens;
  // When UI covers every point the index is -1 and the first point is returned anyway. Unlike Aim,
  // this has no way to tell the caller to wait.
  const int i = FirstClear(ProbeTarget(target), screens);
  return screens[i < 0 ? 0 : static_cast<size_t>(i)];
}

bool SolutionPlayer::Aim(engine::GameObject* target, engine::Vec2& screen) {
  // The world is probed once per step; while UI covers every point (a transition) only the UI
  // is asked again, each frame.
  if (!probed_) {
    probe_ = ProbeTarget(target);
    probed_ = true;
  }
  // Runs at most twice. The first pass accepts a point that still reaches the target, or a
  // fallback point, which has nothing to verify. Otherwise the target is probed afresh, and the
  // second pass accepts whatever point the UI leaves free.
  for (int attempt = 0;; ++attempt) {
    const int i = FirstClear(probe_, screens_);
    if (i < 0) return false;
    const engine::Vec2 world = probe_.points[static_cast<size_t>(i)];
    // Something may have moved over the control during the wait: probe again, once.
    if (attempt > 0 || !probe_.reachable || IsUnder(TopObjectAt(world), target)) {
      screen = screens_[static_cast<size_t>(i)];
      return true;
    }
    probe_ = ProbeTarget(target);
  }
}

Player* SolutionPlayer::FindPlayer() const {
  Player* any = nullptr;
  for (engine::Component* c : engine::Engine::Current().ComponentsOfType<Player>()) {
    auto* p = static_cast<Player*>(c);
    if (!p) continue;
    // A character in this object's own scene wins at once; one from another loaded scene is only
    // remembered in case no such match turns up.
    if (p->gameObject()->GetScene() == gameObject()->GetScene()) return p;
    if (!any) any = p;
  }
  return any;
}

void SolutionPlayer::Start() {
  if (!solution.Get()) solution = LevelSolution::FindIn(gameObject()->GetScene());
  player_ = FindPlayer();
  if (!solution.Get()) {
    engine::Log::Warning("SolutionPlayer: scene '{}' has no LevelSolution", gameObject()->GetScene()->Name());
    done_ = true;
    return;
  }
  // Problems are only logged. The script is played all the same, and PlayStep copes with a missing
  // target.
  for (const std::string& problem : solution.Get()->Problems())
    engine::Log::Warning("SolutionPlayer: {}", problem);
}

bool SolutionPlayer::LevelOver() const {
  const Player* player = player_.Get();
  if (player && (player->isDead || HasWon(player))) return true;
  const GameController* game = GameController::Find();
  return game && game->isOver;
}

void SolutionPlayer::Update() {
  if (!done_) {
    LevelSolution* script = solution.Get();
    if (!script || LevelOver()) {
      done_ = true;
    } else {
      if (!started_) {
        started_ = true;
        BeginStep();
      }
      // PlayStep reads the script through solution without a null check, relying on the test made
      // above in this same Update.
      if (index_ < script->steps.size() && PlayStep(engine::Time::DeltaTime())) {
        ++index_;
        BeginStep();
      }
      if (index_ >= script->steps.size()) done_ = true;
    }
  }
  if (done_ && closeWinScreen) CloseWinScreen();
}

// Must run before each step, since the counters and the probe are shared by all steps. A probed_
// left true would aim the next press at the previous target's points.
void SolutionPlayer::BeginStep() {
  frame_ = 0;
  elapsed_ = 0;
  stillFor_ = 0;
  probed_ = false;
}

bool SolutionPlayer::PlayStep(float dt) {
  const LevelSolution::Step& step = solution.Get()->steps[index_];
  const int frame = frame_++;
  switch (step.action) {
    case SolutionAction::Tap:
      if (frame == 0) {
        if (engine::GameObject* target = step.target.Get()) {
          // A player waits for the screen transition (or a popup) to clear before tapping.
          engine::Vec2 at;
          if (!Aim(target, at)) {
            // Undoes the increment above, so the next Update tries the press again as frame 0
            // instead of counting a tap that never happened.
            frame_ = 0;
            return false;
          }
          engine::Input::InjectTap(at);
        } else
          engine::Log::Warning("SolutionPlayer: step {} taps a control that is gone", index_ + 1);
      }
      // The tap goes in on frame 0 and the step ends on frame 2, its third Update. A tap whose
      // target is gone takes just as long.
      return frame >= kTapFrames;
    case SolutionAction::Drag: {
      // At least one frame, because the count is a divisor below.
      const int frames = dragFrames < 1 ? 1 : dragFrames;
      if (frame == 0) {
        engine::GameObject* target = step.target.Get();
        if (!target) {
          engine::Log::Warning("SolutionPlayer: step {} drags a control that is gone", index_ + 1);
          return true;
        }
        if (!Aim(target, from_)) {
          frame_ = 0;
          return false;
        }
        // Converted once, at the press. The drag then runs in a straight line on the screen, even
        // if the camera moves meanwhile.
        to_ = engine::Input::WorldToScreen(step.to);
        engine::Input::Inject({engine::PointerPhase::Down, from_});
      } else if (frame <= frames) {
        // With 12 frames, frame 0 presses, frames 1 to 12 move by t = 1/12 up to 1, frame 13
        // releases at to_, and the step ends on frame 14.
        const float t = static_cast<float>(frame) / frames;
        engine::Input::Inject({engine::PointerPhase::Move, from_ + (to_ - from_) * t});
      } else if (frame == frames + 1) {
        engine::Input::Inject({engine::PointerPhase::Up, to_});
      }
      return frame >= frames + 1 + kTapFrames - 1;
    }
    case SolutionAction::Wait:
      elapsed_ += dt;
      return elapsed_ >= step.seconds;
    case SolutionAction::WaitStop: {
      const Player* player = player_.Get();
      // A character that is gone or switched off, as after a win, will not move again, so there is
      // nothing to wait for.
      if (!player || !player->gameObject()->ActiveInHierarchy()) return true;
      if (player->IsMoving())
        stillFor_ = 0;
      else
        stillFor_ += dt;
      // The standing time must be unbroken, as one moving frame sets it back to 0. With
      // stopSeconds 0.4 and a step of 0.5 the character has to stand for 0.9 s.
      return stillFor_ >= stopSeconds + step.seconds;
    }
  }
  return true;
}

void SolutionPlayer::CloseWinScreen() {
  // Both guards hold for the whole level: the button is pressed once at most, and a script that
  // ran out without a win presses nothing.
  if (winClosed_ || !HasWon(player_.Get())) return;
  for (PopupWin* popup : SceneObjectSearch::FindObjectsOfType<PopupWin>()) {
    if (!popup->IsShowing()) continue;
    // Real time, so the wait also ends when the game's time scale is 0. Only frames in which a
    // popup shows are counted.
    winShownFor_ += engine::Time::UnscaledDeltaTime();
    if (winShownFor_ < winScreenSeconds) return;
    winClosed_ = true;
    popup->OnNextLevelBtnClick();
    return;
  }
}
