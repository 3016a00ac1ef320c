/*
 * Stores a calibration as a marker, a 16-bit version and a run of sections 0 to 8, and reads it
 * back. The sections carry no tags or lengths, so the writing and reading functions must visit
 * fields, pages and points in the same order. Section 0 creates the pages, the additional
 * responses and the enabled points, section 2 adds the disabled points, and the other sections
 * fill in what is there. CWriter and CReader hold on to a failure, which lets long runs of fields
 * go unchecked until the end. A stream may stop after an earlier section and still be accepted.
 */
#include "core/calibration/VemkBinaryForm.h"

#include "core/calibration/VemkFile.h"
#include "core/io/IFile.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TypedBuffer.h"

#include <algorithm>

namespace qor {

namespace {

using SCalPage = CVemkFile::SCalPage;
using SCalPoint = CVemkFile::SCalPoint;

// Smallest sizes of the records whose counts precede them.
constexpr uint64_t kResponseRecord = 1 + 4; // str8 and b32
// The terms follow the fields of a page in WriteSection0: 117 bytes for a page without points or
// lookup entries. A field added there has to be added here as well.
constexpr uint64_t kPageBlock = 1 + 4 + 4 + 4 + 24 + 4 + 16 + 4 + 32 + 16 + 4 + 4;
// Five doubles and the marker byte, 41 bytes; a disabled point carries its reflection values too,
// which makes 69.
constexpr uint64_t kEnabledPoint = 5 * 8 + 1;
constexpr uint64_t kDisabledPoint = kEnabledPoint + 4 + 3 * 8;
constexpr uint64_t kTag = 8; // two str32 lengths
// Offsets, width, height and the count of doubles: 20 bytes before the pixels. The newer record
// below has a type byte, an unused field and a byte count instead, 25 bytes.
constexpr uint64_t kOldImage = 5 * 4;
constexpr uint64_t kImage = 4 * 4 + 1 + 4 + 4;
constexpr uint16_t kFormVersion = 0;
constexpr uint32_t kSection6Value = 8;
constexpr uint32_t kFittedOrderLimit = 4;

// Reads values and remembers the first failure; every later read fails too.
class CReader
{
public:
  explicit CReader(IFile& file) : m_file(file) {}

  bool Ok() const { return m_ok; }
  void Fail() { m_ok = false; }
  uint64_t Remaining() const
  {
    // A negative remainder counts as 0; cast directly it would become a huge size and let any
    // count pass.
    const int64_t left = m_file.GetRemaining();
    return left > 0 ? static_cast<uint64_t>(left) : 0;
  }
  // count records of at least itemSize bytes fit the bytes that remain.
  bool Fits(uint64_t count, uint64_t itemSize)
  {
    // The product cannot wrap, as counts come from 32-bit fields and item sizes are small. A
    // reader that has already failed returns false here even when the bytes would fit.
    if (count * itemSize > Remaining())
      m_ok = false;
    return m_ok;
  }

  template <class T>
  T Get()
  {
    // After a failure the result is 0, so a count read then is 0 and its loop does not run.
    T value{};
    if (m_ok && !m_file.ReadValue(value))
      m_ok = false;
    return value;
  }
  uint32_t U32() { return Get<uint32_t>(); }
  int32_t I32() { return Get<int32_t>(); }
  double F64() { return Get<double>(); }
  bool B32() { return U32() != 0; }
  // Only the value 1 is true here, while a 32-bit flag is true for anything but 0.
  bool U8Flag() { return Get<uint8_t>() == 1; }
  std::string Str8()
  {
    std::string text;
    if (m_ok && !m_file.ReadPackedString(text))
      m_ok = false;
    return text;
  }
  std::string Str32()
  {
    std::string text;
    if (m_ok && !m_file.ReadString(text))
      m_ok = false;
    return text;
  }
  // n doubles, their count given.
  void Doubles(CurveList& list, uint32_t count)
  {
    // The check comes before the resize, so a count larger than the stream could hold allocates
    // nothing and leaves the list as it was.
    if (!Fits(count, sizeof(double)))
      return;
    list.resize(count);
    if (!m_file.ReadArray(list.data(), count, sizeof(double)))
      m_ok = false;
  }
  // A count, then that many doubles.
  void CountedDoubles(CurveList& list) { Doubles(list, U32()); }
  void Bytes(void* data, uint64_t count)
  {
    if (Fits(count, 1) && !m_file.ReadLargeBlock(data, count))
      m_ok = false;
  }
  void Skip(uint64_t count)
  {
    // A negative result of Seek means failure. The size check before it keeps the position within
    // the stream.
    if (Fits(count, 1) && m_file.Seek(static_cast<int64_t>(count), IFile::SeekCurrent) < 0)
      m_ok = false;
  }

private:
  IFile& m_file;
  bool m_ok = true;
};

class CWriter
{
public:
  explicit CWriter(IFile& file) : m_file(file) {}

  bool Ok() const { return m_ok; }
  template <class T>
  void Put(T value)
  {
    // T decides the width on disk, so a changed argument type changes the format. After the first
    // failure nothing more is written.
    m_ok = m_ok && m_file.WriteValue(value);
  }
  void U8(uint8_t value) { Put(value); }
  void Flag8(bool value) { Put<uint8_t>(value ? 1 : 0); }
  void B32(bool value) { Put<uint32_t>(value ? 1 : 0); }
  void U32(uint32_t value) { Put(value); }
  void I32(int32_t value) { Put(value); }
  void F64(double value) { Put(value); }
  void Str8(const std::string& text) { m_ok = m_ok && m_file.WritePackedString(text.c_str()); }
  void Str32(const std::string& text) { m_ok = m_ok && m_file.WriteString(text); }
  // count values of the list (missing ones 0), without the count.
  void Doubles(const CurveList& list, std::size_t count)
  {
    // A list longer than count is cut to its first count values, so the stream holds exactly what
    // the count written before it announces.
    if (list.size() >= count) {
      m_ok = m_ok && m_file.WriteArray(list.data(), static_cast<uint32_t>(count), sizeof(double));
      return;
    }
    // A list of 3 values with a count of 5 gets two zeros appended. Without them the reader would
    // take the following fields for list values.
    CurveList padded(count, 0.0);
    std::copy(list.begin(), list.end(), padded.begin());
    m_ok = m_ok && m_file.WriteArray(padded.data(), static_cast<uint32_t>(count), sizeof(double));
  }
  void CountedDoubles(const CurveList& list)
  {
    U32(static_cast<uint32_t>(list.size()));
    Doubles(list, list.size());
  }
  void Bytes(const void* data, uint64_t count) { m_ok = m_ok && m_file.WriteLargeBlock(data, count); }

private:
  IFile& m_file;
  bool m_ok = true;
};

// Keeps the order of the page's points, which the sections rely on when they match values to
// points by position. The pointers are borrowed from the page and end with its points.
std::vector<const SCalPoint*> PointsWhere(const SCalPage& page, bool enabled)
{
  std::vector<const SCalPoint*> list;
  for (const auto& point : page.points)
    if (point->enabled == enabled)
      list.push_back(point.get());
  return list;
}

uint32_t Count(std::size_t size)
{
  return static_cast<uint32_t>(std::min<std::size_t>(size, UINT32_MAX));
}

// ---------------------------------------------------------------------------
// Writing

// The five values of a point and its marker byte; ReadPointValues reads them.
void WritePointValues(CWriter& w, const SCalPoint& point)
{
  w.F64(point.temperature);
  w.F64(point.emissivity);
  w.F64(point.area);
  w.F64(point.distance);
  w.F64(point.measurement);
  w.U8(1);
}

void WriteSection0(CWriter& w, const CVemkFile& cal)
{
  w.Str8(cal.spectralResponse.file);
  w.B32(cal.spectralResponse.enabled);
  w.Str8(cal.modtranFile);
  w.B32(cal.totTransEnabled);
  w.B32(cal.pathThrmlEnabled);
  w.U32(Count(cal.additionalResponses.size()));
  for (const auto& response : cal.additionalResponses) {
    w.Str8(response->file);
    w.B32(response->enabled);
  }
  w.U32(Count(cal.pages.size()));
  for (const auto& page : cal.pages) {
    w.Flag8(page->radiance);
    w.I32(page->areaUnits);
    w.I32(page->distanceUnits);
    // These four values belong to the calibration but are repeated in each page's block; the
    // reader keeps those of the first page.
    w.B32(cal.topHat);
    w.F64(cal.start);
    w.F64(cal.end);
    w.F64(cal.delta);
    const auto enabled = PointsWhere(*page, true);
    w.U32(Count(enabled.size()));
    for (const SCalPoint* point : enabled)
      WritePointValues(w, *point);
    w.F64(page->check.counts);
    w.F64(page->check.radiance);
    w.U32(static_cast<uint32_t>(page->order));
    w.F64(page->lookup.start);
    w.F64(page->lookup.end);
    w.F64(page->lookup.emissivity);
    w.F64(page->lookup.delta);
    w.F64(page->check.temperature);
    w.F64(page->check.lookup);
    w.U32(static_cast<uint32_t>(page->tempOrder));
    // One count serves both lists, so the shorter one decides: 100 radiances and 98 temperatures
    // are stored as 98 pairs.
    const std::size_t n = std::min(page->lookupRadiance.size(), page->lookupTemperature.size());
    w.U32(Count(n));
    w.Doubles(page->lookupRadiance, n);
    w.Doubles(page->lookupTemperature, n);
  }
}

void WriteReflection(CWriter& w, const SCalPoint& point)
{
  w.U32(static_cast<uint32_t>(point.reflectedRadianceType));
  w.F64(point.reflectedEmissivity);
  w.F64(point.reflectedTemperature);
  w.F64(point.reflectedRadiance);
}

void WriteSections1To3(CWriter& w, const CVemkFile& cal)
{
  // Section 1 has no count of its own: it follows the enabled points of section 0, page by page.
  for (const auto& page : cal.pages)
    for (const SCalPoint* point : PointsWhere(*page, true))
      WriteReflection(w, *point);
  // Section 2 holds the disabled points, each as a full record with its reflection values, since
  // no earlier section mentions them.
  for (const auto& page : cal.pages) {
    const auto disabled = PointsWhere(*page, false);
    w.U32(Count(disabled.size()));
    for (const SCalPoint* point : disabled) {
      WritePointValues(w, *point);
      WriteReflection(w, *point);
    }
  }
  // Section 3 starts here. The wavelength count also governs the response list, which is cut or
  // padded to match.
  const CurveList& wavelength = cal.spectralResponse.wavelength;
  w.U32(Count(wavelength.size()));
  w.Doubles(wavelength, wavelength.size());
  w.Doubles(cal.spectralResponse.response, wavelength.size());
  // One count covers three lists. The wavelengths of pathThrml are not stored; the reader copies
  // those of totTrans.
  w.U32(Count(cal.totTransWavelength.size()));
  w.Doubles(cal.totTransWavelength, cal.totTransWavelength.size());
  w.Doubles(cal.totTrans, cal.totTransWavelength.size());
  w.Doubles(cal.pathThrml, cal.totTransWavelength.size());
  w.F64(cal.bandpass.low);
  w.F64(cal.bandpass.high);
  for (const auto& response : cal.additionalResponses) {
    w.U32(Count(response->wavelength.size()));
    w.Doubles(response->wavelength, response->wavelength.size());
    w.Doubles(response->response, response->wavelength.size());
  }
  for (const auto& page : cal.pages) {
    // Enabled points go first because the reader rebuilds a page in that order. Points E1, D1, E2
    // are written as E1, E2, D1, and the radiances are matched to them by position.
    for (const bool enabled : {true, false})
      for (const SCalPoint* point : PointsWhere(*page, enabled))
        w.F64(point->radiance);
    w.CountedDoubles(page->coeffs);
    w.F64(page->r2);
    w.CountedDoubles(page->tempCoeffs);
    w.F64(page->tempR2);
  }
}

void WriteOverride(CWriter& w, const CVemkFile::SCoeffsOverride& value)
{
  w.Flag8(value.valid);
  w.I32(value.order);
  w.CountedDoubles(value.coeffs);
}

void WriteTags(CWriter& w, const CVemkFile::TagList& tags)
{
  w.U32(Count(tags.size()));
  for (const STextPair& tag : tags) {
    w.Str32(tag.name);
    w.Str32(tag.value);
  }
}

void WriteSections4To8(CWriter& w, const CVemkFile& cal, uint32_t flags)
{
  w.Flag8(cal.bandpassOverride.valid);
  w.F64(cal.bandpassOverride.low);
  w.F64(cal.bandpassOverride.high);
  w.F64(cal.range.value);
  w.Flag8(cal.range.valid);
  w.F64(cal.fov.vert);
  w.F64(cal.fov.horz);
  w.Flag8(cal.fov.valid);
  for (const auto& page : cal.pages) {
    WriteOverride(w, page->coeffsOverride);
    WriteOverride(w, page->tempCoeffsOverride);
    w.F64(page->tpfact.value);
    w.Flag8(page->tpfact.valid);
    w.I32(page->background.type);
    w.F64(page->background.value);
    // A count of 0 keeps the field the reader expects in section 4; the images themselves go into
    // section 8.
    w.U32(0); // the old form of background images
  }
  // Section 5: the calibration's own tags first, then one list per page.
  WriteTags(w, cal.tags);
  for (const auto& page : cal.pages)
    WriteTags(w, page->tags);
  w.U32(kSection6Value);
  for (const auto& page : cal.pages) {
    w.Flag8(page->autoRange);
    w.F64(page->minCounts);
    w.F64(page->maxCounts);
    w.F64(page->minRadiance);
    w.F64(page->maxRadiance);
    w.F64(page->minTemperature);
    w.F64(page->maxTemperature);
  }
  const bool images = (flags & CVemkFile::SkipBackgroundImages) == 0;
  for (const auto& page : cal.pages) {
    // With the images left out, a count of 0 is still written for each page, so section 8 keeps
    // its shape.
    w.U32(images ? Count(page->backgroundFiles.size()) : 0);
    if (!images)
      continue;
    for (const CVemkFile::SBackgroundFile& entry : page->backgroundFiles) {
      // image must not be null here. The size goes out as 32 bits, and the reader takes that many
      // bytes as pixels.
      const uint64_t bytes = entry.image->GetByteSize();
      w.U32(static_cast<uint32_t>(entry.xOffset));
      w.U32(static_cast<uint32_t>(entry.yOffset));
      w.U32(static_cast<uint32_t>(entry.width));
      w.U32(static_cast<uint32_t>(entry.height));
      w.U8(static_cast<uint8_t>(ElementCode(entry.image->GetType())));
      w.U32(0);
      w.U32(static_cast<uint32_t>(bytes));
      w.Bytes(entry.image->GetData(), bytes);
    }
  }
}

// ---------------------------------------------------------------------------
// Reading

// Points are counted over the whole calibration.
bool TakePoints(CReader& r, std::size_t& points, uint32_t count, uint64_t recordSize)
{
  // The total runs on through sections 0 and 2, so many small pages cannot get past the limit
  // together. The caller creates points only after this returns true.
  points += count;
  if (points > kMaxCalibrationPoints)
    r.Fail();
  return r.Fits(count, recordSize);
}

void ReadPointValues(CReader& r, SCalPoint& point)
{
  point.temperature = r.F64();
  point.emissivity = r.F64();
  point.area = r.F64();
  point.distance = r.F64();
  point.measurement = r.F64();
  // The marker byte is read to keep the position and its value is not looked at.
  r.Get<uint8_t>();
}

void ReadReflection(CReader& r, SCalPoint& point)
{
  point.reflectedRadianceType = static_cast<int32_t>(r.U32());
  point.reflectedEmissivity = r.F64();
  point.reflectedTemperature = r.F64();
  point.reflectedRadiance = r.F64();
}

std::shared_ptr<SCalPoint> NewPoint(SCalPage& page, bool enabled)
{
  auto point = std::make_shared<SCalPoint>();
  // The link back is weak because the page owns its points; a shared one would keep both alive.
  // The page must itself be held by a shared_ptr.
  point->page = page.weak_from_this();
  point->enabled = enabled;
  page.points.push_back(point);
  return point;
}

void ReadSection0(CReader& r, CVemkFile& cal, std::size_t& points)
{
  cal.spectralResponse.file = r.Str8();
  cal.spectralResponse.enabled = r.B32();
  cal.modtranFile = r.Str8();
  cal.totTransEnabled = r.B32();
  cal.pathThrmlEnabled = r.B32();
  const uint32_t responses = r.U32();
  // The limit and the byte check both come before the loop, so a bad count creates no entries.
  if (responses > kMaxAdditionalResponses || !r.Fits(responses, kResponseRecord))
    return r.Fail();
  for (uint32_t i = 0; i < responses && r.Ok(); ++i) {
    auto response = std::make_shared<CVemkFile::SResponseFile>();
    response->file = r.Str8();
    response->enabled = r.B32();
    cal.additionalResponses.push_back(response);
  }
  const uint32_t pageCount = r.U32();
  if (pageCount > kMaxCalibrationPages || !r.Fits(pageCount, kPageBlock))
    return r.Fail();
  for (uint32_t p = 0; p < pageCount && r.Ok(); ++p) {
    SCalPage& page = *cal.AddPage();
    page.radiance = r.U8Flag();
    page.areaUnits = r.I32();
    page.distanceUnits = r.I32();
    // Read for each page to stay in step with the stream, though only the first page's values are
    // kept.
    const bool topHat = r.B32();
    const double start = r.F64();
    const double end = r.F64();
    const double delta = r.F64();
    if (p == 0) {
      cal.topHat = topHat;
      cal.start = start;
      cal.end = end;
      cal.delta = delta;
    }
    const uint32_t enabled = r.U32();
    if (!TakePoints(r, points, enabled, kEnabledPoint))
      return;
    for (uint32_t i = 0; i < enabled && r.Ok(); ++i)
      ReadPointValues(r, *NewPoint(page, true));
    page.check.counts = r.F64();
    page.check.radiance = r.F64();
    // The clamp works on the unsigned value: a stored 0 becomes 1, and an order of -1, stored as
    // 4294967295, becomes 4.
    page.order = static_cast<int32_t>(std::clamp<uint32_t>(r.U32(), 1, kFittedOrderLimit));
    page.lookup.start = r.F64();
    page.lookup.end = r.F64();
    page.lookup.emissivity = r.F64();
    page.lookup.delta = r.F64();
    page.check.temperature = r.F64();
    page.check.lookup = r.F64();
    page.tempOrder = static_cast<int32_t>(std::clamp<uint32_t>(r.U32(), 1, kMaxTempOrder));
    const uint32_t n = r.U32();
    // Both lists are checked together at 16 bytes per pair, before either is allocated.
    if (!r.Fits(n, 2 * sizeof(double)))
      return;
    r.Doubles(page.lookupRadiance, n);
    r.Doubles(page.lookupTemperature, n);
  }
}

void ReadSection1(CReader& r, CVemkFile& cal)
{
  // At this stage the pages hold just the enabled points of section 0, which is what section 1
  // covers. Run after section 2, this loop would read too many records.
  for (const auto& page : cal.pages)
    for (const auto& point : page->points)
      ReadReflection(r, *point);
}

void ReadSection2(CReader& r, CVemkFile& cal, std::size_t& points)
{
  for (const auto& page : cal.pages) {
    const uint32_t disabled = r.U32();
    if (!TakePoints(r, points, disabled, kDisabledPoint))
      return;
    for (uint32_t i = 0; i < disabled && r.Ok(); ++i) {
      SCalPoint& point = *NewPoint(*page, false);
      ReadPointValues(r, point);
      ReadReflection(r, point);
    }
  }
}

void ReadSection3(CReader& r, CVemkFile& cal)
{
  uint32_t n = r.U32();
  if (!r.Fits(n, 2 * sizeof(double)))
    return;
  r.Doubles(cal.spectralResponse.wavelength, n);
  r.Doubles(cal.spectralResponse.response, n);
  n = r.U32();
  if (!r.Fits(n, 3 * sizeof(double)))
    return;
  r.Doubles(cal.totTransWavelength, n);
  r.Doubles(cal.totTrans, n);
  r.Doubles(cal.pathThrml, n);
  cal.bandpass.low = r.F64();
  cal.bandpass.high = r.F64();
  for (const auto& response : cal.additionalResponses) {
    n = r.U32();
    if (!r.Fits(n, 2 * sizeof(double)))
      return;
    r.Doubles(response->wavelength, n);
    r.Doubles(response->response, n);
    response->status = LoadOk;
  }
  for (const auto& page : cal.pages) {
    // points now holds the enabled ones followed by the disabled ones, the order in which the
    // radiances were written.
    for (const auto& point : page->points)
      point->radiance = r.F64();
    r.CountedDoubles(page->coeffs);
    page->r2 = r.F64();
    r.CountedDoubles(page->tempCoeffs);
    page->tempR2 = r.F64();
  }
  cal.spectralResponse.status = LoadOk;
  // The stream holds one wavelength list for both curves.
  cal.pathThrmlWavelength = cal.totTransWavelength;
  cal.modtranStatus = LoadOk;
}

void ReadOverride(CReader& r, CVemkFile::SCoeffsOverride& value)
{
  value.valid = r.U8Flag();
  // The order is forced into the permitted range, but the coefficient list keeps its stored
  // length, so the two need not agree.
  value.order = std::clamp(r.I32(), kMinOverrideOrder, kMaxFittedOrder);
  r.CountedDoubles(value.coeffs);
}

// An image of count elements of the type, width x height of them, within
// the size a background image may have.
bool ImageFits(uint32_t width, uint32_t height, uint64_t count)
{
  // The product is taken in 64 bits: 65536 x 65536 would be 0 in 32 bits and could match an empty
  // image.
  return width <= kMaxBackgroundPixels && height <= kMaxBackgroundPixels &&
         uint64_t{width} * height <= kMaxBackgroundPixels && uint64_t{width} * height == count;
}

// The element type and the byte count of one stored image.
struct SImageShape
{
  uint32_t code;
  uint64_t bytes;
};

// A page's list of background images: count records of at least
// recordSize bytes, each its offsets and size, then what shape() reads (the
// image's type and byte count), then the bytes. With images the list
// replaces the page's; without, the bytes are passed over.
template <class Shape>
void ReadImages(CReader& r, SCalPage& page, bool images, uint64_t recordSize, Shape shape)
{
  const uint32_t count = r.U32();
  if (!r.Fits(count, recordSize))
    return;
  // Records are gathered here first, so the early returns below leave the page's own list as it
  // was.
  std::vector<CVemkFile::SBackgroundFile> entries;
  for (uint32_t i = 0; i < count && r.Ok(); ++i) {
    CVemkFile::SBackgroundFile entry;
    entry.xOffset = static_cast<int32_t>(r.U32());
    entry.yOffset = static_cast<int32_t>(r.U32());
    const uint32_t width = r.U32();
    const uint32_t height = r.U32();
    // shape() reads the next fields of the record, so it has to be called exactly here, between
    // the size and the pixels.
    const SImageShape stored = shape();
    if (!r.Ok() || !r.Fits(stored.bytes, 1))
      return;
    // Skipped images are not checked for type or size; their byte count alone moves the position
    // on.
    if (!images) {
      r.Skip(stored.bytes);
      continue;
    }
    const auto type = static_cast<EElementType>(stored.code);
    const auto size = static_cast<uint64_t>(GetElementSize(type));
    // The code is tested first, so the division runs only for codes up to that of RGBA64. A 640 x
    // 512 image of doubles needs 2621440 bytes: divided by 8 that is 327680, its width times
    // height.
    if (stored.code > ElementCode(EElementType::RGBA64) || stored.bytes % size != 0 ||
        !ImageFits(width, height, stored.bytes / size))
      return r.Fail();
    entry.width = static_cast<int32_t>(width);
    entry.height = static_cast<int32_t>(height);
    entry.image = CreateTypedBuffer(type, static_cast<uint32_t>(stored.bytes / size));
    r.Bytes(entry.image->GetData(), stored.bytes);
    entries.push_back(std::move(entry));
  }
  // An empty list replaces the page's images too, so section 8 overrides what section 4 supplied.
  // A stream that ends before section 8 keeps the old-form images.
  if (images)
    page.backgroundFiles = std::move(entries);
}

void ReadSection4(CReader& r, CVemkFile& cal, bool images)
{
  cal.bandpassOverride.valid = r.U8Flag();
  cal.bandpassOverride.low = r.F64();
  cal.bandpassOverride.high = r.F64();
  cal.range.value = r.F64();
  cal.range.valid = r.U8Flag();
  cal.fov.vert = r.F64();
  cal.fov.horz = r.F64();
  cal.fov.valid = r.U8Flag();
  for (const auto& page : cal.pages) {
    ReadOverride(r, page->coeffsOverride);
    ReadOverride(r, page->tempCoeffsOverride);
    page->tpfact.value = r.F64();
    page->tpfact.valid = r.U8Flag();
    page->background.type = r.I32();
    page->background.value = r.F64();
    // The old form: doubles, their count given.
    ReadImages(r, *page, images, kOldImage, [&r] {
      // The old form stores no type, and its count is in doubles: 100 means 800 bytes. Widening
      // before the multiplication keeps a large count from wrapping.
      return SImageShape{ElementCode(EElementType::Flt64), uint64_t{r.U32()} * sizeof(double)};
    });
  }
}

void ReadTags(CReader& r, CVemkFile::TagList& tags)
{
  const uint32_t count = r.U32();
  if (!r.Fits(count, kTag))
    return;
  tags.clear();
  for (uint32_t i = 0; i < count && r.Ok(); ++i) {
    // Name and value are read in separate statements because the order in which function arguments
    // are evaluated is not fixed; as arguments the two could be swapped.
    std::string name = r.Str32();
    std::string value = r.Str32();
    tags.emplace_back(std::move(name), std::move(value));
  }
}

void ReadSection7(CReader& r, CVemkFile& cal)
{
  for (const auto& page : cal.pages) {
    page->autoRange = r.U8Flag();
    page->minCounts = r.F64();
    page->maxCounts = r.F64();
    page->minRadiance = r.F64();
    page->maxRadiance = r.F64();
    page->minTemperature = r.F64();
    page->maxTemperature = r.F64();
  }
}

void ReadSection8(CReader& r, CVemkFile& cal, bool images)
{
  for (const auto& page : cal.pages)
    ReadImages(r, *page, images, kImage, [&r] {
      // The type byte precedes the unused field and the byte count, so these reads must keep their
      // order.
      const uint32_t code = r.Get<uint8_t>();
      r.U32(); // not used
      return SImageShape{code, r.U32()};
    });
}

} // namespace

bool CVemkBinaryForm::Write(const CVemkFile& calibration, IFile& file, uint32_t flags)
{
  CWriter w(file);
  // The marker is eight bytes without a terminator. Read does not expect it and starts at the
  // version.
  w.Bytes("____VEMK", 8);
  w.Put<uint16_t>(kFormVersion);
  WriteSection0(w, calibration);
  WriteSections1To3(w, calibration);
  WriteSections4To8(w, calibration, flags);
  return w.Ok();
}

bool CVemkBinaryForm::Read(CVemkFile& calibration, IFile& file, uint32_t flags)
{
  CReader r(file);
  // The stream must stand just after the marker. The second test is needed because a failed read
  // gives 0, which equals the version accepted.
  if (r.Get<uint16_t>() != kFormVersion || !r.Ok())
    return false;
  // Shared by sections 0 and 2, so enabled and disabled points count towards one limit.
  std::size_t points = 0;
  const bool images = (flags & CVemkFile::SkipBackgroundImages) == 0;
  ReadSection0(r, calibration, points);
  // The loop ends without an error when the bytes run out between sections: a stream that stops
  // after section 3 gives revision 3 and true. If it stops after section 0, revision keeps its
  // earlier value.
  for (int32_t section = 1; section <= 8 && r.Ok() && r.Remaining() > 0; ++section) {
    calibration.revision = section;
    switch (section) {
    case 1:
      ReadSection1(r, calibration);
      break;
    case 2:
      ReadSection2(r, calibration, points);
      break;
    case 3:
      ReadSection3(r, calibration);
      break;
    case 4:
      ReadSection4(r, calibration, images);
      break;
    case 5:
      ReadTags(r, calibration.tags);
      for (const auto& page : calibration.pages)
        ReadTags(r, page->tags);
      break;
    case 6:
      // The value of section 6 is passed over; reading it brings the position to section 7.
      r.U32();
      break;
    case 7:
      ReadSection7(r, calibration);
      break;
    default:
      ReadSection8(r, calibration, images);
      break;
    }
  }
  // On false the calibration keeps whatever was read before the failure, so the caller should not
  // use it.
  return r.Ok();
}

} // namespace qor
