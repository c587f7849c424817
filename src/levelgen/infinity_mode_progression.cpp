/*
 * Keeps endless-mode unlocks and choices in the ExtendedPrefs store, with no cached copy, so
 * getters see the latest write. Unlock and challenge flags pass through the encrypted helpers; map
 * size and the checkpoint choice are plain ints. Unlocking and selecting are independent: the
 * selection methods do not look at the unlock flags, so a caller that needs both must ask for
 * both. A won challenge enters through UnlockChallengeMechanic, which turns a scene name into one
 * unlock flag.
 */
#include "levelgen/infinity_mode_progression.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/extended_prefs.h"
#include "game/level_catalogue.h"
#include "game/level_data.h"
#include "game/string_encryption.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {

namespace {
// These names are part of the saved data: after renaming one, existing saves read as if the value
// had never been stored.
constexpr const char* kUnlockedKey = "imu";
constexpr const char* kMovingLoopsKey = "mlps";
constexpr const char* kPlatformsKey = "plts";
constexpr const char* kCannonsKey = "cns";
constexpr const char* kSwingsKey = "swings";
constexpr const char* kTeleportsKey = "teleports";
constexpr const char* kSelectedPrefix = "infMenuState";
constexpr const char* kMapSizeKey = "infinityMode.mapSize";
constexpr const char* kCheckpointsKey = "infinityMode.useCheckpoints";

KeyValueStore& Store() { return ExtendedPrefs::Store(); }
}  // namespace

// Ignores case and surrounding blanks: " TRUE\n" is true, while "1", "yes" and blank text are
// false.
bool InfinityModeProgression::StringToBool(std::string_view s) {
  auto lower = [](std::string_view v) {
    std::string out(v);
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  // Blank text has no first character to start from, and substr would throw on npos.
  const std::string t = b == std::string_view::npos ? "" : lower(s.substr(b, e - b + 1));
  return t == "true";
}

int InfinityModeProgression::StringToInt(std::string_view s) {
  int v = 0;
  // from_chars skips no spaces and takes no plus sign, and the whole text must be used: "-12"
  // gives -12, but " 12", "+12", "12px" and a number too large for int give 0.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && ptr == s.data() + s.size() ? v : 0;
}

bool InfinityModeProgression::GetEncryptedBool(std::string_view key) {
  StringEncryption se;
  const std::string stored = Store().GetString(std::string(key), "");
  if (stored.empty()) return false;  // the encryption of "False" would read the same
  return se.DecryptStringToBool(stored, false);
}

void InfinityModeProgression::SetEncryptedBool(std::string_view key, bool value) {
  StringEncryption se;
  Store().SetString(std::string(key), se.Encrypt(BoolToString(value)));
}

bool InfinityModeProgression::infinityModeUnlocked() { return GetEncryptedBool(kUnlockedKey); }
void InfinityModeProgression::SetinfinityModeUnlocked(bool value) { SetEncryptedBool(kUnlockedKey, value); }
bool InfinityModeProgression::movingLoops() { return GetEncryptedBool(kMovingLoopsKey); }
bool InfinityModeProgression::platforms() { return GetEncryptedBool(kPlatformsKey); }
bool InfinityModeProgression::cannons() { return GetEncryptedBool(kCannonsKey); }
bool InfinityModeProgression::swings() { return GetEncryptedBool(kSwingsKey); }
bool InfinityModeProgression::teleports() { return GetEncryptedBool(kTeleportsKey); }

bool InfinityModeProgression::GetMecTypeSelectedState(MecType type) {
  // Answered before the store is read, so storing false for LOOPS has no effect on this result.
  if (type == MecType::LOOPS) return true;
  // The key contains the type's name, so changing what MecTypeName returns detaches the selections
  // already saved.
  return ExtendedPrefs::GetBool(std::string(kSelectedPrefix) + Chunk::MecTypeName(type), false);
}

void InfinityModeProgression::SetMecTypeSelectedState(MecType type, bool state) {
  ExtendedPrefs::SetBool(std::string(kSelectedPrefix) + Chunk::MecTypeName(type), state);
}

bool InfinityModeProgression::GetMecTypeUnlockState(MecType type) {
  // With no default label, compilers can warn when a new enum value lacks a case; a value outside
  // the enum falls through to the log below.
  switch (type) {
    case MecType::LOOPS: return loops();
    case MecType::MOVING_LOOPS: return movingLoops();
    case MecType::PLATFORMS: return platforms();
    case MecType::CANNONS: return cannons();
    case MecType::SWING: return swings();
    case MecType::TELEPORT: return teleports();
  }
  Log::Error("Nenhum valor foi encontrado... Verificar");
  return false;
}

int InfinityModeProgression::mapSize() { return Store().GetInt(kMapSizeKey, 0); }

void InfinityModeProgression::SetmapSize(int value) {
  // Clamped before both the write and the event, so listeners hear what was stored: 7 becomes 2
  // and -1 becomes 0.
  const int stored = std::clamp(value, 0, 2);
  Store().SetInt(kMapSizeKey, stored);
  OnMapSizeChanged.Invoke(stored);
}

bool InfinityModeProgression::useCheckpoints() { return Store().GetInt(kCheckpointsKey, 0) == 1; }

// Listeners are called on every write, even when the value has not changed.
void InfinityModeProgression::SetuseCheckpoints(bool value) {
  Store().SetInt(kCheckpointsKey, value ? 1 : 0);
  OnUseCheckpointsChanged.Invoke(value);
}

// Challenge 3 is stored under "c3"; the setter must build the same key.
bool InfinityModeProgression::IsChallengeWinned(int n) { return GetEncryptedBool("c" + std::to_string(n)); }
void InfinityModeProgression::SetChallengeWinned(int n, bool value) {
  SetEncryptedBool("c" + std::to_string(n), value);
}

void InfinityModeProgression::UnlockChallengeMechanic(const LevelData& levelData) {
  if (!levelData.isChallengeLevel) return;
  Log::Info("UnlockChallengeMechanic");
  // The match is on the exact scene name, so a renamed challenge scene needs its branch changed as
  // well. Winning the same challenge again writes true once more.
  const std::string& scene = levelData.buildName;
  if (scene == "challenge0") SetEncryptedBool(kUnlockedKey, true);
  else if (scene == "movingLoopsChallenge") SetEncryptedBool(kMovingLoopsKey, true);
  else if (scene == "challenge2") SetEncryptedBool(kPlatformsKey, true);
  else if (scene == "cannonChallenge") SetEncryptedBool(kCannonsKey, true);
  else if (scene == "balancoChallenge") SetEncryptedBool(kSwingsKey, true);
  else if (scene == "teleportChallenge") SetEncryptedBool(kTeleportsKey, true);
  else Log::Error("Algo não foi implementado aqui.... ???");
}

// With level 12 unlocked, challenge 10 won and challenge 15 next, the result is (12 - 10) / (15 -
// 10) = 0.4. With no challenge left the next index is -1: level 25 after challenge 20 gives 5 /
// -21, about -0.24. Both sides are cast first, since integer division would drop the fraction.
float InfinityModeProgression::levelBarProgress() {
  lastUnlockedLevel = LEVEL::GetLastUnlockedAndAvailableLevel();
  indexPreviousChallenge = LEVEL::GetLastWinnedChallengeLevel();
  indexNextChallenge = LEVEL::GetLastNotWinnedChallengeLevel();
  return static_cast<float>(lastUnlockedLevel - indexPreviousChallenge) /
         static_cast<float>(indexNextChallenge - indexPreviousChallenge);
}

}  // namespace gyre
