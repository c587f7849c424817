#include "ui/hud/first_press_hint.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace gyre {
void FirstPressHint::Awake() {
  if (!canvasGroup) canvasGroup = gameObject().GetComponent<CanvasGroup>();
  const InputSystem* input = InputSystem::Of(engine());
  ShowFor(input && input->ControllerCount() > 0 ? Device::Controller : Device::Keyboard);
  Listen(PlaySignals::Of(engine()).OnEnterSomeLoop, [this](const LoopEntryReport&) { OnEntry(); });
  // A slow pulse, like a key being pressed, until the hint fades.
  engine().tweens().Scale(&gameObject(), {1.06f, 1.06f}, 0.6f).SetEase(Ease::EaseInOutQuad).SetLoops(LoopMode::PingPong, -1);
}

void FirstPressHint::ShowFor(Device d) {
  device_ = d;
  if (GameObject* g = keyHint.Get()) g->SetActive(d == Device::Keyboard);
  if (GameObject* g = pointerHint.Get()) g->SetActive(d == Device::Pointer);
  if (GameObject* g = controllerHint.Get()) g->SetActive(d == Device::Controller);
}

void FirstPressHint::Update() {
  const InputSystem* input = InputSystem::Of(engine());
  if (!input || done_) return;
  const bool key = input->GetKeyDown(Key::Space) || input->GetKeyDown(Key::Return) || input->GetKeyDown(Key::KeypadEnter);
  const bool mouse = input->GetMouseButtonDown(MouseButton::Left);
  const bool fire = input->GetButtonDown("Fire1");
  Device d = device_;
  if (key) d = Device::Keyboard;
  else if (mouse) d = Device::Pointer;
  else if (fire) d = Device::Controller;  // the one button with neither a key nor the mouse
  if (d != device_) ShowFor(d);
  // A press while playing (not one that works a menu over a paused game).
  if ((key || mouse || fire) && engine().time().timeScale > 0) pressSeen_ = true;
}

void FirstPressHint::OnEntry() {
  if (!pressSeen_ || done_) return;
  done_ = true;
  if (CanvasGroup* g = canvasGroup.Get()) {
    FadeGroup(engine().tweens(), *g, 0, fadeSeconds).SetEase(Ease::EaseInOutQuad).OnComplete([this] {
      gameObject().SetActive(false);
    });
  }
}

}  // namespace gyre
