/*
 * Moves a calibration and its preset correction sets between memory and a single file. Reading
 * unpacks the archive members into memory files, closes the archive and only then parses them, so
 * a refused archive leaves the pack empty. Writing runs the other way, from the parts marked
 * present to memory files to the archive. The presence flags link the two: the getters and the
 * parser set them, and they decide what is handed out and serialized.
 */
#include "core/calibration/CorrectionPack.h"

#include "core/calibration/FileAccess.h"
#include "core/calibration/ZipArchive.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <memory>
#include <vector>

namespace qor {

namespace {

// All the members of one pack together.
constexpr uint64_t kMaxPackBytes = uint64_t{1} << 30;
// The position here is also the index into each preset's three memory files, which go to
// LoadFromFiles and SaveToFiles in that same order. Reordering the list would feed maps to the
// wrong parameters.
constexpr std::array<const char*, 3> kMapExtensions = {".scg", ".sco", ".sbp"};

} // namespace

std::string CCorrectionPack::MemberName(std::size_t preset, const char* extension)
{
  return "ps" + std::to_string(preset) + extension;
}

void CCorrectionPack::Clear()
{
  m_hasCalibration = false;
  m_calibration.Clear();
  m_calibration.Reset();
  m_presetPresent.fill(false);
  for (CNucCorrectionSet& set : m_sets)
    set.Clear();
}

CVemkFile* CCorrectionPack::GetCalibration(bool create)
{
  if (create)
    m_hasCalibration = true;
  return m_hasCalibration ? &m_calibration : nullptr;
}

CNucCorrectionSet* CCorrectionPack::GetCorrectionSet(std::size_t preset, bool create)
{
  if (preset >= kPresets)
    return nullptr;
  if (create)
    m_presetPresent[preset] = true;
  return m_presetPresent[preset] ? &m_sets[preset] : nullptr;
}

bool CCorrectionPack::Read(IFile& file)
{
  Clear();
  if (CVemkFile::IsVemkFile(file)) {
    m_hasCalibration = m_calibration.Read(file, 0);
    return m_hasCalibration;
  }
  const ZipReader reader = OpenZipReader(&file, false);
  if (reader == nullptr)
    return false;
  CMemFile calibration;
  std::array<std::array<CMemFile, 3>, kPresets> maps;
  uint64_t budget = kMaxPackBytes;
  bool extracted = true;
  if (HasZipMember(reader, CalibrationMember))
    extracted = ExtractZipMember(reader, CalibrationMember, calibration, &budget);
  // Both loops test the flag, so the first failed extraction ends them and control still reaches
  // the close below.
  for (std::size_t n = 0; n < kPresets && extracted; ++n)
    for (std::size_t k = 0; k < kMapExtensions.size() && extracted; ++k)
      if (HasZipMember(reader, MemberName(n, kMapExtensions[k])))
        extracted = ExtractZipMember(reader, MemberName(n, kMapExtensions[k]), maps[n][k], &budget);
  CloseZipReader(reader);
  if (!extracted)
    return false;

  if (calibration.GetSize() > 0) {
    if (!m_calibration.Read(calibration, 0))
      return false;
    m_hasCalibration = true;
  }
  for (std::size_t n = 0; n < kPresets; ++n) {
    std::array<CMemFile, 3>& files = maps[n];
    // A preset counts as absent only when all three files are empty. With just "ps2.sco" filled,
    // set 2 is still loaded and gets empty files for the other two.
    if (files[0].GetSize() == 0 && files[1].GetSize() == 0 && files[2].GetSize() == 0)
      continue;
    if (!m_sets[n].LoadFromFiles(&files[0], &files[1], &files[2]))
      return false;
    // Done before the flag is set, so a set that fails to load is never marked present.
    m_sets[n].SetPreset(static_cast<uint8_t>(n));
    m_presetPresent[n] = true;
  }
  return true;
}

bool CCorrectionPack::Load(IFileSystem& fileSystem, const std::wstring& path)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenReadExisting);
  return file != nullptr && Read(*file);
}

bool CCorrectionPack::Write(IFile& file)
{
  CMemFile calibration;
  if (m_hasCalibration && !m_calibration.Write(calibration, 0))
    return false;
  std::array<std::array<CMemFile, 3>, kPresets> maps;
  for (std::size_t n = 0; n < kPresets; ++n) {
    if (!m_presetPresent[n])
      continue;
    // Callers can change a set through the pointer from GetCorrectionSet, so its number is set
    // again to match the slot that names its members.
    m_sets[n].SetPreset(static_cast<uint8_t>(n));
    if (!m_sets[n].SaveToFiles(&maps[n][0], &maps[n][1], &maps[n][2]))
      return false;
  }
  // Names kept alive for the members list.
  std::vector<std::string> names;
  // The members keep c_str() pointers into these strings. Reserving all 1 + 8 * 3 = 25 entries
  // prevents a reallocation, which would move the strings and leave earlier pointers dangling.
  names.reserve(1 + kPresets * kMapExtensions.size());
  std::vector<SZipMember> members;
  names.push_back(CalibrationMember);
  // Absent parts are listed too, with an empty memory file; Read takes an empty member as absent.
  members.push_back({names.back().c_str(), &calibration});
  for (std::size_t n = 0; n < kPresets; ++n) {
    for (std::size_t k = 0; k < kMapExtensions.size(); ++k) {
      names.push_back(MemberName(n, kMapExtensions[k]));
      members.push_back({names.back().c_str(), &maps[n][k]});
    }
  }
  return WriteZipArchive(file, members);
}

bool CCorrectionPack::Save(IFileSystem& fileSystem, const std::wstring& path)
{
  return WriteWholeFile(fileSystem, path, [this](IFile& file) { return Write(file); });
}

bool IsCorrectionPackFile(IFileSystem& fileSystem, const std::wstring& path)
{
  const ZipReader reader = OpenZipReaderFile(fileSystem, path);
  if (reader == nullptr)
    return false;
  // Only member names are looked up; nothing is extracted or parsed, so a true result does not
  // promise that Read succeeds.
  bool found = HasZipMember(reader, CCorrectionPack::CalibrationMember);
  for (std::size_t n = 0; n < CCorrectionPack::kPresets && !found; ++n)
    for (const char* extension : kMapExtensions)
      found = found || HasZipMember(reader, CCorrectionPack::MemberName(n, extension));
  CloseZipReader(reader);
  return found;
}

} // namespace qor
