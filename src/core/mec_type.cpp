/*
 * Lists the mechanic types and maps each to its name; a new enumerator needs an entry in both the
 * list and the switch.
 */
#include "core/mec_type.h"

namespace gyre {

const std::vector<MecType>& AllMecTypes() {
  static const std::vector<MecType> kAll = {MecType::LOOPS,   MecType::MOVING_LOOPS, MecType::PLATFORMS,
                                            MecType::CANNONS, MecType::SWING,        MecType::TELEPORT};
  return kAll;
}

const char* MecTypeName(MecType type) {
  switch (type) {
    case MecType::LOOPS: return "LOOPS";
    case MecType::MOVING_LOOPS: return "MOVING_LOOPS";
    case MecType::PLATFORMS: return "PLATFORMS";
    case MecType::CANNONS: return "CANNONS";
    case MecType::SWING: return "SWING";
    case MecType::TELEPORT: return "TELEPORT";
  }
  // Reached only by a value outside the enumerators, such as one cast from 9.
  return "LOOPS";
}

}  // namespace gyre
