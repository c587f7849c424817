#include "ui/hud/game_menu.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gyre {
namespace {

constexpr int kMenuSortingOrder = 100;
constexpr Color kDimColor{0, 0, 0, 0.55f};

// A root canvas above the game's with one full-screen translucent rectangle.
GameObject* BuildDimmer(Engine& engine) {
  GameObject* root = engine.CreateObject("GameMenuDim");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kMenuSortingOrder;
  GameObject* shade = engine.CreateObject("Shade", &root->transform());
  auto* rect = shade->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  shade->AddComponent<Image>()->color = kDimColor;
  return root;
}

}  // namespace

void GameMenu::Awake() {
  SetInstance(this);
  if (!dimmer) dimmer = BuildDimmer(engine());
  // A coming scene change, or a win: the menu may no longer open.
  Listen(GameEvents::Of(engine()).SceneChangeComing, [this] { allowEnterMenu = false; });
}

void GameMenu::Start() {
  // Every scene starts with the menu closed and the game running.
  SetVisible(false);
}

void GameMenu::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void GameMenu::SetVisible(bool value) {
  if (value && !allowEnterMenu) return;
  visible_ = value;
  if (GameObject* d = dimmer.Get()) d->SetActive(value);
  if (GameManager* gm = GameManager::Instance()) gm->SetPauseGame(value);
}

}  // namespace gyre
