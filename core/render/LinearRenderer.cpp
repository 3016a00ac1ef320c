/*
 * Maps a frame linearly between two limits, passing the kernel the numbers of high and low values
 * to ignore. One mutex covers these counts and their lists, and Render holds it while the kernel
 * runs, so a setter waits instead of resizing a list in use.
 */
#include "core/render/LinearRenderer.h"

#include "core/kernels/scale/LinearKernels.h"

#include <algorithm>
#include <type_traits>

namespace qor::ir {

namespace {

int32_t LimitIgnore(int32_t count)
{
  return std::clamp(count, 0, CLinearRenderer::kMaxIgnore);
}

} // namespace

// Callers hold m_mutex. Eight bytes fit the widest element type, so one allocation serves all
// types. The extra entry keeps both lists non-null when only one count is set: 10 and 0 give 88
// and 8 bytes.
void CLinearRenderer::SizeLists()
{
  if (m_ignoreHigh == 0 && m_ignoreLow == 0) {
    m_highest.reset();
    m_lowest.reset();
    return;
  }
  m_highest.reset(new unsigned char[std::size_t(m_ignoreHigh + 1) * 8]);
  m_lowest.reset(new unsigned char[std::size_t(m_ignoreLow + 1) * 8]);
}

void CLinearRenderer::Init(int32_t high, int32_t low)
{
  const std::lock_guard lock(m_mutex);
  m_ignoreHigh = LimitIgnore(high);
  m_ignoreLow = LimitIgnore(low);
  SizeLists();
}

void CLinearRenderer::SetIgnore(int32_t& field, int32_t count)
{
  const std::lock_guard lock(m_mutex);
  // Compared after clamping, so a count above the limit does not reallocate when the limit is
  // already stored.
  if (LimitIgnore(count) == field)
    return;
  field = LimitIgnore(count);
  SizeLists();
}

void CLinearRenderer::SetIgnoreHigh(int32_t count)
{
  SetIgnore(m_ignoreHigh, count);
}

void CLinearRenderer::SetIgnoreLow(int32_t count)
{
  SetIgnore(m_ignoreLow, count);
}

int32_t CLinearRenderer::GetIgnoreHigh() const
{
  const std::lock_guard lock(m_mutex);
  return m_ignoreHigh;
}

int32_t CLinearRenderer::GetIgnoreLow() const
{
  const std::lock_guard lock(m_mutex);
  return m_ignoreLow;
}

void CLinearRenderer::ReleaseBuffers()
{
  const std::lock_guard lock(m_mutex);
  m_highest.reset();
  m_lowest.reset();
}

bool CLinearRenderer::Render(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
                             const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, double lo,
                             double hi, double* legend, int32_t* counts)
{
  const SScaleCall call{out, frame.data, width, height, &values, &valueIndexes, lo, hi, legend, counts};
  if (!CanRunStage(call))
    return false;
  const std::lock_guard lock(m_mutex);
  // ReleaseBuffers drops the lists but keeps the counts, so the lists are made again here.
  if ((m_ignoreHigh != 0 || m_ignoreLow != 0) && (!m_highest || !m_lowest))
    SizeLists();
  bool rendered = false;
  VisitNumericElementType(frame.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>) {
      RenderLinear<T>(call, m_ignoreHigh, m_ignoreLow, reinterpret_cast<T*>(m_highest.get()),
                      reinterpret_cast<T*>(m_lowest.get()), m_useLog);
      rendered = true;
    }
  });
  return rendered;
}

} // namespace qor::ir
