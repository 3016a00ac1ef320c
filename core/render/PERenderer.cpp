/*
 * Equalises frames onto the palette indexes through the plateau kernels and owns the tables they
 * work in. SetUp only fixes the bin count; the first frame that passes the checks allocates the
 * tables, and later frames reuse them. A refusal comes before a kernel starts, so it leaves the
 * outputs as they were. The kernels get their pointers and settings in a view built anew for each
 * frame.
 */
#include "core/render/PERenderer.h"

#include <new>
#include <type_traits>

namespace qor::ir {

bool CPlateauTables::SetUp()
{
  // Allocate keeps whatever tables it finds, so those of an earlier bin count have to go first.
  Release();
  // Depth 12 gives 4096 bins; 8 or 17 gives 256. Each possible count is a multiple of 64, so the
  // occupied bits fill whole words.
  m_binCount = bitDepth >= 9 && bitDepth <= 16 ? 1u << bitDepth : 256u;
  m_setUp = true;
  return true;
}

bool CPlateauTables::Allocate()
{
  if (!m_setUp)
    return false;
  // The histogram stands for the whole set, because a partial failure below frees every table.
  if (m_histogram)
    return true;
  // The histogram and the occupied bits start at zero and the kernels leave them so.
  m_histogram.reset(new (std::nothrow) uint32_t[m_binCount]());
  m_occupiedBits.reset(new (std::nothrow) uint64_t[m_binCount / 64]());
  m_indexTable.reset(new (std::nothrow) uint8_t[m_binCount]);
  m_valueCounts.reset(new (std::nothrow) uint32_t[kValueSlots]());
  m_valueBits.reset(new (std::nothrow) uint64_t[kValueSlots / 64]());
  m_valueIndexes.reset(new (std::nothrow) uint8_t[kValueSlots]);
  if (!m_histogram || !m_occupiedBits || !m_indexTable || !m_valueCounts || !m_valueBits || !m_valueIndexes) {
    // Set up still: the next frame tries again.
    Release();
    m_setUp = true;
    return false;
  }
  return true;
}

void CPlateauTables::Release()
{
  m_histogram.reset();
  m_occupiedBits.reset();
  m_indexTable.reset();
  m_valueCounts.reset();
  m_valueBits.reset();
  m_valueIndexes.reset();
  m_binOfPixel.reset();
  m_binOfPixelCount = 0;
  m_setUp = false;
}

bool CPlateauTables::SizeBinsOfPixel(uint32_t n)
{
  if (m_binOfPixel && m_binOfPixelCount == n)
    return true;
  m_binOfPixel.reset();
  m_binOfPixelCount = 0;
  // One element for n = 0 keeps the pointer non-null, which the reuse test above relies on.
  m_binOfPixel.reset(new (std::nothrow) uint16_t[n == 0 ? 1 : n]);
  if (!m_binOfPixel)
    return false;
  m_binOfPixelCount = n;
  return true;
}

SPlateauTables CPlateauTables::View() const
{
  // The pointers are borrowed: they hold until Release, and binOfPixel only until SizeBinsOfPixel
  // reallocates.
  SPlateauTables t;
  t.histogram = m_histogram.get();
  t.occupiedBits = m_occupiedBits.get();
  t.indexTable = m_indexTable.get();
  t.binOfPixel = m_binOfPixel.get();
  t.valueCounts = m_valueCounts.get();
  t.valueBits = m_valueBits.get();
  t.valueIndexes = m_valueIndexes.get();
  t.plateau = plateau;
  t.outputLevels = 256;
  t.binCount = m_binCount;
  t.useLog = useLog;
  t.externalScale = externalScale;
  t.hasExternalScale = hasExternalScale;
  return t;
}

bool CPERenderer::Render(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
                         const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, double lo, double hi,
                         double* legend, int32_t* counts)
{
  const SScaleCall call{out, frame.data, width, height, &values, &valueIndexes, lo, hi, legend, counts, &m_scratch};
  if (!m_tables.IsSetUp() || !CanRunStage(call) || !m_tables.Allocate())
    return false;
  // Stays false for uint64_t, which neither branch takes, and when the per-pixel bins cannot be
  // had.
  bool rendered = false;
  VisitNumericElementType(frame.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
      SPlateauTables tables = m_tables.View();
      RenderPlateauDirect<T>(tables, call);
      rendered = true;
    } else if constexpr (!std::is_same_v<T, uint64_t>) {
      if (!m_tables.SizeBinsOfPixel(width * height))
        return;
      // Taken after the sizing, which may have replaced the array binOfPixel points to.
      SPlateauTables tables = m_tables.View();
      RenderPlateauRescaled<T>(tables, call);
      rendered = true;
    }
  });
  return rendered;
}

bool CPERenderer::RenderRawValues(uint8_t* out, const TypedPointer& frame, const SRawValueFrame& rawValues,
                                  uint32_t width, uint32_t height, const std::vector<float>& values,
                                  std::vector<uint8_t>& valueIndexes, double lo, double hi, double* legend,
                                  int32_t* counts)
{
  const SScaleCall call{out, frame.data, width, height, &values, &valueIndexes, lo, hi, legend, counts, &m_scratch};
  if (frame.type != EElementType::Flt32 || !m_tables.IsSetUp() || !CanRunStage(call) || !m_tables.Allocate())
    return false;
  // No per-pixel bins are sized on this path, so the view's binOfPixel may be null or sized for an
  // earlier frame.
  SPlateauTables tables = m_tables.View();
  RenderPlateauOfRawValues(tables, call, rawValues);
  return true;
}

} // namespace qor::ir
