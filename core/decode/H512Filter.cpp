/*
 * Decodes H512 and Z9X camera frames into 16-bit counts or RGB24 images and reads their time,
 * counter and event marks. Classify maps the format GUID to a kind, which sends Decode down the
 * infrared, JPEG-LS or colour path. Infrared frames are pixels, an optional camera block and a ZFF
 * record; JPEG-LS frames are a length word, the stream and a ZFF record; colour frames are read
 * without a record. The two record paths check the frame first, then fill the stream's
 * calibration, frame and camera objects, and write pixels last. The three paths share m_counter
 * and advance it once their checks pass.
 */
#include "core/decode/H512Filter.h"

#include "core/base/DateTime.h"
#include "core/decode/CameraFrameParts.h"
#include "core/decode/CameraPixels.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/JpegLsFrame.h"
#include "core/decode/YuvToRgb24.h"
#include "core/file/pictures/PictureImport.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qor::reduce {

namespace {

using file::SCameraRecord;

enum class EKind
{
  Infrared,
  JpegLs,
  Bgr,
  Uyvy,
  Yuy2,
  Mjpg,
  Other,
};

// Compares exact GUIDs, so a format merely registered under one of these is Other, which Decode
// refuses.
EKind Classify(const SGuid& format)
{
  if (format == kPixelFormatH512IrF7M0 || format == kPixelFormatH512IrFNM0 || format == kPixelFormatH512IrGigE ||
      format == kPixelFormatH512IrGigEFlipped)
    return EKind::Infrared;
  if (format == kPixelFormatZ9xIrMjls || format == kPixelFormatZ9xIrMjlsNoTime)
    return EKind::JpegLs;
  if (format == kPixelFormatH512Bgr)
    return EKind::Bgr;
  if (format == kPixelFormatH512Uyvy)
    return EKind::Uyvy;
  if (format == kPixelFormatH512Yuy2)
    return EKind::Yuy2;
  if (format == kPixelFormatZ9xScreenMjpg)
    return EKind::Mjpg;
  return EKind::Other;
}

// The camera block between the pixels and the ZFF record.
constexpr uint64_t kCameraBlockSize = 32;
constexpr uint64_t kBlockEventsOffset = 2;
constexpr uint64_t kBlockSecondEventsOffset = 3;
constexpr uint64_t kBlockDigitalIn1Offset = 10;
constexpr uint64_t kBlockDigitalIn2Offset = 11;
constexpr uint64_t kBlockCounterOffset = 12; // big-endian u16

// The ZFF record header, as far as it is read.
constexpr uint8_t kZffMagic[4] = {'Z', 'F', 'F', 0};
constexpr uint64_t kZffFirstTypeOffset = 64;
constexpr uint64_t kZffDataOffsetOffset = 76;
constexpr uint64_t kZffDataSizeOffset = 80;
constexpr uint64_t kZffSecondTypeOffset = 96;
constexpr uint64_t kZffPixelOrderOffset = 98;
// Reaches just past the two bytes of the pixel order at 98, so a frame that passes HasSoundIndex
// can have that word read without another bounds check.
constexpr uint64_t kZffHeaderSize = 100;
constexpr uint16_t kBasicDataType = 32;
constexpr uint16_t kPixelsType = 1;
constexpr uint16_t kSwappedPixels = 1;
// Below this many bytes behind the pixels no query looks for a trailer.
constexpr uint64_t kShortestTrailer = 64;

// Fields of the basic-data record beyond those SCameraRecord names.
constexpr std::size_t kEventWordOffset = 962;
constexpr std::size_t kMarkPresentOffset = 968;
constexpr std::size_t kStatusClearOffset = 1130;
// The top bit of the status word says that its event bits mean something; readers ignore the word
// when it is clear.
constexpr uint16_t kEventBitsValid = 0x8000;

// The length word of a JPEG-LS frame and what follows the stream at least.
constexpr uint64_t kLengthSize = 4;
constexpr uint64_t kShortestJpegLsTail = 8;

bool HasZffMagic(ByteSpan raw, uint64_t at)
{
  return raw.Holds(at, sizeof kZffMagic) && std::memcmp(raw.data + at, kZffMagic, sizeof kZffMagic) == 0;
}

// Where the trailer of an infrared frame lies: a record right behind the
// pixels wins over a camera block followed by one.
struct STrailer
{
  uint64_t record = 0;
  bool hasBlock = false;
};

// Finding the magic behind a camera block also proves that the 32 block bytes lie inside the raw
// frame, which callers rely on when they read the block through a plain pointer.
bool FindInfraredTrailer(ByteSpan raw, uint64_t pixels, STrailer& trailer)
{
  if (HasZffMagic(raw, pixels)) {
    trailer = {pixels, false};
    return true;
  }
  if (HasZffMagic(raw, pixels + kCameraBlockSize)) {
    trailer = {pixels + kCameraBlockSize, true};
    return true;
  }
  return false;
}

// The record at `at` names basic data and pixels in its first two entries.
bool HasSoundIndex(ByteSpan raw, uint64_t at)
{
  // The magic is tested before the full header length, so a frame that ends within the header is
  // refused before the two type words are read.
  return HasZffMagic(raw, at) && raw.Holds(at, kZffHeaderSize) &&
         LoadLittle<uint16_t>(raw.data + at + kZffFirstTypeOffset) == kBasicDataType &&
         LoadLittle<uint16_t>(raw.data + at + kZffSecondTypeOffset) == kPixelsType;
}

// The basic-data record the ZFF record at `at` points at, in host order:
// at most its 2428 bytes over a zeroed record. False when the offset and
// count the record gives leave the raw frame.
bool ReadBasicData(ByteSpan raw, uint64_t at, SCameraRecord& record)
{
  if (!raw.Holds(at, kZffDataSizeOffset + 4))
    return false;
  // The offset counts from the start of the ZFF record, not of the frame. The sum is done in 64
  // bits, so a large 32-bit offset cannot wrap round and pass the check below.
  const uint64_t start = at + LoadLittle<uint32_t>(raw.data + at + kZffDataOffsetOffset);
  const uint64_t count =
      std::min<uint64_t>(LoadLittle<uint32_t>(raw.data + at + kZffDataSizeOffset), SCameraRecord::Size);
  // Only the clamped count has to fit: a record that claims 5000 bytes passes when 2428 of them
  // are there.
  if (!raw.Holds(start, count))
    return false;
  // A short record reads as zero past its end. With 1000 bytes given, for example, the status word
  // at 1130 is 0 and StartRecordFrameInfo marks the frame valid.
  record.bytes.fill(0);
  if (count != 0)
    std::memcpy(record.bytes.data(), raw.data + start, count);
  // The offsets and sizes of the ZFF header are read as little-endian, but the basic data may come
  // in either byte order. Swapping here lets the callers use Get and Put without caring.
  if (!file::IsHostOrder(record))
    file::SwapZffBasicData(record);
  return true;
}

// The ZFF record of a JPEG-LS frame, behind the stream; false when the
// length word points beyond the frame.
bool FindJpegLsRecord(ByteSpan raw, uint64_t& streamSize, uint64_t& record)
{
  if (!raw.Holds(0, kLengthSize))
    return false;
  streamSize = LoadBigEndianU32(raw.data);
  // For a stream of 1000 bytes the frame must have at least 1008: the record then starts at 1004
  // and four bytes remain for its magic. Both sums are 64-bit, so a length word near the 32-bit
  // limit cannot overflow.
  if (streamSize + kShortestJpegLsTail > raw.size)
    return false;
  record = kLengthSize + streamSize;
  return true;
}

struct SEvents
{
  // The order must match kEventNames, because WriteEventFields pairs the two by position and
  // GetEventState takes the same position as its event index.
  std::array<bool, 5> states{}; // DigitalIn1, DigitalIn2, Mark, MarkStart, MarkStop
};

constexpr std::array<const char*, 5> kEventNames = {"DigitalIn1", "DigitalIn2", "Mark", "MarkStart", "MarkStop"};

// Any of the three low bits counts as a mark, so a start or stop is a mark as well: bits 0x02
// gives Mark and MarkStart, 0x04 gives Mark and MarkStop.
SEvents EventsOfBlock(const uint8_t* block)
{
  const uint8_t bits = block[kBlockEventsOffset];
  return {{block[kBlockDigitalIn1Offset] != 0, block[kBlockDigitalIn2Offset] != 0, (bits & 0x07) != 0,
           (bits & 0x02) != 0, (bits & 0x04) != 0}};
}

// The caller must have checked kEventBitsValid first; this function does not look at that bit.
SEvents EventsOfStatus(uint16_t status)
{
  return {{(status & 0x0040) != 0, (status & 0x0080) != 0, (status & SCameraRecord::MarkBit) != 0,
           (status & SCameraRecord::MarkStartBit) != 0, (status & SCameraRecord::MarkStopBit) != 0}};
}

void WriteEventFields(CFrameFieldTable& fields, const SEvents& events)
{
  for (std::size_t i = 0; i < kEventNames.size(); ++i)
    fields.SetField(kEventNames[i], events.states[i] ? "T" : "F", "", "bool");
}

// The record's event words as the camera block gives them: both event
// bytes feed the status word, only the first the event fields.
void WriteBlockEventsToRecord(SCameraRecord& record, const uint8_t* block)
{
  // Starts from the valid bit, so the stored record declares its event bits meaningful even when
  // no mark is set.
  uint16_t status = kEventBitsValid;
  uint32_t mark = 0;
  // The bits of both bytes are gathered with OR. A first byte of 0 and a second of 0x04 put a mark
  // and a mark stop in the record, while EventsOfBlock reports neither.
  for (const uint8_t bits : {block[kBlockEventsOffset], block[kBlockSecondEventsOffset]}) {
    if ((bits & 0x07) != 0) {
      mark = 1;
      status |= SCameraRecord::MarkBit;
    }
    if ((bits & 0x02) != 0)
      status |= SCameraRecord::MarkStartBit;
    if ((bits & 0x04) != 0)
      status |= SCameraRecord::MarkStopBit;
  }
  record.Put<uint16_t>(SCameraRecord::MarksValidOffset, 1);
  record.Put<uint16_t>(kEventWordOffset, 0);
  record.Put<uint16_t>(SCameraRecord::MarkBitsOffset, status);
  record.Put<uint32_t>(kMarkPresentOffset, mark);
}

bool EventOfIndex(const SEvents& events, uint8_t index)
{
  // An index past the five events reads as "not set" instead of running off the array.
  return index < events.states.size() && events.states[index];
}

// The calibration objects of an infrared stream, created when missing.
struct SRecordObjects
{
  std::shared_ptr<CObjectParametersReduceObject> parameters;
  std::shared_ptr<CBrenorFactoryCalReduceObject> calibration;
  std::shared_ptr<CBrenorCameraInfoReduceObject> camera;
};

// The camera information is looked up under any preset, the factory calibration under preset 0.
// DecodeColour uses the same keys to find the objects it has to invalidate.
bool GetRecordObjects(CReduceObjectSet& objects, uint16_t stream, SRecordObjects& out)
{
  out.parameters = objects.GetObjectParametersForStream(stream, true);
  out.calibration = objects.GetTyped<CBrenorFactoryCalReduceObject>(stream, 0, true);
  out.camera = objects.GetTyped<CBrenorCameraInfoReduceObject>(stream, AnyPreset, true);
  return out.parameters && out.calibration && out.camera;
}

void FillFromRecord(SCameraRecord& record, uint16_t height, const SRecordObjects& objects)
{
  // The frame's own height replaces the one in the record before the objects are filled from it;
  // 512 rows give a last row of 511. The changed record is also what StoreCameraInfo keeps later.
  record.Put<uint16_t>(SCameraRecord::HeightOffset, height);
  record.Put<uint16_t>(SCameraRecord::LastRowOffset, static_cast<uint16_t>(height - 1));
  file::FillObjectParameters(record, *objects.parameters);
  file::FillBrenorFactoryCal(record, *objects.calibration);
}

// The names cross over here: cameraBlock receives the basic-data record, while the 32-byte camera
// block of the frame goes to extraData. Without a block extraData is zeroed, so nothing from an
// earlier frame stays behind.
void StoreCameraInfo(CBrenorCameraInfoReduceObject& camera, const SCameraRecord& record, const uint8_t* block)
{
  camera.valid = true;
  camera.cameraBlock = record.bytes;
  camera.blockValid = true;
  if (block != nullptr)
    std::memcpy(camera.extraData.data(), block, kCameraBlockSize);
  else
    camera.extraData.fill(0);
  camera.extraValid = block != nullptr;
}

// Frame information common to the record paths: preset 0, the status from
// the record, the extra fields rebuilt.
void StartRecordFrameInfo(CFrameInfoReduceObject& info, const SCameraRecord& record)
{
  info.preset = 0;
  info.valid = record.Get<uint16_t>(kStatusClearOffset) == 0;
  // Has to run before the event and extra fields are written, since it empties the list they are
  // added to.
  info.extraFields.Clear();
}

// The frame number must already be in the frame information, because ExtraFrameCounter prints it.
// With a camera block that is the block's counter, while CamFrameCounter always shows the record's
// own.
void WriteExtraFields(CFrameInfoReduceObject& info, const SCameraRecord& record, const uint8_t* block)
{
  if (CFilterFactory::GetInstance().GetExtraFields() == 0)
    return;
  info.extraFields.SetField("CamTime", record.GetRecordingTime().Format("%(iso8601)"), "", "ascii");
  info.extraFields.SetField(
      "CamFrameCounter", fmt::format("{}", record.Get<uint16_t>(SCameraRecord::FrameCounterOffset)), "counter", "int");
  if (block != nullptr)
    info.extraFields.SetField("ExtraFrameCounter", fmt::format("{}", info.frame), "counter", "int");
}

} // namespace

bool CH512Filter::HasDirectView(const SGuid& format) const
{
  // Only the infrared kinds carry plain 16-bit counts at the start of the frame; JPEG-LS has to be
  // decompressed and colour converted.
  return Classify(format) == EKind::Infrared;
}

bool CH512Filter::GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                TypedImageView& view)
{
  return Classify(format) == EKind::Infrared && GetCountsInPlace(raw, width, height, view);
}

bool CH512Filter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                         TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  preset = 0;
  // The frame information is fetched before the format is known to be supported, so it can be
  // created by a call that then fails.
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, 0, true);
  if (!info)
    return false;
  const SFrame frame{raw, format, width, height, stream, view};
  switch (Classify(format)) {
  case EKind::Infrared:
    return DecodeInfrared(frame, objects, *info);
  case EKind::JpegLs:
    return DecodeJpegLs(frame, objects, *info);
  case EKind::Bgr:
  case EKind::Uyvy:
  case EKind::Yuy2:
  case EKind::Mjpg:
    return DecodeColour(frame, objects, *info);
  case EKind::Other:
    break;
  }
  return false;
}

bool CH512Filter::DecodeInfrared(const SFrame& frame, CReduceObjectSet& objects, CFrameInfoReduceObject& info)
{
  const auto& [raw, format, width, height, stream, view] = frame;
  if (!AcceptsImageView(view, EElementType::UInt16, width, height))
    return false;
  const uint64_t pixels = CountBytes(width, height);
  STrailer trailer;
  SCameraRecord record;
  SRecordObjects stored;
  // The order of these tests matters. The index is checked before the data it points at is read,
  // and the calibration objects come last, so a frame without a usable record does not create
  // them. After this point the function no longer fails.
  if (!FindInfraredTrailer(raw, pixels, trailer) || !HasSoundIndex(raw, trailer.record) ||
      !ReadBasicData(raw, trailer.record, record) || !GetRecordObjects(objects, stream, stored))
    return false;
  FillFromRecord(record, height, stored);

  // The block lies between the pixels and the record; null stands for "no block" in the helpers
  // called below.
  const uint8_t* block = trailer.hasBlock ? raw.data + pixels : nullptr;
  StartRecordFrameInfo(info, record);
  // With a block, the frame number and events come from the block and the time from the computer's
  // clock. Without one, the record supplies all three.
  if (block != nullptr) {
    WriteEventFields(info.extraFields, EventsOfBlock(block));
    info.frame = LoadBigEndianU16(block + kBlockCounterOffset);
    info.time = CDateTime::Now();
    info.timeSource = TimeSourcePC;
    // Must precede StoreCameraInfo, so that the stored record carries this frame's events.
    WriteBlockEventsToRecord(record, block);
  } else {
    const uint16_t status = record.Get<uint16_t>(SCameraRecord::MarkBitsOffset);
    if ((status & kEventBitsValid) != 0)
      WriteEventFields(info.extraFields, EventsOfStatus(status));
    info.frame = record.Get<uint16_t>(SCameraRecord::FrameCounterOffset);
    info.time = record.GetRecordingTime();
    info.timeSource = TimeSourceCamera;
  }
  WriteExtraFields(info, record, block);
  StoreCameraInfo(*stored.camera, record, block);
  // Infrared frames do not take their number from this counter, but they still advance it, so
  // later JPEG-LS or colour frames of the same filter skip a number.
  ++m_counter;

  if (IsViewPresent(view)) {
    // HasSoundIndex has proved that the pixel order word is readable, and the trailer's position
    // behind the pixels proves that the whole image is there.
    const bool swapped = LoadLittle<uint16_t>(raw.data + trailer.record + kZffPixelOrderOffset) == kSwappedPixels;
    CopyCounts16(static_cast<uint16_t*>(view.data), raw.data, pixels / 2, swapped,
                 format == kPixelFormatH512IrGigEFlipped);
  }
  return true;
}

bool CH512Filter::DecodeJpegLs(const SFrame& frame, CReduceObjectSet& objects, CFrameInfoReduceObject& info)
{
  const auto& [raw, format, width, height, stream, view] = frame;
  if (!AcceptsImageView(view, EElementType::UInt16, width, height))
    return false;
  uint64_t streamSize = 0;
  uint64_t at = 0;
  SCameraRecord record;
  SRecordObjects stored;
  if (!FindJpegLsRecord(raw, streamSize, at) || !HasSoundIndex(raw, at) || !ReadBasicData(raw, at, record) ||
      !GetRecordObjects(objects, stream, stored))
    return false;
  // A distance set on the camera object replaces the one in the record. It has to be written
  // before FillFromRecord, which fills the object parameters from the record.
  if (stored.camera->extraValue)
    record.Put<float>(CBrenorCameraInfoReduceObject::CameraDistanceOffset,
                      static_cast<float>(*stored.camera->extraValue));
  FillFromRecord(record, height, stored);

  StartRecordFrameInfo(info, record);
  // The old value of the counter becomes the frame number. It is the value GetFrameId and
  // GetFrameStamp report until the increment below.
  info.frame = m_counter;
  if (format == kPixelFormatZ9xIrMjlsNoTime) {
    info.time = CDateTime::Now();
    info.timeSource = TimeSourcePC;
  } else {
    info.time = record.GetRecordingTime();
    info.timeSource = TimeSourceCamera;
  }
  const uint16_t status = record.Get<uint16_t>(SCameraRecord::MarkBitsOffset);
  if ((status & kEventBitsValid) != 0)
    WriteEventFields(info.extraFields, EventsOfStatus(status));
  WriteExtraFields(info, record, nullptr);
  StoreCameraInfo(*stored.camera, record, nullptr);
  ++m_counter;

  if (!IsViewPresent(view))
    return true;
  const SJpegLsExpectation expected{width, height, 9, 16};
  // The metadata is already stored and the counter advanced at this point, so a stream that cannot
  // be decoded gives false but still uses up a frame number.
  return DecodeJpegLsFrame(raw.data + kLengthSize, streamSize, static_cast<uint8_t*>(view.data), GetViewCapacity(view),
                           expected, m_scratch);
}

bool CH512Filter::DecodeColour(const SFrame& frame, CReduceObjectSet& objects, CFrameInfoReduceObject& info)
{
  const auto& [raw, format, width, height, stream, view] = frame;
  if (!AcceptsImageView(view, EElementType::RGB24, width, height))
    return false;
  const EKind kind = Classify(format);
  const uint64_t pixels = uint64_t{width} * height;
  // A 640 x 480 image has 307200 pixels: 921600 bytes as BGR, 614400 as UYVY or YUY2. The size of
  // an MJPG frame does not follow from its dimensions, so it gets no minimum here and the JPEG
  // decoder judges the data.
  const uint64_t rawBytes = kind == EKind::Bgr ? 3 * pixels : (kind == EKind::Mjpg ? 0 : 2 * pixels);
  // The length matters only when pixels are wanted; a call without a view gets its metadata from a
  // frame of any size.
  if (IsViewPresent(view) && !raw.Holds(0, rawBytes))
    return false;

  // A stream that delivers colour frames offers no radiometric conversion.
  if (const auto calibration = objects.GetTyped<CBrenorFactoryCalReduceObject>(stream, 0, false))
    calibration->valid = false;
  if (const auto camera = objects.GetTyped<CBrenorCameraInfoReduceObject>(stream, AnyPreset, false))
    camera->valid = false;

  info.valid = true;
  info.preset = 0;
  info.frame = m_counter++;
  info.time = CDateTime::Now();
  info.extraFields.Clear();
  info.timeSource = TimeSourcePC;

  if (!IsViewPresent(view))
    return true;
  uint8_t* destination = static_cast<uint8_t*>(view.data);
  switch (kind) {
  case EKind::Bgr:
    FlipBgrToRgb24(destination, raw.data, width, height);
    return true;
  case EKind::Uyvy:
    ConvertUyvyFrameToRgb24(destination, raw.data, pixels);
    return true;
  case EKind::Yuy2:
    ConvertYuy2FrameToRgb24(destination, raw.data, pixels);
    return true;
  // Only MJPG arrives here, since Decode sends this function no kinds but the four colour ones. A
  // picture that fails to decode gives false after the frame information was written.
  default:
    return DecodeJpegMemory(destination, GetViewCapacity(view), raw.data, raw.size);
  }
}

bool CH512Filter::GetPreset(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset)
{
  preset = 0;
  return true;
}

bool CH512Filter::GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time)
{
  SCameraRecord record;
  // For these two formats the record must lie right behind the pixels. The GigE formats fall
  // through to the computer's clock at the end, in line with HasFrameTime.
  if (format == kPixelFormatH512IrF7M0 || format == kPixelFormatH512IrFNM0) {
    const uint64_t pixels = CountBytes(width, height);
    if (!raw.Holds(pixels, kShortestTrailer) || !HasZffMagic(raw, pixels) || !ReadBasicData(raw, pixels, record))
      return false;
    time = record.GetRecordingTime();
    return true;
  }
  if (Classify(format) == EKind::JpegLs) {
    uint64_t streamSize = 0;
    uint64_t at = 0;
    if (!FindJpegLsRecord(raw, streamSize, at) || !HasSoundIndex(raw, at) || !ReadBasicData(raw, at, record))
      return false;
    // The "no time" format takes the computer's clock, yet its frame still has to hold a readable
    // record to get an answer.
    time = format == kPixelFormatZ9xIrMjls ? record.GetRecordingTime() : CDateTime::Now();
    return true;
  }
  time = CDateTime::Now();
  return true;
}

bool CH512Filter::GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id)
{
  uint8_t preset = 0;
  CDateTime time;
  // Infrared frames carry their number, so the raw data is read and the preset and time are
  // dropped. The other kinds answer from the counter without looking at the frame.
  if (Classify(format) == EKind::Infrared)
    return GetFrameStamp(raw, format, width, height, preset, id, time);
  id = m_counter;
  return true;
}

bool CH512Filter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset,
                                uint64_t& id, CDateTime& time)
{
  preset = 0;
  SCameraRecord record;
  switch (Classify(format)) {
  case EKind::Infrared: {
    const uint64_t pixels = CountBytes(width, height);
    // The 64 bytes required here cover the 32-byte block and the magic behind it, so both layouts
    // can be probed.
    if (!raw.Holds(pixels, kShortestTrailer))
      return false;
    // Same precedence as in FindInfraredTrailer, so the number reported here comes from the same
    // place as the one Decode stores.
    if (HasZffMagic(raw, pixels)) {
      if (!ReadBasicData(raw, pixels, record))
        return false;
      id = record.Get<uint16_t>(SCameraRecord::FrameCounterOffset);
      time = record.GetRecordingTime();
      return true;
    }
    if (HasZffMagic(raw, pixels + kCameraBlockSize)) {
      id = LoadBigEndianU16(raw.data + pixels + kBlockCounterOffset);
      time = CDateTime::Now();
      return true;
    }
    return false;
  }
  case EKind::JpegLs: {
    uint64_t streamSize = 0;
    uint64_t at = 0;
    if (!FindJpegLsRecord(raw, streamSize, at) || !HasSoundIndex(raw, at) || !ReadBasicData(raw, at, record))
      return false;
    // The number the next Decode will give; asking for it does not advance the counter.
    id = m_counter;
    time = format == kPixelFormatZ9xIrMjls ? record.GetRecordingTime() : CDateTime::Now();
    return true;
  }
  default:
    id = m_counter;
    time = CDateTime::Now();
    return true;
  }
}

bool CH512Filter::ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height,
                                  uint16_t count, uint16_t index, ByteSpan frame)
{
  // A single frame has no shared trailer to deal with, so the base class handles it.
  if (count <= 1)
    return IFilter::ExtractSubframe(superframe, format, width, height, count, index, frame);
  const uint64_t frameBytes = CountBytes(width, height);
  uint64_t trailerBytes = 0;
  if (!CopyFrameWithSharedTrailer(superframe, frameBytes, count, index, frame, trailerBytes))
    return false;
  // Other formats are finished once pixels and trailer are copied; their trailer is neither
  // checked nor changed.
  if (format != kPixelFormatH512IrF7M0 && format != kPixelFormatH512IrGigE && format != kPixelFormatH512IrGigEFlipped)
    return true;

  // Spans only the bytes of this frame and its trailer, so the search for the magic cannot match
  // leftovers further on in a larger buffer.
  const ByteSpan copy(frame.data, frameBytes + trailerBytes);
  // Without a block there is no counter to widen. The answer is then whether a record follows the
  // pixels directly, and false can come back with the pixels already copied.
  if (!HasZffMagic(copy, frameBytes + kCameraBlockSize))
    return HasZffMagic(copy, frameBytes);
  // Frames of a superframe share their camera block: the counter becomes
  // unique per frame.
  uint8_t* counter = copy.data + frameBytes + kBlockCounterOffset;
  const uint16_t n = LoadBigEndianU16(counter);
  // With a shared counter of 100, two subframes become 200 and 201, four become 400 to 403. Other
  // counts keep the shared value. The result is cut to 16 bits, so with two subframes a counter of
  // 32768 starts again at 0.
  uint16_t widened = n;
  if (count == 2)
    widened = static_cast<uint16_t>(n << 1 | index);
  else if (count == 4)
    widened = static_cast<uint16_t>(n << 2 | index);
  // Stored high byte first, the order in which DecodeInfrared and GetFrameStamp read the counter
  // back.
  counter[0] = static_cast<uint8_t>(widened >> 8);
  counter[1] = static_cast<uint8_t>(widened);
  return true;
}

bool CH512Filter::GetEventState(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t,
                                uint8_t eventIndex, bool& state, uint16_t& subframe)
{
  // Both outputs are set before any return, so a caller finds "not set" and subframe 0 even when
  // the answer is false.
  state = false;
  subframe = 0;
  uint64_t at = 0;
  switch (Classify(format)) {
  case EKind::Infrared: {
    const uint64_t pixels = CountBytes(width, height);
    // Here the camera block is looked for first.
    if (HasZffMagic(raw, pixels + kCameraBlockSize)) {
      state = EventOfIndex(EventsOfBlock(raw.data + pixels), eventIndex);
      return true;
    }
    // An infrared frame without a trailer is not an error here: the answer is true and the event
    // is not set.
    if (!HasZffMagic(raw, pixels))
      return true;
    at = pixels;
    break;
  }
  case EKind::JpegLs: {
    uint64_t streamSize = 0;
    if (!FindJpegLsRecord(raw, streamSize, at))
      return false;
    break;
  }
  default:
    return false;
  }
  SCameraRecord record;
  if (!HasSoundIndex(raw, at) || !ReadBasicData(raw, at, record))
    return false;
  const uint16_t status = record.Get<uint16_t>(SCameraRecord::MarkBitsOffset);
  // Without the valid bit the state stays false, but the call still succeeds.
  if ((status & kEventBitsValid) != 0)
    state = EventOfIndex(EventsOfStatus(status), eventIndex);
  return true;
}

bool CH512Filter::HasFrameTime(const SGuid& format) const
{
  return format == kPixelFormatH512IrF7M0 || format == kPixelFormatH512IrFNM0 || format == kPixelFormatZ9xIrMjls;
}

bool CH512Filter::HasFrameId(const SGuid& format) const
{
  return Classify(format) == EKind::Infrared;
}

bool CH512Filter::GetEventNames(const SGuid& format, std::vector<std::string>& names) const
{
  names.clear();
  const EKind kind = Classify(format);
  // The position of a name in this list is the event index GetEventState expects. Colour formats
  // get an empty list and still answer true.
  if (kind == EKind::Infrared || kind == EKind::JpegLs)
    names.assign(kEventNames.begin(), kEventNames.end());
  return true;
}

bool CH512Filter::HasVariableFrameSize(const SGuid& format) const
{
  return IsCompressed(format);
}

bool CH512Filter::IsCompressed(const SGuid& format) const
{
  const EKind kind = Classify(format);
  return kind == EKind::JpegLs || kind == EKind::Mjpg;
}

bool RegisterH512Filter()
{
  // The factory looks filters up by exact GUID, so the ten formats are listed one by one; naming a
  // parent such as F7M0 would not cover those under it. Register's answer is not passed on, so a
  // second call also returns true.
  CFilterFactory::GetInstance().Register(CH512Filter::ClassName,
                                         {kPixelFormatH512IrF7M0, kPixelFormatH512IrFNM0, kPixelFormatH512IrGigE,
                                          kPixelFormatH512IrGigEFlipped, kPixelFormatH512Uyvy, kPixelFormatH512Yuy2,
                                          kPixelFormatH512Bgr, kPixelFormatZ9xIrMjls, kPixelFormatZ9xIrMjlsNoTime,
                                          kPixelFormatZ9xScreenMjpg},
                                         &CreateFilterOf<CH512Filter>, &DestroyFilterOf<CH512Filter>);

  // Holds references to the GUIDs, which must outlive the table; they do, being named constants
  // rather than temporaries.
  struct SFormat
  {
    const SGuid& id;
    const char* name;
    uint8_t bytes;
    EElementType type;
    const SGuid& parent;
  };
  constexpr EElementType kCounts = EElementType::UInt16;
  constexpr EElementType kColour = EElementType::RGB24;
  // Parents defined in this table stand above the formats that refer to them, for example F7M0
  // before the H512 IR rows. The infrared and JPEG-LS formats thereby end up under 16-bit grey.
  const SFormat formats[] = {
      {kPixelFormatF7M0, "F7M0", 2, kCounts, kPixelFormatGrayscaleUInt16},
      {kPixelFormatF7M2, "F7M2", 2, kCounts, kPixelFormatGrayscaleUInt16},
      {kPixelFormatF7M3, "F7M3", 2, kColour, kPixelFormatRoot},
      {kPixelFormatCameraUyvy, "UYVY", 2, kColour, kPixelFormatRoot},
      {kPixelFormatCameraYuy2, "YUY2", 2, kColour, kPixelFormatRoot},
      {kPixelFormatY800, "Y800", 2, kColour, kPixelFormatRoot},
      {kPixelFormatBgr8, "BGR8", 3, kColour, kPixelFormatRoot},
      {kPixelFormatH512IrF7M0, "H512 IR (F7M0)", 2, kCounts, kPixelFormatF7M0},
      {kPixelFormatH512IrFNM0, "H512 IR (FNM0)", 2, kCounts, kPixelFormatF7M0},
      {kPixelFormatH512IrGigE, "H512 IR (GigE)", 2, kCounts, kPixelFormatF7M0},
      {kPixelFormatH512IrGigEFlipped, "H512 IR (GigE, Flipped)", 2, kCounts, kPixelFormatF7M0},
      {kPixelFormatH512Uyvy, "H512 YUV (UYVY)", 2, kColour, kPixelFormatCameraUyvy},
      {kPixelFormatH512Yuy2, "H512 YUV (YUY2)", 2, kColour, kPixelFormatCameraYuy2},
      {kPixelFormatH512Bgr, "H512 BGR (24-bit)", 3, kColour, kPixelFormatBgr8},
      {kPixelFormatZ9xIrMjls, "Z9X IR (MJLS)", 2, kCounts, kPixelFormatF7M0},
      {kPixelFormatZ9xIrMjlsNoTime, "Z9X IR (MJLS, No Time)", 2, kCounts, kPixelFormatF7M0},
      {kPixelFormatZ9xScreenMjpg, "Z9X Screen (MJPG)", 3, kColour, kPixelFormatRoot},
  };
  for (const SFormat& f : formats)
    RegisterPixelFormat(f.id, f.name, f.bytes, f.type, f.parent);
  return true;
}

} // namespace qor::reduce
