/*
 * Brings trigger entries and solid contacts together in Report, which finds the Loop and raises
 * the event.
 */
#include "mechanics/on_loop_collide_informer.h"

#include "mechanics/loop.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"

namespace gyre {
namespace {
constexpr const char* kLoopTag = "Loop";
}  // namespace

void OnLoopCollideInformer::OnTriggerEnter2D(Collider2D& other) {
  if (other.isTrigger() && other.gameObject().CompareTag(kLoopTag)) Report(other.gameObject());
}

void OnLoopCollideInformer::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(kLoopTag)) Report(*collision.gameObject);
}

void OnLoopCollideInformer::Report(GameObject& object) {
  // The tagged object may be a child of the loop, so its parents are searched too; a tag without a
  // Loop raises nothing.
  if (Loop* loop = object.GetComponentInParent<Loop>()) OnLoopCollide.Invoke(loop);
}

}  // namespace gyre
