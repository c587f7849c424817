#include "platform/audio/wav_file_sink.h"

#include <sndfile.h>

#include "platform/log.h"

namespace gyre {

WavFileSink::WavFileSink(const std::string& path, int sampleRate) : path_(path) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file_) Log::Error("Audio: cannot write \"" + path + "\": " + sf_strerror(nullptr));
}

WavFileSink::~WavFileSink() {
  if (file_) sf_close(file_);
}

void WavFileSink::Write(const std::int16_t* samples, size_t count) {
  if (file_) sf_write_short(file_, samples, static_cast<sf_count_t>(count));
}

void WavFileSink::Flush() {
  if (file_) {
    sf_write_sync(file_);
    sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
  }
}

}  // namespace gyre
