#pragma once
// The main menu's sky: its picture (MainMenuBackground) and its colour grading
// (MainMenuColorConfig), applied to the menu background as a colour transform: the picture is
// tinted and a flat overlay of its size is laid over it (a child "Color Grading", drawn just
// above it), fitted to the picture's average colour. Disabling the grading takes both off.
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
  /// The layers in use (neutral until enabled).
  const GradingLayers& layers() const { return layers_; }
  /// The overlay's renderer (null until enabled).
  SpriteRenderer* overlay() const { return overlay_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(SpriteRenderer& picture);
  GradingLayers layers_;
  Color pictureColor_{1, 1, 1, 1};
  Ref<SpriteRenderer> overlay_;
};

}  // namespace gyre
