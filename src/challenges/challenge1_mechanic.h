#pragma once
// Challenge1Mechanic: the knife challenge. The ball circles inside one main loop while knives fly
// across in bursts that grow from none to five as the time runs down. A tap while the ball is in
// the main loop reverses its travel instead of flinging it out; every knife that hits gives back
// a tenth of the whole time. When the time is up the knives stop and, 3 s later, the level's last
// loop appears where the main loop is, which the ball then enters: the level is won.
//
// Scene content: this component on an object tagged "Challenge1Mec" with a trigger collider over
// the main loop; the spawner, the main and the last loop, a full-screen flash picture, the
// progress slider and its mask.
#include <map>
#include <set>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Collider2D;
class LevelBall;
class LevelLoop;
class PressInput;
class Rigidbody2D;
class Slider;
class SpikeKnife;
class SpikeKnifeSpawner;
class SpriteRenderer;

class Challenge1Mechanic : public Component, public Singleton<Challenge1Mechanic> {
 public:
  /// Most knives in one burst (near the end of the time).
  static constexpr int kMaxBurst = 5;
  /// Share of the whole time a hit gives back, and the seconds it takes to count back.
  static constexpr float kHitRefund = 0.1f, kHitRefundSeconds = 0.35f;
  /// Seconds between the end of the time and the last loop's appearance.
  static constexpr float kLastLoopDelay = 3;
  /// Height (local units) the progress mask rises to at the end.
  static constexpr float kMaskTravel = 6;

  Ref<SpikeKnifeSpawner> spawner;
  float minSpawnInterval = 0.15f;
  float maxSpawnInterval = 0.45f;
  float minBurstInterval = 1.5f;
  float maxBurstInterval = 3;
  /// The ball and its body, taken on the first frame.
  Ref<LevelBall> player;
  Ref<Rigidbody2D> playerRB;
  /// A reversal is pending for the next physics step, in this direction.
  bool invertOnce = false;
  Vec2 invertedDir;
  /// Multiplies the ball's launch force for the reversal push.
  float forceMultiplier = 90;
  /// The ball is held in the main loop.
  bool playerInsideLoop = false;
  Ref<LevelLoop> mainLoop;
  Ref<LevelLoop> lastLoop;
  Ref<SpriteRenderer> mainLoopSpriteRender;
  Vec2 mainLoopSpriteOriginalScale{1, 1};
  Ref<SpriteRenderer> lastLoopSpriteRender;
  /// Flashed when a knife crosses the main loop.
  Ref<GameObject> flashImage;
  /// The challenge runs (false once the time is up).
  bool playing = true;
  /// Seconds left (scene value), and its value on creation.
  float timeToWin = 30;
  float timeToWinInitialValue = 30;
  Ref<Slider> timeSlider;
  Ref<GameObject> spriteMaskTransform;
  /// The game is paused.
  bool pauseState = false;
  Ref<PressInput> playerInput;
  /// Knives alive.
  std::set<SpikeKnife*> knifesHashset;

  /// Knives in a burst with `left` of `initial` seconds to go: ceiling((1 − left/initial) × 5).
  static int KnivesInBurst(float left, float initial);
  /// Gives back a tenth of the whole time, counted up over 0.35 s of real time.
  void OnKnifeHit();
  /// The tap: reverses the ball on the next physics step while it is in the main loop.
  void OnTap();
  Routine BurstRoutine();
  Routine WinRoutine();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnDestroy() override;

 private:
  void AddKnife(SpikeKnife* knife);
  void RemoveKnife(SpikeKnife* knife);
  void TimeUp();
  RoutineId burstRoutine_ = 0;
  std::map<SpikeKnife*, Connection> knifeConnections_;
};

}  // namespace gyre
