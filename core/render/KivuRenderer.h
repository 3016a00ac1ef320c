#pragma once

// The KIVU stage of the frame renderer: plateau equalisation of an
// edge-preserving base layer with the frame's fine detail added back,
// amplified by the sharpness (core/kernels/scale/KivuKernels.h gives the
// algorithm).
//
// One thread at a time; the base-layer filter runs data-parallel inside.

#include "core/pixels/TypedImage.h"
#include "core/render/PERenderer.h"

#include <cstdint>
#include <vector>

namespace qor::ir {

class CKivuRenderer
{
public:
  static constexpr uint8_t kMaxSharpness = 7;

  CKivuRenderer() = default;
  CKivuRenderer(const CKivuRenderer&) = delete;
  CKivuRenderer& operator=(const CKivuRenderer&) = delete;

  bool SetUp() { return m_tables.SetUp(); }
  // Frees the tables, the per-pixel bins and the base layer.
  void Release();

  void SetPlateau(uint32_t plateau) { m_tables.plateau = plateau; }
  uint32_t GetPlateau() const { return m_tables.plateau; }
  // Values above 7 leave the sharpness unchanged.
  void SetSharpness(uint8_t sharpness);
  uint8_t GetSharpness() const { return m_sharpness; }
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

  // The base layer of the last frame (width x height values of its element
  // type); empty before the first.
  const TypedImageView& GetBaseLayer() const { return m_base.View(); }

  // The direct kernel for element types 0-5, the rescaled one for 6, 8, 9.
  // legend (257) and counts (258) may be null. False, with every output
  // untouched, for another element type, before SetUp, for a side of 65536
  // or more, a frame of more than kMaxStagePixels pixels, a null pointer the
  // frame needs, or when a buffer cannot be allocated.
  bool Render(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
              const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, double lo, double hi,
              double* legend, int32_t* counts);

private:
  CPlateauTables m_tables;
  uint8_t m_sharpness = 5;
  // Reallocated when the frame's element type or size changes.
  TypedImage m_base;
  CStageScratch m_scratch;
};

} // namespace qor::ir
