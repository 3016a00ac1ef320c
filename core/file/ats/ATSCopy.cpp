#include "core/base/Log.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/file/FrameSearch.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/AtsChunks.h"
#include "core/file/ats/AtsFrameIndex.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/TimeAlignmentReduceObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <typeinfo>
#include <vector>

// Copies and merges of ATS recordings, at the level of chunks, so that
// nothing of a source is lost, not even what no reader here understands:
// the metadata chunks are copied as they are stored, every frame goes
// through the source stream's buffers (its header parts and pixels as
// loaded, its index entry completed) into the data chunk of the output
// stream, and each output stream gets an index of its own.

namespace qor::file {

namespace {

constexpr uint16_t kAllStreams = 0xFFFF;

// The frames first to last of a source stream.
struct SCopyRange
{
  uint32_t first = 0;
  uint32_t last = 0;
  bool empty = true;

  uint64_t Count() const { return empty ? 0 : uint64_t{last} - first + 1; }
};

// The frames of `target` that match frames first to last of `lead`: all of
// them when the range reaches the lead's end, else the frames nearest in
// time.
SCopyRange MatchRange(IImagerFileStream& lead, uint32_t first, uint32_t last, uint32_t lastOfLead,
                      IImagerFileStream& target, const reduce::CTimeAlignmentReduceObject* alignment)
{
  SCopyRange range;
  const uint32_t count = target.GetFrameCount();
  if (count == 0)
    return range;
  if (last == lastOfLead) {
    range.first = 0;
    range.last = count - 1;
  } else {
    range.first = static_cast<uint32_t>(FindFrameByTime(lead, first, target, alignment));
    range.last = static_cast<uint32_t>(FindFrameByTime(lead, last, target, alignment));
  }
  range.empty = range.first > range.last;
  return range;
}

SCopyRange LeadRange(IImagerFileStream& lead, uint32_t first, uint32_t last)
{
  SCopyRange range;
  const uint32_t count = lead.GetFrameCount();
  range.first = first;
  range.last = count == 0 ? 0 : std::min(last, count - 1);
  range.empty = count == 0 || first > range.last;
  return range;
}

const reduce::CTimeAlignmentReduceObject* FindAlignment(reduce::CReduceObjectSet& set)
{
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    if (auto alignment = dynamic_cast<const reduce::CTimeAlignmentReduceObject*>(set.At(i).get()))
      return alignment;
  }
  return nullptr;
}

bool IsOtherWriter(const SSaveAsOptions& options)
{
  return !options.writerName.empty() && !EqualsNoCase(options.writerName, CATSImagerFile::FormatName);
}

bool IsDataChunk(const SAtsChunkRecord& chunk)
{
  return chunk.typeId == kAtsPixelsChunkId || chunk.typeId == kAtsVarPixelsChunkId ||
         chunk.typeId == kAtsIndexChunkId;
}

// What remains where a stored object was removed or outgrown: no name, no
// type, nothing in its payload worth keeping.
bool IsFreeChunk(const SAtsChunkRecord& chunk)
{
  return chunk.typeId == SGuid{} && chunk.name.empty();
}

std::string NameOf(const SAtsChunkRecord& chunk)
{
  return chunk.name.empty() ? GuidToString(chunk.typeId) : chunk.name;
}

// A target named by a path. A disk file that exists is written beside the
// old one and replaces it only when the copy is complete; a new file that a
// failed copy leaves is deleted.
class CCopyTarget
{
public:
  enum class EOutcome
  {
    Complete,
    Cancelled,
    Failed
  };

  bool Open(IFileSystem& fileSystem, const std::wstring& path)
  {
    m_fileSystem = &fileSystem;
    m_path = path;
    const bool disk = typeid(fileSystem) == typeid(CFileSystem);
    if (disk && fileSystem.IsFile(path)) {
      auto replacement = std::make_unique<CAtomicFileWriter>(path);
      if (!replacement->Begin())
        return false;
      m_replacement = std::move(replacement);
      return true;
    }
    m_file = fileSystem.OpenFile(path, disk ? kOpenCreateNewWrite | AccessRead : kOpenCreateReadWrite);
    return m_file != nullptr;
  }

  IFile* Get() { return m_replacement != nullptr ? m_replacement->GetFile() : m_file.get(); }

  // A cancelled copy stays readable where it made a new file; the file it
  // would have replaced is kept.
  bool Finish(EOutcome outcome)
  {
    if (m_replacement != nullptr) {
      if (outcome == EOutcome::Complete)
        return m_replacement->Commit();
      m_replacement->Discard();
      return false;
    }
    if (m_file == nullptr)
      return false;
    m_file->Close();
    m_file.reset();
    if (outcome == EOutcome::Failed)
      m_fileSystem->DeleteFile(m_path);
    return outcome == EOutcome::Complete;
  }

private:
  IFileSystem* m_fileSystem = nullptr;
  std::wstring m_path;
  std::unique_ptr<IFile> m_file;
  std::unique_ptr<CAtomicFileWriter> m_replacement;
};

// One source recording whose metadata chunks go into the output, and how
// their streams are numbered there.
struct SChunkSource
{
  // What happens to the chunks of streams the recording does not have.
  enum class EOthers
  {
    // Kept, their stream moved by `shift`.
    Keep,
    // Left out with the streams that are not copied.
    Drop,
    // The output has no place for them: the copy fails.
    Refuse
  };

  CATSImagerFile* recording = nullptr;
  // The output stream of each source stream; -1 for a stream not copied.
  std::vector<int32_t> outputs;
  EOthers others = EOthers::Keep;
  uint16_t shift = 0;
};

// One output stream: a range of a source stream's frames.
struct SCopyStream
{
  CATSImagerFile* recording = nullptr;
  CATSImagerFileStream* source = nullptr;
  uint16_t sourceNumber = 0;
  SCopyRange range;
  // Written while copying.
  CAtsFrameIndex index;
  AtsPresetCounts counts{};
};

} // namespace

// What a copy or a merge writes.
struct CATSImagerFile::SCopyPlan
{
  const char* operation = "SaveAs";
  std::vector<SChunkSource> sources;
  std::vector<SCopyStream> streams;
  // A copy: preset and step select the frames, `cancel` and the progress
  // callback's answer stop it, the callback gets the frames visited before
  // the current one. A merge takes every frame and only reports the frames
  // copied so far.
  bool selection = true;
};

namespace {

// Writes a plan into one file: the file header, the metadata chunks of every
// source, the image data (the fixed form when every source has it, else the
// block form), one index per stream, and last the frame counts into the
// source descriptions.
class CCopyWriter
{
public:
  CCopyWriter(IFile& out, std::string context, SSaveAsOptions& options, bool selection)
      : m_out(out), m_context(std::move(context)), m_options(options), m_selection(selection)
  {
  }

  bool Run(std::vector<SChunkSource>& sources, std::vector<SCopyStream>& streams)
  {
    m_options.done = false;
    m_options.cancelled = false;
    m_options.startTime = CDateTime::Now();
    m_total = 0;
    for (const SCopyStream& stream : streams)
      m_total += stream.range.Count();
    if (m_total > UINT32_MAX)
      return Fail(fmt::format("{} frames are more than a copy counts.", m_total));
    bool variable = false;
    for (const SChunkSource& source : sources)
      variable = variable || source.recording->IsVariable();
    if (!AtsWriteFileHeader(m_out))
      return Fail("The file header could not be written.");
    for (const SChunkSource& source : sources) {
      if (!CopyMetadata(source))
        return false;
    }
    for (SCopyStream& stream : streams) {
      if (!stream.index.UseOwnForWriting())
        return Fail("No temporary file for an index could be made.");
    }
    if (!(variable ? WriteVariable(streams) : WriteFixed(streams)) || !WriteIndexes(streams))
      return false;
    std::vector<AtsPresetCounts> counts;
    for (const SCopyStream& stream : streams)
      counts.push_back(stream.counts);
    if (!AtsPatchSourceInfo(m_out, counts, true))
      return Fail("The frame counts could not be written into the source descriptions.");
    m_out.SeekToEnd();
    m_out.Flush();
    m_options.endTime = CDateTime::Now();
    m_options.done = !m_options.cancelled;
    return true;
  }

private:
  bool Fail(const std::string& text)
  {
    LogLine(fmt::format("{}: {}", m_context, text).c_str());
    return false;
  }

  // Every chunk but the image data and the indexes, header and payload as
  // stored, its stream renumbered.
  bool CopyMetadata(const SChunkSource& source)
  {
    CATSImagerFile& recording = *source.recording;
    std::lock_guard<std::mutex> lock(recording.GetLock());
    IFile* file = recording.GetFile();
    std::vector<SAtsChunkRecord> chunks;
    if (file == nullptr || file->Seek(0, IFile::SeekBegin) != 0 || !AtsScanChunks(*file, chunks, 0))
      return Fail(fmt::format("The chunks of {} cannot be listed.", Describe(recording)));
    for (SAtsChunkRecord chunk : chunks) {
      if (chunk.IsOpenEnded())
        chunk.payloadSize = file->GetSize() - static_cast<uint64_t>(chunk.payloadOffset);
      if (chunk.typeId == kAtsPixelsChunkId && recording.IsVariable())
        return Fail(fmt::format("{} holds a Pixels chunk beside its VarPixels chunk; those frames belong to no "
                                "stream and cannot be carried.",
                                Describe(recording)));
      if (IsDataChunk(chunk) || IsFreeChunk(chunk))
        continue;
      if (chunk.stream != kAllStreams) {
        if (chunk.stream < source.outputs.size()) {
          const int32_t output = source.outputs[chunk.stream];
          if (output < 0)
            continue;
          chunk.stream = static_cast<uint16_t>(output);
        } else if (source.others == SChunkSource::EOthers::Drop) {
          continue;
        } else {
          const uint32_t moved = uint32_t{chunk.stream} + source.shift;
          if (source.others == SChunkSource::EOthers::Refuse || moved >= kAllStreams)
            return Fail(fmt::format("The chunk \"{}\" of {} belongs to stream {}, which the recording does not have; "
                                    "the output has no place for it.",
                                    NameOf(chunk), Describe(recording), chunk.stream));
          chunk.stream = static_cast<uint16_t>(moved);
        }
      }
      if (!AtsWriteChunkHeader(m_out, chunk) ||
          file->Seek(chunk.payloadOffset, IFile::SeekBegin) != chunk.payloadOffset ||
          !file->CopyTo(&m_out, nullptr, nullptr, chunk.payloadSize))
        return Fail(fmt::format("The chunk \"{}\" of {} could not be copied.", NameOf(chunk), Describe(recording)));
    }
    return true;
  }

  static std::string Describe(CATSImagerFile& recording)
  {
    const std::wstring path = recording.GetFileName();
    return path.empty() ? std::string("the recording") : ToNarrow(path);
  }

  // The description of a stream's records in the fixed form: the source's
  // header parts and definitions, one frame per record.
  bool MakeFixedDescription(const SCopyStream& stream, SAtsPixelDescription& out, std::vector<uint8_t>& definitions)
  {
    const CATSImagerFileStream& source = *stream.source;
    const SAtsPixelDescription& in = source.GetPixelDescription();
    const int32_t bpp = GetPixelFormatBytesPerPixel(in.pixelFormat);
    out = SAtsPixelDescription{};
    out.pixelFormat = in.pixelFormat;
    out.bytesPerPixel = static_cast<uint16_t>(std::max(bpp, 0));
    out.imageWidth = in.imageWidth;
    out.imageHeight = in.imageHeight;
    out.frameWidth = out.recordWidth = source.GetFrameWidth();
    out.frameHeight = out.recordHeight = source.GetFrameHeight();
    out.subframeCount = 0;
    out.imageBytes = source.GetFrameSize();
    const std::vector<SAtsHeaderEntry>& entries = source.GetDescription().entries;
    std::size_t k = 0;
    definitions.clear();
    for (const SAtsHeaderSlot& slot : in.slots) {
      if (slot.IsFree())
        continue;
      if (k >= entries.size() || entries[k].partId != slot.partId || entries[k].data.size() != slot.definitionBytes)
        return Fail(fmt::format("The header parts of stream {} do not agree with their slots.", stream.sourceNumber));
      out.slots[k] = slot;
      out.headerBytes += slot.partBytes;
      out.definitionBytes += slot.definitionBytes;
      definitions.insert(definitions.end(), entries[k].data.begin(), entries[k].data.end());
      ++k;
    }
    out.dataOffset = kAtsPixelDescriptionSize + out.definitionBytes;
    const uint64_t record = uint64_t{out.headerBytes} + out.imageBytes;
    if (bpp <= 0 || record > UINT32_MAX || uint64_t{out.imageBytes} != uint64_t(bpp) * out.recordWidth * out.recordHeight)
      return Fail(fmt::format("The frames of stream {} do not fit a record.", stream.sourceNumber));
    out.recordBytes = static_cast<uint32_t>(record);
    return true;
  }

  // One Pixels chunk per stream.
  bool WriteFixed(std::vector<SCopyStream>& streams)
  {
    for (std::size_t k = 0; k < streams.size(); ++k) {
      SCopyStream& stream = streams[k];
      SAtsPixelDescription description;
      std::vector<uint8_t> definitions;
      if (!MakeFixedDescription(stream, description, definitions))
        return false;
      const int64_t header = m_out.Tell();
      const auto output = static_cast<uint16_t>(k);
      if (!AtsWritePixelsHeader(m_out, output, kAtsOpenEnded) || !AtsWritePixelDescription(m_out, description) ||
          !m_out.WriteBytes(definitions.data(), static_cast<uint32_t>(definitions.size())))
        return Fail("A Pixels chunk could not be written.");
      const uint64_t payload = static_cast<uint64_t>(header) + kAtsChunkHeaderSize;
      if (!CopyFrames(stream, output, payload, &description))
        return false;
      if (!FinishChunk(header, AtsMakeDataChunkRecord("Pixels", kAtsPixelsChunkId, kAtsPixelsVersion, output, 0)))
        return false;
    }
    return true;
  }

  // One VarPixels chunk: the stream table, every stream's description, then
  // the frames stream by stream.
  bool WriteVariable(std::vector<SCopyStream>& streams)
  {
    std::vector<SAtsStreamDescription> descriptions;
    SAtsStreamTable table;
    int64_t offset = AtsStreamTableSize(static_cast<uint16_t>(streams.size()));
    for (std::size_t k = 0; k < streams.size(); ++k) {
      SAtsStreamDescription description = streams[k].source->GetDescription();
      description.stream = static_cast<uint16_t>(k);
      description.subframeCount = 0;
      table.offsets.push_back(offset);
      offset += description.GetSize();
      descriptions.push_back(std::move(description));
    }
    const int64_t header = m_out.Tell();
    if (!AtsWriteChunkHeader(m_out, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, kAtsVarPixelsVersion,
                                                           kAllStreams, kAtsOpenEnded)) ||
        !AtsWriteStreamTable(m_out, table))
      return Fail("The VarPixels chunk could not be written.");
    for (const SAtsStreamDescription& description : descriptions) {
      if (!AtsWriteStreamDescription(m_out, description))
        return Fail("A stream description could not be written.");
    }
    const uint64_t payload = static_cast<uint64_t>(header) + kAtsChunkHeaderSize;
    for (std::size_t k = 0; k < streams.size(); ++k) {
      if (!CopyFrames(streams[k], static_cast<uint16_t>(k), payload, nullptr))
        return false;
    }
    return FinishChunk(header, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, kAtsVarPixelsVersion,
                                                      kAllStreams, 0));
  }

  // The chunk at `header` gets the length of what follows it.
  bool FinishChunk(int64_t header, SAtsChunkRecord record)
  {
    const int64_t end = m_out.Tell();
    record.payloadSize = static_cast<uint64_t>(end - header) - kAtsChunkHeaderSize;
    if (m_out.Seek(header, IFile::SeekBegin) != header || !AtsWriteChunkHeader(m_out, record) ||
        m_out.Seek(end, IFile::SeekBegin) != end)
      return Fail(fmt::format("The chunk \"{}\" could not be completed.", record.name));
    return true;
  }

  // The frames of a stream's range, each with its header parts and index
  // entry; `fixed` is the description of the records of the fixed form.
  bool CopyFrames(SCopyStream& stream, uint16_t output, uint64_t payload, const SAtsPixelDescription* fixed)
  {
    CCopySelection selection(m_options);
    SAtsIndexEntry entry;
    std::vector<ByteSpan> parts;
    ByteSpan pixels;
    for (uint64_t m = stream.range.first; !stream.range.empty && m <= stream.range.last; ++m) {
      if (m_selection && m_options.cancel.load(std::memory_order_relaxed)) {
        m_options.cancelled = true;
        break;
      }
      {
        std::lock_guard<std::mutex> lock(stream.recording->GetLock());
        if (!stream.source->LoadFrameForCopy(static_cast<uint32_t>(m), entry, parts, pixels))
          return Fail(fmt::format("Frame {} of stream {} cannot be read.", m, stream.sourceNumber));
        if (!m_selection || selection.Take(entry.preset)) {
          if (!WriteFrame(stream, output, payload, fixed, m, entry, parts, pixels))
            return false;
        }
      }
      if (m_options.progress == nullptr)
        continue;
      if (!m_selection) {
        m_options.progress(m_options.userData, static_cast<uint32_t>(m_copied), static_cast<uint32_t>(m_total));
        continue;
      }
      const uint64_t before = m_visited++;
      // The callback ends this stream's frames; the copy goes on with the next.
      if (m_options.progress(m_options.userData, static_cast<uint32_t>(before), static_cast<uint32_t>(m_total)))
        break;
    }
    return true;
  }

  bool WriteFrame(SCopyStream& stream, uint16_t output, uint64_t payload, const SAtsPixelDescription* fixed,
                  uint64_t frame, SAtsIndexEntry entry, const std::vector<ByteSpan>& parts, const ByteSpan& pixels)
  {
    const int64_t start = m_out.Tell();
    bool ok = true;
    if (fixed != nullptr) {
      std::size_t k = 0;
      for (const SAtsHeaderSlot& slot : fixed->slots) {
        if (slot.IsFree())
          continue;
        if (k >= parts.size() || parts[k].size != slot.partBytes)
          return Fail(fmt::format("Frame {} of stream {}: its header part {} does not have the {} bytes of its slot.",
                                  frame, stream.sourceNumber, GuidToString(slot.partId), slot.partBytes));
        ok = ok && m_out.WriteBytes(parts[k].data, slot.partBytes);
        ++k;
      }
      if (k != parts.size() || pixels.size != fixed->imageBytes)
        return Fail(fmt::format("Frame {} of stream {} does not fit the stream's records.", frame, stream.sourceNumber));
    } else {
      if (pixels.size > UINT32_MAX || AtsFrameBlockSize(parts, pixels.size) == 0)
        return Fail(fmt::format("Frame {} of stream {} is too large for a frame record.", frame, stream.sourceNumber));
      ok = AtsWriteFrameBlockStart(m_out, output, parts, static_cast<uint32_t>(pixels.size));
    }
    ok = ok && m_out.WriteLargeBlock(pixels.data, pixels.size);
    if (stream.index.IsHeaderPending()) {
      SAtsIndexHeader header = stream.source->GetFrameIndex().GetHeader();
      header.headerSize = kAtsIndexHeaderSize;
      header.entrySize = kAtsIndexEntrySize;
      stream.index.GetHeader() = header;
    }
    entry.frameOffset = static_cast<uint64_t>(start) - payload;
    if (!ok || !stream.index.AppendWritten(entry))
      return Fail(fmt::format("Frame {} of stream {} could not be written.", frame, stream.sourceNumber));
    if (entry.preset < stream.counts.size())
      ++stream.counts[entry.preset];
    ++m_copied;
    return true;
  }

  bool WriteIndexes(std::vector<SCopyStream>& streams)
  {
    for (std::size_t k = 0; k < streams.size(); ++k) {
      CAtsFrameIndex& index = streams[k].index;
      IFile* own = index.GetOwnFile();
      if (own == nullptr || (own->GetSize() == 0 && !index.WriteHeaderOnly(CATSImagerFile::EmptyIndexHeader())))
        return Fail("An index could not be written.");
      if (!AtsWriteChunkHeader(m_out, AtsMakeDataChunkRecord("Index", kAtsIndexChunkId, kAtsIndexVersion,
                                                             static_cast<uint16_t>(k), own->GetSize())) ||
          !own->CopyTo(&m_out))
        return Fail("An index could not be written.");
    }
    return true;
  }

  IFile& m_out;
  std::string m_context;
  SSaveAsOptions& m_options;
  bool m_selection;
  uint64_t m_total = 0;
  uint64_t m_visited = 0;
  uint64_t m_copied = 0;
};

} // namespace

bool CATSImagerFile::LoadStoredObjects(reduce::CReduceObjectSet& set)
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_file != nullptr && m_file->Seek(0, IFile::SeekBegin) == 0 && AtsLoadReduceObjects(*m_file, set, 0);
}

bool CATSImagerFile::BuildCopy(SCopyPlan& plan, SSaveAsOptions& options)
{
  if (m_streams.empty() || m_writing)
    return false;
  reduce::CReduceObjectSet stored;
  if (!LoadStoredObjects(stored))
    return false;
  if (options.step == 0)
    options.step = 1;
  CATSImagerFileStream& lead = m_streams.front();
  const uint32_t leadCount = lead.GetFrameCount();
  const uint32_t lastOfLead = leadCount == 0 ? 0xFFFFFFFF : leadCount - 1;
  if (options.lastFrame == 0xFFFFFFFF)
    options.lastFrame = lastOfLead;
  const reduce::CTimeAlignmentReduceObject* alignment = FindAlignment(stored);

  plan.operation = "SaveAs";
  plan.selection = true;
  SChunkSource source;
  source.recording = this;
  source.outputs.assign(m_streams.size(), -1);
  // With every stream copied, the chunks of streams the recording does not
  // have keep their numbers; with one, they go with the others.
  source.others = options.reserved == -1 ? SChunkSource::EOthers::Keep : SChunkSource::EOthers::Drop;
  plan.streams.reserve(m_streams.size());
  for (std::size_t j = 0; j < m_streams.size(); ++j) {
    if (options.reserved != -1 && static_cast<int64_t>(j) != options.reserved)
      continue;
    source.outputs[j] = static_cast<int32_t>(plan.streams.size());
    SCopyStream& stream = plan.streams.emplace_back();
    stream.recording = this;
    stream.source = &m_streams[j];
    stream.sourceNumber = static_cast<uint16_t>(j);
    stream.range = j == 0 ? LeadRange(lead, options.firstFrame, options.lastFrame)
                          : MatchRange(lead, options.firstFrame, options.lastFrame, lastOfLead, m_streams[j], alignment);
  }
  if (plan.streams.empty())
    return false;
  plan.sources.push_back(std::move(source));
  return true;
}

bool CATSImagerFile::CanMergeWith(IImagerFile* other)
{
  auto* recording = dynamic_cast<CATSImagerFile*>(other);
  return recording != nullptr && m_streams.size() == 1 && recording->m_streams.size() == 1 && !m_writing &&
         !recording->m_writing;
}

bool CATSImagerFile::BuildMerge(SCopyPlan& plan, CATSImagerFile& other, SSaveAsOptions& options)
{
  reduce::CReduceObjectSet first;
  if (!LoadStoredObjects(first))
    return false;
  CATSImagerFileStream& lead = m_streams.front();
  const uint32_t leadCount = lead.GetFrameCount();
  const uint32_t lastOfLead = leadCount == 0 ? 0xFFFFFFFF : leadCount - 1;
  if (options.lastFrame == 0xFFFFFFFF)
    options.lastFrame = lastOfLead;
  plan.operation = "MergeTo";
  plan.selection = false;
  plan.streams.resize(2);
  plan.streams[0].recording = this;
  plan.streams[0].source = &lead;
  plan.streams[0].range = LeadRange(lead, options.firstFrame, options.lastFrame);
  plan.streams[1].recording = &other;
  plan.streams[1].source = &other.m_streams.front();
  plan.streams[1].range = MatchRange(lead, options.firstFrame, options.lastFrame, lastOfLead, other.m_streams.front(),
                                     FindAlignment(first));
  // The first recording's chunks keep their streams; those of a stream it
  // does not have would land on the second's. The second's move up by one.
  SChunkSource mine;
  mine.recording = this;
  mine.outputs = {0};
  mine.others = SChunkSource::EOthers::Refuse;
  SChunkSource theirs;
  theirs.recording = &other;
  theirs.outputs = {1};
  theirs.others = SChunkSource::EOthers::Keep;
  theirs.shift = 1;
  plan.sources.push_back(std::move(mine));
  plan.sources.push_back(std::move(theirs));
  return true;
}

bool CATSImagerFile::WritePlan(IFile& target, SCopyPlan& plan, SSaveAsOptions& options)
{
  const std::string context =
      fmt::format("CATSImagerFile::{}({})", plan.operation, ToNarrow(m_path.empty() ? GetFileName() : m_path));
  CCopyWriter writer(target, context, options, plan.selection);
  if (!writer.Run(plan.sources, plan.streams))
    return false;
  return !options.cancelled;
}

bool CATSImagerFile::WritePlan(IFileSystem& fileSystem, const std::wstring& path, SCopyPlan& plan,
                               SSaveAsOptions& options)
{
  CCopyTarget target;
  if (!target.Open(fileSystem, path) || target.Get() == nullptr) {
    LogLine(fmt::format("CATSImagerFile::{}({}): {} cannot be created.", plan.operation, ToNarrow(m_path),
                        ToNarrow(path))
                .c_str());
    target.Finish(CCopyTarget::EOutcome::Failed);
    return false;
  }
  options.cancelled = false;
  const bool written = WritePlan(*target.Get(), plan, options);
  const CCopyTarget::EOutcome outcome = written             ? CCopyTarget::EOutcome::Complete
                                        : options.cancelled ? CCopyTarget::EOutcome::Cancelled
                                                            : CCopyTarget::EOutcome::Failed;
  return target.Finish(outcome) && written;
}

bool CATSImagerFile::SaveAs(IFile* target, SSaveAsOptions& options)
{
  if (IsOtherWriter(options))
    return ConvertGeneric(target, options);
  SCopyPlan plan;
  if (target == nullptr || target == m_file || !BuildCopy(plan, options))
    return false;
  return WritePlan(*target, plan, options);
}

bool CATSImagerFile::SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options)
{
  if (IsOtherWriter(options))
    return ConvertGeneric(fileSystem, path, options);
  if (fileSystem == nullptr)
    return false;
  if (!EndsWithNoCase(path, L".ats"))
    path += L".ats";
  // A copy never replaces its own source.
  if (fileSystem == m_fileSystem && fileSystem->GetFullPath(path) == fileSystem->GetFullPath(m_path))
    return false;
  SCopyPlan plan;
  if (!BuildCopy(plan, options))
    return false;
  return WritePlan(*fileSystem, path, plan, options);
}

bool CATSImagerFile::MergeTo(IFile* target, IImagerFile* other, SSaveAsOptions& options)
{
  SCopyPlan plan;
  if (target == nullptr || target == m_file || !CanMergeWith(other) ||
      target == static_cast<CATSImagerFile*>(other)->m_file ||
      !BuildMerge(plan, *static_cast<CATSImagerFile*>(other), options))
    return false;
  return WritePlan(*target, plan, options);
}

bool CATSImagerFile::MergeTo(IFileSystem* fileSystem, const std::wstring& path, IImagerFile* other,
                             SSaveAsOptions& options)
{
  if (fileSystem == nullptr || !CanMergeWith(other))
    return false;
  std::wstring created = path;
  if (!EndsWithNoCase(created, L".ats"))
    created += L".ats";
  auto* recording = static_cast<CATSImagerFile*>(other);
  const std::wstring full = fileSystem->GetFullPath(created);
  if ((fileSystem == m_fileSystem && full == fileSystem->GetFullPath(m_path)) ||
      (fileSystem == recording->m_fileSystem && full == fileSystem->GetFullPath(recording->m_path)))
    return false;
  SCopyPlan plan;
  if (!BuildMerge(plan, *recording, options))
    return false;
  return WritePlan(*fileSystem, created, plan, options);
}

} // namespace qor::file
