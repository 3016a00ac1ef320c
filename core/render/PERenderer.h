#pragma once

// The plateau equalisation (PE) stage of the frame renderer: histogram
// equalisation whose bins add at most the plateau value, over the 65536
// bins of the bit depth 16 (core/kernels/scale/PlateauKernels.h gives the
// algorithm). CPlateauTables is the table set PE and KIVU each own.
//
// One thread at a time; the stage runs on the calling thread.

#include "core/kernels/scale/PlateauKernels.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qor::ir {

// The histogram, the index table and the per-pixel bins of a plateau stage,
// with its settings.
class CPlateauTables
{
public:
  CPlateauTables() = default;
  CPlateauTables(const CPlateauTables&) = delete;
  CPlateauTables& operator=(const CPlateauTables&) = delete;

  // 256 output levels and the bin count of the bit depth (2^depth for 9 to
  // 16, else 256), freeing any tables it replaces. The tables themselves
  // (some 650 KB, most of it zeroed) come with the first frame, through
  // Allocate: a renderer that never equalises a frame never pays for them.
  bool SetUp();
  // The tables of the bin count SetUp fixed, allocated once; false, with no
  // tables, before SetUp or when memory runs out.
  bool Allocate();
  // Frees every table and the per-pixel bins; harmless twice.
  void Release();
  bool IsSetUp() const { return m_setUp; }
  // The per-pixel bins sized for n pixels (reallocated when n changes);
  // false when memory runs out.
  bool SizeBinsOfPixel(uint32_t n);

  uint32_t plateau = 2;
  uint16_t bitDepth = 16;
  bool useLog = false;
  float externalScale = 1.0f;
  bool hasExternalScale = false;

  uint32_t GetBinCount() const { return m_binCount; }
  // The kernels' view of the tables and settings.
  SPlateauTables View() const;

private:
  std::unique_ptr<uint32_t[]> m_histogram;
  std::unique_ptr<uint64_t[]> m_occupiedBits;
  std::unique_ptr<uint8_t[]> m_indexTable;
  std::unique_ptr<uint16_t[]> m_binOfPixel;
  // A count, an occupied bit and an index per value of the 8- and 16-bit types.
  static constexpr std::size_t kValueSlots = 65536;
  std::unique_ptr<uint32_t[]> m_valueCounts;
  std::unique_ptr<uint64_t[]> m_valueBits;
  std::unique_ptr<uint8_t[]> m_valueIndexes;
  uint32_t m_binOfPixelCount = 0;
  uint32_t m_binCount = 0;
  bool m_setUp = false;
};

class CPERenderer
{
public:
  CPERenderer() = default;
  CPERenderer(const CPERenderer&) = delete;
  CPERenderer& operator=(const CPERenderer&) = delete;

  bool SetUp() { return m_tables.SetUp(); }
  void Release()
  {
    m_tables.Release();
    m_scratch.Release();
  }

  void SetPlateau(uint32_t plateau) { m_tables.plateau = plateau; }
  uint32_t GetPlateau() const { return m_tables.plateau; }
  void SetUseLog(bool useLog) { m_tables.useLog = useLog; }
  bool GetUseLog() const { return m_tables.useLog; }
  void SetExternalScale(float scale)
  {
    m_tables.externalScale = scale;
    m_tables.hasExternalScale = true;
  }
  void ClearExternalScale() { m_tables.hasExternalScale = false; }
  bool HasExternalScale() const { return m_tables.hasExternalScale; }
  float GetExternalScale() const { return m_tables.externalScale; }
  uint32_t GetBinCount() const { return m_tables.GetBinCount(); }

  // The direct kernel for element types 0-5, the rescaled one for 6, 8, 9.
  // legend (257) and counts (258) may be null. False, with every output
  // untouched, for another element type, before SetUp, for a frame of more
  // than kMaxStagePixels pixels or a null pointer the frame needs.
  bool Render(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
              const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, double lo, double hi,
              double* legend, int32_t* counts);

  // Render of a float frame given by the raw values it was converted from
  // (core/kernels/scale/PlateauKernels.h, RenderPlateauOfRawValues): the
  // same outputs, under the same refusals.
  bool RenderRawValues(uint8_t* out, const TypedPointer& frame, const SRawValueFrame& rawValues, uint32_t width,
                       uint32_t height, const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                       double lo, double hi, double* legend, int32_t* counts);

  // After RenderRawValues: the index of every present raw value.
  const uint8_t* GetRawValueIndexes() const { return m_tables.View().valueIndexes; }

private:
  CPlateauTables m_tables;
  CStageScratch m_scratch;
};

} // namespace qor::ir
