/*
 * Writes a container file from a list of input files in one pass, apart from a final step back to
 * fill in the check value. The inputs are resolved, sized and named first, because the directory
 * stands before the contents and its offsets are computed from those sizes. Header, directory and
 * contents then go through a scrambling stream, while a second sink takes the CRC over the parts
 * it covers. The output is an atomic writer's file, committed only when every step succeeded and
 * discarded otherwise. The progress delegate is released on every way out.
 */
#include "core/container/ObxWriter.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/container/ObxStreams.h"
#include "core/io/FileSystem.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace qor {

void SProgressDelegate::Release()
{
  // Clearing the pointers afterwards makes a second call do nothing, so the context is released at
  // most once through this object. Copies of the delegate keep their own pointers.
  if (release)
    release(context);
  call = nullptr;
  context = nullptr;
  release = nullptr;
}

namespace {

// Contents are copied in pieces of this size.
constexpr uint32_t kCopyBufferSize = 0x80000;

// Lets the scrambling stream, which owns what it filters, write into a stream
// that stays with its owner (the temporary file of the atomic replacement).
class CBorrowedFile : public IFile
{
public:
  explicit CBorrowedFile(IFile& file) : m_file(file) {}

  uint32_t Write(const void* data, uint32_t count) override { return m_file.Write(data, count); }
  uint32_t Read(void* data, uint32_t count) override { return m_file.Read(data, count); }
  uint64_t GetSize() const override { return m_file.GetSize(); }
  int64_t Tell() const override { return m_file.Tell(); }
  int64_t Seek(int64_t offset, int origin) override { return m_file.Seek(offset, origin); }
  bool SetSize(uint64_t size) override { return m_file.SetSize(size); }
  void Flush() override { m_file.Flush(); }
  // Does nothing, since the owner still has to commit or discard the file after the scrambling
  // stream is gone.
  void Close() override {}
  bool CanRead() const override { return m_file.CanRead(); }
  bool CanWrite() const override { return m_file.CanWrite(); }

private:
  IFile& m_file;
};

struct SInput
{
  std::wstring path; // full path on disk
  std::string name;  // entry name
  uint64_t size = 0;
};

// Releases the delegate however the writer returns.
class CDelegateGuard
{
public:
  explicit CDelegateGuard(SProgressDelegate& delegate) : m_delegate(delegate) {}
  ~CDelegateGuard() { m_delegate.Release(); }
  CDelegateGuard(const CDelegateGuard&) = delete;
  CDelegateGuard& operator=(const CDelegateGuard&) = delete;

private:
  SProgressDelegate& m_delegate;
};

// Fills inputs in the order of inputPaths, which becomes the order of the entries. Names need a
// second pass because they are relative to a directory found from all the paths together. The
// comparison with the output applies only when the inputs come from the disk file system. An empty
// list passes and gives a container without entries.
bool CollectInputs(IFileSystem& fileSystem, const std::wstring& outputPath, const std::vector<std::wstring>& inputPaths,
                   std::vector<SInput>& inputs)
{
  std::vector<std::wstring> fullPaths;
  fullPaths.reserve(inputPaths.size());
  for (const std::wstring& path : inputPaths) {
    std::wstring full = fileSystem.GetFullPath(path);
    if (full.empty())
      return false;
    const SDirectoryEntry info = fileSystem.GetInfo(full);
    // The sign is tested first: a negative kind such as -1 has all bits set and would pass the
    // file test.
    if (info.kind < 0 || (info.kind & SDirectoryEntry::KindFile) == 0)
      return false;
    // Exporting onto one of the inputs would destroy it.
    if (dynamic_cast<CFileSystem*>(&fileSystem) != nullptr && CFileSystem::IsSameFile(full, outputPath))
      return false;
    SInput input;
    input.path = full;
    // The directory offsets and the copy loop both rely on this size; it is not asked for again.
    input.size = info.size;
    inputs.push_back(std::move(input));
    fullPaths.push_back(std::move(full));
  }

  const std::vector<std::string> names = GetObxEntryNames(fullPaths);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].name = names[i];
    if (!IsValidObxEntryName(inputs[i].name))
      return false;
  }
  // One name twice would hide the second entry behind the first.
  for (std::size_t i = 0; i < inputs.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (EqualsNoCase(inputs[i].name, inputs[j].name))
        return false;
  return true;
}

// Writes the whole container through the scrambling stream; false on any
// failure or cancellation.
bool WriteContainer(IFileSystem& fileSystem, IFile& output, const std::vector<SInput>& inputs,
                    const std::string& headerText, const void* trailerData, uint32_t trailerLength,
                    SProgressDelegate& delegate)
{
  // Everything from byte 6 on is scrambled while it is written.
  CScrambleObxFile out(std::make_unique<CBorrowedFile>(output), kObxScrambleStart, std::numeric_limits<int64_t>::max());
  // Scrambling is keyed by the absolute position, so the container has to begin at 0.
  if (out.Seek(0, IFile::SeekBegin) != 0)
    return false;
  CCalcCrcObxFile sink;

  const uint32_t entryCount = static_cast<uint32_t>(inputs.size());
  const uint32_t headerSize = kObxFixedHeaderSize + static_cast<uint32_t>(headerText.size());
  const uint8_t reserved = 0;
  if (!out.WriteBytes(kObxMagic, sizeof(kObxMagic)) || !out.WriteValue(reserved) || !out.WriteValue(reserved) ||
      !out.WriteValue(headerSize) || !out.WriteValue(uint32_t{0}) || !out.WriteValue(entryCount) ||
      !out.WriteString(headerText))
    return false;
  if (out.Tell() != static_cast<int64_t>(headerSize))
    return false;
  // The sink gets the same fields in the same order, except the zero written after headerSize.
  // That zero holds the place of the check value, which cannot cover itself.
  sink.Write(kObxMagic, sizeof(kObxMagic));
  sink.WriteValue(reserved);
  sink.WriteValue(reserved);
  sink.WriteValue(headerSize);
  sink.WriteValue(entryCount);
  sink.WriteString(headerText);

  // The contents follow the directory back to back.
  uint64_t directoryEnd = headerSize;
  uint64_t total = 0;
  for (const SInput& input : inputs) {
    directoryEnd += kObxRecordFixedSize + input.name.size();
    total += input.size;
  }
  // Positions are signed 64-bit. Subtracting from the limit avoids a sum with directoryEnd that
  // could wrap before it is compared.
  if (total > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - directoryEnd)
    return false;

  // With directoryEnd 200 and sizes 10, 0 and 5, the entries get offsets 200, 210 and 210, and
  // offset ends at 215, where the contents must end.
  uint64_t offset = directoryEnd;
  for (const SInput& input : inputs) {
    const uint32_t recordSize = kObxRecordFixedSize + static_cast<uint32_t>(input.name.size());
    if (!out.WriteValue(recordSize) || !out.WriteString(input.name) || !out.WriteValue(offset) ||
        !out.WriteValue(input.size))
      return false;
    sink.WriteValue(recordSize);
    sink.WriteString(input.name);
    sink.WriteValue(offset);
    sink.WriteValue(input.size);
    offset += input.size;
  }
  if (out.Tell() != static_cast<int64_t>(directoryEnd))
    return false;

  std::vector<uint8_t> buffer(kCopyBufferSize);
  uint64_t done = 0;
  for (const SInput& input : inputs) {
    std::unique_ptr<IFile> source = fileSystem.OpenFile(input.path, kOpenReadExisting);
    if (!source)
      return false;
    // Exactly the size the directory records: an input that changed since
    // must not shift the entries after it.
    uint64_t left = input.size;
    // Counts the bytes of this input already given to the CRC, across reads that may fall short.
    // With a limit of 4096 and two reads of 3000, the sink takes 3000 and then 1096.
    uint64_t covered = 0;
    while (left > 0) {
      const uint32_t want = left < kCopyBufferSize ? static_cast<uint32_t>(left) : kCopyBufferSize;
      const uint32_t got = source->Read(buffer.data(), want);
      if (got == 0 || got > want)
        return false; // the input has shrunk
      if (covered < kObxCrcContentBytes) {
        const uint32_t part = static_cast<uint32_t>(std::min<uint64_t>(got, kObxCrcContentBytes - covered));
        sink.Write(buffer.data(), part);
        covered += part;
      }
      if (!out.WriteBytes(buffer.data(), got))
        return false;
      left -= got;
      // Progress is reported after each piece, so empty inputs cause no call. A nonzero answer
      // cancels.
      done += got;
      if (delegate.call && delegate.call(delegate.context, done, total))
        return false; // cancelled
    }
  }
  const int64_t contentsEnd = out.Tell();
  if (contentsEnd != static_cast<int64_t>(offset))
    return false;

  // This has to wait until the last input is read, as the contents feed the CRC too. The value
  // passes through the scrambling stream like its neighbours.
  if (out.Seek(kObxCheckValueOffset, IFile::SeekBegin) != kObxCheckValueOffset || !out.WriteValue(sink.GetCrc()))
    return false;

  // The range excludes its end, so bytes from contentsEnd on pass unchanged. The second seek is
  // needed because writing the check value left the position in the header. The trailer is in
  // neither the directory nor the CRC.
  if (trailerData && trailerLength > 0) {
    // The trailer is stored plain.
    out.RangeEnd = contentsEnd;
    if (out.Seek(contentsEnd, IFile::SeekBegin) != contentsEnd || !out.WriteBytes(trailerData, trailerLength))
      return false;
  }
  return true;
}

} // namespace

// Returns one name per path in the same order; CollectInputs pairs them by index.
std::vector<std::string> GetObxEntryNames(const std::vector<std::wstring>& fullPaths)
{
  std::wstring common = GetCommonDirectory(fullPaths);
  // Inputs with nothing but the root in common.
  if (common.empty() && !fullPaths.empty() &&
      std::all_of(fullPaths.begin(), fullPaths.end(), [](const std::wstring& p) { return !p.empty() && p[0] == L'/'; }))
    common = L"/";
  std::vector<std::string> names;
  names.reserve(fullPaths.size());
  for (const std::wstring& path : fullPaths)
    names.push_back(ToNarrow(GetRelativePath(common, path, L'/')));
  return names;
}

bool WriteObxContainer(const std::wstring& outputPath, const std::vector<std::wstring>& inputPaths,
                       const std::string& headerText, const void* trailerData, uint32_t trailerLength,
                       SProgressDelegate delegate)
{
  // No guard here: the delegate is passed by value, and a guard in both overloads would release
  // the same context twice.
  return WriteObxContainer(outputPath, CFileSystem::GetInstance(), inputPaths, headerText, trailerData, trailerLength,
                           delegate);
}

bool WriteObxContainer(const std::wstring& outputPath, IFileSystem* inputFileSystem,
                       const std::vector<std::wstring>& inputPaths, const std::string& headerText,
                       const void* trailerData, uint32_t trailerLength, SProgressDelegate delegate)
{
  // Set up before the first check, so that refused arguments release the delegate too. The size
  // limits checked next also keep the later casts to 32 bits exact.
  CDelegateGuard guard(delegate);
  if (outputPath.empty() || inputFileSystem == nullptr || headerText.size() > kObxMaxHeaderTextLength ||
      inputPaths.size() > kObxMaxEntries)
    return false;
  std::vector<SInput> inputs;
  if (!CollectInputs(*inputFileSystem, outputPath, inputPaths, inputs))
    return false;

  // Begun only after the inputs are accepted, so a refused list never starts an output.
  CAtomicFileWriter writer(outputPath);
  if (!writer.Begin() || !writer.GetFile())
    return false;
  if (!WriteContainer(*inputFileSystem, *writer.GetFile(), inputs, headerText, trailerData, trailerLength, delegate)) {
    writer.Discard();
    return false;
  }
  return writer.Commit();
}

} // namespace qor
