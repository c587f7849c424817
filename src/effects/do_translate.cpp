#include "effects/do_translate.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace gyre {

void DoTranslate::Update() {
  // deltaTime is already scaled, so a paused game stops the drift.
  const Vec2 step = transform().TransformDirection(dir) * (speed * engine().time().deltaTime);
  transform().SetPosition(transform().position() + step);
}

}  // namespace gyre
