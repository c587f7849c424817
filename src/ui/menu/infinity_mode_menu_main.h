#pragma once
// InfinityModeMenuMain: the main menu's endless-mode panel. It slides in from the right with the
// map-size slider, one check box per mechanic and the button that starts endless mode; the button
// that opens it exists only once endless mode is unlocked. Cancel or JoyB closes it.
#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;

class InfinityModeMenuMain : public Component, public Singleton<InfinityModeMenuMain> {
 public:
  /// Seconds of the opening and closing slides, and the delay before endless mode loads.
  static constexpr float kShowSeconds = 0.3f;
  static constexpr float kHideSeconds = 0.4f;
  static constexpr float kLoadDelay = 0.5f;

  Ref<Button> openMenuBtn;
  Ref<Button> playLevelBtn;
  Ref<Button> generateLevelButton;
  Ref<RectTransform> menuRectT;
  Ref<Text> mapSizeLabel;
  Ref<Slider> mapSizeSlider;
  Ref<GameObject> firstSelectedOnOpen;
  Ref<GameObject> firstSelectedOnClose;
  bool isMenuOpen = false;
  int lastMapSizeSelected = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnOpenMenuClick();
  void ShowMenu();
  void HideMenu();
  void GenerateLevelClick();
  void OnMapSizeSliderChanged(float v);
  void OnMapSizeEvent(int size);
  void OnLinguagemChangedEvent(const std::string& lang);

 private:
  void Slide(bool shown);
  Vec2 HiddenAt() const;
  TweenId slideTweenId_ = 0;
};

}  // namespace gyre
