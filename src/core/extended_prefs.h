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

  /// The running engine's store: the one place saved-data classes reach it. Throws
  /// std::logic_error when no engine is alive.
  static KeyValueStore& Store();

  /// Stores 1 or 0; false when the store failed (the failure is swallowed).
  static bool SetBool(std::string_view name, bool value);
  /// True only for a stored 1; `defaultValue` when absent.
  static bool GetBool(std::string_view name, bool defaultValue);
  /// Writes the low half, then the high half.
  static void SetLong(std::string_view key, std::int64_t value);
  /// Each half read with the matching half of `defaultValue` as its default, then joined.
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
};

}  // namespace gyre
