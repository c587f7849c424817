#pragma once
// Turns its object about Z at a steady speed while active. Cannons switch a barrel's rotator on
// and off and may pick its direction.
#include "platform/component.h"

namespace gyre {

class ObjectRotator : public Component {
 public:
  /// On creation, start at a whole number of degrees drawn from −360 to 359 (shared generator).
  bool randInitialRotation = false;
  /// Degrees per second of game time.
  float speed = 90;
  /// Turning (written directly by cannons).
  bool ativo = true;
  /// Counter-clockwise; clockwise otherwise.
  bool sentidoAntiHorario = false;

  bool Ativo() const { return ativo; }
  void SetAtivo(bool value) { ativo = value; }

  void Awake() override;
  void Update() override;
};

}  // namespace gyre
