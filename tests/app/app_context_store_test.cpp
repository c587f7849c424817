// What a subcommand's context does with the player's store at start and at exit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_context.h"
#include "core/string_encryption.h"
#include "platform/data_folder_lock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

// Two different keys: tests write values with one and open them with the other. They also look for
// these strings in error text, where neither may appear.
constexpr const char* kKeyA = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u";
constexpr const char* kKeyB = "bm1sa2ppaGdmZWRjYmE5ODc2NTQzMjEw";

// Reads the bytes unchanged in binary mode, for before-and-after comparison of the store file; a
// file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A content folder holding only a settings file, and a data folder beside it.
struct Folders : ::testing::Test {
  fs::path root;
  void SetUp() override {
    // mkdtemp replaces the X's inside this string, so afterwards it holds the real path, and each
    // test gets a folder of its own.
    std::string tmpl = (fs::temp_directory_path() / "gyre-ctx-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    fs::create_directories(root / "content");
    fs::create_directories(root / "data");
    WriteSettings(kKeyA);
  }
  void TearDown() override { fs::remove_all(root); }
  void WriteSettings(const std::string& key) {
    // The stream is a temporary, closed at the end of the statement, so a context built next reads
    // the complete file; writing again replaces the old key.
    std::ofstream(root / "content/settings.json") << R"({"encryptionKey": ")" << key << R"("})";
  }
  // Each call gives fresh options. A test that looks at run afterwards must keep its own copy and
  // pass that one to the context.
  GlobalOptions Globals() const {
    GlobalOptions g;
    g.contentDir = (root / "content").string();
    g.dataDir = (root / "data").string();
    return g;
  }
  fs::path StoreFile() const { return root / "data/prefs.sqlite3"; }
};

TEST_F(Folders, ASecondProcessOnTheDataFolderStopsAndTouchesNothing) {
  auto other = DataFolderLock::Acquire(root / "data");  // as another running game holds it
  ASSERT_EQ(other->status(), DataFolderLock::Status::Owned);
  try {
    AppContext ctx(Globals(), {});
    FAIL() << "started on a folder another process owns";
  } catch (const StartUpError& e) {
    EXPECT_NE(std::string(e.what()).find("another Gyre"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find((root / "data").string()), std::string::npos) << e.what();
  }
  // The refused start must not even create the store file, so ownership has to be settled before
  // the store is opened.
  EXPECT_FALSE(fs::exists(StoreFile()));
  other.reset();
  AppContext ctx(Globals(), {});  // the folder is free again
  EXPECT_TRUE(fs::exists(StoreFile()));
}

TEST_F(Folders, ProgressEncryptedWithAnotherKeyIsNeverOverwritten) {
  {
    auto store = SqliteStore::Open(StoreFile());
    const StringEncryption a(kKeyA);
    // These five are the encrypted values in the message's "5 of 5"; "language" below is stored in
    // clear and isn't counted.
    for (int i = 0; i < 5; ++i) store->SetString("counter" + std::to_string(i), a.Encrypt(std::to_string(100 + i)));
    store->SetString("language", "en");
  }
  // Taken after the block has closed the store, so the bytes compared later are those of a
  // finished file.
  const std::string before = ReadFile(StoreFile());
  WriteSettings(kKeyB);
  try {
    AppContext ctx(Globals(), {});
    FAIL() << "started on progress it cannot read";
  } catch (const StartUpError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(StoreFile().string()), std::string::npos) << what;
    EXPECT_NE(what.find("encryptionKey"), std::string::npos) << what;
    EXPECT_NE(what.find("5 of 5 encrypted values"), std::string::npos) << what;
    EXPECT_EQ(what.find(kKeyA), std::string::npos);
    EXPECT_EQ(what.find(kKeyB), std::string::npos);
  }
  EXPECT_EQ(ReadFile(StoreFile()), before);

  // The key it was written with opens it; one damaged value among good ones does not stop it.
  WriteSettings(kKeyA);
  {
    auto store = SqliteStore::Open(StoreFile());
    // Under key A this leaves one unreadable value out of five, which must not be mistaken for a
    // wrong key.
    store->SetString("counter0", StringEncryption(kKeyB).Encrypt("7"));
  }
  GlobalOptions globals = Globals();
  AppContext ctx(globals, {});
  // counter1 was written as 100 + 1, and still reads so beside the damaged counter0.
  EXPECT_EQ(StringEncryption(kKeyA).Decrypt(ctx.store().GetString("counter1")), "101");
}

TEST_F(Folders, WritesThatCannotBeSavedAtExitAreCounted) {
  GlobalOptions globals = Globals();
  sqlite3* other = nullptr;
  {
    // With no time for retries, closing the context gives up at once instead of waiting for a lock
    // that is released only after the block.
    AppContext ctx(globals, {.finalSaveRetrySeconds = 0});
    ctx.store().SetInt("kept", 1);
    // Saved before the lock is taken, so "kept" is not among the losses; only "a" and "b" are,
    // which makes two.
    ctx.store().Save();
    // Another program holds the file's write lock until after the context has closed.
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock straight away, without this connection having to write
    // anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ctx.store().SetInt("a", 1);
    ctx.store().SetInt("b", 2);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The count is set as the context closes, so it is read through the options, which outlive it.
  EXPECT_EQ(globals.run->lostWrites, 2u);

  GlobalOptions next = Globals();
  {
    AppContext ctx(next, {});
    EXPECT_EQ(ctx.store().GetInt("kept"), 1);
    ctx.store().SetInt("c", 3);
  }
  EXPECT_EQ(next.run->lostWrites, 0u);
}

TEST_F(Folders, AnUnusableDataFolderKeepsProgressInMemory) {
  std::ofstream(root / "not-a-folder") << "x";
  GlobalOptions globals = Globals();
  // A folder can't be created beneath a regular file, whatever rights the user running the test
  // has.
  globals.dataDir = (root / "not-a-folder" / "gyre").string();
  LogCapture log;
  AppContext ctx(globals, {});
  ctx.store().SetInt("k", 1);
  EXPECT_EQ(ctx.store().GetInt("k"), 1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "prefs: progress is kept in memory only for this run"));
}

TEST_F(Folders, SettingsAreReadOnceSoAProblemIsReportedOnce) {
  std::ofstream(root / "broken.json") << "{\"encryptionKey\": ";
  GlobalOptions globals = Globals();
  globals.settingsFile = (root / "broken.json").string();
  LogCapture log;
  std::string error;
  // A malformed settings file doesn't fail this check. The same options object then goes to the
  // context, which must reuse what was read here and not report the problem again.
  EXPECT_TRUE(CheckSaveSettings(globals, error)) << error;
  { AppContext ctx(globals, {}); }
  size_t reports = 0;
  // Each match adds one, so a second reading of the file would show as 2.
  for (const LogLine& l : log.Lines()) reports += l.text.find("broken.json: malformed JSON") != std::string::npos;
  EXPECT_EQ(reports, 1u);
}

}  // namespace
}  // namespace gyre
