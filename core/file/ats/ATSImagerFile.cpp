/*
 * Reads and writes recordings stored as a list of chunks: reduce objects, image data and one frame
 * index per stream. Opening loads the chunk list first, builds the streams from either the
 * "VarPixels" chunk or the "Pixels" chunks, attaches or rebuilds their indexes, and then completes
 * each stream from its source description. Writing goes through PrepareStreams, WriteStart, frames
 * added by the streams, and FinishWriting, which completes the file before it is closed, committed
 * or renamed. The streams work on the shared state held here, such as the file pointer, the write
 * end and the stream table, so they are cleared before the file is released.
 */
#include "core/file/ats/ATSImagerFile.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSystem.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>
#include <typeinfo>

namespace qor::file {

namespace {

// The Bayer colour format: only this format keeps its colour mosaic.
constexpr SGuid kPixelFormatBayer =
    MakeGuid(0x7525DAE9, 0x627A, 0x4550, 0x85, 0xDC, 0x23, 0xB7, 0x54, 0x1A, 0xE7, 0xCC);

// The deleter does nothing, so the result never closes or frees the file. It serves the
// short-lived CBoundedFile windows here, and the file has to outlive them.
std::shared_ptr<IFile> Borrow(IFile& file)
{
  return std::shared_ptr<IFile>(&file, [](IFile*) {});
}

// The streams a set describes: objects of stream 0xFFFF belong to every
// stream and count none.
uint16_t StreamsOf(const reduce::CReduceObjectSet& set)
{
  uint16_t lowest = 0xFFFF;
  uint16_t highest = 0;
  bool any = false;
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const std::shared_ptr<reduce::IReduceObject> object = set.At(i);
    if (object == nullptr || object->stream == 0xFFFF)
      continue;
    any = true;
    lowest = std::min(lowest, object->stream);
    highest = std::max(highest, object->stream);
  }
  return any ? static_cast<uint16_t>(highest - lowest + 1) : 0;
}

} // namespace

SAtsIndexHeader CATSImagerFile::EmptyIndexHeader()
{
  const CDateTime now = CDateTime::Now().ToUtc();
  SAtsIndexHeader header;
  header.primaryKind = CDateTime::System;
  header.primaryZone = CDateTime::Utc;
  if (const std::optional<int32_t> offset = now.GetUtcOffset()) {
    header.primaryHasOffset = 1;
    header.primaryOffset = static_cast<int16_t>(*offset);
  }
  return header;
}

CATSImagerFile::CATSImagerFile() = default;

// Destroying an object that is still writing completes the recording and applies a pending rename.
// The result is lost here, so a caller who needs to know of a failure has to call Finish first.
CATSImagerFile::~CATSImagerFile()
{
  Close();
}

bool CATSImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateInstance, &DestroyInstance, &ProbePath, &ProbeFile, &GetWriterScore,
                          &GetWriterExtension, &CollectFileSet);
}

IImagerFile* CATSImagerFile::CreateInstance()
{
  return new (std::nothrow) CATSImagerFile();
}

void CATSImagerFile::DestroyInstance(IImagerFile* file)
{
  // The cast gives null for an object of another class, and deleting null does nothing.
  delete dynamic_cast<CATSImagerFile*>(file);
}

// Reads from the file's current position without seeking, so the caller has to hand the file over
// at its start, and the position has moved afterwards.
bool CATSImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  if (file == nullptr)
    return false;
  SAtsChunkRecord record;
  return AtsReadChunkHeader(*file, record) && EqualsNoCase(record.name, kAtsFileHeaderName) &&
         record.typeId == kAtsFileHeaderId;
}

bool CATSImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  // Sharing for writing as well lets the probe look at a file that another handle still has open
  // for writing.
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting | ShareRead | ShareWrite);
  return file != nullptr && ProbeFile(file.get(), flags);
}

int32_t CATSImagerFile::GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  // The tests below run in order and the first that applies decides. Without a source description
  // for stream 0 the score is 0, whatever else the set holds.
  const std::shared_ptr<reduce::CSourceInfoReduceObject> source = reduce::FindSourceInfo(set, 0);
  if (source == nullptr)
    return 0;
  if (source->pixelFormat == kPixelFormatBayer)
    return 100;
  // The conditional covers the whole "&&" expression: a set of two streams scores 10 only if the
  // fused-visual flag is set and the set holds the Brenor calibration; with just one of the two it
  // scores 100.
  if (StreamsOf(set) >= 2)
    return (flags & CreateFusedVisual) != 0 && set.Contains(reduce::CBrenorFactoryCalReduceObject::ClassTypeId, true)
               ? 10
               : 100;
  // Corrections count only together with the camera information. With corrections but no camera
  // information, the factory calibration alone decides between 10 and 100.
  const bool corrections = set.Contains(reduce::CCorrectionReduceObject::ClassTypeId, true) ||
                           set.Contains(reduce::CVemkReduceObject::ClassTypeId, true);
  if (corrections && set.Contains(reduce::CQueltaCameraInfoReduceObject::ClassTypeId, true))
    return 100;
  return set.Contains(reduce::CQueltaFactoryCalReduceObject::ClassTypeId, true) ? 10 : 100;
}

std::wstring CATSImagerFile::GetWriterExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/)
{
  return L".ats";
}

bool CATSImagerFile::CollectFileSet(std::vector<std::wstring>& files, IFileSystem* /*fileSystem*/,
                                    const std::wstring& path, uint32_t /*flags*/)
{
  // A recording is a single file, so the set is the path itself, added without checking that it
  // exists.
  files.push_back(path);
  return true;
}

// ---- Opening ----

bool CATSImagerFile::Open(std::unique_ptr<IFile>& file, uint32_t flags)
{
  // Closing first means that a recording still being written through this object is completed
  // before the new file is taken.
  Close();
  if (file == nullptr)
    return false;
  m_ownedFile = std::move(file);
  m_file = m_ownedFile.get();
  if (OpenFile(flags))
    return true;
  // The caller gets the file back, at the position it had.
  file = std::move(m_ownedFile);
  file->Seek(0, IFile::SeekBegin);
  // The file has already been moved back to the caller, so this Close clears the state without
  // closing that file.
  Close();
  return false;
}

bool CATSImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  m_ownedFile = fileSystem->OpenFile(path, kOpenReadExisting | ShareRead | ShareWrite);
  if (m_ownedFile == nullptr)
    return false;
  m_file = m_ownedFile.get();
  m_path = path;
  m_fileSystem = fileSystem;
  if (OpenFile(flags))
    return true;
  Close();
  return false;
}

// Expects m_file to be set and the rest of the state to be empty. On failure it may leave streams
// and chunks half filled; both Open methods then call Close to drop them.
bool CATSImagerFile::OpenFile(uint32_t flags)
{
  if (m_file->Seek(0, IFile::SeekBegin) != 0 || !AtsLoadReduceObjects(*m_file, m_objects, m_chunks, 0))
    return false;
  // Only the last chunk can run to the end of the file. Its length is worked out here, before
  // anything uses it as a bound: a file of 10000 bytes with the payload at 1200 gives 8800.
  if (!m_chunks.empty() && m_chunks.back().IsOpenEnded())
    m_chunks.back().payloadSize = m_file->GetSize() - static_cast<uint64_t>(m_chunks.back().payloadOffset);

  // These pointers, and the one to the variable chunk, point into m_chunks, which must not grow or
  // shrink until the forms below have been read.
  std::vector<const SAtsChunkRecord*> pixels;
  const SAtsChunkRecord* variable = nullptr;
  for (const SAtsChunkRecord& chunk : m_chunks) {
    if (chunk.typeId == kAtsPixelsChunkId) {
      pixels.push_back(&chunk);
    } else if (chunk.typeId == kAtsVarPixelsChunkId) {
      // A second "VarPixels" chunk makes the open fail, since all streams share one stream table
      // and one data range.
      if (variable != nullptr)
        return false;
      variable = &chunk;
    }
  }
  // If both kinds of chunk are present the variable form wins and the "Pixels" chunks are not
  // read.
  if (variable != nullptr) {
    if (!ReadVariableForm(*variable))
      return false;
  } else if (pixels.empty() || !ReadFixedForm(pixels)) {
    return false;
  }
  return CompleteStreams(flags);
}

// Uses the first "Index" chunk that carries the stream's number. A missing chunk is no error: the
// stream gets an index of its own, and HasOwnFile then tells ReadVariableForm to fill it. False
// means that a chunk was found but cannot be used.
bool CATSImagerFile::AttachIndex(CATSImagerFileStream& stream, uint16_t number, uint32_t limit)
{
  for (const SAtsChunkRecord& chunk : m_chunks) {
    if (chunk.typeId != kAtsIndexChunkId || chunk.stream != number)
      continue;
    CBoundedFile window(Borrow(*m_file), static_cast<uint64_t>(chunk.payloadOffset), chunk.payloadSize);
    SAtsIndexHeader header;
    // Entries may be larger than the known size but not smaller. This also keeps the division
    // below from dividing by zero, and the header size check keeps the subtraction from wrapping.
    if (!AtsReadIndexHeader(window, header) || header.entrySize < kAtsIndexEntrySize ||
        header.headerSize > chunk.payloadSize)
      return false;
    // Rounds down, so a cut-off last entry is ignored: a payload of 1000 bytes with a header of 40
    // and entries of 32 gives 960 / 32 = 30.
    const uint64_t entries = (chunk.payloadSize - header.headerSize) / header.entrySize;
    if (entries > UINT32_MAX)
      return false;
    stream.GetFrameIndex().AttachChunk(m_file, static_cast<uint64_t>(chunk.payloadOffset) + header.headerSize,
                                       static_cast<uint32_t>(entries), header);
    return true;
  }
  stream.GetFrameIndex().UseOwnForReading(limit);
  return true;
}

bool CATSImagerFile::ReadVariableForm(const SAtsChunkRecord& chunk)
{
  CBoundedFile payload(Borrow(*m_file), static_cast<uint64_t>(chunk.payloadOffset), chunk.payloadSize);
  // A table without streams leaves the recording without image data.
  if (!AtsReadStreamTable(payload, m_streamTable) || m_streamTable.offsets.empty() ||
      m_streamTable.offsets.size() > MaxStreams)
    return false;
  // Set before the streams are created, because they ask this object which form the recording has.
  m_variable = true;
  m_dataStart = static_cast<uint64_t>(chunk.payloadOffset);
  m_dataEnd = m_dataStart + chunk.payloadSize;
  const auto count = static_cast<uint16_t>(m_streamTable.offsets.size());
  // Room for every stream is made up front, so the references taken while the vector grows, and
  // the pointers GetStream hands out later, are not invalidated by a reallocation.
  m_streams.reserve(count);
  bool rebuild = false;
  for (uint16_t i = 0; i < count; ++i) {
    m_streams.emplace_back(this, i);
    CATSImagerFileStream& stream = m_streams.back();
    stream.SetBasePosition(m_dataStart);
    // A stream without an "Index" chunk gets its entries from the walk below.
    if (!AttachIndex(stream, i, 0))
      return false;
    // One walk over the blocks serves all streams. It is needed when any stream lacks an index or,
    // below, has no description offset.
    rebuild = rebuild || stream.GetFrameIndex().HasOwnFile();
    const int64_t offset = m_streamTable.offsets[i];
    // -1 is what WriteStart puts in the table for decoded recordings until FinishWriting rewrites
    // it, so an unfinished one still has it. The walk then finds the description.
    if (offset == -1) {
      rebuild = true;
      continue;
    }
    if (offset < 0 || static_cast<uint64_t>(offset) >= chunk.payloadSize ||
        payload.Seek(offset, IFile::SeekBegin) != offset || !AtsReadStreamDescription(payload, stream.GetDescription()))
      return false;
  }
  if (rebuild && !RebuildVariableIndex(chunk, true))
    return false;
  // Comes after the walk, which may just have added the entries being counted.
  for (CATSImagerFileStream& stream : m_streams)
    stream.SetStoredFrameCount(stream.GetFrameIndex().GetCount());
  return true;
}

// Walks the payload block by block, taking stream descriptions and frame positions from the block
// prefixes. The streams must already exist, since blocks are assigned to them by number.
bool CATSImagerFile::RebuildVariableIndex(const SAtsChunkRecord& chunk, bool /*anyOwn*/)
{
  CBoundedFile payload(Borrow(*m_file), static_cast<uint64_t>(chunk.payloadOffset), chunk.payloadSize);
  uint64_t position = 0;
  while (position < chunk.payloadSize) {
    SAtsBlockPrefix prefix;
    if (payload.Seek(static_cast<int64_t>(position), IFile::SeekBegin) != static_cast<int64_t>(position) ||
        !AtsReadBlockPrefix(payload, prefix))
      return false;
    // A block must be at least its prefix and end inside the payload; a
    // block cut off by the end of an unfinished recording ends the walk.
    if (prefix.blockSize < kAtsBlockHeaderSize)
      return false;
    // With 1000 bytes of payload and a block of 200 at position 900, only 100 bytes are left, so
    // the walk stops and keeps the blocks before it. Comparing with the remainder avoids an
    // overflow in position + blockSize.
    if (prefix.blockSize > chunk.payloadSize - position)
      break;
    if (prefix.blockId == kAtsStreamDescriptionId) {
      if (prefix.stream >= m_streamTable.offsets.size())
        return false;
      m_streamTable.offsets[prefix.stream] = static_cast<int64_t>(position);
      if (!AtsReadStreamDescription(payload, prefix, m_streams[prefix.stream].GetDescription()))
        return false;
    } else if (prefix.blockId == kAtsFrameBlockId) {
      if (prefix.stream >= m_streams.size())
        return false;
      CAtsFrameIndex& index = m_streams[prefix.stream].GetFrameIndex();
      // An index attached from a chunk already lists its frames, so appending here would list them
      // twice.
      if (index.HasOwnFile()) {
        SAtsIndexEntry entry;
        // Offsets count from the start of the payload, which is the base position ReadVariableForm
        // gave the stream.
        entry.frameOffset = position;
        if (!index.Append(entry))
          return false;
      }
    }
    // The minimum size checked above guarantees that the position advances, so the loop ends.
    position += prefix.blockSize;
  }
  return true;
}

bool CATSImagerFile::ReadFixedForm(const std::vector<const SAtsChunkRecord*>& chunks)
{
  if (chunks.size() > MaxStreams)
    return false;
  m_streams.reserve(chunks.size());
  for (const SAtsChunkRecord* chunk : chunks) {
    // Streams are numbered by the order of their "Pixels" chunks; the stream number in the chunk
    // record is not used.
    const auto index = static_cast<uint16_t>(m_streams.size());
    CBoundedFile payload(Borrow(*m_file), static_cast<uint64_t>(chunk->payloadOffset), chunk->payloadSize);
    SAtsPixelDescription description;
    if (!AtsReadPixelDescription(payload, chunk->version, description) ||
        !AtsIsPixelDescriptionConsistent(description, chunk->payloadSize))
      return false;
    m_streams.emplace_back(this, index);
    CATSImagerFileStream& stream = m_streams.back();
    SAtsStreamDescription& streamDescription = stream.GetDescription();
    AtsDescriptionFromPixelDescription(streamDescription, description);
    streamDescription.stream = index;
    for (SAtsHeaderEntry& entry : streamDescription.entries) {
      if (!payload.ReadBytes(entry.data.data(), (entry.data.resize(entry.dataSize), entry.dataSize)))
        return false;
    }
    const uint64_t base = static_cast<uint64_t>(chunk->payloadOffset);
    stream.SetBasePosition(base);
    stream.SetRecordLayout(base + description.dataOffset, description.recordBytes, description);
    // Counts whole records only: a payload of 1050 bytes with data at 50 and records of 300 gives
    // 3, and the last 100 bytes are ignored. It needs a record size above zero and a data offset
    // inside the payload, so the consistency check has to come first.
    const uint64_t records = (chunk->payloadSize - description.dataOffset) / description.recordBytes;
    stream.SetStoredFrameCount(records);
    // The range is tested before the cast, as "||" stops at the first true operand. The record
    // count becomes the limit of the index used when the file has no "Index" chunk.
    if (records > UINT32_MAX || !AttachIndex(stream, index, static_cast<uint32_t>(records)))
      return false;
  }
  m_dataEnd = m_file->GetSize();
  return true;
}

// Runs last in opening, since a stream needs its description and frame count first. One stream
// without a source description makes the whole open fail.
bool CATSImagerFile::CompleteStreams(uint32_t flags)
{
  for (std::size_t i = 0; i < m_streams.size(); ++i) {
    const auto number = static_cast<uint16_t>(m_firstStream + i);
    const std::shared_ptr<reduce::CSourceInfoReduceObject> source = reduce::FindSourceInfo(m_objects, number);
    if (source == nullptr || !m_streams[i].CompleteForReading(*source, flags))
      return false;
  }
  return true;
}

uint64_t CATSImagerFile::GetDataEnd() const
{
  // While writing the end keeps moving, so no upper bound is given.
  return m_writing ? UINT64_MAX : m_dataEnd;
}

void CATSImagerFile::SetStreamNumber(uint16_t number)
{
  if (number == m_firstStream)
    return;
  // The 16-bit wrap lets the same addition move numbers down: from 5 to 2 the shift is 65533, and
  // 5 + 65533 wraps to 2.
  const auto shift = static_cast<uint16_t>(number - m_firstStream);
  for (std::size_t i = 0; i < m_objects.GetCount(); ++i) {
    if (const std::shared_ptr<reduce::IReduceObject> object = m_objects.At(i))
      object->stream = static_cast<uint16_t>(object->stream + shift);
  }
  m_firstStream = number;
}

// Takes a stream number, not a position: with a first stream of 3 and two streams, 3 and 4 are
// valid, while 2 and 5 give null. The pointer is into m_streams and ends with Close.
IImagerFileStream* CATSImagerFile::GetStream(uint16_t index)
{
  if (index < m_firstStream || index - m_firstStream >= static_cast<int>(m_streams.size()))
    return nullptr;
  return &m_streams[index - m_firstStream];
}

bool CATSImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  for (std::size_t i = 0; i < m_objects.GetCount(); ++i) {
    const std::shared_ptr<reduce::IReduceObject> object = m_objects.At(i);
    if (object == nullptr)
      continue;
    // Removing the match first keeps the set from holding two objects of the same type, stream and
    // preset.
    set.RemoveForStream(object->GetTypeId(), object->stream, object->preset);
    set.Add(object);
  }
  // Reads the header of the first frame of each stream to learn which extra fields its frames
  // carry. A stream without frames, or whose first header cannot be read, is skipped and the call
  // still succeeds.
  for (std::size_t i = 0; i < m_streams.size(); ++i) {
    const auto number = static_cast<uint16_t>(m_firstStream + i);
    const std::shared_ptr<reduce::CSourceInfoReduceObject> source = reduce::FindSourceInfo(set, number);
    if (source == nullptr || m_streams[i].GetFrameCount() == 0)
      continue;
    reduce::CReduceObjectSet frame;
    uint8_t preset = 0;
    if (!m_streams[i].ReadFrameHeader(0, preset, frame))
      continue;
    if (const auto info = frame.GetFrameInfoForStream(number, preset, false)) {
      // The first frame belongs to one preset, but its fields are declared for every enabled one:
      // a frame of preset 0 also declares them for preset 1 if that is enabled.
      for (uint8_t p = 0; p < reduce::CSourceInfoReduceObject::PresetCount; ++p) {
        if (!source->presets[p].enabled)
          continue;
        const auto target = set.GetFrameInfoForStream(number, p, true);
        if (target == nullptr)
          continue;
        for (const reduce::SFrameField& field : info->extraFields.GetFields())
          target->extraFields.DeclareField(field.name, field.unit, field.type);
      }
    }
    if (const auto header = frame.GetForStream(reduce::CFrameHeaderReduceObject::ClassTypeId, number, preset, false))
      set.Add(header);
  }
  return true;
}

// ---- Writing ----

bool CATSImagerFile::PrepareStreams(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  set.CloneInto(m_objects);
  const uint16_t count = StreamsOf(m_objects);
  if (count > MaxStreams)
    return false;
  // Set before anything is written, so each failure after this point has to go through Reset;
  // otherwise a later Close would try to finish the recording.
  m_writing = true;
  m_decoded = (flags & CreateConversion) != 0;
  // One stream is written in the fixed form, two or more in the variable form.
  m_variable = count > 1;
  m_streams.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    m_streams.emplace_back(this, i);
    const std::shared_ptr<reduce::CSourceInfoReduceObject> source = reduce::FindSourceInfo(m_objects, i);
    if (source == nullptr || !m_streams.back().PrepareForWriting(*source, m_decoded, m_variable))
      return false;
  }
  // Raw frames need a stream to describe them.
  return m_decoded || count > 0;
}

bool CATSImagerFile::WriteStart(IFile& file)
{
  if (!AtsWriteReduceObjects(file, m_objects, reduce::ReduceWriteForceOverride))
    return false;
  if (m_variable) {
    // The length is not known yet, so the chunk is marked open-ended. OpenFile relies on that mark
    // to read a recording that was never finished.
    if (!AtsWriteChunkHeader(file, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, kAtsVarPixelsVersion,
                                                          0xFFFF, kAtsOpenEnded)))
      return false;
    m_dataStart = static_cast<uint64_t>(file.Tell());
    m_streamTable = SAtsStreamTable{};
    m_streamTable.offsets.assign(m_streams.size(), -1);
    // The offsets count from the payload start and follow the table without gaps: with a table of
    // 20 bytes and descriptions of 100 and 120, they are 20 and 120. The descriptions must be
    // written in the same order below. Decoded streams have none yet and keep -1.
    if (!m_decoded) {
      int64_t sum = AtsStreamTableSize(static_cast<uint16_t>(m_streams.size()));
      for (std::size_t i = 0; i < m_streams.size(); ++i) {
        m_streamTable.offsets[i] = sum;
        sum += m_streams[i].GetDescription().GetSize();
      }
    }
    for (CATSImagerFileStream& stream : m_streams)
      stream.SetBasePosition(m_dataStart);
    if (!AtsWriteStreamTable(file, m_streamTable))
      return false;
    // The streams read this end through GetWriteEnd, so it has to be right before they write.
    m_writeEnd = static_cast<uint64_t>(file.Tell());
    if (!m_decoded) {
      for (CATSImagerFileStream& stream : m_streams) {
        if (!stream.WriteStartIfPending())
          return false;
      }
    }
  } else if (!m_decoded) {
    m_writeEnd = static_cast<uint64_t>(file.Tell());
    // Stream 0 exists here, because PrepareStreams refuses raw frames without a stream.
    if (!m_streams[0].WriteStartIfPending())
      return false;
  }
  // The streams may have moved the end already, so it is only ever raised. For a decoded recording
  // of the fixed form this is where it is first set.
  m_writeEnd = std::max<uint64_t>(m_writeEnd, static_cast<uint64_t>(file.Tell()));
  return true;
}

bool CATSImagerFile::Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags)
{
  Close();
  if (file == nullptr || !PrepareStreams(set, flags)) {
    Reset();
    return false;
  }
  // Only borrowed until the start has been written: on failure the pointer is dropped and the
  // caller still owns the file.
  m_file = file.get();
  if (!WriteStart(*file)) {
    m_file = nullptr;
    Reset();
    return false;
  }
  m_ownedFile = std::move(file);
  return true;
}

bool CATSImagerFile::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                            uint32_t flags)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  std::wstring created = path;
  if (!EndsWithNoCase(created, L".ats"))
    created += L".ats";
  // Everything is checked before a file is made.
  if (!PrepareStreams(set, flags)) {
    Reset();
    return false;
  }
  // Compares the exact type, so a class derived from CFileSystem does not count as the disk here.
  const bool disk = typeid(*fileSystem) == typeid(CFileSystem);
  // A new file on the disk is written in place, so that a recording whose
  // writer never finishes is found under its name; one that would replace
  // an existing file is written beside it and takes its place when finished.
  m_ownedFile = fileSystem->OpenFile(created, disk ? kOpenCreateNewWrite | AccessRead : kOpenCreateReadWrite);
  if (m_ownedFile == nullptr && disk && fileSystem->IsFile(created)) {
    auto replacement = std::make_unique<CAtomicFileWriter>(created);
    if (replacement->Begin()) {
      m_replacement = std::move(replacement);
      m_file = m_replacement->GetFile();
    }
  }
  if (m_ownedFile != nullptr)
    m_file = m_ownedFile.get();
  if (m_file == nullptr) {
    Reset();
    return false;
  }
  m_fileSystem = fileSystem;
  m_path = created;
  if (!WriteStart(*m_file)) {
    // Noted before Reset, which discards the replacement and clears the pointer. Reset also has to
    // close the file before it is deleted; with a replacement, the existing file under this name
    // must stay.
    const bool direct = m_replacement == nullptr;
    Reset();
    if (direct)
      fileSystem->DeleteFile(created);
    return false;
  }
  return true;
}

bool CATSImagerFile::SetTargetPath(const std::wstring& basePath, bool /*singleImage*/)
{
  const std::wstring target = basePath + L".ats";
  // Only records the wish. The move happens in FinishWriting once the file is closed, and only if
  // everything before it succeeded.
  if (!IsSamePath(target, m_path)) {
    m_renamePending = true;
    m_targetPath = target;
  }
  return true;
}

bool CATSImagerFile::FinishWriting(bool release, bool rename)
{
  // Each step below makes its call before it looks at ok, so an earlier failure does not keep the
  // later ones from saving what they can.
  bool ok = true;
  // m_finished keeps a second call from adding the indexes again, for example when Close follows
  // DetachFile.
  if (m_writing && !m_finished && m_file != nullptr) {
    m_finished = true;
    IFile& file = *m_file;
    // Streams that got no frame still describe themselves, so that the
    // recording opens again.
    for (CATSImagerFileStream& stream : m_streams)
      ok = stream.WriteStartIfPending() && ok;
    // Bytes of a frame that failed half-way are not part of the recording.
    if (file.GetSize() > m_writeEnd)
      ok = file.SetSize(m_writeEnd) && ok;
    std::vector<AtsPresetCounts> counts;
    for (const CATSImagerFileStream& stream : m_streams)
      counts.push_back(stream.GetPresetCounts());
    ok = AtsPatchSourceInfo(file, counts, true) && ok;
    file.SeekToEnd();
    for (CATSImagerFileStream& stream : m_streams) {
      CAtsFrameIndex& index = stream.GetFrameIndex();
      IFile* own = index.GetOwnFile();
      if (own == nullptr)
        continue;
      // A stream without frames still gets an "Index" chunk, holding just the header.
      if (own->GetSize() == 0)
        ok = index.WriteHeaderOnly(EmptyIndexHeader()) && ok;
      own->Seek(0, IFile::SeekBegin);
      ok = AtsWriteChunkHeader(file, AtsMakeDataChunkRecord("Index", kAtsIndexChunkId, kAtsIndexVersion,
                                                            stream.GetIndex(), own->GetSize())) &&
           own->CopyTo(&file) && ok;
    }
    // The table written by WriteStart held only -1 for decoded streams. It is written again over
    // the same bytes, since the number of streams has not changed.
    if (m_decoded && m_variable) {
      ok = file.Seek(static_cast<int64_t>(m_dataStart), IFile::SeekBegin) == static_cast<int64_t>(m_dataStart) &&
           AtsWriteStreamTable(file, m_streamTable) && ok;
    }
    file.Flush();
    if (!ok)
      LogLine(
          fmt::format("CATSImagerFile::Finish({}): The recording could not be completed.", ToNarrow(m_path)).c_str());
  }
  if (!release)
    return ok;
  m_streams.clear();
  const bool wasWriting = m_writing;
  if (m_replacement != nullptr) {
    // The existing file is replaced only by a complete recording; after any failure it stays as it
    // was.
    if (ok)
      ok = m_replacement->Commit();
    else
      m_replacement->Discard();
    m_replacement.reset();
    m_file = nullptr;
  }
  ReleaseFile();
  // Runs after the file is released, so that it is not moved while still open here.
  if (wasWriting && rename && ok && m_renamePending && m_fileSystem != nullptr)
    ok = MoveFileWithin(*m_fileSystem, m_path, m_targetPath);
  return ok;
}

bool CATSImagerFile::Finish()
{
  if (!m_writing)
    return true;
  const bool ok = FinishWriting(true, true);
  Reset();
  return ok;
}

// Releases only when there is a replacement, which gets committed and leaves nothing to hand over,
// so the result is null. Otherwise the file is completed but kept open for the caller.
std::unique_ptr<IFile> CATSImagerFile::DetachFile()
{
  FinishWriting(m_replacement != nullptr, false);
  m_renamePending = false;
  std::unique_ptr<IFile> file = std::move(m_ownedFile);
  // The pointer and the pending rename are cleared before Close, which would otherwise work on a
  // file that now belongs to the caller.
  m_file = nullptr;
  Close();
  return file;
}

// Closes only the owned file. The file of a replacement belongs to its writer, which is committed
// or discarded before this is called.
void CATSImagerFile::ReleaseFile()
{
  m_file = nullptr;
  if (m_ownedFile != nullptr) {
    m_ownedFile->Close();
    m_ownedFile.reset();
  }
}

void CATSImagerFile::Close()
{
  FinishWriting(true, true);
  Reset();
}

// Drops the state without completing the file. Close calls FinishWriting first, while a failed
// Create comes straight here so that a half-written start is not finished as a recording.
void CATSImagerFile::Reset()
{
  m_streams.clear();
  m_objects.Clear();
  m_chunks.clear();
  m_streamTable = SAtsStreamTable{};
  if (m_replacement != nullptr) {
    m_replacement->Discard();
    m_replacement.reset();
  }
  ReleaseFile();
  m_path.clear();
  m_fileSystem = nullptr;
  m_writing = false;
  m_finished = false;
  m_renamePending = false;
  m_targetPath.clear();
  m_decoded = false;
  m_variable = false;
  m_dataStart = 0;
  m_dataEnd = 0;
  m_writeEnd = 0;
}

} // namespace qor::file
