#pragma once
// Turns presses into the two events the mechanics subscribe to (press and release), and reads
// the restart and menu buttons. Presses come from the press surface (a MyPointerDownButton on
// the overlay) and from the named virtual buttons; both are dropped while the game is paused.
// The menu buttons ask the scene's pause-menu toggle through GameEvents::MenuToggleRequested.
#include "core/press_input.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

class GameManager;
class InputSystem;
class PressSurface;

class PlayerInput : public PressInput, public Singleton<PlayerInput> {
 public:
  // OnPlayerClickDown and OnPlayerClickUp (not raised while paused) are the input's face
  // (PressInput).

  /// Template of the press overlay, instantiated when the scene has no "InputCanvas".
  TemplateRef inputCanvasPF;
  /// True between a press and its release.
  bool clicking = false;
  /// The press surface (found on creation unless set in the scene description).
  Ref<PressSurface> myBtn;
  /// The game manager, taken on the first frame.
  Ref<GameManager> gm;

  /// A press: ignored while paused, in the frame the pause ended (that press closed the menu) or
  /// when a press was already raised this frame (one click arrives from the surface and from
  /// "Fire1"); else `clicking` = true and OnPlayerClickDown.
  void ButtonInputClickDown();
  /// A release: ignored when its press was, and while paused; else `clicking` = false and
  /// OnPlayerClickUp (once a frame).
  void ButtonInputClickUp();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Paused() const;

  InputSystem* input_ = nullptr;
  // Frames of the last raised press and release, and of the end of the last pause.
  long long lastDownFrame_ = -1, lastUpFrame_ = -1, resumeFrame_ = -1;
  // A press was ignored: its release is too.
  bool swallowRelease_ = false;
  Connection pauseConnection_;
};

}  // namespace gyre
