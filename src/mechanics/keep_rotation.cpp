/*
 * Reapplies the kept rotation in LateUpdate, after the frame's Update calls.
 */
#include "mechanics/keep_rotation.h"

#include "platform/transform.h"

namespace gyre {

void KeepRotation::LateUpdate() { transform().SetRotation(rotationToKeep); }

}  // namespace gyre
