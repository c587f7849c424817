#pragma once
// PopupCanvasScreenSpace: a message strip that slides in from the top edge, optionally for a
// number of seconds of game time.
#include <string>

#include "core/notice_strip.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class RectTransform;
class Text;

class PopupCanvasScreenSpace : public Component, public NoticeStrip {
 public:
  /// The message (scene value at first).
  std::string msg;
  /// The sliding strip.
  Ref<RectTransform> panel;
  /// Found in the children on creation.
  Ref<Text> msgTxt;

  void Awake() override;
  const std::string& Msg() const { return msg; }
  /// Stores the message and writes it at once.
  void SetMsg(std::string value) override;
  /// Slides the strip to (0, −15) / (0, 150) over 0.3 s.
  void Show();
  void Hide();
  /// Shows, waits `secs` of game time, hides.
  void ShowForXSecs(float secs) override;

 private:
  Routine ShowForXSecsCoroutine(float secs);
};

}  // namespace gyre
