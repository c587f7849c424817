#pragma once
// The main menu's sky: its picture (MainMenuBackground) and its colour grading
// (MainMenuColorConfig), applied to the menu background as a colour transform.
#include <string>

#include "effects/color_grading.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class SpriteRenderer;

class MainMenuBackground : public Component {
 public:
  std::string normalSprite, mobileSprite;
  Ref<SpriteRenderer> spriteRend;
  void Awake() override;
};

class MainMenuColorConfig : public Component {
 public:
  /// The graded picture (this object's renderer when not set).
  Ref<SpriteRenderer> colorGrading;
  float temperature = 0, tint = 45, hueShift = -37, saturation = 0, brightness = 40, contrast = -10;

  ColorGradingSettings settings() const { return {temperature, tint, hueShift, saturation, brightness, contrast}; }
  void Awake() override;
};

}  // namespace gyre
