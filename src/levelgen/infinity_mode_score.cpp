#include "levelgen/infinity_mode_score.h"

#include "platform/engine.h"
#include "platform/store.h"

namespace gyre {
namespace {
constexpr const char* kScoreKey = "iunfy747injwedf823f3";
}  // namespace

int InfinityModeScore::Score() { return Engine::Current()->store().GetInt(kScoreKey, 0); }

void InfinityModeScore::FinishScoreCounting() {
  Engine::Current()->store().SetInt(kScoreKey, 0);
  OnScoreChanged.Invoke(0);
}

}  // namespace gyre
