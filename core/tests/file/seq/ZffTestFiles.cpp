/*
 * Builds recordings and single entries as plain byte vectors, so that a reader can be checked
 * against known input. A frame description becomes a camera record in host order, the pixels are
 * coded behind a copy of that record's geometry part, and both go as entries into an index file,
 * whose blocks are then joined into a recording. ExpectedSamples gives the answer to the same
 * description. The entry makers each return a type, subtype, version and payload that can be added
 * to a frame's extras. Nothing is shared between calls, so equal input gives equal structure each
 * time.
 */
#include "core/tests/file/seq/ZffTestFiles.h"

#include "core/calibration/CorrectionMap.h"
#include "core/calibration/VemkFile.h"
#include "core/file/pictures/PictureExport.h"
#include "core/io/MemFile.h"
#include "core/reduce/GpsRecord.h"

#include <charls/charls.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace qor::file::test {

namespace {

// Emits the value byte by byte, so the result doesn't depend on the host's order: the 16-bit value
// 0x0102 becomes 01 02 big-endian and 02 01 little-endian. Floating-point values must be bit-cast
// to an integer first, because the cast to uint64_t would convert the number instead of keeping
// its bits.
template <typename T>
void Append(Bytes& bytes, T value, bool bigEndian)
{
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    const std::size_t shift = 8 * (bigEndian ? sizeof(T) - 1 - i : i);
    bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
  }
}

// Writes in host order at a fixed offset and fills any gap before it with zeros. The memcpy allows
// offsets that aren't multiples of the value's size, such as the doubles at 36 and 44 of the
// field-of-view entry.
template <typename T>
void PutAt(Bytes& bytes, std::size_t offset, T value)
{
  if (bytes.size() < offset + sizeof(T))
    bytes.resize(offset + sizeof(T));
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

Bytes SampleBytes(const std::vector<uint16_t>& samples, bool swap)
{
  Bytes bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const uint16_t value = swap ? __builtin_bswap16(samples[i]) : samples[i];
    std::memcpy(bytes.data() + 2 * i, &value, 2);
  }
  return bytes;
}

Bytes Contents(const CMemFile& file)
{
  return Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// Samples the reader swaps after decoding are stored swapped.
std::vector<uint16_t> AsStored(const std::vector<uint16_t>& samples, bool bigEndian)
{
  std::vector<uint16_t> stored = samples;
  if (bigEndian)
    for (uint16_t& value : stored)
      value = __builtin_bswap16(value);
  return stored;
}

Bytes EncodePng(const std::vector<uint16_t>& samples, uint32_t width, uint32_t height, bool bigEndian)
{
  // The reader takes a PNG sample's first byte as the low one.
  std::vector<uint16_t> values = AsStored(samples, bigEndian);
  // This swap is applied for both byte orders. For a big-endian frame it cancels the one in
  // AsStored: 0x1234 goes in as 0x1234, while a little-endian frame passes 0x3412.
  for (uint16_t& value : values)
    value = __builtin_bswap16(value);
  CMemFile file;
  // A failed write yields no bytes, so the pixel entry then consists of the geometry part alone.
  if (!WritePng16(values.data(), width, height, &file))
    return {};
  return Contents(file);
}

Bytes EncodeJpegLs(const std::vector<uint16_t>& samples, uint32_t width, uint32_t height, bool bigEndian)
{
  // The encoder takes 16-bit samples in host order, so big-endian storage is expressed by swapping
  // the sample values before coding and not by swapping the raw buffer.
  const Bytes raw = SampleBytes(AsStored(samples, bigEndian), false);
  return charls::jpegls_encoder::encode(raw, charls::frame_info{width, height, 16, 1});
}

// The payload is the first GeometrySize bytes of the camera record followed directly by the coded
// samples. The record must already hold its final values, patches included, because this copy
// isn't updated afterwards.
Bytes PixelEntryData(const SZffFrameSpec& frame, const SCameraRecord& record)
{
  Bytes data(record.bytes.begin(), record.bytes.begin() + SCameraRecord::GeometrySize);
  Bytes coded;
  switch (frame.coding) {
  case EZffCoding::Raw:
  case EZffCoding::RawHalf:
    coded = SampleBytes(frame.samples, frame.bigEndian);
    break;
  case EZffCoding::Png:
    coded = EncodePng(frame.samples, frame.width, frame.height, frame.bigEndian);
    break;
  case EZffCoding::PngHalf:
    // The picture has floor(width / 2) x floor(height / 2) pixels, so frame.samples must hold that
    // many: 4 x 3 = 12 for an 8 x 6 frame.
    coded = EncodePng(frame.samples, frame.width / 2u, frame.height / 2u, frame.bigEndian);
    break;
  case EZffCoding::JpegLs:
    coded = EncodeJpegLs(frame.samples, frame.width, frame.height, frame.bigEndian);
    break;
  }
  data.insert(data.end(), coded.begin(), coded.end());
  return data;
}

SZffEntrySpec MapEntry(uint16_t type, const CMemFile& file)
{
  return {type, 0, 100, Contents(file)};
}

// Keeps the low 16 bits, so negative coordinates are stored in two's complement: -5 becomes 65531.
SZffShapeValue Word(int32_t value)
{
  return {static_cast<uint16_t>(value), 2};
}

// The 36 bytes of an object header that are used.
Bytes ObjectHeader(const SZffMeasurementObject& object, uint16_t objectSize, uint16_t shapeSize, bool bigEndian)
{
  // The fields below must keep their order, as their offsets follow from it: object size at 0,
  // shape size at 4, label length at 6, shape type at 10, number at 12, flags at 22, emissivity at
  // 24 and distance at 28. The zeros in between hold the places of the other fields.
  Bytes header;
  Append<uint16_t>(header, objectSize, bigEndian);
  Append<uint16_t>(header, 0, bigEndian);
  Append<uint16_t>(header, shapeSize, bigEndian);
  Append<uint16_t>(header, static_cast<uint16_t>(object.label.size()), bigEndian);
  Append<uint16_t>(header, 0, bigEndian);
  Append<uint16_t>(header, object.shapeType, bigEndian);
  Append<uint16_t>(header, object.number, bigEndian);
  for (int i = 0; i < 4; ++i)
    Append<uint16_t>(header, 0, bigEndian);
  Append<uint16_t>(header, object.flags, bigEndian);
  Append<uint32_t>(header, std::bit_cast<uint32_t>(object.emissivity), bigEndian);
  Append<uint32_t>(header, std::bit_cast<uint32_t>(object.distance), bigEndian);
  Append<uint32_t>(header, 0, bigEndian);
  return header;
}

// Both raw codings share the default value 2. Half resolution isn't visible in the subtype, since
// Png and PngHalf also give the same one.
uint16_t PixelSubtype(EZffCoding coding)
{
  switch (coding) {
  case EZffCoding::Png:
  case EZffCoding::PngHalf:
    return 3;
  case EZffCoding::JpegLs:
    return 4;
  default:
    return 2;
  }
}

} // namespace

// Offsets in the index count from the start of this block, so blocks can be joined without
// changing them. The header is written strictly in order: version at 20, index offset at 24,
// capacity at 28, and word 52 after zero filling.
Bytes BuildZffFile(const std::vector<SZffEntrySpec>& entries, const SZffBlockOptions& options)
{
  const bool be = options.bigEndian;
  // An explicit capacity is taken as it is, even when it is smaller than the number of entries. By
  // default two entries without leading empty slots get 4 slots.
  const uint32_t capacity =
      options.capacity != 0 ? options.capacity : static_cast<uint32_t>(entries.size()) + 2 + options.leadingEmptySlots;
  // Signature and creator text.
  Bytes bytes(20, 0);
  std::memcpy(bytes.data(), "ZFF\0qor-test", 12);
  Append<uint32_t>(bytes, options.version, be);
  Append<uint32_t>(bytes, options.indexOffset, be);
  Append<uint32_t>(bytes, capacity, be);
  // One more than the number of entries, which is also the id following the last one given out
  // below, as ids start at 1. Leading empty slots don't count.
  Append<uint32_t>(bytes, static_cast<uint32_t>(entries.size()) + 1, be);
  // The byte-order mark, read little-endian: 1 for a little-endian file.
  Append<uint16_t>(bytes, be ? 0 : 1, false);
  bytes.resize(52, 0);
  Append<uint32_t>(bytes, options.word52, be);
  bytes.resize(std::max<std::size_t>(options.indexOffset, 64), 0);

  // The data begins behind the whole index, unused slots included: with an index at 64 and 4 slots
  // the first entry lies at 64 + 4 x 32 = 192.
  uint32_t dataOffset = options.indexOffset + 32 * capacity;
  Bytes index;
  for (uint32_t slot = 0; slot < options.leadingEmptySlots; ++slot)
    index.resize(index.size() + 32, 0);
  uint32_t id = 1;
  for (const SZffEntrySpec& entry : entries) {
    // A slot is 32 bytes: type, subtype, version, id, data offset and size take 20, and the three
    // zero words fill the rest.
    Append<uint16_t>(index, entry.type, be);
    Append<uint16_t>(index, entry.subtype, be);
    Append<uint32_t>(index, entry.version, be);
    Append<uint32_t>(index, id++, be);
    Append<uint32_t>(index, dataOffset, be);
    Append<uint32_t>(index, static_cast<uint32_t>(entry.data.size()), be);
    Append<uint32_t>(index, 0, be);
    Append<uint32_t>(index, 0, be);
    Append<uint32_t>(index, 0, be);
    // Entries lie back to back without alignment, so the data must be appended below in this same
    // order for the offsets to hold.
    dataOffset += static_cast<uint32_t>(entry.data.size());
  }
  // Brings the index to exactly the size that dataOffset assumed. A larger capacity adds empty
  // slots at the end; a smaller one cuts off the last slots, while the data of their entries is
  // still written.
  index.resize(std::size_t{capacity} * 32, 0);
  bytes.resize(options.indexOffset, 0);
  bytes.insert(bytes.end(), index.begin(), index.end());
  for (const SZffEntrySpec& entry : entries)
    bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
  bytes.resize(bytes.size() + options.padding, 0);
  return bytes;
}

// Values step by 37 and wrap at 65536: seed 5 gives 5, 42, 79. As 37 is odd, they repeat only
// after 65536 samples.
std::vector<uint16_t> MakeSamples(std::size_t count, uint16_t seed)
{
  std::vector<uint16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<uint16_t>(seed + 37 * i);
  return samples;
}

// Rows of the stored image are floor(width / 2) apart even for odd widths. With width 5 the last
// column reads index 2 of row 0, which is also the first sample of the next stored row. Access
// goes through at(), so too few stored samples throw an exception.
std::vector<uint16_t> ExpandHalf(const std::vector<uint16_t>& stored, uint32_t width, uint32_t height)
{
  std::vector<uint16_t> samples(std::size_t{width} * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      samples[std::size_t{y} * width + x] = stored.at(std::size_t{width / 2} * (y / 2) + x / 2);
  return samples;
}

SCameraRecord MakeCameraRecord(const SZffFrameSpec& frame)
{
  SCameraRecord record;
  record.Put<uint16_t>(SCameraRecord::PixelSizeOffset, 2);
  record.Put<uint16_t>(SCameraRecord::WidthOffset, frame.width);
  record.Put<uint16_t>(SCameraRecord::HeightOffset, frame.height);
  record.Put<uint16_t>(SCameraRecord::FirstColumnOffset, 0);
  record.Put<uint16_t>(SCameraRecord::LastColumnOffset, static_cast<uint16_t>(frame.width - 1));
  record.Put<uint16_t>(SCameraRecord::FirstRowOffset, 0);
  record.Put<uint16_t>(SCameraRecord::LastRowOffset, static_cast<uint16_t>(frame.height - 1));
  const bool half = frame.coding == EZffCoding::RawHalf;
  // Only RawHalf sets this word. A PngHalf frame leaves it 0, and its reduced size shows in the
  // PNG's own dimensions.
  record.Put<uint16_t>(SCameraRecord::UpsamplingOffset, half ? 2 : 0);
  record.Put<uint16_t>(SCameraRecord::FrameCounterOffset, frame.frameCounter);
  const float parameters[8] = {0.95f, 3.5f, 290.0f, 291.0f, 292.0f, 0.9f, 0.8f, 0.45f};
  for (std::size_t i = 0; i < 8; ++i)
    record.Put<float>(32 + 4 * i, parameters[i]);
  // Factory values: distinct per field, by offset.
  for (std::size_t offset : {88, 92, 96, 112, 116, 120, 124, 128, 144, 148, 152, 156, 160, 164, 780, 792})
    record.Put<float>(offset, static_cast<float>(offset) + 0.25f);
  // The integer fields follow the same idea of values derived from their offsets, so a field read
  // from the wrong place shows up as a wrong number.
  record.Put<int32_t>(776, -776);
  record.Put<int32_t>(796, 796000);
  record.Put<uint16_t>(784, 784);
  record.Put<uint16_t>(786, 786);
  record.Put<uint16_t>(788, 788);
  // Copies the characters without a terminator and without a length check, so each text has to fit
  // its field.
  const auto text = [&record](std::size_t offset, const std::string& value) {
    std::memcpy(record.bytes.data() + offset, value.data(), value.size());
  };
  text(SCameraRecord::CameraModelOffset, frame.model);
  text(SCameraRecord::CameraSecondOffset, "PN-12");
  text(SCameraRecord::CameraSerialOffset, "SN-0042");
  text(SCameraRecord::LensBlockOffset + 4, "Lens 25");
  text(SCameraRecord::LensBlockOffset + 36, "L-PN");
  text(SCameraRecord::LensBlockOffset + 52, "L-SN");
  text(SCameraRecord::FilterBlockOffset + 4, "Filter NB");
  text(SCameraRecord::FilterBlockOffset + 36, "F-PN");
  text(SCameraRecord::FilterBlockOffset + 52, "F-SN");
  record.Put<uint32_t>(SCameraRecord::TimeSecondsOffset, frame.seconds);
  record.Put<uint32_t>(SCameraRecord::TimeMillisecondsOffset, frame.milliseconds);
  record.Put<int16_t>(SCameraRecord::TimeZoneOffset, frame.timeZone);
  record.Put<uint16_t>(SCameraRecord::MarksValidOffset, frame.marksValid);
  record.Put<uint16_t>(SCameraRecord::MarkBitsOffset, frame.markBits);
  record.Put<uint16_t>(SCameraRecord::FrameRateOffset, frame.frameRate);
  // Patches come last so that they win over every generated field. A patch within the first
  // GeometrySize bytes also reaches the copy in the pixel entry. Each must end inside the record.
  for (const auto& [offset, patch] : frame.recordPatches)
    std::copy(patch.begin(), patch.end(), record.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return record;
}

// Byte order plays no part here: a big-endian frame is expected to deliver the same samples as a
// little-endian one.
std::vector<uint16_t> ExpectedSamples(const SZffFrameSpec& frame)
{
  if (frame.coding == EZffCoding::RawHalf || frame.coding == EZffCoding::PngHalf)
    return ExpandHalf(frame.samples, frame.width, frame.height);
  return frame.samples;
}

Bytes BuildZffFrameBlock(const SZffFrameSpec& frame)
{
  SCameraRecord record = MakeCameraRecord(frame);
  // Has to run before the swap below: the geometry copy in front of the pixels stays in host
  // order, while the record entry itself is converted.
  const Bytes pixels = PixelEntryData(frame, record);
  if (frame.bigEndian)
    SwapZffBasicData(record);
  std::vector<SZffEntrySpec> entries;
  entries.push_back({32, 0, 105, Bytes(record.bytes.begin(), record.bytes.end())});
  entries.push_back({1, PixelSubtype(frame.coding), 100, pixels});
  entries.insert(entries.end(), frame.extras.begin(), frame.extras.end());
  SZffBlockOptions options = frame.block;
  // Either flag makes the header and index big-endian. Setting only the block's flag puts a
  // big-endian index around a little-endian record and pixels.
  options.bigEndian = options.bigEndian || frame.bigEndian;
  return BuildZffFile(entries, options);
}

// Each block is complete with its own header and index. No frames give an empty recording.
Bytes BuildSeqZff(const std::vector<SZffFrameSpec>& frames)
{
  Bytes recording;
  for (const SZffFrameSpec& frame : frames) {
    const Bytes block = BuildZffFrameBlock(frame);
    recording.insert(recording.end(), block.begin(), block.end());
  }
  return recording;
}

SZffFrameSpec MakeFrame(uint16_t width, uint16_t height, uint16_t seed, EZffCoding coding)
{
  SZffFrameSpec frame;
  frame.width = width;
  frame.height = height;
  frame.coding = coding;
  std::size_t count = std::size_t{width} * height;
  if (coding == EZffCoding::PngHalf)
    count = std::size_t{width / 2u} * (height / 2u);
  // Raw half frames hold what the expansion reads: with an odd width or
  // height a little more than the half image.
  if (coding == EZffCoding::RawHalf)
    count = std::size_t{width / 2u} * ((height - 1u) / 2u) + (width - 1u) / 2u + 1;
  // For RawHalf the count is the highest index ExpandHalf reads plus one: 5 x 5 gives 2 x 2 + 2 +
  // 1 = 7 samples instead of 4, while 8 x 6 gives 4 x 2 + 3 + 1 = 12, exactly the half image.
  frame.samples = MakeSamples(count, seed);
  // The seed doubles as the frame counter, so frames made with different seeds differ in both
  // counter and samples.
  frame.frameCounter = seed;
  return frame;
}

SZffEntrySpec MakeFusionEntry(const std::array<uint8_t, 73>& record)
{
  return {42, 1, 101, Bytes(record.begin(), record.end())};
}

SZffEntrySpec MakeFovEntry(double horizontal, double vertical, bool valid, double autoHorizontal, double autoVertical,
                           bool autoValid)
{
  Bytes data(64, 0);
  PutAt<uint32_t>(data, 12, 1);
  PutAt<double>(data, 16, horizontal);
  PutAt<double>(data, 24, vertical);
  PutAt<uint32_t>(data, 32, valid ? 1 : 0);
  PutAt<double>(data, 36, autoHorizontal);
  PutAt<double>(data, 44, autoVertical);
  PutAt<uint32_t>(data, 52, autoValid ? 1 : 0);
  return {3845, 0, 100, data};
}

// The text follows a little-endian 32-bit length and has no terminator: "abc" takes 7 bytes.
SZffEntrySpec MakeWorkspaceEntry(const std::string& text)
{
  Bytes data;
  Append<uint32_t>(data, static_cast<uint32_t>(text.size()), false);
  data.insert(data.end(), text.begin(), text.end());
  return {3846, 0, 100, data};
}

// The pixels start behind a 32-byte header. The size of rgb isn't compared with width and height,
// so a mismatch can be produced on purpose.
SZffEntrySpec MakeVisualRgbEntry(uint16_t width, uint16_t height, const Bytes& rgb)
{
  Bytes data(32, 0);
  PutAt<uint16_t>(data, 0, 3);
  PutAt<uint16_t>(data, 2, width);
  PutAt<uint16_t>(data, 4, height);
  data.insert(data.end(), rgb.begin(), rgb.end());
  return {14, 2, 101, data};
}

SZffEntrySpec MakeVisualJpegEntry(uint16_t width, uint16_t height)
{
  // A repeating byte ramp serves as the picture. JPEG is lossy, so the decoded pixels needn't
  // equal it exactly.
  Bytes rgb(std::size_t{width} * height * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = static_cast<uint8_t>(i * 5);
  TypedImageView picture{EElementType::RGB24, rgb.data(), width, height, 1, uint64_t{width} * 3, rgb.size()};
  CMemFile jpeg;
  WriteJpeg(picture, &jpeg, {});
  Bytes data(32, 0);
  PutAt<uint16_t>(data, 0, 3);
  PutAt<uint16_t>(data, 2, width);
  PutAt<uint16_t>(data, 4, height);
  const Bytes encoded = Contents(jpeg);
  data.insert(data.end(), encoded.begin(), encoded.end());
  return {14, 5, 101, data};
}

SZffEntrySpec MakePositionEntry(double latitude, bool bigEndian)
{
  reduce::SGpsRecord record;
  record.SetValid(true);
  record.SetLatitude(latitude, 'N');
  Bytes data(record.bytes.begin(), record.bytes.end());
  // The record is filled in host order and then reversed field by field, since each field must be
  // turned within its own width: the lists below hold the offsets of the 4-byte, 8-byte and 2-byte
  // fields. Bytes outside the lists, such as texts, keep their order.
  if (bigEndian) {
    for (std::size_t offset : {0, 32, 36, 64, 76, 80, 84, 116, 136, 140, 180})
      std::reverse(data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + 4));
    for (std::size_t offset : {16, 24, 120, 128})
      std::reverse(data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + 8));
    for (std::size_t offset : {74, 176, 178})
      std::reverse(data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + 2));
  }
  return {43, 0, 100, data};
}

// The map writer receives a bare pointer, so the vector must hold at least width x height values.
// The same goes for the two map entries below, including both planes of the bad-pixel map.
SZffEntrySpec MakeGainMapEntry(uint16_t width, uint16_t height, const std::vector<float>& gain)
{
  CMemFile file;
  WriteGainMap(file, width, height, 0, gain.data());
  return MapEntry(3840, file);
}

SZffEntrySpec MakeOffsetMapEntry(uint16_t width, uint16_t height, const std::vector<int16_t>& offset)
{
  CMemFile file;
  WriteOffsetMap(file, width, height, 0, offset.data());
  return MapEntry(3841, file);
}

SZffEntrySpec MakeBadPixelMapEntry(uint16_t width, uint16_t height, const Bytes& flags,
                                   const std::vector<uint32_t>& replacement)
{
  CMemFile file;
  WriteBadPixelMap(file, width, height, 0, flags.data(), replacement.data());
  return MapEntry(3842, file);
}

// Points go to the first page only, and none are added when there are no pages, as page 0 wouldn't
// exist then. Point 2, for example, gets the values 40, 0.98 and 2000.
CVemkFile MakeUserCalibration(std::size_t pages, std::size_t points)
{
  CVemkFile calibration;
  for (std::size_t page = 0; page < pages; ++page)
    calibration.AddPage();
  for (std::size_t point = 0; point < points && pages != 0; ++point)
    calibration.GetPage(0)->AddCalPoint(20.0 + 10.0 * double(point), 0.98, 1000.0 + 500.0 * double(point), true);
  return calibration;
}

SZffEntrySpec MakeUserCalibrationEntry(const CVemkFile& calibration)
{
  CMemFile file;
  calibration.Write(file, 0);
  return {3843, 0, 100, Contents(file)};
}

SZffEntrySpec MakeMeasurementEntry(const std::vector<SZffMeasurementObject>& objects,
                                   const SZffMeasurementOptions& options)
{
  const bool be = options.bigEndian;
  constexpr std::size_t entryHeaderSize = 12;
  // An explicit offset changes only the word in the header; the objects are still written from
  // byte 12 on.
  const int32_t first = options.firstOffset >= 0 ? options.firstOffset : (objects.empty() ? 0 : 12);
  Bytes data;
  // The mark 1 in the entry's order: a big-endian entry reads 256.
  Append<uint16_t>(data, 1, be);
  Append<uint16_t>(data, static_cast<uint16_t>(first), be);
  Append<uint16_t>(data, options.headerSize, be);
  data.resize(entryHeaderSize, 0);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const SZffMeasurementObject& object = objects[i];
    Bytes shape;
    for (const SZffShapeValue& value : object.shape) {
      if (value.width == 4)
        Append<uint32_t>(shape, value.value, be);
      else
        Append<uint16_t>(shape, static_cast<uint16_t>(value.value), be);
    }
    // The real length of this object: a spot labelled "Sp" takes 36 + 4 + 2 = 42 bytes. The size
    // words may be overridden below to contradict it, but the bytes written stay the same.
    const std::size_t span = options.headerSize + shape.size() + object.label.size();
    const auto objectSize =
        static_cast<uint16_t>(object.objectSize >= 0 ? object.objectSize : (i + 1 < objects.size() ? span : 0));
    const auto shapeSize = static_cast<uint16_t>(object.shapeSize >= 0 ? object.shapeSize : shape.size());
    Bytes header = ObjectHeader(object, objectSize, shapeSize, be);
    // A header size below 36 cuts off the last fields, and a larger one adds zeros, so the shape
    // data starts at the announced size in both cases.
    header.resize(options.headerSize, 0);
    data.insert(data.end(), header.begin(), header.end());
    data.insert(data.end(), shape.begin(), shape.end());
    data.insert(data.end(), object.label.begin(), object.label.end());
  }
  return {33, 0, 100, data};
}

SZffMeasurementObject MakeSpotObject(uint16_t number, int16_t x, int16_t y)
{
  return {.shapeType = 1, .number = number, .shape = {Word(x), Word(y)}};
}

SZffMeasurementObject MakeBoxObject(uint16_t number, int16_t x, int16_t y, int16_t width, int16_t height)
{
  return {.shapeType = 2, .number = number, .shape = {Word(x), Word(y), Word(width), Word(height)}};
}

SZffMeasurementObject MakeEllipseObject(uint16_t number, int16_t cx, int16_t cy, int16_t ax, int16_t ay, int16_t bx,
                                        int16_t by)
{
  return {.shapeType = 3, .number = number, .shape = {Word(cx), Word(cy), Word(ax), Word(ay), Word(bx), Word(by)}};
}

SZffMeasurementObject MakeLineObject(uint16_t number, int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
  return {.shapeType = 4, .number = number, .shape = {Word(x0), Word(y0), Word(x1), Word(y1)}};
}

SZffMeasurementObject MakeIsothermObject(uint16_t number, uint16_t kind, uint16_t valueKind, uint32_t upper,
                                         uint32_t lower)
{
  SZffMeasurementObject object{.shapeType = 6, .number = number};
  // Four words, two 32-bit bounds and, after the resize, four 32-bit zeros make 8 + 8 + 16 = 32
  // bytes of shape data.
  object.shape = {Word(kind), Word(0), Word(0), Word(valueKind), {upper, 4}, {lower, 4}};
  object.shape.resize(object.shape.size() + 4, {0, 4});
  return object;
}

SZffMeasurementObject MakePointListObject(uint16_t shapeType, uint16_t number,
                                          const std::vector<std::pair<int16_t, int16_t>>& points, uint16_t elementWord,
                                          uint16_t listOffset)
{
  SZffMeasurementObject object{.shapeType = shapeType, .number = number};
  object.shape = {Word(static_cast<int32_t>(points.size())), Word(listOffset), Word(elementWord), Word(0)};
  // Fills with zero words up to the list: an offset of 12 adds two after the 8-byte list header.
  // An offset below 8 adds none, so the points then still start at byte 8 although the word says
  // otherwise.
  while (object.shape.size() * 2 < listOffset)
    object.shape.push_back(Word(0));
  for (const auto& [x, y] : points) {
    object.shape.push_back(Word(x));
    object.shape.push_back(Word(y));
  }
  return object;
}

} // namespace qor::file::test
