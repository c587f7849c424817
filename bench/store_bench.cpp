// Costs of the persistent store on the frame: a cached read, and the commit a Tick makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

struct TempStore {
  fs::path dir;
  std::unique_ptr<SqliteStore> store;
  TempStore() {
    std::string tmpl = (fs::temp_directory_path() / "gyre-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::temp_directory_path();
    store = SqliteStore::Open(dir / "prefs.sqlite3");
  }
  ~TempStore() {
    store.reset();
    fs::remove_all(dir);
  }
};

void BM_StoreCachedRead(benchmark::State& state) {
  TempStore t;
  for (int i = 0; i < 1000; ++i) t.store->SetInt("level" + std::to_string(i) + "_unlocked", 1);
  t.store->Save();
  for (auto _ : state) benchmark::DoNotOptimize(t.store->GetInt("level500_unlocked"));
}
BENCHMARK(BM_StoreCachedRead);

// One batched commit of `range(0)` changed keys, as Tick runs it once a second.
void BM_StoreCommitBatch(benchmark::State& state) {
  TempStore t;
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back("key" + std::to_string(i));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (const std::string& k : keys) t.store->SetInt(k, round);
    state.ResumeTiming();
    t.store->Save();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreCommitBatch)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
