#pragma once
// FirstPressHint: the first level's hint showing the one button for the input in use: a key for
// the keyboard, a mouse for the pointer, the A button for a controller. The pictures carry no
// words, so the hint reads the same in every language. It follows the input last used and fades
// out once a press has carried the ball into a loop (the first successful press).
#include "core/play_signals.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class CanvasGroup;
class GameObject;

class FirstPressHint : public Component {
 public:
  enum class Device { Keyboard, Pointer, Controller };

  /// The pictures for each input.
  Ref<GameObject> keyHint, pointerHint, controllerHint;
  /// The hint's group (faded out at the end).
  Ref<CanvasGroup> canvasGroup;
  /// Seconds of the fade.
  float fadeSeconds = 0.6f;

  void Awake() override;
  void Update() override;

  Device device() const { return device_; }
  bool pressSeen() const { return pressSeen_; }
  bool done() const { return done_; }
  /// Shows the picture for `d`.
  void ShowFor(Device d);

 private:
  void OnEntry();
  Device device_ = Device::Keyboard;
  bool pressSeen_ = false;
  bool done_ = false;
};

}  // namespace gyre
