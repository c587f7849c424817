#pragma once
// What the menus see of the sound manager: the player's volumes and mute choice, saved by it.
// Found with FindObjectOfType<SoundSettings>() (the audio folder's SoundMan is the one kind).
#include "platform/event.h"

namespace gyre {

class SoundSettings {
 public:
  virtual ~SoundSettings() = default;
  /// General volume in [0, 1].
  virtual float GeneralVolume() const = 0;
  virtual void SetGeneralVolume(float v) = 0;
  /// Loop-hum volume in [0, 1].
  virtual float LoopVolume() const = 0;
  virtual void SetLoopVolume(float v) = 0;
  /// The player's mute choice.
  virtual bool IsMuteUserPrefs() const = 0;
  virtual void SetIsMuteUserPrefs(bool value) = 0;
  /// Raised with the new choice.
  virtual Event<bool>& MuteUserPrefsChanged() = 0;
};

}  // namespace gyre
