/*
 * Checks a key-value store kept in an SQLite file: what it writes, what it reads back and how it
 * meets damage, locks and full disks. Each test has a directory of its own, in which stores are
 * opened, changed and closed, then opened again to see what reached the file. A write first waits
 * in memory and is committed by a tick, a save, a close or the store's destruction, so the order
 * in which stores are destroyed and reopened matters throughout. Raw SQLite connections and direct
 * file edits play the part of other programs and of crashes. A fixed clock makes the names of
 * set-aside files predictable.
 */
#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

// 2026-12-22T22:55:16Z, the instant a corrupt file is stamped with.
constexpr std::int64_t kStampMillis = 1797980116000;
// The same instant as it appears in the name of a file moved aside; it must be changed together
// with the milliseconds above.
constexpr const char* kStamp = "20261222T225516Z";

// Binary mode keeps every byte for exact comparison. A missing file gives an empty string just as
// an empty one does, so tests that care check existence separately.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and the next open sees all the bytes.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another process would.
void RawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message was allocated by SQLite and has to go back to it; freeing null does nothing, so
  // the success path needs no check.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The clock never moves by itself, so every store opened in a test stamps with the same second.
// Stores local to a test body are closed before TearDown removes their directory.
struct SqliteStoreTest : ::testing::Test {
  fs::path dir;
  fs::path file;
  ManualUtcClock utc{kStampMillis};

  void SetUp() override {
    // mkdtemp writes the unique name over the X characters in place, so it needs a writable
    // string, which afterwards holds the real path.
    std::string tmpl = (fs::temp_directory_path() / "gyre-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "prefs.sqlite3";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A failed open is recorded with EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  std::unique_ptr<SqliteStore> Open() {
    auto store = SqliteStore::Open(file, &utc);
    EXPECT_NE(store, nullptr);
    return store;
  }
};

TEST_F(SqliteStoreTest, ValuesOfEachTypeSurviveReopen) {
  // The limits of both number types, text that would break unquoted SQL, and a string with a NUL
  // inside, built with its length because the literal alone would end at "a". NaN has its own
  // test, as it never equals itself.
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"zero", 0},
      {"negative", -15},
      {"intMax", std::numeric_limits<int>::max()},
      {"intMin", std::numeric_limits<int>::min()},
      {"float", 0.1f},
      {"floatTiny", std::numeric_limits<float>::denorm_min()},
      {"floatMax", std::numeric_limits<float>::max()},
      {"floatInf", -std::numeric_limits<float>::infinity()},
      {"empty", std::string()},
      {"text", std::string("Ol\xc3\xa1, s\xc3\xa3o 3 n\xc3\xadveis")},
      {"quotes", std::string("'); DROP TABLE prefs; --")},
      {"embeddedNul", std::string("a\0b", 3)},
      {"key with spaces & \xe2\x9c\x93", std::string("x")},
  };
  {
    // Nothing here calls Save or Tick: the values reach the file only because the store writes
    // what is pending when it is destroyed at the end of this block.
    auto store = Open();
    for (const auto& [key, value] : cases) {
      if (auto* i = std::get_if<int>(&value)) store->SetInt(key, *i);
      if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
      if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
  }
  auto store = Open();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store->HasKey(key));
    // The defaults 7 and "def" differ from every value in the table, so a read that fell back to
    // the default cannot pass for a stored one.
    if (auto* i = std::get_if<int>(&value)) {
      EXPECT_EQ(store->GetInt(key, 7), *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      EXPECT_EQ(store->GetFloat(key, 7), *f);
    } else {
      EXPECT_EQ(store->GetString(key, "def"), std::get<std::string>(value));
    }
  }
}

// SQLite turns a bound NaN into NULL, which the NOT NULL value column refuses, so the store needs
// another form for it. Were the row refused, it could hold up the writes that share its commit.
TEST_F(SqliteStoreTest, NaNFloatIsKeptAndDoesNotBlockOtherWrites) {
  {
    auto store = Open();
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetInt("after", 3);
    store->Save();
    EXPECT_EQ(store->PendingCount(), 0u);
  }
  auto store = Open();
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1)));
  EXPECT_EQ(store->GetInt("after"), 3);
}

// No conversion takes place between types, not even from the text "7" to a number. The reopen
// matters because the type must come back from the file along with the value.
TEST_F(SqliteStoreTest, ReadingAsAnotherTypeGivesTheDefaultAlsoAfterReopen) {
  {
    auto store = Open();
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "7");
  }
  auto store = Open();
  EXPECT_EQ(store->GetFloat("i", -1), -1);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1), -1);
  EXPECT_EQ(store->GetInt("absent", 42), 42);
  // A new type replaces the old one under the same key.
  store->SetString("i", "now text");
  // Destroy first, then open: a plain assignment would open the new store before the old one had
  // written its pending change.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(SqliteStoreTest, DeletionsArePersisted) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    store->Save();
    // The key is already in the file by now, so the deletion has to be written as a change of its
    // own when the store closes.
    store->DeleteKey("a");
    store->DeleteKey("never-set");
  }
  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    // The wipe and the later write are pending together, and their order has to be kept when they
    // are committed.
    store->DeleteAll();
    store->SetInt("d", 4);  // written after the wipe, so it must survive it
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("d"), 4);
}

TEST_F(SqliteStoreTest, TickCommitsAtMostOncePerSecondOfRealTime) {
  auto store = Open();
  // A second store on the same file sees only what has been committed, unlike the writer, which
  // also knows its pending values.
  auto reader = [&] { return SqliteStore::Open(file, &utc); };

  store->SetInt("a", 1);
  store->Tick(10.0);  // first commit happens at once
  EXPECT_EQ(store->PendingCount(), 0u);
  EXPECT_EQ(reader()->GetInt("a"), 1);

  // The last commit was at 10.0, so 10.5 and 10.99 are too early and the write stays pending; at
  // 11.0 a full second has passed and it goes out.
  struct Step { double at; size_t pendingAfter; };
  store->SetInt("b", 2);
  for (const Step& s : {Step{10.5, 1}, Step{10.99, 1}, Step{11.0, 0}}) {
    store->Tick(s.at);
    EXPECT_EQ(store->PendingCount(), s.pendingAfter) << "at " << s.at;
  }
  EXPECT_EQ(reader()->GetInt("b"), 2);

  // Nothing pending: ticks do not count as commits, so a later write goes out at once.
  store->Tick(30.0);
  // The tick at 30.1 comes only 0.1 s after the one at 30.0, but the last real commit was at 11.0,
  // so this write need not wait.
  store->SetInt("c", 3);
  store->Tick(30.1);
  EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(SqliteStoreTest, KilledWriterLeavesReadableStoreWithCommittedValues) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit on every path; returning would run the fixture's teardown
  // in it and delete the directory under the parent. Its exit code tells the parent what went
  // wrong: 2 for a failed open, 3 for an unexpected pending count.
  if (child == 0) {
    auto store = SqliteStore::Open(file, &utc);
    if (!store) _exit(2);
    store->SetInt("committed", 1);
    store->SetString("text", "kept");
    // The first tick commits at once, which puts 1 and "kept" into the file.
    store->Tick(100.0);
    store->SetInt("committed", 2);  // within the same second: still pending when the process dies
    store->SetInt("uncommitted", 3);
    store->Tick(100.5);
    _exit(store->PendingCount() == 2 ? 0 : 3);  // no destructor, no Save
  }
  int status = 0;
  // Waiting for the child's end makes sure that no writer is alive when the parent opens the file.
  // A child killed by a signal fails the WIFEXITED check below.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  LogCapture log;
  auto store = Open();
  EXPECT_EQ(store->GetInt("committed"), 1);
  EXPECT_EQ(store->GetString("text"), "kept");
  EXPECT_FALSE(store->HasKey("uncommitted"));
  EXPECT_FALSE(log.Contains("not a readable store"));
}

TEST_F(SqliteStoreTest, TableHasTheDocumentedLayout) {
  // The temporary store is destroyed at the end of this statement, so the row is written and the
  // file closed before the raw connection looks at it.
  Open()->SetInt("k", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // SQLite keeps the text of the CREATE statement, so even a change of spacing between the columns
  // fails the comparison.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
            "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)");
  sqlite3_finalize(s);
  // Write-ahead logging is recorded in the database file itself, which is why a new connection
  // that never asked for it still reports "wal".
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& f) { WriteFile(f, std::string(3000, 'x') + "not a database"); }},
      {"foreign database", [](const fs::path& f) { RawExec(f, "CREATE TABLE scores(v INT)"); }},
      {"other prefs layout",
       [](const fs::path& f) { RawExec(f, "CREATE TABLE prefs(key TEXT, value TEXT)"); }},
      {"damaged pages",
       [this](const fs::path& f) {
         {
           auto store = SqliteStore::Open(f, &utc);
           for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 20000u);
         // Overwrites one byte in 97 from byte 8192 on. The SQLite header at the start stays
         // whole, so the file still looks like a database and only a closer check finds the
         // damage. The size check above guarantees that there is plenty to hit.
         for (size_t i = 4096 * 2; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(0xA5);
         WriteFile(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the clock standing still, a file left by the previous case would already hold the
    // expected name and push this one to a numbered name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    // Has to be read before the open, which moves the file away and puts a new one in its place.
    const std::string original = ReadFile(file);

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    const fs::path moved = file.string() + ".corrupt-" + kStamp;
    EXPECT_TRUE(log.Contains("moved it to " + moved.string()));
    EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
    ASSERT_TRUE(fs::exists(moved));
    EXPECT_EQ(ReadFile(moved), original);

    // In the damaged case key1 had been stored; nothing is salvaged into the fresh store.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    store.reset();
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
  }
}

TEST_F(SqliteStoreTest, SecondCorruptFileInTheSameSecondGetsItsOwnName) {
  WriteFile(file, "first garbage, long enough to be no database header");
  Open();
  // Overwrites the fresh store that the first open left under the usual name, so the second open
  // finds garbage again within the same stamped second.
  WriteFile(file, "second garbage, long enough to be no database header");
  Open();
  EXPECT_EQ(ReadFile(file.string() + ".corrupt-" + kStamp).substr(0, 5), "first");
  EXPECT_EQ(ReadFile(file.string() + ".corrupt-" + kStamp + "-2").substr(0, 6), "second");
}

TEST_F(SqliteStoreTest, RowsThatDoNotFitTheirTypeAreSkippedWithAWarning) {
  // Creates the table that the raw INSERT below needs. The value column has no declared type, so
  // SQLite keeps numbers, text and blobs there as given.
  Open()->SetInt("good", 1);
  RawExec(file,
          "INSERT INTO prefs VALUES('textInInt', 'int', 'abc'), ('hugeInt', 'int', 9000000000), "
          "('textInFloat', 'float', 'x'), ('blobString', 'string', x'00ff'), "
          "('hugeFloat', 'float', 1e300), ('intAsFloat', 'float', 2)");
  LogCapture log;
  auto store = Open();
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_EQ(store->GetFloat("intAsFloat"), 2.0f);
  // 9000000000 is beyond the int limit of 2147483647 and 1e300 beyond the largest float, while the
  // integer 2 converts exactly and is accepted above. One bad row costs only its own key.
  for (const char* key : {"textInInt", "hugeInt", "textInFloat", "blobString", "hugeFloat"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("ignoring stored key '") + key + "'")) << key;
  }
}

TEST_F(SqliteStoreTest, WritesBlockedByAnotherWriterAreKeptAndRetried) {
  auto store = Open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes SQLite's single write lock straight away without changing anything, so the store can
  // still read but not commit.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  store->SetInt("a", 1);
  store->Save();
  // A second failure in a row adds no new error line, as the count of 1 below shows.
  store->Save();
  EXPECT_EQ(store->PendingCount(), 1u);
  EXPECT_EQ(store->GetInt("a"), 1);
  size_t errors = 0;
  for (const LogLine& l : log.Lines()) errors += l.level == LogLevel::Error;
  EXPECT_EQ(errors, 1u);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->Save();
  EXPECT_EQ(store->PendingCount(), 0u);
  EXPECT_TRUE(log.Has(LogLevel::Info, "prefs: saving works again"));
  store.reset();
  EXPECT_EQ(Open()->GetInt("a"), 1);
}

// Leaves `file` as a crash would: `base` checkpointed into the file, then `logged` committed to
// the write-ahead log only (the files are copied while the writer is still open).
void MakeStoreWithLog(const fs::path& file, const std::string& base, const std::string& logged) {
  // The wanted state is built by a live connection, copied, and put back after that connection has
  // closed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // With automatic checkpoints off, later commits stay in the log. The TRUNCATE checkpoint moves
  // the base rows into the file and empties the log, which then receives only the last statement.
  const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; " + base +
                            "; PRAGMA wal_checkpoint(TRUNCATE); " + logged;
  ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Read before the close, because the last connection to close folds the log into the file and
  // deletes it.
  const std::string store = ReadFile(file), log = ReadFile(file.string() + "-wal");
  sqlite3_close(db);
  ASSERT_GT(log.size(), 0u);
  // The shared-memory index describes a log that is gone; without it SQLite rebuilds the index
  // from the restored log. Removing a file that does not exist is no error.
  fs::remove(file.string() + "-shm");
  WriteFile(file, store);
  WriteFile(file.string() + "-wal", log);
}

// Builds SQL with the store's own table layout, so that only the damage can be the reason for a
// refusal. The count must be at least 1, since VALUES with no row is a syntax error. The caller
// adds the closing semicolon.
std::string ManyRows(int count) {
  std::string sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
      "value NOT NULL); INSERT INTO prefs VALUES";
  for (int i = 0; i < count; ++i)
    sql += std::string(i ? "," : "") + "('key" + std::to_string(i) + "', 'string', '" + std::string(40, 'v') + "')";
  return sql;
}

TEST_F(SqliteStoreTest, DamagedStoreIsMovedAsideWithItsLogExactlyAsFound) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"damaged pages under a log",
       [this] {
         std::string bytes = ReadFile(file);
         for (size_t i = 4096 * 2; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(0xA5);
         WriteFile(file, bytes);
       },
       "integrity check failed"},
      {"empty store beside a log", [this] { WriteFile(file, ""); }, "it is empty beside a write-ahead log of"},
      {"log without its store", [this] { fs::remove(file); }, "it is missing beside a write-ahead log of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    MakeStoreWithLog(file, ManyRows(2000), "INSERT INTO prefs VALUES('late', 'int', 7)");
    c.damage();
    // Noted before the open, which creates a new file at this path whether or not there was one.
    const bool hadStore = fs::exists(file);
    const std::string store = hadStore ? ReadFile(file) : "", log = ReadFile(file.string() + "-wal");

    LogCapture logLines;
    auto fresh = Open();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(logLines.Contains(c.reason));
    const fs::path moved = file.string() + ".corrupt-" + kStamp;
    EXPECT_TRUE(logLines.Contains("moved it to " + moved.string()));
    EXPECT_EQ(fs::exists(moved), hadStore);
    if (hadStore) {
      EXPECT_EQ(ReadFile(moved), store);
    }
    // The log is moved even when its store was missing, byte for byte. Left in place, it could be
    // taken for the log of the fresh store.
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), log);
    // This row existed only in the log, so finding it would mean that the old log had been
    // replayed into the new store.
    EXPECT_FALSE(fresh->HasKey("late"));
  }
}

TEST_F(SqliteStoreTest, ARowOfAnUnknownTypeIsSkippedAndTheRestKept) {
  {
    auto store = Open();
    store->SetInt("good", 1);
    store->SetString("name", "kept");
  }
  RawExec(file, "PRAGMA ignore_check_constraints=ON; INSERT INTO prefs VALUES('odd', 'bool', 1)");
  LogCapture log;
  auto store = Open();
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_EQ(store->GetString("name"), "kept");
  EXPECT_FALSE(store->HasKey("odd"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "prefs: ignoring stored key 'odd': unknown type"));
  EXPECT_FALSE(log.Contains("not a readable store"));
  // One odd row is a matter for a warning, not a reason to set the whole file aside.
  EXPECT_FALSE(fs::exists(file.string() + ".corrupt-" + kStamp));
  store->SetInt("good", 2);  // the odd row does not stop writes either
  store.reset();
  EXPECT_EQ(Open()->GetInt("good"), 2);
}

TEST_F(SqliteStoreTest, CloseCountsTheWritesItCouldNotSave) {
  auto store = Open();
  store->SetInt("a", 1);
  store->Save();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Two writes are now waiting: a new value for a key saved as 1, and a new key.
  store->SetInt("a", 2);
  store->SetInt("b", 3);
  LogCapture log;
  EXPECT_EQ(store->Close(0), 2u);
  EXPECT_TRUE(log.Has(LogLevel::Error, "prefs: 2 writes could not be saved and are lost"));
  EXPECT_EQ(store->Close(0), 0u);  // closing twice reports once
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.reset();
  // The failed close left the earlier saved value untouched.
  EXPECT_EQ(Open()->GetInt("a"), 1);

  auto saved = Open();
  saved->SetInt("c", 4);
  // Here nothing blocks the write, so Close reports no loss and the value is in the file although
  // the object still exists.
  EXPECT_EQ(saved->Close(0), 0u);
  EXPECT_EQ(Open()->GetInt("c"), 4);
}

// A small file system of its own for the store (root may mount one; others skip these tests).
struct SmallDisk {
  fs::path dir;
  // Stays false without root or when the mount fails; tests then skip, and the destructor leaves
  // alone what was never mounted.
  bool mounted = false;
  SmallDisk(const fs::path& at, const char* size) : dir(at) {
    fs::create_directories(dir);
    mounted = geteuid() == 0 && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, size) == 0;
  }
  bool MakeReadOnly() { return ::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  // A file system with open files cannot be unmounted, so stores must be gone first. Tests declare
  // the disk before the store, and locals are destroyed in reverse order.
  ~SmallDisk() {
    if (mounted) ::umount(dir.c_str());
  }
};

TEST_F(SqliteStoreTest, AReadOnlyFileSystemIsReportedAndTheProgressStillRead) {
  SmallDisk disk(dir / "disk", "size=4m");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a file system here";
  const fs::path onDisk = disk.dir / "prefs.sqlite3";
  // Saved and closed within this statement, while the disk can still be written.
  SqliteStore::Open(onDisk, &utc)->SetInt("level", 12);
  ASSERT_TRUE(disk.MakeReadOnly());
  LogCapture log;
  auto store = SqliteStore::Open(onDisk, &utc);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->writable());
  EXPECT_EQ(store->GetInt("level"), 12);
  EXPECT_TRUE(log.Has(LogLevel::Error, "prefs: cannot write " + onDisk.string() +
                                           " (the file system is read-only); the saved progress is read, but "
                                           "nothing will be saved this run"));
  store->SetInt("level", 13);
  // The new level was accepted in memory and is counted as the one lost write.
  EXPECT_EQ(store->Close(0), 1u);
}

TEST_F(SqliteStoreTest, AFullDiskIsReportedAndTheProgressStillRead) {
  SmallDisk disk(dir / "disk", "size=256k");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a file system here";
  const fs::path onDisk = disk.dir / "prefs.sqlite3";
  SqliteStore::Open(onDisk, &utc)->SetInt("level", 12);
  {
    std::ofstream filler(disk.dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Offers 256 blocks of 4096 bytes, 1 MiB for a disk of 256 KiB, so the loop ends on a failed
    // write with the space used up.
    for (int i = 0; i < 256 && filler.write(block.data(), block.size()); ++i) {
    }
  }
  LogCapture log;
  auto store = SqliteStore::Open(onDisk, &utc);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("level"), 12);
  for (int i = 0; i < 200; ++i) store->SetString("k" + std::to_string(i), std::string(400, 'v'));
  // Every one of the 200 writes is counted as lost, not just the one that met the full disk.
  EXPECT_EQ(store->Close(0), 200u);
  EXPECT_TRUE(log.Contains("disk is full"));
}

}  // namespace
}  // namespace gyre
