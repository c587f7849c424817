/*
 * Draws a sprite, a flat rectangle or a rounded panel with an optional outline, all narrowed by
 * the fill amount and coloured through DrawColor.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/render/render_system.h"
#include "platform/ui/ui_draw.h"

namespace gyre {

void Image::Draw(UiDrawContext& ctx, const Rect& pixelRect, float alpha) {
  Color c = DrawColor(alpha);
  Rect r = pixelRect;
  // Narrowed before any shape is chosen, so a rounded panel 200 wide at fill 0.5 is requested as a
  // 100 wide panel.
  r.w *= Clamp01(fillAmount);
  if (r.w <= 0 || r.h <= 0) return;
  if (!sprite.empty()) {
    SDL_Texture* t = ctx.render ? ctx.render->Texture(sprite) : nullptr;
    DrawTinted(ctx, t, r, c);
    return;
  }
  if (shape == Shape::Rectangle || !ctx.shapes) {
    DrawTinted(ctx, nullptr, r, c);
    return;
  }
  // Whole pixels, so that the anti-aliased edge is not resampled.
  Rect px{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
  int w = static_cast<int>(px.w), h = static_cast<int>(px.h);
  int radius = static_cast<int>(std::lround(cornerRadius * ctx.scaleFactor));
  DrawTinted(ctx, ctx.shapes->RoundedRect(w, h, radius, 0), px, c);
  if (outlineWidth > 0) {
    // Keeps a thin outline visible: 1 unit at scale 0.4 rounds to 0, the thickness passed above
    // for the fill.
    int thickness = std::max(1, static_cast<int>(std::lround(outlineWidth * ctx.scaleFactor)));
    Color oc{outlineColor.r * tint.r, outlineColor.g * tint.g, outlineColor.b * tint.b,
             outlineColor.a * tint.a * alpha};
    DrawTinted(ctx, ctx.shapes->RoundedRect(w, h, radius, thickness), px, oc);
  }
}

}  // namespace gyre
