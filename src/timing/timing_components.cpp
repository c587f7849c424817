/*
 * Ties three component types to the names content uses for them, along with the fields it can fill
 * in and the methods it can call by name.
 */
#include "timing/timing_components.h"

#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "timing/level_timer_display.h"
#include "timing/level_timer_manager.h"
#include "timing/speedrun_timer.h"

namespace gyre {

void RegisterTimingComponents(ComponentRegistry& registry) {
  // These strings are the contract with content: a C++ member can be renamed freely, but changing
  // its string breaks content that still uses the old one.
  registry.Add<LevelTimerManager>("LevelTimerManager").Method("ResetLevelTimer", &LevelTimerManager::ResetLevelTimer);
  registry.Add<LevelTimerDisplay>("LevelTimerDisplay")
      .Field("canv", &LevelTimerDisplay::canv)
      .Field("canvasGroup", &LevelTimerDisplay::canvasGroup)
      .Field("clockTxt", &LevelTimerDisplay::clockTxt)
      .Field("holderTransform", &LevelTimerDisplay::holderTransform)
      .Field("multi", &LevelTimerDisplay::multi)
      .Field("speed", &LevelTimerDisplay::speed);
  registry.Add<SpeedrunTimer>("SpeedrunTimer")
      .Field("canvasGroup", &SpeedrunTimer::canvasGroup)
      .Field("txt", &SpeedrunTimer::txt)
      .Method("CompleteSpeedRun", &SpeedrunTimer::CompleteSpeedRun);
}

}  // namespace gyre
