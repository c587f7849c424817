/*
 * Ties the panel to the pause menu's visibility signal and to its own toggle button, which both go
 * through SetVisible. That call sets the pause, reorders the press surface and starts the slide,
 * but before Start it only records the wanted state, which Start then applies. The slider writes
 * the map size to InfinityModeProgression, whose change event comes back to refresh the label. The
 * idle sway loops begin when the slide-in completes and are ended by the next hide.
 */
#include "ui/menu/infinity_mode_menu_in_game.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/infinity_mode_progression.h"
#include "core/play_signals.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"
#include "ui/menu/map_size_label.h"

namespace gyre {

void InfinityModeMenuInGame::Awake() {
  SetInstance(this);
  Listen(PlaySignals::Of(engine()).OnPauseMenuVisible, [this](bool shown) {
    // Stored before SetVisible runs, because SetVisible reads it to decide whether hiding may
    // resume the game.
    pauseMenuVisible_ = shown;
    SetVisible(shown);
  });
}

void InfinityModeMenuInGame::OnEnable() {
  if (Button* b = openInfinityMenuBtn.Get()) Listen(b->onClick, [this] { OpenMenuClick(); });
  if (Button* b = generateMapBtn.Get()) Listen(b->onClick, [this] { GenerateMapClick(); });
  const int size = InfinityModeProgression::mapSize(engine());
  if (Slider* s = mapSizeSlider.Get()) {
    s->wholeNumbers = true;
    s->minValue = 0;
    s->maxValue = 2;
    // Placing the handle without a notification keeps the stored size from being taken for a
    // player's choice.
    s->SetValueWithoutNotify(static_cast<float>(size));
    Listen(s->onValueChanged, [this](float v) { OnMapSizeSliderChanged(v); });
  }
  Listen(InfinityModeProgression::OnMapSizeChanged, [this](int v) { OnMapSizeEvent(v); });
  OnMapSizeEvent(size);
}

void InfinityModeMenuInGame::Start() {
  gm = GameManager::InstanceOrNull();
  if (Button* b = openInfinityMenuBtn.Get()) b->gameObject().SetActive(false);
  // The caption's binder wrote its own words when it was created, after OnEnable.
  OnMapSizeEvent(InfinityModeProgression::mapSize(engine()));
  started_ = true;
  // Applies whatever was asked for before the first frame; if nothing was, the panel is hidden
  // without a slide, as firstHide is still true.
  SetVisible(visible);
}

void InfinityModeMenuInGame::OnDestroy() {
  // The slot is cleared only by its current holder, so a newer instance that has already
  // registered is not wiped out.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void InfinityModeMenuInGame::SetVisible(bool value) {
  visible = value;
  if (!started_) return;
  if (GameManager* manager = gm.Get()) {
    // Hiding with the pause menu still open leaves the game paused, so closing the panel by its
    // button does not restart play under that menu.
    if (value) manager->SetPauseGame(true);
    else if (!pauseMenuVisible_) manager->SetPauseGame(false);
  }
  MoveSurface(value);
  if (value) {
    ShowMenu(kSlideSeconds);
    return;
  }
  // HideMenu reads firstHide as well, so the flag may be cleared only after the call.
  HideMenu(firstHide ? 0 : kSlideSeconds);
  firstHide = false;
}

void InfinityModeMenuInGame::MoveSurface(bool behind) {
  Component* overlay = GameServices::Of(engine()).inputCanvas.Get();
  Canvas* canvas = overlay ? overlay->gameObject().GetComponent<Canvas>() : nullptr;
  if (!canvas) return;
  // The default order is read once, before the first change; a later reading could take
  // kSurfaceBehindOrder for the default.
  if (!surfaceOrderKnown_) {
    surfaceDefaultOrder_ = canvas->sortingOrder;
    surfaceOrderKnown_ = true;
  }
  canvas->sortingOrder = behind ? kSurfaceBehindOrder : surfaceDefaultOrder_;
}

void InfinityModeMenuInGame::ShowMenu(float animTime) {
  PlaySignals::Of(engine()).OnMenuHums.Invoke(false);
  tmpAnimTime = animTime;
  RectTransform* panel = rect.Get();
  if (!panel) return;
  // Drops a slide still under way, so that two tweens do not pull the same position apart.
  if (slideTweenId_ != 0) engine().tweens().Cancel(slideTweenId_);
  slideTweenId_ = SlideAnchored(engine().tweens(), *panel, {0, 0}, animTime)
      .SetEase(Ease::EaseInOutQuad)
      .SetIgnoreTimeScale(true)
      .OnComplete([this] {
        // The float's end point is worked out from where the panel is now, so the loops may start
        // only once it has arrived.
        TweenManager& tweens = engine().tweens();
        if (RectTransform* p = rect.Get())
          menuFloatingLoopTweenId =
              MenuSway::Forever(tweens.Move(&p->gameObject(), p->transform().position() + Vec2{0, MenuSway::kFloatUnits},
                                            MenuSway::kFloatSeconds))
                  .SetDelay(tmpAnimTime)
                  .Id();
        if (GameObject* deco = backgroundInside.Get()) menuRotatingLoopTweenId = MenuSway::Rock(tweens, *deco);
      })
      .Id();
}

void InfinityModeMenuInGame::HideMenu(float animTime) {
  // On the first hide nothing was silenced yet.
  if (!firstHide) PlaySignals::Of(engine()).OnMenuHums.Invoke(true);
  TweenManager& tweens = engine().tweens();
  // An id of 0 means no loop is running, as when the panel is hidden before its slide-in
  // completed. Zeroing the ids keeps a second hide from finishing the same loops again.
  for (TweenId* id : {&menuFloatingLoopTweenId, &menuRotatingLoopTweenId}) {
    if (*id != 0) tweens.Finish(*id);
    *id = 0;
  }
  RectTransform* panel = rect.Get();
  if (!panel) return;
  const UiSystem* ui = UiSystem::Of(engine());
  // Two screen heights up: 1440 units with the fallback height of 720, used when there is no UI
  // system.
  const Vec2 away{0, 2 * (ui ? ui->screenSize().y : 720.0f)};
  if (slideTweenId_ != 0) tweens.Cancel(slideTweenId_);
  slideTweenId_ = 0;
  if (animTime <= 0) {
    panel->SetAnchoredPosition(away);
    return;
  }
  slideTweenId_ = SlideAnchored(tweens, *panel, away, animTime).SetEase(Ease::EaseInOutQuad).SetIgnoreTimeScale(true).Id();
}

void InfinityModeMenuInGame::GenerateMapClick() {
  if (GameManager* manager = gm ? gm.Get() : GameManager::InstanceOrNull()) manager->ReloadCurrentLevel(kGenerateDelay);
}

void InfinityModeMenuInGame::OnMapSizeSliderChanged(float v) {
  InfinityModeProgression::SetmapSize(engine(), static_cast<int>(std::lround(v)));
}

void InfinityModeMenuInGame::OnMapSizeEvent(int size) {
  lastMapSizeSelected = size;
  if (Text* label = mapSizeLabel.Get()) ShowMapSizeLabel(engine(), *label, size);
}

void InfinityModeMenuInGame::OnUsecheckpointStateEvent(bool on) { InfinityModeProgression::SetuseCheckpoints(engine(), on); }

}  // namespace gyre
