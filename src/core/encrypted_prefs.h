#pragma once
// Values stored encrypted (StringEncryption with the engine's key) and read back with one
// decrypt-and-parse path, so every encrypted counter fails the same way: a value that does not
// decrypt or does not parse logs "DecryptError: …", sends the named analytics event, and reads as
// the default.
#include <string_view>

namespace gyre {

class Engine;

/// The analytics event sent when a stored value cannot be read: event name and its one field.
struct DecryptErrorEvent {
  const char* eventName;
  const char* fieldName;
};

class EncryptedPrefs {
 public:
  EncryptedPrefs() = delete;

  /// The decimal int stored encrypted under `key` (blanks around and a leading '+' allowed); 0
  /// when absent; 0 after the failure report when it cannot be read.
  static int GetInt(Engine& engine, std::string_view key, const DecryptErrorEvent& onError);
  /// Stores the encrypted decimal text of `value`.
  static void SetInt(Engine& engine, std::string_view key, int value);
};

}  // namespace gyre
