#pragma once

#include "core/base/Guid.h"
#include "core/convert/Unit.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/io/PersistedArray.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ReduceObjectSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qor::reduce {
class IFilter;
}

namespace qor::file {

// A recording of undecoded camera frames (read only; not a registered
// format, reached through the registry's OpenRaw or its own Open):
// - the data file: frames of frame size bytes back to back, or blocks of
//   block size bytes each holding frames-per-block frames;
// - the metadata file (data name + ".info", else the data name with its
//   extension replaced by ".info"): reduce-object chunks holding at least a
//   source description;
// - optionally data name + ".psmap": one byte per frame, the frame's preset
//   (0 to 7; anything else is not known yet).
// Frames are decoded by the filter of the source description's pixel format.
//
// The ".psmap" file is only read: presets learned while reading stay in the
// object's temporary map, so opening or reading never rewrites a file beside
// the recording. A map of another length than the frame count is ignored.
//
// The source description is hostile: bytes per pixel must be known, frame
// size, and in block mode block size and frames per block, non-zero, a block
// must hold its frames, and the frame count must stay below 2^32. Buffers are
// allocated only when a frame is read, and never larger than the data file.
class CRawImagerFile : public IImagerFile, public IImagerFileStream
{
public:
  static constexpr const char* FormatName = "Raw";
  // Open flag: read a block recording as plain frames.
  static constexpr uint32_t OpenPlainFrames = 0x1000;
  // A preset the map does not know yet.
  static constexpr uint8_t UnknownPreset = 255;

  CRawImagerFile();
  ~CRawImagerFile() override;

  using IImagerFile::Open;
  using IImagerFile::SaveAs;

  const char* GetTypeName() override;
  // The data path.
  std::wstring GetFileName() override;
  uint32_t GetCapabilities() override;
  // The metadata file beside the data file (see above).
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  // The data file is taken over, the metadata file only read; no preset map.
  bool Open(std::unique_ptr<IFile>& dataFile, std::unique_ptr<IFile>& metadataFile, uint32_t flags);
  bool Open(IFileSystem* fileSystem, const std::wstring& dataPath, const std::wstring& metadataPath, uint32_t flags);
  uint16_t GetStreamNumber() override;
  // Moves every held object by the difference to the new number.
  void SetStreamNumber(uint16_t number) override;
  void Close() override;
  IImagerFileStream* GetStream(uint16_t index) override;
  // Replaces the caller's objects of the same type and preset (stream 0) by
  // the held ones, shared.
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  // Into a writer by path: undecoded when the writer takes raw frames,
  // else through the generic frame copy.
  bool SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options) override;

  // The raw frame into the frame buffer (the caller holds the lock).
  bool LoadFrame(uint32_t frame);
  // Makes sure the map knows the frame's preset (the caller holds the lock).
  bool ResolvePreset(uint32_t frame);

  uint32_t GetStreamPreset() override;
  uint32_t GetPresetOfFrame(uint32_t frame) override;
  EElementType GetPixelType() override;
  EUnit GetUnit() override;
  ETempType GetTempType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool IsSuperframeStream() override;
  bool IsSplitSource() override;
  bool GetPresetMask(bool* mask, std::size_t count) override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  uint64_t GetFrameSize() const { return m_frameSize; }
  uint16_t GetFramesPerBlock() const { return m_framesPerBlock; }
  // Blocks read from the data file since opening.
  uint64_t GetBlockLoads() const { return m_blockLoads; }

private:
  // Steps 4 to 6 of both opening forms: the source description, the filter,
  // sizes and counts.
  bool TakeDescription(uint32_t flags);
  void ReadPresetMap(IFileSystem* fileSystem, const std::wstring& path);
  uint8_t MapEntry(uint32_t frame);
  void SetMapEntry(uint32_t frame, uint8_t preset);
  bool ReadAt(uint64_t position, uint8_t* data, uint64_t count);
  bool SaveRaw(IImagerFile& writer, SSaveAsOptions& options);

  std::shared_ptr<reduce::IFilter> m_filter;
  reduce::CReduceObjectSet m_objects;
  std::array<bool, 8> m_presetMask{};
  EElementType m_elementType = EElementType::none;
  EUnit m_unit = UnitNone;
  ETempType m_tempType = ETempType::Error;
  SGuid m_pixelFormat{};
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  uint16_t m_rawWidth = 0;
  uint16_t m_rawHeight = 0;
  uint32_t m_firstPreset = 0;
  uint32_t m_frameCount = 0;
  bool m_superframe = false;
  bool m_split = false;
  std::wstring m_dataPath;
  std::wstring m_metadataPath;
  IFileSystem* m_fileSystem = nullptr;
  // Entry = preset + 1; 0 (what records never written read as) = not known.
  // Made at opening, on a temporary file.
  std::unique_ptr<TPersistedArray<uint8_t>> m_presetMap;
  std::mutex m_frameMutex;
  std::unique_ptr<IFile> m_dataFile;
  uint64_t m_frameSize = 0;
  uint64_t m_blockSize = 0;
  uint16_t m_framesPerBlock = 0;
  std::vector<uint8_t> m_frame;
  int64_t m_loadedFrame = -1;
  std::vector<uint8_t> m_block;
  int64_t m_loadedBlock = -1;
  uint64_t m_blockLoads = 0;
  uint16_t m_streamNumber = 0;
};

} // namespace qor::file
