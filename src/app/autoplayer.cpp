#include "app/autoplayer.h"

#include <ctime>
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
    LevelRunResult state = Roll(out.inputs, -1, 0);
    ++out.rollouts;
    while (state.outcome != LevelOutcome::Won && state.heldFrame >= 0 && !OverBudget()) {
      std::optional<Choice> choice = NextPress(out.inputs, state, out.rollouts);
      if (!choice) break;
      AddTap(out.inputs, choice->frame);
      ++out.presses;
      out.windows.push_back(choice->window);
      state = choice->result;
    }
    out.won = state.outcome == LevelOutcome::Won;
    out.run = state;
    return out;
  }

 private:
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
  LevelRunResult Roll(const InputSchedule& prefix, long long press, long long holdAfter) const {
    LevelRunOptions run;
    run.level = options_.level;
    run.schedule = prefix;
    if (press >= 0) AddTap(run.schedule, press);
    run.stopWhenHeldAfter = holdAfter;
    run.storeInts = options_.storeInts;
    run.maxFrames = press >= 0 ? std::min(options_.maxFrames, press + options_.lookaheadFrames) : options_.maxFrames;
    MemoryStore scratch;
    return runner_.Run(run, scratch);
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

  std::optional<Choice> NextPress(const InputSchedule& prefix, const LevelRunResult& state, long long& rollouts) {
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
    // The best rank that moves on from where the ball is held now.
    std::optional<RankKey> best;
    for (const Try& t : tries) {
      auto rank = Rank(t.result);
      const bool held = rank && std::get<2>(*rank);
      if (held && t.result.progress > state.progress && (!best || *rank > *best)) best = rank;
    }
    if (!best) return std::nullopt;
    // The widest run of consecutive tries reaching it; its middle is the safest press.
    size_t bestStart = 0, bestLen = 0;
    for (size_t i = 0; i < tries.size();) {
      if (Rank(tries[i].result) != best) { ++i; continue; }
      size_t j = i;
      while (j < tries.size() && Rank(tries[j].result) == best) ++j;
      if (j - i > bestLen) { bestStart = i; bestLen = j - i; }
      i = j;
    }
    const Try& chosen = tries[bestStart + bestLen / 2];
    // The run spans its first to its last try; widen by the frames between grid points that
    // still reach the same rank.
    long long lo = tries[bestStart].frame, hi = tries[bestStart + bestLen - 1].frame;
    for (long long f = lo - 1; f > lo - options_.gridStep && f >= first; --f, ++rollouts)
      if (Rank(Roll(prefix, f, f)) == best) lo = f; else break;
    for (long long f = hi + 1; f < hi + options_.gridStep && f <= last; ++f, ++rollouts)
      if (Rank(Roll(prefix, f, f)) == best) hi = f; else break;
    return Choice{chosen.frame, static_cast<int>(hi - lo + 1), chosen.result};
  }

  const LevelRunner& runner_;
  const AutoplayOptions& options_;
  std::clock_t start_;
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
  return out.dump();
}

}  // namespace gyre
