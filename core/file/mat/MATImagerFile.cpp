/*
 * Reads a file made of consecutive arrays of doubles as a recording. Open walks the variable
 * headers once through ReadVariable, remembers where the values of each frame start and copies the
 * date and object-parameter arrays into members; pixel values stay on disk. ReadFrame later seeks
 * to a remembered offset and turns the column-wise values into image rows. The open file, its
 * position and the frame buffer are shared by the reads of one reader, so calls to ReadFrame must
 * not overlap.
 */
#include "core/file/mat/MATImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"
#include "core/io/IFile.h"
#include "core/pixels/FloatToInt.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace qor::file {

static_assert(std::endian::native == std::endian::little, "stored doubles are taken as they are");

namespace {

// Must stay equal to the size of the five int32 fields that ReadVariable reads in one call: 5 x 4
// = 20.
constexpr uint32_t kVariableHeaderSize = 20;

IImagerFile* CreateObject()
{
  return new (std::nothrow) CMATImagerFile();
}

// A pointer to another reader type casts to null, and deleting null does nothing.
void DestroyObject(IImagerFile* file)
{
  delete dynamic_cast<CMATImagerFile*>(file);
}

// Moves past a variable's values; false when that would pass the end.
bool SkipValues(IFile& file, const CMATImagerFile::SVariable& variable)
{
  // The sum is formed unsigned; ReadVariable has already checked that it does not exceed the file
  // size. An empty array has valuesSize 0, so the position stays at its values offset.
  const auto end = static_cast<int64_t>(static_cast<uint64_t>(variable.valuesOffset) + variable.valuesSize);
  return file.Seek(end, IFile::SeekBegin) == end;
}

// A double as float: values beyond the float range become infinities
// rather than an undefined conversion.
float ToFloat(double value)
{
  // 1e300 becomes infinity and -1e300 minus infinity. NaN fails both comparisons and passes
  // through the cast as NaN.
  if (value > std::numeric_limits<float>::max())
    return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max())
    return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

} // namespace

CMATImagerFile::CMATImagerFile() = default;

CMATImagerFile::~CMATImagerFile()
{
  Close();
}

bool CMATImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, nullptr, nullptr, nullptr, nullptr);
}

bool CMATImagerFile::ReadVariable(IFile& file, SVariable& variable)
{
  return ReadVariable(file, file.GetSize(), variable);
}

bool CMATImagerFile::ReadVariable(IFile& file, uint64_t fileSize, SVariable& variable)
{
  // The fields are used just as they lie in memory, which relies on the little-endian check above.
  int32_t header[5];
  if (!file.ReadBytes(header, kVariableHeaderSize))
    return false;
  const int32_t type = header[0];
  const int32_t rows = header[1];
  const int32_t columns = header[2];
  const int32_t imaginary = header[3];
  const int32_t nameLength = header[4];
  // Negative counts are refused as well as large ones: they would move the
  // scan backwards or ask for a negative allocation.
  if (type != 0 || imaginary != 0 || rows < 0 || rows > MaxRows || columns < 0 || columns > MaxColumns ||
      nameLength < 0 || nameLength > MaxNameLength)
    return false;
  std::string name(static_cast<std::size_t>(nameLength), '\0');
  // The name is read by its stored length, so any zero bytes stored within it stay part of the
  // string and count when its ending is compared.
  if (!file.ReadBytes(name.data(), static_cast<uint32_t>(nameLength)))
    return false;
  const int64_t position = file.Tell();
  // A 240 x 320 array takes 240 x 320 x 8 = 614400 bytes. With both sides limited to 4096 the
  // product stays far inside 64 bits.
  const uint64_t size = uint64_t(rows) * uint64_t(columns) * sizeof(double);
  // The position is compared with the file size first, so the subtraction cannot wrap round to a
  // huge remainder.
  if (position < 0 || static_cast<uint64_t>(position) > fileSize || size > fileSize - static_cast<uint64_t>(position))
    return false;
  // The result is written after the last check, so a refused variable leaves the caller's
  // structure as it was.
  variable.rows = rows;
  variable.columns = columns;
  variable.name = std::move(name);
  variable.valuesOffset = position;
  variable.valuesSize = size;
  return true;
}

bool CMATImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  SVariable variable;
  if (file == nullptr || !ReadVariable(*file, variable))
    return false;
  // A matching name is enough whatever the extension; the extension counts when the name gives no
  // hint.
  if (StartsWithNoCase(variable.name, "Frame"))
    return true;
  return EqualsNoCase(GetFileExtension(path), L".mat");
}

const char* CMATImagerFile::GetTypeName()
{
  return FormatName;
}

bool CMATImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (file == nullptr)
    return false;
  const uint64_t fileSize = file->GetSize();
  SVariable first;
  // The first array becomes frame 0 whatever its name: a leading 1 x 7 "_DateTime" array would be
  // a frame 7 wide and 1 high, not the date. Failing here leaves the reader closed, as no member
  // has been filled yet.
  if (!ReadVariable(*file, fileSize, first) || first.rows == 0 || first.columns == 0 || !SkipValues(*file, first))
    return false;
  m_width = static_cast<uint32_t>(first.columns);
  m_height = static_cast<uint32_t>(first.rows);
  m_frameOffsets.push_back(first.valuesOffset);

  // Each variable moves the position forward by at least its header, and
  // every variable must end within the file, so the scan ends at the end of
  // the file.
  bool dateSeen = false;
  SVariable variable;
  // The bound on the list keeps the cast in GetFrameCount lossless. A refused variable ends the
  // scan, but the frames found so far remain usable.
  while (m_frameOffsets.size() < std::numeric_limits<uint32_t>::max() && ReadVariable(*file, fileSize, variable)) {
    // The name tests come before the size test, so metadata arrays do not turn into frames when
    // the frames happen to be 1 x 7 or 1 x 9. A second date array also enters this branch and is
    // then skipped below.
    if (variable.rows == 1 && variable.columns == 7 && EndsWithNoCase(variable.name, "_DateTime")) {
      if (!dateSeen) {
        // Reading the 7 x 8 = 56 bytes leaves the position at the next header, so the skip at the
        // end of the loop is not needed.
        if (!file->ReadLargeBlock(m_dateTime.data(), sizeof(m_dateTime)))
          break;
        dateSeen = true;
        continue;
      }
    } else if (variable.rows == 1 && variable.columns == 9 && EndsWithNoCase(variable.name, "_ObjectParam")) {
      // Each further array of this kind overwrites the same nine values.
      if (!file->ReadLargeBlock(m_objectParameters.data(), sizeof(m_objectParameters)))
        break;
      continue;
    } else if (static_cast<uint32_t>(variable.rows) == m_height && static_cast<uint32_t>(variable.columns) == m_width) {
      m_frameOffsets.push_back(variable.valuesOffset);
    }
    if (!SkipValues(*file, variable))
      break;
  }

  m_file = std::move(file);
  m_fileName = path;
  return true;
}

// Swapping with empty vectors gives the memory back, where clear would keep the capacity. The date
// and parameters are zeroed because the next file may have neither array.
void CMATImagerFile::Close()
{
  m_file.reset();
  std::vector<double>().swap(m_frameBuffer);
  // A later Open starts a new list: the offsets of this file must not
  // become frames of the next one.
  std::vector<int64_t>().swap(m_frameOffsets);
  m_width = 0;
  m_height = 0;
  m_dateTime.fill(0.0);
  m_objectParameters.fill(0.0);
}

CDateTime CMATImagerFile::GetRecordingTime() const
{
  int64_t fields[7];
  for (std::size_t i = 0; i < 7; ++i)
    fields[i] = TruncI64(m_dateTime[i]);
  return MakeRecordedTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]);
}

bool CMATImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  const auto sourceInfo = FillSourceInfo(set, ESimpleReaderKind::MAT, EElementType::Flt64, m_width, m_height,
                                         UnitCounts, ETempType::Kelvin, true);
  if (sourceInfo != nullptr) {
    sourceInfo->startTime = GetRecordingTime();
    sourceInfo->timeValid = sourceInfo->startTime.IsValid();
  }
  // Without an object for this stream the parameters are left out, and the call still reports
  // success.
  if (const auto parameters = set.GetObjectParametersForStream(m_streamNumber, true)) {
    const std::array<double, 9>& values = m_objectParameters;
    parameters->valid = true;
    // The nine values are taken by position, so this order is part of the format.
    parameters->emissivity = ToFloat(values[0]);
    parameters->distance = ToFloat(values[1]);
    parameters->reflectedTemp = ToFloat(values[2]);
    parameters->atmosphereTemp = ToFloat(values[3]);
    parameters->relativeHumidity = ToFloat(values[4]);
    parameters->atmosphericTransmissionUsed = ToFloat(values[5]);
    parameters->estAtmosphericTransmission = ToFloat(values[6]);
    parameters->extOpticsTemp = ToFloat(values[7]);
    parameters->extOpticsTransmission = ToFloat(values[8]);
    parameters->editableMask = 0;
  }
  return true;
}

EElementType CMATImagerFile::GetPixelType()
{
  return EElementType::Flt64;
}

EUnit CMATImagerFile::GetUnit()
{
  return UnitCounts;
}

ETempType CMATImagerFile::GetTempType()
{
  return ETempType::Kelvin;
}

// The cast loses nothing, since Open accepts at most 4096 columns; the same holds for rows in
// GetHeight.
uint16_t CMATImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CMATImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CMATImagerFile::GetFrameCount()
{
  return static_cast<uint32_t>(m_frameOffsets.size());
}

// Works without touching the file: the frames share one recording time, and just the index is
// checked.
bool CMATImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (frame >= m_frameOffsets.size())
    return false;
  FillFrameInfo(set, preset, GetRecordingTime());
  return true;
}

bool CMATImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (frame >= m_frameOffsets.size() || m_file == nullptr)
    return false;
  if (!ViewFitsImage(image, EElementType::Flt64, m_width, m_height))
    return false;
  // Filled before the values are read, so the set holds the frame information even when the read
  // below fails.
  FillFrameInfo(set, preset, GetRecordingTime());

  // The buffer is made by the first read: an open that reads no frame
  // holds none.
  m_frameBuffer.resize(static_cast<std::size_t>(m_width) * m_height);
  const int64_t offset = m_frameOffsets[frame];
  // An absolute seek for each frame lets callers ask for frames in any order.
  if (m_file->Seek(offset, IFile::SeekBegin) != offset ||
      !m_file->ReadLargeBlock(m_frameBuffer.data(), m_frameBuffer.size() * sizeof(double)))
    return false;
  // Stored column after column: element (r, c) is at r + c x height.
  auto* target = static_cast<uint8_t*>(image.data);
  // The caller's rows need not be aligned for doubles: elements are copied
  // as bytes.
  for (uint32_t row = 0; row < m_height; ++row) {
    // With a height of 240, the element at row 2, column 3 comes from index 2 + 3 x 240 = 722.
    // Bytes between the end of a row and the next stride are not written.
    uint8_t* out = target + row * image.stride;
    for (uint32_t column = 0; column < m_width; ++column, out += sizeof(double))
      std::memcpy(out, &m_frameBuffer[row + static_cast<std::size_t>(column) * m_height], sizeof(double));
  }
  return true;
}

} // namespace qor::file
