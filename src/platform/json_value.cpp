/*
 * Moves values between JsonValue and the nlohmann tree, so the library does the parsing and
 * printing. Parse turns text into an ordered tree and copies it into JsonValue, and Dump makes the
 * opposite trip; the ordered tree keeps object members in sequence. Scalar reads and changes to a
 * container throw JsonError on the wrong kind, while looking into a value that is no container
 * just finds nothing.
 */
#include "platform/json_value.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace gyre {

namespace {

using ojson = nlohmann::ordered_json;

ojson ToLibrary(const JsonValue& v) {
  if (v.isNull()) return nullptr;
  if (v.isBool()) return v.AsBool();
  if (v.isInt()) return v.AsInt();
  if (v.isDouble()) return v.AsNumber();
  if (v.isString()) return v.AsString();
  if (v.isArray()) {
    ojson out = ojson::array();
    for (const JsonValue& item : v.Items()) out.push_back(ToLibrary(item));
    return out;
  }
  ojson out = ojson::object();
  const auto& names = v.Names();
  const auto& values = v.Items();
  // Assigning by key folds duplicates: members a=1, b=2, a=3 come out as a=3, b=2.
  for (size_t i = 0; i < names.size(); ++i) out[names[i]] = ToLibrary(values[i]);
  return out;
}

JsonValue FromLibrary(const ojson& j) {
  switch (j.type()) {
    case ojson::value_t::boolean: return JsonValue(j.get<bool>());
    case ojson::value_t::number_integer: return JsonValue(j.get<std::int64_t>());
    case ojson::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      // The parser stores non-negative integers as unsigned, so a plain 5 arrives here and becomes
      // a signed integer. From 9223372036854775808 up, the value no longer fits and becomes a
      // double, rounded to the nearest one.
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return JsonValue(static_cast<std::int64_t>(u));
      return JsonValue(static_cast<double>(u));
    }
    case ojson::value_t::number_float: return JsonValue(j.get<double>());
    case ojson::value_t::string: return JsonValue(j.get<std::string>());
    case ojson::value_t::array: {
      JsonValue out = JsonValue::Array();
      for (const ojson& item : j) out.Push(FromLibrary(item));
      return out;
    }
    case ojson::value_t::object: {
      JsonValue out = JsonValue::Object();
      for (const auto& [name, value] : j.items()) out.Add(name, FromLibrary(value));
      return out;
    }
    default: return JsonValue();
  }
}

// Never returns, so callers may read the variant or use a checked pointer right after it.
[[noreturn]] void WrongType(const char* wanted) { throw JsonError(std::string("JSON value is not ") + wanted); }

}  // namespace

// Goes through the shortest decimal text that reads back as the same float: 0.1f is held as 0.1,
// where plain widening would give 0.10000000149011612.
JsonValue::JsonValue(float f) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = static_cast<double>(f);
  if (ec == std::errc()) std::from_chars(buf, end, d);
  v_ = d;
}

JsonValue JsonValue::Array() {
  JsonValue v;
  v.v_ = ArrayItems{};
  return v;
}

JsonValue JsonValue::Object() {
  JsonValue v;
  v.v_ = ObjectMembers{};
  return v;
}

bool JsonValue::AsBool() const {
  if (!isBool()) WrongType("true or false");
  return std::get<bool>(v_);
}

std::int64_t JsonValue::AsInt() const {
  if (!isInt()) WrongType("an integer");
  return std::get<std::int64_t>(v_);
}

// Integers are accepted too, though beyond 2^53 they may be rounded. AsInt does not do the
// reverse: a double 3.0 throws there.
double JsonValue::AsNumber() const {
  if (isInt()) return static_cast<double>(std::get<std::int64_t>(v_));
  if (!isDouble()) WrongType("a number");
  return std::get<double>(v_);
}

const std::string& JsonValue::AsString() const {
  if (!isString()) WrongType("a text");
  return std::get<std::string>(v_);
}

// For an object these are the member values, index for index with Names().
const std::vector<JsonValue>& JsonValue::Items() const {
  static const std::vector<JsonValue> kNone;
  if (const auto* a = std::get_if<ArrayItems>(&v_)) return a->items;
  if (const auto* o = std::get_if<ObjectMembers>(&v_)) return o->values;
  return kNone;
}

const std::vector<std::string>& JsonValue::Names() const {
  static const std::vector<std::string> kNone;
  if (const auto* o = std::get_if<ObjectMembers>(&v_)) return o->names;
  return kNone;
}

const JsonValue* JsonValue::Member(std::string_view name) const {
  const auto* o = std::get_if<ObjectMembers>(&v_);
  if (!o) return nullptr;
  // A linear search, so the earliest of equal names wins. The pointer returned lasts only until
  // the object changes.
  for (size_t i = 0; i < o->names.size(); ++i)
    if (o->names[i] == name) return &o->values[i];
  return nullptr;
}

void JsonValue::Push(JsonValue item) {
  if (auto* a = std::get_if<ArrayItems>(&v_)) a->items.push_back(std::move(item));
  else WrongType("an array");
}

void JsonValue::Add(std::string name, JsonValue value) {
  auto* o = std::get_if<ObjectMembers>(&v_);
  if (!o) WrongType("an object");
  // Both lists grow together, keeping each name at its value's index; equal names are not merged.
  o->names.push_back(std::move(name));
  o->values.push_back(std::move(value));
}

// Compact, on one line. Invalid UTF-8 is written as the replacement character instead of making
// the library throw.
std::string JsonValue::Dump() const { return ToLibrary(*this).dump(-1, ' ', false, ojson::error_handler_t::replace); }

JsonValue JsonValue::Parse(std::string_view text) {
  try {
    return FromLibrary(ojson::parse(text.begin(), text.end()));
  } catch (const ojson::parse_error& e) {
    // The library's message quotes the text near the fault; only the offset is passed on.
    throw JsonError("JSON syntax error at byte " + std::to_string(e.byte));
  }
}

}  // namespace gyre
