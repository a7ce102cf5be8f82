#pragma once
// A skeleton rig read from content/rigs/<name>.json: bones, slots in draw order, shape attachments,
// named skins and animations. Loaded once per name and shared (read-only) by every Skeleton and
// AnimationState built from it; SkeletonAnimation and the skin screens reach rigs by name.
//
// File: {"palette": {"role": "#hex"}, "bones": [{"name", "parent", "x", "y", "rotation", "scaleX",
//   "scaleY", "length"}], "slots": [{"name", "bone", "attachment", "color"}] (listed = draw order),
//   "attachments": {"<slot>": {"<name>": shape}}, "skins": [{"name", "attachments": {...},
//   "colors": {"<role>": colour}}], "animations": {"<name>": RigAnimation}}.
// Shape: {"type": rect|roundrect|circle|ellipse|polygon|capsule, "color": "@role"|"#hex",
//   "offset": [x, y], "rotation", "size": [w, h], "radius", "cornerRadius", "points": [[x, y]...],
//   "outline": colour, "outlineWidth"}.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/RigAnimation.h"
#include "platform/engine/Math.h"

namespace engine {

class AnimJson;

// A colour written as a role ("@shirt", resolved against the skin, then the rig, then the theme)
// or as a literal.
struct ColorRef {
  std::string role;  // empty: `color` is literal
  Color color;
};

enum class AttachmentKind { Rect, RoundRect, Circle, Ellipse, Polygon, Capsule };

struct ShapeAttachment {
  std::string name;
  AttachmentKind kind = AttachmentKind::Rect;
  ColorRef color;
  std::optional<ColorRef> outline;
  float outlineWidth = 0;    // world units
  Vec2 offset;               // in the bone's space
  float rotation = 0;        // degrees
  Vec2 size{0.1f, 0.1f};     // width and height (rect, roundrect, ellipse, capsule)
  float radius = 0.05f;      // circle
  float cornerRadius = 0;    // roundrect
  std::vector<Vec2> points;  // polygon, in the attachment's space
};

struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment name; empty shows nothing
  Color color;
};

struct SkinData {
  std::string name;
  std::map<std::pair<int, std::string>, ShapeAttachment> attachments;  // (slot, name)
  std::map<std::string, Color> colors;                                 // role overrides
};

class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // draw order
  SkinData defaultAttachments;  // shared by every skin
  std::vector<SkinData> skins;  // file order ("Basic" first)
  std::map<std::string, Color> palette;
  std::vector<RigAnimation> animations;

  int FindBone(const std::string& bone) const;
  int FindSlot(const std::string& slot) const;
  const SkinData* FindSkin(const std::string& skin) const;
  const RigAnimation* FindAnimation(const std::string& animation) const;
  std::vector<std::string> SkinNames() const;

  // The rig content/rigs/<name>.json of the running engine's content, read once and kept; null
  // with the error logged (file and key named) when it is missing or broken. A rig file with
  // "base": "<other rig>" is that rig's file with its own members merged over it (JSON merge
  // patch: objects merge, other values replace), so a variant names only what differs.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  // Builds a rig from parsed JSON; throws ContentError naming `file` and the key.
  static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& doc, const std::string& file);
  static void ClearCache();

 private:
  static ShapeAttachment ReadShape(const nlohmann::json& j, const std::string& name, AnimJson& reader);
  void ReadAttachments(const nlohmann::json& j, SkinData& into, AnimJson& reader);
};

}  // namespace engine
