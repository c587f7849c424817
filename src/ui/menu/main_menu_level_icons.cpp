/*
 * Runs the level map as a scrolling column of icons with one selected at a time. Awake claims the
 * singleton, completes and indexes the icons and subscribes to outside events. Start launches the
 * routine that picks the opening level and, after a win, a second one that moves on and loads by
 * itself. Selections made here meet in SetSelected, which saves the choice, sets targetY and t for
 * Update to scroll by, and tells listeners. readyForInputs holds ReadInput back while the opening
 * routines run.
 */
#include "ui/menu/main_menu_level_icons.h"

#include <algorithm>
#include <string>

#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "ui/menu/main_menu_canvas.h"
#include "ui/menu/main_menu_level_icon.h"
#include "ui/menu/my_selectable.h"

namespace gyre {

namespace {
constexpr float kRepeatSeconds = 0.2f;
// Measured in the doubled count of holdingInputDirTime, so the cap is reached after 0.3 s of real
// holding.
constexpr float kMaxHoldSeconds = 0.6f;
constexpr float kSelectScale = 1.3f;
constexpr float kScaleSeconds = 0.25f;
constexpr float kInputDelayAfterOpening = 0.5f;
}  // namespace

void MainMenuLevelIcons::Awake() {
  if (MainMenuLevelIcons* other = InstanceOrNull(); other && other != this) {
    // A second map removes itself before touching shared state; OnDestroy compares the instance so
    // that this does not clear the first one's registration.
    engine().Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  readyForInputs = false;
  BuildIcons();
  if (MySelectable* area = levelSelectArea.Get())
    areaSelect_ = Connection(area->OnSelectChanged, [this](bool on) { OnLevelSelectAreaSelectedEvent(on); });
  for (auto& [n, icon] : mainMenuLevelIconsDic)
    if (MainMenuLevelIcon* i = icon.Get()) i->SetupPath();
  tmpVec3 = transform().localPosition();
  Listen(FakeDB::OnZenModeOnChanged, [this](bool on) { OnZenModeOnChanged(on); });
}

void MainMenuLevelIcons::BuildIcons() {
  Transform& container = transform();
  const int c = static_cast<int>(container.childCount());
  const int last = LEVEL::GetLastLockedLevel(engine());
  // c is fixed before the loop and numbers the clones: with 3 children and a last of 5, two are
  // added as (3) and (4). A scene that already has enough children makes the bound zero or
  // negative and adds none.
  for (int i = 0; i < last - c; ++i) {
    if (iconPf.empty()) {
      Log::Error("MainMenuLevelIcons: no iconPf to complete the map from");
      break;
    }
    Vec2 at{0, 0};
    if (container.childCount() > 0) at = container.GetChild(container.childCount() - 1)->localPosition() + Vec2{0, iconSpacing};
    GameObject* icon = engine().Instantiate(iconPf.path, {}, 0, &container);
    if (!icon) break;
    icon->SetName("MainMenuLevelIcon (" + std::to_string(c + i) + ")");
    icon->transform().SetLocalPosition(at);
  }
  // Setup reads the number out of the object's name, so it runs after the clones are named and
  // before the dictionary is keyed by levelNumber. Icons with the same number share one entry, and
  // the later one found wins.
  for (Transform* child : container.children())
    if (MainMenuLevelIcon* icon = child->gameObject().GetComponent<MainMenuLevelIcon>()) icon->Setup();
  mainMenuLevelIconsDic.clear();
  for (MainMenuLevelIcon* icon : engine().FindObjectsOfType<MainMenuLevelIcon>(true))
    mainMenuLevelIconsDic[icon->levelNumber] = icon;

  // Keeps the saved position at least two below the icon count: with 10 icons a saved 9 becomes 8,
  // while 8 stays. With fewer than two icons the clamp stops at 0.
  const int count = static_cast<int>(mainMenuLevelIconsDic.size());
  if (count < FakeDB::lastMainMenuLevelPosition(engine()) + 2)
    FakeDB::SetlastMainMenuLevelPosition(engine(), std::clamp(count - 2, 0, 9999));
}

void MainMenuLevelIcons::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

MainMenuLevelIcon* MainMenuLevelIcons::IconOf(int levelNumber) const {
  auto it = mainMenuLevelIconsDic.find(levelNumber);
  return it == mainMenuLevelIconsDic.end() ? nullptr : it->second.Get();
}

void MainMenuLevelIcons::SetSelected(MainMenuLevelIcon* icon) {
  if (!icon || icon == selected_.Get()) return;
  TweenManager& tweens = engine().tweens();
  if (MainMenuLevelIcon* old = selected_.Get())
    tweens.Scale(&old->gameObject(), {1, 1}, kScaleSeconds).SetEase(Ease::EaseInOutQuad);
  selected_ = icon;
  t = 0;
  FakeDB::SetlastMainMenuLevelPosition(engine(), icon->levelNumber);
  tweens.Scale(&icon->gameObject(), {kSelectScale, kSelectScale}, kScaleSeconds).SetEase(Ease::EaseInOutQuad);
  // Moving the container by the negative of the icon's local y brings that icon to the anchor
  // height: an icon at 12 gives -12.
  targetY = -icon->transform().localPosition().y;
  OnLevelIconSelected.Invoke(icon);
}

void MainMenuLevelIcons::MoveSelection(int direction) {
  const MainMenuLevelIcon* current = selected_.Get();
  if (!current || direction == 0) return;
  if (MainMenuLevelIcon* next = IconOf(current->levelNumber + (direction > 0 ? 1 : -1))) SetSelected(next);
}

void MainMenuLevelIcons::ScrollLevelListToPosition(Vec2 localPosition) { transform().SetLocalPosition(localPosition); }

void MainMenuLevelIcons::OnZenModeOnChanged(bool) {
  for (auto& [n, icon] : mainMenuLevelIconsDic)
    if (MainMenuLevelIcon* i = icon.Get()) i->UpdateLevelText();
}

void MainMenuLevelIcons::Start() {
  if (!mainMenuCanvas) mainMenuCanvas = MainMenuCanvas::InstanceOrNull();
  StartCoroutine(SelectLastSelectedLevel());
  const int to = FakeDB::LevelTransitionTo(engine());
  if (FakeDB::LevelTransitionActive(engine()) && to != -1 && LEVEL::IsUnlocked(engine(), to)) {
    if (Transform* parent = transform().parent()) {
      const Vec2 at = parent->position();
      parent->SetPosition({0, at.y});
    }
    StartCoroutine(MakeALevelTransition(0.5f));
  }
}

Routine MainMenuLevelIcons::SelectLastSelectedLevel() {
  co_await EndOfFrame();
  const int p = FakeDB::lastMainMenuLevelPosition(engine());
  // A win one past the saved position moves the opening choice along: saved 4 with last won 5
  // opens on 5, other pairs open on the saved level.
  const int k = p + 1 == FakeDB::lastLevelWinned(engine()) ? p + 1 : p;
  if (MainMenuLevelIcon* icon = IconOf(k)) {
    // Jumping there first leaves the scroll started by SetSelected no distance to cover.
    ScrollLevelListToPosition({0, -icon->transform().localPosition().y});
    SetSelected(icon);
  }
  co_await WaitForSeconds(kInputDelayAfterOpening);
  readyForInputs = true;
}

Routine MainMenuLevelIcons::MakeALevelTransition(float initialDelay) {
  auto show = [this](bool on) {
    if (GameObject* g = verticalButtons.Get()) g->SetActive(on);
    if (GameObject* g = levelSelectAreaSelectable.Get()) g->SetActive(on);
  };
  show(false);
  // Just outlasts the 0.5 s after which SelectLastSelectedLevel opens input; a shorter wait would
  // let that routine set readyForInputs back to true during the transition.
  co_await WaitForSeconds(0.51);
  readyForInputs = false;
  co_await WaitForSeconds(initialDelay);
  const int target = FakeDB::LevelTransitionTo(engine());
  SetSelected(IconOf(target));
  co_await WaitForSeconds(1);
  if (MainMenuCanvas* canvas = mainMenuCanvas.Get()) canvas->ShowLevelTransitionEffect();
  // The target goes along by value because the pending transition is reset on the next line,
  // before the load happens.
  StartCoroutine(LoadLevelWithDelay(0.7f, target));
  FakeDB::ResetLevelTransition(engine());
  co_await WaitForSeconds(5);
  show(true);
  readyForInputs = true;
}

Routine MainMenuLevelIcons::LoadLevelWithDelay(float delay, int fallback) {
  co_await WaitForSeconds(delay);
  // The selected icon's level; a map without icons still goes on to the pending target.
  const MainMenuLevelIcon* icon = selected_.Get();
  LEVEL::LoadLevel(engine(), icon ? icon->levelNumber : fallback);
}

void MainMenuLevelIcons::Update() {
  // t is the share of the remaining distance covered in a frame, so the scroll starts gently and
  // lands on targetY once t reaches 1. With 0.1 s frames at lerpSpeed 1 it covers 10% of the gap,
  // then 20% of what is left.
  if (t < 1) {
    t += static_cast<float>(engine().time().deltaTime) * lerpSpeed;
    const float y = transform().localPosition().y;
    transform().SetLocalPosition({tmpVec3.x, y + (targetY - y) * std::min(t, 1.0f)});
  }
  if (readyForInputs) ReadInput();
}

void MainMenuLevelIcons::ReadInput() {
  const InputSystem* input = InputSystem::Of(engine());
  if (!input) return;
  if (isLevelSelectAreaSelected) {
    // A click belongs to whatever lies under the pointer (the play button has its own); only
    // keys and controllers play from the strip.
    if (input->GetButtonDown("Fire1") && input->surfaceEvents().empty())
      if (MainMenuCanvas* canvas = mainMenuCanvas.Get()) canvas->PlayBtnClicked();
    const float raw = input->GetAxisRaw("Vertical");
    int b = raw > 0 ? 1 : (raw < 0 ? -1 : 0);
    if (b == 0) {
      if (input->GetKeyDown(Key::DownArrow) || input->GetKeyDown(Key::S)) b = -1;
      else if (input->GetKeyDown(Key::UpArrow) || input->GetKeyDown(Key::W)) b = 1;
    }
    const MainMenuLevelIcon* current = selected_.Get();
    const int n = current ? current->levelNumber : 0;
    int c = 0;
    if (b > 0 && n < LEVEL::LastLevelNumber() && LEVEL::IsUnlocked(engine(), n)) c = b;
    if (b < 0 && n > 0) c = b;
    levelSelectionInputDirection = c;
    if (b != lastInputDirection)
      holdingInputDirTime = 0;
    else if (b != 0)
      holdingInputDirTime = std::clamp(holdingInputDirTime + 2 * static_cast<float>(engine().time().deltaTime), 0.0f,
                                       kMaxHoldSeconds);
    lastInputDirection = b;
  } else {
    // A direction held while the selection left the area would otherwise keep moving the map.
    levelSelectionInputDirection = 0;
    // Makes the next press differ from the last direction, which resets the hold time to zero.
    lastInputDirection = 0;
  }
  // The gate reopens on the frame its time comes (a timed call would resume after this update
  // and cost a frame per move); a held direction keeps the rhythm of the due times.
  const double now = engine().time().time;
  if (!readyToChangeLevelSelection && now >= reopenAt_) ResetReadyToChangeSelection();
  if (levelSelectionInputDirection != 0 && readyToChangeLevelSelection) {
    readyToChangeLevelSelection = false;
    const double interval = kRepeatSeconds / (holdingInputDirTime + 1);
    // Counting from the due time hides frame lateness: due at 1.00 and seen at 1.01, the next move
    // is due at 1.20. After a long pause that sum is already past, so the interval starts from now
    // instead of releasing a burst.
    reopenAt_ = reopenAt_ + interval > now ? reopenAt_ + interval : now + interval;
    MoveSelection(levelSelectionInputDirection);
  }
}

}  // namespace gyre
