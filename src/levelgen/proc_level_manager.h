#pragma once
// ProcLevelManager: the builder of generated levels in the "procLevel" scene. For now it only
// logs the request; the seeded generator comes later.
#include "platform/component.h"
#include "platform/engine.h"

namespace gyre {

class ProcLevelManager : public Component, public Singleton<ProcLevelManager> {
 public:
  void Awake() override;
  /// Builds level `levelNumber` from `seed`; for now logs "GenerateLevel " + n + " seed " + seed.
  void GenerateLevel(int levelNumber, int seed);
};

}  // namespace gyre
