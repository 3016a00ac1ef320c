/*
 * Turns frames into palette indexes by tile equalisation, leaving the pixel work to the APE
 * kernels and keeping the tables they need from one build to the next. Allocate has to succeed
 * first; after that a build checks its arguments, takes a snapshot of tables and settings through
 * Tables and runs one of two kernels. Integer frames up to 32 bits go to the direct kernel, int64
 * and floating-point frames to the rescaled one. The latter also needs a bin buffer with one entry
 * per pixel, which is made on demand and kept for later frames.
 */
#include "core/render/APERenderer.h"

#include <new>

namespace qor::ir {

bool CAPERenderer::Allocate()
{
  // Freeing first keeps old and new tables from being in memory together.
  Release();
  m_outputLevels = 256;
  // A depth of 14 gives 16384 bins, while 8 or 17 falls back to 256. The count is thus a multiple
  // of 64, so the division into 64-bit words below leaves no remainder.
  m_binCount = m_bitDepth >= 9 && m_bitDepth <= 16 ? 1u << m_bitDepth : 256u;
  const std::size_t entries = std::size_t(kApeTiles) * m_binCount;
  // The histograms and occupied bits start at zero and the kernels leave them so.
  m_histograms.reset(new (std::nothrow) uint32_t[entries]());
  // One bit per histogram entry: 64 tiles of 65536 bins take 65536 words.
  m_occupiedBits.reset(new (std::nothrow) uint64_t[entries / 64]());
  m_maps.reset(new (std::nothrow) uint8_t[entries + kApeMapPadding]());
  // All three or none: IsAllocated looks at the histograms alone, so a partial set must not
  // survive.
  if (!m_histograms || !m_occupiedBits || !m_maps) {
    Release();
    return false;
  }
  return true;
}

void CAPERenderer::Release()
{
  m_histograms.reset();
  m_occupiedBits.reset();
  m_maps.reset();
  m_binBuffer.reset();
  m_scratch.Release();
}

void CAPERenderer::SetOutputLevelCount(uint32_t count)
{
  // Zero is stored as given; Tables raises it to one for the build.
  m_outputLevels = count > 256 ? 256 : count;
}

// The pointers are borrowed and go stale at the next Allocate or Release, or when a rescaled build
// replaces the bin buffer, so each build takes a new snapshot.
SApeTables CAPERenderer::Tables() const
{
  SApeTables t;
  t.histograms = m_histograms.get();
  t.occupiedBits = m_occupiedBits.get();
  t.maps = m_maps.get();
  t.binBuffer = m_binBuffer.get();
  t.plateau = m_plateau;
  // Zero levels would leave no index to map to; one level maps everything to 0.
  t.outputLevels = m_outputLevels == 0 ? 1 : m_outputLevels;
  t.binCount = m_binCount;
  t.valueShift = m_valueShift;
  t.useLog = m_useLog;
  t.scaleFactor = m_scaleFactor;
  t.scaleFactorFixed = m_scaleFactorFixed;
  return t;
}

template <class T>
bool CAPERenderer::BuildPaletteIndexesDirect(uint8_t* out, const T* frame, uint32_t width, uint32_t height,
                                             const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                                             bool keepLimits, double lower, double upper, double* levelTable,
                                             int32_t* indexHistogram)
{
  const SScaleCall call{out,   frame, width,      height,         &values,   &valueIndexes,
                        lower, upper, levelTable, indexHistogram, &m_scratch};
  if (!IsAllocated() || !CanRunStage(call))
    return false;
  SApeTables tables = Tables();
  BuildApeIndexesDirect<T>(tables, call, keepLimits);
  return true;
}

template <class T>
bool CAPERenderer::BuildPaletteIndexesRescaled(uint8_t* out, const T* frame, uint32_t width, uint32_t height,
                                               const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                                               bool keepLimits, double lower, double upper, double* levelTable,
                                               int32_t* indexHistogram)
{
  const SScaleCall call{out,   frame, width,      height,         &values,   &valueIndexes,
                        lower, upper, levelTable, indexHistogram, &m_scratch};
  if (!IsAllocated() || !CanRunStage(call))
    return false;
  const uint32_t n = width * height;
  // Release drops the buffer but keeps its recorded length, so the pointer must be tested as well.
  // Only the product counts: a 480 x 640 frame reuses the 307200 entries of a 640 x 480 one.
  if (!m_binBuffer || m_binBufferLength != n) {
    m_binBuffer.reset();
    // The entries are not zeroed, and a reused buffer still holds those of an earlier frame.
    m_binBuffer.reset(new (std::nothrow) uint16_t[n == 0 ? 1 : n]);
    if (!m_binBuffer) {
      m_binBufferLength = 0;
      return false;
    }
    m_binBufferLength = n;
  }
  // Taken after the buffer is settled, because the snapshot copies its pointer.
  SApeTables tables = Tables();
  BuildApeIndexesRescaled<T>(tables, call, keepLimits);
  return true;
}

bool CAPERenderer::BuildPaletteIndexes(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
                                       const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                                       bool keepLimits, double lower, double upper, double* levelTable,
                                       int32_t* indexHistogram)
{
  // Stays false when neither branch below runs, as for uint64.
  bool built = false;
  VisitNumericElementType(frame.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    const T* data = static_cast<const T*>(frame.data);
    if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
      built = BuildPaletteIndexesDirect<T>(out, data, width, height, values, valueIndexes, keepLimits, lower, upper,
                                           levelTable, indexHistogram);
    else if constexpr (!std::is_same_v<T, uint64_t>)
      built = BuildPaletteIndexesRescaled<T>(out, data, width, height, values, valueIndexes, keepLimits, lower,
                                             upper, levelTable, indexHistogram);
  });
  return built;
}

// The template bodies are in this source file, so other files can link only to the instances
// listed here; a new element type needs its own line.
#define QOR_APE_DIRECT(T)                                                                                             \
  template bool CAPERenderer::BuildPaletteIndexesDirect<T>(uint8_t*, const T*, uint32_t, uint32_t,                   \
                                                           const std::vector<float>&, std::vector<uint8_t>&, bool,   \
                                                           double, double, double*, int32_t*);
QOR_APE_DIRECT(int8_t)
QOR_APE_DIRECT(uint8_t)
QOR_APE_DIRECT(int16_t)
QOR_APE_DIRECT(uint16_t)
QOR_APE_DIRECT(int32_t)
QOR_APE_DIRECT(uint32_t)
#undef QOR_APE_DIRECT
#define QOR_APE_RESCALED(T)                                                                                           \
  template bool CAPERenderer::BuildPaletteIndexesRescaled<T>(uint8_t*, const T*, uint32_t, uint32_t,                 \
                                                             const std::vector<float>&, std::vector<uint8_t>&, bool, \
                                                             double, double, double*, int32_t*);
QOR_APE_RESCALED(int64_t)
QOR_APE_RESCALED(float)
QOR_APE_RESCALED(double)
#undef QOR_APE_RESCALED

} // namespace qor::ir
