#pragma once
// UIMan: the interface manager kept across scene loads (later copies destroy themselves). It keeps
// one element always selected for keyboard and controller navigation (a click on empty space
// re-selects the previous element; with nothing selected the scene's first-selected element is
// taken), plays the selection sound, and hides the mouse cursor once the mouse has rested for
// 3 s of game time, showing it again when it moves more than 30 pixels.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class GameObject;

class UIMan : public Component, public Singleton<UIMan> {
 public:
  /// Seconds between two cursor checks (accumulated in scaled time).
  static constexpr float kCursorCheckSeconds = 0.05f;
  /// Pixels the mouse must move to count as moved.
  static constexpr float kCursorMoveThreshold = 30;
  /// Game seconds of rest after which the cursor hides.
  static constexpr float kCursorHideSeconds = 3.0f;

  /// The element treated as selected; property CurrentSelected.
  Ref<GameObject> currentSelected;
  /// Raised with the new element whenever CurrentSelected takes a live, active element.
  Event<GameObject*> OnCurrentSelectedChanged;
  /// Mouse position (pixels) at the last noticed move, and the game time of that move.
  Vec2 lastMousePos{0, 0};
  float lastTimeMousePosChanged = 0;
  /// Scaled seconds accumulated since the last cursor check.
  float cursorCheckTimer = 0;

  /// Becomes Instance and survives scene loads, or destroys its object when one already exists.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  GameObject* CurrentSelected() const { return currentSelected.Get(); }
  /// None: re-selects the current element in the toolkit. An inactive element is ignored.
  /// Otherwise stores it (with the selection sound when it replaces another) and raises the event.
  void SetCurrentSelected(GameObject* value);
  void ShowCursor();
  void HideCursor();

 private:
  void SelectFirst();
  void CheckCursor();
  bool cursorVisible_ = true;
};

}  // namespace gyre
