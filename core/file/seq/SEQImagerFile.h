#pragma once

#include "core/calibration/VemkFile.h"
#include "core/file/SimpleImagerFile.h"
#include "core/file/seq/IdgLayout.h"
#include "core/file/seq/IndexFile.h"
#include "core/io/PersistedArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class CAtomicFileWriter;
}

namespace qor::reduce {
class COstrelFactoryCalReduceObject;
class CSourceInfoReduceObject;
} // namespace qor::reduce

namespace qor::file {

class CImagerFileFactory;

// SEQ-IDG recordings (registration name "SEQ-IDG"; layout in IdgLayout.h):
// one AFF index file per preset, opened alone or, with OpenWithSiblings and
// a name ending in "-PS0" to "-PS3", as the whole set. The frames of every
// preset present form one sequence ordered by the frame counters of their
// headers (the lower preset first on equal counters); the order is found
// lazily, as far as the highest frame asked for.
//
// Reading treats the files as hostile: the image is at most 4096 x 4096,
// each frame must fit its entry's object size, and the frame count is what
// the entry's bytes hold.
//
// Writing creates one file, or one per present preset of a sequencing
// source, with the header and index block, the preset-info record, the
// user calibration and the correction maps at once; frames are appended,
// and Finish (or Close) patches each file's frame count and renames it to
// its target on the file system that created it.
class CSEQImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "SEQ-IDG";

  // One frame of the sequence: its preset and its index in that preset's file.
  struct SPresetInfo
  {
    uint8_t preset = 0;
    int32_t index = 0;
  };

  CSEQImagerFile();
  ~CSEQImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // An AFF index with a frames entry (5, subtype 3, version 100 or above).
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);
  // With OpenWithSiblings and a "-PS?.seq" name the present files of the
  // set; else the path. False when a present file is not a recording.
  static bool CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                             uint32_t flags);
  static int32_t GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  static std::wstring GetWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);

  const char* GetTypeName() override;
  // The name of preset file 0 to 3 ("No File" when unused).
  std::wstring GetPresetFileName(std::size_t preset) const;
  bool Open(std::unique_ptr<IFile>& file, uint32_t flags) override;
  // Fails when the named file is not among the files of the set, or any
  // present file is no recording of the same image size.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  IFile* GetFile() override;
  void Close() override;
  std::unique_ptr<IFile> DetachFile() override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  bool CanSaveReduceObject(const SGuid& typeId) override;
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;

  // Writing. Inputs are checked before any file is touched; by path, no file
  // that exists is overwritten.
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags) override;
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  bool SetTargetPath(const std::wstring& basePath, bool singleImage) override;
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;
  // Patches the frame counts and renames; false when a write or rename failed.
  bool Finish() override;

  uint32_t GetStreamPreset() override;
  uint32_t GetPresetOfFrame(uint32_t frame) override;
  EElementType GetPixelType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool IsSuperframeStream() override;
  bool IsSplitSource() override;
  bool GetPresetMask(bool* mask, std::size_t count) override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  // The current preset: the one whose file was named; -3 before an open.
  int32_t GetCurrentPreset() const { return m_currentPreset; }

private:
  struct SPreset
  {
    CAFFFile index;
    SIndexEntry* frames = nullptr;
    SIndexEntry* info = nullptr;
    SIdgHeader header;
    std::wstring name = kNoFileName;
    std::wstring target;
    // The file written: a stream of its own, or the replacement of a disk
    // file (committed when the recording is finished).
    std::unique_ptr<IFile> writer;
    std::unique_ptr<CAtomicFileWriter> replacement;
    uint64_t countWordPosition = 0;
    // Where the next frame of the writer file goes.
    uint64_t writeEnd = 0;
    uint32_t frameCount = 0;
    uint32_t cursor = 0;
    SIdgPresetInfo info64 = SIdgPresetInfo::Cleared();
    CVemkFile calibration;
    SIdgHeader writeTemplate;
  };

  bool OpenPreset(std::size_t preset, bool first);
  bool ReadPresetHeader(SIdgHeader& header, uint32_t frame, std::size_t preset);
  bool ExtendFrameOrder(uint32_t frame);
  bool LocateFrame(uint32_t frame, std::size_t& preset, uint32_t& index);
  void FillFrameObjects(reduce::CReduceObjectSet& set, std::size_t preset, bool withHeaderWords);
  void FillCameraWords(std::size_t preset, uint32_t index, uint16_t* words, uint32_t count);
  void MergeCalibrations();
  bool FinishWrittenFiles();
  // The head of preset file `preset` (index block and payloads) and its
  // frame-header template; false when a payload cannot be made.
  bool PreparePreset(std::size_t preset, const reduce::CReduceObjectSet& set, std::vector<uint8_t>& head);
  // Checks the set and starts a new recording from its source description
  // (closing what was open); null, nothing changed, when it cannot be written.
  std::shared_ptr<const reduce::CSourceInfoReduceObject> PrepareCreate(const reduce::CReduceObjectSet& set);
  IFile* FirstWriter();
  // The stream a preset's file is written through, or null.
  static IFile* WriterOf(SPreset& slot);

  std::array<SPreset, kIdgPresetCount> m_presets;
  std::unique_ptr<TPersistedArray<SPresetInfo>> m_order;
  IFileSystem* m_fileSystem = nullptr;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  int32_t m_currentPreset = -3;
  bool m_set = false;
  bool m_writing = false;
  bool m_writeFailed = false;
  CVemkFile m_merged;
  std::vector<uint16_t> m_cameraRow;
};

} // namespace qor::file
