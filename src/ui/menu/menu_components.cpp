/*
 * Makes the menu's component types known to the component registry by name, along with the members
 * that can be set or called by name. It holds no state: one function takes the registry and adds
 * the types one after another, chaining the fields and methods onto the type they belong to.
 * Members left out of a chain keep their C++ defaults until code fills them, usually in the
 * component's own Awake or Start.
 */
#include "ui/menu/menu_components.h"

#include "platform/field_codec.h"
#include "platform/registry.h"
#include "core/hold_button.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable_fields.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/menu/button_events_forwarder.h"
#include "ui/menu/change_lang_button.h"
#include "ui/menu/credit_screen.h"
#include "ui/menu/credit_screen_btn.h"
#include "ui/menu/how_to_use_menu1.h"
#include "ui/menu/infinity_mode_menu_in_game.h"
#include "ui/menu/infinity_mode_menu_main.h"
#include "ui/menu/options_menu_main_menu.h"
#include "ui/menu/seed_display.h"
#include "ui/menu/seed_input_ui.h"
#include "ui/menu/show_once_with_persistence.h"
#include "ui/menu/update_inifinity_mode_mec_type_state_by_checkbox.h"
#include "ui/menu/check_box.h"
#include "ui/menu/level_select_area.h"
#include "ui/menu/load_level.h"
#include "ui/menu/main_menu_canvas.h"
#include "ui/menu/main_menu_level_icon.h"
#include "ui/menu/main_menu_level_info_panel.h"
#include "ui/menu/main_menu_init.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/menu_ball.h"
#include "ui/menu/mobile_level_selection_scroll.h"
#include "ui/menu/my_main_menu_button.h"
#include "ui/menu/my_selectable.h"
#include "ui/menu/quit_app_button.h"
#include "ui/menu/scale_up_on_hover.h"

namespace gyre {

// The strings are separate from the C++ identifiers. Renaming a member makes the compiler complain
// about the pointer but not about the string, and changing a string changes the name under which
// the member is found. A new component needs its header included above and an Add here, and a
// Field or Method has to sit in the chain of its own class.
void RegisterMenuComponents(ComponentRegistry& registry) {
  registry.Add<QuitAppButton>("QuitAppButton").Field("hideAppBtn", &QuitAppButton::hideAppBtn);
  registry.Add<LoadLevel>("LoadLevel")
      .Field("levelToLoad", &LoadLevel::levelToLoad)
      .Method("Go", &LoadLevel::Go);
  // Registered without members: the type can be created by name, but there is nothing on it to set
  // or call by name.
  registry.Add<MainMenuInit>("MainMenuInit");
  // The references, the template and the tuning values are exposed; the running state is not. So t
  // starts at its default of 1, which keeps the container still until the first selection sets it
  // to 0. mainMenuCanvas may stay empty, as Start then takes the singleton. SelectNext and
  // SelectPrev are registered for the arrows, since MoveSelection needs an argument to tell the
  // direction.
  registry.Add<MainMenuLevelIcons>("MainMenuLevelIcons")
      .Field("levelSelectArea", &MainMenuLevelIcons::levelSelectArea)
      .Field("verticalButtons", &MainMenuLevelIcons::verticalButtons)
      .Field("levelSelectAreaSelectable", &MainMenuLevelIcons::levelSelectAreaSelectable)
      .Field("mainMenuCanvas", &MainMenuLevelIcons::mainMenuCanvas)
      .Field("iconPf", &MainMenuLevelIcons::iconPf)
      .Field("iconSpacing", &MainMenuLevelIcons::iconSpacing)
      .Field("lerpSpeed", &MainMenuLevelIcons::lerpSpeed)
      .Method("SelectNext", &MainMenuLevelIcons::SelectNext)
      .Method("SelectPrev", &MainMenuLevelIcons::SelectPrev);
  // levelNumber is exposed although Setup normally parses it from the object's name; the value
  // given here counts when the parsing fails. lineTarget, tmpOrigin and the bobbing values are
  // left out, so they cannot be set by name. spriteRender may stay empty and is then looked up in
  // the children.
  registry.Add<MainMenuLevelIcon>("MainMenuLevelIcon")
      .Field("centerText", &MainMenuLevelIcon::centerText)
      .Field("spriteRender", &MainMenuLevelIcon::spriteRender)
      .Field("circleRender", &MainMenuLevelIcon::circleRender)
      .Field("levelNumber", &MainMenuLevelIcon::levelNumber)
      .Field("diamondLevelColor", &MainMenuLevelIcon::diamondLevelColor)
      .Field("challengeColor", &MainMenuLevelIcon::challengeColor)
      .Field("levelPanelText", &MainMenuLevelIcon::levelPanelText)
      .Field("levelPanelRectT", &MainMenuLevelIcon::levelPanelRectT)
      .Field("lineRender", &MainMenuLevelIcon::lineRender);
  // Despite the similar name, the map's levelSelectArea field is declared as a reference to
  // MySelectable, which is registered further down, not to this type.
  registry.Add<LevelSelectArea>("LevelSelectArea")
      .Field("btnEvents", &LevelSelectArea::btnEvents)
      .Field("playLevelBtn", &LevelSelectArea::playLevelBtn)
      .Field("nextBtn", &LevelSelectArea::nextBtn)
      .Field("prevBtn", &LevelSelectArea::prevBtn)
      .Field("nextBtnImg", &LevelSelectArea::nextBtnImg)
      .Field("prevBtnImg", &LevelSelectArea::prevBtnImg);
  // The body and the rest point are not exposed because Awake reads them from the ball's own
  // object: where the ball is placed is where it returns. follow is a rate per second, so at 12 a
  // ball 2 units away moves at 24 units per second and slows as it closes in.
  registry.Add<MenuBall>("MenuBall").Field("follow", &MenuBall::follow);
  registry.Add<MobileLevelSelectionScroll>("MobileLevelSelectionScroll")
      .Field("menuIcons", &MobileLevelSelectionScroll::menuIcons)
      .Field("scroll", &MobileLevelSelectionScroll::scroll)
      .Field("contentRect", &MobileLevelSelectionScroll::contentRect)
      .Field("touchSensibility", &MobileLevelSelectionScroll::touchSensibility);
  // Two of these methods also have callers in code: the level map calls PlayBtnClicked on "Fire1",
  // and both the map's transition and the info panel's play button call ShowLevelTransitionEffect.
  // Changing what they do affects those paths as well as anything wired by name.
  registry.Add<MainMenuCanvas>("MainMenuCanvas")
      .Field("infinityModeProgressionSlider", &MainMenuCanvas::infinityModeProgressionSlider)
      .Field("sliderText", &MainMenuCanvas::sliderText)
      .Field("transitionRect", &MainMenuCanvas::transitionRect)
      .Field("infinityModeBtnAttentionIcon", &MainMenuCanvas::infinityModeBtnAttentionIcon)
      .Field("levelIcons", &MainMenuCanvas::levelIcons)
      .Field("playLevelBtn", &MainMenuCanvas::playLevelBtn)
      .Field("playLevelTxt", &MainMenuCanvas::playLevelTxt)
      .Field("speedrunBtn", &MainMenuCanvas::speedrunBtn)
      .Field("speedrunTxt", &MainMenuCanvas::speedrunTxt)
      .Field("optionsBtn", &MainMenuCanvas::optionsBtn)
      .Field("exitBtn", &MainMenuCanvas::exitBtn)
      .Method("PlayBtnClicked", &MainMenuCanvas::PlayBtnClicked)
      .Method("SpeedrunBtnClicked", &MainMenuCanvas::SpeedrunBtnClicked)
      .Method("ShowLevelTransitionEffect", &MainMenuCanvas::ShowLevelTransitionEffect)
      .Method("UpdateChallengeProgressionSlider", &MainMenuCanvas::UpdateChallengeProgressionSlider);
  // The button's handlers are deliberately absent as methods: ConfigPanel connects the click
  // itself, because the action switches between playing and buying with the selected level. A
  // click wired by name would run in addition to that one. levelIcons is not exposed either, and
  // Start takes the map's singleton; btnText may stay empty, as Awake searches the button's
  // children.
  registry.Add<MainMenuLevelInfoPanel>("MainMenuLevelInfoPanel")
      .Field("panelRectT", &MainMenuLevelInfoPanel::panelRectT)
      .Field("titleTxt", &MainMenuLevelInfoPanel::titleTxt)
      .Field("descriptionTxt", &MainMenuLevelInfoPanel::descriptionTxt)
      .Field("btn", &MainMenuLevelInfoPanel::btn)
      .Field("btnText", &MainMenuLevelInfoPanel::btnText);

  // The shared menu widgets (the repeating arrow lives with the pause menu in ui/hud).
  AddSelectable<MyMainMenuButton>(registry, "MyMainMenuButton");
  // This is the type the map listens to through OnSelectChanged to learn whether keys may move the
  // selection, and the one the menu ball selects again on release. It goes through AddSelectable
  // instead of a plain Add, like the main menu button above.
  AddSelectable<MySelectable>(registry, "MySelectable");
  registry.Add<ButtonEventsForwarder>("ButtonEventsForwarder");
  registry.Add<ScaleUpOnHover>("ScaleUpOnHover").Field("scaleMultiplier", &ScaleUpOnHover::scaleMultiplier);
  // OnClickChanged is registered as a field, because it is a data member, while CheckboxClick is a
  // method that can be called by name.
  registry.Add<CheckBox>("CheckBox")
      .Field("state", &CheckBox::state)
      .Field("selectable", &CheckBox::selectable)
      .Field("outterBoxImg", &CheckBox::outterBoxImg)
      .Field("internBoxImg", &CheckBox::internBoxImg)
      .Field("checkedTransform", &CheckBox::checkedTransform)
      .Field("checkboxBtn", &CheckBox::checkboxBtn)
      .Field("titleTxt", &CheckBox::titleTxt)
      .Field("OnClickChanged", &CheckBox::OnClickChanged)
      .Method("CheckboxClick", &CheckBox::CheckboxClick);

  // Options, credits, first-run panels and the endless panels.
  registry.Add<OptionsMenuMainMenu>("OptionsMenuMainMenu")
      .Field("volumeSlider", &OptionsMenuMainMenu::volumeSlider)
      .Field("loopVolumeSlider", &OptionsMenuMainMenu::loopVolumeSlider)
      .Field("zenModeCheckbox", &OptionsMenuMainMenu::zenModeCheckbox)
      .Field("reduceFlashesCheckbox", &OptionsMenuMainMenu::reduceFlashesCheckbox)
      .Field("returnBtn", &OptionsMenuMainMenu::returnBtn)
      .Field("canvasGroup", &OptionsMenuMainMenu::canvasGroup)
      .Field("deleteAllProgress_firstBtn", &OptionsMenuMainMenu::deleteAllProgress_firstBtn)
      .Field("confirmProgressDeletionPopupRect", &OptionsMenuMainMenu::confirmProgressDeletionPopupRect)
      .Field("confirmProgressDeletionPopupCG", &OptionsMenuMainMenu::confirmProgressDeletionPopupCG)
      .Field("deleteAllProgress_confirmBtn", &OptionsMenuMainMenu::deleteAllProgress_confirmBtn)
      .Field("deleteAllProgress_cancelBtn", &OptionsMenuMainMenu::deleteAllProgress_cancelBtn)
      .Field("firstSelectedOnOpen", &OptionsMenuMainMenu::firstSelectedOnOpen)
      .Field("firstSelectedOnClose", &OptionsMenuMainMenu::firstSelectedOnClose)
      .Method("ShowMenu", &OptionsMenuMainMenu::ShowMenu)
      .Method("HideMenu", &OptionsMenuMainMenu::HideMenu);
  registry.Add<ChangeLangButton>("ChangeLangButton")
      .Field("buttonImg", &ChangeLangButton::buttonImg)
      .Field("btn", &ChangeLangButton::btn)
      .Method("ChangeNextLanguage", &ChangeLangButton::ChangeNextLanguage)
      .Method("ChangePrevLanguage", &ChangeLangButton::ChangePrevLanguage);
  // ShowMenu and HideMenu carry the same names as on the options menu. They do not collide, since
  // a method name belongs to the type whose chain it is in.
  registry.Add<CreditScreen>("CreditScreen")
      .Field("elementSelectedOnOpenWindow", &CreditScreen::elementSelectedOnOpenWindow)
      .Field("elementSelectedOnCloseWindow", &CreditScreen::elementSelectedOnCloseWindow)
      .Field("openBtn", &CreditScreen::openBtn)
      .Field("closeBtn", &CreditScreen::closeBtn)
      .Field("siteBtn", &CreditScreen::siteBtn)
      .Field("steamBtn", &CreditScreen::steamBtn)
      .Field("twitterBtn", &CreditScreen::twitterBtn)
      .Field("window", &CreditScreen::window)
      .Field("leftWindow", &CreditScreen::leftWindow)
      .Method("ShowMenu", &CreditScreen::ShowMenu)
      .Method("HideMenu", &CreditScreen::HideMenu);
  registry.Add<CreditScreenBtn>("CreditScreenBtn")
      .Field("heartImg", &CreditScreenBtn::heartImg)
      .Field("heartSprite", &CreditScreenBtn::heartSprite)
      .Field("squareSprite", &CreditScreenBtn::squareSprite)
      .Field("childEl", &CreditScreenBtn::childEl)
      .Field("btn", &CreditScreenBtn::btn)
      .Field("selectedColor", &CreditScreenBtn::selectedColor);
  registry.Add<HowToUseMenu1>("HowToUseMenu1").Field("panel", &HowToUseMenu1::panel);
  registry.Add<ShowOnceWithPersistence>("ShowOnceWithPersistence").Field("key", &ShowOnceWithPersistence::key);
  // The main menu's endless panel and the in-game one below are separate types that share some
  // field names, such as mapSizeLabel and mapSizeSlider. A field added to one does not appear on
  // the other.
  registry.Add<InfinityModeMenuMain>("InfinityModeMenuMain")
      .Field("openMenuBtn", &InfinityModeMenuMain::openMenuBtn)
      .Field("playLevelBtn", &InfinityModeMenuMain::playLevelBtn)
      .Field("generateLevelButton", &InfinityModeMenuMain::generateLevelButton)
      .Field("menuRectT", &InfinityModeMenuMain::menuRectT)
      .Field("mapSizeLabel", &InfinityModeMenuMain::mapSizeLabel)
      .Field("mapSizeSlider", &InfinityModeMenuMain::mapSizeSlider)
      .Field("firstSelectedOnOpen", &InfinityModeMenuMain::firstSelectedOnOpen)
      .Field("firstSelectedOnClose", &InfinityModeMenuMain::firstSelectedOnClose)
      .Method("OnOpenMenuClick", &InfinityModeMenuMain::OnOpenMenuClick);
  // The opening method is OpenMenuClick here but OnOpenMenuClick on the main menu's panel, so a
  // click wired by name cannot be copied from one to the other unchanged. GenerateMapClick exists
  // by name on this panel alone.
  registry.Add<InfinityModeMenuInGame>("InfinityModeMenuInGame")
      .Field("visible", &InfinityModeMenuInGame::visible)
      .Field("rect", &InfinityModeMenuInGame::rect)
      .Field("backgroundInside", &InfinityModeMenuInGame::backgroundInside)
      .Field("openInfinityMenuBtn", &InfinityModeMenuInGame::openInfinityMenuBtn)
      .Field("mapSizeLabel", &InfinityModeMenuInGame::mapSizeLabel)
      .Field("mapSizeSlider", &InfinityModeMenuInGame::mapSizeSlider)
      .Field("generateMapBtn", &InfinityModeMenuInGame::generateMapBtn)
      .Method("OpenMenuClick", &InfinityModeMenuInGame::OpenMenuClick)
      .Method("GenerateMapClick", &InfinityModeMenuInGame::GenerateMapClick);
  // The string repeats the class name letter for letter; correcting the spelling in one place
  // would leave the registered name and the type apart.
  registry.Add<UpdateInifinityModeMecTypeStateByCheckbox>("UpdateInifinityModeMecTypeStateByCheckbox")
      .Field("mecType", &UpdateInifinityModeMecTypeStateByCheckbox::mecType);
  // No method is registered, so regenSeedBtn cannot be given a handler of this component by name;
  // its click has to be connected in code.
  registry.Add<SeedInputUI>("SeedInputUI")
      .Field("genNewSeedAtStart", &SeedInputUI::genNewSeedAtStart)
      .Field("inputField", &SeedInputUI::inputField)
      .Field("regenSeedBtn", &SeedInputUI::regenSeedBtn);
  registry.Add<SeedDisplay>("SeedDisplay").Field("seedTxt", &SeedDisplay::seedTxt);
}

}  // namespace gyre
