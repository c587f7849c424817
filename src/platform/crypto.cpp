#include "platform/crypto.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace gyre {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's 6-bit value, or -1 for a character outside the alphabet.
constexpr std::array<std::int8_t, 256> kDecode = [] {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}();

// OpenSSL's block functions for the short values, which are nearly all of them: EVP's first
// cipher sets up the provider tables, 1.5-2.5 ms at every start of a process that reads or writes
// one saved value. The block functions are deprecated in OpenSSL 3 but still shipped; they give
// the same AES, without AES-NI, at about 11 ns a byte. A long value (the analytics queue, up to
// a megabyte and more) goes through EVP, whose AES-NI path pays for that set-up many times over.
constexpr std::size_t kEvpFromBytes = 64 * 1024;

std::optional<Bytes> EvpCbc(bool encrypt, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* c = context.get();
  Bytes out(input.size());
  int written = 0, finalWritten = 0;
  // The padding is the caller's (CbcEncrypt, CbcDecrypt), as on the block-function route.
  const bool ok =
      c && EVP_CipherInit_ex(c, EVP_aes_192_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
      EVP_CIPHER_CTX_set_padding(c, 0) == 1 &&
      EVP_CipherUpdate(c, out.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
      EVP_CipherFinal_ex(c, out.data() + written, &finalWritten) == 1 &&
      static_cast<std::size_t>(written + finalWritten) == input.size();
  if (!ok) return std::nullopt;
  return out;
}

// CBC over whole blocks; `input` is a multiple of the block size. Nullopt only when EVP fails.
std::optional<Bytes> Cbc(bool encrypt, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input) {
  if (input.size() >= kEvpFromBytes) return EvpCbc(encrypt, key, iv, input);
  AES_KEY schedule;
  const int bits = static_cast<int>(kAes192KeyBytes * 8);
  if (encrypt)
    AES_set_encrypt_key(key.data(), bits, &schedule);
  else
    AES_set_decrypt_key(key.data(), bits, &schedule);
  std::array<std::uint8_t, kAesBlockBytes> chain{};
  std::copy(iv.begin(), iv.end(), chain.begin());
  Bytes out(input.size());
  AES_cbc_encrypt(input.data(), out.data(), input.size(), &schedule, chain.data(),
                  encrypt ? AES_ENCRYPT : AES_DECRYPT);
  OPENSSL_cleanse(&schedule, sizeof schedule);
  return out;
}

std::optional<Bytes> CbcEncrypt(std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> plain) {
  const std::size_t pad = kAesBlockBytes - plain.size() % kAesBlockBytes;
  Bytes padded(plain.begin(), plain.end());
  padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
  std::optional<Bytes> out = Cbc(true, key, iv, padded);
  OPENSSL_cleanse(padded.data(), padded.size());
  return out;
}

std::optional<Bytes> CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> cipher) {
  if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) return std::nullopt;
  std::optional<Bytes> decrypted = Cbc(false, key, iv, cipher);
  if (!decrypted) return std::nullopt;
  Bytes& out = *decrypted;
  // PKCS#7: the last byte says how many bytes of that value end the text.
  const std::uint8_t pad = out.back();
  const bool padOk = pad >= 1 && pad <= kAesBlockBytes &&
                     std::all_of(out.end() - pad, out.end(), [pad](std::uint8_t b) { return b == pad; });
  if (!padOk) {
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  out.resize(out.size() - pad);
  return decrypted;
}

bool LengthsFit(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                std::span<const std::uint8_t> input) {
  return key.size() == kAes192KeyBytes && iv.size() == kAesBlockBytes &&
         input.size() <= static_cast<std::size_t>(INT32_MAX) - kAesBlockBytes;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* at = out.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, at += 4) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    at[0] = kAlphabet[(v >> 18) & 63];
    at[1] = kAlphabet[(v >> 12) & 63];
    at[2] = kAlphabet[(v >> 6) & 63];
    at[3] = kAlphabet[v & 63];
  }
  // The last one or two bytes fill two or three characters; "=" stands in the rest.
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    at[0] = kAlphabet[(v >> 18) & 63];
    at[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) at[2] = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const int pad = text.empty() || text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out(text.size() / 4 * 3 - pad);
  std::uint8_t* at = out.data();
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const int unpadded = i + 4 == text.size() ? 4 - pad : 4;
    std::array<int, 4> v{};
    int invalid = 0;
    for (int k = 0; k < unpadded; ++k) {
      v[k] = kDecode[static_cast<unsigned char>(text[i + k])];
      invalid |= v[k];
    }
    if (invalid < 0) return std::nullopt;
    const std::uint32_t bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    // Unused low bits must be zero, so every byte string has exactly one encoding.
    if ((unpadded == 3 && (bits & 0xFF) != 0) || (unpadded == 2 && (bits & 0xFFFF) != 0))
      return std::nullopt;
    *at++ = static_cast<std::uint8_t>(bits >> 16);
    if (unpadded > 2) *at++ = static_cast<std::uint8_t>(bits >> 8);
    if (unpadded > 3) *at++ = static_cast<std::uint8_t>(bits);
  }
  return out;
}

std::optional<Bytes> Aes192CbcEncrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain) {
  if (!LengthsFit(key, iv, plain)) return std::nullopt;
  return CbcEncrypt(key, iv, plain);
}

std::optional<Bytes> Aes192CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipher) {
  if (!LengthsFit(key, iv, cipher)) return std::nullopt;
  return CbcDecrypt(key, iv, cipher);
}

Bytes RandomBytes(std::size_t count) {
  Bytes out(count);
  // The kernel's generator: as secure as OpenSSL's, without the cost of setting that one up on
  // the first call (a level's first saved counter), which dominated a short headless run.
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("secure random generator failed");
    filled += static_cast<std::size_t>(got);
  }
  return out;
}

}  // namespace gyre
