/*
 * Ties the game's component classes to the text names by which content refers to them. For each
 * class a chain of calls lists the members that can be set by name and the methods that can be
 * called by name; whatever is not listed stays reachable from C++ only. Nothing is created here,
 * the function just fills the registry it is given. The headers are needed in full, because a
 * pointer to a member can only be formed from a complete class.
 */
#include "game/game_registry.h"

#include "audio/sound_man.h"
#include "challenges/intro_level.h"
#include "camera/camera_follow_simple.h"
#include "camera/camera_holder.h"
#include "camera/camera_tracked_obj.h"
#include "camera/camera_tracker.h"
#include "game/app_started_manager.h"
#include "game/game_manager.h"
#include "game/load_level.h"
#include "game/main_menu_init.h"
#include "game/play_again_btn.h"
#include "game/quit_app_button.h"
#include "game/restart_level_btn.h"
#include "levelgen/levelgen_components.h"
#include "mechanics/invisible_loop.h"
#include "mechanics/loop.h"
#include "mechanics/loop_bomb.h"
#include "mechanics/on_loop_collide_informer.h"
#include "mechanics/input_canvas.h"
#include "mechanics/my_pointer_down_button.h"
#include "mechanics/open_menu_btn.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "mechanics/player_start_position_randomizer.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/audio/audio_source.h"
#include "platform/field_codec.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "timing/level_timer_display.h"
#include "timing/level_timer_manager.h"
#include "timing/speedrun_timer.h"
#include "ui/hud/game_menu.h"
#include "ui/hud/ui_man.h"
#include "ui/menu/main_menu_level_icons.h"

namespace gyre {

// Has to run before anything looks up one of these classes by name. Events are registered as
// fields like plain values: OnLevelWin is listed with Field, and WinCurrentLevel raises it. A
// field is bound straight to its member, so giving pauseGame a value here does not pass through
// GameManager::SetPauseGame, which also changes the time scale and tells the listeners.
void RegisterGameComponents(ComponentRegistry& registry) {
  // One line per game area as its components land: RegisterMechanicsComponents(registry); …
  RegisterLevelgenComponents(registry);

  // Game flow: start-up, game manager, buttons; pause, interface and level-generation classes.
  registry.Add<GameManager>("GameManager")
      .Field("isInfinityMode", &GameManager::isInfinityMode)
      .Field("isProcLevel", &GameManager::isProcLevel)
      .Field("nextLevelTransition", &GameManager::nextLevelTransition)
      .Field("pauseGame", &GameManager::pauseGame)
      .Field("OnLevelWin", &GameManager::OnLevelWin)
      .Field("levelTimerManagerPf", &GameManager::levelTimerManagerPf)
      .Field("levelBackgroundPf", &GameManager::levelBackgroundPf)
      .Field("levelTimerDisplayPf", &GameManager::levelTimerDisplayPf)
      .Field("UImanPf", &GameManager::UImanPf)
      .Field("ss_fileName", &GameManager::ss_fileName)
      .Field("ss_startNumber", &GameManager::ss_startNumber)
      .Method("WinCurrentLevel", &GameManager::WinCurrentLevel)
      .Method("TakeScreenshot", &GameManager::TakeScreenshot);
  // A class without fields or methods still needs its line, as this is what makes its name known.
  // There is just nothing in it to set or call by name.
  registry.Add<AppStartedManager>("AppStartedManager");
  // The compiler checks the member pointer but not the text beside it. A misspelt name builds
  // without complaint and then fails to match the content that uses it.
  registry.Add<RestartLevelBtn>("RestartLevelBtn").Field("btn", &RestartLevelBtn::btn);
  registry.Add<PlayAgainBtn>("PlayAgainBtn").Field("btn", &PlayAgainBtn::btn);
  // The field is called hideAppBtn here, not btn as in the two classes above, so content cannot be
  // moved between these button classes by changing the class name alone.
  registry.Add<QuitAppButton>("QuitAppButton").Field("hideAppBtn", &QuitAppButton::hideAppBtn);
  // The level is data and Go is callable by name, so content can set up a level change without
  // code of its own.
  registry.Add<LoadLevel>("LoadLevel")
      .Field("levelToLoad", &LoadLevel::levelToLoad)
      .Method("Go", &LoadLevel::Go);
  registry.Add<MainMenuInit>("MainMenuInit");
  // The value given to allowEnterMenu is only a starting state: GameManager clears the same flag
  // in LoadNewLevel and NextLevel.
  registry.Add<GameMenu>("GameMenu")
      .Field("allowEnterMenu", &GameMenu::allowEnterMenu)
      .Field("dimmer", &GameMenu::dimmer);
  // GameManager::Awake instantiates its UImanPf template when no UIMan instance exists, so a scene
  // does not have to place one itself.
  registry.Add<UIMan>("UIMan");
  registry.Add<MainMenuLevelIcons>("MainMenuLevelIcons")
      .Field("transitionDelay", &MainMenuLevelIcons::transitionDelay);

  // Ball and input: the ball, the press events, the press surface and its overlay, the menu
  // toggle, start positions.
  registry.Add<Player>("Player")
      .Field("minFriction", &Player::minFriction)
      .Field("fullBounciness", &Player::fullBounciness)
      .Field("force", &Player::force)
      .Method("InsideLoopPhysicMat", &Player::InsideLoopPhysicMat)
      .Method("OutsideLoopPhysicMat", &Player::OutsideLoopPhysicMat)
      .Method("ZeroFriction", &Player::ZeroFriction)
      .Method("ZeroBounciness", &Player::ZeroBounciness)
      .Method("FullBounciness", &Player::FullBounciness);
  // The two methods are the press and release halves of one input and are registered as a pair,
  // matching the down and up events of MyPointerDownButton below.
  registry.Add<PlayerInput>("PlayerInput")
      .Field("inputCanvasPF", &PlayerInput::inputCanvasPF)
      .Field("myBtn", &PlayerInput::myBtn)
      .Method("ButtonInputClickDown", &PlayerInput::ButtonInputClickDown)
      .Method("ButtonInputClickUp", &PlayerInput::ButtonInputClickUp);
  // The value types of the first two fields are written out, while those of the events are
  // deduced. A pointer to an inherited member carries the base class in its type, which can defeat
  // deduction, so check that this still builds before dropping the explicit types.
  registry.Add<MyPointerDownButton>("MyPointerDownButton")
      .Field<bool>("interactable", &MyPointerDownButton::interactable)
      .Field<Ref<Graphic>>("targetGraphic", &MyPointerDownButton::targetGraphic)
      .Field("OnPointerDownEvent", &MyPointerDownButton::OnPointerDownEvent)
      .Field("OnPointerUpEvent", &MyPointerDownButton::OnPointerUpEvent);
  registry.Add<InputCanvas>("InputCanvas").Field("canvas", &InputCanvas::canvas);
  // Click is listed so that content can trigger the button's action by name as well as point the
  // component at its btn and menu.
  registry.Add<OpenMenuBtn>("OpenMenuBtn")
      .Field("btn", &OpenMenuBtn::btn)
      .Field("menu", &OpenMenuBtn::menu)
      .Method("Click", &OpenMenuBtn::Click);
  registry.Add<PlayerStartPositionRandomizer>("PlayerStartPositionRandomizer")
      .Field("pos", &PlayerStartPositionRandomizer::pos);
  // Level timer, floating level clock, speedrun clock and the sound manager.
  registry.Add<LevelTimerManager>("LevelTimerManager").Method("ResetLevelTimer", &LevelTimerManager::ResetLevelTimer);
  // GameManager::Awake instantiates levelTimerDisplayPf only when it finds no such component.
  // Values set on one already placed in the scene therefore stay in force.
  registry.Add<LevelTimerDisplay>("LevelTimerDisplay")
      .Field("canv", &LevelTimerDisplay::canv)
      .Field("canvasGroup", &LevelTimerDisplay::canvasGroup)
      .Field("clockTxt", &LevelTimerDisplay::clockTxt)
      .Field("holderTransform", &LevelTimerDisplay::holderTransform)
      .Field("multi", &LevelTimerDisplay::multi)
      .Field("speed", &LevelTimerDisplay::speed);
  // CompleteSpeedRun is here for calls by name. SaveTime needs no entry, because
  // GameManager::WinCurrentLevel calls it directly.
  registry.Add<SpeedrunTimer>("SpeedrunTimer")
      .Field("canvasGroup", &SpeedrunTimer::canvasGroup)
      .Field("txt", &SpeedrunTimer::txt)
      .Method("CompleteSpeedRun", &SpeedrunTimer::CompleteSpeedRun);
  // A sound added to SoundMan needs its own Field line before content can assign it. The Method
  // lines cover only some of the sounds, so the others have to be started from C++. When renaming
  // a member, change the pointer and keep the text, or content that uses the old name loses its
  // assignment.
  registry.Add<SoundMan>("SoundMan")
      .Field("cannonAS", &SoundMan::cannonAS)
      .Field("swingAS", &SoundMan::swingAS)
      .Field("windAS", &SoundMan::windAS)
      .Field("enterLoop", &SoundMan::enterLoop)
      .Field("platformCollision", &SoundMan::platformCollision)
      .Field("lose", &SoundMan::lose)
      .Field("nextLevel", &SoundMan::nextLevel)
      .Field("startLevel", &SoundMan::startLevel)
      .Field("tpEnter", &SoundMan::tpEnter)
      .Field("playerJump", &SoundMan::playerJump)
      .Field("loopStay", &SoundMan::loopStay)
      .Field("changeLevelBtnClick", &SoundMan::changeLevelBtnClick)
      .Field("btnClick1", &SoundMan::btnClick1)
      .Field("enterCannon", &SoundMan::enterCannon)
      .Field("cannonFire", &SoundMan::cannonFire)
      .Field("cannonStay", &SoundMan::cannonStay)
      .Field("select0", &SoundMan::select0)
      .Field("select1", &SoundMan::select1)
      .Field("endPanelOpen", &SoundMan::endPanelOpen)
      .Field("countingScore", &SoundMan::countingScore)
      .Field("notify1", &SoundMan::notify1)
      .Field("roletaPassNumberSound", &SoundMan::roletaPassNumberSound)
      .Field("roletaEnd", &SoundMan::roletaEnd)
      .Field("btnFlip", &SoundMan::btnFlip)
      .Field("knifePass", &SoundMan::knifePass)
      .Field("knifeLine", &SoundMan::knifeLine)
      .Field("swing", &SoundMan::swing)
      .Field("swingEnter", &SoundMan::swingEnter)
      .Field("swingExit", &SoundMan::swingExit)
      .Field("morangoPick", &SoundMan::morangoPick)
      .Field("morangoPickend", &SoundMan::morangoPickend)
      .Field("wind", &SoundMan::wind)
      .Method("PlayBtnClick1", &SoundMan::PlayBtnClick1)
      .Method("PlayChangeLevelBtnClick", &SoundMan::PlayChangeLevelBtnClick)
      .Method("PlaySelect0", &SoundMan::PlaySelect0)
      .Method("PlaySelect1", &SoundMan::PlaySelect1)
      .Method("PlayButtonFlip", &SoundMan::PlayButtonFlip)
      .Method("PlayNotify1", &SoundMan::PlayNotify1)
      .Method("PlayEndPanelOpen", &SoundMan::PlayEndPanelOpen);

  // Loops: the loop and its companions.
  registry.Add<Loop>("Loop")
      .Field("isIceLoop", &Loop::isIceLoop)
      .Field("entradasNecessarias", &Loop::entradasNecessarias)
      .Field("isLastLoop", &Loop::isLastLoop)
      .Field("triggerColl", &Loop::triggerColl)
      .Field("spriteRender", &Loop::spriteRender)
      .Field("lastLoopColor", &Loop::lastLoopColor)
      .Field("lastLoopInactiveColor", &Loop::lastLoopInactiveColor)
      .Field("entradasNecessariasTxt", &Loop::entradasNecessariasTxt)
      .Field("finalLoopParticlePF", &Loop::finalLoopParticlePF)
      .Field("OnPlayerInLoopChanged", &Loop::OnPlayerInLoopChanged)
      .Method("ShowLoop", &Loop::ShowLoop)
      .Method("HideLoop", &Loop::HideLoop)
      .Method("ForceUnsubscribeFromInputCanvas", &Loop::ForceUnsubscribeFromInputCanvas);
  // The Portuguese texts here and in the other chains are the names content uses. Translating one
  // means changing the content that sets it in the same step.
  registry.Add<InvisibleLoop>("InvisibleLoop").Field("loopRequerido", &InvisibleLoop::loopRequerido);
  registry.Add<LoopBomb>("LoopBomb").Field("timer", &LoopBomb::timer);
  // OnLoopCollide is bound with Field, the same call that registers OnLevelWin and the pointer
  // events above; Method is kept for functions.
  registry.Add<OnLoopCollideInformer>("OnLoopCollideInformer")
      .Field("OnLoopCollide", &OnLoopCollideInformer::OnLoopCollide);

  // Camera: the tracker, the tracked objects, the holder and the simple follower.
  registry.Add<CameraTracker>("CameraTracker")
      .Field("targets", &CameraTracker::targets)
      .Field("boundingBoxPadding", &CameraTracker::boundingBoxPadding)
      .Field("minimumOrthographicSize", &CameraTracker::minimumOrthographicSize)
      .Field("maxOrthographicSize", &CameraTracker::maxOrthographicSize)
      .Field("zoomSpeed", &CameraTracker::zoomSpeed)
      .Field("camPosLerpSpeed", &CameraTracker::camPosLerpSpeed)
      .Field("lookAtPlayerLerpSpeed", &CameraTracker::lookAtPlayerLerpSpeed)
      .Field("cameraPerspectiva", &CameraTracker::cameraPerspectiva)
      .Field("backgroundRawImageRect", &CameraTracker::backgroundRawImageRect)
      .Method("ClearCameraTargets", &CameraTracker::ClearCameraTargets)
      .Method("MobileConfig", &CameraTracker::MobileConfig)
      .Method("RotationYOlhaParaPlayer", &CameraTracker::RotationYOlhaParaPlayer);
  // The three fields are set per object, so each tracked object in a scene can carry its own
  // values.
  registry.Add<CameraTrackedObj>("CameraTrackedObj")
      .Field("ordem", &CameraTrackedObj::ordem)
      .Field("quantosPrev", &CameraTrackedObj::quantosPrev)
      .Field("quantosNext", &CameraTrackedObj::quantosNext);
  // Registered by name alone, like AppStartedManager; a member that content should set later needs
  // a Field call added to this line.
  registry.Add<CameraHolder>("CameraHolder");
  // The name speed is also used by LevelTimerDisplay. Names belong to the class whose chain they
  // are in, so they only have to differ within one chain.
  registry.Add<CameraFollowSimple>("CameraFollowSimple")
      .Field("target", &CameraFollowSimple::target)
      .Field("speed", &CameraFollowSimple::speed);
  // Challenge levels: the intro.
  registry.Add<IntroLevel>("IntroLevel")
      .Field("ct", &IntroLevel::ct)
      .Field("backgroundSprite", &IntroLevel::backgroundSprite)
      .Field("backgroundImage", &IntroLevel::backgroundImage)
      .Field("inputCanvas", &IntroLevel::inputCanvas)
      .Field("downSpeed", &IntroLevel::downSpeed)
      .Field("rotationSpeed", &IntroLevel::rotationSpeed)
      .Method("ActivatePlayerPhysics", &IntroLevel::ActivatePlayerPhysics);
}

}  // namespace gyre
