#pragma once
// The engine: owns the objects of the running scene and drives them.
//
// One frame, in order:
//  1. Systems poll input (pressed/released flags hold for the whole frame).
//  2. Physics phase, while 0.02 s of scaled time has accumulated (none at time scale 0, at most
//     `kMaxStepsPerFrame`): FixedUpdate on every component → the physics world steps and delivers
//     trigger and contact events → routines waiting for the next physics step resume.
//  3. Update, in creation order (Start first for components that have not started).
//  4. Routines resume: next frame, game-time and real-time waits that elapsed, conditions.
//  5. Tweens advance.
//  6. LateUpdate.
//  7. Systems draw and present.
//  8. Routines waiting for the end of the frame resume.
//  9. Deferred work: destroys (OnDisable then OnDestroy), delayed destroys that came due, and a
//     requested scene load (every object not kept across loads is destroyed; the new scene's
//     objects are created in file order, each active one's components get Awake then OnEnable;
//     then the scene-loaded hooks run).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace gyre {

class KeyValueStore;
class EngineSystem;
class TweenManager;
class ContentLibrary;
struct Settings;

struct EngineOptions {
  /// Real-time clock; null means the system's steady clock.
  RealClock* realClock = nullptr;
  /// UTC clock; null means the system clock.
  UtcClock* utcClock = nullptr;
  /// The persistent store; null means a fresh in-memory store.
  KeyValueStore* store = nullptr;
  /// Build settings; null means the defaults.
  const Settings* settings = nullptr;
  /// Scenes and templates; null means none (objects are built by code).
  ContentLibrary* content = nullptr;
};

class Engine {
 public:
  static constexpr int kMaxStepsPerFrame = 5;

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The live engine of this process, or nullptr: the newest one; when it goes, the one that was
  /// current before it is current again.
  static Engine* Current();

  // --- Time -------------------------------------------------------------------------------
  const Time& time() const { return time_; }
  void SetTimeScale(float s);
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  void SetVSyncCount(int n) { time_.vSyncCount = n; }
  void SetFixedDeltaTime(float dt) { time_.fixedDeltaTime = dt; }
  const RealClock& realClock() const { return *realClock_; }
  const UtcClock& utcClock() const { return *utcClock_; }

  // --- Services ---------------------------------------------------------------------------
  KeyValueStore& store() { return *store_; }
  const Settings& settings() const { return *settings_; }
  TweenManager& tweens() { return *tweens_; }
  ContentLibrary* content() const { return content_; }

  /// Per-engine state of a type the engine does not know (the game's level session, its
  /// events): made on first use, from `T(Engine&)` when T has that constructor, else `T()`;
  /// destroyed with the engine, after every object and system.
  template <typename T>
  T& State() {
    // Asked many times a frame: a short list compared by type identity before the map, whose
    // hash reads the type's whole name.
    const std::type_info* type = &typeid(T);
    for (const StateLookup& l : stateLookups_)
      if (l.type == type) return *static_cast<T*>(l.state);
    auto it = states_.find(std::type_index(*type));
    if (it == states_.end()) {
      std::shared_ptr<T> made;
      if constexpr (std::is_constructible_v<T, Engine&>)
        made = std::make_shared<T>(*this);
      else
        made = std::make_shared<T>();
      it = states_.emplace(std::type_index(*type), std::move(made)).first;
    }
    stateLookups_.push_back({type, it->second.get()});
    return *static_cast<T*>(it->second.get());
  }

  void AddSystem(std::unique_ptr<EngineSystem> system);
  /// The first system of type T, or nullptr (remembered per type: components ask every frame).
  template <typename T>
  T* GetSystem() const {
    const std::type_info* type = &typeid(T);
    for (const SystemLookup& l : systemLookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    systemLookups_.push_back({type, found});
    return found;
  }

  // --- Objects ----------------------------------------------------------------------------
  /// A new, live, active object at the root (or under `parent`).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// An object under construction: no lifecycle call runs until Build(root).
  GameObject* CreateUnbuilt(std::string name, Transform* parent = nullptr);
  /// Finishes construction of `root` and its hierarchy: the active objects' components get
  /// Awake and OnEnable, depth-first in hierarchy order.
  void Build(GameObject* root);
  /// Instantiates the template at a resource path ("Prefabs/Ball"); the copy is named after the
  /// template followed by "(Clone)". Logs an error and returns nullptr when it does not exist.
  GameObject* Instantiate(std::string_view templatePath, Vec2 position = {}, float rotation = 0,
                          Transform* parent = nullptr);
  /// Destroys at the end of the frame (or of the frame on which `delay` game seconds have passed).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  /// Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// First active object with this name, or nullptr.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    const std::vector<void*>& found = ComponentsOfType<T>(includeInactive);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    const std::vector<void*>& found = ComponentsOfType<T>(includeInactive);
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* t : found) out.push_back(static_cast<T*>(t));
    return out;
  }
  /// Every live object, in creation order.
  std::vector<GameObject*> AllObjects() const;
  size_t ObjectCount() const { return objects_.size(); }
  /// Changes whenever an object's parent changes, a component is added to or removed from any
  /// object, or an object is destroyed: what was looked up along a chain of parents still holds
  /// while it stays the same.
  unsigned long long hierarchyVersion() const { return hierarchyVersion_; }

  // --- Scenes -----------------------------------------------------------------------------
  /// Requests a load; it happens at the end of the frame. Unknown names log an error.
  void LoadScene(std::string_view name);
  /// Loads at once (start-up and tests): same steps as the end-of-frame load.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  /// The build's scene list, in build order.
  std::vector<std::string> BuildScenes() const;
  /// Runs after each scene load, with the scene's name.
  Event<const std::string&> onSceneLoaded;
  /// Runs just before the objects of the old scene are destroyed by a load.
  Event<const std::string&> onSceneUnloading;

  // --- Frames -----------------------------------------------------------------------------
  /// Runs one frame; the real delta is read from the real clock.
  void Frame();
  /// Headless: advances a manual real clock by 1/`targetFrameRate` and runs one frame.
  void StepHeadless(ManualRealClock& clock);

  // --- Application ------------------------------------------------------------------------
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  /// Sends OnApplicationQuit to every component, then destroys everything and flushes the store.
  void Shutdown();
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Routines (used through Component) --------------------------------------------------
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component* owner);
  size_t RunningRoutineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  struct RoutineSlot;
  struct PendingDestroy {
    Ref<GameObject> object;
    double dueTime;
  };

  // Every component of type T (as T*), live and, unless `includeInactive`, active and enabled, in
  // creation order. Scenes ask for the same types many times a frame and a failed dynamic_cast
  // compares type names, so the answer is kept until `scanVersion_` moves.
  template <typename T>
  const std::vector<void*>& ComponentsOfType(bool includeInactive) const {
    const std::type_info* type = &typeid(T);
    TypeScan* scan = nullptr;
    for (TypeScan& s : typeScans_)
      if (s.type == type && s.includeInactive == includeInactive) {
        scan = &s;
        break;
      }
    if (!scan) scan = &typeScans_.emplace_back(TypeScan{type, includeInactive, scanVersion_ - 1, {}});
    if (scan->version != scanVersion_) {
      scan->version = scanVersion_;
      scan->found.clear();
      // Whether a component casts to T depends on its dynamic type alone: each kind is cast once
      // in the process, whatever engine asks (Component::As).
      for (Component* c : components_)
        if (T* t = c->As<T>(); t && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
          scan->found.push_back(t);
    }
    return scan->found;
  }
  // Called whatever changes what ComponentsOfType finds: a component added or destroyed, enabled
  // or disabled, an object activated or deactivated, a parent changed.
  void ComponentsOfTypeChanged() { ++scanVersion_; }

  void RegisterComponent(Component* c);
  // Records whether `c` ticks now (after its enable, disable or destroy request).
  void NoteTicks(const Component& c) {
    if (c.slot_ >= ticks_.size()) return;
    const std::uint8_t on = c.live_ && !c.destroyed_;
    if (ticks_[c.slot_] == on) return;
    ticks_[c.slot_] = on;
    ++ticksVersion_;
  }
  // Gives the live components slots from 0 again once most slots belong to the dead.
  void RenumberTicks();
  // Starts `c` if it has not started (in the physics or update phase, as it comes up).
  void StartIfNeeded(Component& c);
  void ResumeRoutines(WaitKind phase);
  void Resume(RoutineSlot& slot);
  // The count of routines waiting for a physics step or for the end of the frame (null: other kinds).
  int* WaitersOf(WaitKind kind);
  // The slot's wait is over (resumed or stopped): it no longer counts among the waiters.
  void EndWait(RoutineSlot& slot);
  void FlushDeferred();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void UnloadSceneObjects();
  void Compact();

  // First member: the game's per-engine state outlives everything else the engine holds.
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  struct StateLookup {
    const std::type_info* type;
    void* state;  // a T* owned by states_ (states are never dropped before the engine goes)
  };
  std::vector<StateLookup> stateLookups_;
  Time time_;
  std::unique_ptr<RealClock> ownedRealClock_;
  std::unique_ptr<UtcClock> ownedUtcClock_;
  std::unique_ptr<KeyValueStore> ownedStore_;
  std::unique_ptr<Settings> ownedSettings_;
  RealClock* realClock_;
  UtcClock* utcClock_;
  KeyValueStore* store_;
  const Settings* settings_;
  ContentLibrary* content_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  struct SystemLookup {
    const std::type_info* type;
    void* found;  // a T* (null: none)
  };
  mutable std::vector<SystemLookup> systemLookups_;  // GetSystem's answers since systems_ changed

  // Per component slot: 1 while it is enabled (OnEnable ran, OnDisable has not) and not being
  // destroyed. Declared before the objects: it outlives them.
  std::vector<std::uint8_t> ticks_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // The components the physics phase visits, in creation order: those still to start and those
  // with a FixedUpdate of their own; the update phase's (those still to start and those with an
  // Update); those with a LateUpdate. Most components have only an Update: the physics phase,
  // run up to five times a frame, then walks a short list.
  // Each entry carries the component's slot in `ticks_`: the phases skip the components that
  // do not tick (those of inactive objects: menus and screens not shown) without reading them.
  struct Tick {
    Component* component;
    std::uint32_t slot;
  };
  // A phase's list and the entries of it that ticked when it was last gathered: most of a level's
  // components sit on hidden screens (one of about a hundred ticks in the physics phase), and a
  // phase walks only the gathered few while no component starts ticking.
  struct TickList {
    struct On {
      Component* component;
      std::uint32_t slot;
      std::uint32_t index;  // its place in `all`
    };
    std::vector<Tick> all;
    std::vector<On> on;
    unsigned long long gathered = ~0ull;  // ticksVersion_ when `on` was gathered
  };
  // Calls `visit` for each component of `list` that ticks, in order, as a walk of the whole list
  // checking each entry's tick would: entries added meanwhile wait for the next walk.
  template <typename Visit>
  void VisitTicking(TickList& list, Visit&& visit);
  TickList fixedTicking_;
  TickList updateTicking_;
  TickList lateTicking_;
  // Changes whenever a tick flag changes or a list changes: the gathered entries are then gathered again.
  unsigned long long ticksVersion_ = 0;
  bool pruneTicking_ = false;  // a component started that lacks a FixedUpdate or an Update
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineId nextRoutineId_ = 0;
  std::string activeScene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  double startReal_ = 0;
  double lastReal_ = 0;
  double physicsAccumulator_ = 0;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool needsCompact_ = false;   // objects or components died
  bool deadRoutines_ = false;   // only routines ended
  int physicsStepWaiters_ = 0;
  int endOfFrameWaiters_ = 0;
  // Moves whenever the owner of a routine may have died; `ownersChecked_` is its value when a
  // phase last looked at every routine's owner.
  unsigned long long ownersVersion_ = 0;
  unsigned long long ownersChecked_ = ~0ull;
  unsigned long long hierarchyVersion_ = 0;
  struct TypeScan {
    const std::type_info* type;
    bool includeInactive;
    unsigned long long version;  // the scanVersion_ `found` was made at
    std::vector<void*> found;    // T* of the components found
  };
  // The dynamic types of the components registered so far in the process (by any engine),
  // numbered in order of appearance: a batch of runs builds the same kinds in engine after engine.
  static std::uint32_t KindOf(const std::type_info& type);
  mutable std::vector<TypeScan> typeScans_;
  unsigned long long scanVersion_ = 0;
  Engine* previousCurrent_ = nullptr;
};

/// Shorthand for engine-owned singletons of the game: `Instance()` logs an error and gives
/// nullptr while none is alive.
template <typename T>
class Singleton {
 public:
  static T* Instance();
  static T* InstanceOrNull() { return instance_.Get(); }
  static void SetInstance(T* t) { instance_ = Ref<T>(t); }

 private:
  static inline Ref<T> instance_;
};

void LogMissingInstance(const char* typeName);

template <typename T>
T* Singleton<T>::Instance() {
  T* t = instance_.Get();
  if (!t) LogMissingInstance(typeid(T).name());
  return t;
}

}  // namespace gyre
