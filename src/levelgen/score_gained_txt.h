#pragma once
// The floating "+N" of an endless scoring entry: it pops in when enabled, shrinks away after
// 0.8 s and rises by `upSpeed` units per second of game time.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Text;

class ScoreGainedTxt : public Component {
 public:
  /// Rise, units per game second (set in the template).
  float upSpeed = 1;
  Ref<Text> text;

  void SetText(const std::string& t);
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace gyre
