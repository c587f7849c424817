/*
 * Checks how objects are kept in the store: the list becomes an NRBF stream, then Base64 text,
 * then encrypted text, and loading undoes these steps in reverse. A missing key is an ordinary
 * empty result, while a value that fails at some step throws.
 */
#include "core/player_prefs_serializer.h"

#include <gtest/gtest.h>

#include "core/nrbf_int_list.h"
#include "core/string_encryption.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre {
namespace {

struct SerializerFixture : ::testing::Test {
  Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  MemoryStore store;
  Engine engine{EngineOptions{.store = &store, .settings = &settings}};
  // Built from the same key as the engine's settings, so tests can open what was saved and plant
  // values that decrypt properly but are wrong inside.
  StringEncryption enc{settings.encryptionKey};
};

TEST_F(SerializerFixture, SavesTheEncryptedBase64OfTheStreamAndLoadsItBack) {
  const std::vector<std::int32_t> seeds = {934, -2, 17};
  PlayerPrefsSerializer::Save(engine, "seedHistory", seeds);
  const std::string inner = enc.Decrypt(store.GetString("seedHistory"));
  EXPECT_EQ(Base64Decode(inner), WriteNrbfIntList(seeds));
  EXPECT_EQ(PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(engine, "seedHistory"), seeds);
}

TEST_F(SerializerFixture, AnAbsentKeyLoadsNoObject) {
  EXPECT_FALSE(PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(engine, "seedHistory").has_value());
}

TEST_F(SerializerFixture, UnreadableStoredObjectsAreReportedAsErrors) {
  // The flag tells which layer fails: true expects EncryptionError, false expects
  // SerializationError from the layers beneath.
  struct Case { const char* what; std::function<void()> store; bool encryption; };
  const std::vector<Case> cases = {
      {"not encrypted", [&] { store.SetString("k", "garbage"); }, true},
      {"an int under the key", [&] { store.SetInt("k", 5); }, true},
      {"inner text not Base64", [&] { store.SetString("k", enc.Encrypt("@@")); }, false},
      {"another object",
       [&] { store.SetString("k", enc.Encrypt(Base64Encode(Bytes{0, 1, 0, 0, 0}))); }, false},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same key, so nothing needs clearing between them.
    c.store();
    if (c.encryption)
      EXPECT_THROW(PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(engine, "k"), EncryptionError) << c.what;
    else
      EXPECT_THROW(PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(engine, "k"), SerializationError) << c.what;
  }
}

}  // namespace
}  // namespace gyre
