/*
 * Holds endless-mode progress in the engine's store, in two forms: unlock and challenge flags pass
 * through an encrypting pair of helpers, while selections, map size and the checkpoint switch are
 * stored unencrypted. Winning a challenge level sets an unlock flag by scene name, and the
 * per-mechanic getters read that flag back on each call. Selection and unlocking are separate:
 * neither setter checks the other. The bar progress is computed from the level catalogue and
 * leaves its three inputs in static fields.
 */
#include "core/infinity_mode_progression.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/extended_prefs.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/level_session.h"
#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {

namespace {

// The type's name is part of the stored key, so changing what MecTypeName returns would lose the
// player's saved selection.
std::string SelectedKey(MecType type) { return std::string(StoreKeys::kInfMenuStatePrefix) + MecTypeName(type); }

// An encrypted "True"/"False"; absent, undecryptable or unparsable reads as false.
bool GetEncryptedBool(Engine& engine, std::string_view key) {
  const std::string stored = engine.store().GetString(key, "");
  // An absent flag leaves here, before decryption, so a new player's reads log no warning.
  if (stored.empty()) return false;
  try {
    // Decrypted text other than "true" gives false without throwing; the handler below deals with
    // failed decryption.
    return InfinityModeProgression::StringToBool(LevelSession::Of(engine).encryption().Decrypt(stored));
  } catch (const std::exception& e) {
    Log::Warning(std::string("DecryptError: ") + e.what());
    return false;
  }
}

void SetEncryptedBool(Engine& engine, std::string_view key, bool value) {
  engine.store().SetString(key, LevelSession::Of(engine).encryption().Encrypt(InfinityModeProgression::BoolToString(value)));
}

}  // namespace

bool InfinityModeProgression::StringToBool(std::string_view s) {
  // For "  TRUE " b is 2 and e is 5, so the four characters "TRUE" are kept and then lowered to
  // "true".
  const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  // Empty or all-blank text has no bounds to cut at, so it must leave before the substr below.
  if (b == std::string_view::npos) return false;
  std::string t(s.substr(b, e - b + 1));
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "true";
}

int InfinityModeProgression::StringToInt(std::string_view s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed: "12" gives 12 and "-3" gives -3, but "12a", " 5", "+5" and a
  // number too large for int give 0. A caller can't tell these from a real 0.
  return ec == std::errc() && ptr == s.data() + s.size() ? v : 0;
}

bool InfinityModeProgression::infinityModeUnlocked(Engine& engine) {
  return GetEncryptedBool(engine, StoreKeys::kInfinityModeUnlocked);
}
void InfinityModeProgression::SetinfinityModeUnlocked(Engine& engine, bool value) {
  SetEncryptedBool(engine, StoreKeys::kInfinityModeUnlocked, value);
}
bool InfinityModeProgression::movingLoops(Engine& engine) { return GetEncryptedBool(engine, StoreKeys::kMovingLoopsUnlocked); }
bool InfinityModeProgression::platforms(Engine& engine) { return GetEncryptedBool(engine, StoreKeys::kPlatformsUnlocked); }
bool InfinityModeProgression::cannons(Engine& engine) { return GetEncryptedBool(engine, StoreKeys::kCannonsUnlocked); }
bool InfinityModeProgression::swings(Engine& engine) { return GetEncryptedBool(engine, StoreKeys::kSwingsUnlocked); }
bool InfinityModeProgression::teleports(Engine& engine) { return GetEncryptedBool(engine, StoreKeys::kTeleportsUnlocked); }

bool InfinityModeProgression::GetMecTypeSelectedState(Engine& engine, MecType type) {
  // Plain loops can't be deselected: a state stored for LOOPS by the setter below is never
  // consulted here.
  if (type == MecType::LOOPS) return true;
  return ExtendedPrefs::GetBool(engine.store(), SelectedKey(type), false);
}

void InfinityModeProgression::SetMecTypeSelectedState(Engine& engine, MecType type, bool state) {
  ExtendedPrefs::SetBool(engine.store(), SelectedKey(type), state);
}

bool InfinityModeProgression::GetMecTypeUnlockState(Engine& engine, MecType type) {
  // There is no default case, so the compiler can warn when a new mechanic lacks one. Each listed
  // case returns; the error below is reached by a value outside them.
  switch (type) {
    case MecType::LOOPS: return loops(engine);
    case MecType::MOVING_LOOPS: return movingLoops(engine);
    case MecType::PLATFORMS: return platforms(engine);
    case MecType::CANNONS: return cannons(engine);
    case MecType::SWING: return swings(engine);
    case MecType::TELEPORT: return teleports(engine);
  }
  Log::Error("Nenhum valor foi encontrado... Verificar");
  return false;
}

int InfinityModeProgression::mapSize(Engine& engine) { return engine.store().GetInt(StoreKeys::kInfinityModeMapSize, 0); }

void InfinityModeProgression::SetmapSize(Engine& engine, int value) {
  // 5 is stored as 2 and -1 as 0. Listeners run after the write, so one that calls mapSize reads
  // the same value it was passed. The event is raised even when the size didn't change.
  const int stored = std::clamp(value, 0, 2);
  engine.store().SetInt(StoreKeys::kInfinityModeMapSize, stored);
  OnMapSizeChanged.Invoke(stored);
}

bool InfinityModeProgression::useCheckpoints(Engine& engine) {
  // Exactly 1 means on; an absent key or another number reads as off.
  return engine.store().GetInt(StoreKeys::kInfinityModeUseCheckpoints, 0) == 1;
}

void InfinityModeProgression::SetuseCheckpoints(Engine& engine, bool value) {
  engine.store().SetInt(StoreKeys::kInfinityModeUseCheckpoints, value ? 1 : 0);
  OnUseCheckpointsChanged.Invoke(value);
}

bool InfinityModeProgression::IsChallengeWinned(Engine& engine, int n) {
  return GetEncryptedBool(engine, "c" + std::to_string(n));
}
void InfinityModeProgression::SetChallengeWinned(Engine& engine, int n, bool value) {
  // With n = 3 the key is "c3". This flag records the win alone; the mechanic is unlocked
  // separately by UnlockChallengeMechanic.
  SetEncryptedBool(engine, "c" + std::to_string(n), value);
}

void InfinityModeProgression::UnlockChallengeMechanic(Engine& engine, const LevelData& levelData) {
  if (!levelData.isChallengeLevel) return;
  Log::Info("UnlockChallengeMechanic");
  const std::string& scene = levelData.buildName;
  // Names are matched exactly, including case. This flag is also the one loops reads, so endless
  // mode and plain loops open together. Winning a challenge again rewrites the same true value.
  if (scene == "challenge0") SetEncryptedBool(engine, StoreKeys::kInfinityModeUnlocked, true);
  else if (scene == "movingLoopsChallenge") SetEncryptedBool(engine, StoreKeys::kMovingLoopsUnlocked, true);
  else if (scene == "challenge2") SetEncryptedBool(engine, StoreKeys::kPlatformsUnlocked, true);
  else if (scene == "cannonChallenge") SetEncryptedBool(engine, StoreKeys::kCannonsUnlocked, true);
  else if (scene == "balancoChallenge") SetEncryptedBool(engine, StoreKeys::kSwingsUnlocked, true);
  else if (scene == "teleportChallenge") SetEncryptedBool(engine, StoreKeys::kTeleportsUnlocked, true);
  else Log::Error("Algo não foi implementado aqui.... ???");
}

float InfinityModeProgression::levelBarProgress(Engine& engine) {
  // These fields are refreshed here and nowhere else in this class, so code that shows them must
  // read the progress first.
  lastUnlockedLevel = LEVEL::GetLastUnlockedAndAvailableLevel(engine);
  indexPreviousChallenge = LEVEL::GetLastWinnedChallengeLevel(engine);
  indexNextChallenge = LEVEL::GetLastNotWinnedChallengeLevel(engine);
  // Last unlocked 12, previous challenge 10 and next 15 give 2 / 5 = 0.4; without the casts,
  // integer division would give 0. When no challenge is left, next is -1 and the same levels give
  // 2 / -11, about -0.18.
  return static_cast<float>(lastUnlockedLevel - indexPreviousChallenge) /
         static_cast<float>(indexNextChallenge - indexPreviousChallenge);
}

}  // namespace gyre
