/*
 * Turns two rotators and two trails on and off together, following the range event of the swing
 * that Awake finds.
 */
#include "effects/trail_rotator_test.h"

#include "core/level_rotator.h"
#include "core/level_swing.h"
#include "platform/game_object.h"
#include "platform/render/trail_renderer.h"

namespace gyre {

void TrailRotatorTest::Awake() {
  balanco = gameObject().GetComponentInParent<LevelSwing>();
  if (LevelSwing* b = balanco.Get()) Listen(b->OnInRangeChanged, [this](bool v) { OnInRangeChanged(v); });
  const std::vector<TrailRenderer*> trails = gameObject().GetComponentsInChildren<TrailRenderer>(true);
  // With fewer than two trails the missing ones stay null, and OnInRangeChanged skips them.
  r0 = trails.size() > 0 ? trails[0] : nullptr;
  r1 = trails.size() > 1 ? trails[1] : nullptr;
}

void TrailRotatorTest::OnInRangeChanged(bool inRange) {
  for (LevelRotator* t : {t0.Get(), t1.Get()})
    if (t) t->SetAtivo(inRange);
  for (TrailRenderer* r : {r0.Get(), r1.Get()})
    if (r) r->emitting = inRange;
}

}  // namespace gyre
