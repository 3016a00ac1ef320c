/*
 * Stores, replaces and removes object chunks inside an existing recording without moving its other
 * chunks. Saving and removing both check the object type and the file's state, then take the
 * recording's lock, gain write access and scan the chunks afresh. A chunk is identified by type,
 * stream and preset together. Space that is given up becomes a free chunk, so the offsets of later
 * chunks stay valid. A step that fails returns false and does not undo what was already written.
 */
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/AtsChunks.h"
#include "core/io/BoundedFile.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qor::file {

namespace {

// Saving and removing both refuse any type that is not in this list.
constexpr std::array<SGuid, 6> kStorableTypes = {
    reduce::CWorkspaceReduceObject::ClassTypeId,      reduce::CFOVReduceObject::ClassTypeId,
    reduce::CCorrectionReduceObject::ClassTypeId,     reduce::CVemkReduceObject::ClassTypeId,
    reduce::CImageAlignmentReduceObject::ClassTypeId, reduce::CTimeAlignmentReduceObject::ClassTypeId,
};

constexpr uint32_t kReopenReadWrite = AccessRead | AccessWrite | ShareRead | ShareWrite;
constexpr uint32_t kReopenRead = AccessRead | ShareRead | ShareWrite;

bool Matches(const SAtsChunkRecord& chunk, const SGuid& typeId, uint16_t stream, uint8_t preset)
{
  return chunk.typeId == typeId && chunk.stream == stream && chunk.preset == preset;
}

bool SeekTo(IFile& file, int64_t position)
{
  return file.Seek(position, IFile::SeekBegin) == position;
}

} // namespace

// Write access for the time of one update: a read-only file opened by path is
// reopened for writing and, whatever the outcome, read-only again.
class CATSImagerFile::CWriteAccess
{
public:
  explicit CWriteAccess(CATSImagerFile& owner) : m_owner(owner) {}
  ~CWriteAccess()
  {
    // Only a reopen done by Acquire is reverted; a file that was already writable keeps its mode.
    if (m_reopened)
      m_owner.m_file->Reopen(kReopenRead);
  }
  CWriteAccess(const CWriteAccess&) = delete;
  CWriteAccess& operator=(const CWriteAccess&) = delete;

  bool Acquire()
  {
    IFile* file = m_owner.m_file;
    if (file == nullptr)
      return false;
    if (file->CanWrite())
      return true;
    if (m_owner.m_fileSystem == nullptr || !file->Reopen(kReopenReadWrite))
      return false;
    // Set before the final check, so the destructor restores read-only access even if the reopened
    // file still refuses writing.
    m_reopened = true;
    return file->CanWrite();
  }

private:
  CATSImagerFile& m_owner;
  bool m_reopened = false;
};

bool CATSImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  // Chunks appended while frames are still being written would split the
  // image data.
  if (m_file == nullptr || m_writing)
    return false;
  // With a file system, a file open for reading only is accepted unless its entry is marked
  // read-only, because CWriteAccess can reopen it. Without one no reopen is possible, so the file
  // must be writable already.
  if (m_fileSystem != nullptr) {
    const SDirectoryEntry info = m_fileSystem->GetInfo(m_path);
    const bool readOnly = info.kind != SDirectoryEntry::KindNone && (info.kind & SDirectoryEntry::KindReadOnly) != 0;
    if (readOnly && !m_file->CanWrite())
      return false;
  } else if (!m_file->CanWrite()) {
    return false;
  }
  return std::find(kStorableTypes.begin(), kStorableTypes.end(), typeId) != kStorableTypes.end();
}

// Needs the lock and write access, since it may write to the file. It leaves the file position
// undefined for callers, who seek before each write.
bool CATSImagerFile::FindChunksForUpdate(std::vector<SAtsChunkRecord>& records)
{
  IFile& file = *m_file;
  if (!SeekTo(file, 0) || !AtsScanChunks(file, records, 0))
    return false;
  // An open-ended last chunk gets its real size in its header; otherwise a chunk appended behind
  // it would count as part of its payload. With the payload at 1000 and a file of 5000 bytes the
  // size becomes 4000.
  if (!records.empty() && records.back().IsOpenEnded()) {
    SAtsChunkRecord& last = records.back();
    last.payloadSize = file.GetSize() - static_cast<uint64_t>(last.payloadOffset);
    if (!SeekTo(file, last.headerOffset) || !AtsWriteChunkHeader(file, last))
      return false;
  }
  return true;
}

bool CATSImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (object == nullptr || !CanSaveReduceObject(object->GetTypeId()))
    return false;
  // The object is serialized in memory first, so a failure here leaves the file untouched.
  SAtsChunkRecord stored;
  CMemFile form;
  if (!AtsMakeChunkRecord(stored, object) || !object->Write(form, 0))
    return false;
  const uint64_t length = form.GetSize();
  std::vector<uint8_t> bytes(length);
  if (!SeekTo(form, 0) || !form.ReadLargeBlock(bytes.data(), length) || length > UINT32_MAX)
    return false;
  const uint32_t crc = CalcCRC32(bytes.data(), static_cast<uint32_t>(length));

  std::lock_guard<std::mutex> lock(m_lock);
  // Released before the lock: the file is read-only again under it.
  CWriteAccess access(*this);
  if (!access.Acquire())
    return false;
  std::vector<SAtsChunkRecord> records;
  if (!FindChunksForUpdate(records))
    return false;
  IFile& file = *m_file;
  const auto found = std::find_if(records.begin(), records.end(), [&](const SAtsChunkRecord& chunk) {
    return Matches(chunk, stored.typeId, stored.stream, stored.preset);
  });
  bool append = found == records.end();
  if (!append) {
    SAtsChunkRecord chunk = *found;
    const uint64_t room = chunk.payloadSize;
    // The old place serves only if the form fits exactly or leaves room for at least a free
    // chunk's header. For a form of 100 bytes, room 100 fits, and room 100 plus the header size
    // leaves a free chunk with an empty payload; anything between cannot be described by a chunk.
    if (room != length && room < length + kAtsChunkHeaderSize) {
      // Too small: the old chunk is freed, the new form goes to the end.
      if (!SeekTo(file, chunk.headerOffset) || !AtsWriteFreeChunk(file, room))
        return false;
      append = true;
    } else {
      chunk.crc = crc;
      chunk.flags |= kAtsValidChunkFlag | kAtsObjectChunkFlag;
      chunk.payloadSize = length;
      if (!SeekTo(file, chunk.headerOffset) || !AtsWriteChunkHeader(file, chunk) ||
          !file.WriteLargeBlock(bytes.data(), length))
        return false;
      // The free chunk's header starts right where the payload just written ends, so no seek is
      // needed.
      if (room != length && !AtsWriteFreeChunk(file, room - length - kAtsChunkHeaderSize))
        return false;
    }
  }
  if (append && (file.Seek(0, IFile::SeekEnd) < 0 || !AtsWriteObjectChunk(file, object)))
    return false;
  file.Flush();
  return true;
}

bool CATSImagerFile::RemoveReduceObject(uint16_t stream, const SGuid& typeId, int32_t preset)
{
  if (!CanSaveReduceObject(typeId))
    return false;
  std::lock_guard<std::mutex> lock(m_lock);
  // Released before the lock: the file is read-only again under it.
  CWriteAccess access(*this);
  if (!access.Acquire())
    return false;
  std::vector<SAtsChunkRecord> records;
  if (!FindChunksForUpdate(records))
    return false;
  IFile& file = *m_file;
  // Presets are stored as one byte, so -1 is matched as 255.
  const auto storedPreset = static_cast<uint8_t>(static_cast<int8_t>(preset));
  // Frees every matching chunk, whereas saving replaces just the first. Finding no match still
  // counts as success.
  for (const SAtsChunkRecord& chunk : records) {
    if (Matches(chunk, typeId, stream, storedPreset) &&
        (!SeekTo(file, chunk.headerOffset) || !AtsWriteFreeChunk(file, chunk.payloadSize)))
      return false;
  }
  file.Flush();
  return true;
}

} // namespace qor::file
