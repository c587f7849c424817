/*
 * Compares the catalogue's last level number with the stored one, then either removes itself at
 * once or shows, shrinks away and removes itself.
 */
#include "ui/hud/new_levels_notification.h"

#include "core/level_catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace gyre {

void NewLevelsNotification::Awake() {
  cg = gameObject().GetComponent<CanvasGroup>();
  rectT = gameObject().GetComponent<RectTransform>();
  if (CanvasGroup* g = cg.Get()) g->SetAlpha(0);
  CheckForNewLevelsAvailable();
}

void NewLevelsNotification::CheckForNewLevelsAvailable() {
  KeyValueStore& store = engine().store();
  const int last = LEVEL::LastLevelNumber();
  // With nothing stored the default is 0, so a first run with, say, 30 as the last number shows
  // the notice and stores 30; the next run finds them equal.
  if (last == store.GetInt(kLastLevelKnowKey, 0)) {
    SelfDestroy();
    return;
  }
  store.SetInt(kLastLevelKnowKey, last);
  if (CanvasGroup* g = cg.Get()) g->SetAlpha(1);
  // Full size for 2 s, then 0.4 s of shrinking: the object is destroyed after about 2.4 s.
  engine()
      .tweens()
      .Scale(&gameObject(), {0, 0}, 0.4f)
      .SetDelay(2.0f)
      .SetEase(Ease::EaseOutQuad)
      .OnComplete([this] { SelfDestroy(); });
}

void NewLevelsNotification::SelfDestroy() { engine().Destroy(&gameObject()); }

}  // namespace gyre
