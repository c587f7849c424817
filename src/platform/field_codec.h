#pragma once
// How content values become component fields. FieldCodec<M> (declared in registry.h) is
// specialised here for the engine's value types:
//   bool, int, std::int64_t, float, double   JSON booleans and numbers (integers must be whole)
//   std::string                              a JSON string
//   Vec2                                     [x, y]
//   Color                                    "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1
//   Rect                                     [x, y, w, h]
//   TemplateRef                              a resource path string ("Prefabs/Ball"); it must exist
//   std::vector<X>                           a JSON array of X
//   Ref<GameObject>                          {"ref": "Path/In/File"} or null
//   Ref<T> (T a component)                   {"ref": "Path", "component": "Type"} or null; "Type" (a
//                                            registered type, its derived types match too) may be left out
//   Event<Args...>                           [{"ref": "Path", "component": "Type", "method": "Go"}, ...]
//   registered enums                         the value's name ("UP"), see RegisterEnum
// References are resolved by the loader once every object of the file exists (FieldContext).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

/// A reference a field asks the loader to resolve after every object of its file exists.
struct RefRequest {
  /// "/"-separated object names from a root object of the same file (or of the template instance).
  std::string path;
  /// Registered component type to pick on the target (its derived types match too); empty picks
  /// the object itself (object refs) or its first component that `accepts` (component refs).
  std::string component;
  /// True for Ref<GameObject>: the target is the object, no component is looked up.
  bool wantsObject = false;
  /// Whether a component can be stored in the field (the field's C++ type).
  std::function<bool(const Component&)> accepts;
  /// Stores the resolved target: the object, and the component unless `wantsObject`.
  std::function<void(GameObject& object, Component* component)> assign;
};

/// Scene-loader state handed to field codecs: reference resolution and content look-ups.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// Queues `request`; the loader resolves it later, or reports it as dangling.
  virtual void RequestRef(RefRequest request) = 0;
  /// The registry of component types (bindable methods are looked up here).
  virtual const ComponentRegistry& registry() const = 0;
  /// Whether a template exists at the resource path ("Prefabs/Ball").
  virtual bool HasTemplate(std::string_view path) const = 0;
};

// Explicit specialisations for the plain value types (defined in field_codec.cpp).
template <> bool FieldCodec<bool>::Read(const nlohmann::json&, bool&, FieldContext&, std::string&);
template <> bool FieldCodec<int>::Read(const nlohmann::json&, int&, FieldContext&, std::string&);
template <> bool FieldCodec<std::int64_t>::Read(const nlohmann::json&, std::int64_t&, FieldContext&, std::string&);
template <> bool FieldCodec<float>::Read(const nlohmann::json&, float&, FieldContext&, std::string&);
template <> bool FieldCodec<double>::Read(const nlohmann::json&, double&, FieldContext&, std::string&);
template <> bool FieldCodec<std::string>::Read(const nlohmann::json&, std::string&, FieldContext&, std::string&);
template <> bool FieldCodec<Vec2>::Read(const nlohmann::json&, Vec2&, FieldContext&, std::string&);
template <> bool FieldCodec<Color>::Read(const nlohmann::json&, Color&, FieldContext&, std::string&);
template <> bool FieldCodec<Rect>::Read(const nlohmann::json&, Rect&, FieldContext&, std::string&);
template <> bool FieldCodec<TemplateRef>::Read(const nlohmann::json&, TemplateRef&, FieldContext&, std::string&);

/// A range check for number fields (float, Vec2 and lists of Vec2: every number), used as
/// `.Field("radius", &CircleCollider2D::radius_, Within{0, 1e4})`. Physics values beyond what the
/// engine can simulate are refused when content is read, never handed on.
struct Within {
  double lo;
  double hi;
  std::string operator()(float v) const;
  std::string operator()(const Vec2& v) const;
  std::string operator()(const std::vector<Vec2>& v) const;
};

namespace codec_detail {
// JSON access for the templates below, so that headers need only json_fwd.
/// The element count of an array; false with `error` when `v` is not an array.
bool ArraySize(const nlohmann::json& v, size_t& n, std::string& error);
const nlohmann::json& ArrayAt(const nlohmann::json& v, size_t i);
/// Reads {"ref", "component"}; `isNull` for a JSON null (an empty reference).
bool ReadRef(const nlohmann::json& v, bool wantsComponentKey, std::string& path, std::string& component,
             bool& isNull, std::string& error);
struct Call {
  std::string path, component, method;
};
/// Reads a list of bound calls and checks each method is registered.
bool ReadCalls(const nlohmann::json& v, const ComponentRegistry& registry, std::vector<Call>& out,
               std::string& error);
/// Reads an enum name against `names`; on success `index` is its position.
bool ReadEnumName(const nlohmann::json& v, const std::vector<std::string>& names, size_t& index,
                  std::string& error);
}  // namespace codec_detail

/// Names of an enum's values for content ("UP" → Dir::UP). Process-wide table per enum type,
/// filled by the Register*Components functions; registering again replaces it.
template <typename E>
  requires std::is_enum_v<E>
class EnumNames {
 public:
  static void Register(std::vector<std::pair<std::string, E>> entries) {
    Entries& t = Table();
    t.names.clear();
    t.values.clear();
    for (auto& [name, value] : entries) {
      t.names.push_back(std::move(name));
      t.values.push_back(value);
    }
  }
  static const std::vector<std::string>& Names() { return Table().names; }
  static const std::vector<E>& Values() { return Table().values; }

 private:
  struct Entries {
    std::vector<std::string> names;
    std::vector<E> values;
  };
  static Entries& Table() {
    static Entries table;
    return table;
  }
};

/// Registers the content names of enum E: RegisterEnum<Dir>({{"UP", Dir::UP}, ...}).
template <typename E>
void RegisterEnum(std::vector<std::pair<std::string, E>> entries) {
  EnumNames<E>::Register(std::move(entries));
}

template <typename E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static bool Read(const nlohmann::json& v, E& out, FieldContext&, std::string& error) {
    size_t index = 0;
    if (!codec_detail::ReadEnumName(v, EnumNames<E>::Names(), index, error)) return false;
    out = EnumNames<E>::Values()[index];
    return true;
  }
};

template <typename X>
struct FieldCodec<std::vector<X>> {
  static bool Read(const nlohmann::json& v, std::vector<X>& out, FieldContext& ctx, std::string& error) {
    size_t n = 0;
    if (!codec_detail::ArraySize(v, n, error)) return false;
    // Read into a fresh vector, moved in whole: deferred references keep pointing at its elements.
    std::vector<X> values(n);
    for (size_t i = 0; i < n; ++i) {
      if (!FieldCodec<X>::Read(codec_detail::ArrayAt(v, i), values[i], ctx, error)) {
        error = "element " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    out = std::move(values);
    return true;
  }
};

// References are read once (Decode, when the file is read) and queued again for every build
// (Apply): their targets exist only in the build.
template <>
struct FieldCodec<Ref<GameObject>> {
  struct Decoded {
    std::string path;
    bool isNull = false;
  };
  static bool Decode(const nlohmann::json& v, Decoded& out, FieldContext& ctx, std::string& error) {
    std::string component;
    if (!codec_detail::ReadRef(v, false, out.path, component, out.isNull, error)) return false;
    Ref<GameObject> scratch;
    Apply(out, scratch, ctx);
    return true;
  }
  static void Apply(const Decoded& d, Ref<GameObject>& out, FieldContext& ctx) {
    out = nullptr;
    if (d.isNull) return;
    RefRequest r;
    r.path = d.path;
    r.wantsObject = true;
    r.accepts = [](const Component&) { return true; };
    r.assign = [&out](GameObject& g, Component*) { out = Ref<GameObject>(&g); };
    ctx.RequestRef(std::move(r));
  }
  static bool Read(const nlohmann::json& v, Ref<GameObject>& out, FieldContext& ctx, std::string& error) {
    Decoded d;
    std::string component;
    if (!codec_detail::ReadRef(v, false, d.path, component, d.isNull, error)) return false;
    Apply(d, out, ctx);
    return true;
  }
};

template <typename T>
  requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  struct Decoded {
    std::string path, component;
    bool isNull = false;
  };
  static bool Decode(const nlohmann::json& v, Decoded& out, FieldContext& ctx, std::string& error) {
    if (!ReadChecked(v, out, ctx, error)) return false;
    Ref<T> scratch;
    Apply(out, scratch, ctx);
    return true;
  }
  static void Apply(const Decoded& d, Ref<T>& out, FieldContext& ctx) {
    out = nullptr;
    if (d.isNull) return;
    RefRequest r;
    r.path = d.path;
    r.component = d.component;
    // Any component is a Component: no cast to test (g++ warns that such a test is always true).
    r.accepts = [](const Component& c) {
      if constexpr (std::is_same_v<T, Component>) return true;
      else return c.As<T>() != nullptr;
    };
    r.assign = [&out](GameObject&, Component* c) { out = Ref<T>(c->As<T>()); };
    ctx.RequestRef(std::move(r));
  }
  static bool Read(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx, std::string& error) {
    Decoded d;
    if (!ReadChecked(v, d, ctx, error)) return false;
    Apply(d, out, ctx);
    return true;
  }

 private:
  static bool ReadChecked(const nlohmann::json& v, Decoded& d, FieldContext& ctx, std::string& error) {
    if (!codec_detail::ReadRef(v, true, d.path, d.component, d.isNull, error)) return false;
    if (!d.component.empty() && !ctx.registry().Find(d.component)) {
      error = "unknown component type " + d.component;
      return false;
    }
    return true;
  }
};

template <typename... Args>
struct FieldCodec<Event<Args...>> {
  /// The bound calls, their methods looked up.
  struct Decoded {
    struct Call {
      std::string path, component;
      std::function<void(Component&)> method;
    };
    std::vector<Call> calls;
  };
  static bool Decode(const nlohmann::json& v, Decoded& out, FieldContext& ctx, std::string& error) {
    if (!ReadCalls(v, out, ctx, error)) return false;
    Event<Args...> scratch;
    Apply(out, scratch, ctx);
    return true;
  }
  static void Apply(const Decoded& d, Event<Args...>& out, FieldContext& ctx) {
    out.Clear();  // Content replaces the bound calls (a template instance's "set" overrides them).
    for (const auto& call : d.calls) {
      RefRequest r;
      r.path = call.path;
      r.component = call.component;
      r.accepts = [](const Component&) { return true; };
      r.assign = [&out, method = call.method](GameObject&, Component* c) {
        out.Subscribe([target = Ref<Component>(c), method](Args...) {
          if (Component* p = target.Get()) method(*p);
        });
      };
      ctx.RequestRef(std::move(r));
    }
  }
  static bool Read(const nlohmann::json& v, Event<Args...>& out, FieldContext& ctx, std::string& error) {
    Decoded d;
    if (!ReadCalls(v, d, ctx, error)) return false;
    Apply(d, out, ctx);
    return true;
  }

 private:
  static bool ReadCalls(const nlohmann::json& v, Decoded& out, FieldContext& ctx, std::string& error) {
    std::vector<codec_detail::Call> calls;
    if (!codec_detail::ReadCalls(v, ctx.registry(), calls, error)) return false;
    for (auto& call : calls) {
      const ComponentTypeInfo* type = ctx.registry().Find(call.component);
      out.calls.push_back({std::move(call.path), std::move(call.component), type->methods.find(call.method)->second});
    }
    return true;
  }
};

}  // namespace gyre
