/*
 * Reads and edits a fixed-size position block in place, in native byte order. Assign copies a
 * stored block and at once lets RepairByteOrder turn a foreign one round, so the getters need no
 * knowledge of byte order. The offset tables drive both the swapping and the defaults.
 */
#include "core/reduce/GpsRecord.h"

#include "core/io/IFile.h"

#include <algorithm>

namespace qor::reduce {

namespace {

// The multi-byte fields of the block, by width; everything else is bytes.
constexpr std::size_t kFourByteFields[] = {0, 32, 36, 64, 76, 80, 84, 116, 136, 140, 180};
constexpr std::size_t kEightByteFields[] = {16, 24, 120, 128};
// The marker's own offset, 178, is in this list, so a repaired block reads 53 and a second repair
// does nothing.
constexpr std::size_t kTwoByteFields[] = {74, 176, 178};
// Fields that hold -1.0 in a fresh block.
constexpr std::size_t kDoubleDefaults[] = {16, 24, 120, 128};
constexpr std::size_t kFloatDefaults[] = {32, 64, 76, 80, 84, 136, 140};

constexpr char ToUpperAscii(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

double Signed(double value, char reference, char negative)
{
  // 12.5 with 's' gives -12.5; a value already negative keeps its sign, so it is not turned
  // positive.
  return ToUpperAscii(reference) == negative && value > 0.0 ? -value : value;
}

} // namespace

void SGpsRecord::Reset()
{
  bytes.fill(0);
  for (std::size_t offset : kDoubleDefaults)
    Put<double>(offset, -1.0);
  for (std::size_t offset : kFloatDefaults)
    Put<float>(offset, -1.0f);
  SetMapDatum("WGS84");
  Put<uint16_t>(MarkerOffset, ByteOrderMark);
}

bool SGpsRecord::Assign(const void* data, std::size_t size)
{
  if (data == nullptr || size < Size)
    return false;
  std::memcpy(bytes.data(), data, Size);
  RepairByteOrder();
  return true;
}

bool SGpsRecord::RepairByteOrder()
{
  if (GetMarker() != SwappedByteOrderMark)
    return false;
  for (std::size_t offset : kFourByteFields)
    SwapBytes4(bytes.data() + offset);
  for (std::size_t offset : kEightByteFields)
    SwapBytes8(bytes.data() + offset);
  for (std::size_t offset : kTwoByteFields)
    SwapBytes2(bytes.data() + offset);
  return true;
}

double SGpsRecord::GetSignedLatitude() const
{
  return Signed(GetLatitude(), GetLatitudeRef(), 'S');
}

double SGpsRecord::GetSignedLongitude() const
{
  return Signed(GetLongitude(), GetLongitudeRef(), 'W');
}

std::string SGpsRecord::GetMapDatum() const
{
  const char* text = reinterpret_cast<const char*>(bytes.data() + MapDatumOffset);
  std::size_t length = 0;
  // The size bound matters for a stored block whose text fills all 20 bytes without a zero.
  while (length < MapDatumSize && text[length] != '\0')
    ++length;
  return std::string(text, length);
}

void SGpsRecord::SetLatitude(double degrees, char reference)
{
  Put<double>(LatitudeOffset, degrees);
  bytes[LatitudeRefOffset] = static_cast<uint8_t>(reference);
}

void SGpsRecord::SetLongitude(double degrees, char reference)
{
  Put<double>(LongitudeOffset, degrees);
  bytes[LongitudeRefOffset] = static_cast<uint8_t>(reference);
}

void SGpsRecord::SetMapDatum(const std::string& datum)
{
  // Clearing the whole field first keeps the tail of a longer old text from showing behind a
  // shorter new one.
  std::fill_n(bytes.data() + MapDatumOffset, MapDatumSize, uint8_t{0});
  std::memcpy(bytes.data() + MapDatumOffset, datum.data(), std::min(datum.size(), MapDatumSize - 1));
}

} // namespace qor::reduce
