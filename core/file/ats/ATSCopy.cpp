#include "core/base/StringUtils.h"
#include "core/file/FrameSearch.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/AtsChunks.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/io/LentFile.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qor::file {

namespace {

constexpr uint16_t kAllStreams = 0xFFFF;

// One output stream: frames first to last of a source stream.
struct SCopyRange
{
  IImagerFileStream* source = nullptr;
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
  range.source = &target;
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
  range.source = &lead;
  const uint32_t count = lead.GetFrameCount();
  range.first = first;
  range.last = count == 0 ? 0 : std::min(last, count - 1);
  range.empty = count == 0 || first > range.last;
  return range;
}

// Stored frames of every output stream are single frames.
void MakeSingleFrames(reduce::CReduceObjectSet& set)
{
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    auto source = std::dynamic_pointer_cast<reduce::CSourceInfoReduceObject>(set.At(i));
    if (source == nullptr)
      continue;
    source->framesPerSuperframe = 0;
    source->superframeWidth = source->frameWidth;
    source->superframeHeight = source->frameHeight;
  }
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

} // namespace

// What a copy or a merge writes: the objects of the new file and one range
// of stored frames per output stream.
struct CATSImagerFile::SCopyPlan
{
  reduce::CReduceObjectSet objects;
  std::vector<SCopyRange> ranges;
  // Preset and step filter the frames (copies; merges take every frame).
  bool filtered = true;
};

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
  IImagerFileStream& lead = m_streams.front();
  const uint32_t leadCount = lead.GetFrameCount();
  const uint32_t lastOfLead = leadCount == 0 ? 0xFFFFFFFF : leadCount - 1;
  if (options.lastFrame == 0xFFFFFFFF)
    options.lastFrame = lastOfLead;
  const reduce::CTimeAlignmentReduceObject* alignment = FindAlignment(stored);

  std::vector<int32_t> output(m_streams.size(), -1);
  for (std::size_t j = 0; j < m_streams.size(); ++j) {
    if (options.reserved != -1 && static_cast<int64_t>(j) != options.reserved)
      continue;
    output[j] = static_cast<int32_t>(plan.ranges.size());
    plan.ranges.push_back(
        j == 0 ? LeadRange(lead, options.firstFrame, options.lastFrame)
               : MatchRange(lead, options.firstFrame, options.lastFrame, lastOfLead, m_streams[j], alignment));
  }
  if (plan.ranges.empty())
    return false;
  for (std::size_t i = 0; i < stored.GetCount(); ++i) {
    std::shared_ptr<reduce::IReduceObject> object = stored.At(i);
    if (object == nullptr)
      continue;
    if (object->stream != kAllStreams) {
      if (object->stream >= output.size() || output[object->stream] < 0)
        continue;
      object->stream = static_cast<uint16_t>(output[object->stream]);
    }
    plan.objects.Add(object);
  }
  MakeSingleFrames(plan.objects);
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
  reduce::CReduceObjectSet second;
  if (!LoadStoredObjects(first) || !other.LoadStoredObjects(second))
    return false;
  IImagerFileStream& lead = m_streams.front();
  const uint32_t leadCount = lead.GetFrameCount();
  const uint32_t lastOfLead = leadCount == 0 ? 0xFFFFFFFF : leadCount - 1;
  if (options.lastFrame == 0xFFFFFFFF)
    options.lastFrame = lastOfLead;
  plan.filtered = false;
  plan.ranges.push_back(LeadRange(lead, options.firstFrame, options.lastFrame));
  plan.ranges.push_back(MatchRange(lead, options.firstFrame, options.lastFrame, lastOfLead, other.m_streams.front(),
                                   FindAlignment(first)));
  for (std::size_t i = 0; i < first.GetCount(); ++i) {
    if (auto object = first.At(i))
      plan.objects.Add(object);
  }
  for (std::size_t i = 0; i < second.GetCount(); ++i) {
    std::shared_ptr<reduce::IReduceObject> object = second.At(i);
    if (object == nullptr)
      continue;
    if (object->stream != kAllStreams)
      object->stream = static_cast<uint16_t>(object->stream + 1);
    plan.objects.Add(object);
  }
  MakeSingleFrames(plan.objects);
  return true;
}

namespace {

// Copies every range's stored frames undecoded into the writer's streams.
bool CopyRanges(IImagerFile& writer, const std::vector<SCopyRange>& ranges, bool filtered, SSaveAsOptions& options)
{
  options.done = false;
  options.cancelled = false;
  options.startTime = CDateTime::Now();
  uint64_t total = 0;
  for (const SCopyRange& range : ranges)
    total += range.Count();
  uint64_t visited = 0;
  for (std::size_t k = 0; k < ranges.size() && !options.cancelled; ++k) {
    const SCopyRange& range = ranges[k];
    IImagerFileStream* target = writer.GetStream(static_cast<uint16_t>(k));
    if (target == nullptr)
      return false;
    if (range.empty)
      continue;
    std::vector<uint8_t> buffer(range.source->GetRawFrameSize());
    CCopySelection selection(options);
    for (uint64_t m = range.first; m <= range.last; ++m) {
      if (options.cancel.load(std::memory_order_relaxed)) {
        options.cancelled = true;
        break;
      }
      uint8_t preset = 0;
      FrameInfo info;
      if (!range.source->ReadRawFrame(static_cast<uint32_t>(m), buffer.data(), buffer.size(), preset, info))
        return false;
      const bool write = !filtered || selection.Take(preset);
      if (write && !target->WriteRawFrame(buffer.data(), buffer.size(), preset, info))
        return false;
      ++visited;
      // The callback ends this stream's frames; the copy goes on with the next.
      if (options.progress != nullptr &&
          options.progress(options.userData, static_cast<uint32_t>(visited), static_cast<uint32_t>(total)))
        break;
    }
  }
  options.endTime = CDateTime::Now();
  options.done = !options.cancelled;
  return true;
}

// Creates the writer into the caller's stream or the path, copies, and
// finishes the file also when the copy was cancelled, so that it stays
// readable.
bool WritePlan(std::unique_ptr<IFile> target, IFileSystem* fileSystem, const std::wstring& path,
               const reduce::CReduceObjectSet& objects, const std::vector<SCopyRange>& ranges, bool filtered,
               SSaveAsOptions& options)
{
  CATSImagerFile writer;
  const bool created =
      target != nullptr ? writer.Create(target, objects, 0) : writer.Create(fileSystem, path, objects, 0);
  if (!created)
    return false;
  const bool copied = CopyRanges(writer, ranges, filtered, options);
  if (!copied)
    return false;
  const bool finished = writer.Finish();
  writer.Close();
  return finished && !options.cancelled;
}

} // namespace

bool CATSImagerFile::SaveAs(IFile* target, SSaveAsOptions& options)
{
  if (IsOtherWriter(options))
    return ConvertGeneric(target, options);
  SCopyPlan plan;
  if (target == nullptr || target == m_file || !BuildCopy(plan, options))
    return false;
  return WritePlan(std::make_unique<CLentFile>(*target), nullptr, {}, plan.objects, plan.ranges, plan.filtered,
                   options);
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
  return WritePlan(nullptr, fileSystem, path, plan.objects, plan.ranges, plan.filtered, options);
}

bool CATSImagerFile::MergeTo(IFile* target, IImagerFile* other, SSaveAsOptions& options)
{
  SCopyPlan plan;
  if (target == nullptr || target == m_file || !CanMergeWith(other) ||
      !BuildMerge(plan, *static_cast<CATSImagerFile*>(other), options))
    return false;
  return WritePlan(std::make_unique<CLentFile>(*target), nullptr, {}, plan.objects, plan.ranges, plan.filtered,
                   options);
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
  return WritePlan(nullptr, fileSystem, created, plan.objects, plan.ranges, plan.filtered, options);
}

} // namespace qor::file
