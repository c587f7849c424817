/*
 * Runs the frame loop and owns what lives in it: objects with their components, coroutine
 * routines, systems and tweens. Frame reads the real clock and goes through fixed steps, updates,
 * routines, tweens, late updates, drawing and end-of-frame work in that order. Destroy and
 * LoadScene queue work that FlushDeferred carries out near the end of the frame, after which
 * Compact frees what died. Version counters (ticksVersion_, ownersVersion_) tell the walks over
 * components and routines when something has changed, so that a quiet frame can reuse earlier
 * results.
 */
#include "platform/engine.h"

#include <algorithm>
#include <typeinfo>

#include "platform/content.h"
#include "platform/engine_system.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace gyre {

namespace {
// The engine made last. Each engine remembers the one before it and puts it back when destroyed,
// so nested engines must end in reverse order of creation.
Engine* gCurrent = nullptr;
}

// One started coroutine and the state of its current wait. The slot owns the coroutine's frame
// until `dead` is set; after that the handle is dangling and the slot merely waits for Compact to
// erase it.
struct Engine::RoutineSlot {
  RoutineId id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  Ref<Component> ownerRef;
  long long waitFrame = 0;   // frame on which the current wait began
  double waitStart = 0;      // game or real time at which the current wait began
  // The current wait's kind and length, copied from the promise: the frame's phases check every
  // routine and so read only the slot, not the coroutine's frame.
  WaitKind waitKind = WaitKind::None;
  double waitSeconds = 0;
  // Set while the coroutine is executing. Its frame must not be destroyed then, so a stop asked
  // for meanwhile sets `stopped`, and Resume does the destroying once control is back.
  bool running = false;
  bool stopped = false;
  bool dead = false;
};

void LogMissingInstance(const char* typeName) {
  Log::Error(std::string("No live instance of ") + typeName);
}

Engine::Engine(EngineOptions o)
    : realClock_(o.realClock), utcClock_(o.utcClock), store_(o.store), settings_(o.settings),
      content_(o.content), tweens_(std::make_unique<TweenManager>()) {
  // Each service the caller leaves out gets a default owned by the engine. The raw pointer is the
  // one used from here on, whoever owns the object.
  if (!realClock_) { ownedRealClock_ = std::make_unique<SystemRealClock>(); realClock_ = ownedRealClock_.get(); }
  if (!utcClock_) { ownedUtcClock_ = std::make_unique<SystemUtcClock>(); utcClock_ = ownedUtcClock_.get(); }
  if (!store_) { ownedStore_ = std::make_unique<MemoryStore>(); store_ = ownedStore_.get(); }
  if (!settings_) { ownedSettings_ = std::make_unique<Settings>(); settings_ = ownedSettings_.get(); }
  // Frame measures from here, so the time before construction does not count in the first frame.
  startReal_ = lastReal_ = realClock_->Now();
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

Engine::~Engine() {
  // Destroy and quit hooks run in here, while the systems they may ask for still exist.
  Shutdown();
  systemLookups_.clear();
  systems_.clear();
  if (gCurrent == this) gCurrent = previousCurrent_;
}

Engine* Engine::Current() { return gCurrent; }

void Engine::SetTimeScale(float s) { time_.timeScale = std::max(0.0f, s); }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  // Cached lookups may hold an answer from before this system was there.
  systemLookups_.clear();
}

// --- Objects ---------------------------------------------------------------------------------

GameObject* Engine::CreateUnbuilt(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* g = objects_.back().get();
  if (parent) g->transform().SetParent(parent, false);
  return g;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  GameObject* g = CreateUnbuilt(std::move(name), parent);
  Build(g);
  return g;
}

void Engine::Build(GameObject* root) {
  // Mark the whole hierarchy built first so that a hook that looks at a sibling sees it ready.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->built_ = true;
    const auto& kids = g->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // One call on the root is enough once the flags are set, as activation spreads down from it.
  root->PropagateActivation(root->activeInHierarchy());
}

GameObject* Engine::Instantiate(std::string_view templatePath, Vec2 position, float rotation, Transform* parent) {
  if (!content_ || !content_->HasTemplate(templatePath)) {
    Log::Error("Template not found: " + std::string(templatePath));
    return nullptr;
  }
  return content_->InstantiateTemplate(*this, templatePath, position, rotation, parent);
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || !object->Alive()) return;
  // The delay is counted in game time, so it stands still while the time scale is 0. The Ref
  // notices if the object dies some other way first.
  pendingDestroys_.push_back({Ref<GameObject>(object), time_.time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component) {
  if (!component || !component->Alive() || component->destroyed_) return;
  // Takes effect for ticking at once, through NoteTicks, while the destroy hook waits for
  // FlushDeferred. The flag also makes a second Destroy of the same component do nothing.
  component->destroyed_ = true;
  NoteTicks(*component);
  component->gameObject().ComponentsChanged();
  pendingComponentDestroys_.push_back(Ref<Component>(component));
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* t = &object->transform();
  while (t->parent()) t = t->parent();
  // The root is marked because UnloadSceneObjects looks at roots alone and destroys their whole
  // subtree.
  t->gameObject().keptAcrossLoads_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->Alive() && o->built_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->Alive() && o->built_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->Alive() && o->built_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->Alive()) out.push_back(o.get());
  return out;
}

// Destroys a whole subtree at once, in passes: mark every object, disable every component, run the
// destroy hooks, then kill the objects. The memory stays until Compact, so pointers held by the
// callers up the stack remain readable.
void Engine::DestroyNow(GameObject* object) {
  if (!object || !object->Alive() || object->destroyRequested_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    subtree.push_back(g);
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  // Marked before any hook runs, so that a hook calling DestroyNow on an object of this subtree
  // returns at once instead of starting over.
  for (GameObject* g : subtree) g->destroyRequested_ = true;
  ++hierarchyVersion_;
  // Every component is disabled before the first is destroyed, so a disable hook can still use its
  // siblings.
  for (GameObject* g : subtree)
    for (auto& c : g->components_) c->RunDisable();
  for (GameObject* g : subtree)
    for (auto& c : g->components_) {
      c->destroyed_ = true;
      NoteTicks(*c);
      g->ComponentsChanged();
      c->RunDestroy();
      c->Kill();
    }
  // Detached from a surviving parent, which would otherwise keep a pointer to a freed child.
  object->transform().SetParent(nullptr, true);
  for (GameObject* g : subtree) g->Kill();
  needsCompact_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
  if (!c || !c->Alive()) return;
  c->RunDestroy();
  c->Kill();
  needsCompact_ = true;
}

void Engine::Compact() {
  // Routines end on many frames (most timed effects are routines); only their list is walked then.
  if (deadRoutines_) {
    deadRoutines_ = false;
    std::erase_if(routines_, [](auto& r) { return r->dead; });
  }
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Tells ResumeRoutines that owners may have died, so that its shortcut is not taken before the
  // routines have been checked again.
  ++ownersVersion_;
  // The component and tick lists hold raw pointers, and the tests read through them. They must be
  // cleaned before the components themselves are freed below.
  std::erase_if(components_, [](Component* c) { return !c->Alive(); });
  auto dead = [](const Tick& t) { return !t.component->Alive(); };
  std::erase_if(fixedTicking_.all, dead);
  std::erase_if(updateTicking_.all, dead);
  std::erase_if(lateTicking_.all, dead);
  ++ticksVersion_;
  // Slots are handed out by appending, so those of dead components pile up. With 100 live
  // components the renumbering starts above 1224 slots.
  if (ticks_.size() > 2 * components_.size() + 1024) RenumberTicks();
  for (auto& o : objects_)
    if (o->Alive() && std::erase_if(o->components_, [](auto& c) { return !c->Alive(); }) > 0) o->ComponentsChanged();
  // Children go before parents are freed: destroyed subtrees were detached whole.
  std::erase_if(objects_, [](auto& o) { return !o->Alive(); });
}

// --- Scenes ----------------------------------------------------------------------------------

void Engine::LoadScene(std::string_view name) {
  if (!content_ || !content_->HasScene(name)) {
    Log::Error("Scene not found: " + std::string(name));
    return;
  }
  // Takes effect in FlushDeferred, so the caller's objects survive the rest of the frame. A second
  // call before then replaces the first.
  pendingScene_ = std::string(name);
  hasPendingScene_ = true;
}

void Engine::UnloadSceneObjects() {
  onSceneUnloading.Invoke(activeScene_);
  // Collected first, because destroy hooks may create objects and so reallocate objects_ during a
  // walk.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o->Alive() && !o->transform().parent() && !o->keptAcrossLoads_) roots.push_back(o.get());
  for (GameObject* g : roots) DestroyNow(g);
  pendingDestroys_.clear();
  Compact();
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!content_ || !content_->HasScene(name)) {
    Log::Error("Scene not found: " + std::string(name));
    return false;
  }
  UnloadSceneObjects();
  // Set between unloading and building: listeners to the unloading event get the old name, and
  // hooks run by the build see the new one.
  activeScene_ = std::string(name);
  bool ok = content_->BuildScene(*this, name);
  onSceneLoaded.Invoke(activeScene_);
  return ok;
}

std::vector<std::string> Engine::BuildScenes() const {
  return content_ ? content_->SceneNames() : std::vector<std::string>{};
}

// --- Routines --------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Log::Warning("Routine not started: object '" + owner->gameObject().name() + "' is inactive");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = ++nextRoutineId_;
  // From here the slot owns the coroutine and must destroy it exactly once.
  slot->handle = routine.Release();
  slot->owner = owner;
  slot->ownerRef = Ref<Component>(owner);
  if (owner && !slot->ownerRef) ++ownersVersion_;  // started by a component already gone
  // The slot has its own allocation, so this pointer holds even when the coroutine starts further
  // routines and routines_ grows.
  RoutineSlot* s = slot.get();
  routines_.push_back(std::move(slot));
  RoutineId id = s->id;
  // Runs up to the first wait right away, so the routine may already be finished when its id is
  // returned.
  Resume(*s);
  return id;
}

// The counter for a kind of wait that has its own phase, or null for the kinds that are checked
// together after Update. Resume adds to it and EndWait takes away, so each way out of a wait must
// go through EndWait.
int* Engine::WaitersOf(WaitKind kind) {
  if (kind == WaitKind::PhysicsStep) return &physicsStepWaiters_;
  if (kind == WaitKind::EndOfFrame) return &endOfFrameWaiters_;
  return nullptr;
}

void Engine::EndWait(RoutineSlot& s) {
  if (int* waiters = WaitersOf(s.waitKind)) --*waiters;
  s.waitKind = WaitKind::None;
}

void Engine::Resume(RoutineSlot& s) {
  if (s.dead) return;
  EndWait(s);
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopped || s.handle.done()) {
    s.handle.destroy();
    s.dead = true;
    deadRoutines_ = true;
    return;
  }
  const WaitRequest& w = s.handle.promise().wait;
  s.waitFrame = time_.frameCount;
  // Real-time waits are measured on the unscaled clock, so they go on while the game is paused.
  s.waitStart = w.kind == WaitKind::RealSeconds ? time_.unscaledTime : time_.time;
  s.waitKind = w.kind;
  s.waitSeconds = w.seconds;
  if (int* waiters = WaitersOf(w.kind)) ++*waiters;
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& s : routines_)
    if (s->id == id && !s->dead) {
      // A routine stopping itself runs on to its next suspension, and Resume destroys it there.
      if (s->running) { s->stopped = true; return; }
      EndWait(*s);
      s->handle.destroy();
      s->dead = true;
      deadRoutines_ = true;
      return;
    }
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner && !s->dead) {
      if (s->running) { s->stopped = true; continue; }
      EndWait(*s);
      s->handle.destroy();
      s->dead = true;
      deadRoutines_ = true;
    }
}

size_t Engine::RunningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->dead; }));
}

void Engine::ResumeRoutines(WaitKind phase) {
  // The physics-step and end-of-frame phases resume only the few routines waiting for them. With
  // none waiting, a walk would only stop the routines of owners that died, and no component has
  // been destroyed (which leaves the engine to compact) since a walk last looked at every owner.
  const int* waiters = WaitersOf(phase);
  if (waiters && *waiters == 0 && !needsCompact_ && ownersVersion_ == ownersChecked_) return;
  // Read before the walk: an owner lost during it raises ownersVersion_ past this value, so the
  // next walk is not skipped.
  const unsigned long long owners = ownersVersion_;
  bool sawAll = true;
  // Routines started by those resumed here lie beyond n and are left for a later phase. Indexing
  // is needed because such starts may reallocate the vector.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot* s = routines_[i].get();
    if (s->running) sawAll = false;
    if (s->dead || s->running) continue;
    if (s->owner && !s->ownerRef) { StopRoutine(s->id); continue; }
    // Keeps a wait begun in this frame from ending in it. Physics-step waits do without this test,
    // as one frame can hold several steps.
    bool later = time_.frameCount > s->waitFrame;
    bool due = false;
    switch (phase) {
      case WaitKind::PhysicsStep: due = s->waitKind == WaitKind::PhysicsStep; break;
      case WaitKind::EndOfFrame: due = s->waitKind == WaitKind::EndOfFrame; break;
      default:
        switch (s->waitKind) {
          case WaitKind::NextFrame: due = later; break;
          // A wait of 0.5 s begun at 2.0 ends on the first later frame whose time reaches 2.5; the
          // small tolerance absorbs rounding in the summed times.
          case WaitKind::GameSeconds: due = later && time_.time >= s->waitStart + s->waitSeconds - 1e-9; break;
          case WaitKind::RealSeconds: due = later && time_.unscaledTime >= s->waitStart + s->waitSeconds - 1e-9; break;
          case WaitKind::Until: {
            // The condition stays in the coroutine's promise, as the slot copies just the kind and
            // the length.
            const WaitRequest& w = s->handle.promise().wait;
            due = later && w.until && w.until();
            break;
          }
          default: break;
        }
    }
    if (due) Resume(*s);
  }
  if (sawAll) ownersChecked_ = owners;
}

// --- Frames ----------------------------------------------------------------------------------

namespace {
std::unordered_map<const std::type_info*, std::uint32_t>& Kinds() {
  static std::unordered_map<const std::type_info*, std::uint32_t> kinds;
  return kinds;
}
}  // namespace

std::uint32_t Engine::KindOf(const std::type_info& type) {
  auto& kinds = Kinds();
  // Looked up first: emplace would make (and free) a node for every component registered.
  if (auto it = kinds.find(&type); it != kinds.end()) return it->second;
  // The size is read before the insertion, so kinds are numbered 0, 1, 2 and so on in the order
  // the types are first seen.
  return kinds.emplace(&type, static_cast<std::uint32_t>(kinds.size())).first->second;
}

void Engine::RegisterComponent(Component* c) {
  // typeid gives the derived type only once the object is fully constructed, so registration must
  // come after the constructor.
  c->kind_ = KindOf(typeid(*c));
  components_.push_back(c);
  ComponentsOfTypeChanged();
  c->slot_ = static_cast<std::uint32_t>(ticks_.size());
  ticks_.push_back(0);
  NoteTicks(*c);
  // Entered in both lists whatever its hooks, because either walk may be the one that starts the
  // component. Frame prunes the entries it does not need after Start. Late updates start nothing,
  // so that list takes just the components with the hook.
  fixedTicking_.all.push_back({c, c->slot_});
  updateTicking_.all.push_back({c, c->slot_});
  if (c->frameHooks_ & Component::kLateUpdateHook) lateTicking_.all.push_back({c, c->slot_});
  ++ticksVersion_;
}

// Gives the components consecutive slots again. The lists must already be free of dead components,
// since each entry fetches its new slot through its pointer.
void Engine::RenumberTicks() {
  ticks_.assign(components_.size(), 0);
  for (size_t i = 0; i < components_.size(); ++i) {
    components_[i]->slot_ = static_cast<std::uint32_t>(i);
    NoteTicks(*components_[i]);
  }
  for (auto* list : {&fixedTicking_, &updateTicking_, &lateTicking_})
    for (Tick& t : list->all) t.slot = t.component->slot_;
  ++ticksVersion_;
}

// Visits the components whose tick flag is set, in list order. The set is gathered again only
// after a version change; a component registered during the walk lies beyond n and waits for the
// next one.
template <typename Visit>
void Engine::VisitTicking(TickList& list, Visit&& visit) {
  const size_t n = list.all.size();
  if (list.gathered != ticksVersion_) {
    list.on.clear();
    for (size_t i = 0; i < n; ++i)
      if (ticks_[list.all[i].slot]) list.on.push_back({list.all[i].component, list.all[i].slot, static_cast<std::uint32_t>(i)});
    list.gathered = ticksVersion_;
  }
  const unsigned long long version = ticksVersion_;
  for (size_t j = 0; j < list.on.size(); ++j) {
    // A copy, since a visit may lead to `on` being rebuilt.
    const TickList::On t = list.on[j];
    if (ticks_[t.slot]) visit(*t.component);
    if (ticksVersion_ == version) continue;
    // A visit changed who ticks: the rest of the walk reads every entry's flag as it comes up.
    for (size_t i = t.index + 1; i < n; ++i)
      if (ticks_[list.all[i].slot]) visit(*list.all[i].component);
    return;
  }
}

void Engine::StartIfNeeded(Component& c) {
  if (c.started_) return;
  c.RunStartIfNeeded();
  constexpr std::uint8_t kTicks = Component::kFixedUpdateHook | Component::kUpdateHook;
  // A component lacking either hook has an entry it no longer needs now that it has started.
  if ((c.frameHooks_ & kTicks) != kTicks) pruneTicking_ = true;
}

void Engine::Frame() {
  double now = realClock_->Now();
  // A long stall, or a clock that went backwards, is limited to the range from 0 to
  // maximumDeltaTime. Unscaled time uses the same limited step.
  float dt = static_cast<float>(std::clamp(now - lastReal_, 0.0, static_cast<double>(time_.maximumDeltaTime)));
  lastReal_ = now;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  const float scaledDt = dt * time_.timeScale;
  const double frameTime = time_.time + scaledDt;

  for (auto& s : systems_) s->BeginFrame(*this);

  // Physics phase: game time reads the fixed-step time inside it.
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // Catches up in whole steps and carries the rest over: with steps of 0.02, a first frame of 0.05
  // runs two, and the remaining 0.01 counts towards the next frame. A time scale of 0 runs none.
  while (time_.timeScale > 0 && time_.fixedTime + fixed <= frameTime + 1e-9 && steps < kMaxStepsPerFrame) {
    time_.fixedTime += fixed;
    time_.time = time_.fixedTime;
    time_.deltaTime = static_cast<float>(fixed);
    time_.inFixedTimeStep = true;
    VisitTicking(fixedTicking_, [this](Component& c) {
      StartIfNeeded(c);
      // Tested after StartIfNeeded, because Start may have changed what the component is able to
      // do.
      if (c.live_ && (c.frameHooks_ & Component::kFixedUpdateHook)) c.FixedUpdate();
    });
    for (auto& s : systems_) s->PhysicsStep(*this, static_cast<float>(fixed));
    ResumeRoutines(WaitKind::PhysicsStep);
    time_.inFixedTimeStep = false;
    ++steps;
  }
  // With the step limit reached, the backlog is dropped except for one step. Otherwise slow frames
  // would pile up ever more physics work.
  if (steps == kMaxStepsPerFrame && time_.fixedTime + fixed <= frameTime) time_.fixedTime = frameTime - fixed;
  time_.time = frameTime;
  time_.deltaTime = scaledDt;

  VisitTicking(updateTicking_, [this](Component& c) {
    StartIfNeeded(c);
    if (c.live_ && (c.frameHooks_ & Component::kUpdateHook)) c.Update();
  });
  if (pruneTicking_) {
    // Done between walks, since erasing entries during one would shift the indices it relies on.
    pruneTicking_ = false;
    auto without = [](std::uint8_t hook) {
      return [hook](const Tick& t) { return t.component->started_ && !(t.component->frameHooks_ & hook); };
    };
    std::erase_if(fixedTicking_.all, without(Component::kFixedUpdateHook));
    std::erase_if(updateTicking_.all, without(Component::kUpdateHook));
    ++ticksVersion_;
  }
  // This phase also covers the timed and conditional waits.
  ResumeRoutines(WaitKind::NextFrame);
  tweens_->Update(scaledDt, dt);
  VisitTicking(lateTicking_, [](Component& c) {
    // A component created during this frame's updates has not started yet and gets its first
    // LateUpdate in a later frame.
    if (c.started_) c.LateUpdate();
  });
  for (auto& s : systems_) s->Draw(*this);
  ResumeRoutines(WaitKind::EndOfFrame);
  FlushDeferred();
  // Unscaled time keeps the store's schedule going while the game is paused.
  store_->Tick(time_.unscaledTime);
  for (auto& s : systems_) s->EndFrame(*this);
}

void Engine::StepHeadless(ManualRealClock& clock) {
  // The clock must be the one the engine was built with, or no time passes. A target of 60
  // advances it by 1/60 s; 0 or less counts as 1.
  clock.Advance(1.0 / std::max(1, time_.targetFrameRate));
  Frame();
}

void Engine::FlushDeferred() {
  // Repeat while destroy hooks queue further destroys.
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    // Moved out first, so that hooks can queue more destroys without disturbing this loop; the
    // next round takes those.
    auto comps = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& c : comps)
      if (Component* p = c.Get()) { DestroyComponentNow(p); any = true; }
    std::vector<PendingDestroy> later;
    auto objs = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& d : objs) {
      if (!d.object) continue;
      if (d.dueTime <= time_.time + 1e-9) { DestroyNow(d.object.Get()); any = true; }
      else later.push_back(d);
    }
    for (auto& d : later) pendingDestroys_.push_back(d);
    if (!any) break;
  }
  if (hasPendingScene_) {
    // Cleared before loading, so that a LoadScene called by the new scene's hooks stays queued for
    // the next flush.
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    LoadSceneNow(name);
  }
  Compact();
}

// --- Application -----------------------------------------------------------------------------

void Engine::SendApplicationPause(bool paused) {
  // Components added by a hook are not told of this change; the index stays valid if the vector
  // grows.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (components_[i]->awoken_ && !components_[i]->finished_) components_[i]->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (components_[i]->awoken_ && !components_[i]->finished_) components_[i]->OnApplicationFocus(focused);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set first, so that the destructor, or a hook that calls Shutdown, does not run it twice.
  shutDown_ = true;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (components_[i]->awoken_ && !components_[i]->finished_) components_[i]->OnApplicationQuit();
  // Objects kept across scene loads are included this time.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o->Alive() && !o->transform().parent()) roots.push_back(o.get());
  for (GameObject* g : roots) DestroyNow(g);
  Compact();
  tweens_->StopAll();
  // Comes last, so that values written by the quit and destroy hooks are saved too.
  store_->Save();
}

}  // namespace gyre
