#pragma once
// InfinityModeMenuInGame: the endless level's settings panel (map size and the mechanics' check
// boxes), dropped in from the top together with the pause menu. Showing it pauses the game and
// lowers the press surface behind it; hiding it resumes the game unless the pause menu is still
// open. "Generate" rebuilds the endless level from the current seed and settings by reloading it.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class Button;
class GameManager;
class GameObject;
class RectTransform;
class Slider;
class Text;

class InfinityModeMenuInGame : public Component, public Singleton<InfinityModeMenuInGame> {
 public:
  /// Seconds of the panel's slides and the delay of the reload.
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kGenerateDelay = 0.1f;
  /// Drawing order of the press surface while the panel is shown.
  static constexpr int kSurfaceBehindOrder = -10;

  bool visible = false;
  Ref<RectTransform> rect;
  bool firstHide = true;
  /// Taken on the first frame.
  Ref<GameManager> gm;
  Ref<GameObject> backgroundInside;
  Ref<Button> openInfinityMenuBtn;
  Ref<Text> mapSizeLabel;
  Ref<Slider> mapSizeSlider;
  Ref<Button> generateMapBtn;
  int lastMapSizeSelected = 0;
  float tmpAnimTime = 0;
  TweenId menuFloatingLoopTweenId = 0, menuRotatingLoopTweenId = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  bool Visible() const { return visible; }
  void SetVisible(bool value);
  void OpenMenuClick() { SetVisible(!visible); }
  void GenerateMapClick();
  void ShowMenu(float animTime);
  void HideMenu(float animTime);
  void OnMapSizeSliderChanged(float v);
  void OnMapSizeEvent(int size);
  void OnUsecheckpointStateEvent(bool on);

 private:
  void MoveSurface(bool behind);
  bool pauseMenuVisible_ = false;
  bool started_ = false;
  int surfaceDefaultOrder_ = 0;
  bool surfaceOrderKnown_ = false;
  TweenId slideTweenId_ = 0;
};

}  // namespace gyre
