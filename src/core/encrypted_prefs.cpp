#include "core/encrypted_prefs.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "core/level_session.h"
#include "platform/analytics_service.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {
namespace {

/// A decimal int with optional blanks around and an optional sign; throws on anything else.
int ParseDecimalInt(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) throw std::out_of_range("stored value is outside the int range");
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("stored text is not a decimal int");
  return value;
}

}  // namespace

int EncryptedPrefs::GetInt(Engine& engine, std::string_view key, const DecryptErrorEvent& onError) {
  KeyValueStore& store = engine.store();
  // Absent, the encryption of "0" stands in, which always reads 0: skip encrypting it.
  if (!store.HasKey(key)) return 0;
  const StringEncryption& se = LevelSession::Of(engine).encryption();
  try {
    // A value of another type reads as the default, as for any typed read of the store.
    const std::string stored = store.GetString(key, se.Encrypt("0"));
    return ParseDecimalInt(se.Decrypt(stored));
  } catch (const std::exception& e) {
    Log::Error(std::string("DecryptError: ") + e.what());
    AnalyticsService::CustomEvent(engine, onError.eventName, {{onError.fieldName, std::string(e.what())}});
    return 0;
  }
}

void EncryptedPrefs::SetInt(Engine& engine, std::string_view key, int value) {
  engine.store().SetString(key, LevelSession::Of(engine).encryption().Encrypt(std::to_string(value)));
}

}  // namespace gyre
