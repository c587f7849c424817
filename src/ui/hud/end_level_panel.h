#pragma once
// EndLevelPanel: shown over a level after its win where the level's HUD opens it. It pauses the
// game, shows the level's time, counts up the score gained and runs a countdown (8 s, or 9 s with
// the roulette) whose end carries out the chosen action: play a random recent level, play
// again, the next level, or the highest unlocked level. The buttons only choose the action.
// From the 15th win on, every third panel in a row (or 40 % of the others) spins the score
// roulette.
//
// The rewarded-video offer (a video that multiplies the level score by the roulette's number)
// needs a video service; none is connected, so the offer stays hidden and a watch click does
// nothing but stop the countdown: an offer whose reward can never come is not shown.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "ui/hud/roleta.h"

namespace gyre {

class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;

class EndLevelPanel : public Component {
 public:
  enum class EndTimerAction : std::int32_t { PLAY_RANDOM = 0, PLAY_AGAIN = 1, NEXT = 2, LAST_UNLOCKED = 3 };

  static constexpr const char* kPanelsWithoutRouletteKey = "99886666c";
  static constexpr const char* kLastTimeAnAdShownKey = "9qnc7cn4f83y2ngd23";
  /// Wins before the roulette can appear.
  static constexpr int kRouletteMinWins = 15;

  Ref<Roleta> roleta;
  Ref<RectTransform> roletaRectT;
  bool canClickWatchAd = false;
  bool watchAdClicked = false;
  Ref<Button> playRandomLevelBtn, playAgainBtn, GoToLastUnlockedLevelBtn, nextLevelBtn;
  Color btnSelectedColor{0.24f, 0.86f, 0.59f, 1};
  EndTimerAction actionWhenTimerEnd = EndTimerAction::PLAY_AGAIN;
  Ref<Text> endTimerActionTxt;
  Ref<RectTransform> endTimerActionTxtRectT;
  Ref<Image> outerImg;
  Ref<Text> scoreGainedTxt;
  Ref<RectTransform> outerRectT;
  Ref<RectTransform> endLevelPanelRectT;
  Ref<GameObject> rewardedAdPanel;
  Ref<Text> increaseScoreLabelTxt;
  Ref<Text> increasedScoreTxt;
  Ref<Text> levelTimerTxt;
  Ref<Button> watchRewardedVideoBtn, watchRewardedVideoBtn2;
  Ref<Slider> nextLevelSlider;
  std::int64_t levelTimerTimeSpan = 0;
  int lastRoundLevelScoreAnimValue = 0;
  bool isNextLevelTimerActive = false;
  float nextLevelTimer = 0;
  float nextLevelTimerMax = 9;
  bool timerDone = false;
  float lastIncreasedScore = 0;
  TweenId increasedScoreTween = 0;
  /// A rewarded-video service is connected (none is: the offer stays hidden).
  bool rewardedVideoAvailable = false;
  /// Whether this panel spins the roulette (decided on the first frame).
  bool roulette = false;
  /// Raised when the countdown's action is carried out.
  Event<EndTimerAction> OnEndTimerAction;

  void Awake() override;
  void Start() override;
  void Update() override;

  EndTimerAction ActionWhenTimerEnd() const { return actionWhenTimerEnd; }
  void SetActionWhenTimerEnd(EndTimerAction action);
  float NextLevelTimer() const { return nextLevelTimer; }
  void SetNextLevelTimer(float v);

  void NextLevelBtnClick();
  void PlayAgainClick();
  void GoToLastLevelUnlockedClick();
  void PlayRandomLevelClick();
  void ClickWatchAd();
  /// Shows or hides the next and last-unlocked buttons and chooses the default action.
  void ConfigUIButtons();
  void StartNextLevelTimer(float delay);
  void ContinueNextLevelTimer(float delay);
  void StopNextLevelTimer();
  void ExecuteEndTimerAction();
  void GoToNextLevel(float delay);
  void OnRoletaStarts();
  void OnRoletaPassNumber(const RoletaInfo& info);
  void OnRoletaFinishEvent(const RoletaInfo& info);
  void ExpandPanel(float animTime);
  void ShrinkPanel(float animTime);

  /// The roulette is shown from kRouletteMinWins wins on, when `panelsWithout` >= 3 or `r` < 0.4.
  static bool ShowsRoulette(int wins, int panelsWithout, float r);
  /// The levels a random pick draws from, inclusive: max(h − 10, 0) to h − 1 (0 to 0 when h is 0).
  static std::pair<int, int> RandomLevelBounds(int highestUnlocked);
  /// The fixed English label of an action.
  static const char* Label(EndTimerAction action);

 private:
  Routine StartTimerAfter(float delay, bool fromZero);
  Routine SpinAfter(float delay);
  Routine ShowOfferAfter(float delay);
  void ChooseByButton(EndTimerAction action);
  void CountScore(float from, float to, float seconds, bool wobbleAtEnd);
  int HighestUnlocked() const;
  int levelScore_ = 0;
};

}  // namespace gyre
