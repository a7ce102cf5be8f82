/*
 * Paints a small landscape from shapes that changes with the playback progress of a video player's
 * clip. DrawGraphic takes the progress once as t and derives the sky, sun and tree from it, then
 * adds a progress bar and the clip's name. It paints from back to front with y pointing up, and
 * fades all its colours by the same factor a.
 */
#include "platform/ui/VideoImage.h"

#include <algorithm>
#include <cmath>

#include "platform/device/VideoPlayer.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"
#include "platform/ui/UiBuild.h"

namespace engine {
namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Multiplies the colour's own alpha instead of replacing it, so translucent parts keep their
// ratio: 0.35 at a = 0.5 becomes 0.175.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
}  // namespace

float VideoImage::Progress() const {
  const VideoPlayer* p = player.Get();
  // No player or a clip without a length counts as not started, which also avoids dividing by
  // zero.
  if (!p || p->clipLengthSeconds <= 0) return 0;
  return std::clamp(static_cast<float>(p->Time() / p->clipLengthSeconds), 0.f, 1.f);
}

void VideoImage::DrawGraphic(Painter& painter, const Rect& r, float alpha) {
  const float t = Progress();
  const float a = color.a * alpha;
  const Color dawn = PaletteOr("videoDawn", {0.98f, 0.72f, 0.55f, 1});
  const Color day = PaletteOr("videoDay", {0.45f, 0.75f, 0.98f, 1});
  const float radius = std::min(r.width, r.height) * 0.06f;
  // One end of the gradient moves from dawn to day, so at t = 1 both ends match and the sky is a
  // single colour.
  painter.FillRoundedRect(r, radius, Paint::Linear(WithAlpha(Mix(dawn, day, t), a), WithAlpha(day, a), 90));
  // Must be matched by the PopClip at the end, so do not return early in between.
  painter.PushClipRect(r);

  // Sun rising along an arc.
  const float sunAngle = 3.14159f * (0.9f - 0.6f * t);
  const Vec2 sun{r.x + r.width * (0.5f + 0.38f * std::cos(sunAngle)),
                 r.y + r.height * (0.45f + 0.4f * std::sin(sunAngle))};
  painter.FillCircle(sun, r.height * 0.07f,
                     Paint::Solid(WithAlpha(PaletteOr("videoSun", {1, 0.88f, 0.35f, 1}), a)));

  // Hills and ground.
  const Color grass = PaletteOr("videoGrass", {0.36f, 0.7f, 0.3f, 1});
  // Centred at the ground's top edge, so the ground painted next hides the lower half and leaves a
  // hill.
  painter.FillEllipse({r.x + r.width * 0.25f, r.y + r.height * 0.22f}, {r.width * 0.45f, r.height * 0.16f},
                      Paint::Solid(WithAlpha(Mix(grass, {1, 1, 1, 1}, 0.15f), a)));
  painter.FillRect({r.x, r.y, r.width, r.height * 0.22f}, Paint::Solid(WithAlpha(grass, a)));

  // The tree grows with the clip: trunk first, then the crown.
  const Vec2 base{r.x + r.width * 0.58f, r.y + r.height * 0.2f};
  // Growth is complete at t = 1 / 1.4, about 0.71; the tree then stays full size.
  const float grow = std::clamp(t * 1.4f, 0.f, 1.f);
  const float trunkH = r.height * (0.06f + 0.3f * grow), trunkW = r.width * (0.015f + 0.03f * grow);
  painter.FillRoundedRect({base.x - trunkW / 2, base.y, trunkW, trunkH}, trunkW / 3,
                          Paint::Solid(WithAlpha(PaletteOr("treeTrunk", {0.5f, 0.33f, 0.2f, 1}), a)));
  const float crown = r.height * (0.03f + 0.16f * grow);
  const Color leaf = PaletteOr("treeLeaf", {0.2f, 0.65f, 0.3f, 1});
  // The crown is centred on the trunk's upper end, so it rises as the trunk lengthens.
  const Vec2 top{base.x, base.y + trunkH};
  painter.FillCircle(top, crown, Paint::Solid(WithAlpha(leaf, a)));
  painter.FillCircle({top.x - crown * 0.7f, top.y - crown * 0.3f}, crown * 0.7f,
                     Paint::Solid(WithAlpha(Mix(leaf, {0, 0, 0, 1}, 0.12f), a)));
  painter.FillCircle({top.x + crown * 0.7f, top.y - crown * 0.25f}, crown * 0.75f,
                     Paint::Solid(WithAlpha(Mix(leaf, {1, 1, 1, 1}, 0.12f), a)));

  // Progress line and the clip's name.
  const Rect track{r.x + r.width * 0.06f, r.y + r.height * 0.05f, r.width * 0.88f, r.height * 0.025f};
  painter.FillCapsule(track, Paint::Solid(WithAlpha({0, 0, 0, 0.35f}, a)));
  // Never shorter than its height, so at t = 0 the bar is a round dot.
  painter.FillCapsule({track.x, track.y, std::max(track.height, track.width * t), track.height},
                      Paint::Solid(WithAlpha({1, 1, 1, 0.95f}, a)));
  if (const VideoPlayer* p = player.Get(); p && !p->clip.empty()) {
    // With richText off, tags in a clip name are shown as typed.
    TextStyle style{.fontSize = r.height * 0.06f,
                    .color = WithAlpha({1, 1, 1, 1}, a),
                    .bold = true,
                    .align = TextAlign::Left,
                    .vAlign = TextVAlign::Top,
                    .lineSpacing = 1,
                    .outlineWidth = 2,
                    .outlineColor = WithAlpha({0, 0, 0, 0.6f}, a),
                    .richText = false};
    // The box is 0.95 of the height and the text is aligned to its top, which leaves a 5% margin
    // above the name.
    painter.DrawTextInRect(p->clip, {r.x + r.width * 0.05f, r.y, r.width * 0.9f, r.height * 0.95f}, style);
  }
  painter.PopClip();
}

static const bool kRegistered =
    ComponentType<VideoImage>("VideoImage").Base<Graphic>().Field("player", &VideoImage::player).Register();

}  // namespace engine
