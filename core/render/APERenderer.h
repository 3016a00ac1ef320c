#pragma once

// The adaptive plateau equalisation (APE) stage of the frame renderer: the
// settings and tile tables of the 8 x 8 tile equalisation and its entry
// point, which turns a frame of any numeric element type but uint64 into
// one palette index per pixel (core/kernels/scale/ApeKernels.h gives the
// algorithm).
//
// The tables (64 tile histograms and tile maps for the bin count of the bit
// depth, about 20 MB at the default 16 bits) come with Allocate; the frame
// renderer allocates them at its first APE frame, so documents that never
// use APE do not carry them. A build without tables does nothing and
// reports false.
//
// One thread at a time uses an object; a build runs data-parallel inside.

#include "core/kernels/scale/ApeKernels.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qor::ir {

class CAPERenderer
{
public:
  CAPERenderer() = default;
  ~CAPERenderer() = default;
  CAPERenderer(const CAPERenderer&) = delete;
  CAPERenderer& operator=(const CAPERenderer&) = delete;

  // Sets the output level count to 256 and the bin count from the bit depth
  // (2^depth for 9 to 16, else 256), and allocates the tile tables, freeing
  // any it replaces. False, with no tables, when memory runs out.
  bool Allocate();
  // Frees the tables and the bin buffer (its recorded length stays).
  void Release();
  bool IsAllocated() const { return m_histograms != nullptr; }

  void SetPlateauValue(uint32_t plateau) { m_plateau = plateau; }
  uint32_t GetPlateauValue() const { return m_plateau; }
  // Takes effect at the next Allocate.
  void SetBitDepth(uint16_t depth) { m_bitDepth = depth; }
  uint16_t GetBitDepth() const { return m_bitDepth; }
  // Palette indexes the tables span, at most 256 (the output is 8-bit);
  // Allocate sets it back to 256.
  void SetOutputLevelCount(uint32_t count);
  uint32_t GetOutputLevelCount() const { return m_outputLevels; }
  // Right shift of each pixel before binning (integer frames up to 32 bits).
  void SetValueShift(uint16_t shift) { m_valueShift = shift; }
  uint16_t GetValueShift() const { return m_valueShift; }
  bool SetUseLog(bool useLog)
  {
    m_useLog = useLog;
    return useLog;
  }
  bool GetUseLog() const { return m_useLog; }
  // Bins per value unit for int64, float and double frames; ignored in the
  // logarithmic scale.
  void SetScaleFactor(float factor)
  {
    m_scaleFactor = factor;
    m_scaleFactorFixed = true;
  }
  void ClearScaleFactor() { m_scaleFactorFixed = false; }
  float GetScaleFactor() const { return m_scaleFactor; }
  bool IsScaleFactorFixed() const { return m_scaleFactorFixed; }
  // Set by Allocate; 0 before.
  uint32_t GetBinCount() const { return m_binCount; }
  uint32_t GetLargestBinIndex() const { return m_binCount == 0 ? 0 : m_binCount - 1; }
  uint32_t GetBinBufferLength() const { return m_binBufferLength; }

  // The entry point: the direct kernel for element types 0-5, the rescaled
  // one for 6, 8 and 9. keepLimits true takes lower and upper as the range;
  // false lets the frame's extremes replace them (direct kernels: only when
  // a level table is requested). levelTable (257 doubles) and
  // indexHistogram (258 counts, filled only with a level table) may be null.
  // False, with every output untouched, for another element type, without
  // tables, when the frame has more than kMaxStagePixels pixels or a pointer it
  // needs is null, and when the bin buffer cannot be allocated.
  bool BuildPaletteIndexes(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
                           const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, bool keepLimits,
                           double lower, double upper, double* levelTable, int32_t* indexHistogram);

  // The kernels behind it, for a frame of T (direct: int8 to uint32;
  // rescaled: int64, float, double), with the same checks.
  template <class T>
  bool BuildPaletteIndexesDirect(uint8_t* out, const T* frame, uint32_t width, uint32_t height,
                                 const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, bool keepLimits,
                                 double lower, double upper, double* levelTable, int32_t* indexHistogram);
  template <class T>
  bool BuildPaletteIndexesRescaled(uint8_t* out, const T* frame, uint32_t width, uint32_t height,
                                   const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                                   bool keepLimits, double lower, double upper, double* levelTable,
                                   int32_t* indexHistogram);

private:
  SApeTables Tables() const;

  std::unique_ptr<uint32_t[]> m_histograms;
  std::unique_ptr<uint64_t[]> m_occupiedBits;
  std::unique_ptr<uint8_t[]> m_maps;
  std::unique_ptr<uint16_t[]> m_binBuffer;
  uint32_t m_binBufferLength = 0;
  uint32_t m_plateau = 2;
  uint16_t m_bitDepth = 16;
  uint16_t m_valueShift = 0;
  uint32_t m_outputLevels = 256;
  uint32_t m_binCount = 0;
  bool m_useLog = false;
  float m_scaleFactor = 1.0f;
  bool m_scaleFactorFixed = false;
  CStageScratch m_scratch;
};

} // namespace qor::ir
