/*
 * Builds booleans and 64-bit integers from the store's int keys. SetLong and GetLong share the key
 * and half helpers, so both sides must keep the same split; the two halves are separate writes,
 * not one atomic step.
 */
#include "core/extended_prefs.h"

#include <exception>
#include <string>

#include "core/store_keys.h"
#include "platform/store.h"

namespace gyre {

namespace {
std::string LowKey(std::string_view key) { return std::string(key) + std::string(StoreKeys::kLowBitsSuffix); }
std::string HighKey(std::string_view key) { return std::string(key) + std::string(StoreKeys::kHighBitsSuffix); }
// 3,000,000,000 splits into a low half of -1,294,967,296 and a high half of 0.
std::int32_t Low(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
std::int32_t High(std::int64_t v) { return static_cast<std::int32_t>(v >> 32); }
}  // namespace

bool ExtendedPrefs::SetBool(KeyValueStore& store, std::string_view name, bool value) {
  try {
    store.SetInt(name, value ? 1 : 0);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ExtendedPrefs::GetBool(KeyValueStore& store, std::string_view name, bool defaultValue) {
  if (!store.HasKey(name)) return defaultValue;
  // With the key present the default no longer counts: a stored 2 reads false even when the
  // default is true.
  return store.GetInt(name, 0) == 1;
}

void ExtendedPrefs::SetLong(KeyValueStore& store, std::string_view key, std::int64_t value) {
  store.SetInt(LowKey(key), Low(value));
  store.SetInt(HighKey(key), High(value));
}

std::int64_t ExtendedPrefs::GetLong(KeyValueStore& store, std::string_view key, std::int64_t defaultValue) {
  const std::int32_t low = store.GetInt(LowKey(key), Low(defaultValue));
  const std::int32_t high = store.GetInt(HighKey(key), High(defaultValue));
  // The low half passes through an unsigned type first; sign extension of a negative low half
  // would otherwise fill the high half with ones.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 |
                                   static_cast<std::uint32_t>(low));
}

}  // namespace gyre
