#pragma once
// InfinityModeProgression: progress towards the endless mechanics. For now only the bar
// progress read by every game manager's first frame, which stays 0 until the challenge
// progression ships.
namespace gyre {

class InfinityModeProgression {
 public:
  InfinityModeProgression() = delete;

  /// Progress towards the next challenge level, in [0, 1]; 0 for now.
  static float levelBarProgress();
};

}  // namespace gyre
