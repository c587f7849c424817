#include "platform/shared_library.h"

#include <dlfcn.h>

#include "platform/log.h"

namespace gyre {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    Log::Error("Cannot load " + soname_ + ": " + (why ? why : "unknown reason"));
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* p = dlsym(handle_, name);
  if (!p) Log::Error("Cannot find " + std::string(name) + " in " + soname_);
  return p;
}

}  // namespace gyre
