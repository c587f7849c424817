#pragma once
// The ball: a dynamic body under gravity that the player steers only by letting go of whatever
// holds it. The ball adds the loop drive, switches its physics material between inside and
// outside, watches for a fall out of the level, dies and asks for a reload, and keeps the game's
// three encrypted counters (last level score, total score, diamonds).
//
// The ball's object carries the tag "Player", by which every mechanic recognises it.
#include <memory>
#include <string_view>

#include "core/store_keys.h"
#include "core/level_ball.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/physics/physics_material2d.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace gyre {

class GameObject;
class Loop;
class Rigidbody2D;
class SpriteRenderer;
class StringEncryption;
class Text;
class TrailRenderer;

class Player : public LevelBall, public Singleton<Player> {
 public:
  /// What holds the ball while `InsideSomething` is true.
  enum class INSIDE_OBJECT { LOOP = 0, CANNON = 1, SWING = 2 };

  /// Store keys of the three counters (values: encrypted decimal text).
  static constexpr std::string_view kLevelScoreKey = StoreKeys::kLevelScore;
  static constexpr std::string_view kTotalScoreKey = StoreKeys::kTotalScore;
  static constexpr std::string_view kDiamondsKey = StoreKeys::kDiamonds;
  /// How far (units) below the lowest point the ball may fall before it dies.
  static constexpr float kFallMargin = 30;
  /// How far (units) the scene's lowest object lies above the first-frame lowest point.
  static constexpr float kLowestPointMargin = 10;
  /// Seconds of the score text's count to a new level score (real time).
  static constexpr float kScoreCountSeconds = 0.4f;

  // --- Tuning (set in the scene description) -----------------------------------------------
  /// Friction of the inside-loop and outside-loop materials.
  float minFriction = 0.0f;
  /// Bounciness of the outside-loop material, in [0, 1].
  float fullBounciness = 0.0f;
  /// Magnitude of the loop drive, in newtons.
  float force = 0.0f;

  // --- State ------------------------------------------------------------------------------
  /// The ball's body, taken on creation (none when the object has no Rigidbody2D).
  Ref<Rigidbody2D> rb;
  /// Height (world y) the fall check measures from.
  float lowestPoint = 0.0f;
  /// The ball's picture: the first sprite renderer among its children.
  Ref<SpriteRenderer> sprite;
  /// The picture's local scale on creation.
  Vec2 spriteFullScale{1, 1};
  /// The text of the object named "ScoreTxt", found on creation (none when absent).
  Ref<Text> scoreTxt;
  /// The ball's trail (none when absent).
  Ref<TrailRenderer> trail;
  /// What holds the ball; written directly by the holder.
  INSIDE_OBJECT insideWhat = INSIDE_OBJECT::LOOP;

  // --- Events -----------------------------------------------------------------------------
  /// Raised with the new value by every `SetCurrentLevelScore`.
  Event<int> OnLevelScoreChanged;
  /// Raised with the new value by every `SetTotalScore`.
  static inline Event<int> OnTotalScoreChanged;
  /// Raised with the new value by every `SetDiamonds`.
  static inline Event<int> OnDiamondsChanged;
  // OnPlayerAliveChanged (raised by every `SetAlive`) and OnInsideWhatGOChanged (by every
  // `SetInsideWhatGO`) are the ball's face (LevelBall).
  /// Raised with the new value by every `SetInsideSomething`.
  Event<bool> OnInsideSomethingChanged;

  // --- Encrypted counters (the engine's store) ---------------------------------------------
  /// Score of the last won level; 0 when absent or unreadable (an unreadable value logs
  /// "DecryptError: …" and sends an analytics event).
  int CurrentLevelScore() const;
  /// Counts the score text from the stored value to `v` over 0.4 s of real time, stores `v`,
  /// then raises OnLevelScoreChanged.
  void SetCurrentLevelScore(int v);
  /// Sum of the won levels' scores; 0 when absent or unreadable.
  static int TotalScore(Engine& engine);
  /// Stores `v`, then raises OnTotalScoreChanged.
  static void SetTotalScore(Engine& engine, int v);
  /// Diamonds owned; 0 when absent or unreadable.
  static int Diamonds(Engine& engine);
  /// Stores `v`, then raises OnDiamondsChanged.
  static void SetDiamonds(Engine& engine, int v);

  // --- Properties ---------------------------------------------------------------------------
  /// True from creation until death. (Hides Object::Alive: use a Ref for the object's liveness.)
  bool Alive() const { return alive_; }
  /// Stores `value`, then raises OnPlayerAliveChanged.
  void SetAlive(bool value);
  /// The ball is held by a loop, cannon or swing.
  bool InsideSomething() const { return insideSomething_; }
  /// Stores `value`; true stops the wind sound, false plays it; raises OnInsideSomethingChanged.
  void SetInsideSomething(bool value);
  /// The holding object, or nullptr.
  GameObject* InsideWhatGO() const { return insideWhatGO_.Get(); }
  /// Stores `value`, then raises OnInsideWhatGOChanged.
  void SetInsideWhatGO(GameObject* value);
  /// The loop the ball is inside, or nullptr; while set, the loop drive pushes every step.
  Loop* CurrentLoop() const;
  void SetCurrentLoop(Loop* value);

  // --- Physics ------------------------------------------------------------------------------
  /// Inside material: bounciness 0, friction `minFriction` (created on first use).
  void InsideLoopPhysicMat();
  /// Outside material: bounciness `fullBounciness`, friction `minFriction` (created on first use).
  void OutsideLoopPhysicMat();
  /// No-friction material: friction 0 and the bounciness the body carries at the first call;
  /// later calls reuse it unchanged.
  void ZeroFriction();
  /// A new material: bounciness 0, friction of the current material.
  void ZeroBounciness();
  /// A new material: bounciness `fullBounciness`, friction of the current material.
  void FullBounciness();
  /// The body's gravity scale (multiplier of the world gravity).
  void SetPlayerGravityScale(float v);
  /// Whether the body takes part in the simulation.
  void SetRbSimulated(bool val);
  /// The body's velocity, in units/s.
  void SetVelocity(Vec2 newVel);
  /// The material the body carries now (null = the default material).
  const PhysicsMaterialHandle& CurrentMaterial() const;

  // --- Picture, trail, score text -------------------------------------------------------------
  /// Scales the picture to `spriteFullScale` (true) or 0 (false) over `time` game seconds.
  void ShowPlayerSprite(bool val, float time);
  /// The trail emits or not.
  void SetTrailEmmiting(bool val);
  /// The trail emits now and stops after `delay` game seconds.
  void TrailForXSecs(float delay);
  /// Waits `delay` game seconds, then sets the trail's emission to `val`.
  Routine SetTrailEmmitingDelay(bool val, float delay);
  /// The score text shows `v` in decimal.
  void ScoreTxtHandle(int v);

  // --- Life -----------------------------------------------------------------------------------
  /// `lowestPoint` = pos.y (world units).
  void SetLowestPoint(Vec2 pos);
  /// Death: once only; counts the death and asks the game manager to reload after `delay` s.
  void PlayerDie(float delay) override;
  float LaunchForce() const override { return force; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  /// Lowest y over the scene's objects and the movers' end positions, minus kLowestPointMargin.
  float ComputeLowestPoint() const;
  void SetMaterial(PhysicsMaterialHandle material);

  bool alive_ = false;
  bool insideSomething_ = false;
  Ref<GameObject> insideWhatGO_;
  Ref<Loop> currentLoop_;
  PhysicsMaterialHandle insidePhysicsMaterial_;
  PhysicsMaterialHandle outsidePhysicsMaterial_;
  PhysicsMaterialHandle noFrictionPhysicsMaterial_;
  TweenId scoreTween_ = 0;
  TweenId spriteTween_ = 0;
};

}  // namespace gyre
