// Decrypting stored texts must fail cleanly on any input: arbitrary text as the stored value,
// and arbitrary bytes behind a valid Base64 layer so the IV split and padding checks are reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/string_encryption.h"
#include "platform/crypto.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    gyre::Log::SetConsoleLevel(gyre::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  static const gyre::StringEncryption enc("MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u");
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string stored =
      data[0] & 1 ? gyre::Base64Encode(gyre::Bytes(data + 1, data + size)) : text;
  try {
    (void)enc.Decrypt(stored);
  } catch (const gyre::EncryptionError&) {
  }
  (void)enc.DecryptStringToInt(stored, 0);
  (void)enc.DecryptStringToBool(stored, false);
  return 0;
}
