// Correction maps as one-frame recordings: the frame follows the stored kind,
// the extension only decides the probe.

#include "core/file/norm/NormImagerFile.h"

#include "core/calibration/CorrectionMap.h"
#include "core/file/ImagerFileFactory.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::reduce;
using namespace qor::test;

namespace {

// Takes the element type and the row size from T, so a vector of another type gives a view that
// differs in type. The view points into the vector, whose length is not checked.
template <class T>
TypedImageView ViewOf(std::vector<T>& values, uint64_t width, uint64_t height)
{
  TypedImageView view;
  view.type = kElementTypeOf<T>;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = width * sizeof(T);
  view.byteSize = view.stride * height;
  return view;
}

const std::vector<float> kGain = {1.0f, 1.25f, 0.5f, 2.0f, 1.5f, 0.75f};
// Includes both ends of the int16_t range, which a detour through a narrower or unsigned type
// would damage.
const std::vector<int16_t> kOffset = {-3, 0, 7, -32768, 32767, 12};
const std::vector<uint8_t> kBad = {0, 1, 0, 0, 0, 1};
// Holds the index of the pixel to use instead. The two bad pixels, 1 and 5, point to 0 and 4; the
// good ones point to themselves.
const std::vector<uint32_t> kReplacement = {0, 0, 2, 3, 4, 4};

// Three maps of 3 x 2 under names of the three extensions, plus a gain map
// under a bad-pixel name.
void Maps(CMemoryFileSystem& fs)
{
  EXPECT_TRUE(WriteGainMap(fs, L"/m/Gain.scg", 3, 2, 1, kGain.data()));
  EXPECT_TRUE(WriteOffsetMap(fs, L"/m/Offset.Sco", 3, 2, 1, kOffset.data()));
  EXPECT_TRUE(WriteBadPixelMap(fs, L"/m/Bad.sbp", 3, 2, 1, kBad.data(), kReplacement.data()));
  EXPECT_TRUE(WriteGainMap(fs, L"/m/GainAsBad.SBP", 3, 2, 1, kGain.data()));
}

// Opens one of the maps through the factory and checks the stream, the source info and the values.
// T has to be the C++ type that belongs to `type`, as the view is built from it.
template <class T>
void ExpectFrame(const wchar_t* path, EElementType type, int32_t bits, const std::vector<T>& expected)
{
  SCOPED_TRACE(ToNarrow(path));
  CMemoryFileSystem fs;
  Maps(fs);
  const auto reader = CImagerFileFactory::GetInstance().Open(&fs, path, 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetTypeName(), "Norm");
  IImagerFileStream* stream = reader->GetStream(0);
  EXPECT_EQ(stream->GetPixelType(), type);
  EXPECT_EQ(stream->GetWidth(), 3);
  EXPECT_EQ(stream->GetHeight(), 2);
  EXPECT_EQ(stream->GetFrameCount(), 1u);
  EXPECT_EQ(stream->GetUnit(), UnitCounts);

  CReduceObjectSet set;
  ASSERT_TRUE(reader->FillReduceObjects(set));
  EXPECT_EQ(set.GetCount(), 2u);
  const auto info = GetSourceInfo(set, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->adBits, bits);
  EXPECT_EQ(info->pixelType, type);
  EXPECT_EQ(info->cameraName, "Unknown Camera");
  EXPECT_EQ(info->unit, UnitCounts);

  std::vector<T> values(6);
  // A value other than 0, so that the reset shows.
  uint8_t preset = 7;
  ASSERT_TRUE(stream->ReadFrame(ViewOf(values, 3, 2), 0, preset, set));
  EXPECT_EQ(values, expected);
  EXPECT_EQ(preset, 0);
}

} // namespace

// The bit count goes with the kind too: an offset map of Int16 values reports 15 bits, not 16.
TEST(NormImagerFile, FrameFollowsTheStoredKind)
{
  ExpectFrame<int16_t>(L"/m/Offset.Sco", EElementType::Int16, 15, kOffset);
  ExpectFrame<uint8_t>(L"/m/Bad.sbp", EElementType::UInt8, 8, kBad);
  ExpectFrame<float>(L"/m/Gain.scg", EElementType::Flt32, 32, kGain);
  ExpectFrame<float>(L"/m/GainAsBad.SBP", EElementType::Flt32, 32, kGain);
}

TEST(NormImagerFile, OnlyFrameZeroIntoAMatchingView)
{
  CMemoryFileSystem fs;
  Maps(fs);
  CNormImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/m/Offset.Sco", 0));
  EXPECT_EQ(file.GetFileName(), L"/m/Offset.Sco");
  std::vector<int16_t> values(6);
  CReduceObjectSet set;
  uint8_t preset = 7;
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 3, 2), 1, preset, set));
  // The preset is reset although the read was refused.
  EXPECT_EQ(preset, 0);
  preset = 7;
  EXPECT_FALSE(file.ReadFrameHeader(1, preset, set));
  EXPECT_EQ(preset, 0);
  EXPECT_TRUE(file.ReadFrameHeader(0, preset, set));

  // Same size per value but unsigned: the types must be equal, not merely equally wide.
  std::vector<uint16_t> unsignedValues(6);
  EXPECT_FALSE(file.ReadFrame(ViewOf(unsignedValues, 3, 2), 0, preset, set));
  // 2 x 3 also has six values, so this is refused for its shape and not for its size.
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 2, 3), 0, preset, set));
  TypedImageView planes = ViewOf(values, 3, 2);
  planes.planes = 2;
  EXPECT_FALSE(file.ReadFrame(planes, 0, preset, set));

  file.Close();
  // Closing gives up the map itself, so frame 0 can no longer be read.
  EXPECT_EQ(file.GetMap().GetKind(), ECorrectionMapKind::None);
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 3, 2), 0, preset, set));
}

TEST(NormImagerFile, ProbeNeedsTheExtensionAndALoadingMap)
{
  CMemoryFileSystem fs;
  Maps(fs);
  fs.Put(L"/m/Copy.bin", fs.BytesOf(L"/m/Gain.scg"));
  Bytes version3 = fs.BytesOf(L"/m/Gain.scg");
  // Only the first byte differs from the good gain map, so the refusal can be laid to it. The next
  // copy does the same with the second byte.
  version3[0] = 3;
  fs.Put(L"/m/V3.scg", version3);
  Bytes kind7 = fs.BytesOf(L"/m/Gain.scg");
  kind7[1] = 7;
  fs.Put(L"/m/K7.scg", kind7);
  Bytes truncated = fs.BytesOf(L"/m/Gain.scg");
  truncated.pop_back();
  fs.Put(L"/m/Short.scg", truncated);
  // An empty map loads but has no frame.
  const float none[1] = {0.0f};
  // The map has no pixels, but the call is still given a real array to point at.
  ASSERT_TRUE(WriteGainMap(fs, L"/m/Empty.scg", 0, 5, 0, none));

  EXPECT_TRUE(CNormImagerFile::ProbePath(&fs, L"/m/Gain.scg", 0));
  EXPECT_FALSE(CNormImagerFile::ProbePath(&fs, L"/m/Copy.bin", 0));
  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
  for (const wchar_t* path : {L"/m/Copy.bin", L"/m/V3.scg", L"/m/K7.scg", L"/m/Short.scg", L"/m/Missing.scg"}) {
    SCOPED_TRACE(ToNarrow(path));
    EXPECT_EQ(factory.Open(&fs, path, 0), nullptr);
    CNormImagerFile file;
    // Copy.bin holds a sound gain map and is turned away by the probe for its extension. The
    // direct open is therefore expected to fail just for the others.
    if (std::wstring(path) != L"/m/Copy.bin") {
      EXPECT_FALSE(file.Open(&fs, path, 0));
    }
  }
  CNormImagerFile empty;
  EXPECT_FALSE(empty.Open(&fs, L"/m/Empty.scg", 0));

  std::vector<std::string> names;
  factory.GetNames(names);
  const auto mat = std::find(names.begin(), names.end(), "MAT");
  ASSERT_NE(mat, names.end());
  // Makes sure there is an entry after "MAT" before it is dereferenced. The list has to name
  // "Norm" directly behind it.
  ASSERT_NE(mat + 1, names.end());
  EXPECT_EQ(*(mat + 1), "Norm");
}
