/*
 * Reads and writes one level's progress in the engine's store and decides whether the level can be
 * played. Every key is built from the level number, so a record must have its final number before
 * these methods are used. The record itself is not changed by them, which is why the setters are
 * const. A purchase checks availability, stores an encrypted flag and then announces the
 * availability read back from the store.
 */
#include "core/level_data.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/extended_prefs.h"
#include "core/level_catalogue.h"
#include "core/level_session.h"
#include "core/store_keys.h"
#include "core/string_encryption.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {

namespace {

using namespace StoreKeys;

// An empty list gives "[]"; 3 and 4 with the separator ", " give "[3, 4]".
std::string JoinNumbers(const std::vector<int>& v, std::string_view separator) {
  std::string out = "[";
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += separator;
    out += std::to_string(v[i]);
  }
  return out + "]";
}

// "True"/"False" regardless of case and surrounding blanks; nullopt otherwise.
std::optional<bool> ParseBool(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string lower(s);
  // Taking the character as unsigned char matters: tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

}  // namespace

const char* ToString(LevelLockType type) {
  return type == LevelLockType::FREE ? "FREE" : "SOFT_UNLOCK";
}

// unlockedByLevel is not a parameter; it starts empty and the catalogue fills it after all records
// have their numbers.
LevelData::LevelData(int levelNumber_, LevelLockType levelLockType, std::string buildName_,
                     std::vector<int> unlocksLevel_, int diamondPrice_, int seed_,
                     int numberOfChunks_, std::optional<std::vector<int>> chunkPool_,
                     bool isChallengeLevel_)
    : levelNumber(levelNumber_),
      lockType(levelLockType),
      buildName(std::move(buildName_)),
      unlocksLevel(std::move(unlocksLevel_)),
      diamondPrice(diamondPrice_),
      seed(seed_),
      numberOfChunks(numberOfChunks_),
      chunkPool(std::move(chunkPool_)),
      isChallengeLevel(isChallengeLevel_) {}

bool LevelData::Winned(Engine& engine) const { return engine.store().GetInt(LevelWinned(levelNumber), 0) == 1; }
void LevelData::SetWinned(Engine& engine, bool value) const {
  engine.store().SetInt(LevelWinned(levelNumber), value ? 1 : 0);
}
// An absent time reads as the largest value, so any real time compares as shorter without a
// special case for the first win.
std::int64_t LevelData::BestTime(Engine& engine) const { return ExtendedPrefs::GetLong(engine.store(), LevelBestTime(levelNumber), kNoTime); }
void LevelData::SetBestTime(Engine& engine, std::int64_t value) const { ExtendedPrefs::SetLong(engine.store(), LevelBestTime(levelNumber), value); }
std::int64_t LevelData::LastTime(Engine& engine) const { return ExtendedPrefs::GetLong(engine.store(), LevelLastTime(levelNumber), kNoTime); }
void LevelData::SetLastTime(Engine& engine, std::int64_t value) const { ExtendedPrefs::SetLong(engine.store(), LevelLastTime(levelNumber), value); }

bool LevelData::IsAvailable(Engine& engine, int n) {
  // FREE levels return before the store is touched. The lock type comes from the catalogue, which
  // answers with level 0's record for an unknown number.
  if (LEVEL::GetLevelData(n).lockType == LevelLockType::FREE) return true;
  KeyValueStore& store = engine.store();
  // An absent flag reads as the encryption of "False": not available.
  if (!store.HasKey(LevelDiamondUnlocked(n))) return false;
  try {
    // Decrypted text that is neither true nor false counts as not available, the same outcome as a
    // failed decryption but without a log entry.
    return ParseBool(LevelSession::Of(engine).encryption().Decrypt(store.GetString(LevelDiamondUnlocked(n)))).value_or(false);
  } catch (const EncryptionError& e) {
    Log::Error(e.what());
    return false;
  }
}

bool LevelData::DiamondUnlocked(Engine& engine) const { return IsAvailable(engine, levelNumber); }

void LevelData::SetDiamondUnlocked(Engine& engine, bool value) const {
  engine.store().SetString(LevelDiamondUnlocked(levelNumber),
                           LevelSession::Of(engine).encryption().Encrypt(value ? "True" : "False"));
  // The availability is computed again instead of passing `value` on, because a FREE level stays
  // available even when false is stored.
  OnAvailabilityChanged.Invoke(IsAvailable(engine, levelNumber));
}

// The caller has to keep the returned balance, as nothing here stores it. For a SOFT_UNLOCK level
// priced at 10, a balance of 12 returns 2, 10 returns 0, and 9 comes back as 9 with nothing
// bought. A repeated call is harmless to the balance, since the level is available by then.
int LevelData::BuyWithDiamonds(Engine& engine, int diamondBalance) const {
  if (IsAvailable(engine, levelNumber) || lockType != LevelLockType::SOFT_UNLOCK) return diamondBalance;
  if (diamondBalance < diamondPrice) return diamondBalance;
  Log::Info("BuyWithDiamonds()");
  SetDiamondUnlocked(engine, true);
  return diamondBalance - diamondPrice;
}

std::string LevelData::ToString() const {
  // The gyre:: qualifier is needed because the member ToString hides the free function. A missing
  // pool prints as nothing, an empty one as "[]".
  return "L.Number: " + std::to_string(levelNumber) + " | LevelLockType: " + gyre::ToString(lockType) +
         " | Seed: " + std::to_string(seed) + " | BuildName: " + buildName +
         " | numberOfChunks: " + std::to_string(numberOfChunks) +
         " | UnlocksLevel: " + JoinNumbers(unlocksLevel, ", ") +
         " | UnlockedByLevel: " + JoinNumbers(unlockedByLevel, ", ") +
         " | chunkPool: " + (chunkPool ? JoinNumbers(*chunkPool, ",") : std::string()) +
         " | isBossLevel: " + (isChallengeLevel ? "True" : "False");
}

}  // namespace gyre
