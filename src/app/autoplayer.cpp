#include "app/autoplayer.h"

#include "core/level_catalogue.h"

#include <ctime>
#include <algorithm>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/store.h"

namespace gyre {

namespace {

class Search {
 public:
  Search(const LevelRunner& runner, const AutoplayOptions& options)
      : runner_(runner), options_(options), start_(std::clock()) {}

  AutoplayResult Run() {
    AutoplayResult out;
    // Before the first press: wait for the first hold (or a level that needs no press).
    const LevelRunResult start = Roll({}, -1, 0);
    ++out.rollouts;
    // Depth first: the best press at each hold, and on a dead end the next best press of the
    // latest hold that has one left (a different landing leaves the ball a different spin).
    struct Step {
      std::vector<Choice> options;
      size_t taken = 0;
    };
    std::vector<Step> path;
    LevelRunResult state = start;
    InputSchedule inputs;
    std::optional<AutoplayResult> furthest;
    auto record = [&] {
      if (furthest && !(state.progress > furthest->run.progress)) return;
      AutoplayResult r;
      r.inputs = inputs;
      for (const Step& step : path) {
        ++r.presses;
        r.windows.push_back(step.options[step.taken].window);
      }
      r.run = state;
      furthest = std::move(r);
    };
    while (true) {
      if (state.outcome == LevelOutcome::Won) {
        record();
        break;
      }
      if (state.heldFrame >= 0 && !OverBudget()) {
        std::vector<Choice> options = NextPresses(inputs, state, out.rollouts);
        if (!options.empty()) {
          path.push_back({std::move(options), 0});
          AddTap(inputs, path.back().options[0].frame);
          state = path.back().options[0].result;
          continue;
        }
      }
      record();
      while (!path.empty() && path.back().taken + 1 >= path.back().options.size()) path.pop_back();
      if (path.empty() || OverBudget()) break;
      ++path.back().taken;
      inputs = InputSchedule{};
      for (const Step& step : path) AddTap(inputs, step.options[step.taken].frame);
      state = path.back().options[path.back().taken].result;
    }
    const long long rollouts = out.rollouts;
    out = std::move(*furthest);
    out.rollouts = rollouts;
    out.won = out.run.outcome == LevelOutcome::Won;
    out.framesPlayed = framesPlayed_;
    return out;
  }

 private:
  /// Presses kept at each hold for going back to.
  static constexpr size_t kAlternatives = 3;

  struct Choice {
    long long frame;
    int window;
    LevelRunResult result;
  };

  bool OverBudget() const {
    return static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC > options_.budgetSeconds;
  }

  void AddTap(InputSchedule& s, long long frame) const {
    s.Press(frame, "Fire1");
    s.Release(frame + options_.tapFrames, "Fire1");
  }

  // Plays `prefix` (plus a tap at `press` when >= 0) until the next hold after `holdAfter`.
  LevelRunResult Roll(const InputSchedule& prefix, long long press, long long holdAfter) {
    LevelRunOptions run;
    run.level = options_.level;
    run.schedule = prefix;
    if (press >= 0) AddTap(run.schedule, press);
    run.stopWhenHeldAfter = holdAfter;
    run.storeInts = options_.storeInts;
    run.maxFrames = press >= 0 ? std::min(options_.maxFrames, press + options_.lookaheadFrames) : options_.maxFrames;
    MemoryStore scratch;
    LevelRunResult result = runner_.Run(run, scratch);
    framesPlayed_ += result.frames;
    return result;
  }

  // How good a try is: dying is worst; a win best; otherwise more counted entries, then being
  // held again (the next press can follow) over still flying when the try ran out, then the
  // nearest tracked object: a throw that flies over the next loop into a later one leaves an
  // entry behind that the ball can seldom go back for.
  using RankKey = std::tuple<bool, int, bool, int>;
  static std::optional<RankKey> Rank(const LevelRunResult& r) {
    if (r.outcome == LevelOutcome::Died) return std::nullopt;
    return RankKey{r.progress.won, r.progress.entries, r.outcome == LevelOutcome::Won || r.heldFrame >= 0,
                   -r.progress.heldOrdem};
  }

  // The presses that move on from where the ball is held now, best first: each the middle of a
  // run of consecutive press frames reaching the same result, at most kAlternatives of them.
  std::vector<Choice> NextPresses(const InputSchedule& prefix, const LevelRunResult& state, long long& rollouts) {
    const long long first = state.heldFrame + 1, last = state.heldFrame + options_.horizonFrames;
    struct Try {
      long long frame;
      LevelRunResult result;
    };
    std::vector<Try> tries;
    for (long long f = first; f <= last && !OverBudget(); f += options_.gridStep) {
      tries.push_back({f, Roll(prefix, f, f)});
      ++rollouts;
    }
    auto movesOn = [&](const std::optional<RankKey>& rank, const LevelRunResult& r) {
      return rank && std::get<2>(*rank) && r.progress > state.progress;
    };
    struct Run {
      RankKey rank;
      size_t start, length;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < tries.size();) {
      const auto rank = Rank(tries[i].result);
      size_t j = i + 1;
      while (j < tries.size() && Rank(tries[j].result) == rank) ++j;
      if (movesOn(rank, tries[i].result)) runs.push_back({*rank, i, j - i});
      i = j;
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
      return a.rank != b.rank ? a.rank > b.rank : a.length > b.length;
    });
    if (runs.size() > kAlternatives) runs.resize(kAlternatives);
    std::vector<Choice> out;
    for (const Run& run : runs) {
      const Try& chosen = tries[run.start + run.length / 2];
      // The run spans its first to its last try; widen by the frames between grid points that
      // still reach the same rank.
      long long lo = tries[run.start].frame, hi = tries[run.start + run.length - 1].frame;
      for (long long f = lo - 1; f > lo - options_.gridStep && f >= first; --f, ++rollouts)
        if (Rank(Roll(prefix, f, f)) == run.rank) lo = f; else break;
      for (long long f = hi + 1; f < hi + options_.gridStep && f <= last; ++f, ++rollouts)
        if (Rank(Roll(prefix, f, f)) == run.rank) hi = f; else break;
      out.push_back(Choice{chosen.frame, static_cast<int>(hi - lo + 1), chosen.result});
    }
    return out;
  }

  const LevelRunner& runner_;
  const AutoplayOptions& options_;
  std::clock_t start_;
  long long framesPlayed_ = 0;
};

}  // namespace

AutoplayResult Autoplay(const LevelRunner& runner, const AutoplayOptions& options) {
  return Search(runner, options).Run();
}

std::string AutoplayResultJson(int level, const AutoplayResult& result) {
  nlohmann::ordered_json out;
  out["level"] = level;
  out["won"] = result.won;
  out["inputs"] = nlohmann::json::parse(result.inputs.ToJson());
  out["presses"] = result.presses;
  out["level_time"] = result.run.levelTime;
  out["level_score"] = result.run.levelScore;
  out["windows"] = result.windows;
  out["rollouts"] = result.rollouts;
  // The level's scene name tells its theme; empty past the catalogue's last level.
  out["scene"] = level <= LEVEL::LastLevelNumber() ? LEVEL::GetLevelData(level).buildName : std::string();
  return out.dump();
}

}  // namespace gyre
