/*
 * Turns scene and template JSON into objects, and copies live objects by writing their fields to
 * JSON and reading them back. Build goes through a document's entries in order, creating each
 * object and then applying its properties, components and overrides; an entry that names a
 * template comes back into Build through BuildPrefab. Object references met in fields wait in a
 * FileContext until ResolveAll binds them, once the batch exists, so they can point forward. A
 * failure while building destroys the batch made so far and throws an error that names the place
 * being read.
 */
#include "platform/engine/ContentLoader.h"

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/AssetCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

using json = nlohmann::json;

// One cache for the process, shared by scene loads and direct template loads; it holds parsed
// JSON, not objects, so each instance is built anew from the same document.
AssetCache<json>& PrefabCache() {
  static AssetCache<json> cache;
  return cache;
}

// World positions and scales past these are content mistakes: the physics library asserts on
// bodies far outside its working range.
constexpr float kMaxPosition = 1e5f;
constexpr float kMaxScale = 1e3f;

// Build rejects an entry with a key outside this set, so a misspelt key is reported rather than
// ignored. A new key must be added here as well as handled in Build; "comment" is accepted and has
// no effect.
const std::set<std::string> kObjectKeys = {"id",     "name",      "tag",       "layer",
                                           "active", "parent",    "transform", "components",
                                           "prefab", "overrides", "comment"};

// One file being read: ids seen so far, references waiting for the end, and the place being
// read (for error messages).
class FileContext final : public LoadContext {
 public:
  explicit FileContext(std::string file) : file_(std::move(file)) {}

  void SetPlace(std::string object, std::string field) {
    object_ = std::move(object);
    field_ = std::move(field);
  }
  void SetField(std::string field) { field_ = std::move(field); }

  [[noreturn]] void Fail(const std::string& message) override {
    // Empty parts are left out. With the object Bar and the field transform.scale in a.json, the
    // text starts "a.json: object 'Bar': field 'transform.scale': ".
    std::string where = file_;
    if (!object_.empty()) where += ": object '" + object_ + "'";
    if (!field_.empty()) where += ": field '" + field_ + "'";
    throw ContentError(where + ": " + message);
  }

  void DeferObjectRef(const json& id, std::function<void(GameObject*)> bind) override {
    // The current object and field are stored too, because reading has moved on by the time the
    // reference is resolved; ResolveAll puts them back so that an error names the field that held
    // the reference.
    deferred_.push_back({id, std::move(bind), object_, field_});
  }

  void AddId(const json& id, GameObject* g) {
    // The JSON text is the key, so the number 1 and the text "1" are two different ids: the second
    // keeps its quotes in the dump. FindId must form its key the same way.
    std::string key = id.dump();
    if (!ids_.emplace(key, g).second) Fail("the id " + key + " is used twice");
  }
  GameObject* FindId(const json& id) {
    auto it = ids_.find(id.dump());
    if (it == ids_.end()) Fail("no object with id " + id.dump() + " in this file");
    return it->second;
  }

  // Clones map live originals onto their copies.
  std::unordered_map<uint64_t, GameObject*> cloneMap;

  // Accepts three forms of reference. An object with "$object" names a live object by slot and
  // generation and is first looked up among the copies; an object with "id" names an entry of this
  // file and can go on down a child path; a bare integer or text is an id of this file. Any other
  // value fails, null included.
  GameObject* Lookup(const json& ref) {
    if (ref.is_object() && ref.contains("$object")) {
      ObjectId id{ref["$object"].get<uint32_t>(), ref["$generation"].get<uint32_t>()};
      auto it = cloneMap.find(Key(id));
      if (it != cloneMap.end()) return it->second;
      return dynamic_cast<GameObject*>(Object::Resolve(id));  // outside the copy: the original
    }
    if (ref.is_object()) {
      if (!ref.contains("id")) Fail("a reference needs an \"id\", got " + ref.dump());
      GameObject* g = FindId(ref["id"]);
      if (!ref.contains("path")) return g;
      if (!ref["path"].is_string()) Fail("a reference's \"path\" must be a text, got " + ref["path"].dump());
      Transform* t = g->transform()->Find(ref["path"].get<std::string>());
      if (!t) Fail("no child " + ref["path"].dump() + " under object " + ref["id"].dump());
      return t->gameObject();
    }
    if (ref.is_number_integer() || ref.is_string()) return FindId(ref);
    Fail("expected an object id, got " + ref.dump());
  }

  void ResolveAll() {
    // Binding may defer again (never in practice); iterate by index.
    for (size_t i = 0; i < deferred_.size(); ++i) {
      // Copied rather than referenced, because a bind that defers again can grow the vector and
      // move its elements.
      Deferred d = deferred_[i];
      SetPlace(d.object, d.field);
      d.bind(Lookup(d.id));
    }
    deferred_.clear();
  }

  // Packs both parts without overlap: slot 2 with generation 3 gives 0x0000000200000003. The
  // generation must be part of the key, so that a reused slot is not taken for the earlier object.
  static uint64_t Key(ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
  const std::string& File() const { return file_; }

 private:
  struct Deferred {
    json id;
    std::function<void(GameObject*)> bind;
    std::string object, field;
  };
  std::string file_, object_, field_;
  std::map<std::string, GameObject*> ids_;
  std::vector<Deferred> deferred_;
};

void DiscardBatch(const std::vector<GameObject*>& batch) {
  std::vector<ObjectId> ids;
  // Ids are collected before anything is destroyed, so an object that has gone by the time its
  // turn comes is skipped through Resolve and its old pointer is not touched. The walk runs
  // backwards because parents are created before their children.
  for (GameObject* g : batch) ids.push_back(g->Id());
  for (auto it = ids.rbegin(); it != ids.rend(); ++it)
    if (Object* o = Object::Resolve(*it)) Engine::Current().DestroyImmediate(o);
}

std::string ObjectLabel(const json& o) {
  // Runs before Build has checked the entry, so it must cope with any JSON value, and it returns a
  // label instead of failing.
  if (!o.is_object()) return "?";
  if (o.contains("name") && o["name"].is_string()) return o["name"].get<std::string>();
  if (o.contains("id")) return "#" + o["id"].dump();
  return "?";
}

void CheckRange(const Vec3& v, float limit, FileContext& ctx) {
  for (float c : {v.x, v.y, v.z})
    if (!std::isfinite(c) || std::fabs(c) > limit)
      ctx.Fail("value out of range (at most " + fmt::format("{:g}", limit) + " either way)");
}

void ReadTransform(const json& t, Transform& tr, FileContext& ctx) {
  if (!t.is_object()) ctx.Fail("expected {\"position\": …}, got " + t.dump());
  // Only the keys present are applied; the others keep the values the transform already has. An
  // override can therefore move a template's object without resetting its rotation or scale.
  for (auto& [key, value] : t.items()) {
    ctx.SetField("transform." + key);
    if (key == "position") {
      Vec3 p;
      FieldCodec<Vec3>::Read(value, p, ctx);
      CheckRange(p, kMaxPosition, ctx);
      tr.SetLocalPosition(p);
    } else if (key == "rotation") {
      float r = 0;
      FieldCodec<float>::Read(value, r, ctx);
      tr.SetLocalRotation(r);
    } else if (key == "scale") {
      Vec3 s;
      // A single number scales x and y alike and leaves depth at 1: 2 becomes (2, 2, 1).
      if (value.is_number()) {
        float f = 1;
        FieldCodec<float>::Read(value, f, ctx);
        s = {f, f, 1};
      } else {
        FieldCodec<Vec3>::Read(value, s, ctx);
        // A list of two gets depth 1 instead of whatever the codec left there, so [2, 3] becomes
        // (2, 3, 1).
        if (value.size() == 2) s.z = 1;
      }
      CheckRange(s, kMaxScale, ctx);
      tr.SetLocalScale(s);
    } else {
      ctx.Fail("unknown transform key");
    }
  }
}

void ReadFields(Component& c, const ComponentTypeInfo& info, const json& fields, FileContext& ctx,
                bool allowReserved) {
  for (auto& [key, value] : fields.items()) {
    // In a component list, "type" and "comment" sit among the fields and must be passed over.
    // Overrides name the type outside the fields and pass false, so there both keys go through the
    // normal field lookup.
    if (allowReserved && (key == "type" || key == "comment")) continue;
    // Handled ahead of the registry lookup because it belongs to the component itself; a
    // registered field called "enabled" would not be reached from content.
    if (key == "enabled") {
      ctx.SetField(info.name + ".enabled");
      bool on = true;
      FieldCodec<bool>::Read(value, on, ctx);
      c.SetEnabled(on);
      continue;
    }
    ctx.SetField(info.name + "." + key);
    const FieldInfo* f = ComponentRegistry::Instance().FindField(info, key);
    if (!f) ctx.Fail("unknown field of " + info.name);
    f->read(c, value, ctx);
  }
}

void ReadComponents(GameObject* g, const json& comps, FileContext& ctx) {
  ctx.SetField("components");
  if (!comps.is_array()) ctx.Fail("expected a list of components");
  for (auto& cj : comps) {
    ctx.SetField("components");
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      ctx.Fail("a component needs a \"type\", got " + cj.dump());
    std::string type = cj["type"].get<std::string>();
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
    if (!info) ctx.Fail("unknown component type '" + type + "'");
    if (!info->create) ctx.Fail("component type '" + type + "' can't be created from content");
    // Attached before its fields are read but not awoken, so it does not wake with half of its
    // values. It belongs to the object from here on, and a bad field discards it along with the
    // batch.
    Component* c = g->AddComponentUnawoken(info->create());
    ReadFields(*c, *info, cj, ctx, true);
  }
}

// Returns the first match, so with two components of the same type on an object an override
// reaches only the earlier one.
Component* FindComponentByTypeName(GameObject* g, const std::string& type) {
  for (auto& c : g->Components())
    if (c->TypeName() == type) return c.get();
  return nullptr;
}

void ApplyOverrides(GameObject* root, const json& overrides, FileContext& ctx) {
  ctx.SetField("overrides");
  if (!overrides.is_array()) ctx.Fail("expected a list of overrides");
  for (auto& o : overrides) {
    ctx.SetField("overrides");
    if (!o.is_object()) ctx.Fail("an override must be a JSON object, got " + o.dump());
    if (o.contains("target") && !o["target"].is_string()) ctx.Fail("the \"target\" must be a text");
    std::string target = o.value("target", "");
    // A missing or empty target means the root of the template; otherwise it is a path below that
    // root. Overrides run in list order, so when two set the same value the later one wins.
    Transform* t = target.empty() ? root->transform() : root->transform()->Find(target);
    if (!t) ctx.Fail("the template has no object '" + target + "'");
    GameObject* g = t->gameObject();
    for (auto& [key, value] : o.items()) {
      ctx.SetField("overrides." + key);
      if (key == "target") continue;
      if (key == "name") {
        if (!value.is_string()) ctx.Fail("expected a text, got " + value.dump());
        g->SetName(value.get<std::string>());
      } else if (key == "active") {
        if (!value.is_boolean()) ctx.Fail("expected true or false");
        g->SetActive(value.get<bool>());
      } else if (key == "transform") {
        ReadTransform(value, *g->transform(), ctx);
      } else if (key == "components") {
        if (!value.is_object()) ctx.Fail("expected {\"<type>\": {fields}}, got " + value.dump());
        for (auto& [type, fields] : value.items()) {
          if (!fields.is_object()) ctx.Fail("the fields of " + type + " must be a JSON object");
          const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
          if (!info) ctx.Fail("unknown component type '" + type + "'");
          Component* c = FindComponentByTypeName(g, type);
          if (!c) ctx.Fail("'" + target + "' has no component " + type);
          ReadFields(*c, *info, fields, ctx, false);
        }
      } else {
        ctx.Fail("unknown override key");
      }
    }
  }
}

std::vector<GameObject*> Build(const json& doc, FileContext& ctx, Scene& scene, Transform* parent);

std::vector<GameObject*> BuildPrefab(const std::string& path, FileContext& outer, Scene& scene,
                                     Transform* parent) {
  std::string error;
  auto doc = PrefabCache().Get(
      "prefabs/" + path + ".json",
      [](const json& d, const std::string&) { return std::make_shared<const json>(d); }, error);
  if (!doc) outer.Fail("template '" + path + "': " + error);
  // The template gets a context of its own, so its ids neither clash with those of the outer file
  // nor can be seen from there. That is why an outer reference reaches inside an instance by id
  // and child path. Errors in the template's content name the template file, while failing to get
  // the document is reported at the outer place.
  FileContext ctx(Engine::Current().ContentRoot() + "/prefabs/" + path + ".json");
  return Build(*doc, ctx, scene, parent);
}

std::vector<GameObject*> Build(const json& doc, FileContext& ctx, Scene& scene, Transform* parent) {
  std::vector<GameObject*> batch;
  try {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      ctx.Fail("expected {\"objects\": [...]}");
    for (auto& [key, _] : doc.items())
      if (key != "objects" && key != "comment") ctx.Fail("unknown top-level key '" + key + "'");
    for (auto& o : doc["objects"]) {
      ctx.SetPlace(ObjectLabel(o), "");
      if (!o.is_object()) ctx.Fail("an object entry must be a JSON object");
      for (auto& [key, _] : o.items())
        if (!kObjectKeys.count(key)) {
          ctx.SetField(key);
          ctx.Fail("unknown object key");
        }
      Transform* p = parent;
      if (o.contains("parent") && !o["parent"].is_null()) {
        ctx.SetField("parent");
        // Looked up at once, not deferred, because the object is created under its parent. The
        // parent must therefore be an earlier entry, and an entry that names itself fails, as its
        // id is added only after creation.
        p = ctx.FindId(o["parent"])->transform();
      }
      GameObject* g;
      if (o.contains("name") && !o["name"].is_string()) {
        ctx.SetField("name");
        ctx.Fail("expected a text, got " + o["name"].dump());
      }
      if (o.contains("prefab")) {
        ctx.SetField("prefab");
        if (!o["prefab"].is_string()) ctx.Fail("expected a template path, got " + o["prefab"].dump());
        auto sub = BuildPrefab(o["prefab"].get<std::string>(), ctx, scene, p);
        if (sub.empty()) ctx.Fail("the template has no objects");
        // The first object stands for the whole instance: the entry's id, name, transform and
        // components below apply to it. The rest join this batch too, so that a later failure
        // discards them and the caller receives them with the others.
        g = sub.front();
        batch.insert(batch.end(), sub.begin(), sub.end());
      } else {
        g = GameObject::Create(o.value("name", "GameObject"), p, &scene);
        batch.push_back(g);
      }
      if (o.contains("id")) {
        ctx.SetField("id");
        ctx.AddId(o["id"], g);
      }
      if (o.contains("name")) {
        ctx.SetField("name");
        if (!o["name"].is_string()) ctx.Fail("expected a text");
        g->SetName(o["name"].get<std::string>());
      }
      if (o.contains("tag")) {
        ctx.SetField("tag");
        if (!o["tag"].is_string()) ctx.Fail("expected a text");
        g->SetTag(o["tag"].get<std::string>());
      }
      if (o.contains("layer")) {
        ctx.SetField("layer");
        int layer = 0;
        FieldCodec<int>::Read(o["layer"], layer, ctx);
        if (layer < 0 || layer > 31) ctx.Fail("layers are 0..31");
        g->SetLayer(layer);
      }
      if (o.contains("transform")) ReadTransform(o["transform"], *g->transform(), ctx);
      if (o.contains("components")) ReadComponents(g, o["components"], ctx);
      // Comes after the entry's own transform and components, so an override of the same value
      // wins. The entry's "active" is read later still and has the last word for the object
      // itself.
      if (o.contains("overrides")) ApplyOverrides(g, o["overrides"], ctx);
      if (o.contains("active")) {
        ctx.SetField("active");
        if (!o["active"].is_boolean()) ctx.Fail("expected true or false");
        g->SetActive(o["active"].get<bool>());
      }
    }
    ctx.ResolveAll();
  } catch (const json::exception& e) {
    // A value of the wrong type that no check above caught still names its place.
    DiscardBatch(batch);
    // Fail throws from inside this handler, and the catch-all below does not catch what a sibling
    // handler throws, so the batch has to be discarded here first.
    ctx.Fail(std::string("wrong value: ") + e.what());
  } catch (...) {
    // Nothing of a broken file stays behind; none of it has run yet.
    DiscardBatch(batch);
    throw;
  }
  return batch;
}

// Copies the objects without their components, parent before children, which puts the copied root
// first in the batch. It also records which copy belongs to which original: cloneMap serves the
// references, and pairs tells Clone where the components go.
void CloneTree(GameObject* original, Transform* parent, Scene& scene, FileContext& ctx,
               std::vector<GameObject*>& batch, std::vector<std::pair<GameObject*, GameObject*>>& pairs) {
  GameObject* g = GameObject::Create(original->Name(), parent, &scene);
  g->SetTag(original->Tag());
  g->SetLayer(original->Layer());
  const Transform* t = original->transform();
  g->transform()->SetLocalPosition(t->LocalPosition());
  g->transform()->SetLocalRotation(t->LocalRotation());
  g->transform()->SetLocalScale(t->LocalScale());
  g->SetActive(original->ActiveSelf());
  ctx.cloneMap[FileContext::Key(original->Id())] = g;
  batch.push_back(g);
  pairs.emplace_back(original, g);
  for (Transform* child : t->Children())
    CloneTree(child->gameObject(), g->transform(), scene, ctx, batch, pairs);
}

}  // namespace

std::vector<GameObject*> ContentLoader::LoadJson(const json& doc, const std::string& fileName, Scene& scene,
                                                 Transform* parent) {
  FileContext ctx(fileName);
  return Build(doc, ctx, scene, parent);
}

std::vector<GameObject*> ContentLoader::LoadSceneFile(const std::string& path, Scene& scene) {
  const JsonResult doc = JsonReader::ReadFile(path);
  if (!doc) throw ContentError(doc.error.Text());
  return LoadJson(*doc, path, scene, nullptr);
}

std::vector<GameObject*> ContentLoader::LoadPrefab(const std::string& resourcePath, Scene& scene,
                                                   Transform* parent) {
  // This label appears only when the template itself can't be loaded; errors in its content come
  // from the context made in BuildPrefab.
  FileContext ctx("(instantiate " + resourcePath + ")");
  return BuildPrefab(resourcePath, ctx, scene, parent);
}

std::vector<GameObject*> ContentLoader::Clone(GameObject* original, Scene& scene, Transform* parent) {
  FileContext ctx("(copy of " + original->Name() + ")");
  std::vector<GameObject*> batch;
  std::vector<std::pair<GameObject*, GameObject*>> pairs;
  try {
    // The whole tree is copied before any component, so cloneMap is complete when references are
    // resolved. A reference to an object inside the tree then leads to its copy, and one to an
    // object outside still leads to the original.
    CloneTree(original, parent, scene, ctx, batch, pairs);
    auto& reg = ComponentRegistry::Instance();
    for (auto& [from, to] : pairs) {
      ctx.SetPlace(from->Name(), "");
      for (auto& c : from->Components()) {
        if (c->IsDestroyPending()) continue;
        // Looks up the exact class of the component. A class that is not registered itself fails
        // even when its base is, instead of being copied as the base with its own fields lost.
        const ComponentTypeInfo* info = reg.Find(typeid(*c));
        if (!info || !info->create)
          ctx.Fail(std::string("component type ") + typeid(*c).name() +
                   " is not registered and can't be copied");
        Component* copy = to->AddComponentUnawoken(info->create());
        copy->SetEnabled(c->Enabled());
        for (const FieldInfo* f : reg.AllFields(*info)) {
          ctx.SetField(info->name + "." + f->name);
          // Each field passes through its JSON form, so only registered fields reach the copy;
          // other members keep what the factory gave them. Inherited fields are set before the
          // type's own.
          f->read(*copy, f->write(*c), ctx);
        }
      }
    }
    ctx.ResolveAll();
  } catch (...) {
    DiscardBatch(batch);
    throw;
  }
  return batch;
}

void ContentLoader::ClearCache() { PrefabCache().Clear(); }

}  // namespace engine
