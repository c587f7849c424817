#pragma once
// What other features see of a steady rotator (the mechanics' ObjectRotator): whether it turns.
// Decorations switch rotators on and off through this face without knowing the mechanics.
#include "platform/component.h"

namespace gyre {

class LevelRotator : public Component {
 public:
  /// Turning.
  bool ativo = true;

  bool Ativo() const { return ativo; }
  void SetAtivo(bool value) { ativo = value; }
};

}  // namespace gyre
