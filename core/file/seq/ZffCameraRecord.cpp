/*
 * Turns camera records into host order and moves values between them and the reduce objects.
 * ReadCameraRecord loads the bytes, tests the mark at offset 0 and, if needed, swaps the fields
 * listed in one table. The getters and the Fill functions then read typed values at fixed offsets,
 * so they need a record already in host order. The Put functions write to the same offsets; a
 * change to one side must be made on the other.
 */
#include "core/file/seq/ZffCameraRecord.h"

#include "core/io/IFile.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"

#include <algorithm>
#include <iterator>

namespace qor::file {

namespace {

// `count` integers of `width` bytes, one every `stride` bytes from `offset`
// (a stride of 0: packed).
struct SFieldRun
{
  // Counted from the start of the record. Runs must not share bytes, because a field reversed
  // twice would be back in its old order.
  uint16_t offset;
  uint8_t width;
  uint16_t count;
  // Measured from start to start, so runs can interleave: {1148, 4, 20, 28} touches 1148, 1176 and
  // so on to 1680, while the runs at 1168 and 1172 fill in other words of the same 28-byte groups.
  uint16_t stride = 0;
};

// Every 16- and 32-bit field of the record. Floats and signed values are
// converted as the unsigned integers of their width.
constexpr SFieldRun kFields[] = {
    // Geometry block.
    {0, 2, 14},
    // Object parameters and the word after them.
    {32, 4, 9},
    // Camera block.
    {80, 4, 1},
    {88, 4, 3},
    {104, 4, 2},
    {112, 4, 17},
    {180, 2, 5},
    // Lens, filter and third optics block.
    {364, 4, 1},
    {432, 2, 2},
    {436, 4, 7},
    {464, 2, 2},
    {488, 4, 1},
    {556, 2, 2},
    {560, 4, 7},
    {588, 2, 2},
    {612, 4, 1},
    {680, 2, 2},
    {684, 4, 7},
    {712, 2, 2},
    // Calibration block.
    {736, 4, 2},
    {776, 4, 2},
    {784, 2, 4},
    {792, 4, 5},
    {824, 4, 2},
    {832, 2, 1},
    {872, 4, 2},
    {880, 2, 3},
    // Frame block.
    {900, 4, 2},
    {908, 2, 1},
    {912, 4, 12},
    {960, 2, 3},
    {968, 4, 1},
    {972, 2, 6},
    {984, 4, 20},
    {1064, 2, 4},
    // Tail.
    {1100, 2, 2},
    {1104, 4, 2},
    {1112, 2, 2},
    {1116, 4, 1},
    {1120, 2, 7},
    {1148, 4, 20, 28},
    {1168, 4, 20, 28},
    {1172, 4, 20, 28},
    {1708, 4, 20, 20},
    {2108, 4, 1},
    {2112, 2, 10},
    {2132, 4, 64},
};

// Factory values 8 to 21 in declaration order.
constexpr std::size_t kFactoryConstantOffsets[] = {88, 92, 96, 112, 116, 120, 124, 128, 152, 160, 164, 156, 144, 148};
// Fill and Put use one index for this table and the object's constants, so the lengths must agree.
// Offsets do not ascend: constants[8] lies at 152, constants[12] at 144.
static_assert(std::size(kFactoryConstantOffsets) == reduce::CBrenorFactoryCalReduceObject::ConstantCount);

// Milliseconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochMilliseconds = 11644473600000;

} // namespace

std::string SCameraRecord::GetText(std::size_t offset, std::size_t width) const
{
  // Keeps Size - offset from wrapping; an offset equal to Size yields an empty text.
  if (offset > Size)
    return {};
  const auto* text = reinterpret_cast<const char*>(bytes.data() + offset);
  // Clips the field at the record's end: width 32 at offset 2420 looks at 8 bytes. A text that
  // fills its field needs no zero byte.
  const std::size_t length = std::min(width, Size - offset);
  return std::string(text, std::find(text, text + length, '\0'));
}

int32_t SCameraRecord::GetValidWidth() const
{
  // Widened to signed before subtracting, so columns 0 to 639 give 640 and a last column 5 before
  // a first column 10 gives -4.
  return int32_t{Get<uint16_t>(LastColumnOffset)} - int32_t{Get<uint16_t>(FirstColumnOffset)} + 1;
}

int32_t SCameraRecord::GetValidHeight() const
{
  const uint16_t last = Get<uint16_t>(LastRowOffset);
  uint16_t first = Get<uint16_t>(FirstRowOffset);
  // Rows 500 to 479 are taken as 0 to 479, height 480. With this reset the height is at least 1,
  // whereas the width has no such correction.
  if (first > last)
    first = 0;
  return int32_t{last} - int32_t{first} + 1;
}

CDateTime SCameraRecord::GetRecordingTime() const
{
  // The sum is made in 64 bits, as seconds times 1000 exceeds 32. File time counts 100-nanosecond
  // steps from 1601, hence the factor 10000 below: 1 s and 500 ms become 11644473601500 ms, then
  // 116444736015000000 steps. A stored zone of -60 becomes an offset of +60 minutes.
  const int64_t milliseconds =
      int64_t{Get<uint32_t>(TimeSecondsOffset)} * 1000 + Get<uint32_t>(TimeMillisecondsOffset) + kUnixEpochMilliseconds;
  return CDateTime::FromFileTime(milliseconds * 10000, CDateTime::Utc, -int32_t{Get<int16_t>(TimeZoneOffset)});
}

bool IsHostOrder(const SCameraRecord& record)
{
  // The mark 2 of a big-endian record reads as 512 on a little-endian host.
  return record.Get<uint16_t>(SCameraRecord::PixelSizeOffset) == SCameraRecord::HostOrderMark;
}

void SwapZffBasicData(uint8_t* record, std::size_t size)
{
  if (record == nullptr)
    return;
  for (const SFieldRun& run : kFields) {
    const std::size_t stride = run.stride != 0 ? run.stride : run.width;
    for (std::size_t index = 0; index < run.count; ++index) {
      const std::size_t offset = run.offset + index * stride;
      // Ends this run only. Later runs can start lower: with size 1180 the run from 1148 stops at
      // 1204, yet the fields at 1168 and 1172 still fit and are converted.
      if (offset + run.width > size)
        break;
      std::reverse(record + offset, record + offset + run.width);
    }
  }
}

void SwapZffBasicData(SCameraRecord& record)
{
  SwapZffBasicData(record.bytes.data(), SCameraRecord::Size);
}

void ReadCameraRecord(IFile& file, SCameraRecord& record, bool& bigEndian)
{
  // Clears what an earlier read left, so a short read cannot mix two records.
  record.bytes.fill(0);
  file.Rewind();
  file.Read(record.bytes.data(), SCameraRecord::Size);
  // Must be tested before the swap, which changes the mark itself. An empty stream leaves the mark
  // 0 and therefore reports big-endian.
  bigEndian = !IsHostOrder(record);
  if (bigEndian)
    SwapZffBasicData(record);
}

void FillObjectParameters(const SCameraRecord& record, reduce::CObjectParametersReduceObject& parameters)
{
  float values[SCameraRecord::ObjectParameterCount];
  // Reads consecutive floats, so values[6] comes from offset 56. They are passed on without
  // conversion or range check.
  for (std::size_t i = 0; i < SCameraRecord::ObjectParameterCount; ++i)
    values[i] = record.Get<float>(SCameraRecord::ObjectParametersOffset + 4 * i);
  parameters.emissivity = values[0];
  parameters.distance = values[1];
  parameters.reflectedTemp = values[2];
  parameters.atmosphereTemp = values[3];
  parameters.extOpticsTemp = values[4];
  parameters.extOpticsTransmission = values[5];
  parameters.estAtmosphericTransmission = values[6];
  parameters.relativeHumidity = values[7];
  parameters.override = true;
  parameters.editableMask = 0xFF;
}

void FillBrenorFactoryCal(const SCameraRecord& record, reduce::CBrenorFactoryCalReduceObject& calibration)
{
  calibration.valid = true;
  // Types and offsets are mixed and do not follow the letters: detectorA is a float at 792,
  // detectorC a signed integer at 776. PutBrenorFactoryCal has to use the same pairs.
  calibration.detectorA = record.Get<float>(792);
  calibration.detectorB = record.Get<int32_t>(796);
  calibration.detectorC = record.Get<int32_t>(776);
  calibration.detectorD = record.Get<float>(780);
  calibration.detectorE = record.Get<uint16_t>(788);
  calibration.detectorF = record.Get<uint16_t>(784);
  calibration.detectorG = record.Get<uint16_t>(786);
  for (std::size_t i = 0; i < std::size(kFactoryConstantOffsets); ++i)
    calibration.constants[i] = record.Get<float>(kFactoryConstantOffsets[i]);
}

void PutObjectParameters(SCameraRecord& record, const reduce::CObjectParametersReduceObject& parameters)
{
  // The order must match the indices in FillObjectParameters. The override flag and editable mask
  // have no place in the record and are not stored.
  const float values[SCameraRecord::ObjectParameterCount] = {parameters.emissivity,
                                                             parameters.distance,
                                                             parameters.reflectedTemp,
                                                             parameters.atmosphereTemp,
                                                             parameters.extOpticsTemp,
                                                             parameters.extOpticsTransmission,
                                                             parameters.estAtmosphericTransmission,
                                                             parameters.relativeHumidity};
  for (std::size_t i = 0; i < SCameraRecord::ObjectParameterCount; ++i)
    record.Put<float>(SCameraRecord::ObjectParametersOffset + 4 * i, values[i]);
}

// Writes whatever the object holds, without looking at its `valid` flag. Constants 12 and 13 land
// at 144 and 148, so this also replaces the record's range limits.
void PutBrenorFactoryCal(SCameraRecord& record, const reduce::CBrenorFactoryCalReduceObject& calibration)
{
  record.Put<float>(792, calibration.detectorA);
  record.Put<int32_t>(796, calibration.detectorB);
  record.Put<int32_t>(776, calibration.detectorC);
  record.Put<float>(780, calibration.detectorD);
  record.Put<uint16_t>(788, calibration.detectorE);
  record.Put<uint16_t>(784, calibration.detectorF);
  record.Put<uint16_t>(786, calibration.detectorG);
  for (std::size_t i = 0; i < std::size(kFactoryConstantOffsets); ++i)
    record.Put<float>(kFactoryConstantOffsets[i], calibration.constants[i]);
}

void FillBrenorCameraInfo(const SCameraRecord& record, reduce::CBrenorCameraInfoReduceObject& information)
{
  // Copies the bytes in the order they have now, which after ReadCameraRecord is host order.
  information.cameraBlock = record.bytes;
  information.blockValid = false;
  information.extraValid = false;
}

} // namespace qor::file
