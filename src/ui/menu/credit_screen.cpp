/*
 * Opens and closes the credits window and opens web pages by their name in the settings. The open
 * and close buttons, and the cancel inputs while the window is showing, go through ShowMenu and
 * HideMenu, which play the sound, call SetShowing and then move the focus. SetShowing alone moves
 * the windows and does neither of the other two.
 */
#include "ui/menu/credit_screen.h"

#include "core/game_events.h"
#include "platform/browser_opener.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "ui/menu/menu_focus.h"

namespace gyre {
namespace {
constexpr Vec2 kShownAt{0, 0}, kHiddenAt{-1000, 0};
constexpr Vec2 kLeftShownAt{3000, 0}, kLeftHiddenAt{6000, 0};
}  // namespace

void CreditScreen::Awake() {
  const RectTransform* w = window.Get();
  const float x = w ? w->anchoredPosition.x : kHiddenAt.x;
  // The state is read from where the scene placed the window: near 0 is shown, -1000 is hidden.
  // The margins absorb small offsets, and a missing window counts as hidden.
  showing = x > -0.9f && x < 0.1f;
}

void CreditScreen::OnEnable() {
  if (Button* b = openBtn.Get()) Listen(b->onClick, [this] { ShowMenu(); });
  if (Button* b = closeBtn.Get()) Listen(b->onClick, [this] { HideMenu(); });
  if (Button* b = siteBtn.Get()) Listen(b->onClick, [this] { OpenSite(); });
  if (Button* b = steamBtn.Get()) Listen(b->onClick, [this] { OpenCommunity(); });
  if (Button* b = twitterBtn.Get()) Listen(b->onClick, [this] { OpenTwitter(); });
}

void CreditScreen::SetShowing(bool value) {
  TweenManager& tweens = engine().tweens();
  // A slide still under way is finished first, so that two slides never drive the window at once;
  // an id of 0 means there is none.
  for (TweenId* id : {&windowAnimId, &leftWindowAnimId}) {
    if (*id != 0) tweens.Finish(*id);
    *id = 0;
  }
  if (RectTransform* w = window.Get())
    windowAnimId = SlideAnchored(tweens, *w, value ? kShownAt : kHiddenAt, kSlideSeconds)
                       .SetEase(Ease::EaseInOutQuad)
                       .SetIgnoreTimeScale(true)
                       .Id();
  if (RectTransform* left = leftWindow.Get()) left->SetAnchoredPosition(value ? kLeftShownAt : kLeftHiddenAt);
  // Set as the slide starts, not when it ends, so Cancel already works while the window is coming
  // in.
  showing = value;
}

void CreditScreen::ShowMenu() {
  PlayGameSound(engine(), GameSound::Select0);
  SetShowing(true);
  FocusOn(elementSelectedOnOpenWindow.Get());
}

void CreditScreen::HideMenu() {
  PlayGameSound(engine(), GameSound::Select0);
  SetShowing(false);
  FocusOn(elementSelectedOnCloseWindow.Get());
}

void CreditScreen::Update() {
  if (!showing) return;
  const InputSystem* input = InputSystem::Of(engine());
  if (input && (input->GetButtonDown("Cancel") || input->GetButtonDown("JoyB"))) HideMenu();
}

void CreditScreen::OpenPage(const std::string& name) {
  const auto& pages = engine().settings().webPages;
  auto it = pages.find(name);
  // A page with an empty address is treated like a missing one and never reaches the browser.
  if (it == pages.end() || it->second.empty()) {
    Log::Warning("no web page \"" + name + "\" in the settings");
    return;
  }
  BrowserOpener* opener = BrowserOpener::Of(engine());
  if (!opener) {
    Log::Info("no browser to open the page \"" + name + "\" in this run");
    return;
  }
  std::string why;
  if (!opener->Open(it->second, why)) Log::Warning("web page \"" + name + "\" not opened: " + why);
}

}  // namespace gyre
