/*
 * Tests the reader and writer of integer lists in the NRBF binary format against a stream spelled
 * out by hand. The writer must match that stream byte for byte. The reader must accept it, also
 * with spare array capacity, and must refuse altered or shortened copies with an error message.
 */
#include "core/nrbf_int_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyre {
namespace {

using Stream = std::vector<std::uint8_t>;

// Turns pairs of hex digits into bytes. Spaces may stand between pairs but not inside one, since
// two characters are taken at a time.
Stream Hex(const std::string& hex) {
  Stream out;
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') { ++i; continue; }
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

Stream Text(const std::string& s) { return Stream(s.begin(), s.end()); }

Stream Cat(std::initializer_list<Stream> parts) {
  Stream out;
  for (const Stream& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// List<int> {5, -1} as the format lays it out, written out by hand.
Stream Golden(const std::string& arrayRecord = "0f 02000000 02000000 08 05000000 ffffffff",
              const std::string& members = "09 02000000 02000000 00000000") {
  // Integers are little-endian, so 02000000 is 2 and ffffffff is -1. The 7e before the class name
  // is its length, 126, and each member name has its own length byte in front. The two parameters
  // replace the member values and the array record, which lets tests bend one part and keep the
  // rest valid.
  return Cat({Hex("00 01000000 ffffffff 01000000 00000000"),  // stream header, root id 1
              Hex("04 01000000 7e"), Text(kNrbfIntListClassName),  // system class, id 1, name
              Hex("03000000 06"), Text("_items"), Hex("05"), Text("_size"), Hex("08"),
              Text("_version"),
              Hex("07 00 00 08 08 08"),  // Int32 array, Int32, Int32
              Hex(members),              // reference to object 2, size, version
              Hex(arrayRecord),          // object 2: Int32[] of the list's capacity
              Hex("0b")});
}

TEST(NrbfIntList, WritesTheFormatsExactLayout) {
  EXPECT_EQ(WriteNrbfIntList({5, -1}), Golden());
  // An empty list still writes its array record, with length 0, and still refers to it as object
  // 2.
  EXPECT_EQ(WriteNrbfIntList({}), Golden("0f 02000000 00000000 08", "09 02000000 00000000 00000000"));
}

TEST(NrbfIntList, RoundTripsLists) {
  for (const std::vector<std::int32_t>& v :
       {std::vector<std::int32_t>{}, {0}, {INT32_MIN, INT32_MAX, 7}, std::vector<std::int32_t>(20, 3)}) {
    std::string error;
    EXPECT_EQ(ReadNrbfIntList(WriteNrbfIntList(v), error), v) << error;
  }
}

TEST(NrbfIntList, ReadsAListWhoseArrayHasSpareCapacity) {
  std::string error;
  // The array has room for 4 but the size member says 2, so the two trailing zeros are capacity
  // and must not appear in the result.
  const Stream s = Golden("0f 02000000 04000000 08 05000000 ffffffff 00000000 00000000");
  EXPECT_EQ(ReadNrbfIntList(s, error), (std::vector<std::int32_t>{5, -1})) << error;
}

TEST(NrbfIntList, RejectsEveryTruncation) {
  const Stream full = Golden();
  // Tries each proper prefix, from the empty stream to the one lacking only the end byte, so a cut
  // inside any field is covered.
  for (size_t n = 0; n < full.size(); ++n) {
    std::string error;
    EXPECT_FALSE(ReadNrbfIntList(Stream(full.begin(), full.begin() + static_cast<long>(n)), error))
        << "accepted " << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(NrbfIntList, RejectsOtherRecordsTypesAndShapes) {
  // Offsets in the golden stream: header 17 bytes, record type, object id, name length, name.
  constexpr size_t kName = 17 + 1 + 4 + 1;
  // Skips the name, the 4-byte member count and three length-prefixed member names: 23 + 126 + 4 +
  // 7 + 6 + 9 = 175, the byte holding the type of _items. A change to the golden layout must be
  // carried over here.
  constexpr size_t kItemsType = kName + 126 + 4 + (1 + 6) + (1 + 5) + (1 + 8);
  Stream otherClass = Golden();
  otherClass[kName] = 'X';  // "Xystem.Collections.Generic.List`1[[...]]"
  Stream classWithLibrary = Golden();
  // Offset 17 is the first byte after the header, the record type.
  classWithLibrary[17] = 0x05;  // ClassWithMembersAndTypes: a class from another library
  const Stream golden = Golden();
  // Slips a library record between the header and the class record, leaving the rest as it was.
  const Stream libraryFirst = Cat({Hex("00 01000000 ffffffff 01000000 00000000 0c 03000000 01"),
                                   Text("A"), Stream(golden.begin() + 17, golden.end())});
  Stream memberArray = Golden();
  memberArray[kItemsType] = 0x06;  // _items as an object array
  // Each entry departs from the golden stream in one respect. In the over-long array, ffffff7f
  // reads as 2147483647 elements with only 8 bytes of them present, so the length has to be
  // checked against the stream; feffffff reads as -2.
  const struct Case { const char* what; Stream stream; } cases[] = {
      {"other type name", otherClass},
      {"class from a library", classWithLibrary},
      {"library record", libraryFirst},
      {"member of another kind", memberArray},
      {"trailing byte", Cat({Golden(), Hex("00")})},
      {"size beyond the array", Golden("0f 02000000 01000000 08 05000000", "09 02000000 02000000 00000000")},
      {"negative size", Golden("0f 02000000 02000000 08 05000000 ffffffff", "09 02000000 ffffffff 00000000")},
      {"array longer than the stream", Golden("0f 02000000 ffffff7f 08 05000000 ffffffff")},
      {"negative array length", Golden("0f 02000000 feffffff 08 05000000 ffffffff")},
      {"other array id", Golden("0f 03000000 02000000 08 05000000 ffffffff")},
      {"array of another element type", Golden("0f 02000000 02000000 09 05000000 ffffffff")},
      {"null items", Golden("0f 02000000 02000000 08 05000000 ffffffff", "0a 02000000 00000000 00000000")},
      {"reference to itself", Golden("0f 01000000 02000000 08 05000000 ffffffff", "09 01000000 02000000 00000000")},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadNrbfIntList(c.stream, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace gyre
