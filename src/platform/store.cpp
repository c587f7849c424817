/*
 * Holds typed values in an ordered map from key to a variant of int, float or string. Reads go
 * through one lookup that checks the held type, and writes replace the whole entry, type included.
 */
#include "platform/store.h"

namespace gyre {

namespace {
// Gives null both for an absent key and for a value of another type, and never converts: a key set
// to int 3 gives GetFloat its default. The pointer aims into the map, so the getters copy the
// value out at once.
template <typename T, typename Map>
const T* Find(const Map& m, std::string_view key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int MemoryStore::GetInt(std::string_view key, int def) const {
  const int* v = Find<int>(values_, key);
  return v ? *v : def;
}
float MemoryStore::GetFloat(std::string_view key, float def) const {
  const float* v = Find<float>(values_, key);
  return v ? *v : def;
}
std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : std::string(def);
}
void MemoryStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void MemoryStore::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }
void MemoryStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}
// Ignores the type, so it can be true for a key whose getter still returns the default.
bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}
void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace gyre
