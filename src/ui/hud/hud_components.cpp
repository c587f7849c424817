/*
 * Binds the HUD's component classes to text names in the registry, so that content can refer to a
 * class, its fields and its methods. One function does the work as a row of separate statements:
 * Add names a class, and the chained Field and Method calls attach member pointers to that entry.
 * The strings repeat the C++ identifiers letter by letter, odd spellings included. They are a
 * contract with the content: when a member is renamed in C++, its string has to stay as it is, or
 * the content that uses it has to change too.
 */
#include "ui/hud/hud_components.h"

#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/registry.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud/continued_pressed_button.h"
#include "ui/hud/dont_forget_points_panel.h"
#include "ui/hud/end_level_panel.h"
#include "ui/hud/first_press_hint.h"
#include "ui/hud/game_canvas.h"
#include "ui/hud/game_menu.h"
#include "ui/hud/input_canvas.h"
#include "ui/hud/my_pointer_down_button.h"
#include "ui/hud/new_levels_notification.h"
#include "ui/hud/open_menu_btn.h"
#include "ui/hud/play_again_btn.h"
#include "ui/hud/popup_canvas_screen_space.h"
#include "ui/hud/restart_level_btn.h"
#include "ui/hud/rewarded_ads_panel.h"
#include "ui/hud/roleta.h"
#include "ui/hud/ui_man.h"
#include "ui/hud/unlock_next_level_panel.h"

namespace gyre {

// A member gets a name only if it is listed here. State that a component works out for itself at
// run time, such as GameMenu::visible, is left out, so a new member that content should set needs
// its own Field call.
void RegisterHudComponents(ComponentRegistry& registry) {
  // For this button and the next, btn is optional: when it is unset, Awake takes the Button on the
  // same object.
  registry.Add<RestartLevelBtn>("RestartLevelBtn").Field("btn", &RestartLevelBtn::btn);
  registry.Add<PlayAgainBtn>("PlayAgainBtn").Field("btn", &PlayAgainBtn::btn);
  // interactable and targetGraphic are inherited, and in C++ the address of an inherited member
  // has a pointer type of the class that declares it. The explicit template argument states the
  // field's value type.
  registry.Add<MyPointerDownButton>("MyPointerDownButton")
      .Field<bool>("interactable", &MyPointerDownButton::interactable)
      .Field<Ref<Graphic>>("targetGraphic", &MyPointerDownButton::targetGraphic)
      .Field("OnPointerDownEvent", &MyPointerDownButton::OnPointerDownEvent)
      .Field("OnPointerUpEvent", &MyPointerDownButton::OnPointerUpEvent);
  // defaultSortingOrder is not offered as a field because Awake overwrites it with the order the
  // canvas has at that moment.
  registry.Add<InputCanvas>("InputCanvas").Field("canvas", &InputCanvas::canvas);
  // Awake already subscribes Click to btn, so content that also binds Click to that same button
  // would run it twice for one press. An unset menu falls back to the GameMenu singleton at each
  // use.
  registry.Add<OpenMenuBtn>("OpenMenuBtn")
      .Field("btn", &OpenMenuBtn::btn)
      .Field("menu", &OpenMenuBtn::menu)
      .Method("Click", &OpenMenuBtn::Click);
  // The methods come in Show and Hide pairs, so content can switch each of these HUD parts both
  // ways. Keep the spellings "wraperScale" and "pickMorangoUItext" as they are, since the strings
  // are what content has to match.
  registry.Add<GameCanvas>("GameCanvas")
      .Field("gameMenuBtnRectT", &GameCanvas::gameMenuBtnRectT)
      .Field("gameMenuBtnCanvasGroup", &GameCanvas::gameMenuBtnCanvasGroup)
      .Field("resetLevelBtnRectT", &GameCanvas::resetLevelBtnRectT)
      .Field("resetLevelBtnCanvasGroup", &GameCanvas::resetLevelBtnCanvasGroup)
      .Field("infinityMenuBtnRectT", &GameCanvas::infinityMenuBtnRectT)
      .Field("scoreTxt", &GameCanvas::scoreTxt)
      .Field("levelTimerTxt", &GameCanvas::levelTimerTxt)
      .Field("levelTimerCanvasGroup", &GameCanvas::levelTimerCanvasGroup)
      .Field("endLevelPanel", &GameCanvas::endLevelPanel)
      .Field("unlockNextLevelPanel", &GameCanvas::unlockNextLevelPanel)
      .Field("currentLevelPanel", &GameCanvas::currentLevelPanel)
      .Field("currentLevelTxt", &GameCanvas::currentLevelTxt)
      .Field("levelUnlockedNotifyPanel", &GameCanvas::levelUnlockedNotifyPanel)
      .Field("levelUnlockedNotifyTxt", &GameCanvas::levelUnlockedNotifyTxt)
      .Field("pickMorangoUI", &GameCanvas::pickMorangoUI)
      .Field("pickMorangoUItext", &GameCanvas::pickMorangoUItext)
      .Field("warningIconCanvasGroup", &GameCanvas::warningIconCanvasGroup)
      .Field("wraperScale", &GameCanvas::wraperScale)
      .Field("endLevelPanelDelay", &GameCanvas::endLevelPanelDelay)
      .Method("ShowPickMorangoUI", &GameCanvas::ShowPickMorangoUI)
      .Method("HidePickMorangoUI", &GameCanvas::HidePickMorangoUI)
      .Method("HideGameMenu", &GameCanvas::HideGameMenu)
      .Method("ShowGameMenu", &GameCanvas::ShowGameMenu)
      .Method("HideResetLevel", &GameCanvas::HideResetLevel)
      .Method("ShowResetLevel", &GameCanvas::ShowResetLevel)
      .Method("HideScoreUI", &GameCanvas::HideScoreUI)
      .Method("ShowScoreUI", &GameCanvas::ShowScoreUI);
  // Registered by name alone, so content can place it but has no field to set and no method to
  // call.
  registry.Add<UIMan>("UIMan");
  // Several fields and methods differ only in the case of the first letter: "continueBtn" is the
  // button reference, "ContinueBtn" the handler. The two level arrows are ContinuedPressedButton
  // references, while the other buttons are plain Button ones. The mute pictures are strings
  // holding paths, not image references. gm has no entry because the menu takes it on its first
  // frame.
  registry.Add<GameMenu>("GameMenu")
      .Field("allowEnterMenu", &GameMenu::allowEnterMenu)
      .Field("menuWrapperRectT", &GameMenu::menuWrapperRectT)
      .Field("centralMenuRectT", &GameMenu::centralMenuRectT)
      .Field("backgroundInside", &GameMenu::backgroundInside)
      .Field("levelSelectArea", &GameMenu::levelSelectArea)
      .Field("levelSelectTxt", &GameMenu::levelSelectTxt)
      .Field("levelTxt", &GameMenu::levelTxt)
      .Field("prevLevelBtn", &GameMenu::prevLevelBtn)
      .Field("nextLevelBtn", &GameMenu::nextLevelBtn)
      .Field("playLevelBtn", &GameMenu::playLevelBtn)
      .Field("volumeSlider", &GameMenu::volumeSlider)
      .Field("loopVolumeSlider", &GameMenu::loopVolumeSlider)
      .Field("mainMenuBtn", &GameMenu::mainMenuBtn)
      .Field("generateNewLevelBtn", &GameMenu::generateNewLevelBtn)
      .Field("continueBtn", &GameMenu::continueBtn)
      .Field("quitBtn", &GameMenu::quitBtn)
      .Field("mainMenuBtnText", &GameMenu::mainMenuBtnText)
      .Field("muteIconSprite", &GameMenu::muteIconSprite)
      .Field("unmuteIconSprite", &GameMenu::unmuteIconSprite)
      .Field("muteButtonImg", &GameMenu::muteButtonImg)
      .Field("muteToggleBtn", &GameMenu::muteToggleBtn)
      .Field("wraperScaleCanvasGroup", &GameMenu::wraperScaleCanvasGroup)
      .Method("ContinueBtn", &GameMenu::ContinueBtn)
      .Method("MainMenuBtn", &GameMenu::MainMenuBtn)
      .Method("PlayLevelBtn", &GameMenu::PlayLevelBtn);
  // Awake writes msg into msgTxt, so the text set in content is what the strip shows until SetMsg
  // replaces it. Of the ways to move the strip, just the two without parameters are named; the
  // timed one needs a number of seconds and is called from C++.
  registry.Add<PopupCanvasScreenSpace>("PopupCanvasScreenSpace")
      .Field("msg", &PopupCanvasScreenSpace::msg)
      .Field("panel", &PopupCanvasScreenSpace::panel)
      .Field("msgTxt", &PopupCanvasScreenSpace::msgTxt)
      .Method("Show", &PopupCanvasScreenSpace::Show)
      .Method("Hide", &PopupCanvasScreenSpace::Hide);
  registry.Add<DontForgetPointsPanel>("DontForgetPointsPanel").Field("panel", &DontForgetPointsPanel::panel);
  // No fields are needed: Awake takes the canvas group and the rect from its own object, and the
  // level number to compare with comes from the store.
  registry.Add<NewLevelsNotification>("NewLevelsNotification");
  // The five colours and the four selectOn links give content control of the look and of the
  // keyboard and controller navigation. The two speeds and timeUntilFullSpeed are exposed beside
  // them, so the repeat can be tuned without a rebuild.
  registry.Add<ContinuedPressedButton>("ContinuedPressedButton")
      .Field<bool>("interactable", &ContinuedPressedButton::interactable)
      .Field<Ref<Graphic>>("targetGraphic", &ContinuedPressedButton::targetGraphic)
      .Field<Color>("normalColor", &ContinuedPressedButton::normalColor)
      .Field<Color>("highlightedColor", &ContinuedPressedButton::highlightedColor)
      .Field<Color>("pressedColor", &ContinuedPressedButton::pressedColor)
      .Field<Color>("selectedColor", &ContinuedPressedButton::selectedColor)
      .Field<Color>("disabledColor", &ContinuedPressedButton::disabledColor)
      .Field<Ref<Selectable>>("selectOnUp", &ContinuedPressedButton::selectOnUp)
      .Field<Ref<Selectable>>("selectOnDown", &ContinuedPressedButton::selectOnDown)
      .Field<Ref<Selectable>>("selectOnLeft", &ContinuedPressedButton::selectOnLeft)
      .Field<Ref<Selectable>>("selectOnRight", &ContinuedPressedButton::selectOnRight)
      .Field("maxSpeed", &ContinuedPressedButton::maxSpeed)
      .Field("minSpeed", &ContinuedPressedButton::minSpeed)
      .Field("timeUntilFullSpeed", &ContinuedPressedButton::timeUntilFullSpeed)
      .Field("OnClickEvent", &ContinuedPressedButton::OnClickEvent);
  // offset is both the strip's starting position and the place it returns to on wrapping, so
  // changing it in content moves both. RodaRoleta ignores calls while a spin is running, so it can
  // be bound to a button.
  registry.Add<Roleta>("Roleta")
      .Field("offset", &Roleta::offset)
      .Field("numbersRect", &Roleta::numbersRect)
      .Method("RodaRoleta", &Roleta::RodaRoleta);
  // Watch the word order: the field is "GoToLastUnlockedLevelBtn" but the method is
  // "GoToLastLevelUnlockedClick".
  registry.Add<EndLevelPanel>("EndLevelPanel")
      .Field("roleta", &EndLevelPanel::roleta)
      .Field("playRandomLevelBtn", &EndLevelPanel::playRandomLevelBtn)
      .Field("playAgainBtn", &EndLevelPanel::playAgainBtn)
      .Field("GoToLastUnlockedLevelBtn", &EndLevelPanel::GoToLastUnlockedLevelBtn)
      .Field("nextLevelBtn", &EndLevelPanel::nextLevelBtn)
      .Field("btnSelectedColor", &EndLevelPanel::btnSelectedColor)
      .Field("endTimerActionTxt", &EndLevelPanel::endTimerActionTxt)
      .Field("outerImg", &EndLevelPanel::outerImg)
      .Field("scoreGainedTxt", &EndLevelPanel::scoreGainedTxt)
      .Field("rewardedAdPanel", &EndLevelPanel::rewardedAdPanel)
      .Field("increaseScoreLabelTxt", &EndLevelPanel::increaseScoreLabelTxt)
      .Field("increasedScoreTxt", &EndLevelPanel::increasedScoreTxt)
      .Field("levelTimerTxt", &EndLevelPanel::levelTimerTxt)
      .Field("watchRewardedVideoBtn", &EndLevelPanel::watchRewardedVideoBtn)
      .Field("watchRewardedVideoBtn2", &EndLevelPanel::watchRewardedVideoBtn2)
      .Field("nextLevelSlider", &EndLevelPanel::nextLevelSlider)
      .Method("NextLevelBtnClick", &EndLevelPanel::NextLevelBtnClick)
      .Method("PlayAgainClick", &EndLevelPanel::PlayAgainClick)
      .Method("GoToLastLevelUnlockedClick", &EndLevelPanel::GoToLastLevelUnlockedClick)
      .Method("PlayRandomLevelClick", &EndLevelPanel::PlayRandomLevelClick)
      .Method("ClickWatchAd", &EndLevelPanel::ClickWatchAd);
  registry.Add<UnlockNextLevelPanel>("UnlockNextLevelPanel")
      .Field("titleTxt", &UnlockNextLevelPanel::titleTxt)
      .Field("unlockLevelAreaCanvasGroup", &UnlockNextLevelPanel::unlockLevelAreaCanvasGroup)
      .Field("unlockLevelTxt", &UnlockNextLevelPanel::unlockLevelTxt)
      .Field("sliderProgressIndicatorTxt", &UnlockNextLevelPanel::sliderProgressIndicatorTxt)
      .Field("totalScoreTxt", &UnlockNextLevelPanel::totalScoreTxt)
      .Field("slider", &UnlockNextLevelPanel::slider);
  // Init subscribes both click methods to acceptBtn and cancelBtn, so content should not bind them
  // to the same buttons again, or one click would answer twice.
  registry.Add<RewardedAdsPanel>("RewardedAdsPanel")
      .Field("rewardedAdAskPanel", &RewardedAdsPanel::rewardedAdAskPanel)
      .Field("rewardedAdAskPanelCanvasGroup", &RewardedAdsPanel::rewardedAdAskPanelCanvasGroup)
      .Field("acceptBtn", &RewardedAdsPanel::acceptBtn)
      .Field("cancelBtn", &RewardedAdsPanel::cancelBtn)
      .Field("msgBodyMsgLoader", &RewardedAdsPanel::msgBodyMsgLoader)
      .Method("AcceptBtnClick", &RewardedAdsPanel::AcceptBtnClick)
      .Method("CancelBtnClick", &RewardedAdsPanel::CancelBtnClick);
  // Fields only: content can supply the hints and the fade time but has no method to call here.
  registry.Add<FirstPressHint>("FirstPressHint")
      .Field("keyHint", &FirstPressHint::keyHint)
      .Field("pointerHint", &FirstPressHint::pointerHint)
      .Field("controllerHint", &FirstPressHint::controllerHint)
      .Field("canvasGroup", &FirstPressHint::canvasGroup)
      .Field("fadeSeconds", &FirstPressHint::fadeSeconds);
}

}  // namespace gyre
