#pragma once
// A solid bar the ball bounces off. It is authored by scaling it in x: on creation the scale is
// folded into the collider's and the picture's widths and the object's scale becomes 1, so the
// picture stays undistorted. With `compensateKickForce` above 0 every bounce (at most one per
// 0.5 s) is at least that impulse away from the bar; each contact (at most one effect per
// 0.5 s) puffs smoke, plays a sound and wobbles the picture.
//
// Scene content: a horizontal CapsuleCollider2D on the bar, 1 unit wide before the fold, and a
// Tiled sprite renderer on a child.
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

class CapsuleCollider2D;
class Player;
class SpriteRenderer;

class BouncePlataform : public Component {
 public:
  /// Seconds of game time between two guaranteed bounces, and between two contact effects.
  static constexpr float kMinInterval = 0.5f;

  /// The bar's solid shape and its picture, taken on creation.
  Ref<CapsuleCollider2D> capsuleColl;
  Ref<SpriteRenderer> sRender;
  /// Raised on every contact with the ball.
  Event<> OnPlayerCollide;
  /// Wobble the picture on contact.
  bool playWoobleAnimation = true;
  /// Puffs, one of which (at random) is spawned at a contact.
  std::vector<TemplateRef> smokeEffects;
  /// Least bounce impulse (N·s) away from the bar; 0 or less switches it off.
  float compensateKickForce = 0;
  Ref<Player> p;
  /// Game time (s) of the last contact effect and of the last contact.
  float lastAnim = -1e9f;
  float timeLastColl = -1e9f;

  /// Switches the bar's solid shape off and on.
  void DisableCollider();
  void EnableCollider();
  /// Gives the bar a width of `width` units: the collider's and the picture's (heights kept).
  void SetWidth(float width);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace gyre
