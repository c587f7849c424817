#pragma once
// Whole files in and out. An input file (content, settings, schedules) is read only when it is a
// regular file (never a device, a pipe or a folder, which could be read for ever), and only up to
// a size limit for its kind, so a wrong path fails at once with a reason instead of filling
// memory. An output file is written checked to its end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gyre {

/// Size limits per kind of file, in bytes.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;
inline constexpr std::size_t kMaxScheduleFileBytes = 64u << 20;

/// The bytes of `file` (symbolic links followed), or nullopt with a reason in `error`: missing,
/// not a regular file, larger than `maxBytes`, or unreadable.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);

/// The first bytes of a regular file and its whole size: what a header reader needs.
struct FileStart {
  std::string bytes;        ///< at most the count asked for; fewer when the file is shorter
  std::uint64_t size = 0;   ///< the file's size in bytes
};
/// The first `count` bytes of `file` (symbolic links followed), or nullopt when it is missing,
/// unreadable or not a regular file. Three system calls, for reading many headers quickly.
std::optional<FileStart> ReadFileStart(const std::filesystem::path& file, std::size_t count);

/// Writes `bytes` to `file` (created or replaced) and makes sure they reached the disk; false with
/// a reason in `error` otherwise (a full disk, a read-only folder), so nothing reports success
/// over an empty or cut file.
bool WriteWholeFile(const std::string& file, const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace gyre
