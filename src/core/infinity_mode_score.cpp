/*
 * Stores the running endless score in the clear and the best score encrypted. Every change to the
 * running score, including the reset, goes through SetScore, which raises the best score when it
 * is beaten and then tells listeners.
 */
#include "core/infinity_mode_score.h"

#include <algorithm>
#include <cmath>

#include "core/encrypted_prefs.h"
#include "core/level_session.h"
#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace gyre {
namespace {
// Absent reads as 0; a value that does not decrypt or parse reads as 0 with a warning.
int ReadEncryptedInt(Engine& engine, std::string_view key) {
  const std::string stored = engine.store().GetString(key, "");
  return stored.empty() ? 0 : LevelSession::Of(engine).encryption().DecryptStringToInt(stored, 0);
}
}  // namespace

int InfinityModeScore::Gain(float delta) {
  // A delta of 0.5 gives 200, 0.05 is capped at 1000, 20 is lifted to 10, and 8 gives 12.5,
  // rounded to 12. Clamping before the cast keeps the result within int.
  return static_cast<int>(std::nearbyint(std::clamp(100.0f / delta, 10.0f, 1000.0f)));
}

int InfinityModeScore::Score(Engine& engine) { return engine.store().GetInt(StoreKeys::kInfinityModeScore, 0); }

void InfinityModeScore::SetScore(Engine& engine, int value) {
  engine.store().SetInt(StoreKeys::kInfinityModeScore, value);
  // Done before OnScoreChanged, so its listeners already see the new best. A tie writes nothing.
  if (BestScore(engine) < value) SetBestScore(engine, value);
  OnScoreChanged.Invoke(value);
}

int InfinityModeScore::BestScore(Engine& engine) {
  return ReadEncryptedInt(engine, StoreKeys::kInfinityModeBestScore);
}

void InfinityModeScore::SetBestScore(Engine& engine, int value) {
  // No comparison here: a lower value replaces a higher best.
  EncryptedPrefs::SetInt(engine, StoreKeys::kInfinityModeBestScore, value);
  OnBestScoreChanged.Invoke(value);
}

int InfinityModeScore::BestScorePosition(Engine& engine) {
  return ReadEncryptedInt(engine, StoreKeys::kInfinityModeBestScorePosition);
}

void InfinityModeScore::SetBestScorePosition(Engine& engine, int value) {
  EncryptedPrefs::SetInt(engine, StoreKeys::kInfinityModeBestScorePosition, value);
}

void InfinityModeScore::FinishScoreCounting(Engine& engine) { SetScore(engine, 0); }

}  // namespace gyre
