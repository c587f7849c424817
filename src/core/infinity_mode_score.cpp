#include "core/infinity_mode_score.h"

#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace gyre {
namespace {
using StoreKeys::kInfinityModeScore;
}  // namespace

int InfinityModeScore::Score(Engine& engine) { return engine.store().GetInt(kInfinityModeScore, 0); }

void InfinityModeScore::FinishScoreCounting(Engine& engine) {
  engine.store().SetInt(kInfinityModeScore, 0);
  OnScoreChanged.Invoke(0);
}

}  // namespace gyre
