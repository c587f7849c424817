#pragma once
// The level's sky: a background picture chosen through the background table, a soft random tint
// and six to eleven decorations of that picture scattered around the level's tracked objects.
// Every choice comes from the shared generator seeded with the level number (the endless seed in
// endless mode), so a level looks the same on every visit.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class SpriteRenderer;

/// A picture of the background folder: resource path and size in pixels.
struct BackgroundPicture {
  std::string path;
  Vec2 size;
};

class LevelBackground : public Component {
 public:
  static constexpr std::string_view kFolder = "Textures/backgrounds2";

  /// The 256 × 256 pictures, in load order: the level backgrounds.
  std::vector<BackgroundPicture> backgrounds;
  /// Every other picture of the folder, in reverse load order: the decorations.
  std::vector<BackgroundPicture> extraBackgrounds;
  /// The renderer that shows the chosen background (set in the template).
  Ref<SpriteRenderer> mainBackground;
  std::string backgroundBaseName = "backgrounds2";
  /// Endless mode: the endless seed is used instead of the level number.
  bool withSeed = false;
  /// Light pictures and the shade each is drawn at (a multiplier, 0 to 1), so the white rings
  /// and the ball keep 3:1 against every sky; pictures not listed are drawn as they are.
  std::vector<std::string> shadedBackgrounds;
  std::vector<float> backgroundShades;
  /// The shade of `picture` (1 when it is not listed or has no shade).
  float ShadeOf(std::string_view picture) const;
  /// Opacity of the decorations: they stay behind and dimmer than the play.
  float decorationAlpha = 0.55f;

  /// Splits a folder's pictures (load order) into backgrounds and decorations as on creation.
  static void SplitPictures(const std::vector<BackgroundPicture>& loaded, std::vector<BackgroundPicture>& backgrounds,
                            std::vector<BackgroundPicture>& decorations);
  /// The decorations that belong to `background`: their name less its last four characters is
  /// the background's name.
  static std::vector<const BackgroundPicture*> DecorationsOf(const BackgroundPicture& background,
                                                             const std::vector<BackgroundPicture>& decorations);
  /// The soft tint: three discarded draws, then hue, saturation [0, 0.15] and value [0.95, 1].
  static Color DrawTint();

  /// The decoration objects created so far (both passes in endless mode).
  const std::vector<Ref<GameObject>>& decorations() const { return decorations_; }
  /// Index of the background shown, −1 before the first frame.
  int shownIndex() const { return shownIndex_; }

  void Awake() override;
  void Start() override;

 private:
  void ConfigColors();
  void ConfigBackground();
  int SeedNow() const;

  std::vector<Ref<GameObject>> decorations_;
  int shownIndex_ = -1;
};

/// RGB of hue, saturation and value, each in [0, 1].
Color HsvToRgb(float h, float s, float v);

}  // namespace gyre
