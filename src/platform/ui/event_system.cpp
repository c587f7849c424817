/*
 * Turns the input system's state into calls on handler components of UI objects. Each Update of
 * the current event system drops a hidden selection, then handles the pointer, typed text and
 * navigation in that order, so a click that changes the selection already decides where this
 * frame's text goes. Pointer events start from a raycast and keyboard events from the selection;
 * most then climb to the nearest ancestor with a matching handler. Objects are held by Ref between
 * frames, since handlers may change the scene.
 */
#include "platform/ui/event_system.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"

namespace gyre {
namespace {

Ref<EventSystem> g_current;  // the last enabled event system (engine-wide, like the selection)

// The first enabled component implementing H on `object` or its nearest ancestor.
template <typename H>
H* FindHandler(GameObject* object, GameObject** owner = nullptr) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        if (owner) *owner = &t->gameObject();
        return h;
      }
    }
  }
  return nullptr;
}

// Returns the object that carries the handler, so a press on a button's label and a release on its
// background resolve to the same object and can be compared.
template <typename H>
GameObject* HandlerObject(GameObject* object) {
  GameObject* owner = nullptr;
  FindHandler<H>(object, &owner);
  return owner;
}

}  // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

void EventSystem::OnEnable() { g_current = this; }

void EventSystem::OnDisable() {
  // An event system that has already been replaced leaves the newer one in place when it is
  // disabled.
  if (g_current == this) g_current = nullptr;
}

void EventSystem::Start() {
  // A selection made before Start is kept.
  if (!selected_ && firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Selecting the same object again raises no events.
  if (selected_.Get() == object) return;
  GameObject* old = selected_.Get();
  // Changed before the handlers run, so one that asks for the current selection sees the new
  // object. Both loops notify components on the object itself, not on its ancestors.
  selected_ = object;
  if (old)
    for (auto& c : old->components())
      if (auto* h = dynamic_cast<DeselectHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnDeselect();
  if (object)
    for (auto& c : object->components())
      if (auto* h = dynamic_cast<SelectHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnSelect();
}

InputSystem* EventSystem::Input() const {
  // A null result is looked up again on the next call, so a system added later is still found.
  if (!input_) input_ = InputSystem::Of(engine());
  return input_;
}

UiSystem* EventSystem::Ui() const {
  if (!ui_) ui_ = UiSystem::Of(engine());
  return ui_;
}

GameObject* EventSystem::RaycastAt(Vec2 pixel) const {
  UiSystem* ui = Ui();
  if (!ui) return nullptr;
  auto elements = ui->CollectElements();
  // Walks backwards so that the element collected last wins; those that let the pointer through
  // are skipped.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->group.blocksRaycasts) continue;
    if (it->pixelRect.Contains(pixel)) return &it->graphic->gameObject();
  }
  return nullptr;
}

Vec2 EventSystem::ToPixels(Vec2 window) const {
  UiSystem* ui = Ui();
  float k = ui ? ui->dpiScale() : 1;
  float h = ui ? ui->screenSize().y : 0;
  // Scales window units to pixels and flips y to point up: with scale 2 and a screen 1440 pixels
  // high, (100, 50) becomes (200, 1340).
  return {window.x * k, h - window.y * k};
}

void EventSystem::Update() {
  if (g_current != this) return;
  InputSystem* input = Input();
  if (!input) return;
  // A selection that went away (destroyed, hidden) is dropped.
  if (GameObject* s = selected_.Get(); s && !s->activeInHierarchy()) SetSelectedGameObject(nullptr);
  ProcessPointer(*input);
  ProcessTyping(*input);
  if (sendNavigationEvents) ProcessNavigation(*input);
}

void EventSystem::ProcessPointer(InputSystem& input) {
  Vec2 pointer = ToPixels(input.pointerPosition());
  PointerEventData data;
  data.position = pointer;
  data.delta = pointer - lastPointer_;
  data.pressPosition = pressPosition_;

  // Hover follows the pointer: a still pointer keeps its hover without a raycast every frame
  // (the raycast walks every canvas; headless runs never move the pointer at all).
  const bool moved = !hoverValid_ || data.delta.x != 0 || data.delta.y != 0 || !input.surfaceEvents().empty();
  GameObject* oldHover = hovered_.Get();
  GameObject* hit = moved ? RaycastAt(pointer) : oldHover;
  hoverValid_ = true;
  if (hit != oldHover) {
    data.pointerEnter = hit;
    // Exit reaches the old object before hovered_ changes, and enter reaches the new one after it.
    if (auto* h = FindHandler<PointerExitHandler>(oldHover)) h->OnPointerExit(data);
    hovered_ = hit;
    if (auto* h = FindHandler<PointerEnterHandler>(hit)) h->OnPointerEnter(data);
  }
  data.pointerEnter = hit;

  // Each press or release is raycast at its own position, which may differ from where the pointer
  // is now. This overwrites data.position, so it is set back after the loop.
  for (const SurfaceEvent& ev : input.surfaceEvents()) {
    Vec2 at = ToPixels(ev.position);
    data.position = at;
    GameObject* target = RaycastAt(at);
    data.pointerEnter = target;
    if (ev.down) {
      pointerHeld_ = true;
      pressPosition_ = at;
      data.pressPosition = at;
      GameObject* downObject = nullptr;
      PointerDownHandler* down = FindHandler<PointerDownHandler>(target, &downObject);
      clickTarget_ = HandlerObject<PointerClickHandler>(target);
      // With no down handler, the object that would take the click counts as pressed and still
      // receives the release.
      pressed_ = downObject ? downObject : clickTarget_.Get();
      dragTarget_ = HandlerObject<DragHandler>(target);
      data.pointerPress = pressed_;
      // Pressing elsewhere than on a selectable clears the selection.
      if (!HandlerObject<SelectHandler>(target)) SetSelectedGameObject(nullptr);
      if (down) down->OnPointerDown(data);
    } else {
      pointerHeld_ = false;
      data.pointerPress = pressed_;
      // The release goes to the pressed object even when the pointer has left it.
      if (auto* up = FindHandler<PointerUpHandler>(pressed_.Get())) up->OnPointerUp(data);
      GameObject* click = HandlerObject<PointerClickHandler>(target);
      // Sliding off before the release gives a different object or none, and so no click.
      if (click && click == clickTarget_.Get())
        if (auto* h = FindHandler<PointerClickHandler>(click)) h->OnPointerClick(data);
      pressed_ = nullptr;
      clickTarget_ = nullptr;
      dragTarget_ = nullptr;
    }
  }
  data.position = pointer;
  // Checked after the events, so a release in this frame ends the drag before another OnDrag is
  // sent.
  if (pointerHeld_ && dragTarget_ && data.delta.SqrLength() > 0)
    if (auto* h = FindHandler<DragHandler>(dragTarget_.Get())) h->OnDrag(data);
  lastPointer_ = pointer;
}

void EventSystem::ProcessTyping(InputSystem& input) {
  UiSystem* ui = Ui();
  InputField* field = nullptr;
  if (GameObject* s = selected_.Get())
    if (auto* f = s->GetComponent<InputField>(); f && f->isFocused()) field = f;
  if (ui) ui->SetTextInputActive(field != nullptr);
  // Taken before the field check, so text that arrives with no focused field is dropped here.
  std::string typed = ui ? ui->TakeTextInput() : std::string();
  if (!field) return;
  if (!typed.empty()) field->InsertText(typed);
  if (input.GetKeyDown(Key::Backspace)) field->Backspace();
}

void EventSystem::ProcessNavigation(InputSystem& input) {
  bool typing = false;
  if (GameObject* s = selected_.Get())
    if (auto* f = s->GetComponent<InputField>(); f && f->isFocused()) typing = true;

  bool enter = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::KeypadEnter);
  // "Fire1" also answers to the left mouse button and Space: a click is not a submit, and Space
  // types a space in a text field.
  bool fire = input.GetButtonDown("Fire1") && !input.GetMouseButtonDown(MouseButton::Left) &&
              !(typing && input.GetKeyDown(Key::Space));
  // Enter submits even from a focused text field; Fire1 does so only when no field is focused.
  if (enter || (fire && !typing)) Submit();
  if (input.GetButtonDown("Cancel")) Cancel();

  float h, v;
  if (typing) {  // letters type; only the arrow keys move
    h = static_cast<float>(input.GetKey(Key::RightArrow)) - static_cast<float>(input.GetKey(Key::LeftArrow));
    v = static_cast<float>(input.GetKey(Key::UpArrow)) - static_cast<float>(input.GetKey(Key::DownArrow));
  } else {
    h = input.GetAxisRaw("Horizontal");
    v = input.GetAxisRaw("Vertical");
  }
  MoveDirection dir = MoveDirection::None;
  // The stronger axis wins and a tie goes to horizontal: (0.7, 0.7) moves right. A deflection of
  // exactly 0.5 does not count.
  if (std::fabs(h) >= std::fabs(v) && std::fabs(h) > 0.5f)
    dir = h > 0 ? MoveDirection::Right : MoveDirection::Left;
  else if (std::fabs(v) > 0.5f)
    dir = v > 0 ? MoveDirection::Up : MoveDirection::Down;

  // Unscaled time keeps held directions repeating while the game's time scale is 0.
  double now = engine().time().unscaledTime;
  if (dir == MoveDirection::None) {
    // Forgetting the direction lets the next press move at once, without waiting for a repeat.
    heldDir_ = dir;
    return;
  }
  // A new direction moves immediately and restarts the delay. With the defaults, holding it moves
  // at about 0, 0.5, 0.6 and 0.7 seconds, as far as frame times allow.
  if (dir != heldDir_) {
    heldDir_ = dir;
    nextRepeat_ = now + repeatDelay;
    Move(dir);
  } else if (now >= nextRepeat_) {
    // The floor of 0.1 avoids division by zero and caps the wait between repeats at ten seconds.
    nextRepeat_ = now + 1.0 / std::max(0.1f, inputActionsPerSecond);
    Move(dir);
  }
}

void EventSystem::Move(MoveDirection dir) {
  GameObject* s = selected_.Get();
  if (!s) {
    // This move only makes the first selection; it is not also passed on to that object.
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
    return;
  }
  if (auto* h = FindHandler<MoveHandler>(s)) h->OnMove(dir);
}

void EventSystem::Submit() {
  if (auto* h = FindHandler<SubmitHandler>(selected_.Get())) h->OnSubmit();
}

void EventSystem::Cancel() {
  if (auto* h = FindHandler<CancelHandler>(selected_.Get())) h->OnCancel();
}

}  // namespace gyre
