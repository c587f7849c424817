#include "app/autoplayer.h"

#include "core/level_catalogue.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/process/forked_batch.h"

namespace gyre {

namespace {

class Search {
 public:
  Search(const LevelRunner& runner, const AutoplayOptions& options)
      : runner_(runner), options_(options), start_(ProcessTreeCpuSeconds()) {}

  AutoplayResult Run() {
    AutoplayResult out;
    // Before the first press: wait for the first hold (or a level that needs no press).
    const LevelRunResult start = Roll({}, -1, 0, 0, out.rollouts);
    if (start.survivalLeft >= 0 && start.outcome != LevelOutcome::Won) return Survive(start);
    // A search that has tried every press it kept and still has time keeps twice as many at each
    // hold and starts over: the landings it passed over may leave the ball a spin that goes on.
    std::optional<AutoplayResult> furthest;
    for (alternatives_ = kAlternatives;; alternatives_ *= 2) {
      Descend(start, furthest, out.rollouts);
      if (furthest->run.outcome == LevelOutcome::Won || OverBudget() || alternatives_ >= kMostAlternatives) break;
    }
    const long long rollouts = out.rollouts;
    out = std::move(*furthest);
    out.rollouts = rollouts;
    out.won = out.run.outcome == LevelOutcome::Won;
    out.framesPlayed = framesPlayed_;
    return out;
  }

 private:
  // Depth first from `start`: the best press at each hold, and on a dead end the next best press
  // of the latest hold that has one left (a different landing leaves the ball a different spin).
  // Keeps in `furthest` the run that got furthest.
  void Descend(const LevelRunResult& start, std::optional<AutoplayResult>& furthest, long long& rollouts) {
    struct Step {
      std::vector<Choice> options;
      size_t taken = 0;
    };
    std::vector<Step> path;
    LevelRunResult state = start;
    InputSchedule inputs;
    auto record = [&] {
      if (furthest && !(state.progress > furthest->run.progress)) return;
      AutoplayResult r;
      r.inputs = inputs;
      for (const Step& step : path) {
        ++r.presses;
        r.windows.push_back(step.options[step.taken].window);
        r.holds.push_back(step.options[step.taken].hold);
      }
      r.run = state;
      furthest = std::move(r);
    };
    auto replayPath = [&] {
      inputs = InputSchedule{};
      for (const Step& step : path) AddPress(inputs, step.options[step.taken].frame, step.options[step.taken].hold);
    };
    while (true) {
      if (state.outcome == LevelOutcome::Won) {
        record();
        break;
      }
      if (state.heldFrame >= 0 && !OverBudget()) {
        std::vector<Choice> options = NextPresses(inputs, state, rollouts);
        if (!options.empty()) {
          path.push_back({std::move(options), 0});
          AddPress(inputs, path.back().options[0].frame, path.back().options[0].hold);
          state = path.back().options[0].result;
          continue;
        }
      }
      // A level that plays itself from here (a scripted ending) needs no further press.
      if (path.empty() && state.heldFrame >= 0 && state.outcome != LevelOutcome::Won) {
        LevelRunResult through = Roll(inputs, -1, 0, -1, rollouts);
        if (through.outcome == LevelOutcome::Won) {
          state = through;
          record();
          break;
        }
      }
      record();
      // A loop the ball has gone past with entries still owed keeps the last loop shut, and no
      // later press brings the ball back to it: only a press made before the ball got past it
      // can mend that, so the presses after it are given up at once.
      if (const int behind = LeftBehind(state); behind >= 0) {
        auto heldBefore = [&](size_t i) {
          return i == 0 ? start.progress.heldOrdem : path[i - 1].options[path[i - 1].taken].result.progress.heldOrdem;
        };
        while (!path.empty() && heldBefore(path.size() - 1) > behind) path.pop_back();
      }
      while (!path.empty() && path.back().taken + 1 >= path.back().options.size()) path.pop_back();
      if (path.empty() || OverBudget()) break;
      ++path.back().taken;
      replayPath();
      state = path.back().options[path.back().taken].result;
    }
  }
  /// Survival: frames of one decision, the grid of press times tried in it, how far past the
  /// decision each try looks, and how much less time left two tries may differ by and still
  /// count as the same outcome (a knife's hit gives back far more).
  static constexpr int kSurvivalSegment = 48, kSurvivalStep = 2, kSurvivalLookahead = 100;
  static constexpr float kSurvivalSameOutcome = 0.5f;

  // The knife challenge: the ball stays held in its loop and a tap reverses it, so no press
  // leads to a next hold. Segment by segment, take no press or the press whose try, played on
  // for a while, leaves the least time to survive (knives dodged); a press's window is the
  // number of press frames around it on the grid that do as well.
  AutoplayResult Survive(const LevelRunResult& start) {
    AutoplayResult out;
    out.rollouts = 1;
    InputSchedule inputs;
    long long t = std::max<long long>(start.heldFrame, 1);
    LevelRunResult best = start;
    auto score = [](const LevelRunResult& r) {
      if (r.outcome == LevelOutcome::Won) return -1.0f;
      if (r.outcome == LevelOutcome::Died) return 1e9f;
      return r.survivalLeft;
    };
    while (!OverBudget() && t < options_.maxFrames) {
      const long long horizon = std::min(options_.maxFrames, t + kSurvivalSegment + kSurvivalLookahead);
      // No press, then each press time of the segment, all played on from the segment's start.
      std::vector<long long> presses = {-1};
      for (long long f = t + 1; f <= t + kSurvivalSegment; f += kSurvivalStep) presses.push_back(f);
      std::vector<LevelRunOptions> runs;
      for (long long press : presses) {
        LevelRunOptions run;
        run.level = options_.level;
        run.schedule = inputs;
        if (press >= 0) AddPress(run.schedule, press, options_.tapFrames);
        run.storeInts = options_.storeInts;
        run.maxFrames = horizon;
        runs.push_back(std::move(run));
      }
      std::vector<LevelRunResult> played = RollAll(runs, out.rollouts);
      const LevelRunResult none = played[0];
      std::vector<std::pair<long long, LevelRunResult>> tries;
      for (size_t i = 1; i < presses.size(); ++i) tries.emplace_back(presses[i], std::move(played[i]));
      float bestScore = score(none);
      for (const auto& [f, r] : tries) bestScore = std::min(bestScore, score(r));
      if (bestScore < score(none) - kSurvivalSameOutcome) {
        // Of the presses that do as well as the best, the middle of the longest run of them: the
        // most forgiving press, and its window is that run.
        auto asGood = [&](size_t i) { return score(tries[i].second) <= bestScore + kSurvivalSameOutcome; };
        size_t runStart = 0, runLength = 0;
        for (size_t i = 0; i < tries.size();) {
          if (!asGood(i)) {
            ++i;
            continue;
          }
          size_t j = i;
          while (j < tries.size() && asGood(j)) ++j;
          if (j - i > runLength) {
            runStart = i;
            runLength = j - i;
          }
          i = j;
        }
        const size_t middle = runStart + runLength / 2;
        AddPress(inputs, tries[middle].first, options_.tapFrames);
        out.windows.push_back(static_cast<int>(runLength * kSurvivalStep));
        out.holds.push_back(options_.tapFrames);
        ++out.presses;
        best = tries[middle].second;
      } else {
        best = none;
      }
      if (best.outcome == LevelOutcome::Won || best.outcome == LevelOutcome::Died) break;
      t += kSurvivalSegment;
    }
    // The schedule played to its end, as the search found it.
    LevelRunOptions final;
    final.level = options_.level;
    final.schedule = inputs;
    final.storeInts = options_.storeInts;
    final.maxFrames = options_.maxFrames;
    out.run = RollAll({final}, out.rollouts)[0];
    out.inputs = inputs;
    out.won = out.run.outcome == LevelOutcome::Won;
    out.framesPlayed = framesPlayed_;
    return out;
  }

  /// Presses kept at each hold for going back to, at first and at most.
  static constexpr size_t kAlternatives = 3, kMostAlternatives = 12;

  struct Choice {
    long long frame;
    int hold;
    int window;
    LevelRunResult result;
  };

  // The tries' CPU counts too: they run in child processes, all ended by the time this is asked.
  bool OverBudget() const { return ProcessTreeCpuSeconds() - start_ > options_.budgetSeconds; }

  static void AddPress(InputSchedule& s, long long frame, int hold) {
    s.Press(frame, "Fire1");
    s.Release(frame + hold, "Fire1");
  }

  // A try of `prefix` (plus a press at `press` held `hold` frames, when >= 0) played until the
  // next hold after `holdAfter`.
  LevelRunOptions Try(const InputSchedule& prefix, long long press, int hold, long long holdAfter) const {
    LevelRunOptions run;
    run.level = options_.level;
    run.schedule = prefix;
    if (press >= 0) AddPress(run.schedule, press, hold);
    run.stopWhenHeldAfter = holdAfter;
    run.storeInts = options_.storeInts;
    run.maxFrames = press >= 0 ? std::min(options_.maxFrames, press + options_.lookaheadFrames) : options_.maxFrames;
    return run;
  }

  // Plays tries as fresh runs would, sharing the frames before each one's schedule departs from
  // the others' (LevelRunner::RunBatch); counts them as rollouts.
  std::vector<LevelRunResult> RollAll(const std::vector<LevelRunOptions>& runs, long long& rollouts) {
    std::vector<LevelRunResult> results = runner_.RunBatch(runs, options_.jobs);
    rollouts += static_cast<long long>(runs.size());
    for (const LevelRunResult& r : results) framesPlayed_ += r.frames;
    return results;
  }

  LevelRunResult Roll(const InputSchedule& prefix, long long press, int hold, long long holdAfter, long long& rollouts) {
    return RollAll({Try(prefix, press, hold, holdAfter)}, rollouts)[0];
  }

  // The earliest tracked loop still owed entries that the ball, held further on, has gone past
  // (−1: none).
  static int LeftBehind(const LevelRunResult& r) {
    int behind = -1;
    for (const UnenteredLoop& loop : r.unentered)
      if (loop.ordem >= 0 && loop.ordem < r.progress.heldOrdem && (behind < 0 || loop.ordem < behind))
        behind = loop.ordem;
    return behind;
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

  // The frame after which a try looks for the next hold: the press, or for a swing its release
  // (the ball hangs from the swing in between).
  static long long HoldAfter(const LevelRunResult& state, long long press, int hold) {
    return state.heldBySwing ? press + hold : press;
  }

  // The presses that move on from where the ball is held now, best first: each the middle of a
  // run of consecutive tries reaching the same result, at most alternatives_ of them.
  std::vector<Choice> NextPresses(const InputSchedule& prefix, const LevelRunResult& state, long long& rollouts) {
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
    struct Press {
      long long frame;
      int hold;
      LevelRunResult result;
    };
    // Rows of tries along the window's axis: for a tap one row over the press frames, for a
    // swing one row over the holds per press frame.
    std::vector<std::vector<Press>> rows;
    // Plays the presses given, all in one batch.
    auto rollAll = [&](const std::vector<std::pair<long long, int>>& presses) {
      std::vector<LevelRunOptions> runs;
      for (const auto& [f, h] : presses) runs.push_back(Try(prefix, f, h, HoldAfter(state, f, h)));
      std::vector<LevelRunResult> results = RollAll(runs, rollouts);
      std::vector<Press> out;
      for (size_t i = 0; i < presses.size(); ++i) out.push_back(Press{presses[i].first, presses[i].second, std::move(results[i])});
      return out;
    };
    {
      std::vector<std::pair<long long, int>> grid;
      for (long long f = first; f <= last; f += options_.gridStep)
        for (int h : holds) grid.emplace_back(f, h);
      std::vector<Press> played = rollAll(grid);
      // A row per press frame for a swing (over its holds), one row for a tap.
      const size_t perRow = swing ? holds.size() : played.size();
      for (size_t i = 0; i < played.size(); ++i) {
        if (i % perRow == 0) rows.emplace_back();
        rows.back().push_back(std::move(played[i]));
      }
    }
    auto movesOn = [&](const std::optional<RankKey>& rank, const LevelRunResult& r) {
      return rank && std::get<2>(*rank) && r.progress > state.progress;
    };
    struct Run {
      RankKey rank;
      size_t row, start, length;
    };
    std::vector<Run> runs;
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& row = rows[r];
      for (size_t i = 0; i < row.size();) {
        const auto rank = Rank(row[i].result);
        size_t j = i + 1;
        while (j < row.size() && Rank(row[j].result) == rank) ++j;
        if (movesOn(rank, row[i].result)) runs.push_back({*rank, r, i, j - i});
        i = j;
      }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
      return a.rank != b.rank ? a.rank > b.rank : a.length > b.length;
    });
    if (runs.size() > alternatives_) runs.resize(alternatives_);
    const long long axisFirst = swing ? 1 : first, axisLast = swing ? options_.swingHoldMax + step : last;
    auto axis = [&](const Press& t) { return swing ? static_cast<long long>(t.hold) : t.frame; };
    // Each run spans its first to its last try; it widens, a frame at a time from each end, by
    // the frames between grid points that still reach its rank. The next frame of every end
    // still widening is played in one batch.
    struct Edge {
      long long lo, hi;
      long long below, above;  // the next frames to try
      bool downOpen = true, upOpen = true;
    };
    std::vector<Edge> edges;
    for (const Run& run : runs) {
      const auto& row = rows[run.row];
      const long long lo = axis(row[run.start]), hi = axis(row[run.start + run.length - 1]);
      edges.push_back({lo, hi, lo - 1, hi + 1});
    }
    auto pressAt = [&](size_t r, long long at) {
      const Press& chosen = rows[runs[r].row][runs[r].start + runs[r].length / 2];
      return swing ? std::pair{chosen.frame, static_cast<int>(at)} : std::pair{at, chosen.hold};
    };
    while (true) {
      std::vector<std::pair<long long, int>> wave;
      std::vector<std::pair<size_t, bool>> owners;  // run, downwards
      for (size_t r = 0; r < edges.size(); ++r) {
        Edge& e = edges[r];
        e.downOpen = e.downOpen && e.below > e.lo - step && e.below >= axisFirst;
        e.upOpen = e.upOpen && e.above < e.hi + step && e.above <= axisLast;
        if (e.downOpen) {
          wave.push_back(pressAt(r, e.below));
          owners.emplace_back(r, true);
        }
        if (e.upOpen) {
          wave.push_back(pressAt(r, e.above));
          owners.emplace_back(r, false);
        }
      }
      if (wave.empty()) break;
      const std::vector<Press> played = rollAll(wave);
      for (size_t i = 0; i < played.size(); ++i) {
        const auto [r, down] = owners[i];
        Edge& e = edges[r];
        const bool reaches = Rank(played[i].result) == runs[r].rank;
        if (down) {
          if (reaches) e.lo = e.below--; else e.downOpen = false;
        } else {
          if (reaches) e.hi = e.above++; else e.upOpen = false;
        }
      }
    }
    std::vector<Choice> out;
    for (size_t r = 0; r < runs.size(); ++r) {
      const Press& chosen = rows[runs[r].row][runs[r].start + runs[r].length / 2];
      out.push_back(Choice{chosen.frame, chosen.hold, static_cast<int>(edges[r].hi - edges[r].lo + 1), chosen.result});
    }
    return out;
  }

  const LevelRunner& runner_;
  const AutoplayOptions& options_;
  double start_;
  long long framesPlayed_ = 0;
  size_t alternatives_ = kAlternatives;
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
