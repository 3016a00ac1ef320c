/*
 * Tells whether a recording can be opened and which files belong to it, then hands that list to
 * the container writer. PrepareRecordingPackage fills the package that WriteRecordingPackage
 * takes.
 */
#include "core/file/RecordingPackage.h"

#include "core/base/PathUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"

#include <algorithm>

namespace qor::file {

bool PrepareRecordingPackage(const std::wstring& recordingPath, SRecordingPackage& package)
{
  package = {};
  IFileSystem* disk = CFileSystem::GetInstance();
  const std::wstring full = disk->GetFullPath(recordingPath);
  if (full.empty() || !disk->IsFile(full))
    return false;
  CImagerFileFactory& registry = CImagerFileFactory::GetInstance();
  const std::shared_ptr<IImagerFile> recording = registry.Open(disk, full, OpenWithSiblings);
  if (!recording)
    return false;
  IImagerFileStream* stream = recording->GetStream(0);
  package.frameCount = stream ? stream->GetFrameCount() : 0;
  package.formatName = recording->GetTypeName();
  recording->Close();
  // The format name is already set here but the file list is still empty, so WriteRecordingPackage
  // would refuse this package.
  if (package.frameCount == 0)
    return false;

  std::vector<std::wstring> listed;
  registry.GetFileSet(listed, disk, full, OpenWithSiblings);
  package.files.push_back(full);
  for (const std::wstring& path : listed) {
    const std::wstring member = disk->GetFullPath(path);
    if (member.empty() || !disk->IsFile(member))
      continue;
    // The reader's list may name the recording again or repeat a side file; comparing by
    // IsSameFile keeps one of each, with the recording in front.
    const bool known = std::any_of(package.files.begin(), package.files.end(),
                                   [&](const std::wstring& file) { return CFileSystem::IsSameFile(file, member); });
    if (!known)
      package.files.push_back(member);
  }
  package.entryName = GetObxEntryNames(package.files).front();
  // The recording was pushed first, so front() is its entry name. With an invalid name the package
  // stays filled, and only the result tells.
  return IsValidObxEntryName(package.entryName);
}

bool WriteRecordingPackage(const SRecordingPackage& package, const std::wstring& outputPath, SProgressDelegate progress)
{
  // The writer is not reached on this path, so the delegate is released here.
  if (package.files.empty() || package.entryName.empty()) {
    progress.Release();
    return false;
  }
  return WriteObxContainer(outputPath, package.files, package.entryName, nullptr, 0, progress);
}

std::wstring GetDefaultPackagePath(const std::wstring& recordingPath)
{
  return ChangeFileExtension(recordingPath, L".obx");
}

} // namespace qor::file
