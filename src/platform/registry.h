#pragma once
// The component registry: every component type that content can name is registered once, with
// the fields content may set and the methods content may bind to events. The scene loader sets
// fields by name from JSON; game code never parses JSON itself.
//
//   registry.Add<Loop>("Loop")
//       .Field("entradasNecessarias", &Loop::entradasNecessarias)
//       .Field("wall", &Loop::wall)            // Ref<T>: {"ref": "Wall", "component": "EdgeCollider2D"}
//       .Method("ShowLoop", &Loop::ShowLoop);  // bindable from content event lists
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"

namespace gyre {

class FieldContext;  // scene-loader state handed to field codecs (reference resolution, errors)

/// Converts one JSON value into a field of type M. Specialised in field_codec.h for the engine's
/// value types (bool, int, float, double, std::string, Vec2, Color, std::vector<X>, Ref<X>,
/// TemplateRef, Event<>, registered enums). Returns false and fills `error` on a bad value.
template <typename M>
struct FieldCodec {
  static bool Read(const nlohmann::json& value, M& out, FieldContext& ctx, std::string& error);
};

/// A field holding a template by resource path ("Prefabs/Ball").
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
};

struct FieldInfo {
  std::string name;
  /// Sets the field on `c` from `value`; false with `error` filled on a bad value.
  std::function<bool(Component& c, const nlohmann::json& value, FieldContext& ctx, std::string& error)> set;
};

struct ComponentTypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  /// Whether a component is of this type or derives from it (references naming a base type).
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::map<std::string, std::function<void(Component&)>, std::less<>> methods;

  const FieldInfo* FindField(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

template <typename T>
class ComponentType {
 public:
  explicit ComponentType(ComponentTypeInfo& info) : info_(info) {}

  /// A field of T or of one of its bases.
  template <typename M, typename Owner>
    requires std::is_base_of_v<Owner, T>
  ComponentType& Field(std::string name, M Owner::*member) {
    info_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& v, FieldContext& ctx,
                                                      std::string& err) {
                              return FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx, err);
                            }});
    return *this;
  }
  /// A field whose decoded value must also pass `check`: a callable taking the value and returning
  /// the empty string, or why the value is refused (see `Within` in field_codec.h).
  template <typename M, typename Check>
  ComponentType& Field(std::string name, M T::*member, Check check) {
    info_.fields.push_back({std::move(name), [member, check](Component& c, const nlohmann::json& v,
                                                             FieldContext& ctx, std::string& err) {
                              M value{};
                              if (!FieldCodec<M>::Read(v, value, ctx, err)) return false;
                              err = check(value);
                              if (!err.empty()) return false;
                              static_cast<T&>(c).*member = std::move(value);
                              return true;
                            }});
    return *this;
  }
  ComponentType& Method(std::string name, void (T::*fn)()) {
    info_.methods.emplace(std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
    return *this;
  }

 private:
  ComponentTypeInfo& info_;
};

class ComponentRegistry {
 public:
  template <typename T>
  ComponentType<T> Add(std::string name) {
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->create = []() -> std::unique_ptr<Component> { return Component::Create<T>(); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    ComponentTypeInfo& ref = *info;
    types_[std::move(name)] = std::move(info);
    return ComponentType<T>(ref);
  }
  const ComponentTypeInfo* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : types_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types_;
};

}  // namespace gyre
