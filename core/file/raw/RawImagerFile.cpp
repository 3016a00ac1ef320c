/*
 * Reads a recording made of a plain data file of equally sized frames or blocks of frames,
 * described by objects from a separate metadata file. Open loads the objects, TakeDescription
 * derives sizes and frame count from them, and a filter chosen by pixel format interprets the
 * frame bytes. LoadFrame keeps the last frame and the last block in buffers that share one file
 * position, so its callers hold m_frameMutex. The preset of a frame is learned when first needed
 * and kept in a map, which a side file can fill in advance. SaveAs copies the frames to a writer,
 * raw if it takes them that way, else decoded.
 */
#include "core/file/raw/RawImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/IFilter.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/ats/AtsChunks.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

namespace {

constexpr uint32_t kOpenRead = OpenExisting | AccessRead;
constexpr uint32_t kPresetCount = 8;
// Bytes of a ".psmap" file read at once.
constexpr uint32_t kMapChunk = 0x10000;

} // namespace

CRawImagerFile::CRawImagerFile() = default;

CRawImagerFile::~CRawImagerFile()
{
  Close();
}

const char* CRawImagerFile::GetTypeName()
{
  return FormatName;
}

std::wstring CRawImagerFile::GetFileName()
{
  return m_dataPath;
}

uint32_t CRawImagerFile::GetCapabilities()
{
  return CapabilityOwnSaveAs;
}

uint16_t CRawImagerFile::GetStreamNumber()
{
  return m_streamNumber;
}

void CRawImagerFile::SetStreamNumber(uint16_t number)
{
  if (number == m_streamNumber)
    return;
  // Shifts the objects by a difference that wraps at 16 bits: from 3 to 1 it is 65534, and 3 +
  // 65534 wraps to 1. Differences between the objects' stream numbers are kept.
  const auto delta = static_cast<uint16_t>(number - m_streamNumber);
  for (std::size_t i = 0; i < m_objects.GetCount(); ++i) {
    if (auto object = m_objects.At(i))
      object->stream = static_cast<uint16_t>(object->stream + delta);
  }
  m_streamNumber = number;
}

IImagerFileStream* CRawImagerFile::GetStream(uint16_t /*index*/)
{
  // The recording has a single stream, which is this object itself, so the index does not matter.
  return this;
}

void CRawImagerFile::Close()
{
  m_filter.reset();
  m_objects.Clear();
  m_presetMask.fill(false);
  m_elementType = EElementType::none;
  m_unit = UnitNone;
  m_tempType = ETempType::Error;
  m_pixelFormat = SGuid{};
  m_width = m_height = m_rawWidth = m_rawHeight = 0;
  m_firstPreset = 0;
  m_frameCount = 0;
  m_superframe = m_split = false;
  m_dataPath.clear();
  m_metadataPath.clear();
  m_fileSystem = nullptr;
  m_presetMap.reset();
  m_dataFile.reset();
  m_frameSize = m_blockSize = 0;
  m_framesPerBlock = 0;
  m_frame = {};
  m_block = {};
  // -1 says that the buffers hold no frame and no block; LoadFrame depends on it after a new Open.
  m_loadedFrame = m_loadedBlock = -1;
  m_blockLoads = 0;
}

bool CRawImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  // For "a.raw" the name "a.raw.info" is tried first and then "a.info". If neither exists, a
  // recording opened before is closed as well.
  std::wstring metadata = path + L".info";
  if (!fileSystem->IsFile(metadata)) {
    metadata = ChangeFileExtension(path, L".info");
    if (!fileSystem->IsFile(metadata)) {
      Close();
      return false;
    }
  }
  return Open(fileSystem, path, metadata, flags);
}

bool CRawImagerFile::Open(IFileSystem* fileSystem, const std::wstring& dataPath, const std::wstring& metadataPath,
                          uint32_t flags)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  m_dataPath = dataPath;
  m_metadataPath = metadataPath;
  m_fileSystem = fileSystem;
  m_dataFile = fileSystem->OpenFile(dataPath, kOpenRead);
  std::unique_ptr<IFile> metadata = fileSystem->OpenFile(metadataPath, kOpenRead);
  // The objects must be loaded before TakeDescription, which looks for the source description
  // among them. Close then undoes whatever was set up so far.
  if (m_dataFile == nullptr || metadata == nullptr || !AtsLoadReduceObjects(*metadata, m_objects, 0) ||
      !TakeDescription(flags)) {
    Close();
    return false;
  }
  // Needs the frame count and the empty map that TakeDescription has just made.
  ReadPresetMap(fileSystem, dataPath + L".psmap");
  std::lock_guard<std::mutex> lock(m_frameMutex);
  // False just for a recording without frames, which leaves the first preset at 0. If the first
  // frame does not tell its preset, UnknownPreset is stored.
  if (ResolvePreset(0))
    m_firstPreset = MapEntry(0);
  return true;
}

bool CRawImagerFile::Open(std::unique_ptr<IFile>& dataFile, std::unique_ptr<IFile>& metadataFile, uint32_t flags)
{
  Close();
  if (dataFile == nullptr || metadataFile == nullptr)
    return false;
  // The metadata file is merely read and stays with the caller. With no paths given, no preset map
  // is looked for in this form.
  if (!AtsLoadReduceObjects(*metadataFile, m_objects, 0)) {
    Close();
    return false;
  }
  // Taken over before TakeDescription, which needs its size to count the frames.
  m_dataFile = std::move(dataFile);
  if (!TakeDescription(flags)) {
    // The caller keeps its file when the recording cannot be opened.
    dataFile = std::move(m_dataFile);
    Close();
    return false;
  }
  std::lock_guard<std::mutex> lock(m_frameMutex);
  if (ResolvePreset(0))
    m_firstPreset = MapEntry(0);
  return true;
}

bool CRawImagerFile::TakeDescription(uint32_t flags)
{
  // Turns the source description into the layout used for reading. Returns false for a format
  // without a filter, an empty image or sizes that do not fit together; both callers then close.
  auto source = reduce::GetSourceInfoForStream(m_objects, 0, false);
  if (source == nullptr)
    return false;
  m_filter = reduce::CFilterFactory::GetInstance().CreateForFormat(source->pixelFormat);
  const int32_t bytesPerPixel = GetPixelFormatBytesPerPixel(source->pixelFormat);
  if (m_filter == nullptr || bytesPerPixel <= 0 || source->width == 0 || source->height == 0)
    return false;
  for (std::size_t i = 0; i < kPresetCount; ++i)
    m_presetMask[i] = source->presets[i].enabled;
  m_elementType = source->pixelType;
  m_pixelFormat = source->pixelFormat;
  m_unit = source->unit;
  m_tempType = source->tempType;
  m_width = source->width;
  m_height = source->height;
  m_rawWidth = source->frameWidth;
  m_rawHeight = source->frameHeight;
  // The cast makes the whole product 64 bits wide. The stored frame size can differ from the image
  // size, so it is taken from frameWidth and frameHeight: 2 bytes x 640 x 513 gives 656640.
  m_frameSize = uint64_t(bytesPerPixel) * source->frameWidth * source->frameHeight;
  m_blockSize = uint64_t(bytesPerPixel) * source->superframeWidth * source->superframeHeight;
  // 0 stands for frames lying one after another; OpenPlainFrames forces this even if the
  // description names superframes.
  m_framesPerBlock = (flags & OpenPlainFrames) != 0 ? 0 : source->framesPerSuperframe;
  if (m_frameSize == 0)
    return false;
  // A block may be larger than its frames together, but not smaller.
  if (m_framesPerBlock != 0 && (m_blockSize == 0 || m_blockSize < m_frameSize * m_framesPerBlock))
    return false;
  const uint64_t size = m_dataFile->GetSize();
  // An incomplete frame or block at the end is not counted. 1000 bytes with frames of 300 give 3
  // frames; 3000 bytes with blocks of 1300 holding 4 frames each give 2 blocks, so 8 frames.
  const uint64_t frames = m_framesPerBlock == 0 ? size / m_frameSize : size / m_blockSize * m_framesPerBlock;
  if (frames >= UINT32_MAX)
    return false;
  m_frameCount = static_cast<uint32_t>(frames);
  m_superframe = source->superframeStream;
  m_split = source->splitStream;
  m_loadedFrame = m_loadedBlock = -1;
  m_presetMap = std::make_unique<TPersistedArray<uint8_t>>();
  return m_presetMap->IsValid();
}

void CRawImagerFile::ReadPresetMap(IFileSystem* fileSystem, const std::wstring& path)
{
  if (!fileSystem->IsFile(path))
    return;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenRead);
  // A map of another length says nothing reliable: every preset is learned again.
  if (file == nullptr || file->GetSize() != m_frameCount)
    return;
  // 100000 frames are read as 65536 and then 34464 bytes. For an empty recording the buffer is
  // empty and the loop does not run.
  std::vector<uint8_t> chunk(std::min<uint64_t>(kMapChunk, m_frameCount));
  for (uint32_t done = 0; done < m_frameCount;) {
    const uint32_t count = std::min<uint32_t>(kMapChunk, m_frameCount - done);
    if (!file->ReadBytes(chunk.data(), count)) {
      // A partly read map is dropped as a whole, so the presets are taken from the frames instead.
      m_presetMap->Clear();
      return;
    }
    // The file holds one byte per frame with the preset counted from 0; SetMapEntry turns values
    // of 8 and more into unknown.
    for (uint32_t i = 0; i < count; ++i)
      SetMapEntry(done + i, chunk[i]);
    done += count;
  }
}

uint8_t CRawImagerFile::MapEntry(uint32_t frame)
{
  const uint8_t* entry =
      m_presetMap != nullptr && frame < m_presetMap->GetCount() ? m_presetMap->AtBytes(frame) : nullptr;
  // Entries are stored one higher so that 0 can mean unknown: preset 3 is kept as 4.
  return entry != nullptr && *entry != 0 ? static_cast<uint8_t>(*entry - 1) : UnknownPreset;
}

void CRawImagerFile::SetMapEntry(uint32_t frame, uint8_t preset)
{
  if (uint8_t* entry = m_presetMap != nullptr ? m_presetMap->AtBytes(frame) : nullptr)
    *entry = preset < kPresetCount ? static_cast<uint8_t>(preset + 1) : 0;
}

bool CRawImagerFile::ReadAt(uint64_t position, uint8_t* data, uint64_t count)
{
  // Moves the position of the shared data file, so two reads must not overlap; LoadFrame's callers
  // see to that with m_frameMutex.
  return m_dataFile->SeekTo(static_cast<int64_t>(position)) == static_cast<int64_t>(position) &&
         m_dataFile->ReadLargeBlock(data, count);
}

bool CRawImagerFile::LoadFrame(uint32_t frame)
{
  // Leaves the raw bytes of the frame in m_frame. The caller must hold m_frameMutex for as long as
  // it uses them.
  if (m_dataFile == nullptr || frame >= m_frameCount)
    return false;
  if (m_loadedFrame == frame)
    return true;
  // Marked empty before the buffer is touched, so that a failed read cannot pass for a loaded
  // frame on the next call.
  m_loadedFrame = -1;
  // Both sizes are at most the data file's size once a frame exists.
  m_frame.resize(m_frameSize);
  if (m_framesPerBlock == 0) {
    if (!ReadAt(uint64_t{frame} * m_frameSize, m_frame.data(), m_frameSize))
      return false;
  } else {
    // With 4 frames per block, frame 10 is number 2 of block 2.
    const uint32_t block = frame / m_framesPerBlock;
    // Neighbouring frames usually share a block, which is then read from the file once and cut up
    // for each of them.
    if (m_loadedBlock != block) {
      m_loadedBlock = -1;
      m_block.resize(m_blockSize);
      if (!ReadAt(uint64_t{block} * m_blockSize, m_block.data(), m_blockSize))
        return false;
      m_loadedBlock = block;
      ++m_blockLoads;
    }
    if (!m_filter->ExtractSubframe(ByteSpan(m_block.data(), m_blockSize), m_pixelFormat, m_rawWidth, m_rawHeight,
                                   m_framesPerBlock, static_cast<uint16_t>(frame % m_framesPerBlock),
                                   ByteSpan(m_frame.data(), m_frameSize)))
      return false;
  }
  m_loadedFrame = frame;
  return true;
}

bool CRawImagerFile::ResolvePreset(uint32_t frame)
{
  if (frame >= m_frameCount)
    return false;
  // A known preset saves loading the frame.
  if (MapEntry(frame) != UnknownPreset)
    return true;
  uint8_t preset = 0;
  if (LoadFrame(frame) &&
      m_filter->GetPreset(ByteSpan(m_frame.data(), m_frameSize), m_pixelFormat, m_width, m_height, preset))
    SetMapEntry(frame, preset);
  // True even if the frame could not be loaded or told no preset: the entry then stays unknown,
  // and callers have to look at MapEntry. A later call tries again.
  return true;
}

uint32_t CRawImagerFile::GetStreamPreset()
{
  return m_firstPreset;
}

uint32_t CRawImagerFile::GetPresetOfFrame(uint32_t frame)
{
  std::lock_guard<std::mutex> lock(m_frameMutex);
  // A frame past the end gives 0, whereas an existing frame whose preset cannot be found gives
  // UnknownPreset.
  if (frame >= m_frameCount)
    return 0;
  ResolvePreset(frame);
  return MapEntry(frame);
}

EElementType CRawImagerFile::GetPixelType()
{
  return m_elementType;
}

EUnit CRawImagerFile::GetUnit()
{
  return m_unit;
}

ETempType CRawImagerFile::GetTempType()
{
  return m_tempType;
}

uint16_t CRawImagerFile::GetWidth()
{
  return m_width;
}

uint16_t CRawImagerFile::GetHeight()
{
  return m_height;
}

uint32_t CRawImagerFile::GetFrameCount()
{
  return m_frameCount;
}

bool CRawImagerFile::IsSuperframeStream()
{
  return m_superframe;
}

bool CRawImagerFile::IsSplitSource()
{
  return m_split;
}

bool CRawImagerFile::GetPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr)
    return false;
  // Places beyond the eighth are set to false, so a longer mask is filled completely.
  for (std::size_t i = 0; i < count; ++i)
    mask[i] = i < kPresetCount && m_presetMask[i];
  return true;
}

bool CRawImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  std::lock_guard<std::mutex> lock(m_frameMutex);
  if (!LoadFrame(frame) || !m_filter->DecodeHeader(ByteSpan(m_frame.data(), m_frameSize), m_pixelFormat, m_width,
                                                   m_height, m_streamNumber, set, preset))
    return false;
  // The decoded preset replaces what the map held, including an entry that came from the side
  // file.
  SetMapEntry(frame, preset);
  return true;
}

bool CRawImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // Held through the decoding too, since the frame buffer and the map are shared with the other
  // readers.
  std::lock_guard<std::mutex> lock(m_frameMutex);
  if (!LoadFrame(frame))
    return false;
  // Filters may work on the bytes in place: the loaded frame stays as read.
  std::vector<uint8_t> copy(m_frame);
  if (!m_filter->Decode(ByteSpan(copy.data(), copy.size()), m_pixelFormat, m_width, m_height, m_streamNumber, image,
                        set, preset))
    return false;
  SetMapEntry(frame, preset);
  return true;
}

bool CRawImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  for (std::size_t i = 0; i < m_objects.GetCount(); ++i) {
    std::shared_ptr<reduce::IReduceObject> object = m_objects.At(i);
    if (object == nullptr)
      continue;
    // Removed first so that the recording's object takes the place of one with the same type and
    // preset that the caller already had.
    set.Remove(object->GetTypeId(), object->preset);
    set.Add(object);
  }
  return true;
}

bool CRawImagerFile::SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options)
{
  reduce::CReduceObjectSet set;
  if (m_dataFile == nullptr || !FillReduceObjects(set))
    return false;
  // The set is filled beforehand because the factory gets it to choose a writer; an empty writer
  // name is passed as null, meaning no particular one.
  std::shared_ptr<IImagerFile> writer = CImagerFileFactory::GetInstance().CreateWriter(
      fileSystem, path, set, 0, options.writerName.empty() ? nullptr : options.writerName.c_str());
  if (writer == nullptr)
    return false;
  // A writer that takes raw frames gets the stored bytes unchanged, any other gets decoded images.
  const bool copied = (writer->GetCapabilities() & CapabilityRawFrames) != 0 ? SaveRaw(*writer, options)
                                                                             : CopyFramesTo(*writer, set, options);
  // A stopped or failed copy releases the writer without completing it.
  if (!copied)
    return false;
  // The result comes from Finish, so it is kept across the Close that follows.
  const bool finished = writer->Finish();
  writer->Close();
  return finished;
}

bool CRawImagerFile::SaveRaw(IImagerFile& writer, SSaveAsOptions& options)
{
  IImagerFileStream* target = writer.GetStream(0);
  if (target == nullptr)
    return false;
  // Depends on the pixel format alone, so it is asked once and not for each frame.
  const bool cameraTime = m_filter->HasFrameTime(m_pixelFormat);
  const bool cameraCounter = m_filter->HasFrameId(m_pixelFormat);
  CCopySelection selection(options);
  std::vector<uint8_t> raw;
  return RunCopyLoop(options, m_frameCount, [&](uint32_t frame) {
    {
      // The lock covers the loading and the copy only; stamp and output work on the copy, so other
      // readers need not wait for the writer.
      std::lock_guard<std::mutex> lock(m_frameMutex);
      if (!LoadFrame(frame))
        return false;
      raw = m_frame;
    }
    uint8_t preset = 0;
    uint64_t counter = 0;
    CDateTime time;
    if (!m_filter->GetFrameStamp(ByteSpan(raw.data(), raw.size()), m_pixelFormat, m_width, m_height, preset, counter,
                                 time))
      return false;
    // A frame of a preset that is not selected is skipped, which counts as success and lets the
    // copy go on.
    if (!selection.Take(preset))
      return true;
    FrameInfo info;
    info.time = time;
    info.pcTimestamp = time.ToFileTime();
    // Camera time and counter are passed on just for formats that carry them; otherwise these
    // fields stay at their defaults, while time and pcTimestamp are set in any case.
    if (cameraTime)
      info.cameraTime = time;
    if (cameraCounter)
      info.cameraFrameCounter = counter;
    return target->WriteRawFrame(raw.data(), raw.size(), preset, info);
  });
}

} // namespace qor::file
