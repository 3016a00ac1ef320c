#include "core/convert/OstrelEngine.h"

#include "core/kernels/tableengine/TableEngineKernels.h"

namespace qor::reduce {

void COstrelEngine::FillTables() noexcept
{
  flagTable.fill(0);
  ComputeSignalAndTemperature(*this, signalTable.data(), temperatureTable.data(), countTable.data(), flagTable.data(),
                              static_cast<uint32_t>(kOstrelTableSize));
  const auto& c = signalToRadiance;
  for (size_t i = 0; i < kOstrelTableSize; ++i) {
    const double signal = signalTable[i];
    correctedSignalTable[i] = static_cast<float>(ApplyOutputCorrection(signal, c[0], c[1], c[2]));
  }
}

} // namespace qor::reduce
