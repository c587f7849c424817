/*
 * Runs a component's lifecycle hooks, each behind a flag that keeps it from running twice:
 * awoken_, live_, started_ and finished_. SetEnabled and the Run methods share these flags, and
 * routine calls are passed on to the engine with this component as owner.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !finished_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (owner_) engine().ComponentsOfTypeChanged();
  // Before the object is built and active only the flag changes; no hook runs.
  if (!owner_ || !owner_->built_ || !owner_->activeInHierarchy() || finished_) return;
  if (value) {
    if (!awoken_) RunAwake();
    RunEnable();
  } else {
    RunDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) { return engine().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { engine().StopRoutine(id); }
void Component::StopAllCoroutines() { engine().StopRoutinesOf(this); }

RoutineId Component::Invoke(std::function<void()> fn, double delay) {
  // The callback and delay are parameters, not captures: parameters are copied into the coroutine
  // frame, while captures would die with this lambda when Invoke returns.
  auto body = [](std::function<void()> f, double d) -> Routine {
    co_await WaitForSeconds(d);
    f();
  };
  return StartCoroutine(body(std::move(fn), delay));
}

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (live_ || !enabled_) return;
  live_ = true;
  engine().NoteTicks(*this);
  inEnable_ = true;
  OnEnable();
  inEnable_ = false;
}

void Component::RunDisable() {
  if (!live_) return;
  // Cleared before OnDisable runs, so a nested call from that hook returns at once.
  live_ = false;
  engine().NoteTicks(*this);
  OnDisable();
  enableConnections_.clear();
}

void Component::RunDestroy() {
  if (finished_) return;
  RunDisable();
  // OnDisable has already run by now if the component was live.
  if (awoken_) OnDestroy();
  finished_ = true;
  engine().ComponentsOfTypeChanged();
  awakeConnections_.clear();
  enableConnections_.clear();
  engine().StopRoutinesOf(this);
}

void Component::RunStartIfNeeded() {
  if (started_) return;
  started_ = true;
  Start();
}

}  // namespace gyre
