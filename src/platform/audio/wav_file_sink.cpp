/*
 * Writes 16-bit mono samples to a WAV file through libsndfile's function table. If the library or
 * the file cannot be opened, the handle stays null, and writing, flushing and destruction then do
 * nothing.
 */
#include "platform/audio/wav_file_sink.h"

#include "platform/log.h"
#include "platform/sndfile_library.h"

namespace gyre {

WavFileSink::WavFileSink(const std::string& path, int sampleRate) : path_(path) {
  sf_ = SndfileLibrary::Get();
  if (!sf_) {
    Log::Error("Audio: cannot write \"" + path + "\": libsndfile is not available");
    return;
  }
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_->open(path.c_str(), SFM_WRITE, &info);
  // There is no handle to ask after a failed open; given null, libsndfile reports its last open
  // error.
  if (!file_) Log::Error("Audio: cannot write \"" + path + "\": " + sf_->strerror(nullptr));
}

WavFileSink::~WavFileSink() {
  if (file_) sf_->close(file_);
}

void WavFileSink::Write(const std::int16_t* samples, size_t count) {
  if (file_) sf_->write_short(file_, samples, static_cast<sf_count_t>(count));
}

void WavFileSink::Flush() {
  if (file_) {
    sf_->write_sync(file_);
    sf_->command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
  }
}

}  // namespace gyre
