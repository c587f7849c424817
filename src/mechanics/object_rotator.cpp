/*
 * Adds speed times frame time to the local Z rotation, or subtracts it when clockwise: at speed
 * 90, a 0.02 s frame turns the object 1.8 degrees.
 */
#include "mechanics/object_rotator.h"

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace gyre {

void ObjectRotator::Awake() {
  if (randInitialRotation) transform().SetLocalRotation(static_cast<float>(SharedRandom::Range(-360, 360)));
}

void ObjectRotator::Update() {
  if (!ativo) return;
  const float step = speed * engine().time().deltaTime;
  transform().SetLocalRotation(transform().localRotation() + (sentidoAntiHorario ? step : -step));
}

}  // namespace gyre
