#pragma once

// A calibration or correction pack: one user calibration and up to eight
// correction sets, one per preset, in one zip archive: "cal.cal" (the
// calibration's binary form) and "ps<N>.scg", "ps<N>.sco", "ps<N>.sbp" (the
// maps of preset N).

#include "core/calibration/NucCorrectionSet.h"
#include "core/calibration/VemkFile.h"

#include <array>
#include <string>

namespace qor {

class IFile;
class IFileSystem;

class CCorrectionPack
{
public:
  static constexpr std::size_t kPresets = 8;
  static constexpr const char* CalibrationMember = "cal.cal";

  CCorrectionPack() = default;

  // With create, marks the calibration present; null when it is not.
  CVemkFile* GetCalibration(bool create);
  // With create, marks the preset present; null for a preset of 8 or more
  // and for one that is not present.
  CNucCorrectionSet* GetCorrectionSet(std::size_t preset, bool create);

  // Empties the pack, then reads a plain calibration file as the calibration
  // alone, or else the archive's members. Each set takes its preset from its
  // place. False for an unreadable calibration or set (those before stay),
  // and for an archive that is refused.
  bool Read(IFile& file);
  bool Load(IFileSystem& fileSystem, const std::wstring& path);
  // The archive of what is present; false at any failed write.
  bool Write(IFile& file);
  // The archive created (or replaced as a whole on the disks) at the path.
  bool Save(IFileSystem& fileSystem, const std::wstring& path);

  // The member names of a preset's maps.
  static std::string MemberName(std::size_t preset, const char* extension);

private:
  void Clear();

  bool m_hasCalibration = false;
  std::array<bool, kPresets> m_presetPresent{};
  CVemkFile m_calibration;
  std::array<CNucCorrectionSet, kPresets> m_sets;
};

// Whether the archive at the path holds "cal.cal" or a preset map member.
bool IsCorrectionPackFile(IFileSystem& fileSystem, const std::wstring& path);

} // namespace qor
