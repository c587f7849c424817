#include "mechanics/object_rotator_step.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace gyre {

void ObjectRotatorStep::Update() {
  if (!ativo) return;
  const Time& time = engine().time();
  timer += time.deltaTime * time.timeScale;
  if (timer <= stepSecs) return;
  timer = 0;
  TweenManager& tweens = engine().tweens();
  // The step still running ends at its angle first, so steps never drift off the 22.5° grid.
  tweens.Finish(animId);
  const float to = transform().localRotation() + (sentidoAntiHorario ? kStepDegrees : -kStepDegrees);
  animId = tweens.Rotate(&gameObject(), to, kStepSeconds).SetEase(Ease::EaseInOutQuad).Id();
}

}  // namespace gyre
