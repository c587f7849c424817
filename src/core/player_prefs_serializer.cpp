#include "core/player_prefs_serializer.h"

#include "core/extended_prefs.h"
#include "core/nrbf_int_list.h"
#include "core/string_encryption.h"
#include "platform/crypto.h"
#include "platform/store.h"

namespace gyre {

namespace {
// One encryptor per call: the key setting belongs to the running engine, which tests replace.
StringEncryption Encryptor() { return StringEncryption(); }
}  // namespace

void PlayerPrefsSerializer::Save(std::string_view prefKey,
                                 const std::vector<std::int32_t>& serializableObject) {
  const Bytes bytes = WriteNrbfIntList(serializableObject);
  ExtendedPrefs::Store().SetString(prefKey, Encryptor().Encrypt(Base64Encode(bytes)));
}

std::optional<std::vector<std::int32_t>> PlayerPrefsSerializer::LoadIntList(
    std::string_view prefKey) {
  KeyValueStore& store = ExtendedPrefs::Store();
  if (!store.HasKey(prefKey)) return std::nullopt;
  const std::string inner = Encryptor().Decrypt(store.GetString(prefKey));
  const std::optional<Bytes> bytes = Base64Decode(inner);
  if (!bytes) throw SerializationError("stored object is not valid Base64");
  std::string error;
  std::optional<std::vector<std::int32_t>> list = ReadNrbfIntList(*bytes, error);
  if (!list) throw SerializationError("stored object is not a list of ints: " + error);
  return list;
}

}  // namespace gyre
