#pragma once
// Engine-internal: the time of impact Box2D asks for after each solve, for every contact of a
// continuous body. A ball rolling round a loop has 7 to 13 such contacts (every wall edge its fat
// bounding box overlaps), two or three of them near; the far ones cannot be reached in the step,
// yet Box2D runs its full swept search on each, and that search was most of a headless step.
// TimeOfImpact answers those at once and hands the rest to Box2D's own b2TimeOfImpact.
#include <box2d/b2_time_of_impact.h>

namespace gyre {

/// True when the two shapes' cores stay farther apart over the whole sweep than the distance at
/// which Box2D's search stops (its target plus its tolerance), with room for rounding. Box2D's
/// search can then only end without a touch, which the world reads as no impact in this step.
/// Judges shapes of one or two vertices (circles, edges, chain links); false for others.
bool SweepsStayClear(const b2TOIInput& input);

/// Box2D's answer, or "separated at tMax" when SweepsStayClear holds: the world's step, which
/// acts only on a touch, goes exactly as it would have.
void TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input);

/// libbox2d's own b2TimeOfImpact (the game's definition of it takes the library's place).
void Box2DTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input);

}  // namespace gyre
