/*
 * Binds content names to the members of the drawing components, so that content can reach them by
 * string. RegisterRenderComponents first gives two sprite enums their spellings, then adds each
 * component type to the registry it is handed. Types that draw go through AddRenderer, which binds
 * the two sorting fields before the type's own. The strings stand apart from the C++ identifiers:
 * renaming a member leaves content intact, while changing a string breaks the content that uses
 * it.
 */
#include "platform/render/render_registry.h"

#include "platform/field_codec.h"
#include "platform/registry.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/orbit_motion.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace gyre {

namespace {
// Works for a `T` that derives from Renderer2D. The address of an inherited member has the type
// `std::string Renderer2D::*`, so the value type is spelled out and the pointer converts to one of
// `T` instead of having to be deduced.
template <typename T>
ComponentType<T> AddRenderer(ComponentRegistry& registry, std::string name) {
  return registry.Add<T>(std::move(name))
      .template Field<std::string>("sortingLayerName", &T::sortingLayerName)
      .template Field<int>("sortingOrder", &T::sortingOrder);
}
}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  // RegisterEnum is not handed `registry`, so these spellings are not tied to the registry being
  // filled. An enumerator added to the C++ type gets no content name until it has a pair here.
  RegisterEnum<SpriteDrawMode>({{"Simple", SpriteDrawMode::Simple}, {"Tiled", SpriteDrawMode::Tiled}});
  RegisterEnum<SpriteShape>({{"None", SpriteShape::None},
                             {"Circle", SpriteShape::Circle},
                             {"Ring", SpriteShape::Ring},
                             {"RoundedBox", SpriteShape::RoundedBox}});

  // Added without AddRenderer: a camera has no sorting layer or order, and `depth` alone decides
  // which camera draws first.
  registry.Add<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);

  registry.Add<OrbitMotion>("OrbitMotion")
      .Field("center", &OrbitMotion::center)
      .Field("radius", &OrbitMotion::radius)
      .Field("degreesPerSecond", &OrbitMotion::degreesPerSecond)
      .Field("phase", &OrbitMotion::phase);

  // The chain goes on with the entry AddRenderer began, so the two sorting fields and these ten
  // make twelve names.
  AddRenderer<SpriteRenderer>(registry, "SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Field("shape", &SpriteRenderer::shape)
      .Field("thickness", &SpriteRenderer::thickness)
      .Field("cornerRadius", &SpriteRenderer::cornerRadius);

  AddRenderer<LineRenderer>(registry, "LineRenderer")
      .Field("points", &LineRenderer::points)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthCurve", &LineRenderer::widthCurve)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("loop", &LineRenderer::loop)
      .Field("roundCorners", &LineRenderer::roundCorners);

  // `startWidth`, `startColor` and others also occur on LineRenderer; each type binds its own
  // member, so the two do not affect each other.
  AddRenderer<TrailRenderer>(registry, "TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);

  // Only the settings and the calls without arguments are bound. Emit, Simulate and the static
  // SetWind get no name here, nor does the running state such as the particles alive.
  AddRenderer<ParticleSystem>(registry, "ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("externalForcesMultiplier", &ParticleSystem::externalForcesMultiplier)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace gyre
