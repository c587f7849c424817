/*
 * Mixes voices in software at a fixed output rate, driven by the caller's clock instead of a
 * device. Advance turns elapsed time into a sample count, renders each voice for that many samples
 * and removes the finished ones, then sends the clamped 16-bit mix to the sink. Without a sink the
 * same path only moves positions, so sounds still end on time.
 */
#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

namespace gyre {

SoftwareMixer::SoftwareMixer(std::string name, SinkHandle sink) : name_(std::move(name)), sink_(std::move(sink)) {}

VoiceId SoftwareMixer::Start(const AudioClipPtr& clip, const VoiceParams& params) {
  // The silent backend needs only the clip's length; a sink needs its samples from the start.
  if (!clip || (sink_.write && clip->samples().empty()) || clip->frameCount() <= 0) return kNoVoice;
  // Positions count the clip's own frames: an offset of 0.5 s at 22050 Hz starts at frame 11025.
  const double start = std::max(0.0, params.offset) * clip->sampleRate();
  if (start >= static_cast<double>(clip->frameCount())) return kNoVoice;
  const VoiceId id = nextId_++;
  // The target and applied gains start equal, so a new voice begins at full level with no ramp.
  voices_.push_back({id, clip, start, params.gain, params.gain, params.pitch, params.loop, 0});
  return id;
}

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void SoftwareMixer::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // To its owner the voice has ended now; it only sounds on for the fade, out of reach.
  v->id = kNoVoice;
  // A gain set since the last render was never heard, so the fade starts from the level that was.
  v->gain = v->appliedGain;
  v->fadeLeft = kStopFadeSamples;
}

void SoftwareMixer::SetGain(VoiceId voice, float gain) {
  if (Voice* v = Find(voice)) v->gain = gain;
}

void SoftwareMixer::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = pitch;
}

void SoftwareMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool SoftwareMixer::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

double SoftwareMixer::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position / v->clip->sampleRate() : 0.0;
}

// Returns false once the voice is finished, which makes Advance erase it.
bool SoftwareMixer::Render(Voice& v, float* out, size_t n) {
  const double length = static_cast<double>(v.clip->frameCount());
  // Clip frames per output sample: a 22050 Hz clip at pitch 1 moves 0.5 frames per sample at 44100
  // Hz, and at pitch 2 it moves 1.
  const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / kSampleRate;
  if (!out) {
    // With no output there is nothing to fade, so a stopped voice goes at once.
    if (v.fadeLeft > 0) return false;
    v.appliedGain = v.gain;
    v.position += step * static_cast<double>(n);
    if (v.position < length) return true;
    if (!v.loop) return false;
    // The remainder keeps the fraction and handles steps longer than the clip: position 250.5 in
    // 100 frames becomes 50.5.
    v.position = std::fmod(v.position, length);
    return true;
  }
  const std::vector<float>& x = v.clip->samples();
  const float g0 = v.appliedGain;
  // Gain changes are spread over the block to avoid a step: from 0 to 1 over 4 samples gives 0.25,
  // 0.5, 0.75 and 1.
  const float dg = (v.gain - g0) / static_cast<float>(n);
  const bool fading = v.fadeLeft > 0;
  for (size_t i = 0; i < n; ++i) {
    if (v.position >= length) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, length);
    }
    float gain = g0 + dg * static_cast<float>(i + 1);
    if (fading) {
      if (v.fadeLeft == 0) return false;
      // The countdown lives in the voice, so a fade longer than this block carries on in the next
      // one and ends at zero.
      gain = v.gain * static_cast<float>(--v.fadeLeft) / kStopFadeSamples;
    }
    const size_t k = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(k));
    // A loop interpolates across its seam; a one-shot holds its last sample.
    const float next = k + 1 < x.size() ? x[k + 1] : (v.loop ? x[0] : x[k]);
    out[i] += (x[k] + (next - x[k]) * frac) * gain;
    v.position += step;
  }
  if (fading && v.fadeLeft == 0) return false;
  v.appliedGain = v.gain;
  // Checking again after the last sample makes a voice that has just run out end in this call, not
  // the next.
  if (v.position >= length) {
    if (!v.loop) return false;
    v.position = std::fmod(v.position, length);
  }
  return true;
}

void SoftwareMixer::Advance(double seconds) {
  if (seconds <= 0) return;
  elapsed_ += seconds;
  // Rounding the running total keeps errors from adding up: four frames of 1/144 s give 1225
  // samples, where rounding each to 306 would give 1224.
  const long long target = std::llround(elapsed_ * kSampleRate);
  if (target <= rendered_) return;
  const size_t n = static_cast<size_t>(target - rendered_);
  rendered_ = target;
  float* mix = nullptr;
  if (sink_.write) {
    // The block starts as silence and is written even with no voices, so the output keeps pace
    // with time.
    mix_.assign(n, 0.0f);
    mix = mix_.data();
  }
  std::erase_if(voices_, [&](Voice& v) { return !Render(v, mix, n); });
  if (!mix) return;
  out_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Overlapping voices can sum past 1, so the clamp comes after mixing and master gain.
    const float s = std::clamp(mix_[i] * masterGain_, -1.0f, 1.0f);
    out_[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
  }
  sink_.write(out_.data(), n);
}

void SoftwareMixer::Flush() {
  if (sink_.flush) sink_.flush();
}

}  // namespace gyre
