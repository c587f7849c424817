/*
 * Breaks sized text into lines of positioned runs and searches for the largest font size that fits
 * a box. Spans are first split into measured pieces; these are placed left to right, and a line is
 * closed at a line break or before a piece that would pass the wrap width. Closing a line sets its
 * height and baseline and adds it to the block. The fit search repeats the whole layout for each
 * size it tries. Faces and fonts come from the shared FontLibrary.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl_ttf_library.h"

namespace gyre {
namespace {

// Each of these characters becomes its own piece, so a line can break between them without a
// space. Hangul syllables and full-width forms are included.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A breakable unit: a word, one space, one CJK character, or a line break.
struct Piece {
  enum class Kind { Word, Space, Break } kind = Kind::Word;
  std::vector<TextRun> segments;  // one per face change inside the piece
  float width = 0;
};

float Measure(FaceId face, int size, const std::string& text) {
  TTF_Font* font = FontLibrary::Instance().Font(face, size);
  int w = 0, h = 0;
  // A face that cannot be opened measures 0, so its text takes no room in the layout.
  if (!font || text.empty() || SdlTtfLibrary::Get()->SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

// Does nothing for an empty piece, so callers can end the current word without checking that there
// is one. The piece is reset afterwards, ready for the next word.
void FinishPiece(Piece& p, std::vector<Piece>& out) {
  if (p.segments.empty() && p.kind != Piece::Kind::Break) return;
  p.width = 0;
  for (TextRun& r : p.segments) {
    r.width = Measure(r.face, r.pixelSize, r.text);
    p.width += r.width;
  }
  out.push_back(std::move(p));
  p = Piece{};
}

// Extends the last segment while face and size stay the same, so a stretch is later measured as a
// whole and not character by character.
void AddChar(Piece& p, FaceId face, int size, char32_t c) {
  if (p.segments.empty() || p.segments.back().face != face || p.segments.back().pixelSize != size)
    p.segments.push_back({"", face, size, 0, 0, 0});
  AppendUtf8(p.segments.back().text, c);
}

std::vector<Piece> SplitPieces(const std::vector<RichSpan>& spans, const FontAsset& font, float scale) {
  FontLibrary& lib = FontLibrary::Instance();
  std::vector<Piece> pieces;
  // Declared outside the span loop so that a size tag inside a word does not allow a break there:
  // "ab<size=60%>cd" is one piece with two segments.
  Piece word;
  for (const RichSpan& span : spans) {
    int size = FontPixelSize(span.size * scale);
    size_t i = 0;
    while (i < span.text.size()) {
      char32_t c = DecodeUtf8(span.text, i);
      if (c == '\r') continue;
      if (c == '\n') {
        FinishPiece(word, pieces);
        Piece br;
        br.kind = Piece::Kind::Break;
        AddChar(br, font.face(), size, ' ');  // carries the line height of an empty line
        br.segments.back().text.clear();
        pieces.push_back(std::move(br));
        continue;
      }
      if (c == ' ' || c == '\t') {
        FinishPiece(word, pieces);
        Piece sp;
        sp.kind = Piece::Kind::Space;
        // A tab becomes one plain space. Each space is a piece of its own, which lets CloseLine
        // recognise and trim it.
        AddChar(sp, font.face(), size, ' ');
        FinishPiece(sp, pieces);
        continue;
      }
      FaceId face = lib.FaceFor(font, c);
      if (IsCjk(c)) {
        FinishPiece(word, pieces);
        Piece one;
        AddChar(one, face, size, c);
        FinishPiece(one, pieces);
        continue;
      }
      AddChar(word, face, size, c);
    }
  }
  FinishPiece(word, pieces);
  return pieces;
}

// Trailing spaces go first, so they count neither in the width nor in the height. This has to
// happen before the merge below, after which a space would be hidden inside a longer run.
void CloseLine(TextLine& line, TextBlock& block, float fallbackHeight, float fallbackAscent) {
  while (!line.runs.empty() && line.runs.back().text == " ") line.runs.pop_back();
  float ascent = 0, descent = 0, skip = 0;
  for (TextRun& r : line.runs) {
    TTF_Font* f = FontLibrary::Instance().Font(r.face, r.pixelSize);
    if (!f) continue;
    const SdlTtfLibrary& ttf = *SdlTtfLibrary::Get();  // loaded: the font came from it
    r.ascent = static_cast<float>(ttf.FontAscent(f));
    ascent = std::max(ascent, r.ascent);
    // SDL_ttf reports the descent as a negative number below the baseline.
    descent = std::max(descent, static_cast<float>(-ttf.FontDescent(f)));
    skip = std::max(skip, static_cast<float>(ttf.FontLineSkip(f)));
  }
  // No run had an open font, so the metrics of the block's base font are used.
  if (skip == 0) {
    skip = fallbackHeight;
    ascent = fallbackAscent;
  }
  // The greatest ascent and descent may come from different runs. With ascent 30, descent 12 and
  // skip 38 the line is 42 high, so neither run is cut off.
  line.height = std::max(skip, ascent + descent);
  line.baseline = ascent;
  line.width = line.runs.empty() ? 0 : line.runs.back().x + line.runs.back().width;
  line.top = block.height;
  block.height += line.height;
  block.width = std::max(block.width, line.width);
  // Merge neighbours drawn alike so that each line needs few textures.
  std::vector<TextRun> merged;
  for (TextRun& r : line.runs) {
    if (!merged.empty() && merged.back().face == r.face && merged.back().pixelSize == r.pixelSize) {
      merged.back().text += r.text;
      // Taken from positions, without measuring again: a run at 0 joined by one at 30 with width 5
      // becomes 35 wide.
      merged.back().width = r.x + r.width - merged.back().x;
    } else {
      merged.push_back(std::move(r));
    }
  }
  line.runs = std::move(merged);
  block.lines.push_back(std::move(line));
  line = TextLine{};
}

}  // namespace

int FontPixelSize(float size) {
  if (!(size >= 1)) return 1;  // also NaN and negative sizes
  return static_cast<int>(std::lround(std::min(size, 1000.0f)));
}

// Needs i < s.size() and always moves i forward, so callers' loops end. A bad lead byte, a
// sequence cut off by the end or a wrong continuation byte uses up one byte and gives U+FFFD, so
// decoding resumes at the next byte.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // The leading one bits of the first byte give the length; 0 marks a byte that cannot start a
  // character.
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char c = byte(i + static_cast<size_t>(k));
    if ((c >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

// Writes the shortest form, with six bits in each byte after the first: 0x4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

TextBlock LayoutText(const std::vector<RichSpan>& spans, const FontAsset& font, float wrapWidth, float scale) {
  TextBlock block;
  // The first span's size supplies the fallback metrics, or 16 pixels when there is no text. If
  // that font cannot be opened, the height is estimated from the size alone.
  const int baseSize = spans.empty() ? 16 : FontPixelSize(spans.front().size * scale);
  TTF_Font* base = FontLibrary::Instance().Font(font.face(), baseSize);
  float fallbackHeight = base ? static_cast<float>(SdlTtfLibrary::Get()->FontLineSkip(base)) : baseSize * 1.2f;
  float fallbackAscent = base ? static_cast<float>(SdlTtfLibrary::Get()->FontAscent(base)) : static_cast<float>(baseSize);

  TextLine line;
  float x = 0;
  for (Piece& p : SplitPieces(spans, font, scale)) {
    if (p.kind == Piece::Kind::Break) {
      if (line.runs.empty()) line.runs = p.segments;  // keeps the empty line's height
      CloseLine(line, block, fallbackHeight, fallbackAscent);
      x = 0;
      continue;
    }
    // Drops spaces at the start of every line but the first, so the space at which a line wrapped
    // does not indent the next one.
    if (p.kind == Piece::Kind::Space && line.runs.empty() && !block.lines.empty()) continue;
    // A piece on an empty line is always placed, even when it is wider than the limit, so a long
    // word overflows instead of wrapping forever. Spaces never cause a wrap. With a limit of 100
    // and x at 80, a word of 20 stays and one of 21 wraps.
    if (wrapWidth > 0 && p.kind == Piece::Kind::Word && !line.runs.empty() && x + p.width > wrapWidth + 0.5f) {
      CloseLine(line, block, fallbackHeight, fallbackAscent);
      x = 0;
    }
    for (TextRun& r : p.segments) {
      r.x = x;
      x += r.width;
      line.runs.push_back(std::move(r));
    }
  }
  // Empty text still gives one line, so the block has a height. A line break at the very end adds
  // no further line.
  if (!line.runs.empty() || block.lines.empty()) CloseLine(line, block, fallbackHeight, fallbackAscent);
  // Empty lines carry empty runs only for their height.
  for (TextLine& l : block.lines)
    std::erase_if(l.runs, [](const TextRun& r) { return r.text.empty(); });
  return block;
}

float FitFontSize(const std::string& richText, const FontAsset& font, float minSize, float maxSize, float width,
                  float height, bool wrap) {
  // These steps leave 1 <= minSize <= maxSize <= 1000, the range in which FontPixelSize does not
  // clamp.
  if (!(minSize >= 1)) minSize = 1;  // also NaN
  if (!(maxSize >= minSize)) maxSize = minSize;
  maxSize = std::min(maxSize, 1000.0f);
  minSize = std::min(minSize, maxSize);
  auto fits = [&](float size) {
    // The text is parsed again for each size because percentages and relative tags depend on the
    // base size. A wrap width of 0 turns wrapping off.
    TextBlock b = LayoutText(ParseRichText(richText, size), font, wrap ? width : 0);
    return b.width <= width + 0.5f && b.height <= height + 0.5f;
  };
  if (fits(maxSize)) return maxSize;
  // The minimum is returned even though the text overflows at it.
  if (!fits(minSize)) return minSize;
  float lo = minSize, hi = maxSize;  // lo fits, hi does not
  // Halves the gap until it is at most a quarter unit: from 10 to 40 that takes 7 layouts.
  while (hi - lo > 0.25f) {
    float mid = (lo + hi) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  // Rounds down to a quarter, since rounding up could pass the size that was found to fit: 23.4
  // becomes 23.25.
  return std::floor(lo * 4) / 4;
}

}  // namespace gyre
