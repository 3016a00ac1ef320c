/*
 * Makes one pass over the counts: each block becomes table indices, then scaled signals in double,
 * which are stored as float and also fed to the Celsius stage, so the temperature never sees the
 * float rounding.
 */
#include "core/kernels/tableengine/TableEngineBody.h"

// The per-count kernel that gives both the scaled signal and the temperature
// (the families' instantiations live in scaled/, corrected/ and temperature/).
namespace qor::reduce {

void ComputeSignalAndTemperature(const COstrelEngine& engine, float* scaledSignal, float* temperature,
                                 const uint16_t* source, uint8_t* flags, uint32_t count)
{
  using namespace tableengine;
  if (count == 0)
    return;
  const size_t n = count;
  // A float is wider than a count, so even converting in place fails this test; overlapping arrays
  // then go pixel by pixel through the element loops.
  const bool blocks = FitsBlocks(scaledSignal, source, flags, n) && FitsBlocks(temperature, source, flags, n) &&
                      simd::Disjoint(scaledSignal, n * sizeof(float), temperature, n * sizeof(float));
  const simd::ELevel level = blocks ? simd::GetLevel() : simd::ELevel::None;
  const size_t block = blocks ? kBlock : 1;
  const auto loops = SLoops<float, uint16_t, SScaledStage, true>::For(level);
  // Without a flags array, the steps variant that writes no flag bytes is taken.
  const auto runSteps = flags != nullptr ? loops.steps : SLoops<float, uint16_t, SScaledStage, false>::For(level).steps;
  const SStepParams steps = SStepParams::Of(engine);
  const STableCelsiusStage celsius;
  const auto planck = celsius.ParamsOf(engine);

  alignas(64) double k[kBlock];
  alignas(64) double signal[kBlock];
  for (size_t begin = 0; begin < n; begin += block) {
    const size_t m = std::min(block, n - begin);
    loops.intake(source + begin, k, m);
    runSteps(steps, SScaledStage{}, {}, k, signal, flags != nullptr ? flags + begin : nullptr, m);
    loops.store(scaledSignal + begin, signal, m);
    // A signal that is zero, negative or NaN skips the logarithm and gives 0 K, stored as -273.15.
    for (size_t j = 0; j < m; ++j)
      simd::StoreElement<float>(temperature, begin + j,
                                static_cast<float>(CanonicalNaN<1>(celsius.Apply<1>(planck, signal[j]))));
  }
}

} // namespace qor::reduce
