/*
 * Connects audio to content: the codec turns a JSON value into a shared clip through the
 * process-wide cache, and the registration exposes a source's settings and its play and stop calls
 * under the names content uses.
 */
#include "platform/audio/audio_registry.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/field_codec.h"

namespace gyre {

template <>
bool FieldCodec<AudioClipPtr>::Read(const nlohmann::json& value, AudioClipPtr& out, FieldContext&,
                                    std::string& error) {
  // Null means no sound and succeeds; a path that yields no clip also leaves `out` null but
  // reports an error.
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  if (!value.is_string()) {
    error = "expected a sound path such as \"Sounds/jump\"";
    return false;
  }
  AudioClipCache& cache = AudioClipCache::Shared();
  out = cache.Get(value.get<std::string>());
  if (!out) {
    error = "no readable sound \"" + value.get<std::string>() + "\" in " + cache.root();
    return false;
  }
  return true;
}

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace gyre
