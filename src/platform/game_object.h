#pragma once
// Scene objects: name, tag, layer, active flag, a transform and components. Owned by the Engine;
// hold them across frames with Ref<GameObject>.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace gyre {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;
  /// Activation runs creation/enable down the hierarchy; deactivation disables the components
  /// below, stops their routines and (through the colliders' disable) ends their contacts.
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  /// Adds a component; on a live active object it gets Awake and OnEnable at once.
  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    return static_cast<T*>(AddComponent(Component::Create<T>(std::forward<A>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  /// Room for `n` components in all (the content loader knows how many an object gets).
  void ReserveComponents(size_t n) { components_.reserve(n); }

  /// The first component of type T not being destroyed, or nullptr. Answers are remembered
  /// until the components change: UI layout asks the same objects the same questions every frame.
  template <typename T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = c->template As<T>()) {
          found = t;
          break;
        }
    lookups_.push_back({type, found});
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = c->template As<T>()) out.push_back(t);
    return out;
  }
  /// Searches this object, then its descendants depth-first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Changes whenever a component is added to this object or removed from it.
  unsigned long long componentsVersion() const { return componentsVersion_; }

  /// The template path this object was instantiated from ("" for scene objects).
  const std::string& templatePath() const { return templatePath_; }
  void SetTemplatePath(std::string p) { templatePath_ = std::move(p); }
  bool destroyRequested() const { return destroyRequested_; }
  bool keptAcrossLoads() const { return keptAcrossLoads_; }

  /// Called by Transform when the parent changes (activation may change with it).
  void OnParentChanged();

 private:
  friend class Engine;
  friend class Component;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  // Walks the hierarchy after an activation change.
  void PropagateActivation(bool nowActive);
  // A component was added, removed or marked for destruction.
  void ComponentsChanged();

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string templatePath_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool built_ = false;  // construction finished: lifecycle calls may run
  bool destroyRequested_ = false;
  bool keptAcrossLoads_ = false;
  bool lastActive_ = false;  // activeInHierarchy as last propagated
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  unsigned long long componentsVersion_ = 0;
  struct Lookup {
    const std::type_info* type;
    void* found;  // a T* (null: none)
  };
  mutable std::vector<Lookup> lookups_;  // GetComponent's answers since the components last changed
};

}  // namespace gyre
