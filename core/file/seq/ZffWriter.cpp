/*
 * Turns a reduce-object set into the bytes that surround the samples of a SEQ-ZFF recording.
 * GetZffWriterScore tells whether a set fits. PrepareZffWriter does the work common to the whole
 * recording: it gathers the optional extras as entries, lays them out behind a header and an
 * index, and fills the setup. BuildZffFrameHead then supplies the part that changes per frame,
 * which belongs where the last two index slots of a block point. The offsets and sizes in those
 * slots must therefore stay in step with the bytes the frame head holds.
 */
#include "core/file/seq/ZffWriter.h"

#include "core/calibration/CorrectionMap.h"
#include "core/calibration/VemkFile.h"
#include "core/file/IImagerFile.h"
#include "core/file/pictures/PictureExport.h"
#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/file/seq/ZffLayout.h"
#include "core/io/MemFile.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace qor::file {

namespace {

// Slots follow the header directly, so slot n starts at 64 + 32 x n; PutHeader also stores this
// size as the position of the index.
constexpr uint32_t kHeaderSize = 64;
constexpr uint32_t kSlotSize = 32;
constexpr uint32_t kAlternativeForm = CreateAlternativeForm;
constexpr uint32_t kFusedVisual = CreateFusedVisual;
constexpr std::size_t kFirstBlockMinSlots = 8;
constexpr std::size_t kCameraRecordVersion = 105;
// The visible image of this kind cannot be stored.
constexpr int32_t kUnstorableVisualKind = 1;
// FILETIME ticks of 1970-01-01.
constexpr int64_t kUnixEpochTicks = 116444736000000000;

constexpr std::optional<int> kAnyPreset = std::nullopt;

// What an index slot says about an entry, together with its payload. The camera record and the
// pixels pass empty data, because their bytes differ per frame and their sizes go to PutSlot
// separately.
struct SEntry
{
  uint16_t type;
  uint16_t subtype;
  uint32_t version;
  std::vector<uint8_t> data;
};

// Fills the first 20 of the slot's 32 bytes and leaves the rest as they were, which is zero in the
// buffers used here. The buffer must already reach past the slot; nothing here grows it.
void PutSlot(std::vector<uint8_t>& bytes, std::size_t slot, const SEntry& entry, uint32_t id, uint32_t offset,
             uint32_t size)
{
  uint8_t* at = bytes.data() + kHeaderSize + kSlotSize * slot;
  std::memcpy(at, &entry.type, 2);
  std::memcpy(at + 2, &entry.subtype, 2);
  const uint32_t words[] = {entry.version, id, offset, size};
  std::memcpy(at + 4, words, sizeof(words));
}

// Header of a block: signature, creator, version 100, index at 64, the
// capacity and next id given, little-endian mark.
void PutHeader(uint8_t* bytes, uint32_t capacity)
{
  static constexpr char kCreator[] = "Varnodexil";
  // Both texts are copied with their terminating null, 4 bytes here and 11 for the creator; the
  // gap from byte 15 to 19 keeps the buffer's zeros.
  std::memcpy(bytes, "ZFF", 4);
  std::memcpy(bytes + 4, kCreator, sizeof(kCreator));
  // Ids run from 1 without gaps, so the next id is the entry count plus 1: a block of two entries
  // stores 2 and 3.
  const uint32_t words[] = {100, kHeaderSize, capacity, capacity + 1};
  std::memcpy(bytes + 20, words, sizeof(words));
  const uint16_t mark = 1;
  std::memcpy(bytes + 36, &mark, 2);
}

std::vector<uint8_t> TakeBytes(const CMemFile& file)
{
  return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

// The pixel header: a geometry block of the recording's size.
// The recording's size as the record's image size and valid area.
void PutValidArea(SCameraRecord& record, uint32_t width, uint32_t height)
{
  record.Put(SCameraRecord::WidthOffset, static_cast<uint16_t>(width));
  record.Put(SCameraRecord::HeightOffset, static_cast<uint16_t>(height));
  record.Put<uint16_t>(SCameraRecord::FirstColumnOffset, 0);
  // The last column and row are inclusive: a width of 640 gives columns 0 to 639. A size of zero
  // would wrap to 65535, so both sizes must be at least 1.
  record.Put(SCameraRecord::LastColumnOffset, static_cast<uint16_t>(width - 1));
  record.Put<uint16_t>(SCameraRecord::FirstRowOffset, 0);
  record.Put(SCameraRecord::LastRowOffset, static_cast<uint16_t>(height - 1));
}

// The pixel header: a geometry block of the recording's size.
SCameraRecord MakeGeometry(uint32_t width, uint32_t height, uint32_t frameCounter)
{
  SCameraRecord record;
  record.Put<uint16_t>(SCameraRecord::PixelSizeOffset, SCameraRecord::HostOrderMark);
  PutValidArea(record, width, height);
  record.Put<uint16_t>(18, 16);
  record.Put<uint16_t>(SCameraRecord::UpsamplingOffset, 0);
  // The field holds the low 16 bits, so frame 65536 is stored as 0; the camera record of the frame
  // is cut the same way and the two agree.
  record.Put(SCameraRecord::FrameCounterOffset, static_cast<uint16_t>(frameCounter));
  record.Put<uint16_t>(26, 1);
  return record;
}

// A set without a calibration succeeds and adds no entry; false is kept for one that exists but
// cannot be stored. The same convention holds for the maps and the fusion pair.
bool AddUserCalibration(const reduce::CReduceObjectSet& set, std::vector<SEntry>& entries)
{
  const auto object = set.FindTyped<reduce::CVemkReduceObject>(0, kAnyPreset);
  if (object == nullptr)
    return true;
  CVemkFile firstPage;
  CMemFile bytes;
  if (!object->calibration.ExtractPage(firstPage, 0) || !firstPage.Write(bytes, 0))
    return false;
  entries.push_back({ZffEntryUserCalibration, 0, 100, TakeBytes(bytes)});
  return true;
}

bool AddCorrectionMaps(const reduce::CReduceObjectSet& set, std::vector<SEntry>& entries)
{
  using reduce::CCorrectionReduceObject;
  const auto correction = set.FindTyped<CCorrectionReduceObject>(0, 0);
  if (correction == nullptr)
    return true;
  // Fixes the order of the map entries in the index: gain, offset, bad pixels. A map whose flag is
  // clear gets no slot at all.
  const std::pair<uint8_t, uint16_t> maps[] = {{CCorrectionReduceObject::GainFlag, ZffEntryGainMap},
                                               {CCorrectionReduceObject::OffsetFlag, ZffEntryOffsetMap},
                                               {CCorrectionReduceObject::BadPixelFlag, ZffEntryBadPixelMap}};
  for (const auto& [flag, type] : maps) {
    if ((correction->mapFlags & flag) == 0)
      continue;
    CMemFile bytes;
    if (!WriteCorrectionMapOf(bytes, *correction, flag))
      return false;
    entries.push_back({type, 0, 100, TakeBytes(bytes)});
  }
  return true;
}

// One valid pair is enough to store the record. The other pair's values are still copied, and its
// own flag of 0 marks them as not valid.
void AddFieldOfView(const reduce::CReduceObjectSet& set, std::vector<SEntry>& entries)
{
  const auto fov = set.FindTyped<reduce::CFOVReduceObject>(0, kAnyPreset);
  if (fov == nullptr || (!fov->valid && !fov->autoValid))
    return;
  SZffFovRecord record;
  record.horizontal = fov->ihfov;
  record.vertical = fov->ivfov;
  record.valid = fov->valid ? 1 : 0;
  record.autoHorizontal = fov->autoIhfov;
  record.autoVertical = fov->autoIvfov;
  record.autoValid = fov->autoValid ? 1 : 0;
  const auto bytes = record.ToBytes();
  entries.push_back({ZffEntryFieldOfView, 0, 100, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

bool AddFusion(const reduce::CReduceObjectSet& set, uint32_t flags, std::vector<SEntry>& entries)
{
  const auto fusion = set.FindTyped<reduce::CFusionReduceObject>(0, kAnyPreset);
  const auto visual = set.FindTyped<reduce::CVisualPixelDataReduceObject>(0, kAnyPreset);
  if ((flags & kFusedVisual) == 0 || fusion == nullptr || visual == nullptr)
    return true;
  CMemFile image;
  // The payload is the geometry followed by the encoded picture. It is made before either entry is
  // added, so the fusion record never enters the list without its image.
  if (!image.WriteBytes(visual->geometry, sizeof(visual->geometry)) || !WriteJpeg(visual->image, &image, {}))
    return false;
  entries.push_back({ZffEntryFusion, 1, 101, std::vector<uint8_t>(fusion->record.begin(), fusion->record.end())});
  entries.push_back({ZffEntryVisualImage, kZffVisualImageFile, 101, TakeBytes(image)});
  return true;
}

} // namespace

int32_t GetZffWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  const auto source = set.FindTyped<reduce::CSourceInfoReduceObject>(0, kAnyPreset);
  const auto visual = set.FindTyped<reduce::CVisualPixelDataReduceObject>(0, kAnyPreset);
  // PrepareZffWriter repeats only part of these tests; the unit, the superframe mark, the stream
  // count and the kind of the visible image are judged here alone.
  const bool suitable = source != nullptr && (flags & kAlternativeForm) == 0 &&
                        (set.GetStreamCount() <= 1 || (flags & kFusedVisual) != 0) &&
                        source->pixelType == EElementType::UInt16 && source->unit == UnitCounts &&
                        !source->splitStream && !source->superframeStream &&
                        (visual == nullptr || visual->dataKind != kUnstorableVisualKind) &&
                        set.Contains(reduce::CBrenorFactoryCalReduceObject::ClassTypeId, true);
  return suitable ? 100 : 0;
}

std::wstring GetZffWriterExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  return (flags & CreateSingleImage) != 0 ? L".img" : L".seq";
}

// Assigns to the setup only after the last check has passed, so a false return leaves the caller's
// setup as it was.
bool PrepareZffWriter(const reduce::CReduceObjectSet& set, uint32_t flags, SZffWriteSetup& setup)
{
  const auto source = set.FindTyped<reduce::CSourceInfoReduceObject>(0, kAnyPreset);
  if (source == nullptr || !set.Contains(reduce::CBrenorFactoryCalReduceObject::ClassTypeId, true) ||
      source->pixelType != EElementType::UInt16 || source->splitStream)
    return false;
  const uint32_t width = source->width;
  const uint32_t height = source->height;
  if (width == 0 || height == 0 || width > CSEQZFFImagerFile::MaxWidth || height > CSEQZFFImagerFile::MaxHeight)
    return false;

  std::vector<SEntry> entries;
  if (!AddUserCalibration(set, entries) || !AddCorrectionMaps(set, entries))
    return false;
  AddFieldOfView(set, entries);
  if (!AddFusion(set, flags, entries))
    return false;

  // Every entry gets its slot, the camera record and the pixels included.
  const std::size_t slots = std::max(kFirstBlockMinSlots, entries.size() + 2);
  // Without extras there are 8 slots and the head is 64 + 32 x 8 = 320 bytes. With all seven
  // extras it needs 9 slots, hence 352 bytes, and the entry data starts there.
  const std::size_t headSize = kHeaderSize + kSlotSize * slots;
  // Summed in 64 bits, because slots hold 32-bit offsets and sizes. Once this total fits, none of
  // the narrower sums and products below can wrap, including width x height x 2.
  uint64_t total = headSize + SCameraRecord::Size + SCameraRecord::GeometrySize + uint64_t{width} * height * 2;
  for (const SEntry& entry : entries)
    total += entry.data.size();
  if (total > std::numeric_limits<uint32_t>::max())
    return false;

  // Zero-filled, so reserved slots that no entry uses stay blank.
  std::vector<uint8_t> head(headSize);
  // Counts the entries in use, not the reserved slots: a block without extras stores 2 here
  // although its index has room for 8.
  const auto capacity = static_cast<uint32_t>(entries.size() + 2);
  PutHeader(head.data(), capacity);
  auto offset = static_cast<uint32_t>(headSize);
  uint32_t id = 1;
  for (std::size_t slot = 0; slot < entries.size(); ++slot) {
    const auto size = static_cast<uint32_t>(entries[slot].data.size());
    PutSlot(head, slot, entries[slot], id++, offset, size);
    // Data is appended behind the index in slot order, which keeps `offset` equal to the size of
    // the head. PutSlot takes the buffer's address anew on each call, so growth here does no harm.
    head.insert(head.end(), entries[slot].data.begin(), entries[slot].data.end());
    offset += size;
  }
  const uint32_t pixelSize = width * height * 2 + SCameraRecord::GeometrySize;
  // The two per-frame entries get slots but no bytes. The camera record is expected right where
  // the head ends, with the pixel header and the samples behind it.
  PutSlot(head, entries.size(), {ZffEntryCameraRecord, 0, kCameraRecordVersion, {}}, id++, offset, SCameraRecord::Size);
  PutSlot(head, entries.size() + 1, {ZffEntryPixels, kZffPixelsRaw, 100, {}}, id++,
          offset + static_cast<uint32_t>(SCameraRecord::Size), pixelSize);

  std::vector<uint8_t> later(kZffLaterBlockHeaderSize);
  // Header and two slots take 64 + 2 x 32 = 128 bytes; the remaining 64 stay zero. The offsets
  // count from the start of the block, which is why one header can serve every later block.
  PutHeader(later.data(), 2);
  PutSlot(later, 0, {ZffEntryCameraRecord, 0, kCameraRecordVersion, {}}, 1, kZffLaterBlockHeaderSize,
          SCameraRecord::Size);
  PutSlot(later, 1, {ZffEntryPixels, kZffPixelsRaw, 100, {}}, 2,
          static_cast<uint32_t>(kZffLaterBlockHeaderSize + SCameraRecord::Size), pixelSize);

  setup.width = width;
  setup.height = height;
  setup.firstBlockHead = std::move(head);
  std::memcpy(setup.laterBlockHeader.data(), later.data(), later.size());
  setup.workspace = set.FindTyped<reduce::CWorkspaceReduceObject>(0, kAnyPreset);
  return true;
}

bool WriteCorrectionMapOf(IFile& file, const reduce::CCorrectionReduceObject& correction, uint8_t flag)
{
  using reduce::CCorrectionReduceObject;
  // Checked before the casts to 16 bits below, which would otherwise cut a larger side without
  // notice.
  if (correction.width > CCorrectionReduceObject::MaxSide || correction.height > CCorrectionReduceObject::MaxSide)
    return false;
  const std::size_t pixels = std::size_t{correction.width} * correction.height;
  const auto width = static_cast<uint16_t>(correction.width);
  const auto height = static_cast<uint16_t>(correction.height);
  // Expects exactly one flag; a combination of flags matches no case and fails. The size
  // comparison comes first in each case, since the writers receive bare pointers without a length.
  switch (flag) {
  case CCorrectionReduceObject::GainFlag:
    return correction.gainMap.size() == pixels && WriteGainMap(file, width, height, 0, correction.gainMap.data());
  case CCorrectionReduceObject::OffsetFlag:
    return correction.offsetMap.size() == pixels && WriteOffsetMap(file, width, height, 0, correction.offsetMap.data());
  case CCorrectionReduceObject::BadPixelFlag:
    // Needs two maps of full size, the bad pixels and their replacements, as both are written
    // together.
    return correction.badPixelMap.size() == pixels && correction.GetReplacementMap().size() == pixels &&
           WriteBadPixelMap(file, width, height, 0, correction.badPixelMap.data(),
                            correction.GetReplacementMap().data());
  default:
    return false;
  }
}

bool BuildZffFrameHead(const reduce::CReduceObjectSet& set, uint8_t preset, uint32_t width, uint32_t height,
                       uint32_t frameCounter, std::vector<uint8_t>& head)
{
  // The time comes from the requested preset, while the camera block is taken from whichever
  // preset has one.
  const auto frameInfo = set.FindTyped<reduce::CFrameInfoReduceObject>(0, preset);
  const auto information = set.FindTyped<reduce::CBrenorCameraInfoReduceObject>(0, kAnyPreset);
  if (frameInfo == nullptr || information == nullptr)
    return false;
  SCameraRecord record;
  // Starts from the camera's whole block; only the fields put below are replaced and everything
  // else is passed on.
  record.bytes = information->cameraBlock;
  // Written in host order whatever the camera sent.
  record.Put<uint16_t>(SCameraRecord::PixelSizeOffset, SCameraRecord::HostOrderMark);
  PutValidArea(record, width, height);
  record.Put(SCameraRecord::FrameCounterOffset, static_cast<uint16_t>(frameCounter));
  // Ticks are 100 ns long, and fractions are dropped, not rounded: 12345678900 ticks after the
  // epoch become 1234 seconds and 567 milliseconds.
  const int64_t sinceEpoch = frameInfo->time.ToFileTime() - kUnixEpochTicks;
  record.Put(SCameraRecord::TimeSecondsOffset, static_cast<uint32_t>(sinceEpoch / 10000000));
  record.Put(SCameraRecord::TimeMillisecondsOffset, static_cast<uint32_t>((sinceEpoch / 10000) % 1000));
  const SCameraRecord geometry = MakeGeometry(width, height, frameCounter);
  // Replaces what the vector held, so one buffer can be reused from frame to frame. The camera
  // record must come first, because the pixel slot's offset is the record's offset plus its size.
  head.assign(record.bytes.begin(), record.bytes.end());
  head.insert(head.end(), geometry.bytes.begin(), geometry.bytes.begin() + SCameraRecord::GeometrySize);
  return true;
}

} // namespace qor::file
