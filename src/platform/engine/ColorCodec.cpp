/*
 * Converts colours between JSON and Color: strings go to the palette or the hex parser, arrays are
 * read as numbers, and other input is reported through the load context.
 */
#include <string>

#include "platform/engine/ColorPalette.h"
#include "platform/engine/FieldCodec.h"

namespace engine {

// "@role" or "@role/0.5" (the palette colour with that alpha), "#RRGGBB[AA]", or [r, g, b(, a)].
void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '@') {
      std::string role = s.substr(1);
      // A negative value means no alpha was given, so the palette's own is kept. "@wall/0.5"
      // splits into role "wall" and alpha 0.5.
      float alpha = -1;
      if (auto slash = role.find('/'); slash != std::string::npos) {
        try {
          alpha = std::stof(role.substr(slash + 1));
        } catch (const std::exception&) {
          ctx.Fail("bad alpha in colour " + s);
        }
        role = role.substr(0, slash);
      }
      auto c = ColorPalette::Find(role);
      if (!c) ctx.Fail("the palette has no colour role '" + role + "'");
      out = alpha >= 0 ? c->WithAlpha(alpha) : *c;
      return;
    }
    if (!Color::FromHex(s.c_str(), out)) ctx.Fail("expected a colour \"#RRGGBB\", got " + j.dump());
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.Fail("expected a colour [r, g, b, a], got " + j.dump());
      v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Fail("expected a colour, got " + j.dump());
}

// Writes four numbers in the array form Read accepts; a role name is not kept.
nlohmann::json FieldCodec<Color>::Write(Color v) { return {v.r, v.g, v.b, v.a}; }

}  // namespace engine
