#include "core/kernels/tableengine/TableEngineBody.h"

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

// The corrected-signal kernels of every pair of the type table.
namespace qor::reduce::tableengine {

#define QOR_INSTANTIATE(D, S) template struct TCountKernels<SCorrectedStage, D, S>;
QOR_TABLE_ENGINE_PAIRS(QOR_INSTANTIATE)
#undef QOR_INSTANTIATE

} // namespace qor::reduce::tableengine
