#pragma once
// A JSON value for plain records, lists and maps (what the game writes to servers and saves):
// null, true/false, integers, doubles, texts, arrays and objects whose members keep their order.
// Parsing and writing go through the JSON library, which game code never includes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gyre {

/// Text that is not JSON. The message names the byte offset only, never the text itself (which
/// may hold secrets such as an analytics key).
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonValue {
 public:
  JsonValue() = default;  ///< null
  JsonValue(bool b) : v_(b) {}
  JsonValue(int i) : v_(static_cast<std::int64_t>(i)) {}
  JsonValue(std::int64_t i) : v_(i) {}
  /// A float is kept as the double with the float's shortest decimal form (33.2f writes 33.2).
  JsonValue(float f);
  JsonValue(double d) : v_(d) {}
  JsonValue(std::string s) : v_(std::move(s)) {}
  JsonValue(const char* s) : v_(std::string(s)) {}

  static JsonValue Array();
  static JsonValue Object();

  bool isNull() const { return v_.index() == 0; }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isDouble() const { return std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isArray() const { return std::holds_alternative<ArrayItems>(v_); }
  bool isObject() const { return std::holds_alternative<ObjectMembers>(v_); }

  /// Typed reads; each throws JsonError when the value has another type.
  bool AsBool() const;
  std::int64_t AsInt() const;
  /// An integer or a double, as a double.
  double AsNumber() const;
  const std::string& AsString() const;

  /// Array items or object values, in order (empty for other types).
  const std::vector<JsonValue>& Items() const;
  /// Object member names, in order (empty for other types).
  const std::vector<std::string>& Names() const;
  /// The member `name` of an object, or nullptr (also for other types).
  const JsonValue* Member(std::string_view name) const;

  /// Appends to an array.
  void Push(JsonValue item);
  /// Appends a member to an object (names are not checked for repeats).
  void Add(std::string name, JsonValue value);

  /// Compact UTF-8 JSON text; doubles keep their full value.
  std::string Dump() const;
  /// Throws JsonError on anything that is not one JSON value.
  static JsonValue Parse(std::string_view text);

 private:
  struct ArrayItems {
    std::vector<JsonValue> items;
  };
  struct ObjectMembers {
    std::vector<std::string> names;
    std::vector<JsonValue> values;
  };
  std::variant<std::monostate, bool, std::int64_t, double, std::string, ArrayItems, ObjectMembers> v_;
};

}  // namespace gyre
