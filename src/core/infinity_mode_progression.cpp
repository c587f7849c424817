#include "core/infinity_mode_progression.h"

namespace gyre {

float InfinityModeProgression::levelBarProgress() { return 0.0f; }

}  // namespace gyre
