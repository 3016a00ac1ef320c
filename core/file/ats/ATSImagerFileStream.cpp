/*
 * Moves frames between one stream of an imager file and its callers, in a fixed form whose records
 * are found by arithmetic and a variable form whose blocks are found through the frame index.
 * Set-up settles formats, sizes and filters before a frame passes. Reading brings a record's
 * header parts into m_parts and its pixels into m_frame or straight into the view; the decoder and
 * part filters then fill the view and the reduce objects. Writing puts the stream's header first,
 * then appends parts, pixels and an index entry at the owner's write end. Buffers, file position
 * and index are shared state, guarded by the owner's lock.
 */
#include "core/file/ats/ATSImagerFileStream.h"

#include "core/base/Log.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/UserFrameHeaderFilter.h"
#include "core/decode/VariableUserFrameHeaderFilter.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/VectorFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace qor::file {

namespace {

// Formats that need no filter: rows are copied as they are. kPixelFormatUInt16Ps counts as plain
// although its values carry preset bits; ReadFrameDual splits those off after the copy.
bool IsPlainFormat(const SGuid& format)
{
  return IsElementTypePixelFormat(format) || format == kPixelFormatUInt16Ps;
}

// Joins the separate fields of the index header into one descriptor again. hasOffset keeps "no
// offset" apart from an offset of 0, because the offset field is 0 in both cases.
uint32_t HeaderDescriptor(uint32_t kind, uint32_t zone, uint8_t hasOffset, int16_t offset)
{
  return AtsPackTimeDescriptor(kind, zone, hasOffset != 0 ? std::optional<int16_t>(offset) : std::nullopt);
}

// The reverse of HeaderDescriptor for the frame time: unpacks into the header's own fields and
// records whether an offset was there at all.
void SetPrimary(SAtsIndexHeader& header, uint32_t descriptor)
{
  std::optional<int16_t> offset;
  AtsUnpackTimeDescriptor(descriptor, header.primaryKind, header.primaryZone, offset);
  header.primaryHasOffset = offset.has_value() ? 1 : 0;
  header.primaryOffset = offset.value_or(0);
}

void SetSecondary(SAtsIndexHeader& header, uint32_t descriptor)
{
  std::optional<int16_t> offset;
  AtsUnpackTimeDescriptor(descriptor, header.secondaryKind, header.secondaryZone, offset);
  header.secondaryHasOffset = offset.has_value() ? 1 : 0;
  header.secondaryOffset = offset.value_or(0);
}

// Bit n of flags becomes flag n, and bits above 4 are dropped. Flags of 5, for example, set flag0
// and flag2, which GetFrameInfoUnlocked reads as "PC timestamp and camera frame counter are
// present".
void SetFlags(SAtsIndexHeader& header, uint8_t flags)
{
  header.flag0 = flags & 1;
  header.flag1 = (flags >> 1) & 1;
  header.flag2 = (flags >> 2) & 1;
  header.flag3 = (flags >> 3) & 1;
  header.flag4 = (flags >> 4) & 1;
}

// The optional values of a frame record as the frame-information header
// keeps them: flags and value1 to value5.
void PutFrameValues(const FrameInfo& info, SAtsFrameInfoHeader& header)
{
  // The bit and the value slot of each field must agree with GetFrameInfoUnlocked, which tests the
  // same bit and reads the same slot. An absent value leaves both as the caller passed them.
  if (info.pcTimestamp) {
    header.flags |= 1;
    header.value1 = static_cast<uint64_t>(*info.pcTimestamp);
  }
  // The camera time also needs its own descriptor, since its stamp is turned back into a time with
  // the secondary kind, zone and offset and not with those of the frame time.
  if (info.cameraTime) {
    header.flags |= 2;
    header.value2 = AtsStampOf(*info.cameraTime);
    header.secondaryDescriptor = AtsTimeDescriptorOf(*info.cameraTime);
  }
  if (info.cameraFrameCounter) {
    header.flags |= 4;
    header.value3 = *info.cameraFrameCounter;
  }
  if (info.tlFrameCounter) {
    header.flags |= 8;
    header.value4 = *info.tlFrameCounter;
  }
  if (info.tlTimestamp) {
    header.flags |= 16;
    header.value5 = static_cast<uint64_t>(*info.tlTimestamp);
  }
}

// Bytes of a view's rows: its stride, or the packed row when it gives none.
uint64_t RowStride(const TypedImageView& view, uint64_t row)
{
  return view.stride == 0 ? row : view.stride;
}

// The last row needs its pixels but no padding behind them. With rows of 100 bytes, a stride of
// 128 and 4 rows, 128 * 3 + 100 = 484 bytes are enough. The height is tested first because height
// - 1 would wrap for 0.
bool ViewHolds(const TypedImageView& view, uint64_t row, uint64_t height)
{
  const uint64_t stride = RowStride(view, row);
  return view.data != nullptr && stride >= row && height > 0 && view.byteSize >= stride * (height - 1) + row;
}

} // namespace

// Vectors pass between forced-inline helpers only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// N values per step; the element loop finishes the rest.
template <std::size_t N>
QOR_SIMD_INLINE void SplitPresetPixels(uint16_t* values, uint8_t* presets, std::size_t count)
{
  using VWord = simd::TVec<uint16_t, N>;
  using VByte = simd::TVec<uint8_t, N>;
  // The condition i + N <= count keeps a full step inside both arrays; with N = 16 and 20 values,
  // one step takes 16 and the element loop the last 4.
  std::size_t i = 0;
  for (; i + N <= count; i += N) {
    const VWord v = simd::Load<uint16_t, N>(values + i);
    simd::Store<uint8_t, N>(presets + i, __builtin_convertvector(v >> 14, VByte));
    simd::Store<uint16_t, N>(values + i, v & 0x3FFF);
  }
  for (; i < count; ++i) {
    // The preset must be taken before the next line masks it away. A value of 0xC005 gives preset
    // 3 and leaves 5.
    presets[i] = static_cast<uint8_t>(values[i] >> 14);
    values[i] &= 0x3FFF;
  }
}

// Holds the AVX2 code in a function of its own, which may be called only after the level check in
// AtsSplitPresetPixels, as a processor without AVX2 cannot run it.
QOR_TARGET_AVX2 QOR_FLATTEN void SplitPresetPixelsAvx2(uint16_t* values, uint8_t* presets, std::size_t count)
{
  SplitPresetPixels<16>(values, presets, count);
}

} // namespace

// Works in place: the top two bits of each value go to presets as 0 to 3, and the value keeps its
// low 14 bits. Both arrays must hold count elements. A level without a case of its own is handled
// one value at a time, with the same result.
void AtsSplitPresetPixels(uint16_t* values, uint8_t* presets, std::size_t count)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    SplitPresetPixelsAvx2(values, presets, count);
    break;
  case simd::ELevel::Sse2:
    SplitPresetPixels<8>(values, presets, count);
    break;
  default:
    SplitPresetPixels<1>(values, presets, count);
    break;
  }
}

#pragma GCC diagnostic pop

// File, lock, index end and write end are all reached through owner, so it must stay valid for as
// long as the stream is used.
CATSImagerFileStream::CATSImagerFileStream(CATSImagerFile* owner, uint16_t index) : m_owner(owner), m_index(index)
{
  m_description.stream = index;
}

CATSImagerFileStream::~CATSImagerFileStream() = default;
CATSImagerFileStream::CATSImagerFileStream(CATSImagerFileStream&&) noexcept = default;
CATSImagerFileStream& CATSImagerFileStream::operator=(CATSImagerFileStream&&) noexcept = default;

// Number under which read results are put into a reduce object set: with an owner's stream number
// of 4, the stream of index 2 uses 6. The writing methods look objects up by m_index alone, so the
// two must not be mixed.
uint16_t CATSImagerFileStream::ObjectStream() const
{
  return static_cast<uint16_t>(m_owner->GetStreamNumber() + m_index);
}

bool CATSImagerFileStream::IsVariable() const
{
  return m_owner->IsVariable();
}

IFile* CATSImagerFileStream::File() const
{
  return m_owner->GetFile();
}

// The result indexes m_description.entries, m_partFilters, m_parts and m_partBytes alike, which
// run in parallel. It is -1 when there is no such part, and the first one wins if an id occurs
// twice.
int CATSImagerFileStream::FindPart(const SGuid& partId) const
{
  for (std::size_t k = 0; k < m_description.entries.size(); ++k) {
    if (m_description.entries[k].partId == partId)
      return static_cast<int>(k);
  }
  return -1;
}

// Free slots are skipped and the sizes of the others moved together, because LoadRecordParts pairs
// m_partBytes[k] with entry k. Slots of 36 bytes, free and 8 bytes give 36, 8 and then zeros.
void CATSImagerFileStream::SetRecordLayout(uint64_t firstRecord, uint32_t recordBytes,
                                           const SAtsPixelDescription& description)
{
  m_firstRecord = firstRecord;
  m_recordBytes = recordBytes;
  m_pixelDescription = description;
  m_partBytes.fill(0);
  std::size_t k = 0;
  for (const SAtsHeaderSlot& slot : description.slots) {
    if (!slot.IsFree() && k < m_partBytes.size())
      m_partBytes[k++] = slot.partBytes;
  }
}

// ---- Set-up ----

bool CATSImagerFileStream::CompleteForReading(const reduce::CSourceInfoReduceObject& source, uint32_t openFlags)
{
  // Entry numbers index the per-part arrays, so their count is bounded before one of those arrays
  // is touched.
  if (m_description.entries.size() > kAtsMaxHeaderParts)
    return false;
  const reduce::CFilterFactory& factory = reduce::CFilterFactory::GetInstance();
  for (std::size_t k = 0; k < m_description.entries.size(); ++k) {
    const SAtsHeaderEntry& entry = m_description.entries[k];
    // A part without a filter is no error: its bytes are still loaded with the record, and the
    // readers skip a null filter.
    m_partFilters[k] = factory.CreateForFormat(entry.partId);
    if (m_partFilters[k] != nullptr && !entry.data.empty()) {
      // The definition is handed over as a copy, which leaves the stream's description as it was
      // read. The copy ends with this block, so the filter must not keep the view.
      std::vector<uint8_t> definition = entry.data;
      m_partFilters[k]->SetHeaderDefinition(entry.partId, ByteSpan(definition));
    }
  }
  SGuid format = m_description.pixelFormat;
  if (format == SGuid{} && m_storedCount == 0 && IsVariable()) {
    // A stream whose writer never got a frame to it: empty, as its source
    // description says.
    format = GetPixelFormatForElementType(source.pixelType);
    m_description.pixelFormat = format;
    m_description.imageWidth = source.width;
    m_description.imageHeight = source.height;
  }
  // From here on a null m_decoder means "plain format", and the loading and reading code relies on
  // that. A format that is neither plain nor known to the factory therefore ends the set-up.
  if (!IsPlainFormat(format)) {
    m_decoder = factory.CreateForFormat(format);
    if (m_decoder == nullptr)
      return false;
  }
  for (std::size_t p = 0; p < m_presetPresent.size(); ++p)
    m_presetPresent[p] = source.presets[p].enabled;
  // A plain format tells its element type itself, while for a decoded one it is the type of the
  // decoded pixels that the source description gives.
  m_pixelType = m_decoder == nullptr ? GetPixelFormatElementType(format) : source.pixelType;
  m_unit = source.unit;
  m_tempType = source.tempType;
  m_pixelFormat = format;
  m_width = m_description.imageWidth;
  m_height = m_description.imageHeight;
  m_superframing = source.superframeStream;
  m_sequencing = source.splitStream;
  m_pixelPresets = source.dualReadStream;

  const int32_t bpp = GetPixelFormatBytesPerPixel(format);
  if (bpp <= 0)
    return false;
  // Size of one frame, against the size of the record that holds all its subframes. At 2 bytes per
  // pixel, frames of 512 x 512 take 524288 bytes, and a superframe of 1024 x 1024 takes 2097152,
  // enough for four. The multiplication starts in 64 bits so that large dimensions do not wrap
  // before the limit is tested.
  const uint64_t frameSize = uint64_t(bpp) * source.frameWidth * source.frameHeight;
  const uint64_t storedSize = uint64_t(bpp) * source.superframeWidth * source.superframeHeight;
  const uint16_t subframes = m_description.subframeCount;
  // A frame of no bytes has nothing to read (the writer refuses it too).
  if (frameSize == 0 || frameSize > kMaxFrameBytes ||
      (subframes != 0 && (storedSize > kMaxFrameBytes || storedSize < frameSize)))
    return false;
  // A record of the fixed form holds what is read from it.
  if (!IsVariable() && (subframes == 0 ? frameSize : storedSize) > m_pixelDescription.imageBytes)
    return false;
  m_frameSize = static_cast<uint32_t>(frameSize);
  m_frameWidth = source.frameWidth;
  m_frameHeight = source.frameHeight;
  m_storedSize = static_cast<uint32_t>(storedSize);
  m_subframes = (openFlags & OpenIgnoreSubframes) != 0 ? 0 : subframes;
  // Callers count subframes as frames: 10 records of 4 subframes are 40 frames, and a subframe
  // count of 0 counts as 1. Frame numbers are 32 bits wide, so a larger total is refused.
  m_frameCount = m_storedCount * std::max<uint64_t>(subframes, 1);
  if (m_frameCount > UINT32_MAX)
    return false;
  m_initialPreset = 0;
  if (m_frameCount > 0) {
    // Needs m_frameCount, against which the frame number is checked, and may read frame 0 from the
    // file. A result outside 0 to 7, such as the failure value 0xFFFFFFFF, becomes preset 0 and
    // does not fail the set-up.
    const uint32_t preset = GetPresetOfFrameUnlocked(0);
    m_initialPreset = preset < 8 ? preset : 0;
  }
  return true;
}

// Settles what the stream will store. For decoded writing, source is changed to describe the
// decoded frames, one per record. variable is set here but not cleared, so one flag can gather the
// answer of several streams.
bool CATSImagerFileStream::PrepareForWriting(reduce::CSourceInfoReduceObject& source, bool decoded, bool& variable)
{
  AtsDescriptionFromSourceInfo(m_description, nullptr, true);
  m_description.stream = m_index;
  m_description.pixelFormat = source.pixelFormat;
  m_description.imageWidth = source.width;
  m_description.imageHeight = source.height;
  m_description.subframeCount = 0;
  const SGuid format = source.pixelFormat;
  m_sourceFormat = format;
  m_decoder = reduce::CFilterFactory::GetInstance().CreateForFormat(format);
  if (m_decoder == nullptr && !IsPlainFormat(format)) {
    LogLine(fmt::format("CATSImagerFile::Create: Can't create filter for pixel type: {}", GetPixelFormatName(format))
                .c_str());
    return false;
  }
  for (std::size_t p = 0; p < m_presetPresent.size(); ++p)
    m_presetPresent[p] = source.presets[p].enabled;
  m_unit = source.unit;
  m_tempType = source.tempType;
  m_superframing = source.superframeStream;
  m_sequencing = source.splitStream;
  m_pixelPresets = source.dualReadStream;
  m_width = source.width;
  m_height = source.height;
  m_headerWritten = false;
  uint64_t frameSize = 0;
  if (decoded) {
    // Without a decoder that finds a frame time in the raw format, the time has to be kept in a
    // frame-information part. WritePixelsStart adds that part to a decoded stream of the fixed
    // form in any case.
    m_frameInfoWanted = m_decoder == nullptr || !m_decoder->HasFrameTime(format);
    // A source type outside the list of element types is replaced by the type that belongs to the
    // raw format.
    m_pixelType = ElementCode(source.pixelType) < ElementCode(EElementType::none) ? source.pixelType
                                                                                  : GetPixelFormatElementType(format);
    m_pixelFormat = GetPixelFormatForElementType(m_pixelType);
    // An element type without a pixel format of its own cannot be named in the stream's
    // description, so it is not stored.
    if (m_pixelFormat == SGuid{})
      return false;
    frameSize = uint64_t(GetElementSize(m_pixelType)) * m_width * m_height;
    // The stored frames are the decoded ones, one per record.
    source.pixelFormat = m_pixelFormat;
    source.frameWidth = source.superframeWidth = m_width;
    source.frameHeight = source.superframeHeight = m_height;
    source.framesPerSuperframe = 0;
    m_description.pixelFormat = m_pixelFormat;
  } else {
    m_frameInfoWanted = true;
    // Raw frames that differ in size cannot lie at computed positions, so such a format forces the
    // variable form.
    if (m_decoder != nullptr && m_decoder->HasVariableFrameSize(format))
      variable = true;
    m_pixelType = source.pixelType;
    m_pixelFormat = format;
    const int32_t bpp = GetPixelFormatBytesPerPixel(format);
    if (bpp <= 0)
      return false;
    frameSize = uint64_t(bpp) * source.frameWidth * source.frameHeight;
    // Raw streams get their one header part here, because WriteDescriptionStart builds the list of
    // parts anew only for decoded streams.
    SAtsHeaderEntry entry;
    entry.partId = kAtsFrameInfoPartId;
    m_description.entries.push_back(entry);
  }
  if (frameSize == 0 || frameSize > kMaxFrameBytes)
    return false;
  m_frameSize = static_cast<uint32_t>(frameSize);
  m_frameCount = 0;
  m_storedCount = 0;
  return m_frameIndex.UseOwnForWriting();
}

// ---- Index ----

bool CATSImagerFileStream::CompleteEntry(uint32_t frame, SAtsIndexEntry& entry)
{
  // Fills an open index entry from the frame's own bytes. The sources are asked in the order
  // decoder, part filters, frame-information part, and a later preset replaces an earlier one if
  // it lies in 0 to 7. As a side effect the frame is now the one held in m_frame and m_parts.
  if (!LoadStoredFrame(frame))
    return false;
  CDateTime time;
  const ByteSpan pixels(m_frame.data(), m_frameLength);
  const auto takePreset = [&entry](uint8_t preset) {
    if (preset < 8)
      entry.preset = preset;
  };
  uint8_t preset = 0;
  uint64_t id = 0;
  if (m_decoder != nullptr && m_decoder->GetFrameStamp(pixels, m_pixelFormat, m_width, m_height, preset, id, time))
    takePreset(preset);
  for (std::size_t k = 0; k < m_description.entries.size(); ++k) {
    if (m_partFilters[k] != nullptr &&
        m_partFilters[k]->GetFrameStamp(ByteSpan(m_parts[k]), m_description.entries[k].partId, m_width, m_height,
                                        preset, id, time))
      takePreset(preset);
  }
  // Time kind, zone, offset and flags are kept once for the whole index and not per entry, so the
  // frame completed last sets them for the stream.
  SAtsIndexHeader& header = m_frameIndex.GetHeader();
  SAtsFrameInfoHeader info;
  if (GetFrameInfoHeader(info)) {
    takePreset(info.preset);
    entry.time = info.time;
    entry.values = {info.value1, info.value2, info.value3, info.value4, info.value5};
    SetPrimary(header, info.timeDescriptor);
    SetSecondary(header, info.secondaryDescriptor);
    SetFlags(header, info.flags);
  } else {
    // Without a frame-information part the time is what the filters left in time. The optional
    // values stay as the entry had them, and no flags are set.
    entry.time = AtsStampOf(time);
    SetPrimary(header, AtsTimeDescriptorOf(time));
  }
  // A frame that tells no preset is a frame of preset 0.
  if (m_pixelPresets || entry.preset > 7)
    entry.preset = 0;
  return true;
}

// Subframes share the entry of their record: with 4 subframes, frame 9 uses entry 2. A preset of
// 0xFF marks an entry still open, which is completed by loading the frame and put back only if the
// index has a file of its own; otherwise the next call completes it again. A failed completion
// still returns true.
bool CATSImagerFileStream::GetFrameIndexEntry(uint32_t frame, SAtsIndexEntry& entry)
{
  if (frame >= m_frameCount)
    return false;
  const uint32_t stored = frame / std::max<uint32_t>(m_description.subframeCount, 1);
  if (!m_frameIndex.Get(stored, entry))
    return false;
  if (entry.preset == 0xFF && CompleteEntry(frame, entry) && m_frameIndex.HasOwnFile())
    m_frameIndex.Put(stored, entry);
  return true;
}

// Two results mean "no preset": 0xFFFFFFFF when there is no index entry, UnknownPreset when the
// entry has no value from 0 to 7.
uint32_t CATSImagerFileStream::GetPresetOfFrameUnlocked(uint32_t frame)
{
  SAtsIndexEntry entry;
  if (!GetFrameIndexEntry(frame, entry))
    return 0xFFFFFFFF;
  return entry.preset < 8 ? entry.preset : UnknownPreset;
}

// Information of the first and the last frame is kept after its first use, and FrameWritten drops
// it when the stream grows. A frame number out of range or a missing entry gives a default
// FrameInfo. The caller holds the lock.
FrameInfo CATSImagerFileStream::GetFrameInfoUnlocked(uint32_t frame)
{
  if (frame >= m_frameCount)
    return {};
  if (frame == 0 && m_firstInfo)
    return *m_firstInfo;
  if (frame == m_frameCount - 1 && m_lastInfo)
    return *m_lastInfo;
  SAtsIndexEntry entry;
  if (!GetFrameIndexEntry(frame, entry))
    return {};
  const SAtsIndexHeader& header = m_frameIndex.GetHeader();
  FrameInfo info;
  // Kind 0 is passed in place of the stored primary kind. The form without a year is made at the
  // end of the method, after the PC timestamp may have been taken from the full time.
  info.time = AtsTimeFromStamp(
      entry.time, HeaderDescriptor(0, header.primaryZone, header.primaryHasOffset, header.primaryOffset), false);
  // A frame that stored no PC timestamp reports its frame time instead, so this field is set for
  // any frame with an index entry, unlike the optional values below.
  info.pcTimestamp = header.flag0 != 0 ? static_cast<int64_t>(entry.values[0]) : info.time.ToFileTime();
  if (header.flag1 != 0) {
    info.cameraTime = AtsTimeFromStamp(
        entry.values[1],
        HeaderDescriptor(header.secondaryKind, header.secondaryZone, header.secondaryHasOffset, header.secondaryOffset),
        true);
  }
  if (header.flag2 != 0)
    info.cameraFrameCounter = entry.values[2];
  if (header.flag3 != 0)
    info.tlFrameCounter = entry.values[3];
  if (header.flag4 != 0)
    info.tlTimestamp = static_cast<int64_t>(entry.values[4]);
  if (header.primaryKind == CDateTime::IrigNoYear)
    info.time = info.time.ToIrigNoYear();
  if (frame == 0)
    m_firstInfo = info;
  if (frame == m_frameCount - 1)
    m_lastInfo = info;
  return info;
}

// ---- Loading ----

bool CATSImagerFileStream::LoadRecord(uint32_t stored, uint8_t* pixels, uint64_t capacity, uint32_t& length)
{
  // LoadRecordParts leaves the file at the first pixel byte, so the pixels must be read directly
  // after it. The target must hold capacity bytes, which length does not exceed.
  return LoadRecordParts(stored, capacity, length) && File()->ReadLargeBlock(pixels, length);
}

// The buffer keeps its size when a shorter record follows a longer one. Callers must therefore go
// by length and not by the size of the buffer.
bool CATSImagerFileStream::LoadRecord(uint32_t stored, std::vector<uint8_t>& buffer, uint64_t capacity,
                                      uint32_t& length)
{
  if (!LoadRecordParts(stored, capacity, length))
    return false;
  // The buffer grows with the records read, never to a size the file only
  // states, and is never empty (its data pointer is never null).
  if (buffer.size() < std::max<uint32_t>(length, 1))
    buffer.resize(std::max<uint32_t>(length, 1));
  return File()->ReadLargeBlock(buffer.data(), length);
}

// Reads a record's header parts into m_parts, gives its pixel length and leaves the file at the
// pixels. The caller holds the lock, since file position and m_parts are shared.
bool CATSImagerFileStream::LoadRecordParts(uint32_t stored, uint64_t capacity, uint32_t& length)
{
  IFile* file = File();
  if (file == nullptr || stored >= m_storedCount || capacity > UINT32_MAX)
    return false;
  if (!IsVariable()) {
    // With a first record at 4096 and records of 1000 bytes, record 3 begins at 7096.
    const uint64_t position = m_firstRecord + uint64_t(stored) * m_recordBytes;
    if (file->Seek(static_cast<int64_t>(position), IFile::SeekBegin) != static_cast<int64_t>(position))
      return false;
    // The count stays 0 until all parts are in, so a failed read does not leave half-filled parts
    // counted as present.
    m_partCount = 0;
    for (std::size_t k = 0; k < m_description.entries.size(); ++k) {
      m_parts[k].resize(m_partBytes[k]);
      if (!file->ReadBytes(m_parts[k].data(), m_partBytes[k]))
        return false;
    }
    m_partCount = m_description.entries.size();
    // A fixed record does not state its pixel length, so the capacity is taken as it is.
    // CompleteForReading has checked that the record's image bytes cover it.
    length = static_cast<uint32_t>(capacity);
    return true;
  }
  SAtsIndexEntry entry;
  if (!m_frameIndex.Get(stored, entry))
    return false;
  // A file may be shorter than its data end says, so the smaller of the two bounds the block. The
  // offset is compared with the room behind the base position, which avoids a sum that could wrap:
  // with base 200 and end 1000, offsets up to 800 pass.
  const uint64_t end = std::min<uint64_t>(m_owner->GetDataEnd(), file->GetSize());
  if (entry.frameOffset > end - std::min(end, m_basePosition))
    return false;
  const uint64_t position = m_basePosition + entry.frameOffset;
  // Behind its header the smallest block holds a part count of 2 bytes and a pixel length of 4,
  // which is the 6 in the size test below.
  SAtsBlockPrefix prefix;
  uint16_t count = 0;
  if (file->Seek(static_cast<int64_t>(position), IFile::SeekBegin) != static_cast<int64_t>(position) ||
      !AtsReadBlockPrefix(*file, prefix) || !file->ReadValue(count))
    return false;
  // The block must be a frame of this stream, end inside the image data and
  // hold its parts and pixels.
  if (prefix.blockId != kAtsFrameBlockId || prefix.blockSize < kAtsBlockHeaderSize + 6 ||
      prefix.blockSize > end - position || count > kAtsMaxHeaderParts)
    return false;
  // Bytes of the block not yet accounted for. Each length is tested against left - 4, and only
  // after left is known to be at least 4, so the subtraction cannot wrap. With left at 1044, a
  // part of 36 bytes takes 40 and leaves 1004, room for a pixel length of up to 1000.
  uint64_t left = prefix.blockSize - kAtsBlockHeaderSize - 2;
  m_partCount = 0;
  for (uint16_t k = 0; k < count; ++k) {
    uint32_t partLength = 0;
    if (left < 4 || !file->ReadValue(partLength) || partLength > left - 4)
      return false;
    left -= 4 + uint64_t(partLength);
    m_parts[k].resize(partLength);
    if (!file->ReadBytes(m_parts[k].data(), partLength))
      return false;
  }
  // A block may hold fewer parts than the description names. The others are emptied, or readers
  // would take the bytes of an earlier frame for this one's.
  for (std::size_t k = count; k < m_description.entries.size(); ++k)
    m_parts[k].clear();
  m_partCount = count;
  uint32_t pixelLength = 0;
  if (left < 4 || !file->ReadValue(pixelLength) || pixelLength > left - 4 || pixelLength > capacity)
    return false;
  length = pixelLength;
  return true;
}

// Puts a frame into m_frame and its header parts into m_parts, unless it is already held. The
// caller holds the lock.
bool CATSImagerFileStream::LoadStoredFrame(uint32_t frame)
{
  if (frame >= m_frameCount)
    return false;
  if (frame == m_frameHeld)
    return true;
  // Cleared before the buffers change, so that a load that fails halfway is not taken for a held
  // frame by the next call.
  m_frameHeld = NoFrame;
  const uint16_t subframes = m_subframes;
  if (subframes == 0) {
    if (!LoadRecord(frame, m_frame, m_frameSize, m_frameLength))
      return false;
  } else {
    // With 4 subframes, frame 9 is subframe 1 of record 2. The whole record stays in m_stored, so
    // reading its other subframes needs no further file access.
    const uint32_t stored = frame / subframes;
    if (stored != m_storedHeld) {
      m_storedHeld = NoFrame;
      if (!LoadRecord(stored, m_stored, m_storedSize, m_storedLength))
        return false;
      m_storedHeld = stored;
    }
    const auto index = static_cast<uint16_t>(frame % subframes);
    // Plain frames lie one after the other in the stored frame.
    const uint64_t offset = uint64_t(index) * m_frameSize;
    // A variable record may be shorter than expected, so a plain copy is checked against the bytes
    // really read. With a decoder the position is left to ExtractSubframe, which gets the record's
    // length.
    if (m_decoder == nullptr && offset + m_frameSize > m_storedLength)
      return false;
    m_frame.resize(m_frameSize);
    m_frameLength = m_frameSize;
    if (m_decoder != nullptr) {
      if (!m_decoder->ExtractSubframe(ByteSpan(m_stored.data(), m_storedLength), m_pixelFormat, m_width, m_height,
                                      subframes, index, ByteSpan(m_frame.data(), m_frameSize)))
        return false;
    } else {
      std::memcpy(m_frame.data(), m_stored.data() + offset, m_frameSize);
    }
  }
  m_frameHeld = frame;
  return true;
}

// The lock is a std::mutex and must not be taken twice by one thread, so code that already holds
// it calls LoadStoredFrame directly.
bool CATSImagerFileStream::LoadFrame(uint32_t frame)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  return LoadStoredFrame(frame);
}

// Takes no lock, so the caller must hold it. The returned spans point into m_parts and m_frame and
// are good only until the next load on this stream.
bool CATSImagerFileStream::LoadFrameForCopy(uint32_t frame, SAtsIndexEntry& entry, std::vector<ByteSpan>& parts,
                                            ByteSpan& pixels)
{
  // The index lookup may load through the same buffers, so the frame is asked for once more
  // afterwards; this returns at once when it is still held.
  if (!LoadStoredFrame(frame) || !GetFrameIndexEntry(frame, entry) || !LoadStoredFrame(frame))
    return false;
  parts.clear();
  for (std::size_t k = 0; k < m_partCount && k < m_parts.size(); ++k)
    parts.emplace_back(m_parts[k].data(), m_parts[k].size());
  pixels = ByteSpan(m_frame.data(), m_frameLength);
  return true;
}

// Parses the bytes now in m_parts, so the frame wanted must have been loaded first. False means
// that the description has no such part and says nothing about the single frame.
bool CATSImagerFileStream::GetFrameInfoHeader(SAtsFrameInfoHeader& header) const
{
  const int k = FindPart(kAtsFrameInfoPartId);
  if (k < 0)
    return false;
  header = AtsParseFrameInfoHeader(m_parts[k].data(), m_parts[k].size());
  return true;
}

// ---- Reading ----

uint32_t CATSImagerFileStream::GetStreamPreset()
{
  // Found once from frame 0 in CompleteForReading, so no lock or file access is needed here.
  return m_initialPreset;
}

uint32_t CATSImagerFileStream::GetPresetOfFrame(uint32_t frame)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  return GetPresetOfFrameUnlocked(frame);
}

CDateTime CATSImagerFileStream::GetFrameTime(uint32_t frame)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  return GetFrameInfoUnlocked(frame).time;
}

FrameInfo CATSImagerFileStream::GetFrameInfo(uint32_t frame)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  return GetFrameInfoUnlocked(frame);
}

// With presets per pixel a frame has no preset of its own and passes as preset 0, so just the
// first entry is set. GetReadPresetMask tells which presets the pixels can carry. Entries beyond
// the stream's presets are false.
bool CATSImagerFileStream::GetPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr || count < 4)
    return false;
  for (std::size_t i = 0; i < count; ++i)
    mask[i] = m_pixelPresets ? i == 0 : i < m_presetPresent.size() && m_presetPresent[i];
  return true;
}

// The result tells whether presets are given per pixel. The mask is filled in either case, so
// false with valid arguments is not a failure.
bool CATSImagerFileStream::GetReadPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr || count < 4)
    return false;
  for (std::size_t i = 0; i < count; ++i)
    mask[i] = i < m_presetPresent.size() && m_presetPresent[i];
  return m_pixelPresets;
}

// Copies the packed rows of m_frame to the view's stride, leaving the padding between rows
// untouched. The frame length is tested as well, because a variable record may hold fewer bytes
// than a whole frame.
bool CATSImagerFileStream::CopyFrameToView(const TypedImageView& image) const
{
  const uint64_t row = uint64_t(m_width) * GetElementSize(m_pixelType);
  if (image.type != m_pixelType || image.width != m_width || image.height != m_height || image.planes != 1 ||
      !ViewHolds(image, row, m_height) || m_frameLength < row * m_height)
    return false;
  const uint64_t stride = RowStride(image, row);
  auto* target = static_cast<uint8_t*>(image.data);
  for (uint64_t y = 0; y < m_height; ++y)
    std::memcpy(target + y * stride, m_frame.data() + y * row, row);
  return true;
}

// Common path of the frame readers; a null image means that just the headers are wanted. The set
// is filled in the order decoder, part filters, frame-information part, so the last has the final
// word on preset, number and time. The caller holds the lock.
bool CATSImagerFileStream::ReadFrameLocked(TypedImageView* image, uint32_t frame, uint8_t& preset,
                                           reduce::CReduceObjectSet& set)
{
  // A plain frame that is not held goes straight into a packed view of its
  // own size; the stream's buffer then holds no frame.
  const uint64_t row = uint64_t(m_width) * GetElementSize(m_pixelType);
  const bool direct = image != nullptr && m_decoder == nullptr && m_subframes == 0 && frame != m_frameHeld &&
                      frame < m_frameCount && image->type == m_pixelType && image->width == m_width &&
                      image->height == m_height && image->planes == 1 && image->data != nullptr &&
                      RowStride(*image, row) == row && row * m_height == m_frameSize && image->byteSize >= m_frameSize;
  if (direct) {
    // The parts of the new frame replace the old ones in m_parts while m_frame keeps older pixels,
    // so the two no longer belong together and no frame may count as held.
    m_frameHeld = NoFrame;
    uint32_t length = 0;
    if (!LoadRecord(frame, static_cast<uint8_t*>(image->data), m_frameSize, length) || length < m_frameSize)
      return false;
  } else if (!LoadStoredFrame(frame)) {
    return false;
  }
  const uint16_t stream = ObjectStream();
  preset = 0;
  SAtsFrameInfoHeader info;
  const bool hasInfo = GetFrameInfoHeader(info);
  if (hasInfo) {
    if (info.preset > 7)
      return false;
    preset = info.preset;
  }
  // After a direct read m_frame does not hold this frame. The span is used only with a decoder,
  // and a direct read is made only without one.
  const ByteSpan pixels(m_frame.data(), m_frameLength);
  if (m_decoder != nullptr) {
    const bool decoded = image != nullptr
                             ? m_decoder->Decode(pixels, m_pixelFormat, m_width, m_height, stream, *image, set, preset)
                             : m_decoder->DecodeHeader(pixels, m_pixelFormat, m_width, m_height, stream, set, preset);
    if (!decoded || preset > 7)
      return false;
    // A format without a frame number of its own gets the position in the stream, unless the
    // frame-information part replaces it below.
    if (!m_decoder->HasFrameId(m_pixelFormat)) {
      if (const auto frameInfo = set.GetFrameInfoForStream(stream, preset, false))
        frameInfo->frame = frame;
    }
    if (m_decoder->HasFrameHeader(m_pixelFormat)) {
      const auto header = set.GetTyped<reduce::CFrameHeaderReduceObject>(stream, preset, true);
      SGuid layout{};
      int32_t headerBytes = 0;
      if (header != nullptr) {
        header->valid = true;
        m_decoder->GetFrameHeaderLayout(m_pixelFormat, m_width, m_height, m_frameLength, layout, headerBytes);
        header->headerFormat = layout;
        // The size the layout gives is limited to the record: a negative size becomes 0, and one
        // beyond m_frameLength is cut to it.
        header->headerBytes.assign(static_cast<std::size_t>(std::clamp<int64_t>(headerBytes, 0, m_frameLength)), 0);
        m_decoder->ExtractFrameHeader(pixels, m_pixelFormat, m_width, m_height, ByteSpan(header->headerBytes));
      }
    } else {
      // A set may be used for many frames, so a header left there for this stream and preset is
      // removed before it can pass for this frame's.
      set.RemoveForStream(reduce::CFrameHeaderReduceObject::ClassTypeId, stream, preset);
    }
  } else if (image != nullptr && !direct && !CopyFrameToView(*image)) {
    return false;
  }
  for (std::size_t k = 0; k < m_description.entries.size(); ++k) {
    if (m_partFilters[k] == nullptr)
      continue;
    const SGuid& partId = m_description.entries[k].partId;
    m_partFilters[k]->DecodeHeader(ByteSpan(m_parts[k]), partId, m_width, m_height, stream, set, preset);
    if (m_partFilters[k]->IsFrameHeaderLayout(partId)) {
      if (const auto header = set.GetTyped<reduce::CFrameHeaderReduceObject>(stream, preset, true)) {
        header->valid = true;
        header->headerFormat = partId;
        header->headerBytes = m_parts[k];
      }
    }
  }
  // Comes last because decoder and filters are handed preset and may have changed it or the frame
  // information.
  if (hasInfo) {
    if (const auto frameInfo = set.GetFrameInfoForStream(stream, info.preset, true)) {
      frameInfo->frame = info.frameNumber;
      frameInfo->preset = static_cast<int8_t>(info.preset);
      frameInfo->time = AtsTimeFromStamp(info.time, info.timeDescriptor, true);
    }
    preset = info.preset;
  }
  // The entry itself is not used. The call completes an index entry that is still open and stores
  // it while the frame is likely to be in memory; after a direct read, completing it loads the
  // frame again.
  SAtsIndexEntry entry;
  if (m_frameIndex.HasOwnFile())
    GetFrameIndexEntry(frame, entry);
  return true;
}

bool CATSImagerFileStream::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  return ReadFrameLocked(nullptr, frame, preset, set);
}

bool CATSImagerFileStream::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset,
                                     reduce::CReduceObjectSet& set)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  return ReadFrameLocked(&image, frame, preset, set);
}

// Gives the pixels in image and a preset per pixel in second, which must be UInt8 and of the
// frame's size. The view of the presets is checked after the frame is read, so image may already
// be filled when false is returned.
bool CATSImagerFileStream::ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView second,
                                         reduce::CReduceObjectSet& set)
{
  if (second.type != EElementType::UInt8)
    return false;
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  uint8_t preset = 0;
  if (!ReadFrameLocked(&image, frame, preset, set))
    return false;
  if (second.width != m_width || second.height != m_height || second.planes != 1 ||
      !ViewHolds(second, m_width, m_height))
    return false;
  const uint64_t mapStride = RowStride(second, m_width);
  auto* map = static_cast<uint8_t*>(second.data);
  // Here the presets sit in the top two bits of the pixels, so the image just filled is split in
  // place, row by row because either view may have padding.
  if (m_pixelFormat == kPixelFormatUInt16Ps && m_decoder == nullptr) {
    // ReadFrame checked that the image holds the frame's UInt16 rows.
    const uint64_t stride = RowStride(image, uint64_t(m_width) * 2);
    auto* values = static_cast<uint8_t*>(image.data);
    for (uint64_t y = 0; y < m_height; ++y)
      AtsSplitPresetPixels(reinterpret_cast<uint16_t*>(values + y * stride), map + y * mapStride, m_width);
  } else {
    // In other formats the presets are a header part of one byte per pixel in packed rows. Its
    // size is tested because a variable block may hold a shorter part or none.
    const int k = FindPart(kAtsPresetMapPartId);
    if (k < 0 || m_parts[k].size() < uint64_t(m_width) * m_height)
      return false;
    for (uint64_t y = 0; y < m_height; ++y)
      std::memcpy(map + y * mapStride, m_parts[k].data() + y * m_width, m_width);
  }
  SAtsIndexEntry entry;
  if (m_frameIndex.HasOwnFile())
    GetFrameIndexEntry(frame, entry);
  return true;
}

// Gives the record's bytes as stored, without decoding. The checks that can fail come before the
// first output is written, so buffer, preset and info are unchanged when false is returned.
bool CATSImagerFileStream::ReadRawFrame(uint32_t frame, uint8_t* buffer, std::size_t capacity, uint8_t& preset,
                                        FrameInfo& info)
{
  std::lock_guard<std::mutex> lock(m_owner->GetLock());
  if (!LoadStoredFrame(frame))
    return false;
  uint8_t found = 0;
  SAtsFrameInfoHeader header;
  // The preset of the frame-information part is only a start value: GetPreset of the decoder gets
  // it and may replace it by the one in the raw data.
  if (GetFrameInfoHeader(header))
    found = header.preset;
  if (m_decoder != nullptr &&
      !m_decoder->GetPreset(ByteSpan(m_frame.data(), m_frameLength), m_pixelFormat, m_width, m_height, found))
    return false;
  if (found > 7 || buffer == nullptr || capacity < m_frameLength)
    return false;
  std::memcpy(buffer, m_frame.data(), m_frameLength);
  SAtsIndexEntry entry;
  if (m_frameIndex.HasOwnFile())
    GetFrameIndexEntry(frame, entry);
  info = GetFrameInfoUnlocked(frame);
  preset = found;
  return true;
}

// ---- Writing ----

std::vector<std::pair<SGuid, uint32_t>> CATSImagerFileStream::GetPartLayout() const
{
  // A size of 0 stands for the variable form, where each block states the length of its parts
  // itself.
  std::vector<std::pair<SGuid, uint32_t>> layout;
  for (std::size_t k = 0; k < m_description.entries.size(); ++k)
    layout.emplace_back(m_description.entries[k].partId, IsVariable() ? 0 : m_partBytes[k]);
  return layout;
}

// Looks for a raw frame header to store beside decoded pixels. A header defined by the source
// format comes first, then a header object of this frame, then one of the owner's set for presets
// 0 to 7. The frame's object is considered only if the owner's set has a header for the stream.
bool CATSImagerFileStream::FindRawHeaderPart(reduce::CReduceObjectSet* frameObjects, uint8_t preset, SGuid& partId,
                                             uint32_t& bytes)
{
  // m_sourceFormat is asked and not m_pixelFormat, which for a decoded stream already names the
  // format of the decoded pixels.
  if (m_decoder != nullptr && m_decoder->HasFrameHeader(m_sourceFormat)) {
    int32_t headerBytes = 0;
    m_decoder->GetFrameHeaderLayout(m_sourceFormat, m_width, m_height, m_frameSize, partId, headerBytes);
    bytes = static_cast<uint32_t>(std::max(headerBytes, 0));
    return true;
  }
  reduce::CReduceObjectSet& objects = m_owner->GetObjects();
  if (!objects.ContainsForStream(reduce::CFrameHeaderReduceObject::ClassTypeId, m_index, true))
    return false;
  std::shared_ptr<reduce::CFrameHeaderReduceObject> header;
  if (frameObjects != nullptr)
    header = frameObjects->GetTyped<reduce::CFrameHeaderReduceObject>(m_index, preset, false);
  for (uint8_t p = 0; header == nullptr && p < 8; ++p)
    header = objects.GetTyped<reduce::CFrameHeaderReduceObject>(m_index, p, false);
  if (header == nullptr)
    return false;
  partId = header->headerFormat;
  bytes = static_cast<uint32_t>(header->headerBytes.size());
  return true;
}

// Writes the start of a stream in the variable form. For a decoded stream the list of parts is
// built here, because the frame's own objects may be needed to tell its raw header.
bool CATSImagerFileStream::WriteDescriptionStart(reduce::CReduceObjectSet* frameObjects, uint8_t preset)
{
  IFile& file = *File();
  if (m_owner->IsDecoded()) {
    m_description.entries.clear();
    if (m_frameInfoWanted) {
      SAtsHeaderEntry entry;
      entry.partId = kAtsFrameInfoPartId;
      m_description.entries.push_back(entry);
    }
    SGuid partId{};
    uint32_t bytes = 0;
    if (FindRawHeaderPart(frameObjects, preset, partId, bytes)) {
      SAtsHeaderEntry entry;
      entry.partId = partId;
      m_description.entries.push_back(entry);
    } else {
      // Only without a raw header is one tried that is built from the owner's objects. The filter
      // is kept in m_varUserFilter because CollectParts encodes each frame with it.
      auto filter = std::make_shared<reduce::CVariableUserFrameHeaderFilter>();
      SAtsHeaderEntry entry;
      CVectorFile definition(entry.data);
      uint32_t definitionBytes = 0;
      // The definition is written into entry.data, so dataSize can be taken only after this call.
      if (filter->BuildDefinition(m_index, m_owner->GetObjects(), definition, definitionBytes)) {
        entry.partId = kAtsVarUserHeaderPartId;
        entry.dataSize = static_cast<uint32_t>(entry.data.size());
        m_description.entries.push_back(std::move(entry));
        m_varUserFilter = std::move(filter);
      }
    }
    m_description.pixelFormat = m_pixelFormat;
    m_description.subframeCount = 0;
  }
  const int64_t start = file.Tell();
  // The table holds offsets from the base position: a description at 5000 with a base of 4096 is
  // entered as 904.
  m_owner->GetStreamTable().offsets.at(m_index) = start - static_cast<int64_t>(m_basePosition);
  if (!AtsWriteStreamDescription(file, m_description))
    return false;
  m_headerWritten = true;
  return true;
}

// Start of a stream in the fixed form: chunk header, pixel description, definitions, then the
// records. The size of each part is settled here for all frames, since a record's position is
// computed from it.
bool CATSImagerFileStream::WritePixelsStart(reduce::CReduceObjectSet* frameObjects, uint8_t preset)
{
  IFile& file = *File();
  const auto source = reduce::FindSourceInfo(m_owner->GetObjects(), m_index);
  if (source == nullptr)
    return false;
  SAtsPixelDescription description;
  AtsMakePixelDescription(description, *source, true);
  description.pixelFormat = m_pixelFormat;
  description.imageBytes = m_frameSize;
  std::vector<uint8_t> definitions;
  // The totals grow only when a slot was found, so that they match the slots. A part that finds no
  // slot is not stored.
  const auto addSlot = [&description](const SGuid& partId, uint32_t partBytes, uint32_t definitionBytes) {
    if (AtsAddHeaderSlot(description, SAtsHeaderSlot{partId, partBytes, definitionBytes}) < 0)
      return false;
    description.headerBytes += partBytes;
    description.definitionBytes += definitionBytes;
    return true;
  };
  if (m_frameInfoWanted || m_owner->IsDecoded())
    addSlot(kAtsFrameInfoPartId, kAtsFrameInfoHeaderSize, 0);
  if (m_owner->IsDecoded()) {
    SGuid partId{};
    uint32_t bytes = 0;
    if (FindRawHeaderPart(frameObjects, preset, partId, bytes)) {
      addSlot(partId, bytes, 0);
    } else {
      auto filter = std::make_shared<reduce::CUserFrameHeaderFilter>();
      CVectorFile definition(definitions);
      uint32_t partBytes = 0;
      uint32_t definitionBytes = 0;
      if (filter->BuildDefinition(m_index, m_owner->GetObjects(), definition, partBytes, definitionBytes) &&
          addSlot(kAtsUserHeaderPartId, partBytes, definitionBytes)) {
        m_userFilter = std::move(filter);
      } else {
        // Bytes of a definition that got no slot are dropped. If they stayed, the records would
        // begin behind the offset that definitionBytes states.
        definitions.clear();
      }
    }
    m_frameInfoWanted = true;
  }
  description.frameWidth = description.recordWidth = m_width;
  description.frameHeight = description.recordHeight = m_height;
  description.subframeCount = 0;
  description.recordBytes = description.headerBytes + description.imageBytes;
  description.dataOffset = kAtsPixelDescriptionSize + description.definitionBytes;
  // The sum is made again in 64 bits, because a record size that does not fit 32 bits would give
  // wrong positions. It is refused before anything is written.
  if (uint64_t(description.headerBytes) + description.imageBytes > UINT32_MAX)
    return false;

  // The list is emptied first, since PrepareForWriting may have left an entry in it that the slots
  // bring along again.
  m_description.entries.clear();
  AtsDescriptionFromPixelDescription(m_description, description);
  m_description.stream = m_index;
  // Index offsets count from the end of the chunk header, which is not written yet, so its size is
  // added to the present position.
  m_basePosition = static_cast<uint64_t>(file.Tell()) + kAtsChunkHeaderSize;
  if (!AtsWritePixelsHeader(file, m_index, kAtsOpenEnded) || !AtsWritePixelDescription(file, description) ||
      !file.WriteBytes(definitions.data(), static_cast<uint32_t>(definitions.size())))
    return false;
  // The file now stands behind the definitions, which is where the first record begins.
  SetRecordLayout(static_cast<uint64_t>(file.Tell()), description.recordBytes, description);
  m_headerWritten = true;
  return true;
}

// Gives a stream its header when no frame has caused one to be written; without frame objects, the
// owner's set alone decides on the parts. The write end moves only on success, so a failed start
// is overwritten by what comes next.
bool CATSImagerFileStream::WriteStartIfPending()
{
  if (m_headerWritten)
    return true;
  IFile* file = File();
  if (file == nullptr)
    return false;
  file->Seek(static_cast<int64_t>(m_owner->GetWriteEnd()), IFile::SeekBegin);
  const bool written = IsVariable() ? WriteDescriptionStart(nullptr, 0) : WritePixelsStart(nullptr, 0);
  if (written)
    m_owner->SetWriteEnd(static_cast<uint64_t>(file->Tell()));
  return written;
}

// Besides the view itself this checks that its packed pixels make exactly m_frameSize bytes, the
// size stated in the file for a frame.
bool CATSImagerFileStream::CheckWriteView(const TypedImageView& image) const
{
  const uint64_t row = uint64_t(m_width) * GetElementSize(m_pixelType);
  return image.type == m_pixelType && image.width == m_width && image.height == m_height && image.planes == 1 &&
         ViewHolds(image, row, m_height) && row * m_height == m_frameSize;
}

// Rows are packed in the file. A packed view goes out in one write, another one row by row without
// its padding. The view must have passed CheckWriteView.
bool CATSImagerFileStream::WritePixels(const TypedImageView& image)
{
  IFile& file = *File();
  const uint64_t row = uint64_t(m_width) * GetElementSize(m_pixelType);
  const uint64_t stride = RowStride(image, row);
  const auto* data = static_cast<const uint8_t*>(image.data);
  if (stride == row)
    return file.WriteLargeBlock(data, row * m_height);
  for (uint64_t y = 0; y < m_height; ++y) {
    if (!file.WriteBytes(data + y * stride, static_cast<uint32_t>(row)))
      return false;
  }
  return true;
}

// Makes one buffer per header part in the order of the description, which is the order in the
// file. A part with no source stays empty in the variable form. In the fixed form parts are cut or
// filled with zeros to their slot size, as a record of another length would shift all later ones.
bool CATSImagerFileStream::CollectParts(reduce::CReduceObjectSet& set, uint8_t preset,
                                        const std::shared_ptr<reduce::CFrameInfoReduceObject>& frameInfo,
                                        const SAtsFrameInfoHeader& header, std::vector<std::vector<uint8_t>>& parts)
{
  parts.clear();
  for (const auto& [partId, fixedBytes] : GetPartLayout()) {
    std::vector<uint8_t>& part = parts.emplace_back();
    if (partId == kAtsFrameInfoPartId) {
      uint8_t bytes[kAtsFrameInfoHeaderSize];
      AtsFormatFrameInfoHeader(bytes, header);
      part.assign(bytes, bytes + sizeof(bytes));
    } else if (partId == kAtsUserHeaderPartId && m_userFilter != nullptr) {
      CVectorFile out(part);
      if (!m_userFilter->EncodeHeader(frameInfo, out))
        return false;
    } else if (partId == kAtsVarUserHeaderPartId && m_varUserFilter != nullptr) {
      CVectorFile out(part);
      if (!m_varUserFilter->EncodeHeader(frameInfo, out))
        return false;
    } else if (const auto frameHeader = set.GetTyped<reduce::CFrameHeaderReduceObject>(m_index, preset, false)) {
      part = frameHeader->headerBytes;
    }
    // Every part of the fixed form has its slot's size.
    if (!IsVariable())
      part.resize(fixedBytes);
  }
  return true;
}

// info is null for decoded frames, which then have no optional values in the index. For raw frames
// it brings the values and the flags that say which are present.
bool CATSImagerFileStream::AppendIndexEntry(uint64_t start, uint8_t preset, const CDateTime& time,
                                            const FrameInfo* info)
{
  SAtsFrameInfoHeader values;
  if (info != nullptr)
    PutFrameValues(*info, values);
  // The index header is set from the first frame written. Later entries hold only stamps and
  // values, which are read back with the kind, zone and flags of that first frame.
  if (m_frameIndex.IsHeaderPending()) {
    SAtsIndexHeader& header = m_frameIndex.GetHeader();
    header = SAtsIndexHeader{};
    SetPrimary(header, AtsTimeDescriptorOf(time));
    if (info != nullptr) {
      SetFlags(header, values.flags);
      if (info->cameraTime)
        SetSecondary(header, values.secondaryDescriptor);
    }
  }
  SAtsIndexEntry entry;
  entry.preset = preset;
  entry.time = AtsStampOf(time);
  // Kept relative to the base position, which LoadRecordParts adds again: a frame at 5000 with a
  // base of 4096 has offset 904.
  entry.frameOffset = start - m_basePosition;
  entry.values = {values.value1, values.value2, values.value3, values.value4, values.value5};
  return m_frameIndex.AppendWritten(entry);
}

// Takes the file position as the new write end, so nothing may move it between the last pixel byte
// and this call. count is false when a decoder has already counted the frame's presets.
void CATSImagerFileStream::FrameWritten(uint8_t preset, bool count)
{
  if (count && preset < m_presetCounts.size())
    ++m_presetCounts[preset];
  ++m_frameCount;
  ++m_storedCount;
  m_firstInfo.reset();
  m_lastInfo.reset();
  m_owner->SetWriteEnd(static_cast<uint64_t>(File()->Tell()));
}

// Writes one decoded frame and needs a frame information object that is not null. The stream's
// header waits for the first frame, whose objects may tell which parts there are.
bool CATSImagerFileStream::WriteFrameLocked(const TypedImageView& image, uint8_t preset, reduce::CReduceObjectSet& set,
                                            const std::shared_ptr<reduce::CFrameInfoReduceObject>& frameInfo)
{
  IFile& file = *File();
  if (!m_headerWritten && m_owner->IsDecoded()) {
    file.Seek(static_cast<int64_t>(m_owner->GetWriteEnd()), IFile::SeekBegin);
    const bool started = IsVariable() ? WriteDescriptionStart(&set, preset) : WritePixelsStart(&set, preset);
    if (!started)
      return false;
    m_owner->SetWriteEnd(static_cast<uint64_t>(file.Tell()));
  }
  const CDateTime& time = frameInfo->time;
  SAtsFrameInfoHeader header;
  header.preset = preset;
  header.time = AtsStampOf(time);
  header.timeDescriptor = AtsTimeDescriptorOf(time);
  uint64_t written = 0;
  // In the fixed form the frame number is the sum of the preset counts: with 3 frames of one
  // preset and 2 of another, the next frame is number 5.
  for (uint32_t count : m_presetCounts)
    written += count;
  header.frameNumber = IsVariable() ? m_frameCount : written;
  std::vector<std::vector<uint8_t>> parts;
  if (!CollectParts(set, preset, frameInfo, header, parts))
    return false;

  const uint64_t start = m_owner->GetWriteEnd();
  bool ok = file.Seek(static_cast<int64_t>(start), IFile::SeekBegin) == static_cast<int64_t>(start);
  if (IsVariable()) {
    std::vector<ByteSpan> spans;
    for (std::vector<uint8_t>& part : parts)
      spans.emplace_back(part);
    ok = ok && AtsWriteFrameBlockStart(file, m_index, spans, m_frameSize);
  } else {
    for (const std::vector<uint8_t>& part : parts)
      ok = ok && file.WriteBytes(part.data(), static_cast<uint32_t>(part.size()));
  }
  // The steps stop at the first failure. The write end is moved by FrameWritten alone, so the
  // bytes of a failed frame lie behind it and are overwritten.
  ok = ok && WritePixels(image) && AppendIndexEntry(start, preset, time, nullptr);
  if (!ok) {
    // The next frame goes where this one began.
    file.Seek(static_cast<int64_t>(start), IFile::SeekBegin);
    return false;
  }
  FrameWritten(preset, true);
  return true;
}

// Refuses a frame without frame information for its preset, and a stream whose frame count has
// reached the 32-bit limit.
bool CATSImagerFileStream::WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set)
{
  const std::shared_ptr<reduce::CFrameInfoReduceObject> frameInfo = set.GetFrameInfoForStream(m_index, preset, false);
  if (frameInfo == nullptr || preset > 7 || !m_owner->IsWriting() || File() == nullptr || !CheckWriteView(image) ||
      m_frameCount >= UINT32_MAX)
    return false;
  std::unique_lock<std::mutex> lock(m_owner->GetLock(), std::defer_lock);
  // The lock is taken only when several streams share the file. A file of one stream must
  // therefore not be written and used from different threads at once.
  if (m_owner->GetStreamCount() > 1)
    lock.lock();
  return WriteFrameLocked(image, preset, set, frameInfo);
}

// Stores the bytes as they come. No stream header is started here, unlike in WriteFrameLocked, so
// it must already be in the file.
bool CATSImagerFileStream::WriteRawFrameLocked(const uint8_t* data, std::size_t size, uint8_t preset,
                                               const FrameInfo& info)
{
  IFile& file = *File();
  // Kept because CountFramePreset changes the member before the frame is written; a failed write
  // puts these counts back.
  const AtsPresetCounts counts = m_presetCounts;
  SAtsFrameInfoHeader header;
  header.preset = preset;
  header.time = AtsStampOf(info.time);
  header.timeDescriptor = AtsTimeDescriptorOf(info.time);
  header.frameNumber = m_frameCount;
  PutFrameValues(info, header);
  uint8_t headerBytes[kAtsFrameInfoHeaderSize];
  AtsFormatFrameInfoHeader(headerBytes, header);
  bool counted = false;
  if (!IsVariable()) {
    // A fixed record has room for exactly one frame size, and a shorter or longer one would shift
    // the records after it.
    if (size != m_frameSize)
      return false;
    if (m_decoder != nullptr) {
      // Filters may work on the bytes in place: they get a copy.
      m_frame.assign(data, data + size);
      if (!m_decoder->CountFramePreset(ByteSpan(m_frame.data(), size), m_pixelFormat, m_width, m_height, 0,
                                       m_presetCounts))
        return false;
      m_frameHeld = NoFrame;
      // The decoder has counted the presets itself, so FrameWritten must not count this frame a
      // second time.
      counted = true;
    }
  }
  const uint64_t start = m_owner->GetWriteEnd();
  bool ok = file.Seek(static_cast<int64_t>(start), IFile::SeekBegin) == static_cast<int64_t>(start);
  if (IsVariable()) {
    // A variable block states its parts and pixel length before the pixels, while a fixed record
    // has the frame information directly before them.
    std::vector<ByteSpan> parts;
    if (m_frameInfoWanted)
      parts.emplace_back(headerBytes, kAtsFrameInfoHeaderSize);
    ok = ok && size <= UINT32_MAX && AtsWriteFrameBlockStart(file, m_index, parts, static_cast<uint32_t>(size));
  } else if (m_frameInfoWanted) {
    ok = ok && file.WriteBytes(headerBytes, kAtsFrameInfoHeaderSize);
  }
  ok = ok && file.WriteLargeBlock(data, size) && AppendIndexEntry(start, preset, info.time, &info);
  if (!ok) {
    m_presetCounts = counts;
    file.Seek(static_cast<int64_t>(start), IFile::SeekBegin);
    return false;
  }
  FrameWritten(preset, !counted);
  return true;
}

bool CATSImagerFileStream::WriteRawFrame(const uint8_t* data, std::size_t size, uint8_t preset, const FrameInfo& info)
{
  // These checks come before the lock. The count is kept below UINT32_MAX so that frame numbers
  // fit 32 bits.
  if (preset > 7 || data == nullptr || !m_owner->IsWriting() || File() == nullptr || m_frameCount >= UINT32_MAX)
    return false;
  std::unique_lock<std::mutex> lock(m_owner->GetLock(), std::defer_lock);
  if (m_owner->GetStreamCount() > 1)
    lock.lock();
  return WriteRawFrameLocked(data, size, preset, info);
}

} // namespace qor::file
