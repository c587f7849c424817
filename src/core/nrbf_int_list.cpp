/*
 * Turns a list of 32-bit ints into a .NET binary stream and back. Writer appends to a growing byte
 * buffer, and Reader walks a borrowed span with a position that only moves forward; both use
 * little-endian ints and length-prefixed strings. WriteNrbfIntList and ReadNrbfIntList go through
 * the same sequence of fields, so a change to one needs the matching change in the other. The
 * first mismatch ends the read and leaves its reason in the error string.
 */
#include "core/nrbf_int_list.h"

#include <string_view>

namespace gyre {

namespace {

// Record types and enumerations of the format used by a List<int>.
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr std::uint8_t kMemberReference = 9;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kArraySinglePrimitive = 15;
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kBinaryTypePrimitiveArray = 7;
constexpr std::uint8_t kPrimitiveInt32 = 8;

// Object ids the writer gives the list and its array. The reader does not insist on these numbers,
// only that the ids it finds agree with each other.
constexpr std::int32_t kListId = 1;
constexpr std::int32_t kArrayId = 2;
constexpr const char* kMembers[] = {"_items", "_size", "_version"};

class Writer {
 public:
  void Byte(std::uint8_t b) { out.push_back(b); }
  void Int32(std::int32_t v) {
    // Shifting the unsigned form keeps negative values well defined: -1 gives FF FF FF FF, and 258
    // gives 02 01 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // Length prefix: 7 bits per byte, low groups first, high bit set on all but the last.
  void String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // The loop runs at least once, so an empty string still gets its length byte 0. A length of
    // 300 gives AC 02: the low seven bits 2C with the high bit set, then 300 >> 7 = 2.
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      out.push_back(b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
  }
  std::vector<std::uint8_t> out;
};

// Holds a view, not a copy, so the bytes must outlive the reader. A failed read returns false, and
// callers stop there instead of trying again.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  bool Byte(std::uint8_t& b) {
    if (pos_ >= in_.size()) return false;
    b = in_[pos_++];
    return true;
  }
  bool Int32(std::int32_t& v) {
    // pos_ never passes the end, so this subtraction cannot wrap around, while pos_ + 4 is never
    // formed before the check.
    if (in_.size() - pos_ < 4) return false;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool String(std::string& s) {
    std::uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      // Shifts run 0, 7, 14, 21, 28, so a length prefix may take five bytes; a sixth would shift
      // past the 32 bits of n.
      if (shift > 28 || !Byte(b)) return false;
      n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // The claimed length is compared with the bytes left before the copy, so a huge prefix fails
    // here without an allocation.
    if (n > in_.size() - pos_) return false;
    s.assign(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  std::size_t Remaining() const { return in_.size() - pos_; }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
};

// Reads one byte and checks it; `what` names the field for the error.
bool Expect(Reader& r, std::uint8_t want, const char* what, std::string& error) {
  std::uint8_t b = 0;
  if (!r.Byte(b)) {
    error = std::string("stream ends before ") + what;
    return false;
  }
  if (b != want) {
    error = std::string("unexpected ") + what + " " + std::to_string(b);
    return false;
  }
  return true;
}

bool ExpectInt(Reader& r, std::int32_t want, const char* what, std::string& error) {
  std::int32_t v = 0;
  if (!r.Int32(v)) {
    error = std::string("stream ends before ") + what;
    return false;
  }
  if (v != want) {
    error = std::string("unexpected ") + what + " " + std::to_string(v);
    return false;
  }
  return true;
}

// Compares the whole string, so a longer or shorter name is refused too. The error leaves out the
// text found, unlike the number checks, which print the value.
bool ExpectString(Reader& r, std::string_view want, const char* what, std::string& error) {
  std::string s;
  if (!r.String(s)) {
    error = std::string("stream ends inside ") + what;
    return false;
  }
  if (s != want) {
    error = std::string("unexpected ") + what + " (only List<int> is accepted)";
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> WriteNrbfIntList(const std::vector<std::int32_t>& values) {
  const auto count = static_cast<std::int32_t>(values.size());
  Writer w;
  w.Byte(kSerializedStreamHeader);
  w.Int32(kListId);  // root id
  w.Int32(-1);       // header id
  w.Int32(1);        // major version
  w.Int32(0);        // minor version

  w.Byte(kSystemClassWithMembersAndTypes);
  w.Int32(kListId);
  w.String(kNrbfIntListClassName);
  // Must equal the number of entries in kMembers, since the names follow without any end mark.
  w.Int32(3);
  for (const char* m : kMembers) w.String(m);
  // Types come as two runs: first the kind of each of the three members, then the primitive type
  // behind each kind. The first Int32 is thus the element type of _items, the other two the types
  // of _size and _version.
  w.Byte(kBinaryTypePrimitiveArray);
  w.Byte(kBinaryTypePrimitive);
  w.Byte(kBinaryTypePrimitive);
  w.Byte(kPrimitiveInt32);
  w.Byte(kPrimitiveInt32);
  w.Byte(kPrimitiveInt32);
  // The array is only referred to here; its contents follow as a separate record with the same id.
  w.Byte(kMemberReference);
  w.Int32(kArrayId);
  w.Int32(count);  // _size
  w.Int32(0);      // _version

  w.Byte(kArraySinglePrimitive);
  w.Int32(kArrayId);
  w.Int32(count);
  w.Byte(kPrimitiveInt32);
  for (std::int32_t v : values) w.Int32(v);

  w.Byte(kMessageEnd);
  // The explicit move is needed because out is a member of w, which a plain return would copy.
  return std::move(w.out);
}

std::optional<std::vector<std::int32_t>> ReadNrbfIntList(std::span<const std::uint8_t> stream,
                                                         std::string& error) {
  Reader r(stream);
  std::int32_t rootId = 0;
  if (!Expect(r, kSerializedStreamHeader, "record type", error)) return std::nullopt;
  // Any nonzero root id is accepted and remembered, because the class record must carry the same
  // one.
  if (!r.Int32(rootId) || rootId == 0) {
    error = "bad root id";
    return std::nullopt;
  }
  if (!ExpectInt(r, -1, "header id", error) || !ExpectInt(r, 1, "major version", error) ||
      !ExpectInt(r, 0, "minor version", error))
    return std::nullopt;

  if (!Expect(r, kSystemClassWithMembersAndTypes, "record type", error)) return std::nullopt;
  if (!ExpectInt(r, rootId, "object id", error)) return std::nullopt;
  if (!ExpectString(r, kNrbfIntListClassName, "class name", error)) return std::nullopt;
  if (!ExpectInt(r, 3, "member count", error)) return std::nullopt;
  for (const char* m : kMembers)
    if (!ExpectString(r, m, "member name", error)) return std::nullopt;
  if (!Expect(r, kBinaryTypePrimitiveArray, "member type", error) ||
      !Expect(r, kBinaryTypePrimitive, "member type", error) ||
      !Expect(r, kBinaryTypePrimitive, "member type", error) ||
      !Expect(r, kPrimitiveInt32, "primitive type", error) ||
      !Expect(r, kPrimitiveInt32, "primitive type", error) ||
      !Expect(r, kPrimitiveInt32, "primitive type", error))
    return std::nullopt;

  // The version is read only to step over its four bytes; its value is neither checked nor kept.
  std::int32_t itemsRef = 0, size = 0, version = 0;
  if (!Expect(r, kMemberReference, "record type", error)) return std::nullopt;
  if (!r.Int32(itemsRef) || !r.Int32(size) || !r.Int32(version)) {
    error = "stream ends inside the list's members";
    return std::nullopt;
  }
  // The array needs an id of its own: 0 and the list's own id are refused before the array record
  // is looked at.
  if (itemsRef == rootId || itemsRef == 0) {
    error = "bad array reference";
    return std::nullopt;
  }

  if (!Expect(r, kArraySinglePrimitive, "record type", error)) return std::nullopt;
  if (!ExpectInt(r, itemsRef, "array id", error)) return std::nullopt;
  std::int32_t length = 0;
  if (!r.Int32(length)) {
    error = "stream ends before the array length";
    return std::nullopt;
  }
  if (!Expect(r, kPrimitiveInt32, "array element type", error)) return std::nullopt;
  // The length is checked against the bytes present before anything is allocated.
  if (length < 0 || static_cast<std::size_t>(length) > r.Remaining() / 4) {
    error = "array length " + std::to_string(length) + " does not fit the stream";
    return std::nullopt;
  }
  // The array is the list's capacity, so it may be longer than the list but not shorter.
  if (size < 0 || size > length) {
    error = "list size " + std::to_string(size) + " outside its array";
    return std::nullopt;
  }
  // All slots are read, even unused ones, to bring the reader to the end marker; the resize then
  // drops the spare ones. With length 4 and size 3, four ints are read and the first three are
  // kept. The results of Int32 can be ignored since the length was checked against the remaining
  // bytes.
  std::vector<std::int32_t> values(static_cast<std::size_t>(length));
  for (std::int32_t& v : values) r.Int32(v);
  values.resize(static_cast<std::size_t>(size));

  if (!Expect(r, kMessageEnd, "record type", error)) return std::nullopt;
  if (r.Remaining() != 0) {
    error = "bytes after the end of the stream";
    return std::nullopt;
  }
  // Clears what an earlier failed call may have left in the caller's string.
  error.clear();
  return values;
}

}  // namespace gyre
