/*
 * Drives the ball's stay in a ring and the count that opens the exit. Awake adds a loop's own
 * demand to the session-wide total; Start, which needs that sum, decides whether a last loop
 * begins shown or hidden. An entry goes through OnTriggerEnter2D, which lowers the loop's demand
 * through SetEntradasNecessarias; that setter lowers the total, whose event can reveal the last
 * loop within the same call. A press runs OnJump, which opens the wall; the ball's later departure
 * reaches OnTriggerExit2D, which drops the press subscription and clears the ball's loop state.
 * Entering a last loop ends in Win or in a reload instead.
 */
#include "mechanics/loop.h"

#include <string>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/level_session.h"
#include "core/play_signals.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {
constexpr float kCounterHideSeconds = 0.3f;
constexpr float kCounterPulseSeconds = 0.3f;
constexpr float kCounterPulseScale = 1.3f;
constexpr float kReminderSeconds = 0.5f;
constexpr float kReminderScale = 1.2f;
constexpr float kWobbleSeconds = 0.3f;
constexpr float kWobbleScale = 1.05f;
constexpr float kShowGrowSeconds = 0.2f;
// Equal to kShowGrowSeconds, so the wobble starts as the growth ends; both together last 0.2 +
// 0.25 = 0.45 s.
constexpr float kShowWobbleDelay = 0.2f;
constexpr float kShowWobbleSeconds = 0.25f;
constexpr float kShowWobbleScale = 1.15f;
// The win: the loop, its particle effect and the ball's picture shrink; the ball moves to the centre.
constexpr float kWinLoopShrinkSeconds = 0.35f;
constexpr float kWinParticleShrinkSeconds = 0.7f;
constexpr float kWinBallSeconds = 0.25f;
constexpr float kWinCoverSeconds = 0.7f;
constexpr float kWinLoadDelay = 0.8f;
constexpr float kLoseReloadDelay = 1;
constexpr const char* kInfinityModeScene = "InfinityMode";
constexpr const char* kBallTag = "Player";
}  // namespace

namespace {
// What the interface is told after an entry: every loop of the scene in creation order and the ball.
LoopEntryReport EntryReport(Engine& engine, const Player& ball) {
  LoopEntryReport report;
  report.entradasNec = Loop::ENTRADAS_NEC(engine);
  report.hasPlayer = true;
  report.playerX = ball.transform().position().x;
  for (const Loop* loop : engine.FindObjectsOfType<Loop>())
    report.loops.push_back({loop->transform().position().x, loop->EntradasNecessarias()});
  return report;
}
}  // namespace

namespace {
// The loops' part of a run of a level.
struct LoopRun {
  std::map<int, Ref<Loop>> loops;
};
}  // namespace

int Loop::ENTRADAS_NEC(Engine& engine) { return LevelSession::Of(engine).entradasNec(); }
void Loop::SetENTRADAS_NEC(Engine& engine, int value) { LevelSession::Of(engine).SetEntradasNec(value); }
Event<int>& Loop::OnEntradaNecChanged(Engine& engine) { return LevelSession::Of(engine).OnEntradaNecChanged; }
Event<>& Loop::OnEnterSomeLoopChanged(Engine& engine) { return LevelSession::Of(engine).OnEnterSomeLoopChanged; }
std::map<int, Ref<Loop>>& Loop::DIC_LOOPS(Engine& engine) { return LevelSession::Of(engine).ThisRun<LoopRun>().loops; }

Loop* Loop::GetLoopByOrdem(Engine& engine, int ordemNum) {
  const std::map<int, Ref<Loop>>& loops = DIC_LOOPS(engine);
  auto it = loops.find(ordemNum);
  return it == loops.end() ? nullptr : it->second.Get();
}

Loop::Loop() = default;
Loop::~Loop() = default;

GameObject* Loop::SpriteObject() const {
  SpriteRenderer* sprite = spriteRender.Get();
  return sprite ? &sprite->gameObject() : nullptr;
}

GameObject* Loop::CounterObject() const {
  Text* text = entradasNecessariasTxt.Get();
  return text ? &text->gameObject() : nullptr;
}

// --- Properties ----------------------------------------------------------------------------------

void Loop::SetPlayerInLoop(bool value) {
  playerInLoop_ = value;
  OnPlayerInLoopChanged.Invoke(value);
}

void Loop::SetCollsEnabled(bool value) {
  collsEnabled_ = value;
  // Listeners of OnPlayerInLoopChanged run here, before the picture and the wall change:
  // CollsEnabled() is already new to them while the wall's collider still has its old state.
  SetPlayerInLoop(value);
  if (SpriteRenderer* sprite = spriteRender.Get())
    sprite->color.a = value ? 1.0f : kOpenAlpha;
  else
    Log::Error(gameObject().name() + " sRender é NULL!!!!");
  if (EdgeCollider2D* wall = edgeColl.Get()) wall->SetEnabled(value);
}

// Compares the new demand with the old one to choose what else happens. A counter crossing from
// positive to 0 shrinks away, one crossing back is shown again, and a value still above 0 pulses.
// Passing the current value, as Awake does, only rewrites the text and pulses.
void Loop::SetEntradasNecessarias(int value) {
  const int old = entradasNecessarias;
  // Takes exactly 1 from the total however large the step, and only while demand remains: entries
  // taking a loop through 2, 1, 0, -1 lower the total on the first two steps and leave it alone on
  // the third, so revisiting a finished loop counts for nothing.
  if (old > 0 && value < old && !isLastLoop) SetENTRADAS_NEC(engine(), ENTRADAS_NEC(engine()) - 1);
  GameObject* counter = CounterObject();
  if (value <= 0 && old > 0) {
    if (counter)
      engine().tweens().Scale(counter, {0, 0}, kCounterHideSeconds)
          .SetEase(Ease::EaseInOutQuad)
          .OnComplete([ref = Ref<GameObject>(counter)] {
            // The counter may be destroyed during the 0.3 s shrink, so the callback holds a Ref
            // and looks it up again.
            if (GameObject* c = ref.Get()) c->SetActive(false);
          });
  } else if (value > 0 && old <= 0) {
    Log::Info("ShowEntradasTxt");
    if (counter) {
      counter->SetActive(true);
      counter->transform().SetLocalScale({1, 1});
    }
  }
  entradasNecessarias = value;
  if (Text* text = entradasNecessariasTxt.Get()) text->SetText(std::to_string(value));
  if (value > 0 && counter)
    engine().tweens().Scale(counter, {kCounterPulseScale, kCounterPulseScale}, kCounterPulseSeconds)
        .SetEase(Ease::Wobble);
}

// --- Lifecycle -----------------------------------------------------------------------------------

void Loop::Awake() {
  man = Ref<GameManager>(GameManager::InstanceOrNull());
  edgeColl = Ref<EdgeCollider2D>(gameObject().GetComponentInChildren<EdgeCollider2D>(true));
  playerInput = Ref<PlayerInput>(PlayerInput::InstanceOrNull());
  if (Text* text = entradasNecessariasTxt.Get())
    entradasNecessariasTxtRectT = Ref<RectTransform>(text->gameObject().GetComponent<RectTransform>());

  SetCollsEnabled(false);

  // Both scales must be read before HideLoop sets them to 0, since ShowLoop restores from these
  // copies.
  originalScale = transform().localScale();
  if (GameObject* sprite = SpriteObject()) spriteOriginalScale = sprite->transform().localScale();

  if (isLastLoop) {
    // A last loop adds nothing to the total; otherwise the number it waits for could not reach 0,
    // as its own entry takes nothing off.
    entradasNecessarias = 0;
    if (!finalLoopParticlePF.empty())
      if (GameObject* effect = engine().Instantiate(finalLoopParticlePF.path, transform().position(), 0,
                                                    &transform())) {
        ps = Ref<ParticleSystem>(effect->GetComponentInChildren<ParticleSystem>(true));
        if (ParticleSystem* system = ps.Get()) system->shapeRadius = transform().localScale().x;
      }
  }

  // Hidden by hand because the call below passes the current value: from 0 to 0 no crossing is
  // seen and the shrink branch is skipped.
  if (entradasNecessarias <= 0)
    if (GameObject* counter = CounterObject()) counter->SetActive(false);
  SetEntradasNecessarias(entradasNecessarias);
  // Each loop adds its demand as it wakes: loops asking for 1, 2 and 1 bring the total to 4. The
  // setter above has not touched the total, so nothing is counted twice.
  SetENTRADAS_NEC(engine(), ENTRADAS_NEC(engine()) + entradasNecessarias);

  enterSomeLoopConnection_ = Connection(OnEnterSomeLoopChanged(engine()), [this] { OnAnyLoopEntered(); });

  if (isIceLoop)
    if (SpriteRenderer* sprite = spriteRender.Get())
      sprite->color = Color{kIceColor.r, kIceColor.g, kIceColor.b, sprite->color.a};
}

void Loop::Start() {
  p = Ref<Player>(Player::Instance());
  if (!man) man = Ref<GameManager>(GameManager::InstanceOrNull());  // created after this loop
  if (!isLastLoop) return;

  CircleCollider2D* trigger = triggerColl.Get();
  // Tested here and not in Awake because the total is built up by the loops' Awake calls. A total
  // of 0, as in a level where no loop demands an entry, opens the last loop at once.
  if (ENTRADAS_NEC(engine()) <= 0) {
    if (trigger) trigger->SetEnabled(true);
    if (SpriteRenderer* sprite = spriteRender.Get()) sprite->color = lastLoopColor;
    ShowLoop();
  } else {
    if (trigger) trigger->SetEnabled(false);
    if (SpriteRenderer* sprite = spriteRender.Get()) sprite->color = lastLoopInactiveColor;
    HideLoop();
  }

  if (Player* ball = p.Get())
    aliveConnection_ = Connection(ball->OnPlayerAliveChanged, [this](bool alive) {
      if (!alive) StopLastLoopListening();
    });
  if (GameManager* manager = man.Get())
    // The coming load resets ENTRADAS_NEC to 0, which must not open this dying scene's last loop.
    sceneChangeConnection_ = Connection(manager->OnAboutToChangeScene, [this] { StopLastLoopListening(); });
  // Subscribed this late so that the writes made by Awake, some of which may be 0, cannot open the
  // last loop while the total is still being built.
  entradaNecConnection_ = Connection(OnEntradaNecChanged(engine()), [this](int value) { OnEntradaNec(value); });
}

// The callbacks capture `this`, so all five connections are reset before the loop goes.
void Loop::OnDestroy() {
  UnsubscribeJump();
  StopLastLoopListening();
  enterSomeLoopConnection_.Reset();
  StopReminder();
}

void Loop::StopLastLoopListening() {
  entradaNecConnection_.Reset();
  aliveConnection_.Reset();
  sceneChangeConnection_.Reset();
}

void Loop::UnsubscribeJump() { jumpConnection_.Reset(); }

SpriteRenderer* Loop::Picture() const { return spriteRender.Get(); }

// Leaves the wall as it is: a press no longer opens this loop, and clearing `subscribed` lets a
// later entry subscribe again.
void Loop::ForceUnsubscribeFromInputCanvas() {
  if (subscribed && playerInput) {
    UnsubscribeJump();
    subscribed = false;
  }
}

// --- Last loop opening ---------------------------------------------------------------------------

void Loop::OnEntradaNec(int value) {
  if (value > 0) return;
  if (CircleCollider2D* trigger = triggerColl.Get()) trigger->SetEnabled(true);
  ShowLoop();
  if (SpriteRenderer* sprite = spriteRender.Get()) sprite->color = lastLoopColor;
}

// --- Entry and exit ------------------------------------------------------------------------------

void Loop::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(kBallTag)) return;
  Player* ball = p.Get();
  // `p` is filled in Start, so an entry before that falls back to a search from the collider
  // upwards.
  if (!ball) ball = other.gameObject().GetComponentInParent<Player>();
  if (!ball) return;

  ball->SetInsideSomething(true);
  ball->insideWhat = Player::INSIDE_OBJECT::LOOP;
  ball->SetInsideWhatGO(&gameObject());
  ball->SetLowestPoint(transform().position());

  if (!playerInput) playerInput = Ref<PlayerInput>(PlayerInput::InstanceOrNull());
  // One subscription for each stay. A last loop takes none: its entry leads to a win or a reload,
  // not to a jump.
  if (!subscribed && !isLastLoop)
    if (PlayerInput* input = playerInput.Get()) {
      jumpConnection_ = Connection(input->OnPlayerClickDown, [this] { OnJump(); });
      subscribed = true;
    }

  // May bring the total to 0 and, through its event, open the last loop before this line returns.
  // In a last loop it leaves the total alone, so the test below reads what the other loops still
  // demand.
  SetEntradasNecessarias(EntradasNecessarias() - 1);

  if (!isLastLoop) {
    PlayGameSound(engine(), GameSound::LoopStayStart);
    PlayGameSound(engine(), GameSound::EnterLoop);
  } else if (ENTRADAS_NEC(engine()) <= 0) {
    Win(*ball);
  } else {
    PlayGameSound(engine(), GameSound::Lose);
    if (GameManager* manager = man.Get()) manager->ReloadCurrentLevel(kLoseReloadDelay);
  }

  Wobble();
  ball->InsideLoopPhysicMat();
  if (isIceLoop) ball->ZeroFriction();
  // Closes the wall only now that the ball is inside, and raises OnPlayerInLoopChanged, which
  // starts a LoopBomb on this object.
  SetCollsEnabled(true);
  ball->SetCurrentLoop(this);
  OnEnterSomeLoopChanged(engine()).Invoke();
  PlaySignals::Of(engine()).OnEnterSomeLoop.Invoke(EntryReport(engine(), *ball));
}

void Loop::Win(Player& ball) {
  // Taking the ball out of the simulation below reports its exit from this loop at once; that
  // exit is the win's, not a jump (see OnTriggerExit2D).
  won_ = true;
  GameEvents::Of(engine()).SceneChangeComing.Invoke();
  PlayGameSound(engine(), GameSound::NextLevel);

  if (GameManager* manager = man.Get()) {
    manager->WinCurrentLevel();
    // With the end-of-level panel the cover comes with the panel's own scene change.
    if (manager->leaveAfterWin) manager->ShowLevelTransitionEffect(kWinCoverSeconds);
    const LevelData& level = LEVEL::GetCurrentLevelData(engine());
    // Must precede the IsUnlocked test below, which would otherwise miss a level that this win
    // opens.
    manager->UnlockLevelsFromLevelNumber(level);
    if (!manager->leaveAfterWin) {
      // The end-of-level panel chooses where to go.
    } else if (level.buildName == kInfinityModeScene) {
      manager->LoadInfinityMode(kWinLoadDelay);
    } else {
      const int next = level.levelNumber + 1;
      // After level 4, level 5 is recorded as the transition target if it exists and is unlocked;
      // the scene loaded is the main menu either way.
      if (next <= LEVEL::LastLevelNumber() && LEVEL::IsUnlocked(engine(), next)) FakeDB::MakeLevelTransitionTo(engine(), next);
      manager->LoadNewLevel(LEVEL::kMainMenuLevel, kWinLoadDelay);
    }
  } else {
    Log::Error("Loop: no GameManager to record the win");
  }

  TweenManager& tweens = engine().tweens();
  tweens.Scale(&gameObject(), {0, 0}, kWinLoopShrinkSeconds).SetEase(Ease::EaseInOutQuad);
  if (ParticleSystem* system = ps.Get())
    tweens.Scale(&system->gameObject(), {0, 0}, kWinParticleShrinkSeconds).SetEase(Ease::EaseInOutQuad);
  if (SpriteRenderer* picture = ball.sprite.Get())
    tweens.Scale(&picture->gameObject(), {0, 0}, kWinBallSeconds).SetEase(Ease::EaseInOutQuad);
  tweens.Move(&ball.gameObject(), transform().position(), kWinBallSeconds).SetEase(Ease::EaseInOutQuad);
  ball.SetRbSimulated(false);
}

void Loop::OnJump() {
  // Ends PlayerInLoop at the press, although the ball still overlaps the trigger; the subscription
  // and the ball's own state wait for OnTriggerExit2D.
  SetCollsEnabled(false);
  PlayGameSound(engine(), GameSound::PlayerJump);
}

void Loop::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(kBallTag)) return;
  // The exit the win causes: the ball stays held here, no jump counts, the trigger stays on.
  if (won_) return;
  Player* ball = p.Get();
  if (!ball) ball = other.gameObject().GetComponentInParent<Player>();

  if (ball) ball->SetInsideSomething(false);
  if (FakeDB::SpeedrunActive(engine())) FakeDB::SetSpeedRunJumps(engine(), FakeDB::SpeedRunJumps(engine()) + 1);
  UnsubscribeJump();
  subscribed = false;
  PlayGameSound(engine(), GameSound::LoopStayStop);
  if (ball) {
    ball->OutsideLoopPhysicMat();
    ball->SetCurrentLoop(nullptr);
  }
  Wobble();
  if (CircleCollider2D* trigger = triggerColl.Get()) {
    trigger->SetEnabled(false);
    Invoke([ref = triggerColl] {
      if (CircleCollider2D* t = ref.Get()) t->SetEnabled(true);
    }, kReenableDelay);
  }
}

// --- Showing, hiding, wobble ---------------------------------------------------------------------

void Loop::HideLoop() {
  transform().SetLocalScale({0, 0});
  if (GameObject* sprite = SpriteObject()) sprite->transform().SetLocalScale({0, 0});
  if (CircleCollider2D* trigger = triggerColl.Get()) trigger->SetEnabled(false);
  hiden = true;
}

void Loop::ShowLoop() {
  transform().SetLocalScale(originalScale);
  hiden = false;
  GameObject* sprite = SpriteObject();
  if (!sprite) {
    // Nothing to animate: the trigger still opens when the appearance would have ended.
    Invoke([ref = triggerColl] {
      if (CircleCollider2D* t = ref.Get()) t->SetEnabled(true);
    }, kShowWobbleDelay + kShowWobbleSeconds);
    return;
  }
  TweenManager& tweens = engine().tweens();
  tweenShowLoopAnim1 = tweens.Scale(sprite, spriteOriginalScale, kShowGrowSeconds).SetEase(Ease::EaseInQuad).Id();
  tweenShowLoopAnim2 = tweens.Scale(sprite, spriteOriginalScale * kShowWobbleScale, kShowWobbleSeconds)
                           .SetDelay(kShowWobbleDelay)
                           .SetEase(Ease::Wobble)
                           .OnComplete([self = Ref<Loop>(this)] {
                             Loop* loop = self.Get();
                             if (!loop) return;
                             if (CircleCollider2D* trigger = loop->triggerColl.Get()) trigger->SetEnabled(true);
                             if (GameObject* s = loop->SpriteObject())
                               s->transform().SetLocalScale(loop->spriteOriginalScale);
                           })
                           .Id();
}

void Loop::Wobble() {
  const auto now = static_cast<float>(engine().time().time);
  // The 0.32 s interval outlasts the 0.3 s wobble, so the scale read below is not one swollen by
  // the previous wobble. After a wobble at 10.0 s, a call at 10.2 is dropped and one at 10.4 runs.
  if (now - lastAnimTime <= kWobbleInterval) return;
  TweenManager& tweens = engine().tweens();
  // Finished before the scale is read: taken from a half-grown picture, it would become the base
  // of the wobble.
  tweens.Finish(tweenShowLoopAnim1);
  tweens.Finish(tweenShowLoopAnim2);
  lastAnimTime = now;
  if (GameObject* sprite = SpriteObject())
    tweens.Scale(sprite, sprite->transform().localScale() * kWobbleScale, kWobbleSeconds).SetEase(Ease::Wobble);
}

// --- Reminder ------------------------------------------------------------------------------------

void Loop::OnAnyLoopEntered() {
  const Player* ball = p ? p.Get() : Player::InstanceOrNull();
  if (!ball) return;
  // A loop at x = 10 that still demands an entry begins its reminder when some loop is entered
  // with the ball at x = 16, since 16 > 10 + 5; with the ball at 14 the reminder stops.
  const bool remind =
      entradasNecessarias > 0 && ball->transform().position().x > transform().position().x + kReminderDistance;
  if (!remind) {
    StopReminder();
    return;
  }
  // A running reminder is left alone, so further entries do not stack endless tweens on one
  // counter.
  if (tweenWobble && engine().tweens().IsRunning(tweenWobble)) return;
  GameObject* counter = CounterObject();
  if (!counter) return;
  entradasNecessariasTxt->SetColor(lastLoopColor);
  tweenWobble = engine().tweens().Scale(counter, {kReminderScale, kReminderScale}, kReminderSeconds)
                    .SetEase(Ease::Wobble)
                    .SetLoops(LoopMode::PingPong, -1)
                    .SetIgnoreTimeScale(true)
                    .Id();
}

void Loop::StopReminder() {
  // Without this return, each entry would reset the scale of counters that have no reminder,
  // cutting into the pulse SetEntradasNecessarias has just started.
  if (!tweenWobble) return;
  engine().tweens().Cancel(tweenWobble);
  tweenWobble = 0;
  if (Text* text = entradasNecessariasTxt.Get()) {
    text->SetColor(Color{1, 1, 1, 1});
    text->gameObject().transform().SetLocalScale({1, 1});
  }
}

}  // namespace gyre
