#pragma once
// Opens a web page in the system's browser. Only an absolute http or https address is accepted
// (no other scheme, no control characters or spaces). The page is handed to the desktop's opener
// program ("xdg-open") as its one argument, started directly with posix_spawnp: no shell ever
// reads the address. Started openers are reaped on later frames, never waited for.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/engine_system.h"

namespace gyre {

class Engine;

class BrowserOpener final : public EngineSystem {
 public:
  /// `program` is looked up on PATH.
  explicit BrowserOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~BrowserOpener() override;
  BrowserOpener(const BrowserOpener&) = delete;
  BrowserOpener& operator=(const BrowserOpener&) = delete;

  /// The engine's opener, or nullptr when none was installed (headless runs).
  static BrowserOpener* Of(const Engine& engine);
  /// True for an absolute http(s) address with a host and nothing a browser could misread.
  static bool IsOpenableAddress(std::string_view url);

  /// Starts the opener on `url`. False, with the reason in `why`, when the address is refused or
  /// the program could not be started.
  bool Open(std::string_view url, std::string& why);
  /// Openers started and not yet reaped.
  std::size_t Running() const { return children_.size(); }
  /// Reaps the openers that have finished.
  void Reap();

  void BeginFrame(Engine&) override { Reap(); }

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace gyre
