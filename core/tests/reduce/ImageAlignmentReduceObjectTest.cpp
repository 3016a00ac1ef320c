// The image-alignment object: the header-and-entries stored form, the older
// single-entry record, the XML form and the counts that may come from
// damaged input.

#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

using CAlign = CImageAlignmentReduceObject;

// One object type is taken through its binary, older binary and XML forms. Objects filled with
// known values are written and read back, while hand-built bytes and XML texts supply sizes and
// counts that the object itself would not produce. Three or four points and one or two entries are
// the counts that can be written, but the object has room for two entries of four points whatever
// its counts say, so a refused count may stay in it as long as loops do not trust it. A binary
// read also sets the current scale, distance and transform from the first entry, whereas loading
// XML leaves them alone.
std::shared_ptr<CAlign> NewAlign()
{
  return CAlign::CreateInstance(CReduceObjectFactory::GetInstance());
}

// An object with every entry value distinct.
std::shared_ptr<CAlign> Filled(int32_t points, int32_t entries)
{
  auto object = NewAlign();
  object->numPoints = points;
  object->numDistances = entries;
  object->irWindow = CRect(1, 2, 641, 482);
  object->visWindow = CRect(-3, 4, 1923, 1084);
  object->irPixelPitch = 17;
  object->irFocalLength = 25.5;
  object->visPixelPitch = 2.2;
  object->visFocalLength = 8;
  // Both entries and all four points are filled whatever counts were passed, so calls with counts
  // such as 5 or -1 stay inside the arrays.
  for (int i = 0; i < 2; ++i) {
    CAlign::SDistance& entry = object->distances[i];
    // Scales 3 and 4 differ from the constructed 2, which makes it visible when a read copies the
    // first entry's scale into the current one.
    entry.scale = 3 + i;
    entry.distance = 2.5 + 10 * i;
    for (int j = 0; j < 4; ++j) {
      entry.irPoints[j] = {100.0 * i + j, 0.5 + j};
      entry.visPoints[j] = {-1.0 * j, 1000.25 + i};
    }
    // Multiples of 0.125 are exact in binary, so they can be compared with EXPECT_EQ and have
    // short texts. Entry 0 runs from 0.125 to 1.125 and entry 1 from 1.125 to 2.125.
    for (int k = 0; k < 9; ++k)
      entry.transform[k] = 0.125 * (k + 1) + i;
  }
  return object;
}

// Saves the object below a settings element and moves the document to the new envelope, the
// position from which LoadFromXml is called. The checks are non-fatal because the fatal kind
// cannot be used in a function that returns a value, so the result can be null after a failure.
CXmlNode* SaveInto(CXmlDocument& document, const IReduceObject& object)
{
  EXPECT_TRUE(document.LoadFromString("<settings/>"));
  EXPECT_TRUE(document.FindElem("settings"));
  EXPECT_TRUE(object.SaveToXml(document));
  CXmlNode* envelope = document.GetCurrentNode()->FindChild("reduceObject");
  document.SetCurrentNode(envelope);
  return envelope;
}

TEST(ImageAlignment, IdentityAndDefaults)
{
  const auto object = NewAlign();
  ASSERT_TRUE(object);
  EXPECT_EQ(GuidToString(object->GetTypeId()), "{4400E2CF-FA19-47D5-ACCB-F06D94172D3F}");
  EXPECT_STREQ(object->GetName(), "ImageAlignment");
  EXPECT_EQ(object->version, 0x10000u);
  EXPECT_EQ(object->currentScale, 2);
  // The value of a fresh object for which no distance has been applied; Reset goes back to it.
  EXPECT_EQ(object->currentDistance, -100.0);
  EXPECT_EQ(object->irPixelPitch, 5.0);
  EXPECT_EQ(object->visFocalLength, 50.0);
  EXPECT_EQ(object->distances[1].scale, 2);
}

TEST(ImageAlignment, WriteSizesAndRoundTrip)
{
  struct SCase
  {
    int32_t points;
    int32_t entries;
    std::size_t bytes;
  };
  // The size is 80 + entries * (84 + 32 * points). Three points and one entry give 80 + 180 = 260,
  // four points and two entries give 80 + 2 * 212 = 504, and three points with two entries give 80
  // + 2 * 180 = 440.
  for (const SCase& c : {SCase{3, 1, 260}, SCase{4, 2, 504}, SCase{3, 2, 440}}) {
    for (bool swap : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.points << " points, " << c.entries << " entries, swap " << swap);
      const auto object = Filled(c.points, c.entries);
      const Bytes bytes = Written(*object, 0, swap);
      ASSERT_EQ(bytes.size(), c.bytes);
      // The 84 fixed bytes are a 4-byte scale, an 8-byte distance and nine doubles of transform.
      // Each point adds 32 bytes, an infrared and a visible x and y as doubles.
      const uint32_t entrySize = 84 + 32 * c.points;
      if (!swap) {
        EXPECT_EQ(Get<uint32_t>(bytes, 0), 80u);
        EXPECT_EQ(Get<uint32_t>(bytes, 4), entrySize);
        // All nine transform values are stored, also for three points.
        EXPECT_EQ(Get<double>(bytes, 80 + 12 + 32 * c.points + 8 * 8), 0.125 * 9);
      }
      // Rectangles and transforms are raw little-endian in either byte order.
      EXPECT_EQ(Get<int32_t>(bytes, 16 + 12), 482);
      EXPECT_EQ(Get<double>(bytes, 80 + 12 + 32 * c.points), 0.125);
      ExpectCrcOfWrittenForm(*object);

      const auto back = NewAlign();
      CMemFile file;
      file.SwapBytes = swap;
      Load(file, bytes);
      ASSERT_TRUE(back->Read(file, 0, 0));
      EXPECT_EQ(file.Tell(), static_cast<int64_t>(c.bytes));
      EXPECT_EQ(back->numPoints, c.points);
      EXPECT_EQ(back->numDistances, c.entries);
      EXPECT_EQ(back->irWindow, object->irWindow);
      EXPECT_EQ(back->visWindow, object->visWindow);
      EXPECT_EQ(back->irFocalLength, 25.5);
      for (int i = 0; i < c.entries; ++i) {
        EXPECT_EQ(back->distances[i].scale, object->distances[i].scale);
        EXPECT_EQ(back->distances[i].distance, object->distances[i].distance);
        // Only the points in use are stored, so with three points the fourth is not compared.
        for (int j = 0; j < c.points; ++j) {
          EXPECT_EQ(back->distances[i].irPoints[j], object->distances[i].irPoints[j]);
          EXPECT_EQ(back->distances[i].visPoints[j], object->distances[i].visPoints[j]);
        }
        for (int k = 0; k < 9; ++k)
          EXPECT_EQ(back->distances[i].transform[k], object->distances[i].transform[k]);
      }
      // Read makes the first entry the current alignment, here scale 3 at distance 2.5 with its
      // transform.
      EXPECT_EQ(back->currentScale, 3);
      EXPECT_EQ(back->currentDistance, 2.5);
      EXPECT_EQ(back->currentTransform[8], 0.125 * 9);
    }
  }
}

TEST(ImageAlignment, WriteRefusesCountsOutOfRange)
{
  // Each pair breaks at least one of the two ranges, 3 to 4 points and 1 to 2 entries. The
  // checksum must refuse the same objects as Write, since it describes the written form.
  for (auto [points, entries] : {std::pair{0, 0}, {2, 1}, {5, 1}, {3, 0}, {3, 3}, {-1, 1}}) {
    const auto object = Filled(points, entries);
    CMemFile file;
    EXPECT_FALSE(object->Write(file, 0));
    EXPECT_EQ(file.GetSize(), 0u);
    uint32_t crc = 0;
    uint64_t size = 0;
    EXPECT_FALSE(object->CalcCrc32(crc, size, 0));
  }
}

TEST(ImageAlignment, ShortWriteIsReported)
{
  const auto object = Filled(4, 2);
  // The whole record takes 504 bytes. The limits stop the write at the very start, inside the
  // header, right after it, inside the second entry, which begins at 80 + 212 = 292, and one byte
  // before the end.
  for (uint32_t room : {0u, 40u, 80u, 300u, 503u}) {
    CShortFile file(room);
    EXPECT_FALSE(object->Write(file, 0)) << room;
  }
}

// Only the first four words carry values and the rest of the header is zero. A size below 16 would
// cut into those words.
Bytes Header(uint32_t headerSize, uint32_t entrySize, int32_t points, int32_t entries)
{
  Bytes bytes;
  Append(bytes, headerSize);
  Append(bytes, entrySize);
  Append(bytes, points);
  Append(bytes, entries);
  bytes.resize(headerSize, 0);
  return bytes;
}

TEST(ImageAlignment, ReadHeaderAndEntrySizes)
{
  // One 3-point entry, scale 9 at its start, filler after 180 bytes.
  const auto entry = [](uint32_t size) {
    Bytes bytes(size, 0);
    // The scale takes bytes 0 to 3 and the distance bytes 4 to 11, so a shorter entry, such as the
    // empty one in the table, has no room for them.
    if (size >= 12) {
      Put<int32_t>(bytes, 0, 9);
      Put<double>(bytes, 4, 7.5);
    }
    return bytes;
  };
  struct SCase
  {
    const char* name;
    uint32_t headerSize;
    uint32_t entrySize;
    int32_t points;
    int32_t entries;
    uint32_t entryBytes; // bytes present per entry
    bool read;
    // The file position expected after the read, or -1 where it is not checked.
    int64_t consumed;
    // 9 shows that the entry's scale was taken from the file, and 2 that the constructed value was
    // left in place.
    int32_t scaleAfter;
  };
  // An entry of three points needs 180 bytes. A larger announced size is skipped, so 80 + 200 ends
  // at 280, while 179 is too small and the read succeeds right after the header without touching
  // the entries. An entry cut at 100 bytes has already delivered its scale when the read fails.
  // The last row announces a surplus of almost 4 GB, which must be seen as passing the end of the
  // file and must not wrap round to a small skip.
  const SCase cases[] = {
      {"exact", 80, 180, 3, 1, 180, true, 260, 9},
      {"larger header is skipped", 100, 180, 3, 1, 180, true, 280, 9},
      {"larger entry is skipped", 80, 200, 3, 1, 200, true, 280, 9},
      {"small entry size leaves entries unread", 80, 179, 3, 1, 0, true, 80, 2},
      {"header below 80", 79, 180, 3, 1, 180, false, -1, 2},
      {"three entries", 80, 180, 3, 3, 180, false, 80, 2},
      {"two points", 80, 180, 2, 1, 180, false, 80, 2},
      {"entry ends early", 80, 180, 3, 1, 100, false, -1, 9},
      {"entry surplus passes the end", 80, 0xFFFFFFF0u, 3, 1, 180, false, -1, 9},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // At least 16 bytes are built so that the counts stay whole, and the size under test is then
    // written over the first word.
    Bytes bytes = Header(std::max<uint32_t>(c.headerSize, 16), c.entrySize, c.points, c.entries);
    Put<uint32_t>(bytes, 0, c.headerSize);
    // Bytes are supplied for two entries at most; a count of three has to be refused on the header
    // alone, with the position still at 80.
    for (int32_t i = 0; i < std::min(c.entries, 2); ++i) {
      const Bytes one = entry(c.entryBytes);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    CMemFile file;
    Load(file, bytes);
    const auto object = NewAlign();
    EXPECT_EQ(object->Read(file, 0, 0), c.read);
    if (c.consumed >= 0) {
      EXPECT_EQ(file.Tell(), c.consumed);
    }
    EXPECT_EQ(object->distances[0].scale, c.scaleAfter);
    if (c.read) {
      EXPECT_EQ(object->currentScale, c.scaleAfter);
    }
  }
}

TEST(ImageAlignment, RefusedCountsStayInTheObject)
{
  CMemFile file;
  // 212 is the entry size for four points, but the header claims seven, so the count itself is the
  // reason for refusal.
  Load(file, Header(80, 212, 7, 1));
  const auto object = NewAlign();
  EXPECT_FALSE(object->Read(file, 0, 0));
  EXPECT_EQ(object->numPoints, 7);
  EXPECT_EQ(object->numDistances, 1);
  // Such an object is never written and its XML stays within the entries.
  EXPECT_FALSE(object->Write(file, 0));
  CXmlDocument document;
  CXmlNode* envelope = SaveInto(document, *object);
  const CXmlNode* distance =
      envelope->FindChild("imageAlignReduceObject")->FindChild("distances")->FindChild("distance");
  ASSERT_NE(distance, nullptr);
  // The count says 7, yet only the four points that an entry can hold are written out.
  EXPECT_EQ(distance->FindChild("points")->GetChildCount(), 4u);
}

// Builds the older record: a size word of 256 that does not count itself, the point count, 16
// point values, nine transform values and two windows. These take 4 + 4 + 128 + 72 + 32 = 240
// bytes, and filler brings the record to 260.
Bytes Legacy(int32_t points)
{
  Bytes bytes;
  Append<uint32_t>(bytes, 256);
  Append(bytes, points);
  for (int i = 0; i < 16; ++i)
    Append<double>(bytes, i + 0.5); // 4 infrared then 4 visible points
  for (int k = 0; k < 9; ++k)
    Append<double>(bytes, -k);
  for (int32_t v : {10, 20, 330, 260, 0, 0, 1920, 1080})
    Append(bytes, v);
  bytes.resize(260, 0xAB);
  return bytes;
}

TEST(ImageAlignment, LegacyRecord)
{
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    Bytes bytes = Legacy(4);
    if (swap) { // only the two scalar words follow the byte order
      std::reverse(bytes.begin(), bytes.begin() + 4);
      std::reverse(bytes.begin() + 4, bytes.begin() + 8);
    }
    // The position must stop at 260, so the read may not take this extra byte.
    bytes.push_back(0x77); // the next record
    CMemFile file;
    file.SwapBytes = swap;
    Load(file, bytes);
    const auto object = NewAlign();
    // The older record holds neither pixel pitch nor scale, so values set beforehand have to
    // survive the read. The distance is missing too, but it is set to 1.
    object->irPixelPitch = 12;
    object->distances[0].scale = 6;
    ASSERT_TRUE(object->Read(file, 0x10000, 0));
    EXPECT_EQ(file.Tell(), 260);
    EXPECT_EQ(object->numPoints, 4);
    EXPECT_EQ(object->numDistances, 1);
    EXPECT_EQ(object->distances[0].distance, 1.0);
    EXPECT_EQ(object->distances[0].scale, 6);
    EXPECT_EQ(object->irPixelPitch, 12.0);
    // Point 1 uses the values at index 2 and 3, which are 2.5 and 3.5. The visible points start at
    // index 8, so their point 3 uses index 14 and 15.
    EXPECT_EQ(object->distances[0].irPoints[1], (CAlign::SPoint{2.5, 3.5}));
    EXPECT_EQ(object->distances[0].visPoints[3], (CAlign::SPoint{14.5, 15.5}));
    EXPECT_EQ(object->distances[0].transform[8], -8.0);
    EXPECT_EQ(object->irWindow, CRect(10, 20, 330, 260));
    EXPECT_EQ(object->visWindow, CRect(0, 0, 1920, 1080));
    EXPECT_EQ(object->currentDistance, 1.0);
    EXPECT_EQ(object->currentScale, 6);
  }
  Bytes truncated = Legacy(3);
  // The cut falls in the filler after the windows, which end at byte 240. All meaningful values
  // are present, and the record is still refused for being shorter than its size word says.
  truncated.resize(250);
  CMemFile file;
  Load(file, truncated);
  EXPECT_FALSE(NewAlign()->Read(file, 0, 0));
}

TEST(ImageAlignment, ResetAndClone)
{
  const auto object = Filled(4, 2);
  object->version = 0x20000;
  object->stream = 2;
  object->preset = 1;
  object->currentDistance = 3;
  const auto clone = std::dynamic_pointer_cast<CAlign>(object->Clone());
  ASSERT_TRUE(clone);
  // The version is not copied: the source was set to 0x20000 and the clone has the constructed
  // value.
  EXPECT_EQ(clone->version, 0x10000u);
  EXPECT_EQ(clone->stream, 2);
  EXPECT_EQ(clone->preset, 1);
  EXPECT_EQ(clone->currentDistance, 3.0);
  EXPECT_EQ(clone->distances[1], object->distances[1]);
  EXPECT_EQ(Written(*clone), Written(*object));

  object->Reset();
  EXPECT_TRUE(object->valid);
  EXPECT_EQ(object->preset, -1);
  EXPECT_EQ(object->numPoints, 0);
  // Reset clears both entries, including the second one, whatever numDistances was.
  EXPECT_EQ(object->distances[1], CAlign::SDistance{});
  EXPECT_EQ(object->irWindow, CRect());
  EXPECT_EQ(object->currentDistance, -100.0);
  EXPECT_EQ(object->irPixelPitch, 17.0); // pitches and focal lengths kept
  EXPECT_EQ(object->visFocalLength, 8.0);
  EXPECT_EQ(object->stream, 2);
}

TEST(ImageAlignment, XmlForm)
{
  const auto object = Filled(3, 2);
  CXmlDocument document;
  CXmlNode* envelope = SaveInto(document, *object);
  ASSERT_NE(envelope, nullptr);
  const CXmlNode* element = envelope->FindChild("imageAlignReduceObject");
  ASSERT_NE(element, nullptr);
  // Attribute order is part of the saved form, so it is checked by index and not only by name.
  EXPECT_EQ(element->m_attributes.At(0).name, "numDistances");
  EXPECT_EQ(element->m_attributes.At(1).name, "numPoints");
  const CXmlNode* window = element->FindChild("visInfo")->FindChild("window");
  ASSERT_EQ(window->m_attributes.size(), 4u);
  // The window is written as top, left, bottom, right, while CRect takes left, top, right, bottom;
  // -3 is therefore the left edge and 4 the top.
  EXPECT_EQ(window->m_attributes.At(0), STextPair("top", "4"));
  EXPECT_EQ(window->m_attributes.At(1), STextPair("left", "-3"));
  EXPECT_EQ(window->m_attributes.At(2), STextPair("bottom", "1084"));
  EXPECT_EQ(window->m_attributes.At(3), STextPair("right", "1923"));
  const CXmlNode* first = element->FindChild("distances")->FindChild("distance");
  EXPECT_EQ(first->GetAttributeOr("distance", ""), "2.5");
  // With three points only the first six transform values are written, in contrast to the binary
  // form, which stores nine.
  EXPECT_EQ(first->FindChild("transform")->m_strText, "0.125 0.25 0.375 0.5 0.625 0.75");
  EXPECT_EQ(first->m_pFirstChild->m_strName, "points");

  const auto back = NewAlign();
  back->distances[0].transform[7] = 99; // beyond the six values given: kept
  ASSERT_TRUE(back->LoadFromXml(document));
  // Loading walks down into the children and has to return the document to the envelope from which
  // it started.
  EXPECT_EQ(document.GetCurrentNode(), envelope);
  EXPECT_EQ(back->numDistances, 2);
  EXPECT_EQ(back->numPoints, 3);
  EXPECT_EQ(back->visWindow, object->visWindow);
  EXPECT_EQ(back->irPixelPitch, 17.0);
  EXPECT_EQ(back->distances[1].distance, 12.5);
  EXPECT_EQ(back->distances[1].irPoints[2], object->distances[1].irPoints[2]);
  EXPECT_EQ(back->distances[0].transform[5], 0.75);
  EXPECT_EQ(back->distances[0].transform[7], 99.0);
  EXPECT_EQ(back->currentDistance, -100.0); // current fields untouched

  object->numPoints = 4;
  // With four points the text has nine values. Entry 1 gives 0.125 * (k + 1) + 1, and the whole
  // number at k = 7 appears as 2 without decimals.
  EXPECT_EQ(object->TransformToText(1), "1.125 1.25 1.375 1.5 1.625 1.75 1.875 2 2.125");
}

// Saving does not check the counts and writes both as 0, but loading needs at least one distance
// and refuses the result.
TEST(ImageAlignment, EmptyObjectSavesButDoesNotLoad)
{
  const auto object = NewAlign();
  CXmlDocument document;
  CXmlNode* envelope = SaveInto(document, *object);
  const CXmlNode* element = envelope->FindChild("imageAlignReduceObject");
  EXPECT_EQ(element->GetAttributeOr("numDistances", ""), "0");
  EXPECT_EQ(element->GetAttributeOr("numPoints", ""), "0");
  EXPECT_FALSE(element->FindChild("distances")->HasChildren());
  EXPECT_FALSE(NewAlign()->LoadFromXml(document));
  EXPECT_EQ(document.GetCurrentNode(), envelope);
}

TEST(ImageAlignment, XmlTransformTexts)
{
  struct SCase
  {
    const char* text;
    bool loads;
    double value0;
    double value5;
  };
  // With three points, six items load, and five or ten are refused. White space around the text is
  // ignored, but between items each space separates, so the double space yields an empty item that
  // makes up the count. An item that is not a number reads as 0 and does not fail the load.
  const SCase cases[] = {
      {"1 2 3 4 5 6", true, 1, 6}, {" \t1 2 3 4 5 6\r\n", true, 1, 6},
      {"1 2 3 4 5", false, 0, 0},  {"1 2 3 4 5 6 7 8 9 10", false, 0, 0},
      {"1  3 4 5 6", true, 1, 6}, // two spaces: an empty item that reads 0
      {"x 2 3 4 5 y", true, 0, 0}, {"", false, 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    CXmlDocument document;
    // The smallest document that loads: the windows and points have no attributes, so apart from
    // the transform text only structure and point count can decide the result.
    ASSERT_TRUE(document.LoadFromString(
        std::string("<reduceObject><imageAlignReduceObject numPoints=\"3\"><irInfo><window/></irInfo>"
                    "<visInfo><window/></visInfo><distances><distance><transform>") +
        c.text +
        "</transform><points><point><irPoint/><visPoint/></point></points></distance></distances>"
        "</imageAlignReduceObject></reduceObject>"));
    ASSERT_TRUE(document.FindElem("reduceObject"));
    const auto object = NewAlign();
    EXPECT_EQ(object->LoadFromXml(document), c.loads);
    if (c.loads) {
      EXPECT_EQ(object->distances[0].transform[0], c.value0);
      EXPECT_EQ(object->distances[0].transform[5], c.value5);
      EXPECT_EQ(object->numDistances, 1); // default when missing
    }
  }
}

TEST(ImageAlignment, XmlStructureFailures)
{
  const std::string info = "<irInfo><window/></irInfo><visInfo><window/></visInfo>";
  const std::string point = "<point><irPoint/><visPoint/></point>";
  // Builds a distance with the given number of points and six transform values.
  const auto distance = [&](int points) {
    std::string text = "<distance><transform>0 0 0 0 0 0</transform><points>";
    for (int j = 0; j < points; ++j)
      text += point;
    return text + "</points></distance>";
  };
  struct SCase
  {
    std::string inner;
    bool loads;
  };
  // Loading needs numPoints, a window in each info element, a transform, one to four points per
  // distance and no more than two distances. The accepted row with two distances has one point
  // each under numPoints 4 and six transform values, so the number of point elements need not
  // match the attribute.
  const SCase cases[] = {
      {"<imageAlignReduceObject numPoints=\"4\">" + info + "<distances>" + distance(4) + "</distances>", true},
      {"<imageAlignReduceObject>" + info + "<distances>" + distance(4) + "</distances>", false},
      {"<imageAlignReduceObject numPoints=\"4\"><irInfo/><visInfo><window/></visInfo><distances>" + distance(1) +
           "</distances>",
       false},
      {"<imageAlignReduceObject numPoints=\"4\">" + info + "<distances>" + distance(5) + "</distances>", false},
      {"<imageAlignReduceObject numPoints=\"4\">" + info + "<distances>" + distance(0) + "</distances>", false},
      {"<imageAlignReduceObject numPoints=\"4\">" + info + "<distances>" + distance(1) + distance(1) + "</distances>",
       true},
      {"<imageAlignReduceObject numPoints=\"4\">" + info + "<distances>" + distance(1) + distance(1) + distance(1) +
           "</distances>",
       false},
      {"<imageAlignReduceObject numPoints=\"4\">" + info + "<distances><distance><points>" + point +
           "</points></distance></distances>",
       false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.inner);
    CXmlDocument document;
    // The closing tag is added here because the texts in the table leave the object element open.
    ASSERT_TRUE(document.LoadFromString("<reduceObject>" + c.inner + "</imageAlignReduceObject></reduceObject>"));
    ASSERT_TRUE(document.FindElem("reduceObject"));
    CXmlNode* envelope = document.GetCurrentNode();
    EXPECT_EQ(NewAlign()->LoadFromXml(document), c.loads);
    // The current node must be back at the envelope after failed loads as well, or the caller
    // would go on from inside a half-read element.
    EXPECT_EQ(document.GetCurrentNode(), envelope);
  }
}

} // namespace
