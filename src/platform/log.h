#pragma once
// Logging at the three levels the game uses. Texts are passed through unchanged so that tests can
// assert the exact lines; a capture sink records them.
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// Lowest level written to the console (captures see every line). Default: Info.
void SetConsoleLevel(LogLevel level);
/// Counts of lines logged since start-up, by level.
struct Counts { long info = 0, warning = 0, error = 0; };
Counts Totals();
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

/// Records every line logged while it lives (nests; each capture sees all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// True when some line at `level` equals `text` exactly.
  bool Has(LogLevel level, std::string_view text) const;
  /// True when some line at any level contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend struct LogSinkAccess;
  std::vector<LogLine> lines_;
};

}  // namespace gyre
