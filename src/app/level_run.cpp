#include "app/level_run.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "app/level_run_codec.h"
#include "app/play_level.h"
#include "camera/camera_tracked_obj.h"
#include "challenges/balanco_challenge.h"
#include "challenges/challenge1_mechanic.h"
#include "core/app_first_start_executor.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "levelgen/chunk.h"
#include "mechanics/balanco.h"
#include "mechanics/loop.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/process/forked_batch.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/transform.h"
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

namespace {

// What a frame of the level shows the runs that watch it.
struct FrameView {
  bool won = false;
  /// At the win: the level timer's whole seconds and the score credited.
  int levelTime = 0, levelScore = 0;
  bool reloaded = false;
  bool player = false, alive = false;
  Decision decision;
  /// Required entries counted so far (when there is a player and no reload).
  int entries = 0;
  bool survival = false;
  float survivalLeft = -1;
};

// A level chosen and loaded as a player choosing it on the level map would, played frame by
// frame on the virtual clock.
class LevelPlay {
 public:
  LevelPlay(const Settings& settings, ContentLibrary& content, const LevelRunOptions& options, KeyValueStore& store) {
    // Every run draws the shared sequence from the same start, as a fresh launch does; the rest
    // of a launch's state belongs to the run's own engine.
    SharedRandom::InitState(0);
    engine_.emplace(EngineOptions{.realClock = &clock_, .utcClock = &utc_, .store = &store, .settings = &settings,
                                  .content = &content});
    Engine& engine = *engine_;
    ConnectGameFeatures(engine);
    AddHeadlessSystems(engine, settings);
    for (const auto& [key, value] : options.storeInts) store.SetInt(key, value);
    if (!LEVEL::IsUnlocked(engine, options.level)) LEVEL::UnlockLevelNumber(engine, options.level);
    if (!ChooseLevelToPlay(engine, options.level, error_)) return;
    startUp_ = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine);
    const std::string& scene = LEVEL::GetLevelData(options.level).buildName;
    if (!engine.LoadSceneNow(scene)) {
      error_ = "the scene \"" + scene + "\" of level " + std::to_string(options.level) + " does not load";
      return;
    }
    demand_ = Loop::ENTRADAS_NEC(engine);
    if (GameManager* gm = GameManager::InstanceOrNull()) {
      gm->OnLevelWin.Subscribe([this] {
        won_ = true;
        if (LevelTimerManager* timer = LevelTimerManager::InstanceOrNull())
          levelTime_ = static_cast<int>(timer->LevelTimerBefore);
        if (Player* p = Player::InstanceOrNull()) levelScore_ = p->CurrentLevelScore();
      });
    }
    engine.onSceneLoaded.Subscribe([this](const std::string&) { reloaded_ = true; });
    SetInputs(options.schedule);
    swingChallenge_ = engine.FindObjectOfType<BalancoChallenge>(true);
    swingChallengeStart_ = swingChallenge_ ? swingChallenge_->globalEntradasNecessarias : 0;
    survival_ = engine.FindObjectOfType<Challenge1Mechanic>(true);
  }
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  /// Why the level cannot be played; empty when it can.
  const std::string& error() const { return error_; }
  Engine& engine() { return *engine_; }

  /// The schedule's entries still to apply: those of this frame and later (the engine has
  /// applied all earlier ones already, and this frame's apply with the next step).
  void SetInputs(const InputSchedule& schedule) {
    if (InputSystem* input = InputSystem::Of(*engine_)) input->SetSchedule(schedule, 0);
  }

  void Step(long long frame) {
    engine_->StepHeadless(clock_);
    // Taken after the first frame: a generated level places its chunks, swings included, then.
    if (frame == 1)
      for (Balanco* swing : engine_->FindObjectsOfType<Balanco>(true)) swings_.emplace_back(swing);
  }

  FrameView View() {
    FrameView v;
    v.won = won_;
    v.levelTime = levelTime_;
    v.levelScore = levelScore_;
    v.reloaded = reloaded_;
    if (Challenge1Mechanic* knives = survival_.Get()) {
      v.survival = true;
      v.survivalLeft = knives->playing ? std::max(0.0f, knives->timeToWin) : 0;
    }
    Player* player = Player::InstanceOrNull();
    v.player = player != nullptr;
    v.alive = player && player->Alive();
    if (player && !reloaded_) {
      v.decision = DecisionOf(swings_, *player);
      // The swing challenge keeps its own count of the entries it still wants.
      const int challengeEntries = swingChallenge_ ? swingChallengeStart_ - swingChallenge_->globalEntradasNecessarias : 0;
      v.entries = demand_ - std::max(0, Loop::ENTRADAS_NEC(*engine_)) + challengeEntries;
    }
    return v;
  }

  /// The loops still demanding entries now, each with the placed chunk it belongs to.
  std::vector<UnenteredLoop> Unentered() const {
    std::vector<UnenteredLoop> out;
    const std::vector<Chunk*> chunks = engine_->FindObjectsOfType<Chunk>(true);
    for (const Loop* loop : engine_->FindObjectsOfType<Loop>(true)) {
      if (loop->isLastLoop || loop->entradasNecessarias <= 0) continue;
      UnenteredLoop& u = out.emplace_back();
      if (const Chunk* chunk = loop->gameObject().GetComponentInParent<Chunk>()) {
        u.chunk = static_cast<int>(std::find(chunks.begin(), chunks.end(), chunk) - chunks.begin());
        u.chunkName = chunk->gameObject().name();
      }
      u.name = loop->gameObject().name();
      const Vec2 at = loop->transform().position();
      u.x = at.x;
      u.y = at.y;
      u.entries = loop->entradasNecessarias;
      u.ordem = OrdemOf(&loop->gameObject());
    }
    return out;
  }

 private:
  // Declared before the engine: its listeners write here until the engine is gone.
  bool won_ = false, reloaded_ = false;
  int levelTime_ = 0, levelScore_ = 0;
  ManualRealClock clock_;
  ManualUtcClock utc_{kFixedUtcMillis};
  std::optional<Engine> engine_;
  std::string error_;
  Connection startUp_;
  int demand_ = 0;
  std::vector<Ref<Balanco>> swings_;
  Ref<BalancoChallenge> swingChallenge_;
  int swingChallengeStart_ = 0;
  Ref<Challenge1Mechanic> survival_;
};

// One try watching the frames of a level: its stop conditions and its result so far.
struct TryWatch {
  size_t index = 0;
  const LevelRunOptions* options = nullptr;
  LevelRunResult result;
  bool freed = false;

  /// Takes frame `frame`'s view; true once the try has ended there.
  bool See(long long frame, const FrameView& v) {
    result.frames = frame;
    if (v.survival) result.survivalLeft = v.survivalLeft;
    if (v.player && !v.reloaded) {
      result.progress.entries = v.entries;
      result.progress.heldOrdem = v.decision.ordem;
    }
    if (v.won) {
      result.levelTime = v.levelTime;
      result.levelScore = v.levelScore;
      result.outcome = LevelOutcome::Won;
      result.progress.won = true;
      return true;
    }
    if (v.reloaded || (v.player && !v.alive)) {
      result.outcome = LevelOutcome::Died;
      return true;
    }
    if (options->stopWhenHeldAfter >= 0 && frame > options->stopWhenHeldAfter && v.player) {
      if (!v.decision.at) freed = true;
      else if (freed) {
        result.heldFrame = frame;
        result.heldBySwing = v.decision.swing;
        return true;
      }
    }
    if (frame >= options->maxFrames) {
      result.outcome = LevelOutcome::Timeout;
      return true;
    }
    return false;
  }
};

// --- Schedules that part --------------------------------------------------------------------

// The frame an entry applies on: entries before the first frame apply with it.
long long AppliesOn(const ScheduledInput& e) { return std::max<long long>(e.frame, 1); }

constexpr long long kNever = std::numeric_limits<long long>::max();

// The first frame on which two schedules apply different entries (kNever: they never do).
long long FirstDifference(const InputSchedule& a, const InputSchedule& b) {
  const auto& x = a.entries();
  const auto& y = b.entries();
  size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  return std::min(i < x.size() ? AppliesOn(x[i]) : kNever, i < y.size() ? AppliesOn(y[i]) : kNever);
}

// The entries a schedule applies on `frame`.
std::vector<ScheduledInput> EntriesOn(const InputSchedule& s, long long frame) {
  std::vector<ScheduledInput> out;
  for (const ScheduledInput& e : s.entries())
    if (AppliesOn(e) == frame) out.push_back(e);
  return out;
}

// A schedule's entries from `frame` on.
InputSchedule From(const InputSchedule& s, long long frame) {
  InputSchedule out;
  for (const ScheduledInput& e : s.entries())
    if (AppliesOn(e) >= frame) out.Add(e);
  return out;
}

// --- Playing a group of tries -------------------------------------------------------------

// A fork costs this process and its child about as much CPU as this many frames of a level
// (some 2.5 ms against 9 µs a frame, on level 4; bench/level_run_batch_bench.cpp): tries that
// part before it are cheaper played again from the start.
constexpr long long kForkFromFrame = 280;

// Plays `watches` (tries whose schedules agree before `frame`, the level played up to it) to
// their ends, appending their results to `out`. Where they part, every group but the largest
// goes on in a forked child, or, when they part before kForkFromFrame and `replays` is given,
// is left in `replays` to be played again from the start. With `jobs` > 1 up to jobs − 1
// children play while this process goes on, and the children play their own parts one after
// another.
void PlayGroup(LevelPlay& play, std::vector<TryWatch> watches, long long frame, int jobs, TryResults& out,
               std::vector<std::vector<TryWatch>>* replays) {
  ForkedBatch children(std::max(1, jobs - 1));
  std::vector<std::vector<size_t>> launched;  // the tries each child plays
  auto collect = [&](size_t job) {
    const ForkedJobResult done = children.Wait(job);
    TryResults results;
    if (done.ok && DecodeTryResults(done.output, results) && results.size() == launched[job].size()) {
      out.insert(out.end(), results.begin(), results.end());
      return;
    }
    const std::string why = done.ok ? "its result did not read back" : done.failure;
    Log::Error("A level run's process failed (" + why + "): " + std::to_string(launched[job].size()) +
               " tries have no result");
    for (size_t index : launched[job]) {
      LevelRunResult failed;
      failed.error = "the process playing this try failed: " + why;
      out.emplace_back(index, std::move(failed));
    }
  };
  auto finish = [&](size_t i) {
    if (watches[i].result.outcome != LevelOutcome::Died) watches[i].result.unentered = play.Unentered();
    out.emplace_back(watches[i].index, std::move(watches[i].result));
    watches.erase(watches.begin() + static_cast<std::ptrdiff_t>(i));
  };
  while (!watches.empty()) {
    long long part = kNever;
    for (size_t i = 1; i < watches.size(); ++i)
      part = std::min(part, FirstDifference(watches[0].options->schedule, watches[i].options->schedule));
    // The frames all of them play alike.
    for (; frame < part && !watches.empty(); ++frame) {
      for (size_t i = watches.size(); i-- > 0;)
        if (watches[i].options->maxFrames < frame) finish(i);
      if (watches.empty()) break;
      play.Step(frame);
      const FrameView view = play.View();
      for (size_t i = 0; i < watches.size();)
        if (watches[i].See(frame, view)) finish(i); else ++i;
    }
    if (watches.empty() || frame < part) continue;
    // They part here: group them by what they apply on this frame, in the order of the tries.
    std::vector<std::vector<TryWatch>> groups;
    std::vector<std::vector<ScheduledInput>> keys;
    for (TryWatch& w : watches) {
      std::vector<ScheduledInput> key = EntriesOn(w.options->schedule, frame);
      const auto found = std::find(keys.begin(), keys.end(), key);
      if (found == keys.end()) {
        keys.push_back(std::move(key));
        groups.emplace_back();
        groups.back().push_back(std::move(w));
      } else {
        groups[static_cast<size_t>(found - keys.begin())].push_back(std::move(w));
      }
    }
    size_t stay = 0;
    for (size_t g = 1; g < groups.size(); ++g)
      if (groups[g].size() > groups[stay].size()) stay = g;
    for (size_t g = 0; g < groups.size(); ++g) {
      if (g == stay) continue;
      if (replays && frame < kForkFromFrame) {
        std::vector<TryWatch>& again = replays->emplace_back();
        for (const TryWatch& w : groups[g]) again.push_back(TryWatch{.index = w.index, .options = w.options});
        continue;
      }
      std::vector<size_t> indices;
      for (const TryWatch& w : groups[g]) indices.push_back(w.index);
      launched.push_back(std::move(indices));
      const size_t job = children.Launch([&play, group = std::move(groups[g]), frame]() mutable {
        play.SetInputs(From(group.front().options->schedule, frame));
        TryResults results;
        PlayGroup(play, std::move(group), frame, 1, results, nullptr);
        return EncodeTryResults(results);
      });
      if (jobs <= 1) collect(job);
    }
    watches = std::move(groups[stay]);
    play.SetInputs(From(watches.front().options->schedule, frame));
  }
  if (jobs > 1)
    for (size_t job = 0; job < launched.size(); ++job) collect(job);
}

}  // namespace

LevelRunResult LevelRunner::Run(const LevelRunOptions& options, KeyValueStore& store) const {
  LevelPlay play(settings_, content_, options, store);
  TryWatch watch{.options = &options};
  if (!play.error().empty()) {
    watch.result.error = play.error();
    return watch.result;
  }
  bool ended = false;
  for (long long frame = 1; frame <= options.maxFrames && !ended; ++frame) {
    play.Step(frame);
    if (options.onFrame) options.onFrame(play.engine(), frame);
    ended = watch.See(frame, play.View());
  }
  if (!ended) watch.result.outcome = LevelOutcome::Timeout;
  if (watch.result.outcome != LevelOutcome::Died) watch.result.unentered = play.Unentered();
  return watch.result;
}

std::vector<LevelRunResult> LevelRunner::RunBatch(const std::vector<LevelRunOptions>& tries, int jobs) const {
  std::vector<LevelRunResult> results(tries.size());
  // Groups of tries to play from the start, each in an engine of its own: at first, the tries
  // that start alike (the same level and store).
  std::vector<std::vector<TryWatch>> groups;
  std::vector<bool> grouped(tries.size(), false);
  for (size_t first = 0; first < tries.size(); ++first) {
    if (grouped[first]) continue;
    std::vector<TryWatch>& group = groups.emplace_back();
    for (size_t i = first; i < tries.size(); ++i)
      if (!grouped[i] && tries[i].level == tries[first].level && tries[i].storeInts == tries[first].storeInts) {
        grouped[i] = true;
        group.push_back(TryWatch{.index = i, .options = &tries[i]});
      }
  }
  while (!groups.empty()) {
    std::vector<TryWatch> watches = std::move(groups.back());
    groups.pop_back();
    const LevelRunOptions& first = *watches.front().options;
    MemoryStore store;
    LevelPlay play(settings_, content_, first, store);
    if (!play.error().empty()) {
      for (const TryWatch& w : watches) results[w.index].error = play.error();
      continue;
    }
    TryResults played;
    PlayGroup(play, std::move(watches), 1, jobs, played, &groups);
    for (auto& [index, r] : played) results[index] = std::move(r);
  }
  return results;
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
