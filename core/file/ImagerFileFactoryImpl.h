#pragma once

#include "core/file/BuiltInImagerFiles.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/NamedClassFactory.h"
#include "core/reduce/ReentrantOnce.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace qor::file {

// What the registry keeps per format besides its name and its create and
// destroy functions. A format that can write has both writer callbacks.
struct SImagerFileFactoryExtraStuff
{
  ImagerFileProbePathFunction probePath = nullptr;
  ImagerFileProbeFileFunction probeFile = nullptr;
  ImagerFileCollectFileSetFunction collectFileSet = nullptr;
  ImagerFileWriterScoreFunction writerScore = nullptr;
  ImagerFileWriterExtensionFunction writerExtension = nullptr;
};

// The registry itself. GetInstance holds one, filled with the built-in
// formats; a separately constructed registry starts empty (tests use that).
class CImagerFileFactoryImpl : public CImagerFileFactory,
                               public TNamedClassFactory<IImagerFile, TNamedClassFactoryRawPtrCreatePolicy<IImagerFile>,
                                                         SImagerFileFactoryExtraStuff>
{
public:
  // The preferred list of a new registry.
  static std::vector<std::string> DefaultPreferredWriters();

  CImagerFileFactoryImpl();
  ~CImagerFileFactoryImpl() override;

  // Runs the registration functions of the list in order, exactly once per
  // registry. A caller that arrives while another thread runs the list waits
  // until it has finished; a call made by a registration function itself (on
  // the running thread) returns at once, so a format may ask for the registry
  // while it registers. Slots without a function are skipped.
  void RegisterOnce(std::span<const SImagerFileFormatSlot> formats);

  bool GetPreferAts() override;
  void SetPreferAts(bool prefer) override;
  bool GetPreferAtsOverSeq() override;
  void SetPreferAtsOverSeq(bool prefer) override;
  void GetNames(std::vector<std::string>& names) override;
  void GetWriterNames(std::vector<std::string>& names) override;
  void SetPreferredWriters(const std::vector<std::string>& names) override;
  void GetPreferredWriters(std::vector<std::string>& names) override;
  bool CanOpen(IFile* file, uint32_t flags) override;
  bool CanOpen(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  std::shared_ptr<IImagerFile> Open(std::unique_ptr<IFile>& file, uint32_t flags) override;
  std::shared_ptr<IImagerFile> Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  // The raw frame file is not part of this build yet: always empty.
  std::shared_ptr<CRawImagerFile> OpenRaw(std::unique_ptr<IFile>& dataFile, std::unique_ptr<IFile>& infoFile) override;
  std::shared_ptr<CRawImagerFile> OpenRaw(IFileSystem* fileSystem, const std::wstring& dataPath,
                                          const std::wstring& infoPath) override;
  std::shared_ptr<IImagerFile> CreateWriter(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set,
                                            uint32_t flags, const char* name) override;
  std::shared_ptr<IImagerFile> CreateWriter(IFileSystem* fileSystem, const std::wstring& path,
                                            const reduce::CReduceObjectSet& set, uint32_t flags,
                                            const char* name) override;
  bool GetWriterExtension(std::wstring& extension, const reduce::CReduceObjectSet& set, uint32_t flags,
                          const char* name) override;
  bool GetFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                  uint32_t flags) override;
  bool Register(const std::string& name, ImagerFileCreateFunction create, ImagerFileDestroyFunction destroy,
                ImagerFileProbePathFunction probePath, ImagerFileProbeFileFunction probeFile,
                ImagerFileWriterScoreFunction writerScore, ImagerFileWriterExtensionFunction writerExtension,
                ImagerFileCollectFileSetFunction collectFileSet) override;

private:
  // The writer for the set among the entries, as an index into them; -1 when
  // no format scores above 0.
  int ChooseWriter(const std::vector<SEntry>& entries, const reduce::CReduceObjectSet& set, uint32_t flags,
                   const char* name);
  // Whether "ATS" comes before the other name in the preferred list.
  bool AtsBefore(const char* other);

  reduce::CReentrantOnce m_registration;
  std::mutex m_preferredLock;
  std::vector<std::string> m_preferred;
};

} // namespace qor::file
