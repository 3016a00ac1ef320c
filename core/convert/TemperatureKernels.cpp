#include "core/convert/TemperatureKernels.h"

#include "core/convert/IndexedTemperatureEntry.h"
#include "core/pixels/ElementPairTable.h"

namespace qor::reduce {

// The members are defined by the units in indexedtemp/.
constinit const std::array<IndexedTemperatureKernel, 100> IndexedTemperatureKernels =
    MakeElementPairTable<IndexedTemperatureKernel>([]<class S, class D>() { return &ConvertTemperatureIndexed<S, D>; });

} // namespace qor::reduce
