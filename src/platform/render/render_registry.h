#pragma once
// Content names of the drawing components and their fields.

namespace gyre {

class ComponentRegistry;

/// Registers Camera, SpriteRenderer, LineRenderer, TrailRenderer and ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace gyre
