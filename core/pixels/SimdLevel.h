#pragma once

// Which packed (SIMD) instruction set the pixel kernels use. The kernels are
// built for baseline x86-64 (SSE2) and, chosen at run time, for AVX2; both
// give exactly the results of the element loop. The level can be capped for
// the whole process, so that tests exercise every path on any machine and
// benchmarks can compare them.

#include <cstdint>

namespace qor::simd {

enum class ELevel : int32_t
{
  None = 0, // element loops only
  Sse2 = 1,
  Avx2 = 2,
};

// The best level this processor offers.
ELevel GetSupportedLevel() noexcept;
// The level kernels use now: the supported level, capped by SetLevelLimit.
ELevel GetLevel() noexcept;
// Caps the level for every later kernel call (Avx2 removes the cap).
void SetLevelLimit(ELevel limit) noexcept;

// Whether kernels may look bytes up in tables of up to 256 bytes held in
// vector registers (AVX-512 with VBMI's two-register byte permutes): where
// the processor has them, the level is not capped below AVX2 and they are
// not turned off (so that tests exercise the AVX2 forms on such a machine).
bool PermutesBytes() noexcept;
void SetBytePermutesAllowed(bool allowed) noexcept;

} // namespace qor::simd
