#pragma once
// MainMenuLevelIcons: the level map of the main menu, one per scene. Holds an icon for every level
// from 0 up to (not including) the first locked level, cloned from `iconPf` above the scene's
// first icon, `iconSpacing` units apart; one icon is selected at a time and the container scrolls
// so that the selected icon comes to the container's anchor height within a second.
//
// Input (once accepted, 0.5 s after the opening selection): while the level select area holds
// the UI selection, "Fire1" plays the selected level and the vertical axis (or the arrow keys,
// W and S) moves the selection, repeating every 0.2 s and, after 0.3 s of holding, every 0.125 s.
// The pointer entering an icon and the menu ball select it too. With a level transition pending
// (left by a win) the map selects that level by itself and starts it.
#include <map>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace gyre {

class MainMenuCanvas;
class MainMenuLevelIcon;
class MySelectable;

class MainMenuLevelIcons : public Component, public Singleton<MainMenuLevelIcons> {
 public:
  /// Raised with the newly selected icon.
  Event<MainMenuLevelIcon*> OnLevelIconSelected;
  /// Must hold the UI selection for keyboard and controller input to move the map.
  Ref<MySelectable> levelSelectArea;
  bool isLevelSelectAreaSelected = false;
  std::map<int, Ref<MainMenuLevelIcon>> mainMenuLevelIconsDic;
  bool readyForInputs = false;
  /// Hidden during a level transition.
  Ref<GameObject> verticalButtons;
  Ref<GameObject> levelSelectAreaSelectable;
  /// Taken on the first frame.
  Ref<MainMenuCanvas> mainMenuCanvas;
  /// The icon template the map is completed from.
  TemplateRef iconPf;
  /// World units between two icons.
  float iconSpacing = 3;
  /// The container's local position on creation (x kept while scrolling).
  Vec2 tmpVec3;
  float targetY = 0;
  float lerpSpeed = 1;
  float t = 1;
  bool readyToChangeLevelSelection = true;
  int levelSelectionInputDirection = 0;
  int lastInputDirection = 0;
  /// Seconds a direction has been held (counted double), 0 to 0.6.
  float holdingInputDirTime = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  MainMenuLevelIcon* Selected() const { return selected_.Get(); }
  /// Selects `icon`: scales the old one back, the new one up, scrolls to it, raises the event.
  void SetSelected(MainMenuLevelIcon* icon);
  /// The icon of a level, or nullptr.
  MainMenuLevelIcon* IconOf(int levelNumber) const;
  /// Moves the selection one level up (+1) or down (−1) when that icon exists.
  void MoveSelection(int direction);
  /// Places the container at once.
  void ScrollLevelListToPosition(Vec2 localPosition);
  void ResetReadyToChangeSelection() { readyToChangeLevelSelection = true; }
  void OnZenModeOnChanged(bool);
  void OnLevelSelectAreaSelectedEvent(bool selected) { isLevelSelectAreaSelected = selected; }
  /// The arrows' click targets (scene wiring).
  void SelectNext() { MoveSelection(+1); }
  void SelectPrev() { MoveSelection(-1); }

 private:
  void BuildIcons();
  void ReadInput();
  Routine SelectLastSelectedLevel();
  Routine MakeALevelTransition(float initialDelay);
  Routine LoadLevelWithDelay(float delay, int fallback);
  Ref<MainMenuLevelIcon> selected_;
  Connection areaSelect_;
  double reopenAt_ = 0;  // game time the repeat gate reopens
};

}  // namespace gyre
