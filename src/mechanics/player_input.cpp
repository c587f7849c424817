/*
 * Turns two sources of presses, the on-screen surface and the "Fire1" button, into one pair of
 * click events, and passes restart and menu buttons on. Both sources end in the same two handlers,
 * which share the frame numbers that drop a repeated report and the flag that drops the release of
 * an ignored press.
 */
#include "mechanics/player_input.h"

#include "core/game_manager.h"
#include "core/game_events.h"
#include "core/game_services.h"
#include "core/press_surface.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"

namespace gyre {

void PlayerInput::Awake() {
  SetInstance(this);
  GameServices::Of(engine()).playerInput = this;
  input_ = InputSystem::Of(engine());
  // An overlay already in the scene is used first; the prefab is created only when no surface was
  // found, which avoids a second overlay.
  if (!myBtn)
    if (GameObject* overlay = engine().Find("InputCanvas"))
      myBtn = Ref<PressSurface>(overlay->GetComponentInChildren<PressSurface>());
  if (!myBtn && !inputCanvasPF.empty())
    if (GameObject* overlay = engine().Instantiate(inputCanvasPF.path))
      myBtn = Ref<PressSurface>(overlay->GetComponentInChildren<PressSurface>());
  if (PressSurface* surface = myBtn.Get()) {
    Listen(surface->OnPointerDownEvent, [this] { ButtonInputClickDown(); });
    Listen(surface->OnPointerUpEvent, [this] { ButtonInputClickUp(); });
  }
}

void PlayerInput::Start() {
  gm = Ref<GameManager>(GameManager::Instance());
  if (GameManager* manager = gm.Get())
    pauseConnection_ = Connection(manager->OnPauseChanged, [this](bool paused) {
      if (!paused) resumeFrame_ = engine().time().frameCount;
    });
}

bool PlayerInput::Paused() const {
  // Before Start has filled `gm` the singleton is asked instead; with no manager the game counts
  // as not paused.
  const GameManager* manager = gm ? gm.Get() : GameManager::InstanceOrNull();
  return manager && manager->PauseGame();
}

void PlayerInput::ButtonInputClickDown() {
  const long long frame = engine().time().frameCount;
  // The press that closed the pause menu in this frame was the menu's; so is its release.
  if (Paused() || frame == resumeFrame_) {
    // The release may come frames later, when neither test above holds any more, so it has to be
    // remembered.
    swallowRelease_ = true;
    return;
  }
  // A click reaches us twice, from the press surface and as the "Fire1" mouse button: one press.
  if (frame == lastDownFrame_) return;
  lastDownFrame_ = frame;
  clicking = true;
  OnPlayerClickDown.Invoke();
}

void PlayerInput::ButtonInputClickUp() {
  // Tested before the pause, so that a release during the pause still clears the flag.
  if (swallowRelease_) {
    swallowRelease_ = false;
    return;
  }
  if (Paused()) return;
  const long long frame = engine().time().frameCount;
  if (frame == lastUpFrame_) return;
  lastUpFrame_ = frame;
  clicking = false;
  OnPlayerClickUp.Invoke();
}

void PlayerInput::Update() {
  if (!input_) return;
  if (!Paused()) {
    if (input_->GetButtonDown("Fire1")) ButtonInputClickDown();
    if (input_->GetButtonUp("Fire1")) ButtonInputClickUp();
    if (input_->GetButtonDown("Fire2") || input_->GetButtonDown("RestartLevel") || input_->GetButtonDown("JoyX"))
      if (GameManager* manager = GameManager::Instance()) manager->ReloadCurrentLevel(0);
  }
  // Outside the pause test, so the menu can also be toggled while the game is paused.
  if (input_->GetButtonDown("Cancel") || input_->GetButtonDown("JoyStart") || input_->GetButtonDown("Fire3"))
    GameEvents::Of(engine()).MenuToggleRequested.Invoke();
}

void PlayerInput::OnDestroy() {
  // The callback captures `this`, so it must not outlive the component.
  pauseConnection_.Reset();
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
