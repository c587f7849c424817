#pragma once
// EndGameLevel: the campaign's closing scene. It waits for the ball to get into the launch
// cannon, then takes the input and the menu buttons away, plays the ending music and zooms in
// slowly; 10.04 s later the cannon fires the ball upwards, the camera follows its scripted rise
// through falling particles and rain, and the title, thanks and credits fade in (with the
// speedrun result when a run is active). Ten seconds after the texts the main menu loads.
//
// It reaches the other features through core: the camera's face (CameraFraming), the cannon's
// (LevelCannon), the pause menu's (PauseMenu), the speedrun clock's (SpeedrunClock) and the shake
// event. The rain is the `rainSpawner` object, switched on and off by its activation.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class AudioSource;
class CameraFraming;
class CanvasGroup;
class LevelCannon;
class PauseMenu;
class SpeedrunClock;
class SpriteRenderer;
class Text;

class EndGameLevel : public Component {
 public:
  /// Choreography, seconds of game time.
  static constexpr float kZoomSeconds = 7.9f, kZoomIn = 3, kMusicToFire = 10.04f;
  static constexpr float kShakeIntensity = 0.35f, kShakeSeconds = 16, kAfterFire = 0.3f;
  static constexpr float kRiseOrthoSize = 10, kRiseZoomSeconds = 1, kCamLerpTo = 12, kCamLerpSeconds = 2;
  static constexpr float kBeforeParticles = 1, kRainToTexts = 12.38f, kTextsToMenu = 10;
  /// Spin of the rising ball, degrees/s; height it may rise above the background picture before
  /// the picture follows; world y at which the scripted rise stops.
  static constexpr float kRiseSpin = 240, kBackgroundFollowDistance = 192, kRiseEndY = 2000;

  Ref<CameraFraming> ct;
  Ref<LevelCannon> canhao;
  Ref<GameObject> p;
  bool playerUpConstantly = false;
  /// Rise speed, units/s (scene value).
  float upSpeed = 20;
  Ref<GameObject> backgroundSprite;
  Ref<SpriteRenderer> backgroundImage;
  Ref<Component> pInput;
  Ref<GameObject> inputCanvas;
  Ref<SpeedrunClock> speedrunTimer;
  Ref<CanvasGroup> titleCanvasCGroup, thanksTxtCGroup, byTxtCGroup, runStatusTxtCGroup;
  Ref<Text> runStatusTxt;
  Ref<CanvasGroup> restartBtnCanvasGroup, openMenuBtnCanvasGroup;
  Ref<GameObject> downParticles;
  Ref<GameObject> rainSpawner;
  Ref<AudioSource> endMusicAS;
  Ref<PauseMenu> gameMenu;

  /// The ball got into the cannon (true): input and menu go, the ending routine starts.
  void OnCannonPlayerInside(bool inside);
  /// Builds and shows the speedrun result of the run that ends here.
  void ShowSpeedrunResult();
  Routine EndingRoutine();

  void Start() override;
  void Update() override;

 private:
  void FadeTexts(bool speedrun);
  void FadeGroup(CanvasGroup* group, float seconds, float delay);
  bool started_ = false;
};

}  // namespace gyre
