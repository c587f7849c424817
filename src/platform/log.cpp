/*
 * Every line goes through Write, which counts it by level, hands it to the spdlog console logger
 * and then copies it into each living LogCapture. Counts, capture list and logger share one
 * LogState, built on first use. A capture joins the list in its constructor and leaves it in its
 * destructor. The console level filters only what is printed, not what is counted or captured.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace gyre {

struct LogSinkAccess {
  static void Add(LogCapture* c, LogLevel level, std::string_view text) {
    c->lines_.push_back({level, std::string(text)});
  }
};

namespace {

struct LogState {
  std::vector<LogCapture*> captures;
  Log::Counts counts;
  std::shared_ptr<spdlog::logger> console;
  LogState() {
    // spdlog registers loggers by name and throws if the name is taken, so this may run only once;
    // the static in State() sees to that.
    console = spdlog::stderr_color_mt("gyre");
    console->set_pattern("[%L] %v");
  }
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  switch (level) {
    // The text goes in as an argument to "{}", so braces inside it are printed as they stand.
    case LogLevel::Info: ++s.counts.info; s.console->info("{}", text); break;
    case LogLevel::Warning: ++s.counts.warning; s.console->warn("{}", text); break;
    case LogLevel::Error: ++s.counts.error; s.console->error("{}", text); break;
  }
  for (LogCapture* c : s.captures) LogSinkAccess::Add(c, level, text);
}

}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void SetConsoleLevel(LogLevel level) {
  // Indexed by the enum's value, so the order must match LogLevel: Warning is 1 and picks warn.
  static constexpr spdlog::level::level_enum kMap[] = {spdlog::level::info, spdlog::level::warn,
                                                        spdlog::level::err};
  State().console->set_level(kMap[static_cast<int>(level)]);
}
Counts Totals() { return State().counts; }
}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace gyre
