/*
 * Turns hex colour text into float components, two digits each, giving up with white at the first
 * malformed part.
 */
#include "platform/math.h"

#include <cstring>

namespace gyre {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(const char* hex) {
  if (!hex || hex[0] != '#') return {};
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return {};
  // Alpha stays 1 when only six digits are given.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return {};
    // For example "80" gives 8 * 16 + 0 = 128, about 0.502.
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace gyre
