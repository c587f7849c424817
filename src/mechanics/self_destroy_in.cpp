/*
 * Starts a coroutine that waits in real time and then destroys the component's own object.
 */
#include "mechanics/self_destroy_in.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

void SelfDestroyIn::Start() { StartCoroutine(DestroyLater()); }

Routine SelfDestroyIn::DestroyLater() {
  co_await WaitForSecondsRealtime(secsToDestroy);
  engine().Destroy(&gameObject());
}

}  // namespace gyre
