#pragma once
// The event system: the current selection, keyboard/controller navigation and the pointer.
// One per scene (the last enabled is `current()`); it works in its Update, reading the engine's
// input system:
//  - Pointer: each frame the topmost raycast target under the pointer gets enter/exit; each
//    press of the primary pointer goes down to the object hit (and selects the selectable there,
//    or clears the selection), its release goes up to the same object, and a click follows when
//    the release lands on the object that took the press; drags go to the pressed object.
//  - Navigation: the "Horizontal"/"Vertical" axes (arrow keys, WASD, D-pad, stick) move the
//    selection, once on press, then again after `repeatDelay` every 1/`inputActionsPerSecond`
//    seconds of real time while held; Return/keypad Enter or "Fire1" (not from a mouse click)
//    submits; "Cancel" cancels. A move while nothing is selected selects firstSelectedGameObject.
//    While a text field is focused only the arrow keys move and Return submits (letters type).
// Raycasts respect canvas groups: a group with blocksRaycasts false lets the pointer through.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/pointer_events.h"

namespace gyre {

class GameObject;
class InputSystem;
class UiSystem;

class EventSystem : public Component {
 public:
  Ref<GameObject> firstSelectedGameObject;  ///< selected on the first frame
  float repeatDelay = 0.5f;                 ///< seconds before a held direction repeats
  float inputActionsPerSecond = 10;         ///< repeats per second after the delay
  bool sendNavigationEvents = true;

  /// The active event system, or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  /// Changes the selection: deselect goes to the old object, select to the new (none clears).
  void SetSelectedGameObject(GameObject* object);
  /// The topmost raycast target under `pixel` (output pixels, y up), or nullptr.
  GameObject* RaycastAt(Vec2 pixel) const;
  /// Whether the pointer is over a raycast target now.
  bool IsPointerOverGameObject() const { return static_cast<bool>(hovered_); }

  /// Navigation from code (what the arrow keys do): the selection's MoveHandler gets `dir`.
  void Move(MoveDirection dir);
  void Submit();
  void Cancel();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ProcessPointer(InputSystem& input);
  void ProcessNavigation(InputSystem& input);
  void ProcessTyping(InputSystem& input);
  Vec2 ToPixels(Vec2 window) const;
  // The engine's systems, looked up once found (systems live as long as the engine); the
  // per-frame paths would otherwise scan the system list each call.
  InputSystem* Input() const;
  UiSystem* Ui() const;

  Ref<GameObject> selected_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;   // took the pointer down
  Ref<GameObject> clickTarget_;
  Ref<GameObject> dragTarget_;
  bool pointerHeld_ = false;
  Vec2 pressPosition_, lastPointer_;
  bool hoverValid_ = false;  // the hover was raycast at least once
  MoveDirection heldDir_ = MoveDirection::None;
  double nextRepeat_ = 0;
  mutable InputSystem* input_ = nullptr;
  mutable UiSystem* ui_ = nullptr;
};

}  // namespace gyre
