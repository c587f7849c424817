/*
 * Runs a yes-or-no dialog from opening to removal. Init fills in the message, scales the panel up
 * from the zero size set in Awake, connects the buttons and schedules the pause. Either button
 * ends in Answer, which calls the callback, disconnects the buttons, hides the panel and starts
 * the delayed removal.
 */
#include "ui/hud/rewarded_ads_panel.h"

#include <string>

#include "core/text_binding.h"
#include "platform/ui/text.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace gyre {

void RewardedAdsPanel::Awake() { transform().SetLocalScale({0, 0}); }

void RewardedAdsPanel::Init(int secondsReward, std::function<void(bool)> cb) {
  if (callback) Log::Error("ask panel ja usado");
  if (Text* msg = msgBodyMsgLoader.Get())
    if (TextBinding* binding = msg->gameObject().GetComponent<TextBinding>())
      binding->Bind("WATCH_A_VIDEO_AD", {std::to_string(secondsReward)});
  // Ignores the time scale because the pause begins two frames later and would otherwise freeze
  // the panel while still small.
  engine().tweens().Scale(&gameObject(), {1, 1}, 0.5f).SetEase(Ease::EaseInOutQuad).SetIgnoreTimeScale(true);
  callback = std::move(cb);
  if (Button* b = acceptBtn.Get()) acceptConnection_ = Connection(b->onClick, [this] { AcceptBtnClick(); });
  if (Button* b = cancelBtn.Get()) cancelConnection_ = Connection(b->onClick, [this] { CancelBtnClick(); });
  StartCoroutine(SetTimeScale(0));
}

Routine RewardedAdsPanel::SetTimeScale(float v) {
  co_await EndOfFrame();
  co_await EndOfFrame();
  engine().SetTimeScale(v);
}

void RewardedAdsPanel::AcceptBtnClick() { Answer(true); }
void RewardedAdsPanel::CancelBtnClick() { Answer(false); }

void RewardedAdsPanel::Answer(bool accepted) {
  if (callback) callback(accepted);
  engine().tweens().Scale(&gameObject(), {0, 0}, 0.5f).SetEase(Ease::EaseInOutQuad).SetIgnoreTimeScale(true);
  // Dropping both connections keeps a second click during the remaining second from calling the
  // callback again.
  acceptConnection_.Reset();
  cancelConnection_.Reset();
  if (CanvasGroup* g = rewardedAdAskPanelCanvasGroup.Get()) {
    g->SetAlpha(0);
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  SelfDestroy();
}

// One second after the answer: the destroy waits in game time, which is stopped while paused,
// so the removal is a real-time routine.
void RewardedAdsPanel::SelfDestroy() {
  // self is a parameter, not a capture: parameters are copied into the coroutine's frame, while
  // captures would die with the temporary lambda at the end of this statement.
  StartCoroutine([](Ref<GameObject> self) -> Routine {
    co_await WaitForSecondsRealtime(1.0);
    if (GameObject* go = self.Get()) go->engine().Destroy(go);
  }(Ref<GameObject>(&gameObject())));
}

}  // namespace gyre
