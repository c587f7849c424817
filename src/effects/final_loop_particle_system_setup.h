#pragma once
// Picks the picture the last loop's particles are drawn with: the opaque one (`noTransparency`)
// rather than the soft, see-through one (`withTransparency`), so the open last loop's sparkle
// stays crisp over any sky.
#include <string>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class ParticleSystem;

class FinalLoopParticleSystemSetup : public Component {
 public:
  /// Particle pictures (resource paths): soft and see-through, and opaque.
  std::string withTransparency, noTransparency;
  /// This object's particle system, taken on creation.
  Ref<ParticleSystem> particleRenderer;

  void Awake() override;
};

}  // namespace gyre
