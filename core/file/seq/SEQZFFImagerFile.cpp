/*
 * Reads, writes and edits recordings that are ZFF blocks laid end to end in one stream, one block
 * per frame. Opening walks the chain once and keeps each frame's offset and length in m_frames; a
 * frame read then selects its block, takes the camera record into m_record, decodes the pixels and
 * releases the block. Writing appends frames at m_writePosition until FinishWriting trims the
 * file, stores the workspace and commits or renames it. Edits change the first block (correction
 * maps, field of view) or the last (workspace), and m_frames must then follow every change in
 * length.
 */
#include "core/file/seq/SEQZFFImagerFile.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"
#include "core/file/pictures/JpegLsIo.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PictureImport.h"
#include "core/file/seq/ZffBlockEditor.h"
#include "core/file/seq/ZffLayout.h"
#include "core/file/seq/ZffMeasurements.h"
#include "core/file/seq/ZffMetadata.h"
#include "core/file/seq/ZffPixels.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/roi/RoiList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <typeinfo>

#include <fmt/format.h>

namespace qor::file {

namespace {

// Values of m_mode, where 0 means that nothing is open. WriteFrame and FinishWriting act only in
// kModeWriting, which makes finishing twice harmless.
constexpr uint32_t kModeReading = 16;
constexpr uint32_t kModeWriting = 32;
constexpr uint32_t kAnyVersion = std::numeric_limits<uint32_t>::max();
constexpr const char* kWorkspaceSettingsElement = "workspaceFileSettings";

IImagerFile* CreateObject()
{
  return new (std::nothrow) CSEQZFFImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  // An object of another class casts to null, and deleting null does nothing, so only this class's
  // own objects are destroyed here.
  delete dynamic_cast<CSEQZFFImagerFile*>(file);
}

// A stream that is not owned, for the windows over it.
std::shared_ptr<IFile> Borrow(IFile& file)
{
  // The aliasing constructor over an empty shared_ptr gives a pointer without a reference count:
  // dropping the last copy does not delete the stream, and holding one does not keep it alive.
  return std::shared_ptr<IFile>(std::shared_ptr<void>(), &file);
}

// The bytes of a stream from `offset` to its end, as a stream of their own.
// The window must not outlive the stream.
std::unique_ptr<IFile> WindowFrom(IFile& file, uint64_t offset)
{
  const uint64_t size = file.GetSize();
  // An offset at or beyond the end gives an empty window. With a stream of 10 bytes and an offset
  // of 32, the plain subtraction would wrap to a huge length.
  return std::make_unique<CBoundedFile>(Borrow(file), offset, offset < size ? size - offset : 0);
}

SIndexEntry* FindAny(const CZFFFile& block, uint16_t type)
{
  return block.FindEntry(type, kZffSearchAny, 0, kAnyVersion);
}

SIndexEntry* FindSubtypeZero(const CZFFFile& block, uint16_t type)
{
  return block.FindEntry(type, kZffSearchZero, 0, kAnyVersion);
}

// The two entries without which a frame cannot be read; OpenChain and SelectFrame refuse a block
// that lacks either.
bool HasFrameEntries(const CZFFFile& block)
{
  return FindAny(block, ZffEntryCameraRecord) != nullptr && FindAny(block, ZffEntryPixels) != nullptr;
}

// A frame block in the window: a ZFF index file whose entries all end
// within its own data end, where the next block starts.
bool OpenBlock(CZFFFile& block, IFile& file, uint64_t offset, uint64_t length)
{
  std::unique_ptr<IFile> window = std::make_unique<CBoundedFile>(Borrow(file), offset, length);
  if (!block.Open(window, true))
    return false;
  for (std::size_t index = 0; index < block.GetEntryCount(); ++index) {
    const SIndexEntry& entry = *block.GetEntry(index);
    // The data end is also where the next block starts, so an entry beyond it would reach into the
    // next frame. An entry of 50 bytes at offset 100 needs a data end of at least 150; at 149 the
    // whole block is refused.
    if (int64_t{entry.dataOffset} + entry.dataSize > block.GetDataEnd()) {
      // SelectFrame passes its member block, which must not stay loaded after a refusal, because
      // FinishFrame takes a loaded block for the current frame.
      block.Close();
      return false;
    }
  }
  return true;
}

// The stream is a view of one entry: positioned at its start.
IFile& Rewound(SIndexEntry& entry)
{
  entry.view.Rewind();
  return entry.view;
}

} // namespace

// The reduce objects every frame read fills.
struct CSEQZFFImagerFile::SFrameObjects
{
  std::shared_ptr<reduce::CFrameInfoReduceObject> frameInfo;
  std::shared_ptr<reduce::CObjectParametersReduceObject> parameters;
  std::shared_ptr<reduce::CBrenorFactoryCalReduceObject> calibration;
  std::shared_ptr<reduce::CBrenorCameraInfoReduceObject> information;
};

CSEQZFFImagerFile::CSEQZFFImagerFile() = default;

CSEQZFFImagerFile::~CSEQZFFImagerFile()
{
  // Destroying an object that is still writing finishes its file, but the outcome cannot be
  // reported from here. Callers who need it call Finish first.
  Close();
}

bool CSEQZFFImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, &ProbeFile, &GetWriterScore,
                          &GetWriterExtension, nullptr);
}

int32_t CSEQZFFImagerFile::GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  return GetZffWriterScore(set, flags);
}

std::wstring CSEQZFFImagerFile::GetWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  return GetZffWriterExtension(set, flags);
}

bool CSEQZFFImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  CZFFFile block;
  return block.Open(fileSystem, path, true) && HasFrameEntries(block);
}

bool CSEQZFFImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  CZFFFile block;
  // The index is read through a reference, so the stream stays with the caller whatever the
  // answer.
  return file != nullptr && block.ReadIndex(*file) && HasFrameEntries(block);
}

const char* CSEQZFFImagerFile::GetTypeName()
{
  return FormatName;
}

// Lends m_file without a share in its lifetime: the pointer dangles once Close, DetachFile's new
// owner or a reopening by CWriteAccess lets the stream go. Null while m_replacement holds the file
// being written.
std::shared_ptr<IFile> CSEQZFFImagerFile::ShareFile() const
{
  return m_file != nullptr ? Borrow(*m_file) : nullptr;
}

// Steps from block to block by each one's data end and notes the span of those that match the
// first block's size. Blocks with data ends of 1000 and 1200 give the spans {0, 1000} and {1000,
// 1200}, and the walk goes on at 2200. Size, table and count are set only when at least one frame
// was found.
bool CSEQZFFImagerFile::OpenChain(IFile& file)
{
  std::vector<SFrameSpan> frames;
  bool haveGeometry = false;
  uint32_t width = 0;
  uint32_t height = 0;
  // Kept signed: a step beyond the bytes that remain ends the walk.
  int64_t remaining = static_cast<int64_t>(std::min<uint64_t>(file.GetSize(), std::numeric_limits<int64_t>::max()));
  uint64_t offset = 0;
  int64_t step = 0;
  m_userCalibration.Reset();
  m_position.Reset();

  while (remaining > 0) {
    CZFFFile block;
    if (!OpenBlock(block, file, offset, static_cast<uint64_t>(remaining))) {
      // A damaged block is assumed as long as the previous one, once.
      if (frames.empty())
        break;
      // With a last good block at 1000 of length 500, a block that does not open at 1500 leads to
      // one more try at 2000. It gets no place in the table, and if 2000 fails too the walk ends
      // with the frames found so far.
      offset += static_cast<uint64_t>(step);
      remaining -= step;
      if (remaining <= 0 || !OpenBlock(block, file, offset, static_cast<uint64_t>(remaining)))
        break;
    }
    SIndexEntry* recordEntry = FindAny(block, ZffEntryCameraRecord);
    // Stricter than for a block that does not open: one that opens but lacks an entry rejects the
    // whole recording, even after good frames.
    if (recordEntry == nullptr || FindAny(block, ZffEntryPixels) == nullptr)
      return false;
    SCameraRecord record;
    bool bigEndian = false;
    // Qualified because the member ReadCameraRecord hides the free function of the same name.
    qor::file::ReadCameraRecord(Rewound(*recordEntry), record, bigEndian);
    // Compared unsigned, so that an inverted valid area fails as well.
    const auto blockWidth = static_cast<uint32_t>(record.GetValidWidth());
    const auto blockHeight = static_cast<uint32_t>(record.GetValidHeight());
    bool skip = false;
    if (!haveGeometry) {
      // The first block sets the size for the whole recording. A width of -3 arrives here as
      // 4294967293 and is caught by the upper limit.
      if (blockWidth == 0 || blockHeight == 0 || blockWidth > MaxWidth || blockHeight > MaxHeight)
        return false;
      width = blockWidth;
      height = blockHeight;
      haveGeometry = true;
      // Calibration and position are taken from the first block alone and kept in members, so
      // filling the reduce objects later needs no second look at them.
      if (SIndexEntry* calibration = FindSubtypeZero(block, ZffEntryUserCalibration))
        m_userCalibration.Read(Rewound(*calibration), 0);
      if (SIndexEntry* position = FindAny(block, ZffEntryPosition))
        ReadZffPositionRecord(Rewound(*position), m_position);
    } else {
      // A block of another size is left out of the table, yet its length is still stepped over
      // below, so the frames behind it are found.
      skip = blockWidth != width || blockHeight != height;
    }
    step = block.GetDataEnd();
    if (!skip)
      frames.push_back({offset, static_cast<uint64_t>(step)});
    offset += static_cast<uint64_t>(step);
    remaining -= step;
  }
  if (frames.empty())
    return false;
  m_width = width;
  m_height = height;
  m_frames = std::move(frames);
  m_frameCount = static_cast<uint32_t>(std::min<std::size_t>(m_frames.size(), std::numeric_limits<uint32_t>::max()));
  return true;
}

bool CSEQZFFImagerFile::Open(std::unique_ptr<IFile>& file, uint32_t /*flags*/)
{
  Close();
  m_mode = kModeReading;
  m_openedByPath = false;
  m_fileSystem = nullptr;
  // OpenChain works on the caller's stream, and ownership passes only after it succeeds. On
  // failure the caller still holds the stream, while whatever was open here before has been
  // closed.
  if (file == nullptr || !OpenChain(*file)) {
    Close();
    return false;
  }
  m_file = std::move(file);
  return true;
}

bool CSEQZFFImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (file == nullptr || !Open(file, flags))
    return false;
  // Set after the inner Open, which clears them. CWriteAccess needs the name and the file system
  // to reopen the file for an edit, and Close uses the flag to decide whether to close the stream
  // itself.
  m_openedByPath = true;
  m_fileSystem = fileSystem;
  m_fileName = path;
  return true;
}

IFile* CSEQZFFImagerFile::GetFile()
{
  return HeldFile();
}

IFile* CSEQZFFImagerFile::HeldFile() const
{
  // While a disk file is being created its stream belongs to m_replacement and m_file is null;
  // otherwise the stream is m_file. Code that must work in both states asks here.
  return m_replacement != nullptr ? m_replacement->GetFile() : m_file.get();
}

void CSEQZFFImagerFile::Close()
{
  // The order matters: finishing needs the frame table and the writing mode, and the block's
  // window must go before the stream under it does.
  FinishWriting();
  FinishFrame();
  if (m_file != nullptr && m_openedByPath)
    m_file->Close();
  m_file.reset();
  m_recordFrame = -1;
  m_frames.clear();
  m_userCalibration.Reset();
  m_mode = 0;
}

std::unique_ptr<IFile> CSEQZFFImagerFile::DetachFile()
{
  FinishWriting();
  FinishFrame();
  // Moved out before Close, which would otherwise close a stream opened by path. The result is
  // null when finishing already let the stream go, as it does after a commit or a rename.
  std::unique_ptr<IFile> file = std::move(m_file);
  Close();
  return file;
}

bool CSEQZFFImagerFile::SelectFrame(uint32_t index)
{
  // Reading never appends a block: only frames of the table are selected.
  if (index >= m_frames.size() || HeldFile() == nullptr)
    return false;
  // The block stays open between calls, so asking again for the same frame costs nothing and
  // leaves the entry pointers as they are.
  if (m_currentFrame == int64_t{index})
    return true;
  FinishFrame();
  const SFrameSpan& span = m_frames[index];
  if (!OpenBlock(m_block, *HeldFile(), span.offset, span.length))
    return false;
  // These pointers lead into m_block and hold only until FinishFrame. The record and pixel entries
  // are required; the visual and fusion entries may be null, and their users check for it.
  m_recordEntry = FindAny(m_block, ZffEntryCameraRecord);
  m_pixelEntry = FindAny(m_block, ZffEntryPixels);
  m_visualEntry = FindAny(m_block, ZffEntryVisualImage);
  m_fusionEntry = FindAny(m_block, ZffEntryFusion);
  if (m_recordEntry == nullptr || m_pixelEntry == nullptr) {
    FinishFrame();
    return false;
  }
  m_currentFrame = index;
  return true;
}

void CSEQZFFImagerFile::FinishFrame()
{
  // Both are read before Close, since the comparison below needs the end of the block as it was
  // while loaded.
  const int64_t dataEnd = m_block.GetDataEnd();
  const bool wasLoaded = m_block.IsLoaded();
  m_block.Close();
  m_pixelEntry = nullptr;
  m_recordEntry = nullptr;
  m_visualEntry = nullptr;
  m_fusionEntry = nullptr;
  // A block that changed its length moves the blocks behind it.
  if (wasLoaded && m_currentFrame >= 0 && static_cast<std::size_t>(m_currentFrame) < m_frames.size()) {
    SFrameSpan& span = m_frames[static_cast<std::size_t>(m_currentFrame)];
    const int64_t delta = dataEnd - static_cast<int64_t>(span.length);
    if (delta != 0) {
      span.length = static_cast<uint64_t>(dataEnd);
      // A block that shrank gives a negative delta; cast to unsigned and added, it wraps round to
      // a subtraction. If a block of length 1000 now ends at 1040, each later offset grows by 40;
      // if it ends at 960, each falls by 40.
      for (std::size_t later = static_cast<std::size_t>(m_currentFrame) + 1; later < m_frames.size(); ++later)
        m_frames[later].offset += static_cast<uint64_t>(delta);
    }
  }
  m_currentFrame = -1;
}

bool CSEQZFFImagerFile::ReadCameraRecord(uint32_t index)
{
  // A cached record answers without opening the block, so success here does not mean that the
  // frame is selected. Callers that go on to use the entry pointers must call SelectFrame
  // themselves.
  if (m_recordFrame == int64_t{index})
    return true;
  if (!SelectFrame(index))
    return false;
  qor::file::ReadCameraRecord(Rewound(*m_recordEntry), m_record, m_bigEndian);
  m_recordFrame = index;
  return true;
}

EElementType CSEQZFFImagerFile::GetPixelType()
{
  return EElementType::UInt16;
}

uint16_t CSEQZFFImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CSEQZFFImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CSEQZFFImagerFile::GetFrameCount()
{
  return m_frameCount;
}

// Fetches the objects that a frame read fills, having the set make those it lacks. It runs before
// the frame is looked up, so a read that fails later can leave new, unfilled objects in the set.
bool CSEQZFFImagerFile::TakeFrameObjects(reduce::CReduceObjectSet& set, SFrameObjects& objects)
{
  objects.frameInfo = set.GetFrameInfoForStream(m_streamNumber, 0, true);
  objects.parameters = set.GetObjectParametersForStream(m_streamNumber, true);
  objects.calibration = set.GetTyped<reduce::CBrenorFactoryCalReduceObject>(m_streamNumber, 0, true);
  objects.information = set.GetTyped<reduce::CBrenorCameraInfoReduceObject>(m_streamNumber, reduce::AnyPreset, true);
  return objects.frameInfo != nullptr && objects.parameters != nullptr && objects.calibration != nullptr &&
         objects.information != nullptr;
}

// Works from m_record, so ReadCameraRecord must have succeeded first. It leaves the frame
// information alone, because FillReduceObjects calls it for values that hold for the recording as
// a whole.
void CSEQZFFImagerFile::FillCameraObjects(const SFrameObjects& objects)
{
  FillBrenorFactoryCal(m_record, *objects.calibration);
  FillObjectParameters(m_record, *objects.parameters);
  objects.parameters->valid = true;
  FillBrenorCameraInfo(m_record, *objects.information);
}

void CSEQZFFImagerFile::FillFrameHeader(const SFrameObjects& objects)
{
  const SCameraRecord& record = m_record;
  reduce::CFrameInfoReduceObject& frameInfo = *objects.frameInfo;
  frameInfo.valid = true;
  frameInfo.preset = 0;
  // The camera's own counter, not the index in the file. It is 16 bits wide, and the two can
  // differ, for instance where blocks were left out of the table.
  frameInfo.frame = record.Get<uint16_t>(SCameraRecord::FrameCounterOffset);
  frameInfo.time = record.GetRecordingTime();
  // The object is reused from frame to frame, so the marks of the previous frame have to go even
  // when this one has none.
  frameInfo.extraFields.Clear();
  // The mark bits count only when this word is exactly 1. With MarkStartBit alone set, Mark and
  // MarkStop become "F" and MarkStart "T"; with any other word no field is written, which tells
  // "not known" from "not marked".
  if (record.Get<uint16_t>(SCameraRecord::MarksValidOffset) == 1) {
    const uint16_t bits = record.Get<uint16_t>(SCameraRecord::MarkBitsOffset);
    const auto mark = [&](const char* name, uint16_t bit) {
      frameInfo.extraFields.SetField(name, (bits & bit) != 0 ? "T" : "F", "", "bool");
    };
    mark("Mark", SCameraRecord::MarkBit);
    mark("MarkStart", SCameraRecord::MarkStartBit);
    mark("MarkStop", SCameraRecord::MarkStopBit);
  }
  FillCameraObjects(objects);
}

bool CSEQZFFImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  SFrameObjects objects;
  // SelectFrame is called besides ReadCameraRecord because the latter may answer from its cache
  // with no block open.
  if (!TakeFrameObjects(set, objects) || !SelectFrame(frame) || !ReadCameraRecord(frame))
    return false;
  preset = 0;
  FillFrameHeader(objects);
  FinishFrame();
  return true;
}

bool CSEQZFFImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // The decoders write the samples as one run without gaps between rows, through a uint16_t
  // pointer. Hence the exact stride, 1280 bytes for a width of 640, and the alignment test.
  if (!ViewFitsImage(image, EElementType::UInt16, m_width, m_height) || image.stride != uint64_t{m_width} * 2 ||
      reinterpret_cast<uintptr_t>(image.data) % alignof(uint16_t) != 0)
    return false;
  SFrameObjects objects;
  if (!TakeFrameObjects(set, objects) || !SelectFrame(frame) || !ReadCameraRecord(frame))
    return false;
  preset = 0;
  FillFrameHeader(objects);
  if (!DecodePixels(static_cast<uint16_t*>(image.data))) {
    FinishFrame();
    return false;
  }
  // The picture is an extra: if it is absent or cannot be read, the frame still counts as read.
  ReadVisualImage(set);
  FinishFrame();
  return true;
}

// Picks the decoder by the entry's subtype, taking any subtype it does not know for raw samples.
// The byte order found with the camera record applies to the pixels too, so the exchange comes
// once, after whichever decoder ran.
bool CSEQZFFImagerFile::DecodePixels(uint16_t* samples)
{
  bool decoded = false;
  switch (m_pixelEntry->subtype) {
  case kZffPixelsPng:
    decoded = DecodePng(samples);
    break;
  case kZffPixelsJpegLs:
    decoded = DecodeJpegLs(samples);
    break;
  default:
    decoded = DecodeRaw(samples);
    break;
  }
  if (decoded && m_bigEndian)
    SwapSamples16(samples, uint64_t{m_width} * m_height);
  return decoded;
}

bool CSEQZFFImagerFile::DecodePng(uint16_t* samples)
{
  // The PNG stores each sample most significant byte first; read as stored,
  // that is the sample with its bytes exchanged, as the camera means it.
  std::unique_ptr<IFile> png = WindowFrom(Rewound(*m_pixelEntry), kZffEntryHeaderSize);
  uint32_t width = 0;
  uint32_t height = 0;
  if (!GetPng16Size(*png, width, height))
    return false;
  const bool full = width == m_width && height == m_height;
  // Both sides must match, or both be exactly half: 320 x 240 passes for 640 x 480, but 320 x 480
  // does not. The doubling is done in 64 bits, since a PNG width of 2147483968 would wrap to 640
  // in 32.
  const bool half = uint64_t{width} * 2 == m_width && uint64_t{height} * 2 == m_height;
  return (full || half) && ReadPng16(*png, samples, m_width * m_height);
}

bool CSEQZFFImagerFile::DecodeJpegLs(uint16_t* samples)
{
  // The stream fills the entry behind its header; the entry lies inside the
  // block, so its size is bounded by the file.
  const int64_t length = m_pixelEntry->dataSize - static_cast<int64_t>(kZffEntryHeaderSize);
  // ReadBytes takes a 32-bit count, so a longer entry is refused before the length is narrowed. An
  // entry with nothing behind its header fails here as well.
  if (length <= 0 || static_cast<uint64_t>(length) > std::numeric_limits<uint32_t>::max())
    return false;
  // The buffer is a member so that its memory serves one frame after another.
  m_jpegLsInput.resize(static_cast<std::size_t>(length));
  IFile& entry = Rewound(*m_pixelEntry);
  if (entry.SeekTo(kZffEntryHeaderSize) != kZffEntryHeaderSize ||
      !entry.ReadBytes(m_jpegLsInput.data(), static_cast<uint32_t>(length)))
    return false;
  // A complete stream ends with its end-of-image marker. The decoder takes
  // seconds to give up on one cut short before it, so a missing marker is
  // put behind what the entry holds.
  const std::size_t size = m_jpegLsInput.size();
  if (size < 2 || m_jpegLsInput[size - 2] != 0xFF || m_jpegLsInput[size - 1] != 0xD9)
    m_jpegLsInput.insert(m_jpegLsInput.end(), {0xFF, 0xD9});
  SJpegLsFrame frame;
  // Checked before decoding, because the output buffer has exactly width * height * 2 bytes: one
  // component, the recording's own size, and 9 to 16 bits so that each sample takes two bytes.
  if (!ReadJpegLsFrame(m_jpegLsInput.data(), m_jpegLsInput.size(), frame) || frame.width != m_width ||
      frame.height != m_height || frame.componentCount != 1 || frame.bitsPerSample <= 8 || frame.bitsPerSample > 16)
    return false;
  return qor::file::DecodeJpegLs(m_jpegLsInput.data(), m_jpegLsInput.size(), reinterpret_cast<uint8_t*>(samples),
                                 uint64_t{m_width} * m_height * 2);
}

bool CSEQZFFImagerFile::DecodeRaw(uint16_t* samples)
{
  const uint64_t frameBytes = uint64_t{m_width} * m_height * 2;
  const bool halfResolution = m_record.Get<uint16_t>(SCameraRecord::UpsamplingOffset) == SCameraRecord::HalfResolution;
  // A frame stored at half resolution needs only the samples the expansion
  // reads; a full one all of them.
  const uint64_t needed = halfResolution ? GetHalfResolutionSampleCount(m_width, m_height) * 2 : frameBytes;
  const int64_t stored = m_pixelEntry->dataSize - static_cast<int64_t>(kZffEntryHeaderSize);
  if (stored < 0 || static_cast<uint64_t>(stored) < needed)
    return false;
  // The image holds no more than frameBytes, 614400 for 640 x 480, so a longer entry is cut to
  // that. A half-resolution entry may hold less than a full frame, and then just what is stored is
  // read.
  const uint64_t count = std::min(frameBytes, static_cast<uint64_t>(stored));
  IFile& entry = Rewound(*m_pixelEntry);
  if (entry.SeekTo(kZffEntryHeaderSize) != kZffEntryHeaderSize || !entry.ReadLargeBlock(samples, count))
    return false;
  // Expands in place, which works because the caller's buffer already has the size of the full
  // frame.
  if (halfResolution)
    ExpandHalfResolution(samples, m_width, m_height);
  return true;
}

void CSEQZFFImagerFile::ReadVisualImage(reduce::CReduceObjectSet& set)
{
  if (m_visualEntry == nullptr || m_visualEntry->dataSize <= static_cast<int64_t>(kZffEntryHeaderSize))
    return;
  auto visual = set.GetTyped<reduce::CVisualPixelDataReduceObject>(m_streamNumber, reduce::AnyPreset, true);
  if (visual == nullptr)
    return;
  // Cleared first, so that a failure further down cannot leave the picture of an earlier frame
  // marked as valid.
  visual->Reset();
  visual->valid = false;
  IFile& entry = Rewound(*m_visualEntry);
  entry.Read(visual->geometry, kZffEntryHeaderSize);
  // Any subtype but RGB holds an encoded picture behind the header, which ReadImage gets as a
  // stream of its own. RGB pixels are stored plain and need the geometry words below.
  if (m_visualEntry->subtype != kZffVisualRgb) {
    std::unique_ptr<IFile> picture = WindowFrom(entry, kZffEntryHeaderSize);
    visual->valid = ReadImage(*picture, visual->image);
    return;
  }
  // The offsets count bytes while the geometry is indexed by 16-bit words, hence the halving: byte
  // offset 4 would be word 2.
  const uint16_t bytesPerPixel = visual->geometry[kZffVisualBytesPerPixelOffset / 2];
  const uint16_t width = visual->geometry[kZffVisualWidthOffset / 2];
  const uint16_t height = visual->geometry[kZffVisualHeightOffset / 2];
  // Taken in 64 bits, since 65535 x 65535 x 3 is 12884508675. The exact match with the entry's
  // size comes before the allocation, so a wrong header cannot ask for more memory than the entry
  // has pixels.
  const uint64_t pixelBytes = uint64_t{width} * height * 3;
  if (bytesPerPixel != 3 || static_cast<uint64_t>(m_visualEntry->dataSize) != pixelBytes + kZffEntryHeaderSize ||
      !AllocateRgbPicture(visual->image, width, height))
    return;
  if (entry.SeekTo(kZffEntryHeaderSize) != kZffEntryHeaderSize ||
      !entry.ReadLargeBlock(visual->image.data, pixelBytes)) {
    visual->Reset();
    visual->valid = false;
    return;
  }
  visual->valid = true;
}

bool CSEQZFFImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  // The first frame's record stands for the whole recording. Without it nothing is filled; the
  // optional parts further down may be missing without making the call fail.
  if (!ReadCameraRecord(0))
    return false;
  FillSourceInfo(set);
  // The frame information is made here; the frame reads fill it.
  SFrameObjects objects;
  if (TakeFrameObjects(set, objects))
    FillCameraObjects(objects);
  if (!SelectFrame(0))
    return false;
  FillFusion(set);
  FillCorrection(set);
  FillFieldOfView(set);
  FillUserCalibration(set);
  FinishFrame();
  // The first block was just selected, so there is at least one frame and the subtraction cannot
  // wrap. The workspace comes last because FillWorkspace may use the fusion record that FillFusion
  // took from the first block.
  if (!SelectFrame(m_frameCount - 1))
    return false;
  FillWorkspace(set);
  FinishFrame();
  return true;
}

void CSEQZFFImagerFile::FillSourceInfo(reduce::CReduceObjectSet& set)
{
  auto source = reduce::GetSourceInfoForStream(set, m_streamNumber, true);
  if (source == nullptr)
    return;
  const SCameraRecord& record = m_record;
  const std::string model = record.GetText(SCameraRecord::CameraModelOffset, SCameraRecord::LongTextSize);
  source->adBits = 16;
  source->cameraName = GetZffCameraType(model);
  source->splitStream = false;
  reduce::SSourceRangeInfo& range = source->presets[0];
  range.enabled = true;
  range.integrationTime = 0.0;
  range.frameRate = static_cast<float>(record.Get<uint16_t>(SCameraRecord::FrameRateOffset));
  range.frameCount = m_frameCount;
  range.rangeValid = true;
  range.rangeMin = record.Get<float>(SCameraRecord::RangeMinOffset);
  range.rangeMax = record.Get<float>(SCameraRecord::RangeMaxOffset);
  // The set may still hold the description of another source, so the unused presets are put back
  // to their defaults, as the lens filter texts are cleared below.
  for (std::size_t preset = 1; preset < 4; ++preset)
    source->presets[preset] = reduce::SSourceRangeInfo{};
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = kPixelFormatGrayscaleUInt16;
  source->auxValue = 0;
  source->unit = UnitCounts;
  source->sourceRectFlag = false;
  source->sourceRect.SetRect(0, 0, 0, 0);
  const auto width = static_cast<uint16_t>(m_width);
  const auto height = static_cast<uint16_t>(m_height);
  source->width = width;
  source->height = height;
  source->frameWidth = width;
  source->frameHeight = height;
  source->superframeWidth = width;
  source->superframeHeight = height;
  source->framesPerSuperframe = 0;
  const auto text = [&record](std::size_t offset, std::size_t width) { return record.GetText(offset, width); };
  source->cameraModel = model;
  source->cameraCode = text(SCameraRecord::CameraSecondOffset, SCameraRecord::ShortTextSize);
  source->cameraSerial = text(SCameraRecord::CameraSerialOffset, SCameraRecord::ShortTextSize);
  // The lens and filter blocks share one layout, so the same offsets serve both from different
  // starting points.
  const auto optics = [&text](std::size_t block, std::string& name, std::string& second, std::string& third) {
    name = text(block + SCameraRecord::OpticsNameOffset, SCameraRecord::LongTextSize);
    second = text(block + SCameraRecord::OpticsSecondOffset, SCameraRecord::ShortTextSize);
    third = text(block + SCameraRecord::OpticsThirdOffset, SCameraRecord::ShortTextSize);
  };
  optics(SCameraRecord::LensBlockOffset, source->lensName, source->lensCode, source->lensSerial);
  optics(SCameraRecord::FilterBlockOffset, source->filterName, source->filterCode, source->filterSerial);
  source->lensFilterName.clear();
  source->lensFilterCode.clear();
  source->lensFilterSerial.clear();
  source->startTime = record.GetRecordingTime();
  source->timeValid = true;
  source->gps = m_position;
  // The block is selected again because m_record may have come from the cache with no block open.
  // A visual image is announced only when the picture and the fusion entry are both there.
  source->hasVisualImage = SelectFrame(0) && m_visualEntry != nullptr && m_fusionEntry != nullptr;
}

// Looks under the recording's own stream first, without making anything, then under stream 0. A
// new object is therefore made under stream 0, and only when the caller asks for it.
std::shared_ptr<reduce::CFusionReduceObject> CSEQZFFImagerFile::FindFusion(reduce::CReduceObjectSet& set,
                                                                           bool create) const
{
  auto fusion = set.GetTyped<reduce::CFusionReduceObject>(m_streamNumber, reduce::AnyPreset, false);
  if (fusion == nullptr)
    fusion = set.GetTyped<reduce::CFusionReduceObject>(0, reduce::AnyPreset, create);
  return fusion;
}

void CSEQZFFImagerFile::FillFusion(reduce::CReduceObjectSet& set)
{
  if (m_fusionEntry == nullptr || m_fusionEntry->dataSize == 0)
    return;
  auto fusion = FindFusion(set, true);
  if (fusion == nullptr)
    return;
  Rewound(*m_fusionEntry).Read(fusion->record.data(), reduce::CFusionReduceObject::RecordSize);
  fusion->valid = true;
}

void CSEQZFFImagerFile::FillCorrection(reduce::CReduceObjectSet& set)
{
  using reduce::CCorrectionReduceObject;
  SIndexEntry* gain = FindSubtypeZero(m_block, ZffEntryGainMap);
  SIndexEntry* offset = FindSubtypeZero(m_block, ZffEntryOffsetMap);
  SIndexEntry* badPixels = FindSubtypeZero(m_block, ZffEntryBadPixelMap);
  if (gain == nullptr && offset == nullptr && badPixels == nullptr)
    return;
  auto correction = reduce::GetCorrectionForStream(set, m_streamNumber, 0, true);
  if (correction == nullptr)
    return;
  const uint8_t flags = (gain != nullptr ? CCorrectionReduceObject::GainFlag : 0) |
                        (offset != nullptr ? CCorrectionReduceObject::OffsetFlag : 0) |
                        (badPixels != nullptr ? CCorrectionReduceObject::BadPixelFlag : 0);
  correction->AllocateMaps(m_width, m_height, 0, flags);
  correction->valid = true;
  const std::size_t pixels = std::size_t{m_width} * m_height;
  // The readers get bare pointers and write one value per pixel, so each map must have its full
  // size before it is handed over. Maps absent from the file are neither flagged nor read.
  const auto sized = [pixels](const auto& map) { return map.size() == pixels; };
  const bool read =
      (gain == nullptr ||
       (sized(correction->gainMap) && ReadGainMap(Rewound(*gain), m_width, m_height, correction->gainMap.data()))) &&
      (offset == nullptr || (sized(correction->offsetMap) &&
                             ReadOffsetMap(Rewound(*offset), m_width, m_height, correction->offsetMap.data()))) &&
      (badPixels == nullptr || (sized(correction->badPixelMap) && sized(correction->GetReplacementMap()) &&
                                ReadBadPixelMap(Rewound(*badPixels), m_width, m_height, correction->badPixelMap.data(),
                                                correction->EditReplacementMap().data())));
  // Maps half read are of no use: the recording has no correction then.
  if (!read)
    set.RemoveForStream(CCorrectionReduceObject::ClassTypeId, m_streamNumber, 0);
}

void CSEQZFFImagerFile::FillUserCalibration(reduce::CReduceObjectSet& set)
{
  // A calibration whose first page has no points counts as none, and no object is made for it.
  if (m_userCalibration.GetPageCount() == 0 || m_userCalibration.GetPage(0)->GetCalPointCount() == 0)
    return;
  auto object = set.GetTyped<reduce::CVemkReduceObject>(m_streamNumber, reduce::AnyPreset, true);
  if (object == nullptr)
    return;
  object->calibration = m_userCalibration;
  object->valid = true;
}

void CSEQZFFImagerFile::FillFieldOfView(reduce::CReduceObjectSet& set)
{
  SIndexEntry* entry = FindSubtypeZero(m_block, ZffEntryFieldOfView);
  if (entry == nullptr)
    return;
  const SZffFovRecord record = SZffFovRecord::Read(Rewound(*entry));
  // RemoveFieldOfView keeps the entry and only clears its valid word, so an entry can be present
  // and still say nothing. Either of the two marks is enough to make the object.
  if (record.valid == 0 && record.autoValid == 0)
    return;
  auto fov = set.GetFOVForStream(m_streamNumber, true);
  if (fov == nullptr)
    return;
  fov->valid = record.valid != 0;
  fov->ihfov = record.horizontal;
  fov->ivfov = record.vertical;
  fov->autoValid = record.autoValid != 0;
  fov->autoIhfov = record.autoHorizontal;
  fov->autoIvfov = record.autoVertical;
}

void CSEQZFFImagerFile::FillWorkspace(reduce::CReduceObjectSet& set)
{
  auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true);
  if (workspace == nullptr)
    return;
  if (SIndexEntry* entry = FindSubtypeZero(m_block, ZffEntryWorkspace)) {
    // The stored workspace wins; what follows is built only for recordings whose last block has
    // none.
    workspace->Read(Rewound(*entry), workspace->version, 0);
    return;
  }
  // Without a stored workspace the settings are made from the camera's
  // measurement objects and the fusion settings.
  reduce::CRoiList rois;
  if (SIndexEntry* measurements = FindAny(m_block, ZffEntryMeasurements))
    ReadZffMeasurementObjects(Rewound(*measurements), m_width, m_height, rois);
  CXmlDocument settings;
  settings.InsertNode(new CXmlNode(kWorkspaceSettingsElement));
  // Moves into the element just inserted, so that the regions and the fusion options become its
  // children.
  settings.IntoElem(true);
  rois.WriteXml(settings, -1);
  if (m_fusionEntry != nullptr && m_fusionEntry->dataSize != 0) {
    // The record read from the first block; the last one only says whether
    // fusion is on.
    if (auto fusion = FindFusion(set, false)) {
      std::unique_ptr<CXmlNode> options(MakeZffFusionOptions(fusion->record));
      // The document owns the node once it is inserted, so the pointer lets go only then; a node
      // that was refused is freed here.
      if (settings.InsertNode(options.get(), true))
        options.release();
    }
  }
  workspace->text = settings.SaveToString();
  workspace->valid = true;
}

// ---- Writing ----

namespace {

// The pattern of a path that names one file of a preset set.
constexpr const wchar_t* kPresetSuffixPattern = L"*-PS?.*";
constexpr std::size_t kPresetSuffixLength = 4;

// The path without a "-PS" and digit in front of its extension.
std::wstring WithoutPresetSuffix(const std::wstring& path)
{
  // For example "scan-PS2.seq" becomes "scan.seq", while "scan.seq" comes back unchanged. The
  // question mark matches any one character, not only a digit.
  if (!MatchWildcardListW(kPresetSuffixPattern, GetFileName(path)))
    return path;
  const std::wstring extension = GetFileExtension(path);
  std::wstring stem = RemoveFileExtension(path);
  if (stem.size() < kPresetSuffixLength)
    return path;
  stem.resize(stem.size() - kPresetSuffixLength);
  return stem + extension;
}

bool WriteAt(IFile& file, uint64_t position, const void* data, uint64_t count)
{
  // SeekTo takes a signed position, so a value beyond its range is refused before the cast could
  // make it negative.
  return position <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) &&
         file.SeekTo(static_cast<int64_t>(position)) == static_cast<int64_t>(position) &&
         file.WriteLargeBlock(data, count);
}

} // namespace

// Puts the first block's head at the start of the stream and only then switches the members to
// writing, so a failed write leaves them as they were. The first frame follows directly behind
// that head.
bool CSEQZFFImagerFile::StartWriting(IFile& file, SZffWriteSetup& setup)
{
  if (!WriteAt(file, 0, setup.firstBlockHead.data(), setup.firstBlockHead.size()))
    return false;
  m_mode = kModeWriting;
  m_width = setup.width;
  m_height = setup.height;
  m_frameCount = 0;
  m_frames.clear();
  m_recordFrame = -1;
  // Has to come before the setup is moved into m_setup below, which takes the head's bytes away.
  m_writePosition = setup.firstBlockHead.size();
  m_writeFailed = false;
  m_targetPath.clear();
  m_setup = std::move(setup);
  return true;
}

bool CSEQZFFImagerFile::Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags)
{
  SZffWriteSetup setup;
  // The set is checked before Close, so one that cannot be written leaves the recording that is
  // open untouched.
  if (file == nullptr || !PrepareZffWriter(set, flags, setup))
    return false;
  Close();
  if (!StartWriting(*file, setup)) {
    m_mode = 0;
    return false;
  }
  m_file = std::move(file);
  // Finished and edited like a recording opened by path, without renames.
  m_openedByPath = true;
  m_fileSystem = nullptr;
  m_fileName.clear();
  return true;
}

bool CSEQZFFImagerFile::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                               uint32_t flags)
{
  SZffWriteSetup setup;
  if (fileSystem == nullptr || !PrepareZffWriter(set, flags, setup))
    return false;
  const std::wstring target = WithoutPresetSuffix(path);
  // A name made from the caller's never replaces a file that is there.
  if (target != path && fileSystem->GetInfo(target).kind != SDirectoryEntry::KindNone) {
    CLog::GetInstance().WriteLine(fmt::format("CSEQZFFImagerFile::Create({}): Target exists.", ToNarrow(target)));
    return false;
  }
  Close();
  IFile* file = nullptr;
  // Compares the exact type, so a class derived from CFileSystem still goes through its own
  // OpenFile. The atomic writer is given a bare path and knows nothing of the file system passed
  // in.
  if (typeid(*fileSystem) == typeid(CFileSystem)) {
    m_replacement = std::make_unique<CAtomicFileWriter>(target);
    if (m_replacement->Begin())
      file = m_replacement->GetFile();
  } else {
    m_file = fileSystem->OpenFile(target, kOpenCreateReadWrite);
    file = m_file.get();
  }
  if (file == nullptr || !StartWriting(*file, setup)) {
    m_replacement.reset();
    // Remembered before the stream is let go, because the file is deleted only after its stream is
    // released. A replacement is simply dropped without a commit.
    const bool direct = m_file != nullptr;
    m_file.reset();
    if (direct)
      fileSystem->DeleteFile(target);
    m_mode = 0;
    return false;
  }
  m_openedByPath = true;
  m_fileSystem = fileSystem;
  m_fileName = target;
  return true;
}

// Appends one block: the later-block header for every frame but the first, then the frame's head
// and pixels. With a first head of 5000 bytes, a later header of 500, a frame head of 100 and
// 614400 pixel bytes, the first block runs from 0 to 619500 and the second is 615000 long.
bool CSEQZFFImagerFile::WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set)
{
  IFile* file = HeldFile();
  if (m_mode != kModeWriting || file == nullptr || !ViewFitsImage(image, EElementType::UInt16, m_width, m_height) ||
      image.stride != uint64_t{m_width} * 2)
    return false;
  std::vector<uint8_t> head;
  if (!BuildZffFrameHead(set, preset, m_width, m_height, m_frameCount, head))
    return false;
  FinishFrame();
  const uint64_t pixelBytes = uint64_t{m_width} * m_height * 2;
  uint64_t position = m_writePosition;
  if (m_frameCount != 0) {
    if (!WriteAt(*file, position, m_setup.laterBlockHeader.data(), m_setup.laterBlockHeader.size()))
      return false;
    position += m_setup.laterBlockHeader.size();
  }
  if (!WriteAt(*file, position, head.data(), head.size()) || !file->WriteLargeBlock(image.data, pixelBytes))
    return false;
  const uint64_t blockStart = m_frameCount == 0 ? 0 : m_writePosition;
  // Moves on only after every write has succeeded. The bytes of a failed frame are thus
  // overwritten by the next one or cut off by FinishWriting, and the table never lists them.
  m_writePosition = position + head.size() + pixelBytes;
  m_frames.push_back({blockStart, m_writePosition - blockStart});
  ++m_frameCount;
  return true;
}

bool CSEQZFFImagerFile::SetTargetPath(const std::wstring& basePath, bool singleImage)
{
  const std::wstring target = basePath + (singleImage ? L".img" : L".seq");
  // Only notes the name; the rename waits for FinishWriting. A name that differs from the current
  // one by case alone asks for no rename.
  if (!EqualsNoCase(target, m_fileName))
    m_targetPath = target;
  return true;
}

bool CSEQZFFImagerFile::Finish()
{
  return FinishWriting();
}

// Runs once per recording: outside writing mode it reports success and does nothing, so Close
// after Finish changes nothing. A recording without frames counts as failed, and its replacement
// is discarded.
bool CSEQZFFImagerFile::FinishWriting()
{
  if (m_mode != kModeWriting)
    return true;
  FinishFrame();
  IFile* file = HeldFile();
  bool ok = file != nullptr && !m_frames.empty() && !m_writeFailed;
  // What a failed frame write left behind the last block goes.
  if (ok)
    ok = file->GetSize() == m_writePosition || file->SetSize(m_writePosition);
  if (ok && m_setup.workspace != nullptr && m_setup.workspace->valid)
    ok = SaveWorkspace(*m_setup.workspace);
  m_mode = 0;
  m_setup = SZffWriteSetup{};
  if (m_replacement != nullptr) {
    if (ok)
      ok = m_replacement->Commit();
    else
      m_replacement->Discard();
    m_replacement.reset();
  } else if (m_file != nullptr) {
    m_file->Flush();
  }
  if (!m_targetPath.empty()) {
    // Only a finished file is renamed, on the file system that made it.
    if (m_file != nullptr)
      m_file->Close();
    // The move works by path, so the stream is let go first. After a rename, or a commit, no
    // stream is held and the recording has to be opened again to be read.
    m_file.reset();
    ok = ok && m_fileSystem != nullptr && MoveFileWithin(*m_fileSystem, m_fileName, m_targetPath);
    if (ok)
      m_fileName = m_targetPath;
    m_targetPath.clear();
  }
  // The recording stays open for reading when it is still held.
  if (HeldFile() != nullptr)
    m_mode = kModeReading;
  return ok;
}

// ---- Metadata edits ----

namespace {

// RemoveFieldOfView zeroes the four bytes from here, 32 to 35.
constexpr std::size_t kFovValidOffset = 32;

// The field-of-view record as the edits start it: 1 at offset 12.
std::array<uint8_t, SZffFovRecord::Size> DefaultFovBytes()
{
  std::array<uint8_t, SZffFovRecord::Size> bytes{};
  bytes[12] = 1;
  return bytes;
}

// The object's fields over a record; the other bytes stay.
void SetFovFields(std::array<uint8_t, SZffFovRecord::Size>& bytes, const reduce::CFOVReduceObject& fov)
{
  SZffFovRecord fields;
  fields.horizontal = fov.ihfov;
  fields.vertical = fov.ivfov;
  fields.valid = fov.valid ? 1 : 0;
  fields.autoHorizontal = fov.autoIhfov;
  fields.autoVertical = fov.autoIvfov;
  fields.autoValid = fov.autoValid ? 1 : 0;
  const auto all = fields.ToBytes();
  // Only bytes 16 to 55 are replaced. The first 16 and the last 8 keep what the stored or default
  // record had, which is why the edits read the record before they write it.
  std::copy(all.begin() + 16, all.begin() + 56, bytes.begin() + 16);
}

std::vector<uint8_t> ToBytes(const CMemFile& file)
{
  return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

// The block editor takes 32-bit sizes, so this has to hold before a size is narrowed for it.
bool FitsEntry(const std::vector<uint8_t>& bytes)
{
  return bytes.size() <= std::numeric_limits<uint32_t>::max();
}

} // namespace

// Write access to the recording for one edit: a file held read-only is
// reopened for writing through the file system it was opened from, and
// read-only again when the edit ends.
class CSEQZFFImagerFile::CWriteAccess
{
public:
  explicit CWriteAccess(CSEQZFFImagerFile& owner) : m_owner(owner)
  {
    // The open block is a window over the stream that may be replaced below, so it is released
    // first.
    owner.FinishFrame();
    IFile* file = owner.HeldFile();
    if (file == nullptr)
      return;
    if (file->CanWrite()) {
      m_file = file;
      return;
    }
    if (!owner.m_openedByPath || owner.m_fileSystem == nullptr)
      return;
    owner.m_file->Close();
    owner.m_file = owner.m_fileSystem->OpenFile(owner.m_fileName, kOpenReadWriteExisting);
    // Set even when the reopening failed, so that the destructor still tries to get the read-only
    // stream back. File() is null then and the edit gives up.
    m_reopened = true;
    m_file = owner.m_file.get();
  }
  ~CWriteAccess()
  {
    if (!m_reopened)
      return;
    if (m_owner.m_file != nullptr)
      m_owner.m_file->Close();
    m_owner.m_file = m_owner.m_fileSystem->OpenFile(m_owner.m_fileName, kOpenReadExisting);
  }
  CWriteAccess(const CWriteAccess&) = delete;
  CWriteAccess& operator=(const CWriteAccess&) = delete;

  // Null when the recording cannot be written.
  IFile* File() const { return m_file; }

private:
  CSEQZFFImagerFile& m_owner;
  IFile* m_file = nullptr;
  bool m_reopened = false;
};

// Brings the table in line after the first block grew or shrank. For a delta of 64, a first length
// of 1000 becomes 1064, and the second block's offset moves from 1000 to 1064. The write position
// moves too, as FinishWriting compares it with the file size.
void CSEQZFFImagerFile::FollowFirstBlock(int64_t delta)
{
  if (delta == 0 || m_frames.empty())
    return;
  m_frames[0].length = static_cast<uint64_t>(static_cast<int64_t>(m_frames[0].length) + delta);
  for (std::size_t later = 1; later < m_frames.size(); ++later)
    m_frames[later].offset = static_cast<uint64_t>(static_cast<int64_t>(m_frames[later].offset) + delta);
  m_writePosition = static_cast<uint64_t>(static_cast<int64_t>(m_writePosition) + delta);
}

void CSEQZFFImagerFile::FollowLastBlock(uint64_t length)
{
  if (m_frames.empty())
    return;
  m_frames.back().length = length;
  m_writePosition = m_frames.back().offset + length;
}

bool CSEQZFFImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  IFile* file = HeldFile();
  if (file == nullptr)
    return false;
  // For a recording opened by path the file system is asked, since the held stream may be
  // read-only and still be reopened for the edit. A stream without a path, or a replacement being
  // written, must be writable as it is.
  if (m_openedByPath && m_fileSystem != nullptr && m_replacement == nullptr) {
    const SDirectoryEntry info = m_fileSystem->GetInfo(m_fileName);
    if (info.kind == SDirectoryEntry::KindNone || (info.kind & SDirectoryEntry::KindReadOnly) != 0)
      return false;
  } else if (!file->CanWrite()) {
    return false;
  }
  return typeId == reduce::CCorrectionReduceObject::ClassTypeId || typeId == reduce::CFOVReduceObject::ClassTypeId ||
         typeId == reduce::CWorkspaceReduceObject::ClassTypeId;
}

bool CSEQZFFImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (object == nullptr || m_frames.empty() || !CanSaveReduceObject(object->GetTypeId()))
    return false;
  if (const auto* correction = dynamic_cast<const reduce::CCorrectionReduceObject*>(object.get()))
    return correction->preset == 0 && SaveCorrection(*correction);
  // Unlike a workspace, a field of view need not be valid to be saved: its valid marks are part of
  // the stored record.
  if (const auto* fov = dynamic_cast<const reduce::CFOVReduceObject*>(object.get()))
    return SaveFieldOfView(*fov);
  if (const auto* workspace = dynamic_cast<const reduce::CWorkspaceReduceObject*>(object.get()))
    return workspace->valid && SaveWorkspace(*workspace);
  return false;
}

bool CSEQZFFImagerFile::RemoveReduceObject(uint16_t /*stream*/, const SGuid& typeId, int32_t preset)
{
  if (m_frames.empty() || !CanSaveReduceObject(typeId))
    return false;
  if (typeId == reduce::CCorrectionReduceObject::ClassTypeId)
    return preset == 0 && RemoveCorrection();
  if (typeId == reduce::CFOVReduceObject::ClassTypeId)
    return RemoveFieldOfView();
  // CanSaveReduceObject lets just three types through, and the other two were handled above.
  return RemoveWorkspace();
}

// Makes the first block hold exactly the maps that the object flags: other stored maps are
// removed, stored ones resized, new ones added. The index is written once all slots and sizes are
// settled, and the map data after it.
bool CSEQZFFImagerFile::SaveCorrection(const reduce::CCorrectionReduceObject& correction)
{
  using reduce::CCorrectionReduceObject;
  struct SMap
  {
    uint16_t type;
    uint8_t flag;
    int slot = -1;
    std::vector<uint8_t> bytes;
  };
  SMap maps[] = {{ZffEntryGainMap, CCorrectionReduceObject::GainFlag, -1, {}},
                 {ZffEntryOffsetMap, CCorrectionReduceObject::OffsetFlag, -1, {}},
                 {ZffEntryBadPixelMap, CCorrectionReduceObject::BadPixelFlag, -1, {}}};
  const uint8_t flags = correction.mapFlags & CCorrectionReduceObject::AllMapFlags;
  FinishFrame();
  CZFFBlockEditor editor;
  if (!editor.Load(*HeldFile(), 0))
    return false;
  // With no map flagged and none stored there is nothing to change, which is reported as failure
  // without touching the file.
  if (flags == 0 && std::all_of(std::begin(maps), std::end(maps),
                                [&editor](const SMap& map) { return editor.FindSlot(map.type) < 0; }))
    return false;

  // The maps are made before the file changes.
  for (SMap& map : maps) {
    if ((flags & map.flag) == 0)
      continue;
    CMemFile bytes;
    if (!WriteCorrectionMapOf(bytes, correction, map.flag))
      return false;
    map.bytes = ToBytes(bytes);
    if (!FitsEntry(map.bytes))
      return false;
  }

  CWriteAccess access(*this);
  IFile* file = access.File();
  // Loaded again because the write access may have replaced the stream that the first load read
  // from.
  if (file == nullptr || !editor.Load(*file, 0))
    return false;
  const uint64_t loadedEnd = editor.GetDataEnd();
  bool ok = true;
  for (const SMap& map : maps) {
    const int slot = editor.FindSlot(map.type);
    if ((flags & map.flag) == 0 && slot >= 0)
      ok = ok && editor.RemoveEntry(*file, slot);
  }
  uint32_t needed = 0;
  uint64_t added = 0;
  for (SMap& map : maps) {
    // Looked up only after the removals, so the slots are those of the changed index. If the gain
    // map is stored and gain and offset are flagged, one slot is needed and only the offset map's
    // bytes are added.
    map.slot = editor.FindSlot(map.type);
    if ((flags & map.flag) != 0 && map.slot < 0) {
      ++needed;
      added += map.bytes.size();
    }
  }
  uint32_t empty = 0;
  for (std::size_t slot = 0; slot < editor.GetSlotCount(); ++slot)
    empty += editor.GetSlot(static_cast<int>(slot)).IsUsed() ? 0 : 1;
  // All missing slots are made in one step: a capacity of 16 that needs 2 more asks for 18 and
  // grows to 32.
  if (ok && empty < needed)
    ok = editor.Grow(*file, CZFFBlockEditor::NextPowerOfTwoAbove(needed + editor.GetCapacity()));
  if (ok && added != 0)
    ok = added <= std::numeric_limits<uint32_t>::max() && editor.InsertAtEnd(*file, static_cast<uint32_t>(added));
  for (SMap& map : maps) {
    if (!ok || (flags & map.flag) == 0)
      continue;
    const auto size = static_cast<uint32_t>(map.bytes.size());
    if (map.slot < 0) {
      map.slot = editor.AddEntry(map.type, 0, 100, size);
      ok = map.slot >= 0;
    } else {
      ok = editor.ResizeEntry(*file, map.slot, size);
    }
  }
  ok = ok && editor.WriteIndex(*file);
  for (const SMap& map : maps)
    if (ok && (flags & map.flag) != 0)
      ok = editor.WriteEntryData(*file, map.slot, map.bytes.data(), static_cast<uint32_t>(map.bytes.size()));
  // Done even after a failure, because earlier steps may already have moved the blocks behind, and
  // the table must match the file as it now is.
  FollowFirstBlock(static_cast<int64_t>(editor.GetDataEnd()) - static_cast<int64_t>(loadedEnd));
  return ok;
}

// The frame around the single-block edits: gets write access, loads the first or last block, runs
// the change and updates the table, whether or not the change succeeded. The table must not be
// empty; the callers check that.
bool CSEQZFFImagerFile::EditBlock(bool first, const std::function<bool(IFile&, CZFFBlockEditor&)>& change)
{
  CWriteAccess access(*this);
  IFile* file = access.File();
  CZFFBlockEditor editor;
  if (file == nullptr || !editor.Load(*file, first ? 0 : m_frames.back().offset))
    return false;
  const uint64_t loadedEnd = editor.GetDataEnd();
  bool ok = change(*file, editor);
  if (first) {
    FollowFirstBlock(static_cast<int64_t>(editor.GetDataEnd()) - static_cast<int64_t>(loadedEnd));
  } else {
    // The file ends with the last block.
    ok = ok && file->SetSize(editor.GetBase() + editor.GetDataEnd());
    FollowLastBlock(editor.GetDataEnd());
  }
  return ok;
}

namespace {

// Stores the bytes as the block's first entry of the type: rewritten in
// place at the same size, resized, or added behind the block's data (the
// index grown first when it is full).
bool StoreEntry(IFile& file, CZFFBlockEditor& editor, uint16_t type, const uint8_t* data, uint32_t size)
{
  int slot = editor.FindSlot(type);
  bool ok = true;
  if (slot >= 0) {
    // At an unchanged size the index is still right, so only the data is rewritten and no block
    // moves.
    if (editor.GetSlot(slot).size != size)
      ok = editor.ResizeEntry(file, slot, size) && editor.WriteIndex(file);
  } else {
    if (!editor.HasEmptySlot())
      ok = editor.Grow(file, CZFFBlockEditor::NextPowerOfTwoAbove(editor.GetCapacity()));
    ok = ok && editor.InsertAtEnd(file, size);
    if (ok) {
      slot = editor.AddEntry(type, 0, 100, size);
      ok = slot >= 0 && editor.WriteIndex(file);
    }
  }
  return ok && editor.WriteEntryData(file, slot, data, size);
}

// The stored field-of-view record over the default one: at most its 64
// bytes; false when the entry does not read.
bool ReadFovRecord(IFile& file, const CZFFBlockEditor& editor, int slot,
                   std::array<uint8_t, SZffFovRecord::Size>& record)
{
  record = DefaultFovBytes();
  if (slot < 0)
    return true;
  // A shorter entry fills only the front: with 40 stored bytes, bytes 40 to 63 keep their
  // defaults. A longer one is read only as far as the record goes.
  const auto size = std::min<uint32_t>(editor.GetSlot(slot).size, SZffFovRecord::Size);
  return editor.ReadEntryData(file, slot, record.data(), size);
}

} // namespace

bool CSEQZFFImagerFile::SaveFieldOfView(const reduce::CFOVReduceObject& fov)
{
  return EditBlock(true, [&fov](IFile& file, CZFFBlockEditor& editor) {
    std::array<uint8_t, SZffFovRecord::Size> record{};
    if (!ReadFovRecord(file, editor, editor.FindSlot(ZffEntryFieldOfView), record))
      return false;
    SetFovFields(record, fov);
    // Stored at full size whatever was there before, so a shorter entry grows and the later blocks
    // move.
    return StoreEntry(file, editor, ZffEntryFieldOfView, record.data(), SZffFovRecord::Size);
  });
}

bool CSEQZFFImagerFile::SaveWorkspace(const reduce::CWorkspaceReduceObject& workspace)
{
  CMemFile stored;
  // The workspace is turned into bytes before write access is taken, so one that cannot be stored
  // leaves the file alone.
  if (!workspace.Write(stored, 0) || !FitsEntry(ToBytes(stored)))
    return false;
  const std::vector<uint8_t> bytes = ToBytes(stored);
  return EditBlock(false, [&bytes](IFile& file, CZFFBlockEditor& editor) {
    return StoreEntry(file, editor, ZffEntryWorkspace, bytes.data(), static_cast<uint32_t>(bytes.size()));
  });
}

bool CSEQZFFImagerFile::RemoveCorrection()
{
  return EditBlock(true, [](IFile& file, CZFFBlockEditor& editor) {
    bool ok = true;
    // Each slot is looked up just before its removal, since removing one entry may change the
    // slots of the others. Having no maps at all counts as success here.
    for (const uint16_t type : {ZffEntryGainMap, ZffEntryOffsetMap, ZffEntryBadPixelMap}) {
      const int slot = editor.FindSlot(type);
      if (ok && slot >= 0)
        ok = editor.RemoveEntry(file, slot);
    }
    return ok;
  });
}

bool CSEQZFFImagerFile::RemoveFieldOfView()
{
  return EditBlock(true, [](IFile& file, CZFFBlockEditor& editor) {
    const int slot = editor.FindSlot(ZffEntryFieldOfView);
    if (slot < 0)
      return true;
    // The entry stays with its valid word cleared; the automatic field of
    // view keeps its value.
    std::array<uint8_t, SZffFovRecord::Size> record{};
    if (!ReadFovRecord(file, editor, slot, record))
      return false;
    // Clears only the object's own valid word. Writing the record back then keeps every other
    // byte, so FillFieldOfView still finds the automatic values.
    std::fill_n(record.begin() + kFovValidOffset, 4, uint8_t{0});
    return StoreEntry(file, editor, ZffEntryFieldOfView, record.data(), SZffFovRecord::Size);
  });
}

bool CSEQZFFImagerFile::RemoveWorkspace()
{
  return EditBlock(false, [](IFile& file, CZFFBlockEditor& editor) {
    const int slot = editor.FindSlot(ZffEntryWorkspace);
    // A last block without a workspace already is as asked, so that counts as success.
    return slot < 0 || editor.RemoveEntry(file, slot);
  });
}

} // namespace qor::file
