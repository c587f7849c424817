#pragma once
// MainMenuLevelInfoPanel: an optional side panel describing the selected level ("Level n", its
// best time) with a button that plays it or, for a SOFT_UNLOCK level not yet bought, unlocks it
// with diamonds.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class Button;
class MainMenuLevelIcon;
class MainMenuLevelIcons;
class RectTransform;
class Text;

class MainMenuLevelInfoPanel : public Component, public Singleton<MainMenuLevelInfoPanel> {
 public:
  Ref<RectTransform> panelRectT;
  Ref<MainMenuLevelIcons> levelIcons;
  Ref<Text> titleTxt, descriptionTxt;
  Ref<Button> btn;
  /// Found in the button's children on creation when not set.
  Ref<Text> btnText;
  TweenId animWoobleId = 0;

  MainMenuLevelIcon* LevelIconSelected() const { return selected_.Get(); }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelSelectedEvent(MainMenuLevelIcon* icon);
  void ConfigPanel();
  void RebuildUI(bool);
  void ShowPanel();
  void HidePanel();
  void BtnClickPlay();
  void BtnClickUnlockWithDiamond();

 private:
  Ref<MainMenuLevelIcon> selected_;
  Connection availability_, click_;
};

}  // namespace gyre
