#pragma once
// CreditScreen: the credits window of the main menu. It slides in from the left; its buttons open
// the studio's pages (the settings' "webPages": "studio", "community", "social") in the system's
// browser. Cancel or JoyB closes it.
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class Button;
class GameObject;
class RectTransform;

class CreditScreen : public Component {
 public:
  /// Seconds of the window's slide.
  static constexpr float kSlideSeconds = 0.25f;

  Ref<GameObject> elementSelectedOnOpenWindow;
  Ref<GameObject> elementSelectedOnCloseWindow;
  Ref<Button> openBtn, closeBtn, siteBtn, steamBtn, twitterBtn;
  Ref<RectTransform> window;
  Ref<RectTransform> leftWindow;
  bool showing = false;
  TweenId windowAnimId = 0;
  TweenId leftWindowAnimId = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  bool Showing() const { return showing; }
  void SetShowing(bool value);
  void ShowMenu();
  void HideMenu();
  void OpenSite() { OpenPage("studio"); }
  void OpenCommunity() { OpenPage("community"); }
  void OpenTwitter() { OpenPage("social"); }

 private:
  /// Opens the settings' page `name`; a missing page, a refused address or no browser is logged.
  void OpenPage(const std::string& name);
};

}  // namespace gyre
