// The file forms of the user calibration: binary and XML round trips of
// every stored field, revisions by truncation, detection, the list texts,
// Base64, and hostile streams.

#include "core/calibration/Base64.h"
#include "core/calibration/VemkFile.h"
#include "core/calibration/VemkXmlForm.h"
#include "core/io/MemFile.h"
#include "core/pixels/TypedBuffer.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>

using namespace qor;
using qor::test::Bytes;
using qor::test::CMemoryFileSystem;

namespace {

// The bytes count up from 3 and wrap after 255, so neighbouring bytes differ and a shifted,
// swapped or truncated image does not compare equal. The count is in elements: 12 of Flt64 fill 96
// bytes, with the values 3 to 98.
std::shared_ptr<ITypedBuffer> Image(EElementType type, uint32_t count)
{
  std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(type, count);
  auto* bytes = static_cast<uint8_t*>(image->GetData());
  std::iota(bytes, bytes + image->GetByteSize(), uint8_t{3});
  return image;
}

// A calibration that sets every stored field to something of its own.
CVemkFile Fixture()
{
  CVemkFile cal;
  // The response is set before the pages, so the points added later are fitted with a band of 3 to
  // 5 already in place.
  EXPECT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  cal.spectralResponse.file = std::string(300, 'r'); // a str8 text beyond 254 bytes
  cal.modtranFile = "atmosphere.txt";
  cal.totTransWavelength = {3.0, 4.0, 5.0};
  cal.totTrans = {0.9, 0.8, 0.7};
  cal.pathThrml = {0.001, 0.002, 0.003};
  // Both curves share one wavelength list here, which is why the round trip can compare the path
  // list that was read with totTransWavelength.
  cal.pathThrmlWavelength = cal.totTransWavelength;
  auto extra = std::make_shared<CVemkFile::SResponseFile>();
  extra->file = "extra.txt";
  extra->enabled = false;
  extra->wavelength = {2.0, 6.0};
  extra->response = {0.5, 0.25};
  cal.additionalResponses.push_back(extra);
  cal.SetBandpassOverride(3.25, 4.75, true);
  cal.SetRange(123.5, true);
  cal.SetFov(0.5, 0.25, true);
  cal.SetTag("operator", "someone");
  cal.SetTag("site", "lab & \"hall\" <2>");
  // The two pages differ in their radiance flag, background type, image type and in which of the
  // two overrides is valid. A form that mixed up pages or flags would therefore change the result.
  for (int p = 0; p < 2; ++p) {
    auto page = cal.AddPage();
    page->radiance = p == 0;
    page->areaUnits = AreaInSide;
    page->distanceUnits = DistanceFt;
    page->SetLookup(0.0, 100.0, 10.0, 0.95);
    page->AddCalPoint(10.0 + p, 0.98, 1000.0, ReflectedCalculate, 0.9, 22.0, 0.0, true);
    // This is the disabled point of each page. Revision 0 does not bring it back while revision 3
    // does, so the truncation test counts three points and then four.
    page->AddCalPoint(30.0 + p, 0.97, 2000.0, ReflectedConstant, 1.0, 0.0, 0.125, false);
    page->AddCalPoint(50.0 + p, 0.96, 3000.0, true);
    page->AddCalPoint(70.0 + p, 0.95, 4000.0, true);
    page->points[0]->area = 4.5;
    page->points[0]->distance = 60.0;
    page->SetOrder(2);
    page->SetTempOrder(3);
    // An override takes one coefficient more than its order: three values for order 2 here, two
    // for order 1 below.
    const double radiance[] = {0.5, 1e-3, 2e-8};
    const double temperature[] = {-40.0, 1500.0};
    cal.SetCoeffsOverride(page->GetIndex(), 2, radiance, p == 0);
    cal.SetTempCoeffsOverride(page->GetIndex(), 1, temperature, p == 1);
    cal.SetTpFactor(page->GetIndex(), 0.95, true);
    cal.SetBackgroundType(page->GetIndex(), p == 0 ? BackgroundFile : BackgroundValue);
    cal.SetBackgroundValue(page->GetIndex(), 1234.5);
    // The element count must be width times height: 4 x 3 gives 12 and 2 x 2 gives 4. Page 1 holds
    // the Flt64 image that the round trip compares byte by byte.
    cal.AddBackgroundFile(page->GetIndex(), 4, 3, Image(p == 0 ? EElementType::UInt16 : EElementType::Flt64, 12));
    cal.AddBackgroundFile(page->GetIndex(), 2, 2, Image(EElementType::RGB24, 4));
    // The explicit range starts at 1.0, below the lowest point of 10.0. That difference lets the
    // truncation test tell a stored range from an automatic one.
    page->SetRange(1.0, 2.0, 3.0, 4.0, 5.0, 6.0);
    page->check = {100.0, 0.5, 25.0, 24.5};
    page->tags.emplace_back("lens", "25mm");
  }
  return cal;
}

// Serializes into memory and copies the bytes out before the file object goes away. With no XML
// flag the result is the binary form.
Bytes Written(const CVemkFile& cal, uint32_t flags)
{
  CMemFile file;
  // An EXPECT is used because ASSERT macros need a function returning void. After a failed write
  // the caller still gets whatever bytes were produced.
  EXPECT_TRUE(cal.Write(file, flags));
  return Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// The XML text also serves as the equality test between calibrations: two objects count as equal
// when their texts match.
std::string XmlText(const CVemkFile& cal, uint32_t flags = 0)
{
  const Bytes bytes = Written(cal, CVemkFile::WriteXml | flags);
  return std::string(bytes.begin(), bytes.end());
}

// Nothing tells Read which form the bytes have; it finds that out from the content. The flags only
// pass on options such as skipping images.
bool ReadBytes(CVemkFile& cal, const Bytes& bytes, uint32_t flags = 0)
{
  CMemFile file;
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Writing leaves the position behind the last byte, so without the rewind the read would start
  // at the end of the data.
  file.Rewind();
  return cal.Read(file, flags);
}

bool ReadText(CVemkFile& cal, const std::string& text)
{
  return ReadBytes(cal, Bytes(text.begin(), text.end()));
}

} // namespace

// Each form is read back and then written in both forms. A field lost by one form shows up as a
// difference against the original's text or bytes, even if that form writes and reads it
// consistently.
TEST(VemkForms, BinaryAndXmlRoundTripEveryStoredField)
{
  const CVemkFile cal = Fixture();
  const std::string xml = XmlText(cal);

  CVemkFile fromBinary;
  ASSERT_TRUE(ReadBytes(fromBinary, Written(cal, 0)));
  EXPECT_EQ(fromBinary.revision, 8);
  EXPECT_EQ(XmlText(fromBinary), xml);
  EXPECT_EQ(Written(fromBinary, 0), Written(cal, 0));

  CVemkFile fromXml;
  ASSERT_TRUE(ReadText(fromXml, xml));
  EXPECT_EQ(fromXml.revision, 8);
  EXPECT_EQ(XmlText(fromXml), xml);
  EXPECT_EQ(Written(fromXml, 0), Written(cal, 0));

  // Spot checks of fields that a symmetric mistake would hide.
  ASSERT_EQ(fromXml.GetPageCount(), 2u);
  // Page 1 is checked because its values differ from those of page 0, so reading the first page
  // twice would be noticed.
  const auto& page = *fromXml.pages[1];
  EXPECT_EQ(page.points[1]->reflectedRadiance, 0.125);
  EXPECT_FALSE(page.points[1]->enabled);
  EXPECT_EQ(page.areaUnits, AreaInSide);
  EXPECT_EQ(page.tpfact.value, 0.95);
  ASSERT_EQ(page.backgroundFiles.size(), 2u);
  EXPECT_EQ(page.backgroundFiles[0].image->GetType(), EElementType::Flt64);
  // The image passed through Base64 text on its way here. The length is 12 elements of 8 bytes, 96
  // in all.
  EXPECT_EQ(
      std::memcmp(page.backgroundFiles[0].image->GetData(), cal.pages[1]->backgroundFiles[0].image->GetData(), 96), 0);
  EXPECT_EQ(fromXml.spectralResponse.file.size(), 300u);
  // The ampersand, quotes and angle brackets must be escaped on writing and restored on reading,
  // or the value would break the markup.
  EXPECT_EQ(fromXml.tags[1].value, "lab & \"hall\" <2>");
  EXPECT_EQ(fromBinary.fov.vert, 0.25);
  EXPECT_EQ(fromBinary.pathThrmlWavelength, cal.totTransWavelength);
  // The stream offers no atmosphere.txt to open, so this status has to come with the curves stored
  // in the stream itself.
  EXPECT_EQ(fromBinary.modtranStatus, LoadOk);

  // Flag 1 leaves the images out of both forms and out of the read.
  for (const uint32_t form : {0u, CVemkFile::WriteXml}) {
    CVemkFile without;
    ASSERT_TRUE(ReadBytes(without, Written(cal, form | CVemkFile::SkipBackgroundImages)));
    EXPECT_TRUE(without.pages[0]->backgroundFiles.empty());
    CVemkFile skipped;
    ASSERT_TRUE(ReadBytes(skipped, Written(cal, form), CVemkFile::SkipBackgroundImages));
    // The read flag acts on the binary form only. Images in an XML stream are still loaded with
    // it, so the list is empty just for form 0.
    EXPECT_EQ(skipped.pages[0]->backgroundFiles.empty(), form == 0);
  }
}

// The binary form is a chain of sections, and the revision follows from how many are present.
// Reading every possible prefix shows where a stream may end: at a section boundary it is accepted
// as an older revision, anywhere else it is refused.
TEST(VemkForms, RevisionsByTruncation)
{
  const CVemkFile cal = Fixture();
  // Leaving out the images keeps the stream short, which matters because the loop below reads it
  // once for every possible length.
  const Bytes full = Written(cal, CVemkFile::SkipBackgroundImages);
  std::vector<std::pair<std::size_t, int32_t>> reads;
  // The bound is inclusive so that the complete stream is tried too; it must give revision 8.
  for (std::size_t size = 0; size <= full.size(); ++size) {
    CVemkFile part;
    if (ReadBytes(part, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size))))
      reads.emplace_back(size, part.revision);
  }
  // Exactly one length per revision: the end of each section.
  ASSERT_EQ(reads.size(), 9u);
  // The prefixes were tried in growing order, so the entry at index k must be revision k. The
  // lookup in readAt depends on that.
  for (int32_t k = 0; k <= 8; ++k)
    EXPECT_EQ(reads[static_cast<std::size_t>(k)].second, k);
  EXPECT_EQ(reads.back().first, full.size());

  // Cuts the stream at the length recorded for a revision and reads it again. The index is only
  // valid because the list was asserted to hold nine entries.
  const auto readAt = [&](int32_t revision) {
    CVemkFile part;
    EXPECT_TRUE(
        ReadBytes(part, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(reads[revision].first))));
    return part;
  };
  // Revision 0: every point enabled with no reflection; no spectral data
  // (the response file named cannot be loaded from a stream): top-hat.
  const CVemkFile r0 = readAt(0);
  // Four points were added to the page, but the disabled one is not part of what revision 0 reads
  // back.
  ASSERT_EQ(r0.pages[0]->points.size(), 3u);
  for (const auto& point : r0.pages[0]->points) {
    EXPECT_TRUE(point->enabled);
    EXPECT_EQ(point->reflectedRadianceType, ReflectedNone);
  }
  EXPECT_TRUE(r0.topHat);
  EXPECT_FALSE(r0.pages[0]->coeffsOverride.valid);
  // Revision 3: the disabled point comes back, no overrides, tags or images.
  const CVemkFile r3 = readAt(3);
  EXPECT_EQ(r3.pages[0]->points.size(), 4u);
  EXPECT_FALSE(r3.pages[0]->coeffsOverride.valid);
  EXPECT_TRUE(r3.tags.empty());
  // At this revision the page has no stored range, so it falls back to the automatic one. Its
  // minimum of 10.0 is the lowest point temperature of page 0.
  EXPECT_TRUE(r3.pages[0]->autoRange);
  EXPECT_EQ(r3.pages[0]->minTemperature, 10.0); // the automatic range of the completion
  const CVemkFile r7 = readAt(7);
  EXPECT_FALSE(r7.pages[0]->autoRange);
  // This is the 1.0 given to SetRange in the fixture, now read from the stream in place of the
  // automatic 10.0.
  EXPECT_EQ(r7.pages[0]->minTemperature, 1.0);
  EXPECT_EQ(r7.tags.size(), 2u);
}

// Runs the quick detection and the full read over the same bytes, since the two may disagree.
// Detection goes by how the stream begins, whereas the reader also accepts XML that follows a
// declaration.
TEST(VemkForms, Detection)
{
  const std::string xml = XmlText(Fixture());
  const Bytes binary = Written(Fixture(), 0);
  Bytes version1 = binary;
  // Byte 8 is the first one after the eight characters ____VEMK. Zero stands there in a stream
  // that is accepted, and changing it to 1 makes both detection and reading refuse.
  version1[8] = 1;
  const std::string declared = "<?xml version=\"1.0\"?>\r\n" + xml;
  struct SCase
  {
    const char* name;
    Bytes bytes;
    bool detected, read;
  };
  const SCase cases[] = {
      {"xml", Bytes(xml.begin(), xml.end()), true, true},
      {"binary", binary, true, true},
      {"declaration first", Bytes(declared.begin(), declared.end()), false, true},
      {"form version 1", version1, false, false},
      {"empty", {}, false, false},
      {"no vemk element", Bytes{'<', 'a', '/', '>'}, false, false},
      {"short", Bytes{'<', 'v'}, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    file.Write(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    file.Rewind();
    EXPECT_EQ(CVemkFile::IsVemkFile(file), c.detected);
    // Detection must put the position back, so that a caller can go on to read the same stream
    // from its start.
    EXPECT_EQ(file.Tell(), 0);
    CVemkFile cal;
    // The page is a marker. If a refused read had cleared or partly filled the object, the page
    // count would no longer be 1.
    cal.AddPage();
    EXPECT_EQ(ReadBytes(cal, c.bytes), c.read);
    if (!c.read) {
      EXPECT_EQ(cal.GetPageCount(), 1u); // a refused stream leaves the calibration as it was
    }
  }
  CMemoryFileSystem fs;
  fs.Put(L"c.cal", binary);
  EXPECT_TRUE(CVemkFile::IsVemkFile(fs, L"c.cal"));
  EXPECT_FALSE(CVemkFile::IsVemkFile(fs, L"missing.cal"));
}

// Each body is wrapped in a bare vemk element and read, then its check looks at the fields it is
// about. The wrapper has no revision attribute, so the cases run as revision 0.
TEST(VemkForms, XmlReadingRules)
{
  struct SCase
  {
    const char* name;
    std::string body;
    std::function<void(const CVemkFile&)> check;
  };
  // The unit texts are in capitals on purpose. They match no known text, and the enumeration case
  // relies on them falling back to the default units.
  const auto page = [](const std::string& inner) {
    return "<calPages><calPage areaUnits=\"CM(SIDE)\" distanceUnits=\"FT\">" + inner + "</calPage></calPages>";
  };
  const SCase cases[] = {
      {"no revision", "", [](const CVemkFile& c) { EXPECT_EQ(c.revision, 0); }},
      {"tpfact", page("<tpfact value=\"2.5\" valid=\"yes\"/>"),
       [](const CVemkFile& c) {
         EXPECT_EQ(c.pages[0]->tpfact.value, 2.5);
         // The word yes counts as true here, as do true and 1 in the cases further down.
         EXPECT_TRUE(c.pages[0]->tpfact.valid);
       }},
      {"enumeration texts are case-sensitive", page("<background type=\"File\"/>"),
       [](const CVemkFile& c) {
         // An unknown text does not refuse the file. The units become square centimetres and
         // centimetres, and the background stays unset because File is not file.
         EXPECT_EQ(c.pages[0]->areaUnits, AreaCmSquared);
         EXPECT_EQ(c.pages[0]->distanceUnits, DistanceCm);
         EXPECT_EQ(c.pages[0]->background.type, BackgroundNotSet);
       }},
      {"File in capitals makes a top-hat", "<spectralResponse type=\"File\" start=\"3\" end=\"5\" delta=\"0.5\"/>",
       [](const CVemkFile& c) {
         // The unrecognized type leaves the response file disabled, and the calibration ends up
         // with a top-hat response.
         EXPECT_TRUE(c.topHat);
         EXPECT_FALSE(c.spectralResponse.enabled);
       }},
      {"orders clamped", page("<coeffs order=\"4294967295\"/><tempCoeffs order=\"0\"/><coeffsOverride order=\"-9\"/>"),
       [](const CVemkFile& c) {
         // 4294967295 is the largest unsigned 32-bit value. It must clamp to the upper limit;
         // taken as a signed -1 it would end at the lower one.
         EXPECT_EQ(c.pages[0]->order, kMaxFittedOrder);
         EXPECT_EQ(c.pages[0]->tempOrder, 1);
         // Override orders have a lower limit of their own: -9 becomes -2, whereas a fitted order
         // of 0 becomes 1.
         EXPECT_EQ(c.pages[0]->coeffsOverride.order, -2);
       }},
      {"points sorted on reading",
       page("<calPoints><calPoint temperature=\"50\" enabled=\"true\"/><calPoint temperature=\"10\"/></calPoints>"),
       [](const CVemkFile& c) {
         ASSERT_EQ(c.pages[0]->points.size(), 2u);
         // The file lists 50 before 10, so finding 10 first shows that the reader sorts by
         // temperature and does not keep the file order.
         EXPECT_EQ(c.pages[0]->points[0]->temperature, 10.0);
       }},
      {"only the misspelled responses element",
       "<additionalResponses><additionalResponse file=\"a\"/></additionalResponses>"
       "<additonalResponses><additionalResponse file=\"b\" enabled=\"1\"/></additonalResponses>",
       [](const CVemkFile& c) {
         // The element name without its second i is part of the file format. Correcting the
         // spelling in the reader or the writer would lose the responses of existing files.
         ASSERT_EQ(c.additionalResponses.size(), 1u);
         EXPECT_EQ(c.additionalResponses[0]->file, "b");
         EXPECT_TRUE(c.additionalResponses[0]->enabled);
       }},
      {"images inside background",
       page("<background type=\"file\"><backgroundFiles><backgroundFile width=\"1\" height=\"2\" type=\"3\">"
            "AQACAA==</backgroundFile><backgroundFile width=\"2\" height=\"2\" type=\"3\">AQACAA==</backgroundFile>"
            "</backgroundFiles></background>"),
       [](const CVemkFile& c) {
         // The second entry's text is too short for its size: left out.
         ASSERT_EQ(c.pages[0]->backgroundFiles.size(), 1u);
         // AQACAA== decodes to the bytes 1, 0, 2, 0. As two 16-bit values with the low byte first
         // these are 1 and 2, so element 1 is 2. A 2 x 2 image of this type would need 8 bytes,
         // and only 4 are given.
         EXPECT_EQ(c.pages[0]->backgroundFiles[0].image->GetValue(1), 2.0);
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVemkFile cal;
    ASSERT_TRUE(ReadText(cal, "<vemk>" + c.body + "</vemk>"));
    c.check(cal);
  }
  // Too many pages refuse the file.
  std::string pages;
  // The inclusive bound builds one page more than the limit allows.
  for (std::size_t i = 0; i <= kMaxCalibrationPages; ++i)
    pages += "<calPage/>";
  CVemkFile cal;
  EXPECT_FALSE(ReadText(cal, "<vemk revision=\"8\"><calPages>" + pages + "</calPages></vemk>"));
}

TEST(VemkForms, XmlWritingShape)
{
  CVemkFile cal;
  // The tag is set, yet no tags element is expected below: this calibration has no pages. In the
  // fixture, which has pages, the tags are written and read back.
  cal.SetTag("kept", "out");
  const std::string text = XmlText(cal);
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the text.
  EXPECT_EQ(text.rfind("<vemk revision=\"8\">\r\n", 0), 0u);
  for (const char* absent : {"additonalResponses", "calPages", "tags"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // The space after each name keeps a longer name from matching, so that bandpassOverride cannot
  // stand in for bandpass.
  for (const char* present :
       {"<bandpass ", "<bandpassOverride ", "<range ", "<fov ", "<spectralResponse ", "<modtran "})
    EXPECT_NE(text.find(present), std::string::npos) << present;

  cal.AddPage();
  // Inside a page an empty point list is still written, as a closed element indented by three
  // tabs, unlike the empty lists at the top level.
  EXPECT_NE(XmlText(cal).find("\t\t\t<calPoints />\r\n"), std::string::npos);
}

TEST(VemkForms, ListTexts)
{
  const std::string pair = CVemkXmlForm::PairList({3.0, 3.5}, {1.0, 0.8});
  // A bar separates the entries and a comma the numbers within one. The last entry has no bar
  // after it.
  EXPECT_EQ(pair, "\r\n3,1|\r\n3.5,0.8\r\n");
  std::vector<double> x, y, z;
  CVemkXmlForm::ReadPairList(pair, x, y);
  EXPECT_EQ(x, (std::vector<double>{3.0, 3.5}));
  EXPECT_EQ(y, (std::vector<double>{1.0, 0.8}));
  CVemkXmlForm::ReadPairList("1,2|5|3,4", x, y);
  // The lists get a size of three from the number of entries. The entry 5 has no second number, so
  // reading stops there, and both it and the valid 3,4 behind it stay 0.
  EXPECT_EQ(x, (std::vector<double>{1.0, 0.0, 0.0}));
  EXPECT_EQ(y, (std::vector<double>{2.0, 0.0, 0.0}));
  // The third list is longer than the others. Only complete triples are written, so the 7 is
  // dropped.
  CVemkXmlForm::ReadTripleList(CVemkXmlForm::TripleList({1, 2}, {3, 4}, {5, 6, 7}), x, y, z);
  EXPECT_EQ(z, (std::vector<double>{5.0, 6.0}));
  CVemkXmlForm::ReadNumberList(" 1 , 2.5,\t-3 ", x);
  EXPECT_EQ(x, (std::vector<double>{1.0, 2.5, -3.0}));
  // The list still holds three numbers from the call before. A blank text must empty it, not leave
  // the old values.
  CVemkXmlForm::ReadNumberList("  ", x);
  EXPECT_TRUE(x.empty());
  CVemkXmlForm::ReadPairList("", x, y);
  EXPECT_TRUE(x.empty() && y.empty());
  EXPECT_EQ(CVemkXmlForm::NumberList({0.001, 3.0, 1e21}), "0.001,3,1e+21");
}

// Checks line breaking, padding, the output limit and how malformed text is decoded. The size
// function must agree with the decoder in every one of the odd cases, since callers can size their
// buffer by it.
TEST(VemkForms, Base64Text)
{
  Bytes bytes(58);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  const std::string one = Base64Encode(bytes.data(), 57);
  // 57 bytes are 19 groups of three and give 76 characters, exactly one full line. With the line
  // end that makes 78.
  EXPECT_EQ(one.size(), 78u);
  EXPECT_EQ(one.substr(76), "\r\n");
  const std::string two = Base64Encode(bytes.data(), 58);
  // The 58th byte starts a second line: 76 characters and a line end, then 4 characters and a line
  // end, 84 in all.
  ASSERT_EQ(two.size(), 84u);
  EXPECT_EQ(two.substr(76, 2), "\r\n");
  EXPECT_EQ(two.substr(80), "==\r\n");
  EXPECT_EQ(Base64Encode(nullptr, 0), "\r\n");

  EXPECT_EQ(Base64DecodedSize(two), 58u);
  // The 0xEE filling reveals any write past the given limit, as byte 57 must still hold it
  // afterwards.
  Bytes out(64, 0xEE);
  EXPECT_EQ(Base64Decode(two, out.data(), 57), 57u); // the last group does not fit
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 57, out.begin()));
  EXPECT_EQ(out[57], 0xEE);

  // For T=Fu the second character counts as 0, so the six-bit values 19, 0, 5 and 46 join to 4C 01
  // 6E.
  struct
  {
    const char* text;
    Bytes expected;
  } cases[] = {
      {"TWFu", {'M', 'a', 'n'}},         {"TW=u", {'M'}}, // '=' third: one byte
      {"T=Fu", {0x4C, 0x01, 0x6E}},                       // '=' elsewhere counts as 0
      {"TQ==TWE=", {'M', 'M', 'a'}},                      // padding does not stop the decoding
      {"T W\r\nF*u!T", {'M', 'a', 'n'}},                  // others skipped, a trailing part group ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Bytes decoded(8);
    decoded.resize(Base64Decode(c.text, decoded.data(), decoded.size()));
    EXPECT_EQ(decoded, c.expected);
    EXPECT_EQ(Base64DecodedSize(c.text), c.expected.size());
  }
}

// Builds streams by hand so that counts and orders can hold values the writer would not produce.
// Orders out of range are clamped and the stream is accepted; counts and sizes that the data
// cannot back are refused.
TEST(VemkForms, HostileBinaryStreams)
{
  // Section 0 of a calibration of one page, built by hand up to the page
  // block's point count.
  const auto head = [](uint32_t pages) {
    // Eight marker characters come first, then two zero bytes, the first of which is the byte the
    // detection test changes.
    Bytes b = {'_', '_', '_', '_', 'V', 'E', 'M', 'K', 0, 0};
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // two empty str8, three b32
    b.insert(b.end(), {0, 0, 0, 0});                               // no additional responses
    // Numbers are stored with the lowest byte first, so the shifts give the same bytes on any
    // machine.
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(pages >> (8 * i)));
    return b;
  };
  // Lays out one page block with zeros everywhere except the two orders and the size of the lookup
  // table. With a table size of 0 the block is complete and ends section 0.
  const auto page = [](uint32_t order, uint32_t tempOrder, uint32_t lookup) {
    Bytes b(1 + 4 + 4 + 4 + 24, 0);
    b.insert(b.end(), {0, 0, 0, 0}); // no points
    b.resize(b.size() + 16, 0);
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(order >> (8 * i)));
    b.resize(b.size() + 48, 0);
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(tempOrder >> (8 * i)));
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(lookup >> (8 * i)));
    return b;
  };
  const auto with = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // One stored value goes into both orders, which have different upper limits. So 9 becomes 4 and
  // 6, 0 becomes 1 in both, and 3 passes unchanged.
  struct
  {
    uint32_t stored;
    int32_t order, tempOrder;
  } orders[] = {{7, 4, 6}, {9, 4, 6}, {0xFFFFFFFF, 4, 6}, {0, 1, 1}, {3, 3, 3}};
  for (const auto& o : orders) {
    CVemkFile cal;
    ASSERT_TRUE(ReadBytes(cal, with(head(1), page(o.stored, o.stored, 0))));
    EXPECT_EQ(cal.pages[0]->order, o.order) << o.stored;
    EXPECT_EQ(cal.pages[0]->tempOrder, o.tempOrder) << o.stored;
  }
  CVemkFile cal;
  // The count claims 268435456 entries with no byte following it. A reader that trusted it would
  // ask for an enormous table before noticing the end.
  EXPECT_FALSE(ReadBytes(cal, with(head(1), page(1, 1, 0x10000000)))); // table beyond the bytes
  EXPECT_FALSE(ReadBytes(cal, head(65)));                              // too many pages
  EXPECT_FALSE(ReadBytes(cal, head(2)));                               // pages beyond the bytes
  Bytes cut = Written(Fixture(), 0);
  cut.resize(cut.size() - 1); // inside the last image
  EXPECT_FALSE(ReadBytes(cal, cut));

  // Section 8 images must be of a known type and of exactly their size.
  CVemkFile small;
  small.AddPage();
  small.AddBackgroundFile(0, 2, 1, Image(EElementType::UInt16, 2));
  const Bytes good = Written(small, 0);
  // The unchanged stream must be accepted first, so that the refusals below can only come from the
  // one byte altered in each copy.
  ASSERT_TRUE(ReadBytes(cal, good));
  // Counts back from the end of the stream to the type byte; the low byte of the width lies 8
  // bytes before it. A change to what is written after the type moves both positions.
  const std::size_t typeAt = good.size() - 4 - 4 - 4 - 1;
  Bytes badType = good;
  badType[typeAt] = 14;
  Bytes badSize = good;
  badSize[typeAt - 8] = 3; // width 3: 3 x 1 x 2 bytes stated, 4 held
  EXPECT_FALSE(ReadBytes(cal, badType));
  EXPECT_FALSE(ReadBytes(cal, badSize));
}

TEST(VemkForms, WritesReportFailuresAndSaveLoad)
{
  const CVemkFile cal = Fixture();
  CMemoryFileSystem fs;
  ASSERT_TRUE(cal.Save(fs, L"d/c.cal", 0));
  CVemkFile loaded;
  ASSERT_TRUE(loaded.Load(fs, L"d/c.cal", 0));
  EXPECT_EQ(XmlText(loaded), XmlText(cal));
  EXPECT_FALSE(loaded.Load(fs, L"d/missing.cal", 0));

  const std::size_t size = Written(cal, 0).size();
  for (const uint32_t form : {0u, CVemkFile::WriteXml}) {
    // Binary output loses just its last byte, so a failure of the very last write must be reported
    // too. XML is stopped after 100 bytes, well inside the text.
    fs.nextWriteLimit = form == 0 ? size - 1 : 100;
    EXPECT_FALSE(cal.Save(fs, L"d/short.cal", form));
  }
}

// A revision 0 stream names its response file but does not carry the curve. Loading from a folder
// looks for that name next to the calibration, and this follows the status through found, missing
// and read from a stream.
TEST(VemkForms, OldRevisionsLoadSpectralFilesBesideTheCalibration)
{
  CVemkFile cal;
  cal.spectralResponse.enabled = true;
  cal.spectralResponse.file = "C:\\elsewhere\\resp.txt"; // only its name is used
  cal.AddPage()->AddCalPoint(20.0, 1.0, 1000.0, true);
  const Bytes full = Written(cal, 0);
  // Section 0 alone: revision 0.
  CVemkFile probe;
  Bytes revision0;
  // The shortest accepted prefix is the end of section 0. The loop starts at 10, the length of the
  // marker and the two bytes after it, and stops at the first success.
  for (std::size_t size = 10; size <= full.size() && revision0.empty(); ++size)
    if (ReadBytes(probe, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size))))
      revision0.assign(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
  ASSERT_FALSE(revision0.empty());
  ASSERT_EQ(probe.revision, 0);

  CMemoryFileSystem fs;
  fs.Put(L"d/old.cal", revision0);
  const std::string response = "3 0\n4 1\n5 0\n";
  fs.Put(L"d/resp.txt", Bytes(response.begin(), response.end()));
  // The same curve is also put at the stored path. It must not be used, which shows once the copy
  // beside the calibration is deleted.
  fs.Put(L"C:\\elsewhere\\resp.txt", Bytes(response.begin(), response.end()));

  CVemkFile loaded;
  ASSERT_TRUE(loaded.Load(fs, L"d/old.cal", 0));
  EXPECT_EQ(loaded.spectralResponse.status, LoadOk);
  // Only the lookup uses the bare name; the stored path itself is kept as it was.
  EXPECT_EQ(loaded.spectralResponse.file, "C:\\elsewhere\\resp.txt");
  EXPECT_FALSE(loaded.spectralResponse.gridWavelength.empty());
  EXPECT_GT(loaded.pages[0]->points[0]->radiance, 0.0); // refitted with the response

  // Without the file beside it nothing is loaded, also when the stored path
  // exists elsewhere; from a stream never.
  fs.DeleteFile(L"d/resp.txt");
  // The object still holds the curve from the first load, so this also shows that a new load
  // replaces the old status.
  ASSERT_TRUE(loaded.Load(fs, L"d/old.cal", 0));
  EXPECT_EQ(loaded.spectralResponse.status, LoadMissing);
  // A stream has no folder to look in, so the status is that nothing was tried, which is different
  // from a missing file.
  ASSERT_TRUE(ReadBytes(loaded, revision0));
  EXPECT_EQ(loaded.spectralResponse.status, LoadNotLoaded);
}
