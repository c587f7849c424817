#pragma once
// Whole objects as one stored text: Encrypt(Base64(MS-NRBF bytes)). The only object saved this
// way is a list of 32-bit ints (the endless seed history), so that is the only type supported.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gyre {

class Engine;

/// A stored object that cannot be loaded: bad Base64 or a stream that is not the expected type.
class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PlayerPrefsSerializer {
 public:
  PlayerPrefsSerializer() = delete;

  /// Serialises `serializableObject`, encrypts the Base64 text and stores it under `prefKey`.
  static void Save(Engine& engine, std::string_view prefKey, const std::vector<std::int32_t>& serializableObject);

  /// nullopt when `prefKey` is absent; otherwise the stored object. Throws EncryptionError or
  /// SerializationError when the stored text cannot be read back as a T.
  template <typename T>
  static std::optional<T> Load(Engine& engine, std::string_view prefKey) {
    static_assert(std::is_same_v<T, std::vector<std::int32_t>>,
                  "only lists of 32-bit ints are stored as objects");
    return LoadIntList(engine, prefKey);
  }

 private:
  static std::optional<std::vector<std::int32_t>> LoadIntList(Engine& engine, std::string_view prefKey);
};

}  // namespace gyre
