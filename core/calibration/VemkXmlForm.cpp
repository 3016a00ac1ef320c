/*
 * Converts a calibration to and from an XML document whose root element is "vemk". Writing builds
 * the complete node tree, root first and then page by page, and saves it in one go; reading loads
 * the document and walks the same elements by name. Element and attribute names are therefore a
 * contract between the two halves and must change together. Reading is lenient: an absent element
 * leaves its fields as they were, and a bad image is skipped, while exceeding a limit on pages,
 * points or responses makes the read fail. Pages, responses and tags are appended, so reading
 * expects a fresh calibration.
 */
#include "core/calibration/VemkXmlForm.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/calibration/Base64.h"
#include "core/calibration/VemkFile.h"
#include "core/io/IFile.h"
#include "core/markup/Xml.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TypedBuffer.h"

#include <algorithm>
#include <array>
#include <functional>

namespace qor {

namespace {

using SCalPage = CVemkFile::SCalPage;
using SCalPoint = CVemkFile::SCalPoint;
using Attributes = std::vector<STextPair>;

// Written to the root's "revision" attribute. ReadRoot stores whatever number it finds there and
// does not choose its way of reading by it.
constexpr const char* kRevision = "8";

std::string Real(double value)
{
  return DoubleToString(value);
}

std::string Flag(bool value)
{
  return BoolToString(value);
}

// A negative number is written as its 32-bit unsigned pattern, so -1 becomes 4294967295. ReadImage
// reads the image offsets as unsigned and casts them back, which restores the sign.
std::string Unsigned(int32_t value)
{
  return UInt32ToString(static_cast<uint32_t>(value));
}

// Joins the items of n rows, each made by item(i): CR LF, the items
// separated by "|" and CR LF, CR LF at the end; empty for no row.
std::string Rows(std::size_t n, const std::function<std::string(std::size_t)>& item)
{
  if (n == 0)
    return std::string();
  // Two rows "1,2" and "3,4" give CR LF, "1,2|", CR LF, "3,4", CR LF. ReadRows trims these line
  // breaks away again.
  std::string text = "\r\n";
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0)
      text += "|\r\n";
    text += item(i);
  }
  text += "\r\n";
  return text;
}

// Reads the rows of a pair or triple list into the lists, which get one
// entry per row, 0.0 from the first malformed row on.
void ReadRows(std::string_view text, const std::array<std::vector<double>*, 3>& lists, std::size_t columns)
{
  // The trimmed text needs a name of its own, because the rows and pieces below are views into it
  // and would dangle if it were a temporary.
  const std::string trimmed = Trim(text);
  // Only the first columns lists are touched, and columns may be at most 3, the size of the array.
  // Clearing comes before the empty check so that empty text leaves empty lists, not old values.
  for (std::size_t c = 0; c < columns; ++c)
    lists[c]->clear();
  if (trimmed.empty())
    return;
  const std::vector<std::string_view> rows = SplitView(trimmed, "|");
  // All lists get their full length before any row is parsed, so they stay equally long even when
  // parsing stops early.
  for (std::size_t c = 0; c < columns; ++c)
    lists[c]->assign(rows.size(), 0.0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string_view> pieces = SplitView(rows[i], ",");
    // With two columns, "1,2|3|5,6" gives 1, 0, 0 and 2, 0, 0: the second row has one piece, and
    // the good third row is no longer read.
    if (pieces.size() != columns)
      return;
    for (std::size_t c = 0; c < columns; ++c)
      (*lists[c])[i] = ParseDouble(Trim(pieces[c]));
  }
}

// ---------------------------------------------------------------------------
// Enumeration texts, read case-sensitively

// The value whose text matches exactly among 1 .. last; 0 for any other text
// (the text of 0 among them).
int32_t ReadEnumeration(const std::string& text, const char* (*textOf)(int32_t), int32_t last)
{
  // The text is a std::string, so this compares characters, not pointers. Each value from 1 to
  // last must have a text of its own to be read back.
  for (int32_t value = 1; value <= last; ++value)
    if (text == textOf(value))
      return value;
  return 0;
}

// ---------------------------------------------------------------------------
// Writing

CXmlNode* Element(const char* name, Attributes attributes, std::string text = std::string())
{
  // Creates the node with new and returns a raw pointer. Each caller appends the node to a parent
  // or, for the root, inserts it into the document, and nothing here deletes it afterwards.
  return new CXmlNode(name, attributes, std::move(text));
}

// Keeps the order of the tags and any repeated names; ReadTags appends them in the same order.
CXmlNode* TagsElement(const CVemkFile::TagList& tags)
{
  auto* node = new CXmlNode("tags");
  for (const STextPair& tag : tags)
    node->AppendChild(Element("tag", {{"name", tag.name}, {"value", tag.value}}));
  return node;
}

// Written even when the override is not valid, so that its order and coefficients survive a round
// trip. The order is signed here, unlike that of the fitted polynomials, and ReadOverride reads it
// as signed.
CXmlNode* OverrideElement(const char* name, const CVemkFile::SCoeffsOverride& value)
{
  return Element(name, {{"order", Int32ToString(value.order)}, {"valid", Flag(value.valid)}},
                 CVemkXmlForm::NumberList(value.coeffs));
}

// Builds one page with its elements directly beneath it. The reader finds them by name, so their
// order matters only to the look of the file.
CXmlNode* PageElement(const SCalPage& page, uint32_t flags)
{
  auto* node = new CXmlNode("calPage", {{"radiance", Flag(page.radiance)},
                                        {"areaUnits", AreaUnitsText(page.areaUnits)},
                                        {"distanceUnits", DistanceUnitsText(page.distanceUnits)}});
  node->AppendChild(Element("range", {{"auto", Flag(page.autoRange)},
                                      {"minCounts", Real(page.minCounts)},
                                      {"maxCounts", Real(page.maxCounts)},
                                      {"minRadiance", Real(page.minRadiance)},
                                      {"maxRadiance", Real(page.maxRadiance)},
                                      {"minTemperature", Real(page.minTemperature)},
                                      {"maxTemperature", Real(page.maxTemperature)}}));
  node->AppendChild(Element("coeffs", {{"order", Unsigned(page.order)}, {"r2", Real(page.r2)}},
                            CVemkXmlForm::NumberList(page.coeffs)));
  node->AppendChild(OverrideElement("coeffsOverride", page.coeffsOverride));
  node->AppendChild(Element("tempCoeffs", {{"order", Unsigned(page.tempOrder)}, {"r2", Real(page.tempR2)}},
                            CVemkXmlForm::NumberList(page.tempCoeffs)));
  node->AppendChild(OverrideElement("tempCoeffsOverride", page.tempCoeffsOverride));
  node->AppendChild(Element("tpfact", {{"value", Real(page.tpfact.value)}, {"valid", Flag(page.tpfact.valid)}}));
  // SkipBackgroundImages leaves out only the images; the "background" element below still states
  // the type. Otherwise each entry must have an image, whose raw bytes are stored as Base64 text
  // along with the numeric code of the element type, both needed to rebuild the buffer.
  if ((flags & CVemkFile::SkipBackgroundImages) == 0 && !page.backgroundFiles.empty()) {
    auto* files = new CXmlNode("backgroundFiles");
    for (const CVemkFile::SBackgroundFile& entry : page.backgroundFiles)
      files->AppendChild(Element("backgroundFile",
                                 {{"xOffset", Unsigned(entry.xOffset)},
                                  {"yOffset", Unsigned(entry.yOffset)},
                                  {"width", Unsigned(entry.width)},
                                  {"height", Unsigned(entry.height)},
                                  {"type", UInt32ToString(ElementCode(entry.image->GetType()))}},
                                 Base64Encode(entry.image->GetData(), entry.image->GetByteSize())));
    node->AppendChild(files);
  }
  node->AppendChild(Element(
      "background", {{"type", BackgroundTypeText(page.background.type)}, {"value", Real(page.background.value)}}));
  node->AppendChild(Element("check", {{"counts", Real(page.check.counts)},
                                      {"radiance", Real(page.check.radiance)},
                                      {"temperature", Real(page.check.temperature)},
                                      {"lookup", Real(page.check.lookup)}}));
  auto* points = new CXmlNode("calPoints");
  for (const auto& point : page.points)
    points->AppendChild(
        Element("calPoint", {{"enabled", Flag(point->enabled)},
                             {"temperature", Real(point->temperature)},
                             {"emissivity", Real(point->emissivity)},
                             {"area", Real(point->area)},
                             {"distance", Real(point->distance)},
                             {"radiance", Real(point->radiance)},
                             {"measurement", Real(point->measurement)},
                             {"reflectedRadianceType", ReflectedRadianceTypeText(point->reflectedRadianceType)},
                             {"reflectedEmissivity", Real(point->reflectedEmissivity)},
                             {"reflectedTemperature", Real(point->reflectedTemperature)},
                             {"reflectedRadiance", Real(point->reflectedRadiance)}}));
  node->AppendChild(points);
  // Each row of the text is radiance first, then temperature, the order in which ReadPage hands
  // the two lists to ReadPairList.
  node->AppendChild(Element("lookup",
                            {{"start", Real(page.lookup.start)},
                             {"end", Real(page.lookup.end)},
                             {"delta", Real(page.lookup.delta)},
                             {"emissivity", Real(page.lookup.emissivity)}},
                            CVemkXmlForm::PairList(page.lookupRadiance, page.lookupTemperature)));
  if (!page.tags.empty())
    node->AppendChild(TagsElement(page.tags));
  return node;
}

// Builds the tree for the whole calibration; the flags are passed on to the pages and matter
// nowhere else.
CXmlNode* RootElement(const CVemkFile& cal, uint32_t flags)
{
  auto* root = new CXmlNode("vemk", {{"revision", kRevision}});
  root->AppendChild(Element("bandpass", {{"low", Real(cal.bandpass.low)}, {"high", Real(cal.bandpass.high)}}));
  root->AppendChild(Element("bandpassOverride", {{"low", Real(cal.bandpassOverride.low)},
                                                 {"high", Real(cal.bandpassOverride.high)},
                                                 {"valid", Flag(cal.bandpassOverride.valid)}}));
  root->AppendChild(Element("range", {{"value", Real(cal.range.value)}, {"valid", Flag(cal.range.valid)}}));
  root->AppendChild(
      Element("fov", {{"horz", Real(cal.fov.horz)}, {"vert", Real(cal.fov.vert)}, {"valid", Flag(cal.fov.valid)}}));
  // The start, end and delta attributes come from the calibration itself, not from the response,
  // and ReadRoot puts them back there. The response curve travels in the text, so reading does not
  // depend on the named file.
  root->AppendChild(Element("spectralResponse",
                            {{"file", cal.spectralResponse.file},
                             {"type", cal.spectralResponse.enabled ? "file" : "tophat"},
                             {"start", Real(cal.start)},
                             {"end", Real(cal.end)},
                             {"delta", Real(cal.delta)}},
                            CVemkXmlForm::PairList(cal.spectralResponse.wavelength, cal.spectralResponse.response)));
  // One wavelength column serves both curves: only totTransWavelength is written, and ReadRoot
  // copies it to pathThrmlWavelength.
  root->AppendChild(Element("modtran",
                            {{"file", cal.modtranFile},
                             {"totTransEnabled", Flag(cal.totTransEnabled)},
                             {"pathThrmlEnabled", Flag(cal.pathThrmlEnabled)}},
                            CVemkXmlForm::TripleList(cal.totTransWavelength, cal.totTrans, cal.pathThrml)));
  if (!cal.additionalResponses.empty()) {
    // ReadRoot searches for exactly this element name; changing a single letter on one side would
    // make the responses vanish without an error.
    auto* responses = new CXmlNode("additonalResponses");
    for (const auto& response : cal.additionalResponses)
      responses->AppendChild(Element("additionalResponse",
                                     {{"file", response->file}, {"enabled", Flag(response->enabled)}},
                                     CVemkXmlForm::PairList(response->wavelength, response->response)));
    root->AppendChild(responses);
  }
  if (!cal.pages.empty()) {
    auto* pages = new CXmlNode("calPages");
    for (const auto& page : cal.pages)
      pages->AppendChild(PageElement(*page, flags));
    root->AppendChild(pages);
    if (!cal.tags.empty())
      root->AppendChild(TagsElement(cal.tags));
  }
  return root;
}

// ---------------------------------------------------------------------------
// Reading

// The attributes of one element, read leniently (missing: empty text).
class CAttributes
{
public:
  // Keeps a plain pointer without owning the node, so an instance must not outlive the document. A
  // null pointer is allowed and stands for an absent element.
  explicit CAttributes(const CXmlNode* node) : m_node(node) {}

  // Lets a caller tell an absent element, whose fields should stay as they are, from one that
  // merely lacks an attribute, which reads as empty text.
  bool Present() const { return m_node != nullptr; }
  std::string Text(const char* name) const { return m_node ? m_node->GetAttributeOr(name, std::string()) : ""; }
  double Real(const char* name) const { return ParseDouble(Text(name)); }
  bool Flag(const char* name) const { return ParseBool(Text(name)); }
  int32_t Signed(const char* name) const { return ParseInt32(Text(name)); }
  uint32_t Unsigned(const char* name) const { return ParseUInt32(Text(name)); }
  std::string Body() const { return m_node ? m_node->GetText() : std::string(); }

private:
  const CXmlNode* m_node;
};

// Children of a node with a name, in document order.
template <class Visit>
bool ForEachChild(const CXmlNode* node, const char* name, Visit visit)
{
  // A missing container counts as success with no children, so optional lists need no check at the
  // call. False means that visit refused a child, and the remaining children are then not visited.
  if (node == nullptr)
    return true;
  for (const CXmlNode* child = node->FindChild(name); child != nullptr; child = child->FindNextSibling(name))
    if (!visit(child))
      return false;
  return true;
}

// Brings a fitted order into 1 to most. Clamping happens while the value is still unsigned, so
// 4000000000 becomes most instead of turning negative in the cast and ending up as 1; an order of
// 0 becomes 1.
int32_t FittedOrder(uint32_t value, int32_t most)
{
  return static_cast<int32_t>(std::clamp<uint32_t>(value, 1, static_cast<uint32_t>(most)));
}

// Without the element the override stays untouched. The order may go down to kMinOverrideOrder, a
// different lower bound from the 1 of fitted orders, and both kinds of polynomial share the upper
// bound kMaxFittedOrder here.
void ReadOverride(const CXmlNode* node, CVemkFile::SCoeffsOverride& value)
{
  const CAttributes a(node);
  if (!a.Present())
    return;
  value.order = std::clamp(a.Signed("order"), kMinOverrideOrder, kMaxFittedOrder);
  value.valid = a.Flag("valid");
  CVemkXmlForm::ReadNumberList(a.Body(), value.coeffs);
}

// A background image whose text decodes to exactly width x height elements
// of its type; false (nothing added) otherwise.
bool ReadImage(const CXmlNode* node, SCalPage& page)
{
  const CAttributes a(node);
  const uint32_t width = a.Unsigned("width");
  const uint32_t height = a.Unsigned("height");
  const uint32_t code = a.Unsigned("type");
  // The code is checked before it is cast to the enumeration, and the sizes before anything is
  // allocated. The product needs 64 bits: 65536 x 65536 would be 0 in 32 bits and pass the limit.
  if (code > ElementCode(EElementType::RGBA64) || width > kMaxBackgroundPixels || height > kMaxBackgroundPixels ||
      uint64_t{width} * height > kMaxBackgroundPixels)
    return false;
  const auto type = static_cast<EElementType>(code);
  const uint64_t count = uint64_t{width} * height;
  const uint64_t bytes = count * static_cast<uint64_t>(GetElementSize(type));
  const std::string text = a.Body();
  // An image of 4 x 3 elements of 2 bytes must decode to 24 bytes. Comparing the size first means
  // that no buffer is created for text of the wrong length.
  if (Base64DecodedSize(text) != bytes)
    return false;
  CVemkFile::SBackgroundFile entry;
  entry.xOffset = static_cast<int32_t>(a.Unsigned("xOffset"));
  entry.yOffset = static_cast<int32_t>(a.Unsigned("yOffset"));
  entry.width = static_cast<int32_t>(width);
  entry.height = static_cast<int32_t>(height);
  entry.image = CreateTypedBuffer(type, static_cast<uint32_t>(count));
  // The decoder must also deliver the full number of bytes; a shorter result drops the image. The
  // entry joins the page only after this, so a page never holds a half-filled image from here.
  if (!entry.image || Base64Decode(text, entry.image->GetData(), bytes) != bytes)
    return false;
  page.backgroundFiles.push_back(std::move(entry));
  return true;
}

// Appends to the list without clearing it and without merging repeated names; a null node adds
// nothing.
void ReadTags(const CXmlNode* node, CVemkFile::TagList& tags)
{
  ForEachChild(node, "tag", [&](const CXmlNode* tag) {
    const CAttributes a(tag);
    tags.emplace_back(a.Text("name"), a.Text("value"));
    return true;
  });
}

// Fills one page. The page must already be held by a shared_ptr, or the points would get an empty
// link back to it. The points counter belongs to ReadRoot and runs on across all pages; exceeding
// its limit is the only way this fails.
bool ReadPage(const CXmlNode* node, SCalPage& page, std::size_t& points)
{
  const CAttributes attributes(node);
  page.radiance = attributes.Flag("radiance");
  // An unknown unit text is not an error; it reads as 0, as do the other enumerations below.
  page.areaUnits = ReadEnumeration(attributes.Text("areaUnits"), AreaUnitsText, AreaInSide);
  page.distanceUnits = ReadEnumeration(attributes.Text("distanceUnits"), DistanceUnitsText, DistanceFt);
  if (const CAttributes a(node->FindChild("range")); a.Present()) {
    page.autoRange = a.Flag("auto");
    page.minCounts = a.Real("minCounts");
    page.maxCounts = a.Real("maxCounts");
    page.minRadiance = a.Real("minRadiance");
    page.maxRadiance = a.Real("maxRadiance");
    page.minTemperature = a.Real("minTemperature");
    page.maxTemperature = a.Real("maxTemperature");
  }
  if (const CAttributes a(node->FindChild("coeffs")); a.Present()) {
    page.order = FittedOrder(a.Unsigned("order"), kMaxFittedOrder);
    page.r2 = a.Real("r2");
    CVemkXmlForm::ReadNumberList(a.Body(), page.coeffs);
  }
  ReadOverride(node->FindChild("coeffsOverride"), page.coeffsOverride);
  if (const CAttributes a(node->FindChild("tempCoeffs")); a.Present()) {
    page.tempOrder = FittedOrder(a.Unsigned("order"), kMaxTempOrder);
    page.tempR2 = a.Real("r2");
    CVemkXmlForm::ReadNumberList(a.Body(), page.tempCoeffs);
  }
  ReadOverride(node->FindChild("tempCoeffsOverride"), page.tempCoeffsOverride);
  if (const CAttributes a(node->FindChild("tpfact")); a.Present()) {
    page.tpfact.value = a.Real("value");
    page.tpfact.valid = a.Flag("valid");
  }
  // Kept in a variable because the search for images further down may need to look inside this
  // element.
  const CXmlNode* background = node->FindChild("background");
  if (const CAttributes a(background); a.Present()) {
    page.background.type = ReadEnumeration(a.Text("type"), BackgroundTypeText, BackgroundFile);
    page.background.value = a.Real("value");
  }
  // The images stand under the page; files of older writers have them
  // inside "background".
  const CXmlNode* images = node->FindChild("backgroundFiles");
  if (images == nullptr && background != nullptr)
    images = background->FindChild("backgroundFiles");
  // The result of ReadImage is deliberately not passed on: a bad image is left out and the next
  // one is still read.
  ForEachChild(images, "backgroundFile", [&](const CXmlNode* image) {
    ReadImage(image, page);
    return true;
  });
  if (const CAttributes a(node->FindChild("check")); a.Present()) {
    page.check.counts = a.Real("counts");
    page.check.radiance = a.Real("radiance");
    page.check.temperature = a.Real("temperature");
    page.check.lookup = a.Real("lookup");
  }
  const bool pointsRead = ForEachChild(node->FindChild("calPoints"), "calPoint", [&](const CXmlNode* child) {
    // Counting before comparing admits exactly kMaxCalibrationPoints points over all pages
    // together; the next one stops the reading. Points read up to then remain on their pages.
    if (++points > kMaxCalibrationPoints)
      return false;
    const CAttributes a(child);
    auto point = std::make_shared<SCalPoint>();
    // The page owns its points through shared pointers, so the link back has to be weak; a shared
    // one would form a cycle and neither would ever be freed.
    point->page = page.weak_from_this();
    point->enabled = a.Flag("enabled");
    point->temperature = a.Real("temperature");
    point->emissivity = a.Real("emissivity");
    point->area = a.Real("area");
    point->distance = a.Real("distance");
    point->radiance = a.Real("radiance");
    point->measurement = a.Real("measurement");
    point->reflectedRadianceType =
        ReadEnumeration(a.Text("reflectedRadianceType"), ReflectedRadianceTypeText, ReflectedCalculate);
    point->reflectedEmissivity = a.Real("reflectedEmissivity");
    point->reflectedTemperature = a.Real("reflectedTemperature");
    point->reflectedRadiance = a.Real("reflectedRadiance");
    page.points.push_back(point);
    return true;
  });
  // Stops before the lookup table and the page's tags, which keep their former state.
  if (!pointsRead)
    return false;
  if (const CAttributes a(node->FindChild("lookup")); a.Present()) {
    page.lookup.start = a.Real("start");
    page.lookup.end = a.Real("end");
    page.lookup.delta = a.Real("delta");
    page.lookup.emissivity = a.Real("emissivity");
    CVemkXmlForm::ReadPairList(a.Body(), page.lookupRadiance, page.lookupTemperature);
  }
  ReadTags(node->FindChild("tags"), page.tags);
  return true;
}

// Fills the calibration from the root element. Single values are overwritten, while responses,
// pages and tags are added to what is there. On false, everything read up to and beside the
// exceeded limit stays in the calibration, so the caller must not take false to mean unchanged.
bool ReadRoot(const CXmlNode* root, CVemkFile& cal)
{
  cal.revision = ParseInt32(root->GetAttributeOr("revision", std::string()));
  if (const CAttributes a(root->FindChild("bandpass")); a.Present()) {
    cal.bandpass.low = a.Real("low");
    cal.bandpass.high = a.Real("high");
  }
  if (const CAttributes a(root->FindChild("bandpassOverride")); a.Present()) {
    cal.bandpassOverride.low = a.Real("low");
    cal.bandpassOverride.high = a.Real("high");
    cal.bandpassOverride.valid = a.Flag("valid");
  }
  if (const CAttributes a(root->FindChild("range")); a.Present()) {
    cal.range.value = a.Real("value");
    cal.range.valid = a.Flag("valid");
  }
  if (const CAttributes a(root->FindChild("fov")); a.Present()) {
    cal.fov.horz = a.Real("horz");
    cal.fov.vert = a.Real("vert");
    cal.fov.valid = a.Flag("valid");
  }
  if (const CAttributes a(root->FindChild("spectralResponse")); a.Present()) {
    cal.spectralResponse.file = a.Text("file");
    // Only the exact text "file" selects the response curve; any other or missing text means top
    // hat. The two flags are set together so that they are always opposites after reading.
    const bool fromFile = a.Text("type") == "file";
    cal.spectralResponse.enabled = fromFile;
    cal.topHat = !fromFile;
    cal.start = a.Real("start");
    cal.end = a.Real("end");
    cal.delta = a.Real("delta");
    CVemkXmlForm::ReadPairList(a.Body(), cal.spectralResponse.wavelength, cal.spectralResponse.response);
    // The curve came with the XML and the named file is not opened here, so the status is set
    // directly, even when the list is empty.
    cal.spectralResponse.status = LoadOk;
  }
  if (const CAttributes a(root->FindChild("modtran")); a.Present()) {
    cal.modtranFile = a.Text("file");
    cal.totTransEnabled = a.Flag("totTransEnabled");
    cal.pathThrmlEnabled = a.Flag("pathThrmlEnabled");
    CVemkXmlForm::ReadTripleList(a.Body(), cal.totTransWavelength, cal.totTrans, cal.pathThrml);
    // The text holds a single wavelength column for both curves, so the second list is restored as
    // a copy to match pathThrml in length.
    cal.pathThrmlWavelength = cal.totTransWavelength;
    cal.modtranStatus = LoadOk;
  }
  const bool responsesRead =
      ForEachChild(root->FindChild("additonalResponses"), "additionalResponse", [&](const CXmlNode* child) {
        // Checked before adding, so exactly kMaxAdditionalResponses are accepted when starting
        // from an empty list; one more stops the loop and makes the result false.
        if (cal.additionalResponses.size() >= kMaxAdditionalResponses)
          return false;
        const CAttributes a(child);
        auto response = std::make_shared<CVemkFile::SResponseFile>();
        response->file = a.Text("file");
        response->enabled = a.Flag("enabled");
        CVemkXmlForm::ReadPairList(a.Body(), response->wavelength, response->response);
        response->status = LoadOk;
        cal.additionalResponses.push_back(response);
        return true;
      });
  // Declared outside the page loop so that the limit on points covers the whole calibration and
  // not each page on its own.
  std::size_t points = 0;
  const bool pagesRead = ForEachChild(root->FindChild("calPages"), "calPage", [&](const CXmlNode* child) {
    // Pages already in the calibration count towards the limit. The check comes before AddPage, so
    // a refused page is not added.
    if (cal.pages.size() >= kMaxCalibrationPages)
      return false;
    return ReadPage(child, *cal.AddPage(), points);
  });
  // Still read after a limit was exceeded above; the failure is reported only by the return value
  // that follows.
  ReadTags(root->FindChild("tags"), cal.tags);
  return responsesRead && pagesRead;
}

} // namespace

// Puts all numbers on one line, separated by commas, unlike the row form of pairs and triples. An
// empty list gives empty text, which ReadNumberList turns back into an empty list.
std::string CVemkXmlForm::NumberList(const std::vector<double>& values)
{
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      text += ',';
    text += Real(values[i]);
  }
  return text;
}

// The shorter list sets the number of rows, so no index runs past an end: lists of 3 and 2 values
// give two rows.
std::string CVemkXmlForm::PairList(const std::vector<double>& x, const std::vector<double>& y)
{
  return Rows(std::min(x.size(), y.size()), [&](std::size_t i) { return Real(x[i]) + "," + Real(y[i]); });
}

// As with pairs, the shortest of the three lists sets the number of rows; if one is empty, the
// text is empty too.
std::string CVemkXmlForm::TripleList(const std::vector<double>& x, const std::vector<double>& y,
                                     const std::vector<double>& z)
{
  return Rows(std::min({x.size(), y.size(), z.size()}),
              [&](std::size_t i) { return Real(x[i]) + "," + Real(y[i]) + "," + Real(z[i]); });
}

// Replaces the contents of values. The number of entries follows the text alone and is not
// compared with any polynomial order.
void CVemkXmlForm::ReadNumberList(std::string_view text, std::vector<double>& values)
{
  values.clear();
  const std::string trimmed = Trim(text);
  if (trimmed.empty())
    return;
  // The pieces are views into trimmed, which is why it has to live until the loop ends.
  for (std::string_view piece : SplitView(trimmed, ","))
    values.push_back(ParseDouble(Trim(piece)));
}

void CVemkXmlForm::ReadPairList(std::string_view text, std::vector<double>& x, std::vector<double>& y)
{
  // Only fills the third place of the array that ReadRows expects; with two columns it is never
  // touched.
  std::vector<double> unused;
  ReadRows(text, {&x, &y, &unused}, 2);
}

void CVemkXmlForm::ReadTripleList(std::string_view text, std::vector<double>& x, std::vector<double>& y,
                                  std::vector<double>& z)
{
  ReadRows(text, {&x, &y, &z}, 3);
}

// False means that the document did not load, that it has no "vemk" element at the top level, or
// that ReadRoot met a limit. In the last case the calibration is already partly filled.
bool CVemkXmlForm::Read(CVemkFile& calibration, IFile& file)
{
  CXmlDocument document;
  if (!document.Load(&file))
    return false;
  // Other top-level nodes, such as comments, may come before the root and are passed over. The
  // name is compared case-sensitively, and the first match decides the result.
  for (const CXmlNode* node = document.GetFirstNode(); node != nullptr; node = node->m_pNext)
    if (node->m_eType == EXmlNodeType::Element && node->m_strName == "vemk")
      return ReadRoot(node, calibration);
  return false;
}

// Builds the full tree in memory before the file is touched, so the Base64 text of all images
// exists at once unless the flags leave them out. The result is that of saving the document.
bool CVemkXmlForm::Write(const CVemkFile& calibration, IFile& file, uint32_t flags)
{
  CXmlDocument document;
  document.InsertNode(RootElement(calibration, flags));
  return document.Save(&file);
}

} // namespace qor
