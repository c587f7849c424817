/*
 * Checks the encrypted text format, Base64(IV ‖ ciphertext), from both sides: the strict Base64
 * codec beneath it and the encryptor that writes and reads it. Values run from Encrypt through
 * Base64 to Decrypt, or to the integer and boolean readers, which turn a decryption failure into a
 * warning and the caller's default. Decrypts is held to the same verdict as Decrypt, key
 * validation is tried on keys of several lengths, and the openssl tool serves as an outside
 * reader. Tests on the fixture share one key and one encryptor, built anew for each test.
 */
#include "core/string_encryption.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre {
namespace {

// "0123456789abcdefghijklmn": 24 key bytes as the settings file spells them.
constexpr const char* kKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u";

// Members are initialised in declaration order: the engine takes the addresses of settings and
// store, and enc reads the key out of settings, so both must stay above their users. Destruction
// runs backwards, so the engine goes before what it points to.
struct EncryptionFixture : ::testing::Test {
  Settings settings{.encryptionKey = kKey};
  MemoryStore store;
  Engine engine{EngineOptions{.store = &store, .settings = &settings}};
  StringEncryption enc{settings.encryptionKey};
};

TEST(Base64, RoundTripsAndRejectsEverythingNotStrictlyEncoded) {
  const Bytes bytes = {0x00, 0xFF, 0x10, 0x80, 0x7F};
  // Lengths 0 to 5 meet each remainder modulo 3 twice, and so each padding form. Length 0 also
  // fixes that an empty text decodes to empty bytes and not to a failure.
  for (size_t n = 0; n <= bytes.size(); ++n) {
    const Bytes part(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_EQ(Base64Decode(Base64Encode(part)), part) << n << " bytes";
  }
  Bytes every(3000);
  // 131 is odd, so the products modulo 256 pass through all 256 byte values before repeating; i =
  // 2 gives 262, stored as 6.
  for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<std::uint8_t>(i * 131);
  // Modulo 3 these lengths leave 1, 2 and 0, so the long inputs end in "==", "=" and no padding.
  for (const size_t n : {size_t{2998}, size_t{2999}, size_t{3000}}) {
    const Bytes part(every.begin(), every.begin() + static_cast<long>(n));
    EXPECT_EQ(Base64Decode(Base64Encode(part)), part) << n << " bytes";
  }
  // The bits of 0x4D 0x61 split into 19, 22 and 4 (four bits filled up with two zeros), which are
  // T, W and E; one "=" completes the group of four.
  EXPECT_EQ(Base64Encode(Bytes{'M', 'a'}), "TWE=");
  // In order: missing padding, data after padding, two joined texts, a blank inside, nonzero
  // leftover bits (F is 000101, and its last two bits belong to no byte), padding before data,
  // foreign characters and a trailing newline.
  for (const char* bad : {"TWE", "TW==x===", "TWE=TWE=", "T WE=", "TWF=", "TW=E", "****", "TWE\n"})
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST_F(EncryptionFixture, EncryptingZeroTwiceGivesTwoDifferent44CharacterTextsThatDecrypt) {
  const std::string a = enc.Encrypt("0");
  const std::string b = enc.Encrypt("0");
  // A 16-byte IV and one 16-byte block make 32 bytes, and Base64 turns these into 11 groups of
  // four characters.
  EXPECT_EQ(a.size(), 44u);
  EXPECT_EQ(b.size(), 44u);
  EXPECT_NE(a, b);
  EXPECT_EQ(enc.Decrypt(a), "0");
  EXPECT_EQ(enc.Decrypt(b), "0");
}

TEST_F(EncryptionFixture, RoundTripsTextsAcrossBlockBoundariesAndUtf8) {
  // 15 bytes leave room for one padding byte, while 16 need a whole extra block. The last text has
  // 16 characters but 18 bytes, so a size counted in characters would come out wrong.
  for (const std::string text : {"", "-15", "123456789012345", "1234567890123456", "não encontrada §"})
    EXPECT_EQ(enc.Decrypt(enc.Encrypt(text)), text);
  // 16 bytes of IV and 32 of ciphertext are 48 bytes, hence 64 characters.
  EXPECT_EQ(enc.Encrypt("1234567890123456").size(), 64u) << "16 bytes pad to two blocks";
}

TEST_F(EncryptionFixture, DecryptFailuresAreEncryptionErrorsWithClearMessages) {
  struct Case { std::string input; std::string message; };
  // Sixteen bytes are an IV with no ciphertext behind it; the 32 bytes below have a valid shape
  // and fail only once the block is decrypted and its padding read.
  const std::string sixteen = Base64Encode(Bytes(16, 7));
  const std::string wrongPadding = Base64Encode(Bytes(32, 7));
  const std::vector<Case> cases = {
      {sixteen, "Not a valid encrypted string"},
      {"", "Not a valid encrypted string"},
      {"not base64!", "The input is not a valid Base-64 string"},
      {enc.Encrypt("0").substr(0, 43), "The input is not a valid Base-64 string"},
      {wrongPadding, "Padding is invalid and cannot be removed"},
  };
  // The 43-character case loses the final "=" of a 44-character text, so it fails in Base64 before
  // any decryption is tried.
  for (const Case& c : cases) {
    try {
      (void)enc.Decrypt(c.input);
      ADD_FAILURE() << "no failure for " << c.input;
    } catch (const EncryptionError& e) {
      EXPECT_EQ(e.what(), c.message) << c.input;
    }
  }
  // The loop above already requires this input to throw, so this block looks only at the parameter
  // name.
  try {
    (void)enc.Decrypt(sixteen);
  } catch (const EncryptionError& e) {
    EXPECT_EQ(e.paramName(), "encrypted");
  }
}

TEST_F(EncryptionFixture, AnotherKeyCannotReadTheValue) {
  StringEncryption other("ODc2NTQzMjEwOWFiY2RlZmdoaWprbG1u");
  EXPECT_THROW((void)other.Decrypt(enc.Encrypt("a longer text that spans blocks")), EncryptionError);
}

// Decrypts reads only the last two blocks; it must judge every text as Decrypt does.
TEST_F(EncryptionFixture, DecryptsAgreesWithDecrypt) {
  const StringEncryption other("ODc2NTQzMjEwOWFiY2RlZmdoaWprbG1u");
  std::vector<std::string> texts;
  // The 5000-byte text pads to 313 blocks, which puts many blocks ahead of the two that Decrypts
  // reads.
  for (const std::string& plain : std::vector<std::string>{"", "0", "1234567890123456", std::string(5000, 'q')}) {
    texts.push_back(enc.Encrypt(plain));
    texts.push_back(other.Encrypt(plain));
    // Works on the text pushed last, the one under the other key. In CBC the previous block is
    // XORed into the decrypted last one, so flipping this bit changes the final plaintext byte,
    // where the padding length stands. For a one-block text the changed byte lies in the IV.
    Bytes damaged = *Base64Decode(texts.back());
    damaged[damaged.size() - kAesBlockBytes - 1] ^= 1;  // the block the last one is chained from
    texts.push_back(Base64Encode(damaged));
  }
  texts.push_back(Base64Encode(Bytes(16, 7)));
  // 40 bytes are not a whole number of 16-byte blocks.
  texts.push_back(Base64Encode(Bytes(40, 7)));
  for (const std::string& text : texts) {
    // Decrypt itself supplies the expected answer, so no verdict is fixed in advance for texts
    // under the other key.
    bool decrypts = true;
    try {
      (void)enc.Decrypt(text);
    } catch (const EncryptionError&) {
      decrypts = false;
    }
    EXPECT_EQ(enc.Decrypts(*Base64Decode(text)), decrypts) << text.substr(0, 40);
  }
}

TEST_F(EncryptionFixture, DecryptStringToIntParsesSilentlyAndWarnsOnlyOnDecryptionFailure) {
  // The default 9 appears in no stored text, so a 9 shows that the default was taken. Text that
  // decrypts but is no int, such as 99999999999, which is beyond 32 bits, gives it without a
  // warning.
  struct Case { std::string stored; int expected; bool warns; };
  const std::vector<Case> cases = {
      {enc.Encrypt("42"), 42, false},    {enc.Encrypt("-15"), -15, false},
      {enc.Encrypt(" 7 "), 7, false},    {enc.Encrypt("abc"), 9, false},
      {enc.Encrypt("1.5"), 9, false},    {enc.Encrypt("99999999999"), 9, false},
      {enc.Encrypt("+-3"), 9, false},    {"%%%", 9, true},
      {Base64Encode(Bytes(16, 1)), 9, true},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the line count to that case alone.
    LogCapture log;
    EXPECT_EQ(enc.DecryptStringToInt(c.stored, 9), c.expected) << c.stored;
    EXPECT_EQ(log.Lines().size(), c.warns ? 1u : 0u) << c.stored;
  }
  LogCapture log;
  enc.DecryptStringToInt(Base64Encode(Bytes(16, 1)), 0);
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "DecryptStringToInt... Not a valid encrypted string. Retornando defaultValue."));
}

// The default is the opposite of the expected result in the first three checks, so only the
// decrypted text can satisfy them. "yes" is neither word and falls back to the default.
TEST_F(EncryptionFixture, DecryptStringToBoolIgnoresCaseAndBlanks) {
  EXPECT_TRUE(enc.DecryptStringToBool(enc.Encrypt("True"), false));
  EXPECT_TRUE(enc.DecryptStringToBool(enc.Encrypt("  tRUE\t"), false));
  EXPECT_FALSE(enc.DecryptStringToBool(enc.Encrypt("False"), true));
  EXPECT_TRUE(enc.DecryptStringToBool(enc.Encrypt("yes"), true));
  LogCapture log;
  EXPECT_TRUE(enc.DecryptStringToBool("%%%", true));
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "DecryptStringToBool... The input is not a valid Base-64 string. Retornando defaultValue."));
}

TEST(EncryptionKey, ValidationAcceptsOnly24ByteKeysAndNeverEchoesTheKey) {
  struct Case { std::string key; bool ok; };
  const std::vector<Case> cases = {
      {kKey, true},
      {"", false},
      {"MDEyMzQ1Njc4OWFiY2RlZg==", false},                      // 16 bytes
      {"MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1ub3BxcnN0dXY=", false},  // 32 bytes
      {"MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1*", false},              // not Base64
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ValidateEncryptionKey(Settings{.encryptionKey = c.key}, error), c.ok) << c.key;
    EXPECT_EQ(error.empty(), c.ok);
    // Searching for an empty string succeeds at position 0 in any text, so the empty key has to be
    // left out.
    if (!c.key.empty()) {
      EXPECT_EQ(error.find(c.key), std::string::npos);
    }
  }
}

TEST(EncryptionKey, AnEncryptorWithoutAValidKeyRefusesToWrite) {
  // Valid Base64 of only 5 bytes: construction accepts it, and the refusal comes at Encrypt.
  StringEncryption enc("c2hvcnQ=");
  EXPECT_THROW((void)enc.Encrypt("0"), std::logic_error);
}

// The stored text is Base64(IV ‖ ciphertext), so the openssl command line reads it with the key
// in hex and the first 16 bytes as IV. Skipped where openssl is not installed.
TEST_F(EncryptionFixture, OpensslCommandLineDecryptsAStoredValue) {
  if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  const std::string stored = enc.Encrypt("12345");
  const Bytes all = *Base64Decode(stored);
  auto hex = [](const Bytes& b) {
    std::string out;
    // Two hex digits and the terminating zero.
    char buf[3];
    for (std::uint8_t v : b) {
      std::snprintf(buf, sizeof buf, "%02x", v);
      out += buf;
    }
    return out;
  };
  const Bytes key = *Base64Decode(kKey);
  const Bytes iv(all.begin(), all.begin() + 16);
  const Bytes cipher(all.begin() + 16, all.end());
  // The IV digits change with each encryption, which keeps separate runs out of each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("gyre_openssl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + hex(iv).substr(0, 8));
  std::filesystem::create_directories(dir);
  const auto in = dir / "value.bin";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before openssl opens it.
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(cipher.data()),
                                            static_cast<std::streamsize>(cipher.size()));
  // The 24-byte key calls for AES-192. openssl removes the padding itself, so its output should be
  // the bare text.
  const std::string command = "openssl enc -d -aes-192-cbc -K " + hex(key) + " -iv " + hex(iv) +
                              " -in " + in.string() + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[64];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // A nonzero exit status, as after a padding error, fails here even if some output arrived.
    EXPECT_EQ(pclose(pipe), 0);
  }
  // Removed only after pclose has waited for openssl, which reads its input from here.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(out, "12345");
}

}  // namespace
}  // namespace gyre
