#pragma once
// Builds objects from scene and template (prefab) JSON, and clones live objects. Used by the
// scene manager and by Resources; objects come back created but not yet awoken, so the caller
// wakes the whole batch at once.
//
// File format: {"objects": [ {"id": 1, "name": "Bar", "tag": "Untagged", "layer": 0,
//   "active": true, "parent": 0, "transform": {"position": [x, y(, z)], "rotation": deg,
//   "scale": [x, y(, z)] | s}, "components": [ {"type": "BoxCollider2D", "enabled": true,
//   "<field>": value, ...} ], "prefab": "Popups/Win", "overrides": [ {"target": "Panel/Title",
//   "active": false, "name": "...", "components": {"<type>": {"<field>": value}}} ]} ]}
// A reference field holds an object id of the same file, or {"id": n, "path": "Child/Sub"} for
// an object inside a template instance. Parents are listed before their children.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

class ContentLoader {
 public:
  // Reads a scene file into `scene`. Throws ContentError naming file, object and field.
  static std::vector<GameObject*> LoadSceneFile(const std::string& path, Scene& scene);
  // Builds the objects of parsed JSON; `fileName` only names errors.
  static std::vector<GameObject*> LoadJson(const nlohmann::json& doc, const std::string& fileName,
                                           Scene& scene, Transform* parent);
  // Instantiates the template at <content>/prefabs/<resourcePath>.json; returns the batch, root first.
  static std::vector<GameObject*> LoadPrefab(const std::string& resourcePath, Scene& scene,
                                             Transform* parent);
  // Copies `original` and its subtree (registered component fields, references into the copied
  // subtree remapped onto the copies). Returns the batch, root first.
  static std::vector<GameObject*> Clone(GameObject* original, Scene& scene, Transform* parent);
  // Parsed template files are kept; tests that rewrite fixtures clear them.
  static void ClearCache();
};

}  // namespace engine
