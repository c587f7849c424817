#pragma once
// IntroLevel: the scripted opening of the campaign (level 0, scene "intro"). It takes the input
// away, lets the ball fall through the sky for 7 s of game time while the camera follows it and
// the background fades in, then counts the level as won and returns to the main menu, which moves
// on to level 1 by itself.
//
// It reaches the other features through core: the camera's face (CameraFraming), the shake
// event, and the input and press overlay the level session knows by role.
//
// Scene content: the ball, the camera rig, the level background (its picture is
// `backgroundSprite`) and a full-screen background picture behind the world (`backgroundImage`).
// The scene must reach far enough down (an object near y = −2000) for the ball's fall check not
// to fire during the scripted fall.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Camera;
class CameraFraming;
class GameManager;
class GameObject;
class SpriteRenderer;

class IntroLevel : public Component {
 public:
  /// Height (world units) the ball may drop below the background picture before it follows.
  static constexpr float kBackgroundFollowDistance = 192;
  /// World y below which the scripted fall stops.
  static constexpr float kFallEndY = -2000;
  /// Game seconds of falling before the level counts as won.
  static constexpr float kFallSeconds = 7;
  /// Minimum orthographic size (half view height, world units) of the camera during the intro.
  static constexpr float kMinOrthoSize = 10;
  /// Camera shake: amplitude (world units) and game seconds.
  static constexpr float kShakeIntensity = 0.2f, kShakeSeconds = 6;
  /// Fall speed animation: from, to (units/s) and game seconds.
  static constexpr float kDownSpeedFrom = 50, kDownSpeedTo = 100, kDownSpeedSeconds = 5;
  /// Game seconds of the background picture's fade in.
  static constexpr float kBackgroundFadeSeconds = 4.5f;
  /// Length (world units) of the ball's trail during the scripted fall: at 50 to 100 units/s the
  /// trail's own time would draw it across the whole view, a solid bar rather than a fading streak.
  static constexpr float kFallTrailLength = 4;
  /// Camera position lerp factor the follow animates to, and its game seconds.
  static constexpr float kCamLerpTo = 11, kCamLerpSeconds = 5;

  /// The camera tracker (set in the scene; else the first one found on the first frame).
  Ref<CameraFraming> ct;
  /// The ball (the object tagged "Player"), taken on the first frame.
  Ref<GameObject> p;
  /// The level background's picture, moved along with the falling ball (set in the scene).
  Ref<GameObject> backgroundSprite;
  /// The full-screen background picture behind the world; faded in from transparent.
  Ref<SpriteRenderer> backgroundImage;
  /// The main camera (the one the tracker drives), taken on the first frame; cleared to white.
  Ref<Camera> mainCamera;
  /// The ball's input, disabled on the first frame.
  Ref<Component> pInput;
  /// The press overlay's object, deactivated on the first frame.
  Ref<GameObject> inputCanvas;
  /// The ball falls under script control (its body out of the simulation).
  bool playerDownConstantly = false;
  /// Speed of the scripted fall, units/s (animated by the routine).
  float downSpeed = kDownSpeedFrom;
  /// The game manager, taken on the first frame.
  Ref<GameManager> gameMan;
  /// Spin of the ball about its z axis, degrees/s (scene value).
  float rotationSpeed = 0;
  /// The ball trail's own time, given back when the scripted fall ends (negative: not taken).
  float trailTime = -1;

  /// Puts the ball's body back into the simulation and stops the scripted fall (for scenes).
  void ActivatePlayerPhysics();
  /// Gives the ball's trail its own time back after the scripted fall.
  void RestoreTrailTime();
  /// The choreography: shake, speed-up, fade, follow, fall for 7 s, then the win and the load
  /// of the main menu.
  Routine IntroRoutine();

  void Start() override;
  void Update() override;

 private:
  void Win();
};

}  // namespace gyre
