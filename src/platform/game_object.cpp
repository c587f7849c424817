/*
 * Keeps a scene object's components and activation in step with the hierarchy. SetActive and
 * OnParentChanged work out the effective state and pass it to PropagateActivation, which runs
 * component hooks only when that state differs from lastActive_, then descends to the children.
 */
#include "platform/game_object.h"

#include "platform/engine.h"

namespace gyre {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Runs before the hooks below, so a remembered "none" is dropped and a GetComponent inside Awake
  // can find the new component.
  ComponentsChanged();
  engine_.RegisterComponent(raw);
  if (built_ && activeInHierarchy()) {
    raw->RunAwake();
    raw->RunEnable();
  }
  return raw;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  engine_.ComponentsOfTypeChanged();
  if (built_) PropagateActivation(activeInHierarchy());
}

void GameObject::ComponentsChanged() {
  ++componentsVersion_;
  lookups_.clear();
  ++engine_.hierarchyVersion_;
  engine_.ComponentsOfTypeChanged();
}

void GameObject::OnParentChanged() {
  ++engine_.hierarchyVersion_;
  engine_.ComponentsOfTypeChanged();
  if (built_) PropagateActivation(activeInHierarchy());
}

void GameObject::PropagateActivation(bool nowActive) {
  // An object marked for destruction can still be switched off here, but not on again.
  if (destroyRequested_ && nowActive) return;
  if (lastActive_ != nowActive) {
    // Stored before the hooks run: a hook that calls SetActive re-enters this method, and the loop
    // below notices the nested change through this field.
    lastActive_ = nowActive;
    // Only the components there are now: a hook may add more. Components are appended and only
    // ever leave the list when the engine compacts, never inside a hook.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i].get();
      if (c->finished_) continue;
      if (nowActive) {
        c->RunAwake();
        if (!lastActive_) return;  // a hook deactivated us again
        c->RunEnable();
      } else {
        c->RunDisable();
      }
    }
    if (!nowActive)
      for (size_t i = 0; i < n; ++i) engine_.StopRoutinesOf(components_[i].get());
  }
  if (transform_.children().empty()) return;
  // Copy: a hook may reparent children.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) {
    GameObject& g = child->gameObject();
    if (g.built_) g.PropagateActivation(nowActive && g.activeSelf_);
  }
}

}  // namespace gyre
