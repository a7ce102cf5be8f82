#pragma once
// One step of a level's hint sequence: the control to use next and an optional helper object
// (an arrow, a hand) shown with it. Kept by HintController in solution order; content writes it
// as {"control": <object id>, "helper": <object id>}, either of them may be left out.
#include <nlohmann/json.hpp>

#include "mechanisms/BaseControl.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class HintData {
 public:
  engine::Ref<BaseControl> control;
  engine::Ref<engine::GameObject> helper;

  // Shows or hides the control's marker and the helper; a missing one is skipped.
  void ShowHint(bool show);
};

namespace engine {

template <>
struct FieldCodec<HintData> {
  static void Read(const nlohmann::json& j, HintData& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"control\": id, \"helper\": id}, got " + j.dump());
    out = HintData{};
    if (auto it = j.find("control"); it != j.end()) FieldCodec<Ref<BaseControl>>::Read(*it, out.control, ctx);
    if (auto it = j.find("helper"); it != j.end()) FieldCodec<Ref<GameObject>>::Read(*it, out.helper, ctx);
  }
  static nlohmann::json Write(const HintData& v) {
    return {{"control", FieldCodec<Ref<BaseControl>>::Write(v.control)},
            {"helper", FieldCodec<Ref<GameObject>>::Write(v.helper)}};
  }
};

}  // namespace engine
