#pragma once

#include "core/file/SimpleImagerFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::file {

class CImagerFileFactory;

// The natural order of file names: runs of ASCII digits compare by their
// numeric value (of any length, without converting them to machine
// integers; leading zeros do not count), every other unit compares with ASCII
// letters folded to lower case. Negative when a goes first, 0 when the two
// are equal in this order, positive otherwise. So "frame2" < "frame10" and
// "A1" equals "a01".
int CompareNatural(std::wstring_view a, std::wstring_view b);

// A directory of single recordings shown as one recording (registration name
// "Folder"): every file that some registered reader opens is one frame, in
// natural name order; a frame is read by opening its file through the
// registry and taking that file's first frame. The directory may keep the
// recording's workspace settings in a side file: "folder.settings" (written
// by other tools) or "folder.obxset" (written by SaveReduceObject, preferred
// when present).
class CFolderImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "Folder";
  static constexpr const wchar_t* SettingsFileName = L"folder.settings";
  static constexpr const wchar_t* SavedSettingsFileName = L"folder.obxset";
  // Larger side files are not settings: they are not read.
  static constexpr uint64_t MaxSettingsSize = 16u << 20;

  CFolderImagerFile();
  ~CFolderImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // The path is a directory.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);

  const char* GetTypeName() override;
  // Lists the directory (afresh on every Open), keeps the files a reader
  // accepts in natural order and opens the first one.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  using IImagerFile::Open;
  // Releases the current file's reader and forgets the file list; the file
  // name stays.
  void Close() override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  // Writes the workspace object's text to "folder.obxset" as a whole; false
  // for other objects and when the file cannot be written completely.
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;
  bool CanSaveReduceObject(const SGuid& typeId) override;

  EElementType GetPixelType() override;
  EUnit GetUnit() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  // Opens the frame's file, which must match the first file's pixel type and
  // size, and reads its first frame (only its frame information when the
  // view's width, height or planes is 0). The frame-info object then carries
  // the frame index. The answer is the inner reader's.
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  // The frame files in frame order.
  const std::vector<std::wstring>& GetFiles() const { return m_files; }
  // The reader of the file read last (at Open: the first file).
  std::shared_ptr<IImagerFile> GetCurrentFile() const { return m_current; }

private:
  // The workspace text of a side file, when it is a file of sane size that
  // reads completely.
  bool ReadSettingsFile(const std::wstring& path, std::string& text);

  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_frameCount = 0;
  EElementType m_pixelType = EElementType::none;
  std::shared_ptr<IImagerFile> m_current;
  IFileSystem* m_fileSystem = nullptr;
  std::vector<std::wstring> m_files;
};

} // namespace qor::file
