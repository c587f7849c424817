#pragma once
// The results of a batch's tries as bytes, for the pipe from a forked child that played them back
// to the process that asked. Both ends are forks of this very program, so numbers go as their
// bytes; text goes as its length and then its bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/level_run.h"

namespace gyre {

/// Results, each with the index of its try in the batch.
using TryResults = std::vector<std::pair<size_t, LevelRunResult>>;

std::string EncodeTryResults(const TryResults& results);
/// Appends the results `in` holds to `out`; false when `in` is cut short or has bytes left over.
bool DecodeTryResults(std::string_view in, TryResults& out);

}  // namespace gyre
