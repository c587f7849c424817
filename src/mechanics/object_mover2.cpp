/*
 * Awake fixes both ends and, when the ball must be inside, hands `shouldMove` over to the loop's
 * event. Update then steps the loop towards the current end and flips `goinForward` on arrival.
 */
#include "mechanics/object_mover2.h"

#include "mechanics/loop.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace gyre {

void ObjectMover2::Awake() {
  endPos = transform().position();
  Loop* loop = obj.Get();
  if (!loop) {
    Log::Warning("ObjectMover2 " + gameObject().name() + ": no loop to move");
    shouldMove = false;
    return;
  }
  startPos = loop->transform().position();
  if (onlyIfPlayerInside) {
    shouldMove = false;
    // Kept apart from `obj`, so OnDestroy unsubscribes from the loop listened to even if `obj` has
    // since been changed.
    inLoopSource_ = obj;
    inLoopListener_ = loop->OnPlayerInLoopChanged.Subscribe([this](bool inside) { shouldMove = inside; });
  } else {
    shouldMove = true;
  }
}

void ObjectMover2::OnDestroy() {
  if (Loop* loop = inLoopSource_.Get()) loop->OnPlayerInLoopChanged.Unsubscribe(inLoopListener_);
}

void ObjectMover2::Update() {
  Loop* loop = obj.Get();
  if (!shouldMove || !loop) return;
  Transform& t = loop->transform();
  const Vec2 target = goinForward ? endPos : startPos;
  // Speed 2 and a frame of 0.02 s give a step of 0.04 units.
  const Vec2 step = (target - t.position()).Normalized() * (speed * engine().time().deltaTime);
  // The step is along the loop's own axes, as the loop's authored orientation sees it.
  t.SetPosition(t.position() + t.TransformDirection(step));
  // A step seldom lands exactly on the end, hence a distance rather than equality.
  if (Vec2::Distance(t.position(), target) < kArriveDistance) goinForward = !goinForward;
}

}  // namespace gyre
