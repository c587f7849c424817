#pragma once
// Components: behaviour attached to a GameObject. The engine calls the virtual hooks below at
// fixed moments (full order in engine.h):
//   Awake        creation: once, when the object is first active (at once inside Instantiate/Load)
//   OnEnable     after Awake and whenever the component becomes enabled in an active object
//   Start        once, just before the component's first physics-step or every-frame call
//   FixedUpdate  every physics step (0.02 s of game time)
//   Update       every frame;   LateUpdate  every frame, after routines and tweens
//   OnTrigger*/OnCollision*  physics events, delivered after the physics step
//   OnApplicationPause/Focus/Quit  application notifications
//   OnDisable    when the component or its object stops being enabled/active, and before OnDestroy
//   OnDestroy    once, when the destroy takes effect (end of frame), only if Awake ran
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Enabling runs OnEnable (and Awake first if needed) when the object is active; disabling
  /// runs OnDisable. Routines keep running either way.
  void SetEnabled(bool value);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this component: it runs now until its first wait.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  /// Calls `fn` after `delay` seconds of game time (a routine of this component).
  RoutineId Invoke(std::function<void()> fn, double delay);

  /// Subscribes to `event` for as long as this component listens: a subscription made in Awake
  /// (or outside any hook) ends on destroy, one made in OnEnable ends on the next disable.
  template <typename... Args>
  void Listen(Event<Args...>& event, typename Event<Args...>::Listener fn) {
    (inEnable_ ? enableConnections_ : awakeConnections_).emplace_back(event, std::move(fn));
  }

  /// This component as a T (a type it is or derives from), or nullptr, as dynamic_cast gives.
  /// Whether it casts is remembered per dynamic type once an engine has registered the
  /// component: look-ups by type ask it of the same few kinds over and over, and a failed
  /// dynamic_cast compares type names.
  template <typename T>
  T* As() {
    if (kind_ == kNoKind) return dynamic_cast<T*>(this);
    std::vector<std::uint8_t>& casts = CastsTo<T>();
    if (kind_ >= casts.size()) casts.resize(kind_ + 1, kCastUnknown);
    std::uint8_t& cast = casts[kind_];
    if (cast == kCastFails) return nullptr;
    T* t = dynamic_cast<T*>(this);
    cast = t ? kCasts : kCastFails;
    return t;
  }
  template <typename T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  /// The registered type name (set by the engine when built from content; else empty).
  const std::string& typeName() const { return typeName_; }
  /// Called by the content loader when it creates the component from a registered type.
  void SetTypeName(std::string name) { typeName_ = std::move(name); }

  /// A new component of type T. The engine then skips the per-frame hooks (FixedUpdate, Update,
  /// LateUpdate) T does not override: a frame would otherwise visit every component of the
  /// scene three times to call empty ones.
  template <typename T, typename... A>
  static std::unique_ptr<T> Create(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->frameHooks_ = FrameHooksOf<T>();
    return c;
  }

  // Lifecycle hooks; overridden by game components.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  /// False when the type does not override OnCollisionStay2D (made by Create): the physics world
  /// then builds no stay for it.
  bool receivesCollisionStay() const { return frameHooks_ & kCollisionStayHook; }
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;

  // The per-frame hooks a type overrides, read from the types of their member pointers: one
  // still declared by Component alone is not overridden. One that cannot be named from here (not
  // public, or ambiguous) counts as overridden.
  // The collision stay counts as a per-frame hook: the physics world calls it every step for
  // every pair in contact, and builds the contact points for it first.
  enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kCollisionStayHook = 8 };
  static constexpr std::uint8_t kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kCollisionStayHook;
  template <typename Pointer>
  static constexpr bool Overrides(Pointer) {
    return !std::is_same_v<Pointer, void (Component::*)()> &&
           !std::is_same_v<Pointer, void (Component::*)(const Collision2D&)>;
  }
  template <typename T>
  static constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = kAllFrameHooks;
    if constexpr (requires { &T::FixedUpdate; })
      if (!Overrides(&T::FixedUpdate)) hooks &= ~kFixedUpdateHook;
    if constexpr (requires { &T::Update; })
      if (!Overrides(&T::Update)) hooks &= ~kUpdateHook;
    if constexpr (requires { &T::LateUpdate; })
      if (!Overrides(&T::LateUpdate)) hooks &= ~kLateUpdateHook;
    if constexpr (requires { &T::OnCollisionStay2D; })
      if (!Overrides(&T::OnCollisionStay2D)) hooks &= ~kCollisionStayHook;
    return hooks;
  }

  static constexpr std::uint32_t kNoKind = UINT32_MAX;  // not registered with an engine yet
  static constexpr std::uint8_t kCastUnknown = 0, kCastFails = 1, kCasts = 2;
  // Per dynamic type number (kind_): kCastUnknown, kCastFails or kCasts to T. The numbers are
  // the process's (Engine::KindOf): a batch of runs builds the same kinds engine after engine.
  template <typename T>
  static std::vector<std::uint8_t>& CastsTo() {
    static std::vector<std::uint8_t> casts;
    return casts;
  }

  // Driven by the engine.
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();
  void RunStartIfNeeded();

  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;       // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;  // destroy requested
  bool finished_ = false;   // OnDestroy ran
  bool inEnable_ = false;
  std::uint8_t frameHooks_ = kAllFrameHooks;  // what the engine calls each frame
  std::uint32_t slot_ = UINT32_MAX;            // the engine's record of whether it ticks
  std::uint32_t kind_ = kNoKind;               // the engine's number for its dynamic type
  std::vector<Connection> awakeConnections_;
  std::vector<Connection> enableConnections_;
};

}  // namespace gyre
