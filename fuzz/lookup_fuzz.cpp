// The lookup-table kernels through their typed entries, each family, with
// arbitrary element type codes, bounds, source elements and range bytes.
//
// Input: byte 0 family (bits 0-1), flags wanted (bit 2), packed level
// (bits 3-4); bytes 1 and 2 the source and destination type codes (signed);
// bytes 3-6 lo and hi (little-endian); byte 7 seeds the table values. The
// rest is split: the first half are source elements, then as many range
// bytes, then the index list (positions taken modulo the frame, which the
// callers guarantee).
//
// Checks: a code outside 0-9 is refused and nothing is written; otherwise
// every output element and flag equals the scalar model bit for bit, and
// nothing behind the outputs is touched. Tables hold exactly
// max(lo, hi) + 1 entries, so that a read beyond shows.

#include "core/kernels/lookup/LookupKernels.h"
#include "core/pixels/SimdLevel.h"
#include "core/tests/kernels/lookup/LookupReference.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;

uint64_t NextRandom(uint64_t& state)
{
  state += 0x9E3779B97F4A7C15ull;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Table values of every kind: counts, fractions, huge and negative values,
// NaN and infinities.
float TableValue(uint64_t& state)
{
  const uint64_t r = NextRandom(state);
  switch (r % 6) {
  case 0:
    return std::numeric_limits<float>::quiet_NaN();
  case 1:
    return float(int64_t(r >> 8) % 70000) * 0.75f;
  case 2: {
    float bits;
    const auto word = uint32_t(r >> 16);
    std::memcpy(&bits, &word, sizeof bits);
    return bits;
  }
  case 3:
    return float(int64_t(r)) * 4.0f;
  case 4:
    return -std::numeric_limits<float>::infinity();
  default:
    return float(r % 256) - 128.5f;
  }
}

struct STablePair
{
  std::vector<float> values;
  std::vector<uint8_t> flags;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 8)
    return 0;
  const int family = data[0] & 3;
  const bool withFlags = (data[0] & 4) != 0;
  simd::SetLevelLimit(simd::ELevel(std::min((data[0] >> 3) & 3, 2)));
  const auto srcType = EElementType(int8_t(data[1]));
  const auto dstType = EElementType(int8_t(data[2]));
  const uint16_t lo = uint16_t(data[3] | data[4] << 8);
  const uint16_t hi = uint16_t(data[5] | data[6] << 8);
  uint64_t seed = data[7];
  data += 8;
  size -= 8;

  std::size_t member = 0;
  const bool valid = GetLookupMember(srcType, dstType, member);
  const size_t srcSize = valid ? size_t(GetElementSize(srcType)) : 1;
  const size_t dstSize = valid ? size_t(GetElementSize(dstType)) : 1;
  const size_t frame = std::max<size_t>(1, size / 2 / srcSize);
  std::vector<unsigned char> src(frame * srcSize);
  std::memcpy(src.data(), data, std::min(src.size(), size));
  const size_t used = std::min(src.size(), size);
  std::vector<uint8_t> ranges(frame);
  std::memcpy(ranges.data(), data + used, std::min(frame, size - used));
  std::vector<uint32_t> list;
  for (size_t at = used + std::min(frame, size - used); at + 2 <= size; at += 2)
    list.push_back(uint32_t(data[at] | data[at + 1] << 8) % uint32_t(frame));

  // Four table pairs; range bytes 0, 1, 2 and 9 reach them, all others the
  // sentinel. Each table repeats a small random palette, copied in doubling
  // blocks, so that large tables stay cheap to fill.
  const size_t entries = size_t(std::max(lo, hi)) + 1;
  std::vector<STablePair> pairs(4);
  SRangeLuts luts;
  const uint8_t slots[4] = {0, 1, 2, 9};
  for (size_t t = 0; t < pairs.size(); ++t) {
    pairs[t].values.resize(entries);
    pairs[t].flags.resize(entries);
    for (size_t k = 0; k < std::min<size_t>(entries, 61); ++k) {
      pairs[t].values[k] = TableValue(seed);
      pairs[t].flags[k] = uint8_t(NextRandom(seed));
    }
    for (size_t filled = 61; filled < entries; filled *= 2) {
      const size_t n = std::min(filled, entries - filled);
      std::memcpy(pairs[t].values.data() + filled, pairs[t].values.data(), n * sizeof(float));
      std::memcpy(pairs[t].flags.data() + filled, pairs[t].flags.data(), n);
    }
    luts.Set(slots[t], pairs[t].values.data(), pairs[t].flags.data());
  }

  const bool gathered = family == 1 || family == 3;
  const bool ranged = family >= 2;
  const size_t count = gathered ? list.size() : frame;
  constexpr size_t kTail = 16;
  constexpr unsigned char kUntouched = 0xC3;
  std::vector<unsigned char> dst(count * dstSize + kTail, kUntouched);
  std::vector<unsigned char> expected = dst;
  std::vector<uint8_t> flags(count + kTail, kUntouched);
  std::vector<uint8_t> expectedFlags = flags;

  const TypedPointer source{src.data(), srcType};
  const TypedPointer destination{dst.data(), dstType};
  uint8_t* flagOut = withFlags ? flags.data() : nullptr;
  bool result = false;
  switch (family) {
  case 0:
    result = LookupFrame(source, destination, flagOut, uint32_t(count), pairs[0].values.data(), pairs[0].flags.data(),
                         lo, hi);
    break;
  case 1:
    result = LookupPixels(source, destination, flagOut, list.data(), uint32_t(count), pairs[0].values.data(),
                          pairs[0].flags.data(), lo, hi);
    break;
  case 2:
    result = LookupFrameRanged(source, ranges.data(), destination, flagOut, uint32_t(count), luts, lo, hi);
    break;
  default:
    result =
        LookupPixelsRanged(source, ranges.data(), destination, flagOut, list.data(), uint32_t(count), luts, lo, hi);
    break;
  }
  qor::fuzz::Check(result == valid);

  if (valid) {
    test::SRefCall call;
    call.srcType = srcType;
    call.dstType = dstType;
    call.src = src.data();
    call.rangeIndex = ranges.data();
    call.dst = expected.data();
    call.flags = withFlags ? expectedFlags.data() : nullptr;
    call.indexList = gathered ? list.data() : nullptr;
    call.count = int32_t(count);
    call.lo = lo;
    call.hi = hi;
    if (ranged) {
      call.valueLuts = &luts.values;
      call.flagLuts = &luts.flags;
    } else {
      call.valueLut = pairs[0].values.data();
      call.flagLut = pairs[0].flags.data();
    }
    test::RefLookup(call);
  }
  qor::fuzz::Check(dst == expected);
  qor::fuzz::Check(flags == expectedFlags);
  simd::SetLevelLimit(simd::ELevel::Avx2);
  return 0;
}
