/*
 * Turns the ball's entries into points and keeps the score displays in step. Start subscribes to
 * the ball; an entry it reports must pass a time check and a first-visit check before its gain is
 * written through InfinityModeScore::SetScore. That path does not touch the score text itself: the
 * displays redraw when the change events subscribed to in Awake fire. Both the ball's death and
 * the application quitting end in InfinityModeScore::FinishScoreCounting, so one run can reach
 * that call twice.
 */
#include "levelgen/infinity_mode_scorer.h"

#include <string>

#include "core/fake_db.h"
#include "core/infinity_mode_score.h"
#include "core/level_ball.h"
#include "levelgen/score_gained_txt.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/object_pool.h"
#include "platform/random.h"
#include "platform/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace gyre {

namespace {
// Must outlast the text's own animation, which ends 1.0 s after the text is enabled (0.8 s delay
// plus 0.2 s shrink).
constexpr float kFloatingTextSeconds = 1.5f;
}  // namespace

void InfinityModeScorer::Awake() {
  (void)ObjectPool::Of(engine());  // installed now, outside any physics callback
  if (Text* t = scoreText.Get()) t->SetText(std::to_string(InfinityModeScore::Score(engine())));
  Listen(InfinityModeScore::OnScoreChanged, [this](int) { ShowScore(); });
  Listen(InfinityModeScore::OnBestScoreChanged, [this](int best) { ShowBestScore(best); });
  // Zen mode only makes the texts transparent; they are still updated underneath.
  const float alpha = FakeDB::ZenModeOn(engine()) ? 0.0f : 1.0f;
  if (CanvasGroup* g = scoreTextCanvasGroup.Get()) g->SetAlpha(alpha);
  if (CanvasGroup* g = bestScoreTextCanvasGroup.Get()) g->SetAlpha(alpha);
  ShowScore();
  ShowBestScore(InfinityModeScore::BestScore(engine()));
}

void InfinityModeScorer::Start() {
  gameObjectsEntrados.clear();
  if (GameObject* ball = engine().FindWithTag("Player")) p = Ref<LevelBall>(ball->GetComponent<LevelBall>());
  if (LevelBall* ball = p.Get()) {
    Listen(ball->OnInsideWhatGOChanged, [this](GameObject* go) { OnInsideWhatGOChanged(go); });
    Listen(ball->OnPlayerAliveChanged, [this](bool alive) {
      if (!alive) InfinityModeScore::FinishScoreCounting(engine());
    });
  }
}

void InfinityModeScorer::OnApplicationQuit() { InfinityModeScore::FinishScoreCounting(engine()); }

void InfinityModeScorer::OnInsideWhatGOChanged(GameObject* go) {
  if (!go) return;
  const auto now = static_cast<float>(engine().time().time);
  const float delta = now - timeLastEntrada;
  // An entry at the same game time as the last scoring one returns before `go` is recorded, so
  // that object can still score later.
  if (delta <= 0) return;
  // A repeat entry leaves timeLastEntrada alone. After scoring at 2 s, re-entering an old object
  // at 3 s and then a new one at 5 s gives a delta of 3, not 2.
  if (gameObjectsEntrados.contains(go)) return;
  timeLastEntrada = now;
  gameObjectsEntrados.insert(go);
  const int gain = InfinityModeScore::Gain(delta);
  InfinityModeScore::SetScore(engine(), InfinityModeScore::Score(engine()) + gain);
  if (FakeDB::ZenModeOn(engine()) || scoreGainedTxtPrefab.empty()) return;
  LevelBall* ball = p.Get();
  const Vec2 at = ball ? ball->transform().position() : go->transform().position();
  ObjectPool& pool = ObjectPool::Of(engine());
  GameObject* floating = pool.Get(engine(), scoreGainedTxtPrefab.path, at);
  if (!floating) return;
  // One draw serves both axes, so the text shifts along a diagonal: r = 0.5 moves it by (0.5,
  // 0.5).
  const float r = SharedRandom::Range(-1.0f, 1.0f);
  floating->transform().SetPosition(at + Vec2{r, r});
  if (ScoreGainedTxt* txt = floating->GetComponentInChildren<ScoreGainedTxt>(true)) txt->SetText("+" + std::to_string(gain));
  pool.Release(floating, kFloatingTextSeconds);
}

void InfinityModeScorer::ShowScore() {
  TweenManager& tweens = engine().tweens();
  // The running count is finished before lastScoreAnim is read below, because that count's
  // completion handler is what writes the field the new count starts from.
  if (scoreTxtAnimId) tweens.Finish(scoreTxtAnimId);
  Text* t = scoreText.Get();
  if (!t) return;
  t->gameObject().transform().SetLocalScale({1, 1});
  tweens.Scale(&t->gameObject(), {1.1f, 1.1f}, 0.25f).SetEase(Ease::Wobble);
  const int target = InfinityModeScore::Score(engine());
  Ref<Text> label = scoreText;
  scoreTxtAnimId = tweens
                       .Value<float>(&t->gameObject(), static_cast<float>(lastScoreAnim), static_cast<float>(target),
                                     0.3f,
                                     [label](float v) {
                                       if (Text* l = label.Get()) l->SetText(std::to_string(static_cast<int>(v)));
                                     })
                       .SetEase(Ease::EaseOutQuad)
                       .OnComplete([self = Ref<InfinityModeScorer>(this), target] {
                         if (InfinityModeScorer* score = self.Get()) score->lastScoreAnim = target;
                       })
                       .Id();
}

void InfinityModeScorer::ShowBestScore(int best) {
  Text* t = bestScoreText.Get();
  if (!t) return;
  t->gameObject().transform().SetLocalScale({1, 1});
  engine().tweens().Scale(&t->gameObject(), {1.2f, 1.2f}, 0.3f).SetEase(Ease::Wobble);
  t->SetText("Best Score - " + std::to_string(best));
}

}  // namespace gyre
