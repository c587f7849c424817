#pragma once
// A shared library opened when it is first needed rather than when the program starts: the
// dynamic loader's work for a library and everything it pulls in (libcurl alone brings TLS,
// Kerberos and LDAP) is then paid only by runs that use it, never by a headless replay.
#include <string>

namespace gyre {

class SharedLibrary {
 public:
  /// Opens `soname` (e.g. "libcurl.so.4"); a failure is logged once, naming the library and why.
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool ok() const { return handle_ != nullptr; }
  /// The address of `name`, or nullptr (logged) when the library or the symbol is missing.
  void* Symbol(const char* name);
  /// Sets `fn` to the function `name`; false when it is missing.
  template <typename Fn>
  bool Resolve(Fn*& fn, const char* name) {
    fn = reinterpret_cast<Fn*>(Symbol(name));
    return fn != nullptr;
  }

 private:
  std::string soname_;
  // Never closed: a library's exit handlers may run after ours, and it goes with the process.
  void* handle_ = nullptr;
};

/// The function table `Api` from `soname`, filled by `Api::Bind(library, api)` on the first call
/// (once per process, thread-safely); nullptr when the library or one of its functions is missing.
template <typename Api>
const Api* BindOnce(const char* soname) {
  struct Loaded {
    SharedLibrary library;
    Api api;
    bool ok;
    explicit Loaded(const char* name) : library(name), ok(library.ok() && Api::Bind(library, api)) {}
  };
  static Loaded loaded(soname);
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace gyre
