#pragma once
// The loop that drives the engine in a window: each frame it pumps SDL events (window keys to the
// window, everything else to the input system and the event sinks), runs Engine::Frame and waits
// out the rest of the frame at the target frame rate (vertical synchronisation usually does).
// Physics keeps its 0.02 s steps whatever the frame rate: the engine accumulates them.
//
// Window events become application notifications: focus lost/gained → SendApplicationFocus,
// minimised/restored → SendApplicationPause; closing the window (or Engine::Quit) ends the loop
// and Run shuts the engine down (quit notifications, final destroys, the store flushed).
#include <vector>

union SDL_Event;

namespace gyre {

class Engine;
class Window;
class ManualRealClock;
class WindowEventSink;

class RealTimeLoop {
 public:
  /// With `virtualClock`, frames advance that clock by 1/targetFrameRate and run at once
  /// (screenshots and benchmarks are then independent of the machine's speed).
  RealTimeLoop(Engine& engine, Window& window, ManualRealClock* virtualClock = nullptr);

  void AddEventSink(WindowEventSink* sink) { sinks_.push_back(sink); }

  /// Handles every pending event; false once the window was closed or the engine asked to quit.
  bool PumpEvents();
  /// Handles one event (what PumpEvents does with each).
  void HandleEvent(const SDL_Event& event);
  /// Pumps events and runs one frame; false when the loop should end instead.
  bool Step();
  /// Runs frames until quit, or `maxFrames` frames when it is not negative, then shuts the engine
  /// down. Returns the number of frames run.
  long long Run(long long maxFrames = -1);

  bool quitRequested() const { return quit_; }

 private:
  void Pace();

  Engine& engine_;
  Window& window_;
  ManualRealClock* virtualClock_;
  std::vector<WindowEventSink*> sinks_;
  bool quit_ = false;
  bool minimised_ = false;
  unsigned long long frameStart_ = 0;
};

}  // namespace gyre
