/*
 * Maps a scroll bar's value to a level number and selects that level's icon. Awake sizes the
 * content and listens to the bar, Start places the bar at the last menu position, and
 * OnScrollValueChanged does the mapping from then on.
 */
#include "ui/menu/mobile_level_selection_scroll.h"

#include <algorithm>
#include <cmath>

#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "ui/menu/main_menu_level_icon.h"
#include "ui/menu/main_menu_level_icons.h"

namespace gyre {

void MobileLevelSelectionScroll::Awake() {
  if (FakeDB::LevelTransitionActive(engine())) {
    gameObject().SetActive(false);
    return;
  }
  if (RectTransform* content = contentRect.Get())
    content->SetSizeDelta({content->sizeDelta.x, static_cast<float>(LEVEL::LastLevelNumber()) * 200});
  if (Scrollbar* bar = scroll.Get()) Listen(bar->onValueChanged, [this](float v) { OnScrollValueChanged(v); });
}

void MobileLevelSelectionScroll::Start() {
  if (!menuIcons) menuIcons = MainMenuLevelIcons::InstanceOrNull();
  maxLevelCount = static_cast<float>(LEVEL::LastLevelNumber());
  // The inverse of the mapping in OnScrollValueChanged. With position 4, 50 levels and sensibility
  // 2 the bar gets 5 / 50 / 2 = 0.05, which maps back to level 5, child 4.
  if (Scrollbar* bar = scroll.Get())
    bar->SetValue(static_cast<float>(FakeDB::lastMainMenuLevelPosition(engine()) + 1) / maxLevelCount /
                  touchSensibility);
}

void MobileLevelSelectionScroll::OnScrollValueChanged(float v) {
  const float c = std::clamp(touchSensibility * v, 0.0f, 1.0f);
  const int n = static_cast<int>(std::nearbyint(c * maxLevelCount));  // halves go to the even neighbour
  // Small movements within one level's step end here. The number is stored before the icon lookup,
  // so a missing icon is logged once per step and not on every movement.
  if (n == lastLevelSelected) return;
  lastLevelSelected = n;
  MainMenuLevelIcons* icons = menuIcons.Get();
  Transform* container = icons ? &icons->transform() : nullptr;
  // Levels count from 1 and children from 0; level 0, at the very start of the bar, has no icon
  // and leaves the selection alone.
  const int child = n - 1;
  MainMenuLevelIcon* icon = container && child >= 0 && static_cast<size_t>(child) < container->childCount()
                                ? container->GetChild(static_cast<size_t>(child))->gameObject().GetComponent<MainMenuLevelIcon>()
                                : nullptr;
  if (!icon) {
    Log::Warning("MobileLevelSelectionScroll: no icon at child " + std::to_string(child));
    return;
  }
  icons->SetSelected(icon);
}

}  // namespace gyre
