#pragma once
// Rich-text size tags: "<size=60%>small</size>", "<size=40>absolute</size>", "<size=+10>" and
// "<size=-4>" (relative to the enclosing size), "<size=1.5em>". Tags nest; "</size>" returns to
// the enclosing size. Anything else that looks like a tag stays in the text as written, so a
// player-facing "<3" or an unknown tag is never silently eaten.
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

/// A stretch of text drawn at one size.
struct RichSpan {
  std::string text;  ///< UTF-8
  float size = 0;    ///< font size in canvas units
  bool operator==(const RichSpan&) const = default;
};

/// Splits `text` into spans with their sizes resolved against `baseSize` (canvas units).
/// Adjacent spans of equal size are merged; empty spans are dropped.
std::vector<RichSpan> ParseRichText(std::string_view text, float baseSize);

/// The text without its size tags (what a plain-text reader would show).
std::string StripSizeTags(std::string_view text);

}  // namespace gyre
