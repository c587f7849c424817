#include "platform/curl_library.h"

#include "platform/shared_library.h"

namespace gyre {

const CurlLibrary* CurlLibrary::Get() {
  struct Loaded {
    SharedLibrary library{GYRE_CURL_SONAME};
    CurlLibrary api;
    bool ok = false;
    Loaded() {
      CurlLibrary& a = api;
      ok = library.Resolve(a.global_init, "curl_global_init") && library.Resolve(a.easy_init, "curl_easy_init") &&
           library.Resolve(a.easy_cleanup, "curl_easy_cleanup") && library.Resolve(a.easy_setopt, "curl_easy_setopt") &&
           library.Resolve(a.easy_getinfo, "curl_easy_getinfo") &&
           library.Resolve(a.easy_strerror, "curl_easy_strerror") && library.Resolve(a.free, "curl_free") &&
           library.Resolve(a.slist_append, "curl_slist_append") &&
           library.Resolve(a.slist_free_all, "curl_slist_free_all") && library.Resolve(a.multi_init, "curl_multi_init") &&
           library.Resolve(a.multi_cleanup, "curl_multi_cleanup") &&
           library.Resolve(a.multi_add_handle, "curl_multi_add_handle") &&
           library.Resolve(a.multi_remove_handle, "curl_multi_remove_handle") &&
           library.Resolve(a.multi_perform, "curl_multi_perform") &&
           library.Resolve(a.multi_info_read, "curl_multi_info_read") &&
           library.Resolve(a.multi_timeout, "curl_multi_timeout") && library.Resolve(a.multi_wait, "curl_multi_wait") &&
           library.Resolve(a.multi_poll, "curl_multi_poll") && library.Resolve(a.url, "curl_url") &&
           library.Resolve(a.url_cleanup, "curl_url_cleanup") && library.Resolve(a.url_set, "curl_url_set") &&
           library.Resolve(a.url_get, "curl_url_get");
      // Once per process, before any other call, as libcurl asks.
      if (ok) ok = a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
  };
  static Loaded loaded;  // a function-local static: loaded once, thread-safely
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace gyre
