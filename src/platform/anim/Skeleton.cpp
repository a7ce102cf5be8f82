/*
 * Holds the changing pose of one rig instance on top of shared, read-only rig data. Bones and
 * slots parallel the rig's lists index for index and point into them, and the shared pointer keeps
 * those targets alive. Animations write local bone values and slot state; UpdateWorldTransform
 * must then run before world matrices are read. Attachments and colours are looked up in the
 * chosen skin first and then in the rig's shared data.
 */
#include "platform/anim/Skeleton.h"

#include <cmath>

#include "platform/engine/Assert.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/Log.h"

namespace engine {

// atan2 limits the result to -180..180, so a bone turned by 270 degrees reads as -90.
float Bone::WorldRotation() const { return std::atan2(world.b, world.a) * kRad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  PP_ASSERT(data_, "Skeleton needs rig data; check SkeletonData::Load's result first");
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// Changes local values only; world matrices stay stale until UpdateWorldTransform.
void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) {
    s.color = s.data->color;
    SetSlotAttachment(s, s.data->attachment);
  }
}

bool Skeleton::SetSkin(const std::string& skinName) {
  const SkinData* skin = data_->FindSkin(skinName);
  if (!skin) {
    Log::Warning("Skeleton '{}' has no skin '{}'", data_->name, skinName);
    return false;
  }
  skin_ = skin;
  skinName_ = skinName;
  // Runs after `skin_` is set, so each slot keeps its attachment name but may now point to another
  // shape, or to null when neither the skin nor the shared set has it.
  for (Slot& s : slots_) SetSlotAttachment(s, s.attachmentName);
  return true;
}

Bone* Skeleton::FindBone(const std::string& boneName) {
  int i = data_->FindBone(boneName);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(const std::string& slotName) {
  int i = data_->FindSlot(slotName);
  return i < 0 ? nullptr : &slots_[i];
}

const ShapeAttachment* Skeleton::GetAttachment(int slot, const std::string& attachmentName) const {
  if (attachmentName.empty()) return nullptr;
  // Keys pair the slot index with the name, so two slots can use the same attachment name for
  // different shapes.
  auto key = std::make_pair(slot, attachmentName);
  if (skin_)
    if (auto it = skin_->attachments.find(key); it != skin_->attachments.end()) return &it->second;
  auto it = data_->defaultAttachments.attachments.find(key);
  return it == data_->defaultAttachments.attachments.end() ? nullptr : &it->second;
}

void Skeleton::SetSlotAttachment(Slot& slot, const std::string& attachmentName) {
  slot.attachmentName = attachmentName;
  // The index comes from the slot's address, so `slot` must be an element of `slots_`, not a copy.
  slot.attachment = GetAttachment(static_cast<int>(&slot - slots_.data()), attachmentName);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  Slot* slot = FindSlot(slotName);
  if (!slot) return false;
  SetSlotAttachment(*slot, attachmentName);
  return true;
}

void Skeleton::UpdateWorldTransform() {
  // The flip enters through the root: with scaleX = -1, a root bone at x = 2 lands at -2, and its
  // children follow.
  Affine2 root = Affine2::TRS({}, 0, {scaleX, scaleY});
  for (Bone& b : bones_) {
    Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    // Bones are stored parents first, so the parent's matrix is already current.
    b.world = (b.parent < 0 ? root : bones_[b.parent].world) * local;
  }
}

Color Skeleton::ResolveColor(const ColorRef& ref) const {
  if (ref.role.empty()) return ref.color;
  if (skin_)
    if (auto it = skin_->colors.find(ref.role); it != skin_->colors.end()) return it->second;
  if (auto it = data_->palette.find(ref.role); it != data_->palette.end()) return it->second;
  return ColorPalette::Get(ref.role);
}

Color Skeleton::SlotFillColor(const Slot& slot) const {
  Color base = slot.attachment ? ResolveColor(slot.attachment->color) : Color::White();
  // Without an attachment the base is white, which leaves tint times slot colour.
  return tint * slot.color * base;
}

}  // namespace engine
