/*
 * Turns SDL events into engine calls and drives the frames. Run repeats Step, which drains the
 * event queue before its frame, so the frame sees the input that was pending. A quit seen while
 * pumping, from an event or from the engine, is latched in quit_ and keeps the next frame from
 * starting.
 */
#include "platform/window/real_time_loop.h"

#include <SDL2/SDL.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/window/window.h"
#include "platform/window/window_event_sink.h"

namespace gyre {

RealTimeLoop::RealTimeLoop(Engine& engine, Window& window, ManualRealClock* virtualClock)
    : engine_(engine), window_(window), virtualClock_(virtualClock) {}

void RealTimeLoop::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    quit_ = true;
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine_.SendApplicationFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        engine_.SendApplicationFocus(false);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        if (!minimised_) engine_.SendApplicationPause(true);
        minimised_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        // One return to the screen can bring several of these events, and SHOWN can come with no
        // minimise before it; the flag lets one resume through per pause.
        if (minimised_) engine_.SendApplicationPause(false);
        minimised_ = false;
        break;
      case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
      default:
        break;
    }
  }
  // A key the window consumes stops here. The window events above fall through, so the input
  // system and the sinks get them too.
  if (window_.HandleKey(e)) return;
  if (InputSystem* input = InputSystem::Of(engine_)) input->HandleEvent(e);
  for (WindowEventSink* sink : sinks_) sink->HandleWindowEvent(e);
}

bool RealTimeLoop::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (engine_.quitRequested()) quit_ = true;
  return !quit_;
}

bool RealTimeLoop::Step() {
  if (!PumpEvents()) return false;
  if (virtualClock_) {
    engine_.StepHeadless(*virtualClock_);
  } else {
    engine_.Frame();
    Pace();
  }
  return !engine_.quitRequested();
}

void RealTimeLoop::Pace() {
  // Vertical synchronisation normally holds the frame; this covers displays faster than the
  // target, drivers without it, and minimised windows (which do not present).
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  int fps = engine_.time().targetFrameRate;
  if (frameStart_ != 0 && fps > 0) {
    double elapsed = static_cast<double>(now - frameStart_) / static_cast<double>(freq);
    // At 60 fps with 10 ms gone, wait is 0.00667 s and the delay 6 ms: the cast drops the
    // fraction.
    double wait = 1.0 / fps - elapsed;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  // Read again after the delay, so that the next frame is measured from the end of this wait.
  frameStart_ = SDL_GetPerformanceCounter();
}

long long RealTimeLoop::Run(long long maxFrames) {
  long long frames = 0;
  while ((maxFrames < 0 || frames < maxFrames) && Step()) ++frames;
  engine_.Shutdown();
  return frames;
}

}  // namespace gyre
