/*
 * Works out the folders for saves, settings and state, and creates a folder on request.
 * FromProcess gathers the environment once into a plain struct, and Resolve turns that struct into
 * paths without reading the environment or touching the disk, so it can be run with made-up
 * values. EnsureDirectory is the separate step that changes the file system.
 */
#include "platform/data_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace gyre {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFromPasswd() {
  // sysconf gives -1 when the system sets no limit; 16384 bytes are used then.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are checked.
  // pw_dir points into `buf`, and the return copies it into a string before the buffer goes.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

// The XDG value when it is an absolute path, else $HOME/<fallback>, else a folder in the
// working directory (a user without a home still gets a usable place).
std::filesystem::path Base(const XdgEnvironment& env, const std::string& xdg, const char* fallback) {
  if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) return xdg;
  if (!env.home.empty()) return std::filesystem::path(env.home) / fallback;
  return std::filesystem::path(".") / fallback;
}

}  // namespace

XdgEnvironment XdgEnvironment::FromProcess() {
  XdgEnvironment env;
  env.home = Env("HOME");
  if (env.home.empty()) env.home = HomeFromPasswd();
  env.xdgDataHome = Env("XDG_DATA_HOME");
  env.xdgConfigHome = Env("XDG_CONFIG_HOME");
  env.xdgStateHome = Env("XDG_STATE_HOME");
  return env;
}

DataPaths DataPaths::Resolve(const XdgEnvironment& env, const std::filesystem::path& dataDirOverride) {
  DataPaths paths;
  // An override is used as it stands, without "gyre" added: /tmp/a stays /tmp/a, while an XDG
  // value of /data gives /data/gyre.
  paths.dataDir = dataDirOverride.empty() ? Base(env, env.xdgDataHome, ".local/share") / "gyre"
                                          : dataDirOverride;
  paths.configDir = Base(env, env.xdgConfigHome, ".config") / "gyre";
  paths.stateDir = Base(env, env.xdgStateHome, ".local/state") / "gyre";
  return paths;
}

bool EnsureDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  // The error code still holds the result of create_directories when the message below is built
  // only if that call failed; otherwise the second is_directory call has set it.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("cannot create folder " + dir.string() + ": " +
               (ec ? ec.message() : std::string("a file is in the way")));
    return false;
  }
  return true;
}

}  // namespace gyre
