/*
 * Scans the text once, keeping a stack of sizes and a buffer of text not yet emitted. A valid size
 * tag emits the buffer and then changes the stack; anything else is copied as ordinary characters.
 * Spans therefore come out in text order, each with the size in force when its text was read.
 */
#include "platform/text/rich_text.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace gyre {
namespace {

// Reads the value of "<size=VALUE>" against the enclosing size; nullopt when unreadable.
std::optional<float> ReadSizeValue(std::string_view v, float enclosing) {
  if (v.empty()) return std::nullopt;
  bool relative = v.front() == '+' || v.front() == '-';
  std::string s(v);
  char* end = nullptr;
  errno = 0;
  // Stops at the unit, which is then read from the rest of the copy. With an enclosing size of 40,
  // "1.5em" gives 60, "60%" gives 24 and "-4" gives 36.
  float number = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || errno != 0) return std::nullopt;
  std::string_view unit(end);
  float size;
  if (unit == "%") {
    if (relative) return std::nullopt;
    size = enclosing * number / 100.0f;
  } else if (unit == "em") {
    if (relative) return std::nullopt;
    size = enclosing * number;
  } else if (unit.empty() || unit == "px") {
    size = relative ? enclosing + number : number;
  } else {
    return std::nullopt;
  }
  // Written as a negation so that NaN is refused too. A refused value leaves its tag in the text.
  if (!(size > 0) || size > 10000) return std::nullopt;
  return size;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text, float baseSize) {
  std::vector<RichSpan> spans;
  std::vector<float> stack{baseSize};
  std::string current;
  // Must run before the stack changes, because it labels the buffered text with the size on top.
  auto flush = [&] {
    if (current.empty()) return;
    if (!spans.empty() && spans.back().size == stack.back())
      spans.back().text += current;
    else
      spans.push_back({current, stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag == "/size") {
          flush();
          // The base size is never popped, so stack.back() is always valid; a surplus closing tag
          // is dropped.
          if (stack.size() > 1) stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag.starts_with("size=")) {
          std::string_view value = tag.substr(5);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
              value.back() == value.front())
            value = value.substr(1, value.size() - 2);
          if (auto size = ReadSizeValue(value, stack.back())) {
            flush();
            stack.push_back(*size);
            i = close + 1;
            continue;
          }
        }
      }
    }
    // Only the '<' is copied when a tag is not accepted, and scanning goes on right after it. In
    // "<3 <size=40>" the first '<' becomes text and the size tag is still found.
    current += text[i];
    ++i;
  }
  flush();
  return spans;
}

std::string StripSizeTags(std::string_view text) {
  std::string out;
  for (const RichSpan& s : ParseRichText(text, 1)) out += s.text;
  return out;
}

}  // namespace gyre
