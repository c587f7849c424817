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

void PlayerInput::Start() { gm = Ref<GameManager>(GameManager::Instance()); }

bool PlayerInput::Paused() const {
  const GameManager* manager = gm ? gm.Get() : GameManager::InstanceOrNull();
  return manager && manager->PauseGame();
}

void PlayerInput::ButtonInputClickDown() {
  if (Paused()) return;
  clicking = true;
  OnPlayerClickDown.Invoke();
}

void PlayerInput::ButtonInputClickUp() {
  if (Paused()) return;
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
  if (input_->GetButtonDown("Cancel") || input_->GetButtonDown("JoyStart") || input_->GetButtonDown("Fire3"))
    GameEvents::Of(engine()).MenuToggleRequested.Invoke();
}

void PlayerInput::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
