/*
 * Reads and writes recordings of 16-bit frames that are kept either in one index file or in a set
 * with one file per preset. Opening fills an SPreset slot for each file, requires one picture size
 * for them all and merges their calibrations. LocateFrame turns a frame number of the recording
 * into a preset and a frame of its file, merging a set by the frame counters. Writing goes from
 * Create through WriteFrame to FinishWrittenFiles, which sets the frame counts and gives the files
 * their final names; Close runs that step too.
 */
#include "core/file/seq/SEQImagerFile.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/decode/PradoviFilter.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"
#include "core/file/seq/ZffWriter.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/PradoviFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <typeinfo>

#include <fmt/format.h>

namespace qor::file {

namespace {

constexpr uint32_t kAnyVersion = std::numeric_limits<uint32_t>::max();
constexpr uint16_t kCalibrationType = 3843;
// The position in this table is the bit number in a correction's map flags: 0 is the gain map, 1
// the offset map and 2 the bad pixel map. Reading, saving and creating all rely on this order.
constexpr uint16_t kMapTypes[] = {3840, 3841, 3842};
constexpr const wchar_t* kOpenSetPattern =
    L"*-PS0.seq|*-PS1.seq|*-PS2.seq|*-PS3.seq|*-PS0.img|*-PS1.img|*-PS2.img|*-PS3.img";
// Collecting looks for siblings of .seq names alone, while kOpenSetPattern also lets an .img name
// open a set.
constexpr const wchar_t* kCollectPattern = L"*-PS?.seq";
constexpr const wchar_t* kPresetSuffixPattern = L"*-PS?.*";
constexpr SGuid kHeaderWordsFormat = reduce::kPradoviHeaderLayout;
constexpr std::optional<int> kAnyPreset = std::nullopt;
constexpr uint32_t kUnknownFrame = 0xFFFFFFFF;

IImagerFile* CreateObject()
{
  return new (std::nothrow) CSEQImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  delete dynamic_cast<CSEQImagerFile*>(file);
}

// Both probes and OpenPreset decide through this search, so a file counts as a recording when its
// index has a frames entry of version 100 or more.
SIndexEntry* FindFrames(const CIndexFile& index)
{
  return index.FindEntry(kIdgFramesType, kIdgFramesSubtype, 100, kAnyVersion);
}

// Matches the last part of the path, so a directory whose name looks like a preset file has no
// effect.
bool MatchesName(const wchar_t* patterns, const std::wstring& path)
{
  return MatchWildcardListW(patterns, GetFileName(path));
}

// The frame size an entry must hold for an image of that size.
uint64_t MinimumFrameSize(uint32_t width, uint32_t height)
{
  // The extra row is room for the camera words in front of the picture. For 320 x 240 this is the
  // header plus 241 x 320 x 2 = 154240 bytes. Readers take it as a lower bound, while the writer
  // uses it as the exact frame size.
  return kIdgHeaderSize + (uint64_t{height} + 1) * width * 2;
}

template <typename T>
void PutBig(uint8_t* at, T value)
{
  // Reverses its own copy of the value, so the caller's variable keeps its order. The memcpy lets
  // the target lie at an unaligned address.
  ReverseBytes(&value, sizeof(T));
  std::memcpy(at, &value, sizeof(T));
}

// A float converted to a 16-bit count by truncation, clamped first.
uint16_t ToUInt16(double value)
{
  // Written as a negated comparison so that NaN gives 0 along with zero and negative values. 29.97
  // becomes 29 and 70000 becomes 65535.
  if (!(value > 0.0))
    return 0;
  return value >= 65535.0 ? uint16_t{65535} : static_cast<uint16_t>(value);
}

// The first preset the source has; 0 when it has none.
std::size_t FirstPresentPreset(const reduce::CSourceInfoReduceObject& source)
{
  for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset)
    if (source.presets[preset].enabled)
      return preset;
  return 0;
}

// The frame time of a header (a FILETIME, UTC).
CDateTime FrameTime(const SIdgHeader& header)
{
  // The ticks are stored unsigned but FromFileTime takes a signed number. Without the limit a
  // value with the top bit set would turn negative.
  const uint64_t ticks = header.Get<uint64_t>(SIdgHeader::FileTimeOffset);
  return CDateTime::FromFileTime(static_cast<int64_t>(std::min<uint64_t>(ticks, std::numeric_limits<int64_t>::max())),
                                 CDateTime::Utc);
}

// Degrees Celsius with two decimals: 300 K gives "26.85".
std::string TemperatureText(float kelvin)
{
  return fmt::format("{:0.2f}", double{kelvin} - 273.15);
}

} // namespace

CSEQImagerFile::CSEQImagerFile() = default;

CSEQImagerFile::~CSEQImagerFile()
{
  Close();
}

bool CSEQImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, &ProbeFile, &GetWriterScore,
                          &GetWriterExtension, &CollectFileSet);
}

bool CSEQImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  CAFFFile index;
  return fileSystem != nullptr && index.Open(fileSystem, path, true) && FindFrames(index) != nullptr;
}

// Reads the index through the caller's file and does not take it over, so Open can probe first and
// leave the file with the caller when it is no recording.
bool CSEQImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  CAFFFile index;
  return file != nullptr && index.ReadIndex(*file) && FindFrames(index) != nullptr;
}

// Siblings that do not exist are passed over. A candidate that exists but fails the probe makes
// the result false, yet the good ones are still added to files.
bool CSEQImagerFile::CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                                    uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  std::vector<std::wstring> candidates;
  if ((flags & OpenWithSiblings) != 0 && MatchesName(kCollectPattern, path)) {
    for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
      std::wstring candidate = IdgPresetFileName(path, preset);
      if (fileSystem->IsFile(candidate))
        candidates.push_back(std::move(candidate));
    }
  } else {
    candidates.push_back(path);
  }
  bool all = true;
  for (const std::wstring& candidate : candidates) {
    if (ProbePath(fileSystem, candidate, flags))
      files.push_back(candidate);
    else
      all = false;
  }
  return all;
}

const char* CSEQImagerFile::GetTypeName()
{
  return FormatName;
}

std::wstring CSEQImagerFile::GetPresetFileName(std::size_t preset) const
{
  return preset < kIdgPresetCount ? m_presets[preset].name : m_fileName;
}

// Sets up a slot whose index is already open. The preset passed as first decides the picture size
// of the recording, and the others must have the same size or the open fails. A missing
// calibration or preset info entry is no failure, but a missing frames entry is.
bool CSEQImagerFile::OpenPreset(std::size_t preset, bool first)
{
  SPreset& slot = m_presets[preset];
  slot.frames = FindFrames(slot.index);
  slot.info = slot.index.FindEntry(kIdgPresetInfoType, 0, 100, kAnyVersion);
  if (slot.frames == nullptr || slot.frames->sizeWord == 0)
    return false;
  // Starts from the cleared record because an entry may be missing or shorter than the record;
  // fields it does not reach then keep their cleared values. A longer entry is cut to the record's
  // size.
  slot.info64 = SIdgPresetInfo::Cleared();
  if (slot.info != nullptr) {
    const auto length = static_cast<uint32_t>(std::min<int64_t>(slot.info->dataSize, SIdgPresetInfo::Size));
    slot.index.ReadEntryData(*slot.info, 0, slot.info64.bytes.data(), length);
  }
  // The frame count is what the entry's bytes hold (the index checked that
  // they lie inside the file).
  slot.frameCount = std::max<uint32_t>(1, slot.frames->objectCount);
  slot.cursor = 0;
  // ReadPresetHeader refuses frames at or past slot.frameCount, so the count must be set before
  // this call.
  if (!ReadPresetHeader(slot.header, 0, preset))
    return false;
  const int32_t width = slot.header.GetWidth();
  const int32_t height = slot.header.GetHeight();
  // The sides are tested as signed numbers before they are converted, so a negative one cannot
  // pass as a large unsigned size. The upper limit comes before the size calculation as well.
  if (width < 1 || height < 1 || width > static_cast<int32_t>(kIdgMaxSide) ||
      height > static_cast<int32_t>(kIdgMaxSide) ||
      slot.frames->sizeWord < MinimumFrameSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height)))
    return false;
  if (first) {
    m_width = static_cast<uint32_t>(width);
    m_height = static_cast<uint32_t>(height);
  } else if (m_width != static_cast<uint32_t>(width) || m_height != static_cast<uint32_t>(height)) {
    return false;
  }
  if (SIndexEntry* calibration = slot.index.FindEntry(kCalibrationType, 0, 0, kAnyVersion)) {
    calibration->view.Rewind();
    slot.calibration.Read(calibration->view, 0);
  }
  return true;
}

// Rebuilds m_merged from the calibration pages of the slots and leaves it empty when none has a
// page. CombinePages also receives m_currentPreset, so both Open methods set that before they call
// this.
void CSEQImagerFile::MergeCalibrations()
{
  m_merged.Reset();
  const bool any = std::any_of(m_presets.begin(), m_presets.end(),
                               [](const SPreset& slot) { return slot.calibration.GetPageCount() != 0; });
  if (!any)
    return;
  const std::array<const CVemkFile*, 4> sources = {&m_presets[0].calibration, &m_presets[1].calibration,
                                                   &m_presets[2].calibration, &m_presets[3].calibration};
  CVemkFile::CombinePages(m_merged, sources, m_currentPreset);
}

// Opens a single file as preset 0. Ownership follows the result: the caller keeps the file when
// the probe fails, the slot's index holds it after success, and a failure in OpenPreset hands it
// back.
bool CSEQImagerFile::Open(std::unique_ptr<IFile>& file, uint32_t /*flags*/)
{
  Close();
  // The file is taken only when it holds a recording.
  if (!ProbeFile(file.get(), 0))
    return false;
  m_set = false;
  m_order.reset();
  m_currentPreset = 0;
  m_fileName = kNoFileName;
  SPreset& slot = m_presets[0];
  if (!slot.index.Open(file))
    return false;
  if (!OpenPreset(0, true)) {
    // The file must be taken out before Close, which closes the index that now holds it.
    file = slot.index.DetachFile();
    Close();
    return false;
  }
  MergeCalibrations();
  return true;
}

bool CSEQImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  std::array<bool, kIdgPresetCount> present{};
  // A set needs both the flag and a preset-style name. With either one missing, the path is opened
  // alone in slot 0, even if its name carries another preset number.
  m_set = (flags & OpenWithSiblings) != 0 && MatchesName(kOpenSetPattern, path);
  for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
    m_presets[preset].name = kNoFileName;
    if (m_set) {
      m_presets[preset].name = IdgPresetFileName(path, preset);
      present[preset] = fileSystem->IsFile(m_presets[preset].name);
    }
  }
  if (!m_set) {
    m_presets[0].name = path;
    present[0] = true;
  }
  m_fileName = path;
  m_order.reset();
  // A negative value stands for not found yet. The loop replaces it when a slot's name equals the
  // path, and the test after the loop fails the open if that did not happen.
  m_currentPreset = -3;
  m_fileSystem = fileSystem;
  bool first = true;
  for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
    if (!present[preset])
      continue;
    SPreset& slot = m_presets[preset];
    // Case is ignored, so a path that differs from the built sibling name only in case still
    // selects its preset. Opening the PS2 file of a set therefore makes preset 2 the current one.
    if (EqualsNoCase(slot.name, path))
      m_currentPreset = static_cast<int32_t>(preset);
    // One present file that fails to open, or that has another picture size, fails the whole set.
    // Siblings that do not exist were skipped above.
    if (!slot.index.Open(fileSystem, slot.name, true) || !OpenPreset(preset, first)) {
      Close();
      return false;
    }
    first = false;
  }
  // The named file itself must be one of the set.
  if (m_currentPreset < 0) {
    Close();
    return false;
  }
  MergeCalibrations();
  return true;
}

// A slot writes either through a replacement, used for files on the disk, or through a file of its
// own. Null means that nothing is being written for this preset, and callers use it as that test.
IFile* CSEQImagerFile::WriterOf(SPreset& slot)
{
  return slot.replacement != nullptr ? slot.replacement->GetFile() : slot.writer.get();
}

IFile* CSEQImagerFile::FirstWriter()
{
  for (SPreset& slot : m_presets)
    if (IFile* writer = WriterOf(slot))
      return writer;
  return nullptr;
}

IFile* CSEQImagerFile::GetFile()
{
  return FirstWriter();
}

void CSEQImagerFile::Close()
{
  // This must come first: it needs the writers, end positions, count positions and target names
  // that the loop below clears. It does nothing when no writing is under way.
  FinishWrittenFiles();
  for (SPreset& slot : m_presets) {
    slot.index.Close();
    slot.writer.reset();
    slot.replacement.reset();
    slot.frames = nullptr;
    slot.info = nullptr;
    slot.frameCount = 0;
    slot.cursor = 0;
    slot.countWordPosition = 0;
    slot.writeEnd = 0;
    slot.calibration.Reset();
    slot.info64 = SIdgPresetInfo::Cleared();
    slot.target.clear();
  }
  m_merged.Reset();
  m_order.reset();
  m_writing = false;
}

std::unique_ptr<IFile> CSEQImagerFile::DetachFile()
{
  // Finishing first puts the frame count into the file before it is handed out. It also clears
  // m_writing, so the Close below does not try to finish again after the file has moved. Files
  // written through a replacement are not handed out.
  FinishWrittenFiles();
  std::unique_ptr<IFile> file;
  for (SPreset& slot : m_presets) {
    if (slot.writer != nullptr) {
      file = std::move(slot.writer);
      break;
    }
  }
  Close();
  return file;
}

// Loads a frame's header by its number within the preset's own file. The target may be the slot's
// header or a scratch one. Presets without a file and frames past the end give false, which
// ExtendFrameOrder uses to notice that a file is used up.
bool CSEQImagerFile::ReadPresetHeader(SIdgHeader& header, uint32_t frame, std::size_t preset)
{
  if (preset >= kIdgPresetCount)
    return false;
  SPreset& slot = m_presets[preset];
  if (slot.frames == nullptr || frame >= slot.frameCount)
    return false;
  const int64_t position = int64_t{frame} * slot.frames->sizeWord;
  if (slot.index.ReadEntryData(*slot.frames, position, header.bytes.data(), kIdgHeaderSize) != kIdgHeaderSize)
    return false;
  header.TerminateTexts();
  return true;
}

// Merges the files of a set into one sequence, as far as the wanted frame. Each step compares the
// frame counters at the presets' cursors and takes the lowest; on a tie the lower preset number
// wins. Counters 0, 2 in preset 0 and 1, 3 in preset 1 give presets 0, 1, 0, 1. The result stays
// in m_order, so a later call goes on from where the last one stopped.
bool CSEQImagerFile::ExtendFrameOrder(uint32_t frame)
{
  if (m_order == nullptr) {
    m_order = std::make_unique<TPersistedArray<SPresetInfo>>();
    if (!m_order->IsValid())
      return false;
  }
  // Headers are compared in a scratch copy, because the slots' own headers describe the frames
  // last read and must not change during a search.
  SIdgHeader scratch;
  for (uint32_t next = m_order->GetCount(); next <= frame; ++next) {
    int chosen = -1;
    uint32_t key = 0;
    for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
      SPreset& slot = m_presets[preset];
      // A preset whose cursor has passed its last frame fails to read and drops out of the
      // comparison. When that is true of every preset, chosen stays -1 and the method fails.
      if (slot.frameCount == 0 || !ReadPresetHeader(scratch, slot.cursor, preset))
        continue;
      const uint32_t counter = scratch.Get<uint32_t>(SIdgHeader::FrameCounterOffset);
      if (chosen < 0 || counter < key) {
        chosen = static_cast<int>(preset);
        key = counter;
      }
    }
    if (chosen < 0)
      return false;
    SPresetInfo& element = m_order->Append();
    element.preset = static_cast<uint8_t>(chosen);
    // Stores the frame's index within its file and moves that file's cursor on; the other cursors
    // stay, so their frames compete again in the next step.
    element.index = static_cast<int32_t>(m_presets[static_cast<std::size_t>(chosen)].cursor++);
    if (m_order->HasError())
      return false;
  }
  return true;
}

bool CSEQImagerFile::LocateFrame(uint32_t frame, std::size_t& preset, uint32_t& index)
{
  if (frame >= GetFrameCount())
    return false;
  // With one file the sequence is that file's frames in their order, so no
  // header before the frame needs reading. Frame headers lie one behind
  // another, so every header up to this frame reads exactly when this one
  // does.
  const auto present = [](const SPreset& slot) { return slot.frameCount != 0; };
  const auto only = std::find_if(m_presets.begin(), m_presets.end(), present);
  // The second search starts behind the first hit, so reaching the end proves that just one file
  // has frames. This covers a set with one file as well as a file opened alone.
  if (only != m_presets.end() && std::find_if(only + 1, m_presets.end(), present) == m_presets.end()) {
    const auto onlyPreset = static_cast<std::size_t>(only - m_presets.begin());
    SIdgHeader scratch;
    // Read for its success alone: a frame that cannot be read is refused here, before preset and
    // index are set.
    if (!ReadPresetHeader(scratch, frame, onlyPreset))
      return false;
    preset = onlyPreset;
    index = frame;
    return true;
  }
  if (!ExtendFrameOrder(frame) || frame >= m_order->GetCount())
    return false;
  const SPresetInfo element = m_order->At(frame);
  preset = element.preset;
  index = static_cast<uint32_t>(element.index);
  // The preset number comes back from the stored order and will index m_presets, so its range is
  // checked before the caller may use it.
  return preset < kIdgPresetCount;
}

uint32_t CSEQImagerFile::GetStreamPreset()
{
  return static_cast<uint32_t>(m_currentPreset);
}

uint32_t CSEQImagerFile::GetPresetOfFrame(uint32_t frame)
{
  std::size_t preset = 0;
  uint32_t index = 0;
  return LocateFrame(frame, preset, index) ? static_cast<uint32_t>(preset) : kUnknownFrame;
}

EElementType CSEQImagerFile::GetPixelType()
{
  return EElementType::UInt16;
}

uint16_t CSEQImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CSEQImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CSEQImagerFile::GetFrameCount()
{
  // Added up in 64 bits and then limited, so large counts in several files cannot wrap to a small
  // total. While writing, the same sum is the number of frames written so far, which WriteFrame
  // uses as the next frame counter.
  uint64_t total = 0;
  for (const SPreset& slot : m_presets)
    total += slot.frameCount;
  return static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
}

bool CSEQImagerFile::IsSuperframeStream()
{
  // One preset with the superframing word set is enough, but a file opened alone gives false here.
  // The superframeStream field set in FillReduceObjects goes by the word alone.
  return m_set && std::any_of(m_presets.begin(), m_presets.end(), [](const SPreset& slot) {
           return slot.info64.Get<uint32_t>(SIdgPresetInfo::SuperframingOffset) != 0;
         });
}

bool CSEQImagerFile::IsSplitSource()
{
  return m_set;
}

// Entries past the last preset are set to false, so a longer mask is fully defined. A mask too
// short for the presets is refused and left untouched.
bool CSEQImagerFile::GetPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr || count < kIdgPresetCount)
    return false;
  bool any = false;
  for (std::size_t preset = 0; preset < count; ++preset) {
    mask[preset] = preset < kIdgPresetCount && m_presets[preset].frames != nullptr;
    any = any || mask[preset];
  }
  return any;
}

// Works from the slot's header, so the caller must have loaded the frame's header there first.
// ReadFrameHeader asks for the header words and gets zeros, since it does not read the camera row.
// ReadFrame passes false and fills the words itself.
void CSEQImagerFile::FillFrameObjects(reduce::CReduceObjectSet& set, std::size_t preset, bool withHeaderWords)
{
  const SIdgHeader& header = m_presets[preset].header;
  const int presetNumber = static_cast<int>(preset);
  if (auto calibration = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(m_streamNumber, presetNumber, true))
    IdgHeaderToCalibration(header, *calibration, false);
  if (auto info = set.GetFrameInfoForStream(m_streamNumber, static_cast<uint8_t>(preset), true)) {
    info->frame = header.Get<uint32_t>(SIdgHeader::FrameCounterOffset);
    info->preset = static_cast<uint8_t>(preset);
    info->time = FrameTime(header);
    // Cleared first so that fields left in a reused object do not appear beside the three
    // temperatures set here. The header holds these in kelvin, and TemperatureText converts them.
    info->extraFields.Clear();
    info->extraFields.SetField("PV_FrontPannelTemp", TemperatureText(header.Get<float>(SIdgHeader::FrontPanelOffset)),
                               "deg C", "float");
    info->extraFields.SetField("PV_AirGapTemp", TemperatureText(header.Get<float>(SIdgHeader::AirGapOffset)), "deg C",
                               "float");
    info->extraFields.SetField("PV_DewarTemp", TemperatureText(header.Get<float>(SIdgHeader::DewarOffset)), "deg C",
                               "float");
    info->valid = true;
  }
  if (auto parameters = set.GetObjectParametersForStream(m_streamNumber, true))
    IdgHeaderToObjectParameters(header, *parameters);
  if (!withHeaderWords)
    return;
  if (auto words = set.GetTyped<reduce::CPradoviFrameInfoReduceObject>(m_streamNumber, presetNumber, true)) {
    std::fill(std::begin(words->headerWords), std::end(words->headerWords), uint16_t{0});
    words->wordCount = reduce::CPradoviFrameInfoReduceObject::MaxWords;
    words->valid = true;
  }
  if (auto frameHeader = set.GetTyped<reduce::CFrameHeaderReduceObject>(m_streamNumber, presetNumber, true)) {
    frameHeader->headerFormat = kHeaderWordsFormat;
    frameHeader->headerBytes.assign(kIdgCameraWords * 2, 0);
    frameHeader->valid = true;
  }
}

bool CSEQImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  std::size_t p = 0;
  uint32_t index = 0;
  // The header goes into the slot, not into a scratch copy, because FillFrameObjects reads it from
  // there. It therefore replaces the header of the frame read before.
  if (!LocateFrame(frame, p, index) || !ReadPresetHeader(m_presets[p].header, index, p))
    return false;
  preset = static_cast<uint8_t>(p);
  FillFrameObjects(set, p, true);
  return true;
}

void CSEQImagerFile::FillCameraWords(std::size_t preset, uint32_t index, uint16_t* words, uint32_t count)
{
  // Frames stored without the camera-header row: the words are made from
  // what the header holds, as the camera would have sent them.
  std::fill_n(words, count, uint16_t{0});
  const SIdgHeader& header = m_presets[preset].header;
  const CDateTime time = FrameTime(header);
  reduce::SPradoviHeader fields;
  fields.preset = static_cast<uint8_t>(preset);
  // The integration time comes from the preset's info record and is therefore the same for every
  // frame of that file; the temperatures and the time below come from the frame's own header.
  fields.integrationCount = static_cast<uint32_t>(
      IdgIntegrationTicks(m_presets[preset].info64.Get<double>(SIdgPresetInfo::IntegrationOffset)));
  // The counter is the frame's index within its own file, cut to 16 bits: index 65535 stays, and
  // 65536 starts again at 0.
  fields.frameCounter = static_cast<uint16_t>(index);
  fields.resolution = 14;
  fields.dayOfYear = time.GetDayOfYear();
  fields.hour = time.GetHour();
  fields.minute = time.GetMinute();
  fields.second = time.GetSecond();
  fields.millisecond = time.GetMillisecond();
  fields.microsecond = time.GetMicrosecond();
  fields.airGapTemp = static_cast<float>(double{header.Get<float>(SIdgHeader::AirGapOffset)} - 273.15);
  fields.dewarTemp = static_cast<float>(double{header.Get<float>(SIdgHeader::DewarOffset)} - 273.15);
  fields.frontPanelTemp = static_cast<float>(double{header.Get<float>(SIdgHeader::FrontPanelOffset)} - 273.15);
  // Frames too narrow for the header keep zeros.
  reduce::WritePradoviHeader(fields, std::span<uint16_t>(words, count), static_cast<uint16_t>(m_width));
}

bool CSEQImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // The stride must be exactly the packed row length because the picture is read as one block
  // straight into image.data. A padded view would receive its rows in the wrong places.
  if (!ViewFitsImage(image, EElementType::UInt16, m_width, m_height) || image.stride != uint64_t{m_width} * 2)
    return false;
  std::size_t p = 0;
  uint32_t index = 0;
  if (!LocateFrame(frame, p, index) || !ReadPresetHeader(m_presets[p].header, index, p))
    return false;
  preset = static_cast<uint8_t>(p);
  FillFrameObjects(set, p, false);
  SPreset& slot = m_presets[p];
  // A row narrower than the camera words supplies just m_width of them. The rest of the array
  // stays zero.
  const uint32_t count = std::min(m_width, kIdgCameraWords);
  uint16_t words[kIdgCameraWords] = {};
  int64_t position = int64_t{index} * slot.frames->sizeWord + static_cast<int64_t>(kIdgHeaderSize);
  if (slot.header.HasCameraRow()) {
    if (slot.index.ReadEntryData(*slot.frames, position, words, count * 2) != count * 2)
      return false;
    // Skips the whole camera row, not just the words read from it. Without this step the picture
    // would begin with the remainder of that row.
    position += int64_t{m_width} * 2;
  } else {
    FillCameraWords(p, index, words, count);
  }
  const auto pixelBytes = static_cast<uint32_t>(uint64_t{m_width} * m_height * 2);
  if (slot.index.ReadEntryData(*slot.frames, position, image.data, pixelBytes) != pixelBytes)
    return false;
  if (auto pradovi = set.GetTyped<reduce::CPradoviFrameInfoReduceObject>(m_streamNumber, static_cast<int>(p), true)) {
    // Zeroed before the copy because the object may come from an earlier frame, and count can be
    // less than the array holds.
    std::fill(std::begin(pradovi->headerWords), std::end(pradovi->headerWords), uint16_t{0});
    std::copy_n(words, count, pradovi->headerWords);
    pradovi->wordCount = static_cast<uint16_t>(count);
    pradovi->valid = true;
  }
  if (auto frameHeader = set.GetTyped<reduce::CFrameHeaderReduceObject>(m_streamNumber, static_cast<int>(p), true)) {
    frameHeader->headerFormat = kHeaderWordsFormat;
    frameHeader->headerBytes.resize(std::size_t{count} * 2);
    std::memcpy(frameHeader->headerBytes.data(), words, std::size_t{count} * 2);
    frameHeader->valid = true;
  }
  return true;
}

// Describes the recording as a whole: source, object parameters, and per preset the calibration,
// correction maps and ranges. The field of view and merge settings follow. It needs a current
// preset from a successful Open, and it loads the headers of frame 0 into the slots again,
// replacing those of the frame last read.
bool CSEQImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  const int32_t current = m_currentPreset;
  if (current < 0 || current >= static_cast<int32_t>(kIdgPresetCount))
    return false;
  auto source = reduce::GetSourceInfoForStream(set, m_streamNumber, true);
  auto parameters = set.GetObjectParametersForStream(m_streamNumber, true);
  if (source == nullptr || parameters == nullptr)
    return false;
  SIdgHeader& header = m_presets[static_cast<std::size_t>(current)].header;

  source->adBits = 14;
  std::string model = header.GetText(SIdgHeader::CameraModelOffset, 32);
  // A longer model text that contains one of these names is cut to that name for cameraName; other
  // texts stay whole. The cameraModel field further down keeps the full text.
  if (model.find("QJ5200") != std::string::npos)
    model = "QJ5200";
  else if (model.find("QJ2700") != std::string::npos)
    model = "QJ2700";
  source->cameraName = model;
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = kPixelFormatGrayscaleUInt16;
  source->sourceRectFlag = false;
  source->auxValue = 0;
  source->unit = UnitCounts;
  source->sourceRect.SetRect(0, 0, 0, 0);
  source->splitStream = m_set;
  source->superframeStream = std::any_of(m_presets.begin(), m_presets.end(), [](const SPreset& slot) {
    return slot.info64.Get<uint32_t>(SIdgPresetInfo::SuperframingOffset) != 0;
  });
  const auto width = static_cast<uint16_t>(m_width);
  const auto height = static_cast<uint16_t>(m_height);
  source->width = source->frameWidth = source->superframeWidth = width;
  source->height = source->frameHeight = source->superframeHeight = height;
  source->framesPerSuperframe = 0;
  for (std::size_t r = 0; r < kIdgPresetCount; ++r) {
    reduce::SSourceRangeInfo& range = source->presets[r];
    // A file opened alone fills range 0, and the other ranges are reset so that values from an
    // earlier recording do not remain in a reused object. In a set, a range is enabled when its
    // file was opened.
    if (!m_set && r != 0) {
      range = reduce::SSourceRangeInfo{};
      continue;
    }
    const SPreset& slot = m_presets[r];
    range.enabled = !m_set || slot.frames != nullptr;
    range.frameRate = static_cast<float>(slot.header.Get<uint16_t>(SIdgHeader::FrameRateOffset));
    range.frameRateValid = true;
    range.integrationTime = slot.info64.Get<double>(SIdgPresetInfo::IntegrationOffset);
    range.integrationTimeValid = slot.info != nullptr;
    range.frameCount = slot.frameCount;
    range.rangeValid = true;
    range.rangeMin = slot.header.Get<float>(SIdgHeader::TMinOffset);
    range.rangeMax = slot.header.Get<float>(SIdgHeader::TMaxOffset);
  }

  // The field of view of the first preset that has one.
  const SIdgPresetInfo* fovRecord = &m_presets[0].info64;
  // For a set the search starts from null and stops at the first preset with a measured or
  // automatic field of view. A file opened alone offers its own record whether or not it has one,
  // which is why the flags are tested again before the object is filled.
  if (m_set) {
    fovRecord = nullptr;
    for (const SPreset& slot : m_presets) {
      if (slot.frames != nullptr && (slot.info64.Get<uint32_t>(SIdgPresetInfo::FovValidOffset) != 0 ||
                                     slot.info64.Get<uint32_t>(SIdgPresetInfo::AutoFovValidOffset) != 0)) {
        fovRecord = &slot.info64;
        break;
      }
    }
  }

  // header refers to the current slot, which may hold a later frame by now. The start time and
  // texts must come from frame 0, so it is read again.
  if (!ReadPresetHeader(header, 0, static_cast<std::size_t>(current)))
    return false;
  const auto text = [&header](std::size_t offset, std::size_t width) { return header.GetText(offset, width); };
  source->cameraModel = text(332, 32);
  source->cameraCode = text(364, 16);
  source->cameraSerial = text(380, 16);
  source->lensName = text(438, 10);
  source->lensCode = text(448, 10);
  source->lensSerial = text(458, 10);
  source->filterName = text(472, 10);
  source->filterCode = text(482, 10);
  source->filterSerial = text(492, 10);
  source->lensFilterName.clear();
  source->lensFilterCode.clear();
  source->lensFilterSerial.clear();
  source->startTime = FrameTime(header);
  source->timeValid = true;
  IdgHeaderToObjectParameters(header, *parameters);

  for (std::size_t r = 0; r < kIdgPresetCount; ++r) {
    SPreset& slot = m_presets[r];
    // Presets without a file fail this read and are skipped. For the others it puts the header of
    // frame 0 back, which the merge limits at the end also use.
    if (!ReadPresetHeader(slot.header, 0, r))
      continue;
    const int preset = static_cast<int>(r);
    if (auto calibration = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(m_streamNumber, preset, true))
      IdgHeaderToCalibration(slot.header, *calibration, true);
    set.GetFrameInfoForStream(m_streamNumber, static_cast<uint8_t>(r), true);
    if (auto frameHeader = set.GetTyped<reduce::CFrameHeaderReduceObject>(m_streamNumber, preset, true)) {
      frameHeader->headerFormat = kHeaderWordsFormat;
      frameHeader->headerBytes.resize(std::size_t{std::min(m_width, kIdgCameraWords)} * 2, 0);
      frameHeader->valid = true;
    }
    SIndexEntry* maps[3] = {};
    for (std::size_t kind = 0; kind < 3; ++kind)
      maps[kind] = slot.index.FindEntry(kMapTypes[kind], 0, 0, kAnyVersion);
    if (maps[0] == nullptr && maps[1] == nullptr && maps[2] == nullptr)
      continue;
    auto correction = reduce::GetCorrectionForStream(set, m_streamNumber, static_cast<uint8_t>(r), true);
    if (correction == nullptr)
      continue;
    // One bit per map found, in the order of kMapTypes: gain and bad pixels without offsets give 1
    // + 4 = 5.
    const uint8_t flags = (maps[0] != nullptr ? 1 : 0) | (maps[1] != nullptr ? 2 : 0) | (maps[2] != nullptr ? 4 : 0);
    correction->AllocateMaps(m_width, m_height, preset, flags);
    correction->valid = true;
    const std::size_t pixels = std::size_t{m_width} * m_height;
    // Map readers start at the view's current position, and an earlier read may have left it
    // elsewhere, so each entry goes back to its start first.
    const auto rewound = [](SIndexEntry* entry) -> IFile& {
      entry->view.Rewind();
      return entry->view;
    };
    // A missing map counts as read. For one that is there, the allocated size is compared before
    // its buffer is passed on, so a failed allocation cannot lead to a write past the end. The bad
    // pixel map fills two buffers, and both are checked.
    const bool read =
        (maps[0] == nullptr || (correction->gainMap.size() == pixels &&
                                ReadGainMap(rewound(maps[0]), m_width, m_height, correction->gainMap.data()))) &&
        (maps[1] == nullptr || (correction->offsetMap.size() == pixels &&
                                ReadOffsetMap(rewound(maps[1]), m_width, m_height, correction->offsetMap.data()))) &&
        (maps[2] == nullptr ||
         (correction->badPixelMap.size() == pixels && correction->GetReplacementMap().size() == pixels &&
          ReadBadPixelMap(rewound(maps[2]), m_width, m_height, correction->badPixelMap.data(),
                          correction->EditReplacementMap().data())));
    // One map that fails takes the whole correction object with it, so a partly filled correction
    // does not stay in the set.
    if (!read)
      set.RemoveForStream(reduce::CCorrectionReduceObject::ClassTypeId, m_streamNumber, preset);
  }

  if (m_merged.GetPageCount() != 0) {
    // Stored for no particular preset, because m_merged already combines the pages of the presets.
    if (auto calibration = set.GetTyped<reduce::CVemkReduceObject>(m_streamNumber, reduce::AnyPreset, true)) {
      calibration->calibration = m_merged;
      calibration->valid = true;
    }
  }

  if (fovRecord != nullptr && (fovRecord->Get<uint32_t>(SIdgPresetInfo::FovValidOffset) != 0 ||
                               fovRecord->Get<uint32_t>(SIdgPresetInfo::AutoFovValidOffset) != 0)) {
    if (auto fov = set.GetFOVForStream(m_streamNumber, true)) {
      fov->valid = fovRecord->Get<uint32_t>(SIdgPresetInfo::FovValidOffset) != 0;
      fov->ihfov = fovRecord->Get<double>(SIdgPresetInfo::FovOffset);
      fov->ivfov = fovRecord->Get<double>(SIdgPresetInfo::FovOffset + 8);
      fov->autoValid = fovRecord->Get<uint32_t>(SIdgPresetInfo::AutoFovValidOffset) != 0;
      fov->autoIhfov = fovRecord->Get<double>(SIdgPresetInfo::AutoFovOffset);
      fov->autoIvfov = fovRecord->Get<double>(SIdgPresetInfo::AutoFovOffset + 8);
    }
  }

  // The merge order of the presets by upper range limit; each preset's
  // thresholds from its own header.
  if (auto merge = set.GetTyped<reduce::CAbateCfgReduceObject>(m_streamNumber, reduce::AnyPreset, true)) {
    // What the merge order needs from a preset: its number, its upper range limit as the sort key,
    // and its integration time to settle ties.
    struct SItem
    {
      uint8_t preset;
      float key;
      double integration;
    };
    std::vector<SItem> items;
    for (std::size_t r = 0; r < kIdgPresetCount; ++r)
      if (m_presets[r].frames != nullptr)
        items.push_back({static_cast<uint8_t>(r), m_presets[r].header.Get<float>(SIdgHeader::TMaxOffset),
                         source->presets[r].integrationTime});
    // Lowest upper limit first; for equal limits the longer integration time comes first, and if
    // that is equal too the stable sort keeps the preset order. Limits 500, 350, 350 with times 1,
    // 1, 2 for presets 0, 1, 2 give the order 2, 1, 0.
    std::stable_sort(items.begin(), items.end(), [](const SItem& a, const SItem& b) {
      return a.key < b.key || (a.key == b.key && a.integration > b.integration);
    });
    merge->valid = true;
    merge->enabled = true;
    merge->searchMode = 0;
    // mergeOrder is indexed by rank, but the two limits are indexed by preset number. With the
    // order 2, 1, 0, mergeOrder[0] is 2 and the limits of that preset go to element 2. The
    // temperatures become counts through the preset's own header.
    for (std::size_t j = 0; j < items.size(); ++j) {
      const SIdgHeader& presetHeader = m_presets[items[j].preset].header;
      merge->mergeOrder[j] = items[j].preset;
      merge->lowerLimit[items[j].preset] =
          IdgTemperatureToCounts(presetHeader, presetHeader.Get<float>(SIdgHeader::TMinOffset));
      merge->upperLimit[items[j].preset] =
          IdgTemperatureToCounts(presetHeader, presetHeader.Get<float>(SIdgHeader::TMaxOffset));
    }
  }
  return true;
}

bool CSEQImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  return typeId == reduce::CCorrectionReduceObject::ClassTypeId || typeId == reduce::CFOVReduceObject::ClassTypeId;
}

// Writes corrections and fields of view back into the opened files. Objects of other types, and
// corrections with no maps or a preset number out of range, return true without a change, so true
// does not prove that something was written.
bool CSEQImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (object == nullptr)
    return false;
  if (const auto* correction = dynamic_cast<const reduce::CCorrectionReduceObject*>(object.get())) {
    const uint8_t flags = correction->mapFlags & reduce::CCorrectionReduceObject::AllMapFlags;
    if (correction->preset < 0 || correction->preset >= static_cast<int>(kIdgPresetCount) || flags == 0)
      return true;
    SPreset& slot = m_presets[static_cast<std::size_t>(correction->preset)];
    if (slot.frames == nullptr)
      return false;
    // The maps are made before the file changes.
    std::array<CMemFile, 3> maps;
    for (std::size_t kind = 0; kind < 3; ++kind)
      if ((flags & (1u << kind)) != 0 &&
          !WriteCorrectionMapOf(maps[kind], *correction, static_cast<uint8_t>(1u << kind)))
        return false;
    // The index is opened read-only for playback. It is reopened for writing just for this save,
    // and the earlier mode is restored afterwards, also when a map has failed.
    const bool readOnly = slot.index.IsReadOnly();
    if (!slot.index.ReopenReadWrite())
      return false;
    bool ok = true;
    for (std::size_t kind = 0; kind < 3; ++kind) {
      if ((flags & (1u << kind)) == 0)
        continue;
      // An existing map entry is reused so that saving twice replaces the map and does not add a
      // second one. A new entry is added when the file has none.
      SIndexEntry* entry = slot.index.FindEntry(kMapTypes[kind], 0, 0, kAnyVersion);
      if (entry == nullptr) {
        const uint32_t added = slot.index.AddEntry(kMapTypes[kind], 0, 100);
        entry = added == CIndexFile::NotFound ? nullptr : slot.index.GetEntry(added);
      }
      if (entry == nullptr) {
        // The failure is remembered but the loop goes on, so the remaining maps are still written
        // and the index is brought up to date.
        ok = false;
        continue;
      }
      const auto size = static_cast<uint32_t>(maps[kind].GetSize());
      // The size is set first so that no tail of a longer old map remains. ok stands last in the
      // condition, so an earlier failure does not keep this map from being written.
      ok = entry->view.SetSize(size) && slot.index.WriteEntryData(*entry, 0, maps[kind].GetData(), size) == size && ok;
      // The index names the entry's new length as one object.
      entry->sizeWord = static_cast<uint32_t>(entry->dataSize);
      entry->objectCount = 1;
    }
    // The index goes out after the maps because it records their new sizes and any added entries,
    // and it must be written before the file is made read-only again.
    ok = slot.index.WriteIndex() && ok;
    if (readOnly)
      ok = slot.index.ReopenReadOnly() && ok;
    return ok;
  }
  if (const auto* fov = dynamic_cast<const reduce::CFOVReduceObject*>(object.get())) {
    // A field of view belongs to the whole recording, so it is stored in every file of the set.
    // The first file that fails ends the loop, and files handled before it keep the new values.
    for (SPreset& slot : m_presets) {
      if (slot.frames == nullptr)
        continue;
      const bool readOnly = slot.index.IsReadOnly();
      if (!slot.index.ReopenReadWrite())
        return false;
      if (slot.info == nullptr) {
        const uint32_t added = slot.index.AddEntry(kIdgPresetInfoType, 0, 100);
        slot.info = added == CIndexFile::NotFound ? nullptr : slot.index.GetEntry(added);
        if (slot.info == nullptr)
          return false;
      }
      // Changes just the field of view within the record that OpenPreset loaded. The whole record
      // is then written, so the integration time and the superframing word keep their values.
      slot.info64.Put<uint32_t>(SIdgPresetInfo::FovValidOffset, fov->valid ? 1 : 0);
      slot.info64.Put(SIdgPresetInfo::FovOffset, fov->ihfov);
      slot.info64.Put(SIdgPresetInfo::FovOffset + 8, fov->ivfov);
      slot.info64.Put<uint32_t>(SIdgPresetInfo::AutoFovValidOffset, fov->autoValid ? 1 : 0);
      slot.info64.Put(SIdgPresetInfo::AutoFovOffset, fov->autoIhfov);
      slot.info64.Put(SIdgPresetInfo::AutoFovOffset + 8, fov->autoIvfov);
      const auto size = static_cast<uint32_t>(SIdgPresetInfo::Size);
      bool ok = slot.index.WriteEntryData(*slot.info, 0, slot.info64.bytes.data(), size) == size;
      slot.info->sizeWord = static_cast<uint32_t>(slot.info->dataSize);
      slot.info->objectCount = 1;
      ok = slot.index.WriteIndex() && ok;
      if (readOnly)
        ok = slot.index.ReopenReadOnly() && ok;
      if (!ok)
        return false;
    }
    return true;
  }
  return true;
}

// ---- Writing ----

int32_t CSEQImagerFile::GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  const auto source = set.FindTyped<reduce::CSourceInfoReduceObject>(0, kAnyPreset);
  const bool intoFile = (flags & CreateIntoFile) != 0;
  const bool singlePresetImage = (flags & CreateSingleImage) != 0 && (flags & CreateSinglePreset) != 0;
  const bool suitable = source != nullptr && (!intoFile || singlePresetImage) && (flags & CreateAlternativeForm) == 0 &&
                        set.GetStreamCount() <= 1 &&
                        IsPixelFormatOf(source->pixelFormat, kPixelFormatGrayscaleUInt16) &&
                        source->pixelType == EElementType::UInt16 && source->unit == UnitCounts &&
                        set.Contains(reduce::COstrelFactoryCalReduceObject::ClassTypeId, true);
  return suitable ? 100 : 0;
}

std::wstring CSEQImagerFile::GetWriterExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  return (flags & CreateSingleImage) != 0 ? L".img" : L".seq";
}

// Checks shared by both Create methods. It returns the source description, or null when the data
// cannot be written.
std::shared_ptr<const reduce::CSourceInfoReduceObject>
CSEQImagerFile::PrepareCreate(const reduce::CReduceObjectSet& set)
{
  const auto source = set.FindTyped<reduce::CSourceInfoReduceObject>(0, kAnyPreset);
  if (source == nullptr || !set.Contains(reduce::COstrelFactoryCalReduceObject::ClassTypeId, true)) {
    CLog::GetInstance().WriteLine("CSEQImagerFile::Create: Source or CameraInfo object is NULL.");
    return nullptr;
  }
  if (source->pixelType != EElementType::UInt16 || !IsPixelFormatOf(source->pixelFormat, kPixelFormatGrayscaleUInt16)) {
    CLog::GetInstance().WriteLine("CSEQImagerFile::Create: Unsupported pixel type.");
    return nullptr;
  }
  // Sizes a reader would refuse are not written.
  if (source->width == 0 || source->height == 0 || source->width > kIdgMaxSide || source->height > kIdgMaxSide)
    return nullptr;
  // Closing comes after the checks, so refused data leaves a recording that is open untouched. The
  // new size and set flag follow it because PreparePreset and WriteFrame use them.
  Close();
  m_set = source->splitStream;
  m_width = source->width;
  m_height = source->height;
  return source;
}

// Builds in memory what stands before the first frame: the index block, the preset info, and the
// calibration page and correction maps if there are some. It writes no file, so Create can prepare
// the presets before it touches one. The slot keeps the header template, the place of the count
// word and the position where frames begin. PrepareCreate must have succeeded first, since the
// source is used here without a null check.
bool CSEQImagerFile::PreparePreset(std::size_t preset, const reduce::CReduceObjectSet& set, std::vector<uint8_t>& head)
{
  const auto source = set.FindTyped<reduce::CSourceInfoReduceObject>(0, kAnyPreset);
  const auto fov = set.FindTyped<reduce::CFOVReduceObject>(0, kAnyPreset);
  const auto vemk = set.FindTyped<reduce::CVemkReduceObject>(0, kAnyPreset);
  const int presetNumber = static_cast<int>(preset);
  SPreset& slot = m_presets[preset];
  const reduce::SSourceRangeInfo& range = source->presets[preset];

  SIdgPresetInfo info = SIdgPresetInfo::Cleared();
  info.Put<uint32_t>(SIdgPresetInfo::SuperframingOffset, source->superframeStream ? 1 : 0);
  info.Put(SIdgPresetInfo::IntegrationOffset, range.integrationTime);
  info.Put<uint32_t>(SIdgPresetInfo::ReservedOffset, 0);
  if (fov != nullptr) {
    info.Put<uint32_t>(SIdgPresetInfo::FovValidOffset, fov->valid ? 1 : 0);
    info.Put(SIdgPresetInfo::FovOffset, fov->ihfov);
    info.Put(SIdgPresetInfo::FovOffset + 8, fov->ivfov);
    info.Put<uint32_t>(SIdgPresetInfo::AutoFovValidOffset, fov->autoValid ? 1 : 0);
    info.Put(SIdgPresetInfo::AutoFovOffset, fov->autoIhfov);
    info.Put(SIdgPresetInfo::AutoFovOffset + 8, fov->autoIvfov);
  }
  slot.info64 = info;

  // One line of the index being built; the offset counts from the start of the file.
  struct SPayload
  {
    uint16_t type;
    uint16_t subtype;
    uint32_t version;
    uint32_t offset;
    uint32_t size;
  };
  std::vector<SPayload> entries;
  // The index block is reserved as zeros at the front, so the length of head is at the same time
  // the file offset of the next payload. The index itself is filled in at the end, when the
  // entries are known.
  head.assign(kIdgIndexBlockSize, 0);
  const auto add = [&](uint16_t type, const uint8_t* data, std::size_t size) {
    // The offset must be taken before the insert makes head longer.
    entries.push_back({type, 0, 100, static_cast<uint32_t>(head.size()), static_cast<uint32_t>(size)});
    head.insert(head.end(), data, data + size);
  };
  add(kIdgPresetInfoType, info.bytes.data(), info.bytes.size());

  slot.calibration.Reset();
  if (vemk != nullptr && vemk->calibration.GetPageCount() != 0) {
    m_merged = vemk->calibration;
    // Each file receives just the page of its own preset. A preset without a page gets no
    // calibration entry, which is no failure.
    if (vemk->calibration.ExtractPage(slot.calibration, preset)) {
      CMemFile bytes;
      if (!slot.calibration.Write(bytes, 0))
        return false;
      add(kCalibrationType, bytes.GetData(), bytes.GetSize());
    }
  }

  const auto correction = set.FindTyped<reduce::CCorrectionReduceObject>(0, presetNumber);
  // The preset is compared again after the search, so maps made for another preset are not stored
  // in this file.
  if (correction != nullptr && correction->preset == presetNumber) {
    for (std::size_t kind = 0; kind < 3; ++kind) {
      if ((correction->mapFlags & (1u << kind)) == 0)
        continue;
      CMemFile bytes;
      if (!WriteCorrectionMapOf(bytes, *correction, static_cast<uint8_t>(1u << kind)))
        return false;
      add(kMapTypes[kind], bytes.GetData(), bytes.GetSize());
    }
  }
  // Index offsets are 32 bits wide, and the frames entry starts where head ends.
  if (head.size() > std::numeric_limits<uint32_t>::max())
    return false;

  const uint64_t frameSize = MinimumFrameSize(m_width, m_height);
  // The frames entry comes last and its data begins at the end of the head, so frames can be
  // appended without moving anything. Its size is that of one frame, not of them all.
  entries.push_back({kIdgFramesType, kIdgFramesSubtype, kIdgFramesVersion, static_cast<uint32_t>(head.size()),
                     static_cast<uint32_t>(frameSize)});
  // The index block, big-endian.
  std::memcpy(head.data(), "AFF", 4);
  std::memcpy(head.data() + 4, "Tolvequa", 8);
  const auto count = static_cast<uint32_t>(entries.size());
  PutBig<uint32_t>(head.data() + 20, 100);
  PutBig<uint32_t>(head.data() + 24, 64);
  PutBig<uint32_t>(head.data() + 28, count);
  // The entries are numbered from 1 in the loop below, so this is one more than the last number
  // used.
  PutBig<uint32_t>(head.data() + 32, count + 1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries start at 64 and take 32 bytes each, so the third one (i = 2) starts at 128. All of
    // them get an object count of 1 at byte 24.
    uint8_t* at = head.data() + 64 + 32 * i;
    PutBig(at, entries[i].type);
    PutBig(at + 2, entries[i].subtype);
    PutBig(at + 4, entries[i].version);
    PutBig(at + 8, static_cast<uint32_t>(i + 1));
    PutBig(at + 12, entries[i].offset);
    PutBig(at + 16, entries[i].size);
    PutBig<uint32_t>(at + 24, 1);
  }
  // The place of the frames entry's object count, which FinishWrittenFiles overwrites with the
  // real number. With three entries it is 64 + 32 x 2 + 24 = 152.
  slot.countWordPosition = 64 + 32 * (entries.size() - 1) + 24;
  slot.writeEnd = head.size();

  // WriteFrame reuses this header for the whole file and changes only the temperatures, counter
  // and time, so what is set here appears in each frame.
  slot.writeTemplate = SIdgHeader::MakeTemplate(static_cast<uint16_t>(m_width), static_cast<uint16_t>(m_height),
                                                ToUInt16(range.frameRate));
  const auto calibration = set.FindTyped<reduce::COstrelFactoryCalReduceObject>(0, presetNumber);
  if (calibration != nullptr) {
    slot.writeTemplate.Put<uint32_t>(136, 0);
    slot.writeTemplate.Put<uint32_t>(152, 0);
    IdgCalibrationToHeader(*calibration, slot.writeTemplate);
    IdgSetHeaderObjectParameters(slot.writeTemplate, {0.92f, 293.15f, 293.15f, 1.0f, 0.3f, 0.0f, 293.15f, 1.0f});
  }
  // The count must start at zero, because the sum over the slots gives the frame counters and the
  // number put into the index.
  slot.frameCount = 0;
  return true;
}

// Writes into a file the caller supplies, which can hold one preset even when the source has
// several. The file is taken over only at the end, so after a failure it still belongs to the
// caller.
bool CSEQImagerFile::Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t /*flags*/)
{
  const auto source = file != nullptr ? PrepareCreate(set) : nullptr;
  if (source == nullptr)
    return false;
  // The file belongs to the first preset present.
  const std::size_t first = FirstPresentPreset(*source);
  std::vector<uint8_t> head;
  if (!PreparePreset(first, set, head) || file->SeekTo(0) != 0 || !file->WriteLargeBlock(head.data(), head.size())) {
    Close();
    return false;
  }
  m_presets[first].writer = std::move(file);
  // With no file system kept, FinishWrittenFiles cannot rename, and a target name set for this
  // file makes it return false.
  m_fileSystem = nullptr;
  m_writing = true;
  m_writeFailed = false;
  return true;
}

bool CSEQImagerFile::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                            uint32_t /*flags*/)
{
  const auto source = fileSystem != nullptr ? PrepareCreate(set) : nullptr;
  if (source == nullptr)
    return false;
  const std::wstring extension = GetFileExtension(path);
  // The name is brought into line with the kind of recording. A single file named a-PS1.seq loses
  // the four characters of its suffix and becomes a.seq, while a set named a.seq becomes
  // a-PSX.seq, where X merely holds the place of the preset number.
  const bool suffixed = MatchesName(kPresetSuffixPattern, path);
  std::wstring target = path;
  if (!m_set && suffixed) {
    std::wstring stem = RemoveFileExtension(path);
    stem.resize(stem.size() >= 4 ? stem.size() - 4 : 0);
    target = stem + extension;
  } else if (m_set && !suffixed) {
    target = RemoveFileExtension(path) + L"-PSX" + extension;
  }

  // The files to make, each with its head built before any is touched.
  std::array<std::vector<uint8_t>, kIdgPresetCount> heads;
  std::array<bool, kIdgPresetCount> wanted{};
  if (!m_set) {
    const std::size_t first = FirstPresentPreset(*source);
    wanted[first] = true;
    m_presets[first].name = target;
  } else {
    // Keeps the name up to and including "-PS": for a-PSX.seq the dash is at 1, so four characters
    // remain, and preset 2 becomes a-PS2.seq.
    const std::size_t dash = target.rfind(L'-');
    const std::wstring stem = target.substr(0, dash == std::wstring::npos ? 0 : std::min(target.size(), dash + 3));
    for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
      wanted[preset] = source->presets[preset].enabled;
      if (wanted[preset])
        m_presets[preset].name = stem + std::to_wstring(preset) + extension;
    }
  }
  bool any = false;
  for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
    if (!wanted[preset])
      continue;
    any = true;
    const std::wstring& name = m_presets[preset].name;
    // A file that is there is never overwritten under a name made here.
    const bool made = name != path;
    // Heads are built and names checked for the wanted presets before a file is opened, so a
    // refusal here leaves the disk as it was. The path the caller named may exist already, as it
    // is the one name not made here.
    if (!PreparePreset(preset, set, heads[preset]) ||
        (made && fileSystem->GetInfo(name).kind != SDirectoryEntry::KindNone)) {
      Close();
      return false;
    }
  }
  if (!any)
    return false;
  // On the disk each file is written beside its name and replaces what is
  // there only when it is finished.
  const bool disk = typeid(*fileSystem) == typeid(CFileSystem);
  for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
    if (!wanted[preset])
      continue;
    SPreset& slot = m_presets[preset];
    // typeid compares the exact class, so a file system of another class, even one derived from
    // CFileSystem, takes the direct way and writes under the final name at once.
    if (disk) {
      slot.replacement = std::make_unique<CAtomicFileWriter>(slot.name);
      // A replacement that cannot begin is dropped, so WriterOf gives null and the shared failure
      // handling below takes over.
      if (!slot.replacement->Begin())
        slot.replacement.reset();
    } else {
      slot.writer = fileSystem->OpenFile(slot.name, kOpenCreateReadWrite);
    }
    IFile* file = WriterOf(slot);
    if (file == nullptr || file->SeekTo(0) != 0 || !file->WriteLargeBlock(heads[preset].data(), heads[preset].size())) {
      CLog::GetInstance().WriteLine(
          fmt::format("CSEQImagerFile::Create: Failed to create file \"{}\".", ToNarrow(slot.name)));
      // Nothing half made stays behind; files that could not be opened are
      // not touched.
      for (std::size_t made = 0; made <= preset; ++made) {
        // Dropped without a Commit. Files opened directly are closed before they are deleted, and
        // slots whose open failed have no writer and are passed over.
        m_presets[made].replacement.reset();
        if (m_presets[made].writer != nullptr) {
          m_presets[made].writer.reset();
          fileSystem->DeleteFile(m_presets[made].name);
        }
      }
      Close();
      return false;
    }
  }
  m_fileSystem = fileSystem;
  m_fileName = target;
  m_writing = true;
  m_writeFailed = false;
  return true;
}

// Only notes the new names; FinishWrittenFiles does the renaming once the files are complete. In a
// set, base name b gives b-PS2.seq for preset 2. A name that differs from the present one only in
// case causes no rename.
bool CSEQImagerFile::SetTargetPath(const std::wstring& basePath, bool singleImage)
{
  for (std::size_t preset = 0; preset < kIdgPresetCount; ++preset) {
    SPreset& slot = m_presets[preset];
    const std::wstring target =
        basePath + (m_set ? L"-PS" + std::to_wstring(preset) : std::wstring()) + (singleImage ? L".img" : L".seq");
    if (!EqualsNoCase(slot.name, target))
      slot.target = target;
  }
  return true;
}

bool CSEQImagerFile::WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set)
{
  // The preset must be one Create made a file for, and the view must be packed because the pixels
  // are written as one block.
  if (!m_writing || preset >= kIdgPresetCount || WriterOf(m_presets[preset]) == nullptr ||
      !ViewFitsImage(image, EElementType::UInt16, m_width, m_height) || image.stride != uint64_t{m_width} * 2)
    return false;
  const auto calibration = set.FindTyped<reduce::COstrelFactoryCalReduceObject>(0, preset);
  const auto info = set.FindTyped<reduce::CFrameInfoReduceObject>(0, preset);
  if (calibration == nullptr || info == nullptr)
    return false;
  const auto words = set.FindTyped<reduce::CPradoviFrameInfoReduceObject>(0, preset);
  // A full row is written whatever the camera delivered. Missing words stay zero, and words beyond
  // the picture width are dropped.
  m_cameraRow.assign(m_width, 0);
  if (words != nullptr) {
    const std::size_t count =
        std::min<std::size_t>({words->wordCount, reduce::CPradoviFrameInfoReduceObject::MaxWords, m_width});
    std::copy_n(words->headerWords, count, m_cameraRow.begin());
  }
  SPreset& slot = m_presets[preset];
  SIdgHeader& header = slot.writeTemplate;
  header.Put(SIdgHeader::FrontPanelOffset,
             calibration->valuesC[reduce::COstrelFactoryCalReduceObject::FrontPanelTempIndex]);
  header.Put(SIdgHeader::AirGapOffset, calibration->valuesC[reduce::COstrelFactoryCalReduceObject::AirGapTempIndex]);
  header.Put(SIdgHeader::DewarOffset, calibration->valuesC[reduce::COstrelFactoryCalReduceObject::DewarTempIndex]);
  // The total over the presets, not the count of this file, so the counter runs on across the set.
  // Frames written to presets 0, 1, 0 get 0, 1, 2, and ExtendFrameOrder can restore that order
  // when the set is read.
  header.Put<uint32_t>(SIdgHeader::FrameCounterOffset, GetFrameCount());
  const int64_t ticks = info->time.ToFileTime();
  // A time before the FILETIME origin is stored as 0, since the field is unsigned.
  header.Put<uint64_t>(SIdgHeader::FileTimeOffset, ticks > 0 ? static_cast<uint64_t>(ticks) : 0);
  IFile& file = *WriterOf(slot);
  const uint64_t pixelBytes = uint64_t{m_width} * m_height * 2;
  // Starts from the end of the last complete frame, not from the file's current position, so a
  // frame that follows a failed write covers its remains. The end and the count move on only after
  // all parts are written.
  if (file.SeekTo(static_cast<int64_t>(slot.writeEnd)) != static_cast<int64_t>(slot.writeEnd) ||
      !file.WriteBytes(header.bytes.data(), kIdgHeaderSize) ||
      !file.WriteLargeBlock(m_cameraRow.data(), uint64_t{m_width} * 2) || !file.WriteLargeBlock(image.data, pixelBytes))
    return false;
  slot.writeEnd += MinimumFrameSize(m_width, m_height);
  ++slot.frameCount;
  return true;
}

bool CSEQImagerFile::Finish()
{
  return FinishWrittenFiles();
}

// Completes the files being written: cuts them to their last whole frame, stores the frame count,
// then commits and renames them. Finish, Close and DetachFile share it.
bool CSEQImagerFile::FinishWrittenFiles()
{
  if (!m_writing)
    return true;
  // Cleared at the start so that a second call, such as Close after Finish, returns true without
  // touching the files again.
  m_writing = false;
  bool ok = !m_writeFailed;
  for (SPreset& slot : m_presets) {
    if (WriterOf(slot) == nullptr)
      continue;
    IFile& file = *WriterOf(slot);
    // What a failed frame write left behind the last frame goes.
    if (file.GetSize() > slot.writeEnd)
      ok = file.SetSize(slot.writeEnd) && ok;
    // The index still has the count of 1 from PreparePreset. Without this step a reader would see
    // a single frame however many were written.
    if (slot.countWordPosition != 0) {
      uint8_t count[4];
      PutBig(count, slot.frameCount);
      ok = file.SeekTo(static_cast<int64_t>(slot.countWordPosition)) == static_cast<int64_t>(slot.countWordPosition) &&
           file.WriteBytes(count, 4) && ok;
    }
    file.Flush();
    if (slot.replacement != nullptr) {
      // ok carries over from the presets before, so after one failure the later replacements are
      // discarded, and the files already there under those names stay. Those committed earlier in
      // the loop are not taken back.
      if (ok)
        ok = slot.replacement->Commit();
      else
        slot.replacement->Discard();
      slot.replacement.reset();
    }
    // The writer is closed before the file is moved. The slot takes the new name only when the
    // move succeeds, but the target is cleared either way, so the rename is tried once.
    if (!slot.target.empty()) {
      // Renamed on the file system that made the file, and only when it is
      // complete.
      if (slot.writer != nullptr)
        slot.writer->Close();
      slot.writer.reset();
      ok = ok && m_fileSystem != nullptr && MoveFileWithin(*m_fileSystem, slot.name, slot.target);
      if (ok)
        slot.name = slot.target;
      slot.target.clear();
    }
  }
  return ok;
}

} // namespace qor::file
