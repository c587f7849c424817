/*
 * Sets the menu's sky picture and grades its colours. The grade works in two layers fitted to the
 * picture's average colour: a multiplier on the picture's own colour and a flat overlay above it.
 * Enabling computes and applies both, and disabling restores the colour remembered at creation.
 */
#include "effects/main_menu_background.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_average.h"
#include "platform/transform.h"

namespace gyre {

namespace {
// A flat white picture of this many pixels a side, tinted into the overlay.
constexpr std::string_view kFlatPicture = "Textures/white";
constexpr float kFlatPictureSide = 16;
}  // namespace

void MainMenuBackground::Awake() {
  if (!spriteRend) spriteRend = gameObject().GetComponent<SpriteRenderer>();
  // The mobile picture wins whenever it is set, and with both empty the renderer keeps its own.
  const std::string& picture = !mobileSprite.empty() ? mobileSprite : normalSprite;
  if (SpriteRenderer* r = spriteRend.Get(); r && !picture.empty()) r->sprite = picture;
}

void MainMenuColorConfig::Awake() {
  if (!colorGrading) colorGrading = gameObject().GetComponent<SpriteRenderer>();
  // Kept as the base for grading, so repeated enabling does not multiply the colour twice.
  if (SpriteRenderer* r = colorGrading.Get()) pictureColor_ = r->color;
}

void MainMenuColorConfig::Fit(SpriteRenderer& picture) {
  std::optional<Color> average = ReadTextureAverageColor(picture.sprite);
  if (!average) {
    Log::Error("Color grading: cannot read the picture " + picture.sprite + "; graded as middle grey");
    average = Color{0.5f, 0.5f, 0.5f, 1};
  }
  layers_ = FitGradingLayers(*average, settings());
  // Created on the first fit only; later ones resize and recolour the same overlay.
  if (!overlay_) {
    GameObject* o = engine().CreateObject("Color Grading", &picture.transform());
    SpriteRenderer* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::string(kFlatPicture);
    overlay_ = r;
  }
  SpriteRenderer* r = overlay_.Get();
  // The flat picture stretched over the graded one (both drawn at the same pixels per unit).
  const std::optional<TextureSize> size = ReadTextureSize(picture.sprite);
  const Vec2 pixels = size ? Vec2{static_cast<float>(size->width), static_cast<float>(size->height)}
                           : Vec2{kFlatPictureSide, kFlatPictureSide};
  // A 1920 × 1080 picture gives a scale of 120 × 67.5, and an unreadable size gives 1 × 1.
  r->transform().SetLocalScale(pixels * (1.0f / kFlatPictureSide));
  r->pixelsPerUnit = picture.pixelsPerUnit;
  r->sortingLayerName = picture.sortingLayerName;
  r->sortingOrder = picture.sortingOrder + 1;
  r->color = layers_.overlay;
}

void MainMenuColorConfig::OnEnable() {
  SpriteRenderer* r = colorGrading.Get();
  if (!r) return;
  // Must run first, as it fills the layers read next and creates the overlay.
  Fit(*r);
  const Color m = layers_.multiply;
  r->color = {pictureColor_.r * m.r, pictureColor_.g * m.g, pictureColor_.b * m.b, pictureColor_.a};
  if (SpriteRenderer* o = overlay_.Get()) o->SetEnabled(true);
}

void MainMenuColorConfig::OnDisable() {
  if (SpriteRenderer* r = colorGrading.Get()) r->color = pictureColor_;
  if (SpriteRenderer* o = overlay_.Get()) o->SetEnabled(false);
  layers_ = {};
}

}  // namespace gyre
