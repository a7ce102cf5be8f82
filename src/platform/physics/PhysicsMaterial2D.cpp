/*
 * Turns material references in content into shared surface objects and back into JSON. A string
 * resolves to the instance held by the physics settings, so everything naming it shares one
 * object, while an object builds a fresh material for that reference alone. Name lookups go
 * through the PhysicsWorld of the current engine.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Named(std::string_view name) {
  auto m = PhysicsWorld::Get().Settings().FindMaterial(name);
  if (!m) Log::Warning("physics material '{}' is not in physics.json", name);
  return m;
}

void FieldCodec<std::shared_ptr<PhysicsMaterial2D>>::Read(const nlohmann::json& j,
                                                          std::shared_ptr<PhysicsMaterial2D>& out,
                                                          LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
  } else if (j.is_string()) {
    out = PhysicsWorld::Get().Settings().FindMaterial(j.get<std::string>());
    if (!out) ctx.Fail("no physics material named " + j.dump());
  } else if (j.is_object()) {
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->name = j.value("name", "");
    auto f = j.find("friction"), b = j.find("bounciness");
    if ((f != j.end() && !f->is_number()) || (b != j.end() && !b->is_number()))
      ctx.Fail("friction and bounciness must be numbers, got " + j.dump());
    // An absent key keeps the struct's default: {"bounciness": 1} leaves friction at 0.4.
    if (f != j.end()) m->friction = f->get<float>();
    if (b != j.end()) m->bounciness = b->get<float>();
    out = std::move(m);
  } else {
    ctx.Fail("expected a material name or {\"friction\", \"bounciness\"}, got " + j.dump());
  }
}

nlohmann::json FieldCodec<std::shared_ptr<PhysicsMaterial2D>>::Write(
    const std::shared_ptr<PhysicsMaterial2D>& v) {
  if (!v) return nullptr;
  // Values are written out even for a named material, so reading them back builds a separate
  // object.
  return {{"name", v->name}, {"friction", v->friction}, {"bounciness", v->bounciness}};
}

}  // namespace engine
