#include "effects/main_menu_background.h"

#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace gyre {

void MainMenuBackground::Awake() {
  if (!spriteRend) spriteRend = gameObject().GetComponent<SpriteRenderer>();
  const std::string& picture = !mobileSprite.empty() ? mobileSprite : normalSprite;
  if (SpriteRenderer* r = spriteRend.Get(); r && !picture.empty()) r->sprite = picture;
}

void MainMenuColorConfig::Awake() {
  if (!colorGrading) colorGrading = gameObject().GetComponent<SpriteRenderer>();
  SpriteRenderer* r = colorGrading.Get();
  if (!r) return;
  const Color t = GradingTint(settings());
  r->color = {t.r, t.g, t.b, r->color.a};
}

}  // namespace gyre
