#pragma once
// The persistent store: an SQLite database with the one table
//   prefs(key TEXT PRIMARY KEY NOT NULL,
//         type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)
// Reads come from an in-memory copy; writes go to the copy at once and to the file in batches
// (one transaction at most once a second from Tick, and at once from Save and the destructor), in
// WAL mode with synchronous=NORMAL, so a crash or kill loses at most the last second of writes
// and never corrupts the file. A file that is not a readable store is renamed aside to
// "<file>.corrupt-<UTC timestamp>" (logged as an error) and a fresh store is started.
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

  /// Opens or creates the store at `file` (its folder must exist). `utc` names a corrupt file
  /// moved aside (null: the system clock). Null, with an error logged, when the file cannot be
  /// used at all (no permission, locked, disk failure); nothing is moved aside in that case.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const UtcClock* utc = nullptr);
  /// Commits pending writes.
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
};

/// The player's store: `prefs.sqlite3` in `dataDir` (created when missing). When no database can
/// be used there, logs an error and returns an in-memory store so the game still runs.
std::unique_ptr<KeyValueStore> OpenPersistentStore(const std::filesystem::path& dataDir,
                                                   const UtcClock* utc = nullptr);

}  // namespace gyre
