#pragma once

#include "core/calibration/VemkFile.h"
#include "core/file/SimpleImagerFile.h"
#include "core/file/seq/IndexFile.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/file/seq/ZffWriter.h"
#include "core/reduce/GpsRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class CAtomicFileWriter;
}

namespace qor::file {
class CZFFBlockEditor;
}

namespace qor::reduce {
class CCorrectionReduceObject;
class CFOVReduceObject;
class CFusionReduceObject;
class CWorkspaceReduceObject;
} // namespace qor::reduce

namespace qor::file {

class CImagerFileFactory;

// SEQ-ZFF recordings (registration name "SEQ-ZFF"; ".seq" sequences and
// ".img" single images): one stream of 16-bit detector counts, the object
// being both the recording and its stream.
//
// Opening walks the chain of frame blocks (ZffLayout.h) and keeps a frame
// table of their positions and lengths. A damaged block is stepped over once
// by assuming the previous block's length; two in a row, or bytes that are
// no frame block, end the chain. Blocks whose image size differs from the
// first block's are left out. Every read makes one block current, reads from
// it and closes it again; nothing is ever written back while reading.
//
// Frames: raw samples (optionally stored at half resolution), a 16-bit grey
// PNG (full or half size) or a JPEG-LS stream, byte-swapped after decoding
// when the block's camera record is big-endian.
//
// Writing (ZffWriter.h): Create writes the first block's head, WriteFrame
// appends one frame block per frame, Finish (or Close) stores a pending
// workspace in the last block, cuts off what a failed frame write left and
// renames the file to the target path on the file system that created it.
// Created by path on the disk, the recording replaces an existing file only
// when it is finished.
//
// Metadata edits change the file in place through CZFFBlockEditor: the
// correction maps and the field of view in the first block, the workspace
// in the last one; the frame table follows every change, so frames read on
// without reopening. A recording opened read-only by path is reopened for
// writing for the edit and read-only again afterwards.
class CSEQZFFImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "SEQ-ZFF";
  // The largest image a first block may describe.
  static constexpr uint32_t MaxWidth = 2048;
  static constexpr uint32_t MaxHeight = 1536;

  // One frame block: its position in the recording and its length.
  struct SFrameSpan
  {
    uint64_t offset = 0;
    uint64_t length = 0;

    friend bool operator==(const SFrameSpan&, const SFrameSpan&) = default;
  };

  CSEQZFFImagerFile();
  ~CSEQZFFImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // The first frame block is a ZFF index file holding a camera record
  // (entry 32) and a pixel entry (entry 1).
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);
  static int32_t GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  static std::wstring GetWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);

  const char* GetTypeName() override;
  // Takes the file only when it succeeds. Fails for a first block that is
  // no frame block, a block without camera record or pixel entry, a first
  // image that is empty or larger than 2048 x 1536, or no frame at all.
  // Flags are not used.
  bool Open(std::unique_ptr<IFile>& file, uint32_t flags) override;
  // The path opened for reading, then as above.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  IFile* GetFile() override;
  // Releases the file, the frame table and the user calibration; width,
  // height, frame count and file name keep their values.
  void Close() override;
  std::unique_ptr<IFile> DetachFile() override;
  // The recording's metadata from the first frame's camera record and the
  // first and last frame blocks. False when frame 0's record or the first or
  // last block cannot be read; objects filled before stay. Correction maps
  // that do not all read leave no correction object; without a stored
  // workspace, one is built from the last block's measurement objects.
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;

  EElementType GetPixelType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  // The frame's record into the frame information, factory calibration,
  // object parameters and camera information of the stream; preset 0.
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  // As ReadFrameHeader, and the samples into a packed UInt16 view of the
  // stream's size (2-byte aligned), and the frame's visible image into the
  // stream's visual-pixel-data object. False for another view, a frame that
  // cannot be selected, or samples that cannot be decoded.
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  // Writing. Create validates the whole set before it touches the target;
  // on an open file the file is taken only on success. By path, a name
  // ending in "-PS" and a digit loses that suffix, and the shortened name
  // must not exist yet.
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags) override;
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  // A packed UInt16 view of the recording's size with the frame information
  // of `preset` and the camera information in the set. A failed write
  // leaves the frame count and the next frame's position as they were.
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;
  // The base path with ".img" (single image) or ".seq"; renamed at Finish.
  bool SetTargetPath(const std::wstring& basePath, bool singleImage) override;
  // False when a part of the recording did not reach the file, no frame was
  // written, or the rename failed.
  bool Finish() override;

  // Metadata edits: correction maps (preset 0), field of view, workspace.
  bool CanSaveReduceObject(const SGuid& typeId) override;
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;
  bool RemoveReduceObject(uint16_t stream, const SGuid& typeId, int32_t preset) override;

  const std::vector<SFrameSpan>& GetFrameTable() const { return m_frames; }
  // Read from the first block at opening.
  const CVemkFile& GetUserCalibration() const { return m_userCalibration; }
  const reduce::SGpsRecord& GetPositionRecord() const { return m_position; }

private:
  struct SFrameObjects;
  class CWriteAccess;

  // The stream written or read: the replacement file while one is written.
  IFile* HeldFile() const;
  bool StartWriting(IFile& file, SZffWriteSetup& setup);
  bool FinishWriting();
  // Follows a change of the first block's length, or the last block's new
  // length.
  void FollowFirstBlock(int64_t delta);
  void FollowLastBlock(uint64_t length);
  // Loads the first (or last) block, lets `change` edit it and follows its
  // new length in the frame table; the last block also ends the file.
  bool EditBlock(bool first, const std::function<bool(IFile&, CZFFBlockEditor&)>& change);
  bool SaveCorrection(const reduce::CCorrectionReduceObject& correction);
  bool SaveFieldOfView(const reduce::CFOVReduceObject& fov);
  bool SaveWorkspace(const reduce::CWorkspaceReduceObject& workspace);
  bool RemoveCorrection();
  bool RemoveFieldOfView();
  bool RemoveWorkspace();

  bool OpenChain(IFile& file);
  std::shared_ptr<IFile> ShareFile() const;
  bool SelectFrame(uint32_t index);
  void FinishFrame();
  bool ReadCameraRecord(uint32_t index);
  bool TakeFrameObjects(reduce::CReduceObjectSet& set, SFrameObjects& objects);
  void FillCameraObjects(const SFrameObjects& objects);
  void FillFrameHeader(const SFrameObjects& objects);
  bool DecodePixels(uint16_t* samples);
  bool DecodePng(uint16_t* samples);
  bool DecodeJpegLs(uint16_t* samples);
  bool DecodeRaw(uint16_t* samples);
  void ReadVisualImage(reduce::CReduceObjectSet& set);
  void FillSourceInfo(reduce::CReduceObjectSet& set);
  // The fusion object of the stream, else that of stream 0 (created there
  // when asked).
  std::shared_ptr<reduce::CFusionReduceObject> FindFusion(reduce::CReduceObjectSet& set, bool create) const;
  void FillFusion(reduce::CReduceObjectSet& set);
  void FillCorrection(reduce::CReduceObjectSet& set);
  void FillFieldOfView(reduce::CReduceObjectSet& set);
  void FillUserCalibration(reduce::CReduceObjectSet& set);
  void FillWorkspace(reduce::CReduceObjectSet& set);

  std::unique_ptr<IFile> m_file;
  bool m_openedByPath = false;
  IFileSystem* m_fileSystem = nullptr;
  // 16 while open for reading, 32 while writing.
  uint32_t m_mode = 0;
  // Writing: the replacement of a disk file, where the next frame block
  // starts, what the recording keeps for its end, the rename target.
  std::unique_ptr<CAtomicFileWriter> m_replacement;
  uint64_t m_writePosition = 0;
  SZffWriteSetup m_setup;
  std::wstring m_targetPath;
  bool m_writeFailed = false;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_frameCount = 0;
  std::vector<SFrameSpan> m_frames;

  // The current frame block and its entries.
  CZFFFile m_block;
  int64_t m_currentFrame = -1;
  SIndexEntry* m_pixelEntry = nullptr;
  SIndexEntry* m_recordEntry = nullptr;
  SIndexEntry* m_visualEntry = nullptr;
  SIndexEntry* m_fusionEntry = nullptr;

  // The camera record of one frame.
  SCameraRecord m_record;
  int64_t m_recordFrame = -1;
  bool m_bigEndian = false;

  CVemkFile m_userCalibration;
  reduce::SGpsRecord m_position;
  std::vector<uint8_t> m_jpegLsInput;
};

} // namespace qor::file
