/*
 * Runs the menu layer over the level map: selecting an icon feeds the play label, while the play
 * and speedrun buttons both cover the screen, set the speedrun flag and load a level after
 * kLoadDelay. Awake resolves the references and sets the cover to full size; Start then shrinks
 * it, wires the buttons and decides whether the speedrun entry stays. Half a second later the
 * unlock check compares the endless-mode states with those saved last time. The progression bar
 * likewise moves from its saved value to the current one.
 */
#include "ui/menu/main_menu_canvas.h"

#include <limits>

#include "core/extended_prefs.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/infinity_manager.h"
#include "core/infinity_mode_progression.h"
#include "core/infinity_mode_score.h"
#include "core/level_catalogue.h"
#include "core/notice_strip.h"
#include "core/store_keys.h"
#include "core/strings.h"
#include "core/text_binding.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/menu/main_menu_level_icon.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/menu_time_format.h"

namespace gyre {

namespace {

// The largest 64-bit value marks a missing best time and must not reach the label as a number.
constexpr std::int64_t kNoBestTime = std::numeric_limits<std::int64_t>::max();
constexpr float kLoadDelay = 0.5f;

// Joins the store key of the state seen at the last check, the function that reads the present
// state and the message for a new unlock.
struct Notice {
  std::string_view key;
  bool (*state)(Engine&);
  const char* message;
};

// The count and the rows must change together: with fewer rows than kNoticeCount, the remaining
// entries would hold null function pointers, which the check would call.
const Notice kNotices[MainMenuCanvas::kNoticeCount] = {
    {StoreKeys::kLastInfinityModeUnlockedState, &InfinityModeProgression::infinityModeUnlocked, "Endless Mode Unlocked!"},
    {StoreKeys::kLastMovingLoopsState, &InfinityModeProgression::movingLoops, "Moving Loops Unlocked!"},
    {StoreKeys::kLastPlatformsState, &InfinityModeProgression::platforms, "Platforms Unlocked!"},
    {StoreKeys::kLastCannonsState, &InfinityModeProgression::cannons, "Cannons Unlocked!"},
    {StoreKeys::kLastSwingsState, &InfinityModeProgression::swings, "Swings Unlocked!"},
    {StoreKeys::kLastTeleportState, &InfinityModeProgression::teleports, "Teleports Unlocked!"},
};

// The callbacks hold a Ref and test it on each call, so a rect that goes away during the tween
// yields a zero size and is not written to.
TweenBuilder<Vec2> TweenSize(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration) {
  Ref<RectTransform> ref = &rect;
  return tweens.Custom<Vec2>(
      &rect.gameObject(), [ref] { return ref ? ref->sizeDelta : Vec2{}; },
      [ref](Vec2 v) {
        if (ref) ref->SetSizeDelta(v);
      },
      to, duration);
}

}  // namespace

bool MainMenuCanvas::SpeedrunOffered(Engine& engine) {
  return LEVEL::GetLastLockedLevel(engine) == LEVEL::LastLevelNumber();
}

void MainMenuCanvas::Awake() {
  SetInstance(this);
  Engine& e = engine();
  if (!levelIcons) levelIcons = MainMenuLevelIcons::InstanceOrNull();
  // The search goes over all components and casts each one, because the strip is reached through a
  // type of its own. The component is kept in a Ref beside the raw pointer, and both are tested
  // before a notice is shown.
  for (Component* c : e.FindObjectsOfType<Component>(true))
    if (auto* strip = dynamic_cast<NoticeStrip*>(c)) {
      popup_ = strip;
      popupComponent_ = c;
      break;
    }
  if (RectTransform* mark = infinityModeBtnAttentionIcon.Get()) mark->gameObject().SetActive(false);
  if (!playLevelTxt)
    if (Button* play = playLevelBtn.Get()) playLevelTxt = play->gameObject().GetComponentInChildren<Text>(true);
  if (MainMenuLevelIcons* icons = levelIcons.Get())
    Listen(icons->OnLevelIconSelected, [this](MainMenuLevelIcon* icon) { OnLevelSelected(icon); });
  InfinityModeScore::FinishScoreCounting(e);
  // Covered from creation, so the menu is not seen before Start begins to uncover it.
  if (RectTransform* cover = transitionRect.Get()) cover->SetSizeDelta({kCoverSize, kCoverSize});
}

void MainMenuCanvas::OnEnable() {
  Listen(FakeDB::OnLinguagemChanged, [this](const std::string& lang) { OnLinguagemChangedEvent(lang); });
}

void MainMenuCanvas::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void MainMenuCanvas::Start() {
  HideLevelTransitionEffect();
  // Uncovering takes two frames and 0.25 s, so at usual frame rates the notices appear once the
  // cover is gone.
  Invoke([this] { CheckForNewMechanicsUnlockedSinceLastTimeInMainMenu(); }, 0.5);
  UpdateChallengeProgressionSlider();
  Button* speedrun = speedrunBtn.Get();
  if (SpeedrunOffered(engine())) {
    SpeedrunTextUpdated();
  } else if (speedrun) {
    // Play links straight to what comes after the hidden entry.
    Selectable* after = optionsBtn ? static_cast<Selectable*>(optionsBtn.Get()) : speedrun->selectOnDown.Get();
    speedrun->gameObject().SetActive(false);
    if (Button* play = playLevelBtn.Get()) play->SetSelectOnDown(after);
    // The way back needs relinking too, or moving up from the next entry would aim at the button
    // just switched off.
    if (after) after->SetSelectOnUp(playLevelBtn.Get());
  }
  if (Button* play = playLevelBtn.Get()) Listen(play->onClick, [this] { PlayBtnClicked(); });
  if (speedrun) Listen(speedrun->onClick, [this] { SpeedrunBtnClicked(); });
  if (Button* exit = exitBtn.Get()) Listen(exit->onClick, [this] { ExitBtnClicked(); });
}

void MainMenuCanvas::OnLevelSelected(MainMenuLevelIcon* icon) {
  if (!icon) return;
  PlayGameSound(engine(), GameSound::Select0);
  lastLevelSelected = icon->levelNumber;
  WritePlayLabel();
  if (Button* play = playLevelBtn.Get()) {
    // Each selection starts the effect from normal size, even if the last wobble has not ended.
    play->transform().SetLocalScale({1, 1});
    engine().tweens().Scale(&play->gameObject(), {1.05f, 1.05f}, 0.25f).SetEase(Ease::Wobble);
  }
}

void MainMenuCanvas::OnLinguagemChangedEvent(const std::string&) {
  WritePlayLabel();
  // The entry's binder rewrites its text on the same event; the time goes on after it.
  if (SpeedrunOffered(engine())) Invoke([this] { SpeedrunTextUpdated(); }, 0);
}

// Going through the binder, where there is one, gives it the level number for its own rewriting. A
// label without a binder gets finished text and depends on OnLinguagemChangedEvent to follow a
// language change.
void MainMenuCanvas::WritePlayLabel() {
  Text* label = playLevelTxt.Get();
  if (!label) return;
  const std::string n = std::to_string(lastLevelSelected);
  if (TextBinding* binding = label->gameObject().GetComponent<TextBinding>()) binding->Bind("MMENU_PLAY_LEVEL", {n});
  else label->SetText(STRINGS::GetString(engine(), "MMENU_PLAY_LEVEL", {n}));
}

// The level number is passed by value, so a selection made during the delay does not change which
// level loads.
Routine MainMenuCanvas::LoadAfter(float delay, int levelNumber) {
  co_await WaitForSeconds(delay);
  LEVEL::LoadLevel(engine(), levelNumber);
}

void MainMenuCanvas::PlayBtnClicked() {
  const MainMenuLevelIcons* icons = levelIcons.Get();
  const MainMenuLevelIcon* icon = icons ? icons->Selected() : nullptr;
  // A locked level has no icon, so the selection is always a level that may be opened.
  if (!icon) return;
  PlayGameSound(engine(), GameSound::Select0);
  ShowLevelTransitionEffect();
  FakeDB::SetSpeedrunActive(engine(), false);
  StartCoroutine(LoadAfter(kLoadDelay, icon->levelNumber));
}

void MainMenuCanvas::SpeedrunBtnClicked() {
  PlayGameSound(engine(), GameSound::Select0);
  ShowLevelTransitionEffect();
  // The run's state is written before the load is scheduled, so that level 0 finds it in place.
  // The start time is read at the click, ahead of the 0.5 s wait.
  FakeDB::SetSpeedrunActive(engine(), true);
  FakeDB::SetSpeedrunStartTime(engine(), InfinityManager::GetQuendalTime(engine()));
  FakeDB::SetlastMainMenuLevelPosition(engine(), 0);
  StartCoroutine(LoadAfter(kLoadDelay, 0));
}

void MainMenuCanvas::ExitBtnClicked() { engine().Quit(); }

void MainMenuCanvas::ShowLevelTransitionEffect() {
  transitionVisible = true;
  RectTransform* cover = transitionRect.Get();
  if (!cover) return;
  cover->SetSizeDelta({0, 0});
  // Growing takes 0.5 s, the same as kLoadDelay, so the screen is covered about when the load
  // begins. Change the two together.
  TweenSize(engine().tweens(), *cover, {kCoverSize, kCoverSize}, 0.5f)
      .SetEase(Ease::EaseInOutQuad)
      .SetIgnoreTimeScale(true);
}

void MainMenuCanvas::HideLevelTransitionEffect() {
  transitionVisible = false;
  if (RectTransform* cover = transitionRect.Get()) cover->SetSizeDelta({kCoverSize, kCoverSize});
  StartCoroutine(WaitFrameToHideTransitionEffect());
}

// Holds the full cover for two frames so that the menu's first frames stay out of sight, then
// shrinks it.
Routine MainMenuCanvas::WaitFrameToHideTransitionEffect() {
  co_await EndOfFrame();
  co_await EndOfFrame();
  if (RectTransform* cover = transitionRect.Get())
    TweenSize(engine().tweens(), *cover, {0, 0}, 0.25f).SetEase(Ease::EaseOutQuad);
}

void MainMenuCanvas::SpeedrunTextUpdated() {
  const std::int64_t best = FakeDB::SpeedrunBestTime(engine());
  Text* label = speedrunTxt.Get();
  if (best == kNoBestTime || !label) return;
  // Built anew from the string table rather than added to the label's present text, so repeated
  // calls do not pile up times.
  label->SetText(STRINGS::GetString(engine(), "MMENU_SPEEDRUN") + " <size=45%>(" + SpeedrunTimeText(best) + ")");
}

void MainMenuCanvas::CheckForNewMechanicsUnlockedSinceLastTimeInMainMenu() {
  Engine& e = engine();
  KeyValueStore& store = e.store();
  bool states[kNoticeCount];
  for (int i = 0; i < kNoticeCount; ++i) {
    const Notice& n = kNotices[i];
    states[i] = n.state(e);
    // Only a step from locked to unlocked is announced. A missing key counts as locked, so on a
    // fresh store whatever is already unlocked gets its notice.
    if (ExtendedPrefs::GetBool(store, n.key, false) || !states[i]) continue;
    if (popup_ && popupComponent_) {
      popup_->SetMsg(n.message);
      popup_->ShowForXSecs(3);
    }
    if (RectTransform* mark = infinityModeBtnAttentionIcon.Get()) mark->gameObject().SetActive(true);
  }
  // Locked states are saved as well, so something that is locked again will be announced at its
  // next unlock.
  for (int i = 0; i < kNoticeCount; ++i) ExtendedPrefs::SetBool(store, kNotices[i].key, states[i]);
}

void MainMenuCanvas::UpdateChallengeProgressionSlider() {
  Slider* slider = infinityModeProgressionSlider.Get();
  if (!slider) return;
  Engine& e = engine();
  // A result of -1 means there is no challenge left to win, and the bar is then hidden.
  const bool open = LEVEL::GetLastNotWinnedChallengeLevel(e) != -1;
  slider->gameObject().SetActive(open);
  if (!open) return;
  KeyValueStore& store = e.store();
  const float from = store.GetFloat(StoreKeys::kLastLevelBarProgress, 0);
  const float to = InfinityModeProgression::levelBarProgress(e);
  // The tween waits 0.15 s, and without this the bar would show its old scene value until then.
  slider->SetValue(from);
  Ref<Slider> ref = slider;
  e.tweens()
      .Value<float>(&slider->gameObject(), from, to, 0.45f,
                    [ref](float v) {
                      if (ref) ref->SetValue(v);
                    })
      .SetDelay(0.15f)
      .SetEase(Ease::EaseInOutQuad);
  // Reads as progress between two challenges: with level 13 the last available, challenge 10 the
  // last won and challenge indexes 10 and 15, it shows 3/5.
  if (Text* caption = sliderText.Get())
    caption->SetText(std::to_string(LEVEL::GetLastUnlockedAndAvailableLevel(e) - LEVEL::GetLastWinnedChallengeLevel(e)) +
                     "/" +
                     std::to_string(InfinityModeProgression::indexNextChallenge -
                                    InfinityModeProgression::indexPreviousChallenge));
  // Saved at once instead of at the tween's end, so leaving the menu early does not replay the
  // same growth next time.
  store.SetFloat(StoreKeys::kLastLevelBarProgress, to);
}

}  // namespace gyre
