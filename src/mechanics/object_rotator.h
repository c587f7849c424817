#pragma once
// Turns its object about Z at a steady speed while active. Cannons switch a barrel's rotator on
// and off and may pick its direction; swing trails switch theirs through the face in core
// (LevelRotator, which holds `ativo`).
#include "core/level_rotator.h"

namespace gyre {

class ObjectRotator : public LevelRotator {
 public:
  /// On creation, start at a whole number of degrees drawn from −360 to 359 (shared generator).
  bool randInitialRotation = false;
  /// Degrees per second of game time.
  float speed = 90;
  /// Counter-clockwise; clockwise otherwise.
  bool sentidoAntiHorario = false;

  void Awake() override;
  void Update() override;
};

}  // namespace gyre
