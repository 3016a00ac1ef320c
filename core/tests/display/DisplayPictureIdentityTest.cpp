// The pictures the display scaler makes of fixed generated frames, held as
// hashes: every speed-up of the scaling and colouring road must leave each
// picture byte for byte as it was. A case covers one display mode, one
// range source, one frame (odd sizes, 16-bit counts or a Flt32 image) and
// engine settings; its hash covers the colour bar's values, the levels, the RGB24 picture and the
// 32-bit picture through three palettes, all with padded output rows.

#include "core/display/DisplayScaler.h"
#include "core/palette/Palette.h"
#include "core/pixels/SimdLevel.h"
#include "core/roi/RoiList.h"

#include "core/tests/render/PictureHash.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::reduce {
namespace {

using qor::test::Fnv1a;

// A smooth slope, a hot disc, a cold stripe and noise from a fixed LCG, over
// 1000..41000 counts (or those values / 100 - 20 as Flt32).
std::vector<uint16_t> MakeCounts(uint32_t width, uint32_t height)
{
  std::vector<uint16_t> v(size_t(width) * height);
  uint32_t state = width * 7919u + height;
  for (uint32_t r = 0; r < height; ++r) {
    for (uint32_t c = 0; c < width; ++c) {
      state = state * 1664525u + 1013904223u;
      double value = 8000.0 + 20000.0 * c / width + 6000.0 * r / height + double(state >> 22);
      const double dx = double(c) - width * 0.6;
      const double dy = double(r) - height * 0.4;
      if (dx * dx + dy * dy < double(width) * width / 25.0)
        value += 12000.0;
      if (c % 50 < 3)
        value = 1000.0 + double(state >> 24);
      v[size_t(r) * width + c] = uint16_t(value);
    }
  }
  return v;
}

struct SCase
{
  EDisplayScaleMode mode;
  ELevelAndSpanMode levelAndSpan;
  uint32_t width;
  uint32_t height;
  bool flt32;
  uint32_t plateau;
  uint8_t sharpness;
  int32_t ignore;
  uint64_t hash;
};

constexpr auto L = EDisplayScaleMode::Linear;
constexpr auto P = EDisplayScaleMode::PE;
constexpr auto K = EDisplayScaleMode::KIVU;
constexpr auto A = EDisplayScaleMode::APE;
constexpr auto I = ELevelAndSpanMode::FromImage;
constexpr auto M = ELevelAndSpanMode::Manual;

// clang-format off
const SCase kCases[] = {
  {L, I, 37, 23, false, 2, 5, 0, 0xe1bba285970a867dull},
  {L, M, 129, 67, false, 2, 5, 25, 0xe044a8d0ed536a1dull},
  {L, I, 641, 97, true, 2, 5, 0, 0xaf4ec36f9be0129bull},
  {L, I, 333, 211, false, 2, 5, 300, 0xf1d8516662e5d084ull},
  {P, I, 37, 23, false, 2, 5, 0, 0x51b191a59c3d5372ull},
  {P, M, 129, 67, false, 40, 5, 0, 0xac39607b862e004ull},
  {P, I, 641, 97, true, 2, 5, 0, 0xa7ae14a4b5d498beull},
  {P, I, 333, 211, false, 1000, 5, 0, 0x388b59166ae4404cull},
  {K, I, 37, 23, false, 2, 5, 0, 0xf1a2421ba4e0f00bull},
  {K, M, 129, 67, false, 40, 9, 0, 0xd42026d86525228ull},
  {K, I, 641, 97, true, 2, 5, 0, 0x1e57b1c9b3530006ull},
  {K, I, 333, 211, false, 2, 0, 0, 0xa5837e0f26bea942ull},
  {K, I, 13, 11, false, 2, 15, 0, 0x49f192e190529814ull},
  {A, I, 37, 23, false, 2, 5, 0, 0xc9f67a331e69ae07ull},
  {A, M, 129, 67, false, 40, 5, 0, 0xcda4092226088b76ull},
  {A, I, 641, 97, true, 2, 5, 0, 0x276c413f3617d99ull},
  {A, I, 333, 211, false, 1000, 5, 0, 0x691e34f015dd36aaull},
  {A, I, 7, 9, false, 2, 5, 0, 0xf9c63ec15e1a5783ull},
  {A, I, 8, 8, false, 2, 5, 0, 0x8e7676f27f0a0564ull},
  // Frames large enough for the engines' parallel counts and rows.
  {L, I, 1100, 960, false, 2, 5, 0, 0x8a51f812f5022a36ull},
  {P, I, 1100, 960, false, 2, 5, 0, 0x5349f63723aabd39ull},
  {P, M, 1100, 960, true, 40, 5, 0, 0x6287aeef23a616beull},
  {K, I, 1100, 960, false, 2, 5, 0, 0xf870b84b473d6b0full},
  {A, I, 1100, 960, false, 2, 5, 0, 0x14779ecf2ed5830ull},
};
// clang-format on

const char* const kPalettes[] = {"Ironbow", "Rainbow", "Grayscale"};

// The frame of a case as a view over `counts` or `values`.
TypedImageView FrameView(const SCase& c, std::vector<uint16_t>& counts, std::vector<float>& values)
{
  TypedImageView view;
  view.width = c.width;
  view.height = c.height;
  if (c.flt32) {
    values.resize(counts.size());
    for (size_t i = 0; i < counts.size(); ++i)
      values[i] = float(counts[i]) / 100.0f - 20.0f;
    view.type = EElementType::Flt32;
    view.data = values.data();
    view.stride = c.width * sizeof(float);
    view.byteSize = values.size() * sizeof(float);
  } else {
    view.type = EElementType::UInt16;
    view.data = counts.data();
    view.stride = c.width * sizeof(uint16_t);
    view.byteSize = counts.size() * sizeof(uint16_t);
  }
  return view;
}

// An output of the case's size, its rows three bytes longer than the pixels
// (off any alignment), filled with 0x5A.
TypedImageView Output(const SCase& c, std::vector<uint8_t>& bytes, EElementType type, size_t pixelBytes)
{
  TypedImageView o;
  o.type = type;
  o.width = c.width;
  o.height = c.height;
  o.stride = c.width * pixelBytes + 3;
  bytes.assign(o.stride * c.height, 0x5A);
  o.data = bytes.data();
  o.byteSize = bytes.size();
  return o;
}

// With `warm`, the scaler first scales and draws another frame of the same
// size and type, so that whatever it keeps between frames is in use.
uint64_t PictureHash(const SCase& c, bool warm)
{
  CDisplayScaler scaler(nullptr);
  scaler.SetScaleMode(int32_t(c.mode));
  scaler.SetLevelAndSpanMode(int32_t(c.levelAndSpan));
  scaler.SetPlateau(c.plateau);
  scaler.SetKivuSharpness(c.sharpness);
  scaler.SetLinearIgnore(c.ignore);
  CRoiList rois;
  CStats& s = rois.GetRoi(0)->stats;
  s.rawMinValue = s.minValue = c.flt32 ? -5.0 : 3000.0;
  s.rawMaxValue = s.maxValue = c.flt32 ? 350.0 : 39000.0;
  if (c.levelAndSpan == ELevelAndSpanMode::Manual) {
    scaler.SetLevelAndSpanMin(c.flt32 ? 60.0f : 9000.0f);
    scaler.SetLevelAndSpanMax(c.flt32 ? 200.0f : 30000.0f);
  }
  std::vector<uint16_t> counts;
  std::vector<float> values;
  std::vector<uint8_t> bytes;
  if (warm) {
    counts = MakeCounts(c.width, c.height);
    for (uint16_t& v : counts)
      v = uint16_t(v / 2 + 9000);
    const TypedImageView source = scaler.PrepareView(FrameView(c, counts, values), rois);
    const SPaletteColors32 grey = MakePaletteColors32(CPalette().table);
    EXPECT_TRUE(scaler.RenderColors32(source, Output(c, bytes, EElementType::RGBA32, 4), grey.data()));
  }
  counts = MakeCounts(c.width, c.height);
  const TypedImageView source = scaler.PrepareView(FrameView(c, counts, values), rois);
  EXPECT_EQ(source.type, EElementType::UInt16);

  // The colour bar's values come from the same tables.
  uint64_t hash = Fnv1a(qor::test::kFnvOffset, scaler.GetScaleValues().data(), sizeof(float) * kScaleBoundaries);
  EXPECT_TRUE(scaler.RenderIndexes(source, Output(c, bytes, EElementType::UInt8, 1)));
  hash = Fnv1a(hash, bytes.data(), bytes.size());
  for (const char* name : kPalettes) {
    CPalette palette;
    EXPECT_TRUE(palette.LoadBuiltin(name)) << name;
    EXPECT_TRUE(scaler.RenderRgb(source, Output(c, bytes, EElementType::RGB24, 3), palette.table.data()));
    hash = Fnv1a(hash, bytes.data(), bytes.size());
    const SPaletteColors32 colors = MakePaletteColors32(palette.table);
    EXPECT_TRUE(scaler.RenderColors32(source, Output(c, bytes, EElementType::RGBA32, 4), colors.data()));
    hash = Fnv1a(hash, bytes.data(), bytes.size());
  }
  return hash;
}

// At every packed level this processor offers.
TEST(DisplayPictureIdentity, EveryModeAndPaletteDrawsTheSamePictureAsBefore)
{
  for (int level = 0; level <= int(simd::GetSupportedLevel()); ++level) {
    simd::SetLevelLimit(simd::ELevel(level));
    for (const SCase& c : kCases) {
      const uint64_t hash = PictureHash(c, false);
      EXPECT_EQ(hash, c.hash) << "level " << level << " mode " << int(c.mode) << " range " << int(c.levelAndSpan)
                              << " " << c.width << "x" << c.height << (c.flt32 ? " flt32" : " uint16") << std::hex
                              << " hash 0x" << hash;
      EXPECT_EQ(PictureHash(c, true), hash) << "after another frame";
    }
  }
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

} // namespace
} // namespace qor::reduce
