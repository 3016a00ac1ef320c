/*
 * Writes a recording of 16-bit frames as one file: a main header, records for further presets,
 * then frames of equal size, each with its own header. Both Create forms hand over to Start, which
 * fixes the layout and writes the headers; WriteFrame then appends, and Finish stores the frame
 * count, closes the file and renames it. All file output goes through WriteAt, which remembers any
 * failure for Finish. The file is held either directly or by an atomic replacement, and GetFile
 * hides which. Reset returns the writer to its idle state, so it can be used again.
 */
#include "core/file/ptw/PTWWriter.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ptw/PTWMetadata.h"
#include "core/file/ptw/PTWSideFiles.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"

#include <cmath>
#include <typeinfo>

namespace qor::file {

namespace {

using Header = SPtwMainHeader;
using Frame = SPtwFrameHeader;

constexpr uint32_t kFrameHeaderSize = static_cast<uint32_t>(SPtwFrameHeader::ByteSize);
constexpr uint64_t kBaseHeaderSize = SPtwMainHeader::ByteSize;
constexpr uint64_t kRecordSize = SPtwPresetRecord::ByteSize;

// The object of the class on stream 0 stored with exactly this preset; with
// `orAnyPreset`, else the one stored for every preset.
template <class T>
std::shared_ptr<T> FindObject(const reduce::CReduceObjectSet& set, int preset, bool orAnyPreset)
{
  // An exact match ends the search at once, while an object for every preset is just remembered.
  // The result therefore does not depend on their order: with one for every preset stored before
  // one for preset 2, a search for 2 still gives the second.
  std::shared_ptr<T> any;
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const std::shared_ptr<reduce::IReduceObject> object = set.At(i);
    if (object == nullptr || object->GetTypeId() != T::ClassTypeId || object->stream != 0)
      continue;
    if (object->preset == preset)
      return std::dynamic_pointer_cast<T>(object);
    if (orAnyPreset && any == nullptr && object->preset == reduce::AnyPreset)
      any = std::dynamic_pointer_cast<T>(object);
  }
  return any;
}

// The valid factory calibration of the preset, else the valid one of every
// preset; null when there is none.
std::shared_ptr<reduce::CQueltaFactoryCalReduceObject> FindCalibration(const reduce::CReduceObjectSet& set, int preset)
{
  auto calibration = FindObject<reduce::CQueltaFactoryCalReduceObject>(set, preset, false);
  if (calibration == nullptr)
    calibration = FindObject<reduce::CQueltaFactoryCalReduceObject>(set, reduce::AnyPreset, false);
  return calibration != nullptr && calibration->valid ? calibration : nullptr;
}

// Seconds from one frame to the next; 0 (not known) for a rate that gives no
// finite period.
float FramePeriod(float frameRate)
{
  // Written as a negated comparison so that NaN gives 0 too, like zero and negative rates.
  if (!(frameRate > 0.0f))
    return 0.0f;
  // A rate of 50 gives 0.02; a tiny one such as 1e-39 would overflow a float to infinity and gives
  // 0 instead.
  const float period = 1.0f / frameRate;
  return std::isfinite(period) ? period : 0.0f;
}

// The fields every file of this writer holds.
void WriteFixedFields(Header& header)
{
  header.PutTextField(Header::Signature, 5, "KOR");
  header.PutTextField(Header::VersionText, 5, "6.00");
  header.Put<uint8_t>(Header::EndOfText, 0x1A);
  header.Put(Header::FrameHeaderSize, kFrameHeaderSize);
  header.Put(Header::SignificantBits, SPtwMainHeader::DefaultSignificantBits);
  // The value type of each table decides how many bytes Put stores at an offset, so an entry moved
  // to another table would change its width in the file.
  const std::pair<std::size_t, float> floats[] = {{141, 1.0f},    {145, 293.15f}, {149, 1.0f}, {170, 1.0f},
                                                  {184, 293.15f}, {204, 2.0f},    {208, 1.0f}, {245, 1.7822293f},
                                                  {365, 1.0f},    {369, 1.0f}};
  for (const auto& [offset, value] : floats)
    header.Put(offset, value);
  const std::pair<std::size_t, uint32_t> words[] = {
      {2073, 0xFFFFFFFFu}, {2077, 0x00FA321Eu}, {2082, 0xFFFFFFFFu}, {2086, 0x0014DCFCu}, {2091, 0xFFFFFFFFu},
      {2095, 0x001E1EFAu}, {2100, 0x0014FFFFu}, {2131, 0x00FF6464u}, {2135, 1u},          {2404, 1u}};
  for (const auto& [offset, value] : words)
    header.Put(offset, value);
  const std::pair<std::size_t, uint8_t> bytes[] = {{1919, 1}, {1920, 1}, {1923, 1}, {1924, 1},
                                                   {2139, 1}, {2403, 1}, {2416, 1}};
  for (const auto& [offset, value] : bytes)
    header.Put(offset, value);
  header.Put<uint16_t>(383, 1);
  header.Put<uint16_t>(411, 1);
  header.Put<uint16_t>(2145, 60);
}

void WriteCreationTime(Header& header, const CDateTime& now)
{
  header.Put<uint16_t>(Header::Year, static_cast<uint16_t>(now.GetYear()));
  header.Put(Header::Day, now.GetDay());
  header.Put(Header::Month, now.GetMonth());
  header.Put(Header::Minute, now.GetMinute());
  header.Put(Header::Hour, now.GetHour());
  // The milliseconds are split over two fields: 987 is stored as 98 here and as 7 in
  // MillisecondUnit.
  header.Put(Header::Centisecond, static_cast<uint8_t>(now.GetMillisecond() / 10));
  header.Put(Header::Second, now.GetSecond());
  header.Put(Header::MillisecondUnit, static_cast<uint8_t>(now.GetMillisecond() % 10));
}

} // namespace

CPTWWriter::CPTWWriter() = default;

CPTWWriter::~CPTWWriter()
{
  // Completes a recording that is still open, but the result is lost here; callers who need it
  // must call Finish themselves.
  Finish();
}

int32_t CPTWWriter::GetScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  constexpr uint32_t kAlternativeForm = 0x8;
  // The description is tested for null first, because the conditions after it read its fields.
  const auto source = reduce::FindSourceInfo(set, 0);
  if (source == nullptr || (flags & kAlternativeForm) != 0 || source->pixelType != EElementType::UInt16 ||
      source->unit != UnitCounts || set.GetStreamCount() > 1 ||
      !set.Contains(reduce::CQueltaCameraInfoReduceObject::ClassTypeId, true))
    return 0;
  if (set.Contains(reduce::CCorrectionReduceObject::ClassTypeId, true) ||
      set.Contains(reduce::CVemkReduceObject::ClassTypeId, true))
    return 10;
  return 100;
}

bool CPTWWriter::CanCreateFrom(const reduce::CReduceObjectSet& set)
{
  // The pixel type is not looked at, so a set accepted here can still be refused by Start. The
  // camera information must be stored for every preset, not for a single one.
  return reduce::FindSourceInfo(set, 0) != nullptr &&
         FindObject<reduce::CQueltaCameraInfoReduceObject>(set, reduce::AnyPreset, false) != nullptr;
}

IFile* CPTWWriter::GetFile() const
{
  // While a replacement is in use it owns the file and m_file is empty.
  if (m_replacement != nullptr)
    return m_replacement->GetFile();
  return m_file.get();
}

bool CPTWWriter::Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set)
{
  // An earlier recording is completed first, even when the new one is then refused; its result is
  // not passed on.
  Finish();
  if (file == nullptr || !CanCreateFrom(set))
    return false;
  // Start writes through m_file, so the file has to be taken over before it runs. No file system
  // is set, which makes Finish skip the renames.
  m_file = std::move(file);
  if (Start(set))
    return true;
  // Handed back before Reset, which would otherwise destroy the caller's file.
  file = std::move(m_file);
  Reset();
  return false;
}

bool CPTWWriter::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set)
{
  Finish();
  if (fileSystem == nullptr || !CanCreateFrom(set))
    return false;
  const auto source = reduce::FindSourceInfo(set, 0);
  // Start tests this as well, but by then a file would already have been opened.
  if (source->pixelType != EElementType::UInt16)
    return false;

  const std::wstring created = GetPtwWriterPath(path);
  // An exact type test: on other file systems the file is opened at its final path and written
  // there directly.
  if (typeid(*fileSystem) == typeid(CFileSystem)) {
    auto replacement = std::make_unique<CAtomicFileWriter>(created);
    if (!replacement->Begin())
      return false;
    m_replacement = std::move(replacement);
  } else {
    m_file = fileSystem->OpenFile(created, kOpenCreateReadWrite);
    if (m_file == nullptr)
      return false;
  }
  m_fileSystem = fileSystem;
  m_path = created;
  m_incPath = ChangeFileExtension(created, L".inc");
  if (!Start(set)) {
    // Nothing usable was made: no file is left behind.
    const bool direct = m_replacement == nullptr;
    // Reset drops m_replacement, so the kind of output is noted beforehand. It also releases the
    // open file, which must happen before the deletion. With a replacement nothing is deleted,
    // because a file at that path would be an older one.
    Reset();
    if (direct)
      fileSystem->DeleteFile(created);
    return false;
  }

  // The side file is written now and under its own name, independent of the replacement of the
  // recording.
  const auto fov = FindObject<reduce::CFOVReduceObject>(set, reduce::AnyPreset, false);
  if (fov != nullptr && fov->valid) {
    // A side file that could not be written is reported when finishing,
    // without costing the recording.
    m_incWritten = WritePtwFieldOfView(fileSystem, m_incPath, fov->ihfov, fov->ivfov);
    m_incFailed = !m_incWritten;
  }
  return true;
}

bool CPTWWriter::Start(const reduce::CReduceObjectSet& set)
{
  // Fills the layout, header and frame template from the set, then writes the base header and the
  // preset records. It may return false with the state half filled, so the callers have to Reset.
  const auto source = reduce::FindSourceInfo(set, 0);
  const auto camera = FindObject<reduce::CQueltaCameraInfoReduceObject>(set, reduce::AnyPreset, false);
  if (source == nullptr || camera == nullptr || source->pixelType != EElementType::UInt16)
    return false;
  m_width = source->width;
  m_height = source->height;
  const uint64_t pixels = static_cast<uint64_t>(m_width) * m_height;
  // Counted in 16-bit words, hence half of the header's bytes: a frame of 640 x 512 takes 327680
  // words plus those of its header.
  m_stride = pixels + kFrameHeaderSize / 2;
  // Frames that the stride field cannot reach are not written.
  if (pixels == 0 || m_stride > UINT32_MAX)
    return false;
  m_multiPreset = source->superframeStream;

  // The file's presets: the present ones of the source, in order.
  m_filePreset.fill(-1);
  std::array<int, 8> sourcePreset{};
  m_presetCount = 0;
  for (int preset = 0; preset < 8; ++preset) {
    if (source->presets[static_cast<std::size_t>(preset)].enabled) {
      m_filePreset[static_cast<std::size_t>(preset)] = static_cast<int8_t>(m_presetCount);
      sourcePreset[m_presetCount++] = preset;
    }
  }
  // Without this entry m_filePreset would be -1 throughout and WriteFrame would refuse all frames.
  if (m_presetCount == 0) {
    m_filePreset[0] = 0;
    sourcePreset[0] = 0;
    m_presetCount = 1;
  }
  // The offset of the first frame; with a single preset the frames follow the base header
  // directly.
  m_headerSize = m_presetCount > 1 ? 3144 + kRecordSize * m_presetCount : kBaseHeaderSize;

  const reduce::SSourceRangeInfo& first = source->presets[static_cast<std::size_t>(sourcePreset[0])];
  // Cleared first because Reset leaves the header alone and the writer may have made another
  // recording before. The recording's own values are put after the fixed ones.
  m_header.Clear();
  WriteFixedFields(m_header);
  WriteCreationTime(m_header, CDateTime::Now());
  WritePtwCameraInfo(*camera, m_header);
  m_header.Put(Header::HeaderSize, static_cast<uint32_t>(m_headerSize));
  m_header.Put(Header::FrameStride, static_cast<uint32_t>(m_stride));
  m_header.Put(Header::PixelCount, static_cast<uint32_t>(pixels));
  m_header.Put(Header::Width, m_width);
  m_header.Put(Header::Height, m_height);
  m_header.Put(Header::FramePeriod, FramePeriod(first.frameRate));
  // A source value of 2500 is stored as 2.5. This is provisional: the first frame of the file's
  // preset 0 replaces it with its own value.
  m_header.Put(Header::IntegrationTime, static_cast<float>(first.integrationTime / 1000.0));
  m_header.Put<uint16_t>(Header::PresetCount, m_presetCount);
  m_header.Put<uint32_t>(Header::PresetRecordSize, m_presetCount > 1 ? static_cast<uint32_t>(kRecordSize) : 0);
  if (const auto calibration = FindCalibration(set, sourcePreset[0]))
    MakePtwCalibration(*calibration).WriteHeaderOrder(m_header, Header::Calibration);

  // Holds what is the same in each frame; WriteFrame puts the changing fields over it and writes
  // the same buffer every time.
  m_frameTemplate.Clear();
  m_frameTemplate.Put(Frame::Reserved163, 0.0f);
  m_frameTemplate.Put<int32_t>(Frame::Marker278, 1);
  m_frameTemplate.Put<uint16_t>(Frame::Marker282, 0);
  m_frameTemplate.Put(Frame::Width, m_width);
  m_frameTemplate.Put(Frame::Height, m_height);

  // m_failed has to be cleared before the first write, since WriteAt sets it but does not clear
  // it.
  m_presetFrames.fill(0);
  m_frameCount = 0;
  m_failed = false;
  m_writing = true;
  if (!WriteAt(0, m_header.bytes.data(), kBaseHeaderSize)) {
    m_writing = false;
    return false;
  }
  // The records of presets 1 and later follow the base header; the file's
  // preset 0 lives in the base header itself.
  for (uint8_t filePreset = 1; filePreset < m_presetCount; ++filePreset) {
    // The values come from the source's preset, while the place in the file follows from
    // filePreset.
    const int preset = sourcePreset[filePreset];
    SPtwPresetRecord record;
    // Taken from the main header, so it must follow WritePtwCameraInfo, and the records all carry
    // the name that the base header has.
    record.CopyFrom(SPtwPresetRecord::FilterName, m_header, Header::FilterName, Header::TextWidth);
    record.Put(SPtwPresetRecord::IntegrationTime,
               static_cast<float>(source->presets[static_cast<std::size_t>(preset)].integrationTime / 1000.0));
    if (const auto calibration = FindCalibration(set, preset))
      MakePtwCalibration(*calibration).WriteRecordOrder(record, SPtwPresetRecord::Calibration);
    // File preset 1 lands right behind the base header and file preset 2 one record further.
    if (!WriteAt(kBaseHeaderSize + kRecordSize * (filePreset - 1u), record.bytes.data(), kRecordSize)) {
      m_writing = false;
      return false;
    }
  }
  return true;
}

bool CPTWWriter::WriteAt(uint64_t offset, const void* data, uint64_t size)
{
  // Seeks to an absolute offset before each write, so that Finish can return to the header after
  // the frames. One failure sets m_failed for the rest of the recording. The offset is compared
  // with INT64_MAX first, as the cast would make a larger one negative.
  IFile* const file = GetFile();
  const bool written = file != nullptr && offset <= static_cast<uint64_t>(INT64_MAX) &&
                       file->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) == static_cast<int64_t>(offset) &&
                       file->WriteLargeBlock(data, size);
  if (!written)
    m_failed = true;
  return written;
}

bool CPTWWriter::WriteFrame(const TypedImageView& view, uint8_t preset, reduce::CReduceObjectSet& set)
{
  // The range test comes before the lookup it protects. The last condition keeps the 32-bit frame
  // count from wrapping to 0.
  if (!m_writing || preset >= m_filePreset.size() || m_filePreset[preset] < 0 || m_frameCount == UINT32_MAX)
    return false;
  // The pixels are written as one block, so rows must follow each other without padding: 640
  // pixels need a stride of exactly 1280 bytes.
  if (view.type != EElementType::UInt16 || view.data == nullptr || view.width != m_width || view.height != m_height ||
      view.planes != 1 || view.stride != 2 * view.width || view.byteSize < view.stride * view.height)
    return false;
  // Looked up by the source's preset number; the file's number is used from here on down.
  const auto frameInfo = set.GetTyped<reduce::CFrameInfoReduceObject>(0, preset, false);
  const auto values = set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, preset, false);
  if (frameInfo == nullptr || values == nullptr)
    return false;

  const auto filePreset = static_cast<uint8_t>(m_filePreset[preset]);
  if (filePreset == 0 && m_presetFrames[0] == 0) {
    // The first frame of the file's first preset describes that preset in
    // the main header, which reaches the file when it is finished.
    m_header.Put(Header::SensorTemp0, values->sensorTemp[0]);
    m_header.Put(Header::SensorTemp1, values->sensorTemp[1]);
    m_header.Put(Header::PresetNumber, static_cast<uint16_t>(values->presetNumber));
    m_header.Put(Header::MasterClock, values->masterClock);
    // 2500000 becomes 2.5, the same scale as the value Start derived from the source description,
    // with a divisor a thousand times larger.
    m_header.Put(Header::IntegrationTime, values->integrationTime / 1000000.0f);
  }

  // Preset and counter are put after this call, so they hold whatever it stores in the template.
  WritePtwFrameValues(*frameInfo, *values, m_frameTemplate);
  m_frameTemplate.Put(Frame::PresetPlusOne, static_cast<uint8_t>(filePreset + 1));
  m_frameTemplate.Put<uint64_t>(Frame::FrameCounter, m_frameCount);
  // The stride counts words, hence the factor 2: frame 3 starts 6 strides behind the header. The
  // 64-bit operands keep the product from wrapping at 4 GiB.
  const uint64_t offset = m_headerSize + 2 * m_stride * m_frameCount;
  if (!WriteAt(offset, m_frameTemplate.bytes.data(), kFrameHeaderSize) ||
      !WriteAt(offset + kFrameHeaderSize, view.data, view.stride * view.height))
    return false;
  // Counted after both writes succeeded. After a failure the next frame gets the same offset and
  // overwrites the partial one, but m_failed still makes Finish report it.
  ++m_presetFrames[filePreset];
  ++m_frameCount;
  return true;
}

void CPTWWriter::SetTargetPath(const std::wstring& basePath)
{
  // Targets belong to the recording being written and are dropped when it ends, so a call made
  // before Create has no effect.
  if (!m_writing)
    return;
  const std::wstring target = basePath + L".ptw";
  const std::wstring incTarget = basePath + L".inc";
  // A file that already has the wanted name, ignoring case, needs no move.
  if (!EqualsNoCase(target, m_path))
    m_targetPath = target;
  if (!EqualsNoCase(incTarget, m_incPath))
    m_incTargetPath = incTarget;
}

bool CPTWWriter::Finish()
{
  // Makes repeated calls harmless, which the destructor and both Create forms rely on.
  if (!m_writing)
    return true;
  m_writing = false;
  // The count is known only now, so the main header is written a second time. WriteAt stands first
  // in the condition below, or an earlier failure would skip it.
  m_header.Put(Header::FrameCount, m_frameCount);
  // The header goes in even after a failed write: a file that is kept then
  // describes at least the frames that were written.
  bool ok = WriteAt(0, m_header.bytes.data(), kBaseHeaderSize) && !m_failed;
  // Commit puts the finished file in its place and Discard gives it up; a directly written file is
  // closed in either case.
  if (m_replacement != nullptr) {
    if (ok)
      ok = m_replacement->Commit();
    else
      m_replacement->Discard();
  } else if (m_file != nullptr) {
    m_file->Flush();
    m_file->Close();
  }
  // Both holders are released before the moves, so the writer no longer has the file open while it
  // is renamed.
  m_replacement.reset();
  m_file.reset();

  // The names are changed only for a file that was completed.
  if (ok && m_fileSystem != nullptr && !m_targetPath.empty())
    ok = MoveFileWithin(*m_fileSystem, m_path, m_targetPath);
  // Moved after the recording and only if that went well, so the two names change together or the
  // side file keeps its old one.
  if (ok && m_fileSystem != nullptr && m_incWritten && !m_incTargetPath.empty())
    ok = MoveFileWithin(*m_fileSystem, m_incPath, m_incTargetPath);
  // Taken into account last: a side file that failed must not keep the recording from getting its
  // name, but it does make the result false.
  ok = ok && !m_incFailed;
  Reset();
  return ok;
}

void CPTWWriter::Reset()
{
  // Does not touch the header and the frame template, which Start clears itself. The -1 entries
  // and the cleared m_writing make WriteFrame refuse until the next Create.
  m_replacement.reset();
  m_file.reset();
  m_fileSystem = nullptr;
  m_path.clear();
  m_incPath.clear();
  m_incWritten = false;
  m_incFailed = false;
  m_targetPath.clear();
  m_incTargetPath.clear();
  m_headerSize = 0;
  m_stride = 0;
  m_width = 0;
  m_height = 0;
  m_multiPreset = false;
  m_presetCount = 0;
  m_filePreset.fill(-1);
  m_presetFrames.fill(0);
  m_frameCount = 0;
  m_writing = false;
  m_failed = false;
}

} // namespace qor::file
