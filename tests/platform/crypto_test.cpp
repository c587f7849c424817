#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

namespace gyre {
namespace {

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The published AES-192-CBC example (NIST SP 800-38A, F.2.3): four blocks, so the padded text
// ends in one more block of sixteen 0x10 bytes.
const Bytes kKey = FromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
const Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes kCipher = FromHex(
    "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
    "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd");

TEST(Aes192Cbc, MatchesThePublishedExampleAndRoundTripsEveryPaddingLength) {
  const std::optional<Bytes> sealed = Aes192CbcEncrypt(kKey, kIv, kPlain);
  ASSERT_TRUE(sealed);
  ASSERT_EQ(sealed->size(), kCipher.size() + kAesBlockBytes);
  EXPECT_EQ(Bytes(sealed->begin(), sealed->begin() + kCipher.size()), kCipher);
  EXPECT_EQ(Aes192CbcDecrypt(kKey, kIv, *sealed), kPlain);

  for (std::size_t n = 0; n <= 2 * kAesBlockBytes; ++n) {
    const Bytes plain(kPlain.begin(), kPlain.begin() + n);
    const std::optional<Bytes> c = Aes192CbcEncrypt(kKey, kIv, plain);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), (n / kAesBlockBytes + 1) * kAesBlockBytes) << n;
    EXPECT_EQ(Aes192CbcDecrypt(kKey, kIv, *c), plain) << n;
  }
}

TEST(Aes192Cbc, RefusesWrongLengthsAndBadPadding) {
  const Bytes shortKey(kAes192KeyBytes - 1, 1);
  const Bytes shortIv(kAesBlockBytes - 1, 1);
  EXPECT_FALSE(Aes192CbcEncrypt(shortKey, kIv, kPlain));
  EXPECT_FALSE(Aes192CbcEncrypt(kKey, shortIv, kPlain));
  EXPECT_FALSE(Aes192CbcDecrypt(kKey, kIv, Bytes{}));
  EXPECT_FALSE(Aes192CbcDecrypt(kKey, kIv, Bytes(kCipher.begin(), kCipher.end() - 1)));
  // The published text is unpadded: its last block decrypts to bytes that are no padding.
  EXPECT_FALSE(Aes192CbcDecrypt(kKey, kIv, kCipher));
  // Another key: the padding check fails (almost always; this key and text are fixed).
  Bytes otherKey = kKey;
  otherKey[0] ^= 1;
  const std::optional<Bytes> sealed = Aes192CbcEncrypt(kKey, kIv, kPlain);
  ASSERT_TRUE(sealed);
  EXPECT_FALSE(Aes192CbcDecrypt(otherKey, kIv, *sealed));
}

// Long values (the analytics queue) take another route through the library than short ones.
// CBC enciphers each block from the one before it, so a long text's first blocks must match what
// the short route gives for that prefix alone; and the long text must come back whole.
TEST(Aes192Cbc, LongTextsEncipherAsTheirShortPrefixesDoAndRoundTrip) {
  Bytes plain(300'000);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  const std::optional<Bytes> sealed = Aes192CbcEncrypt(kKey, kIv, plain);
  ASSERT_TRUE(sealed);
  for (const std::size_t prefix : {std::size_t{64}, std::size_t{4096}, std::size_t{65'520}}) {
    const std::optional<Bytes> shortSealed = Aes192CbcEncrypt(kKey, kIv, std::span(plain).first(prefix));
    ASSERT_TRUE(shortSealed);
    EXPECT_TRUE(std::equal(shortSealed->begin(), shortSealed->begin() + static_cast<long>(prefix), sealed->begin()))
        << prefix;
  }
  EXPECT_EQ(Aes192CbcDecrypt(kKey, kIv, *sealed), plain);

  Bytes damaged = *sealed;
  damaged.back() ^= 0x5A;
  EXPECT_FALSE(Aes192CbcDecrypt(kKey, kIv, damaged));
}

}  // namespace
}  // namespace gyre
