#include "core/kernels/lookup/LookupKernels.h"

#include "core/kernels/lookup/LookupEntry.h"
#include "core/pixels/ElementPairTable.h"
#include "core/pixels/ElementType.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qor::reduce {

const float* GetSentinelValueLut()
{
  static const std::array<float, kLookupTableEntries>* const table = [] {
    static std::array<float, kLookupTableEntries> values;
    values.fill(std::numeric_limits<float>::quiet_NaN());
    return &values;
  }();
  return table->data();
}

const uint8_t* GetSentinelFlagLut()
{
  static const std::array<uint8_t, kLookupTableEntries>* const table = [] {
    static std::array<uint8_t, kLookupTableEntries> flags;
    flags.fill(kSentinelFlag);
    return &flags;
  }();
  return table->data();
}

SRangeLuts::SRangeLuts()
{
  values.fill(GetSentinelValueLut());
  flags.fill(GetSentinelFlagLut());
}

void SRangeLuts::Set(uint8_t range, const float* valueLut, const uint8_t* flagLut)
{
  const bool complete = valueLut != nullptr && flagLut != nullptr;
  values[range] = complete ? valueLut : GetSentinelValueLut();
  flags[range] = complete ? flagLut : GetSentinelFlagLut();
}

namespace {

// The checks every typed entry makes before anything runs, then the call in
// slices the kernels take (counts above INT32_MAX): run(source, destination,
// flags, first output, count) with the pointers moved to the slice (the
// source only when contiguous; a gathered source is read through the list).
template <class F>
bool RunEntry(const TypedPointer& src, const TypedPointer& dst, uint8_t* flags, uint32_t count, bool contiguous,
              bool haveInputs, const uint8_t* flagLut, F&& run)
{
  std::size_t member = 0;
  if (!GetLookupMember(src.type, dst.type, member))
    return false;
  if (count == 0)
    return true;
  if (src.data == nullptr || dst.data == nullptr || !haveInputs || (flags != nullptr && flagLut == nullptr))
    return false;
  const size_t srcSize = contiguous ? size_t(GetElementSize(src.type)) : 0;
  const size_t dstSize = size_t(GetElementSize(dst.type));
  constexpr uint32_t kMaxSlice = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = std::min(count - done, kMaxSlice);
    run(member, static_cast<const unsigned char*>(src.data) + done * srcSize,
        static_cast<unsigned char*>(dst.data) + done * dstSize, flags == nullptr ? nullptr : flags + done, done,
        static_cast<int32_t>(n));
    done += n;
  }
  return true;
}

} // namespace

// The members are defined by the units in pairs/.
constinit const std::array<LookupFrameKernel, kLookupMembers> LookupFrameKernels =
    MakeElementPairTable<LookupFrameKernel>([]<class S, class D>() { return &ConvertByLut<S, D>; });
constinit const std::array<LookupPixelsKernel, kLookupMembers> LookupPixelsKernels =
    MakeElementPairTable<LookupPixelsKernel>([]<class S, class D>() { return &ConvertGatherByLut<S, D>; });
constinit const std::array<LookupFrameRangedKernel, kLookupMembers> LookupFrameRangedKernels =
    MakeElementPairTable<LookupFrameRangedKernel>([]<class S, class D>() { return &ConvertByRangeLut<S, D>; });
constinit const std::array<LookupPixelsRangedKernel, kLookupMembers> LookupPixelsRangedKernels =
    MakeElementPairTable<LookupPixelsRangedKernel>([]<class S, class D>() { return &ConvertGatherByRangeLut<S, D>; });

bool GetLookupMember(EElementType src, EElementType dst, std::size_t& member)
{
  return GetElementPairMember(src, dst, member);
}

bool LookupFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count, const float* valueLut,
                 const uint8_t* flagLut, uint16_t lo, uint16_t hi)
{
  return RunEntry(src, dst, flags, count, true, valueLut != nullptr, flagLut,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t, int32_t n) {
                    LookupFrameKernels[member](s, d, f, n, valueLut, flagLut, lo, hi);
                  });
}

bool LookupPixels(TypedPointer src, TypedPointer dst, uint8_t* flags, const uint32_t* indexList, uint32_t count,
                  const float* valueLut, const uint8_t* flagLut, uint16_t lo, uint16_t hi)
{
  return RunEntry(src, dst, flags, count, false, valueLut != nullptr && indexList != nullptr, flagLut,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t done, int32_t n) {
                    LookupPixelsKernels[member](s, d, f, indexList + done, n, valueLut, flagLut, lo, hi);
                  });
}

bool LookupFrameRanged(TypedPointer src, const uint8_t* rangeIndex, TypedPointer dst, uint8_t* flags, uint32_t count,
                       const SRangeLuts& luts, uint16_t lo, uint16_t hi)
{
  // Every slot of the table arrays holds a pair.
  return RunEntry(src, dst, flags, count, true, rangeIndex != nullptr, flags,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t done, int32_t n) {
                    LookupFrameRangedKernels[member](s, rangeIndex + done, d, f, n, luts.values, luts.flags, lo, hi);
                  });
}

bool LookupPixelsRanged(TypedPointer src, const uint8_t* rangeIndex, TypedPointer dst, uint8_t* flags,
                        const uint32_t* indexList, uint32_t count, const SRangeLuts& luts, uint16_t lo, uint16_t hi)
{
  return RunEntry(src, dst, flags, count, false, rangeIndex != nullptr && indexList != nullptr, flags,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t done, int32_t n) {
                    LookupPixelsRangedKernels[member](s, rangeIndex, d, f, indexList + done, n, luts.values, luts.flags,
                                                      lo, hi);
                  });
}

} // namespace qor::reduce
