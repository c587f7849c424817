#pragma once
// The component registry: every component type that content can name is registered once, with
// the fields content may set and the methods content may bind to events. The scene loader sets
// fields by name from JSON; game code never parses JSON itself.
//
//   registry.Add<Loop>("Loop")
//       .Field("entradasNecessarias", &Loop::entradasNecessarias)
//       .Field("wall", &Loop::wall)            // Ref<T>: {"ref": "Wall", "component": "EdgeCollider2D"}
//       .Method("ShowLoop", &Loop::ShowLoop);  // bindable from content event lists
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

struct Vec2;
struct Color;
struct Rect;

/// Whether a field type is a plain value, holding no reference or binding: such a value is
/// decoded once when its file is read and copied into every component built from it.
template <typename M>
struct FieldIsPlainValue : std::bool_constant<std::is_arithmetic_v<M> || std::is_enum_v<M>> {};
template <> struct FieldIsPlainValue<std::string> : std::true_type {};
template <> struct FieldIsPlainValue<Vec2> : std::true_type {};
template <> struct FieldIsPlainValue<Color> : std::true_type {};
template <> struct FieldIsPlainValue<Rect> : std::true_type {};
template <> struct FieldIsPlainValue<TemplateRef> : std::true_type {};
template <typename X> struct FieldIsPlainValue<std::vector<X>> : FieldIsPlainValue<X> {};

/// Sets a field on a component from its content value (`value`, the field's JSON).
using FieldSetter = std::function<bool(Component& c, const nlohmann::json& value, FieldContext& ctx, std::string& error)>;

struct FieldInfo {
  std::string name;
  /// Sets the field on `c` from `value`; false with `error` filled on a bad value.
  FieldSetter set;
  /// Reads `value` once, queuing its references on `ctx` as `set` does, and returns what sets
  /// that value on a component: for a plain value (FieldIsPlainValue) the decoded value, copied
  /// in without reading `value` again; otherwise `set` (references need the built objects).
  /// Empty, with `error` filled, on a bad value.
  std::function<FieldSetter(const nlohmann::json& value, FieldContext& ctx, std::string& error)> decode;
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
    return Add<M>(std::move(name), [member](Component& c) -> M& { return static_cast<T&>(c).*member; }, NoCheck{});
  }
  /// A field whose decoded value must also pass `check`: a callable taking the value and returning
  /// the empty string, or why the value is refused (see `Within` in field_codec.h).
  template <typename M, typename Check>
  ComponentType& Field(std::string name, M T::*member, Check check) {
    // Decoded into a value of its own and stored only once it passes.
    FieldSetter set = [member, check](Component& c, const nlohmann::json& v, FieldContext& ctx, std::string& err) {
      M value{};
      if (!FieldCodec<M>::Read(v, value, ctx, err)) return false;
      err = check(value);
      if (!err.empty()) return false;
      static_cast<T&>(c).*member = std::move(value);
      return true;
    };
    info_.fields.push_back({std::move(name), set, Decoder<M>(set, [member](Component& c) -> M& {
                              return static_cast<T&>(c).*member;
                            }, check)});
    return *this;
  }
  ComponentType& Method(std::string name, void (T::*fn)()) {
    info_.methods.emplace(std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
    return *this;
  }

 private:
  // The check of a field without one: every decoded value passes.
  struct NoCheck {
    template <typename M>
    std::string operator()(const M&) const {
      return {};
    }
  };

  template <typename M, typename Member, typename Check>
  ComponentType& Add(std::string name, Member member, Check check) {
    FieldSetter set = [member](Component& c, const nlohmann::json& v, FieldContext& ctx, std::string& err) {
      return FieldCodec<M>::Read(v, member(c), ctx, err);
    };
    info_.fields.push_back({std::move(name), set, Decoder<M>(set, member, check)});
    return *this;
  }

  template <typename M, typename Member, typename Check>
  static auto Decoder(FieldSetter set, Member member, Check check) {
    return [set = std::move(set), member, check](const nlohmann::json& v, FieldContext& ctx,
                                                 std::string& err) -> FieldSetter {
      (void)member;  // only the decoded and plain-value forms below keep it
      // A codec with a decoded form (references) reads the value once; each build queues it again.
      if constexpr (requires { typename FieldCodec<M>::Decoded; } && std::is_same_v<Check, NoCheck>) {
        typename FieldCodec<M>::Decoded decoded;
        if (!FieldCodec<M>::Decode(v, decoded, ctx, err)) return {};
        return [member, decoded = std::move(decoded)](Component& c, const nlohmann::json&, FieldContext& ctx,
                                                      std::string&) {
          FieldCodec<M>::Apply(decoded, member(c), ctx);
          return true;
        };
      }
      M value{};
      if (!FieldCodec<M>::Read(v, value, ctx, err)) return {};
      err = check(value);
      if (!err.empty()) return {};
      if constexpr (FieldIsPlainValue<M>::value) {
        return [member, value = std::move(value)](Component& c, const nlohmann::json&, FieldContext&, std::string&) {
          member(c) = value;
          return true;
        };
      } else {
        return set;
      }
    };
  }

  ComponentTypeInfo& info_;
};

class ComponentRegistry {
 public:
  template <typename T>
  ComponentType<T> Add(std::string name) {
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->create = []() -> std::unique_ptr<Component> { return Component::Create<T>(); };
    info->isInstance = [](const Component& c) { return c.As<T>() != nullptr; };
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
