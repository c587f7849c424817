#pragma once
// MainMenuLevelIcon: one level on the level map. Its number comes from its object's name
// ("MainMenuLevelIcon (7)"); it bobs around where it was placed, draws a line to the next icon and
// labels itself "LEVEL n" with the best time unless zen mode is on. An inaccessible level (none of
// the levels that unlock it is won) shows no sprite. Pointer entry and the menu ball select it.
//
// Content: a sprite renderer in its children, optionally a ring (`circleRender`), a line
// renderer, a centre text and a label text (on a world-space canvas).
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/pointer_events.h"

namespace gyre {

class LevelData;
class LineRenderer;
class MainMenuLevelIcons;
class RectTransform;
class SpriteRenderer;
class Text;
class TextBinding;

class MainMenuLevelIcon : public Component, public PointerEnterHandler {
 public:
  Ref<Text> centerText;
  /// Found in the children on creation when not set.
  Ref<SpriteRenderer> spriteRender;
  /// Shown for SOFT_UNLOCK levels.
  Ref<SpriteRenderer> circleRender;
  /// Parsed from the object's name in Setup; the scene's value stays when that fails.
  int levelNumber = 0;
  Color diamondLevelColor{0.3f, 0.8f, 1, 1};
  Color challengeColor{1, 0.82f, 0.4f, 1};
  Ref<Text> levelPanelText;
  Ref<RectTransform> levelPanelRectT;
  Ref<LineRenderer> lineRender;
  /// The next icon (or this one when it is the last).
  Ref<GameObject> lineTarget;
  Vec2 tmpOrigin;
  float sinRandX = 0, sinRandY = 0, sinFreq = 2, sinRange = 0.3f;

  /// The record of `levelNumber` (set by Setup).
  const LevelData* levelData() const { return levelData_; }
  /// The marker text set on the centre text for an inaccessible level and for one not yet won.
  static constexpr const char* kNotAccessible = "NOT.AC";
  static constexpr const char* kAccessibleNotWon = "AC.NOT.WIN";

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnPointerEnter(const PointerEventData&) override;

  /// Number, record, ring and tint, accessibility and the centre marker.
  void Setup();
  /// Logs each level this one unlocks that has no icon.
  void SetupPath();
  /// The label: "LEVEL n" and, with a best time and zen mode off, the time in small type.
  void UpdateLevelText();
  /// Whether a level unlocking this one is won (or none is needed).
  bool Accessible() const { return accessible_; }

 private:
  MainMenuLevelIcons* Icons() const;
  const LevelData* levelData_ = nullptr;
  bool accessible_ = true;
};

}  // namespace gyre
