#pragma once
// CreditScreenBtn: the button that opens the credits. It exists from level 5 on (and not while a
// level transition is pending), and the remote setting "heart" switches it on or off: a fetch is
// started at most once every 1800 s; a remote answer is saved as `Heart` with the time of the
// fetch, any other answer leaves the saved value, and the button follows the saved value.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/pointer_events.h"

namespace gyre {

class Button;
class Engine;
class Image;
struct RemoteSettings;

class CreditScreenBtn : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public SelectHandler,
                        public DeselectHandler {
 public:
  /// Seconds between two fetches of the remote setting.
  static constexpr int kFetchEverySeconds = 1800;

  Ref<Image> heartImg;
  /// Picture paths shown when selected (heart) and when not (square).
  std::string heartSprite, squareSprite;
  Ref<GameObject> childEl;
  Ref<Button> btn;
  bool selected = false;
  /// Read from `heartImg` on creation.
  Color originalColor{1, 1, 1, 1};
  Color selectedColor{1, 0.82f, 0.4f, 1};
  bool heart = false;
  int lastCachedHeart = 0;

  /// The saved remote value and when it was fetched (seconds since 2020-01-01 UTC).
  static bool Heart(Engine& engine);
  static void SetHeart(Engine& engine, bool value);
  static int LastCachedHeart(Engine& engine);
  static void SetLastCachedHeart(Engine& engine, int value);

  void Awake() override;
  void Show();
  void Hide();
  bool Selected() const { return selected; }
  void SetSelected(bool value);
  void ApplyRemoteSettings(const RemoteSettings& response);
  /// Selected when `element` is this button's object, deselected otherwise.
  void OnCurrentSelectedEvent(GameObject* element);

  void OnPointerEnter(const PointerEventData&) override { SetSelected(true); }
  void OnPointerExit(const PointerEventData&) override { SetSelected(false); }
  void OnSelect() override { SetSelected(true); }
  void OnDeselect() override { SetSelected(false); }
};

}  // namespace gyre
