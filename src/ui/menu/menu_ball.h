#pragma once
// MenuBall: the ball beside the level map that the player can grab and carry over the icons.
// It carries the collider tagged "MenuPlayer" (every icon it touches becomes the selection) and
// a halo tagged "MenuPlayerBody" (put away by the first icon it touches, so the hint that it can
// be grabbed goes once it has been used). Let go, it drifts back to where it rests.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/pointer_events.h"

namespace gyre {

class Rigidbody2D;

class MenuBall : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  /// How fast the ball closes on the pointer (or on its rest point), per second.
  float follow = 12;

  bool held() const { return held_; }
  void Awake() override;
  void FixedUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  void Aim(Vec2 pixels);
  Vec2 MapOrigin() const;

  Ref<Rigidbody2D> body_;
  Vec2 rest_{};
  Vec2 target_{};  ///< where the pointer holds it, from the map's origin
  bool held_ = false;
};

}  // namespace gyre
