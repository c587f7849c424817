#pragma once
// Content names of the drawing components and their fields.

namespace gyre {

class ComponentRegistry;

/// Registers Camera, SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem and OrbitMotion.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace gyre
