#pragma once

// The linear scale's kernel (core/render/LinearRenderer.h): values mapped
// linearly, or logarithmically, from the range [L, H] onto the 256 palette
// indexes. L and H are the range clamped to the element type; with ignore
// counts the range first narrows to the (ignoreHigh + 1)-th largest and the
// (ignoreLow + 1)-th smallest pixel value inside it (an end keeps its value
// when fewer pixels lie inside than its count + 1).
//
// Level of a value v: trunc((v - L) / (H - L) x 255) in single precision
// (double for double frames; differences of integers formed exactly), or
// trunc((ln v - ln L) x 255 / (ln H - ln L)) with ln v in double. A zero
// span is one level: values at or below it take index 0, values above it
// 255. Indexes are the levels limited to 0..255 (NaN gives 0); the counts
// take level + 1 limited to 0..257. The legend runs linearly from L to H.
//
// The passes run on the calling thread.

#include "core/kernels/scale/ScaleCall.h"

#include <cstdint>

namespace qor::ir {

// highest and lowest hold ignoreHigh + 1 and ignoreLow + 1 values of T
// (working lists, overwritten); both counts are 0 to 100.
template <class T>
void RenderLinear(const SScaleCall& call, int32_t ignoreHigh, int32_t ignoreLow, T* highest, T* lowest, bool useLog);

} // namespace qor::ir
