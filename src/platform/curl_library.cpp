/*
 * Looks up libcurl's functions by name in a library opened at run time, then initialises libcurl.
 * Get hands the library's name to BindOnce, Bind fills the table of function pointers, and callers
 * reach libcurl through that table instead of linking to it.
 */
#include "platform/curl_library.h"

#include "platform/shared_library.h"

namespace gyre {

bool CurlLibrary::Bind(SharedLibrary& library, CurlLibrary& api) {
  // The chain stops at the first name that does not resolve, and the names after it are not looked
  // up. A table for which Bind gives false may therefore be half filled and must not be used.
  bool ok = library.Resolve(api.global_init, "curl_global_init") && library.Resolve(api.easy_init, "curl_easy_init") &&
            library.Resolve(api.easy_cleanup, "curl_easy_cleanup") && library.Resolve(api.easy_setopt, "curl_easy_setopt") &&
            library.Resolve(api.easy_getinfo, "curl_easy_getinfo") &&
            library.Resolve(api.easy_strerror, "curl_easy_strerror") && library.Resolve(api.free, "curl_free") &&
            library.Resolve(api.slist_append, "curl_slist_append") &&
            library.Resolve(api.slist_free_all, "curl_slist_free_all") && library.Resolve(api.multi_init, "curl_multi_init") &&
            library.Resolve(api.multi_cleanup, "curl_multi_cleanup") &&
            library.Resolve(api.multi_add_handle, "curl_multi_add_handle") &&
            library.Resolve(api.multi_remove_handle, "curl_multi_remove_handle") &&
            library.Resolve(api.multi_perform, "curl_multi_perform") &&
            library.Resolve(api.multi_info_read, "curl_multi_info_read") &&
            library.Resolve(api.multi_timeout, "curl_multi_timeout") && library.Resolve(api.multi_wait, "curl_multi_wait") &&
            library.Resolve(api.multi_poll, "curl_multi_poll") && library.Resolve(api.url, "curl_url") &&
            library.Resolve(api.url_cleanup, "curl_url_cleanup") && library.Resolve(api.url_set, "curl_url_set") &&
            library.Resolve(api.url_get, "curl_url_get");
  // Once per process, before any other call, as libcurl asks.
  if (ok) ok = api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

// The table comes back const, so callers share the bound pointers without being able to replace
// them.
const CurlLibrary* CurlLibrary::Get() { return BindOnce<CurlLibrary>(GYRE_CURL_SONAME); }

}  // namespace gyre
