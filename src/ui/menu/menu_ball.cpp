#include "ui/menu/menu_ball.h"

#include "core/fake_db.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/my_selectable.h"

namespace gyre {

void MenuBall::Awake() {
  // A pending move to the next level owns the selection; the ball stays out of its way.
  if (FakeDB::LevelTransitionActive(engine())) {
    gameObject().SetActive(false);
    return;
  }
  body_ = gameObject().GetComponent<Rigidbody2D>();
  rest_ = transform().position();
}

Vec2 MenuBall::MapOrigin() const {
  const MainMenuLevelIcons* icons = MainMenuLevelIcons::InstanceOrNull();
  return icons ? icons->transform().position() : Vec2{};
}

void MenuBall::FixedUpdate() {
  Rigidbody2D* body = body_.Get();
  if (!body) return;
  // A held ball rides with the map: the icon it selected scrolls to the middle with the ball on
  // it, instead of the map sliding the next icon under a still pointer.
  const Vec2 target = held_ ? MapOrigin() + target_ : rest_;
  // Moved by velocity rather than placed, so the physics world sees it pass over the icons.
  body->SetVelocity((target - body->position()) * follow);
}

void MenuBall::Aim(Vec2 pixels) {
  Camera* camera = Camera::Main(engine());
  if (!camera) return;
  // Pointer events count pixels up from the bottom; the camera counts them down from the top.
  const CameraView view = camera->View();
  target_ = view.ScreenToWorld({pixels.x, view.height - pixels.y}) - MapOrigin();
}

void MenuBall::OnPointerDown(const PointerEventData& e) {
  held_ = true;
  Aim(e.position);
}

void MenuBall::OnDrag(const PointerEventData& e) { Aim(e.position); }

void MenuBall::OnPointerUp(const PointerEventData&) {
  held_ = false;
  // The press took the UI selection away; the map's strip takes it back so the keys move the map
  // again. Not on the press itself: the strip would read that click as its play button.
  if (MainMenuLevelIcons* icons = MainMenuLevelIcons::InstanceOrNull())
    if (MySelectable* area = icons->levelSelectArea.Get()) area->Select();
}

}  // namespace gyre
