/*
 * Fills one component registry by passing it through each game folder's own registration function
 * in turn, and separately hooks the analytics front up to an engine's events.
 */
#include "app/game_registry.h"

#include "analytics/analytics_components.h"
#include "analytics/va.h"
#include "audio/audio_components.h"
#include "camera/camera_components.h"
#include "challenges/challenges_components.h"
#include "core/core_components.h"
#include "effects/effects_components.h"
#include "i18n/i18n_components.h"
#include "levelgen/levelgen_components.h"
#include "mechanics/mechanics_components.h"
#include "timing/timing_components.h"
#include "ui/hud/hud_components.h"
#include "ui/menu/menu_components.h"

namespace gyre {

void RegisterGameComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterAnalyticsComponents(registry);
  RegisterI18nComponents(registry);
  RegisterHudComponents(registry);
  RegisterMenuComponents(registry);
  RegisterLevelgenComponents(registry);
  RegisterMechanicsComponents(registry);
  RegisterTimingComponents(registry);
  RegisterGameAudioComponents(registry);
  RegisterCameraComponents(registry);
  RegisterChallengesComponents(registry);
  RegisterEffectsComponents(registry);
}

// Works on an engine, not on a registry, so filling a registry with RegisterGameComponents does
// not connect VA; both calls are needed.
void ConnectGameFeatures(Engine& engine) { VA::Connect(engine); }

}  // namespace gyre
