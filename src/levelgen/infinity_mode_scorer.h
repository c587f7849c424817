#pragma once
// The endless scene's scorer (content name "InfinityModeScore"): each time the ball gets inside a
// loop, cannon or swing it has not been inside before in this level, it adds
// InfinityModeScore::Gain(Δ) points, Δ being the game seconds since the previous scoring entry;
// a floating "+N" (a ScoreGainedTxt from the engine's object pool) rises from the ball unless
// zen mode is on. The ball's death ends the count. It also shows the score and the best score.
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
class LevelBall;
class Text;

class InfinityModeScorer : public Component {
 public:
  Ref<LevelBall> p;
  /// Game time (s) of the last scoring entry; 0 at first.
  float timeLastEntrada = 0;
  /// Identities of what the ball has scored with in this level.
  std::set<const GameObject*> gameObjectsEntrados;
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
  void OnApplicationQuit() override;

  /// A scoring entry for `go` (the loop, cannon or swing the ball got inside).
  void OnInsideWhatGOChanged(GameObject* go);

 private:
  void ShowScore();
  void ShowBestScore(int best);
};

}  // namespace gyre
