#pragma once
// DontForgetPointsPanel: a tip that pops up while a loop that still needs entries lies more than
// 3 units behind the ball (evaluated when some loop is entered).
#include "core/play_signals.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class GameObject;

class DontForgetPointsPanel : public Component {
 public:
  /// How far behind the ball (world x) a loop needing entries must lie.
  static constexpr float kBehindDistance = 3.0f;

  /// The tip panel.
  Ref<GameObject> panel;
  /// The panel's scale, read on creation.
  Vec2 panelOriginalScale{1, 1};

  void Awake() override;
  void SomeLoopEntered(const LoopEntryReport& report);
  /// Grows the panel to its scale over 0.25 s (activating it) / shrinks it to zero (then deactivates).
  void ShowPanel();
  void HidePanel();
  void PanelActive();
  void PanelInactive();

  /// Whether a loop needing entries lies more than kBehindDistance behind the ball.
  static bool TipShown(const LoopEntryReport& report);
};

}  // namespace gyre
