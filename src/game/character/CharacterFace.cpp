/*
 * Picks the character's expression each frame from what happens around it. Start collects the
 * scene's hazards and treasures once, so objects added later are not noticed. LateUpdate then
 * compares each hazard with its place in the previous frame, keeps a countdown of worry, measures
 * the distance to the treasures, and puts the resulting mood on the skeleton.
 */
#include "character/CharacterFace.h"

#include <cmath>
#include <string>

#include "character/Player.h"
#include "character/TreasureChest.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {
const bool kRegistered = engine::ComponentType<CharacterFace>("CharacterFace")
                             .Field("happyDistance", &CharacterFace::happyDistance)
                             .Field("worriedSeconds", &CharacterFace::worriedSeconds)
                             .Field("movingSpeed", &CharacterFace::movingSpeed)
                             .Register();

struct FaceParts {
  const char* eyes;
  const char* brows;
  const char* mouth;
};
// Show uses the mood's number as the row index, so the rows must stay in the order of the Mood
// values. The happy face shares the plain brows.
constexpr FaceParts kFaces[] = {{"eye", "brow", "mouth"},
                                {"eyeWorried", "browWorried", "mouthWorried"},
                                {"eyeHappy", "brow", "mouthHappy"}};
}  // namespace

void CharacterFace::Start() {
  skeleton_ = gameObject()->GetComponent<engine::SkeletonAnimation>();
  player_ = gameObject()->GetComponentInParent<Player>(true);
  engine::Scene* scene = gameObject()->GetScene();
  if (!scene) return;
  for (const auto& object : scene->AllObjects()) {
    engine::GameObject* g = object.get();
    const std::string& tag = g->Tag();
    // The starting position is stored as well, so the first frame has something to compare with.
    if (tag == "bomb" || tag == "bombTime" || tag == "chainsaw" || tag == "big stone")
      hazards_.push_back({g, g->transform()->Position()});
    if (g->GetComponent<TreasureChest>()) treasures_.push_back(g);
  }
}

bool CharacterFace::HazardMoved() {
  const float dt = engine::Time::DeltaTime();
  bool moved = false;
  // There is no early exit on the first hit: every hazard needs its last position refreshed, or
  // old movement would be reported a frame late.
  for (Watched& w : hazards_) {
    engine::GameObject* g = w.object.Get();
    // A hazard that vanished has just gone off (or been broken): that is worrying too.
    if (!g || !g->ActiveInHierarchy()) {
      // The z of 1e9 marks a hazard already reported as gone, so vanishing worries the character
      // once and not on every frame. If the object comes back, its real position overwrites the
      // mark.
      if (w.last.z != 1e9f) moved = true;
      w.last.z = 1e9f;
      continue;
    }
    const engine::Vec3 p = g->transform()->Position();
    // Compares distance with speed times frame time: at a movingSpeed of 0.5 and a frame of 0.02
    // s, a shift above 0.01 units counts. Frames without game time never count as movement.
    if (dt > 0 && std::hypot(p.x - w.last.x, p.y - w.last.y) > movingSpeed * dt) moved = true;
    w.last = p;
  }
  return moved;
}

bool CharacterFace::TreasureNear() const {
  const engine::Vec3 me = transform()->Position();
  for (const auto& ref : treasures_)
    if (engine::GameObject* g = ref.Get()) {
      const engine::Vec3 p = g->transform()->Position();
      if (std::hypot(p.x - me.x, p.y - me.y) <= happyDistance) return true;
    }
  return false;
}

void CharacterFace::LateUpdate() {
  Player* p = player_.Get();
  // A dead character keeps the face it had. A missing Player does not stop the updates.
  if (p && p->isDead) return;
  // The countdown is set anew, not added to, so worry ends worriedSeconds after the last movement
  // however many hazards moved.
  if (HazardMoved()) worriedLeft_ = worriedSeconds;
  worriedLeft_ -= engine::Time::DeltaTime();
  Mood next = Mood::Plain;
  // Treasure comes first: a character near one looks happy even while a hazard moves, but the
  // countdown still runs underneath.
  if (TreasureNear())
    next = Mood::Happy;
  else if (worriedLeft_ > 0)
    next = Mood::Worried;
  Show(next);
}

void CharacterFace::Show(Mood mood) {
  engine::SkeletonAnimation* animation = skeleton_.Get();
  engine::Skeleton* skeleton = animation ? animation->Skeleton() : nullptr;
  if (!skeleton) return;
  mood_ = mood;
  // Set every frame: a skin change resets the slots to the setup pose.
  const FaceParts& face = kFaces[static_cast<int>(mood)];
  skeleton->SetAttachment("eyeL", face.eyes);
  skeleton->SetAttachment("eyeR", face.eyes);
  skeleton->SetAttachment("browL", face.brows);
  skeleton->SetAttachment("browR", face.brows);
  skeleton->SetAttachment("mouth", face.mouth);
}
