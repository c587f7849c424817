#pragma once
// The floating level clock: a small world-space panel beside the level's last loop. It appears
// once every required loop entry is made, runs with hundredths of a second, freezes on the
// recorded time when the ball enters the last loop, and never shows in zen mode.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class Canvas;
class CanvasGroup;
class LevelTimerManager;
class LevelLoop;
class GameObject;
class Text;

class LevelTimerDisplay : public Component {
 public:
  /// Offset of the panel from the last loop: units along the world's right and up axes.
  static constexpr float kRightOfLoop = 5, kAboveLoop = 4;
  /// Game seconds between two rebuilds of the clock's text.
  static constexpr float kTextRefreshSeconds = 0.13f;

  /// The level timer, taken on the first frame.
  Ref<LevelTimerManager> levelTimerMan;
  /// The panel's canvas (scaled in and out).
  Ref<Canvas> canv;
  /// Fades the panel.
  Ref<CanvasGroup> canvasGroup;
  /// The clock's text.
  Ref<Text> clockTxt;
  /// The bobbing holder inside the panel (its transform moves).
  Ref<GameObject> holderTransform;
  /// Display position − target position, world units.
  Vec2 targetOffset{};
  /// The object whose transform is followed: the last loop.
  Ref<GameObject> target;
  /// Bobbing amplitude factor and angular speed (rad/s).
  float multi = 0.5f;
  float speed = 1.5f;
  /// The holder's local position on the first frame.
  Vec2 holderOriginalLocalPos{};
  /// Phase offsets of the bobbing, drawn from [0, 1] on the first frame.
  float xOffset = 0, yOffset = 0;
  /// The level's last loop (none: the clock stays inert).
  Ref<LevelLoop> endLoop;
  /// The time shown, in 100-ns ticks.
  std::int64_t ts = 0;
  /// The text follows the timer.
  bool clockActive = false;
  /// Game time (s) of the last text rebuild.
  float timeLastUpdate = 0;
  /// Precise timer value (ticks) at the last text rebuild.
  std::int64_t lastTimeAccumValue = 0;
  /// The holder's local position, working copy.
  Vec2 tmp{};

  /// "mm:ss.ff" of a time in ticks: minutes 00–59 (hours dropped), hundredths truncated.
  static std::string FormatClock(std::int64_t ticks);

  /// Fades and springs the panel in; the text follows the timer.
  void ShowClock();
  /// Hides the panel at once; the text stops following the timer.
  void HideClock();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void UnsubscribeEndLoop();
  void OnEntradaNecChanged(int remaining);
  void OnPlayerInLoopChanged(bool inside);
  void OnZenModeChanged(bool on);
  void WriteText();

  Connection entradaConnection_;
  Connection endLoopConnection_;
  Connection zenConnection_;
  std::uint64_t fadeTween_ = 0, scaleTween_ = 0;
};

}  // namespace gyre
