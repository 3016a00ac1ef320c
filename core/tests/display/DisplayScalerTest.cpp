/*
 * Checks how CDisplayScaler turns a 16-bit or colour frame into 8-bit levels, RGB and RGBA. A
 * typical test sets a mode, hands Prepare a counts view, a converted float view and ROI
 * statistics, then renders from the view that Prepare returns. The expected picture comes from a
 * scale engine run separately on the same pixels, or from a formula written out in the test. Mode
 * and range settings have to be in place before Prepare, and Prepare has to run before rendering,
 * because rendering uses the tables it built. The views only point into the tests' vectors, so
 * those must outlive each pass.
 */
#include "core/display/DisplayScaler.h"

#include "core/convert/ConverterClass.h"
#include "core/convert/ConverterFactory.h"
#include "core/pipeline/FramePipeline.h"
#include "core/roi/RoiList.h"
#include "core/tests/convert/ConverterTestSupport.h"

#include "core/tests/display/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

using test::RandomCounts;

// Counts to "temperature" value = count / 100 + 10, to "radiance" count x 2;
// invertible, one calibration range.
class CDisplayTestConverter : public TConverterClass<CDisplayTestConverter>
{
public:
  static constexpr SGuid ClassTypeId = SGuid{0x3200, 7, 7, {1, 2, 3, 4, 5, 6, 7, 8}};
  static constexpr const char* ClassName = "DisplayTestConverter";

  // Offers both units whatever the recording holds, as it looks at neither the source unit nor the
  // object set. SRecording depends on this when it asks the pipeline for either unit.
  static bool Probe(std::vector<int>& units, EUnit, CReduceObjectSet*)
  {
    units = {UnitTemperatureFactory, UnitRadianceFactory};
    return true;
  }
  bool IsInvertible() const override { return true; }
  // Converts by the current target unit and never fails or sets a flag: 2000 counts become 30 as
  // temperature and 4000 as radiance.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t) override
  {
    *value = Forward(raw, m_targetUnit);
    *flag = 0;
    return true;
  }
  // Undoes Forward, so the two must change together: 30 as temperature goes back to (30 - 10) *
  // 100 = 2000 counts. The locked scale test repeats this arithmetic to get its expected
  // boundaries.
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t) override
  {
    *raw = m_targetUnit == UnitRadianceFactory ? value / 2.0f : (value - 10.0f) * 100.0f;
    *flag = 0;
    return true;
  }
  // Range 0 for each value matches the single range that kOnly0 switches on.
  uint8_t FindRangeForValue(float) override { return 0; }
  // Converts no whole image; the tests pass Prepare a float frame of their own instead.
  bool ConvertPixels(TypedPointer, const uint32_t*, uint32_t, TypedPointer, uint8_t*) override { return false; }

  // Static, so that a test can work out expected values without a converter object. The arithmetic
  // is in float on purpose: the scale boundaries are compared with it for exact equality.
  static float Forward(float raw, int32_t unit)
  {
    return unit == UnitRadianceFactory ? raw * 2.0f : raw / 100.0f + 10.0f;
  }
};

CConverterFactoryImpl& TestFactory()
{
  // Both statics are initialised on the first call, so the class is registered once and every
  // SRecording shares the one factory. The result is kept, which lets each later call report a
  // failed registration again.
  static CConverterFactoryImpl factory;
  static const bool registered =
      factory.Register(CDisplayTestConverter::ClassName, CDisplayTestConverter::ClassTypeId,
                       &CDisplayTestConverter::Probe, &CDisplayTestConverter::Create, &CDisplayTestConverter::Destroy);
  EXPECT_TRUE(registered);
  return factory;
}

// The entries not listed are false, so the masks enable range 0 alone and ranges 0 and 1. Both
// have the eight entries that SetRangeMask is told to read.
constexpr bool kOnly0[8] = {true};
constexpr bool kTwo[8] = {true, true};

// A counts recording with its pipeline, showing `unit`.
struct SRecording
{
  // Declared before the pipeline, which is given a plain pointer to it. Members are destroyed in
  // reverse order, so the set outlives the pipeline.
  std::unique_ptr<CReduceObjectSet> set = test::MakeRecording(UnitCounts, ETempType::Celsius, {0, 1});
  CFramePipeline pipeline{TestFactory()};

  explicit SRecording(EUnit unit, const bool* ranges = kOnly0)
  {
    // The steps below use EXPECT because a constructor cannot contain the ASSERT macros. A failed
    // setup is therefore reported, but the test carries on.
    pipeline.SetReduceObjectSet(set.get());
    EXPECT_TRUE(pipeline.SetUnit(unit, ETempType::Celsius));
    EXPECT_TRUE(pipeline.SetRangeMask(ranges, 8));
  }
};

template <class T>
TypedImageView View(std::vector<T>& pixels, uint64_t width, uint64_t height, EElementType type,
                    uint64_t bytesPerPixel = sizeof(T))
{
  // The view owns nothing and its rows are packed. A caller passes bytesPerPixel when one pixel
  // takes several elements: 2 x 2 RGB48 held in uint16_t passes 6, giving a stride of 12. The byte
  // size comes from the vector itself and not from the geometry, so a vector that is too small
  // yields a view that says so.
  TypedImageView v;
  v.type = type;
  v.data = pixels.data();
  v.width = width;
  v.height = height;
  v.stride = width * bytesPerPixel;
  v.byteSize = pixels.size() * sizeof(T);
  return v;
}

// A ROI list whose whole-image statistics are the given extremes (all
// pixels and included pixels alike).
CRoiList Rois(double lo, double hi)
{
  CRoiList rois;
  // A new list already holds ROI 0, the whole image. The statistics are simply set, not computed,
  // so they need not match the pixels of the frame.
  CStats& s = rois.GetRoi(0)->stats;
  s.rawMinValue = s.minValue = lo;
  s.rawMaxValue = s.maxValue = hi;
  return rois;
}

std::vector<uint8_t> Levels(const CDisplayScaler& scaler, const TypedImageView& source)
{
  // The 0xAB fill makes a pixel that the scaler did not write stand out from a real level in the
  // comparisons.
  std::vector<uint8_t> out(source.width * source.height, 0xAB);
  TypedImageView o = View(out, source.width, source.height, EElementType::UInt8);
  EXPECT_TRUE(scaler.RenderIndexes(source, o));
  return out;
}

// ---- Names, defaults, reset ----

TEST(DisplayScaler, NamesParseExactlyAndUnknownTextsGiveTheDefaults)
{
  // An index outside the table, above or below, gives "Error" and is never used to read past the
  // names.
  EXPECT_STREQ(GetDisplayScaleModeName(3), "APE");
  EXPECT_STREQ(GetDisplayScaleModeName(9), "Error");
  EXPECT_STREQ(GetDisplayScaleModeName(-1), "Error");
  EXPECT_STREQ(GetLevelAndSpanModeName(2), "Manual");
  EXPECT_STREQ(GetLevelAndSpanModeName(3), "Error");
  // Matching is case-sensitive and the fallback is 1, not 0, so "linear" is told apart from a
  // recognised "Linear". "Custom" and "Error" are no modes to read either.
  const std::pair<const char*, int32_t> modes[] = {{"Linear", 0}, {"KIVU", 2},   {"None", 8},  {"linear", 1},
                                                   {"pe", 1},     {"Custom", 1}, {"Error", 1}, {"", 1}};
  for (auto [text, mode] : modes)
    EXPECT_EQ(ParseDisplayScaleMode(text), mode) << text;
  EXPECT_EQ(ParseLevelAndSpanMode("Manual"), 2);
  EXPECT_EQ(ParseLevelAndSpanMode("manual"), 0);
}

TEST(DisplayScaler, ResetPicksTheModeByElementTypeAndRestoresDefaults)
{
  CDisplayScaler scaler(nullptr);
  EXPECT_EQ(scaler.GetScaleMode(), 1);
  // Colour frames start in mode 7, which shows the three channels, 8-bit frames in mode 8, which
  // shows the bytes as grey, and the remaining types here in PE.
  const std::pair<EElementType, int32_t> cases[] = {{EElementType::RGB48, 7},
                                                    {EElementType::RGB24, 7},
                                                    {EElementType::UInt8, 8},
                                                    {EElementType::none, 1},
                                                    {EElementType::UInt16, 1}};
  for (auto [type, mode] : cases) {
    // Each setting is moved off its default first. Mode 0 is the expected result of no case, so a
    // Reset that left the mode alone would fail.
    scaler.SetScaleMode(0);
    scaler.SetPlateau(9);
    scaler.SetKivuSharpness(1);
    scaler.SetLinearIgnore(4);
    scaler.SetLockScale(true);
    scaler.SetLevelAndSpanMode(2);
    scaler.Reset(type);
    EXPECT_EQ(scaler.GetScaleMode(), mode);
    EXPECT_EQ(scaler.GetPlateau(), 2u);
    // Plateau and lock are also held by the engines, so resetting the scaler's own copy is not
    // enough.
    EXPECT_EQ(scaler.GetApeEngine().GetPlateau(), 2u);
    EXPECT_EQ(scaler.GetKivuSharpness(), 5);
    EXPECT_EQ(scaler.GetLinearIgnore(), 0);
    EXPECT_FALSE(scaler.GetLockScale());
    EXPECT_FALSE(scaler.GetKivuEngine().GetLocked());
    EXPECT_EQ(scaler.GetLevelAndSpanMode(), 0);
  }
  // A setter has to pass its value on to the engines at once, without waiting for the next
  // Prepare.
  scaler.SetPlateau(7);
  EXPECT_EQ(scaler.GetPlateau(), 7u);
  EXPECT_EQ(scaler.GetKivuEngine().GetPlateau(), 7u);
  scaler.SetLockScale(true);
  EXPECT_TRUE(scaler.GetLinearEngine().GetLocked() && scaler.GetPeEngine().GetLocked() &&
              scaler.GetApeEngine().GetLocked());
}

// ---- View choice and the 16-bit form ----

TEST(DisplayScalerPass, PeOnCountsFillsTheScaleWithConvertedBoundaries)
{
  SRecording rec(UnitTemperatureFactory);
  CDisplayScaler scaler(&rec.pipeline);
  // Counts of 2000 to 3000 convert to 30 to 40, which are the extremes given to Rois below.
  std::vector<uint16_t> counts = RandomCounts(40 * 30, 2000, 3000, 1);
  // Left at zero because PE on one range should read the counts; a pass that took this frame would
  // give a flat picture.
  std::vector<float> converted(counts.size(), 0.0f);
  const CRoiList rois = Rois(30.0, 40.0);
  const TypedImageView source =
      scaler.Prepare(View(counts, 40, 30, EElementType::UInt16), View(converted, 40, 30, EElementType::Flt32), rois);
  // The same address shows that the counts are used in place and not copied.
  EXPECT_EQ(source.data, counts.data());

  CPeScaleEngine reference;
  // The reference gets the open limits 0 to 65535, since in level and span mode 0 the ROI extremes
  // do not clamp the histogram.
  reference.Prepare(counts.data(), 40, 30, 0, 65535);
  const std::vector<uint8_t> levels = Levels(scaler, source);
  for (size_t p = 0; p < counts.size(); ++p)
    ASSERT_EQ(levels[p], reference.GetLut()[counts[p]]) << p;
  // 256 levels have 257 boundaries, both ends included. The engine holds them in counts and the
  // scaler shows them converted to the display unit.
  for (uint32_t i = 0; i < 257; ++i)
    ASSERT_EQ(scaler.GetScaleValues()[i],
              CDisplayTestConverter::Forward(float(reference.GetScaleValues()[i]), UnitTemperatureFactory))
        << i;
  // The stored range is the scale's ends, in the display unit.
  EXPECT_FLOAT_EQ(scaler.GetLevelAndSpanMin(), scaler.GetScaleValues()[0]);
  EXPECT_FLOAT_EQ(scaler.GetLevelAndSpanMax(), scaler.GetScaleValues()[256]);

  // Linear always scales the converted image; two ranges make PE do so too.
  scaler.SetScaleMode(0);
  EXPECT_FALSE(scaler.UsesCountsView(EElementType::UInt16));
  scaler.SetScaleMode(1);
  EXPECT_FALSE(scaler.UsesCountsView(EElementType::Flt32));
  SRecording two(UnitTemperatureFactory, kTwo);
  CDisplayScaler multi(&two.pipeline);
  EXPECT_FALSE(multi.UsesCountsView(EElementType::UInt16));
  // Mode 4 shows one colour channel, so it stays with the source frame even with two ranges and a
  // float type.
  multi.SetScaleMode(4);
  EXPECT_TRUE(multi.UsesCountsView(EElementType::Flt32));
}

// sat16(factor x v - offset) with offset = floor(factor x lo), all in double.
uint16_t Reference16(double factor, double lo, float v)
{
  // The offset is floored but the result is truncated. With factor 32767 and lo 0.5 the offset is
  // floor(16383.5) = 16383, so 2.5 gives 81917.5 - 16383 = 65534.5, stored as 65534. NaN is
  // handled before the cast and infinity by the clamp, because casting either to an integer is
  // undefined.
  const double x = factor * double(v) - std::floor(factor * lo);
  return std::isnan(x) ? 0 : uint16_t(std::clamp(std::trunc(x), 0.0, 65535.0));
}

TEST(DisplayScalerPass, FloatFramesScaleByTheUnitsFactorInDouble)
{
  struct SCase
  {
    const char* name;
    EUnit unit;
    double lo, hi;
    // The expected multiplier. Going through float keeps the rounding of a single-precision
    // factor: double(0.1f) is not 0.1, and the comparisons are exact.
    double factor;
  };
  // Temperature factors are powers of ten chosen by the span: a span of 10 takes 1000 and fills
  // 10000 steps. A span of 1e5 with factor 1 runs past 65535, so its upper pixels saturate.
  // Radiance takes 65534 divided by the span. The cases with a zero or a reversed span take 1,
  // which avoids a division by zero and a negative factor.
  const SCase cases[] = {
      {"temperature span 10", UnitTemperatureFactory, 20.0, 30.0, 1000.0},
      {"temperature span 1e5", UnitTemperatureFactory, 0.0, 1e5, 1.0},
      {"temperature span 1e6", UnitTemperatureFactory, -5e5, 5e5, double(0.1f)},
      {"narrow span at a high value", UnitTemperatureFactory, 300.0, 300.0001, 1e8},
      {"radiance", UnitRadianceFactory, 0.5, 2.5, double(float(65534.0 / 2.0))},
      {"radiance of no span", UnitRadianceFactory, 7.0, 7.0, 1.0},
      {"reversed span", UnitTemperatureFactory, 30.0, 20.0, 1.0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SRecording rec(c.unit);
    CDisplayScaler scaler(&rec.pipeline);
    scaler.SetScaleMode(0);
    std::vector<float> frame(16 * 9);
    // Dividing by 143 for 144 pixels puts lo in the first pixel and hi in the last, so both ends
    // of the range are covered.
    for (size_t p = 0; p < frame.size(); ++p)
      frame[p] = float(c.lo + (c.hi - c.lo) * double(p) / double(frame.size() - 1));
    // These two overwrite ramp pixels: NaN must come out as 0 and infinity as 65535.
    frame[3] = std::numeric_limits<float>::quiet_NaN();
    frame[4] = std::numeric_limits<float>::infinity();
    std::vector<uint16_t> counts(frame.size());
    const TypedImageView source = scaler.Prepare(View(counts, 16, 9, EElementType::UInt16),
                                                 View(frame, 16, 9, EElementType::Flt32), Rois(c.lo, c.hi));
    // Has to stop the test on failure, as the data is read as 16-bit values next.
    ASSERT_EQ(source.type, EElementType::UInt16);
    const uint16_t* values = static_cast<const uint16_t*>(source.data);
    for (size_t p = 0; p < frame.size(); ++p)
      ASSERT_EQ(values[p], Reference16(c.factor, c.lo, frame[p])) << p;
    EXPECT_EQ(values[3], 0);
    // The scale reads the linear boundaries divided back.
    const uint16_t* q = scaler.GetLinearEngine().GetScaleValues();
    // Adding the offset before dividing undoes the 16-bit form: for 20 to 30 with factor 1000, a
    // boundary of 5000 reads (5000 + 20000) / 1000 = 25.
    const double offset = std::floor(c.factor * c.lo);
    for (uint32_t i = 0; i < 257; ++i)
      ASSERT_EQ(scaler.GetScaleValues()[i], float((double(q[i]) + offset) / c.factor)) << i;
  }
  // The Part's example: 25.0 of 20..30 becomes 5000.
  SRecording rec(UnitTemperatureFactory);
  CDisplayScaler scaler(&rec.pipeline);
  scaler.SetScaleMode(0);
  std::vector<float> frame = {20.0f, 25.0f, 30.0f};
  // The counts are all zero, so the 5000 expected below can only come from the float frame.
  std::vector<uint16_t> counts(3);
  const TypedImageView source =
      scaler.Prepare(View(counts, 3, 1, EElementType::UInt16), View(frame, 3, 1, EElementType::Flt32), Rois(20, 30));
  EXPECT_EQ(static_cast<const uint16_t*>(source.data)[1], 5000);
}

TEST(DisplayScalerPass, DisplayRangeComesFromTheLevelAndSpanMode)
{
  SRecording rec(UnitCounts);
  // Without a converter the display unit is counts, so range limits and scale boundaries can be
  // compared with raw pixel values directly.
  ASSERT_FALSE(rec.pipeline.HasConverter());
  std::vector<uint16_t> counts = RandomCounts(64 * 32, 0, 5000, 2);
  std::vector<float> converted(counts.size());
  const TypedImageView countsView = View(counts, 64, 32, EElementType::UInt16);
  const TypedImageView convertedView = View(converted, 64, 32, EElementType::Flt32);

  // Active ROI: its included extremes clamp the PE histogram and are stored.
  {
    CDisplayScaler scaler(&rec.pipeline);
    scaler.SetLevelAndSpanMode(1);
    CRoiList rois = Rois(0, 5000);
    // The new ROI gets index 1, since index 0 is the whole image.
    rois.AddRoi(CreateRectRoi("r", SRoiBounds(0, 0, 4, 4)));
    rois.activeRoiIndex = 1;
    // Only the included extremes are set here; the raw ones keep their initial values, so a pass
    // that read those would not arrive at 1000 to 2000.
    rois.GetRoi(1)->stats.minValue = 1000;
    rois.GetRoi(1)->stats.maxValue = 2000;
    const TypedImageView source = scaler.Prepare(countsView, convertedView, rois);
    CPeScaleEngine reference;
    // The active ROI's limits go straight into the reference, as no conversion lies between them
    // and the counts.
    reference.Prepare(counts.data(), 64, 32, 1000, 2000);
    const std::vector<uint8_t> levels = Levels(scaler, source);
    for (size_t p = 0; p < counts.size(); ++p)
      ASSERT_EQ(levels[p], reference.GetLut()[counts[p]]);
    EXPECT_EQ(scaler.GetScaleValues()[0], 1000.0f);
    EXPECT_EQ(scaler.GetScaleValues()[256], 2000.0f);
    EXPECT_EQ(scaler.GetLevelAndSpanMin(), 1000.0f);

    // No active ROI: the whole image's included extremes, not given.
    rois.activeRoiIndex = 9;
    // Index 9 matches no ROI. The extremes of 10 and 20 are far narrower than the data, so using
    // them as limits would cut the scale short.
    rois.GetRoi(0)->stats.minValue = 10;
    rois.GetRoi(0)->stats.maxValue = 20;
    scaler.Prepare(countsView, convertedView, rois);
    // With no active ROI the histogram runs over all 16 bits, and the stored minimum is the first
    // boundary that PE finds, not a statistic.
    reference.Prepare(counts.data(), 64, 32, 0, 65535);
    EXPECT_EQ(scaler.GetScaleValues()[0], float(reference.GetScaleValues()[0]));
    EXPECT_EQ(scaler.GetLevelAndSpanMin(), float(reference.GetScaleValues()[0]));
  }
  // Manual on a unit that never had a range: filled from the fractions and
  // the image range, then used as the limits; not stored from the frame.
  {
    CDisplayScaler scaler(&rec.pipeline);
    scaler.SetLevelAndSpanMode(2);
    // The fractions apply to the image range of 0 to 4000 given below: 0.25 gives 1000 and 0.5
    // gives 2000.
    scaler.GetUnitRanges().SetRelativeRange(0.25, 0.5);
    scaler.Prepare(countsView, convertedView, Rois(0, 4000));
    EXPECT_EQ(scaler.GetLevelAndSpanMin(), 1000.0f);
    EXPECT_EQ(scaler.GetLevelAndSpanMax(), 2000.0f);
    CPeScaleEngine reference;
    reference.Prepare(counts.data(), 64, 32, 1000, 2000);
    // Compares the whole table, including entries for counts that do not occur in the frame.
    EXPECT_TRUE(std::equal(reference.GetLut(), reference.GetLut() + 65536, scaler.GetPeEngine().GetLut()));
    // A manual range of NaN reaches no integer cast.
    scaler.GetUnitRanges().SetRange(1, std::nan(""), std::nan(""), true);
    scaler.SetScaleMode(0);
    // Casting NaN to an integer is undefined in C++, so the limits must be dealt with before the
    // 16-bit form is made. The frame is still accepted and each pixel gets level 0.
    const TypedImageView source = scaler.Prepare(countsView, convertedView, Rois(0, 4000));
    EXPECT_EQ(source.type, EElementType::UInt16);
    EXPECT_EQ(Levels(scaler, source), std::vector<uint8_t>(counts.size(), 0));
  }
}

// ---- Locked custom scale ----

TEST(DisplayScalerPass, LockedScaleBuildsTheLutAndFollowsUnitChanges)
{
  SRecording rec(UnitTemperatureFactory);
  CDisplayScaler scaler(&rec.pipeline);
  // A custom scale in display units (value = count / 100 + 10): 30 .. 55.6.
  for (uint32_t i = 0; i < 257; ++i)
    scaler.GetScaleValues()[i] = 30.0f + 0.1f * float(i);
  // The table is filled before the lock, so the first Prepare already finds boundaries to invert.
  // The ROI extremes of 0 and 1 passed below must then have no effect.
  scaler.SetLockScale(true);
  std::vector<uint16_t> counts = RandomCounts(32 * 16, 1000, 6000, 3);
  std::vector<float> converted(counts.size());
  const TypedImageView source = scaler.Prepare(View(counts, 32, 16, EElementType::UInt16),
                                               View(converted, 32, 16, EElementType::Flt32), Rois(0, 1));
  // The display boundaries taken back to counts: 30 becomes 2000 and 55.6 becomes 4560.
  std::vector<uint16_t> q(257);
  for (uint32_t i = 0; i < 257; ++i) {
    // The double value only guards the float formula on the next line, which follows InvertValue
    // step by step and then rounds to the nearest count. Computing it in double could move a
    // boundary by one and break the exact comparison of levels.
    const double raw = (double(30.0f + 0.1f * float(i)) - 10.0) * 100.0;
    q[i] = uint16_t(std::round(float((30.0f + 0.1f * float(i) - 10.0f) * 100.0f)));
    ASSERT_NEAR(q[i], raw, 1.0);
  }
  std::vector<uint8_t> lut(65536);
  BuildLutFromScale(q.data(), lut.data());
  const std::vector<uint8_t> levels = Levels(scaler, source);
  for (size_t p = 0; p < counts.size(); ++p)
    ASSERT_EQ(levels[p], lut[counts[p]]);
  // The scale table is frozen; no range is stored from the frame.
  EXPECT_EQ(scaler.GetScaleValues()[256], 30.0f + 0.1f * 256.0f);

  // Another unit: the same display values through the new inverse.
  ASSERT_TRUE(rec.pipeline.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  scaler.Prepare(View(counts, 32, 16, EElementType::UInt16), View(converted, 32, 16, EElementType::Flt32), Rois(0, 1));
  // As radiance the same values span only counts 15 to 28, so many of the 257 boundaries coincide.
  // The table built from such repeated boundaries must still match entry for entry.
  for (uint32_t i = 0; i < 257; ++i)
    q[i] = uint16_t(std::round((30.0f + 0.1f * float(i)) / 2.0f));
  BuildLutFromScale(q.data(), lut.data());
  EXPECT_TRUE(std::equal(lut.begin(), lut.end(), scaler.GetPeEngine().GetLut()));

  // APE while locked before any table: stops before the engines.
  CDisplayScaler ape(&rec.pipeline);
  ape.SetScaleMode(3);
  ape.SetLockScale(true);
  ape.Prepare(View(counts, 32, 16, EElementType::UInt16), View(converted, 32, 16, EElementType::Flt32), Rois(0, 1));
  // Count 3000 lies well inside the data's 1000 to 6000, so a zero here shows that no tile table
  // was built.
  EXPECT_EQ(ape.GetApeEngine().GetTileLut(0)[3000], 0);
}

// ---- Channel modes, colour frames, refused frames ----

TEST(DisplayScalerPass, ChannelModesShowTheirBytes)
{
  // Channel modes work on the frame's own bytes and need no pipeline.
  CDisplayScaler scaler(nullptr);
  std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  std::vector<uint16_t> rgb48(12);
  // The original byte is the high half and the low half is at its maximum: 10 becomes 2815. Taking
  // the high byte gives 10 again, while rounding to the nearest would give 11.
  for (size_t i = 0; i < 12; ++i)
    rgb48[i] = uint16_t(rgb[i] * 256 + 255);
  std::vector<float> unused(4);
  // The palette is all black, so a non-zero colour in the output must come from the frame and not
  // from a lookup.
  std::array<SRgb, 256> table{};
  const SPaletteColors32 colors = MakePaletteColors32(table);
  struct SCase
  {
    int32_t mode;
    // Indexes list all four pixels, the colour outputs only the first two. An empty index list
    // marks a mode for which RenderIndexes has to return false.
    std::vector<uint8_t> indexes, rgb, rgba;
  };
  const SCase cases[] = {
      {4, {10, 40, 70, 100}, {10, 0, 0, 40, 0, 0}, {10, 0, 0, 255, 40, 0, 0, 255}},
      {5, {20, 50, 80, 110}, {0, 20, 0, 0, 50, 0}, {0, 20, 0, 255, 0, 50, 0, 255}},
      {6, {30, 60, 90, 120}, {0, 0, 30, 0, 0, 60}, {0, 0, 30, 255, 0, 0, 60, 255}},
      {7, {}, {10, 20, 30, 40, 50, 60}, {10, 20, 30, 255, 40, 50, 60, 255}},
  };
  for (const SCase& c : cases)
    for (const bool wide : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.mode << (wide ? " RGB48" : " RGB24"));
      scaler.SetScaleMode(c.mode);
      const TypedImageView view =
          wide ? View(rgb48, 2, 2, EElementType::RGB48, 6) : View(rgb, 2, 2, EElementType::RGB24, 3);
      const TypedImageView source = scaler.Prepare(view, View(unused, 2, 2, EElementType::Flt32), Rois(0, 255));
      // Both widths come back as RGB24, so the render calls see 8-bit channels either way.
      ASSERT_EQ(source.type, EElementType::RGB24);
      std::vector<uint8_t> indexes(4, 0xAB), outRgb(12, 0xAB), outRgba(16, 0xAB);
      const bool wrote = scaler.RenderIndexes(source, View(indexes, 2, 2, EElementType::UInt8));
      // RGB has no single level: the output is cleared.
      EXPECT_EQ(wrote, !c.indexes.empty());
      EXPECT_EQ(indexes, c.indexes.empty() ? std::vector<uint8_t>(4, 0) : c.indexes);
      EXPECT_TRUE(scaler.RenderRgb(source, View(outRgb, 2, 2, EElementType::RGB24, 3), table.data()));
      EXPECT_EQ(std::vector<uint8_t>(outRgb.begin(), outRgb.begin() + 6), c.rgb);
      EXPECT_TRUE(scaler.RenderColors32(source, View(outRgba, 2, 2, EElementType::RGBA32, 4), colors.data()));
      EXPECT_EQ(std::vector<uint8_t>(outRgba.begin(), outRgba.begin() + 8), c.rgba);
      // 257 boundaries cover 256 byte values, so one value occurs twice. It is 0, at indexes 0 and
      // 1, which leaves 255 at the top end.
      EXPECT_EQ(scaler.GetScaleValues()[0], 0.0f);
      EXPECT_EQ(scaler.GetScaleValues()[1], 0.0f);
      EXPECT_EQ(scaler.GetScaleValues()[256], 255.0f);
      EXPECT_EQ(scaler.GetLevelAndSpanMax(), 255.0f);
    }
  // None: grey bytes; on a 16-bit frame the output is cleared.
  scaler.SetScaleMode(8);
  std::vector<uint8_t> grey = {5, 6, 7, 8};
  const TypedImageView source =
      scaler.Prepare(View(grey, 2, 2, EElementType::UInt8), View(unused, 2, 2, EElementType::Flt32), Rois(0, 1));
  std::vector<uint8_t> outRgba(16);
  // Grey is written past the black palette: byte 5 becomes 5, 5, 5 with full alpha.
  EXPECT_TRUE(scaler.RenderColors32(source, View(outRgba, 2, 2, EElementType::RGBA32, 4), colors.data()));
  EXPECT_EQ(std::vector<uint8_t>(outRgba.begin(), outRgba.begin() + 8),
            (std::vector<uint8_t>{5, 5, 5, 255, 6, 6, 6, 255}));
  std::vector<uint16_t> wide = {1, 2, 3, 4};
  std::vector<uint8_t> indexes(4, 0xAB);
  EXPECT_FALSE(scaler.RenderIndexes(View(wide, 2, 2, EElementType::UInt16), View(indexes, 2, 2, EElementType::UInt8)));
  EXPECT_EQ(indexes, std::vector<uint8_t>(4, 0));
}

TEST(DisplayScalerPass, FramesThePassCannotTakeClearTheOutput)
{
  CDisplayScaler scaler(nullptr);
  std::vector<uint16_t> counts = RandomCounts(16, 0, 100, 4);
  std::vector<float> converted(16, 1.0f);
  std::vector<int16_t> signedPixels(16, 5);
  std::vector<uint8_t> rgb(48, 1);
  struct SCase
  {
    const char* name;
    int32_t mode;
    TypedImageView view;
  };
  TypedImageView shortView = View(converted, 4, 4, EElementType::Flt32);
  // 4 x 4 floats need 64 bytes, so with 60 the last pixel would lie outside the buffer.
  shortView.byteSize = 60;
  TypedImageView narrowStride = View(counts, 4, 4, EElementType::UInt16);
  // A row of four 16-bit pixels takes 8 bytes; at 6 the rows would overlap.
  narrowStride.stride = 6;
  TypedImageView noData = View(counts, 4, 4, EElementType::UInt16);
  noData.data = nullptr;
  // No columns, rows that are not 16-bit aligned: nothing to copy into.
  TypedImageView noColumns = View(counts, 0, 4, EElementType::UInt16);
  noColumns.data = reinterpret_cast<uint8_t*>(counts.data()) + 1;
  const SCase cases[] = {
      {"Int16", 1, View(signedPixels, 4, 4, EElementType::Int16)},
      {"bytes short of the rows", 0, shortView},
      {"stride below a row", 1, narrowStride},
      {"no data", 1, noData},
      {"no columns", 1, noColumns},
      {"a LUT mode on colour", 1, View(rgb, 4, 4, EElementType::RGB24, 3)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    scaler.SetScaleMode(c.mode);
    // A good frame first, so that the engines hold a picture.
    const TypedImageView good = scaler.PrepareView(View(counts, 4, 4, EElementType::UInt16), Rois(0, 100));
    std::vector<uint8_t> out(16, 0xAB);
    EXPECT_TRUE(scaler.RenderIndexes(good, View(out, 4, 4, EElementType::UInt8)));
    // The output still holds the good frame when the refused one is rendered, so the zeros
    // expected below show that the old picture does not stay on screen.
    const TypedImageView refused = scaler.PrepareView(c.view, Rois(0, 100));
    EXPECT_EQ(refused.type, EElementType::none);
    EXPECT_FALSE(scaler.RenderIndexes(refused, View(out, 4, 4, EElementType::UInt8)));
    EXPECT_EQ(out, std::vector<uint8_t>(16, 0));
  }
  // An output that cannot hold the frame is left alone.
  const TypedImageView good = scaler.PrepareView(View(counts, 4, 4, EElementType::UInt16), Rois(0, 100));
  // One byte short of 4 x 4. Even clearing would write past the end, so the untouched fill is the
  // right outcome here, unlike for a refused frame.
  std::vector<uint8_t> out(15, 0xAB);
  EXPECT_FALSE(scaler.RenderIndexes(good, View(out, 4, 4, EElementType::UInt8)));
  EXPECT_EQ(out, std::vector<uint8_t>(15, 0xAB));
  std::vector<uint8_t> big(16 * 3, 0xAB);
  // The output is large enough but there is no palette to look up, so it is cleared and the call
  // returns false.
  EXPECT_FALSE(scaler.RenderRgb(good, View(big, 4, 4, EElementType::RGB24, 3), nullptr));
  EXPECT_EQ(big, std::vector<uint8_t>(48, 0));
}

TEST(DisplayScalerPass, EveryLutModeRendersItsEngineOnPaddedOutputs)
{
  SRecording rec(UnitCounts);
  std::vector<uint16_t> counts = RandomCounts(50 * 20, 100, 9000, 5);
  std::vector<float> converted(counts.size());
  std::array<SRgb, 256> table{};
  // Each channel depends on the level in its own way, so swapped channels show up: level 100 gives
  // 100, 50 and 155.
  for (int i = 0; i < 256; ++i)
    table[i] = SRgb{uint8_t(i), uint8_t(i / 2), uint8_t(255 - i)};
  const SPaletteColors32 colors = MakePaletteColors32(table);
  for (int32_t mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    CDisplayScaler scaler(&rec.pipeline);
    scaler.SetScaleMode(mode);
    const TypedImageView source = scaler.Prepare(View(counts, 50, 20, EElementType::UInt16),
                                                 View(converted, 50, 20, EElementType::Flt32), Rois(100, 9000));
    // The levels come from the scaler's own engine as Prepare left it. The loop below therefore
    // checks which engine a mode uses and how rows are laid out, not the engine's results.
    std::vector<uint8_t> levels(50 * 20);
    if (mode == 1)
      scaler.GetPeEngine().RenderIndexes(counts.data(), 50, 20, 50, levels.data());
    else if (mode == 2)
      scaler.GetKivuEngine().RenderIndexes(counts.data(), 50, 20, 50, levels.data());
    else
      scaler.GetApeEngine().RenderIndexes(counts.data(), 50, 20, 50, levels.data());
    // The strides are a row plus padding: 50 + 3, 150 + 1 and 200 + 3 bytes. 151 and 203 are no
    // multiples of the pixel size, so rows must be stepped in bytes.
    std::vector<uint8_t> indexes(20 * 53, 0xCD), rgb(20 * 151, 0xCD), rgba(20 * 203, 0xCD);
    TypedImageView oi = View(indexes, 50, 20, EElementType::UInt8);
    oi.stride = 53;
    TypedImageView orgb = View(rgb, 50, 20, EElementType::RGB24, 3);
    orgb.stride = 151;
    TypedImageView orgba = View(rgba, 50, 20, EElementType::RGBA32, 4);
    orgba.stride = 203;
    ASSERT_TRUE(scaler.RenderIndexes(source, oi));
    ASSERT_TRUE(scaler.RenderRgb(source, orgb, table.data()));
    ASSERT_TRUE(scaler.RenderColors32(source, orgba, colors.data()));
    for (uint32_t r = 0; r < 20; ++r) {
      for (uint32_t i = 0; i < 50; ++i) {
        const uint8_t level = levels[r * 50 + i];
        ASSERT_EQ(indexes[r * 53 + i], level);
        ASSERT_EQ(rgb[r * 151 + 3 * i + 2], 255 - level);
        ASSERT_EQ(rgba[r * 203 + 4 * i + 1], level / 2);
        ASSERT_EQ(rgba[r * 203 + 4 * i + 3], 255);
      }
      // The first padding byte keeps its fill, so the row was not written beyond its 50 pixels.
      ASSERT_EQ(indexes[r * 53 + 50], 0xCD);
    }
    // APE keeps an even scale over the display range.
    if (mode == 3) {
      // APE has a table for each tile and so no single set of boundaries. The scale is divided
      // evenly instead: a step is 8900 / 256, and index 128 gives 100 + 4450 = 4550.
      EXPECT_EQ(scaler.GetScaleValues()[0], 100.0f);
      EXPECT_EQ(scaler.GetScaleValues()[128], float(100.0 + 128 * (8900 * 0.00390625)));
      EXPECT_EQ(scaler.GetScaleValues()[256], 9000.0f);
    }
  }
  // APE on a frame under 8 pixels a side takes PE.
  CDisplayScaler scaler(&rec.pipeline);
  scaler.SetScaleMode(3);
  // Seven columns are one too few while 30 rows are plenty, so the shorter side alone decides.
  std::vector<uint16_t> small = RandomCounts(7 * 30, 0, 500, 6);
  const TypedImageView source = scaler.PrepareView(View(small, 7, 30, EElementType::UInt16), Rois(0, 500));
  CPeScaleEngine pe;
  pe.Prepare(small.data(), 7, 30, 0, 65535);
  const std::vector<uint8_t> levels = Levels(scaler, source);
  for (size_t p = 0; p < small.size(); ++p)
    ASSERT_EQ(levels[p], pe.GetLut()[small[p]]);
}

} // namespace
} // namespace qor::reduce
