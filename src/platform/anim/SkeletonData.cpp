/*
 * Parses rig documents into shared, read-only data and caches them by name. FromJson reads
 * sections in dependency order: bones, then slots that refer to bones, then attachments keyed by
 * slot, then skins and animations that refer to both. Names become indexes on the way, and unknown
 * or duplicate names are reported through the reader. Load also lets a rig be written as a patch
 * over one base rig, merging the raw JSON before parsing.
 */
#include "platform/anim/SkeletonData.h"

#include <map>
#include <mutex>

#include "platform/anim/AnimJson.h"
#include "platform/engine/AssetCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
AssetCache<SkeletonData>& Cache() {
  static AssetCache<SkeletonData> cache;
  return cache;
}

// A string starting with '@' names a role to be resolved at draw time: "@body" gives the role
// "body". The white beside it is only a filler, since Skeleton::ResolveColor ignores the colour
// when a role is set. Other values are read as literal colours with an empty role.
ColorRef ReadColorRef(const nlohmann::json& value, const char* key, AnimJson& reader) {
  if (value.is_string()) {
    std::string s = value.get<std::string>();
    if (!s.empty() && s[0] == '@') {
      if (s.size() == 1) reader.Fail(key, "empty colour role");
      return {s.substr(1), Color::White()};
    }
  }
  return {"", reader.ColorValue(value, key)};
}

AttachmentKind ReadKind(const std::string& kind, AnimJson& reader) {
  static const std::map<std::string, AttachmentKind> kKinds = {
      {"rect", AttachmentKind::Rect},       {"roundrect", AttachmentKind::RoundRect},
      {"circle", AttachmentKind::Circle},   {"ellipse", AttachmentKind::Ellipse},
      {"polygon", AttachmentKind::Polygon}, {"capsule", AttachmentKind::Capsule}};
  auto it = kKinds.find(kind);
  if (it == kKinds.end())
    reader.Fail("type",
                "unknown shape \"" + kind + "\" (rect, roundrect, circle, ellipse, polygon, capsule)");
  return it->second;
}
}  // namespace

// Returns the index that timelines, slots and child bones store, or -1. The scan is linear, and
// FromJson also uses it on the partly filled list to find duplicates and earlier parents.
int SkeletonData::FindBone(const std::string& bone) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& slot) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slot) return static_cast<int>(i);
  return -1;
}

// The pointer refers into `skins`, so it is valid only while the rig lives and the list does not
// change.
const SkinData* SkeletonData::FindSkin(const std::string& skin) const {
  for (auto& s : skins)
    if (s.name == skin) return &s;
  return nullptr;
}

const RigAnimation* SkeletonData::FindAnimation(const std::string& animation) const {
  for (auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

std::vector<std::string> SkeletonData::SkinNames() const {
  std::vector<std::string> out;
  for (auto& s : skins) out.push_back(s.name);
  return out;
}

// Reads the same fields for each kind of shape; only the type, the colour and a polygon's points
// are mandatory. Size and radius fall back to the defaults of ShapeAttachment.
ShapeAttachment SkeletonData::ReadShape(const nlohmann::json& j, const std::string& name, AnimJson& reader) {
  if (!j.is_object()) reader.Fail("", "expected a shape object");
  ShapeAttachment a;
  a.name = name;
  a.kind = ReadKind(reader.RequiredString(j, "type"), reader);
  const nlohmann::json* color = AnimJson::Find(j, "color");
  if (!color) reader.Fail("color", "missing colour");
  a.color = ReadColorRef(*color, "color", reader);
  // The width is read only along with an outline colour, so "outlineWidth" alone has no effect.
  if (const nlohmann::json* outline = AnimJson::Find(j, "outline")) {
    a.outline = ReadColorRef(*outline, "outline", reader);
    a.outlineWidth = reader.Number(j, "outlineWidth", 0.02f);
  }
  a.offset = reader.Vector(j, "offset", {});
  a.rotation = reader.Number(j, "rotation", 0);
  a.size = reader.Vector(j, "size", a.size);
  a.radius = reader.Number(j, "radius", a.radius);
  a.cornerRadius = reader.Number(j, "cornerRadius", 0);
  const nlohmann::json& points = reader.Array(j, "points");
  for (size_t i = 0; i < points.size(); ++i) {
    AnimJson::Scope scope(reader, "points");
    const auto& p = points[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      reader.Fail(AnimJson::Index(i), "expected [x, y], got " + p.dump());
    a.points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  if (a.kind == AttachmentKind::Polygon && a.points.size() < 3)
    reader.Fail("points", "a polygon needs at least 3 points");
  return a;
}

// Used for both the shared attachments and each skin's own. Slots must be loaded already, because
// the map key is the slot index plus the attachment name.
void SkeletonData::ReadAttachments(const nlohmann::json& j, SkinData& into, AnimJson& reader) {
  for (auto& [slotName, shapes] : j.items()) {
    AnimJson::Scope slotScope(reader, slotName);
    int slot = FindSlot(slotName);
    if (slot < 0) reader.Fail("", "no slot named \"" + slotName + "\"");
    if (!shapes.is_object()) reader.Fail("", "expected {\"<attachment>\": shape}");
    for (auto& [attachmentName, shape] : shapes.items()) {
      AnimJson::Scope scope(reader, attachmentName);
      into.attachments[{slot, attachmentName}] = ReadShape(shape, attachmentName, reader);
    }
  }
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& doc, const std::string& file) {
  AnimJson reader(file);
  if (!doc.is_object()) reader.Fail("", "expected a rig object");
  auto rig = std::make_shared<SkeletonData>();
  // A rig without a name takes its file name, so log messages can still identify it.
  rig->name = reader.String(doc, "name", file);

  {
    AnimJson::Scope scope(reader, "palette");
    for (auto& [role, value] : reader.Object(doc, "palette").items())
      rig->palette[role] = reader.ColorValue(value, role.c_str());
  }

  const nlohmann::json& bones = reader.Array(doc, "bones");
  if (bones.empty()) reader.Fail("bones", "a rig needs at least one bone");
  for (size_t i = 0; i < bones.size(); ++i) {
    AnimJson::Scope scope(reader, "bones" + AnimJson::Index(i));
    const auto& b = bones[i];
    BoneData bone;
    bone.name = reader.RequiredString(b, "name");
    if (rig->FindBone(bone.name) >= 0) reader.Fail("name", "duplicate bone \"" + bone.name + "\"");
    std::string parent = reader.String(b, "parent", "");
    if (!parent.empty()) {
      // The bone itself is not in the list yet, so only an earlier one can be its parent. This
      // rules out cycles and gives the parents-first order that Skeleton::UpdateWorldTransform
      // relies on.
      bone.parent = rig->FindBone(parent);
      if (bone.parent < 0) reader.Fail("parent", "no earlier bone named \"" + parent + "\"");
    } else if (i > 0) {
      // Bone 0 is therefore the single root, and each later bone has a parent index from 0 up to
      // its own index minus 1.
      reader.Fail("parent", "only the first bone may be the root");
    }
    bone.x = reader.Number(b, "x", 0);
    bone.y = reader.Number(b, "y", 0);
    bone.rotation = reader.Number(b, "rotation", 0);
    bone.scaleX = reader.Number(b, "scaleX", 1);
    bone.scaleY = reader.Number(b, "scaleY", 1);
    bone.length = reader.Number(b, "length", 0);
    rig->bones.push_back(std::move(bone));
  }

  const nlohmann::json& slots = reader.Array(doc, "slots");
  for (size_t i = 0; i < slots.size(); ++i) {
    AnimJson::Scope scope(reader, "slots" + AnimJson::Index(i));
    const auto& s = slots[i];
    SlotData slot;
    slot.name = reader.RequiredString(s, "name");
    if (rig->FindSlot(slot.name) >= 0) reader.Fail("name", "duplicate slot \"" + slot.name + "\"");
    std::string bone = reader.RequiredString(s, "bone");
    slot.bone = rig->FindBone(bone);
    if (slot.bone < 0) reader.Fail("bone", "no bone named \"" + bone + "\"");
    // The name is not checked against the attachments, which are read later; one that matches
    // nothing resolves to null in Skeleton::GetAttachment.
    slot.attachment = reader.String(s, "attachment", "");
    if (const nlohmann::json* c = AnimJson::Find(s, "color")) slot.color = reader.ColorValue(*c, "color");
    rig->slots.push_back(std::move(slot));
  }

  {
    AnimJson::Scope scope(reader, "attachments");
    // These are the shapes a skin falls back to, so a skin has to list only what it changes.
    rig->ReadAttachments(reader.Object(doc, "attachments"), rig->defaultAttachments, reader);
  }

  const nlohmann::json& skins = reader.Array(doc, "skins");
  for (size_t i = 0; i < skins.size(); ++i) {
    AnimJson::Scope scope(reader, "skins" + AnimJson::Index(i));
    SkinData skin;
    skin.name = reader.RequiredString(skins[i], "name");
    if (rig->FindSkin(skin.name)) reader.Fail("name", "duplicate skin \"" + skin.name + "\"");
    {
      AnimJson::Scope inner(reader, "attachments");
      rig->ReadAttachments(reader.Object(skins[i], "attachments"), skin, reader);
    }
    AnimJson::Scope colors(reader, "colors");
    // These override palette entries of the same role while the skin is chosen; other roles still
    // resolve through the palette.
    for (auto& [role, value] : reader.Object(skins[i], "colors").items())
      skin.colors[role] = reader.ColorValue(value, role.c_str());
    rig->skins.push_back(std::move(skin));
  }

  // Animations come last because RigAnimation::FromJson looks up bones and slots in the rig built
  // so far.
  AnimJson::Scope scope(reader, "animations");
  for (auto& [animName, anim] : reader.Object(doc, "animations").items()) {
    AnimJson::Scope inner(reader, animName);
    rig->animations.push_back(RigAnimation::FromJson(anim, animName, *rig, reader));
  }
  return rig;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  return Cache().LoadNamed(
      "Skeleton data", "rigs", name, [](const nlohmann::json& doc, const std::string& file) {
        const nlohmann::json* base = doc.is_object() ? AnimJson::Find(doc, "base") : nullptr;
        if (!base) return FromJson(doc, file);
        // One level only: a base that names a base of its own is refused rather than followed.
        if (!base->is_string()) throw ContentError(file + ": \"base\" must name a rig");
        const std::string baseFile = "rigs/" + base->get<std::string>() + ".json";
        // The base is read as raw JSON and not parsed as a rig of its own; only the merged
        // document goes through FromJson.
        const JsonResult baseDoc = JsonReader::ReadFile(Engine::Current().ContentRoot() + "/" + baseFile);
        if (!baseDoc) throw ContentError(file + ": base rig: " + baseDoc.error.Text());
        if (!baseDoc->is_object() || baseDoc->contains("base"))
          throw ContentError(file + ": base rig " + baseFile + " must be a plain rig object");
        nlohmann::json merged = *baseDoc;
        nlohmann::json patch = doc;
        patch.erase("base");
        // Merge patch rules apply: objects merge key by key, null removes a key, and arrays are
        // replaced whole. A patch with {"palette": {"body": ...}} changes one colour, while one
        // with "bones" must list all the bones. "name" is inherited too unless the patch sets it.
        merged.merge_patch(patch);
        return FromJson(merged, file);
      });
}

// Skeletons share ownership of their rig, so those already built keep working; a later Load reads
// the file again.
void SkeletonData::ClearCache() { Cache().Clear(); }

}  // namespace engine
