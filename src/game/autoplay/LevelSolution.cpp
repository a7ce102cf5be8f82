/*
 * Converts a level's solution script between JSON and its list of steps, and answers questions
 * about that script for the tools that play it. Loading and saving go through one table of action
 * texts, so both directions agree on the spelling. The queries walk the steps without changing
 * them. A script that parses but cannot be played still loads; its faults come back as texts from
 * Problems(), and the caller decides what to do with them.
 */
#include "autoplay/LevelSolution.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

// {"action": "tap", "target": 12, "to": [x, y], "seconds": s}; unknown keys and actions fail the
// load so a typo in a script is found when the level is read, not when it is played.
template <>
struct FieldCodec<LevelSolution::Step> {
  static void Read(const nlohmann::json& j, LevelSolution::Step& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a step object, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key != "action" && key != "target" && key != "to" && key != "seconds")
        ctx.Fail("unknown step key \"" + key + "\"");
    }
    // The contains() test has to come first, because indexing a read-only json object with a
    // missing key is undefined.
    if (!j.contains("action") || !j["action"].is_string()) ctx.Fail("a step needs an \"action\" text");
    if (!LevelSolution::ParseAction(j["action"].get<std::string>(), out.action))
      ctx.Fail("unknown step action " + j["action"].dump());
    // These three keys are optional. A missing one leaves the value already in out, so {"action":
    // "wait"} read into a fresh Step waits 0 seconds.
    if (j.contains("target")) FieldCodec<Ref<GameObject>>::Read(j["target"], out.target, ctx);
    if (j.contains("to")) FieldCodec<Vec2>::Read(j["to"], out.to, ctx);
    if (j.contains("seconds")) FieldCodec<float>::Read(j["seconds"], out.seconds, ctx);
  }
  // Writes all four keys, even those the action does not use, and no key that Read would refuse.
  static nlohmann::json Write(const LevelSolution::Step& s) {
    return {{"action", LevelSolution::ActionName(s.action)},
            {"target", FieldCodec<Ref<GameObject>>::Write(s.target)},
            {"to", FieldCodec<Vec2>::Write(s.to)},
            {"seconds", s.seconds}};
  }
};

}  // namespace engine

namespace {

const bool kRegistered = engine::ComponentType<LevelSolution>("LevelSolution")
                             .Field("steps", &LevelSolution::steps)
                             .Field("timeBudget", &LevelSolution::timeBudget)
                             .Field("orderFree", &LevelSolution::orderFree)
                             .Register();

struct ActionText {
  SolutionAction action;
  const char* text;
};
constexpr ActionText kActions[] = {{SolutionAction::Tap, "tap"},
                                   {SolutionAction::Drag, "drag"},
                                   {SolutionAction::Wait, "wait"},
                                   {SolutionAction::WaitStop, "waitStop"}};

}  // namespace

// The text must match exactly, case included, so "Tap" is refused. On false, out keeps its old
// value.
bool LevelSolution::ParseAction(const std::string& text, SolutionAction& out) {
  for (const ActionText& a : kActions)
    if (text == a.text) {
      out = a.action;
      return true;
    }
  return false;
}

const char* LevelSolution::ActionName(SolutionAction action) {
  for (const ActionText& a : kActions)
    if (a.action == action) return a.text;
  // Reached only by a value without a row in the table. ParseAction refuses this text, so a step
  // saved with it would not load again.
  return "?";
}

LevelSolution* LevelSolution::FindIn(const engine::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& object : scene->AllObjects())
    if (auto* solution = object->GetComponent<LevelSolution>()) return solution;
  return nullptr;
}

// A target that is gone stays in the list as null, so that later entries keep their place in the
// order of presses.
std::vector<engine::GameObject*> LevelSolution::ControlOrder() const {
  std::vector<engine::GameObject*> out;
  for (const Step& s : steps)
    if (s.action == SolutionAction::Tap || s.action == SolutionAction::Drag) out.push_back(s.target.Get());
  return out;
}

std::vector<std::string> LevelSolution::Problems() const {
  std::vector<std::string> out;
  // The negated test also reports NaN, which a plain "timeBudget <= 0" would let through.
  if (!(timeBudget > 0)) out.push_back("the time budget must be above 0 s");
  bool pressesSomething = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    // Messages count steps from 1, so a tap at index 0 is called "step 1 (tap)".
    const std::string where = "step " + std::to_string(i + 1) + " (" + ActionName(s.action) + ")";
    const bool presses = s.action == SolutionAction::Tap || s.action == SolutionAction::Drag;
    pressesSomething = pressesSomething || presses;
    if (presses && !s.target.Get()) out.push_back(where + " has no target");
    if (s.seconds < 0) out.push_back(where + " waits a negative time");
  }
  if (!pressesSomething) out.push_back("the script never uses a control");
  return out;
}
