/*
 * Animates a pooled text and moves it upward every frame. The tweens start in OnEnable, so a
 * reused object plays them again.
 */
#include "levelgen/score_gained_txt.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/text.h"

namespace gyre {

void ScoreGainedTxt::SetText(const std::string& t) {
  if (Text* label = text.Get()) label->SetText(t);
}

void ScoreGainedTxt::OnEnable() {
  transform().SetLocalScale({0, 0});
  TweenManager& tweens = engine().tweens();
  tweens.Scale(&gameObject(), {1, 1}, 0.25f).SetEase(Ease::EaseInOutQuad);
  // Starts at 0.8 s, well after the growth ends at 0.25 s, so the two scale tweens do not overlap.
  tweens.Scale(&gameObject(), {0, 0}, 0.2f).SetDelay(0.8f).SetEase(Ease::EaseOutQuad);
}

void ScoreGainedTxt::LateUpdate() {
  const Vec2 at = transform().position();
  transform().SetPosition({at.x, at.y + upSpeed * engine().time().deltaTime});
}

}  // namespace gyre
