/*
 * Holds calibration values with two equally long tables of doubles, and moves them to and from a
 * recording. Read accepts an older run of values with the tables in the middle, or a fixed block
 * followed by the tables; Write produces just the block form. Clone, Reset and Read change the
 * table size through SetTableCount, which keeps the count and both tables in step.
 */
#include "core/reduce/TamberlowFactoryCalReduceObject.h"

#include "core/io/IFile.h"
#include "core/reduce/ReduceRecord.h"
#include "core/reduce/TypedFieldIo.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qor::reduce {

namespace {

constexpr std::size_t kPolyDegreeOffset = 8;
constexpr std::size_t kPolyCoeffOffset = 12;
constexpr std::size_t kExtraWordOffset = 76;
constexpr std::size_t kExtraValuesOffset = 80;
constexpr std::size_t kAtmosphere0Offset = 144;
constexpr std::size_t kPlanckROffset = 152;
constexpr std::size_t kPlanckBOffset = 160;
constexpr std::size_t kPlanckFOffset = 168;
// Holds elements 1 to 5 of `atmosphere`, ending at 176 + 40 = 216; element 0 lies apart at 144,
// before the Planck values.
constexpr std::size_t kAtmosphere1Offset = 176;
constexpr std::size_t kLowTemperatureOffset = 216;
constexpr std::size_t kHighTemperatureOffset = 220;
constexpr std::size_t kExtraFloat1Offset = 224;
constexpr std::size_t kExtraFloat2Offset = 228;
constexpr std::size_t kLowCountOffset = 232;
constexpr std::size_t kHighCountOffset = 234;
constexpr std::size_t kTableCountOffset = 236;
// The newest block version this class reads.
constexpr uint32_t kLastBlockVersion = 0x1FFFF;

// Both tables of a stored count must lie in the bytes that remain: a
// damaged count must not make the reader allocate what the file cannot fill.
bool TablesFit(const IFile& file, int32_t count)
{
  // `count` must be positive, as both calls in Read ensure; a negative one would become a huge
  // unsigned number. A count of 1000 needs 2 * 8 * 1000 = 16000 bytes. The 64-bit product cannot
  // overflow for an int32_t count.
  const int64_t remaining = file.GetRemaining();
  return remaining >= 0 && 2 * sizeof(double) * static_cast<uint64_t>(count) <= static_cast<uint64_t>(remaining);
}

std::unique_ptr<double[]> NewTable(int32_t count)
{
  // With nothrow a failed allocation gives null, which SetTableCount can report; the trailing ()
  // sets the entries to zero.
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<std::size_t>(count)]());
}

} // namespace

std::shared_ptr<IReduceObject> CTamberlowFactoryCalReduceObject::Clone() const
{
  std::shared_ptr<CTamberlowFactoryCalReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (!copy)
    return {};
  // The members are copied one by one, so a new member needs a line here as well as in Reset, Read
  // and Write.
  CopyBaseFields(*this, *copy);
  copy->polyDegree = polyDegree;
  std::copy(std::begin(polyCoeff), std::end(polyCoeff), copy->polyCoeff);
  copy->planckR = planckR;
  copy->planckB = planckB;
  copy->planckF = planckF;
  copy->extraWord = extraWord;
  std::copy(std::begin(extraValues), std::end(extraValues), copy->extraValues);
  std::copy(std::begin(atmosphere), std::end(atmosphere), copy->atmosphere);
  copy->lowTemperature = lowTemperature;
  copy->highTemperature = highTemperature;
  copy->extraFloat1 = extraFloat1;
  copy->extraFloat2 = extraFloat2;
  copy->lowCount = lowCount;
  copy->highCount = highCount;
  // The copy gets tables of its own. If they cannot be allocated, the result is empty rather than
  // a copy without its tables.
  if (tableCount >= 1 && tableA && tableB) {
    if (!copy->SetTableCount(tableCount))
      return {};
    std::copy(tableA.get(), tableA.get() + tableCount, copy->tableA.get());
    std::copy(tableB.get(), tableB.get() + tableCount, copy->tableB.get());
  }
  return copy;
}

void CTamberlowFactoryCalReduceObject::Reset()
{
  valid = false;
  polyDegree = 0;
  std::fill(std::begin(polyCoeff), std::end(polyCoeff), 0.0);
  planckR = 0.0;
  planckB = 0.0;
  planckF = 0.0;
  SetTableCount(0);
  extraWord = 0;
  std::fill(std::begin(extraValues), std::end(extraValues), 0.0);
  std::fill(std::begin(atmosphere), std::end(atmosphere), 0.0);
  lowTemperature = 0.0f;
  highTemperature = 0.0f;
  extraFloat1 = 0.0f;
  extraFloat2 = 0.0f;
  lowCount = 0;
  highCount = 0;
}

bool CTamberlowFactoryCalReduceObject::SetTableCount(int32_t n)
{
  // The old tables are released first, so their contents are lost even if the allocation fails or
  // the size is unchanged. The count is set last: a positive tableCount means that both tables
  // hold that many entries.
  tableA.reset();
  tableB.reset();
  tableCount = 0;
  if (n <= 0)
    return true;
  tableA = NewTable(n);
  tableB = NewTable(n);
  if (!tableA || !tableB) {
    tableA.reset();
    tableB.reset();
    return false;
  }
  tableCount = n;
  return true;
}

bool CTamberlowFactoryCalReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  // Starting from zeros keeps values of an earlier read from surviving a failure part way. It also
  // makes `valid` false, and nothing below sets it.
  Reset();
  int32_t storedCount = 0;
  if (storedVersion <= BaseVersion) {
    if (!ReadFields(file, polyDegree, polyCoeff, planckR, planckB, planckF) || !file.ReadValue(storedCount))
      return false;
    // In this form the tables stand before the remaining fields, so they must be read first. With
    // a count of 0 or less those fields follow directly.
    if (storedCount > 0) {
      if (!TablesFit(file, storedCount) || !SetTableCount(storedCount))
        return false;
      if (!file.ReadLargeBlock(tableA.get(), sizeof(double) * static_cast<uint64_t>(tableCount)) ||
          !file.ReadLargeBlock(tableB.get(), sizeof(double) * static_cast<uint64_t>(tableCount)))
        return false;
    }
    return ReadFields(file, extraWord, extraValues, atmosphere, lowTemperature, highTemperature, extraFloat1,
                      extraFloat2, lowCount, highCount);
  }

  TReduceRecord<BlockSize> record;
  // storedVersion only chose the form; the block's own size and version are checked before any
  // field is taken from it.
  if (!record.ReadFrom(file) || record.GetStoredSize() != BlockSize || record.GetStoredVersion() > kLastBlockVersion)
    return false;
  polyDegree = record.Get<int32_t>(kPolyDegreeOffset);
  for (int i = 0; i < 8; ++i) {
    polyCoeff[i] = record.Get<double>(kPolyCoeffOffset + 8 * i);
    extraValues[i] = record.Get<double>(kExtraValuesOffset + 8 * i);
  }
  extraWord = record.Get<int32_t>(kExtraWordOffset);
  atmosphere[0] = record.Get<double>(kAtmosphere0Offset);
  planckR = record.Get<double>(kPlanckROffset);
  planckB = record.Get<double>(kPlanckBOffset);
  planckF = record.Get<double>(kPlanckFOffset);
  // The index shift puts element 1 at 176 and element 5 at 176 + 8 * 4 = 208.
  for (int i = 1; i < 6; ++i)
    atmosphere[i] = record.Get<double>(kAtmosphere1Offset + 8 * (i - 1));
  lowTemperature = record.Get<float>(kLowTemperatureOffset);
  highTemperature = record.Get<float>(kHighTemperatureOffset);
  extraFloat1 = record.Get<float>(kExtraFloat1Offset);
  extraFloat2 = record.Get<float>(kExtraFloat2Offset);
  lowCount = record.Get<uint16_t>(kLowCountOffset);
  highCount = record.Get<uint16_t>(kHighCountOffset);
  storedCount = record.Get<int32_t>(kTableCountOffset);
  if (storedCount <= 0)
    return true;
  if (!TablesFit(file, storedCount) || !SetTableCount(storedCount))
    return false;
  return file.ReadLargeBlock(tableA.get(), sizeof(double) * static_cast<uint64_t>(tableCount)) &&
         file.ReadLargeBlock(tableB.get(), sizeof(double) * static_cast<uint64_t>(tableCount));
}

bool CTamberlowFactoryCalReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  // This one count goes into the block and sets the length of the tables, since Read takes as many
  // entries as the block states.
  const int32_t count = GetStoredTableCount();
  TReduceRecord<BlockSize> record(version);
  record.Put<int32_t>(kPolyDegreeOffset, polyDegree);
  for (int i = 0; i < 8; ++i) {
    record.Put<double>(kPolyCoeffOffset + 8 * i, polyCoeff[i]);
    record.Put<double>(kExtraValuesOffset + 8 * i, extraValues[i]);
  }
  record.Put<int32_t>(kExtraWordOffset, extraWord);
  record.Put<double>(kAtmosphere0Offset, atmosphere[0]);
  record.Put<double>(kPlanckROffset, planckR);
  record.Put<double>(kPlanckBOffset, planckB);
  record.Put<double>(kPlanckFOffset, planckF);
  for (int i = 1; i < 6; ++i)
    record.Put<double>(kAtmosphere1Offset + 8 * (i - 1), atmosphere[i]);
  record.Put<float>(kLowTemperatureOffset, lowTemperature);
  record.Put<float>(kHighTemperatureOffset, highTemperature);
  record.Put<float>(kExtraFloat1Offset, extraFloat1);
  record.Put<float>(kExtraFloat2Offset, extraFloat2);
  record.Put<uint16_t>(kLowCountOffset, lowCount);
  record.Put<uint16_t>(kHighCountOffset, highCount);
  record.Put<int32_t>(kTableCountOffset, count);
  if (!record.WriteTo(file))
    return false;
  if (count == 0)
    return true;
  // Table A comes first, directly after the block, as Read expects. If this fails, the block has
  // already been written.
  return file.WriteLargeBlock(tableA.get(), sizeof(double) * static_cast<uint64_t>(count)) &&
         file.WriteLargeBlock(tableB.get(), sizeof(double) * static_cast<uint64_t>(count));
}

} // namespace qor::reduce
