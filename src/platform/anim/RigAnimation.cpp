/*
 * Parses one animation of a rig and blends it into a live pose. FromJson resolves bone and slot
 * names to indexes in the given rig, so the result fits only skeletons built from that rig. Apply
 * maps the track time to local time, samples each keyed channel, combines bone samples with the
 * setup pose and moves the current values toward the result; channels without keys stay as they
 * are. Only local bone values change here, so Skeleton::UpdateWorldTransform has to run
 * afterwards.
 */
#include "platform/anim/RigAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimJson.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"

namespace engine {
namespace {
// Appends the entries of `list` to `track`, with `readValue` supplying the value part of each key.
// Times must not decrease, because KeyTrack finds its keys by binary search.
template <class T, class ReadValue>
void ReadKeys(const nlohmann::json& list, const char* key, KeyTrack<T>& track, AnimJson& reader,
              ReadValue readValue) {
  AnimJson::Scope scope(reader, key);
  if (!list.is_array() || list.empty()) reader.Fail("", "expected a non-empty list of keys");
  float last = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    AnimJson::Scope keyScope(reader, AnimJson::Index(i));
    const auto& k = list[i];
    if (!k.is_object()) reader.Fail("", "expected a key object");
    typename KeyTrack<T>::Key out;
    out.time = reader.Number(k, "time", 0);
    if (out.time < 0) reader.Fail("time", "negative time");
    // Equal times pass: two keys at 1 s make the value jump there, since KeyIndexAt returns the
    // later of them.
    if (out.time < last) reader.Fail("time", "keys must be in time order");
    last = out.time;
    out.value = readValue(k);
    const nlohmann::json* curve = AnimJson::Find(k, "curve");
    out.curve = Curve::Read(curve, reader);
    track.keys.push_back(std::move(out));
  }
}
}  // namespace

float RigAnimation::LocalTime(float trackTime, bool loop) const {
  // An animation keyed only at 0 s gets a duration of 0 by default, and fmod by 0 would give NaN.
  if (duration <= 0) return 0;
  if (loop) {
    // With a duration of 2, a track time of 5 gives 1, while 4 gives 0 and is turned into 2 below.
    float t = std::fmod(trackTime, duration);
    // A loop that lands exactly on its end shows the last frame, not the first.
    if (t == 0 && trackTime > 0) return duration;
    return t;
  }
  return std::min(trackTime, duration);
}

void RigAnimation::Apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
  float t = LocalTime(time, loop);
  auto& bones = skeleton.Bones();
  for (const BoneTimeline& tl : this->bones) {
    Bone& bone = bones[tl.bone];
    const BoneData& setup = *bone.data;
    // The sample is an offset from the setup pose, not from the current one. With a current
    // rotation of 10, setup 20, sample 30 and alpha 0.5, the target is 50 and the bone ends at 30.
    if (!tl.rotate.Empty())
      bone.rotation = math::Lerp(bone.rotation, setup.rotation + tl.rotate.Sample(t), alpha);
    if (!tl.translate.Empty()) {
      Vec2 d = tl.translate.Sample(t);
      bone.x = math::Lerp(bone.x, setup.x + d.x, alpha);
      bone.y = math::Lerp(bone.y, setup.y + d.y, alpha);
    }
    // Scale keys are factors: a setup scale of 2 with a sample of 1.5 aims at 3.
    if (!tl.scale.Empty()) {
      Vec2 s = tl.scale.Sample(t);
      bone.scaleX = math::Lerp(bone.scaleX, setup.scaleX * s.x, alpha);
      bone.scaleY = math::Lerp(bone.scaleY, setup.scaleY * s.y, alpha);
    }
  }
  auto& slots = skeleton.Slots();
  for (const SlotTimeline& tl : this->slots) {
    Slot& slot = slots[tl.slot];
    if (!tl.color.Empty()) slot.color = Color::Lerp(slot.color, tl.color.Sample(t), alpha);
    // Attachments switch outright once this animation dominates the blend.
    if (!tl.attachment.Empty() && alpha >= 0.5f) {
      // KeyIndexAt gives -1 before the first key; raising it to 0 makes the first name hold from
      // the start, as Sample does for other values.
      int i = tl.attachment.KeyIndexAt(t);
      const std::string& name = tl.attachment.keys[std::max(i, 0)].value;
      // An unchanged name needs no new lookup, because Skeleton::SetSkin resolves the attachments
      // again itself when the skin changes.
      if (name != slot.attachmentName) skeleton.SetSlotAttachment(slot, name);
    }
  }
}

const BoneTimeline* RigAnimation::FindBoneTimeline(int bone) const {
  for (const BoneTimeline& tl : bones)
    if (tl.bone == bone) return &tl;
  return nullptr;
}

// Compares channel by channel, not bone by bone: if both animations rotate a bone but only this
// one moves it, the position fades and the rotation is left to `next`. A rotation of 40 over a
// setup of 0 becomes 30 with alpha 0.25. Slots are not touched.
void RigAnimation::FadeOutUnshared(Skeleton& skeleton, const RigAnimation& next, float alpha) const {
  for (const BoneTimeline& tl : bones) {
    const BoneTimeline* other = next.FindBoneTimeline(tl.bone);
    Bone& bone = skeleton.Bones()[tl.bone];
    const BoneData& setup = *bone.data;
    if (!tl.rotate.Empty() && (!other || other->rotate.Empty()))
      bone.rotation = math::Lerp(bone.rotation, setup.rotation, alpha);
    if (!tl.translate.Empty() && (!other || other->translate.Empty())) {
      bone.x = math::Lerp(bone.x, setup.x, alpha);
      bone.y = math::Lerp(bone.y, setup.y, alpha);
    }
    if (!tl.scale.Empty() && (!other || other->scale.Empty())) {
      bone.scaleX = math::Lerp(bone.scaleX, setup.scaleX, alpha);
      bone.scaleY = math::Lerp(bone.scaleY, setup.scaleY, alpha);
    }
  }
}

// `rig` must already hold its bones and slots, since names are looked up in it here. `last`
// collects the latest key or event time across the sections and serves as the default duration.
RigAnimation RigAnimation::FromJson(const nlohmann::json& j, const std::string& name, const SkeletonData& rig,
                                    AnimJson& reader) {
  if (!j.is_object()) reader.Fail("", "expected an animation object");
  RigAnimation anim;
  anim.name = name;
  float last = 0;

  {
    AnimJson::Scope bonesScope(reader, "bones");
    for (auto& [boneName, timelines] : reader.Object(j, "bones").items()) {
      AnimJson::Scope scope(reader, boneName);
      BoneTimeline tl;
      tl.bone = rig.FindBone(boneName);
      if (tl.bone < 0) reader.Fail("", "no bone named \"" + boneName + "\"");
      if (!timelines.is_object()) reader.Fail("", "expected {\"rotate\"|\"translate\"|\"scale\": keys}");
      for (auto& [kind, keys] : timelines.items()) {
        if (kind == "rotate")
          ReadKeys(keys, "rotate", tl.rotate, reader,
                   [&](const nlohmann::json& k) { return reader.Number(k, "value", 0); });
        else if (kind == "translate")
          ReadKeys(keys, "translate", tl.translate, reader, [&](const nlohmann::json& k) {
            return Vec2{reader.Number(k, "x", 0), reader.Number(k, "y", 0)};
          });
        else if (kind == "scale")
          ReadKeys(keys, "scale", tl.scale, reader, [&](const nlohmann::json& k) {
            // A missing axis defaults to 1, not 0 as for translate, because the sample multiplies
            // the setup scale.
            return Vec2{reader.Number(k, "x", 1), reader.Number(k, "y", 1)};
          });
        else
          reader.Fail(kind, "unknown bone timeline (rotate, translate, scale)");
      }
      last = std::max({last, tl.rotate.LastTime(), tl.translate.LastTime(), tl.scale.LastTime()});
      anim.bones.push_back(std::move(tl));
    }
  }
  {
    AnimJson::Scope slotsScope(reader, "slots");
    for (auto& [slotName, timelines] : reader.Object(j, "slots").items()) {
      AnimJson::Scope scope(reader, slotName);
      SlotTimeline tl;
      tl.slot = rig.FindSlot(slotName);
      if (tl.slot < 0) reader.Fail("", "no slot named \"" + slotName + "\"");
      if (!timelines.is_object()) reader.Fail("", "expected {\"color\"|\"attachment\": keys}");
      for (auto& [kind, keys] : timelines.items()) {
        if (kind == "color")
          ReadKeys(keys, "color", tl.color, reader, [&](const nlohmann::json& k) {
            const nlohmann::json* c = AnimJson::Find(k, "color");
            if (!c) reader.Fail("color", "missing colour");
            return reader.ColorValue(*c, "color");
          });
        else if (kind == "attachment")
          ReadKeys(keys, "attachment", tl.attachment, reader,
                   [&](const nlohmann::json& k) { return reader.String(k, "name", ""); });
        else
          reader.Fail(kind, "unknown slot timeline (color, attachment)");
      }
      // Overrides any authored curve: a Bezier that overshoots reaches 1 before the next key, and
      // LerpValue would then switch the name early.
      for (auto& k : tl.attachment.keys) k.curve = Curve::Stepped();
      last = std::max({last, tl.color.LastTime(), tl.attachment.LastTime()});
      anim.slots.push_back(std::move(tl));
    }
  }
  {
    AnimJson::Scope eventsScope(reader, "events");
    const nlohmann::json& events = reader.Array(j, "events");
    for (size_t i = 0; i < events.size(); ++i) {
      AnimJson::Scope scope(reader, AnimJson::Index(i));
      RigEvent e;
      e.time = reader.Number(events[i], "time", 0);
      e.name = reader.RequiredString(events[i], "name");
      // The cast drops the fraction, so 2.7 becomes 2.
      e.intValue = static_cast<int>(reader.Number(events[i], "int", 0));
      e.floatValue = reader.Number(events[i], "float", 0);
      e.stringValue = reader.String(events[i], "string", "");
      last = std::max(last, e.time);
      anim.events.push_back(std::move(e));
    }
  }
  // Events, unlike keys, may be listed in any time order. The stable sort keeps file order among
  // events at the same time.
  std::stable_sort(anim.events.begin(), anim.events.end(),
                   [](const RigEvent& a, const RigEvent& b) { return a.time < b.time; });
  // An explicit duration may differ from the last key. With keys up to 1.5 s and a duration of 2,
  // the last pose holds for 0.5 s; with a duration of 1, LocalTime never reaches the later keys.
  anim.duration = reader.Number(j, "duration", last);
  if (anim.duration < 0) reader.Fail("duration", "negative duration");
  return anim;
}

}  // namespace engine
