#pragma once
// InfinityModeScore: the endless-mode score. Each time the ball gets inside a loop, cannon or
// swing it has not been inside before in this level, it scores clamp(100 / Δ, 10, 1000) points,
// Δ being the game seconds since the previous scoring entry; a floating "+N" (a ScoreGainedTxt
// from the engine's object pool) rises from the ball unless zen mode is on. The running score
// carries over from one won endless level to the next and falls back to 0 when the ball dies,
// the level restarts, another scene starts or the application quits; the best score is stored
// encrypted.
//
// Stored: "iunfy747injwedf823f3" (running score, int), "iun4554njwedf82344f3" (best score,
// encrypted decimal text), "iun3567hjwedf82344f3" (best score position, encrypted, unused).
//
// Scene content: `scoreGainedTxtPrefab` names the floating text template; the two texts and
// their canvas groups are the displays. The ball is found by its tag "Player".
#include <set>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace gyre {

class CanvasGroup;
class GameObject;
class Image;
class Player;
class Text;

class InfinityModeScore : public Component {
 public:
  /// Points of an entry `delta` game seconds after the previous one: clamp(100 / Δ, 10, 1000),
  /// rounded to the nearest int (halves to even).
  static int Gain(float delta);

  // --- Stored score ---------------------------------------------------------------------------
  /// Running endless score (0 when absent).
  static int Score();
  /// Stores `value`; a value above the best score writes BestScore first; raises OnScoreChanged.
  static void SetScore(int value);
  /// Best endless score (0 when absent or unreadable).
  static int BestScore();
  /// Stores the encrypted decimal text, then raises OnBestScoreChanged.
  static void SetBestScore(int value);
  static int BestScorePosition();
  static void SetBestScorePosition(int value);
  /// Score = 0.
  static void FinishScoreCounting();
  static inline Event<int> OnScoreChanged;
  static inline Event<int> OnBestScoreChanged;

  // --- Fields ---------------------------------------------------------------------------------
  Ref<Player> p;
  /// Game time (s) of the last scoring entry; 0 at first.
  float timeLastEntrada = 0;
  /// Identities of what the ball has scored with in this level.
  std::set<unsigned long long> gameObjectsEntrados;
  TemplateRef scoreGainedTxtPrefab;
  Ref<Text> scoreText;
  Ref<Text> bestScoreText;
  Ref<CanvasGroup> scoreTextCanvasGroup;
  Ref<CanvasGroup> bestScoreTextCanvasGroup;
  Ref<Image> visualFeedback;
  /// The value the score display last finished counting to.
  int lastScoreAnim = 0;
  TweenId scoreTxtAnimId = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  /// A scoring entry for `go` (the loop, cannon or swing the ball got inside).
  void OnInsideWhatGOChanged(GameObject* go);

 private:
  void ShowScore();
  void ShowBestScore(int best);
  Connection scoreConnection_;
  Connection bestConnection_;
  Connection insideConnection_;
  Connection aliveConnection_;
};

}  // namespace gyre
