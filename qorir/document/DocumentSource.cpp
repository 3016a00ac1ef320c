// The recording source of a document: open, attach, read, navigate, times.

#include "qorir/document/DocumentSource.h"

#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/IFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "qorir/document/FrameTimeText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace qor::ir {

namespace {

using file::FrameInfo;
using file::IImagerFileStream;

// Within this many frames of the previous pair (or of either end) the
// visible frame is searched linearly; further away by bisection.
constexpr int64_t kLinearReach = 10;

// Overflow needs two operands of the same sign, so the sign of b alone tells which limit was
// crossed: INT64_MAX plus 1 gives INT64_MAX, INT64_MIN plus -1 gives INT64_MIN. MatchVisibleFrame
// adds alignment offsets this way, so an extreme offset cannot wrap the target round to the other
// end.
int64_t SaturatingAdd(int64_t a, int64_t b)
{
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

// The difference of two 64-bit values can need 65 bits (INT64_MAX minus INT64_MIN is 2^64 - 1), so
// it is formed in 128 bits before the sign is dropped.
__int128 Distance(int64_t a, int64_t b)
{
  const __int128 d = static_cast<__int128>(a) - b;
  return d < 0 ? -d : d;
}

// Judges by the pixel type of stream 0 alone: 8-bit grey or one of the colour types. The range
// test relies on the colour types lying together in EElementType from RGB24 to RGBA64. A recording
// without a stream 0 counts as not visible.
bool LooksVisible(file::IImagerFile& recording)
{
  IImagerFileStream* stream = recording.GetStream(0);
  if (stream == nullptr)
    return false;
  const auto type = static_cast<int32_t>(stream->GetPixelType());
  return type == static_cast<int32_t>(EElementType::UInt8) ||
         (type >= static_cast<int32_t>(EElementType::RGB24) && type <= static_cast<int32_t>(EElementType::RGBA64));
}

// The view must own storage from malloc or hold null. Resetting it drops the dangling pointer, so
// a second call frees null, which does nothing.
void FreeView(TypedImageView& view)
{
  std::free(view.data);
  view = TypedImageView{};
}

// Bisection over values that rise with the index (step 8 of the visible
// search, and the frame-time search): the frame whose value brackets the
// target from above, or the one below it when that one is strictly nearer.
template <class Value>
uint32_t Bisect(uint32_t last, int64_t target, Value&& value)
{
  // One frame leaves no neighbouring pair to test. The two checks after this one settle targets
  // outside the range of values, so the loop only sees targets between the first and the last
  // value.
  if (last == 0)
    return 0;
  if (target < value(0))
    return 0;
  if (target > value(last))
    return last;
  // Each probe looks at the pair mid - 1 and mid, hence lo starts at 1. With values 0, 10, 20, 30
  // and target 14, last is 3 and mid is 2; the pair 10 and 20 brackets 14, and 10 is nearer, so
  // the result is 1. Target 15 is a tie and gives 2.
  uint32_t lo = 1;
  uint32_t hi = last;
  uint32_t mid = (last + 1) / 2;
  int64_t a = 0;
  int64_t b = 0;
  for (;;) {
    a = value(mid - 1);
    b = value(mid);
    if (a <= target && target <= b)
      break;
    if (b <= target)
      lo = mid + 1;
    else
      hi = mid - 1;
    // Values that do not rise steadily can use up the range without a bracketing pair; the nearer
    // frame of the last pair probed is then returned.
    if (lo > hi || hi == 0)
      break;
    mid = lo + (hi - lo) / 2;
  }
  return Distance(target, a) < Distance(target, b) ? mid - 1 : mid;
}

} // namespace

CDocumentSource::CDocumentSource(SFrameBuffers* frames) : m_frames(frames) {}

CDocumentSource::~CDocumentSource() = default;

// ---- Opening ----

bool CDocumentSource::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  // The path is stored before the attempt, so it names the file last asked for even when opening
  // fails. A recording the factory could not open arrives in Attach as null, which drops the
  // current one and returns false.
  m_firstPath = path;
  m_secondPath.clear();
  auto recording = file::CImagerFileFactory::GetInstance().Open(fileSystem, path, flags);
  return Attach(std::move(recording), (flags & kOpenSecondStreamVisible) != 0);
}

bool CDocumentSource::Open(std::unique_ptr<IFile>& file, uint32_t flags)
{
  auto recording = file::CImagerFileFactory::GetInstance().Open(file, flags);
  return Attach(std::move(recording), (flags & kOpenSecondStreamVisible) != 0);
}

bool CDocumentSource::OpenPair(IFileSystem* fileSystem, const std::wstring& irPath, const std::wstring& visiblePath,
                               uint32_t flags)
{
  m_streamIndex = 0;
  m_visibleStreamIndex = 0;
  auto& factory = file::CImagerFileFactory::GetInstance();
  auto infrared = factory.Open(fileSystem, irPath, flags);
  if (infrared == nullptr)
    return false;
  // Both recordings are opened before Attach runs, so a file that cannot be opened ends the call
  // before the current recording is dropped.
  auto visible = factory.Open(fileSystem, visiblePath, flags);
  if (visible == nullptr)
    return false;
  // Puts the arguments right when they came in the wrong order. The swap needs clear evidence from
  // both sides; when both look visible, or neither does, the caller's order stands.
  if (LooksVisible(*infrared) && !LooksVisible(*visible))
    std::swap(infrared, visible);
  m_firstPath = irPath;
  m_secondPath = visiblePath;
  if (!Attach(std::move(infrared), true))
    return false;

  // ReadVisibleFor files the frame fields of visible frames under stream 1, and the infrared ones
  // go under stream 0, so the second recording takes the number 1.
  visible->SetStreamNumber(1);
  // Stream 1 is tried first and stream 0 is the fallback. The index that worked is kept in
  // m_visibleStreamIndex, because VisibleStream looks the stream up again on each call.
  uint16_t streamIndex = 1;
  IImagerFileStream* stream = visible->GetStream(streamIndex);
  if (stream == nullptr) {
    streamIndex = 0;
    stream = visible->GetStream(streamIndex);
  }
  if (stream == nullptr || !AllocateVisibleImage(*stream)) {
    Drop();
    return false;
  }
  // Has to come after Attach, which clears the reduce objects that this call marks.
  MarkVisibleAttached();
  m_visible = std::move(visible);
  m_visibleStreamIndex = streamIndex;
  return true;
}

// Releases the infrared side only. A recording that also serves as m_visible is not closed here,
// since that pointer still holds it. Setting m_presetCount to zero matters to Attach, which
// appends presets by incrementing it.
void CDocumentSource::Drop()
{
  if (m_recording != nullptr && m_recording != m_visible)
    m_recording->Close();
  m_recording.reset();
  m_frameCount = 0;
  m_presetCount = 0;
}

// Common end of every open path. It replaces the current recording, fills the reduce objects,
// sizes the frame buffers, collects the presets and then looks for a visible partner: a second
// stream or, failing that, a still picture. Every failure after the old recording is gone drops
// the new one too. A missing visible partner is no failure.
bool CDocumentSource::Attach(std::shared_ptr<file::IImagerFile> recording, bool useSecondStream)
{
  Drop();
  // A single recording never pairs with the visible frames of an earlier one.
  m_visible.reset();
  // The previous pair and the offset memo describe frames of the old recording; kept, they would
  // start the next visible search at a meaningless place.
  m_previousIr = -1;
  m_previousVisible = -1;
  m_offsetMemo = {};
  m_recording = std::move(recording);
  m_streamIndex = 0;
  m_visibleStreamIndex = 0;
  if (m_recording == nullptr)
    return false;

  reduce::CReduceObjectSet& set = m_frames->reduceObjects;
  // The objects of a recording attached before must not mix with this one's.
  set.Clear();
  if (!m_recording->FillReduceObjects(set)) {
    Drop();
    return false;
  }
  auto config = set.GetTyped<reduce::CCorrectionCfgReduceObject>(0, -1, true);
  auto source = reduce::GetSourceInfoForStream(set, 0, false);
  IImagerFileStream* stream = Stream();
  if (config == nullptr || source == nullptr || stream == nullptr) {
    Drop();
    return false;
  }
  // Both corrections are switched on for each recording, whatever the recording's own objects
  // said.
  config->applyGainOffset = true;
  config->applyBadPixels = true;
  // Output is clamped only for 16-bit pixels in counts, where the converter's bit depth bounds the
  // values. With 14 bits the range is 0 to 16383. The depth is held to 1 to 32, so the shift below
  // stays defined for a zero or negative depth.
  if (IsPixelFormatOf(source->pixelFormat, GetPixelFormatForElementType(EElementType::UInt16)) &&
      source->unit == UnitCounts) {
    const int32_t bits = std::clamp<int32_t>(source->adBits, 1, 32);
    config->clampOutput = true;
    config->minValue = 0.0;
    config->maxValue = static_cast<double>((uint64_t{1} << bits) - 1);
  } else {
    config->clampOutput = false;
  }

  // A stream that reports both properties is treated as a superframe stream, because that test
  // comes first.
  const int32_t kind = stream->IsSuperframeStream()  ? FrameStreamSuperframe
                       : stream->IsDualReadStream() ? FrameStreamRangeMap
                                                    : FrameStreamSingleRange;
  if (!m_frames->Resize(stream->GetWidth(), stream->GetHeight(), stream->GetPixelType(), kind)) {
    Drop();
    return false;
  }
  bool mask[kPresets] = {};
  if (!stream->GetPresetMask(mask, kPresets)) {
    Drop();
    return false;
  }
  // Presets are collected in ascending order, and that order is what the navigation takes as the
  // sequence within a superframe. A mask with 0, 2 and 3 set gives the list 0, 2, 3, and a
  // superframe then starts at preset 0.
  for (int32_t p = 0; p < kPresets; ++p)
    if (mask[p])
      m_presets[m_presetCount++] = static_cast<uint8_t>(p);
  // An empty list is refused, so the navigation of an attached recording can read m_presets[0] and
  // Successor never divides by a zero count.
  if (m_presetCount == 0) {
    Drop();
    return false;
  }
  m_frameCount = stream->GetFrameCount();

  auto camera = set.FindTyped<reduce::CBrenorCameraInfoReduceObject>(0, std::nullopt);
  const bool cameraVisible = camera != nullptr && camera->valid;
  IImagerFileStream* second = m_recording->GetStreamCount() > 1 ? m_recording->GetStream(1) : nullptr;
  // The second stream serves as the visible one when the caller asked for it or the camera info is
  // valid, and only if it is a distinct stream with frames. If its image cannot be allocated, the
  // recording stays attached without a visible image; the still picture is tried only when no
  // second stream qualifies.
  if ((useSecondStream || cameraVisible) && second != nullptr && second != stream && second->GetFrameCount() > 0) {
    if (AllocateVisibleImage(*second)) {
      // Sharing the pointer marks both streams as belonging to one file. Drop and
      // MatchVisibleFrame compare the two pointers to recognise this case.
      m_visible = m_recording;
      m_visibleStreamIndex = 1;
      MarkVisibleAttached();
    }
  } else if (CopyVisiblePicture()) {
    MarkVisibleAttached();
  }
  return true;
}

void CDocumentSource::Close()
{
  Drop();
  m_previousIr = -1;
  m_previousVisible = -1;
}

bool CDocumentSource::AllocateVisibleImage(IImagerFileStream& stream)
{
  // The old image goes first, so after a failure visibleImage is empty instead of having the size
  // of another stream.
  FreeView(m_frames->visibleImage);
  const EElementType type = stream.GetPixelType();
  const uint64_t width = stream.GetWidth();
  const uint64_t height = stream.GetHeight();
  // The type is checked before its element size is asked for, and the pixel count is capped before
  // it enters the byte size.
  if (static_cast<int32_t>(type) < 0 || type >= EElementType::none || width == 0 || height == 0 ||
      width * height > SFrameBuffers::kMaxPixels)
    return false;
  // Rows are packed without padding. At 3 bytes a pixel, 640 x 480 gives a stride of 1920 and
  // 921600 bytes in all.
  const uint64_t stride = width * static_cast<uint64_t>(GetElementSize(type));
  void* data = std::malloc(stride * height);
  if (data == nullptr)
    return false;
  m_frames->visibleImage = TypedImageView{type, data, width, height, 1, stride, stride * height};
  return true;
}

// Takes a single still picture from the reduce objects as the visible image. The pixels are copied
// because the next Attach clears those objects while the frame buffers keep their image. The
// present image is freed only once the picture has passed every check.
bool CDocumentSource::CopyVisiblePicture()
{
  auto picture = m_frames->reduceObjects.FindTyped<reduce::CVisualPixelDataReduceObject>(0, std::nullopt);
  if (picture == nullptr)
    return false;
  const TypedImageView& image = picture->image;
  const bool known = image.type == EElementType::UInt8 || image.type == EElementType::RGB24;
  if (!known || image.data == nullptr || image.width == 0 || image.height == 0 || image.planes == 0 ||
      image.width * image.height > SFrameBuffers::kMaxPixels)
    return false;
  const uint64_t row = image.width * static_cast<uint64_t>(GetElementSize(image.type));
  // The last row needs no padding behind it. With a stride of 8, rows of 6 bytes and 3 rows, 8 * 2
  // + 6 = 22 bytes are enough.
  if (image.stride < row || image.byteSize < image.stride * (image.height - 1) + row)
    return false;
  FreeView(m_frames->visibleImage);
  void* data = std::malloc(row * image.height);
  if (data == nullptr)
    return false;
  // Copies row by row because the source may be padded while the target is packed. Only the first
  // plane is taken, and the new view says so with a plane count of 1.
  for (uint64_t y = 0; y < image.height; ++y)
    std::memcpy(static_cast<uint8_t*>(data) + y * row, static_cast<const uint8_t*>(image.data) + y * image.stride,
                row);
  m_frames->visibleImage = TypedImageView{image.type, data, image.width, image.height, 1, row, row * image.height};
  return true;
}

void CDocumentSource::MarkVisibleAttached()
{
  reduce::CReduceObjectSet& set = m_frames->reduceObjects;
  if (auto source = reduce::GetSourceInfoForStream(set, 0, false))
    source->hasVisualImage = true;
  if (auto fusion = set.GetTyped<reduce::CFusionReduceObject>(0, -1, true))
    fusion->valid = true;
}

// ---- Reading ----

IImagerFileStream* CDocumentSource::Stream() const
{
  // Looked up anew on each call and null without a recording, so each caller tests the result
  // before using it.
  return m_recording != nullptr ? m_recording->GetStream(m_streamIndex) : nullptr;
}

IImagerFileStream* CDocumentSource::VisibleStream() const
{
  return m_visible != nullptr ? m_visible->GetStream(m_visibleStreamIndex) : nullptr;
}

// Called after the frame has been read, with the time zone settings in force at that moment. If
// the set has no frame info for this stream and preset, nothing is written.
void CDocumentSource::WriteFields(uint16_t stream, uint8_t preset, const FrameInfo& info)
{
  if (auto target = m_frames->reduceObjects.GetFrameInfoForStream(stream, preset, false))
    WriteFrameFields(*target, info, m_treatUnknownAs, m_displayZone);
}

bool CDocumentSource::ReadFrame(uint32_t index)
{
  IImagerFileStream* stream = Stream();
  if (stream == nullptr)
    return false;
  SFrameBuffers& frames = *m_frames;
  // Cleared before reading, so no range of the previous frame still counts as present if this read
  // fails or delivers fewer ranges.
  std::fill(std::begin(frames.rangePresent), std::end(frames.rangePresent), false);
  if (stream->IsDualReadStream()) {
    if (!stream->ReadFrameDual(frames.rawFrame, index, frames.rangeMap, frames.reduceObjects))
      return false;
    // A dual-read frame combines ranges and comes with its own range map, so it has no single
    // preset; 0 stands in, and the ranges present come from the stream's mask.
    frames.activePreset = 0;
    frames.superframe = false;
    frames.ownRangeMap = true;
    frames.frameIndex = index;
    if (!stream->GetReadPresetMask(frames.rangePresent, kPresets))
      return false;
  } else {
    uint8_t preset = 0;
    if (!stream->ReadFrame(frames.rawFrame, index, preset, frames.reduceObjects))
      return false;
    frames.activePreset = preset;
    // A preset number beyond the table leaves all ranges marked absent instead of writing past the
    // array.
    if (preset < kPresets)
      frames.rangePresent[preset] = true;
    frames.superframe = false;
    frames.ownRangeMap = false;
    frames.frameIndex = index;
  }
  const FrameInfo info = stream->GetFrameInfo(index);
  m_currentFrameTime = info.time;
  WriteFields(0, frames.activePreset, info);
  // The visible frame is matched before m_previousIr moves on, because the search measures its
  // distance from the previous infrared frame. If it fails, the call fails although the infrared
  // frame has already been replaced.
  if (m_visible != nullptr && !ReadVisibleFor(index, info))
    return false;
  m_previousIr = index;
  return true;
}

bool CDocumentSource::ReadSuperframe(uint32_t index)
{
  IImagerFileStream* stream = Stream();
  if (stream == nullptr)
    return false;
  SFrameBuffers& frames = *m_frames;
  const uint32_t preset = stream->GetPresetOfFrame(index);
  // Narrowed with a cap, so a large number becomes 255, the value for no preset, and does not wrap
  // to a valid one.
  frames.activePreset = static_cast<uint8_t>(std::min<uint32_t>(preset, 255));
  std::fill(std::begin(frames.rangePresent), std::end(frames.rangePresent), false);
  // Fills one image per preset in presetFrames, not rawFrame, and reports in rangePresent which of
  // them it delivered.
  if (!stream->ReadSuperframe(frames.presetFrames, index, frames.rangePresent, frames.reduceObjects))
    return false;
  frames.superframe = true;
  frames.ownRangeMap = false;
  frames.frameIndex = index;
  const FrameInfo info = stream->GetFrameInfo(index);
  m_currentFrameTime = info.time;
  WriteFields(0, frames.activePreset, info);
  const int64_t previous = m_previousIr;
  m_previousIr = index;
  if (m_visible != nullptr) {
    // The visible search measures its reach from the frame read before.
    const int64_t kept = m_previousIr;
    m_previousIr = previous;
    const bool read = ReadVisibleFor(index, info);
    m_previousIr = kept;
    return read;
  }
  return true;
}

bool CDocumentSource::ReadVisibleFor(uint32_t index, const FrameInfo& irInfo)
{
  IImagerFileStream* stream = VisibleStream();
  if (stream == nullptr)
    return false;
  const int64_t visibleIndex = MatchVisibleFrame(index, m_previousIr, m_previousVisible, &irInfo, &m_offsetMemo);
  // A negative index means no match. The upper test protects the narrowing to 32 bits below.
  if (visibleIndex < 0 || visibleIndex > UINT32_MAX)
    return false;
  uint8_t preset = 0;
  const auto frame = static_cast<uint32_t>(visibleIndex);
  if (!stream->ReadFrame(m_frames->visibleImage, frame, preset, m_frames->reduceObjects))
    return false;
  WriteFields(1, preset, stream->GetFrameInfo(frame));
  m_frames->visibleFrameIndex = frame;
  // Set only after a successful read, so the next search starts from a visible frame that was
  // really shown.
  m_previousVisible = visibleIndex;
  return true;
}

bool CDocumentSource::ReadFrameHeader(uint32_t index, uint8_t& preset)
{
  IImagerFileStream* stream = Stream();
  return stream != nullptr && stream->ReadFrameHeader(index, preset, m_frames->reduceObjects);
}

// Finds the visible frame belonging to an infrared frame, or -1 when a stream is missing or the
// visible one is empty. First the alignment decides which quantity is compared and what target
// value it should have; then the distance from the previous pair or from an end decides where and
// how to search. Without irInfo the frame's info is fetched here.
int64_t CDocumentSource::MatchVisibleFrame(uint32_t irIndex, int64_t previousIr, int64_t previousVisible,
                                           const FrameInfo* irInfo, SOffsetMemo* memo)
{
  IImagerFileStream* visible = VisibleStream();
  IImagerFileStream* infrared = Stream();
  if (visible == nullptr || infrared == nullptr)
    return -1;
  const uint32_t visibleCount = visible->GetFrameCount();
  if (visibleCount == 0)
    return -1;
  FrameInfo ownInfo;
  if (irInfo == nullptr) {
    ownInfo = infrared->GetFrameInfo(irIndex);
    irInfo = &ownInfo;
  }
  auto alignment =
      m_frames->reduceObjects.FindTyped<reduce::CTimeAlignmentReduceObject>(0, std::optional<int>(-1));
  const bool aligned = alignment != nullptr && alignment->valid;

  int64_t target = 0;
  int64_t offset = 0;
  // What each visible frame is compared by.
  enum class EKey { TlOrTime, Time, FrameCounter, TlTime, PcTime } key = EKey::Time;
  // Without a valid alignment, frames of two separate files are paired by equal index, as no
  // offset between their clocks is known. Streams of one file are compared by timestamp, or by
  // frame time if the infrared frame carries no timestamp.
  if (!aligned) {
    if (m_visible != m_recording)
      return irIndex;
    if (irInfo->tlTimestamp) {
      target = *irInfo->tlTimestamp;
      key = EKey::TlOrTime;
    } else {
      target = irInfo->time.ToFileTime();
      key = EKey::Time;
    }
  } else if (alignment->field == reduce::TimeAlignTlFrame) {
    offset = alignment->tlFrame.value_or(0);
    // Falls back from the first counter to the camera's and then to the plain index; the visible
    // side uses the same order. A counter of 120 with an offset of -5 looks for 115. Capping at
    // INT64_MAX before the cast keeps huge counters from turning negative.
    const uint64_t counter = irInfo->tlFrameCounter     ? *irInfo->tlFrameCounter
                             : irInfo->cameraFrameCounter ? *irInfo->cameraFrameCounter
                                                          : irIndex;
    target = SaturatingAdd(static_cast<int64_t>(std::min<uint64_t>(counter, INT64_MAX)), offset);
    key = EKey::FrameCounter;
  } else if (alignment->field == reduce::TimeAlignTlTime) {
    offset = alignment->tlTime.value_or(0);
    target = SaturatingAdd(irInfo->tlTimestamp.value_or(0), offset);
    key = EKey::TlTime;
  } else {
    offset = alignment->pcTime.value_or(0);
    target = SaturatingAdd(irInfo->pcTimestamp.value_or(0), offset);
    key = EKey::PcTime;
  }
  if (memo != nullptr) {
    // The previous visible frame was found with another offset, so it is no longer a useful start.
    // Setting previousIr to -1 rules out the search from there.
    if (memo->offset.has_value() && *memo->offset != offset)
      previousIr = -1;
    memo->offset = offset;
  }

  // Fetches the frame info on each call, so the number of calls is the cost of a search. A visible
  // frame without the timestamp in question counts as 0.
  auto value = [&](uint32_t frame) -> int64_t {
    const FrameInfo info = visible->GetFrameInfo(frame);
    switch (key) {
    case EKey::TlOrTime:
    case EKey::TlTime:
      return info.tlTimestamp.value_or(0);
    case EKey::FrameCounter: {
      const uint64_t counter = info.tlFrameCounter       ? *info.tlFrameCounter
                               : info.cameraFrameCounter ? *info.cameraFrameCounter
                                                         : frame;
      return static_cast<int64_t>(std::min<uint64_t>(counter, INT64_MAX));
    }
    case EKey::PcTime:
      return info.pcTimestamp.value_or(0);
    case EKey::Time:
    default:
      return info.time.ToFileTime();
    }
  };

  const uint32_t last = visibleCount - 1;
  // Walks one way until a value has passed the target and keeps the nearest frame seen. The strict
  // comparison lets the first frame visited win a tie: with values 0, 10, 20, 30 and target 15,
  // walking up from 0 gives frame 1, walking down from 3 gives frame 2.
  auto linear = [&](uint32_t start, bool forward) -> int64_t {
    uint32_t kept = start;
    __int128 keptDistance = 0;
    for (uint32_t frame = start;; forward ? ++frame : --frame) {
      const int64_t v = value(frame);
      const __int128 d = Distance(v, target);
      if (frame == start || d < keptDistance) {
        kept = frame;
        keptDistance = d;
      }
      if (forward ? v > target : v < target)
        break;
      // Tested before the loop steps on, so the unsigned index neither passes the last frame nor
      // wraps below 0.
      if (forward ? frame == last : frame == 0)
        break;
    }
    return kept;
  };

  const int64_t irCount = infrared->GetFrameCount();
  const int64_t ir = irIndex;
  // Near the previous pair the walk starts at its visible frame and follows the direction of the
  // infrared step. From infrared 100 paired with visible 50, frame 103 walks up from 50. Reading
  // the same frame again walks down. A previousVisible of -1 is clamped to 0.
  if (previousIr != -1 && std::abs(ir - previousIr) <= kLinearReach) {
    const uint32_t start = static_cast<uint32_t>(std::clamp<int64_t>(previousVisible, 0, last));
    return linear(start, ir > previousIr);
  }
  if (ir <= kLinearReach)
    return linear(0, true);
  // With 1000 infrared frames this holds from index 990 on. The count is signed, so a short
  // recording makes the limit negative instead of wrapping.
  if (ir > irCount - (kLinearReach + 1))
    return linear(last, false);
  return Bisect(last, target, value);
}

// ---- Navigation ----

uint32_t CDocumentSource::GetFrameCount()
{
  IImagerFileStream* stream = Stream();
  return stream != nullptr ? stream->GetFrameCount() : 0;
}

uint32_t CDocumentSource::GetVisibleFrameCount()
{
  IImagerFileStream* stream = VisibleStream();
  return stream != nullptr ? stream->GetFrameCount() : 0;
}

uint8_t CDocumentSource::GetPresetOfFrame(uint32_t index)
{
  return static_cast<uint8_t>(std::min<uint32_t>(Preset(index), 255));
}

// Frames past the end give 255 without asking the stream, so the navigation may look one frame
// beyond the last.
uint32_t CDocumentSource::Preset(uint32_t frame)
{
  IImagerFileStream* stream = Stream();
  if (stream == nullptr || frame >= stream->GetFrameCount())
    return 255;
  return stream->GetPresetOfFrame(frame);
}

// The preset expected after this one, wrapping round at the end: with presets 0, 2, 3 the
// successor of 3 is 0. A preset outside the list gives 255. The searches take a frame that breaks
// this order as a sign of missing frames.
uint8_t CDocumentSource::Successor(uint32_t preset) const
{
  for (uint32_t i = 0; i < m_presetCount; ++i)
    if (m_presets[i] == preset)
      return m_presets[(i + 1) % m_presetCount];
  return 255;
}

uint8_t CDocumentSource::Predecessor(uint32_t preset) const
{
  for (uint32_t i = 0; i < m_presetCount; ++i)
    if (m_presets[i] == preset)
      return m_presets[(i + m_presetCount - 1) % m_presetCount];
  return 255;
}

// True if the frame begins a run holding all presets in list order. The run is measured against
// the frame count n, not the caller's upper bound, so a superframe may start inside the bounds and
// end beyond them. With 10 frames and 3 presets, a start at 8 fails because 8 + 3 exceeds 10.
bool CDocumentSource::IsCompleteStart(uint32_t frame, uint32_t n)
{
  if (m_presetCount == 0 || Preset(frame) != m_presets[0])
    return false;
  if (uint64_t{frame} + m_presetCount > n)
    return false;
  for (uint32_t k = 1; k < m_presetCount; ++k)
    if (Preset(frame + k) != m_presets[k])
      return false;
  return true;
}

uint32_t CDocumentSource::SuperframeStart(uint32_t frame)
{
  IImagerFileStream* stream = Stream();
  std::array<uint32_t, kPresets> indices{};
  uint8_t count = 0;
  if (stream == nullptr || !stream->GetSuperframeIndices(frame, indices.data(), count, true) || count == 0)
    return frame;
  // Counts the superframe's frames up to and including this one and steps back over them, taking
  // them as consecutive: frame 7 with a count of 3 gives 5. If the stream gives no indices, the
  // frame stands for itself.
  return frame >= uint32_t(count - 1) ? frame - (count - 1) : 0;
}

// Counts this frame too and returns at least 1, so Step moves forward even when the stream knows
// no superframe here.
uint32_t CDocumentSource::FramesToSuperframeEnd(uint32_t frame)
{
  IImagerFileStream* stream = Stream();
  std::array<uint32_t, kPresets> indices{};
  uint8_t count = 0;
  if (stream == nullptr || !stream->GetSuperframeIndices(frame, indices.data(), count, false) || count == 0)
    return 1;
  return count;
}

// Each navigation method passes its selector through here first. Afterwards a value of 0 or more
// is a preset number, and a negative one other than the two plain selectors leads to the search
// for complete superframes.
int32_t CDocumentSource::Effective(int32_t selector) const
{
  if (selector == PresetSelectorSuperframes && m_discardIncomplete)
    return PresetSelectorCompleteSuperframes;
  return selector;
}

bool CDocumentSource::PrepareBounds(uint32_t& lower, uint32_t& upper, uint32_t& n)
{
  n = GetFrameCount();
  if (n == 0)
    return false;
  upper = std::min(upper, n - 1);
  (void)lower;
  return true;
}

// Sets all results before anything can fail. The two failures differ: without an open recording
// hitEnd stays false, with an empty one it is true.
bool CDocumentSource::BeginNavigation(uint32_t& index, bool& hitEnd, bool* discarded, uint32_t& upper, uint32_t& n)
{
  index = 0;
  hitEnd = false;
  if (discarded != nullptr)
    *discarded = false;
  if (!IsOpen())
    return false;
  uint32_t lower = 0;
  if (!PrepareBounds(lower, upper, n)) {
    hitEnd = true;
    return false;
  }
  return true;
}

bool CDocumentSource::JumpToFirst(int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper,
                                  uint32_t steps, bool* discarded)
{
  uint32_t n = 0;
  if (!BeginNavigation(index, hitEnd, discarded, upper, n))
    return false;
  selector = Effective(selector);
  if (selector == PresetSelectorAny || selector == PresetSelectorSuperframes) {
    index = lower;
    hitEnd = lower > upper;
    return !hitEnd;
  }
  uint64_t visited = 0;
  for (uint64_t f = lower; f <= upper; ++f) {
    // Because of the increment after the test, steps + 1 frames are examined before giving up.
    // hitEnd stays false then, which lets the caller tell a used-up limit from the end of the
    // range.
    if (visited++ > steps)
      return false;
    const auto frame = static_cast<uint32_t>(f);
    if (selector >= 0) {
      if (Preset(frame) == uint32_t(selector)) {
        index = frame;
        return true;
      }
      continue;
    }
    if (f > lower && Preset(frame) != Successor(Preset(frame - 1)) && discarded != nullptr)
      *discarded = true;
    if (Preset(frame) != m_presets[0])
      continue;
    if (IsCompleteStart(frame, n)) {
      index = frame;
      // Frames before the first complete superframe of the recording are lost to the caller, so
      // they are reported unless dropping the ends is allowed.
      if (lower == 0 && frame != 0 && !m_okToDiscardEnds && discarded != nullptr)
        *discarded = true;
      return true;
    }
    if (discarded != nullptr)
      *discarded = true;
  }
  hitEnd = true;
  return false;
}

bool CDocumentSource::JumpToLast(int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper,
                                 uint32_t steps, bool* discarded)
{
  uint32_t n = 0;
  if (!BeginNavigation(index, hitEnd, discarded, upper, n))
    return false;
  selector = Effective(selector);
  if (selector == PresetSelectorAny) {
    index = upper;
    return true;
  }
  if (selector == PresetSelectorSuperframes) {
    index = SuperframeStart(upper);
    hitEnd = index < lower;
    return !hitEnd;
  }
  uint64_t visited = 0;
  // The signed 64-bit counter can fall to -1, which ends the loop when lower is 0; an unsigned one
  // would wrap.
  for (int64_t f = upper; f >= int64_t{lower}; --f) {
    if (visited++ > steps)
      return false;
    const auto frame = static_cast<uint32_t>(f);
    if (selector >= 0) {
      if (Preset(frame) == uint32_t(selector)) {
        index = frame;
        return true;
      }
      continue;
    }
    // Going down, the frame above is the neighbour already visited, so the order is checked with
    // Predecessor instead of Successor.
    if (f < int64_t{upper} && Preset(frame) != Predecessor(Preset(frame + 1)) && discarded != nullptr)
      *discarded = true;
    if (Preset(frame) != m_presets[0])
      continue;
    if (IsCompleteStart(frame, n)) {
      index = frame;
      return true;
    }
    // A superframe cut off by the end of the recording is told apart from one broken in the
    // middle. With 10 frames and 3 presets, a start at 8 is trailing and goes unreported if
    // dropping the ends is allowed.
    const bool trailing = uint64_t{frame} + m_presetCount > n;
    if (discarded != nullptr && !(trailing && m_okToDiscardEnds))
      *discarded = true;
  }
  hitEnd = true;
  return false;
}

bool CDocumentSource::JumpTo(uint32_t requested, int32_t selector, uint32_t& index, uint32_t lower, uint32_t upper,
                             uint32_t steps, bool* discarded)
{
  index = 0;
  if (discarded != nullptr)
    *discarded = false;
  if (!IsOpen())
    return false;
  uint32_t n = 0;
  if (!PrepareBounds(lower, upper, n)) {
    // When the range is empty, index returns the requested number unchanged together with false.
    index = requested;
    return false;
  }
  if (lower > upper) {
    index = requested;
    return false;
  }
  const uint32_t clamped = std::clamp(requested, lower, upper);
  selector = Effective(selector);
  if (selector == PresetSelectorAny) {
    index = clamped;
    return true;
  }
  if (selector == PresetSelectorSuperframes) {
    index = std::max(SuperframeStart(clamped), lower);
    return true;
  }
  if (selector >= 0) {
    if (Preset(clamped) == uint32_t(selector)) {
      index = clamped;
      return true;
    }
    // Searches outward from the clamped frame, the lower neighbour first: from 50 it tries 49, 51,
    // 48, 52. A round covers both sides, so up to twice as many frames are tested as there are
    // rounds.
    for (uint64_t round = 1; round <= uint64_t{steps} + 1; ++round) {
      const bool downOk = clamped >= lower + round;
      const bool upOk = uint64_t{clamped} + round <= upper;
      if (!downOk && !upOk)
        return false;
      if (downOk && Preset(uint32_t(clamped - round)) == uint32_t(selector)) {
        index = uint32_t(clamped - round);
        return true;
      }
      if (upOk && Preset(uint32_t(clamped + round)) == uint32_t(selector)) {
        index = uint32_t(clamped + round);
        return true;
      }
    }
    return false;
  }
  // Complete superframes: the downward scan starts at the clamped index, the
  // upward one above it; the one with fewer steps moves next.
  uint64_t down = 0;
  uint64_t up = 0;
  // Here a round tests a single frame. From 50 the order is 50, 51, 49, 52, 48. Once one side has
  // run out of frames, the other takes every round.
  for (uint64_t round = 0; round <= uint64_t{steps}; ++round) {
    const bool downOk = clamped >= lower + down;
    const bool upOk = uint64_t{clamped} + 1 + up <= upper;
    if (!downOk && !upOk)
      return false;
    if (downOk && (down <= up || !upOk)) {
      const auto frame = uint32_t(clamped - down);
      ++down;
      // The clamped frame is the first one tested and has no visited neighbour above it, so the
      // order check begins one frame lower.
      if (frame < clamped && Preset(frame) != Predecessor(Preset(frame + 1)) && discarded != nullptr)
        *discarded = true;
      if (IsCompleteStart(frame, n)) {
        index = frame;
        return true;
      }
    } else {
      const auto frame = uint32_t(clamped + 1 + up);
      ++up;
      if (Preset(frame) != Successor(Preset(frame - 1)) && discarded != nullptr)
        *discarded = true;
      if (IsCompleteStart(frame, n)) {
        index = frame;
        return true;
      }
    }
  }
  return false;
}

bool CDocumentSource::Step(uint32_t current, int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower,
                           uint32_t upper, uint32_t steps, bool* discarded)
{
  uint32_t n = 0;
  if (!BeginNavigation(index, hitEnd, discarded, upper, n))
    return false;
  selector = Effective(selector);
  if (selector == PresetSelectorAny) {
    const uint64_t next = uint64_t{std::max(current, lower)} + 1;
    // On hitting the end, index still holds the frame that would have come next, capped to 32
    // bits.
    index = static_cast<uint32_t>(std::min<uint64_t>(next, UINT32_MAX));
    hitEnd = next > upper;
    return !hitEnd;
  }
  if (selector == PresetSelectorSuperframes) {
    const uint64_t next = uint64_t{current} + FramesToSuperframeEnd(current);
    index = static_cast<uint32_t>(std::min<uint64_t>(next, UINT32_MAX));
    hitEnd = next > upper;
    return !hitEnd;
  }
  uint64_t visited = 0;
  for (uint64_t f = uint64_t{current} + 1; f <= upper; ++f) {
    if (visited++ > steps)
      return false;
    const auto frame = static_cast<uint32_t>(f);
    if (selector >= 0) {
      if (Preset(frame) == uint32_t(selector)) {
        index = frame;
        return true;
      }
      continue;
    }
    // For the first frame examined the neighbour is current itself, so a gap directly behind the
    // current frame is noticed too.
    if (Preset(frame) != Successor(Preset(frame - 1)) && discarded != nullptr)
      *discarded = true;
    if (Preset(frame) != m_presets[0])
      continue;
    if (IsCompleteStart(frame, n)) {
      index = frame;
      return true;
    }
    const bool trailing = uint64_t{frame} + m_presetCount > n;
    if (discarded != nullptr && !(trailing && m_okToDiscardEnds))
      *discarded = true;
  }
  hitEnd = true;
  return false;
}

bool CDocumentSource::StepBack(uint32_t current, int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower,
                               uint32_t upper, uint32_t steps, bool* discarded)
{
  uint32_t n = 0;
  if (!BeginNavigation(index, hitEnd, discarded, upper, n))
    return false;
  // A position beyond the upper bound is pulled to just above it, so the first frame considered is
  // upper itself.
  uint64_t from = current;
  if (from > upper)
    from = uint64_t{upper} + 1;
  if (from <= lower) {
    index = lower;
    hitEnd = true;
    return false;
  }
  selector = Effective(selector);
  if (selector == PresetSelectorAny) {
    index = static_cast<uint32_t>(from - 1);
    return true;
  }
  if (selector == PresetSelectorSuperframes) {
    // The frame before a superframe's start belongs to the superframe before it: from 6, with
    // frames 3 to 5 forming one, the result is 3.
    index = SuperframeStart(static_cast<uint32_t>(from - 1));
    return true;
  }
  uint64_t visited = 0;
  for (int64_t f = int64_t(from) - 1; f >= int64_t{lower}; --f) {
    if (visited++ > steps)
      return false;
    const auto frame = static_cast<uint32_t>(f);
    if (selector >= 0) {
      if (Preset(frame) == uint32_t(selector)) {
        index = frame;
        return true;
      }
      continue;
    }
    if (Preset(frame) != Predecessor(Preset(frame + 1)) && discarded != nullptr)
      *discarded = true;
    if (Preset(frame) != m_presets[0])
      continue;
    if (IsCompleteStart(frame, n)) {
      index = frame;
      return true;
    }
    if (discarded != nullptr)
      *discarded = true;
  }
  // Reached without finding a complete superframe down to frame 0, so the frames at the start of
  // the recording are skipped and reported. The selector test leaves out preset searches, which
  // also end here.
  if (lower == 0 && !m_okToDiscardEnds && discarded != nullptr && selector < 0)
    *discarded = true;
  hitEnd = true;
  return false;
}

// ---- Times ----

CDateTime CDocumentSource::GetFrameTime(uint32_t index)
{
  IImagerFileStream* stream = Stream();
  if (stream == nullptr || index >= stream->GetFrameCount())
    return CDateTime::FromFileTime(0, CDateTime::Unknown);
  // The header goes into a set of its own, so asking for the time of any frame leaves the objects
  // of the frame on display alone.
  reduce::CReduceObjectSet headers;
  uint8_t preset = 0;
  if (!stream->ReadFrameHeader(index, preset, headers))
    return stream->GetFrameTime(index); // formats without separate headers know their times directly
  auto info = headers.GetFrameInfoForStream(m_recording->GetStreamNumber(), preset, true);
  return info != nullptr ? info->time : CDateTime();
}

// Expects frame times that rise with the index. Each probe of the bisection reads the times of two
// neighbouring frames. An empty recording gives 0, the same as a match on the first frame.
uint32_t CDocumentSource::FindFrameByTime(const CDateTime& time)
{
  const uint32_t n = GetFrameCount();
  if (n == 0)
    return 0;
  const int64_t target = time.ToFileTime();
  return Bisect(n - 1, target, [&](uint32_t frame) { return GetFrameTime(frame).ToFileTime(); });
}

std::string CDocumentSource::FormatFrameTime(const CDateTime& time) const
{
  // The qualifier is needed because the member function hides the free function of the same name.
  return ir::FormatFrameTime(time, m_treatUnknownAs, m_displayZone);
}

// Takes effect with the next frame read and the next formatted time; fields already written to the
// frame info keep their old zone.
void CDocumentSource::SetTimezoneHandling(int32_t treatUnknownAs, int32_t displayZone)
{
  m_treatUnknownAs = treatUnknownAs;
  m_displayZone = displayZone;
}

} // namespace qor::ir
