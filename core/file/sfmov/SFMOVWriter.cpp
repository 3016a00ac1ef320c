/*
 * Writes a recording as data files with keyword headers, together with the side files those
 * headers name. Create gathers all keywords in m_keywords; WriteFrame opens a preset's files at
 * its first frame, under a provisional header, and appends to them. Finish writes the correction
 * maps, the final headers, the calibration and the include file, and then commits each output to
 * its final name. CSFMOVOutputFile holds one output until it is committed or discarded. m_failed
 * makes Finish discard the data, tables and mask, while m_sideFailed only turns its result to
 * false.
 */
#include "core/file/sfmov/SFMOVWriter.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/calibration/CorrectionMap.h"
#include "core/decode/BayerFilter.h"
#include "core/file/ptw/PTWSideFiles.h"
#include "core/file/sfmov/SFMOVCalibrationKeywords.h"
#include "core/file/sfmov/SFMOVFormat.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/markup/TagDatabase.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <fmt/format.h>

#include <typeinfo>

namespace qor::file {

namespace {

// Keywords every data header carries, so that each data file reads alone.
constexpr const char* kGeometryKeywords[] = {"xPixls", "yPixls", "DaType"};

// The exact class is compared, not a derived one, which makes the static_cast in MoveFile valid.
// The pointer must not be null, since typeid of a null dereference throws.
bool IsDisk(IFileSystem* fileSystem)
{
  return typeid(*fileSystem) == typeid(CFileSystem);
}

// Moves a file; an existing target is not replaced. File systems without a
// move get a copy and a delete.
bool MoveFile(IFileSystem* fileSystem, const std::wstring& from, const std::wstring& to)
{
  // Without this test a file system that copies would refuse the move, as the target already
  // exists.
  if (from == to)
    return true;
  if (IsDisk(fileSystem))
    return static_cast<CFileSystem*>(fileSystem)->RenameFile(from, to);
  // The source is deleted only after the copy has succeeded.
  if (fileSystem->IsFile(to) || !IFileSystem::CopyFile(fileSystem, from, fileSystem, to, false))
    return false;
  return fileSystem->DeleteFile(from);
}

// The object of the class on stream 0 with exactly this preset, else the
// last one kept for every preset: the lookup of a set without creation.
template <class T>
std::shared_ptr<T> FindForPreset(const reduce::CReduceObjectSet& set, int preset)
{
  std::shared_ptr<T> any;
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const std::shared_ptr<reduce::IReduceObject> object = set.At(i);
    if (object == nullptr || object->GetTypeId() != T::ClassTypeId || object->stream != 0)
      continue;
    // For a lookup with AnyPreset itself this test matches too, so the first such object is
    // returned and not the last.
    if (object->preset == preset)
      return std::dynamic_pointer_cast<T>(object);
    if (object->preset == reduce::AnyPreset)
      any = std::dynamic_pointer_cast<T>(object);
  }
  return any;
}

// Element type 0 is refused as the format always has; types without a
// "DaType" name would make data files no reader takes.
bool CanWriteType(EElementType type)
{
  return type != EElementType::Int8 && GetSFMOVTypeName(type) != nullptr;
}

// Where the tag database puts a keyword: its location, or -1 when it does
// not know it.
int32_t TagLocation(const std::string& keyword)
{
  const CTagDatabase* const database = CTagDatabase::GetInstance();
  int32_t index = 0;
  if (database == nullptr || !database->FindEntry(keyword, index))
    return -1;
  return database->GetEntry(index).GetLocation();
}

// A keyword a header line can hold: no blank, CR, LF or NUL.
bool IsWritableKeyword(std::string_view keyword)
{
  // The length 5 is given because the set contains a NUL, at which a view made from the plain
  // literal would end.
  return !keyword.empty() && keyword.find_first_of(std::string_view(" \t\r\n\0", 5)) == std::string_view::npos;
}

// A value a header line can hold: line ends and NULs become blanks, and the
// line stays within the header's line limit.
std::string WritableValue(std::string_view keyword, std::string_view value)
{
  std::string text(value);
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\0')
      c = ' ';
  }
  // The subtraction is unsigned, so the cap of 500 bounds what a long keyword can take off. A
  // keyword of 6 characters leaves kLineBufferSize - 9 for the value.
  const std::size_t room = CKeywordHeader::kLineBufferSize - 3 - std::min<std::size_t>(keyword.size(), 500);
  if (text.size() > room)
    text.resize(room);
  return text;
}

// Accepts a view that has exactly the recording's type and size and no gaps between its rows, so
// that a frame can be written as one block. With 2-byte elements, 640 x 512 needs a stride of 1280
// and a byteSize of 655360.
bool IsPackedView(const TypedImageView& view, EElementType type, uint32_t width, uint32_t height)
{
  const auto size = static_cast<uint64_t>(GetElementSize(type));
  return view.type == type && view.data != nullptr && view.width == width && view.height == height &&
         view.planes == 1 && view.stride == size * width && view.byteSize == view.stride * height;
}

std::string FileNameOf(const std::wstring& path)
{
  return ToNarrow(GetFileName(path));
}

} // namespace

// ---- CSFMOVOutputFile ----

CSFMOVOutputFile::CSFMOVOutputFile() = default;

// An output that was not committed is dropped.
CSFMOVOutputFile::~CSFMOVOutputFile()
{
  Discard();
}

// Starts a new output and drops the one in progress. On the disk the bytes go to a
// CAtomicFileWriter and reach the path at Commit; other file systems write to the path directly.
// The members are set after the opening has worked, so a failed Begin leaves the object closed.
bool CSFMOVOutputFile::Begin(IFileSystem* fileSystem, const std::wstring& path)
{
  Discard();
  if (fileSystem == nullptr)
    return false;
  if (IsDisk(fileSystem)) {
    auto replacement = std::make_unique<CAtomicFileWriter>(path);
    if (!replacement->Begin())
      return false;
    m_replacement = std::move(replacement);
  } else {
    m_file = fileSystem->OpenFile(path, kOpenCreateReadWrite);
    if (m_file == nullptr)
      return false;
  }
  m_fileSystem = fileSystem;
  m_path = path;
  return true;
}

IFile* CSFMOVOutputFile::GetFile() const
{
  if (m_replacement != nullptr)
    return m_replacement->GetFile();
  return m_file.get();
}

// Writes at an absolute offset, so the order of calls is free. Seek takes a signed offset, hence
// the limit, and a seek that ends elsewhere counts as a failure before anything is written.
bool CSFMOVOutputFile::WriteAt(uint64_t offset, const void* data, uint64_t size)
{
  IFile* const file = GetFile();
  return file != nullptr && offset <= static_cast<uint64_t>(INT64_MAX) &&
         file->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) == static_cast<int64_t>(offset) &&
         file->WriteLargeBlock(data, size);
}

// Ends the output, whatever the result: the object is closed afterwards and can begin again. A
// final path that differs from the one given to Begin is reached by a move.
bool CSFMOVOutputFile::Commit(const std::wstring& finalPath)
{
  bool ok = false;
  if (m_replacement != nullptr) {
    ok = m_replacement->Commit();
  } else if (m_file != nullptr) {
    m_file->Flush();
    m_file->Close();
    ok = true;
  }
  // Both holders let go of the file before it is moved.
  m_replacement.reset();
  m_file.reset();
  if (ok && finalPath != m_path)
    ok = MoveFile(m_fileSystem, m_path, finalPath);
  m_fileSystem = nullptr;
  m_path.clear();
  return ok;
}

// May be called on a closed output, where it changes nothing. On file systems other than the disk
// the file is closed but remains.
void CSFMOVOutputFile::Discard()
{
  if (m_replacement != nullptr)
    m_replacement->Discard();
  else if (m_file != nullptr)
    m_file->Close();
  m_replacement.reset();
  m_file.reset();
  m_fileSystem = nullptr;
  m_path.clear();
}

// ---- Score and names ----

CSFMOVWriter::CSFMOVWriter() = default;

// A recording nobody finished is completed here, with its result lost.
CSFMOVWriter::~CSFMOVWriter()
{
  Finish();
}

// Rates how well this format suits the set, 0 meaning that it cannot be written this way. The
// first test that matches decides, so their order counts: the alternative form gets its 100 before
// the test that refuses several streams.
int32_t CSFMOVWriter::GetScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  const auto source = reduce::FindSourceInfo(set, 0);
  if (source == nullptr || (flags & FlagIntoFile) != 0 || !CanWriteType(source->pixelType))
    return 0;
  if ((flags & FlagAlternativeForm) != 0)
    return 100;
  if (set.GetStreamCount() > 1)
    return 0;
  if (set.Contains(reduce::COstrelFactoryCalReduceObject::ClassTypeId, true) ||
      set.Contains(reduce::CBrenorFactoryCalReduceObject::ClassTypeId, true))
    return 10;
  // Has to stand before the next test, since a set with a correction and camera information gets
  // 100 here even when it also holds the factory calibration that gives 10 below.
  if ((set.Contains(reduce::CCorrectionReduceObject::ClassTypeId, true) ||
       set.Contains(reduce::CVemkReduceObject::ClassTypeId, true)) &&
      set.Contains(reduce::CQueltaCameraInfoReduceObject::ClassTypeId, true))
    return 100;
  if (set.Contains(reduce::CQueltaFactoryCalReduceObject::ClassTypeId, true))
    return 10;
  if (set.Contains(reduce::CTamberlowFactoryCalReduceObject::ClassTypeId, true))
    return 100;
  // Bayer colour data are written only as a last resort.
  if (source->pixelFormat == reduce::kPixelFormatBayerGRBG)
    return 10;
  return 100;
}

std::wstring CSFMOVWriter::GetExtension(uint32_t flags)
{
  const bool alternative = (flags & FlagAlternativeForm) != 0;
  const bool image = (flags & FlagSingleImage) != 0;
  if (alternative)
    return image ? L".abimg" : L".abmov";
  return image ? L".sfimg" : L".sfmov";
}

// Outside a set each preset gets the same path, which is why OpenPresetForWrite admits a single
// preset then.
std::wstring CSFMOVWriter::GetPresetPath(int preset) const
{
  return m_isSet ? GetSFMOVWriterPresetPath(m_path, preset) : m_path;
}

// Counts over all presets; MakeTableRow uses the sum as the running number of the next frame.
uint32_t CSFMOVWriter::GetFrameCount() const
{
  uint32_t total = 0;
  for (const SPreset& preset : m_presets)
    total += preset.frames;
  return total;
}

// ---- Create ----

bool CSFMOVWriter::CanCreate(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set)
{
  const auto source = reduce::FindSourceInfo(set, 0);
  // Multiplied in 64 bits, because 65536 x 65536 would come out as 0 in 32 bits and pass the size
  // limit.
  return fileSystem != nullptr && !path.empty() && source != nullptr && CanWriteType(source->pixelType) &&
         source->width != 0 && source->height != 0 &&
         uint64_t{source->width} * source->height * GetElementSize(source->pixelType) <= kSFMOVMaxFrameBytes;
}

bool CSFMOVWriter::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                          uint32_t flags)
{
  // Tested before Finish, so a refused call leaves a recording in progress untouched.
  if (!CanCreate(fileSystem, path, set))
    return false;
  const auto source = reduce::FindSourceInfo(set, 0);
  const uint64_t frameBytes = uint64_t{source->width} * source->height * GetElementSize(source->pixelType);

  // What was written before is completed first.
  Finish();
  // Finish returns at once when nothing is being written, so the state is cleared here as well.
  Reset();
  m_fileSystem = fileSystem;
  m_path = path;
  m_createdPath = path;
  m_width = source->width;
  m_height = source->height;
  m_elementType = source->pixelType;
  m_frameBytes = frameBytes;
  m_unit = source->unit;
  m_tempType = source->tempType;

  // Comes before the calibration keywords, because it sets m_isSet, on which the preset paths of
  // the background images depend.
  AddSourceKeywords(*source, flags);

  // The correction maps of the enabled presets go with the recording; they
  // are written when the preset has received frames.
  if ((flags & FlagAlternativeForm) == 0) {
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
      const auto correction = FindForPreset<reduce::CCorrectionReduceObject>(set, preset);
      if (!source->presets[static_cast<std::size_t>(preset)].enabled || correction == nullptr ||
          (correction->mapFlags & reduce::CCorrectionReduceObject::AllMapFlags) == 0)
        continue;
      // The clone is kept until Finish writes the maps, so the caller's set is not needed by then.
      m_presets[static_cast<std::size_t>(preset)].correction =
          std::dynamic_pointer_cast<reduce::CCorrectionReduceObject>(correction->Clone());
    }
  }

  // Unit keywords take the place of both the user and the factory calibration: with
  // FlagUnitKeywords neither is written.
  const auto vemk = FindForPreset<reduce::CVemkReduceObject>(set, reduce::AnyPreset);
  if ((flags & FlagUnitKeywords) == 0 && vemk != nullptr)
    AddUserCalibrationKeywords(vemk->calibration, *source);
  const auto fov = FindForPreset<reduce::CFOVReduceObject>(set, reduce::AnyPreset);
  if (fov != nullptr && fov->valid) {
    SetNamedValue(m_keywords, "IHFOV", DoubleToString(fov->ihfov));
    SetNamedValue(m_keywords, "IVFOV", DoubleToString(fov->ivfov));
  }
  if ((flags & FlagUnitKeywords) == 0)
    AddFactoryCalibrationKeywords(set);
  else
    AddUnitKeywords();
  // The calibration file goes with a recording whose presets it serves.
  if (m_calibrationUsed)
    SetNamedValue(m_keywords, "CAFile", FileNameOf(ChangeFileExtension(path, L".cal")));

  const auto workspace = FindForPreset<reduce::CWorkspaceReduceObject>(set, reduce::AnyPreset);
  if (workspace != nullptr) {
    // The settings are written at once under the name given to Create; Finish moves them if
    // SetTargetPath has named another target.
    m_settingsPath = ChangeFileExtension(path, L".obxset");
    m_settingsWritten = WritePtwSettings(fileSystem, m_settingsPath, workspace->text);
    m_sideFailed = !m_settingsWritten;
  }
  // Set last, as it opens the way for WriteFrame, SetTargetPath and the work of Finish.
  m_writing = true;
  return true;
}

// Decides whether the recording is a set of files, one per preset, and collects the keywords of
// the source. The alternative form is a single file whatever the source says about splitting.
void CSFMOVWriter::AddSourceKeywords(const reduce::CSourceInfoReduceObject& source, uint32_t flags)
{
  if ((flags & FlagAlternativeForm) != 0) {
    m_isSet = false;
    SetNamedValue(m_keywords, "SubframeCount", UInt8ToString(source.auxCode));
  } else {
    m_isSet = source.splitStream;
    if (source.superframeStream)
      SetNamedValue(m_keywords, "xmrSubframe", "true");
  }
  SetNamedValue(m_keywords, "ADBits", Int32ToString(source.adBits));
  SetNamedValue(m_keywords, "xmrCameraName", WritableValue("xmrCameraName", source.cameraName));
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const reduce::SSourceRangeInfo& range = source.presets[static_cast<std::size_t>(preset)];
    // Rates and integration times are written for enabled presets, each under its own suffix, such
    // as "FRate_2".
    if (!range.enabled)
      continue;
    if (range.frameRateValid)
      SetNamedValue(m_keywords, fmt::format("FRate_{}", preset), FloatToString(range.frameRate));
    if (range.integrationTimeValid)
      SetNamedValue(m_keywords, fmt::format("ITime_{}", preset), DoubleToString(range.integrationTime));
  }
  SetNamedValue(m_keywords, "xPixls", UInt32ToString(m_width));
  SetNamedValue(m_keywords, "yPixls", UInt32ToString(m_height));
  SetNamedValue(m_keywords, "DaType", GetSFMOVTypeName(m_elementType));
}

// Each of the three factory calibrations is looked up per preset. As FindForPreset falls back to
// an object kept for every preset, one such object writes its keywords for each preset in turn.
void CSFMOVWriter::AddFactoryCalibrationKeywords(const reduce::CReduceObjectSet& set)
{
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const auto object = FindForPreset<reduce::CTamberlowFactoryCalReduceObject>(set, preset);
    if (object != nullptr && object->valid)
      WriteTamberlowKeywords(*object, preset, m_keywords);
  }
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const auto object = FindForPreset<reduce::CQueltaFactoryCalReduceObject>(set, preset);
    if (object != nullptr && object->valid)
      WriteQueltaKeywords(*object, preset, m_keywords);
  }
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const auto object = FindForPreset<reduce::COstrelFactoryCalReduceObject>(set, preset);
    if (object != nullptr && object->valid)
      WriteOstrelKeywords(*object, preset, m_keywords);
  }
}

// Drops a keyword that a header line cannot hold and cleans the value: "My Tag" is left out
// because of its blank, and a line end inside a value becomes a blank.
void CSFMOVWriter::PutKeyword(const std::string& keyword, const std::string& value)
{
  if (IsWritableKeyword(keyword))
    SetNamedValue(m_keywords, keyword, WritableValue(keyword, value));
}

void CSFMOVWriter::AddUnitKeywords()
{
  const SSFMOVUnitKeywords* const keywords = GetSFMOVUnitKeywords(m_unit, m_tempType);
  // Some pairs of unit and temperature type may have no keywords; the headers then go without
  // these three.
  if (keywords == nullptr)
    return;
  SetNamedValue(m_keywords, "EuRaw", keywords->euRaw);
  SetNamedValue(m_keywords, "StdUnt", keywords->stdUnt);
  SetNamedValue(m_keywords, "DaUnit", keywords->daUnit);
}

// ---- Frames ----

void CSFMOVWriter::AddHeaderKeywords(CKeywordHeader& header) const
{
  // Splits m_keywords with SaveIncludeHeader: those the tag database places in the header go here,
  // the rest, unknown ones included, go to the include file.
  for (const SNamedValue& pair : m_keywords) {
    if (IsWritableKeyword(pair.name) && TagLocation(pair.name) == TagLocationHeader)
      header.SetTag(pair.name, WritableValue(pair.name, pair.value));
  }
  // Set whatever location the tag database gives them.
  for (const char* keyword : kGeometryKeywords)
    header.SetTag(keyword, GetNamedValue(m_keywords, keyword));
}

// Builds the head of the per-frame table, with four fixed columns and then one for each remaining
// field of the frame. It must agree with MakeTableRow in the number and order of columns.
void CSFMOVWriter::BuildPerFrameHeader(const reduce::CFrameInfoReduceObject& frame)
{
  std::vector<std::string> columns;
  std::string names = "DptNum\tTime\tTalo\tDeltaT";
  std::string units = "counter\tIRIG\tseconds\tseconds";
  std::string classes = "Unclassified\tUnclassified\tUnclassified\tUnclassified";
  std::string types = "int\tascii\tfloat\tfloat";
  for (uint32_t index = 0; index < frame.GetFieldCount(); ++index) {
    const reduce::SFrameFieldInfo field = frame.GetField(static_cast<int32_t>(index));
    // The fixed columns already carry these three, so the frame's own fields of that name are
    // passed over.
    if (EqualsNoCase(field.name, "Time") || EqualsNoCase(field.name, "Talo") || EqualsNoCase(field.name, "DeltaT"))
      continue;
    names += "\t" + QuotePodField(field.name);
    units += "\t" + QuotePodField(field.unit);
    classes += "\tUnclassified";
    types += "\t" + QuotePodField(field.type);
    columns.push_back(field.name);
  }
  // NParam counts the fixed columns too: a frame with the fields Time, Gain and Temp keeps two of
  // them, which gives 6.
  m_perFrameHeader = fmt::format("HdSize auto\r\nDaType ASCII\r\nKeyWrd POD\r\nNumDPs auto\r\nPNSize 20\r\nPUSize "
                                 "20\r\nPCSize 20\r\nPTSize 20\r\nNParam {}\r\nDATA\r\n",
                                 4 + columns.size());
  m_perFrameHeader += names + "\r\n" + units + "\r\n" + classes + "\r\n" + types + "\r\n";
  m_perFrameColumns = std::move(columns);
}

// Opens the data file of a preset at its first use and returns at once on later calls; -1 stands
// for preset 0. The header written here is provisional, with "auto" as the number of frames, and
// CompleteDataHeader replaces it at the end.
bool CSFMOVWriter::OpenPresetForWrite(int preset)
{
  if (preset == -1)
    preset = 0;
  if (!m_writing || preset < 0 || preset >= kSFMOVPresetCount)
    return false;
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  if (state.data.IsOpen())
    return true;
  // Without a preset set every preset would be the same file.
  if (!m_isSet && m_singlePreset >= 0 && m_singlePreset != preset)
    return false;
  const std::wstring name = GetPresetPath(preset);
  if (!state.data.Begin(m_fileSystem, name)) {
    m_failed = true;
    return false;
  }

  CKeywordHeader header;
  header.InitNew(false);
  AddHeaderKeywords(header);
  header.SetTag("SUBFRAME", Int32ToString(preset));
  header.SetTag("NumDPs", "auto");
  header.SetTag("KeyWrd", "IMG");
  header.SetTag("BytOrd", "LH");
  header.SetTag("Multi", "NoHeaders");
  if (!m_perFrameHeader.empty()) {
    const std::wstring tablePath = ChangeFileExtension(name, L".pod");
    if (state.table.Begin(m_fileSystem, tablePath) &&
        state.table.WriteAt(0, m_perFrameHeader.data(), m_perFrameHeader.size())) {
      // The preset keeps its own copy of the columns, so rows still fit its table if a later call
      // of BuildPerFrameHeader changes m_perFrameColumns.
      state.columns = m_perFrameColumns;
    } else {
      // The frames are written without per-frame values.
      state.table.Discard();
      m_sideFailed = true;
    }
  }
  // Made from m_path and not from the preset's name, as all presets share one include file.
  header.SetTag("Include", FileNameOf(ChangeFileExtension(m_path, L".inc")));
  if (state.table.IsOpen())
    header.SetTag("REFile", FileNameOf(ChangeFileExtension(name, L".pod")));
  header.ArrangeGroups(true);
  uint32_t headerSize = 0;
  // Without a header there is no place for frames, so both files of the preset are dropped and the
  // recording counts as failed.
  if (!header.WriteNewTo(state.data.GetFile(), &headerSize, true)) {
    state.data.Discard();
    state.table.Discard();
    m_failed = true;
    return false;
  }
  // Frame 0 begins here; WriteFrame reckons every frame position from it.
  state.headerSize = headerSize;
  // From now on the single file belongs to this preset and the frames of others are refused.
  if (!m_isSet)
    m_singlePreset = preset;
  return true;
}

// Makes one table row in the order of BuildPerFrameHeader: number, time, time since the first
// frame and since the previous one, then the columns. All presets count together. For frames at
// 10.00, 10.02 and 10.04 s the third row has number 2 and the spans 0.04 and 0.02 s.
std::string CSFMOVWriter::MakeTableRow(const reduce::CFrameInfoReduceObject& frame,
                                       const std::vector<std::string>& columns)
{
  const uint32_t index = GetFrameCount();
  CTimeSpan sinceFirst;
  CTimeSpan sincePrevious;
  // The first frame has nothing before it, so its spans keep their default.
  if (index > 0) {
    sinceFirst = frame.time - m_firstTime;
    sincePrevious = frame.time - m_previousTime;
  }
  std::string row = fmt::format("{}\t{}\t{}\t{}", index, frame.time.Format("%j:%(irig)"),
                                sinceFirst.Format("%(timestamp)"), sincePrevious.Format("%S.%T%U"));
  for (const std::string& column : columns) {
    row += '\t';
    row += MakePodDataField(frame.GetFieldValue(std::string_view(column)));
  }
  row += "\r\n";
  return row;
}

// Appends one frame and its table row to a preset. Frames that do not fit (wrong type or size, no
// frame information, a second preset without a set, too many frames) are refused without harm to
// the recording. A failed write sets m_failed instead, and Finish then discards the recording.
bool CSFMOVWriter::WriteFrame(const TypedImageView& view, uint8_t preset, reduce::CReduceObjectSet& set)
{
  if (!m_writing || preset >= kSFMOVPresetCount || !IsPackedView(view, m_elementType, m_width, m_height))
    return false;
  const auto frame = set.GetFrameInfo(preset, false);
  if (frame == nullptr || (!m_isSet && m_singlePreset >= 0 && preset != m_singlePreset))
    return false;
  SPreset& state = m_presets[preset];
  if (state.frames >= kSFMOVMaxPresetFrames)
    return false;
  // Built anew for each frame until preset 0 has received one, so a preset opened before that gets
  // the fields of its own first frame.
  if (m_presets[0].frames == 0)
    BuildPerFrameHeader(*frame);
  if (!OpenPresetForWrite(preset))
    return false;

  // Made before the count and the times below move on, because MakeTableRow takes the present
  // count as this frame's number and m_previousTime as the frame before it.
  const std::string row = state.table.IsOpen() ? MakeTableRow(*frame, state.columns) : std::string();
  // Frames lie one after another behind the header: with a header of 1000 bytes and frames of
  // 655360, the third begins at 1000 + 2 * 655360 = 1311720.
  if (!state.data.WriteAt(state.headerSize + m_frameBytes * state.frames, view.data, m_frameBytes)) {
    m_failed = true;
    return false;
  }
  // Must precede the increment below, after which the count is no longer 0.
  if (GetFrameCount() == 0)
    m_firstTime = frame->time;
  m_previousTime = frame->time;
  ++state.frames;
  // A frame without its row would not enter the frame order of the reader.
  IFile* const table = state.table.GetFile();
  // Rows are appended behind the table's head, which OpenPresetForWrite has written.
  if (table != nullptr && (table->SeekToEnd() < 0 || !table->WriteLargeBlock(row.data(), row.size()))) {
    m_failed = true;
    return false;
  }
  return true;
}

// Writes the frame to preset 0 and then its mask. The mask is checked first, so that one of the
// wrong size does not leave a frame without a mask.
bool CSFMOVWriter::WriteFrameWithMask(const TypedImageView& view, const TypedImageView& mask,
                                      reduce::CReduceObjectSet& set)
{
  if (!m_writing || !IsPackedView(mask, EElementType::UInt8, m_width, m_height))
    return false;
  if (!WriteFrame(view, 0, set))
    return false;
  return WriteMaskFrame(mask);
}

// Starts the mask file at the first mask. Its name comes from the path given to Create and does
// not follow SetTargetPath. The keyword joins m_keywords now, after preset 0 was opened, and gets
// into the files when Finish writes the final headers.
bool CSFMOVWriter::CreateMask()
{
  m_maskPath = ChangeFileExtension(m_createdPath, L".msk");
  SetNamedValue(m_keywords, "MSKFile", FileNameOf(m_maskPath));
  if (!m_mask.Begin(m_fileSystem, m_maskPath))
    return false;
  m_maskHeader.InitNew(false);
  // Finish replaces this by the number of frames in preset 0.
  m_maskHeader.SetTag("NumDPs", "auto");
  m_maskHeader.SetTag("KeyWrd", "IMG");
  m_maskHeader.SetTag("MSKFileVersion", "1");
  m_maskHeader.SetTag("Multi", "NoHeaders");
  m_maskHeader.SetTag("BytOrd", "LH");
  m_maskHeader.SetTag("DaType", "Int8");
  m_maskHeader.SetTag("xPixls", UInt32ToString(m_width));
  m_maskHeader.SetTag("yPixls", UInt32ToString(m_height));
  m_maskHeader.SetTag("imSize", UInt32ToString(m_width * m_height));
  m_maskHeader.ArrangeGroups(true);
  m_maskHeaderSize = 0;
  return m_maskHeader.WriteNewTo(m_mask.GetFile(), &m_maskHeaderSize, true);
}

bool CSFMOVWriter::WriteMaskFrame(const TypedImageView& mask)
{
  if (!m_mask.IsOpen() && !CreateMask()) {
    // A mask file that is open without a header would count as open at the next frame, so it is
    // dropped.
    m_mask.Discard();
    m_failed = true;
    return false;
  }
  // Mask frame k belongs to frame k of preset 0.
  const uint64_t pixels = uint64_t{m_width} * m_height;
  // WriteFrame has already counted the frame, hence the 1: after the third frame the index is 2.
  // It also means that this must not run before a frame is written. Frames without a mask keep
  // their place, as the position follows from the index.
  const uint64_t index = m_presets[0].frames - 1;
  if (!m_mask.WriteAt(m_maskHeaderSize + index * pixels, mask.data, pixels)) {
    m_failed = true;
    return false;
  }
  return true;
}

void CSFMOVWriter::SetPerFrameHeaderText(std::string text)
{
  // Has to be set before a preset is opened, because OpenPresetForWrite writes this text at the
  // head of the table and creates no table while it is empty.
  m_perFrameHeader = std::move(text);
}

bool CSFMOVWriter::WritePerFrameText(int preset, const std::string& text)
{
  if (preset < 0 || preset >= kSFMOVPresetCount)
    return false;
  // The result is not needed: if the opening fails or gives no table, the test of the pointer
  // below catches it.
  OpenPresetForWrite(preset);
  IFile* const table = m_presets[static_cast<std::size_t>(preset)].table.GetFile();
  if (table == nullptr)
    return false;
  if (table->SeekToEnd() < 0 || !table->WriteLargeBlock(text.data(), text.size())) {
    m_failed = true;
    return false;
  }
  return true;
}

// ---- Target names and finishing ----

void CSFMOVWriter::SetTargetPath(const std::wstring& basePath, bool image)
{
  if (!m_writing)
    return;
  // Changes the name alone; files already open keep theirs until Finish commits them. The names of
  // the data files, tables, maps, include and calibration file are then derived from the new path.
  m_path = basePath + (image ? L".sfimg" : L".sfmov");
  m_targetSet = true;
}

// Writes the maps of one preset beside its final data file. A preset without a correction has
// nothing to write and counts as done.
bool CSFMOVWriter::WriteCorrectionMaps(int preset, const std::wstring& dataPath)
{
  const auto& correction = m_presets[static_cast<std::size_t>(preset)].correction;
  if (correction == nullptr)
    return true;
  const uint32_t pixels = correction->width * correction->height;
  // Tested before the sides are cut to the 16 bits that the map files take.
  if (correction->width > reduce::CCorrectionReduceObject::MaxSide ||
      correction->height > reduce::CCorrectionReduceObject::MaxSide || pixels == 0)
    return false;
  const auto width = static_cast<uint16_t>(correction->width);
  const auto height = static_cast<uint16_t>(correction->height);
  const auto number = static_cast<uint16_t>(preset);
  bool ok = true;
  // Each map is tried even if one before it failed, since the earlier result is joined in last.
  // The size must match exactly, as the writer reads one value per pixel from a bare pointer.
  if ((correction->mapFlags & reduce::CCorrectionReduceObject::GainFlag) != 0) {
    ok = correction->gainMap.size() == pixels &&
         WriteGainMap(*m_fileSystem, ChangeFileExtension(dataPath, L".scg"), width, height, number,
                      correction->gainMap.data()) &&
         ok;
  }
  if ((correction->mapFlags & reduce::CCorrectionReduceObject::OffsetFlag) != 0) {
    ok = correction->offsetMap.size() == pixels &&
         WriteOffsetMap(*m_fileSystem, ChangeFileExtension(dataPath, L".sco"), width, height, number,
                        correction->offsetMap.data()) &&
         ok;
  }
  if ((correction->mapFlags & reduce::CCorrectionReduceObject::BadPixelFlag) != 0) {
    ok = correction->badPixelMap.size() == pixels && correction->GetReplacementMap().size() == pixels &&
         WriteBadPixelMap(*m_fileSystem, ChangeFileExtension(dataPath, L".sbp"), width, height, number,
                          correction->badPixelMap.data(), correction->GetReplacementMap().data()) &&
         ok;
  }
  return ok;
}

// Builds the final header over the provisional one, from m_keywords as they stand now, with
// keywords added since the opening, such as the mask's. WriteCorrectionMaps must have run for the
// preset, because maps are named only if their files exist.
bool CSFMOVWriter::CompleteDataHeader(int preset, const std::wstring& dataPath, const std::wstring& includePath)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  CKeywordHeader header;
  header.InitNew(false);
  AddHeaderKeywords(header);
  if (state.correction != nullptr) {
    const std::pair<uint8_t, std::pair<const wchar_t*, const char*>> maps[] = {
        {reduce::CCorrectionReduceObject::GainFlag, {L".scg", "CGFile"}},
        {reduce::CCorrectionReduceObject::OffsetFlag, {L".sco", "COFile"}},
        {reduce::CCorrectionReduceObject::BadPixelFlag, {L".sbp", "BPFile"}}};
    for (const auto& [flag, names] : maps) {
      const std::wstring mapPath = ChangeFileExtension(dataPath, names.first);
      if ((state.correction->mapFlags & flag) != 0 && m_fileSystem->IsFile(mapPath))
        header.SetTag(names.second, FileNameOf(mapPath));
    }
  }
  if (state.table.IsOpen())
    header.SetTag("REFile", FileNameOf(ChangeFileExtension(dataPath, L".pod")));
  header.SetTag("Include", FileNameOf(includePath));
  header.SetTag("SUBFRAME", Int32ToString(preset));
  // The real count takes the place of "auto".
  header.SetTag("NumDPs", UInt32ToString(state.frames));
  header.SetTag("KeyWrd", "IMG");
  header.SetTag("BytOrd", "LH");
  header.SetTag("Multi", "NoHeaders");
  header.ArrangeGroups(true);
  // The size of the provisional header goes in and the size actually written comes back.
  uint32_t headerSize = state.headerSize;
  if (!header.WriteTo(state.data.GetFile(), &headerSize, true))
    return false;
  state.headerSize = headerSize;
  return true;
}

// Writes the keywords that AddHeaderKeywords leaves out, those which do not belong in a data
// header.
bool CSFMOVWriter::SaveIncludeHeader(const std::wstring& path)
{
  CKeywordHeader header;
  header.InitNew(false);
  for (const SNamedValue& pair : m_keywords) {
    if (IsWritableKeyword(pair.name) && TagLocation(pair.name) != TagLocationHeader)
      header.SetTag(pair.name, WritableValue(pair.name, pair.value));
  }
  header.ArrangeGroups(true);
  return header.Save(m_fileSystem, path, false);
}

void CSFMOVWriter::DiscardAll()
{
  for (SPreset& state : m_presets) {
    state.data.Discard();
    state.table.Discard();
  }
  m_mask.Discard();
}

// Completes the recording and returns true only if all of it was written. Headers and side files
// come first and the commits last, so that a failure up to then can still discard the data.
// Without a recording in progress it returns true at once, so repeated calls do no harm.
bool CSFMOVWriter::Finish()
{
  if (!m_writing)
    return true;
  m_writing = false;
  bool anyData = false;
  // A preset takes part if its data file was opened; with none open, no side file is written here.
  for (const SPreset& state : m_presets)
    anyData = anyData || state.data.IsOpen();

  const std::wstring includePath = ChangeFileExtension(m_path, L".inc");
  if (!m_failed && anyData) {
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
      if (!m_presets[static_cast<std::size_t>(preset)].data.IsOpen())
        continue;
      const std::wstring dataPath = GetPresetPath(preset);
      // Before the header, which names just the maps it finds. A failed map does not cost the
      // frames.
      if (!WriteCorrectionMaps(preset, dataPath))
        m_sideFailed = true;
      if (!CompleteDataHeader(preset, dataPath, includePath))
        m_failed = true;
    }
    if (m_calibrationUsed) {
      const std::wstring calibrationPath = ChangeFileExtension(m_path, L".cal");
      // The background images are skipped because AddUserCalibrationKeywords has already exported
      // them. The name is set again since SetTargetPath may have changed m_path after Create.
      if (m_calibration.Save(*m_fileSystem, calibrationPath, CVemkFile::SkipBackgroundImages))
        SetNamedValue(m_keywords, "CAFile", FileNameOf(calibrationPath));
      else
        m_sideFailed = true;
    }
    if (!SaveIncludeHeader(includePath))
      m_sideFailed = true;
    if (m_mask.IsOpen()) {
      // The mask holds frames by the index of preset 0, so it takes that preset's count.
      m_maskHeader.SetTag("NumDPs", UInt32ToString(m_presets[0].frames));
      m_maskHeader.ArrangeGroups(true);
      if (!m_maskHeader.WriteTo(m_mask.GetFile(), &m_maskHeaderSize, true))
        m_failed = true;
    }
  }

  bool ok = !m_failed;
  if (m_failed) {
    // Nothing of a recording that lost frames takes the place of what was there.
    DiscardAll();
  } else {
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
      SPreset& state = m_presets[static_cast<std::size_t>(preset)];
      if (!state.data.IsOpen())
        continue;
      const std::wstring dataPath = GetPresetPath(preset);
      // Committed before the earlier result is joined in, so one failure does not hold back the
      // files of the other presets.
      ok = state.data.Commit(dataPath) && ok;
      if (state.table.IsOpen())
        ok = state.table.Commit(ChangeFileExtension(dataPath, L".pod")) && ok;
    }
    if (m_mask.IsOpen())
      ok = m_mask.Commit(m_maskPath) && ok;
  }
  // Applies when a target was named after Create; if the name is the same, MoveFile has nothing to
  // do and returns true.
  if (m_settingsWritten && m_targetSet) {
    const std::wstring settingsPath = ChangeFileExtension(m_path, L".obxset");
    if (!MoveFile(m_fileSystem, m_settingsPath, settingsPath))
      m_sideFailed = true;
  }
  // Joined in after the commits: the frames are in place, but the caller learns that a side file
  // is missing.
  ok = ok && !m_sideFailed;
  Reset();
  return ok;
}

// Returns every member to the state before Create, so that no keyword, correction or count passes
// into the next recording. The committed outputs are closed already, and discarding them changes
// nothing.
void CSFMOVWriter::Reset()
{
  DiscardAll();
  m_fileSystem = nullptr;
  m_path.clear();
  m_createdPath.clear();
  m_writing = false;
  m_isSet = false;
  m_targetSet = false;
  m_width = 0;
  m_height = 0;
  m_elementType = EElementType::none;
  m_frameBytes = 0;
  m_unit = UnitCounts;
  m_tempType = ETempType::Celsius;
  m_keywords.clear();
  for (SPreset& state : m_presets) {
    state.headerSize = 0;
    state.frames = 0;
    state.columns.clear();
    state.correction.reset();
  }
  // With -1 the single file belongs to no preset yet, and the first one opened takes it.
  m_singlePreset = -1;
  m_perFrameHeader.clear();
  m_perFrameColumns.clear();
  m_firstTime = CDateTime();
  m_previousTime = CDateTime();
  m_maskPath.clear();
  m_maskHeader.Clear();
  m_maskHeaderSize = 0;
  m_calibration.Reset();
  m_calibrationUsed = false;
  m_settingsPath.clear();
  m_settingsWritten = false;
  m_failed = false;
  m_sideFailed = false;
}

} // namespace qor::file
