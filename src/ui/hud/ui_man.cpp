/*
 * Keeps one manager alive across scenes and, on each Update, compares the event system's selection
 * with its own record before running the cursor check. The two feed each other: a new selection is
 * stored through SetCurrentSelected, and a lost one is put back from the kept element. When that
 * is gone too, the scene's first element is selected and reaches the record on the next Update.
 */
#include "ui/hud/ui_man.h"

#include "core/game_events.h"
#include "core/play_signals.h"
#include "core/game_events.h"
#include "core/game_services.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/cursor.h"
#include "platform/ui/event_system.h"

namespace gyre {

void UIMan::Awake() {
  UIMan* current = InstanceOrNull();
  // Returning before SetInstance keeps the first manager registered; the duplicate only asks for
  // its own destruction.
  if (current && current != this) {
    engine().Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  engine().DontDestroyOnLoad(&gameObject());
  GameServices::Of(engine()).uiMan = this;
}

void UIMan::OnDestroy() {
  // A destroyed duplicate comes through here as well and must not clear the surviving manager's
  // registration.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void UIMan::Start() { SelectFirst(); }

void UIMan::SelectFirst() {
  if (EventSystem* es = EventSystem::current())
    if (GameObject* first = es->firstSelectedGameObject.Get()) es->SetSelectedGameObject(first);
}

void UIMan::Update() {
  if (EventSystem* es = EventSystem::current()) {
    GameObject* toolkit = es->currentSelectedGameObject();
    if (toolkit != currentSelected.Get()) SetCurrentSelected(toolkit);
    if (!es->currentSelectedGameObject() || !currentSelected) SelectFirst();
  }
  CheckCursor();
}

void UIMan::SetCurrentSelected(GameObject* value) {
  if (!value) {
    if (EventSystem* es = EventSystem::current())
      if (GameObject* kept = currentSelected.Get()) es->SetSelectedGameObject(kept);
    return;
  }
  if (!value->activeInHierarchy()) return;
  // A scene's first selection (the previous one went with the old scene) is made silently: the
  // level starts without a stray click.
  if (currentSelected && value != currentSelected.Get()) PlayGameSound(engine(), GameSound::Select1);
  currentSelected = value;
  OnCurrentSelectedChanged.Invoke(value);
}

void UIMan::CheckCursor() {
  if (cursorCheckTimer > kCursorCheckSeconds) {
    cursorCheckTimer = 0;
    const float now = static_cast<float>(engine().time().time);
    if (const InputSystem* input = InputSystem::Of(engine())) {
      const Vec2 pos = input->pointerPosition();
      // lastMousePos changes only once the threshold is passed, so slow motion adds up: 20 pixels
      // and then 15 more the same way make 35, which counts as a move.
      if (pos != lastMousePos && Vec2::Distance(pos, lastMousePos) > kCursorMoveThreshold) {
        lastMousePos = pos;
        lastTimeMousePosChanged = now;
        ShowCursor();
      }
    }
    if (now > lastTimeMousePosChanged + kCursorHideSeconds && cursorVisible_) HideCursor();
  }
  cursorCheckTimer += static_cast<float>(engine().time().deltaTime);
}

void UIMan::ShowCursor() {
  cursorVisible_ = true;
  SetCursorVisible(true);
}

void UIMan::HideCursor() {
  cursorVisible_ = false;
  SetCursorVisible(false);
}

}  // namespace gyre
