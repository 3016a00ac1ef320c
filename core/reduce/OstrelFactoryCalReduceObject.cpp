/*
 * Stores and loads a fixed set of float arrays, integer words and raw text buffers, either as one
 * 512-byte block or, for storedVersion up to BaseVersion, as consecutive fields. Read starts from
 * the defaults and then fills the members by one of these routes; Write makes the block alone.
 * Both share the offset constants, so a layout change there reaches both directions.
 */
#include "core/reduce/OstrelFactoryCalReduceObject.h"

#include "core/io/IFile.h"
#include "core/reduce/ReduceRecord.h"
#include "core/reduce/TypedFieldIo.h"

#include <cstring>

namespace qor::reduce {

namespace {

constexpr std::size_t kValuesAOffset = 8;
constexpr std::size_t kWordAOffset = 28;
constexpr std::size_t kValuesBOffset = 32;
constexpr std::size_t kWordBOffset = 80;
// The 2-byte word at 80 pushes these floats to 82, which is not a multiple of 4, so they go
// through Get and Put and not through a float pointer.
constexpr std::size_t kValuesCOffset = 82;
constexpr std::size_t kWordCOffset = 182;
constexpr std::size_t kTextAOffset = 184;
constexpr std::size_t kTextBOffset = 216;
constexpr std::size_t kTextCOffset = 232;
constexpr std::size_t kShortTextsOffset = 248;
constexpr std::size_t kTextDOffset = 308;
constexpr std::size_t kValueDOffset = 340;
// Block versions from this one on are refused.
constexpr uint32_t kBlockVersionLimit = 0x20000;

// N comes from the array, so its declared length decides how many bytes are written: five floats
// from offset 8 would end at 28, where wordA begins.
template <std::size_t N>
void PutFloats(TReduceRecord<512>& record, std::size_t offset, const float (&values)[N])
{
  for (std::size_t i = 0; i < N; ++i)
    record.Put<float>(offset + 4 * i, values[i]);
}

template <std::size_t N>
void GetFloats(const TReduceRecord<512>& record, std::size_t offset, float (&values)[N])
{
  for (std::size_t i = 0; i < N; ++i)
    values[i] = record.Get<float>(offset + 4 * i);
}

} // namespace

void COstrelFactoryCalReduceObject::Reset()
{
  // A new record holds exactly the defaults.
  ResetKeepingBaseFields(*this);
}

bool COstrelFactoryCalReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  // A refused block therefore leaves the defaults, whereas a field-by-field read that ends early
  // can leave some members read and others at their defaults.
  Reset();
  if (storedVersion <= BaseVersion) {
    return ReadFields(file, valuesA, wordA, valuesB, wordB, valuesC, wordC) && file.ReadBytes(textA, sizeof(textA)) &&
           file.ReadBytes(textB, sizeof(textB)) && file.ReadBytes(textC, sizeof(textC)) &&
           file.ReadBytes(shortTexts, sizeof(shortTexts)) && file.ReadBytes(textD, sizeof(textD)) &&
           ReadField(file, valueD);
  }

  TReduceRecord<BlockSize> record;
  if (!record.ReadFrom(file) || record.GetStoredSize() != BlockSize || record.GetStoredVersion() >= kBlockVersionLimit)
    return false;
  GetFloats(record, kValuesAOffset, valuesA);
  wordA = record.Get<uint32_t>(kWordAOffset);
  GetFloats(record, kValuesBOffset, valuesB);
  wordB = record.Get<uint16_t>(kWordBOffset);
  GetFloats(record, kValuesCOffset, valuesC);
  wordC = record.Get<int16_t>(kWordCOffset);
  // The text buffers are copied whole, with no terminator added or looked for, so their size is
  // the only bound known here.
  std::memcpy(textA, record.GetData() + kTextAOffset, sizeof(textA));
  std::memcpy(textB, record.GetData() + kTextBOffset, sizeof(textB));
  std::memcpy(textC, record.GetData() + kTextCOffset, sizeof(textC));
  std::memcpy(shortTexts, record.GetData() + kShortTextsOffset, sizeof(shortTexts));
  std::memcpy(textD, record.GetData() + kTextDOffset, sizeof(textD));
  valueD = record.Get<float>(kValueDOffset);
  return true;
}

bool COstrelFactoryCalReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  TReduceRecord<BlockSize> record(version);
  PutFloats(record, kValuesAOffset, valuesA);
  record.Put<uint32_t>(kWordAOffset, wordA);
  PutFloats(record, kValuesBOffset, valuesB);
  record.Put<uint16_t>(kWordBOffset, wordB);
  PutFloats(record, kValuesCOffset, valuesC);
  record.Put<int16_t>(kWordCOffset, wordC);
  std::memcpy(record.GetData() + kTextAOffset, textA, sizeof(textA));
  std::memcpy(record.GetData() + kTextBOffset, textB, sizeof(textB));
  std::memcpy(record.GetData() + kTextCOffset, textC, sizeof(textC));
  std::memcpy(record.GetData() + kShortTextsOffset, shortTexts, sizeof(shortTexts));
  std::memcpy(record.GetData() + kTextDOffset, textD, sizeof(textD));
  // This value ends at byte 344; nothing is put into the block beyond it.
  record.Put<float>(kValueDOffset, valueD);
  return record.WriteTo(file);
}

} // namespace qor::reduce
