#include "core/file/ptw/PTWCounts.h"

#include "core/io/IFile.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>

// Vectors pass only between forced-inline helpers of this file.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::file {

namespace {

template <size_t VectorBytes>
QOR_SIMD_INLINE void MaskPacked(uint16_t* counts, std::size_t count)
{
  constexpr size_t kLanes = VectorBytes / sizeof(uint16_t);
  using TWords = simd::TVec<uint16_t, kLanes>;
  const TWords mask = simd::Splat<uint16_t, kLanes>(kPtwCountMask);
  std::size_t i = 0;
  // Four vectors a step keep the loads ahead of the stores.
  for (; i + 4 * kLanes <= count; i += 4 * kLanes) {
    const TWords a = simd::Load<uint16_t, kLanes>(counts + i);
    const TWords b = simd::Load<uint16_t, kLanes>(counts + i + kLanes);
    const TWords c = simd::Load<uint16_t, kLanes>(counts + i + 2 * kLanes);
    const TWords d = simd::Load<uint16_t, kLanes>(counts + i + 3 * kLanes);
    simd::Store<uint16_t, kLanes>(counts + i, a & mask);
    simd::Store<uint16_t, kLanes>(counts + i + kLanes, b & mask);
    simd::Store<uint16_t, kLanes>(counts + i + 2 * kLanes, c & mask);
    simd::Store<uint16_t, kLanes>(counts + i + 3 * kLanes, d & mask);
  }
  for (; i + kLanes <= count; i += kLanes)
    simd::Store<uint16_t, kLanes>(counts + i, simd::Load<uint16_t, kLanes>(counts + i) & mask);
  for (; i < count; ++i)
    counts[i] &= kPtwCountMask;
}

void MaskSse2(uint16_t* counts, std::size_t count)
{
  MaskPacked<16>(counts, count);
}

QOR_TARGET_AVX2 QOR_FLATTEN void MaskAvx2(uint16_t* counts, std::size_t count)
{
  MaskPacked<32>(counts, count);
}

// Counts read and masked a block at a time: 128 KiB stays in the second-level
// cache between the read and the mask, and makes few enough reads that their
// cost stays small beside the copy.
constexpr uint64_t kBlockCounts = 65536;

} // namespace

void MaskPtwCounts(uint16_t* counts, std::size_t count)
{
  if (simd::GetLevel() >= simd::ELevel::Avx2)
    MaskAvx2(counts, count);
  else if (simd::GetLevel() >= simd::ELevel::Sse2)
    MaskSse2(counts, count);
  else
    for (std::size_t i = 0; i < count; ++i)
      counts[i] &= kPtwCountMask;
}

bool ReadPtwCounts(IFile& file, uint16_t* counts, uint64_t count, bool mask)
{
  if (!mask)
    return file.ReadLargeBlock(counts, 2 * count);
  for (uint64_t done = 0; done < count;) {
    const uint64_t block = std::min(kBlockCounts, count - done);
    if (!file.ReadBytes(counts + done, static_cast<uint32_t>(2 * block)))
      return false;
    MaskPtwCounts(counts + done, static_cast<std::size_t>(block));
    done += block;
  }
  return true;
}

} // namespace qor::file
