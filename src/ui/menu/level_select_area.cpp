#include "ui/menu/level_select_area.h"

#include "core/hold_button.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "ui/menu/button_events_forwarder.h"

namespace gyre {

namespace {
constexpr float kAxisThreshold = 0.25f;
}

void LevelSelectArea::Awake() {
  if (!btnEvents) btnEvents = gameObject().GetComponent<ButtonEventsForwarder>();
  if (Image* img = nextBtnImg.Get()) arrowButtonsOriginalColor = img->color;
  if (ButtonEventsForwarder* events = btnEvents.Get())
    Listen(events->OnSelectChanged, [this](bool on) { OnSelectedChangeEvent(on); });
}

void LevelSelectArea::OnSelectedChangeEvent(bool value) {
  const bool was = selected;
  selected = value;
  const Button* play = playLevelBtn.Get();
  const Color tint = value && play ? play->selectedColor : arrowButtonsOriginalColor;
  for (Image* img : {nextBtnImg.Get(), prevBtnImg.Get()})
    if (img) img->SetColor(tint);
  if (!value && was)
    for (HoldButton* arrow : {nextBtn.Get(), prevBtn.Get()})
      if (arrow) arrow->ReleaseBtn(nullptr);
}

void LevelSelectArea::Update() {
  // The forwarder reports a frame late; a move that just left the strip presses nothing.
  const Selectable* own = gameObject().GetComponent<Selectable>();
  if (selected && (!own || own->isSelected())) {
    const InputSystem* input = InputSystem::Of(engine());
    const float h = input ? input->GetAxisRaw("Horizontal") : 0;
    hor = h > kAxisThreshold ? 1 : (h < -kAxisThreshold ? -1 : 0);
    // A direction in which the strip has a neighbour leaves it (the event system's move) rather
    // than pressing that side's arrow, whichever of the two runs first in the frame.
    auto leaves = [own](MoveDirection d) { return own && own->FindSelectable(d) != nullptr; };
    if (hor != lastHorValue) {
      if (h > kAxisThreshold && !leaves(MoveDirection::Right))
        if (HoldButton* next = nextBtn.Get()) next->PressBtn(nullptr);
      if (h < -kAxisThreshold && !leaves(MoveDirection::Left))
        if (HoldButton* prev = prevBtn.Get()) prev->PressBtn(nullptr);
    }
  }
  if (lastHorValue != 0 && hor == 0)
    for (HoldButton* arrow : {nextBtn.Get(), prevBtn.Get()})
      if (arrow) arrow->ReleaseBtn(nullptr);
  lastHorValue = hor;
}

}  // namespace gyre
