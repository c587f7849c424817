#pragma once
// Thin wrappers over the crypto library for the game's stored values: AES-192-CBC with PKCS#7
// padding, strict Base64 and random bytes. No key or plain text is ever logged here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

using Bytes = std::vector<std::uint8_t>;

/// AES-192 key length in bytes.
inline constexpr std::size_t kAes192KeyBytes = 24;
/// AES block and CBC initialisation-vector length in bytes.
inline constexpr std::size_t kAesBlockBytes = 16;

/// Standard-alphabet Base64 with "=" padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// Strict decoder: standard alphabet, length a multiple of 4, "=" only as final padding, unused
/// bits zero. Anything else (whitespace included) gives nullopt.
std::optional<Bytes> Base64Decode(std::string_view text);

/// Ciphertext of `plain` padded with PKCS#7 under a 24-byte key and 16-byte IV; nullopt when a
/// length is wrong.
std::optional<Bytes> Aes192CbcEncrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain);
/// Plain text of `cipher`; nullopt on wrong lengths or bad padding (wrong key, damaged data).
std::optional<Bytes> Aes192CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipher);

/// `count` bytes from the kernel's secure generator (getrandom).
Bytes RandomBytes(std::size_t count);

}  // namespace gyre
