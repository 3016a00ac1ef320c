#pragma once

#include "core/io/ByteRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor::reduce {

// The position block a recording carries, kept as the 184 bytes it is stored
// in and copied whole between recordings and the source description. Only the
// fields named below have a known meaning; every other byte keeps its place,
// width and default.
//
// Recordings made on a big-endian machine store the block big-endian; the
// marker at offset 178 (53) tells the byte order, and RepairByteOrder turns
// such a block into native order.
struct SGpsRecord : TByteRecord<184>
{
  static constexpr uint16_t ByteOrderMark = 53;
  // The marker as it reads in a block of the other byte order.
  static constexpr uint16_t SwappedByteOrderMark = 0x3500;

  // Offsets of the known fields.
  static constexpr std::size_t ValidOffset = 0;         // uint32, non-zero: a position is present
  static constexpr std::size_t LatitudeRefOffset = 8;   // letter, S for south
  static constexpr std::size_t LongitudeRefOffset = 10; // letter, W for west
  static constexpr std::size_t LatitudeOffset = 16;     // double, degrees
  static constexpr std::size_t LongitudeOffset = 24;    // double, degrees
  static constexpr std::size_t MapDatumOffset = 88;     // zero-terminated text
  static constexpr std::size_t MapDatumSize = 20;
  static constexpr std::size_t MarkerOffset = 178; // uint16 byte-order marker

  // A block with the defaults.
  SGpsRecord() { Reset(); }

  // Zero, with -1 in the floating-point fields, "WGS84" as the map datum and
  // the byte-order marker.
  void Reset();
  // Copies a stored block (the first Size bytes of data) and repairs its byte
  // order. False, the record unchanged, when data is null or shorter.
  bool Assign(const void* data, std::size_t size);
  // Swaps every multi-byte field in place when the marker reads 0x3500;
  // true when it did.
  bool RepairByteOrder();

  bool IsValid() const { return Get<uint32_t>(ValidOffset) != 0; }
  char GetLatitudeRef() const { return static_cast<char>(bytes[LatitudeRefOffset]); }
  char GetLongitudeRef() const { return static_cast<char>(bytes[LongitudeRefOffset]); }
  // The stored values.
  double GetLatitude() const { return Get<double>(LatitudeOffset); }
  double GetLongitude() const { return Get<double>(LongitudeOffset); }
  // South and west as negative numbers: the stored value negated when its
  // reference letter (either case) is S (W) and the value is positive.
  double GetSignedLatitude() const;
  double GetSignedLongitude() const;
  std::string GetMapDatum() const;
  uint16_t GetMarker() const { return Get<uint16_t>(MarkerOffset); }

  void SetValid(bool present) { Put<uint32_t>(ValidOffset, present ? 1u : 0u); }
  void SetLatitude(double degrees, char reference);
  void SetLongitude(double degrees, char reference);
  // Cut to 19 bytes so that the text stays terminated.
  void SetMapDatum(const std::string& datum);

  friend bool operator==(const SGpsRecord&, const SGpsRecord&) = default;
};

} // namespace qor::reduce
