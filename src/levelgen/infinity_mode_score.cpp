/*
 * Rewards the ball for entering new objects in quick succession and animates the score labels. The
 * ball's event reaches OnInsideWhatGOChanged, which calls SetScore; that writes the store, raises
 * the best score if beaten, and fires the static events that the labels listen to. The running
 * score is in the store and not in the component, so a new component picks up where the last one
 * stopped unless FinishScoreCounting ran in between.
 */
#include "levelgen/infinity_mode_score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/extended_prefs.h"
#include "game/fake_db.h"
#include "game/string_encryption.h"
#include "levelgen/score_gained_txt.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/object_pool.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace gyre {

namespace {
constexpr const char* kScoreKey = "iunfy747injwedf823f3";
constexpr const char* kBestScoreKey = "iun4554njwedf82344f3";
constexpr const char* kBestScorePositionKey = "iun3567hjwedf82344f3";
constexpr float kFloatingTextSeconds = 1.5f;

KeyValueStore& Store() { return ExtendedPrefs::Store(); }

int ReadEncryptedInt(const char* key) {
  const std::string stored = Store().GetString(key, "");
  if (stored.empty()) return 0;
  return StringEncryption().DecryptStringToInt(stored, 0);
}

void WriteEncryptedInt(const char* key, int value) {
  Store().SetString(key, StringEncryption().Encrypt(std::to_string(value)));
}
}  // namespace

// An entry after 3 s gives 33.3, so 33 points; 0.05 s gives 2000, cut to 1000; 20 s gives 5,
// raised to 10. A half goes to the even side: 8 s gives 12.5, so 12. The caller keeps out a delta
// of 0 or less.
int InfinityModeScore::Gain(float delta) {
  return static_cast<int>(std::nearbyint(std::clamp(100.0f / delta, 10.0f, 1000.0f)));
}

int InfinityModeScore::Score() { return Store().GetInt(kScoreKey, 0); }

void InfinityModeScore::SetScore(int value) {
  Store().SetInt(kScoreKey, value);
  // Strictly less, so equalling the best score writes nothing and raises no best-score event.
  if (BestScore() < value) SetBestScore(value);
  OnScoreChanged.Invoke(value);
}

int InfinityModeScore::BestScore() { return ReadEncryptedInt(kBestScoreKey); }

void InfinityModeScore::SetBestScore(int value) {
  WriteEncryptedInt(kBestScoreKey, value);
  OnBestScoreChanged.Invoke(value);
}

int InfinityModeScore::BestScorePosition() { return ReadEncryptedInt(kBestScorePositionKey); }
void InfinityModeScore::SetBestScorePosition(int value) { WriteEncryptedInt(kBestScorePositionKey, value); }

void InfinityModeScore::FinishScoreCounting() { SetScore(0); }

void InfinityModeScore::Awake() {
  (void)ObjectPool::Of(engine());  // installed now, outside any physics callback
  if (Text* t = scoreText.Get()) t->SetText(std::to_string(Score()));
  // The event's value is ignored because ShowScore reads the stored score itself.
  scoreConnection_ = Connection(OnScoreChanged, [this](int) { ShowScore(); });
  bestConnection_ = Connection(OnBestScoreChanged, [this](int best) { ShowBestScore(best); });
  // Zen mode only makes the labels transparent; scoring and label updates go on.
  const float alpha = FakeDB::ZenModeOn() ? 0.0f : 1.0f;
  if (CanvasGroup* g = scoreTextCanvasGroup.Get()) g->SetAlpha(alpha);
  if (CanvasGroup* g = bestScoreTextCanvasGroup.Get()) g->SetAlpha(alpha);
  // The count starts from lastScoreAnim, which is 0 in a new component, so a score carried into
  // this level runs up from zero.
  ShowScore();
  ShowBestScore(BestScore());
}

void InfinityModeScore::Start() {
  gameObjectsEntrados.clear();
  if (GameObject* ball = engine().FindWithTag("Player")) p = Ref<Player>(ball->GetComponent<Player>());
  if (Player* ball = p.Get()) {
    insideConnection_ = Connection(ball->OnInsideWhatGOChanged, [this](GameObject* go) { OnInsideWhatGOChanged(go); });
    // Resetting the score raises OnScoreChanged, so the label follows the ball's death without
    // further code here.
    aliveConnection_ = Connection(ball->OnPlayerAliveChanged, [](bool alive) {
      if (!alive) FinishScoreCounting();
    });
  }
}

void InfinityModeScore::OnDestroy() {
  // The score events are static and outlive this component, and their handlers capture a plain
  // `this`, so they must be disconnected here.
  scoreConnection_.Reset();
  bestConnection_.Reset();
  insideConnection_.Reset();
  aliveConnection_.Reset();
}

void InfinityModeScore::OnApplicationQuit() { FinishScoreCounting(); }

void InfinityModeScore::OnInsideWhatGOChanged(GameObject* go) {
  if (!go) return;
  const auto now = static_cast<float>(engine().time().time);
  const float delta = now - timeLastEntrada;
  // A second entry at the same game time is dropped before it is recorded, so that object can
  // still score later, and Gain never divides by zero.
  if (delta <= 0) return;
  const auto identity = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(go));
  // Leaving before the clock is updated means a revisit does not restart the interval: after
  // scoring at 10 s and a revisit at 12 s, a new object at 15 s is rated on 5 s and gives 20
  // points.
  if (gameObjectsEntrados.contains(identity)) return;
  timeLastEntrada = now;
  gameObjectsEntrados.insert(identity);
  const int gain = Gain(delta);
  SetScore(Score() + gain);
  // Checked after the score is stored, so zen mode or a missing template drops only the floating
  // text.
  if (FakeDB::ZenModeOn() || scoreGainedTxtPrefab.empty()) return;
  Player* ball = p.Get();
  const Vec2 at = ball ? ball->transform().position() : go->transform().position();
  ObjectPool& pool = ObjectPool::Of(engine());
  GameObject* floating = pool.Get(engine(), scoreGainedTxtPrefab.path, at);
  if (!floating) return;
  // One draw serves both axes, so the text lands on a diagonal through the ball, at most 1 unit
  // away on each axis.
  const float r = SharedRandom::Range(-1.0f, 1.0f);
  floating->transform().SetPosition(at + Vec2{r, r});
  if (ScoreGainedTxt* txt = floating->GetComponentInChildren<ScoreGainedTxt>(true)) txt->SetText("+" + std::to_string(gain));
  pool.Release(floating, kFloatingTextSeconds);
}

void InfinityModeScore::ShowScore() {
  TweenManager& tweens = engine().tweens();
  // The earlier count is ended first, so that two counts do not write different numbers to the
  // same label.
  if (scoreTxtAnimId) tweens.Finish(scoreTxtAnimId);
  Text* t = scoreText.Get();
  if (!t) return;
  // Back to normal size first, so a wobble interrupted by a new score does not become the starting
  // size of the next.
  t->gameObject().transform().SetLocalScale({1, 1});
  tweens.Scale(&t->gameObject(), {1.1f, 1.1f}, 0.25f).SetEase(Ease::Wobble);
  const int target = Score();
  // The callbacks run later, when the label or this component may be gone, so they hold Refs and
  // check them instead of keeping raw pointers.
  Ref<Text> label = scoreText;
  scoreTxtAnimId = tweens
                       .Value<float>(&t->gameObject(), static_cast<float>(lastScoreAnim), static_cast<float>(target),
                                     0.3f,
                                     [label](float v) {
                                       if (Text* l = label.Get()) l->SetText(std::to_string(static_cast<int>(v)));
                                     })
                       .SetEase(Ease::EaseOutQuad)
                       .OnComplete([self = Ref<InfinityModeScore>(this), target] {
                         // The starting point moves only on completion and to the captured target,
                         // not to whatever the score is by then.
                         if (InfinityModeScore* score = self.Get()) score->lastScoreAnim = target;
                       })
                       .Id();
}

// Unlike the running score, the best score is written at once; only its size is animated.
void InfinityModeScore::ShowBestScore(int best) {
  Text* t = bestScoreText.Get();
  if (!t) return;
  t->gameObject().transform().SetLocalScale({1, 1});
  engine().tweens().Scale(&t->gameObject(), {1.2f, 1.2f}, 0.3f).SetEase(Ease::Wobble);
  t->SetText("Best Score - " + std::to_string(best));
}

}  // namespace gyre
