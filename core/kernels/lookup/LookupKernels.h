#pragma once

// Lookup-table conversion: every pixel of a frame (or of a pixel list) is
// taken as a count, the count selects one entry of a value table and of a
// flag table that a converter filled in advance, and the table value is
// stored in the destination's element type. Four families, all from one
// template, each with one member per (source, destination) pair of the
// numeric element types 0-9, member 10 x source code + destination code:
//
//   A  ConvertByLut             contiguous pixels, one table pair
//   B  ConvertGatherByLut       pixels of an index list, one table pair
//   C  ConvertByRangeLut        contiguous pixels, each through the pair of
//                               its range byte
//   D  ConvertGatherByRangeLut  listed pixels, each through the pair of the
//                               range byte at its frame position
//
// Per output element i (p = i, or entry i of the index list):
//
// 1. The source element p becomes a Flt32 working value: integers by their
//    value rounded to nearest (exact up to 2^24; the unsigned types by their
//    unsigned value), Flt32 as it is, Flt64 narrowed to nearest (so a double
//    just below a half may narrow onto the half).
// 2. ClampRoundToIndex turns it into the entry number k.
// 3. The value at entry k is stored by ConvertElement (core/pixels/
//    ElementConvert.h): integers truncate toward zero and keep the low bits,
//    never saturating; Flt32 keeps the table's bits.
// 4. With a flag destination, flag byte i is the flag table's entry k; without
//    one no flag table is read.
//
// Outputs are compact: element i and flag i belong to output i, also for the
// gathered families. A count of 0 or below reads and writes nothing.
//
// What the caller guarantees (the kernels check none of it): list entries lie
// inside the frame; every table reached holds at least max(lo, hi) + 1
// entries; the destination and the flags hold count elements and overlap no
// input. Range bytes need no guarantee: the ranged families take a table pair
// for each of the 256 byte values, and a range without tables points at the
// sentinel pair (value NaN, flag 0x20 "invalid input"), which is long enough
// for any index.
//
// The kernels keep no state and run on the calling thread; packed paths
// (AVX2 gathers) are chosen through core/pixels/SimdLevel.h and give the
// element loop's results bit for bit.

#include "core/pixels/ElementType.h"
#include "core/pixels/FloatToInt.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::reduce {

// Entries of the largest table an index can reach (a 16-bit index).
inline constexpr std::size_t kLookupTableEntries = 65536;
// One table pair per value of a range byte.
inline constexpr std::size_t kRangeSlots = 256;
// The flag of every entry of the sentinel table pair.
inline constexpr uint8_t kSentinelFlag = 0x20;

using TRangeValueLuts = std::array<const float*, kRangeSlots>;
using TRangeFlagLuts = std::array<const uint8_t*, kRangeSlots>;

// The sentinel pair: kLookupTableEntries NaN values and as many flags
// kSentinelFlag. Static, made on first use.
const float* GetSentinelValueLut();
const uint8_t* GetSentinelFlagLut();

// The table pairs of the ranged families, one per range byte. A new object
// points every slot at the sentinel pair.
struct SRangeLuts
{
  TRangeValueLuts values;
  TRangeFlagLuts flags;

  SRangeLuts();
  // Slot `range` gets the pair; when either table is null, the sentinel pair.
  void Set(uint8_t range, const float* valueLut, const uint8_t* flagLut);
};

// The entry number of a working value v: lo when lo > v, else hi when v > hi,
// else v rounded to an integer with halves away from zero (in Flt32: t = v
// truncated, t + 1 when v - t >= 0.5). NaN fails both tests and gives 0,
// whatever lo is. The low bound is tested first.
constexpr uint16_t ClampRoundToIndex(float v, float lo, float hi) noexcept
{
  const float held = lo > v ? lo : (v > hi ? hi : v);
  const int32_t t = TruncI32(held); // INT32_MIN for NaN, whose low 16 bits are 0
  return static_cast<uint16_t>(t + (held - static_cast<float>(t) >= 0.5f ? 1 : 0));
}

constexpr uint16_t ClampRoundToIndex(float v, uint16_t lo, uint16_t hi) noexcept
{
  return ClampRoundToIndex(v, static_cast<float>(lo), static_cast<float>(hi));
}

// Whether contiguous frames go through the packed (AVX2) gathers or the
// element loop; both give the same bytes. What a gather costs differs a lot
// from one processor and microcode to the next (on some, eight scalar loads
// win by a third), so by default the choice is measured once per process, on
// first use, over a small frame of each path. Tests and benchmarks may fix it.
enum class EPackedGathers : int32_t
{
  Measured = 0,
  Always = 1,
  Never = 2,
};
void SetPackedGathers(EPackedGathers choice) noexcept;
// True when packed runs are to be used now (given AVX2 is allowed).
bool PackedGathersChosen() noexcept;
// The measured answer, made on the first call.
bool PackedGathersMeasuredFaster() noexcept;

// The members' common signatures, with untyped data pointers: member k reads
// the source as element type k / 10 and writes the destination as k % 10.
using LookupFrameKernel = void (*)(const void* src, void* dst, uint8_t* flags, int32_t count, const float* valueLut,
                                   const uint8_t* flagLut, uint16_t lo, uint16_t hi);
using LookupPixelsKernel = void (*)(const void* src, void* dst, uint8_t* flags, const uint32_t* indexList,
                                    int32_t count, const float* valueLut, const uint8_t* flagLut, uint16_t lo,
                                    uint16_t hi);
using LookupFrameRangedKernel = void (*)(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags,
                                         int32_t count, const TRangeValueLuts& valueLuts,
                                         const TRangeFlagLuts& flagLuts, uint16_t lo, uint16_t hi);
using LookupPixelsRangedKernel = void (*)(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags,
                                          const uint32_t* indexList, int32_t count, const TRangeValueLuts& valueLuts,
                                          const TRangeFlagLuts& flagLuts, uint16_t lo, uint16_t hi);

inline constexpr std::size_t kLookupMembers = 100;

// The four families' members, member k at position k.
extern const std::array<LookupFrameKernel, kLookupMembers> LookupFrameKernels;               // A
extern const std::array<LookupPixelsKernel, kLookupMembers> LookupPixelsKernels;             // B
extern const std::array<LookupFrameRangedKernel, kLookupMembers> LookupFrameRangedKernels;   // C
extern const std::array<LookupPixelsRangedKernel, kLookupMembers> LookupPixelsRangedKernels; // D

// The member of a pair of element types; false when either code is above 9
// (compared unsigned, so negative codes are refused too).
bool GetLookupMember(EElementType src, EElementType dst, std::size_t& member);

// Typed entries: false, nothing written, when an element type code is above
// 9; otherwise the family's member runs over the whole count (counts above
// INT32_MAX in slices) and the answer is true.
bool LookupFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count, const float* valueLut,
                 const uint8_t* flagLut, uint16_t lo, uint16_t hi);
bool LookupPixels(TypedPointer src, TypedPointer dst, uint8_t* flags, const uint32_t* indexList, uint32_t count,
                  const float* valueLut, const uint8_t* flagLut, uint16_t lo, uint16_t hi);
bool LookupFrameRanged(TypedPointer src, const uint8_t* rangeIndex, TypedPointer dst, uint8_t* flags, uint32_t count,
                       const SRangeLuts& luts, uint16_t lo, uint16_t hi);
bool LookupPixelsRanged(TypedPointer src, const uint8_t* rangeIndex, TypedPointer dst, uint8_t* flags,
                        const uint32_t* indexList, uint32_t count, const SRangeLuts& luts, uint16_t lo, uint16_t hi);

} // namespace qor::reduce
