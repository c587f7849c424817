// A headless replay loads none of the libraries that only a window, sound, pictures or text
// need: the dynamic loader's work for them (and all they pull in) was most of its start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace gyre {
namespace {

namespace fs = std::filesystem;

TEST(StartupLibraries, AHeadlessReplayLoadsNoWindowSoundPictureOrTextLibrary) {
  std::string tmpl = (fs::temp_directory_path() / "gyre-libs-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  std::ofstream(dir / "inputs.json") << R"({"inputs": [{"frame": 65, "press": "Fire1"}, {"frame": 68, "release": "Fire1"}]})";
  // The loader names every library it maps in LD_DEBUG_OUTPUT.<pid>.
  const std::string command = "env LD_DEBUG=files LD_DEBUG_OUTPUT=" + (dir / "loader").string() + " " GYRE_BINARY
                              " --data-dir " + (dir / "data").string() + " replay --level 1 --inputs " +
                              (dir / "inputs.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string loaded;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("loader", 0) == 0) {
      std::ifstream in(entry.path());
      loaded += std::string(std::istreambuf_iterator<char>(in), {});
    }
  ASSERT_NE(loaded.find("file=libsqlite3"), std::string::npos) << "the loader's log was not written";
  for (const char* library : {"libSDL2-2.0", "libSDL2_image", "libSDL2_ttf", "libsndfile", "libfontconfig",
                              "libopenal", "libX11", "libcurl"}) {
    EXPECT_EQ(loaded.find(std::string("file=") + library), std::string::npos) << library << " was loaded";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gyre
