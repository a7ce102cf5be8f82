#pragma once
// One rect a ButtonTessel moves while pressed: by `Offset` from where it is on press, and back
// to its rest position `StartPos` (taken when the button is created) on release.
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

struct RectOffsetObject {
  engine::Ref<engine::RectTransform> Object;
  engine::Vec2 Offset{0, 0};

  engine::Vec2 StartPos() const { return startPos_; }
  void SetStartPos(engine::Vec2 p) { startPos_ = p; }

 private:
  engine::Vec2 startPos_{0, 0};
};

// Content form: {"Object": <object id>, "Offset": [x, y]}.
template <>
struct engine::FieldCodec<RectOffsetObject> {
  static void Read(const nlohmann::json& j, RectOffsetObject& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object with Object and Offset, got " + j.dump());
    if (j.contains("Object")) FieldCodec<Ref<RectTransform>>::Read(j["Object"], out.Object, ctx);
    if (j.contains("Offset")) FieldCodec<Vec2>::Read(j["Offset"], out.Offset, ctx);
  }
  static nlohmann::json Write(const RectOffsetObject& v) {
    return {{"Object", FieldCodec<Ref<RectTransform>>::Write(v.Object)},
            {"Offset", FieldCodec<Vec2>::Write(v.Offset)}};
  }
};
