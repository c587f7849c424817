#include "platform/crypto.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <sys/random.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace gyre {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// OpenSSL's block functions rather than its EVP interface: EVP's first cipher sets up the
// provider tables, 2.5 ms at every start of a process that reads or writes one saved value, while
// the values here are a few blocks each. The block functions are deprecated in OpenSSL 3 but
// still shipped; they give the same AES.
// CBC over whole blocks; `input` is a multiple of the block size.
Bytes Cbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
          std::span<const std::uint8_t> input) {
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

Bytes CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                 std::span<const std::uint8_t> plain) {
  const std::size_t pad = kAesBlockBytes - plain.size() % kAesBlockBytes;
  Bytes padded(plain.begin(), plain.end());
  padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
  Bytes out = Cbc(true, key, iv, padded);
  OPENSSL_cleanse(padded.data(), padded.size());
  return out;
}

std::optional<Bytes> CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> cipher) {
  if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) return std::nullopt;
  Bytes out = Cbc(false, key, iv, cipher);
  // PKCS#7: the last byte says how many bytes of that value end the text.
  const std::uint8_t pad = out.back();
  const bool padOk = pad >= 1 && pad <= kAesBlockBytes &&
                     std::all_of(out.end() - pad, out.end(), [pad](std::uint8_t b) { return b == pad; });
  if (!padOk) {
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  out.resize(out.size() - pad);
  return out;
}

bool LengthsFit(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                std::span<const std::uint8_t> input) {
  return key.size() == kAes192KeyBytes && iv.size() == kAesBlockBytes &&
         input.size() <= static_cast<std::size_t>(INT32_MAX) - kAesBlockBytes;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t v = bytes[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    std::array<int, 4> v{};
    for (int k = 0; k < 4 - pad; ++k) {
      v[k] = DecodeChar(text[i + k]);
      if (v[k] < 0) return std::nullopt;
    }
    const std::uint32_t bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    // Unused low bits must be zero, so every byte string has exactly one encoding.
    if ((pad == 1 && (bits & 0xFF) != 0) || (pad == 2 && (bits & 0xFFFF) != 0))
      return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(bits >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(bits));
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
