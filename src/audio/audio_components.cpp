/*
 * Binds the names that content may use to the members of SoundMan. One chained registration does
 * it all: the Field entries let a scene fill in audio sources and clips, and the Method entries
 * let it call some of the one-shot sounds. Nothing is created or played here.
 */
#include "audio/audio_components.h"

#include "audio/sound_man.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/audio/audio_source.h"
#include "platform/field_codec.h"

namespace gyre {

// The strings are a contract with the content: renaming a member is harmless while its string
// stays, but changing a string breaks the scenes that use it.
void RegisterGameAudioComponents(ComponentRegistry& registry) {
  // Of the five sources only cannonAS, swingAS and windAS are bound, because SoundMan::Awake takes
  // fx and loopStayAS from the audio sources on its own object. The methods listed take no
  // arguments; sounds requested through GameEvents::Sound reach SoundMan::Play and need no entry
  // here.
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
}

}  // namespace gyre
