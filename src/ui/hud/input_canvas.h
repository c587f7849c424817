#pragma once
// The overlay that carries the press surface. Menus lower its canvas to order −10 while they are
// shown, so that the surface lies behind them, and restore `defaultSortingOrder` when they hide.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace gyre {

class Canvas;

class InputCanvas : public Component, public Singleton<InputCanvas> {
 public:
  /// Drawing order menus give the overlay while they are shown.
  static constexpr int kBehindMenusSortingOrder = -10;

  /// The overlay's canvas (set in the scene description; else the one on this object).
  Ref<Canvas> canvas;
  /// The canvas's drawing order on creation.
  int defaultSortingOrder = 0;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gyre
