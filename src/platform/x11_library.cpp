// The three Xlib functions of the window-manager check, each forwarding to libX11 opened on the
// first call (see SharedLibrary): only a run that opens a window on X11 uses them, and by then
// SDL has loaded libX11. The executable is not linked against libX11.
//
// Without the library they report nothing found, which the check reads as no window manager.
#include <X11/Xlib.h>

#include "platform/shared_library.h"

namespace gyre {
namespace {
SharedLibrary& X11() {
  static SharedLibrary library{GYRE_X11_SONAME};
  return library;
}
}  // namespace
}  // namespace gyre

// The function `name` of the library, looked up once (a missing one is logged once).
#define GYRE_X11_FUNCTION(name)                 \
  static const auto fn = [] {                   \
    decltype(&::name) found = nullptr;          \
    gyre::X11().Resolve(found, #name);          \
    return found;                               \
  }()

extern "C" {

Atom XInternAtom(Display* display, _Xconst char* atom_name, Bool only_if_exists) {
  GYRE_X11_FUNCTION(XInternAtom);
  return fn ? fn(display, atom_name, only_if_exists) : None;
}

int XGetWindowProperty(Display* display, Window w, Atom property, long long_offset, long long_length, Bool del,
                       Atom req_type, Atom* actual_type_return, int* actual_format_return,
                       unsigned long* nitems_return, unsigned long* bytes_after_return,
                       unsigned char** prop_return) {
  GYRE_X11_FUNCTION(XGetWindowProperty);
  return fn ? fn(display, w, property, long_offset, long_length, del, req_type, actual_type_return,
                 actual_format_return, nitems_return, bytes_after_return, prop_return)
            : BadImplementation;
}

int XFree(void* data) {
  GYRE_X11_FUNCTION(XFree);
  return fn ? fn(data) : 0;
}

}  // extern "C"
