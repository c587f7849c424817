#pragma once
// Encrypted text values: Base64 of a fresh 16-byte IV followed by the AES-192-CBC (PKCS#7)
// ciphertext of the text's UTF-8 bytes. The key is the build setting `encryptionKey`.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/crypto.h"

namespace gyre {

struct Settings;

/// A failed decryption: invalid Base64, too short a text, or bad padding (wrong key, damage).
class EncryptionError : public std::runtime_error {
 public:
  explicit EncryptionError(const std::string& message, std::string paramName = {})
      : std::runtime_error(message), paramName_(std::move(paramName)) {}
  /// Name of the argument at fault ("encrypted" for too short a text), or empty.
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

/// True when `settings.encryptionKey` is Base64 of exactly 24 bytes; otherwise false with a
/// reason in `error` (which never contains the key). Start-up refuses to run on false.
bool ValidateEncryptionKey(const Settings& settings, std::string& error);

class StringEncryption {
 public:
  /// Uses the Base64 key text `base64Key` (32 characters decoding to 24 bytes).
  explicit StringEncryption(std::string_view base64Key);

  /// Base64(IV ‖ ciphertext) of `unencrypted`; a fresh IV every call. Throws std::logic_error
  /// when the key is not 24 bytes (start-up validation makes that unreachable in the game).
  std::string Encrypt(std::string_view unencrypted) const;
  /// The plain text of `encrypted`; throws EncryptionError on any failure.
  std::string Decrypt(std::string_view encrypted) const;

  /// Whether `ivAndCipher` (the decoded form of an encrypted text) decrypts under this key, as
  /// Decrypt would find: only its padding can fail, and CBC decrypts the last block from the one
  /// before it, so only those two blocks are read. False for lengths Decrypt refuses.
  bool Decrypts(std::span<const std::uint8_t> ivAndCipher) const;

  /// Byte-level steps with an explicit IV; Decrypt throws EncryptionError on bad padding.
  Bytes Encrypt(const Bytes& buffer, const Bytes& vector) const;
  Bytes Decrypt(const Bytes& buffer, const Bytes& vector) const;

  /// The decimal int in `encrypted`; `defaultValue` when it is no int (silently) or when
  /// decryption fails (with a warning).
  int DecryptStringToInt(std::string_view encrypted, int defaultValue) const;
  /// "True"/"False" in any case with blanks around; defaults like DecryptStringToInt.
  bool DecryptStringToBool(std::string_view encrypted, bool defaultValue) const;

 private:
  void RequireKey() const;
  Bytes key_;
};

}  // namespace gyre
