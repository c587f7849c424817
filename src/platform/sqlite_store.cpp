#include "platform/sqlite_store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <iterator>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace gyre {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
// SQLite turns a NaN into NULL, which the table refuses; a NaN float is kept as this text.
constexpr std::string_view kNaNText = "NaN";
// How long opening waits for another process holding the file, and a commit before it gives up
// until the next try (a commit runs on the frame, so it must not wait long).
constexpr int kOpenBusyMillis = 500;
constexpr int kCommitBusyMillis = 20;

enum class Verdict { Ok, Corrupt, Failed };

struct Outcome {
  Verdict verdict = Verdict::Ok;
  std::string reason;
};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Outcome FromError(sqlite3* db, int rc) {
  return {IsCorruption(rc) ? Verdict::Corrupt : Verdict::Failed, sqlite3_errmsg(db)};
}

// A statement finalised when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// Rows breaking the table's constraints (a type not in the list, a NULL value) are reported by
// the check too, but they are the loader's to skip: only damage SQLite cannot read is corruption.
bool IsRowProblem(const std::string& line) {
  return line.rfind("CHECK constraint failed in prefs", 0) == 0 || line.rfind("NULL value in prefs.", 0) == 0;
}

Outcome QuickCheck(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (check.prepareResult() != SQLITE_OK) return FromError(db, check.prepareResult());
  int rc;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    std::string line = ColumnText(check.get(), 0);
    if (line == "ok" || IsRowProblem(line)) continue;
    for (char& c : line) c = c == '\n' ? ' ' : c;  // the report spans lines; the log line must not
    return {Verdict::Corrupt, "integrity check failed: " + line};
  }
  return rc == SQLITE_DONE ? Outcome{} : FromError(db, rc);
}

// Ok when the prefs table has the expected columns, or when the database is empty (the table is
// then created). A database holding other tables but no prefs is someone else's file.
Outcome CheckSchema(sqlite3* db, bool& needsTable) {
  struct Column { const char* name; const char* type; bool primaryKey; };
  static constexpr Column kColumns[] = {{"key", "text", true}, {"type", "text", false}, {"value", "", false}};

  Statement info(db, "PRAGMA table_info(prefs)");
  if (info.prepareResult() != SQLITE_OK) return FromError(db, info.prepareResult());
  size_t count = 0;
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    if (count >= std::size(kColumns)) return {Verdict::Corrupt, "the prefs table has extra columns"};
    const Column& want = kColumns[count++];
    const bool matches = ColumnText(info.get(), 1) == want.name &&
                         Lower(ColumnText(info.get(), 2)) == want.type &&
                         sqlite3_column_int(info.get(), 3) == 1 &&
                         (sqlite3_column_int(info.get(), 5) != 0) == want.primaryKey;
    if (!matches) return {Verdict::Corrupt, std::string("the prefs table's column ") + want.name + " differs"};
  }
  if (rc != SQLITE_DONE) return FromError(db, rc);
  if (count == std::size(kColumns)) {
    needsTable = false;
    return {};
  }
  if (count != 0) return {Verdict::Corrupt, "the prefs table lacks columns"};

  Statement tables(db, "SELECT count(*) FROM sqlite_master");
  if (tables.prepareResult() != SQLITE_OK) return FromError(db, tables.prepareResult());
  rc = sqlite3_step(tables.get());
  if (rc != SQLITE_ROW) return FromError(db, rc);
  if (sqlite3_column_int(tables.get(), 0) != 0) return {Verdict::Corrupt, "it holds other tables but no prefs table"};
  needsTable = true;
  return {};
}

Outcome Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Outcome{} : FromError(db, rc);
}

// One row into the cache; rows that do not fit their declared type are skipped with a warning.
void LoadRow(sqlite3_stmt* s, MemoryStore& cache) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
    Log::Warning("prefs: ignoring a stored row without a text key");
    return;
  }
  const std::string key = ColumnText(s, 0);
  const std::string type = ColumnText(s, 1);
  const int valueType = sqlite3_column_type(s, 2);
  auto skip = [&](const char* why) { Log::Warning("prefs: ignoring stored key '" + key + "': " + why); };
  if (type == "int") {
    if (valueType != SQLITE_INTEGER) return skip("an int key holds no integer");
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v < INT_MIN || v > INT_MAX) return skip("the integer is out of range");
    cache.SetInt(key, static_cast<int>(v));
  } else if (type == "float") {
    if (valueType == SQLITE_TEXT && ColumnText(s, 2) == kNaNText) {
      cache.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
      return;
    }
    if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return skip("a float key holds no number");
    const double v = sqlite3_column_double(s, 2);
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return skip("the number is out of range");
    cache.SetFloat(key, static_cast<float>(v));
  } else if (type == "string") {
    if (valueType != SQLITE_TEXT) return skip("a string key holds no text");
    cache.SetString(key, ColumnText(s, 2));
  } else {
    skip("unknown type");
  }
}

Outcome LoadAll(sqlite3* db, MemoryStore& cache) {
  Statement rows(db, "SELECT key, type, value FROM prefs");
  if (rows.prepareResult() != SQLITE_OK) return FromError(db, rows.prepareResult());
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) LoadRow(rows.get(), cache);
  return rc == SQLITE_DONE ? Outcome{} : FromError(db, rc);
}

// Checks `file` through a read-only connection that neither checkpoints nor removes the
// write-ahead log when it closes, so a damaged store is moved aside exactly as it was found.
// `needsTable` tells whether the file is an empty database.
Outcome CheckReadOnly(const std::filesystem::path& file, bool& needsTable) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    Outcome out{Verdict::Failed, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close(db);
    return out;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyMillis);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Outcome out = QuickCheck(db);
  if (out.verdict == Verdict::Ok) out = CheckSchema(db, needsTable);
  sqlite3_close(db);
  return out;
}

// A write-ahead log with committed frames next to an empty or missing store: SQLite would drop
// the log on open and start empty, losing what it holds. Empty when there is no such log.
std::string OrphanLogReason(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path wal = file.string() + "-wal";
  const auto walSize = fs::file_size(wal, ec);
  if (ec || walSize == 0) return {};
  const bool storeExists = fs::exists(file, ec);
  const auto storeSize = storeExists ? fs::file_size(file, ec) : 0;
  if (ec || storeSize != 0) return {};
  return std::string(storeExists ? "it is empty" : "it is missing") + " beside a write-ahead log of " +
         std::to_string(walSize) + " bytes";
}

// Why `file` cannot be written, in the player's words, when its folder or file system says so;
// else `sqliteReason`.
std::string WhyNotWritable(const std::filesystem::path& file, const std::string& sqliteReason) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  struct statvfs fs {};
  if (::statvfs(dir.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) return "the file system is read-only";
  if (::statvfs(dir.c_str(), &fs) == 0 && fs.f_bavail == 0) return "the disk is full";
  if (::access(dir.c_str(), W_OK) != 0) return "the folder is read-only";
  if (::access(file.c_str(), W_OK) != 0) return "the file is read-only";
  return sqliteReason;
}

Outcome Setup(sqlite3* db, bool needsTable) {
  // The sync level first: switching a new file to the log is itself a write, which the default
  // level would sync three times over.
  Outcome out = Exec(db, "PRAGMA synchronous=NORMAL");
  if (out.verdict == Verdict::Ok) out = Exec(db, "PRAGMA journal_mode=WAL");
  if (out.verdict == Verdict::Ok && needsTable) out = Exec(db, kCreateTable);
  return out;
}

// `file` as a URI that opens it read-only and unchanging: a store on a read-only or full disk
// cannot have the index file its log needs, and no one can write it meanwhile.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Opens the checked `file` for reading and writing (`readOnly` false), or for reading only as it
// is on disk, and reads it into `cache`. On success `db` is the open connection.
Outcome OpenChecked(const std::filesystem::path& file, bool needsTable, bool readOnly, sqlite3*& db,
                    MemoryStore& cache) {
  db = nullptr;
  int rc = readOnly ? sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                    : sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Outcome out;
  if (rc != SQLITE_OK) {
    out = {Verdict::Failed, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
  } else {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyMillis);
    // Until the file has read cleanly, closing must leave it as it is (it may yet be moved aside).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!readOnly) out = Setup(db, needsTable);
    // An empty file read only has no table yet: nothing to read.
    else out = CheckSchema(db, needsTable);
    if (out.verdict == Verdict::Ok && !(readOnly && needsTable)) out = LoadAll(db, cache);
  }
  if (out.verdict != Verdict::Ok) {
    sqlite3_close(db);
    db = nullptr;
    cache.DeleteAll();
  } else {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  return out;
}

std::string UtcStamp(const UtcClock& utc) {
  const std::time_t seconds = static_cast<std::time_t>(utc.NowUnixMillis() / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames the damaged file (and its write-ahead log, which belongs to it) to a free name next to
// it. The empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, const UtcClock& utc) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".corrupt-" + UtcStamp(utc);
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  if (fs::exists(file, ec)) {
    fs::rename(file, target, ec);
    if (ec) return {};
  }
  // The log and its index belong to the file: they go with it, so a fresh store never meets them
  // and what was found stays whole.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path part = file.string() + suffix;
    if (fs::exists(part, ec)) fs::rename(part, target.string() + suffix, ec);
  }
  return target;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, const UtcClock* utc) {
  const SystemUtcClock systemUtc;
  const UtcClock& clock = utc ? *utc : systemUtc;
  std::error_code ec;
  bool needsTable = true;
  Outcome out;
  if (std::string orphan = OrphanLogReason(file); !orphan.empty()) out = {Verdict::Corrupt, orphan};
  else if (std::filesystem::exists(file, ec)) out = CheckReadOnly(file, needsTable);
  MemoryStore cache;
  sqlite3* db = nullptr;
  bool readOnly = false;
  // Damage found by the check, or only by reading every row: moved aside once, then a fresh store.
  for (bool movedAside = false;;) {
    if (out.verdict == Verdict::Corrupt && !movedAside) {
      const std::filesystem::path moved = MoveAside(file, clock);
      if (moved.empty()) {
        Log::Error("prefs: " + file.string() + " is not a readable store (" + out.reason +
                   ") and could not be moved aside; leaving it untouched");
        return nullptr;
      }
      Log::Error("prefs: " + file.string() + " is not a readable store (" + out.reason + "); moved it to " +
                 moved.string() + " and started a fresh store");
      movedAside = true;
      needsTable = true;
      out = {};
    }
    if (out.verdict != Verdict::Ok) break;
    out = OpenChecked(file, needsTable, false, db, cache);
    if (out.verdict != Verdict::Corrupt || movedAside) break;
  }
  if (out.verdict == Verdict::Failed && std::filesystem::exists(file, ec)) {
    // A read-only folder or file, a full disk: the saved progress can still be read.
    const std::string why = WhyNotWritable(file, out.reason);
    if (OpenChecked(file, needsTable, true, db, cache).verdict == Verdict::Ok) {
      Log::Error("prefs: cannot write " + file.string() + " (" + why +
                 "); the saved progress is read, but nothing will be saved this run");
      readOnly = true;
      out = {};
    }
  }
  if (out.verdict != Verdict::Ok) {
    Log::Error("prefs: cannot open " + file.string() + ": " + out.reason);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  store->cache_ = std::move(cache);
  store->readOnly_ = readOnly;
  if (!store->readOnly_ && !store->Prepare()) return nullptr;
  return store;
}

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

bool SqliteStore::Prepare() {
  sqlite3_busy_timeout(db_, kCommitBusyMillis);
  if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) == SQLITE_OK)
    return true;
  Log::Error(std::string("prefs: cannot prepare statements: ") + sqlite3_errmsg(db_));
  return false;
}

SqliteStore::~SqliteStore() { Close(0); }

size_t SqliteStore::Close(double retrySeconds) {
  if (closed_) return 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(retrySeconds);
  bool saved = Commit();
  if (!saved && retrySeconds > 0 && !readOnly_) {
    Log::Error("prefs: " + std::to_string(PendingCount()) + " writes are not saved yet; retrying for up to " +
               std::to_string(static_cast<int>(std::ceil(retrySeconds))) + " s");
    while (!saved && std::chrono::steady_clock::now() < deadline) {
      sqlite3_sleep(100);
      saved = Commit();
    }
  }
  const size_t lost = saved ? 0 : PendingCount();
  if (lost > 0) Log::Error("prefs: " + std::to_string(lost) + " writes could not be saved and are lost");
  pending_.clear();
  clearAll_ = false;
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
  closed_ = true;
  return lost;
}

void SqliteStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  pending_.insert_or_assign(std::string(key), StoreValue(value));
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  cache_.SetFloat(key, value);
  pending_.insert_or_assign(std::string(key), StoreValue(value));
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  pending_.insert_or_assign(std::string(key), StoreValue(std::string(value)));
}

void SqliteStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteStore::DeleteAll() {
  cache_.DeleteAll();
  pending_.clear();
  clearAll_ = true;
}

void SqliteStore::Save() { Commit(); }

void SqliteStore::Tick(double realSeconds) {
  if (PendingCount() == 0) return;
  // A clock that went backwards (a new engine on the same store) must not hold commits back.
  if (lastCommit_ && realSeconds >= *lastCommit_ && realSeconds - *lastCommit_ < kCommitInterval) return;
  lastCommit_ = realSeconds;
  Commit();
}

bool SqliteStore::Commit() {
  if (PendingCount() == 0 || closed_) return PendingCount() == 0;
  if (readOnly_) {
    if (!failing_)
      Log::Error("prefs: cannot save " + std::to_string(PendingCount()) +
                 " writes: the store could only be opened for reading");
    failing_ = true;
    return false;
  }
  auto bindText = [](sqlite3_stmt* s, int i, std::string_view text) {
    return sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  };
  auto run = [](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  };
  auto write = [&](const std::string& key, const std::optional<StoreValue>& value) {
    if (!value) return bindText(erase_, 1, key) == SQLITE_OK && run(erase_);
    if (bindText(upsert_, 1, key) != SQLITE_OK) return false;
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&*value)) {
      rc = bindText(upsert_, 2, "int") | sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
      rc = bindText(upsert_, 2, "float") |
           (std::isnan(*f) ? bindText(upsert_, 3, kNaNText) : sqlite3_bind_double(upsert_, 3, *f));
    } else {
      rc = bindText(upsert_, 2, "string") | bindText(upsert_, 3, std::get<std::string>(*value));
    }
    return rc == SQLITE_OK && run(upsert_);
  };

  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && clearAll_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = write(it->first, it->second);
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    const std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // One line per failing spell, not one per try.
    if (!failing_)
      Log::Error("prefs: cannot save " + std::to_string(PendingCount()) + " writes (" + why +
                 "); they are kept and retried");
    failing_ = true;
    return false;
  }
  if (failing_) Log::Info("prefs: saving works again");
  failing_ = false;
  pending_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace gyre
