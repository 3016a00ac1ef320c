/*
 * Reads, writes and patches recordings that are a flat run of chunk headers and payloads. Scans
 * and loads share one header reader, which checks each chunk against the file size, and then seek
 * from payload to payload. Loading turns chunks known to the factory into reduce objects. Writing
 * goes the other way and measures each object first, because the header precedes the payload and
 * carries its size and CRC. Patching seeks to 0, scans, and then rewrites chunks in place at the
 * offsets the scan recorded, which stay good because no chunk changes its length.
 */
#include "core/file/ats/AtsChunks.h"

#include "core/base/StringUtils.h"
#include "core/io/BoundedFile.h"
#include "core/io/ByteRecord.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoFlat.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"

#include <cstring>
#include <typeinfo>

namespace qor::file {

namespace {

// A stored source description is small; anything larger is not one.
constexpr uint64_t kMaxSourceInfoPayload = 0x10000;

// Loading and writing both ask this, so one flag bit leaves the same two types out in either
// direction.
bool IsOmittedCorrection(const SGuid& typeId, uint32_t flags)
{
  return (flags & reduce::ReduceWriteOmitCorrections) != 0 &&
         (typeId == reduce::CCorrectionReduceObject::ClassTypeId || typeId == reduce::CVemkReduceObject::ClassTypeId);
}

// A stream that the caller owns, for windows that need shared ownership.
std::shared_ptr<IFile> Borrow(IFile& file)
{
  // The deleter does nothing, so dropping the last reference leaves the file alone. The file must
  // outlive every copy of the pointer.
  return std::shared_ptr<IFile>(&file, [](IFile*) {});
}

// How one chunk of a walk ends: listed and go on, listed and last, or cut.
enum class EWalkStep
{
  Next,
  Last,
  Cut,
  // The position is at or past the end of the file, or cannot be told.
  End,
};

// Reads the next chunk header of a walk at the current position and decides
// where it ends. `remaining` bytes follow the header when it reads.
EWalkStep ReadWalkHeader(IFile& file, SAtsChunkRecord& record)
{
  const int64_t start = file.Tell();
  const uint64_t size = file.GetSize();
  // Landing exactly on the end is the regular finish; a few stray bytes there make the header read
  // below fail and count as a cut.
  if (start < 0 || static_cast<uint64_t>(start) >= size)
    return EWalkStep::End;
  if (!AtsReadChunkHeader(file, record))
    return EWalkStep::Cut;
  record.headerOffset = start;
  record.payloadOffset = start + kAtsChunkHeaderSize;
  // This has to come before the size check: all ones is more than any file has left, so an
  // open-ended chunk would be taken for a cut one.
  if (record.IsOpenEnded())
    return EWalkStep::Last;
  // The header was read whole, so `after` is at most `size` and the subtraction below cannot wrap.
  // In a 200-byte file with a header at 77, the payload starts at 154 and 46 bytes remain: a
  // stored size of 46 passes, 47 is a cut.
  const uint64_t after = static_cast<uint64_t>(record.payloadOffset);
  // Sizes that would run past the end (or that read as negative) end the walk.
  if (record.payloadSize > size - after)
    return EWalkStep::Cut;
  return EWalkStep::Next;
}

} // namespace

// The crc and both offsets keep their zero defaults, so a caller that wants a checksum in the
// header has to set it.
SAtsChunkRecord AtsMakeDataChunkRecord(const char* name, const SGuid& typeId, uint32_t version, uint16_t stream,
                                       uint64_t payloadSize)
{
  SAtsChunkRecord record;
  record.name = name;
  record.typeId = typeId;
  record.version = version;
  record.preset = kAtsNoPreset;
  record.frame = -1;
  record.flags = 1;
  record.stream = stream;
  record.payloadSize = payloadSize;
  return record;
}

bool AtsFormatChunkHeader(uint8_t (&buffer)[kAtsChunkHeaderSize], const SAtsChunkRecord& record)
{
  TByteRecord<kAtsChunkHeaderSize> header;
  // A longer name is cut at 32 bytes. Counting only to the first zero also drops whatever follows
  // a zero inside the string.
  const std::size_t nameLength = std::min<std::size_t>(std::strlen(record.name.c_str()), kAtsNameSize);
  std::memcpy(header.bytes.data(), record.name.data(), nameLength);
  // The fields are packed without padding, each offset being the previous one plus that field's
  // size: 32 + 16 = 48, 48 + 4 = 52, 52 + 1 = 53, up to 73 + 4 = 77. AtsReadChunkHeader uses the
  // same numbers, so the two must change together.
  header.Put(32, record.typeId);
  header.Put(48, record.version);
  header.Put(52, record.preset);
  header.Put(53, record.frame);
  header.Put(61, record.flags);
  header.Put(63, record.stream);
  header.Put(65, record.payloadSize);
  header.Put(73, record.crc);
  std::memcpy(buffer, header.bytes.data(), sizeof(buffer));
  return true;
}

bool AtsWriteChunkHeader(IFile& file, const SAtsChunkRecord& record)
{
  uint8_t buffer[kAtsChunkHeaderSize];
  AtsFormatChunkHeader(buffer, record);
  return file.WriteBytes(buffer, sizeof(buffer));
}

bool AtsReadChunkHeader(IFile& file, SAtsChunkRecord& record)
{
  TByteRecord<kAtsChunkHeaderSize> header;
  if (!file.ReadBytes(header.bytes.data(), kAtsChunkHeaderSize))
    return false;
  const char* name = reinterpret_cast<const char*>(header.bytes.data());
  // The bound matters for a full 32-character name: without it the search for a terminator would
  // run on into the type id.
  record.name.assign(name, strnlen(name, kAtsNameSize));
  record.typeId = header.Get<SGuid>(32);
  record.version = header.Get<uint32_t>(48);
  record.preset = header.Get<uint8_t>(52);
  record.frame = header.Get<int64_t>(53);
  record.flags = header.Get<uint16_t>(61);
  record.stream = header.Get<uint16_t>(63);
  record.payloadSize = header.Get<uint64_t>(65);
  record.crc = header.Get<uint32_t>(73);
  return true;
}

bool AtsWriteFileHeader(IFile& file)
{
  // The fields not set here keep their defaults, which are the values AtsIsFileHeader asks for. A
  // changed default in SAtsChunkRecord would make it refuse the files written here.
  SAtsChunkRecord record;
  record.name = kAtsFileHeaderName;
  record.typeId = kAtsFileHeaderId;
  record.version = kAtsFileHeaderVersion;
  return AtsWriteChunkHeader(file, record);
}

// The chunk takes 77 + n bytes, so a gap of 200 bytes needs n = 123, and a gap below 77 cannot be
// filled this way.
bool AtsWriteFreeChunk(IFile& file, uint64_t n)
{
  SAtsChunkRecord record;
  record.payloadSize = n;
  return AtsWriteChunkHeader(file, record) && file.WriteZeros(n);
}

bool AtsIsFileHeader(const SAtsChunkRecord& record)
{
  return EqualsNoCase(record.name, kAtsFileHeaderName) && record.typeId == kAtsFileHeaderId &&
         record.version == kAtsFileHeaderVersion && record.preset == kAtsNoPreset && record.frame == -1 &&
         record.flags == 0 && record.payloadSize == 0 && record.crc == 0;
}

bool AtsCheckFileHeader(IFile& file)
{
  SAtsChunkRecord record;
  return AtsReadChunkHeader(file, record) && AtsIsFileHeader(record);
}

bool AtsScanChunks(IFile& file, std::vector<SAtsChunkRecord>& records, int32_t mode)
{
  records.clear();
  if (!AtsCheckFileHeader(file))
    return false;
  const bool tolerant = mode < 0;
  for (;;) {
    SAtsChunkRecord record;
    switch (ReadWalkHeader(file, record)) {
    case EWalkStep::End:
      return true;
    case EWalkStep::Cut:
      // A strict scan that fails here still leaves the chunks before the cut in `records`, so the
      // result has to be checked before the list is used.
      return tolerant;
    case EWalkStep::Last:
      records.push_back(std::move(record));
      return true;
    case EWalkStep::Next:
      // The size was checked against the file, so the sum stays inside it and the casts keep the
      // value.
      if (file.Seek(record.payloadOffset + static_cast<int64_t>(record.payloadSize), IFile::SeekBegin) !=
          record.payloadOffset + static_cast<int64_t>(record.payloadSize))
        return tolerant;
      records.push_back(std::move(record));
      break;
    }
  }
}

bool AtsScanChunks(IFileSystem* fileSystem, const std::wstring& path, std::vector<SAtsChunkRecord>& records,
                   int32_t mode)
{
  // Emptied here too, because the scan that would do it is not reached when the file does not
  // open.
  records.clear();
  if (fileSystem == nullptr)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file != nullptr && AtsScanChunks(*file, records, mode);
}

bool AtsScanChunks(const std::wstring& path, std::vector<SAtsChunkRecord>& records, int32_t mode)
{
  return AtsScanChunks(CFileSystem::GetInstance(), path, records, mode);
}

// When the walk fails, the objects and records gathered before the bad chunk stay in both
// containers.
bool AtsLoadReduceObjects(IFile& file, reduce::CReduceObjectSet& objects, std::vector<SAtsChunkRecord>& records,
                          uint32_t flags)
{
  objects.Clear();
  records.clear();
  if (!AtsCheckFileHeader(file))
    return false;
  const std::shared_ptr<IFile> shared = Borrow(file);
  const reduce::CReduceObjectFactory& factory = reduce::CReduceObjectFactory::GetInstance();
  for (;;) {
    SAtsChunkRecord record;
    const EWalkStep step = ReadWalkHeader(file, record);
    if (step == EWalkStep::End)
      return true;
    if (step == EWalkStep::Cut)
      return false;
    // All ones is a marker and not a length, so an open-ended chunk gets the bytes that are left:
    // with its payload at 600 in a 1000-byte file, 400.
    const uint64_t payload =
        record.IsOpenEnded() ? file.GetSize() - static_cast<uint64_t>(record.payloadOffset) : record.payloadSize;
    if (!IsOmittedCorrection(record.typeId, flags)) {
      if (std::shared_ptr<reduce::IReduceObject> object = factory.Create(record.typeId)) {
        // These casts reverse those of WriteObjectChunk: a stored preset of 0xFF becomes -1, and a
        // stored frame of -1 becomes the largest uint64_t.
        const auto setHeaderFields = [&record](reduce::IReduceObject& target) {
          target.stream = record.stream;
          target.preset = static_cast<int8_t>(record.preset);
          target.frame = static_cast<uint64_t>(record.frame);
          target.valid = (record.flags & kAtsValidChunkFlag) != 0;
        };
        setHeaderFields(*object);
        CBoundedFile window(shared, static_cast<uint64_t>(record.payloadOffset), payload);
        if (object->Read(window, record.version, flags)) {
          // Read may begin by resetting the object.
          setHeaderFields(*object);
          objects.Add(std::move(object));
        }
      }
      // Reached whether or not an object came of the chunk, so the list can be longer than the
      // set.
      records.push_back(record);
    }
    if (step == EWalkStep::Last)
      return true;
    // Read may stop anywhere in its window, so the next header is found from the stored size and
    // not from where the file stands now.
    const int64_t next = record.payloadOffset + static_cast<int64_t>(record.payloadSize);
    if (file.Seek(next, IFile::SeekBegin) != next)
      return false;
  }
}

bool AtsLoadReduceObjects(IFile& file, reduce::CReduceObjectSet& objects, uint32_t flags)
{
  std::vector<SAtsChunkRecord> records;
  return AtsLoadReduceObjects(file, objects, records, flags);
}

bool AtsLoadReduceObjects(IFileSystem* fileSystem, const std::wstring& path, reduce::CReduceObjectSet& objects,
                          uint32_t flags)
{
  objects.Clear();
  if (fileSystem == nullptr)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file != nullptr && AtsLoadReduceObjects(*file, objects, flags);
}

bool AtsLoadReduceObjects(const std::wstring& path, reduce::CReduceObjectSet& objects, uint32_t flags)
{
  return AtsLoadReduceObjects(CFileSystem::GetInstance(), path, objects, flags);
}

bool AtsMakeChunkRecord(SAtsChunkRecord& record, const std::shared_ptr<reduce::IReduceObject>& object)
{
  // Reset first, so a failure leaves a default record and nothing of an earlier object.
  record = SAtsChunkRecord{};
  if (object == nullptr)
    return false;
  uint32_t crc = 0;
  uint64_t size = 0;
  if (!object->CalcCrc32(crc, size, 0))
    return false;
  record.crc = crc;
  record.payloadSize = size;
  record.name = std::string(object->GetName()).substr(0, kAtsNameSize);
  record.typeId = object->GetTypeId();
  record.version = object->version;
  record.stream = object->stream;
  record.preset = static_cast<uint8_t>(object->preset);
  record.frame = static_cast<int64_t>(object->frame);
  record.flags = kAtsObjectChunkFlag | (object->valid ? kAtsValidChunkFlag : 0);
  return true;
}

namespace {

// CalcCrc32 and Write have to get the same flags, or the header would describe another form than
// the one stored. A failure after the header leaves a partial chunk in the file.
bool WriteObjectChunk(IFile& file, const reduce::IReduceObject& object, uint32_t flags)
{
  uint32_t crc = 0;
  uint64_t size = 0;
  if (!object.CalcCrc32(crc, size, flags))
    return false;
  SAtsChunkRecord record;
  record.name = std::string(object.GetName()).substr(0, kAtsNameSize);
  record.typeId = object.GetTypeId();
  record.version = object.version;
  record.preset = static_cast<uint8_t>(object.preset);
  record.frame = static_cast<int64_t>(object.frame);
  record.flags = kAtsObjectChunkFlag | (object.valid ? kAtsValidChunkFlag : 0);
  record.stream = object.stream;
  record.payloadSize = size;
  record.crc = crc;
  if (!AtsWriteChunkHeader(file, record))
    return false;
  // The stored form must be exactly as long as the header says, or the next
  // chunk would be found in the wrong place.
  const int64_t start = file.Tell();
  return object.Write(file, flags) && file.Tell() - start == static_cast<int64_t>(size);
}

} // namespace

bool AtsWriteObjectChunk(IFile& file, const std::shared_ptr<reduce::IReduceObject>& object)
{
  return object != nullptr && WriteObjectChunk(file, *object, 0);
}

// Skipped objects do not fail the call, and an empty set gives a file of just the file header. A
// failure midway leaves the chunks already written.
bool AtsWriteReduceObjects(IFile& file, const reduce::CReduceObjectSet& objects, uint32_t flags)
{
  if (!AtsWriteFileHeader(file))
    return false;
  for (std::size_t i = 0; i < objects.GetCount(); ++i) {
    const std::shared_ptr<reduce::IReduceObject> object = objects.At(i);
    if (object == nullptr || IsOmittedCorrection(object->GetTypeId(), flags) || !object->IsValid(flags))
      continue;
    if (!WriteObjectChunk(file, *object, flags))
      return false;
  }
  return true;
}

bool AtsWriteReduceObjects(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& objects,
                           uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  // Only the exact disk class matches. A class derived from it, like other file systems, writes
  // straight into the opened file, where a failure can leave part of the output.
  if (typeid(*fileSystem) == typeid(CFileSystem))
    return ReplaceFileAtomically(path, [&](IFile& file) { return AtsWriteReduceObjects(file, objects, flags); });
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenCreateWrite);
  return file != nullptr && AtsWriteReduceObjects(*file, objects, flags);
}

bool AtsWriteReduceObjects(const std::wstring& path, const reduce::CReduceObjectSet& objects, uint32_t flags)
{
  return AtsWriteReduceObjects(CFileSystem::GetInstance(), path, objects, flags);
}

namespace {

// Patches one stored source description; false when its bytes cannot be
// read or written back. A chunk whose bytes do not read as a source
// description (no reader takes it for one) is left as it is.
bool PatchSourceInfoChunk(IFile& file, SAtsChunkRecord& record, const AtsPresetCounts* counts, bool singleFrames)
{
  // Checked before the buffer is allocated, since the size comes from the file. Too large a chunk
  // is skipped and does not stop the patch.
  if (record.payloadSize > kMaxSourceInfoPayload)
    return true;
  std::vector<uint8_t> bytes(record.payloadSize);
  if (file.Seek(record.payloadOffset, IFile::SeekBegin) != record.payloadOffset ||
      !file.ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size())))
    return false;
  // Reading the object tests whether the bytes are a source description and supplies the frame
  // size. The edits go into the raw bytes, not through this object.
  reduce::CSourceInfoReduceObject source;
  CMemFile memory;
  memory.Attach(bytes.data(), bytes.size(), false);
  if (!source.Read(memory, record.version, 0))
    return true;
  // Only the current record has the fields at their fixed places; an older
  // form is left as it is.
  if (bytes.size() < reduce::CSourceInfoReduceObject::RecordSize)
    return true;
  if (counts != nullptr)
    reduce::SourceInfoRecordSetFrameCounts(bytes.data(), bytes.size(), counts->data(), counts->size());
  if (singleFrames)
    reduce::SourceInfoRecordSetSuperframe(bytes.data(), bytes.size(), source.frameWidth, source.frameHeight, 0);
  // Taken after both edits, since it has to cover the bytes that go back to the file.
  record.crc = CalcCRC32(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Writing the header leaves the file at the payload, so the bytes follow without another seek.
  return file.Seek(record.headerOffset, IFile::SeekBegin) == record.headerOffset && AtsWriteChunkHeader(file, record) &&
         file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

} // namespace

bool AtsPatchSourceInfo(IFile& file, const std::vector<AtsPresetCounts>& countsByStream, bool singleFrames)
{
  std::vector<SAtsChunkRecord> records;
  // The scan is strict, so a file with a cut chunk is refused before any byte of it is changed.
  if (file.Seek(0, IFile::SeekBegin) != 0 || !AtsScanChunks(file, records, 0))
    return false;
  for (SAtsChunkRecord& record : records) {
    if (record.typeId != reduce::CSourceInfoReduceObject::ClassTypeId || record.IsOpenEnded())
      continue;
    // With three sets, stream 2 uses the last one and stream 3 gets null; its superframe fields
    // can still be patched.
    const AtsPresetCounts* counts = record.stream < countsByStream.size() ? &countsByStream[record.stream] : nullptr;
    if (!PatchSourceInfoChunk(file, record, counts, singleFrames))
      return false;
  }
  // The scan stops at an open-ended chunk, so only the last record can be one. Its stored crc is
  // written back unchanged.
  if (!records.empty() && records.back().IsOpenEnded()) {
    SAtsChunkRecord& last = records.back();
    last.payloadSize = file.GetSize() - static_cast<uint64_t>(last.payloadOffset);
    if (file.Seek(last.headerOffset, IFile::SeekBegin) != last.headerOffset || !AtsWriteChunkHeader(file, last))
      return false;
  }
  return true;
}

bool AtsPatchSourceInfo(IFile& file, const AtsPresetCounts& counts, bool singleFrames)
{
  std::vector<SAtsChunkRecord> records;
  if (file.Seek(0, IFile::SeekBegin) != 0 || !AtsScanChunks(file, records, 0))
    return false;
  // Sets are looked up by stream number, so the list must reach the highest one: streams 0 and 2
  // need three sets. The sum is made in 32 bits, so stream 65535 gives 65536 and not 0.
  uint32_t streams = 1;
  for (const SAtsChunkRecord& record : records)
    streams = std::max<uint32_t>(streams, record.stream + 1u);
  return AtsPatchSourceInfo(file, std::vector<AtsPresetCounts>(streams, counts), singleFrames);
}

} // namespace qor::file
