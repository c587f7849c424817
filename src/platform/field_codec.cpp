/*
 * Turns JSON values into typed component fields, refusing what does not fit. The Read
 * specialisations check kind, size and range through the shared helpers and assign the target
 * last, so a refused value returns false with a message and leaves the field as it was. The
 * codec_detail functions do the JSON work for the header's templates, which queue references and
 * bound calls for the loader. The Within operators check numbers already read and return an empty
 * string for acceptance, the reason otherwise.
 */
#include "platform/field_codec.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace gyre {

using nlohmann::json;

namespace {

// The texts carry their own article because they are placed directly after "got " or "is " in
// messages, as in "expected a boolean, got a string". The default case takes the library's
// remaining kinds, such as binary.
const char* KindName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

std::string Expected(const char* what, const json& v) { return std::string("expected ") + what + ", got " + KindName(v); }

// Accepts a whole number however it is written: 3 and 3.0 pass, 3.5 is refused. The result stays a
// double so that the range test comes before the caller's cast; lo and hi are inclusive.
bool ReadWhole(const json& v, double lo, double hi, double& out, std::string& error) {
  if (!v.is_number()) { error = Expected("an integer", v); return false; }
  double d = v.get<double>();
  if (v.is_number_float() && d != std::floor(d)) { error = "expected an integer, got " + v.dump(); return false; }
  if (d < lo || d > hi) { error = "integer out of range: " + v.dump(); return false; }
  out = d;
  return true;
}

// Reads `n` numbers of an array of exactly one of the allowed sizes.
bool ReadNumbers(const json& v, std::initializer_list<size_t> sizes, float* out, size_t& n, const char* what,
                 std::string& error) {
  // The text in `what` names the accepted shape and is reused in each message, so it must agree
  // with `sizes`.
  if (!v.is_array()) { error = Expected(what, v); return false; }
  bool sizeOk = false;
  for (size_t s : sizes) sizeOk |= v.size() == s;
  if (!sizeOk) { error = std::string("expected ") + what + ", got an array of " + std::to_string(v.size()); return false; }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) { error = std::string("expected ") + what + ": element " + std::to_string(i) + " is " + KindName(v[i]); return false; }
    const double d = v[i].get<double>();
    // Tested as a double, before narrowing: 1e39 is finite as a double but above the largest float
    // (about 3.4e38), and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) { error = std::string("expected ") + what + ": element " + std::to_string(i) + " is not finite"; return false; }
    out[i] = static_cast<float>(d);
  }
  n = v.size();
  return true;
}

// Checks the whole string before Color::FromHex sees it: '#' with six digits (size 7) or eight
// (size 9). On false, `out` is unchanged.
bool ReadHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Starts at 1 to skip the '#'. The cast matters because isxdigit is undefined for negative char
  // values, which non-ASCII bytes can be.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  out = Color::FromHex(s.c_str());
  return true;
}

}  // namespace

// Strict: the numbers 0 and 1 are not taken as booleans.
template <>
bool FieldCodec<bool>::Read(const json& v, bool& out, FieldContext&, std::string& error) {
  if (!v.is_boolean()) { error = Expected("a boolean", v); return false; }
  out = v.get<bool>();
  return true;
}

template <>
bool FieldCodec<int>::Read(const json& v, int& out, FieldContext&, std::string& error) {
  double d = 0;
  // Both int limits are exact as doubles, so a value that passes is certain to fit the cast below.
  if (!ReadWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), d, error)) return false;
  out = static_cast<int>(d);
  return true;
}

// Integers are read directly, without going through a double, so they stay exact over the full
// 64-bit range. Only numbers written as floating point, such as 1e3, take the double path at the
// end; non-numbers also end there and get its error.
template <>
bool FieldCodec<std::int64_t>::Read(const json& v, std::int64_t& out, FieldContext&, std::string& error) {
  // Must come before is_number_integer, which is true for unsigned values as well. Without this
  // test 9223372036854775808 (2^63) would wrap to a negative number instead of being refused.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      error = "integer out of range: " + v.dump();
      return false;
    }
    out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<std::int64_t>();
    return true;
  }
  double d = 0;
  // ±2^53: whole doubles beyond that are not exact.
  if (!ReadWhole(v, -9007199254740992.0, 9007199254740992.0, d, error)) return false;
  out = static_cast<std::int64_t>(d);
  return true;
}

template <>
bool FieldCodec<float>::Read(const json& v, float& out, FieldContext&, std::string& error) {
  if (!v.is_number()) { error = Expected("a number", v); return false; }
  double d = v.get<double>();
  // The limit is checked on the double, since a cast beyond float's range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    error = "number out of range: " + v.dump();
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Integers are accepted too and converted; beyond 2^53 the conversion may round.
template <>
bool FieldCodec<double>::Read(const json& v, double& out, FieldContext&, std::string& error) {
  if (!v.is_number()) { error = Expected("a number", v); return false; }
  out = v.get<double>();
  return true;
}

template <>
bool FieldCodec<std::string>::Read(const json& v, std::string& out, FieldContext&, std::string& error) {
  if (!v.is_string()) { error = Expected("a string", v); return false; }
  out = v.get<std::string>();
  return true;
}

template <>
bool FieldCodec<Vec2>::Read(const json& v, Vec2& out, FieldContext&, std::string& error) {
  float f[2];
  size_t n = 0;
  if (!ReadNumbers(v, {2}, f, n, "[x, y]", error)) return false;
  out = {f[0], f[1]};
  return true;
}

template <>
bool FieldCodec<Color>::Read(const json& v, Color& out, FieldContext&, std::string& error) {
  // A string is only ever tried as hex; everything else goes to the array form and gets that
  // form's message.
  if (v.is_string()) {
    if (!ReadHexColor(v.get<std::string>(), out)) {
      error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump();
      return false;
    }
    return true;
  }
  // Alpha keeps its preset 1 when three numbers are given: [1, 0, 0] becomes {1, 0, 0, 1}.
  float f[4] = {1, 1, 1, 1};
  size_t n = 0;
  if (!ReadNumbers(v, {3, 4}, f, n, "a colour [r, g, b] or [r, g, b, a]", error)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

template <>
bool FieldCodec<Rect>::Read(const json& v, Rect& out, FieldContext&, std::string& error) {
  float f[4];
  size_t n = 0;
  if (!ReadNumbers(v, {4}, f, n, "[x, y, w, h]", error)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// Null clears the reference. A path is checked against the context at once, not queued as object
// references are, so an unknown template fails while the content is being read.
template <>
bool FieldCodec<TemplateRef>::Read(const json& v, TemplateRef& out, FieldContext& ctx, std::string& error) {
  if (v.is_null()) {
    out = {};
    return true;
  }
  if (!v.is_string()) { error = Expected("a template path", v); return false; }
  std::string path = v.get<std::string>();
  if (!ctx.HasTemplate(path)) { error = "unknown template " + path; return false; }
  out.path = std::move(path);
  return true;
}

namespace codec_detail {

bool ArraySize(const json& v, size_t& n, std::string& error) {
  if (!v.is_array()) { error = Expected("an array", v); return false; }
  n = v.size();
  return true;
}

// Does no bounds check: `i` must be below the count ArraySize gave for the same value.
const json& ArrayAt(const json& v, size_t i) { return v[i]; }

// Null succeeds with isNull set and nothing else written. Otherwise path and component are filled
// as their keys are met, so use them only after a true return. Both must be empty on entry,
// because an absent key leaves them as they were.
bool ReadRef(const json& v, bool wantsComponentKey, std::string& path, std::string& component, bool& isNull,
             std::string& error) {
  isNull = v.is_null();
  if (isNull) return true;
  const char* shape = wantsComponentKey ? "a reference {\"ref\": path, \"component\": type}" : "a reference {\"ref\": path}";
  if (!v.is_object()) { error = Expected(shape, v); return false; }
  for (auto& [key, value] : v.items()) {
    if (key == "ref") {
      if (!value.is_string() || value.get<std::string>().empty()) { error = "\"ref\" must be a non-empty path string"; return false; }
      // Without wantsComponentKey, a "component" key falls through to the unknown-key error below.
      path = value.get<std::string>();
    } else if (key == "component" && wantsComponentKey) {
      if (!value.is_string()) { error = "\"component\" must be a type name string"; return false; }
      component = value.get<std::string>();
    } else {
      error = "unknown key \"" + key + "\" in reference";
      return false;
    }
  }
  // An empty "ref" was refused in the loop, so this catches objects that lack the key, such as {}
  // or {"component": "X"}.
  if (path.empty()) { error = "reference without \"ref\""; return false; }
  return true;
}

// Checks each call against the registry, so that the event codec can look up type and method again
// without testing for null. Calls before a failing one stay in `out`; the caller drops its list on
// false. An empty array is valid and gives no calls.
bool ReadCalls(const json& v, const ComponentRegistry& registry, std::vector<Call>& out, std::string& error) {
  if (!v.is_array()) { error = Expected("a list of calls", v); return false; }
  for (size_t i = 0; i < v.size(); ++i) {
    const json& c = v[i];
    std::string at = "call " + std::to_string(i) + ": ";
    if (!c.is_object()) { error = at + Expected("{\"ref\", \"component\", \"method\"}", c); return false; }
    Call call;
    for (auto& [key, value] : c.items()) {
      // Selects the member the key fills; null marks an unknown key.
      std::string* dst = key == "ref" ? &call.path : key == "component" ? &call.component
                                                       : key == "method"  ? &call.method : nullptr;
      if (!dst) { error = at + "unknown key \"" + key + "\""; return false; }
      if (!value.is_string()) { error = at + "\"" + key + "\" must be a string"; return false; }
      *dst = value.get<std::string>();
    }
    // One test covers both missing keys and empty strings, since a fresh Call starts with empty
    // members.
    if (call.path.empty() || call.component.empty() || call.method.empty()) {
      error = at + "needs \"ref\", \"component\" and \"method\"";
      return false;
    }
    const ComponentTypeInfo* type = registry.Find(call.component);
    if (!type) { error = at + "unknown component type " + call.component; return false; }
    if (type->methods.find(call.method) == type->methods.end()) {
      error = at + "component " + call.component + " has no method " + call.method;
      return false;
    }
    out.push_back(std::move(call));
  }
  return true;
}

// Matching is exact, including case, and the first equal name wins. The index is also used on the
// enum's parallel list of values, so `names` must keep the registered order.
bool ReadEnumName(const json& v, const std::vector<std::string>& names, size_t& index, std::string& error) {
  if (!v.is_string()) { error = Expected("a name", v); return false; }
  const std::string s = v.get<std::string>();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == s) {
      index = i;
      return true;
    }
  // Lists the accepted names for the author of the content, for example "UP, DOWN". With no names
  // registered, each string is refused and the list is empty.
  std::string list;
  for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
  error = "unknown value \"" + s + "\" (expected one of: " + list + ")";
  return false;
}

}  // namespace codec_detail

}  // namespace gyre

namespace gyre {

namespace {
// Stream formatting keeps messages short, with six significant digits: 10000 stays "10000", while
// 1234567 becomes "1.23457e+06".
std::string Number(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}
}  // namespace

// Both bounds are inclusive. With Within{0, 1e4}, 10000 passes and -1 gives "out of range: -1 is
// not within 0 to 10000". NaN and infinities are refused whatever the bounds are.
std::string Within::operator()(float v) const {
  if (std::isfinite(v) && v >= lo && v <= hi) return "";
  return "out of range: " + Number(v) + " is not within " + Number(lo) + " to " + Number(hi);
}

// y is checked only once x has passed, so at most one number is reported.
std::string Within::operator()(const Vec2& v) const {
  std::string why = (*this)(v.x);
  return why.empty() ? (*this)(v.y) : why;
}

// Stops at the first bad element and puts its zero-based index before the reason; an empty list
// passes.
std::string Within::operator()(const std::vector<Vec2>& v) const {
  for (size_t i = 0; i < v.size(); ++i) {
    std::string why = (*this)(v[i]);
    if (!why.empty()) return "element " + std::to_string(i) + ": " + why;
  }
  return "";
}

}  // namespace gyre
