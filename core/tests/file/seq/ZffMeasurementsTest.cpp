// Measurement objects of a SEQ-ZFF frame block turned into ROIs: every shape
// in both byte orders, isotherm values, short headers and shapes, and walks
// that a hostile entry sends in circles or out of the entry.

#include "core/file/seq/ZffMeasurements.h"

#include "core/io/MemFile.h"
#include "core/roi/RoiList.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qor::file::test;
using qor::reduce::CRoiList;
using qor::reduce::ERoiType;
using qor::reduce::EValueUnit;
using qor::reduce::SRoiPoint;
using Points = std::vector<SRoiPoint>;

// The image size handed to the reader, which copies it into the list and its ROIs. It does not
// clip points: a line starting at x = -3 and a polygon corner at y = -40 come back unchanged.
constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 240;

// Takes raw entry bytes so that tests can cut or extend them first. The reader is given no
// separate length, so the end of the file is the end of the entry. The rewind is needed because
// writing leaves the position behind the data.
CRoiList ReadEntry(const Bytes& data)
{
  qor::CMemFile file;
  file.Write(data.data(), static_cast<uint32_t>(data.size()));
  file.Rewind();
  CRoiList list;
  qor::file::ReadZffMeasurementObjects(file, kWidth, kHeight, list);
  return list;
}

CRoiList Read(const std::vector<SZffMeasurementObject>& objects, const SZffMeasurementOptions& options = {})
{
  return ReadEntry(MakeMeasurementEntry(objects, options).data);
}

// Starts at index 1 because the reader puts the ROI of the whole image first. An entry without
// usable objects therefore gives an empty result.
std::vector<std::string> Names(const CRoiList& list)
{
  std::vector<std::string> names;
  for (std::size_t i = 1; i < list.rois.size(); ++i)
    names.push_back(list.rois[i]->name);
  return names;
}

// Isotherm limits are passed as 32-bit words, so a temperature goes in as its float pattern:
// 310.0f is 0x439B0000.
uint32_t Bits(float value)
{
  return std::bit_cast<uint32_t>(value);
}

TEST(ZffMeasurements, EveryShapeInBothByteOrders)
{
  SZffMeasurementObject spot = MakeSpotObject(2, 10, 20);
  spot.flags = 1;
  spot.emissivity = 0.75f;
  spot.distance = 2.5f;
  // The label does not reach the ROI's name, which is built from the shape's prefix and the
  // object's number: "Sp2".
  spot.label = "spot label";
  const std::vector<SZffMeasurementObject> objects = {
      spot,
      MakeBoxObject(1, 5, 6, 10, 4),
      MakeEllipseObject(3, 100, 50, 120, 50, 100, 60),
      MakeLineObject(4, -3, 7, 30, 40),
      MakePointListObject(9, 5, {{1, 2}, {30, 4}, {12, 50}, {7, 7}}),
      MakePointListObject(10, 6, {{10, 10}, {60, 12}, {35, -40}}, 8, 12),
  };
  struct SExpected
  {
    const char* name;
    ERoiType type;
    Points points;
  };
  // Boxes and ellipses become four corners. The box at (5, 6) with extent 10 by 4 reaches (15,
  // 10). The ellipse has its centre at (100, 50) and axis ends at (120, 50) and (100, 60), so its
  // radii are 20 and 10 and it spans 80 to 120 by 40 to 60. Its corners start at the larger y,
  // unlike those of the box.
  const SExpected expected[] = {
      {"Sp2", ERoiType::Cursor, {{10, 20}}},
      {"Bx1", ERoiType::Rect, {{5, 6}, {15, 6}, {15, 10}, {5, 10}}},
      {"El3", ERoiType::Ellipse, {{80, 60}, {120, 60}, {120, 40}, {80, 40}}},
      {"Li4", ERoiType::Line, {{-3, 7}, {30, 40}}},
      {"Pl5", ERoiType::MultiLine, {{1, 2}, {30, 4}, {12, 50}, {7, 7}}},
      {"Pg6", ERoiType::Polygon, {{10, 10}, {60, 12}, {35, -40}}},
  };
  for (const bool bigEndian : {false, true}) {
    const CRoiList list = Read(objects, {.bigEndian = bigEndian});
    EXPECT_EQ(list.imageWidth, kWidth);
    EXPECT_EQ(list.imageHeight, kHeight);
    ASSERT_EQ(list.rois.size(), std::size(expected) + 1) << bigEndian;
    EXPECT_EQ(list.rois[0]->type, ERoiType::Image);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      const qor::reduce::SRoi& roi = *list.rois[i + 1];
      EXPECT_EQ(roi.name, expected[i].name) << bigEndian;
      EXPECT_EQ(roi.type, expected[i].type) << roi.name;
      EXPECT_EQ(roi.points, expected[i].points) << roi.name << " " << bigEndian;
      EXPECT_EQ(roi.currentPoints, expected[i].points) << roi.name;
      // The palette index follows the order of the objects, not their numbers, and the image ROI
      // is not counted.
      EXPECT_EQ(roi.paletteIndex, int32_t(i)) << roi.name;
      EXPECT_EQ(roi.imageWidth, int32_t(kWidth));
      EXPECT_EQ(roi.imageHeight, int32_t(kHeight));
      EXPECT_EQ(roi.currentWidth, int32_t(kWidth));
      EXPECT_EQ(roi.currentHeight, int32_t(kHeight));
      EXPECT_FALSE(roi.HasMask());
      EXPECT_FALSE(roi.useDistance);
    }
    const qor::reduce::SRoi& first = *list.rois[1];
    EXPECT_TRUE(first.useEmissivity);
    EXPECT_EQ(first.emissivity, 0.75);
    // The distance is stored, but useDistance stays false even for this spot. Flag 1 switches on
    // the emissivity only.
    EXPECT_EQ(first.distance, 2.5);
    EXPECT_FALSE(list.rois[2]->useEmissivity);
    EXPECT_EQ(list.rois[2]->emissivity, 1.0);
  }
}

TEST(ZffMeasurements, IsothermValues)
{
  const auto unitValues = [](const qor::reduce::SRoi& roi, EValueUnit unit) {
    const auto slot = static_cast<std::size_t>(unit);
    return std::vector<double>{roi.isothermMin[slot], roi.isothermMax[slot]};
  };
  // A unit counts as set when its stale flag is cleared. The values of a stale unit are not meant
  // to be compared.
  const auto isSet = [](const qor::reduce::SRoi& roi, EValueUnit unit) {
    return !roi.isothermValueStale[static_cast<std::size_t>(unit)];
  };
  for (const bool bigEndian : {false, true}) {
    // The larger limit comes first in the object, so 310 then 300 is read as a minimum of 300 and
    // a maximum of 310. The first object uses only its minimum, the second only its maximum and
    // the third both.
    const CRoiList list =
        Read({MakeIsothermObject(1, 1, 1, Bits(310.0f), Bits(300.0f)), MakeIsothermObject(2, 0, 0, 5000, 1000),
              MakeIsothermObject(3, 2, 7, 0, 0), MakeIsothermObject(4, 3, 1, 0, 0)},
             {.bigEndian = bigEndian});
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Is1", "Is2", "Is3"})) << "kind 3 makes no ROI";

    const qor::reduce::SRoi& kelvin = *list.rois[1];
    EXPECT_EQ(kelvin.type, ERoiType::Isotherm);
    EXPECT_TRUE(kelvin.points.empty());
    EXPECT_TRUE(kelvin.useMin);
    EXPECT_FALSE(kelvin.useMax);
    EXPECT_EQ(unitValues(kelvin, EValueUnit::TemperatureK), (std::vector<double>{300.0, 310.0}));
    // Converted values pass through float, so the expectation is rounded the same way: 300 -
    // 273.15 must equal 26.85f widened to double, not the double 26.85.
    EXPECT_EQ(unitValues(kelvin, EValueUnit::TemperatureC),
              (std::vector<double>{double(26.85f), double(float(310.0 - 273.15))}));
    // Rankine is kelvin times 1.8, so 300 gives 540 and 310 gives 558. Fahrenheit is 26.85 * 1.8 +
    // 32 = 80.33.
    EXPECT_EQ(unitValues(kelvin, EValueUnit::TemperatureR), (std::vector<double>{540.0, 558.0}));
    EXPECT_EQ(unitValues(kelvin, EValueUnit::TemperatureF)[0], double(80.33f));
    for (EValueUnit unit :
         {EValueUnit::TemperatureK, EValueUnit::TemperatureC, EValueUnit::TemperatureR, EValueUnit::TemperatureF})
      EXPECT_TRUE(isSet(kelvin, unit));
    // A temperature isotherm fills the four temperature units and leaves the rest stale, as they
    // cannot be derived from the entry alone.
    for (EValueUnit unit : {EValueUnit::RGB, EValueUnit::Counts, EValueUnit::ObjectSignal, EValueUnit::Radiance})
      EXPECT_FALSE(isSet(kelvin, unit));

    // Here the words are plain integers, not float bits, and only the Counts slot is set.
    const qor::reduce::SRoi& counts = *list.rois[2];
    EXPECT_FALSE(counts.useMin);
    EXPECT_TRUE(counts.useMax);
    EXPECT_TRUE(isSet(counts, EValueUnit::Counts));
    EXPECT_FALSE(isSet(counts, EValueUnit::TemperatureK));
    EXPECT_EQ(unitValues(counts, EValueUnit::Counts), (std::vector<double>{1000.0, 5000.0}));

    EXPECT_TRUE(list.rois[3]->useMin);
    EXPECT_TRUE(list.rois[3]->useMax);
  }
}

TEST(ZffMeasurements, ShortHeadersAndShapesReadAsZero)
{
  // Object headers of 24 bytes end before the emissivity; those of 40 bytes
  // put the shape four bytes further.
  SZffMeasurementObject spot = MakeSpotObject(1, 10, 20);
  spot.emissivity = 0.5f;
  spot.flags = 1;
  CRoiList list = Read({spot}, {.headerSize = 24});
  ASSERT_EQ(list.rois.size(), 2u);
  EXPECT_EQ(list.rois[1]->points, (Points{{10, 20}}));
  EXPECT_EQ(list.rois[1]->emissivity, 0.0);
  // The flags lie within the first 24 bytes and are still read, so the ROI uses an emissivity of 0
  // rather than falling back to a default.
  EXPECT_TRUE(list.rois[1]->useEmissivity);
  // The shape must be found through the header size in the entry. A fixed 36-byte header would
  // read the point from the wrong place.
  list = Read({spot}, {.headerSize = 40});
  ASSERT_EQ(list.rois.size(), 2u);
  EXPECT_EQ(list.rois[1]->points, (Points{{10, 20}}));
  EXPECT_EQ(list.rois[1]->emissivity, 0.5);

  // A box whose shape size covers only its corner has no extent.
  SZffMeasurementObject box = MakeBoxObject(1, 5, 6, 10, 4);
  // Four bytes cover x and y. Width and height are present in the entry but lie outside the
  // declared size, so they read as 0 and the four corners coincide.
  box.shapeSize = 4;
  list = Read({box});
  ASSERT_EQ(list.rois.size(), 2u);
  EXPECT_EQ(list.rois[1]->points, (Points{{5, 6}, {5, 6}, {5, 6}, {5, 6}}));

  // An entry that ends inside an object's header or shape.
  Bytes cut = MakeMeasurementEntry({MakeLineObject(7, 1, 2, 3, 4)}).data;
  // Removes the line's second point, two 16-bit values. The ROI is still made, with (0, 0) in its
  // place.
  cut.resize(cut.size() - 4);
  list = ReadEntry(cut);
  ASSERT_EQ(list.rois.size(), 2u);
  EXPECT_EQ(list.rois[1]->points, (Points{{1, 2}, {0, 0}}));
}

TEST(ZffMeasurements, ObjectsThatMakeNoRoiAreSteppedOver)
{
  SZffMeasurementObject outside = MakePointListObject(10, 4, {{1, 1}, {5, 1}, {3, 3}});
  // Three points of four bytes after an 8-byte start need 20 bytes, and the size says 19.
  outside.shapeSize = 8 + 3 * 4 - 1; // the last point ends past the shape data
  const std::vector<SZffMeasurementObject> objects = {
      {.shapeType = 5, .number = 1, .shape = {{1, 2}, {2, 2}}},
      {.shapeType = 7, .number = 2},
      {.shapeType = 8, .number = 3},
      {.shapeType = 0, .number = 4},
      MakePointListObject(9, 1, {{1, 1}, {2, 2}}, 4),
      outside,
      MakePointListObject(10, 9, {{1, 1}, {2, 2}, {3, 1}}, 8, 16),
      MakeSpotObject(5, 1, 1),
  };
  // The spot comes last, so its presence proves that the walk continued past every rejected
  // object.
  EXPECT_EQ(Names(Read(objects)), (std::vector<std::string>{"Pg9", "Sp5"}));

  // A point list that claims more points than the entry holds.
  SZffMeasurementObject claims = MakePointListObject(9, 1, {{1, 1}, {2, 2}});
  // The first shape value is the point count. The shape size is raised to 408 to match it, which
  // leaves the end of the entry as the limit that rejects the list.
  claims.shape[0].value = 100;
  claims.shapeSize = 8 + 100 * 4;
  EXPECT_EQ(Names(Read({claims})), std::vector<std::string>{});
}

TEST(ZffMeasurements, OverlappingPointListsShareTheEntrysRoom)
{
  // Two polylines whose lists both take the 100 points at the entry's end
  // (bytes 100 to 499): the entry has room for 125 points, so the second
  // list is stepped over.
  const auto list = [](uint16_t number, uint16_t listOffset) {
    SZffMeasurementObject object{
        .shapeType = 9, .number = number, .shape = {{100, 2}, {listOffset, 2}, {8, 2}, {0, 2}}};
    // The size reaches to the end of the 100 four-byte points. The first shape starts at byte 48
    // and the second at 92, so 48 + 452 and 92 + 408 both end at 500.
    object.shapeSize = listOffset + 400;
    return object;
  };
  SZffEntrySpec entry = MakeMeasurementEntry({list(1, 52), list(2, 8)});
  // The list offsets are only right if the points begin at byte 100: 12 bytes before the objects,
  // then twice a 36-byte header with an 8-byte shape.
  ASSERT_EQ(entry.data.size(), 100u);
  // Appends the points (i, 2i) in little-endian order, low byte first. The first list uses up 100
  // of the 125 points there is room for, and the 25 left are too few for the second.
  for (int16_t i = 0; i < 100; ++i)
    for (int16_t value : {i, int16_t(2 * i)})
      entry.data.insert(entry.data.end(), {uint8_t(value), uint8_t(value >> 8)});
  const CRoiList rois = ReadEntry(entry.data);
  ASSERT_EQ(Names(rois), std::vector<std::string>{"Pl1"});
  EXPECT_EQ(rois.rois[1]->points.size(), 100u);
  EXPECT_EQ(rois.rois[1]->points[99], (SRoiPoint{99, 198}));
}

TEST(ZffMeasurements, WalkEnds)
{
  const SZffMeasurementObject spot = MakeSpotObject(1, 1, 1);
  // 36-byte headers and 4-byte spots: objects at 12, 52, 92.
  const auto chain = [&spot](int32_t size1, int32_t size2, int32_t size3) {
    std::vector<SZffMeasurementObject> objects(3, spot);
    objects[0].objectSize = size1;
    objects[1].objectSize = size2;
    objects[2].objectSize = size3;
    for (uint16_t i = 0; i < 3; ++i)
      objects[i].number = uint16_t(i + 1);
    return objects;
  };
  struct SCase
  {
    const char* what;
    std::vector<SZffMeasurementObject> objects;
    // With -1 the builder's own offset to the first object is kept. Other values replace it, and 0
    // means that there is no first object.
    int32_t firstOffset;
    std::vector<std::string> names;
  };
  // Sizes are added modulo 65536, so a large one steps backwards: 92 + 65536 - 80 lands on 12, the
  // first object, and 92 + 65536 - 40 on 52, the second. In the last case 52 + 65536 - 52 + 132
  // lands on 132, exactly the entry's end. A walk has to stop in each case without reporting an
  // object twice.
  const SCase cases[] = {
      {"sizes 40, 40, 0", chain(40, 40, 0), -1, {"Sp1", "Sp2", "Sp3"}},
      {"no first object", chain(40, 40, 0), 0, {}},
      {"a first object beyond the entry", chain(40, 40, 0), 132, {}},
      {"a chain back to its start", chain(40, 40, 65536 - 80), -1, {"Sp1", "Sp2", "Sp3"}},
      {"a chain back to its second object", chain(40, 40, 65536 - 40), -1, {"Sp1", "Sp2", "Sp3"}},
      {"a size that leaves the entry", chain(40, 1000, 0), -1, {"Sp1", "Sp2"}},
      {"a size that wraps to the entry's end", chain(40, 65536 - 52 + 132, 0), -1, {"Sp1", "Sp2"}},
  };
  for (const SCase& c : cases) {
    SZffMeasurementOptions options;
    options.firstOffset = c.firstOffset;
    EXPECT_EQ(Names(Read(c.objects, options)), c.names) << c.what;
  }
}

TEST(ZffMeasurements, PaletteIndexCyclesAndTheCountIsBounded)
{
  std::vector<SZffMeasurementObject> objects;
  // Numbers start at 0, so the last ROI kept, "Sp255", is the 256th. The remaining 44 objects are
  // dropped, and the earlier ones stay.
  for (uint16_t i = 0; i < 300; ++i)
    objects.push_back(MakeSpotObject(i, int16_t(i % 100), 3));
  const CRoiList list = Read(objects);
  ASSERT_EQ(list.rois.size(), 1u + qor::file::kMaxZffMeasurementRois);
  // Index 0 of the list is the image, so rois[16] is the 16th measurement with palette index 15.
  // The next one starts over at 0.
  EXPECT_EQ(list.rois[16]->paletteIndex, 15);
  EXPECT_EQ(list.rois[17]->paletteIndex, 0) << "the 17th measurement ROI";
  EXPECT_EQ(list.rois[18]->paletteIndex, 1);
  EXPECT_EQ(list.rois.back()->name, "Sp255");
}

} // namespace
