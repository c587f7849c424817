#pragma once
// Frame and game time as components read it. Game time is scaled; real time is not.

namespace gyre {

struct Time {
  /// Game time in seconds: scaled time since start-up; inside the physics phase, the fixed-step time.
  double time = 0;
  /// Real seconds since start-up, unaffected by the time scale.
  double unscaledTime = 0;
  /// Scaled seconds of this frame (the fixed step inside the physics phase).
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  /// 0 stops game time, physics, scaled waits and scaled tweens.
  float timeScale = 1;
  /// Seconds of game time per physics step.
  float fixedDeltaTime = 0.02f;
  /// Game time at the start of the current physics step.
  double fixedTime = 0;
  long long frameCount = 0;
  bool inFixedTimeStep = false;
  int targetFrameRate = 60;
  int vSyncCount = 1;
  /// Longest real frame that counts: a stall longer than this is cut (no spiral of physics steps).
  float maximumDeltaTime = 0.1f;
};

}  // namespace gyre
