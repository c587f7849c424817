#pragma once
// BalancoChallenge: the swing challenge. The ball starts on a platform next to a swing, with every
// loop hidden. Its first catch of the swing takes the platform and the help message away and
// shows the loops one after another. From then on, entering a loop hides all the others and
// counts one off the shared counter; leaving it brings back a random half of the loops a second
// later, each demanding the counter's value, some of them free. With the counter at zero every
// loop becomes a green last loop, so the next entry wins.
//
// Scene content: the counter's start value, the swing, the start platform, the help message's
// object and the spikes; every loop of the scene takes part.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class LevelLoop;
class LevelSwing;

class BalancoChallenge : public Component {
 public:
  /// Seconds over which the first reveal shows every loop, and before a reshow.
  static constexpr float kRevealSeconds = 1, kReshowDelay = 1;
  /// Share of the loops hidden at a reshow.
  static constexpr float kHiddenShare = 0.5f;
  /// Range of the share of shown loops made free at a reshow.
  static constexpr float kMinFreeShare = 0.3f, kMaxFreeShare = 0.5f;
  /// Colour of the loops once all of them are last loops.
  static constexpr Color kLastLoopColor{0, 1, 184.0f / 255.0f, 1};

  /// Entries still needed; its scene value is the number at the start.
  int globalEntradasNecessarias = 3;
  /// Every loop of the scene (first frame), shuffled at each reshow.
  std::vector<Ref<LevelLoop>> loops;
  Ref<LevelSwing> balanco;
  /// The starting platform's object (its colliders go off on the first catch).
  Ref<GameObject> startPlatformTranform;
  Ref<GameObject> helpMsgCanvas;
  Ref<GameObject> spikesTransform;

  /// The swing's first report (connecting or not): the start goes and the loops come.
  void OnFirstConnection(bool v);
  /// Every loop's report of the ball coming in (true) or going out (false).
  void EnterLoopEvent(bool v);
  /// Fisher–Yates from the end with a generator of its own (seeded from the clock on first use).
  template <typename T>
  std::vector<T>& Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(shuffleRng_);
      --n;
      std::swap(list[k], list[n]);
    }
    return list;
  }
  /// Seeds the shuffle's generator (the first frame seeds it from the engine's real clock).
  void SeedShuffle(std::uint32_t seed) { shuffleRng_.seed(seed); }
  Routine LoopReveal(float totalSeconds);
  Routine Reshow();

  void Start() override;

 private:
  std::mt19937 shuffleRng_;
  Connection firstConnection_;
};

}  // namespace gyre
