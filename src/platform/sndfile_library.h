#pragma once
// libsndfile's functions, from the library opened on first use (see SharedLibrary): a run that
// plays no sound never loads it, nor the FLAC, Vorbis, Opus and MP3 codecs behind it.
#include <sndfile.h>

namespace gyre {

class SharedLibrary;

struct SndfileLibrary {
  decltype(&::sf_open) open = nullptr;
  decltype(&::sf_close) close = nullptr;
  decltype(&::sf_strerror) strerror = nullptr;
  decltype(&::sf_readf_float) readf_float = nullptr;
  decltype(&::sf_write_short) write_short = nullptr;
  decltype(&::sf_write_sync) write_sync = nullptr;
  decltype(&::sf_command) command = nullptr;

  /// The process's libsndfile, loaded on the first call; nullptr, logged once, when it or one of
  /// these functions is missing. Sounds then play silently.
  static const SndfileLibrary* Get();
  /// Fills `api` from `library`; false (each missing function logged) unless all are there.
  static bool Bind(SharedLibrary& library, SndfileLibrary& api);
};

}  // namespace gyre
