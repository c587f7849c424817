#pragma once
// Tweens of interface rectangles and groups, shared by the HUD and the menus.
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace gyre {

/// Slides a rectangle's anchored position to `to` over `seconds`.
inline TweenBuilder<Vec2> SlideAnchored(TweenManager& tweens, RectTransform& rect, Vec2 to, float seconds) {
  Ref<RectTransform> ref(&rect);
  return tweens.Custom<Vec2>(
      &rect.gameObject(), [ref] { return ref ? ref.Get()->anchoredPosition : Vec2{}; },
      [ref](Vec2 v) {
        if (RectTransform* r = ref.Get()) r->SetAnchoredPosition(v);
      },
      to, seconds);
}

/// Animates a canvas group's alpha to `to` over `seconds`.
inline TweenBuilder<float> FadeGroup(TweenManager& tweens, CanvasGroup& group, float to, float seconds) {
  Ref<CanvasGroup> ref(&group);
  return tweens.Custom<float>(
      &group.gameObject(), [ref] { return ref ? ref.Get()->alpha : 0.0f; },
      [ref](float a) {
        if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
      },
      to, seconds);
}

/// Sets the scale of `object` to `from` and pulses it towards `peak` with the wobble ease (it
/// ends where it started).
inline TweenBuilder<Vec2> WobbleScale(TweenManager& tweens, GameObject& object, float from, float peak,
                                      float seconds) {
  object.transform().SetLocalScale({from, from});
  return tweens.Scale(&object, {peak, peak}, seconds).SetEase(Ease::Wobble);
}

/// The idle sway of an open pause menu: its panel floats `kFloatUnits` up and back and its
/// backdrop rocks `kRockDegrees` and back, forever, on the real clock (the game is paused under it).
struct MenuSway {
  static constexpr float kFloatUnits = 3, kFloatSeconds = 0.8f;
  static constexpr float kRockDegrees = 0.81f, kRockSeconds = 0.7f;

  /// Makes `tween` one of the sway's: eased both ways, back and forth forever, on the real clock.
  template <TweenValue T>
  static TweenBuilder<T> Forever(TweenBuilder<T> tween) {
    return tween.SetEase(Ease::EaseInOutQuad).SetLoops(LoopMode::PingPong, -1).SetIgnoreTimeScale(true);
  }
  /// Rocks `backdrop` in the sway.
  static TweenId Rock(TweenManager& tweens, GameObject& backdrop) {
    return Forever(tweens.Rotate(&backdrop, kRockDegrees, kRockSeconds)).Id();
  }
};

}  // namespace gyre
