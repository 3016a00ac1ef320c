// What the frame renderer makes of fixed generated frames, held as hashes:
// every speed-up of its stages must leave each result byte for byte as it
// was. A row covers one scale mode and one element type; its hash covers,
// for several frames (odd sizes, a frame of one tile, a frame too small
// for the base filter) and settings (plateau, sharpness, logarithmic bins,
// manual range), the index image, the scale table, the counts, the status
// bytes, the 1024-class histogram with its values and indexes, the range
// and, for KIVU, the base layer. Each frame is rendered once on a fresh
// renderer and once after another frame of the same size, so whatever the
// stages keep between frames is in use; both must agree.

#include "core/pixels/SimdLevel.h"
#include "core/render/FrameBuffers.h"
#include "core/render/FrameRenderer.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"

#include "core/tests/render/PictureHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace qor::ir {
namespace {

using qor::test::Fnv1a;
using qor::test::HashOf;

// The span of the scene in each element type: [base, base + span].
template <class T>
void SceneRange(double& base, double& span)
{
  if constexpr (std::is_same_v<T, int8_t>) {
    base = -110.0;
    span = 220.0;
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    base = 8.0;
    span = 240.0;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    base = -20000.0;
    span = 45000.0;
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    base = 1000.0;
    span = 40000.0;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    base = -300000.0;
    span = 2000000.0;
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    base = 70000.0;
    span = 3000000.0;
  } else if constexpr (std::is_same_v<T, int64_t>) {
    base = -4.0e9;
    span = 9.0e9;
  } else {
    base = -20.0;
    span = 370.0;
  }
}

// A slope, a hot disc, a cold stripe every 50 columns and noise from a
// fixed LCG; for the floating types a NaN and an infinity here and there.
template <class T>
std::vector<T> Scene(uint32_t width, uint32_t height, uint32_t seed)
{
  double base = 0.0, span = 0.0;
  SceneRange<T>(base, span);
  std::vector<T> v(size_t(width) * height);
  uint32_t state = width * 7919u + height + seed * 104729u;
  for (uint32_t r = 0; r < height; ++r)
    for (uint32_t c = 0; c < width; ++c) {
      state = state * 1664525u + 1013904223u;
      double u = 0.15 + 0.5 * c / width + 0.15 * r / height + 0.05 * double(state >> 8) / double(1u << 24);
      const double dx = double(c) - width * 0.6;
      const double dy = double(r) - height * 0.4;
      if (dx * dx + dy * dy < double(width) * width / 25.0)
        u += 0.3;
      if (c % 50 < 3)
        u = 0.02 * double(state >> 24) / 256.0;
      const double value = base + span * std::min(u, 1.0);
      T& out = v[size_t(r) * width + c];
      if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(value);
        if (state % 997 == 0)
          out = std::numeric_limits<T>::quiet_NaN();
        else if (state % 1499 == 0)
          out = std::numeric_limits<T>::infinity();
      } else {
        out = static_cast<T>(std::llround(value));
      }
    }
  return v;
}

struct SSettings
{
  uint32_t width;
  uint32_t height;
  uint32_t plateau;
  uint8_t sharpness;
  bool useLog;
  bool manual;
};

// clang-format off
const SSettings kSettings[] = {
  {37, 23, 2, 5, false, false},
  {333, 211, 40, 7, false, false},
  {641, 97, 2, 0, false, true},
  {129, 67, 1000, 3, true, false},
  {7, 9, 2, 5, false, false},
  {8, 8, 2, 5, true, false},
};
// clang-format on

// The document's frame of element type T and the renderer over it.
template <class T>
struct SDocument
{
  SFrameBuffers fb;
  reduce::CRoiList rois;
  SSegmentationRanges segmentation;
  CFrameRenderer renderer{&fb, &rois, &segmentation};
  std::vector<T> frame;

  SDocument(const SSettings& s, int32_t mode)
  {
    EXPECT_TRUE(fb.Resize(uint16_t(s.width), uint16_t(s.height), EElementType::UInt16, FrameStreamSingleRange));
    // The floating types as temperatures (a power-of-ten bin factor), the
    // integers as counts (16-bit raw frames take the factor 1).
    fb.unit = std::is_floating_point_v<T> ? UnitTemperatureFactory : UnitCounts;
    fb.tempType = ETempType::Celsius;
    rois.SetImageSize(uint16_t(s.width), uint16_t(s.height));
    renderer.SetScaleMode(mode);
    renderer.GetPEStage().SetPlateau(s.plateau);
    renderer.GetKivuStage().SetPlateau(s.plateau);
    renderer.GetKivuStage().SetSharpness(s.sharpness);
    renderer.GetAPEStage().SetPlateauValue(s.plateau);
    renderer.SetUseLog(s.useLog);
    if (s.manual) {
      double base = 0.0, span = 0.0;
      SceneRange<T>(base, span);
      renderer.SetLevelAndSpanMode(int32_t(ELevelAndSpan::Manual));
      renderer.SetManualMinimum(base + 0.3 * span);
      renderer.SetManualMaximum(base + 0.7 * span);
    }
    TScaleTable table;
    double base = 0.0, span = 0.0;
    SceneRange<T>(base, span);
    for (uint32_t k = 0; k < kScaleTableSize; ++k)
      table[k] = base + span * (0.1 + 0.8 * std::pow(k / 256.0, 1.5));
    renderer.SetScaleTable(table);
  }

  // The frame of the seed in the block, measured as the ROI stage would.
  void Load(uint32_t seed)
  {
    frame = Scene<T>(fb.width, fb.height, seed);
    const uint64_t stride = uint64_t(fb.width) * sizeof(T);
    const TypedImageView view{kElementTypeOf<T>, frame.data(), fb.width, fb.height, 1, stride,
                              stride * fb.height};
    fb.convertedFrame = view;
    fb.filteredFrame = view;
    fb.valueImage = view;
    auto* flags = static_cast<uint8_t*>(fb.pixelFlags.data);
    for (uint32_t i = 0; i < fb.pixelCount; ++i)
      flags[i] = uint8_t((i * 2654435761u >> 28) & 0x13);
    for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
      reduce::SRoiPtr roi = rois.GetRoi(i);
      roi->stats = reduce::CStats{};
      reduce::ComputeImageStats(roi->stats, fb.filteredFrame, roi->GetMaskView(), fb.pixelFlags);
    }
  }

  uint64_t Hash(uint64_t hash) const
  {
    hash = HashOf(hash, renderer.GetIndexImage());
    hash = HashOf(hash, renderer.GetCurrentScaleTable());
    hash = HashOf(hash, renderer.GetScaleCounts());
    hash = HashOf(hash, renderer.GetScaleStatus());
    hash = HashOf(hash, renderer.GetHistogramCounts());
    hash = HashOf(hash, renderer.GetHistogramValues());
    hash = HashOf(hash, renderer.GetHistogramColors());
    const double range[2] = {renderer.GetLevelAndSpanMin(), renderer.GetLevelAndSpanMax()};
    hash = Fnv1a(hash, range, sizeof(range));
    const TypedImageView& base = const_cast<CFrameRenderer&>(renderer).GetKivuStage().GetBaseLayer();
    if (renderer.GetScaleMode() == int32_t(EScaleMode::KIVU) && base.data)
      hash = Fnv1a(hash, base.data, base.byteSize);
    return hash;
  }
};

// Locked: the scale of frame 1 locked, then frame 2 (or frames 3 and 2)
// mapped through it; the other modes render frame 2 (after frame 3).
constexpr int32_t kLocked = -2;

template <class T>
uint64_t RowHash(int32_t mode)
{
  uint64_t hash = qor::test::kFnvOffset;
  for (const SSettings& s : kSettings) {
    uint64_t first = 0;
    for (const bool warm : {false, true}) {
      SDocument<T> d(s, mode == kLocked ? int32_t(EScaleMode::PE) : mode);
      if (mode == kLocked) {
        d.Load(1);
        d.renderer.Render();
        d.renderer.SetLockScale(true);
      }
      if (warm) {
        d.Load(3);
        d.renderer.Render();
      }
      d.Load(2);
      d.renderer.Render();
      const uint64_t h = d.Hash(hash);
      if (!warm)
        first = h;
      else
        EXPECT_EQ(h, first) << s.width << "x" << s.height << " after another frame";
    }
    hash = first;
  }
  return hash;
}

struct SRow
{
  int32_t mode;
  EElementType type;
  uint64_t hash;
};

constexpr int32_t kPE = int32_t(EScaleMode::PE);
constexpr int32_t kLinear = int32_t(EScaleMode::Linear);
constexpr int32_t kCustom = int32_t(EScaleMode::Custom);
constexpr int32_t kKivu = int32_t(EScaleMode::KIVU);
constexpr int32_t kApe = int32_t(EScaleMode::APE);

using E = EElementType;

// clang-format off
const SRow kRows[] = {
  {kPE, E::Int8, 0x979a6161e5ba9323ull}, {kPE, E::UInt8, 0xc440ba593beb7d66ull}, {kPE, E::Int16, 0xa89fb90eb6511de0ull},
  {kPE, E::UInt16, 0xdf885430a44b6744ull}, {kPE, E::Int32, 0x75781041a0d2043full}, {kPE, E::UInt32, 0xea4be3fba2d183acull},
  {kPE, E::Int64, 0x25ce8a34d7fe6c5bull}, {kPE, E::Flt32, 0x6cd7bc4625a3ef32ull}, {kPE, E::Flt64, 0x23dfb2770e698590ull},
  {kLinear, E::Int8, 0xe0cf7af6b840a295ull}, {kLinear, E::UInt8, 0x7d880d7b26b7fb9eull}, {kLinear, E::Int16, 0x9819ef190e97b2a7ull},
  {kLinear, E::UInt16, 0x1bbacbdecea3f024ull}, {kLinear, E::Int32, 0xb9b881b0970428bdull}, {kLinear, E::UInt32, 0x66e842751dd7b1c0ull},
  {kLinear, E::Int64, 0x3b23539628ee00f8ull}, {kLinear, E::Flt32, 0xbc54fbb62ed50884ull}, {kLinear, E::Flt64, 0x3a2c527cd9a64f01ull},
  {kCustom, E::Int8, 0xd431c41516fe6073ull}, {kCustom, E::UInt8, 0x9e0ae0702da167c5ull}, {kCustom, E::Int16, 0x713f9bca3570b011ull},
  {kCustom, E::UInt16, 0x78a7d827c03c6f4bull}, {kCustom, E::Int32, 0x97fe359a05513073ull}, {kCustom, E::UInt32, 0xcfc9aadeef66a8feull},
  {kCustom, E::Int64, 0x86d6518f28b5bf45ull}, {kCustom, E::Flt32, 0xad5945f8087821b8ull}, {kCustom, E::Flt64, 0xc39f61544f173d1ull},
  {kKivu, E::Int8, 0x251ab76d4bf0f824ull}, {kKivu, E::UInt8, 0x89ea074b69fb6477ull}, {kKivu, E::Int16, 0xc5bf6d46e637d3d9ull},
  {kKivu, E::UInt16, 0x521653ed41f55b8cull}, {kKivu, E::Int32, 0xb993ed960193d4b4ull}, {kKivu, E::UInt32, 0x87e14f0b7ac0c6c7ull},
  {kKivu, E::Int64, 0x8d4ef51dd94f2a96ull}, {kKivu, E::Flt32, 0x1f2941d4fb16fff3ull}, {kKivu, E::Flt64, 0x558285a6932f042dull},
  {kApe, E::Int8, 0x121d031c6d0cbfbcull}, {kApe, E::UInt8, 0x7ad0f8a42ab98e40ull}, {kApe, E::Int16, 0x5788a6632b6c1379ull},
  {kApe, E::UInt16, 0x86f9bab645efab1ull}, {kApe, E::Int32, 0x6a046225c991250eull}, {kApe, E::UInt32, 0xd3bce143e975737full},
  {kApe, E::Int64, 0x1a4ac1622c9bbd31ull}, {kApe, E::Flt32, 0xb3f809c10ac68d49ull}, {kApe, E::Flt64, 0x83f3e497f799130dull},
  {kLocked, E::UInt16, 0xaa7bbafdce2b6624ull}, {kLocked, E::Int32, 0x8793f767325dd50eull}, {kLocked, E::Flt32, 0xf80bc2d5b85d8f56ull},
  {kLocked, E::Flt64, 0xb7aa6544619d689eull},
};
// clang-format on

uint64_t RowHashOf(const SRow& row)
{
  uint64_t hash = 0;
  VisitNumericElementType(row.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>)
      hash = RowHash<T>(row.mode);
  });
  return hash;
}

// At every packed level this processor offers.
TEST(RenderPictureIdentity, EveryModeAndElementTypeRendersAsBefore)
{
  for (int level = 0; level <= int(simd::GetSupportedLevel()); ++level) {
    simd::SetLevelLimit(simd::ELevel(level));
    for (const SRow& row : kRows) {
      const uint64_t hash = RowHashOf(row);
      EXPECT_EQ(hash, row.hash) << "level " << level << " mode " << row.mode << " type " << int(row.type)
                                << std::hex << " hash 0x" << hash;
    }
  }
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

} // namespace
} // namespace qor::ir
