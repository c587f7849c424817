#pragma once
// A loop: a ring wall with a circular trigger inside it. When the ball enters the trigger the wall
// closes round it and the ball's loop drive spins it; a press opens the wall and the ball flies
// off. Each loop demands a number of entries, every demanded entry counting towards the level's
// global number of required entries; the last loop stays hidden and closed until that number
// reaches 0, and entering it then wins the level. Ice loops take away the ball's friction.
//
// Scene content: the loop object carries a CircleCollider2D trigger, a child with an
// EdgeCollider2D ring (the wall, which must enclose the trigger), a SpriteRenderer picture
// (best on a child, so the picture's scale animates apart from the loop's) and a child Text
// counter. The ball is recognised by the tag "Player". Other features see a loop through its
// face in core (LevelLoop): whether it is the last loop, and the ball's comings and goings.
#include <map>

#include "core/level_loop.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace gyre {

class CircleCollider2D;
class Collider2D;
class EdgeCollider2D;
class GameManager;
class ParticleSystem;
class Player;
class PlayerInput;
class RectTransform;
class SpriteRenderer;
class Text;

class Loop : public LevelLoop {
 public:
  /// Seconds of game time the trigger stays off after the ball leaves, against instant re-entry.
  static constexpr float kReenableDelay = 0.1f;
  /// Units the ball must be to the right of a loop still demanding entries to start its reminder.
  static constexpr float kReminderDistance = 5;
  /// Seconds of game time that must pass between two wobbles of the picture.
  static constexpr float kWobbleInterval = 0.32f;
  /// Alpha of the picture while the wall is open: an open loop is what the ball must reach, so
  /// it stands out from the deep backgrounds at well over 3:1 (at 0.2 it read 1.8:1, below the
  /// decorations); closing the wall still brightens it to full.
  static constexpr float kOpenAlpha = 0.6f;
  /// Tint of an ice loop's picture (alpha kept).
  static constexpr Color kIceColor{0.5f, 0.87f, 0.915f, 1};

  // --- Level-wide state (the engine's level session) -------------------------------------------
  /// Required entries still open in the level; 0 when a run of a level begins.
  static int ENTRADAS_NEC(Engine& engine);
  /// Stores `value`, then raises OnEntradaNecChanged with it.
  static void SetENTRADAS_NEC(Engine& engine, int value);
  /// Raised with the new value on every write of ENTRADAS_NEC.
  static Event<int>& OnEntradaNecChanged(Engine& engine);
  /// Raised at the end of every entry of the ball into any loop.
  static Event<>& OnEnterSomeLoopChanged(Engine& engine);

  /// Loops by order number, for this run of the level (a scene change through the level
  /// catalogue starts an empty one).
  static std::map<int, Ref<Loop>>& DIC_LOOPS(Engine& engine);
  /// The loop registered under `ordemNum`, or nullptr.
  static Loop* GetLoopByOrdem(Engine& engine, int ordemNum);

  Loop();
  ~Loop() override;

  // --- Scene fields ---------------------------------------------------------------------------
  /// Ice loop: the ball loses its friction inside.
  bool isIceLoop = false;
  /// Entries this loop still demands (written through SetEntradasNecessarias); may go below 0.
  int entradasNecessarias = 1;
  /// The circular area inside the ring that detects the ball.
  Ref<CircleCollider2D> triggerColl;
  /// The ring's picture.
  Ref<SpriteRenderer> spriteRender;
  /// Colour of an open last loop (and of a reminding counter); of a closed last loop.
  Color lastLoopColor{1, 0.85f, 0.3f, 1};
  Color lastLoopInactiveColor{0.5f, 0.5f, 0.5f, 0.3f};
  /// The counter showing `entradasNecessarias`.
  Ref<Text> entradasNecessariasTxt;
  /// Particle effect instantiated inside a last loop.
  TemplateRef finalLoopParticlePF;

  // --- Taken on creation / first frame ----------------------------------------------------------
  /// The press source (taken on creation; again on entry when it was missing).
  Ref<PlayerInput> playerInput;
  /// The ring's wall: the first EdgeCollider2D among the loop's children.
  Ref<EdgeCollider2D> edgeColl;
  /// The ball (first frame) and the game manager (creation).
  Ref<Player> p;
  Ref<GameManager> man;
  /// The counter's rectangle.
  Ref<RectTransform> entradasNecessariasTxtRectT;
  /// The particle system of the last loop's effect.
  Ref<ParticleSystem> ps;

  // --- Run-time state ---------------------------------------------------------------------------
  /// The loop is hidden (HideLoop).
  bool hiden = false;
  /// Local scales of the loop and of its picture on creation.
  Vec2 originalScale{1, 1};
  Vec2 spriteOriginalScale{1, 1};
  /// The counter's running reminder, 0 when none.
  TweenId tweenWobble = 0;
  /// The two appearance animations of ShowLoop, finished early by a wobble; 0 when none.
  TweenId tweenShowLoopAnim1 = 0;
  TweenId tweenShowLoopAnim2 = 0;
  /// Game time (s) of the last wobble; far in the past until the first.
  float lastAnimTime = -1e9f;
  /// The loop listens to the press event.
  bool subscribed = false;

  // --- Properties -------------------------------------------------------------------------------
  /// The wall is closed around the ball.
  bool PlayerInLoop() const override { return playerInLoop_; }
  /// Stores `value`, then raises OnPlayerInLoopChanged.
  void SetPlayerInLoop(bool value);
  /// The wall is closed.
  bool CollsEnabled() const { return collsEnabled_; }
  /// Stores `value`, sets PlayerInLoop to it, sets the picture's alpha (1 closed, 0.2 open) and
  /// enables the wall exactly when closed.
  void SetCollsEnabled(bool value);
  int EntradasNecessarias() const override { return entradasNecessarias; }
  /// Stores `value` and updates the counter; a step down from a positive number (not in a last
  /// loop) takes 1 from ENTRADAS_NEC.
  void SetEntradasNecessarias(int value) override;

  // --- Operations -------------------------------------------------------------------------------
  /// Scales the loop and its picture to 0 at once and disables the trigger.
  void HideLoop() override;
  /// Restores the loop's scale at once and grows the picture back with a wobble; the trigger is
  /// enabled when that ends, 0.45 s of game time later.
  void ShowLoop() override;
  /// Stops listening to the press event (when listening and the input still exists).
  void ForceUnsubscribeFromInputCanvas() override;
  bool Hidden() const override { return hiden; }
  SpriteRenderer* Picture() const override;
  /// The press while the ball is inside: opens the wall and plays the jump sound.
  void OnJump();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  GameObject* SpriteObject() const;
  GameObject* CounterObject() const;
  void Wobble();
  void Win(Player& ball);
  void OnAnyLoopEntered();
  void StopReminder();
  void OnEntradaNec(int value);
  void StopLastLoopListening();
  void UnsubscribeJump();

  bool playerInLoop_ = false;
  // Set by the win: the ball's exit that follows is not a jump.
  bool won_ = false;
  bool collsEnabled_ = false;
  Connection jumpConnection_;
  Connection aliveConnection_;
  Connection sceneChangeConnection_;
  Connection entradaNecConnection_;
  Connection enterSomeLoopConnection_;
};

}  // namespace gyre
