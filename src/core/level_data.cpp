#include "core/level_data.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/extended_prefs.h"
#include "core/level_catalogue.h"
#include "core/string_encryption.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {

namespace {

std::string WinnedKey(int n) { return "w_level_" + std::to_string(n); }
std::string BestTimeKey(int n) { return "level" + std::to_string(n) + "_bestTime"; }
std::string LastTimeKey(int n) { return "13fe3eff" + std::to_string(n) + "_f34f43f4"; }
std::string DiamondKey(int n) { return "(*34&3" + std::to_string(n) + "@8#"; }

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

bool LevelData::Winned() const { return ExtendedPrefs::Store().GetInt(WinnedKey(levelNumber), 0) == 1; }
void LevelData::SetWinned(bool value) const {
  ExtendedPrefs::Store().SetInt(WinnedKey(levelNumber), value ? 1 : 0);
}
std::int64_t LevelData::BestTime() const { return ExtendedPrefs::GetLong(BestTimeKey(levelNumber), kNoTime); }
void LevelData::SetBestTime(std::int64_t value) const { ExtendedPrefs::SetLong(BestTimeKey(levelNumber), value); }
std::int64_t LevelData::LastTime() const { return ExtendedPrefs::GetLong(LastTimeKey(levelNumber), kNoTime); }
void LevelData::SetLastTime(std::int64_t value) const { ExtendedPrefs::SetLong(LastTimeKey(levelNumber), value); }

bool LevelData::IsAvailable(int n) {
  if (LEVEL::GetLevelData(n).lockType == LevelLockType::FREE) return true;
  KeyValueStore& store = ExtendedPrefs::Store();
  // An absent flag reads as the encryption of "False": not available.
  if (!store.HasKey(DiamondKey(n))) return false;
  try {
    return ParseBool(StringEncryption().Decrypt(store.GetString(DiamondKey(n)))).value_or(false);
  } catch (const EncryptionError& e) {
    Log::Error(e.what());
    return false;
  }
}

bool LevelData::DiamondUnlocked() const { return IsAvailable(levelNumber); }

void LevelData::SetDiamondUnlocked(bool value) const {
  ExtendedPrefs::Store().SetString(DiamondKey(levelNumber),
                                   StringEncryption().Encrypt(value ? "True" : "False"));
  OnAvailabilityChanged.Invoke(IsAvailable(levelNumber));
}

int LevelData::BuyWithDiamonds(int diamondBalance) const {
  if (IsAvailable(levelNumber) || lockType != LevelLockType::SOFT_UNLOCK) return diamondBalance;
  if (diamondBalance < diamondPrice) return diamondBalance;
  Log::Info("BuyWithDiamonds()");
  SetDiamondUnlocked(true);
  return diamondBalance - diamondPrice;
}

std::string LevelData::ToString() const {
  return "L.Number: " + std::to_string(levelNumber) + " | LevelLockType: " + gyre::ToString(lockType) +
         " | Seed: " + std::to_string(seed) + " | BuildName: " + buildName +
         " | numberOfChunks: " + std::to_string(numberOfChunks) +
         " | UnlocksLevel: " + JoinNumbers(unlocksLevel, ", ") +
         " | UnlockedByLevel: " + JoinNumbers(unlockedByLevel, ", ") +
         " | chunkPool: " + (chunkPool ? JoinNumbers(*chunkPool, ",") : std::string()) +
         " | isBossLevel: " + (isChallengeLevel ? "True" : "False");
}

}  // namespace gyre
