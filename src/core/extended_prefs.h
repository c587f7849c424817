#pragma once
// Booleans and 64-bit integers on top of the store's int keys. A boolean is 1 or 0; a 64-bit
// value is its low half under key + "_lowBits" and its high half under key + "_highBits", each
// the half's bits as a signed 32-bit int.
#include <cstdint>
#include <string_view>

namespace gyre {

class KeyValueStore;

class ExtendedPrefs {
 public:
  ExtendedPrefs() = delete;

  /// Stores 1 or 0; false when the store failed (the failure is swallowed).
  static bool SetBool(KeyValueStore& store, std::string_view name, bool value);
  /// True only for a stored 1; `defaultValue` when absent.
  static bool GetBool(KeyValueStore& store, std::string_view name, bool defaultValue);
  /// Writes the low half, then the high half.
  static void SetLong(KeyValueStore& store, std::string_view key, std::int64_t value);
  /// Each half read with the matching half of `defaultValue` as its default, then joined.
  static std::int64_t GetLong(KeyValueStore& store, std::string_view key, std::int64_t defaultValue);
};

}  // namespace gyre
