// Scene and template files of any bytes through the content library: parsed into definitions,
// their references and overrides checked against a small template. Every problem must be
// reported, never thrown, and nothing that reads as a definition may hold a value the engine
// cannot take (checked where fields are read).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/platform_registry.h"

namespace {

const gyre::ComponentRegistry& Registry() {
  static const gyre::ComponentRegistry registry = [] {
    gyre::Log::SetConsoleLevel(gyre::LogLevel::Error);
    gyre::ComponentRegistry r;
    gyre::RegisterPlatformComponents(r);
    gyre::RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

constexpr const char* kTemplate = R"({"objects": [{"name": "Ball", "components": [
  {"type": "Rigidbody2D", "fields": {"mass": 1}}, {"type": "CircleCollider2D", "fields": {"radius": 0.5}}],
  "children": [{"name": "Eye"}]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  gyre::JsonContentLibrary library(
      std::make_unique<gyre::MemoryContentFiles>(std::map<std::string, std::string>{
          {"index.json", R"({"scenes": ["s"]})"},
          {"scenes/s.json", text},
          {"prefabs/Ball.json", kTemplate},
          {"prefabs/Fuzzed.json", text},
      }),
      Registry(), /*logProblems=*/false);
  library.Scene("s");
  library.Template("Prefabs/Fuzzed");
  return 0;
}
