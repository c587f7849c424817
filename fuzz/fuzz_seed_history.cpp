// Loading the saved seed history from a damaged store: the stored text as given, or the input
// wrapped in valid encryption and Base64 so the stream reader is reached through the full path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/player_prefs_serializer.h"
#include "core/string_encryption.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace {

struct Harness {
  gyre::Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  gyre::MemoryStore store;
  gyre::Engine engine{gyre::EngineOptions{.store = &store, .settings = &settings}};
  gyre::StringEncryption enc{settings.encryptionKey};
  Harness() { gyre::Log::SetConsoleLevel(gyre::LogLevel::Error); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  h.store.SetString("seedHistory",
                    data[0] & 1 ? h.enc.Encrypt(gyre::Base64Encode(gyre::Bytes(data + 1, data + size)))
                                : rest);
  try {
    (void)gyre::PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(h.engine, "seedHistory");
  } catch (const gyre::EncryptionError&) {
  } catch (const gyre::SerializationError&) {
  }
  return 0;
}
