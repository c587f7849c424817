#include "app/level_run.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "app/play_level.h"
#include "camera/camera_tracked_obj.h"
#include "challenges/balanco_challenge.h"
#include "challenges/challenge1_mechanic.h"
#include "core/app_first_start_executor.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "mechanics/balanco.h"
#include "mechanics/loop.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/random.h"
#include "timing/level_timer_manager.h"

namespace gyre {

namespace {

// 2026-01-01T00:00:00Z: every run sees the same date, so nothing dated differs between runs.
constexpr std::int64_t kFixedUtcMillis = 1767225600000;

int OrdemOf(const GameObject* holder) {
  if (!holder) return -1;
  const CameraTrackedObj* tracked = holder->GetComponentInParent<CameraTrackedObj>();
  if (!tracked) tracked = holder->GetComponentInChildren<CameraTrackedObj>(true);
  return tracked ? tracked->ordem : -1;
}

// The swing whose grab range holds the free ball, or none.
const Balanco* SwingInRange(const std::vector<Ref<Balanco>>& swings) {
  for (const Ref<Balanco>& ref : swings)
    if (const Balanco* swing = ref.Get(); swing && swing->InRange() && !swing->Connected()) return swing;
  return nullptr;
}

// Where the ball waits for a press: a holder, or a swing's grab range.
struct Decision {
  bool at = false;
  bool swing = false;
  int ordem = -1;
};

Decision DecisionOf(const std::vector<Ref<Balanco>>& swings, const Player& player) {
  if (player.InsideSomething()) return {true, false, OrdemOf(player.InsideWhatGO())};
  if (const Balanco* swing = SwingInRange(swings)) return {true, true, OrdemOf(&swing->gameObject())};
  return {};
}

}  // namespace

const char* LevelOutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won: return "won";
    case LevelOutcome::Died: return "died";
    case LevelOutcome::Timeout: return "timeout";
  }
  return "timeout";
}

LevelRunResult LevelRunner::Run(const LevelRunOptions& options, KeyValueStore& store) const {
  // Every run draws the shared sequence from the same start, as a fresh launch does; the rest of
  // a launch's state belongs to the run's own engine.
  SharedRandom::InitState(0);
  // Declared before the engine: its listeners below write here until the engine is gone.
  LevelRunResult result;
  bool won = false, reloaded = false;
  ManualRealClock clock;
  ManualUtcClock utc(kFixedUtcMillis);
  Engine engine(EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &settings_,
                              .content = &content_});
  ConnectGameFeatures(engine);
  AddHeadlessSystems(engine, settings_);

  for (const auto& [key, value] : options.storeInts) store.SetInt(key, value);
  if (!LEVEL::IsUnlocked(engine, options.level)) LEVEL::UnlockLevelNumber(engine, options.level);
  std::string error;
  if (!ChooseLevelToPlay(engine, options.level, error)) {
    result.error = error;
    return result;
  }
  Connection startUp = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine);
  const std::string& scene = LEVEL::GetLevelData(options.level).buildName;
  if (!engine.LoadSceneNow(scene)) {
    result.error = "the scene \"" + scene + "\" of level " + std::to_string(options.level) + " does not load";
    return result;
  }
  const int demand = Loop::ENTRADAS_NEC(engine);
  // Taken after the first frame: a generated level places its chunks, swings included, then.
  std::vector<Ref<Balanco>> swings;

  if (GameManager* gm = GameManager::InstanceOrNull()) {
    gm->OnLevelWin.Subscribe([&] {
      won = true;
      if (LevelTimerManager* timer = LevelTimerManager::InstanceOrNull())
        result.levelTime = static_cast<int>(timer->LevelTimerBefore);
      if (Player* p = Player::InstanceOrNull()) result.levelScore = p->CurrentLevelScore();
    });
  }
  engine.onSceneLoaded.Subscribe([&](const std::string&) { reloaded = true; });
  if (InputSystem* input = InputSystem::Of(engine)) input->SetSchedule(options.schedule, 0);

  bool freed = false;
  Ref<BalancoChallenge> swingChallenge = engine.FindObjectOfType<BalancoChallenge>(true);
  const int swingChallengeStart = swingChallenge ? swingChallenge->globalEntradasNecessarias : 0;
  Ref<Challenge1Mechanic> survival = engine.FindObjectOfType<Challenge1Mechanic>(true);
  for (long long frame = 1; frame <= options.maxFrames; ++frame) {
    engine.StepHeadless(clock);
    result.frames = frame;
    if (frame == 1)
      for (Balanco* swing : engine.FindObjectsOfType<Balanco>(true)) swings.emplace_back(swing);
    if (options.onFrame) options.onFrame(engine, frame);
    if (Challenge1Mechanic* knives = survival.Get()) result.survivalLeft = knives->playing ? std::max(0.0f, knives->timeToWin) : 0;
    Player* player = Player::InstanceOrNull();
    const Decision decision = player && !reloaded ? DecisionOf(swings, *player) : Decision{};
    if (player && !reloaded) {
      // The swing challenge keeps its own count of the entries it still wants.
      const int challengeEntries = swingChallenge ? swingChallengeStart - swingChallenge->globalEntradasNecessarias : 0;
      result.progress.entries = demand - std::max(0, Loop::ENTRADAS_NEC(engine)) + challengeEntries;
      result.progress.heldOrdem = decision.ordem;
    }
    if (won) {
      result.outcome = LevelOutcome::Won;
      result.progress.won = true;
      return result;
    }
    if (reloaded || (player && !player->Alive())) {
      result.outcome = LevelOutcome::Died;
      return result;
    }
    if (options.stopWhenHeldAfter >= 0 && frame > options.stopWhenHeldAfter && player) {
      if (!decision.at) freed = true;
      else if (freed) {
        result.heldFrame = frame;
        result.heldBySwing = decision.swing;
        return result;
      }
    }
  }
  result.outcome = LevelOutcome::Timeout;
  return result;
}

std::string ReplayResultJson(int level, const LevelRunResult& result) {
  nlohmann::ordered_json out;
  out["level"] = level;
  out["result"] = LevelOutcomeName(result.outcome);
  out["frames"] = result.frames;
  out["level_time"] = result.levelTime;
  out["level_score"] = result.levelScore;
  return out.dump();
}

}  // namespace gyre
