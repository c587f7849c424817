/*
 * Checks a web address, starts the opener program on it and keeps the child's process id until
 * that child has exited. Open refuses whatever IsOpenableAddress rejects before it builds the
 * argument list. Finished children are collected by Reap, which runs without blocking at each Open
 * and on destruction.
 */
#include "platform/browser_opener.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/curl_library.h"
#include "platform/engine.h"

extern char** environ;

namespace gyre {

BrowserOpener::~BrowserOpener() {
  // Openers still running are left to finish; the process exits soon after.
  Reap();
}

BrowserOpener* BrowserOpener::Of(const Engine& engine) { return engine.GetSystem<BrowserOpener>(); }

bool BrowserOpener::IsOpenableAddress(std::string_view url) {
  if (url.empty() || url.size() > 2048) return false;
  // A space or control character could split the address for the opener or the browser.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) return false;
  const CurlLibrary* curl = CurlLibrary::Get();
  CURLU* u = curl ? curl->url() : nullptr;
  if (!u) return false;
  bool ok = false;
  if (curl->url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl->url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl->url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      const std::string s = scheme;
      ok = (s == "https" || s == "http") && host[0] != '\0';
    }
    // Either pointer is still null if its lookup failed or was not reached; curl_free ignores
    // null.
    curl->free(scheme);
    curl->free(host);
  }
  curl->url_cleanup(u);
  // curl accepts "example.com" without a scheme by guessing one; the address itself must say it.
  const std::string lower = [&] {
    std::string l(url.substr(0, 8));
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return l;
  }();
  return ok && (lower.starts_with("https://") || lower.starts_with("http://"));
}

bool BrowserOpener::Open(std::string_view url, std::string& why) {
  Reap();
  if (!IsOpenableAddress(url)) {
    why = "only http and https addresses are opened";
    return false;
  }
  std::string address(url);
  std::string program = program_;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so rc is what strerror gets.
  // The child has its own copy of the arguments, so the local strings may go when this returns.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    why = "cannot start " + program_ + ": " + std::strerror(rc);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void BrowserOpener::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A result of 0 means the child still runs, so its id stays. ECHILD means there is no such
    // child left to wait for; without that case the id would stay in the list for good.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace gyre
