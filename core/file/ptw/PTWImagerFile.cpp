/*
 * Reads PTW camera recordings, either one file or a set of sibling files with one preset per
 * member, and presents them as a single stream of 16-bit frames; writing is passed on to m_writer.
 * Opening loads the headers and geometry, and frames are located later on demand, directly or
 * through a map merged by frame counter. Each member buffers one frame header, so a frame is
 * located, its header loaded, the reduce objects filled and the pixels read in that order. Open
 * and Create go through Close, which resets the recording state. Field of view and workspace
 * settings are kept in side files.
 */
#include "core/file/ptw/PTWImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/ptw/PTWCounts.h"
#include "core/file/ptw/PTWMetadata.h"
#include "core/file/ptw/PTWSideFiles.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace qor::file {

namespace {

using Header = SPtwMainHeader;
using Frame = SPtwFrameHeader;

// The bytes at the offset, all of them.
bool ReadAt(IFile& file, uint64_t offset, void* data, uint64_t size)
{
  // Seek takes a signed offset, so a value above INT64_MAX would turn negative in the cast; it is
  // refused before any seek. Comparing the position returned by Seek catches a seek that ended
  // elsewhere.
  return offset <= static_cast<uint64_t>(INT64_MAX) &&
         file.Seek(static_cast<int64_t>(offset), IFile::SeekBegin) == static_cast<int64_t>(offset) &&
         file.ReadLargeBlock(data, size);
}

// Frames per second from a stored period; false for a period that gives no
// finite, positive rate.
bool FrameRateOf(float period, float& rate)
{
  // Written as a negated comparison so that NaN is refused along with zero and negative periods.
  if (!(period > 0.0f))
    return false;
  // A period of 0.02 gives 50. A tiny positive one such as 1e-39 overflows float to infinity,
  // which the next check rejects, and rate is then left untouched.
  const float result = 1.0f / period;
  if (!std::isfinite(result))
    return false;
  rate = result;
  return true;
}

} // namespace

CPTWImagerFile::CPTWImagerFile() = default;

// Closing here also finishes a file that is still being written.
CPTWImagerFile::~CPTWImagerFile()
{
  Close();
}

// ---- Registration ----

bool CPTWImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateInstance, &DestroyInstance, &ProbePath, &ProbeFile, &GetWriterScore,
                          &GetWriterExtension, &CollectFileSet);
}

// Allocation failure yields null instead of an exception, so callers must check the result.
IImagerFile* CPTWImagerFile::CreateInstance()
{
  return new (std::nothrow) CPTWImagerFile();
}

// The cast yields null for an instance of another class, and deleting null does nothing; only
// objects of this class are destroyed here.
void CPTWImagerFile::DestroyInstance(IImagerFile* file)
{
  delete dynamic_cast<CPTWImagerFile*>(file);
}

bool CPTWImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  if (fileSystem == nullptr)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file != nullptr && ProbeFile(file.get(), 0);
}

// Looks at the signature from the current position, not from offset 0, and then steps back by the
// number of bytes really read. The caller's position is thus restored even after a short read, and
// the same file can be offered to another format's probe.
bool CPTWImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  if (file == nullptr)
    return false;
  uint8_t signature[SPtwMainHeader::SignatureSize] = {};
  const uint32_t got = file->Read(signature, sizeof(signature));
  file->Seek(-static_cast<int64_t>(got), IFile::SeekCurrent);
  return got == sizeof(signature) && SPtwMainHeader::IsSignature(signature);
}

int32_t CPTWImagerFile::GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  return CPTWWriter::GetScore(set, flags);
}

std::wstring CPTWImagerFile::GetWriterExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/)
{
  return L".ptw";
}

// Rebuilds the list from empty. With the sibling flag and a path that follows the set naming, the
// candidates are the member paths that exist; otherwise the given path is the one candidate. A
// candidate is listed when its signature matches, and the inc side file is added after them if it
// exists.
bool CPTWImagerFile::CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                                    uint32_t flags)
{
  files.clear();
  if (fileSystem == nullptr)
    return false;
  std::vector<std::wstring> candidates;
  if ((flags & OpenWithSiblings) != 0 && IsPtwSetMemberPath(path)) {
    // Member numbers in file names start at 1, while indexes into m_members start at 0.
    for (int index = 1; index <= MemberCount; ++index) {
      std::wstring member = GetPtwMemberPath(path, index);
      if (fileSystem->IsFile(member))
        candidates.push_back(std::move(member));
    }
  } else {
    candidates.push_back(path);
  }
  bool result = false;
  for (const std::wstring& candidate : candidates) {
    result = ProbePath(fileSystem, candidate, flags);
    if (result)
      files.push_back(candidate);
  }
  const std::wstring incPath = GetPtwIncPath(path);
  if (fileSystem->IsFile(incPath))
    files.push_back(incPath);
  return result;
}

// ---- Opening and closing ----

const char* CPTWImagerFile::GetTypeName()
{
  return FormatName;
}

std::wstring CPTWImagerFile::GetFileName()
{
  return m_openedPath;
}

// Takes a zero-based member index. An index out of range, or a member that was not found at open,
// gives an empty string.
std::wstring CPTWImagerFile::GetMemberFileName(int member) const
{
  return member >= 0 && member < MemberCount ? m_members[static_cast<std::size_t>(member)].path : std::wstring();
}

// Loads the header and geometry of a member whose file is already open. False means a failed read,
// a wrong signature or a geometry that GetPtwGeometry refuses; the callers then give up the whole
// open.
bool CPTWImagerFile::ReadMember(SMember& member)
{
  IFile& file = *member.file;
  member.header.Clear();
  // The signature and the header size first; then as much of the base header
  // as the file says it has.
  constexpr uint32_t kLeadBytes = 35;
  if (!ReadAt(file, 0, member.header.bytes.data(), kLeadBytes) || !member.header.HasSignature())
    return false;
  const uint64_t headerSize = member.header.Get<uint32_t>(Header::HeaderSize);
  // Caps the read at the size of the header buffer: a file that declares a larger header, for
  // instance one followed by preset records, still fills just the base part here.
  const auto baseBytes = static_cast<uint32_t>(std::min<uint64_t>(headerSize, Header::ByteSize));
  // Cleared again because the declared size may be below the lead bytes: with a declared size of
  // 20, bytes 20 to 34 from the first read would otherwise remain as if they were header fields.
  member.header.Clear();
  if (!ReadAt(file, 0, member.header.bytes.data(), baseBytes))
    return false;
  // Patched in the buffered header before the geometry is computed, so later readers, such as the
  // adBits value in FillReduceObjects, see the default instead of zero.
  if (member.header.Get<uint16_t>(Header::SignificantBits) == 0)
    member.header.Put(Header::SignificantBits, Header::DefaultSignificantBits);
  return GetPtwGeometry(member.header, file.GetSize(), member.geometry);
}

// Called for single files of a version that knows presets. It sets the preset count and, when the
// file carries them, loads one record per preset. False is returned for a failed read, not for a
// file without records.
bool CPTWImagerFile::ReadPresetRecords(SMember& member)
{
  const Header& header = member.header;
  m_presetCount = header.GetPresetCount();
  m_multiPreset = m_presetCount > 1;
  const uint16_t storedCount = header.Get<uint16_t>(Header::PresetCount);
  // Each of these conditions means there are no records to load, which is not an error:
  // m_recordsPresent stays false and calibration is taken from the main header. The upper bound on
  // the count also keeps the loop below inside m_records.
  if (storedCount < 2 || storedCount > m_records.size() ||
      header.Get<uint32_t>(Header::PresetRecordSize) != SPtwPresetRecord::ByteSize ||
      header.Get<uint32_t>(Header::HeaderSize) == Header::ByteSize)
    return true;
  // Preset 0 has no record of its own on disk; its values come from the main header. The stored
  // records therefore start with preset 1 directly after the base header, and preset 3 lies two
  // record sizes further on.
  m_records[0] = SPtwPresetRecord::FromMainHeader(header);
  for (uint16_t preset = 1; preset < storedCount; ++preset) {
    const uint64_t offset = Header::ByteSize + SPtwPresetRecord::ByteSize * (preset - 1u);
    if (!ReadAt(*member.file, offset, m_records[preset].bytes.data(), SPtwPresetRecord::ByteSize))
      return false;
  }
  // Set after the last read, so records loaded before a failure are never taken for a complete
  // set.
  m_recordsPresent = true;
  return true;
}

// The map starts out empty and is filled by ExtendFrameMap as frames are asked for, which keeps
// opening a long recording from reading its frame headers.
bool CPTWImagerFile::CreateFrameMap()
{
  m_frameMap = std::make_unique<TPersistedArray<SPresetInfo>>();
  return m_frameMap->IsValid();
}

// Takes ownership of the file on success and gives it back through the same pointer on failure.
// With no path and no file system known, side files cannot be read or saved for a recording opened
// this way.
bool CPTWImagerFile::Open(std::unique_ptr<IFile>& file, uint32_t /*flags*/)
{
  Close();
  if (file == nullptr)
    return false;
  SMember& member = m_members[0];
  member.file = std::move(file);
  m_singleFile = true;
  bool opened = ReadMember(member);
  if (opened) {
    m_width = member.geometry.width;
    m_height = member.geometry.height;
    m_frameCounters[0] = member.geometry.frameCount;
    m_totalFrames = member.geometry.frameCount;
    // Files older than the first preset version are handled as a set with one member: the preset
    // is then the member index 0 and is not read from the frame headers.
    if (member.header.GetVersion() < Header::FirstPresetVersion)
      m_singleFile = false;
    else
      opened = ReadPresetRecords(member);
  }
  if (opened)
    opened = CreateFrameMap();
  if (opened)
    m_soleMember = FindSoleMember();
  // The file must leave the member before Close runs, because Close closes and releases whatever
  // the members still hold.
  if (!opened) {
    file = std::move(member.file);
    Close();
  }
  return opened;
}

// Opens one file, or all existing siblings of a set when the flag and the path name ask for it.
// Whatever was open before is closed first, even if this call then fails. One member that cannot
// be opened or read, or that differs in size from the first, fails the whole open.
bool CPTWImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  const bool set = (flags & OpenWithSiblings) != 0 && IsPtwSetMemberPath(path);
  if (set) {
    for (int index = 0; index < MemberCount; ++index) {
      std::wstring memberPath = GetPtwMemberPath(path, index + 1);
      if (fileSystem->IsFile(memberPath))
        m_members[static_cast<std::size_t>(index)].path = std::move(memberPath);
    }
  } else {
    m_members[0].path = path;
  }
  m_singleFile = !set;
  // A first value that holds for sets; for a single file ReadPresetRecords replaces it according
  // to the header's preset count.
  m_multiPreset = set;
  m_incPath = GetPtwIncPath(path);
  m_openedPath = path;
  m_fileSystem = fileSystem;

  bool first = true;
  // Summed in 64 bits so that the counts of several members cannot wrap before the check against
  // NoFrame below.
  uint64_t total = 0;
  for (std::size_t index = 0; index < m_members.size(); ++index) {
    SMember& member = m_members[index];
    if (member.path.empty())
      continue;
    // Remembers which member the caller named, ignoring case. GetStreamPreset reports it, and
    // FillReduceObjects prefers its header.
    if (EqualsNoCase(member.path, path))
      m_openedMember = static_cast<int>(index);
    member.file = fileSystem->OpenFile(member.path, kOpenReadExisting);
    if (member.file == nullptr || !ReadMember(member)) {
      Close();
      return false;
    }
    m_frameCounters[index] = member.geometry.frameCount;
    total += member.geometry.frameCount;
    // The first member found, which need not be member 0, sets the frame size that the later ones
    // must match.
    if (first) {
      first = false;
      m_width = member.geometry.width;
      m_height = member.geometry.height;
      if (m_singleFile && member.header.GetVersion() < Header::FirstPresetVersion) {
        m_singleFile = false;
      } else if (m_singleFile && !ReadPresetRecords(member)) {
        Close();
        return false;
      }
    } else if (member.geometry.width != m_width || member.geometry.height != m_height) {
      Close();
      return false;
    }
  }
  // Nothing to open, or more frames than a frame index can number.
  if (first || total >= NoFrame || !CreateFrameMap()) {
    Close();
    return false;
  }
  // The narrowing loses nothing, since total was found to be below NoFrame.
  m_totalFrames = static_cast<uint32_t>(total);
  m_soleMember = FindSoleMember();
  return true;
}

// Returns the object to its unopened state and may be called repeatedly. The stream number is
// kept, as it belongs to the caller's setup and not to the recording. A new member field that
// depends on the open file needs a reset here, or it would carry over into the next open.
void CPTWImagerFile::Close()
{
  m_writer.Finish();
  m_openedPath.clear();
  m_multiPreset = false;
  m_openedMember = 0;
  m_width = 0;
  m_height = 0;
  m_frameCounters.fill(0);
  m_totalFrames = 0;
  m_frameMap.reset();
  m_soleMember = -1;
  for (SMember& member : m_members) {
    member.path.clear();
    if (member.file != nullptr)
      member.file->Close();
    member.file.reset();
    member.header.Clear();
    member.geometry = SPtwGeometry();
    member.frameHeader.Clear();
    // -1 marks an empty buffer. Without this reset a header of the previous file could be taken
    // for the same frame index of the next one.
    member.bufferedFrame = -1;
    member.cursor = 0;
  }
  m_fileSystem = nullptr;
  m_incPath.clear();
  m_singleFile = false;
  m_presetCount = 0;
  for (SPtwPresetRecord& record : m_records)
    record.Clear();
  m_recordsPresent = false;
}

// Hands the file of member 0 to the caller and closes the rest. The pointer is moved out before
// Close, which would otherwise close the file being returned.
std::unique_ptr<IFile> CPTWImagerFile::DetachFile()
{
  std::unique_ptr<IFile> file;
  // Finishing closes a file being written: nothing is handed back for it.
  if (m_writer.IsWriting())
    m_writer.Finish();
  else
    file = std::move(m_members[0].file);
  Close();
  return file;
}

uint16_t CPTWImagerFile::GetStreamNumber()
{
  return m_streamNumber;
}

void CPTWImagerFile::SetStreamNumber(uint16_t number)
{
  m_streamNumber = number;
}

// The pointer stays owned by this object or its writer; use DetachFile to take ownership. For a
// set this is the file of member 0, which may be null if that member does not exist.
IFile* CPTWImagerFile::GetFile()
{
  return m_writer.IsWriting() ? m_writer.GetFile() : m_members[0].file.get();
}

// The object is its own stream, and the same one is returned for every index.
IImagerFileStream* CPTWImagerFile::GetStream(uint16_t /*index*/)
{
  return this;
}

// ---- Frames ----

bool CPTWImagerFile::ReadMemberFrameHeader(int memberIndex, uint32_t index)
{
  if (memberIndex < 0 || memberIndex >= MemberCount)
    return false;
  SMember& member = m_members[static_cast<std::size_t>(memberIndex)];
  if (member.file == nullptr || index >= member.geometry.frameCount)
    return false;
  if (member.bufferedFrame == index)
    return true;
  member.frameHeader.Clear();
  // Invalidated before the read, so that a failed read cannot leave the old frame number beside
  // cleared bytes.
  member.bufferedFrame = -1;
  // A file with shorter frame headers fills part of the buffer, and the rest stays cleared; a
  // longer header is cut at the buffer size.
  const uint64_t bytes = std::min<uint64_t>(member.geometry.frameHeaderSize, Frame::ByteSize);
  if (!ReadAt(*member.file, member.geometry.FrameOffset(index), member.frameHeader.bytes.data(), bytes)) {
    member.frameHeader.Clear();
    return false;
  }
  member.bufferedFrame = index;
  return true;
}

// Appends entries to the map until it covers the given frame. A set is merged by frame counter: if
// member 0 holds counters 1 and 4 and member 1 holds 2 and 3, the order becomes member 0, 1, 1, 0
// with file indexes 0, 0, 1, 1. Each member's cursor points at its next unmapped frame, so the
// entries must be built in order.
bool CPTWImagerFile::ExtendFrameMap(uint32_t frame)
{
  if (m_frameMap == nullptr || m_totalFrames == 0)
    return false;
  // Frames beyond the recording are never mapped: the work is bounded by the
  // frames there are.
  const uint32_t last = std::min(frame, m_totalFrames - 1);
  for (uint32_t index = m_frameMap->GetCount(); index <= last && index != NoFrame; ++index) {
    SPresetInfo info;
    if (m_singleFile) {
      if (!ReadMemberFrameHeader(0, index))
        return false;
      info.preset = m_members[0].frameHeader.GetPreset();
      info.indexInFile = index;
    } else {
      int winner = -1;
      uint64_t winnerCounter = 0;
      for (int member = 0; member < MemberCount; ++member) {
        // Members that lost the previous round usually still have this header buffered, so a round
        // normally costs one new read, for the member that won last.
        if (!ReadMemberFrameHeader(member, m_members[static_cast<std::size_t>(member)].cursor))
          continue;
        const uint64_t counter = m_members[static_cast<std::size_t>(member)].frameHeader.GetFrameCounter();
        // The strict comparison gives equal counters to the lower member index, which keeps the
        // order of frames with the same counter fixed.
        if (winner < 0 || counter < winnerCounter) {
          winner = member;
          winnerCounter = counter;
        }
      }
      if (winner < 0)
        return false;
      SMember& member = m_members[static_cast<std::size_t>(winner)];
      info.preset = static_cast<uint8_t>(winner);
      // Only the winner moves on; the other members offer the same frame again in the next round.
      info.indexInFile = member.cursor++;
    }
    m_frameMap->At(index) = info;
    // The array must have grown by exactly this entry. The loop resumes from GetCount, so a gap or
    // a failed store would put later frames at the wrong position.
    if (m_frameMap->HasError() || m_frameMap->GetCount() != index + 1)
      return false;
  }
  return true;
}

// Gives the member that holds all frames, or -1 when frames are spread over several. A set of
// which just the third file exists yields 2. The result is stored at open and lets frame lookups
// skip the merge.
int CPTWImagerFile::FindSoleMember() const
{
  if (m_singleFile)
    return 0;
  int sole = -1;
  for (int member = 0; member < MemberCount; ++member) {
    if (m_members[static_cast<std::size_t>(member)].file == nullptr)
      continue;
    if (sole >= 0)
      return -1;
    sole = member;
  }
  return sole;
}

// Returns NoFrame for a frame that does not exist or cannot be read, and while writing. The lookup
// may replace buffered frame headers.
uint32_t CPTWImagerFile::GetPresetOfFrame(uint32_t frame)
{
  if (m_writer.IsWriting())
    return NoFrame;
  // With one member, the walk over the frame map would take that member's
  // frames in file order, and a single file's preset is in each frame's own
  // header: frame k needs only its own header. Every frame lies inside the
  // file as measured at open, so header k reads exactly when the headers
  // before it do, as the walk required.
  if (m_soleMember >= 0) {
    if (m_frameMap == nullptr || frame >= m_totalFrames || !ReadMemberFrameHeader(m_soleMember, frame))
      return NoFrame;
    return m_singleFile ? m_members[0].frameHeader.GetPreset() : static_cast<uint32_t>(m_soleMember);
  }
  // The result is not checked here: even if the extension stopped early, the test against the
  // map's count tells whether this frame was reached.
  ExtendFrameMap(frame);
  if (m_frameMap == nullptr || frame >= m_frameMap->GetCount())
    return NoFrame;
  return m_frameMap->At(frame).preset;
}

// Turns a frame number of the stream into a member and an index within that member's file. The
// outputs are meaningful only when it returns true.
bool CPTWImagerFile::LocateFrame(uint32_t frame, uint8_t& preset, int& member, uint32_t& indexInFile)
{
  const uint32_t found = GetPresetOfFrame(frame);
  // Catches NoFrame as well as a preset number from a frame header that is too large for the
  // preset tables.
  if (found >= MaxPresets)
    return false;
  preset = static_cast<uint8_t>(found);
  if (m_soleMember >= 0) {
    member = m_soleMember;
    indexInFile = frame;
    return frame < m_totalFrames;
  }
  // Without a sole member the recording is a set, and there the preset is the member index.
  member = preset;
  indexInFile = m_frameMap->At(frame).indexInFile;
  return member < MemberCount && indexInFile < m_members[static_cast<std::size_t>(member)].geometry.frameCount;
}

// Prefers the preset's own record and falls back to the member's main header when that record
// holds no calibration. The returned pointer refers to the caller's storage, so it is valid no
// longer than that object; null means neither source has a calibration.
const SPtwCalibration* CPTWImagerFile::FindCalibration(int member, uint8_t preset, bool& fromRecord,
                                                       SPtwCalibration& storage) const
{
  if (m_recordsPresent && preset < m_records.size()) {
    storage = m_records[preset].GetCalibration();
    if (storage.IsPresent()) {
      fromRecord = true;
      return &storage;
    }
  }
  storage = m_members[static_cast<std::size_t>(member)].header.GetCalibration();
  fromRecord = false;
  return storage.IsPresent() ? &storage : nullptr;
}

// Expects the wanted frame's header to be in the member's buffer already. With always set, as
// ReadFrameHeader passes it, the calibration object is created even without calibration data and
// then reset; ReadFrame passes false and so creates it just when there is data.
void CPTWImagerFile::FillFrameObjects(int memberIndex, uint8_t preset, reduce::CReduceObjectSet& set, bool always)
{
  const SMember& member = m_members[static_cast<std::size_t>(memberIndex)];
  const SPtwFrameHeader& frame = member.frameHeader;
  const uint64_t counter = frame.GetFrameCounter();

  if (auto frameInfo = set.GetFrameInfoForStream(m_streamNumber, preset, true)) {
    frameInfo->valid = true;
    frameInfo->time = GetPtwFrameTime(member.header, frame);
    frameInfo->frame = counter;
    frameInfo->preset = static_cast<int8_t>(preset);
    ReadPtwFrameFields(frame, frameInfo->extraFields);
  }
  if (auto values = set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(m_streamNumber, preset, true)) {
    ReadPtwFrameValues(frame, member.header.Get<uint16_t>(Header::PresetNumber), *values);
    values->frame = counter;
    values->preset = static_cast<int8_t>(preset);
  }

  bool fromRecord = false;
  SPtwCalibration storage;
  const SPtwCalibration* block = FindCalibration(memberIndex, preset, fromRecord, storage);
  std::shared_ptr<reduce::CQueltaFactoryCalReduceObject> calibration =
      set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(m_streamNumber, preset, block != nullptr || always);
  // Without creating, the lookup may answer with the object of every preset,
  // which this frame must not change.
  if (calibration == nullptr || calibration->preset != static_cast<int8_t>(preset))
    return;
  // An object left from an earlier frame of this preset would otherwise keep a calibration that
  // does not apply here.
  if (block == nullptr) {
    calibration->Reset();
    return;
  }
  // Single files take the integration time from the frame itself, while members of a set use their
  // main header. The factor below turns a stored 0.002 into 2000.
  const float intTime = fromRecord || m_singleFile ? frame.Get<float>(Frame::IntegrationTime)
                                                   : member.header.Get<float>(Header::IntegrationTime);
  ReadPtwFactoryCal(*block, frame.Get<float>(Frame::DetectorTemp), intTime * 1000000.0f, *calibration);
}

bool CPTWImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  uint8_t found = 0;
  int member = 0;
  uint32_t indexInFile = 0;
  if (!LocateFrame(frame, found, member, indexInFile) || !ReadMemberFrameHeader(member, indexInFile))
    return false;
  preset = found;
  FillFrameObjects(member, found, set, true);
  return true;
}

// Reads pixels into the caller's buffer, which must match the recording exactly. The reduce
// objects are filled before the pixels are read, so they and preset may already be changed when a
// failed pixel read returns false.
bool CPTWImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  uint8_t found = 0;
  int member = 0;
  uint32_t indexInFile = 0;
  if (!LocateFrame(frame, found, member, indexInFile))
    return false;
  // Rows must be packed without padding, since the counts are read as one block: a 640 by 512
  // image needs a stride of 1280 and at least 655360 bytes.
  if (image.type != EElementType::UInt16 || image.data == nullptr || image.width != m_width ||
      image.height != m_height || image.planes != 1 || image.stride != 2 * image.width ||
      image.byteSize < image.stride * image.height)
    return false;
  if (!ReadMemberFrameHeader(member, indexInFile))
    return false;
  preset = found;
  FillFrameObjects(member, found, set, false);
  SMember& source = m_members[static_cast<std::size_t>(member)];
  // The header may have come from the buffer without touching the file, so the position is unknown
  // here and an explicit seek is needed.
  const uint64_t offset = source.geometry.PixelOffset(indexInFile);
  return offset <= static_cast<uint64_t>(INT64_MAX) &&
         source.file->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) == static_cast<int64_t>(offset) &&
         ReadPtwCounts(*source.file, static_cast<uint16_t*>(image.data), source.geometry.pixels, m_singleFile);
}

bool CPTWImagerFile::WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set)
{
  return m_writer.WriteFrame(image, preset, set);
}

uint32_t CPTWImagerFile::GetStreamPreset()
{
  return static_cast<uint32_t>(m_openedMember);
}

EElementType CPTWImagerFile::GetPixelType()
{
  return EElementType::UInt16;
}

uint16_t CPTWImagerFile::GetWidth()
{
  return m_writer.IsWriting() ? m_writer.GetWidth() : m_width;
}

uint16_t CPTWImagerFile::GetHeight()
{
  return m_writer.IsWriting() ? m_writer.GetHeight() : m_height;
}

uint32_t CPTWImagerFile::GetFrameCount()
{
  return m_writer.IsWriting() ? m_writer.GetFrameCount() : m_totalFrames;
}

bool CPTWImagerFile::IsSuperframeStream()
{
  return m_writer.IsWriting() ? m_writer.IsMultiPreset() : m_multiPreset;
}

bool CPTWImagerFile::IsSplitSource()
{
  return IsSuperframeStream();
}

// Marks the presets that are available and returns whether there is at least one. For a single
// file with 3 presets and a count of 8, the first three entries become true and the rest false;
// for a set, an entry is true when that member's file is open.
bool CPTWImagerFile::GetPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr)
    return false;
  bool any = false;
  for (std::size_t i = 0; i < count; ++i) {
    bool present = false;
    if (m_singleFile)
      present = i < MaxPresets && i < m_presetCount;
    else if (i < m_members.size())
      present = m_members[i].file != nullptr;
    mask[i] = present;
    any = any || present;
  }
  return any;
}

// ---- Writing ----

bool CPTWImagerFile::Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t /*flags*/)
{
  if (file == nullptr || !CPTWWriter::CanCreateFrom(set))
    return false;
  Close();
  if (!m_writer.Create(file, set))
    return false;
  m_singleFile = true;
  return true;
}

// As with the other Create, the set is checked before the current recording is closed.
bool CPTWImagerFile::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                            uint32_t /*flags*/)
{
  if (!CPTWWriter::CanCreateFrom(set))
    return false;
  Close();
  if (!m_writer.Create(fileSystem, path, set))
    return false;
  // These fields are set after the writer has started because Close clears them. The paths come
  // from the writer, and the member gets a path but no file, as the writer holds the file being
  // written.
  m_singleFile = true;
  m_fileSystem = fileSystem;
  m_openedPath = m_writer.GetPath();
  m_members[0].path = m_openedPath;
  m_incPath = m_writer.GetIncPath();
  return true;
}

bool CPTWImagerFile::SetTargetPath(const std::wstring& basePath, bool /*singleImage*/)
{
  m_writer.SetTargetPath(basePath);
  return true;
}

bool CPTWImagerFile::Finish()
{
  return m_writer.Finish();
}

// ---- Metadata and side files ----

void CPTWImagerFile::FillRanges(reduce::CReduceObjectSet& set, reduce::CSourceInfoReduceObject& source,
                                bool& calibrated, bool& failed)
{
  // The first frame of each preset of a single file, found in one pass that
  // ends when every preset has been seen.
  std::array<int64_t, MaxPresets> firstFrame;
  firstFrame.fill(-1);
  if (m_singleFile) {
    const std::size_t wanted = std::min<std::size_t>(m_presetCount, MaxPresets);
    std::size_t found = 0;
    // Stops as soon as all presets were seen. With presets repeating as 0, 1, 2 this takes three
    // frames, but a preset that never occurs makes the scan read every frame header.
    for (uint32_t frame = 0; frame < m_totalFrames && found < wanted; ++frame) {
      const uint32_t preset = GetPresetOfFrame(frame);
      if (preset == NoFrame)
        break;
      if (preset < wanted && firstFrame[preset] < 0) {
        firstFrame[preset] = frame;
        ++found;
      }
    }
  }

  const std::size_t rangeCount = m_singleFile ? MaxPresets : m_members.size();
  for (std::size_t i = 0; i < rangeCount; ++i) {
    reduce::SSourceRangeInfo& range = source.presets[i];
    const bool present = m_singleFile ? i < m_presetCount : m_members[i].file != nullptr;
    if (!present) {
      range.enabled = false;
      continue;
    }
    // In a single file all presets share member 0; in a set, range i belongs to member i.
    const int memberIndex = m_singleFile ? 0 : static_cast<int>(i);
    const SMember& member = m_members[static_cast<std::size_t>(memberIndex)];
    range.enabled = true;
    range.frameRateValid = FrameRateOf(member.header.Get<float>(Header::FramePeriod), range.frameRate);
    const float storedTime = m_recordsPresent ? m_records[i].Get<float>(SPtwPresetRecord::IntegrationTime)
                                              : member.header.Get<float>(Header::IntegrationTime);
    range.integrationTime = 1000.0 * storedTime;
    range.integrationTimeValid = true;
    range.frameCount = m_frameCounters[i];
    range.rangeValid = false;

    uint32_t indexInFile = 0;
    if (m_singleFile) {
      // The header announces this preset but no frame of it was found, so there is no frame header
      // to take values from and the range is switched off.
      if (firstFrame[i] < 0) {
        range.enabled = false;
        continue;
      }
      indexInFile = static_cast<uint32_t>(firstFrame[i]);
    }
    if (!ReadMemberFrameHeader(memberIndex, indexInFile)) {
      failed = true;
      return;
    }
    const SPtwFrameHeader& frame = member.frameHeader;
    // The first frame's own time replaces the value from the record or main header set above. Both
    // are scaled by 1000, so a stored 0.002 becomes 2.
    range.integrationTime = 1000.0 * frame.Get<float>(Frame::IntegrationTime);
    const auto preset = static_cast<int>(i);
    if (auto values = set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(m_streamNumber, preset, true))
      ReadPtwFrameValues(frame, member.header.Get<uint16_t>(Header::PresetNumber), *values);
    if (auto frameInfo = set.GetFrameInfoForStream(m_streamNumber, static_cast<uint8_t>(i), true))
      DeclarePtwFrameFields(frameInfo->extraFields);

    // A preset's record when the file has records, else the header; no
    // fall-back from one to the other here.
    SPtwCalibration block = m_recordsPresent ? m_records[i].GetCalibration() : member.header.GetCalibration();
    if (!block.IsPresent())
      continue;
    range.rangeValid = true;
    range.rangeMin = block.lowTemperature;
    range.rangeMax = block.highTemperature;
    calibrated = true;
    if (auto calibration = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(m_streamNumber, preset, true)) {
      const float intTime = m_recordsPresent || m_singleFile ? frame.Get<float>(Frame::IntegrationTime)
                                                             : member.header.Get<float>(Header::IntegrationTime);
      ReadPtwFactoryCal(block, frame.Get<float>(Frame::DetectorTemp), intTime * 1000000.0f, *calibration);
    }
  }
}

// Describes the open recording in the set. It needs an open member file and returns false without
// one, or when a range's frame header cannot be read. Missing side files are not a failure; their
// objects are simply not created.
bool CPTWImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  // The header of the member the caller opened is preferred. If that member has no file, the first
  // open member stands in for it.
  int primary = m_singleFile ? 0 : m_openedMember;
  if (m_members[static_cast<std::size_t>(primary)].file == nullptr) {
    const auto open =
        std::find_if(m_members.begin(), m_members.end(), [](const SMember& member) { return member.file != nullptr; });
    if (open == m_members.end())
      return false;
    primary = static_cast<int>(open - m_members.begin());
  }
  const Header& header = m_members[static_cast<std::size_t>(primary)].header;

  const auto source = reduce::GetSourceInfoForStream(set, m_streamNumber, true);
  const auto camera = set.GetTyped<reduce::CQueltaCameraInfoReduceObject>(m_streamNumber, reduce::AnyPreset, true);
  if (source == nullptr || camera == nullptr)
    return false;
  // Must come before the source is filled, which copies its camera, lens and filter texts from
  // this object.
  ReadPtwCameraInfo(header, *camera);

  source->Reset();
  source->valid = true;
  source->adBits = header.Get<uint16_t>(Header::SignificantBits);
  source->cameraName = camera->text1;
  source->pixelType = GetPixelType();
  source->pixelFormat = kPixelFormatGrayscaleUInt16;
  source->sourceRect.SetRect(0, 0, 0, 0);
  source->sourceRectFlag = false;
  source->auxValue = 0;
  source->width = source->frameWidth = source->superframeWidth = m_width;
  source->height = source->frameHeight = source->superframeHeight = m_height;
  source->framesPerSuperframe = 0;
  source->cameraSerial = camera->text5;
  source->lensName = camera->text2;
  source->filterName = camera->text3;
  source->splitStream = m_multiPreset;
  source->superframeStream = m_multiPreset;

  bool calibrated = false;
  bool failed = false;
  // Runs after the Reset above, which would otherwise discard the ranges.
  FillRanges(set, *source, calibrated, failed);
  if (failed)
    return false;
  if (calibrated)
    ReadPtwMergeOrder(set, m_streamNumber, *source);

  if (auto parameters = set.GetObjectParametersForStream(m_streamNumber, true)) {
    parameters->Reset();
    parameters->valid = true;
    parameters->override = true;
    parameters->editableMask = calibrated ? 333 : 0;
  }

  double horizontal = 0.0;
  double vertical = 0.0;
  if (ReadPtwFieldOfView(m_fileSystem, m_incPath, horizontal, vertical)) {
    if (auto fov = set.GetFOVForStream(m_streamNumber, true)) {
      fov->valid = true;
      fov->ihfov = horizontal;
      fov->ivfov = vertical;
    }
  }
  std::string settings;
  // The settings file shares the inc file's path and differs in the extension; saving and removing
  // build the path the same way and must stay in step with this.
  if (ReadPtwSettings(m_fileSystem, ChangeFileExtension(m_incPath, L".obxset"), settings)) {
    if (auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true))
      workspace->text = std::move(settings);
  }
  return true;
}

// Two object types can be stored, both in side files. That needs a file system, so the answer is
// false for a recording opened from a bare file.
bool CPTWImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  return m_fileSystem != nullptr &&
         (typeId == reduce::CFOVReduceObject::ClassTypeId || typeId == reduce::CWorkspaceReduceObject::ClassTypeId);
}

// Picks the side file by the object's actual type and returns false for other types. The accepted
// types must match those in CanSaveReduceObject.
bool CPTWImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (m_fileSystem == nullptr || object == nullptr)
    return false;
  if (const auto fov = std::dynamic_pointer_cast<reduce::CFOVReduceObject>(object))
    return SavePtwFieldOfView(m_fileSystem, m_incPath, fov->valid, fov->ihfov, fov->ivfov);
  if (const auto workspace = std::dynamic_pointer_cast<reduce::CWorkspaceReduceObject>(object))
    return WritePtwSettings(m_fileSystem, ChangeFileExtension(m_incPath, L".obxset"), workspace->text);
  return false;
}

// Stream and preset are ignored because the side files hold one field of view and one settings
// text for the whole recording.
bool CPTWImagerFile::RemoveReduceObject(uint16_t /*stream*/, const SGuid& typeId, int32_t /*preset*/)
{
  if (m_fileSystem == nullptr)
    return false;
  if (typeId == reduce::CFOVReduceObject::ClassTypeId)
    return RemovePtwFieldOfView(m_fileSystem, m_incPath);
  if (typeId == reduce::CWorkspaceReduceObject::ClassTypeId)
    return RemovePtwSettings(m_fileSystem, ChangeFileExtension(m_incPath, L".obxset"));
  return false;
}

} // namespace qor::file
