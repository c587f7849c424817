#pragma once
// RewardedAdsPanel: a one-use dialog asking whether to watch a rewarded video for a reward (the
// minutes without ads, written into its message). It opens on Init, pauses the game two frames
// later, reports the answer to its callback, closes and removes itself a second later. Restoring
// the time scale is the callback's business. No rewarded-video service is connected, so nothing
// opens this dialog yet.
#include <functional>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Button;
class CanvasGroup;
class GameObject;
class Text;

class RewardedAdsPanel : public Component {
 public:
  Ref<GameObject> rewardedAdAskPanel;
  Ref<CanvasGroup> rewardedAdAskPanelCanvasGroup;
  Ref<Button> acceptBtn, cancelBtn;
  /// The message text, bound to the string table.
  Ref<Text> msgBodyMsgLoader;
  std::function<void(bool)> callback;

  void Awake() override;
  /// Opens the dialog for `secondsReward` (shown in the message) and remembers `cb`.
  void Init(int secondsReward, std::function<void(bool)> cb);
  void AcceptBtnClick();
  void CancelBtnClick();
  void SelfDestroy();

 private:
  Routine SetTimeScale(float v);
  void Answer(bool accepted);
  Connection acceptConnection_, cancelConnection_;
};

}  // namespace gyre
