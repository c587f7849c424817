/*
 * Collects key, mouse and controller changes, live or scripted, and gives game code a steady view
 * of their edges for one frame. Changes that repeat the known state are dropped; real ones update
 * it and reach the virtual buttons, for physical inputs through index_. Edges gather in the
 * pending fields until BeginFrame moves them to the frame fields, where the Down and Up queries
 * read them, while the held queries read the current state directly. BeginFrame must therefore run
 * once per frame, after that frame's events and before the queries.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {
namespace {

// At 60 frames a second a step is 3 / 60 = 0.05, so an axis needs about 20 frames to go from 0 to
// 1.
constexpr float kAxisSpeed = 3.0f;     // units per second of real time, towards the raw value
constexpr float kStickDeadZone = 0.19f;
enum AxisIndex { kHorizontal = 0, kVertical = 1 };

// The axis index, or -1 for an unknown name.
int AxisOf(std::string_view name) {
  if (name == "Horizontal") return kHorizontal;
  if (name == "Vertical") return kVertical;
  return -1;
}

// Letters and digits are mapped by offset, so Key must keep A to Z and Alpha0 to Alpha9 unbroken
// and in order: SDLK_d is SDLK_a + 3 and gives Key::D.
Key KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

std::optional<MouseButton> MouseFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    default: return std::nullopt;
  }
}

float DeadZone(Sint16 raw) {
  // The negative end reaches -32768, which divides to just below -1, hence the clamp.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

// Open game controllers by joystick instance id, with what each holds.
struct InputSystem::Controllers {
  struct Pad {
    SDL_GameController* handle = nullptr;
    std::array<bool, static_cast<size_t>(PadButton::Count)> held{};
    std::array<float, 2> stick{};  // left stick x, y (up positive)
  };
  std::map<SDL_JoystickID, Pad> pads;

  ~Controllers() {
    // Quitting SDL's controller subsystem already closed every handle.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.handle);
  }
  bool AnyHeld(size_t button) const {
    return std::any_of(pads.begin(), pads.end(), [&](const auto& p) { return p.second.held[button]; });
  }
  // The stick pushed furthest wins, whichever way: 0.4 on one controller and -0.7 on another give
  // -0.7. With no controller the result is 0.
  float Stick(int axis) const {
    float best = 0;
    for (const auto& [id, pad] : pads)
      if (std::fabs(pad.stick[axis]) > std::fabs(best)) best = pad.stick[axis];
    return best;
  }
};

InputSystem::InputSystem(InputMap map) : map_(std::move(map)), controllers_(std::make_unique<Controllers>()) {
  RebuildIndex();
}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Of(const Engine& engine) { return engine.GetSystem<InputSystem>(); }

// --- Mapping -------------------------------------------------------------------------------

void InputSystem::SetMap(InputMap map) {
  map_ = std::move(map);
  RebuildIndex();
}

bool InputSystem::PhysicalHeld(PhysicalInput in) const {
  switch (in.kind) {
    case PhysicalInput::Kind::Key: return keyHeld_[static_cast<size_t>(in.code)];
    case PhysicalInput::Kind::Mouse: return mouseHeld_[static_cast<size_t>(in.code)];
    case PhysicalInput::Kind::Pad: return PadHeld(static_cast<size_t>(in.code));
  }
  return false;
}

// Buttons missing from the new map stay in buttons_ but count no physical input, so one held that
// way gets an up edge. If Space held Fire1 and the new map binds Fire1 to K, the count goes from 1
// to 0 and pending.up is set.
void InputSystem::RebuildIndex() {
  index_.clear();
  for (const auto& [name, inputs] : map_.buttons()) {
    ButtonState& b = buttons_[name];
    for (const PhysicalInput& in : inputs) {
      // Each distinct input gets one index entry. An input named twice for one button is listed
      // twice and also counted twice below, so its press and release still balance.
      auto it = std::find_if(index_.begin(), index_.end(), [&](const auto& e) { return e.first == in; });
      if (it == index_.end()) it = index_.insert(index_.end(), {in, {}});
      it->second.push_back(&b);
    }
  }
  // Buttons follow what is held now under the new mapping.
  for (auto& [name, b] : buttons_) {
    int held = 0;
    for (const PhysicalInput& in : map_.InputsOf(name)) held += PhysicalHeld(in);
    auto s = scheduledHeld_.find(name);
    held += s != scheduledHeld_.end() && s->second;
    // Edges compare the old count with the new one, so b.held may be overwritten only after both
    // tests.
    if (b.held == 0 && held > 0) b.pending.down = anyPending_ = true;
    if (b.held > 0 && held == 0) b.pending.up = anyPending_ = true;
    b.held = held;
  }
}

// Edges come from the count leaving or reaching 0. With Space and Return on one button: Space
// down, 0 to 1, sets down; Return down, 1 to 2, and Space up, 2 to 1, set nothing; Return up, 1 to
// 0, sets up. A release at 0 is ignored, which keeps the count from going negative.
void InputSystem::ChangeButton(ButtonState& b, bool pressed) {
  if (pressed) {
    if (b.held++ == 0) b.pending.down = anyPending_ = true;
  } else if (b.held > 0) {
    if (--b.held == 0) b.pending.up = anyPending_ = true;
  }
}

// Call this only when the input's state has really changed: the counts do not remember which input
// raised them, so a repeated press would leave a button held.
void InputSystem::ApplyPhysical(PhysicalInput input, bool pressed) {
  auto it = std::find_if(index_.begin(), index_.end(), [&](const auto& e) { return e.first == input; });
  if (it == index_.end()) return;
  for (ButtonState* b : it->second) ChangeButton(*b, pressed);
}

void InputSystem::ApplyKey(Key key, bool pressed) {
  const auto k = static_cast<size_t>(key);
  if (key == Key::Unknown || keyHeld_[k] == pressed) return;
  keyHeld_[k] = pressed;
  (pressed ? keyPending_[k].down : keyPending_[k].up) = true;
  ApplyPhysical({PhysicalInput::Kind::Key, static_cast<int>(key)}, pressed);
}

void InputSystem::ApplyMouse(MouseButton button, bool pressed, Vec2 position) {
  const auto m = static_cast<size_t>(button);
  pointer_ = position;
  if (mouseHeld_[m] == pressed) return;
  mouseHeld_[m] = pressed;
  (pressed ? mousePending_[m].down : mousePending_[m].up) = true;
  // Queued rather than flagged, so several clicks between two frames keep their order and
  // positions.
  if (button == MouseButton::Left) surfacePending_.push_back({pressed, position});
  ApplyPhysical({PhysicalInput::Kind::Mouse, static_cast<int>(button)}, pressed);
}

bool InputSystem::PadHeld(size_t button) const { return scheduledPad_[button] || controllers_->AnyHeld(button); }

void InputSystem::ApplyScheduledPad(PadButton button, bool pressed) {
  const auto b = static_cast<size_t>(button);
  // A button counts as one input across the schedule and the controllers. If a controller still
  // holds A when the schedule releases it, PadHeld stays true and the bound buttons see no change.
  const bool before = PadHeld(b);
  scheduledPad_[b] = pressed;
  if (PadHeld(b) != before) ApplyPhysical({PhysicalInput::Kind::Pad, static_cast<int>(b)}, pressed);
}

void InputSystem::ApplyScheduledButton(const std::string& button, bool pressed) {
  // A key or controller button by its settings name ("key:DownArrow", "pad:a") acts as that input
  // itself, so schedules also drive the navigation axes, the keys menus read and every button
  // bound to the input.
  if (button.starts_with("key:") || button.starts_with("pad:"))
    if (std::optional<PhysicalInput> physical = ParsePhysicalInput(button)) {
      if (physical->kind == PhysicalInput::Kind::Key) ApplyKey(static_cast<Key>(physical->code), pressed);
      else ApplyScheduledPad(static_cast<PadButton>(physical->code), pressed);
      return;
    }
  // Remembers the schedule's own hold, so it adds at most one to the button's count and
  // RebuildIndex can add it again. A name not seen before gets an entry here and in buttons_.
  bool& held = scheduledHeld_[button];
  if (held == pressed) return;
  held = pressed;
  ChangeButton(buttons_[button], pressed);
}

// --- Events --------------------------------------------------------------------------------

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat == 0) ApplyKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (auto b = MouseFromSdl(e.button.button))
        ApplyMouse(*b, e.type == SDL_MOUSEBUTTONDOWN,
                   {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, which is a device index; for the removal and input events below it is
      // the instance id, the key of pads.
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
      if (!gc) {
        Log::Warning(std::string("Input: could not open game controller: ") + SDL_GetError());
        break;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      if (controllers_->pads.count(id)) {
        SDL_GameControllerClose(gc);  // Already open: SDL reports controllers present at start twice.
        break;
      }
      controllers_->pads[id].handle = gc;
      Log::Info(std::string("Input: game controller connected: ") + (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_->pads.find(e.cdevice.which);
      if (it == controllers_->pads.end()) break;
      // Copied and erased first, so PadHeld below reports what the schedule and the other
      // controllers still hold; the handle is closed last.
      Controllers::Pad pad = it->second;
      controllers_->pads.erase(it);
      // Whatever the removed controller held is released.
      for (size_t b = 0; b < pad.held.size(); ++b)
        if (pad.held[b] && !PadHeld(b))
          ApplyPhysical({PhysicalInput::Kind::Pad, static_cast<int>(b)}, false);
      SDL_GameControllerClose(pad.handle);
      Log::Info("Input: game controller disconnected");
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = controllers_->pads.find(e.cbutton.which);
      // PadButton follows SDL's button numbering, so the number serves directly as the index;
      // buttons past DPadRight are dropped.
      const size_t b = e.cbutton.button;
      if (it == controllers_->pads.end() || b >= static_cast<size_t>(PadButton::Count)) break;
      const bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (it->second.held[b] == pressed) break;
      const bool before = PadHeld(b);
      it->second.held[b] = pressed;
      if (PadHeld(b) != before) ApplyPhysical({PhysicalInput::Kind::Pad, static_cast<int>(b)}, pressed);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = controllers_->pads.find(e.caxis.which);
      if (it == controllers_->pads.end()) break;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stick[kHorizontal] = DeadZone(e.caxis.value);
      // SDL reports down as positive, so the sign is flipped to make up positive.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stick[kVertical] = -DeadZone(e.caxis.value);
      break;
    }
    default: break;
  }
}

// Entries are consumed by a cursor that moves only forward until the next call here, which works
// because InputSchedule keeps them sorted by frame.
void InputSystem::SetSchedule(InputSchedule schedule, long long frameOffset) {
  schedule_ = std::move(schedule);
  scheduleOffset_ = frameOffset;
  scheduleNext_ = 0;
}

// --- The frame -----------------------------------------------------------------------------

void InputSystem::BeginFrame(Engine& engine) {
  // With an offset of 100, an entry for frame 5 applies when frameCount reaches 105. The schedule
  // runs before the pending edges are taken, so its presses show in this same frame.
  const long long frame = engine.time().frameCount;
  const auto& entries = schedule_.entries();
  // Entries already past when the schedule was set apply now rather than being lost.
  while (scheduleNext_ < entries.size() && entries[scheduleNext_].frame <= frame - scheduleOffset_) {
    const ScheduledInput& e = entries[scheduleNext_++];
    if (e.button == kPressSurface) ApplyMouse(MouseButton::Left, e.press, e.pointer.value_or(pointer_));
    else ApplyScheduledButton(e.button, e.press);
  }

  keyFrame_ = std::exchange(keyPending_, {});
  mouseFrame_ = std::exchange(mousePending_, {});
  // With no edge pending and none last frame, every button's edges stay clear.
  if (anyPending_ || anyButtonDown_ || anyButtonUp_) {
    // Last frame's flags are part of the test above so that a button pressed then has its down
    // edge cleared now, even when nothing new is pending.
    anyButtonDown_ = anyButtonUp_ = anyPending_ = false;
    for (auto& [name, b] : buttons_) {
      b.frame = std::exchange(b.pending, {});
      anyButtonDown_ = anyButtonDown_ || b.frame.down;
      anyButtonUp_ = anyButtonUp_ || b.frame.up;
    }
  }
  surface_ = std::exchange(surfacePending_, {});

  const float step = kAxisSpeed * engine.time().unscaledDeltaTime;
  for (int a = 0; a < 2; ++a) {
    const float raw = RawAxis(a);
    float& v = smoothed_[static_cast<size_t>(a)];
    // From 0.6 with a raw value of -1 and a step of 0.05, v becomes 0 and then -0.05. A raw value
    // of 0 makes the product 0, so letting go glides back instead of snapping.
    if (raw * v < 0) v = 0;  // Reversing snaps through the centre.
    v = MoveTowards(v, raw, step);
  }
}

// --- Queries -------------------------------------------------------------------------------

float InputSystem::RawAxis(int axis) const {
  auto held = [&](Key k) { return keyHeld_[static_cast<size_t>(k)]; };
  auto pad = [&](PadButton b) { return PadHeld(static_cast<size_t>(b)); };
  int digital = 0;
  if (axis == kHorizontal) {
    digital = (held(Key::RightArrow) || held(Key::D) || pad(PadButton::DPadRight)) -
              (held(Key::LeftArrow) || held(Key::A) || pad(PadButton::DPadLeft));
  } else {
    digital = (held(Key::UpArrow) || held(Key::W) || pad(PadButton::DPadUp)) -
              (held(Key::DownArrow) || held(Key::S) || pad(PadButton::DPadDown));
  }
  // Opposite directions held together cancel to 0, and the stick then decides, as it does when
  // nothing digital is held.
  return digital != 0 ? static_cast<float>(digital) : controllers_->Stick(axis);
}

bool InputSystem::GetButtonDown(std::string_view button) const {
  if (!anyButtonDown_) return false;
  auto it = buttons_.find(button);
  return it != buttons_.end() && it->second.frame.down;
}
bool InputSystem::GetButtonUp(std::string_view button) const {
  if (!anyButtonUp_) return false;
  auto it = buttons_.find(button);
  return it != buttons_.end() && it->second.frame.up;
}
// Reads the count as it stands, not a frame copy: after a tap that began and ended between two
// frames, GetButtonDown and GetButtonUp are true while this is false.
bool InputSystem::GetButton(std::string_view button) const {
  auto it = buttons_.find(button);
  return it != buttons_.end() && it->second.held > 0;
}

// Changes only in BeginFrame, while GetAxisRaw works out its value from the held inputs at each
// call.
float InputSystem::GetAxis(std::string_view axis) const {
  const int a = AxisOf(axis);
  return a >= 0 ? smoothed_[static_cast<size_t>(a)] : 0.0f;
}
float InputSystem::GetAxisRaw(std::string_view axis) const {
  const int a = AxisOf(axis);
  return a >= 0 ? RawAxis(a) : 0.0f;
}

bool InputSystem::GetKey(Key key) const { return keyHeld_[static_cast<size_t>(key)]; }
bool InputSystem::GetKeyDown(Key key) const { return keyFrame_[static_cast<size_t>(key)].down; }
bool InputSystem::GetKeyUp(Key key) const { return keyFrame_[static_cast<size_t>(key)].up; }
bool InputSystem::GetMouseButton(MouseButton b) const { return mouseHeld_[static_cast<size_t>(b)]; }
bool InputSystem::GetMouseButtonDown(MouseButton b) const { return mouseFrame_[static_cast<size_t>(b)].down; }
bool InputSystem::GetMouseButtonUp(MouseButton b) const { return mouseFrame_[static_cast<size_t>(b)].up; }
size_t InputSystem::ControllerCount() const { return controllers_->pads.size(); }

}  // namespace gyre
