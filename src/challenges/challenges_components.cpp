#include "challenges/challenges_components.h"

#include "challenges/intro_level.h"
#include "core/camera_framing.h"
#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace gyre {

void RegisterChallengesComponents(ComponentRegistry& registry) {
  registry.Add<IntroLevel>("IntroLevel")
      .Field("ct", &IntroLevel::ct)
      .Field("backgroundSprite", &IntroLevel::backgroundSprite)
      .Field("backgroundImage", &IntroLevel::backgroundImage)
      .Field("inputCanvas", &IntroLevel::inputCanvas)
      .Field("downSpeed", &IntroLevel::downSpeed)
      .Field("rotationSpeed", &IntroLevel::rotationSpeed)
      .Method("ActivatePlayerPhysics", &IntroLevel::ActivatePlayerPhysics);
}

}  // namespace gyre
