#pragma once
// GameMenu: the pause menu. For now a minimal pause: opening it pauses the game and dims the
// screen; closing resumes. Its buttons and panels come later.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace gyre {

class GameObject;

class GameMenu : public Component, public Singleton<GameMenu> {
 public:
  /// The menu may be opened; cleared when a level is about to change or is won.
  bool allowEnterMenu = true;
  /// The dimming overlay shown while open; built on creation when not set.
  Ref<GameObject> dimmer;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// True while the menu is open.
  bool Visible() const { return visible_; }
  /// Opens (refused while !allowEnterMenu) or closes the menu; pauses or resumes the game.
  void SetVisible(bool value);

 private:
  bool visible_ = false;
};

}  // namespace gyre
