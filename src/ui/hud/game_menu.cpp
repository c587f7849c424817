/*
 * Runs the pause menu: opening it pauses the game and slides the menu in, closing it does the
 * reverse, and both go through SetVisible. Awake wires the controls and picks the current level;
 * Start, when the game manager can be expected to exist, arranges the menu for endless, speedrun
 * or normal play and applies the initial visibility. Volume and mute state belong to the sound
 * manager, so the controls forward changes to it and display what it holds. Menu animations ignore
 * the time scale, since the game is paused while the menu is open.
 */
#include "ui/hud/game_menu.h"

#include <algorithm>

#include "core/game_events.h"
#include "core/game_services.h"
#include "core/sound_settings.h"
#include "core/fake_db.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "core/play_signals.h"
#include "core/text_binding.h"
#include "core/strings.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"
#include "ui/hud/continued_pressed_button.h"
#include "ui/hud/input_canvas.h"

namespace gyre {
namespace {

constexpr float kMainMenuDelay = 0.8f;

// Clearing first makes the object newly selected even if it was already the selected one. A null
// object leaves nothing selected.
void Select(GameObject* object) {
  EventSystem* es = EventSystem::current();
  if (!es) return;
  es->SetSelectedGameObject(nullptr);
  if (object) es->SetSelectedGameObject(object);
}

void ClearSelection() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

// Gives null for an unset reference, which both Select and SetShown accept, so callers need no
// check of their own.
template <typename T>
GameObject* ObjectOf(const Ref<T>& ref) {
  T* c = ref.Get();
  return c ? &c->gameObject() : nullptr;
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void GameMenu::Awake() {
  SetInstance(this);
  ShowVolumes();
  if (Button* b = mainMenuBtn.Get(); b && !mainMenuBtnText) mainMenuBtnText = b->gameObject().GetComponentInChildren<Text>(true);
  if (FakeDB::SpeedrunActive(engine()))
    if (Text* t = mainMenuBtnText.Get()) {
      // A binder on the label would write "Main Menu" back on creation and on language changes.
      if (TextBinding* binding = t->gameObject().GetComponent<TextBinding>()) binding->Bind("G_MENU_EXIT_SPEEDRUN", {});
      else t->SetText(STRINGS::GetString(engine(), "G_MENU_EXIT_SPEEDRUN"));
    }
  // Must be saved before SetLevelNumberSelected runs below: for a locked level that call
  // overwrites selectedColor with the disabled colour, and the original would be lost.
  if (Button* play = playLevelBtn.Get()) selectableColorOriginal = play->selectedColor;

  if (ContinuedPressedButton* prev = prevLevelBtn.Get())
    Listen(prev->OnClickEvent, [this](const PointerEventData* e) { PrevLevelBtn(e); });
  if (ContinuedPressedButton* next = nextLevelBtn.Get())
    Listen(next->OnClickEvent, [this](const PointerEventData* e) { NextLevelBtn(e); });
  if (Button* b = playLevelBtn.Get()) Listen(b->onClick, [this] { PlayLevelBtn(); });
  if (Slider* s = volumeSlider.Get()) Listen(s->onValueChanged, [this](float v) { SliderVolumeChanged(v); });
  if (Slider* s = loopVolumeSlider.Get()) Listen(s->onValueChanged, [this](float v) { SliderLoopVolumeChanged(v); });
  if (Button* b = mainMenuBtn.Get()) Listen(b->onClick, [this] { MainMenuBtn(); });
  if (Button* b = generateNewLevelBtn.Get()) Listen(b->onClick, [this] { GenerateNewLevelBtn(); });
  if (Button* b = continueBtn.Get()) Listen(b->onClick, [this] { ContinueBtn(); });
  if (Button* b = quitBtn.Get()) Listen(b->onClick, [this] { QuitAppBtn(); });

  // The scene's game manager may come later in the file than the menu: the catalogue knows the level.
  const GameManager* manager = GameManager::InstanceOrNull();
  SetLevelNumberSelected(manager ? manager->GetCurrentLevelNumber() : LEVEL::GetCurrentLevelData(engine()).levelNumber);
  // SetVisible refuses to open while this is false, so it has to be set before Start applies the
  // initial visibility. Closing is never refused.
  allowEnterMenu = true;
  // A coming scene change, or a win: the menu may no longer open.
  Listen(GameEvents::Of(engine()).SceneChangeComing, [this] { allowEnterMenu = false; });
}

void GameMenu::OnEnable() {
  if (Button* b = muteToggleBtn.Get()) Listen(b->onClick, [this] { OnMuteButtonClick(); });
  ListenToSound();
}

// Called on enable and again from Start. soundListened_ records which manager the connection
// belongs to, so a repeated call does nothing, while a different manager replaces the old
// connection. The handler is then called once by hand, because the event reports only changes and
// the icon needs its first state.
void GameMenu::ListenToSound() {
  SoundSettings* sound = Sound();
  if (!sound || soundListened_ == sound) return;
  soundListened_ = sound;
  soundConnection_ = Connection(sound->MuteUserPrefsChanged(), [this](bool muted) { OnMuteUserPrefsEvent(muted); });
  OnMuteUserPrefsEvent(sound->IsMuteUserPrefs());
}

// Looked up on each use and not cached, so a sound manager created after the menu is still found.
SoundSettings* GameMenu::Sound() const { return engine().FindObjectOfType<SoundSettings>(); }

void GameMenu::ShowVolumes() {
  const SoundSettings* sound = Sound();
  if (!sound) return;
  // Set without notifying, or the sliders' own handlers would write the value straight back to the
  // sound manager.
  if (Slider* s = volumeSlider.Get()) s->SetValueWithoutNotify(sound->GeneralVolume());
  if (Slider* s = loopVolumeSlider.Get()) s->SetValueWithoutNotify(sound->LoopVolume());
}

void GameMenu::OnDisable() {
  soundConnection_.Reset();
  // Must be cleared together with the connection; otherwise the next OnEnable would see the same
  // manager, return early and leave the mute icon without updates.
  soundListened_ = nullptr;
}

void GameMenu::Start() {
  // Until this is set, the methods that use gm fall back to the current instance, which is why
  // Awake can already select a level.
  gm = GameManager::InstanceOrNull();
  // The sound manager may come later in the scene file than the menu.
  ShowVolumes();
  ListenToSound();
  RectTransform* column = centralMenuRectT.Get();
  GameObject* selector = levelSelectArea.Get();
  GameObject* caption = ObjectOf(levelSelectTxt);
  if (IsInfinityMode()) {
    if (column) {
      // Anchors are fractions of the parent. The column is 0.3 wide in both layouts: here it
      // stands to the right, from 0.584 to 0.884, and otherwise it is centred from 0.35 to 0.65.
      column->anchorMin = {0.5840001f, 0.35f};
      column->anchorMax = {0.8840001f, 0.8554445f};
    }
    if (Button* main = mainMenuBtn.Get()) main->SetSelectOnUp(generateNewLevelBtn.Get());
    // The selector is hidden: Continue leads down to the new level instead.
    if (Button* cont = continueBtn.Get()) cont->SetSelectOnDown(generateNewLevelBtn.Get());
    SetShown(ObjectOf(generateNewLevelBtn), true);
    SetShown(selector, false);
    SetShown(caption, false);
  } else {
    if (column) {
      // The column reaches further down in normal play, where the level selector is shown. A
      // speedrun hides the selector and uses the same lower edge as endless mode.
      column->anchorMin = {0.35f, FakeDB::SpeedrunActive(engine()) ? 0.35f : 0.0535926f};
      column->anchorMax = {0.65f, 0.8554445f};
    }
    if (FakeDB::SpeedrunActive(engine())) {
      SetShown(selector, false);
      SetShown(caption, false);
    }
    // The casts give the list one element type, as it mixes buttons and a slider. An unset
    // reference stays null through the cast and is skipped in the loop.
    for (Selectable* s : {static_cast<Selectable*>(mainMenuBtn.Get()), static_cast<Selectable*>(continueBtn.Get()),
                          static_cast<Selectable*>(volumeSlider.Get())})
      if (s) s->SetSelectOnLeft(nullptr);
    SetShown(ObjectOf(generateNewLevelBtn), false);
  }
  // Applied even when the value is false: that performs the first hide, which places the wrapper
  // off screen. It comes after the layout above because showing selects a default button that must
  // already be active.
  SetVisible(visible);
}

void GameMenu::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

bool GameMenu::IsInfinityMode() const {
  const GameManager* manager = gm ? gm.Get() : GameManager::InstanceOrNull();
  return manager && manager->isInfinityMode;
}

bool GameMenu::SelectedLevelUnlocked() const {
  const GameManager* manager = gm ? gm.Get() : GameManager::InstanceOrNull();
  // Without a manager the catalogue answers, so the lock state is also known while Awake runs.
  return manager ? manager->IsUnlocked(levelNumberSelected) : LEVEL::IsUnlocked(engine(), levelNumberSelected);
}

void GameMenu::SetLevelNumberSelected(int value) {
  const GameManager* manager = gm ? gm.Get() : GameManager::InstanceOrNull();
  const int last = manager ? manager->lastLevelNumber() : LEVEL::LastLevelNumber();
  // The level count itself cannot be selected: with last = 40 the range is 0 to 39. The inner max
  // keeps the upper bound from falling below the lower one when last is 0, which std::clamp does
  // not allow.
  const int clamped = std::clamp(value, 0, std::max(0, last - 1));
  // Compared after clamping, so pressing Previous at level 0 gives −1, clamps to 0 and plays no
  // change sound. The label below is still rewritten and wobbles.
  if (clamped != levelNumberSelected) PlayGameSound(engine(), GameSound::ChangeLevelBtnClick);
  levelNumberSelected = clamped;

  Button* play = playLevelBtn.Get();
  if (Text* t = levelTxt.Get()) {
    if (SelectedLevelUnlocked()) {
      t->SetText(std::to_string(clamped));
    } else {
      // Locked levels can be browsed; the number stays and a smaller second line marks it as
      // locked.
      t->SetText(std::to_string(clamped) + "<size=40%>\n(" + STRINGS::GetString(engine(), "G_MENU_LEVEL_SELECTOR_LOCKED") + ")");
    }
    WobbleScale(engine().tweens(), t->gameObject(), 1, 1.2f, 0.3f).SetIgnoreTimeScale(true);
  }
  if (play) {
    if (SelectedLevelUnlocked()) {
      play->normalColor = Color{1, 1, 1, 1};
      play->selectedColor = selectableColorOriginal;
    } else {
      // The button only looks disabled: it can still be selected and clicked, and PlayLevelBtn
      // turns the click away.
      play->normalColor = play->disabledColor;
      play->selectedColor = play->disabledColor;
    }
  }
}

void GameMenu::PrevLevelBtn(const PointerEventData*) {
  PlayGameSound(engine(), GameSound::BtnClick1);
  SetLevelNumberSelected(levelNumberSelected - 1);
}

void GameMenu::NextLevelBtn(const PointerEventData*) {
  PlayGameSound(engine(), GameSound::BtnClick1);
  SetLevelNumberSelected(levelNumberSelected + 1);
}

void GameMenu::PlayLevelBtn() {
  // This check is what keeps a locked level from loading, as the button itself stays clickable.
  if (!SelectedLevelUnlocked()) return;
  // Sets the physics step to 50 per second before loading, so a step changed during this level
  // does not carry over.
  engine().SetFixedDeltaTime(0.02f);
  PlayGameSound(engine(), GameSound::BtnClick1);
  if (GameManager* manager = GameManager::InstanceOrNull()) manager->LoadNewLevel(levelNumberSelected, 0);
}

void GameMenu::MainMenuBtn() {
  PlayGameSound(engine(), GameSound::BtnClick1);
  // Closing first lifts the pause before the load is requested. The speedrun flag is cleared as
  // well, because Awake and Start read it to choose the menu's label and layout.
  SetVisible(false);
  FakeDB::SetSpeedrunActive(engine(), false);
  FakeDB::ResetLevelTransition(engine());
  if (GameManager* manager = GameManager::InstanceOrNull()) manager->LoadNewLevel(LEVEL::kMainMenuLevel, kMainMenuDelay);
}

void GameMenu::GenerateNewLevelBtn() {
  // The endless mode's own in-game menu draws and loads the new level; here the run ends.
  FakeDB::SetSpeedrunActive(engine(), false);
  if (GameManager* manager = GameManager::InstanceOrNull()) manager->LoadInfinityMode(0.1f);
}

void GameMenu::ContinueBtn() {
  PlayGameSound(engine(), GameSound::BtnClick1);
  StartCoroutine(EndOfFrameSetVisible(false));
}

Routine GameMenu::EndOfFrameSetVisible(bool value) {
  // The press that chose Continue is this frame's: closing after it keeps it from reaching play.
  co_await EndOfFrame();
  SetVisible(value);
}

void GameMenu::QuitAppBtn() {
  FakeDB::SetSpeedrunActive(engine(), false);
  PlayGameSound(engine(), GameSound::BtnClick1);
  engine().Quit();
}

void GameMenu::SliderVolumeChanged(float v) {
  if (SoundSettings* sound = Sound()) sound->SetGeneralVolume(v);
}

void GameMenu::SliderLoopVolumeChanged(float v) {
  if (SoundSettings* sound = Sound()) sound->SetLoopVolume(v);
}

void GameMenu::OnMuteButtonClick() {
  // Only the setting is flipped here. The icon follows through the manager's event, so it also
  // stays right when something else changes the mute state.
  if (SoundSettings* sound = Sound()) sound->SetIsMuteUserPrefs(!sound->IsMuteUserPrefs());
}

void GameMenu::OnMuteUserPrefsEvent(bool muted) {
  if (Image* img = muteButtonImg.Get()) img->sprite = muted ? muteIconSprite : unmuteIconSprite;
}

// The visibility signal goes out on every accepted call, even when the value has not changed, and
// before the pause state is switched; listeners must cope with both.
void GameMenu::SetVisible(bool value) {
  if (value && !allowEnterMenu) return;
  visible = value;
  PlaySignals::Of(engine()).OnPauseMenuVisible.Invoke(value);
  GameManager* manager = GameManager::InstanceOrNull();
  if (value) {
    if (manager) manager->SetPauseGame(true);
    MoveSurface(true);
    ShowMenu(kSlideSeconds);
    if (CanvasGroup* g = wraperScaleCanvasGroup.Get()) {
      g->SetAlpha(1);
      g->interactable = true;
      g->blocksRaycasts = true;
    }
    return;
  }
  if (manager) manager->SetPauseGame(false);
  if (CanvasGroup* g = wraperScaleCanvasGroup.Get()) {
    // A group at alpha 0 can still catch clicks, so both input flags are cleared with it.
    g->SetAlpha(0);
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  MoveSurface(false);
  // The first hide uses a duration of 0, so the menu jumps off screen at level start and is not
  // seen sliding away.
  HideMenu(firstHide ? 0 : kSlideSeconds);
  // Cleared only after HideMenu, which reads the flag itself to skip the hum signal on the first
  // hide.
  firstHide = false;
}

// While the menu is open, the input canvas sorts behind it so that it does not cover the menu's
// controls; closing restores its default order. The cast gives null when no canvas is registered
// or it is of another type, and then nothing changes.
void GameMenu::MoveSurface(bool behindMenu) {
  auto* overlay = dynamic_cast<InputCanvas*>(GameServices::Of(engine()).inputCanvas.Get());
  Canvas* canvas = overlay ? overlay->canvas.Get() : nullptr;
  if (!canvas) return;
  canvas->sortingOrder = behindMenu ? InputCanvas::kBehindMenusSortingOrder : overlay->defaultSortingOrder;
}

void GameMenu::ShowMenu(float animTime) {
  // The choice follows the layout made in Start: endless mode shows the new-level button, and a
  // speedrun hides the level selector, so Main Menu takes the focus there.
  Button* byDefault = IsInfinityMode() ? generateNewLevelBtn.Get()
                      : FakeDB::SpeedrunActive(engine()) ? mainMenuBtn.Get()
                                                 : playLevelBtn.Get();
  // Done before the wrapper check below, so keyboard and controller focus works even without a
  // wrapper to slide. A null default button clears the selection.
  Select(ObjectOf(Ref<Button>(byDefault)));
  PlaySignals::Of(engine()).OnMenuHums.Invoke(false);
  tmpAnimTime = animTime;
  RectTransform* wrapper = menuWrapperRectT.Get();
  if (!wrapper) return;
  SlideAnchored(engine().tweens(), *wrapper, {0, 0}, animTime)
      .SetEase(Ease::EaseInOutBack)
      .SetIgnoreTimeScale(true)
      .OnComplete([this] { ShowMenuEndCallback(); });
}

void GameMenu::ShowMenuEndCallback() {
  TweenManager& tweens = engine().tweens();
  if (RectTransform* column = centralMenuRectT.Get()) {
    // HideMenu may have cancelled the float halfway, so the column is put back to its origin;
    // otherwise each opening would start from a drifted position.
    column->SetAnchoredPosition({0, 0});
    // These tweens run without end, so their ids are kept for HideMenu to cancel.
    menuFloatingLoopTweenId =
        MenuSway::Forever(SlideAnchored(tweens, *column, {0, MenuSway::kFloatUnits}, MenuSway::kFloatSeconds)).Id();
  }
  if (GameObject* deco = backgroundInside.Get()) menuRotatingLoopTweenId = MenuSway::Rock(tweens, *deco);
}

void GameMenu::HideMenu(float animTime) {
  ClearSelection();
  // Not on the first hide: nothing was silenced yet.
  if (!firstHide) PlaySignals::Of(engine()).OnMenuHums.Invoke(true);
  TweenManager& tweens = engine().tweens();
  // An id of 0 means no tween is running. Resetting it after the cancel keeps a second hide from
  // cancelling an id that is no longer the menu's.
  for (TweenId* id : {&menuFloatingLoopTweenId, &menuRotatingLoopTweenId}) {
    if (*id != 0) tweens.Cancel(*id);
    *id = 0;
  }
  RectTransform* wrapper = menuWrapperRectT.Get();
  if (!wrapper) return;
  const UiSystem* ui = UiSystem::Of(engine());
  // Two screen heights up clears the view. Without a UI system a height of 720 is assumed, which
  // gives 1440.
  const Vec2 away{0, 2 * (ui ? ui->screenSize().y : 720.0f)};
  // Placed directly for a zero duration, so the position is right at once and does not wait for a
  // tween to run.
  if (animTime <= 0) {
    wrapper->SetAnchoredPosition(away);
    return;
  }
  SlideAnchored(tweens, *wrapper, away, animTime).SetEase(Ease::EaseInOutBack).SetIgnoreTimeScale(true);
}

}  // namespace gyre
