/*
 * Reports the packed instruction level in force: the processor's own level, detected once on first
 * use, capped by a process-wide limit that may change between calls.
 */
#include "core/pixels/SimdLevel.h"

#include <atomic>

namespace qor::simd {

namespace {

std::atomic<int32_t> g_limit{static_cast<int32_t>(ELevel::Avx2)};
std::atomic<bool> g_bytePermutes{true};

} // namespace

ELevel GetSupportedLevel() noexcept
{
  static const ELevel supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? ELevel::Avx2 : ELevel::Sse2;
  }();
  return supported;
}

ELevel GetLevel() noexcept
{
  const int32_t limit = g_limit.load(std::memory_order_relaxed);
  const auto supported = static_cast<int32_t>(GetSupportedLevel());
  // The smaller code wins, so a limit of Sse2 (1) on an AVX2 processor (2) gives 1, and a limit
  // above the supported level changes nothing.
  return static_cast<ELevel>(limit < supported ? limit : supported);
}

void SetLevelLimit(ELevel limit) noexcept
{
  g_limit.store(static_cast<int32_t>(limit), std::memory_order_relaxed);
}

bool PermutesBytes() noexcept
{
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
  }();
  return supported && GetLevel() == ELevel::Avx2 && g_bytePermutes.load(std::memory_order_relaxed);
}

void SetBytePermutesAllowed(bool allowed) noexcept
{
  g_bytePermutes.store(allowed, std::memory_order_relaxed);
}

} // namespace qor::simd
