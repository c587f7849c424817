#include "platform/sndfile_library.h"

#include "platform/shared_library.h"

namespace gyre {

bool SndfileLibrary::Bind(SharedLibrary& library, SndfileLibrary& api) {
  // Every function is looked up, so that the log names all that are missing.
  bool ok = library.Resolve(api.open, "sf_open");
  ok = library.Resolve(api.close, "sf_close") && ok;
  ok = library.Resolve(api.strerror, "sf_strerror") && ok;
  ok = library.Resolve(api.readf_float, "sf_readf_float") && ok;
  ok = library.Resolve(api.write_short, "sf_write_short") && ok;
  ok = library.Resolve(api.write_sync, "sf_write_sync") && ok;
  ok = library.Resolve(api.command, "sf_command") && ok;
  return ok;
}

const SndfileLibrary* SndfileLibrary::Get() { return BindOnce<SndfileLibrary>(GYRE_SNDFILE_SONAME); }

}  // namespace gyre
