#pragma once
// The live pose of one rig instance: bones with local values and world matrices (in skeleton
// space; the owning object's transform places it), slots with colour and current attachment, the
// chosen skin and a whole-skeleton tint. SkeletonAnimation owns one; renderers read it.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Math.h"

namespace engine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local, degrees
  Affine2 world;  // skeleton space, valid after UpdateWorldTransform

  Vec2 WorldPosition() const { return {world.tx, world.ty}; }
  float WorldRotation() const;  // degrees
};

struct Slot {
  const SlotData* data = nullptr;
  Color color;
  std::string attachmentName;
  const ShapeAttachment* attachment = nullptr;  // null when hidden or absent from the skin
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Colours and setup attachments (looked up in the current skin).
  void SetSlotsToSetupPose();
  // Chooses a skin by name and re-resolves every slot's attachment against it; false (and a
  // warning) for an unknown name, leaving the skin as it was.
  bool SetSkin(const std::string& skinName);
  const std::string& SkinName() const { return skinName_; }
  const SkinData* Skin() const { return skin_; }

  Bone* FindBone(const std::string& boneName);
  Slot* FindSlot(const std::string& slotName);
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }  // draw order
  const std::vector<Slot>& Slots() const { return slots_; }

  // The slot's attachment of that name in the current skin, else the shared ones; null if none.
  const ShapeAttachment* GetAttachment(int slot, const std::string& attachmentName) const;
  // Shows the named attachment on the slot ("" hides it); false when the slot is unknown.
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
  void SetSlotAttachment(Slot& slot, const std::string& attachmentName);

  // Recomputes every bone's world matrix from the local values (parents first).
  void UpdateWorldTransform();

  // A role through the skin's overrides, then the rig's palette, then the theme.
  Color ResolveColor(const ColorRef& ref) const;
  // What a renderer fills the slot's attachment with: tint x slot colour x attachment colour.
  Color SlotFillColor(const Slot& slot) const;

  Color tint = Color::White();   // whole skeleton; a carries the alpha
  float scaleX = 1, scaleY = 1;  // -1 flips in skeleton space

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const SkinData* skin_ = nullptr;
  std::string skinName_;
};

}  // namespace engine
