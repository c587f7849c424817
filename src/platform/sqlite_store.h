#pragma once
// The persistent store: an SQLite database with the one table
//   prefs(key TEXT PRIMARY KEY NOT NULL,
//         type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)
// Reads come from an in-memory copy; writes go to the copy at once and to the file in batches
// (one transaction at most once a second from Tick, and at once from Save and the destructor), in
// WAL mode with synchronous=NORMAL, so a crash or kill loses at most the last second of writes
// and never corrupts the file. The file is checked through a read-only connection first; one that
// is not a readable store is renamed aside, with its write-ahead log and index, to
// "<file>.corrupt-<UTC timestamp>" exactly as found (logged as an error), and a fresh store is
// started. Rows that break the table's rules are skipped with a warning. A store that cannot be
// written (read-only folder or file, full disk) is still read; its writes are reported as unsaved.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gyre {

class SqliteStore final : public KeyValueStore {
 public:
  /// Least real time, in seconds, between two batched commits from Tick.
  static constexpr double kCommitInterval = 1.0;

  /// How long Close retries by default when the last writes cannot be saved.
  static constexpr double kFinalRetrySeconds = 2.0;

  /// Opens or creates the store at `file` (its folder must exist). `utc` names a corrupt file
  /// moved aside (null: the system clock). Null, with an error logged, when the file cannot be
  /// read at all (no permission, locked, disk failure); nothing is moved aside in that case.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const UtcClock* utc = nullptr);
  /// Commits pending writes (once; Close first to retry and learn what was lost).
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int def = 0) const override { return cache_.GetInt(key, def); }
  float GetFloat(std::string_view key, float def = 0.0f) const override { return cache_.GetFloat(key, def); }
  std::string GetString(std::string_view key, std::string_view def = "") const override {
    return cache_.GetString(key, def);
  }
  bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  /// Commits every pending write now. On failure (logged) the writes stay pending for the next try.
  void Save() override;
  /// Commits pending writes when `kCommitInterval` real seconds have passed since the last commit.
  void Tick(double realSeconds) override;

  /// Writes made but not committed yet (deletions included).
  size_t PendingCount() const { return pending_.size() + (clearAll_ ? 1 : 0); }
  /// Commits what is pending, retrying for up to `retrySeconds` of real time when that fails (a
  /// lock held by another program, a full disk), and closes the file. Returns how many writes
  /// could not be saved (0 when all are kept); they are logged as lost. Later writes are not saved.
  size_t Close(double retrySeconds = kFinalRetrySeconds);
  /// False when the file could only be opened for reading.
  bool writable() const { return !readOnly_; }
  /// Every value as read and written so far.
  const MemoryStore& values() const { return cache_; }

 private:
  explicit SqliteStore(sqlite3* db);
  bool Prepare();
  bool Commit();

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  MemoryStore cache_;
  // Key → value to write, or nullopt to delete; applied after the table is emptied when clearAll_.
  std::map<std::string, std::optional<StoreValue>, std::less<>> pending_;
  bool clearAll_ = false;
  std::optional<double> lastCommit_;
  bool failing_ = false;
  bool readOnly_ = false;
  bool closed_ = false;
};

}  // namespace gyre
