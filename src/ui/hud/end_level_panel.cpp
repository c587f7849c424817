/*
 * Runs the panel shown after a level: it pauses the game, counts up the score, sometimes spins a
 * bonus wheel, and lets a countdown decide where to go next. Start lays out the buttons and picks
 * the variant, Update advances the countdown, and ExecuteEndTimerAction carries out the chosen
 * action when it runs out. The navigation buttons only change that choice, so every way out passes
 * through the countdown. Since the game is paused, tweens ignore the time scale and routines wait
 * in real time.
 */
#include "ui/hud/end_level_panel.h"

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "core/fake_db.h"
#include "core/game_manager.h"
#include "core/infinity_manager.h"
#include "core/play_signals.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud/game_canvas.h"
#include "platform/ui/ui_tweens.h"

namespace gyre {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr float kShrunkBottom = 150;


// Gives the object that owns a referenced component, or null when the reference is empty, so
// callers need a single check.
template <typename T>
GameObject* ObjectOf(const Ref<T>& ref) {
  T* c = ref.Get();
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

bool EndLevelPanel::ShowsRoulette(int wins, int panelsWithout, float r) {
  return wins >= kRouletteMinWins && (panelsWithout >= 3 || r < 0.4f);
}

// Both bounds are inclusive and cover up to ten levels below h: 25 gives 15 to 24, 5 gives 0 to 4.
// Zero or less gives 0 to 0, so the range is never reversed.
std::pair<int, int> EndLevelPanel::RandomLevelBounds(int h) {
  if (h <= 0) return {0, 0};
  return {std::max(h - 10, 0), h - 1};
}

const char* EndLevelPanel::Label(EndTimerAction action) {
  switch (action) {
    case EndTimerAction::PLAY_RANDOM: return "Play Random";
    case EndTimerAction::PLAY_AGAIN: return "Play Again";
    case EndTimerAction::NEXT: return "Next Level";
    case EndTimerAction::LAST_UNLOCKED: return "Last Unlocked";
  }
  return "";
}

int EndLevelPanel::HighestUnlocked() const {
  const GameManager* gm = GameManager::InstanceOrNull();
  return gm ? gm->GetLastUnlockedAndAvailableLevel() : 0;
}

void EndLevelPanel::Awake() {
  // References already set are kept; only the empty ones are filled from the matching component.
  if (Roleta* r = roleta.Get(); r && !roletaRectT) roletaRectT = r->gameObject().GetComponent<RectTransform>();
  if (Text* t = endTimerActionTxt.Get(); t && !endTimerActionTxtRectT) endTimerActionTxtRectT = t->rectTransform();
  if (Image* img = outerImg.Get(); img && !outerRectT) outerRectT = img->rectTransform();
  if (!endLevelPanelRectT) endLevelPanelRectT = gameObject().GetComponent<RectTransform>();

  if (Button* b = nextLevelBtn.Get()) Listen(b->onClick, [this] { NextLevelBtnClick(); });
  if (Button* b = playAgainBtn.Get()) Listen(b->onClick, [this] { PlayAgainClick(); });
  if (Button* b = GoToLastUnlockedLevelBtn.Get()) Listen(b->onClick, [this] { GoToLastLevelUnlockedClick(); });
  if (Button* b = playRandomLevelBtn.Get()) Listen(b->onClick, [this] { PlayRandomLevelClick(); });
  for (const Ref<Button>* watch : {&watchRewardedVideoBtn, &watchRewardedVideoBtn2})
    if (Button* b = watch->Get()) Listen(b->onClick, [this] { ClickWatchAd(); });
  if (Roleta* r = roleta.Get()) {
    Listen(r->OnRoletaStarts, [this] { OnRoletaStarts(); });
    Listen(r->OnPassNumber, [this](RoletaInfo info) { OnRoletaPassNumber(info); });
    Listen(r->OnFinish, [this](RoletaInfo info) { OnRoletaFinishEvent(info); });
  }
  // A level unlocked while the panel is open can make the next level reachable, so the buttons are
  // laid out again. This also resets the chosen action.
  if (GameManager* gm = GameManager::InstanceOrNull()) Listen(gm->OnLevelUnlocked, [this](int) { ConfigUIButtons(); });
}

void EndLevelPanel::Start() {
  // Must run before the selection below, which depends on the action chosen here.
  ConfigUIButtons();
  // Keyboard and controller start on the chosen action.
  if (EventSystem* es = EventSystem::current())
    if (GameObject* chosen = ObjectOf(actionWhenTimerEnd == EndTimerAction::NEXT ? nextLevelBtn : playAgainBtn))
      es->SetSelectedGameObject(chosen);
  PlayGameSound(engine(), GameSound::EndPanelOpen);
  const GameCanvas* hud = GameCanvas::InstanceOrNull();
  // Without a HUD a default report is used, so the panel still opens.
  const LevelWinReport win = hud ? hud->lastWin : LevelWinReport{};
  levelScore_ = win.levelScore;
  // Seconds become whole ticks, with any fraction of a tick cut off: 12.5 s gives 125,000,000.
  levelTimerTimeSpan = static_cast<std::int64_t>(std::trunc(static_cast<double>(win.levelSeconds) * kTicksPerSecond));
  TweenManager& tweens = engine().tweens();
  if (Text* t = levelTimerTxt.Get()) {
    t->SetText(GameCanvas::FormatMinutesSeconds(levelTimerTimeSpan));
    // Starts flat and unfolds vertically after the panel itself has finished growing at 0.3 s.
    t->transform().SetLocalScale({1, 0});
    tweens.Scale(&t->gameObject(), {1, 1}, 0.5f).SetDelay(0.3f).SetEase(Ease::EaseInOutQuad).SetIgnoreTimeScale(true);
  }
  transform().SetLocalScale({0, 0});
  tweens.Scale(&gameObject(), {1, 1}, 0.3f).SetEase(Ease::EaseOutBack).SetIgnoreTimeScale(true);

  if (GameManager* gm = GameManager::InstanceOrNull()) gm->SetPauseGame(true);
  if (GameCanvas* h = GameCanvas::InstanceOrNull()) {
    h->HideScoreUI();
    h->HideGameMenu();
    h->HideInfinityMenu();
    h->HideResetLevel();
  }
  StartNextLevelTimer(0);

  const float r = SharedRandom::Range(0.0f, 1.0f);
  KeyValueStore& store = engine().store();
  // The count is read before either branch rewrites it. It also rises on panels that lacked the
  // wins for a wheel, so the first panel that reaches the minimum may show one at once.
  const int without = store.GetInt(kPanelsWithoutRouletteKey, 0);
  roulette = ShowsRoulette(FakeDB::HOW_MANY_WIN_LEVELS(engine()), without, r);
  if (!roulette) {
    store.SetInt(kPanelsWithoutRouletteKey, without + 1);
    // The wheel variant below gets one second more, which matches the wait before its spin.
    nextLevelTimerMax = 8;
    // With no wheel to follow, the score count is the main event: it runs for 4 s and ends with a
    // wobble, against 1.5 s and no wobble when a wheel spins.
    CountScore(0, static_cast<float>(levelScore_), 4.0f, true);
    if (GameObject* offer = rewardedAdPanel.Get()) offer->SetActive(false);
    if (roletaRectT) roletaRectT.Get()->gameObject().SetActive(false);
    ShrinkPanel(0.5f);
    return;
  }
  store.SetInt(kPanelsWithoutRouletteKey, 0);
  nextLevelTimerMax = 9;
  StartCoroutine(SpinAfter(1.0f));
  CountScore(0, static_cast<float>(levelScore_), 1.5f, false);
  // The offer area appears 0.9 s in only when a video could actually pay the bonus.
  if (GameObject* offer = rewardedAdPanel.Get()) offer->SetActive(false);
  if (rewardedVideoAvailable) {
    StartCoroutine(ShowOfferAfter(0.9f));
    ExpandPanel(0.5f);
  } else {
    ShrinkPanel(0.5f);  // no offer area to make room for
  }
}

Routine EndLevelPanel::SpinAfter(float delay) {
  co_await WaitForSecondsRealtime(delay);
  // The wheel is looked up after the wait, so one that has gone by then is skipped.
  if (Roleta* wheel = roleta.Get()) wheel->RodaRoleta();
}

Routine EndLevelPanel::ShowOfferAfter(float delay) {
  co_await WaitForSecondsRealtime(delay);
  if (GameObject* offer = rewardedAdPanel.Get()) offer->SetActive(true);
}

// Tweens a float but shows it rounded. The callbacks hold the panel through a Ref, as they can run
// after this method has returned.
void EndLevelPanel::CountScore(float from, float to, float seconds, bool wobbleAtEnd) {
  Ref<EndLevelPanel> self(this);
  auto count = engine().tweens().Value<float>(&gameObject(), from, to, seconds, [self](float v) {
    EndLevelPanel* p = self.Get();
    if (!p) return;
    const int value = static_cast<int>(std::lround(v));
    if (Text* t = p->scoreGainedTxt.Get()) t->SetText(std::to_string(value));
    // The sound plays only when the rounded number changes, not on each tween step: 41.6 and 42.3
    // both show 42 and sound once.
    if (value != p->lastRoundLevelScoreAnimValue) PlayGameSound(p->engine(), GameSound::CountingScore);
    p->lastRoundLevelScoreAnimValue = value;
  });
  count.SetEase(Ease::EaseOutQuint).SetIgnoreTimeScale(true);
  if (wobbleAtEnd)
    count.OnComplete([self] {
      EndLevelPanel* p = self.Get();
      if (!p) return;
      if (Text* t = p->scoreGainedTxt.Get())
        WobbleScale(p->engine().tweens(), t->gameObject(), 1, 1.15f, 0.6f).SetIgnoreTimeScale(true);
      PlayGameSound(p->engine(), GameSound::CountingScore);
    });
}

// Moves the lower edge down to 0 to make room for the offer. It starts from the current offset, so
// there is no jump, and each step writes 0 as the horizontal offset.
void EndLevelPanel::ExpandPanel(float animTime) {
  RectTransform* rect = endLevelPanelRectT.Get();
  if (!rect) return;
  Ref<RectTransform> ref(rect);
  engine()
      .tweens()
      .Value<float>(&gameObject(), rect->offsetMin().y, 0, animTime,
                    [ref](float v) {
                      if (RectTransform* r = ref.Get()) r->SetOffsetMin({0, v});
                    })
      .SetEase(Ease::EaseOutQuint)
      .SetIgnoreTimeScale(true);
}

// The counterpart of ExpandPanel: the lower edge rises to kShrunkBottom, closing the space the
// offer would take.
void EndLevelPanel::ShrinkPanel(float animTime) {
  RectTransform* rect = endLevelPanelRectT.Get();
  if (!rect) return;
  Ref<RectTransform> ref(rect);
  engine()
      .tweens()
      .Value<float>(&gameObject(), rect->offsetMin().y, kShrunkBottom, animTime,
                    [ref](float v) {
                      if (RectTransform* r = ref.Get()) r->SetOffsetMin({0, v});
                    })
      .SetEase(Ease::EaseOutQuint)
      .SetIgnoreTimeScale(true);
}

void EndLevelPanel::ConfigUIButtons() {
  const int h = HighestUnlocked();
  const GameManager* gm = GameManager::InstanceOrNull();
  const int n = gm ? gm->GetCurrentLevelNumber() : 0;
  // Playing again is the fallback, replaced below only when a next level is open.
  SetActionWhenTimerEnd(EndTimerAction::PLAY_AGAIN);
  // Hidden when the last unlocked level is simply the next one. With h 6, level 4 shows both
  // buttons, level 5 only the next-level button, and level 6 neither.
  if (GameObject* last = ObjectOf(GoToLastUnlockedLevelBtn)) last->SetActive(n < h - 1);
  if (GameObject* next = ObjectOf(nextLevelBtn)) {
    next->SetActive(n < h);
    if (n < h) SetActionWhenTimerEnd(EndTimerAction::NEXT);
  }
}

// The one place that changes the action, so that the stored value, the label and the highlighted
// button stay in step. Buttons that do not match go back to white.
void EndLevelPanel::SetActionWhenTimerEnd(EndTimerAction action) {
  actionWhenTimerEnd = action;
  if (RectTransform* holder = endTimerActionTxtRectT.Get())
    WobbleScale(engine().tweens(), holder->gameObject(), 1, 1.1f, 0.5f).SetIgnoreTimeScale(true);
  if (Text* t = endTimerActionTxt.Get()) t->SetText(Label(action));
  const std::pair<EndTimerAction, Ref<Button>*> buttons[] = {{EndTimerAction::PLAY_RANDOM, &playRandomLevelBtn},
                                                              {EndTimerAction::PLAY_AGAIN, &playAgainBtn},
                                                              {EndTimerAction::NEXT, &nextLevelBtn},
                                                              {EndTimerAction::LAST_UNLOCKED, &GoToLastUnlockedLevelBtn}};
  for (const auto& [which, ref] : buttons)
    if (Button* b = ref->Get()) b->normalColor = which == action ? btnSelectedColor : Color{1, 1, 1, 1};
}

void EndLevelPanel::SetNextLevelTimer(float v) {
  nextLevelTimer = v;
  // Set without notifying, so moving the slider from code does not look like a change made by the
  // player.
  if (Slider* s = nextLevelSlider.Get()) s->SetValueWithoutNotify(v);
}

void EndLevelPanel::StartNextLevelTimer(float delay) { StartCoroutine(StartTimerAfter(delay, true)); }
void EndLevelPanel::ContinueNextLevelTimer(float delay) { StartCoroutine(StartTimerAfter(delay, false)); }
void EndLevelPanel::StopNextLevelTimer() { isNextLevelTimerActive = false; }

// Shared by start and continue. From zero, it also resets the slider range and the elapsed time;
// otherwise the countdown goes on from where it stopped.
Routine EndLevelPanel::StartTimerAfter(float delay, bool fromZero) {
  co_await WaitForSecondsRealtime(delay);
  if (fromZero) {
    // Read when the wait ends: the opening sequence has set the length by then.
    if (Slider* s = nextLevelSlider.Get()) {
      s->minValue = 0;
      s->maxValue = nextLevelTimerMax;
      s->wholeNumbers = false;
    }
    SetNextLevelTimer(0);
  }
  isNextLevelTimerActive = true;
}

void EndLevelPanel::Update() {
  // timerDone stays set, so the action runs once even if a button is clicked afterwards.
  if (timerDone || !isNextLevelTimerActive) return;
  // Checked before the frame's time is added, so with a maximum of 8 a step from 7.99 to 8.01
  // fires on the following frame.
  if (nextLevelTimer < nextLevelTimerMax) {
    SetNextLevelTimer(nextLevelTimer + engine().time().unscaledDeltaTime);
    return;
  }
  timerDone = true;
  ExecuteEndTimerAction();
}

// A click does not leave the panel. It switches the action and, if the countdown was stopped, sets
// it going again from its present value.
void EndLevelPanel::ChooseByButton(EndTimerAction action) {
  PlayGameSound(engine(), GameSound::BtnClick1);
  if (!isNextLevelTimerActive) ContinueNextLevelTimer(0);
  SetActionWhenTimerEnd(action);
}

void EndLevelPanel::NextLevelBtnClick() { ChooseByButton(EndTimerAction::NEXT); }
void EndLevelPanel::PlayAgainClick() { ChooseByButton(EndTimerAction::PLAY_AGAIN); }
void EndLevelPanel::GoToLastLevelUnlockedClick() { ChooseByButton(EndTimerAction::LAST_UNLOCKED); }
void EndLevelPanel::PlayRandomLevelClick() { ChooseByButton(EndTimerAction::PLAY_RANDOM); }

void EndLevelPanel::ClickWatchAd() {
  // Both flags are needed: canClickWatchAd is reopened when the wheel finishes, while
  // watchAdClicked keeps a second click out for good.
  if (!canClickWatchAd || watchAdClicked) return;
  PlayGameSound(engine(), GameSound::BtnClick1);
  StopNextLevelTimer();
  canClickWatchAd = false;
  watchAdClicked = true;
}

void EndLevelPanel::ExecuteEndTimerAction() {
  canClickWatchAd = false;
  PlayGameSound(engine(), GameSound::BtnClick1);
  // Listeners are told before any loading starts, and even when there is no game manager to load a
  // level.
  OnEndTimerAction.Invoke(actionWhenTimerEnd);
  GameManager* gm = GameManager::InstanceOrNull();
  if (!gm) return;
  const int h = HighestUnlocked();
  switch (actionWhenTimerEnd) {
    case EndTimerAction::PLAY_RANDOM: {
      const auto [lo, hi] = RandomLevelBounds(h);
      // The upper bound from RandomLevelBounds is itself playable, hence the added one.
      gm->LoadNewLevel(SharedRandom::Range(lo, hi + 1), 0.2f);
      break;
    }
    case EndTimerAction::PLAY_AGAIN: gm->ReloadCurrentLevel(0.4f); break;
    case EndTimerAction::NEXT: GoToNextLevel(0.1f); break;
    case EndTimerAction::LAST_UNLOCKED: gm->LoadNewLevel(h, 0.2f); break;
  }
}

void EndLevelPanel::GoToNextLevel(float delay) {
  GameManager* gm = GameManager::InstanceOrNull();
  if (!gm) return;
  // Only this path uses the delay passed in. In infinity mode the last seed is first recorded as
  // won, and the load gets its own fixed 1.0.
  if (!gm->isInfinityMode) {
    gm->NextLevel(delay);
    return;
  }
  InfinityManager::SetlastSeedWin(engine(), InfinityManager::lastSeed(engine()));
  gm->LoadInfinityMode(1.0f);
}

void EndLevelPanel::OnRoletaStarts() {
  if (Text* t = increaseScoreLabelTxt.Get()) t->SetText("(Watch a video and increase your score ...%)");
  // Flattens the button vertically and keeps its width.
  if (Button* b = watchRewardedVideoBtn.Get()) b->transform().SetLocalScale({b->transform().localScale().x, 0});
  if (RectTransform* r = roletaRectT.Get()) r->transform().SetLocalScale({1, 1});
}

void EndLevelPanel::OnRoletaPassNumber(const RoletaInfo& info) {
  TweenManager& tweens = engine().tweens();
  if (RectTransform* frame = outerRectT.Get()) WobbleScale(tweens, frame->gameObject(), 1, 1.03f, 0.8f).SetIgnoreTimeScale(true);
  PlayGameSound(engine(), GameSound::RoletaPassNumber);
  if (increasedScoreTween != 0) tweens.Cancel(increasedScoreTween);
  Ref<EndLevelPanel> self(this);
  // Counts from the number last shown to the new bonus. With a score of 200, a value of 0.5 aims
  // at "+100"; if the next number passes when the text reads "+60", the new count goes on from 60.
  increasedScoreTween = tweens
                            .Value<float>(&gameObject(), lastIncreasedScore, info.value * static_cast<float>(levelScore_), 0.8f,
                                          [self](float v) {
                                            if (EndLevelPanel* p = self.Get()) {
                                              p->lastIncreasedScore = v;
                                              if (Text* t = p->increasedScoreTxt.Get()) t->SetText("+" + std::to_string(std::lround(v)));
                                            }
                                          })
                            .SetEase(Ease::EaseInOutQuad)
                            .SetIgnoreTimeScale(true)
                            .Id();
  if (Text* t = increasedScoreTxt.Get()) WobbleScale(tweens, t->gameObject(), 1, 1.1f, 0.6f).SetIgnoreTimeScale(true);
}

void EndLevelPanel::OnRoletaFinishEvent(const RoletaInfo& info) {
  TweenManager& tweens = engine().tweens();
  // Cancelled first, or a count still running would overwrite the final bonus written below.
  if (increasedScoreTween != 0) tweens.Cancel(increasedScoreTween);
  if (Text* t = increasedScoreTxt.Get()) {
    t->SetText("+" + std::to_string(std::lround(info.value * static_cast<float>(levelScore_))));
    t->transform().SetLocalScale({1, 1});
    tweens.Scale(&t->gameObject(), {1.2f, 1.2f}, 0.7f).SetDelay(0.5f).SetEase(Ease::Wobble).SetIgnoreTimeScale(true);
  }
  // Without a video service the offer is not made, so the watch buttons stay closed.
  canClickWatchAd = rewardedVideoAvailable;
}

}  // namespace gyre
