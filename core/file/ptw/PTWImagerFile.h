#pragma once

#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ptw/PTWFormat.h"
#include "core/file/ptw/PTWWriter.h"
#include "core/io/PersistedArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::reduce {
class CSourceInfoReduceObject;
}

namespace qor::file {

class CImagerFileFactory;

// A PTW recording (registration name "PTW", writer extension ".ptw"): one
// object that is both the recording and its only stream of uint16 counts.
//
// Reading: a single file of several presets, a set of up to four files of one
// preset each (opened with OpenWithSiblings from any member's name), or a
// legacy file. Single files deliver 14-bit counts (the two bits above are
// cleared); sets and legacy files deliver the stored values. The recording's
// frame order is that of the file, or, in a set, a merge of the members by
// frame counter. Where one member holds every frame, frame k is its frame k
// and its preset comes from that frame alone. Otherwise the preset of every
// frame is found lazily and kept in a frame map on a temporary file, so that
// its memory does not grow with the recording. Every size, count and offset of the headers is checked against
// the file before it is used, and every read is checked: a short header or
// pixel read fails the read.
//
// Writing: see CPTWWriter. The recording's metadata objects come from the
// headers (FillReduceObjects); the field of view and the display settings
// are kept in the side files (SaveReduceObject, RemoveReduceObject).
//
// One thread at a time.
class CPTWImagerFile : public IImagerFile, public IImagerFileStream
{
public:
  static constexpr const char* FormatName = "PTW";

  using SMainHeader = SPtwMainHeader;
  using SPresetRecord = SPtwPresetRecord;
  using SFrameHeader = SPtwFrameHeader;
  using SCalibrationBlock = SPtwCalibration;
  // One frame of the recording: its preset and its index in its member file.
  struct SPresetInfo
  {
    uint8_t preset = 0;
    uint8_t reserved[3] = {};
    uint32_t indexInFile = 0;
  };

  // The preset of a frame beyond the recording's end.
  static constexpr uint32_t NoFrame = 0xFFFFFFFF;
  static constexpr int MemberCount = 4;

  CPTWImagerFile();
  ~CPTWImagerFile() override;
  CPTWImagerFile(const CPTWImagerFile&) = delete;
  CPTWImagerFile& operator=(const CPTWImagerFile&) = delete;

  // Registers the format with its probes, writer callbacks and file-set
  // collector.
  static bool RegisterFormat(CImagerFileFactory& factory);

  // Registration callbacks.
  static IImagerFile* CreateInstance();
  // Deletes an object of this class; does nothing for any other.
  static void DestroyInstance(IImagerFile* file);
  // The first five bytes are one of the signatures.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);
  static int32_t GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  static std::wstring GetWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);
  // The members of the set (with OpenWithSiblings and a member's name) or
  // the path alone, each only when it probes as PTW, then the ".inc" file
  // when it exists. True when the last member that exists probes as PTW.
  static bool CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                             uint32_t flags);

  // ---- IImagerFile ----
  const char* GetTypeName() override;
  // The opened (or created) path.
  std::wstring GetFileName() override;
  // The path of member 0 to 3 (empty for an absent one).
  std::wstring GetMemberFileName(int member) const;
  // Opens a bare file, taken over on success: no set, no side files.
  bool Open(std::unique_ptr<IFile>& file, uint32_t flags) override;
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  uint16_t GetStreamNumber() override;
  void SetStreamNumber(uint16_t number) override;
  // Member 0's file (the file being written while writing).
  IFile* GetFile() override;
  void Close() override;
  // Finishes a recording being written (which closes its file, so nothing is
  // handed back for it), else hands member 0's file over; then closes.
  std::unique_ptr<IFile> DetachFile() override;
  IImagerFileStream* GetStream(uint16_t index) override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags) override;
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  // Names the finished files base + ".ptw" and base + ".inc"; true.
  bool SetTargetPath(const std::wstring& basePath, bool singleImage) override;
  // The field of view into ".inc" and the display settings into ".obxset";
  // only with a file system.
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;
  bool CanSaveReduceObject(const SGuid& typeId) override;
  // The field of view: its two tags leave ".inc" (the file and its other
  // tags stay); the display settings: ".obxset" is deleted.
  bool RemoveReduceObject(uint16_t stream, const SGuid& typeId, int32_t preset) override;
  bool Finish() override;

  // ---- IImagerFileStream ----
  // The member that was opened by name (0 for a single file).
  uint32_t GetStreamPreset() override;
  // NoFrame beyond the last frame.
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
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;

private:
  struct SMember
  {
    std::wstring path;
    std::unique_ptr<IFile> file;
    SPtwMainHeader header;
    SPtwGeometry geometry;
    SPtwFrameHeader frameHeader;
    int64_t bufferedFrame = -1;
    uint32_t cursor = 0; // next frame of the member not yet in the frame map
  };

  // Reads and checks a member's headers (and, for a single file, its preset
  // records); false when the file is not a readable PTW file.
  bool ReadMember(SMember& member);
  bool ReadPresetRecords(SMember& member);
  bool CreateFrameMap();
  // Frame `index` of a member's file into its frame-header buffer.
  bool ReadMemberFrameHeader(int member, uint32_t index);
  // Makes the frame map cover frames up to `frame`; false when it cannot.
  bool ExtendFrameMap(uint32_t frame);
  // The member that holds every frame (a single or legacy file, or a set
  // with one member present); -1 when frames come from several members.
  int FindSoleMember() const;
  // The member and index in it of a recording frame; false beyond the end.
  bool LocateFrame(uint32_t frame, uint8_t& preset, int& member, uint32_t& indexInFile);
  // The per-frame objects of a frame whose header was just read.
  void FillFrameObjects(int member, uint8_t preset, reduce::CReduceObjectSet& set, bool always);
  // The calibration block that applies to a frame of the preset in the
  // member, with whether it came from a preset record; null when none does.
  const SPtwCalibration* FindCalibration(int member, uint8_t preset, bool& fromRecord, SPtwCalibration& storage) const;
  void FillRanges(reduce::CReduceObjectSet& set, reduce::CSourceInfoReduceObject& source, bool& calibrated,
                  bool& failed);

  std::array<SMember, MemberCount> m_members;
  std::wstring m_openedPath;
  std::wstring m_incPath;
  IFileSystem* m_fileSystem = nullptr;
  bool m_multiPreset = false;
  bool m_singleFile = false;
  uint8_t m_presetCount = 0;
  std::array<SPtwPresetRecord, 8> m_records;
  bool m_recordsPresent = false;
  int m_openedMember = 0;
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  std::array<uint32_t, 8> m_frameCounters{};
  uint32_t m_totalFrames = 0;
  std::unique_ptr<TPersistedArray<SPresetInfo>> m_frameMap;
  int m_soleMember = -1;
  uint16_t m_streamNumber = 0;
  CPTWWriter m_writer;
};

} // namespace qor::file
