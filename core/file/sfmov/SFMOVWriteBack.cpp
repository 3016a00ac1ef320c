/*
 * Writes changed calibration, correction, field-of-view and display data back into the files of an
 * open recording, or takes them out again. SaveReduceObject and RemoveReduceObject choose the work
 * by the class id of the object. Changes to a data header go through RewriteDataHeader, which lets
 * go of the preset's open data file, saves the header and opens the file again. The state in
 * memory (m_presets, m_keywords, m_calibration) is changed along with the files when saving. The
 * save methods mostly gather failures in `ok` and carry on, so false can mean that a part was
 * written.
 */
#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <fmt/format.h>

#include <array>

namespace qor::file {

namespace {

void Log(const std::string& text)
{
  CLog::GetInstance().WriteLine(text);
}

// The data file must exist already and is opened for reading, as before the rewrite.
constexpr uint32_t kReopenDataFile = OpenExisting | AccessRead;

// A side file named in a header: its file-name part, which readers join to
// the recording's folder.
std::string KeywordName(const std::wstring& path)
{
  return ToNarrow(GetFileName(path));
}

// The opened path with another extension; the name of a preset member
// ("rec-PS0.cal", "rec-SF1.inc") loses its preset suffix, as the writer
// names the files of a set.
std::wstring SetSidePath(const std::wstring& opened, const std::wstring& extension)
{
  // With ".cal", "rec-PS0.sfmov" first becomes "rec-PS0.cal"; it matches the first pattern, loses
  // its last 8 characters and ends as "rec.cal".
  std::wstring path = ChangeFileExtension(opened, extension);
  const std::wstring patterns = L"*-PS?" + extension + L"|*-SF?" + extension;
  // The 8 characters are the four of "-PS0" and the four of the extension, so the extension passed
  // in must be a dot and three letters.
  if (path.size() > 8 && MatchWildcardListW(patterns, path))
    path = path.substr(0, path.size() - 8) + extension;
  return path;
}

// These three arrays and `paths` in SaveCorrection share one index: 0 gain, 1 offset, 2 bad
// pixels. A change of order has to be made in all of them.
const std::array<const char*, 3> kMapKeywords = {"CGFile", "COFile", "BPFile"};
const std::array<const wchar_t*, 3> kMapExtensions = {L".scg", L".sco", L".sbp"};
const std::array<uint8_t, 3> kMapFlags = {reduce::CCorrectionReduceObject::GainFlag,
                                          reduce::CCorrectionReduceObject::OffsetFlag,
                                          reduce::CCorrectionReduceObject::BadPixelFlag};

} // namespace

// An empty path counts as outside the folder.
bool CSFMOVImagerFile::IsInRecordingFolder(const std::wstring& path) const
{
  return !path.empty() && IsSamePath(GetDirectoryName(path), m_directory);
}

// Saves a header that was loaded from this preset's data file. The open file is released first, so
// that the header can be rewritten, and opened again even if the save failed, so that the frames
// stay readable. The header size is renewed because the changed keywords may have moved the start
// of the frames.
bool CSFMOVImagerFile::RewriteDataHeader(int preset, CKeywordHeader& header)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  state.file.reset();
  const bool saved = header.SaveInPlace();
  state.file = m_fileSystem->OpenFile(state.dataPath, kReopenDataFile);
  if (state.file == nullptr) {
    // Frame reads of the preset fail from now on; a later rewrite tries again.
    Log(fmt::format("CSFMOVImagerFile::SaveReduceObject: Preset {}: Can't reopen the data file.", preset));
    return false;
  }
  state.headerSize = header.GetHeaderSize();
  return saved;
}

// Works in two passes: the first gives a path and a header keyword to each flagged map that has
// none, the second writes the map files. A map that already has a path keeps it and its file is
// written anew. Without a map flag or without data for the preset nothing is touched.
bool CSFMOVImagerFile::SaveCorrection(const reduce::CCorrectionReduceObject& correction)
{
  const int preset = correction.preset;
  const uint8_t flags = correction.mapFlags & reduce::CCorrectionReduceObject::AllMapFlags;
  if (preset < 0 || preset >= static_cast<int>(kSFMOVPresetCount) || flags == 0)
    return false;
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  if (!state.hasData)
    return false;
  std::array<std::wstring*, 3> paths = {&state.gainPath, &state.offsetPath, &state.badPixelPath};
  bool ok = true;
  bool named = false;
  CKeywordHeader header;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if ((flags & kMapFlags[k]) == 0 || !paths[k]->empty())
      continue;
    // The header is loaded at the first map that needs a name, before any path is set, so a failed
    // load leaves the preset's paths unchanged.
    if (!named && !header.Load(m_fileSystem, state.dataPath))
      return false;
    named = true;
    *paths[k] = RemoveFileExtension(state.dataPath) + kMapExtensions[k];
    // The call stands before `ok`, so it is made even after an earlier failure. For gain,
    // "rec-PS1.sfmov" gives "rec-PS1.scg" as the value of "CGFile".
    ok = header.SetTag(kMapKeywords[k], KeywordName(*paths[k])) && ok;
  }
  // One rewrite carries all the new names; maps that had their paths before need none.
  if (named)
    ok = RewriteDataHeader(preset, header) && ok;
  const auto width = static_cast<uint16_t>(correction.width);
  const auto height = static_cast<uint16_t>(correction.height);
  // Multiplied as size_t, since 16-bit sides are promoted to int and 50000 x 50000 = 2,500,000,000
  // does not fit there.
  const std::size_t pixels = std::size_t{width} * height;
  const auto p = static_cast<uint16_t>(preset);
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if ((flags & kMapFlags[k]) == 0 || paths[k]->empty())
      continue;
    // Maps go only beside the recording, whatever a header named.
    if (!IsInRecordingFolder(*paths[k])) {
      Log(fmt::format("CSFMOVImagerFile::SaveReduceObject: Correction map \"{}\" outside the recording's folder "
                      "refused.",
                      ToNarrow(*paths[k])));
      // A refused map makes the result false, but the other maps are still written.
      ok = false;
      continue;
    }
    bool written = false;
    // Each map must hold at least the pixels of the frame, because the map writers get a bare
    // pointer. The bad-pixel file also takes the replacement map, so both are checked.
    if (k == 0)
      written = correction.gainMap.size() >= pixels &&
                WriteGainMap(*m_fileSystem, *paths[k], width, height, p, correction.gainMap.data());
    else if (k == 1)
      written = correction.offsetMap.size() >= pixels &&
                WriteOffsetMap(*m_fileSystem, *paths[k], width, height, p, correction.offsetMap.data());
    else
      written = correction.badPixelMap.size() >= pixels && correction.GetReplacementMap().size() >= pixels &&
                WriteBadPixelMap(*m_fileSystem, *paths[k], width, height, p, correction.badPixelMap.data(),
                                 correction.GetReplacementMap().data());
    ok = written && ok;
  }
  return ok;
}

// Puts both angles into the keywords in memory and into the headers, or removes them from both
// when the field of view is not valid. For each preset with data the include file is changed if it
// exists, otherwise the data header.
bool CSFMOVImagerFile::SaveFieldOfView(const reduce::CFOVReduceObject& fov)
{
  const bool valid = fov.valid;
  // Four decimals are kept: 12.34567 becomes "12.3457".
  const std::string horizontal = fmt::format("{:0.4f}", fov.ihfov);
  const std::string vertical = fmt::format("{:0.4f}", fov.ivfov);
  if (valid) {
    m_keywords.Put("IHFOV", horizontal, true);
    m_keywords.Put("IVFOV", vertical, true);
  } else {
    m_keywords.Remove("IHFOV");
    m_keywords.Remove("IVFOV");
  }
  // The results of RemoveTag are ignored, because a header that lacks the keywords is already as
  // wanted.
  const auto apply = [&](CKeywordHeader& header) {
    if (valid)
      return header.SetTag("IHFOV", horizontal) && header.SetTag("IVFOV", vertical);
    header.RemoveTag("IHFOV");
    header.RemoveTag("IVFOV");
    return true;
  };
  bool ok = true;
  for (int p = 0; p < static_cast<int>(kSFMOVPresetCount); ++p) {
    SPreset& state = m_presets[static_cast<std::size_t>(p)];
    if (!state.hasData)
      continue;
    CKeywordHeader header;
    if (!state.includePath.empty() && m_fileSystem->IsFile(state.includePath)) {
      // The lower preset has already changed this file.
      if (SharesIncludeWithLowerPreset(p))
        continue;
      ok = header.Load(m_fileSystem, state.includePath) && apply(header) && header.SaveInPlace() && ok;
    } else {
      ok = header.Load(m_fileSystem, state.dataPath) && apply(header) && RewriteDataHeader(p, header) && ok;
    }
  }
  return ok;
}

// Looks at lower presets only, so that the lowest preset with data does the work for a shared
// include file: if presets 0, 1 and 2 name the same one, 0 gets false and 1 and 2 get true.
// Presets without data are passed over because the callers skip them and would leave the file
// undone.
bool CSFMOVImagerFile::SharesIncludeWithLowerPreset(int preset) const
{
  const std::wstring& include = m_presets[static_cast<std::size_t>(preset)].includePath;
  for (int q = 0; q < preset; ++q) {
    const SPreset& lower = m_presets[static_cast<std::size_t>(q)];
    if (lower.hasData && IsSamePath(lower.includePath, include))
      return true;
  }
  return false;
}

// Saves the calibration to the file already in use, or to a new one named after the opened
// recording, then writes the include files that go with it. m_calibration is replaced first, as
// both steps write from it.
bool CSFMOVImagerFile::SaveUserCalibration(const reduce::CVemkReduceObject& object)
{
  if (m_calibrationPath.empty() || !m_fileSystem->IsFile(m_calibrationPath))
    m_calibrationPath = SetSidePath(m_openedPath, L".cal");
  m_calibration = object.calibration;
  bool ok = m_calibration.Save(*m_fileSystem, m_calibrationPath, 0);
  for (int p = 0; p < static_cast<int>(kSFMOVPresetCount); ++p) {
    SPreset& state = m_presets[static_cast<std::size_t>(p)];
    if (!state.hasData)
      continue;
    // The new include path depends on the opened path alone, so all presets without an include
    // file get the same one. Each needs its own "Include" keyword, but the check below lets the
    // lowest of them write the file.
    if (state.includePath.empty() || !m_fileSystem->IsFile(state.includePath)) {
      state.includePath = SetSidePath(m_openedPath, L".inc");
      CKeywordHeader header;
      ok = header.Load(m_fileSystem, state.dataPath) && header.SetTag("Include", KeywordName(state.includePath)) &&
           RewriteDataHeader(p, header) && ok;
    }
    if (SharesIncludeWithLowerPreset(p))
      continue;
    ok = m_calibration.WriteIncludeFile(*m_fileSystem, state.includePath, m_calibrationPath) && ok;
  }
  return ok;
}

bool CSFMOVImagerFile::SaveDisplaySettings(const reduce::CWorkspaceReduceObject& workspace)
{
  std::unique_ptr<IFile> file = m_fileSystem->OpenFile(GetDisplaySettingsPath(), kOpenCreateWrite);
  return file != nullptr && file->WriteLargeBlock(workspace.text.data(), workspace.text.size());
}

std::wstring CSFMOVImagerFile::GetDisplaySettingsPath()
{
  return ChangeFileExtension(GetFileName(-1), L".obxset");
}

// The class id selects the branch and the cast then confirms the real class, so an object whose id
// and class disagree gives false, as do a closed recording and types that have no place in these
// files.
bool CSFMOVImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (object == nullptr || !m_open || m_fileSystem == nullptr)
    return false;
  const SGuid type = object->GetTypeId();
  if (type == reduce::CCorrectionReduceObject::ClassTypeId) {
    auto correction = std::dynamic_pointer_cast<reduce::CCorrectionReduceObject>(object);
    return correction != nullptr && SaveCorrection(*correction);
  }
  if (type == reduce::CFOVReduceObject::ClassTypeId) {
    auto fov = std::dynamic_pointer_cast<reduce::CFOVReduceObject>(object);
    return fov != nullptr && SaveFieldOfView(*fov);
  }
  if (type == reduce::CVemkReduceObject::ClassTypeId) {
    auto calibration = std::dynamic_pointer_cast<reduce::CVemkReduceObject>(object);
    return calibration != nullptr && SaveUserCalibration(*calibration);
  }
  if (type == reduce::CWorkspaceReduceObject::ClassTypeId) {
    auto workspace = std::dynamic_pointer_cast<reduce::CWorkspaceReduceObject>(object);
    return workspace != nullptr && SaveDisplaySettings(*workspace);
  }
  return false;
}

// Corrections are removed for the one preset given, a user calibration for all presets whatever
// `preset` says. Both are removed by taking their keywords out of the headers; the map and
// calibration files stay on disk. Display settings are a file of their own, which is deleted.
bool CSFMOVImagerFile::RemoveReduceObject(uint16_t /*stream*/, const SGuid& typeId, int32_t preset)
{
  if (!m_open || m_fileSystem == nullptr)
    return false;
  if (typeId == reduce::CCorrectionReduceObject::ClassTypeId) {
    if (preset < 0 || preset >= static_cast<int32_t>(kSFMOVPresetCount))
      return false;
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    CKeywordHeader header;
    if (!state.hasData || !header.Load(m_fileSystem, state.dataPath))
      return false;
    bool removed = false;
    // RemoveTag is called before the test of `removed`, so all three keywords go. If none was
    // there the header is not rewritten and the result is true.
    for (const char* keyword : kMapKeywords)
      removed = header.RemoveTag(keyword) || removed;
    return !removed || RewriteDataHeader(preset, header);
  }
  if (typeId == reduce::CVemkReduceObject::ClassTypeId) {
    // "CAFile" may stand in the include file or in the data header, so both are searched. With a
    // shared include file the first preset removes the keyword and the later ones find nothing to
    // save. The first failure ends the loop and leaves the higher presets unchanged.
    for (int p = 0; p < static_cast<int>(kSFMOVPresetCount); ++p) {
      SPreset& state = m_presets[static_cast<std::size_t>(p)];
      if (!state.hasData)
        continue;
      if (!state.includePath.empty() && m_fileSystem->IsFile(state.includePath)) {
        CKeywordHeader include;
        if (!include.Load(m_fileSystem, state.includePath))
          return false;
        if (include.RemoveTag("CAFile") && !include.SaveInPlace())
          return false;
      }
      CKeywordHeader header;
      if (!header.Load(m_fileSystem, state.dataPath))
        return false;
      if (header.RemoveTag("CAFile") && !RewriteDataHeader(p, header))
        return false;
    }
    return true;
  }
  if (typeId == reduce::CWorkspaceReduceObject::ClassTypeId) {
    // The result of the delete is not used, so a recording without a settings file also gives
    // true.
    m_fileSystem->DeleteFile(GetDisplaySettingsPath());
    return true;
  }
  return false;
}

} // namespace qor::file
