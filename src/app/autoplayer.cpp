#include "app/autoplayer.h"

#include "core/level_catalogue.h"

#include <ctime>
#include <optional>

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
    LevelRunResult state = Roll(out.inputs, -1, 0, 0);
    ++out.rollouts;
    while (state.outcome != LevelOutcome::Won && state.heldFrame >= 0 && !OverBudget()) {
      std::optional<Choice> choice = NextPress(out.inputs, state, out.rollouts);
      if (!choice) break;
      AddPress(out.inputs, choice->frame, choice->hold);
      ++out.presses;
      out.windows.push_back(choice->window);
      out.holds.push_back(choice->hold);
      state = choice->result;
    }
    out.won = state.outcome == LevelOutcome::Won;
    out.run = state;
    out.framesPlayed = framesPlayed_;
    return out;
  }

 private:
  struct Choice {
    long long frame;
    int hold;
    int window;
    LevelRunResult result;
  };

  bool OverBudget() const {
    return static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC > options_.budgetSeconds;
  }

  static void AddPress(InputSchedule& s, long long frame, int hold) {
    s.Press(frame, "Fire1");
    s.Release(frame + hold, "Fire1");
  }

  // Plays `prefix` (plus a press at `press` held `hold` frames, when >= 0) until the next hold
  // after `holdAfter`.
  LevelRunResult Roll(const InputSchedule& prefix, long long press, int hold, long long holdAfter) {
    LevelRunOptions run;
    run.level = options_.level;
    run.schedule = prefix;
    if (press >= 0) AddPress(run.schedule, press, hold);
    run.stopWhenHeldAfter = holdAfter;
    run.maxFrames = press >= 0 ? std::min(options_.maxFrames, press + options_.lookaheadFrames) : options_.maxFrames;
    MemoryStore scratch;
    LevelRunResult result = runner_.Run(run, scratch);
    framesPlayed_ += result.frames;
    return result;
  }

  // How good a try is: dying is worst; a win best; otherwise further progress, and being held
  // again (the next press can follow) over still flying when the try ran out.
  static std::optional<std::pair<LevelProgress, bool>> Rank(const LevelRunResult& r) {
    if (r.outcome == LevelOutcome::Died) return std::nullopt;
    return std::make_pair(r.progress, r.outcome == LevelOutcome::Won || r.heldFrame >= 0);
  }

  // The frame after which a try looks for the next hold: the press, or for a swing its release
  // (the ball hangs from the swing in between).
  static long long HoldAfter(const LevelRunResult& state, long long press, int hold) {
    return state.heldBySwing ? press + hold : press;
  }

  std::optional<Choice> NextPress(const InputSchedule& prefix, const LevelRunResult& state, long long& rollouts) {
    const bool swing = state.heldBySwing;
    const long long first = state.heldFrame + 1;
    const long long last = state.heldFrame + (swing ? options_.swingPressFrames : options_.horizonFrames);
    // The step of the window's axis: press frames for a tap, hold frames for a swing (where the
    // release is the moment that counts).
    const int step = swing ? options_.swingHoldStep : options_.gridStep;
    std::vector<int> holds;
    if (swing)
      for (int h = options_.swingHoldMin; h <= options_.swingHoldMax; h += options_.swingHoldStep) holds.push_back(h);
    else
      holds.push_back(options_.tapFrames);
    struct Try {
      long long frame;
      int hold;
      LevelRunResult result;
    };
    // Rows of tries along the window's axis: for a tap one row over the press frames, for a
    // swing one row over the holds per press frame.
    std::vector<std::vector<Try>> rows;
    auto roll = [&](long long f, int h) {
      ++rollouts;
      return Try{f, h, Roll(prefix, f, h, HoldAfter(state, f, h))};
    };
    if (swing) {
      for (long long f = first; f <= last && !OverBudget(); f += options_.gridStep) {
        rows.emplace_back();
        for (int h : holds) rows.back().push_back(roll(f, h));
      }
    } else {
      rows.emplace_back();
      for (long long f = first; f <= last && !OverBudget(); f += options_.gridStep) rows.back().push_back(roll(f, holds[0]));
    }
    // The best rank that moves on from where the ball is held now.
    std::optional<std::pair<LevelProgress, bool>> best;
    for (const auto& row : rows)
      for (const Try& t : row) {
        auto rank = Rank(t.result);
        if (rank && rank->second && (rank->first > state.progress) && (!best || *rank > *best)) best = rank;
      }
    if (!best) return std::nullopt;
    // The widest run of consecutive tries of a row reaching it; its middle is the safest choice.
    size_t bestRow = 0, bestStart = 0, bestLen = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& row = rows[r];
      for (size_t i = 0; i < row.size();) {
        if (Rank(row[i].result) != best) { ++i; continue; }
        size_t j = i;
        while (j < row.size() && Rank(row[j].result) == best) ++j;
        if (j - i > bestLen) { bestRow = r; bestStart = i; bestLen = j - i; }
        i = j;
      }
    }
    const auto& row = rows[bestRow];
    const Try& chosen = row[bestStart + bestLen / 2];
    // The run spans its first to its last try; widen by the frames between grid points that
    // still reach the same rank.
    auto reaches = [&](long long at) {
      const Try t = swing ? roll(chosen.frame, static_cast<int>(at)) : roll(at, chosen.hold);
      return Rank(t.result) == best;
    };
    const long long axisFirst = swing ? 1 : first, axisLast = swing ? options_.swingHoldMax + step : last;
    auto axis = [&](const Try& t) { return swing ? static_cast<long long>(t.hold) : t.frame; };
    long long lo = axis(row[bestStart]), hi = axis(row[bestStart + bestLen - 1]);
    for (long long v = lo - 1; v > lo - step && v >= axisFirst; --v)
      if (reaches(v)) lo = v; else break;
    for (long long v = hi + 1; v < hi + step && v <= axisLast; ++v)
      if (reaches(v)) hi = v; else break;
    return Choice{chosen.frame, chosen.hold, static_cast<int>(hi - lo + 1), chosen.result};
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
  out["holds"] = result.holds;
  return out.dump();
}

}  // namespace gyre
