/*
 * Spins a vertical strip of numbers and reports the one it stops on. RodaRoleta starts a tween
 * whose steps move the strip down through SetNumbersPos, which wraps it, fades its edges and
 * announces passing numbers. When the tween ends, the strip slides onto the nearest number, and
 * OnFinish follows once that slide has had its time. Spin, slide and wait all run in real time, so
 * a paused game does not stop them.
 */
#include "ui/hud/roleta.h"

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "core/play_signals.h"
#include "core/time_util.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace gyre {

void Roleta::Awake() { SetNumbersPos(Vec2{0, 0} + offset); }

Vec2 Roleta::NumbersPos() const {
  const RectTransform* strip = numbersRect.Get();
  return strip ? strip->anchoredPosition : Vec2{};
}

void Roleta::SetNumbersPos(Vec2 p) {
  const RectTransform* strip = numbersRect.Get();
  const float height = strip ? strip->rect().h : 0;
  if (p.y > 0) p = offset;
  // Past the strip's end it jumps back to offset. With height 1000 and offset.y −50 the limit is
  // −950, so −960 becomes −50.
  if (p.y < -std::fabs(height + offset.y)) p = offset;
  if (RectTransform* s = numbersRect.Get()) s->SetAnchoredPosition(p);
  FadeNumbersOutsideWindow();
  iter = iter + 1 == 100001 ? 0 : iter + 1;
  // The nearest number is looked up only when the counter is a multiple of 4, so OnPassNumber can
  // skip numbers on a fast spin.
  if (iter % 4 != 0) return;
  const RoletaInfo closest = GetRoletaClosestPositionInfo();
  if (closest.posY != lastClosestPos) {
    OnPassNumber.Invoke(closest);
    lastClosestPos = closest.posY;
  }
}

void Roleta::FadeNumbersOutsideWindow() {
  RectTransform* strip = numbersRect.Get();
  if (!strip) return;
  const float stripY = strip->anchoredPosition.y;
  for (Transform* child : strip->transform().children()) {
    const RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
    Graphic* g = child->gameObject().GetComponentInChildren<Graphic>(true);
    if (!rt || !g) continue;
    // Measures how far an item has gone into the fade band. With a half height of 100 and a band
    // of 20, an item 80 from the centre is opaque, one at 90 has alpha 0.5, and one at 100 is
    // invisible.
    const float away = std::fabs(stripY + rt->anchoredPosition.y) - (windowHalfHeight - kFadeUnits);
    g->color.a = std::clamp(1.0f - away / kFadeUnits, 0.0f, 1.0f);
  }
}

RoletaInfo Roleta::GetRoletaClosestPositionInfo() {
  const float y = NumbersPos().y;
  RoletaInfo best;
  float bestDistance = 0;
  for (size_t i = 0; i < elementsPosition.size(); ++i) {
    const float d = std::fabs(elementsPosition[i] - y);
    // The strict comparison keeps the lower index on a tie. valueInPositions must have an entry
    // for each position, and an empty list yields a default RoletaInfo.
    if (i == 0 || d < bestDistance) {
      bestDistance = d;
      best = {elementsPosition[i], static_cast<float>(valueInPositions[i]), static_cast<float>(i)};
    }
  }
  lastRoletaInfo = best;
  return best;
}

void Roleta::RodaRoleta() {
  if (rolling) return;
  engine().store().SetInt(kLastTimeRoletaShownKey, TimeUtil::NowTimestamp(engine()));
  OnRoletaStarts.Invoke();
  rolling = true;
  moveTo = SharedRandom::Range(2500.0f, 5500.0f);
  lastV = 0;
  Ref<Roleta> self(this);
  engine()
      .tweens()
      .Value<float>(&gameObject(), 0, 1, kSpinSeconds,
                    [self](float v) {
                      if (Roleta* r = self.Get()) r->RoletaRollHandle(v);
                    })
      .SetEase(Ease::EaseOutQuint)
      .SetIgnoreTimeScale(true)
      .OnComplete([self] {
        if (Roleta* r = self.Get()) r->ArredondaPosicaoDaRoleta();
      });
}

void Roleta::RoletaRollHandle(float v) {
  // Moves by the change in v since the last step, because a position computed from v itself would
  // undo the wrapping. With moveTo 4000, going from 0.50 to 0.52 moves the strip down 80 units.
  SetNumbersPos(NumbersPos() - Vec2{0, (v - lastV) * moveTo});
  lastV = v;
}

void Roleta::ArredondaPosicaoDaRoleta() {
  rolling = false;
  const RoletaInfo closest = GetRoletaClosestPositionInfo();
  // This slide sets the position without SetNumbersPos, so the fade has to be refreshed on each
  // update.
  if (RectTransform* strip = numbersRect.Get())
    SlideAnchored(engine().tweens(), *strip, {0, closest.posY}, kSnapSeconds)
        .SetEase(Ease::EaseOutQuad)
        .SetIgnoreTimeScale(true)
        .OnUpdate([this](Vec2) { FadeNumbersOutsideWindow(); });
  StartCoroutine(EmitFinishEvent(kSnapSeconds));
}

Routine Roleta::EmitFinishEvent(float delay) {
  co_await WaitForSecondsRealtime(delay);
  PlayGameSound(engine(), GameSound::RoletaEnd);
  OnFinish.Invoke(GetRoletaClosestPositionInfo());
}

}  // namespace gyre
