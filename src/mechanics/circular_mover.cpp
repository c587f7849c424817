#include "mechanics/circular_mover.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace gyre {

void CircularMover::Start() {
  objs.clear();
  for (Transform* child : transform().children()) objs.emplace_back(&child->gameObject());
  if (objs.empty()) return;
  const Vec2 first = transform().TransformPoint({childDistanceFromCenter, 0});
  const float step = 360.0f / static_cast<float>(objs.size());
  // Each child goes to the same point, then the circle turns one step under it: the children end
  // up evenly spaced, each turned with its place.
  for (Ref<GameObject>& child : objs) {
    child->transform().SetPosition(first);
    transform().SetLocalRotation(transform().localRotation() + step);
  }
  transform().SetRotation(0);
}

void CircularMover::Update() {
  const float turn = speed * engine().time().deltaTime;
  transform().SetLocalRotation(transform().localRotation() + (isClockRotation ? -turn : turn));
  if (!keepChildRotationUp) return;
  for (Ref<GameObject>& child : objs)
    if (GameObject* c = child.Get()) c->transform().SetRotation(0);
}

}  // namespace gyre
