#pragma once
// The binary object-graph format of .NET (MS-NRBF), limited to the one object saves hold: a
// List<int>. The writer emits the format's exact layout; the reader accepts only that layout and
// refuses every other record type or class name before building anything, because a save file is
// outside input and general object loading from it is unsafe.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gyre {

/// Type name of List<int> as the format spells it.
inline constexpr const char* kNrbfIntListClassName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

/// The stream of a List<int> holding `values`: header, the list class with members _items,
/// _size, _version, the Int32 array (capacity = size), end marker.
std::vector<std::uint8_t> WriteNrbfIntList(const std::vector<std::int32_t>& values);

/// The list in `stream`, or nullopt with a reason in `error` when the stream is anything but
/// exactly such a list (trailing bytes included).
std::optional<std::vector<std::int32_t>> ReadNrbfIntList(std::span<const std::uint8_t> stream,
                                                         std::string& error);

}  // namespace gyre
