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
  inLoop_ = Connection(loop->OnPlayerInLoopChanged, [this](bool inside) {
    if (!inside) return;
    inLoop_.Reset();
    if (ObjectMover* started = mover.Get()) started->SetEnabled(true);
    engine().Destroy(this);
  });
}

void ObjectMoverAtivator::OnDestroy() { inLoop_.Reset(); }

}  // namespace gyre
