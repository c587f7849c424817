/*
 * Saves a list of ints as encrypted text in the engine's store and loads it again. Both directions
 * take the cipher from the engine's LevelSession, and loading undoes the steps of saving in
 * reverse order.
 */
#include "core/player_prefs_serializer.h"

#include "core/level_session.h"
#include "core/nrbf_int_list.h"
#include "core/string_encryption.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace gyre {


void PlayerPrefsSerializer::Save(Engine& engine, std::string_view prefKey,
                                 const std::vector<std::int32_t>& serializableObject) {
  const Bytes bytes = WriteNrbfIntList(serializableObject);
  engine.store().SetString(prefKey, LevelSession::Of(engine).encryption().Encrypt(Base64Encode(bytes)));
}

std::optional<std::vector<std::int32_t>> PlayerPrefsSerializer::LoadIntList(Engine& engine, std::string_view prefKey) {
  KeyValueStore& store = engine.store();
  if (!store.HasKey(prefKey)) return std::nullopt;
  // Decrypt removes the outer Base64 and the cipher, and throws by itself when it cannot; what it
  // returns is the inner Base64 text, which still needs its own decoding.
  const std::string inner = LevelSession::Of(engine).encryption().Decrypt(store.GetString(prefKey));
  const std::optional<Bytes> bytes = Base64Decode(inner);
  if (!bytes) throw SerializationError("stored object is not valid Base64");
  std::string error;
  std::optional<std::vector<std::int32_t>> list = ReadNrbfIntList(*bytes, error);
  if (!list) throw SerializationError("stored object is not a list of ints: " + error);
  return list;
}

}  // namespace gyre
