/*
 * Holds a checked state and a selectable state and mirrors them in the tick and the canvas group.
 * A click inverts the state through SetState, so its event is raised before OnClickChanged.
 */
#include "ui/menu/check_box.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gyre {

void CheckBox::Awake() {
  canvasGroup = gameObject().GetComponent<CanvasGroup>();
  if (!titleTxt) titleTxt = gameObject().GetComponentInChildren<Text>(true);
  // Passing the field to its own setter changes nothing and so plays no animation, but it brings
  // the tick in line with the scene's value and raises OnStateChanged once. SetSelectable likewise
  // applies its field, and needs canvasGroup found first.
  SetState(state);
  SetSelectable(selectable);
  if (Button* b = checkboxBtn.Get()) b->selectedColor = kSelectedTint;
}

void CheckBox::OnEnable() {
  if (Button* b = checkboxBtn.Get()) Listen(b->onClick, [this] { CheckboxClick(); });
}

void CheckBox::SetState(bool value) {
  // Compared before the field is overwritten; otherwise the wobble would never play.
  const bool changed = value != state;
  state = value;
  if (changed) {
    TweenManager& tweens = engine().tweens();
    if (GameObject* tick = checkedTransform.Get())
      tweens.Scale(tick, {1.25f, 1.25f}, 0.25f).SetEase(Ease::Wobble).SetIgnoreTimeScale(true);
    if (Image* box = outterBoxImg.Get())
      tweens.Scale(&box->gameObject(), {1.02f, 1.02f}, 0.25f).SetEase(Ease::Wobble).SetIgnoreTimeScale(true);
  }
  if (GameObject* tick = checkedTransform.Get()) tick->SetActive(state);
  OnStateChanged.Invoke(state);
}

void CheckBox::SetSelectable(bool value) {
  selectable = value;
  if (CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(value ? 1 : 0.25f);
    g->blocksRaycasts = value;
  }
}

void CheckBox::SetTitle(const std::string& title) {
  if (Text* t = titleTxt.Get()) t->SetText(title);
}

void CheckBox::CheckboxClick() {
  if (selectable) SetState(!state);
  OnClickChanged.Invoke();
}

}  // namespace gyre
