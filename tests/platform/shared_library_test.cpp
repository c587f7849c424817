// Libraries opened on first use: a missing library or function is one clear log line and a
// refusal, never a crash; the game's own libraries are found by the names the build recorded.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/curl_library.h"
#include "platform/fontconfig_library.h"
#include "platform/log.h"
#include "platform/sdl_image_library.h"
#include "platform/sdl_ttf_library.h"
#include "platform/sndfile_library.h"

namespace gyre {
namespace {

TEST(SharedLibrary, AMissingLibraryIsLoggedOnceAndGivesNoFunctions) {
  LogCapture log;
  SharedLibrary library("libgyre-no-such-library.so.0");
  EXPECT_FALSE(library.ok());
  double (*fn)(double) = nullptr;
  EXPECT_FALSE(library.Resolve(fn, "cos"));
  EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(library.Symbol("cos"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text.rfind("Cannot load libgyre-no-such-library.so.0: ", 0), 0u) << log.Lines()[0].text;
}

TEST(SharedLibrary, FindsFunctionsAndNamesAMissingOne) {
  LogCapture log;
  SharedLibrary library("libm.so.6");
  ASSERT_TRUE(library.ok());
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(library.Resolve(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
  EXPECT_TRUE(log.Lines().empty());

  double (*missing)(double) = nullptr;
  EXPECT_FALSE(library.Resolve(missing, "gyre_no_such_function"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find gyre_no_such_function in libm.so.6"));
}

// A library lacking one of the functions the game calls is refused as a whole, each missing
// function named (here: a real library that is not the one asked for).
TEST(SharedLibrary, ALibraryWithoutTheGamesFunctionsIsRefused) {
  struct Case {
    const char* what;
    std::function<bool(SharedLibrary&)> bind;
    const char* firstFunction;
    size_t functions;
  };
  const Case cases[] = {
      {"SDL_image", [](SharedLibrary& l) { SdlImageLibrary api; return SdlImageLibrary::Bind(l, api); }, "IMG_Init", 3},
      {"SDL_ttf", [](SharedLibrary& l) { SdlTtfLibrary api; return SdlTtfLibrary::Bind(l, api); }, "TTF_WasInit", 11},
      {"fontconfig", [](SharedLibrary& l) { FontconfigLibrary api; return FontconfigLibrary::Bind(l, api); }, "FcInit", 12},
      {"libsndfile", [](SharedLibrary& l) { SndfileLibrary api; return SndfileLibrary::Bind(l, api); }, "sf_open", 7},
  };
  SharedLibrary wrong("libm.so.6");
  ASSERT_TRUE(wrong.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_FALSE(c.bind(wrong));
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Cannot find ") + c.firstFunction + " in libm.so.6"));
    EXPECT_EQ(log.Lines().size(), c.functions) << "every missing function is named";
  }
}

// The names recorded when building are those the dynamic loader knows the installed libraries by.
TEST(SharedLibrary, TheGamesLibrariesLoadByTheirRecordedNames) {
  LogCapture log;
  EXPECT_NE(SdlImageLibrary::Get(), nullptr);
  EXPECT_NE(SdlTtfLibrary::Get(), nullptr);
  EXPECT_NE(FontconfigLibrary::Get(), nullptr);
  EXPECT_NE(SndfileLibrary::Get(), nullptr);
  EXPECT_NE(CurlLibrary::Get(), nullptr);
  for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace gyre
