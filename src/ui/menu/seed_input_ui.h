#pragma once
// SeedInputUI: the endless mode's seed field, with a button that draws a new seed. What the
// player types becomes the seed of the next endless level: a decimal 32-bit number, its sign
// dropped (−42 gives 42); anything else gives 0.
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Button;
class InputField;

class SeedInputUI : public Component {
 public:
  /// Draw a new seed on the first frame (scene value).
  bool genNewSeedAtStart = false;
  Ref<InputField> inputField;
  Ref<Button> regenSeedBtn;

  /// The seed a typed text stands for: the magnitude of a decimal 32-bit integer (blanks around
  /// it and a sign allowed), 0 for any other text. The lowest integer, whose magnitude has no
  /// 32-bit form, gives the highest one.
  static int ParseSeed(std::string_view text);

  void Awake() override;
  void Start() override;
  void OnTextChanged(std::string_view text);
  void RegenerateSeed();

 private:
  void ShowSeed();
};

}  // namespace gyre
