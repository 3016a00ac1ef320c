/*
 * Loads binary ROI lists of several versions and checks which fields each version carries, how
 * stored coordinates become points and what is refused. CSroiBytes composes the bytes of a file
 * field by field and hands them to CRoiList::Load through a memory file. Its minor version decides
 * the layout of the records, so the version given at the start must suit the header a test then
 * writes by hand. The last tests go the other way and check that what WriteBinary writes reads
 * back equal, and that a failed write is reported.
 */
#include "core/roi/RoiList.h"

#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace qor::reduce {
namespace {

// Builds "SROI" files of any version, field by field.
class CSroiBytes
{
public:
  // Starts the file with its four-byte mark and the two version bytes. The minor version is kept
  // because the record functions choose their fields by it.
  CSroiBytes(uint8_t major, uint8_t minor) : m_major(major), m_minor(minor)
  {
    Bytes("SROI", 4);
    U8(major);
    U8(minor);
  }

  // Appends the value's bytes as they lie in memory, so the width of T is the width in the file.
  // The wrappers below fix that width; a bare literal passed to Put could silently write a
  // different one.
  template <class T>
  CSroiBytes& Put(T v)
  {
    return Bytes(&v, sizeof v);
  }
  CSroiBytes& U8(uint8_t v) { return Put(v); }
  CSroiBytes& U32(uint32_t v) { return Put(v); }
  CSroiBytes& I32(int32_t v) { return Put(v); }
  CSroiBytes& F64(double v) { return Put(v); }
  CSroiBytes& Bytes(const void* p, std::size_t n)
  {
    const auto* b = static_cast<const uint8_t*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
    return *this;
  }
  // The name field is always 128 bytes: shorter names are padded with zeros, longer ones are cut.
  // A name of exactly 128 bytes has no zero at its end.
  CSroiBytes& Name(const std::string& name)
  {
    std::string field = name;
    field.resize(128, '\0');
    return Bytes(field.data(), 128);
  }

  // A version 1 record of the given type and stored vertices.
  CSroiBytes& Record1(const std::string& name, uint32_t type, const std::vector<SRoiPoint>& stored, double lower = 1.0,
                      double upper = 2.0)
  {
    Name(name).U8(1).U32(uint32_t(ENamePos::Right));
    // From 1.4 on each record carries its own reference size, here 320 by 240.
    if (m_minor >= 4)
      U32(320).U32(240);
    U32(uint32_t(stored.size()));
    for (const SRoiPoint& p : stored)
      F64(p.x).F64(p.y);
    U32(0x445566);
    if (m_minor >= 5)
      I32(4);
    // The fixed values that the loading test looks for again: emissivity 0.9 in use, distance 3.5,
    // lower bound on, upper bound off, colours 10 and 250.
    U32(type).U8(1).F64(0.9).U8(0).F64(3.5).F64(0.0).U32(0).U8(1).U8(0).U8(10).U8(250);
    // Version 1.0 stores one pair of bounds; later ones store eight, one per unit. Adding u makes
    // each pair different, so a mix-up of units shows: with the defaults, unit 3 has the lower
    // bound 4 and unit 7 the upper bound 9.
    if (m_minor == 0) {
      F64(lower).F64(upper);
    } else {
      for (int u = 0; u < 8; ++u)
        F64(lower + u).F64(upper + u);
    }
    if (m_minor >= 2)
      F64(0.2).F64(0.8);
    return *this;
  }

  // A version 0 record: a rectangle of integer edges.
  CSroiBytes& Record0(const std::string& name, uint32_t type, int32_t top, int32_t left, int32_t bottom, int32_t right)
  {
    // The edges come in the order top, left, bottom, right, unlike SRoiBounds, which starts with
    // left.
    Name(name).U8(0).U32(1).I32(top).I32(left).I32(bottom).I32(right).U32(0x0000FF).U32(type).F64(0.5);
    if (m_minor >= 1)
      U8(1).F64(7.0);
    return *this;
  }

  bool LoadInto(CRoiList& list) const
  {
    CMemFile file;
    file.Write(m_bytes.data(), uint32_t(m_bytes.size()));
    // Writing leaves the position at the end, and Load reads from the current position.
    file.Rewind();
    return list.Load(&file);
  }

  // Open to the tests so that they can cut a finished file short.
  std::vector<uint8_t> m_bytes;

private:
  uint8_t m_major, m_minor;
};

TEST(RoiListBinary, Version0Rectangles)
{
  for (uint8_t minor : {0, 1, 2}) {
    CSroiBytes file(0, minor);
    file.U32(1).Record0("old", uint32_t(ERoiType::Rect), 10, 20, 30, 40);
    CRoiList list;
    list.SetImageSize(100, 100);
    ASSERT_TRUE(file.LoadInto(list)) << int(minor);
    const SRoi& roi = *list.GetRoi(1);
    // Left and top move in by one while right and bottom stay: left 20 and top 10 become 21 and
    // 11, right 40 and bottom 30 are kept.
    EXPECT_EQ(roi.points, (std::vector<SRoiPoint>{{21, 11}, {40, 11}, {40, 30}, {21, 30}}));
    EXPECT_EQ(roi.emissivity, 0.5);
    EXPECT_EQ(roi.useDistance, minor >= 1);
    // Version 0.0 has no distance in its records, so the ROI keeps its default of 1 and doesn't
    // use it.
    EXPECT_EQ(roi.distance, minor >= 1 ? 7.0 : 1.0);
    EXPECT_EQ(roi.imageWidth, 100); // the list's size
    for (bool stale : roi.isothermValueStale)
      EXPECT_FALSE(stale);
  }
}

TEST(RoiListBinary, Version1OffsetsAndRectangles)
{
  const std::vector<SRoiPoint> stored = {{11, 21}, {41, 21}, {41, 61}, {11, 61}};
  CSroiBytes file(1, 5);
  // The 1.5 header: reference size, the image ROI's colour and palette index, then the number of
  // records.
  file.U32(640).U32(480).U32(0x00AABB).I32(6).U32(2);
  file.Record1("rect", uint32_t(ERoiType::Rect), stored).Record1("poly", uint32_t(ERoiType::Polygon), stored);
  CRoiList list;
  list.SetImageSize(320, 240);
  ASSERT_TRUE(file.LoadInto(list));
  ASSERT_EQ(list.GetRoiCount(), 3u);
  EXPECT_EQ(list.GetImageRoi()->color, 0x00AABBu);
  EXPECT_EQ(list.GetImageRoi()->paletteIndex, 6);
  const SRoi& rect = *list.GetRoi(1);
  // Rectangles keep left and top but lose one at right and bottom, so 41 becomes 40 and 61 becomes
  // 60.
  EXPECT_EQ(rect.points, (std::vector<SRoiPoint>{{11, 21}, {40, 21}, {40, 60}, {11, 60}}));
  // Other shapes lose one on every coordinate, so the same stored vertices give a different
  // outline.
  EXPECT_EQ(list.GetRoi(2)->points, (std::vector<SRoiPoint>{{10, 20}, {40, 20}, {40, 60}, {10, 60}}));
  EXPECT_EQ(rect.name, "rect");
  EXPECT_EQ(rect.namePos, ENamePos::Right);
  // The size comes from the record, not from the header's 640.
  EXPECT_EQ(rect.imageWidth, 320);
  EXPECT_EQ(rect.color, 0x445566u);
  EXPECT_EQ(rect.paletteIndex, 4);
  EXPECT_TRUE(rect.useEmissivity);
  EXPECT_EQ(rect.emissivity, 0.9);
  EXPECT_EQ(rect.distance, 3.5);
  EXPECT_EQ(rect.trackMode, ETrackMode::ByColor);
  EXPECT_TRUE(rect.useMin);
  EXPECT_FALSE(rect.useMax);
  EXPECT_EQ(rect.minColor, 10);
  EXPECT_EQ(rect.maxColor, 250);
  EXPECT_EQ(rect.isothermMin[3], 4.0);
  EXPECT_EQ(rect.isothermMax[7], 9.0);
  EXPECT_EQ(rect.minValueScaled, 0.2);
  EXPECT_TRUE(rect.HasMask());
}

TEST(RoiListBinary, OlderVersion1Layouts)
{
  // 1.0: one pair of bounds for all units, no palette index, no fractions,
  // the reference size of the list; 1.3: the header's size.
  CSroiBytes v10(1, 0);
  // The 1.0 header holds nothing but the number of records.
  v10.U32(1).Record1("a", uint32_t(ERoiType::Cursor), {{5, 6}}, 30, 40);
  CRoiList list;
  list.SetImageSize(64, 48);
  ASSERT_TRUE(v10.LoadInto(list));
  const SRoi& a = *list.GetRoi(1);
  for (int u = 0; u < 8; ++u) {
    EXPECT_EQ(a.isothermMin[std::size_t(u)], 30.0);
    EXPECT_EQ(a.isothermMax[std::size_t(u)], 40.0);
    EXPECT_FALSE(a.isothermValueStale[std::size_t(u)]);
  }
  EXPECT_EQ(a.paletteIndex, -1);
  EXPECT_EQ(a.minValueScaled, 0.1);
  EXPECT_EQ(a.imageWidth, 64);
  // The stored (5, 6) less one is (4, 5). The reference size is the list's own, so no scaling
  // follows.
  EXPECT_EQ(a.currentPoints, (std::vector<SRoiPoint>{{4, 5}}));

  CSroiBytes v13(1, 3);
  v13.U32(128).U32(96).U32(1).Record1("b", uint32_t(ERoiType::Cursor), {{5, 7}});
  // Loading adds to the list instead of replacing it, so this ROI gets index 2.
  ASSERT_TRUE(v13.LoadInto(list));
  const SRoi& b = *list.GetRoi(2);
  EXPECT_EQ(b.imageWidth, 128);
  // The stored (5, 7) becomes (4, 6), and the width ratio 64 / 128 halves it to (2, 3).
  EXPECT_EQ(b.currentPoints, (std::vector<SRoiPoint>{{2, 3}})); // scaled to 64 x 48
}

TEST(RoiListBinary, Refusals)
{
  // Each pair lies just past a version that loads elsewhere in these tests, or has a newer major
  // number.
  const std::pair<uint8_t, uint8_t> refused[] = {{0, 3}, {1, 6}, {2, 0}};
  for (const auto& [major, minor] : refused) {
    CSroiBytes file(major, minor);
    file.U32(640).U32(480).U32(0).I32(0).U32(0);
    CRoiList list;
    EXPECT_FALSE(file.LoadInto(list)) << int(major) << "." << int(minor);
  }
  CSroiBytes tooMany(1, 5);
  // The header is complete and only the count of 257 is too high. The colour 0x123456 has been
  // read by then, but must not be applied.
  tooMany.U32(640).U32(480).U32(0x123456).I32(2).U32(257);
  CRoiList list;
  EXPECT_FALSE(tooMany.LoadInto(list));
  // A refused file leaves the image ROI's colour too.
  EXPECT_EQ(list.GetImageRoi()->color, 0x808080u);
  EXPECT_EQ(list.GetImageRoi()->paletteIndex, -1);
  EXPECT_EQ(list.GetRoiCount(), 1u);

  CSroiBytes empty(1, 2);
  // No records at all is a valid file, unlike a damaged one: Load succeeds and adds nothing.
  empty.U32(0);
  EXPECT_TRUE(empty.LoadInto(list));
  EXPECT_EQ(list.GetRoiCount(), 1u);
}

TEST(RoiListBinary, DamagedRecords)
{
  // A stream ending inside the second record adds no ROI at all.
  CSroiBytes cut(1, 5);
  cut.U32(64).U32(48).U32(0).I32(0).U32(2).Record1("a", 0, {{1, 1}}).Record1("b", 0, {{1, 1}});
  // The record ends in two doubles of eight bytes, so nine bytes less removes the last one and
  // breaks the one before it. The intact first record must not be added either.
  cut.m_bytes.resize(cut.m_bytes.size() - 9);
  CRoiList list;
  EXPECT_FALSE(cut.LoadInto(list));
  EXPECT_EQ(list.GetRoiCount(), 1u);

  // A vertex count beyond the bytes is refused before anything is allocated.
  CSroiBytes huge(1, 5);
  // The count claims 0x10000000 vertices of 16 bytes each, which would take 4 GiB.
  huge.U32(64).U32(48).U32(0).I32(0).U32(1).Name("h").U8(1).U32(0).U32(64).U32(48).U32(0x10000000);
  EXPECT_FALSE(huge.LoadInto(list));

  // Unusable vertices drop their ROI; the others load, clamped.
  const double inf = std::numeric_limits<double>::infinity();
  CSroiBytes odd(1, 5);
  odd.U32(64).U32(48).U32(0).I32(0).U32(2);
  odd.Record1("nan", uint32_t(ERoiType::Polygon), {{1, 1}, {std::nan(""), 2}, {3, 3}});
  odd.Record1("far", uint32_t(ERoiType::Polygon), {{1e12, -inf}});
  // One unusable coordinate drops the whole ROI, not just its vertex. Load still succeeds, because
  // the records could be read to the end.
  EXPECT_TRUE(odd.LoadInto(list));
  EXPECT_EQ(list.GetRoiCount(), 1u);
  CSroiBytes far(1, 5);
  far.U32(64).U32(48).U32(0).I32(0).U32(1).Record1("far", uint32_t(ERoiType::Polygon), {{1e12, -1e12}});
  EXPECT_TRUE(far.LoadInto(list));
  ASSERT_EQ(list.GetRoiCount(), 2u);
  // Large but finite coordinates are kept and clamped to the limit on either side.
  EXPECT_EQ(list.GetRoi(1)->points[0], (SRoiPoint{CRoiList::kMaxCoordinate, -CRoiList::kMaxCoordinate}));

  // A name filling all 128 bytes.
  const std::string full(128, 'n');
  CSroiBytes named(1, 5);
  named.U32(64).U32(48).U32(0).I32(0).U32(1).Record1(full, 3, {{1, 1}});
  CRoiList fresh;
  ASSERT_TRUE(named.LoadInto(fresh));
  // With no zero in the field, the reader has to stop at 128 bytes by itself.
  EXPECT_EQ(fresh.GetRoi(1)->name, full);
}

TEST(RoiListBinary, WrittenFilesReadBackEqual)
{
  for (const auto& [w, h] : {std::pair<uint16_t, uint16_t>{640, 480}, std::pair<uint16_t, uint16_t>{160, 120}}) {
    CRoiList list;
    list.SetImageSize(w, h);
    list.GetImageRoi()->color = 0x010203;
    list.GetImageRoi()->paletteIndex = 5;
    const SRoiPtr rect = list.AddRectRoi(SRoiBounds(10, 20, 40.5, 60));
    rect->name = std::string(130, 'x'); // cut to 128 bytes
    list.AddEllipseRoi(SRoiBounds(1, 2, 30, 9));
    // Reading shifts the stored coordinates, so writing has to shift them the other way. The
    // fractions used here are exact in binary, and the points can be compared for equality.
    const SRoiPtr poly = list.AddNewRoi(ERoiType::Polygon, {{3, 4}, {20.25, 4}, {20.25, 30}, {3, 30}}, nullptr);
    poly->useEmissivity = true;
    poly->emissivity = 0.75;
    SetIsotherm(*poly, UnitCounts, ETempType::Celsius, true, 100, false, 300, false);
    poly->isothermValueStale.fill(false);
    list.AddLineRoi({0, 0}, {5.5, 9});

    CMemFile file;
    ASSERT_TRUE(list.WriteBinary(&file));
    file.Rewind();
    CRoiList read;
    // The reading list needs the same image size, or the current points and mask bounds would be
    // rescaled and differ.
    read.SetImageSize(w, h);
    ASSERT_TRUE(read.Load(&file));
    ASSERT_EQ(read.GetRoiCount(), list.GetRoiCount());
    EXPECT_EQ(read.GetImageRoi()->color, 0x010203u);
    EXPECT_EQ(read.GetImageRoi()->paletteIndex, 5);
    EXPECT_EQ(read.GetRoi(1)->name, std::string(128, 'x'));
    // Starts at 1 because the image ROI was compared above.
    for (uint32_t i = 1; i < list.GetRoiCount(); ++i) {
      const SRoi &a = *list.GetRoi(i), &b = *read.GetRoi(i);
      EXPECT_EQ(b.type, a.type) << i;
      EXPECT_EQ(b.points, a.points) << i;
      EXPECT_EQ(b.currentPoints, a.currentPoints) << i;
      EXPECT_EQ(b.imageWidth, a.imageWidth) << i;
      EXPECT_EQ(b.emissivity, a.emissivity) << i;
      EXPECT_EQ(b.useEmissivity, a.useEmissivity) << i;
      EXPECT_EQ(b.isothermMin, a.isothermMin) << i;
      EXPECT_EQ(b.isothermMax, a.isothermMax) << i;
      EXPECT_EQ(b.maskBounds, a.maskBounds) << i;
    }
  }
}

TEST(RoiListBinary, FailedWritesAreReported)
{
  CRoiList list;
  list.AddRectRoi(SRoiBounds(1, 1, 4, 4));
  uint8_t small[40] = {};
  CMemFile file;
  file.Attach(small, sizeof small, false);
  // Without this the file could grow past the array. Forty bytes can't hold even the 128-byte name
  // of one record, so the write has to fail.
  file.SetGrowable(false);
  EXPECT_FALSE(list.WriteBinary(&file));
}

} // namespace
} // namespace qor::reduce
