#pragma once
// The input system: named virtual buttons, axes, keys, the pointer and the press surface, read by
// game code as `InputSystem::Of(engine)->GetButtonDown("Fire1")`.
//
// Events arrive between frames (the window loop forwards every SDL event to HandleEvent before it
// runs Engine::Frame) or from a schedule in headless runs; BeginFrame (phase 1) turns them into
// the pressed/released flags, which then hold for the whole frame. A press and release between
// two frames still gives one frame with both "down" and "up".
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine_system.h"
#include "platform/input/input_map.h"
#include "platform/input/input_schedule.h"
#include "platform/math.h"

// SDL's event type, declared here so game code never includes SDL.
union SDL_Event;

namespace gyre {

class Engine;

/// A primary-pointer press or release on the press surface this frame.
struct SurfaceEvent {
  bool down = true;  ///< press, or release
  Vec2 position;     ///< window pixels, origin top-left
};

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(InputMap map = InputMap::Defaults());
  ~InputSystem() override;

  /// The engine's input system, or nullptr when none was added (a search: cache it on creation).
  static InputSystem* Of(const Engine& engine);

  /// Takes one SDL event: keys, mouse buttons and motion, controller buttons and axes, controller
  /// hot-plug (opened on add, closed on removal). Others are ignored.
  void HandleEvent(const SDL_Event& event);
  /// Headless: entry frame f applies on the frame whose Time::frameCount is f + `frameOffset`
  /// (the first frame of an engine is frame 1). Replaces any earlier schedule.
  void SetSchedule(InputSchedule schedule, long long frameOffset = 0);
  /// Replaces the button mapping; buttons then follow the inputs held now.
  void SetMap(InputMap map);
  const InputMap& map() const { return map_; }

  void BeginFrame(Engine& engine) override;

  // --- Virtual buttons ---------------------------------------------------------------------
  /// Pressed during this frame.
  bool GetButtonDown(std::string_view button) const;
  /// Released during this frame.
  bool GetButtonUp(std::string_view button) const;
  /// Held now.
  bool GetButton(std::string_view button) const;

  // --- Axes ("Horizontal", "Vertical"; others read 0) --------------------------------------
  /// Smoothed value in [−1, 1]: moves towards the raw value at 3 units/s of real time, snapping to
  /// 0 first when the raw value reverses.
  float GetAxis(std::string_view axis) const;
  /// Unsmoothed value in [−1, 1]: −1/0/1 from keys, the stick's value past its dead zone otherwise.
  float GetAxisRaw(std::string_view axis) const;

  // --- Keys, mouse, pointer ----------------------------------------------------------------
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool GetMouseButton(MouseButton b) const;
  bool GetMouseButtonDown(MouseButton b) const;
  bool GetMouseButtonUp(MouseButton b) const;
  /// Pointer position in window pixels, origin top-left.
  Vec2 pointerPosition() const { return pointer_; }
  /// The primary pointer button's presses and releases this frame, in order: the UI system turns
  /// them into pointer down/up on the element under them.
  const std::vector<SurfaceEvent>& surfaceEvents() const { return surface_; }
  /// Number of game controllers open now.
  size_t ControllerCount() const;

 private:
  struct Edge {
    bool down = false, up = false;
  };
  struct Controllers;

  struct ButtonState {
    int held = 0;  // bound inputs held, plus one while a schedule holds it
    Edge pending, frame;
  };
  bool PhysicalHeld(PhysicalInput input) const;
  void ChangeButton(ButtonState& b, bool pressed);
  void ApplyPhysical(PhysicalInput input, bool pressed);
  void ApplyKey(Key key, bool pressed);
  void ApplyMouse(MouseButton button, bool pressed, Vec2 position);
  void ApplyScheduledButton(const std::string& button, bool pressed);
  /// Held by a schedule or on any open controller.
  bool PadHeld(size_t button) const;
  void ApplyScheduledPad(PadButton button, bool pressed);
  void RebuildIndex();
  float RawAxis(int axis) const;

  InputMap map_;
  // Per physical input: held now, and edges since the last BeginFrame (pending) / this frame.
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{};
  std::array<Edge, static_cast<size_t>(Key::Count)> keyPending_{}, keyFrame_{};
  std::array<bool, static_cast<size_t>(MouseButton::Count)> mouseHeld_{};
  std::array<Edge, static_cast<size_t>(MouseButton::Count)> mousePending_{}, mouseFrame_{};
  // Virtual buttons by name (map nodes stay put, so the index can point at them).
  std::map<std::string, ButtonState, std::less<>> buttons_;
  // Some button went down (up) this frame: on most frames none did, and the questions game code
  // asks every frame are answered without a search by name.
  bool anyButtonDown_ = false, anyButtonUp_ = false;
  bool anyPending_ = false;  // some button has an edge waiting for the next BeginFrame
  // Physical input → buttons bound to it.
  std::vector<std::pair<PhysicalInput, std::vector<ButtonState*>>> index_;
  std::map<std::string, bool, std::less<>> scheduledHeld_;
  std::array<bool, static_cast<size_t>(PadButton::Count)> scheduledPad_{};
  Vec2 pointer_;
  std::vector<SurfaceEvent> surfacePending_, surface_;
  std::array<float, 2> smoothed_{};
  InputSchedule schedule_;
  long long scheduleOffset_ = 0;
  size_t scheduleNext_ = 0;
  std::unique_ptr<Controllers> controllers_;
};

}  // namespace gyre
