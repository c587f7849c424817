#pragma once
// A receiver of raw window events besides the input system (the UI's text entry, for one).
// The real-time loop hands it every SDL event before the frame that follows.
union SDL_Event;

namespace gyre {

class WindowEventSink {
 public:
  virtual ~WindowEventSink() = default;
  /// One event, on the main thread, between frames.
  virtual void HandleWindowEvent(const SDL_Event& event) = 0;
};

}  // namespace gyre
