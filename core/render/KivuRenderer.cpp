/*
 * Runs the KIVU kernels over a frame, choosing the kernel by element type. Render checks the call,
 * allocates what that kernel needs and keeps the tables, base layer and scratch for later frames
 * until Release frees them.
 */
#include "core/render/KivuRenderer.h"

#include "core/kernels/scale/KivuKernels.h"

#include <type_traits>

namespace qor::ir {

void CKivuRenderer::Release()
{
  m_tables.Release();
  m_base.Reset();
  m_scratch.Release();
}

void CKivuRenderer::SetSharpness(uint8_t sharpness)
{
  if (sharpness <= kMaxSharpness)
    m_sharpness = sharpness;
}

bool CKivuRenderer::Render(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
                           const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, double lo, double hi,
                           double* legend, int32_t* counts)
{
  const SScaleCall call{out, frame.data, width, height, &values, &valueIndexes, lo, hi, legend, counts, &m_scratch};
  // Allocate stands last, so a call refused by the other checks allocates no tables.
  if (!m_tables.IsSetUp() || !CanRunStage(call) || width > UINT16_MAX || height > UINT16_MAX ||
      !m_tables.Allocate())
    return false;
  bool rendered = false;
  VisitNumericElementType(frame.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>) {
      // A base layer of the same type and size is reused without a new allocation.
      if (!m_base.Matches(frame.type, width, height) && !m_base.Allocate(frame.type, width, height))
        return;
      T* base = m_base.GetDataAs<T>();
      if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        SPlateauTables tables = m_tables.View();
        RenderKivuDirect<T>(tables, call, base, m_sharpness);
      } else {
        // The rescaled kernel needs a bin per pixel; the view is taken after the sizing so that it
        // shows the sized buffer.
        if (!m_tables.SizeBinsOfPixel(width * height))
          return;
        SPlateauTables tables = m_tables.View();
        RenderKivuRescaled<T>(tables, call, base, m_sharpness);
      }
      rendered = true;
    }
  });
  return rendered;
}

} // namespace qor::ir
