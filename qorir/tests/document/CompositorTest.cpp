/*
 * Checks how CImageCompositor turns a frame of palette indexes, pixel flags and reduce objects
 * into an RGB24 picture, alone or fused with a visible picture. A typical test builds a frame
 * through the fixture, changes the shared frames, render or compositor state, composes, and
 * compares pixels with a value worked out independently in the test. The composed size is settled
 * before any pixel and depends on fusion mode, visible source and alignment record, so fusion
 * tests assert it first. Visible pictures go in through SetVisible or as an embedded reduce
 * object.
 */
#include "CompositorFixture.h"

#include "core/reduce/BrenorFusionCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/render/FrameRenderer.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace qor::ir::test {
namespace {

using reduce::SRgb;

// The integer division drops the remainder in each channel, so 255 and 128 give 191. Nested calls
// drop it at each step, which is why the expected values apply the blends in the compositor's
// order.
SRgb Half(SRgb a, SRgb b)
{
  return Rgb((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2);
}

using Compositor = CompositorFixture;

// A sound three-point alignment record: one entry per (distance, affine
// transform), every entry at the scale, windows of the visible size.
std::shared_ptr<reduce::CImageAlignmentReduceObject>
SoundAlignment(const std::vector<std::pair<double, std::array<double, 6>>>& entries, int32_t scale, CSize visible)
{
  // The fields set here are those the later tests break one at a time (valid, numDistances, scale,
  // a transform element) to turn a sound record into one that is refused.
  auto alignment = std::make_shared<reduce::CImageAlignmentReduceObject>();
  alignment->valid = true;
  alignment->numPoints = 3;
  alignment->numDistances = int32_t(entries.size());
  alignment->irWindow = CRect(0, 0, visible.cx, visible.cy);
  alignment->visWindow = CRect(0, 0, visible.cx, visible.cy);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto& entry = alignment->distances[i];
    entry.scale = scale;
    entry.distance = entries[i].first;
    std::copy(entries[i].second.begin(), entries[i].second.end(), entry.transform);
  }
  return alignment;
}

// Two rows of three: x' = t[0] x + t[1] y + t[2] and y' = t[3] x + t[4] y + t[5]. Elements 2 and 5
// are therefore the shifts.
constexpr std::array<double, 6> kIdentity = {1, 0, 0, 0, 1, 0};

TEST_F(Compositor, PaletteColoursEveryPixelAtFrameSize)
{
  MakeFrame(7, 5);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(7, 5));
  const SPicture out = ComposeOrFail();
  for (uint32_t y = 0; y < 5; ++y)
    for (uint32_t x = 0; x < 7; ++x)
      ExpectPixel(out, x, y, PaletteAt(x, y));
}

// Before a palette is loaded: the grey ramp, and the special colours of a
// palette that names none.
TEST_F(Compositor, BeforeAnyPaletteTheGreyRampAndTheDefaultSpecialColours)
{
  MakeFrame(4, 2);
  // It shares the fixture's frame, regions and render data but never gets SetRenderColors, so it
  // shows the colours a compositor holds from construction.
  CImageCompositor fresh(&frames, &rois, &render);
  const reduce::SRenderColors& held = fresh.GetRenderColors();
  reduce::SRenderColors plain{};
  ASSERT_TRUE(reduce::CPalette().GetRenderColors(plain));
  // A byte comparison takes in the whole table and the slots at once; sizeof on the reference
  // gives the size of the structure, not of a pointer.
  EXPECT_EQ(std::memcmp(&held, &plain, sizeof held), 0);
  EXPECT_EQ(held.table[0], Rgb(0, 0, 0));
  EXPECT_EQ(held.table[137], Rgb(137, 137, 137));
  EXPECT_EQ(held.table[255], Rgb(255, 255, 255));
  EXPECT_EQ(held.slots, (std::array<SRgb, 5>{Rgb(0, 0, 255), Rgb(255, 0, 0), Rgb(0, 0, 128), Rgb(128, 0, 0),
                                              Rgb(128, 0, 128)}));

  // Flag 0x04 blends with slot 3, which by default is (128, 0, 0).
  Flag(1, 1) = 0x04;
  SPicture out(EElementType::RGB24, 4, 2);
  ASSERT_TRUE(fresh.Compose(out.view));
  // Indexes are stored row by row, y * width + x. With the grey ramp the index is also the value
  // of all three channels.
  const uint8_t index = render.indexes[0 * 4 + 3];
  ExpectPixel(out, 3, 0, Rgb(index, index, index));
  const uint8_t flagged = render.indexes[1 * 4 + 1];
  ExpectPixel(out, 1, 1, Half(Rgb(flagged, flagged, flagged), Rgb(128, 0, 0)));
}

// A refused view must be left untouched: the 0x5A fill would show a write made before the size
// check. The three views differ from a good one in width, in element type and in stride.
TEST_F(Compositor, RefusesAViewOfAnotherSizeOrTypeAndLeavesItAlone)
{
  MakeFrame(8, 4);
  SPicture narrow(EElementType::RGB24, 7, 4, 0x5A);
  EXPECT_FALSE(compositor.Compose(narrow.view));
  SPicture grey(EElementType::UInt8, 8, 4, 0x5A);
  EXPECT_FALSE(compositor.Compose(grey.view));
  SPicture shortRows(EElementType::RGB24, 8, 4, 0x5A);
  // Eight RGB24 pixels need 24 bytes; a stride of 23 would make the end of one row overlap the
  // start of the next.
  shortRows.view.stride = 8 * 3 - 1;
  EXPECT_FALSE(compositor.Compose(shortRows.view));
  for (uint8_t b : narrow.bytes)
    ASSERT_EQ(b, 0x5A);

  // No frame at all.
  SFrameBuffers empty;
  CImageCompositor none(&empty, &rois, &render);
  SPicture any(EElementType::RGB24, 8, 4, 0x5A);
  EXPECT_FALSE(none.Compose(any.view));
}

// The layers from the top are bad pixel, flag blend, isotherm, palette. A bad pixel replaces the
// colour outright, an isotherm replaces the palette colour, and a flag is blended half and half
// over what lies below it.
TEST_F(Compositor, BadPixelBeatsIsothermsAndFlagsAndTheLaterIsothermWins)
{
  MakeFrame(6, 4);
  auto correction = std::make_shared<reduce::CCorrectionReduceObject>();
  correction->preset = 0;
  correction->width = 6;
  correction->height = 4;
  correction->badPixelMap.assign(24, 0);
  correction->badPixelMap[1 * 6 + 1] = 1;
  frames.reduceObjects.Add(correction);
  SourceInfo(); // preset 0 is present from construction
  compositor.SetShowBadPixels(true);

  // The first rectangle covers the left 4 x 4 pixels, the second columns 2 to 5 of rows 0 and 1.
  // So (3, 1) lies in both, (1, 1), (0, 3) and (3, 3) only in the first, and (5, 3) in neither.
  AddIsotherm(reduce::PackColor(Rgb(1, 2, 3)), 0, 0, 4, 4);
  AddIsotherm(reduce::PackColor(Rgb(9, 8, 7)), 2, 0, 6, 2);
  Flag(1, 1) = 0x04;
  Flag(0, 3) = 0x04;

  const SPicture out = ComposeOrFail();
  ExpectPixel(out, 1, 1, colors.table[255]);                      // bad, in an isotherm, flagged
  ExpectPixel(out, 0, 3, Half(Rgb(1, 2, 3), colors.slots[3]));    // isotherm, then the clip colour
  ExpectPixel(out, 3, 1, Rgb(9, 8, 7));                           // both isotherms: the later one
  ExpectPixel(out, 3, 3, Rgb(1, 2, 3));
  ExpectPixel(out, 5, 3, PaletteAt(5, 3));

  compositor.SetShowBadPixels(false);
  // With the bad pixel hidden the layers below come back: the first isotherm's colour blended with
  // slot 3.
  const SPicture hidden = ComposeOrFail();
  ExpectPixel(hidden, 1, 1, Half(Rgb(1, 2, 3), colors.slots[3]));
}

TEST_F(Compositor, BadPixelMapsOfAnotherSizeAreIgnored)
{
  MakeFrame(4, 4);
  auto correction = std::make_shared<reduce::CCorrectionReduceObject>();
  correction->preset = 0;
  correction->width = 5; // not the frame's
  correction->height = 4;
  // Every entry marks a bad pixel, so if the map were used in spite of its width, pixel (0, 0)
  // would show table entry 255 instead of its palette colour.
  correction->badPixelMap.assign(20, 1);
  frames.reduceObjects.Add(correction);
  SourceInfo();
  compositor.SetShowBadPixels(true);
  const SPicture out = ComposeOrFail();
  ExpectPixel(out, 0, 0, PaletteAt(0, 0));
}

TEST_F(Compositor, FlagColoursBlendByPriority)
{
  MakeFrame(1, 1);
  const SRgb base = PaletteAt(0, 0);
  const auto& s = colors.slots;
  struct SCase
  {
    uint8_t flags;
    bool saturation;
    SRgb expected;
  };
  // Two independent groups. Of 0x04, 0x02 and 0x01 the first one set wins, and only while
  // saturation colours are on; of 0x10 and 0x08 the first one set wins in either case. The second
  // group is blended over the result of the first, so with 0x04 | 0x10 slot 0 weighs a half, slot
  // 3 and the base a quarter each.
  const SCase cases[] = {
      {0x00, true, base},
      {0x20, true, base}, // invalid input has no colour
      {0x01, true, Half(base, s[4])},
      {0x02, true, Half(base, s[2])},
      {0x04 | 0x02, true, Half(base, s[3])},
      {0x04 | 0x02 | 0x01, false, base},
      {0x10 | 0x08, true, Half(base, s[0])},
      {0x08, true, Half(base, s[1])},
      {0x04 | 0x10, true, Half(Half(base, s[3]), s[0])},
      {0x02 | 0x08, false, Half(base, s[1])},
  };
  for (const SCase& c : cases) {
    Flag(0, 0) = c.flags;
    compositor.SetShowSaturationColors(c.saturation);
    SCOPED_TRACE(::testing::Message() << "flags " << int(c.flags) << " saturation " << c.saturation);
    ExpectPixel(ComposeOrFail(), 0, 0, c.expected);
  }
}

// Every flag byte under many indexes in one picture (an odd width, so the
// last pixel of a row is painted apart; every third row with saturation
// flags only, which show nothing when saturation colours are off): each
// pixel as the blends by priority make it, whatever its neighbours hold.
TEST_F(Compositor, EveryFlagByteAcrossAWideFrameBlendsPixelByPixel)
{
  MakeFrame(37, 9);
  const auto& s = colors.slots;
  // States the priority rules a second time, one pixel at a time, so that the picture is checked
  // against something that cannot depend on neighbouring pixels.
  const auto expected = [&](uint8_t f, SRgb base, bool saturation) {
    if (saturation) {
      if (f & 0x04)
        base = Half(base, s[3]);
      else if (f & 0x02)
        base = Half(base, s[2]);
      else if (f & 0x01)
        base = Half(base, s[4]);
    }
    if (f & 0x10)
      return Half(base, s[0]);
    if (f & 0x08)
      return Half(base, s[1]);
    return base;
  };
  // The mask keeps the six flag bits. Because 7 is odd, the 37 values of a row all differ, and
  // rows 0 and 3 together already hold all 64 combinations; pixel (1, 0), for example, gets 0x07,
  // all three saturation flags.
  for (uint32_t y = 0; y < 9; ++y)
    for (uint32_t x = 0; x < 37; ++x)
      Flag(x, y) = y % 3 == 2 ? uint8_t(0x20 | (x & 0x07)) : uint8_t((x * 7 + y * 13) & 0x3F);
  for (const bool saturation : {true, false}) {
    compositor.SetShowSaturationColors(saturation);
    const SPicture out = ComposeOrFail();
    for (uint32_t y = 0; y < 9; ++y)
      for (uint32_t x = 0; x < 37; ++x) {
        SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y << " saturation " << saturation);
        ExpectPixel(out, x, y, expected(Flag(x, y), PaletteAt(x, y), saturation));
      }
  }
}

// In a direct mode the source channels go to the output without palette: a single-channel mode
// keeps its channel and sets the others to 0, and a grey frame repeats its value in all three.
TEST_F(Compositor, DirectColourAndGreyFramesPassTheSourceThrough)
{
  struct SCase
  {
    EElementType type;
    int32_t mode;
    SRgb expected;
  };
  // Source pixel: r 0x11, g 0x22, b 0x33 (RGB48: low bytes 0xA0-0xA2).
  const SCase cases[] = {
      {EElementType::RGB24, int32_t(EScaleMode::Red), Rgb(0x11, 0, 0)},
      {EElementType::RGB24, int32_t(EScaleMode::Green), Rgb(0, 0x22, 0)},
      {EElementType::RGB24, int32_t(EScaleMode::Blue), Rgb(0, 0, 0x33)},
      {EElementType::RGB24, int32_t(EScaleMode::RGB), Rgb(0x11, 0x22, 0x33)},
      {EElementType::RGB48, int32_t(EScaleMode::RGB), Rgb(0x11, 0x22, 0x33)},
      {EElementType::RGB48, int32_t(EScaleMode::Green), Rgb(0, 0x22, 0)},
      {EElementType::UInt8, int32_t(EScaleMode::None), Rgb(0x11, 0x11, 0x11)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << " mode " << c.mode);
    MakeFrame(3, 2, c.type);
    render.scaleMode = c.mode;
    auto* raw = static_cast<uint8_t*>(frames.rawFrame.data);
    // The six pixels are written as one run, which relies on rows that follow each other without
    // padding.
    for (uint32_t i = 0; i < 6; ++i) {
      if (c.type == EElementType::RGB48) {
        // Each 16-bit channel is stored low byte first, so red is 0x11A0. The expected 0x11 is its
        // high byte, cut and not rounded: 0x11A0 / 256 is 17.6 and gives 17.
        const uint8_t px[6] = {0xA0, 0x11, 0xA1, 0x22, 0xA2, 0x33};
        std::memcpy(raw + 6 * i, px, 6);
      } else if (c.type == EElementType::RGB24) {
        const uint8_t px[3] = {0x11, 0x22, 0x33};
        std::memcpy(raw + 3 * i, px, 3);
      } else {
        raw[i] = 0x11;
      }
    }
    frames.frameToConvert = frames.rawFrame; // no correction ran
    // A colour frame in a direct mode never fuses.
    SetVisible(SPicture(EElementType::UInt8, 6, 4, 9));
    AddFusionObject();
    compositor.SetFusionMode(int32_t(EQuvoFusionMode::PIP));
    // The colour cases keep PIP on to show that the 6 x 4 visible picture neither enlarges nor
    // covers them. The grey case turns fusion off before composing, so only its pass-through is
    // checked.
    if (c.type != EElementType::UInt8)
      EXPECT_EQ(compositor.GetComposedSize(), CSize(3, 2));
    else
      compositor.SetFusionMode(0);
    ExpectPixel(ComposeOrFail(), 2, 1, c.expected);
    // Mode and reduce objects outlive the loop body; without this reset the next case would start
    // with PIP on and a second fusion object.
    compositor.SetFusionMode(0);
    frames.reduceObjects.Clear();
  }
}

TEST_F(Compositor, ComposedSizeFollowsTheVisibleSources)
{
  MakeFrame(640, 480);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480)) << "fusion off";
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Blending));
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480)) << "no visible source";

  auto picture = std::make_shared<reduce::CVisualPixelDataReduceObject>();
  // Half of 1280 x 1024 is 640 x 512, as wide as the frame. The tie goes to the picture, so the
  // height becomes 512 and not 480.
  ASSERT_TRUE(picture->SetImage(EElementType::UInt8, 1280, 1024, std::vector<uint8_t>(1280 * 1024).data()));
  frames.reduceObjects.Add(picture);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 512)) << "equal widths pick the half picture";
  compositor.SetFusionMode(0);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480));
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::QUVO));
  frames.reduceObjects.Clear();

  // 800 is wider than the frame's 640, so the visible frame sets the size. With the calibration
  // object added below, half of it counts, 400 x 300, and the infrared frame wins.
  SetVisible(SPicture(EElementType::RGB24, 800, 600));
  EXPECT_EQ(compositor.GetComposedSize(), CSize(800, 600));
  frames.reduceObjects.Add(std::make_shared<reduce::CBrenorFusionCalReduceObject>());
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480)) << "half the visible frame is narrower";
  frames.reduceObjects.Clear();

  // The result is the infrared size times the scale, 640 x 2 by 480 x 2. It ignores that the
  // visible frame, at 320 x 240, is smaller than the infrared one.
  auto alignment = SoundAlignment({{1.0, kIdentity}}, 2, CSize(320, 240));
  frames.reduceObjects.Add(alignment);
  SetVisible(SPicture(EElementType::UInt8, 320, 240));
  EXPECT_EQ(compositor.GetComposedSize(), CSize(1280, 960)) << "the alignment's scale, no comparison";
  // A record that is not sound is no alignment: the visible frame's size.
  alignment->distances[0].scale = 1000;
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480)) << "an absurd scale is refused";
  alignment->distances[0].scale = 2;
  alignment->valid = false;
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480));
  alignment->valid = true;
  // The record now claims three distances while only one was filled in, so it counts as unsound
  // and the 320 x 240 visible frame loses to the infrared size.
  alignment->numDistances = 3;
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480));
  frames.reduceObjects.Clear();

  // Visible frames of an unexpected type or with short rows are not used.
  SPicture wide(EElementType::Int16, 1000, 1000);
  SetVisible(wide);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480));
  SPicture shortRows(EElementType::UInt8, 1000, 1000);
  shortRows.view.stride = 999;
  SetVisible(shortRows);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480));
  // Type and stride are fine here; it is the width of 20000 that is refused. If it were accepted,
  // the composed size would be 20000 x 1.
  SPicture huge(EElementType::UInt8, 20000, 1);
  SetVisible(huge);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(640, 480));
}

// Fusion cases share a frame of 4 x 3 and a visible picture of 8 x 6.
class Fusion : public CompositorFixture
{
protected:
  // Runs before each fusion test. A test that needs another size calls MakeFrame again.
  void SetUp() override
  {
    MakeFrame(4, 3);
    AddFusionObject();
  }
  // Neighbours differ by 17 across and 29 down, modulo 256, so a picture shifted by one pixel does
  // not match. Pixel (5, 2) is 85 + 58 = 143.
  SPicture GreyVisible(uint64_t w, uint64_t h)
  {
    SPicture v(EElementType::UInt8, w, h);
    for (uint64_t y = 0; y < h; ++y)
      for (uint64_t x = 0; x < w; ++x)
        *v.Pixel(x, y) = uint8_t(17 * x + 29 * y);
    return v;
  }
  // Each channel follows its own pattern, so swapped or mixed channels show up as well as shifted
  // pixels.
  SPicture RgbVisible(uint64_t w, uint64_t h)
  {
    SPicture v(EElementType::RGB24, w, h);
    for (uint64_t y = 0; y < h; ++y)
      for (uint64_t x = 0; x < w; ++x) {
        uint8_t* p = v.Pixel(x, y);
        p[0] = uint8_t(31 * x + y);
        p[1] = uint8_t(255 - 13 * y);
        p[2] = uint8_t(x * y * 11);
      }
    return v;
  }
  // The infrared colour at a composed pixel when the picture is enlarged
  // by nearest-neighbour sampling.
  SRgb InfraredAt(uint64_t x, uint64_t y, uint64_t cw, uint64_t ch)
  {
    // Multiplying before dividing keeps the exact rounded-down source position: column 7 of 8 on a
    // frame 4 wide is 28 / 8, so column 3.
    return PaletteAt(uint32_t(x * frames.width / cw), uint32_t(y * frames.height / ch));
  }
};

TEST_F(Fusion, VisibleModeShowsTheVisiblePicture)
{
  const SPicture grey = GreyVisible(8, 6);
  SetVisible(grey);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Visible));
  SPicture out = ComposeOrFail();
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      const uint8_t g = *grey.Pixel(x, y);
      ExpectPixel(out, x, y, Rgb(g, g, g));
    }

  const SPicture rgb = RgbVisible(8, 6);
  SetVisible(rgb, 2);
  out = ComposeOrFail();
  // At equal size an RGB24 picture must come through byte for byte, with no resampling and no
  // change of channel order.
  EXPECT_EQ(out.bytes, rgb.bytes);
}

TEST_F(Fusion, PipShowsInfraredInsideTheDefaultWindow)
{
  MakeFrame(320, 240);
  SetVisible(GreyVisible(640, 480));
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::PIP));
  ASSERT_EQ(compositor.GetComposedSize(), CSize(640, 480));
  const SPicture out = ComposeOrFail();
  for (uint64_t y = 0; y < 480; y += 7)
    for (uint64_t x = 0; x < 640; x += 3) {
      // The default window leaves a quarter of the picture free on each side: columns 160 to 479
      // and rows 120 to 359, both ends included.
      const bool inside = x >= 160 && x <= 479 && y >= 120 && y <= 359;
      const uint8_t g = uint8_t(17 * x + 29 * y);
      ExpectPixel(out, x, y, inside ? InfraredAt(x, y, 640, 480) : Rgb(g, g, g));
    }
  // The coarse steps above skip columns 160 and 479 and rows 120 and 359, the outermost ones
  // inside the window, so both sides of each border are checked here in all 16 pairs.
  for (uint64_t x : {159u, 160u, 479u, 480u})
    for (uint64_t y : {119u, 120u, 359u, 360u}) {
      const bool inside = x >= 160 && x <= 479 && y >= 120 && y <= 359;
      const uint8_t g = uint8_t(17 * x + 29 * y);
      ExpectPixel(out, x, y, inside ? InfraredAt(x, y, 640, 480) : Rgb(g, g, g));
    }
}

TEST_F(Fusion, PipWindowOutsideThePictureIsClipped)
{
  SetVisible(GreyVisible(8, 6));
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::PIP));
  // Right minus left is 4,000,000,000, more than a signed 32-bit integer holds, so a width taken
  // that way would overflow. The window is stored as given and cut to the picture only when
  // composing, which leaves rows 1 to 5 over the full width.
  compositor.SetPipWindow(CRect(-2000000000, 1, 2000000000, 2000000000));
  CRect window;
  EXPECT_TRUE(compositor.GetPipWindow(window));
  EXPECT_EQ(window, CRect(-2000000000, 1, 2000000000, 2000000000));
  const SPicture out = ComposeOrFail();
  ExpectPixel(out, 0, 0, Rgb(0, 0, 0)); // row 0 is above the window: visible (g = 0)
  ExpectPixel(out, 7, 5, InfraredAt(7, 5, 8, 6));
}

TEST_F(Fusion, BlendingMixesWithTheBlendWeight)
{
  const SPicture grey = GreyVisible(8, 6);
  SetVisible(grey);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Blending));
  compositor.SetBlend(0.3);
  SPicture out = ComposeOrFail();
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      const SRgb ir = InfraredAt(x, y, 8, 6);
      const double g = *grey.Pixel(x, y);
      // The blend is the infrared weight. With a grey visible picture the sum is cut, not rounded:
      // g = 17 and c = 10 make 14.9 and give 14.
      auto mix = [&](double c) { return int(std::trunc(0.7 * g + 0.3 * c)); };
      ExpectPixel(out, x, y, Rgb(mix(ir.r), mix(ir.g), mix(ir.b)));
    }

  const SPicture rgb = RgbVisible(8, 6);
  SetVisible(rgb, 5);
  compositor.SetBlend(0.5);
  out = ComposeOrFail();
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      const SRgb ir = InfraredAt(x, y, 8, 6);
      const uint8_t* v = rgb.Pixel(x, y);
      // With an RGB visible picture the sum is rounded to nearest, ties to even in the default
      // rounding mode: 1 and 2 give 2, and so do 2 and 3. The grey case above cuts instead, so the
      // two formulas cannot be exchanged.
      auto mix = [&](double c, double w) { return int(std::nearbyint(0.5 * c + 0.5 * w)); };
      ExpectPixel(out, x, y, Rgb(mix(ir.r, v[0]), mix(ir.g, v[1]), mix(ir.b, v[2])));
    }

  // Weights are limited to 0 .. 1 (a huge one once made NaN reach the
  // byte store); one that is no number leaves the weight held.
  compositor.SetBlend(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(compositor.GetBlend(), 0.5);
  // At the limits one source has weight 0, so the output must equal the other exactly, for RGB and
  // for grey visible pictures alike.
  for (const auto& [blend, held] : {std::pair{6.7e307, 1.0}, {-6.7e307, 0.0}, {HUGE_VAL, 1.0}}) {
    SCOPED_TRACE(blend);
    compositor.SetBlend(blend);
    EXPECT_EQ(compositor.GetBlend(), held);
    for (const SPicture* visible : {&rgb, &grey}) {
      SetVisible(*visible, visible == &rgb ? 6 : 7);
      out = ComposeOrFail();
      for (uint64_t y = 0; y < 6; ++y)
        for (uint64_t x = 0; x < 8; ++x) {
          const uint8_t* v = visible->Pixel(x, y);
          const SRgb vis = visible == &rgb ? Rgb(v[0], v[1], v[2]) : Rgb(v[0], v[0], v[0]);
          ExpectPixel(out, x, y, held == 1.0 ? InfraredAt(x, y, 8, 6) : vis);
        }
    }
  }
}

TEST_F(Fusion, FusionShowsInfraredInsideTheRangeOnly)
{
  // Value image: UInt16 values x + 4y (0 at the top-left only).
  std::vector<uint16_t> values(12);
  for (uint32_t i = 0; i < 12; ++i)
    values[i] = uint16_t(i);
  // Four UInt16 values make a row of 8 bytes, and three rows make 24.
  frames.valueImage = TypedImageView{EElementType::UInt16, values.data(), 4, 3, 1, 8, 24};
  frames.unit = UnitCounts;
  const SPicture grey = GreyVisible(8, 6);
  SetVisible(grey);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Fusion));
  const SPicture out = ComposeOrFail(); // stored range 0 .. 0
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      // The value lookup adds a half before cutting, unlike the colour lookup in InfraredAt:
      // composed column 1 reads value column 1 but infrared column 0. So only pixel (0, 0) reads
      // the value 0 and shows infrared. Column 7 would give 4 and is held at 3.
      const uint32_t col = std::min<uint32_t>(uint32_t(std::trunc(x * 0.5 + 0.5)), 3);
      const uint32_t row = std::min<uint32_t>(uint32_t(std::trunc(y * 0.5 + 0.5)), 2);
      const uint8_t g = *grey.Pixel(x, y);
      ExpectPixel(out, x, y, values[row * 4 + col] == 0 ? InfraredAt(x, y, 8, 6) : Rgb(g, g, g));
    }
}

TEST_F(Fusion, FusionSamplesFloatValuesAtANonIntegerRatio)
{
  MakeFrame(4, 3);
  std::vector<float> values(12);
  for (uint32_t i = 0; i < 12; ++i)
    values[i] = float(i) + 0.25f;
  frames.valueImage = TypedImageView{EElementType::Flt32, values.data(), 4, 3, 1, 16, 48};
  // The unit selects which stored range applies, so it has to match the Counts range set on the
  // next line.
  frames.unit = UnitCounts;
  compositor.GetFusionRanges().SetRange(int32_t(reduce::EValueUnit::Counts), 3.0, 8.25, false);
  const SPicture grey = GreyVisible(7, 5);
  SetVisible(grey);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Fusion));
  ASSERT_EQ(compositor.GetComposedSize(), CSize(7, 5));
  const SPicture out = ComposeOrFail();
  // The width ratio serves the rows too; the height ratio 3 / 5 would pick the same rows at this
  // size.
  const double q = 4.0 / 7.0;
  for (uint64_t y = 0; y < 5; ++y)
    for (uint64_t x = 0; x < 7; ++x) {
      const uint32_t col = std::min<uint32_t>(uint32_t(std::trunc(x * q + 0.5)), 3);
      const uint32_t row = std::min<uint32_t>(uint32_t(std::trunc(y * q + 0.5)), 2);
      const float v = values[row * 4 + col];
      const uint8_t g = *grey.Pixel(x, y);
      // Both ends belong to the range. The values are i + 0.25, so entries 3 (3.25) to 8 (8.25)
      // show infrared, and entry 8 lies exactly on the upper limit.
      ExpectPixel(out, x, y, v >= 3.0f && v <= 8.25f ? InfraredAt(x, y, 7, 5) : Rgb(g, g, g));
    }
}

// A uniform visible picture has no detail to add, so what remains of QUVO is the trip through
// luminance and colour difference, with luminance held to 16 .. 235.
TEST_F(Fusion, QuvoOnAFlatSceneChangesOnlyTheLuminanceLimits)
{
  SetVisible(SPicture(EElementType::UInt8, 12, 10, 90));
  MakeFrame(6, 5);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::QUVO));
  ASSERT_EQ(compositor.GetComposedSize(), CSize(12, 10));
  const SPicture out = ComposeOrFail();
  // Two pixels along each edge are left out of the comparison.
  for (uint64_t y = 2; y < 8; ++y)
    for (uint64_t x = 2; x < 10; ++x) {
      const SRgb ir = InfraredAt(x, y, 12, 10);
      const double R = ir.r, G = ir.g, B = ir.b;
      // Luminance is cut to a whole number before it is limited, and the colour differences are
      // cut while still offset by 128. A black infrared pixel has luminance 0, raised to 16, and
      // differences of 0, so it comes out as (16, 16, 16).
      const double Y = std::clamp(std::trunc(0.299 * R + 0.587 * G + 0.114 * B), 16.0, 235.0);
      const double cb = std::trunc(-0.16874 * R - 0.33126 * G + 0.5 * B + 128) - 128;
      const double cr = std::trunc(0.5 * R - 0.41869 * G - 0.08131 * B + 128) - 128;
      auto c = [](double v) { return int(std::clamp(std::trunc(v), 0.0, 255.0)); };
      ExpectPixel(out, x, y, Rgb(c(Y + 1.402 * cr), c(Y - 0.34414 * cb - 0.71414 * cr), c(Y + 1.772 * cb)));
    }

  compositor.SetHcfAlpha(-1.0);
  const SPicture off = ComposeOrFail();
  SCOPED_TRACE("a negative gain shows infrared");
  // The plain palette colour is expected here, without the luminance limits applied above.
  ExpectPixel(off, 5, 5, InfraredAt(5, 5, 12, 10));
}

TEST_F(Fusion, WithoutAFusionObjectOrAUsableVisibleFrameInfraredIsShown)
{
  frames.reduceObjects.Clear();
  SetVisible(GreyVisible(8, 6));
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Blending));
  SPicture out = ComposeOrFail();
  // The visible picture still sets the size to 8 x 6, but without a fusion object only enlarged
  // infrared is drawn: (5, 4) reads infrared pixel (2, 2).
  ExpectPixel(out, 5, 4, InfraredAt(5, 4, 8, 6));

  AddFusionObject();
  SPicture wrongType(EElementType::Int16, 8, 6);
  SetVisible(wrongType);
  ASSERT_EQ(compositor.GetComposedSize(), CSize(4, 3));
  out = ComposeOrFail();
  ExpectPixel(out, 3, 2, PaletteAt(3, 2));
}

TEST_F(Fusion, EmbeddedPictureIsCroppedByTheFusionScale)
{
  auto picture = std::make_shared<reduce::CVisualPixelDataReduceObject>();
  const SPicture grey = GreyVisible(16, 12);
  ASSERT_TRUE(picture->SetImage(EElementType::UInt8, 16, 12, grey.bytes.data()));
  frames.reduceObjects.Add(picture);
  SourceInfo()->hasVisualImage = true;
  auto fusion = frames.reduceObjects.GetFusion(-1, false);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Visible));
  ASSERT_EQ(compositor.GetComposedSize(), CSize(8, 6));

  // Scale 2: the centre 8 x 6 of the picture, offset by (1, -1), unscaled.
  fusion->SetScale(2.0f);
  fusion->SetOffsetX(1);
  fusion->SetOffsetY(-1);
  SPicture out = ComposeOrFail();
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      // The centred crop starts at ((16 - 8) / 2, (12 - 6) / 2) = (4, 3); the offset (1, -1) moves
      // it to (5, 2).
      const uint8_t g = *grey.Pixel(x + 5, y + 2);
      ExpectPixel(out, x, y, Rgb(g, g, g));
    }

  // A scale that is not a number takes the whole picture (bilinear halving).
  fusion->SetScale(std::numeric_limits<float>::quiet_NaN());
  fusion->SetOffsetX(0);
  fusion->SetOffsetY(0);
  // Dropping the cached visible picture makes the next Compose build it again with the new scale
  // and offsets.
  compositor.InvalidateVisibleCache();
  out = ComposeOrFail();
  // Output (1, 1) averages source columns and rows 2 and 3; the added 2 rounds to nearest. The
  // four values 92, 109, 121 and 138 give 462 / 4 = 115.
  const int g = (*grey.Pixel(2, 2) + *grey.Pixel(3, 2) + *grey.Pixel(2, 3) + *grey.Pixel(3, 3) + 2) / 4;
  ExpectPixel(out, 1, 1, Rgb(g, g, g));

  // Offsets far outside leave an empty crop: black.
  fusion->SetScale(2.0f);
  fusion->SetOffsetX(32767);
  compositor.InvalidateVisibleCache();
  out = ComposeOrFail();
  ExpectPixel(out, 4, 4, Rgb(0, 0, 0));
}

TEST_F(Fusion, AlignedVisibleFrameIsWarpedAtTheAlignmentScale)
{
  auto alignment = SoundAlignment({{1.0, {1, 0, -1, 0, 1, 0.5}}}, 2, CSize(8, 6));
  frames.reduceObjects.Add(alignment);
  const SPicture grey = GreyVisible(8, 6);
  SetVisible(grey);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Visible));
  ASSERT_EQ(compositor.GetComposedSize(), CSize(8, 6));
  SPicture out = ComposeOrFail();
  // Scaled by 2: destination (x, y) = (2 sx - 2, 2 sy + 1), so source
  // ((x + 2) / 2, (y - 1) / 2), bilinear, black outside.
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      const double sx = (double(x) + 2) / 2, sy = (double(y) - 1) / 2;
      const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
      // The bilinear weights are rounded to steps of 1/2048, hence the divisor 2048 x 2048 =
      // 4194304 below. At (0, 0) the source is (1, -0.5): half black and half the value 17 make
      // 8.5, rounded to 9.
      const double wx = std::floor((sx - x0) * 2048 + 0.5), wy = std::floor((sy - y0) * 2048 + 0.5);
      auto at = [&](int px, int py) { return (px >= 0 && px < 8 && py >= 0 && py < 6) ? double(*grey.Pixel(px, py)) : 0.0; };
      const double top = at(x0, y0) * (2048 - wx) + at(x0 + 1, y0) * wx;
      const double bottom = at(x0, y0 + 1) * (2048 - wx) + at(x0 + 1, y0 + 1) * wx;
      const int g = (sx > -1 && sx < 8 && sy > -1 && sy < 6)
                        ? int(std::floor((top * (2048 - wy) + bottom * wy) / 4194304.0 + 0.5))
                        : 0;
      ExpectPixel(out, x, y, Rgb(g, g, g));
    }
  EXPECT_TRUE(compositor.IsVisibleCacheValid());

  // A transform that is not finite makes the record unsound: no alignment,
  // so the visible frame is placed as without one (not cached).
  alignment->distances[0].transform[4] = std::numeric_limits<double>::infinity();
  compositor.InvalidateVisibleCache();
  ASSERT_EQ(compositor.GetComposedSize(), CSize(8, 6));
  out = ComposeOrFail();
  for (uint64_t y = 0; y < 6; ++y)
    for (uint64_t x = 0; x < 8; ++x) {
      const uint8_t g = *grey.Pixel(x, y);
      ExpectPixel(out, x, y, Rgb(g, g, g));
    }
  EXPECT_FALSE(compositor.IsVisibleCacheValid());
}

// A two-distance alignment is warped with its transform for the object
// distance of the document's object parameters, through the record's own
// interpolation: identity at 2 m, two pixels to the right at 10 m, and in
// between the position times the distance is linear in the distance.
TEST_F(Fusion, TwoDistanceAlignmentFollowsTheObjectDistance)
{
  MakeFrame(8, 6);
  const SPicture grey = GreyVisible(8, 6);
  SetVisible(grey);
  compositor.SetFusionMode(int32_t(EQuvoFusionMode::Visible));
  auto alignment = SoundAlignment({{2.0, kIdentity}, {10.0, {1, 0, 2, 0, 1, 0}}}, 1, CSize(8, 6));
  frames.reduceObjects.Add(alignment);
  // The pointer refers to the object held in the set, so writing its distance below is enough for
  // the next Compose to see it.
  auto parameters = frames.reduceObjects.GetObjectParameters(true);

  const auto shiftedBy = [&](int shift, const SPicture& out) {
    for (uint64_t y = 0; y < 6; ++y)
      for (uint64_t x = 0; x < 8; ++x) {
        // For shift 2 this leaves out column 1; for shift 0 it compares with -1 and leaves out
        // nothing.
        if (int(x) == shift - 1)
          continue; // the bilinear edge of the black border
        // Signed arithmetic is needed: in the unsigned type of x, column 0 minus a shift of 2
        // would wrap to a huge number instead of falling into the black border.
        const int source = int(x) - shift;
        const uint8_t g = source >= 0 ? *grey.Pixel(uint64_t(source), y) : 0;
        ExpectPixel(out, x, y, Rgb(g, g, g));
      }
  };

  parameters->distance = 2.0f;
  ASSERT_EQ(compositor.GetComposedSize(), CSize(8, 6));
  {
    SCOPED_TRACE("at the first distance");
    shiftedBy(0, ComposeOrFail());
  }
  // Compose stores the transform it used, and the distance it was made for, in the record itself.
  EXPECT_NEAR(alignment->currentTransform[2], 0.0, 1e-6);
  EXPECT_EQ(alignment->currentDistance, 2.0);

  // A new distance warps the same frame again, without a cache reset.
  parameters->distance = 10.0f;
  {
    SCOPED_TRACE("at the second distance");
    shiftedBy(2, ComposeOrFail());
  }
  EXPECT_NEAR(alignment->currentTransform[2], 2.0, 1e-5);

  // (0 x 2 x 0.5 + 2 x 10 x 0.5) / 6 = 5 / 3, not the halfway 1.
  parameters->distance = 6.0f;
  ComposeOrFail();
  EXPECT_NEAR(alignment->currentTransform[2], 5.0 / 3.0, 1e-5);
  EXPECT_EQ(alignment->currentDistance, 6.0);

  // A distance the record cannot take keeps the transform in force.
  parameters->distance = -1.0f;
  ComposeOrFail();
  EXPECT_NEAR(alignment->currentTransform[2], 5.0 / 3.0, 1e-5);
}

TEST(CompositorAccessors, PipWindowStaysSetAndColoursAreCopied)
{
  // Built without frame, regions or render data, so the accessors must work from the compositor's
  // own state, and the composed size at the end is 0 x 0.
  CImageCompositor compositor(nullptr, nullptr, nullptr);
  CRect window;
  EXPECT_FALSE(compositor.GetPipWindow(window));
  compositor.SetPipWindow(CRect(1, 2, 30, 40));
  EXPECT_TRUE(compositor.GetPipWindow(window));
  EXPECT_EQ(window, CRect(1, 2, 30, 40));
  compositor.SetShowBadPixels(true);
  EXPECT_TRUE(compositor.GetShowBadPixels());
  const reduce::SRenderColors colors = TestColors();
  compositor.SetRenderColors(colors);
  EXPECT_EQ(std::memcmp(&compositor.GetRenderColors(), &colors, sizeof colors), 0);
  EXPECT_EQ(compositor.GetComposedSize(), CSize(0, 0));
}

} // namespace
} // namespace qor::ir::test
