#pragma once
// The strawberry, one collectible point per level. It bobs in place; the ball's touch makes it
// follow the ball, and the ball's next change of hold (entering or leaving a loop, cannon or
// swing) banks it: saved for the level, the HUD's counter strip shows the new count, and the
// strawberry goes. A strawberry the ball carries when it dies is not banked; one banked before
// is not shown again in its level.
//
// Scene content: a circle trigger and a picture (first sprite renderer among the children).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class CircleCollider2D;
class Player;
class SpriteRenderer;

class Morango : public Component {
 public:
  /// Position on creation, the centre of the bobbing (world units).
  Vec2 startPos;
  /// The picture (scene; else the first sprite renderer among the children).
  Ref<SpriteRenderer> sRender;
  /// Bobbing: angular speed (radians per second of game time) and height (units).
  float sinYSpeed = 2;
  float sinYMultiplier = 0.5f;
  /// The trigger, taken on creation.
  Ref<CircleCollider2D> coll;
  /// The ball's object, taken on the first frame.
  Ref<GameObject> target;
  /// Touched: listening to the ball's next change of hold.
  bool subbed = false;
  /// Following the ball.
  bool follow = false;
  /// Fraction of the way to the ball covered each frame while following.
  float followLerp = 0.15f;
  Ref<Player> p;
  /// Cleared on creation (a developer switch of the scene).
  bool testMode = false;

  /// Banks the strawberry (also called by the ball's next change of hold after the touch).
  void Pick();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnDestroy() override;

 private:
  Routine ShowNotice();
  void StopListening();

  Ref<Player> listenedBall_;
  ListenerId insideListener_ = 0;
};

}  // namespace gyre
