/*
 * On creation, finds the particle system on its own object and gives it the opaque picture, if
 * both exist.
 */
#include "effects/final_loop_particle_system_setup.h"

#include "platform/game_object.h"
#include "platform/render/particle_system.h"

namespace gyre {

void FinalLoopParticleSystemSetup::Awake() {
  particleRenderer = gameObject().GetComponent<ParticleSystem>();
  if (ParticleSystem* p = particleRenderer.Get(); p && !noTransparency.empty()) p->sprite = noTransparency;
}

}  // namespace gyre
