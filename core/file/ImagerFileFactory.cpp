/*
 * Finds the registered format that can open a given recording or write a new one, and hands out
 * the object it creates for it. Opening walks the entries in order: a cheap probe first, then a
 * new object whose Open must succeed, otherwise the walk goes on. Writing lets the formats score
 * the metadata set; the highest score wins, and ties fall to the requested name, then to the
 * preferred-writer list, then to entry order. That list is shared state guarded by
 * m_preferredLock, while the entries are filled by the registration that GetInstance triggers.
 */
#include "core/file/ImagerFileFactory.h"

#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactoryImpl.h"
#include "core/file/raw/RawImagerFile.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

namespace {

// A file's position and byte-swap flag, put back after every probe and every
// failed Open, so that each format sees the file as the caller handed it over.
class CFileState
{
public:
  // Taken before the first probe; the same saved state serves every later Restore in the walk.
  explicit CFileState(const IFile& file) : m_position(file.Tell()), m_swapBytes(file.SwapBytes) {}
  void Restore(IFile& file) const
  {
    file.Seek(m_position, IFile::SeekBegin);
    file.SwapBytes = m_swapBytes;
  }

private:
  int64_t m_position;
  bool m_swapBytes;
};

const char* const kAts = "ATS";
const char* const kSfmov = "SFMOV";
const char* const kSeqZff = "SEQ-ZFF";

} // namespace

CImagerFileFactory::~CImagerFileFactory() = default;

CImagerFileFactory& CImagerFileFactory::GetInstance()
{
  static CImagerFileFactoryImpl instance;
  // Runs at every access, outside the constructor, so the register functions receive a fully
  // constructed factory.
  instance.RegisterOnce(GetBuiltInImagerFiles());
  return instance;
}

std::vector<std::string> CImagerFileFactoryImpl::DefaultPreferredWriters()
{
  // In this order ATS stands before SFMOV but after SEQ-ZFF, so GetPreferAts starts as true and
  // GetPreferAtsOverSeq as false.
  return {"TIFF", kSeqZff, kAts, kSfmov, "SEQ-IDG"};
}

CImagerFileFactoryImpl::CImagerFileFactoryImpl() : m_preferred(DefaultPreferredWriters()) {}

CImagerFileFactoryImpl::~CImagerFileFactoryImpl() = default;

void CImagerFileFactoryImpl::RegisterOnce(std::span<const SImagerFileFormatSlot> formats)
{
  m_registration.Run([this, formats] {
    for (const SImagerFileFormatSlot& slot : formats) {
      // A slot without a function is skipped, so the table may hold entries that register nothing.
      if (slot.registerFunction != nullptr)
        slot.registerFunction(*this);
    }
  });
}

// ---- Preferred writers ----

namespace {

// Whether "ATS" comes before the other name; false when neither is listed.
bool AtsBeforeIn(const std::vector<std::string>& list, const char* other)
{
  // Whichever of the two names turns up first decides. In {"TIFF", "SEQ-ZFF", "ATS", "SFMOV"} the
  // answer is false against SEQ-ZFF and true against SFMOV.
  for (const std::string& name : list) {
    if (name == kAts)
      return true;
    if (name == other)
      return false;
  }
  return false;
}

} // namespace

// For callers that do not hold the lock. The setters already hold it and use AtsBeforeIn directly.
bool CImagerFileFactoryImpl::AtsBefore(const char* other)
{
  std::lock_guard lock(m_preferredLock);
  return AtsBeforeIn(m_preferred, other);
}

bool CImagerFileFactoryImpl::GetPreferAts()
{
  return AtsBefore(kSfmov);
}

bool CImagerFileFactoryImpl::GetPreferAtsOverSeq()
{
  return AtsBefore(kSeqZff);
}

// Both settings rebuild the whole list from the two answers; the other answer
// is read and the list replaced under one lock, so that two settings changed
// at the same time cannot lose each other.
void CImagerFileFactoryImpl::SetPreferAts(bool prefer)
{
  // The four lists cover both answers to each question, so the order of ATS and SEQ-ZFF survives
  // the change. From the default list, false gives SEQ-ZFF, SFMOV, ATS. A list stored through
  // SetPreferredWriters is replaced as a whole, including names that are not among these five.
  std::lock_guard lock(m_preferredLock);
  if (AtsBeforeIn(m_preferred, kSeqZff))
    m_preferred = prefer ? std::vector<std::string>{"TIFF", kAts, kSeqZff, kSfmov, "SEQ-IDG"}
                         : std::vector<std::string>{"TIFF", kSfmov, kAts, kSeqZff, "SEQ-IDG"};
  else
    m_preferred = prefer ? std::vector<std::string>{"TIFF", kSeqZff, kAts, kSfmov, "SEQ-IDG"}
                         : std::vector<std::string>{"TIFF", kSeqZff, kSfmov, kAts, "SEQ-IDG"};
}

void CImagerFileFactoryImpl::SetPreferAtsOverSeq(bool prefer)
{
  // Mirror of SetPreferAts: here the order of ATS and SFMOV is kept. From SEQ-ZFF, SFMOV, ATS,
  // true gives SFMOV, ATS, SEQ-ZFF: SFMOV moves up too, because ATS must pass SEQ-ZFF and still
  // stay behind SFMOV.
  std::lock_guard lock(m_preferredLock);
  if (AtsBeforeIn(m_preferred, kSfmov))
    m_preferred = prefer ? std::vector<std::string>{"TIFF", kAts, kSeqZff, kSfmov, "SEQ-IDG"}
                         : std::vector<std::string>{"TIFF", kSeqZff, kAts, kSfmov, "SEQ-IDG"};
  else
    m_preferred = prefer ? std::vector<std::string>{"TIFF", kSfmov, kAts, kSeqZff, "SEQ-IDG"}
                         : std::vector<std::string>{"TIFF", kSeqZff, kSfmov, kAts, "SEQ-IDG"};
}

// Names are stored unchecked. One that fits no tied writer is passed over in ChooseWriter, and an
// empty list leaves ties to the entry order.
void CImagerFileFactoryImpl::SetPreferredWriters(const std::vector<std::string>& names)
{
  std::lock_guard lock(m_preferredLock);
  m_preferred = names;
}

void CImagerFileFactoryImpl::GetPreferredWriters(std::vector<std::string>& names)
{
  // The caller gets a copy, so it can walk the names after the lock is released.
  std::lock_guard lock(m_preferredLock);
  names = m_preferred;
}

// ---- Names ----

void CImagerFileFactoryImpl::GetNames(std::vector<std::string>& names)
{
  names.clear();
  for (const SEntry& entry : GetEntries())
    names.push_back(entry.name);
}

void CImagerFileFactoryImpl::GetWriterNames(std::vector<std::string>& names)
{
  for (const SEntry& entry : GetEntries()) {
    // A score function is what makes a format a writer; ChooseWriter applies the same test.
    if (entry.extra.writerScore != nullptr)
      names.push_back(entry.name);
  }
}

bool CImagerFileFactoryImpl::Register(const std::string& name, ImagerFileCreateFunction create,
                                      ImagerFileDestroyFunction destroy, ImagerFileProbePathFunction probePath,
                                      ImagerFileProbeFileFunction probeFile, ImagerFileWriterScoreFunction writerScore,
                                      ImagerFileWriterExtensionFunction writerExtension,
                                      ImagerFileCollectFileSetFunction collectFileSet)
{
  // A writer whose file name cannot be formed could be chosen and then not created.
  if (writerScore != nullptr && writerExtension == nullptr)
    return false;
  // A null function marks an ability the format lacks, and the walks below skip it: without
  // probeFile, for example, it is not considered for an already open file.
  SImagerFileFactoryExtraStuff extra;
  extra.probePath = probePath;
  extra.probeFile = probeFile;
  extra.collectFileSet = collectFileSet;
  extra.writerScore = writerScore;
  extra.writerExtension = writerExtension;
  return RegisterClass(name, create, destroy, extra);
}

// ---- Opening ----

bool CImagerFileFactoryImpl::CanOpen(IFile* file, uint32_t flags)
{
  if (file == nullptr)
    return false;
  const CFileState state(*file);
  for (const SEntry& entry : GetEntries()) {
    if (entry.extra.probeFile == nullptr)
      continue;
    const bool accepted = entry.extra.probeFile(file, flags);
    // Restored before the verdict is used, so the caller's position and swap flag are back even
    // when a format accepts.
    state.Restore(*file);
    if (accepted)
      return true;
  }
  return false;
}

// No state has to be put back here, since the probes get a path and not the caller's open file.
bool CImagerFileFactoryImpl::CanOpen(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  for (const SEntry& entry : GetEntries()) {
    if (entry.extra.probePath != nullptr && entry.extra.probePath(fileSystem, path, flags))
      return true;
  }
  return false;
}

std::shared_ptr<IImagerFile> CImagerFileFactoryImpl::Open(std::unique_ptr<IFile>& file, uint32_t flags)
{
  if (!file)
    return {};
  const CFileState state(*file);
  for (const SEntry& entry : GetEntries()) {
    if (entry.extra.probeFile == nullptr)
      continue;
    const bool accepted = entry.extra.probeFile(file.get(), flags);
    // The probe may have moved the position or changed the swap flag, and the format's Open must
    // start where the caller left the file.
    state.Restore(*file);
    if (!accepted)
      continue;
    std::shared_ptr<IImagerFile> recording = CreateObject(entry);
    if (!recording)
      continue;
    if (recording->Open(file, flags))
      return recording;
    // The failed object goes first, so whatever its destructor does to the file is over before the
    // state is restored for the next format.
    recording.reset();
    // A format must leave the file in the holder when it fails; one that did
    // not has taken it away from every later format.
    if (!file)
      return {};
    state.Restore(*file);
  }
  return {};
}

std::shared_ptr<IImagerFile> CImagerFileFactoryImpl::Open(IFileSystem* fileSystem, const std::wstring& path,
                                                          uint32_t flags)
{
  if (fileSystem == nullptr)
    return {};
  for (const SEntry& entry : GetEntries()) {
    if (entry.extra.probePath == nullptr || !entry.extra.probePath(fileSystem, path, flags))
      continue;
    std::shared_ptr<IImagerFile> recording = CreateObject(entry);
    // A failed creation or Open is not final; the walk goes on with the next format whose probe
    // accepts the path.
    if (recording && recording->Open(fileSystem, path, flags))
      return recording;
  }
  return {};
}

std::shared_ptr<CRawImagerFile> CImagerFileFactoryImpl::OpenRaw(std::unique_ptr<IFile>& dataFile,
                                                                std::unique_ptr<IFile>& infoFile)
{
  // Builds the raw format directly, without probes or registered entries, because the caller has
  // already decided how the data is to be read.
  auto recording = std::make_shared<CRawImagerFile>();
  if (!recording->Open(dataFile, infoFile, 0))
    return {};
  return recording;
}

std::shared_ptr<CRawImagerFile> CImagerFileFactoryImpl::OpenRaw(IFileSystem* fileSystem, const std::wstring& dataPath,
                                                                const std::wstring& infoPath)
{
  auto recording = std::make_shared<CRawImagerFile>();
  // An empty info path selects the overload that is given the data path alone.
  const bool opened =
      infoPath.empty() ? recording->Open(fileSystem, dataPath, 0) : recording->Open(fileSystem, dataPath, infoPath, 0);
  if (!opened)
    return {};
  return recording;
}

bool CImagerFileFactoryImpl::GetFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem,
                                        const std::wstring& path, uint32_t flags)
{
  files.clear();
  if (fileSystem == nullptr)
    return false;
  for (const SEntry& entry : GetEntries()) {
    if (entry.extra.probePath == nullptr || !entry.extra.probePath(fileSystem, path, flags))
      continue;
    // The first format that accepts the path decides, and its collector's result is final even
    // when false. A format without a collector counts as a single file, the path itself.
    if (entry.extra.collectFileSet != nullptr)
      return entry.extra.collectFileSet(files, fileSystem, path, flags);
    files.push_back(path);
    return true;
  }
  return false;
}

// ---- Writers ----

int CImagerFileFactoryImpl::ChooseWriter(const std::vector<SEntry>& entries, const reduce::CReduceObjectSet& set,
                                         uint32_t flags, const char* name)
{
  // Starting at 0 makes a score of 0 or less a refusal. Scores 5, 0, 8, 8 first keep entry 0, drop
  // it when entry 2 scores 8, then add entry 3, leaving {2, 3} as the tie.
  int32_t best = 0;
  std::vector<int> candidates;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].extra.writerScore == nullptr)
      continue;
    const int32_t score = entries[i].extra.writerScore(set, flags);
    if (score <= 0 || score < best)
      continue;
    if (score > best) {
      best = score;
      candidates.clear();
    }
    candidates.push_back(static_cast<int>(i));
  }
  if (candidates.empty())
    return -1;
  // A single best writer wins even when `name` asks for another: the name only settles ties and
  // cannot lift a lower score.
  if (candidates.size() == 1)
    return candidates.front();

  if (name != nullptr) {
    for (int candidate : candidates) {
      if (EqualsNoCase(entries[static_cast<std::size_t>(candidate)].name, name))
        return candidate;
    }
  }
  // The outer loop runs over the preferences, so the earliest preferred name wins whatever the
  // order of the candidates.
  std::vector<std::string> preferred;
  GetPreferredWriters(preferred);
  for (const std::string& wanted : preferred) {
    for (int candidate : candidates) {
      if (EqualsNoCase(entries[static_cast<std::size_t>(candidate)].name, wanted))
        return candidate;
    }
  }
  return candidates.front();
}

std::shared_ptr<IImagerFile> CImagerFileFactoryImpl::CreateWriter(std::unique_ptr<IFile>& file,
                                                                  const reduce::CReduceObjectSet& set, uint32_t flags,
                                                                  const char* name)
{
  if (!file)
    return {};
  // The chosen number is an index into this very list, so the list is fetched once and used for
  // both the choice and the creation.
  const std::vector<SEntry> entries = GetEntries();
  const int chosen = ChooseWriter(entries, set, flags, name);
  if (chosen < 0)
    return {};
  std::shared_ptr<IImagerFile> writer = CreateObject(entries[static_cast<std::size_t>(chosen)]);
  // When Create fails, no runner-up is tried; the caller gets an empty pointer.
  if (writer && writer->Create(file, set, flags))
    return writer;
  return {};
}

std::shared_ptr<IImagerFile> CImagerFileFactoryImpl::CreateWriter(IFileSystem* fileSystem, const std::wstring& path,
                                                                  const reduce::CReduceObjectSet& set, uint32_t flags,
                                                                  const char* name)
{
  if (fileSystem == nullptr)
    return {};
  const std::vector<SEntry> entries = GetEntries();
  const int chosen = ChooseWriter(entries, set, flags, name);
  if (chosen < 0)
    return {};
  const SEntry& entry = entries[static_cast<std::size_t>(chosen)];
  // The extension is appended as returned, with no separator added. The pointer is called without
  // a test because Register refuses a writer that has a score but no extension function.
  const std::wstring fileName = path + entry.extra.writerExtension(set, flags);
  std::shared_ptr<IImagerFile> writer = CreateObject(entry);
  if (writer && writer->Create(fileSystem, fileName, set, flags))
    return writer;
  return {};
}

bool CImagerFileFactoryImpl::GetWriterExtension(std::wstring& extension, const reduce::CReduceObjectSet& set,
                                                uint32_t flags, const char* name)
{
  // Makes the same choice as CreateWriter for equal arguments, as long as entries and preferences
  // stay the same, so a caller can learn the file name beforehand. On false `extension` keeps its
  // old value.
  const std::vector<SEntry> entries = GetEntries();
  const int chosen = ChooseWriter(entries, set, flags, name);
  if (chosen < 0)
    return false;
  extension = entries[static_cast<std::size_t>(chosen)].extra.writerExtension(set, flags);
  return true;
}

} // namespace qor::file
