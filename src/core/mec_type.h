#pragma once
// The mechanic types a chunk can hold (Chunk::MecType): what endless mode unlocks and the player
// selects. The names are part of saved keys ("infMenuState" + name) and of log texts.
#include <vector>

namespace gyre {

enum class MecType { LOOPS = 0, MOVING_LOOPS = 1, PLATFORMS = 2, CANNONS = 3, SWING = 4, TELEPORT = 5 };

/// Every mechanic type, in declaration order.
const std::vector<MecType>& AllMecTypes();
const char* MecTypeName(MecType type);

}  // namespace gyre
