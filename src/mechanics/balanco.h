#pragma once
// A swing: an anchor with a circular grab range. While the ball is in range, holding the press
// hangs it from the anchor on a rope fixed at the distance of the moment of the press, heavier
// and pushed along its direction of travel; letting go releases it with a small push along its
// travel. A rope line joins anchor and ball and the ball leaves a trail while it hangs.
//
// Scene content on the swing's object: a DistanceJoint2D (the rope), a circle trigger (the grab
// range), a small solid circle (the anchor's centre), a two-point LineRenderer (the rope's
// picture); children: the range indicator picture (first sprite renderer), a second picture that
// pulses when the ball comes into range, and the centre picture.
#include "core/level_swing.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class DistanceJoint2D;
class LineRenderer;
class Player;
class PlayerInput;
class SpriteRenderer;

class Balanco : public LevelSwing {
 public:
  /// Swing sound pitch with the ball straight above the anchor and straight below it.
  static constexpr float kPitchAbove = 0.7f;
  static constexpr float kPitchBelow = 1.2f;

  // OnConnectChanged (raised with the new value on every write of Connected) and OnInRangeChanged
  // (raised with the new value when InRange changes) are the swing's face (LevelSwing).

  // --- Scene fields ---------------------------------------------------------------------------
  /// The anchor's solid centre picture.
  Ref<SpriteRenderer> centerSprite;
  /// Continuous drive force (N) along the ball's travel while hanging.
  float impulseForce = 60;
  /// Force (N) applied over one physics step on release, along the ball's travel.
  float empurraozinhoForce = 950;
  /// The ball's gravity scale while hanging.
  float gravityScale = 6;

  // --- Taken on creation / first frame --------------------------------------------------------
  /// The rope (lets the two bodies collide).
  Ref<DistanceJoint2D> joint;
  /// The range indicator (first sprite renderer among the children) and its scale on creation.
  Ref<SpriteRenderer> sprite;
  Vec2 originalSpriteLocalScale{1, 1};
  /// The second picture, which pulses when the ball comes into range.
  Ref<SpriteRenderer> sprite2;
  Ref<PlayerInput> playerInput;
  Ref<Player> player;
  /// The rope's picture: point 0 at the anchor, point 1 at the ball.
  Ref<LineRenderer> line;
  /// The ball's gravity scale before hanging.
  float originalGravityScale = 1;
  /// Degrees (0 to 180) between the rope and the anchor's up direction.
  float angle = 0;

  // --- Properties -------------------------------------------------------------------------------
  bool Connected() const { return connected_; }
  /// Hangs (true) or releases (false) the ball, then raises OnConnectChanged.
  void SetConnected(bool value);
  bool InRange() const { return inRange_; }
  /// Raises OnInRangeChanged when the value changes, then updates the range look.
  void SetInRange(bool value);
  /// The scene value of InRange, applied on creation.
  bool inRange = false;

  /// Swing sound pitch for a rope `angleDegrees` from the anchor's up direction.
  static float PitchForAngle(float angleDegrees);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void OnPress();
  void OnRelease();
  void Unsubscribe();
  void UpdateLine();

  bool inRange_ = false;
  bool connected_ = false;
  Ref<PlayerInput> inputSource_;
  ListenerId pressListener_ = 0;
  ListenerId releaseListener_ = 0;
};

}  // namespace gyre
