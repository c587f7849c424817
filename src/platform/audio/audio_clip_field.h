#pragma once
// Content fields that name clips: "Sounds/jump" (or null for none). A clip that cannot be found
// or decoded is a content problem: the field stays empty, so the scene still loads and the sound
// stays silent.
#include "platform/audio/audio_clip.h"
#include "platform/registry.h"

namespace gyre {

template <>
bool FieldCodec<AudioClipPtr>::Read(const nlohmann::json& value, AudioClipPtr& out, FieldContext& ctx,
                                    std::string& error);

}  // namespace gyre
