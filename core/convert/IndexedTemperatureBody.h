#pragma once

// The indexed temperature kernels' template, for their sources only: the
// units in indexedtemp/ instantiate ConvertTemperatureIndexed
// (IndexedTemperatureEntry.h), one source type each, so that the hundred
// pairs compile in parallel.

#include "core/convert/IndexedTemperatureEntry.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/TempFormula.h"

namespace qor::reduce {

namespace indexedtemp {

template <class S, class D>
void GatherLoop(const S* src, D* dst, const uint32_t* pixelIndices, size_t count)
{
  for (size_t k = 0; k < count; ++k)
    dst[k] = ConvertElement<D>(src[pixelIndices[k]]);
}

template <ETempFormula F, class S, class D>
void ScaleLoop(const S* src, D* dst, const uint32_t* pixelIndices, size_t count)
{
  for (size_t k = 0; k < count; ++k) {
    const S changed = ConvertElement<S>(ApplyTempFormula<F>(ConvertElement<double>(src[pixelIndices[k]])));
    dst[k] = ConvertElement<D>(changed);
  }
}

} // namespace indexedtemp

template <class S, class D>
void ConvertTemperatureIndexed(const void* src, void* dst, const uint32_t* pixelIndices, uint32_t count, ETempType from,
                               ETempType to)
{
  const auto* s = static_cast<const S*>(src);
  auto* d = static_cast<D*>(dst);
  const bool changed = VisitTempFormula(from, to, [&](auto formula) {
    indexedtemp::ScaleLoop<decltype(formula)::value>(s, d, pixelIndices, size_t(count));
  });
  if (!changed)
    indexedtemp::GatherLoop(s, d, pixelIndices, size_t(count));
}

} // namespace qor::reduce
