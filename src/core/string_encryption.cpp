/*
 * Encrypts text with AES-192 in CBC mode and reads it back, also as an int or a bool. The stored
 * form is Base64 of a 16-byte vector followed by the cipher blocks; the text overloads build and
 * split that form around the byte overloads. The key is decoded once in the constructor, and its
 * size is checked at each use.
 */
#include "core/string_encryption.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/log.h"
#include "platform/settings.h"

namespace gyre {

namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The four-iterator form returns false for different lengths, so "Tru" does not match "True".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// A view into the caller's text, valid only as long as that text.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// An unusable key becomes an empty one, so constructing the object does not fail on it; RequireKey
// throws at the first use instead.
Bytes DecodeKey(std::string_view base64Key) {
  std::optional<Bytes> key = Base64Decode(base64Key);
  if (!key || key->size() != kAes192KeyBytes) return {};
  return *key;
}

}  // namespace

bool ValidateEncryptionKey(const Settings& settings, std::string& error) {
  std::optional<Bytes> key = Base64Decode(settings.encryptionKey);
  if (!key) {
    error = "The setting \"encryptionKey\" is not valid Base64 (" +
            std::to_string(settings.encryptionKey.size()) +
            " characters); it must be 32 Base64 characters that decode to 24 bytes.";
    return false;
  }
  // 32 Base64 characters carry 6 bits each, 192 bits in all, which is 24 bytes. Valid Base64 of
  // another length is therefore reported separately, with its decoded size.
  if (key->size() != kAes192KeyBytes) {
    error = "The setting \"encryptionKey\" decodes to " + std::to_string(key->size()) +
            " bytes; it must be 32 Base64 characters that decode to 24 bytes.";
    return false;
  }
  error.clear();
  return true;
}

StringEncryption::StringEncryption(std::string_view base64Key) : key_(DecodeKey(base64Key)) {}

void StringEncryption::RequireKey() const {
  if (key_.size() != kAes192KeyBytes)
    throw std::logic_error("encryption key setting missing or not 24 bytes");
}

Bytes StringEncryption::Encrypt(const Bytes& buffer, const Bytes& vector) const {
  RequireKey();
  std::optional<Bytes> out = Aes192CbcEncrypt(key_, vector, buffer);
  if (!out) throw std::logic_error("encryption failed: the vector must be 16 bytes");
  return *out;
}

Bytes StringEncryption::Decrypt(const Bytes& buffer, const Bytes& vector) const {
  RequireKey();
  std::optional<Bytes> out = Aes192CbcDecrypt(key_, vector, buffer);
  if (!out) throw EncryptionError("Padding is invalid and cannot be removed");
  return *out;
}

bool StringEncryption::Decrypts(std::span<const std::uint8_t> ivAndCipher) const {
  RequireKey();
  if (ivAndCipher.size() < 2 * kAesBlockBytes || ivAndCipher.size() % kAesBlockBytes != 0) return false;
  // In CBC a block is decrypted with the key and the cipher block before it, and the padding sits
  // in the last block. For 64 bytes only bytes 48 to 63 are decrypted, with 32 to 47 as the
  // vector. True means that this padding is well formed, not that the text makes sense.
  const std::span<const std::uint8_t> lastTwo = ivAndCipher.last(2 * kAesBlockBytes);
  return Aes192CbcDecrypt(key_, lastTwo.first(kAesBlockBytes), lastTwo.last(kAesBlockBytes)).has_value();
}

std::string StringEncryption::Encrypt(std::string_view unencrypted) const {
  // A new vector for each call makes equal texts encrypt differently, so stored values cannot be
  // compared as text. It has to travel in front of the cipher, because decryption needs it.
  Bytes iv = RandomBytes(kAesBlockBytes);
  Bytes plain(AsBytes(unencrypted).begin(), AsBytes(unencrypted).end());
  Bytes cipher = Encrypt(plain, iv);
  iv.insert(iv.end(), cipher.begin(), cipher.end());
  return Base64Encode(iv);
}

std::string StringEncryption::Decrypt(std::string_view encrypted) const {
  std::optional<Bytes> all = Base64Decode(encrypted);
  if (!all) throw EncryptionError("The input is not a valid Base-64 string");
  // Exactly one block would be a vector with no cipher after it, so it is refused as well.
  if (all->size() <= kAesBlockBytes) throw EncryptionError("Not a valid encrypted string", "encrypted");
  const Bytes iv(all->begin(), all->begin() + kAesBlockBytes);
  const Bytes cipher(all->begin() + kAesBlockBytes, all->end());
  const Bytes plain = Decrypt(cipher, iv);
  return std::string(plain.begin(), plain.end());
}

int StringEncryption::DecryptStringToInt(std::string_view encrypted, int defaultValue) const {
  std::string text;
  try {
    text = Decrypt(encrypted);
  } catch (const EncryptionError& e) {
    Log::Warning(std::string("DecryptStringToInt... ") + e.what() + ". Retornando defaultValue.");
    return defaultValue;
  }
  std::string_view t = Trim(text);
  // from_chars takes a leading minus but no plus, so the plus is removed by hand. The second check
  // keeps "+-5" from being read as -5.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return defaultValue;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be a number that fits an int: " +42 " gives 42, while "12abc", an empty
  // text or an overflow gives the default.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return defaultValue;
  return value;
}

bool StringEncryption::DecryptStringToBool(std::string_view encrypted, bool defaultValue) const {
  std::string text;
  try {
    text = Decrypt(encrypted);
  } catch (const EncryptionError& e) {
    Log::Warning(std::string("DecryptStringToBool... ") + e.what() + ". Retornando defaultValue.");
    return defaultValue;
  }
  // Case and outer blanks do not matter, but other spellings such as "1" give the default.
  const std::string_view t = Trim(text);
  if (EqualsIgnoreCase(t, "True")) return true;
  if (EqualsIgnoreCase(t, "False")) return false;
  return defaultValue;
}

}  // namespace gyre
