/*
 * Keeps msg and the visible text in step, and moves the strip between a resting place at y −15 and
 * a hidden one at y 150.
 */
#include "ui/hud/popup_canvas_screen_space.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace gyre {

void PopupCanvasScreenSpace::Awake() {
  if (!msgTxt) msgTxt = gameObject().GetComponentInChildren<Text>(true);
  if (Text* t = msgTxt.Get()) t->SetText(msg);
}

void PopupCanvasScreenSpace::SetMsg(std::string value) {
  msg = std::move(value);
  if (Text* t = msgTxt.Get()) t->SetText(msg);
}

void PopupCanvasScreenSpace::Show() {
  if (RectTransform* p = panel.Get()) SlideAnchored(engine().tweens(), *p, {0, -15}, 0.3f).SetEase(Ease::EaseInOutQuad);
}

void PopupCanvasScreenSpace::Hide() {
  if (RectTransform* p = panel.Get()) SlideAnchored(engine().tweens(), *p, {0, 150}, 0.3f).SetEase(Ease::EaseInOutQuad);
}

void PopupCanvasScreenSpace::ShowForXSecs(float secs) { StartCoroutine(ShowForXSecsCoroutine(secs)); }

// The wait starts together with the slide in, not after it. With secs = 2 the strip is fully out
// for about 1.7 s before Hide starts, because 0.3 s goes on the opening slide.
Routine PopupCanvasScreenSpace::ShowForXSecsCoroutine(float secs) {
  Show();
  co_await WaitForSeconds(secs);
  Hide();
}

}  // namespace gyre
