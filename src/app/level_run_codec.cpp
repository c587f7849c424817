/*
 * Flattens a batch's try results into one byte string and reads them back. The encoder writes the
 * result count, then each result's index and fields, then its unentered loops behind a count of
 * their own; the decoder walks the same sequence and stops at the first value that does not fit.
 * The bytes carry no tags, so a field added, removed or moved on one side needs the same change at
 * the same place on the other.
 */
#include "app/level_run_codec.h"

#include <cstring>

namespace gyre {

namespace {

template <typename T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Being no template, this overload wins for strings, whose raw object bytes would mean nothing in
// another process.
void Put(std::string& out, const std::string& text) {
  Put(out, text.size());
  out += text;
}

template <typename T>
bool Get(std::string_view& in, T& value) {
  if (in.size() < sizeof value) return false;
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return true;
}

bool Get(std::string_view& in, std::string& text) {
  size_t size = 0;
  // The length is checked against the bytes left, because substr would quietly return a shorter
  // text.
  if (!Get(in, size) || in.size() < size) return false;
  text.assign(in.substr(0, size));
  in.remove_prefix(size);
  return true;
}

}  // namespace

std::string EncodeTryResults(const TryResults& results) {
  std::string out;
  Put(out, results.size());
  for (const auto& [index, r] : results) {
    Put(out, index);
    Put(out, r.outcome);
    Put(out, r.frames);
    Put(out, r.levelTime);
    Put(out, r.levelScore);
    Put(out, r.error);
    Put(out, r.progress.won);
    Put(out, r.progress.entries);
    Put(out, r.progress.heldOrdem);
    Put(out, r.heldFrame);
    Put(out, r.heldBySwing);
    Put(out, r.survivalLeft);
    Put(out, r.unentered.size());
    for (const UnenteredLoop& loop : r.unentered) {
      Put(out, loop.chunk);
      Put(out, loop.chunkName);
      Put(out, loop.name);
      Put(out, loop.x);
      Put(out, loop.y);
      Put(out, loop.entries);
      Put(out, loop.ordem);
    }
  }
  return out;
}

bool DecodeTryResults(std::string_view in, TryResults& out) {
  size_t count = 0;
  if (!Get(in, count)) return false;
  for (size_t i = 0; i < count; ++i) {
    size_t index = 0, loops = 0;
    LevelRunResult r;
    if (!Get(in, index) || !Get(in, r.outcome) || !Get(in, r.frames) || !Get(in, r.levelTime) ||
        !Get(in, r.levelScore) || !Get(in, r.error) || !Get(in, r.progress.won) || !Get(in, r.progress.entries) ||
        !Get(in, r.progress.heldOrdem) || !Get(in, r.heldFrame) || !Get(in, r.heldBySwing) ||
        !Get(in, r.survivalLeft) || !Get(in, loops))
      return false;
    for (size_t l = 0; l < loops; ++l) {
      UnenteredLoop& loop = r.unentered.emplace_back();
      if (!Get(in, loop.chunk) || !Get(in, loop.chunkName) || !Get(in, loop.name) || !Get(in, loop.x) ||
          !Get(in, loop.y) || !Get(in, loop.entries) || !Get(in, loop.ordem))
        return false;
    }
    // Results decoded before a failure stay in `out`, so a false return does not leave it
    // unchanged.
    out.emplace_back(index, std::move(r));
  }
  return in.empty();
}

}  // namespace gyre
