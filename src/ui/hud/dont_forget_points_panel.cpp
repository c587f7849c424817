/*
 * Shows or hides a tip each time some loop is entered. The decision is made afresh from the
 * report, and the panel is scaled by tweens that activate it as growth starts and deactivate it
 * once it has shrunk.
 */
#include "ui/hud/dont_forget_points_panel.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

bool DontForgetPointsPanel::TipShown(const LoopEntryReport& report) {
  if (!report.hasPlayer) return false;
  // One matching loop is enough. A loop at x 10 counts when the ball is at 13.5, but not at
  // exactly 13.
  for (const LoopState& loop : report.loops)
    if (loop.entradasNecessarias > 0 && loop.x + kBehindDistance < report.playerX) return true;
  return false;
}

void DontForgetPointsPanel::Awake() {
  // Read before HidePanel starts shrinking the panel, or the tip would later grow to the wrong
  // size.
  if (GameObject* p = panel.Get()) panelOriginalScale = p->transform().localScale();
  HidePanel();
  Listen(PlaySignals::Of(engine()).OnEnterSomeLoop, [this](const LoopEntryReport& r) { SomeLoopEntered(r); });
}

void DontForgetPointsPanel::SomeLoopEntered(const LoopEntryReport& report) {
  if (TipShown(report)) ShowPanel();
  else HidePanel();
}

void DontForgetPointsPanel::ShowPanel() {
  GameObject* p = panel.Get();
  if (!p) return;
  engine().tweens().Scale(p, panelOriginalScale, 0.25f).SetEase(Ease::EaseInQuad).OnStart([this] {
    PanelActive();
  });
}

void DontForgetPointsPanel::HidePanel() {
  GameObject* p = panel.Get();
  if (!p) return;
  engine().tweens().Scale(p, {0, 0}, 0.25f).SetEase(Ease::EaseInQuad).OnComplete([this] {
    PanelInactive();
  });
}

void DontForgetPointsPanel::PanelActive() {
  if (GameObject* p = panel.Get()) p->SetActive(true);
}

void DontForgetPointsPanel::PanelInactive() {
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

}  // namespace gyre
