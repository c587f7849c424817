#pragma once
// The encryption key the tests give Settings for the stored counters.

namespace gyre::testing {

/// Base64 of the bytes 0…23: a valid key for the encrypted stored values.
inline constexpr const char* kTestKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX";

}  // namespace gyre::testing
