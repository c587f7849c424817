#pragma once
// TextGroup: related texts given one preset size. On creation, with `sameFontSize`, the bounds
// widen to cover every member's size; whenever enabled, with `sameFontSize`, every member gets
// `minFontSize`.
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Text;

class TextGroup : public Component {
 public:
  std::vector<Ref<Text>> members;
  bool sameFontSize = false;
  /// Size bounds, canvas units (scene values, widened on creation).
  float maxFontSize = 0;
  float minFontSize = 0;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace gyre
