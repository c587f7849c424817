// Field codecs: every value type content can set, good and bad values.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "fixtures/scene_probe.h"

namespace gyre::test {
namespace {

// Records reference requests instead of resolving them.
struct RecordingContext : FieldContext {
  // Filled by the constructor, so the lookups of "Probe" in Set and Decode find it as soon as a
  // context exists.
  ComponentRegistry reg;
  std::vector<RefRequest> requests;
  RecordingContext() { RegisterProbes(reg); }
  // Requests are kept in the order they arrive, and the reference tests below index them by that
  // order.
  void RequestRef(RefRequest r) override { requests.push_back(std::move(r)); }
  const ComponentRegistry& registry() const override { return reg; }
  // One path counts as known, so "Prefabs/Ball" decodes while "Prefabs/Nope" gives the unknown
  // template error without any files on disk.
  bool HasTemplate(std::string_view path) const override { return path == "Prefabs/Ball"; }
};

// Outcome of one setter call. The bad-value table compares error in full, so rewording a message
// in a codec means changing the table too.
struct Read {
  bool ok;
  std::string error;
};

// Finds the field by name in the registered Probe type and runs its setter straight on p. The
// results of Find and FindField are used unchecked, so field must be a name RegisterProbes
// registers. The value is JSON text, so a string needs its own quotes inside the C++ literal.
Read Set(Probe& p, RecordingContext& ctx, const std::string& field, const char* value) {
  const FieldInfo* info = ctx.reg.Find("Probe")->FindField(field);
  std::string error;
  bool ok = info->set(p, nlohmann::json::parse(value), ctx, error);
  return {ok, error};
}

// Decodes `value` as a content file's read does; the JSON is gone before the setter is used.
FieldSetter Decode(RecordingContext& ctx, const std::string& field, const char* value, std::string& error) {
  const FieldInfo* info = ctx.reg.Find("Probe")->FindField(field);
  // A setter that tests false means the value was refused, and error then holds the reason. The
  // parsed document is a temporary that dies with this statement, so the setter has to own
  // whatever it needs from it.
  return info->decode(nlohmann::json::parse(value), ctx, error);
}

// Runs each value through both routes, the direct set and decode followed by the decoded setter,
// and expects the same field value from both.
TEST(FieldCodec, GoodValuesSetTheField) {
  struct Case {
    const char* field;
    const char* value;
    // The fields differ in type, so a row carries a predicate instead of an expected value.
    std::function<bool(const Probe&)> check;
  };
  // The rows pin the less obvious conversions. "3.0" is a whole number and fits an integer field.
  // In "#FF000080" the last pair is the alpha, 0x80 = 128, so 128 / 255 or about 0.5. Colours with
  // three parts, as six digits or as an array, get alpha 1. The ticks value needs more than 32
  // bits. A null spawn gives an empty template reference.
  const std::vector<Case> cases = {
      {"flag", "true", [](const Probe& p) { return p.flag; }},
      {"count", "-12", [](const Probe& p) { return p.count == -12; }},
      {"count", "3.0", [](const Probe& p) { return p.count == 3; }},
      {"ticks", "123456789012345", [](const Probe& p) { return p.ticks == 123456789012345; }},
      {"speed", "2", [](const Probe& p) { return p.speed == 2.0f; }},
      {"speed", "-0.25", [](const Probe& p) { return p.speed == -0.25f; }},
      {"precise", "0.1", [](const Probe& p) { return p.precise == 0.1; }},
      {"label", "\"Olá\"", [](const Probe& p) { return p.label == "Olá"; }},
      {"offset", "[3, -4.5]", [](const Probe& p) { return p.offset == Vec2{3, -4.5f}; }},
      {"tint", "\"#FF000080\"", [](const Probe& p) { return p.tint == Color{1, 0, 0, 128 / 255.0f}; }},
      {"tint", "\"#00ff00\"", [](const Probe& p) { return p.tint == Color{0, 1, 0, 1}; }},
      {"tint", "[0.5, 0.25, 0]", [](const Probe& p) { return p.tint == Color{0.5f, 0.25f, 0, 1}; }},
      {"tint", "[0, 0, 1, 0.5]", [](const Probe& p) { return p.tint == Color{0, 0, 1, 0.5f}; }},
      {"area", "[1, 2, 3, 4]", [](const Probe& p) { return p.area == Rect{1, 2, 3, 4}; }},
      {"numbers", "[1, 2, 3]", [](const Probe& p) { return p.numbers == std::vector<int>{1, 2, 3}; }},
      {"numbers", "[]", [](const Probe& p) { return p.numbers.empty(); }},
      {"points", "[[0, 1], [2, 3]]", [](const Probe& p) { return p.points == std::vector<Vec2>{{0, 1}, {2, 3}}; }},
      {"heading", "\"LEFT\"", [](const Probe& p) { return p.heading == Heading::Left; }},
      {"spawn", "\"Prefabs/Ball\"", [](const Probe& p) { return p.spawn.path == "Prefabs/Ball"; }},
      {"spawn", "null", [](const Probe& p) { return p.spawn.empty(); }},
  };
  for (const Case& c : cases) {
    // A new probe and context for each row keep a value set by an earlier row from satisfying this
    // one.
    Probe p;
    RecordingContext ctx;
    Read r = Set(p, ctx, c.field, c.value);
    EXPECT_TRUE(r.ok) << c.field << " = " << c.value << ": " << r.error;
    EXPECT_TRUE(c.check(p)) << c.field << " = " << c.value;
    // Decoded once, the value sets every component built from it alike.
    std::string error;
    const FieldSetter decoded = Decode(ctx, c.field, c.value, error);
    // The setter is called below, so a failed decode has to stop the test here instead of being
    // noted and passed over.
    ASSERT_TRUE(decoded) << c.field << " = " << c.value << ": " << error;
    // Two builds show that a call doesn't use the decoded value up: a setter that moved its vector
    // into the first probe would leave numbers empty in the second.
    for (int built = 0; built < 2; ++built) {
      Probe q;
      // The JSON passed here is null, so the value can only come from what decode stored.
      // Reference fields work differently, as DecodedReferencesAreReadAgainForEachBuild shows.
      EXPECT_TRUE(decoded(q, nlohmann::json(), ctx, error)) << c.field << " = " << c.value;
      EXPECT_TRUE(c.check(q)) << c.field << " = " << c.value << ", build " << built;
    }
  }
}

// A refused value must leave the probe as it was, queue no reference and give the same message
// from set and from decode.
TEST(FieldCodec, BadValuesLeaveTheFieldAndSayWhy) {
  struct Case {
    const char* field;
    const char* value;
    const char* error;
  };
  // Elements and calls are counted from 0 in the messages, so the string in [1, "2"] is element 1.
  // 1e12 is read as a floating-point number, hence the ".0" in its message. 18446744073709551615
  // is 2^64 - 1, above the signed 64-bit maximum. 1e300 fits a double but not a float.
  const std::vector<Case> cases = {
      {"flag", "1", "expected a boolean, got a number"},
      {"count", "\"7\"", "expected an integer, got a string"},
      {"count", "1e12", "integer out of range: 1000000000000.0"},
      {"count", "0.5", "expected an integer, got 0.5"},
      {"ticks", "18446744073709551615", "integer out of range: 18446744073709551615"},
      {"speed", "1e300", "number out of range: 1e+300"},
      {"speed", "null", "expected a number, got null"},
      {"label", "5", "expected a string, got a number"},
      {"offset", "[1]", "expected [x, y], got an array of 1"},
      {"offset", "[1, \"y\"]", "expected [x, y]: element 1 is a string"},
      {"offset", "{\"x\": 1}", "expected [x, y], got an object"},
      {"tint", "\"red\"", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
      {"tint", "\"#12345G\"", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345G\""},
      {"tint", "[1, 1]", "expected a colour [r, g, b] or [r, g, b, a], got an array of 2"},
      {"numbers", "[1, \"2\"]", "element 1: expected an integer, got a string"},
      {"numbers", "3", "expected an array, got a number"},
      {"heading", "2", "expected a name, got a number"},
      {"spawn", "\"Prefabs/Nope\"", "unknown template Prefabs/Nope"},
      {"target", "\"Wall\"", "expected a reference {\"ref\": path}, got a string"},
      {"target", "{\"ref\": \"Wall\", \"component\": \"Probe\"}", "unknown key \"component\" in reference"},
      {"partner", "{\"component\": \"Probe\"}", "reference without \"ref\""},
      {"partner", "{\"ref\": \"\"}", "\"ref\" must be a non-empty path string"},
      {"onGo", "[{\"ref\": \"A\", \"component\": \"Nope\", \"method\": \"Go\"}]", "call 0: unknown component type Nope"},
      {"onGo", "[{\"ref\": \"A\", \"method\": \"Go\"}]", "call 0: needs \"ref\", \"component\" and \"method\""},
  };
  for (const Case& c : cases) {
    Probe p;
    // A marker value that shows partial writes: for [1, "2"] a setter that appended while reading
    // would leave a 1 behind before failing on element 1.
    p.numbers = {9};
    RecordingContext ctx;
    Read r = Set(p, ctx, c.field, c.value);
    EXPECT_FALSE(r.ok) << c.field << " = " << c.value;
    EXPECT_EQ(r.error, c.error) << c.field << " = " << c.value;
    // Nothing here assigns count, so 7 is the value a new Probe starts with.
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.numbers, std::vector<int>{9});
    // Checked after set and again after decode, since either route could queue a reference before
    // finding the fault.
    EXPECT_TRUE(ctx.requests.empty());
    std::string error;
    EXPECT_FALSE(Decode(ctx, c.field, c.value, error)) << c.field << " = " << c.value;
    EXPECT_EQ(error, c.error) << c.field << " = " << c.value;
    EXPECT_TRUE(ctx.requests.empty());
  }
}

TEST(FieldCodec, ReferencesAreQueuedWithPathComponentAndType) {
  Probe p;
  RecordingContext ctx;
  ASSERT_TRUE(Set(p, ctx, "target", R"({"ref": "Wall/Trigger"})").ok);
  ASSERT_TRUE(Set(p, ctx, "partner", R"({"ref": "B", "component": "Probe"})").ok);
  // The null entry queues nothing but still takes a slot, so partners ends with two elements while
  // the list adds a single request.
  ASSERT_TRUE(Set(p, ctx, "partners", R"([{"ref": "C"}, null])").ok);
  ASSERT_TRUE(Set(p, ctx, "onGo", R"([{"ref": "D", "component": "Probe", "method": "Go"}])").ok);
  // One request from each of the four fields. The test stops here on a mismatch because the
  // indexes below would run past the end.
  ASSERT_EQ(ctx.requests.size(), 4u);
  EXPECT_EQ(ctx.requests[0].path, "Wall/Trigger");
  // A reference without "component" asks for the object itself; the one with a component, next,
  // does not.
  EXPECT_TRUE(ctx.requests[0].wantsObject);
  EXPECT_EQ(ctx.requests[1].path, "B");
  EXPECT_EQ(ctx.requests[1].component, "Probe");
  EXPECT_FALSE(ctx.requests[1].wantsObject);
  Marker m;
  // The request carries the type check of its field, so a Probe passes and a Marker is turned down
  // before any assignment.
  EXPECT_TRUE(ctx.requests[1].accepts(p));
  EXPECT_FALSE(ctx.requests[1].accepts(m));
  EXPECT_EQ(ctx.requests[2].path, "C");
  EXPECT_EQ(p.partners.size(), 2u);
  EXPECT_EQ(ctx.requests[3].path, "D");
}

TEST(FieldCodec, DecodedReferencesAreReadAgainForEachBuild) {
  // A reference's target exists only in the build: decoding queues it for the file's checks,
  // and each build's setter queues it again, pointing into that build's component.
  RecordingContext ctx;
  std::string error;
  const FieldSetter decoded = Decode(ctx, "partner", R"({"ref": "B", "component": "Probe"})", error);
  ASSERT_TRUE(decoded) << error;
  ASSERT_EQ(ctx.requests.size(), 1u);
  Probe first, second, target;
  // Reference setters read the JSON again on each call, so the builds are handed a real value here
  // instead of null.
  const nlohmann::json value = nlohmann::json::parse(R"({"ref": "B", "component": "Probe"})");
  ASSERT_TRUE(decoded(first, value, ctx, error));
  ASSERT_TRUE(decoded(second, value, ctx, error));
  // One request from decoding plus one from each build: index 0 belongs to the decode, 1 to first
  // and 2 to second.
  ASSERT_EQ(ctx.requests.size(), 3u);
  Engine engine;
  // Carrying out just the last request must fill second.partner and leave first.partner null,
  // which shows that a request points at the probe it was made for.
  ctx.requests[2].assign(*engine.CreateUnbuilt("B"), &target);
  EXPECT_EQ(second.partner.Get(), &target);
  EXPECT_EQ(first.partner.Get(), nullptr);
}

}  // namespace
}  // namespace gyre::test
