#pragma once

// The scale engines of the display scaler: each turns a packed image of
// 16-bit values into 256 display levels.
//
// Linear and PE (plateau equalisation) build one 65536-entry level table per
// frame and report the interval they cover as 257 boundaries in 16-bit
// units. KIVU plateau-equalises an edge-preserving low-pass "base" image and
// adds back the detail it removed, amplified. APE equalises each of 8 x 8
// tiles on its own and blends the levels of the nearest tile centres
// bilinearly.
//
// A locked engine keeps its tables: Prepare changes nothing (KIVU still
// follows the frame with its base image). The owner may write a locked
// engine's table and boundaries itself (a custom scale, BuildLutFromScale).
//
// Every table is owned by its engine and allocated once; the Linear table is
// rebuilt only when its stretch changes. The engines are
// used by one thread at a time; KIVU and APE split their work into parallel
// loops internally and return when the loops are done.

#include "core/palette/Palette.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::reduce {

inline constexpr uint32_t kDisplayLevels = 256;
inline constexpr uint32_t kScaleBoundaries = 257;
inline constexpr uint32_t kLevelTableSize = 65536;

// 32-bit colours of a palette: per level the bytes red, green, blue, 255 in
// memory order.
using SPaletteColors32 = std::array<uint32_t, kDisplayLevels>;
SPaletteColors32 MakePaletteColors32(const std::array<SRgb, kDisplayLevels>& table);
constexpr uint32_t MakeColor32(uint8_t byte0, uint8_t byte1, uint8_t byte2)
{
  return uint32_t(byte0) | (uint32_t(byte1) << 8) | (uint32_t(byte2) << 16) | 0xFF000000u;
}

// The level table of a custom scale given as 257 boundaries q: values below
// q[0] get level 0, values above q[255] level 255, and a value k between
// them the largest level j <= 254 with q[j] <= k. Boundaries that are not
// ascending are first made ascending by a running maximum: a boundary below
// an earlier one counts as that earlier one, so the levels of an
// out-of-order stretch are skipped and the table never falls as the value
// rises.
void BuildLutFromScale(const uint16_t* boundaries, uint8_t* lut);

// A 65536-bin histogram of 16-bit values kept zero outside the bins its
// last count occupied, with the three partial histograms a large count
// spreads repeated values over (zero between counts): a frame costs its
// pixels and its occupied span, not the whole table.
struct SLevelHistogram
{
  // Made, zero, by the first count that needs them: the partials by the
  // first large one, the chunk histograms by the first one counted in
  // parallel (kCountChunks tables).
  static constexpr uint32_t kCountChunks = 16;
  std::unique_ptr<uint32_t[]> bins;
  std::unique_ptr<uint32_t[]> partials;
  std::unique_ptr<uint32_t[]> chunks;
  uint32_t first = 0;
  uint32_t last = 0;
  bool any = false;
};

// The part the Linear, PE and KIVU engines share: the level table, the 257
// boundaries and the lock.
class CLutScaleEngine
{
public:
  CLutScaleEngine();
  CLutScaleEngine(const CLutScaleEngine&) = delete;
  CLutScaleEngine& operator=(const CLutScaleEngine&) = delete;

  // Level 0 everywhere until the first Prepare.
  const uint8_t* GetLut() const { return m_lut.get(); }
  // Writing through it makes the engine rebuild its table at the next
  // Prepare whatever its inputs.
  uint8_t* GetLut()
  {
    m_lutKeyValid = false;
    return m_lut.get();
  }
  // Entry 0 the low limit, entry 256 the high limit.
  const uint16_t* GetScaleValues() const { return m_scaleValues.data(); }
  uint16_t* GetScaleValues() { return m_scaleValues.data(); }
  bool GetLocked() const { return m_locked; }
  void SetLocked(bool locked) { m_locked = locked; }

  // level = lut[v] for each packed source value; the output rows step by
  // outStride bytes (RenderIndexes, RenderRgb) or are packed (MapIndexes,
  // RenderColors32).
  void RenderIndexes(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                     uint8_t* out) const;
  uint32_t MapIndexes(const uint16_t* values, uint32_t count, uint8_t* out) const;
  void RenderRgb(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride, uint8_t* out,
                 const SRgb* palette) const;
  void RenderColors32(const uint16_t* values, uint32_t count, uint32_t* out, const uint32_t* palette32) const;
  // The same for a frame whose output rows step by outStride bytes (no
  // alignment needed).
  void RenderColors32(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride, uint8_t* out,
                      const uint32_t* palette32) const;

protected:
  std::unique_ptr<uint8_t[]> m_lut;
  std::array<uint16_t, kScaleBoundaries> m_scaleValues{};
  bool m_locked = false;
  // The inputs the table was last built from, where an engine keeps it
  // across frames (Linear: the stretch).
  bool m_lutKeyValid = false;
  uint32_t m_lutKeyLow = 0;
  uint32_t m_lutKeyHigh = 0;
};

// A stretch of [low, high] over the levels: the limits given, or found in
// the frame's histogram with `ignore` pixels left out at each end.
class CLinearScaleEngine : public CLutScaleEngine
{
public:
  CLinearScaleEngine();

  int32_t GetIgnore() const { return m_ignore; }
  void SetIgnore(int32_t ignore) { m_ignore = ignore; }

  void Prepare(const uint16_t* values, uint32_t width, uint32_t height, bool rangeGiven, uint16_t lo, uint16_t hi);

private:
  SLevelHistogram m_histogram;
  int32_t m_ignore = 0;
};

// Plateau equalisation: levels spread by the histogram of the values clamped
// into [lo, hi], no value counting for more than `plateau` pixels.
class CPeScaleEngine : public CLutScaleEngine
{
public:
  CPeScaleEngine();

  uint32_t GetPlateau() const { return m_plateau; }
  void SetPlateau(uint32_t plateau) { m_plateau = plateau; }

  void Prepare(const uint16_t* values, uint32_t width, uint32_t height, uint16_t lo, uint16_t hi);

protected:
  // The PE steps on `count` packed values (the lock not looked at).
  void Equalise(const uint16_t* values, std::size_t count, uint16_t lo, uint16_t hi);

  SLevelHistogram m_histogram;
  // The clamped values of a small frame over a wide span, sorted: their runs
  // give the table without visiting 65536 empty bins.
  std::vector<uint16_t> m_sorted;
  uint32_t m_plateau = 2;
};

// KIVU: PE on the base image, then level = a + trunc((a - d) x sharpness / 2)
// with a = lut[v], d = lut[base], limited to 0..255 (below 1 gives 0).
class CKivuScaleEngine : public CPeScaleEngine
{
public:
  CKivuScaleEngine() = default;

  uint8_t GetSharpness() const { return m_sharpness; }
  void SetSharpness(uint8_t sharpness) { m_sharpness = sharpness; }
  // The base image of the last Prepare, packed, width x height values.
  const uint16_t* GetBase() const { return m_base.data(); }
  uint32_t GetBaseWidth() const { return m_baseWidth; }
  uint32_t GetBaseHeight() const { return m_baseHeight; }

  void Prepare(const uint16_t* values, uint32_t width, uint32_t height, uint16_t lo, uint16_t hi);

  // The edge-preserving box filter along rows, then along columns: each
  // value becomes the truncated mean of the window values (2 x halfWidth + 1
  // wide, clipped at the borders, halfWidth at most 8) that differ from the
  // unfiltered centre by less than threshold, 0 when none does. The column
  // pass averages row-pass values only. Images narrower or lower than the
  // window are copied unfiltered. dst and src are packed and must not
  // overlap.
  static void FilterBase(uint16_t* dst, const uint16_t* src, uint32_t width, uint32_t height, uint32_t threshold,
                         uint32_t halfWidth);

  // Levels of source values paired with the base image of the last Prepare
  // (same size, same packing); the caller checks the size.
  void RenderIndexes(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                     uint8_t* out) const;
  uint32_t MapIndexes(const uint16_t* values, uint32_t count, uint8_t* out) const;
  void RenderRgb(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride, uint8_t* out,
                 const SRgb* palette) const;
  void RenderColors32(const uint16_t* values, uint32_t count, uint32_t* out, const uint32_t* palette32) const;
  void RenderColors32(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride, uint8_t* out,
                      const uint32_t* palette32) const;

  // One KIVU level (the rule above).
  static uint8_t Level(uint8_t a, uint8_t d, uint8_t sharpness);

private:
  std::vector<uint16_t> m_base;
  uint32_t m_baseWidth = 0;
  uint32_t m_baseHeight = 0;
  uint8_t m_sharpness = 5;
};

// APE: one plateau-equalised table per tile of an 8 x 8 grid, each pixel's
// level blended bilinearly (single precision, truncated) from the tables of
// the nearest tile centres. Frames narrower or lower than 8 pixels have no
// tiles: Prepare and the render calls refuse them (false), and the display
// scaler takes PE for them. The tables read level 0 until the first
// Prepare.
class CApeScaleEngine
{
public:
  static constexpr uint32_t kTilesPerSide = 8;
  static constexpr uint32_t kTiles = kTilesPerSide * kTilesPerSide;

  CApeScaleEngine();
  CApeScaleEngine(const CApeScaleEngine&) = delete;
  CApeScaleEngine& operator=(const CApeScaleEngine&) = delete;

  uint32_t GetPlateau() const { return m_plateau; }
  void SetPlateau(uint32_t plateau) { m_plateau = plateau; }
  bool GetLocked() const { return m_locked; }
  void SetLocked(bool locked) { m_locked = locked; }
  static bool HasTiles(uint32_t width, uint32_t height) { return width >= 8 && height >= 8; }
  // Table of tile ty x 8 + tx.
  const uint8_t* GetTileLut(uint32_t tile) const;

  bool Prepare(const uint16_t* values, uint32_t width, uint32_t height, uint16_t lo, uint16_t hi);

  // Output row r starts outStride bytes after row r - 1.
  bool RenderIndexes(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                     uint8_t* out) const;
  bool RenderRgb(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride, uint8_t* out,
                 const SRgb* palette) const;
  bool RenderColors32(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride, uint8_t* out,
                      const uint32_t* palette32) const;

  // The level of one pixel (row r, column i, value v) of a frame with tiles.
  uint8_t Level(uint32_t width, uint32_t height, uint32_t r, uint32_t i, uint16_t v) const;

private:
  template <class Write>
  bool RenderRows(const uint16_t* values, uint32_t width, uint32_t height, Write&& write) const;

  // 64 tables of 65536 levels, allocated on the first use.
  mutable std::unique_ptr<uint8_t[]> m_luts;
  uint32_t m_plateau = 2;
  bool m_locked = false;
  uint8_t* Luts() const;
};

} // namespace qor::reduce
