#pragma once
// Keeps its loop hidden until the ball has entered another loop (`loopRequerido`), then shows it
// for good. Without a required loop it logs a warning and stays hidden.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class Loop;

class InvisibleLoop : public Component {
 public:
  /// The loop on the same object (taken on creation).
  Ref<Loop> loop;
  /// The loop the ball must enter first (set in the scene description).
  Ref<Loop> loopRequerido;

  void Awake() override;
  void Start() override;

 private:
  void OnRequiredLoopChanged(bool playerInside);

  Connection listener_;
};

}  // namespace gyre
