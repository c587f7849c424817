#pragma once
// Timed routines as C++20 coroutines. A routine runs at once until its first wait, then resumes at
// the frame phase its wait names (see engine.h for the order of a frame):
//   co_await WaitForSeconds(s);          game time (stalls while the time scale is 0)
//   co_await WaitForSecondsRealtime(s);  real time (unaffected by the time scale)
//   co_await NextFrame();                the next frame's every-frame phase ("wait 0" too)
//   co_await EndOfFrame();               after drawing, this frame
//   co_await NextPhysicsStep();          after the next physics step
//   co_await WaitUntil(pred);            the first frame on which pred() is true
// A routine belongs to the component that started it and ends with that component's object
// (destroy or deactivation); disabling the component alone does not stop it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace gyre {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); h_ = o.h_; o.h_ = nullptr; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Hands the coroutine frame over to the scheduler.
  Handle Release() { Handle h = h_; h_ = nullptr; return h; }
  bool Valid() const { return static_cast<bool>(h_); }

 private:
  void Reset() { if (h_) { h_.destroy(); h_ = nullptr; } }
  Handle h_;
};

/// The awaitable behind every wait: it records the request in the routine's promise.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(double s) { return {{WaitKind::GameSeconds, s, {}}}; }
inline WaitAwaiter WaitForSecondsRealtime(double s) { return {{WaitKind::RealSeconds, s, {}}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter NextPhysicsStep() { return {{WaitKind::PhysicsStep, 0, {}}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {{WaitKind::Until, 0, std::move(pred)}}; }

/// Identifies a started routine so it can be stopped; 0 is none.
using RoutineId = unsigned long long;

}  // namespace gyre
