/*
 * Turns a clip's JSON into key tracks and events, and writes those tracks onto a live object tree.
 * FromJson does all the checking once at load: known property names, at least one key per curve,
 * keys in time order. Sample can therefore run straight through the curves without validating
 * them. Both sides depend on the same split, in which Color curves fill colors and the other
 * properties fill values.
 */
#include "platform/anim/AnimatorClip.h"

#include <algorithm>
#include <map>

#include "platform/anim/AnimJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenTargets.h"

namespace engine {
namespace {
// Returns the first component usable as T that is not waiting for destruction, or null. If an
// object carries several such targets, the ones after the first are not driven by the clip.
template <class T>
T* FindTarget(GameObject& g) {
  for (auto& c : g.Components())
    if (ComponentIndex::Is<T>(c.get()) && !c->IsDestroyPending()) return ComponentCast<T>(c.get());
  return nullptr;
}

// Maps the file's property name to its enum value. An unknown name goes to Fail, which must not
// return, because the iterator is dereferenced right after it.
ClipProperty ReadProperty(const std::string& name, AnimJson& reader) {
  static const std::map<std::string, ClipProperty> kProps = {
      {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
      {"rotation", ClipProperty::Rotation},    {"scale.x", ClipProperty::ScaleX},
      {"scale.y", ClipProperty::ScaleY},       {"color", ClipProperty::Color},
      {"alpha", ClipProperty::Alpha},          {"active", ClipProperty::Active}};
  auto it = kProps.find(name);
  if (it == kProps.end())
    reader.Fail("property",
                "unknown property \"" + name +
                    "\" (position.x, position.y, rotation, scale.x, scale.y, color, alpha, active)");
  return it->second;
}
}  // namespace

// Resolves each path again on every call, so children that are added, renamed or removed between
// samples are picked up without any rebinding. Curves apply in file order, so if two curves key
// the same property of one object, the later one wins.
void AnimatorClip::Sample(GameObject& root, float time) const {
  for (const ClipCurve& c : curves) {
    Transform* t = c.path.empty() ? root.transform() : root.transform()->Find(c.path);
    if (!t) continue;
    GameObject& g = *t->gameObject();
    switch (c.property) {
      case ClipProperty::PositionX: {
        // Reads the whole vector and replaces one axis, so a clip that keys only x leaves y and z
        // as game code or another curve set them.
        Vec3 p = t->LocalPosition();
        p.x = c.values.Sample(time);
        t->SetLocalPosition(p);
        break;
      }
      case ClipProperty::PositionY: {
        Vec3 p = t->LocalPosition();
        p.y = c.values.Sample(time);
        t->SetLocalPosition(p);
        break;
      }
      case ClipProperty::Rotation:
        t->SetLocalRotation(c.values.Sample(time));
        break;
      case ClipProperty::ScaleX: {
        Vec3 s = t->LocalScale();
        s.x = c.values.Sample(time);
        t->SetLocalScale(s);
        break;
      }
      case ClipProperty::ScaleY: {
        Vec3 s = t->LocalScale();
        s.y = c.values.Sample(time);
        t->SetLocalScale(s);
        break;
      }
      case ClipProperty::Color:
        if (auto* target = FindTarget<ColorTarget>(g)) target->SetColor(c.colors.Sample(time));
        break;
      case ClipProperty::Alpha:
        if (auto* target = FindTarget<AlphaTarget>(g)) target->SetAlpha(c.values.Sample(time));
        break;
      case ClipProperty::Active: {
        // The flag is stored as a number, with 0.5 as the dividing line: a key of true is stored
        // as 1 and switches the object on, false is stored as 0 and switches it off. SetActive is
        // called only on a change, not on each sample.
        bool active = c.values.Sample(time) >= 0.5f;
        if (g.ActiveSelf() != active) g.SetActive(active);
        break;
      }
    }
  }
}

// Builds a clip or stops at the first bad entry through reader.Fail. The Scope objects add the
// current array index to the reader's position while they live, so they must stay in the loop
// bodies.
AnimatorClip AnimatorClip::FromJson(const nlohmann::json& j, const std::string& name, AnimJson& reader) {
  if (!j.is_object()) reader.Fail("", "expected a clip object");
  AnimatorClip clip;
  clip.name = name;
  clip.loop = reader.Bool(j, "loop", false);
  float last = 0;
  const nlohmann::json& curves = reader.Array(j, "curves");
  for (size_t i = 0; i < curves.size(); ++i) {
    AnimJson::Scope scope(reader, "curves" + AnimJson::Index(i));
    const auto& cj = curves[i];
    ClipCurve curve;
    curve.path = reader.String(cj, "path", "");
    curve.property = ReadProperty(reader.RequiredString(cj, "property"), reader);
    const nlohmann::json& keys = reader.Array(cj, "keys");
    if (keys.empty()) reader.Fail("keys", "a curve needs at least one key");
    float prev = -1;
    for (size_t k = 0; k < keys.size(); ++k) {
      AnimJson::Scope keyScope(reader, "keys" + AnimJson::Index(k));
      const auto& kj = keys[k];
      float time = reader.Number(kj, "time", 0);
      // The test is strict, so equal times are accepted: keys at 0, 0.5 and 0.5 load, while 0,
      // 0.5, 0.4 is rejected.
      if (time < prev) reader.Fail("time", "keys must be in time order");
      prev = time;
      Curve ease = Curve::Read(AnimJson::Find(kj, "curve"), reader);
      const nlohmann::json* value = AnimJson::Find(kj, "value");
      if (!value) reader.Fail("value", "missing value");
      if (curve.property == ClipProperty::Color) {
        curve.colors.keys.push_back({time, reader.ColorValue(*value, "value"), ease});
      } else {
        float v;
        // Booleans are accepted for any numeric property, not just the active flag, and become 1
        // or 0.
        if (value->is_boolean())
          v = value->get<bool>() ? 1.f : 0.f;
        else if (value->is_number())
          v = value->get<float>();
        else
          reader.Fail("value", "expected a number, got " + value->dump());
        // The active flag never blends.
        if (curve.property == ClipProperty::Active) ease = Curve::Stepped();
        curve.values.keys.push_back({time, v, ease});
      }
      last = std::max(last, time);
    }
    clip.curves.push_back(std::move(curve));
  }
  const nlohmann::json& events = reader.Array(j, "events");
  for (size_t i = 0; i < events.size(); ++i) {
    AnimJson::Scope scope(reader, "events" + AnimJson::Index(i));
    AnimationEvent e;
    e.time = reader.Number(events[i], "time", 0);
    e.functionName = reader.RequiredString(events[i], "function");
    e.stringParameter = reader.String(events[i], "string", "");
    e.floatParameter = reader.Number(events[i], "float", 0);
    e.intParameter = static_cast<int>(reader.Number(events[i], "int", 0));
    last = std::max(last, e.time);
    clip.events.push_back(std::move(e));
  }
  // A stable sort keeps events that share a time in file order, so their relative order stays
  // under the content's control.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // Without an explicit length the clip ends at its latest key or event: keys up to 0.8 and an
  // event at 1.2 give 1.2. An explicit length is taken as written, even if it is shorter than
  // that. Zero is allowed, and is what a clip without curves or events gets, so code that divides
  // by length has to handle it.
  clip.length = reader.Number(j, "length", last);
  if (clip.length < 0) reader.Fail("length", "negative length");
  return clip;
}

}  // namespace engine
