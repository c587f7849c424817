#include "mechanics/object_mover_ativator.h"

#include "mechanics/loop.h"
#include "mechanics/object_mover.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {

void ObjectMoverAtivator::Awake() {
  ObjectMover* m = gameObject().GetComponent<ObjectMover>();
  mover = Ref<ObjectMover>(m);
  if (m) {
    m->SetEnabled(false);
    const GameObject* holder = m->obj ? m->obj.Get() : &gameObject();
    loop = Ref<Loop>(holder->GetComponent<Loop>());
  }
  if (!loop) {
    // The activator cannot do its work: it stays inert, leaving the mover still, so that the
    // level checks find it and name the object.
    Log::Error(std::string(kNoLoopError) + " (" + gameObject().name() + ")");
    return;
  }
  inLoopListener_ = loop->OnPlayerInLoopChanged.Subscribe([this](bool inside) {
    if (!inside) return;
    StopListening();
    if (ObjectMover* started = mover.Get()) started->SetEnabled(true);
    engine().Destroy(this);
  });
}

// The loop may go first: its event is left alone once it has.
void ObjectMoverAtivator::StopListening() {
  if (Loop* l = loop.Get()) l->OnPlayerInLoopChanged.Unsubscribe(inLoopListener_);
  inLoopListener_ = 0;
}

void ObjectMoverAtivator::OnDestroy() { StopListening(); }

}  // namespace gyre
