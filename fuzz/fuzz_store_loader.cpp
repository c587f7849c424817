// A damaged save: any bytes as prefs.sqlite3 (the seeds are real stores) are opened, read,
// written to and closed. The loader must move what it cannot read aside, skip bad rows, and
// never crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, in memory when the system has one.
const fs::path& Folder() {
  static const fs::path dir = [] {
    gyre::Log::SetConsoleLevel(gyre::LogLevel::Error);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("gyre-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  static const bool cleanedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return true;
  }();
  (void)cleanedAtExit;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = Folder();
  const fs::path file = dir / "prefs.sqlite3";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const gyre::ManualUtcClock utc(1797980116000);
  if (auto store = gyre::SqliteStore::Open(file, &utc)) {
    (void)store->GetInt("a");
    store->SetInt("a", 1);
    store->SetString("b", "text");
    store->Close(0);
  }
  return 0;
}
