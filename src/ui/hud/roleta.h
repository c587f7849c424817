#pragma once
// Roleta: the score roulette of the end-of-level panel, a vertical strip of seven multipliers
// that spins downwards once (2 s, slowing down), snaps to the nearest number and reports it. The
// strip sits at `elementsPosition[i]` when number i is under the pointer; the numbers are 90
// units apart. Every number passed (checked on every fourth move) and the final one are raised
// as events. All timing ignores the time scale: the game is paused under the panel.
#include <array>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class RectTransform;

/// One number of the strip.
struct RoletaInfo {
  float posY = -100;        ///< strip position at which it sits under the pointer
  float value = 0;          ///< its multiplier
  float indexElement = 0;   ///< its index
};

class Roleta : public Component {
 public:
  static constexpr const char* kLastTimeRoletaShownKey = "9qnc456483y2ngd23";
  static constexpr float kSpinSeconds = 2.0f;
  static constexpr float kSnapSeconds = 0.4f;

  /// The strip's start position (scene value).
  Vec2 offset{0, 0};
  /// The strip.
  Ref<RectTransform> numbersRect;
  std::array<float, 7> elementsPosition{-35, -125, -215, -305, -395, -485, -575};
  std::array<int, 7> valueInPositions{1, 2, 1, 1, 2, 1, 1};
  float lastClosestPos = -100;
  RoletaInfo lastRoletaInfo;
  Event<> OnRoletaStarts;
  Event<RoletaInfo> OnPassNumber;
  Event<RoletaInfo> OnFinish;
  int iter = 0;
  bool rolling = false;
  float moveTo = 0;
  float lastV = 0;

  /// Half the height (units) of the window in which numbers show; beyond it they fade out over
  /// kFadeUnits (the interface draws no clipping).
  float windowHalfHeight = 45;
  static constexpr float kFadeUnits = 30;

  void Awake() override;

  /// Spins once (ignored while spinning).
  void RodaRoleta();
  Vec2 NumbersPos() const;
  /// Places the strip (wrapping it around) and announces the number under the pointer.
  void SetNumbersPos(Vec2 p);
  /// The number nearest the pointer (the lower index on a tie), also kept in lastRoletaInfo.
  RoletaInfo GetRoletaClosestPositionInfo();
  void RoletaRollHandle(float v);
  /// Snaps to the nearest number and raises OnFinish 0.4 s later.
  void ArredondaPosicaoDaRoleta();

 private:
  Routine EmitFinishEvent(float delay);
  void FadeNumbersOutsideWindow();
};

}  // namespace gyre
