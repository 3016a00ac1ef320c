// The fusion record and the visible-image object: construction, the pixel
// block's stored form and its checks against damaged records.

#include "core/pixels/PixelFormat.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

// Two kinds of object are checked: a fusion record that lives in memory as a byte block with
// accessors and refuses the file calls, and an image that is stored as a header of at least 32
// bytes followed by its pixels. Image tests either write an object and read the bytes back, or
// feed Read with bytes assembled by hand, which can be made inconsistent. Read takes over the
// geometry before it has accepted the pixels, so a refused record may leave a new size without a
// buffer. Several checks exist to keep geometry and buffer in agreement in that state.
std::shared_ptr<CVisualPixelDataReduceObject> NewVisual()
{
  return CVisualPixelDataReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

// Builds a stored image with header size at offset 0, kind at 4, width at 8, height at 10, format
// at 12 and byte count at 28, 32 bytes in all. The announced byte count and the pixel bytes really
// appended are separate arguments, so a test can make them disagree.
Bytes Record(uint32_t headerSize, uint16_t width, uint16_t height, const SGuid& format, uint32_t byteCount,
             std::size_t pixelBytes, int32_t kind = 5)
{
  Bytes bytes;
  Append(bytes, headerSize);
  Append(bytes, kind);
  Append(bytes, width);
  Append(bytes, height);
  AppendRaw(bytes, &format, sizeof(format));
  Append(bytes, byteCount);
  // Works in both directions: a header size of 40 adds 8 filler bytes, and 31 cuts off the last
  // byte of the byte count.
  bytes.resize(headerSize, 0xEE);
  // Pixel i holds i * 7 modulo 256, so its position can be recognised after reading.
  for (std::size_t i = 0; i < pixelBytes; ++i)
    bytes.push_back(static_cast<uint8_t>(i * 7));
  return bytes;
}

TEST(Fusion, ConstructionResetAndClone)
{
  const auto fusion = CFusionReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
  ASSERT_TRUE(fusion);
  EXPECT_EQ(GuidToString(fusion->GetTypeId()), "{4731768C-73A3-4948-A921-5EF39FD1ABD8}");
  EXPECT_STREQ(fusion->GetName(), "Fusion");
  EXPECT_FALSE(fusion->valid);
  EXPECT_FALSE(fusion->IsValid(0));
  EXPECT_EQ(fusion->GetScale(), 1.0f);
  float trailer = 0;
  // The record is a plain byte block, so the float at bytes 68 to 71 is copied out instead of
  // being read through a cast pointer, which would break the aliasing rules.
  std::memcpy(&trailer, fusion->record.data() + 68, 4);
  EXPECT_EQ(trailer, 2.0f);
  EXPECT_EQ(fusion->record[72], 0);

  fusion->SetOffsetX(-12);
  fusion->SetLevel(3000);
  fusion->SetSpan(400);
  fusion->record[20] = 0x5A; // not interpreted, carried
  fusion->stream = 2;
  const auto clone = std::dynamic_pointer_cast<CFusionReduceObject>(fusion->Clone());
  ASSERT_TRUE(clone);
  // Comparing the whole block also covers bytes that have no accessor, such as byte 20 set above.
  EXPECT_EQ(clone->record, fusion->record);
  EXPECT_EQ(clone->GetOffsetX(), -12);
  EXPECT_EQ(clone->stream, 2);

  fusion->Reset();
  // Reset turns valid on although construction leaves it off, and IsValid still answers false, so
  // the two must not be used in place of each other.
  EXPECT_TRUE(fusion->valid);
  EXPECT_FALSE(fusion->IsValid(0));
  EXPECT_EQ(fusion->record, CFusionReduceObject::DefaultRecord());

  CMemFile file;
  uint32_t crc = 0;
  uint64_t size = 0;
  EXPECT_FALSE(fusion->Write(file, 0));
  EXPECT_FALSE(fusion->Read(file, 0x10000, 0));
  EXPECT_FALSE(fusion->CalcCrc32(crc, size, 0));
}

TEST(VisualPixelData, WriteAndReadRgbImage)
{
  const auto visual = NewVisual();
  EXPECT_EQ(GuidToString(visual->GetTypeId()), "{AD995914-47A1-4DCD-829C-CB1AAFC595DA}");
  std::vector<uint8_t> pixels(640 * 480 * 3);
  // The values wrap after 255, giving a repeating ramp over the 921600 bytes.
  std::iota(pixels.begin(), pixels.end(), uint8_t{0});
  ASSERT_TRUE(visual->SetImage(EElementType::RGB24, 640, 480, pixels.data()));
  visual->dataKind = 3;
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    const Bytes bytes = Written(*visual, 0, swap);
    ASSERT_EQ(bytes.size(), 32u + 921600u);
    // The offsets are checked in the unswapped order only; the swapped form is covered by its size
    // and by the round trip.
    if (!swap) {
      EXPECT_EQ(Get<uint32_t>(bytes, 0), 32u);
      EXPECT_EQ(Get<uint16_t>(bytes, 8), 640);
      EXPECT_EQ(Get<uint32_t>(bytes, 28), 921600u);
      EXPECT_EQ(Get<SGuid>(bytes, 12), kPixelFormatRgb24);
    }
    const auto back = NewVisual();
    CMemFile file;
    file.SwapBytes = swap;
    Load(file, bytes);
    ASSERT_TRUE(back->Read(file, 0x10000, 0));
    EXPECT_EQ(back->image.type, EElementType::RGB24);
    EXPECT_EQ(back->image.width, 640u);
    EXPECT_EQ(back->image.stride, 1920u);
    EXPECT_EQ(back->dataKind, 3);
    EXPECT_EQ(std::memcmp(back->image.data, pixels.data(), pixels.size()), 0);
    // Entries 1 and 2 are width and height, and entries 6 and 8 are the last column and row, 640 -
    // 1 = 639 and 480 - 1 = 479. Entries 3 and 4 are left out of the comparison.
    const uint16_t geometry[9] = {3, 640, 480, 0, 0, 0, 639, 0, 479};
    for (int i : {0, 1, 2, 5, 6, 7, 8})
      EXPECT_EQ(back->geometry[i], geometry[i]) << i;
  }
  ExpectCrcOfWrittenForm(*visual);
}

TEST(VisualPixelData, ReadRecords)
{
  struct SCase
  {
    const char* name;
    Bytes bytes;
    uint32_t version;
    bool read;
    // Compared only when the read succeeds, so it has no effect in the refused rows.
    EElementType type;
  };
  const SGuid unknown = MakeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  // The expected byte count is width times height times the bytes per pixel. The 16-bit case gives
  // 4 * 2 * 2 = 16, and an unknown format counts one byte, so 4 * 2 = 8 passes and 9 does not. The
  // huge image would need 65535 * 65535 * 8 bytes, more than a 32-bit count can express, and must
  // be refused.
  const SCase cases[] = {
      {"longer header is skipped", Record(40, 4, 2, kPixelFormatGrayscaleUInt16, 16, 16), 0, true,
       EElementType::UInt16},
      {"unknown format counts one byte", Record(32, 4, 2, unknown, 8, 8), 0x10000, true, EElementType::none},
      {"version above 0x10000", Record(32, 4, 2, unknown, 8, 8), 0x10001, false, EElementType::none},
      {"header below 32", Record(31, 4, 2, unknown, 8, 8), 0, false, EElementType::none},
      {"byte count mismatch", Record(32, 4, 2, unknown, 9, 9), 0, false, EElementType::none},
      {"pixels missing", Record(32, 4, 2, unknown, 8, 5), 0, false, EElementType::none},
      {"huge image, few bytes", Record(32, 65535, 65535, kPixelFormatFlt64, 0, 64), 0, false, EElementType::Flt64},
      {"header cut", Bytes(20, 0), 0, false, EElementType::none},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    Load(file, c.bytes);
    const auto visual = NewVisual();
    EXPECT_EQ(visual->Read(file, c.version, 0), c.read);
    if (c.read) {
      EXPECT_EQ(visual->image.type, c.type);
      EXPECT_EQ(file.Tell(), static_cast<int64_t>(c.bytes.size()));
      // Counting back from the end of the record finds the pixels whatever the header length was.
      EXPECT_EQ(std::memcmp(visual->image.data, c.bytes.data() + c.bytes.size() - visual->image.byteSize,
                            visual->image.byteSize),
                0);
    }
    // A refused record never leaves a buffer that disagrees with the geometry.
    if (!c.read && visual->image.data != nullptr) {
      EXPECT_EQ(visual->image.byteSize, visual->image.stride * visual->image.height);
    }
  }
}

TEST(VisualPixelData, GeometryChangesAndReuse)
{
  const auto visual = NewVisual();
  CMemFile file;
  Load(file, Record(32, 4, 2, kPixelFormatUInt8, 8, 8));
  ASSERT_TRUE(visual->Read(file, 0, 0));
  void* const first = visual->image.data;
  Load(file, Record(32, 4, 2, kPixelFormatUInt8, 8, 8));
  ASSERT_TRUE(visual->Read(file, 0, 0));
  EXPECT_EQ(visual->image.data, first); // same geometry: buffer reused

  // A mismatching record of another geometry: the new geometry, no pixels.
  Load(file, Record(32, 3, 3, kPixelFormatUInt8, 10, 10));
  // The record announces 10 bytes where 3 * 3 = 9 are needed. The buffer of the earlier 4 by 2
  // image holds only 8 bytes, so keeping it beside the new geometry would let later code run past
  // its end.
  EXPECT_FALSE(visual->Read(file, 0, 0));
  EXPECT_EQ(visual->image.width, 3u);
  EXPECT_EQ(visual->image.data, nullptr);
  EXPECT_FALSE(visual->Write(file, 0));
  const auto clone = std::dynamic_pointer_cast<CVisualPixelDataReduceObject>(visual->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->image.data, nullptr);
  // The same geometry arriving whole afterwards gets its pixels.
  Load(file, Record(32, 3, 3, kPixelFormatUInt8, 9, 9));
  ASSERT_TRUE(visual->Read(file, 0, 0));
  ASSERT_NE(visual->image.data, nullptr);
  // The last of the nine pixels, 8 * 7 = 56.
  EXPECT_EQ(static_cast<uint8_t*>(visual->image.data)[8], 56);
}

TEST(VisualPixelData, WriteRefusals)
{
  const uint8_t pixels[16] = {};
  struct SCase
  {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*damage)(TypedImageView&);
  };
  const SCase cases[] = {
      {"two planes", [](TypedImageView& v) { v.planes = 2; }},
      {"stride", [](TypedImageView& v) { v.stride += 1; }},
      {"byte size", [](TypedImageView& v) { v.byteSize -= 1; }},
      {"rgba has no format", [](TypedImageView& v) { v.type = EElementType::RGBA32; }},
      {"width beyond 16 bits",
       [](TypedImageView& v) {
         // One more than the 16-bit width field can hold. Stride and byte size are changed along
         // with it, so the view agrees with itself and only the width can cause the refusal.
         v.width = 65536;
         v.stride = 65536;
         v.byteSize = 65536 * v.height;
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto visual = NewVisual();
    ASSERT_TRUE(visual->SetImage(EElementType::UInt8, 4, 4, pixels));
    TypedImageView saved = visual->image;
    c.damage(visual->image);
    CMemFile file;
    EXPECT_FALSE(visual->Write(file, 0));
    // The refusal has to come before the first byte, so that no partial record ends up in the
    // file.
    EXPECT_EQ(file.GetSize(), 0u);
    // Puts the undamaged view back before the object is destroyed at the end of the pass.
    visual->image = saved;
  }
  const auto visual = NewVisual();
  ASSERT_TRUE(visual->SetImage(EElementType::UInt8, 4, 4, pixels));
  // The full record needs 32 + 16 = 48 bytes, so with room for 40 the header fits and the pixels
  // do not.
  CShortFile shortFile(40);
  EXPECT_FALSE(visual->Write(shortFile, 0));
  // Reset keeps the element type and kind, and the empty image is not written.
  visual->dataKind = 9;
  visual->Reset();
  EXPECT_TRUE(visual->valid);
  EXPECT_EQ(visual->image.type, EElementType::UInt8);
  EXPECT_EQ(visual->dataKind, 9);
  EXPECT_EQ(visual->geometry[1], 0);
  CMemFile file;
  EXPECT_FALSE(visual->Write(file, 0));
}

TEST(VisualPixelData, CloneCopiesPixelsAndVersion)
{
  const auto visual = NewVisual();
  const uint16_t pixels[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(visual->SetImage(EElementType::UInt16, 3, 2, pixels));
  visual->version = 0x10000 + 5;
  visual->frame = 4;
  const auto clone = std::dynamic_pointer_cast<CVisualPixelDataReduceObject>(visual->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->version, visual->version);
  EXPECT_EQ(clone->frame, 4u);
  // The clone must own a separate buffer; the pixel comparison alone would also pass if both
  // objects shared one.
  ASSERT_NE(clone->image.data, visual->image.data);
  EXPECT_EQ(std::memcmp(clone->image.data, pixels, sizeof(pixels)), 0);
  EXPECT_EQ(Written(*clone), Written(*visual));
  const auto empty = std::dynamic_pointer_cast<CVisualPixelDataReduceObject>(NewVisual()->Clone());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->image.data, nullptr);
}

} // namespace
