#pragma once

#include "core/file/IImagerFile.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::reduce {
class CReduceObjectSet;
}

namespace qor::file {

class CRawImagerFile;

// The callbacks a format registers. The flags are EImagerOpenFlags.
//
// Creates a closed object of the format with new.
using ImagerFileCreateFunction = IImagerFile* (*)();
// Deletes an object the format created; kept, never called by the registry.
using ImagerFileDestroyFunction = void (*)(IImagerFile* file);
// Whether the format recognises the file or folder at the path.
using ImagerFileProbePathFunction = bool (*)(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
// Whether the format recognises the content of an open file; may move the
// file's position and change its byte-swap flag (the registry restores both).
using ImagerFileProbeFileFunction = bool (*)(IFile* file, uint32_t flags);
// Lists every file that belongs to the recording at the path.
using ImagerFileCollectFileSetFunction = bool (*)(std::vector<std::wstring>& files, IFileSystem* fileSystem,
                                                  const std::wstring& path, uint32_t flags);
// How well the format can write a recording with this metadata: 0 cannot,
// higher is better (the formats use 10 and 100).
using ImagerFileWriterScoreFunction = int32_t (*)(const reduce::CReduceObjectSet& set, uint32_t flags);
// The extension, with its dot, of what the format writes for these flags.
using ImagerFileWriterExtensionFunction = std::wstring (*)(const reduce::CReduceObjectSet& set, uint32_t flags);

// The registry of recording formats: opens a recording by probing the
// registered readers in registration order, chooses the best writer for a
// recording by score, and keeps the user's preferred order of writers, which
// breaks ties between equally scored writers.
//
// The process-wide registry (GetInstance) registers the built-in formats once,
// in a fixed order that is also the order of probing (BuiltInImagerFiles.h);
// callers that arrive meanwhile wait. After that the registry is read from any
// thread; the preferred list is read and replaced under a lock. Every
// operation answers failure with false or an empty pointer and writes no
// messages.
class CImagerFileFactory
{
public:
  virtual ~CImagerFileFactory();

  // The process-wide registry, with the built-in formats registered.
  static CImagerFileFactory& GetInstance();

  // "ATS" comes before "SFMOV" in the preferred list.
  virtual bool GetPreferAts() = 0;
  virtual void SetPreferAts(bool prefer) = 0;
  // "ATS" comes before "SEQ-ZFF" in the preferred list.
  virtual bool GetPreferAtsOverSeq() = 0;
  virtual void SetPreferAtsOverSeq(bool prefer) = 0;
  // Clears the list, then appends every registered name in registration order.
  virtual void GetNames(std::vector<std::string>& names) = 0;
  // Appends, without clearing, the names of the formats that can write.
  virtual void GetWriterNames(std::vector<std::string>& names) = 0;
  virtual void SetPreferredWriters(const std::vector<std::string>& names) = 0;
  virtual void GetPreferredWriters(std::vector<std::string>& names) = 0;
  // Whether any format's file probe accepts the file; its position and
  // byte-swap flag are restored after every probe.
  virtual bool CanOpen(IFile* file, uint32_t flags) = 0;
  // Whether any format's path probe accepts the path.
  virtual bool CanOpen(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) = 0;
  // The first format, in registration order, whose probe accepts the file and
  // whose Open succeeds; it takes the file out of the holder. The file is back
  // at its position, with its byte-swap flag, before every probe and Open.
  virtual std::shared_ptr<IImagerFile> Open(std::unique_ptr<IFile>& file, uint32_t flags) = 0;
  virtual std::shared_ptr<IImagerFile> Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) = 0;
  // A raw frame recording from its data and ".info" files.
  virtual std::shared_ptr<CRawImagerFile> OpenRaw(std::unique_ptr<IFile>& dataFile,
                                                  std::unique_ptr<IFile>& infoFile) = 0;
  virtual std::shared_ptr<CRawImagerFile> OpenRaw(IFileSystem* fileSystem, const std::wstring& dataPath,
                                                  const std::wstring& infoPath) = 0;
  // A new writer of the best-scored format for the set (ties broken by the
  // requested name, then the preferred list, then registration order), created
  // into the open file (taken from the holder on success) or into the path
  // with the writer's extension appended. Empty when no format scores above 0
  // or the writer's Create fails.
  virtual std::shared_ptr<IImagerFile> CreateWriter(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set,
                                                    uint32_t flags, const char* name) = 0;
  virtual std::shared_ptr<IImagerFile> CreateWriter(IFileSystem* fileSystem, const std::wstring& path,
                                                    const reduce::CReduceObjectSet& set, uint32_t flags,
                                                    const char* name) = 0;
  // The extension the chosen writer would write; false, the text untouched,
  // when there is no writer.
  virtual bool GetWriterExtension(std::wstring& extension, const reduce::CReduceObjectSet& set, uint32_t flags,
                                  const char* name) = 0;
  // The files of the recording at the path, from the first format whose path
  // probe accepts it (the path alone when it has no collector); false, the
  // list empty, when no format accepts it.
  virtual bool GetFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                          uint32_t flags) = 0;
  // Adds a format. False, nothing changed, when the name is taken (names are
  // compared byte for byte) or a writer score comes without an extension.
  virtual bool Register(const std::string& name, ImagerFileCreateFunction create, ImagerFileDestroyFunction destroy,
                        ImagerFileProbePathFunction probePath, ImagerFileProbeFileFunction probeFile,
                        ImagerFileWriterScoreFunction writerScore, ImagerFileWriterExtensionFunction writerExtension,
                        ImagerFileCollectFileSetFunction collectFileSet) = 0;

protected:
  CImagerFileFactory() = default;
  CImagerFileFactory(const CImagerFileFactory&) = delete;
  CImagerFileFactory& operator=(const CImagerFileFactory&) = delete;
};

} // namespace qor::file
