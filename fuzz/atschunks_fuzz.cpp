// Hostile bytes as an ATS chunk file: scanned strictly and tolerantly, its
// reduce objects loaded, and the records of its image-data and index chunks
// read: pixel descriptions, the block form's stream table, descriptions and
// frame blocks, index headers and entries.
//
// Every listed chunk's payload lies inside the file (an open-ended one runs
// to its end); a strict scan that succeeds lists what the tolerant one does.

#include "core/file/ats/AtsChunks.h"
#include "core/file/ats/AtsImageData.h"
#include "core/io/BoundedFile.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <memory>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::FileOver;
using namespace qor::file;

namespace {

// These caps bound the blocks and index entries walked per chunk, so an input packed with tiny
// records can't make one run long.
constexpr int kMaxBlocks = 256;
constexpr uint32_t kMaxEntries = 512;

void ReadVarPixels(const std::shared_ptr<qor::IFile>& file, const SAtsChunkRecord& chunk)
{
  qor::CBoundedFile payload(file, static_cast<uint64_t>(chunk.payloadOffset), chunk.payloadSize);
  SAtsStreamTable table;
  if (!AtsReadStreamTable(payload, table))
    return;
  Check(uint64_t(table.GetSize()) <= chunk.payloadSize);
  // The first block starts where reading the stream table left the cursor. Positions count from
  // the start of the payload, not of the file.
  int64_t position = payload.Tell();
  for (int i = 0; i < kMaxBlocks && position < static_cast<int64_t>(chunk.payloadSize); ++i) {
    SAtsBlockPrefix prefix;
    // Seeks afresh for each block, since reading a description moves the cursor. A block smaller
    // than its own header ends the walk; a size of zero would otherwise keep `position` on the
    // same block until the cap.
    if (payload.Seek(position, qor::IFile::SeekBegin) != position || !AtsReadBlockPrefix(payload, prefix) ||
        prefix.blockSize < kAtsBlockHeaderSize)
      return;
    if (prefix.blockId == kAtsStreamDescriptionId) {
      SAtsStreamDescription description;
      if (AtsReadStreamDescription(payload, prefix, description)) {
        Check(description.entries.size() <= kAtsMaxHeaderParts);
        for (const SAtsHeaderEntry& entry : description.entries)
          Check(entry.data.size() == entry.dataSize && entry.dataSize < chunk.payloadSize);
      }
    }
    // The size counts from the block's start, prefix included: a block of 100 bytes at 40 puts the
    // next one at 140.
    position += prefix.blockSize;
  }
}

void ReadIndex(const std::shared_ptr<qor::IFile>& file, const SAtsChunkRecord& chunk)
{
  qor::CBoundedFile payload(file, static_cast<uint64_t>(chunk.payloadOffset), chunk.payloadSize);
  SAtsIndexHeader header;
  // Entries larger than the known layout are accepted; their stated size goes to each entry read
  // below.
  if (!AtsReadIndexHeader(payload, header) || header.entrySize < kAtsIndexEntrySize)
    return;
  Check(header.headerSize <= chunk.payloadSize);
  SAtsIndexEntry entry;
  for (uint32_t i = 0; i < kMaxEntries && AtsReadIndexEntry(payload, header.entrySize, entry); ++i)
    Check(payload.Tell() <= static_cast<int64_t>(chunk.payloadSize));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::shared_ptr<qor::IFile> file = FileOver(data, size);
  std::vector<SAtsChunkRecord> strict;
  std::vector<SAtsChunkRecord> tolerant;
  const bool strictOk = AtsScanChunks(*file, strict, 0);
  file->Seek(0, qor::IFile::SeekBegin);
  const bool tolerantOk = AtsScanChunks(*file, tolerant, -1);
  // Holds one way only: the tolerant scan may succeed where the strict one fails. Just the number
  // of chunks is compared.
  Check(!strictOk || (tolerantOk && strict.size() == tolerant.size()));
  // Runs even if the tolerant scan failed, so the records it listed before giving up must keep the
  // bounds too.
  for (const SAtsChunkRecord& chunk : tolerant) {
    // A chunk header takes 77 bytes, so a header at 100 has its payload at 177.
    Check(chunk.payloadOffset == chunk.headerOffset + 77);
    Check(chunk.IsOpenEnded() || static_cast<uint64_t>(chunk.payloadOffset) + chunk.payloadSize <= size);
  }

  file->Seek(0, qor::IFile::SeekBegin);
  qor::reduce::CReduceObjectSet objects;
  std::vector<SAtsChunkRecord> loaded;
  if (AtsLoadReduceObjects(*file, objects, loaded, 0))
    Check(loaded.size() == tolerant.size());

  // Taken by value, because the size of an open-ended chunk is replaced in the copy.
  for (SAtsChunkRecord chunk : tolerant) {
    // The payload then runs to the end of the input: with 500 bytes and a payload at 177, its size
    // becomes 323.
    if (chunk.IsOpenEnded())
      chunk.payloadSize = size - static_cast<uint64_t>(chunk.payloadOffset);
    if (chunk.typeId == kAtsPixelsChunkId) {
      qor::CBoundedFile payload(file, static_cast<uint64_t>(chunk.payloadOffset), chunk.payloadSize);
      SAtsPixelDescription description;
      // A description can read well and still contradict itself, so the limits are demanded only
      // of those the consistency test accepts.
      if (AtsReadPixelDescription(payload, chunk.version, description) &&
          AtsIsPixelDescriptionConsistent(description, chunk.payloadSize))
        Check(description.dataOffset <= chunk.payloadSize && description.recordBytes >= description.imageBytes);
    } else if (chunk.typeId == kAtsVarPixelsChunkId) {
      ReadVarPixels(file, chunk);
    } else if (chunk.typeId == kAtsIndexChunkId) {
      ReadIndex(file, chunk);
    }
  }
  return 0;
}
