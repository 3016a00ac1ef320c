/*
 * Checks interpolation in signal and temperature tables, for single values in both directions, for
 * whole frames, for gathered pixels and for frames where each pixel's range number picks its
 * table. A signal is matched against the table after the scale is divided out, and the
 * interpolated Celsius value is then put into the requested unit. The forms differ in what they do
 * at the table ends, on NaN and on short tables, and most expectations pin those differences.
 * Frame conversions run in element order and stop at the first element they refuse, leaving
 * earlier results in place.
 */
#include "core/kernels/userpoly/SignalTemperatureTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace qor::reduce;
using qor::EElementType;
using qor::ETempType;
using qor::TypedPointer;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Temperature is a tenth of the signal all along this table, so expected values can be read off
// directly: 150 gives 15.
const double kSignals[] = {100, 200, 300};
const double kTemperatures[] = {10, 20, 30};

// The result goes through the reference, so a test can preset it and see whether a refused call
// wrote to it.
bool ToTemperature(double& out, double signal, bool acceptClamped = true, double scale = 1.0,
                   ETempType type = ETempType::Celsius)
{
  return SignalToTemperatureByTable(out, signal, kSignals, kTemperatures, 3, acceptClamped, scale, type);
}

TEST(SignalTemperatureTable, SingleValuesInterpolateAndReportTheEnds)
{
  double t = 0;
  EXPECT_TRUE(ToTemperature(t, 150));
  EXPECT_EQ(15.0, t);
  EXPECT_TRUE(ToTemperature(t, 150, true, 1.0, ETempType::Fahrenheit));
  // The expected value repeats the unit formula in double and is compared exactly, so a rearranged
  // formula may fail in the last bit.
  EXPECT_EQ(15.0 * 1.8 + 32.0, t);
  EXPECT_TRUE(ToTemperature(t, 150, true, 1.0, ETempType::Kelvin));
  EXPECT_EQ(15.0 + 273.15, t);
  EXPECT_TRUE(ToTemperature(t, 150, true, 1.0, ETempType::Rankine));
  EXPECT_EQ((15.0 + 273.15) * 1.8, t);
  // An unknown temperature type is not refused; the value stays in Celsius.
  EXPECT_TRUE(ToTemperature(t, 150, true, 1.0, ETempType(77)));
  EXPECT_EQ(15.0, t);
  // The scale is divided out of the signal: 75 / 0.5 = 150, hence 15.
  EXPECT_TRUE(ToTemperature(t, 75, true, 0.5));
  EXPECT_EQ(15.0, t);
  // Exact rows.
  for (int j = 0; j < 3; ++j) {
    // Passing false shows that the first and last rows belong to the table in this form. The
    // per-range form treats its first row differently.
    EXPECT_TRUE(ToTemperature(t, kSignals[j], false));
    EXPECT_EQ(kTemperatures[j], t);
  }
  // Beyond the ends: the end's temperature, written also when refused.
  EXPECT_TRUE(ToTemperature(t, 50));
  EXPECT_EQ(10.0, t);
  // Cleared so that the 10 below can come only from the refused call.
  t = 0;
  EXPECT_FALSE(ToTemperature(t, 50, false));
  EXPECT_EQ(10.0, t);
  EXPECT_TRUE(ToTemperature(t, 350));
  EXPECT_EQ(30.0, t);
  // NaN gives NaN.
  EXPECT_TRUE(ToTemperature(t, kNaN));
  EXPECT_TRUE(std::isnan(t));
  // Fewer than two rows: nothing written.
  t = -1;
  // Too few rows, a negative count included, are refused even though clamped values are accepted.
  EXPECT_FALSE(SignalToTemperatureByTable(t, 150, kSignals, kTemperatures, 1, true, 1.0, ETempType::Celsius));
  EXPECT_FALSE(SignalToTemperatureByTable(t, 150, kSignals, kTemperatures, -5, true, 1.0, ETempType::Celsius));
  EXPECT_EQ(-1.0, t);
}

TEST(SignalTemperatureTable, TemperaturesTurnBackIntoSignals)
{
  double s = 0;
  // The inverse multiplies by the scale at the end: 25 C lies halfway between 200 and 300, and 250
  // * 0.9 = 225.
  EXPECT_TRUE(TemperatureToSignalByTable(s, 25, kSignals, kTemperatures, 3, true, 0.9, ETempType::Celsius));
  EXPECT_EQ(225.0, s);
  // All three are 25 C in another unit. Converting back to Celsius rounds, hence the tolerance
  // below.
  const std::pair<double, ETempType> same[] = {
      {77, ETempType::Fahrenheit}, {298.15, ETempType::Kelvin}, {536.67, ETempType::Rankine}};
  for (const auto& [temperature, type] : same) {
    EXPECT_TRUE(TemperatureToSignalByTable(s, temperature, kSignals, kTemperatures, 3, true, 0.9, type));
    EXPECT_NEAR(225.0, s, 1e-9);
  }
  // A clamped result is scaled too: the first row's signal 100 * 0.9 = 90.
  EXPECT_TRUE(TemperatureToSignalByTable(s, 5, kSignals, kTemperatures, 3, true, 0.9, ETempType::Celsius));
  EXPECT_EQ(90.0, s);
  EXPECT_FALSE(TemperatureToSignalByTable(s, 5, kSignals, kTemperatures, 3, false, 0.9, ETempType::Celsius));
  EXPECT_EQ(90.0, s);
  s = -1;
  EXPECT_FALSE(TemperatureToSignalByTable(s, 25, kSignals, kTemperatures, 0, true, 0.9, ETempType::Celsius));
  EXPECT_EQ(-1.0, s);
}

TEST(SignalTemperatureTable, FramesStopAtTheFirstElementTheyCannotConvert)
{
  std::vector<double> frame = {150, 50, 250};
  // The same pointer serves as source and destination, so an element that was not converted still
  // shows its signal.
  const TypedPointer p{frame.data(), EElementType::Flt64};
  // In place, refusing the ends: 50 stops the conversion.
  EXPECT_FALSE(ConvertSignalToTemperatureByTable(p, p, 3, kSignals, kTemperatures, 3, false, 1.0, ETempType::Celsius));
  // 150 was converted before the stop. 50 and the 250 after it keep their signals, so a caller
  // that gets false holds a partly converted frame.
  EXPECT_EQ((std::vector<double>{15, 50, 250}), frame);
  frame = {150, 50, 250};
  EXPECT_TRUE(ConvertSignalToTemperatureByTable(p, p, 3, kSignals, kTemperatures, 3, true, 1.0, ETempType::Celsius));
  EXPECT_EQ((std::vector<double>{15, 10, 25}), frame);
  // NaN stops it whatever acceptClamped says.
  frame = {150, kNaN, 250};
  // The element before the NaN is converted and the one after it is left alone.
  EXPECT_FALSE(ConvertSignalToTemperatureByTable(p, p, 3, kSignals, kTemperatures, 3, true, 1.0, ETempType::Celsius));
  EXPECT_EQ(15.0, frame[0]);
  EXPECT_EQ(250.0, frame[2]);
  // Float destination: the nearest float of the result.
  const float signals[] = {150.0f, 300.0f};
  float out[2] = {};
  // TypedPointer holds a non-const pointer, so const sources need the cast; they are only passed
  // as the source.
  EXPECT_TRUE(ConvertSignalToTemperatureByTable(TypedPointer{out, EElementType::Flt32},
                                                TypedPointer{const_cast<float*>(signals), EElementType::Flt32}, 2,
                                                kSignals, kTemperatures, 3, true, 1.0, ETempType::Kelvin));
  // The sum is formed in double and rounded to float once. Adding in float could round
  // differently.
  EXPECT_EQ(static_cast<float>(15.0 + 273.15), out[0]);
  EXPECT_EQ(static_cast<float>(30.0 + 273.15), out[1]);
  // A table of one row converts nothing.
  out[0] = -1;
  EXPECT_FALSE(ConvertSignalToTemperatureByTable(TypedPointer{out, EElementType::Flt32},
                                                 TypedPointer{const_cast<float*>(signals), EElementType::Flt32}, 2,
                                                 kSignals, kTemperatures, 1, true, 1.0, ETempType::Celsius));
  EXPECT_EQ(-1.0f, out[0]);
}

// Frames take the rows the single-value form takes, rows hit exactly
// included, on a long table.
TEST(SignalTemperatureTable, FramesMatchSingleValuesOnALongTable)
{
  // The fixed seed gives the same table and frame on each run, so a failure can be repeated.
  std::mt19937_64 rng(11);
  // Temperatures of alternating sign, so that on a row the two segments
  // around it can give different last bits.
  std::vector<double> signals(1000), temperatures(1000);
  double s = 0;
  for (size_t j = 0; j < signals.size(); ++j) {
    // Steps of at least 0.001 keep the signals strictly ascending, so no segment has zero width.
    s += std::uniform_real_distribution<double>(0.001, 3)(rng);
    signals[j] = s;
    temperatures[j] = (j % 2 ? 0.1 : -0.3) * (1 + double(j) * 1e-3);
  }
  std::vector<double> frame;
  // Halving and then dividing by the scale 0.5 is exact, so every third element lands precisely on
  // a row. The other draws are doubled by the scale, so about half of them pass the last row and
  // test clamping as well.
  for (int i = 0; i < 5000; ++i)
    frame.push_back(i % 3 == 0 ? signals[size_t(rng() % 1000)] * 0.5 // a row, after the scale
                               : std::uniform_real_distribution<double>(-10, s + 10)(rng));
  std::vector<double> out(frame.size());
  ASSERT_TRUE(ConvertSignalToTemperatureByTableKernel(out.data(), frame.data(), uint32_t(frame.size()), signals.data(),
                                                      temperatures.data(), 1000, true, 0.5, ETempType::Celsius));
  for (size_t i = 0; i < frame.size(); ++i) {
    double single;
    ASSERT_TRUE(SignalToTemperatureByTable(single, frame[i], signals.data(), temperatures.data(), 1000, true, 0.5,
                                           ETempType::Celsius));
    // The comparison is exact because the frame search may use another method than the single
    // search but has to choose the same segment.
    ASSERT_EQ(single, out[i]) << frame[i];
  }
}

TEST(SignalTemperatureTable, GatheredOneTableReadsTheListedPixels)
{
  const double frame[] = {150, 0, 0, 0, 0, 250};
  // Output follows the order of the list: out[0] comes from pixel 5 (250, so 25) and out[1] from
  // pixel 0 (150, so 15).
  const uint32_t indices[] = {5, 0};
  double out[2] = {};
  EXPECT_TRUE(ConvertGatherSignalToTemperatureByTable(
      TypedPointer{out, EElementType::Flt64}, TypedPointer{const_cast<double*>(frame), EElementType::Flt64}, indices, 2,
      kSignals, kTemperatures, 3, true, 1.0, ETempType::Celsius));
  EXPECT_EQ(25.0, out[0]);
  EXPECT_EQ(15.0, out[1]);
}

TEST(SignalTemperatureTable, DispatchersTakeFloatAndDoubleOnly)
{
  // The loops run through raw type numbers, -1 included, so that values which name no supported
  // type are seen to be refused. Codes 8 and 9 are float and double.
  for (int32_t d = -1; d <= 14; ++d)
    for (int32_t s = -1; s <= 14; ++s) {
      alignas(8) unsigned char dst[8];
      // The fill pattern reveals any write: a refused pair must leave all eight bytes as they are.
      std::fill(dst, dst + 8, 0xAB);
      alignas(8) unsigned char src[8];
      const double wide = 150;
      const float narrow = 150.0f;
      // The source must hold 150 in the width that will be read. A double's bytes read as a float
      // would be some unrelated number.
      if (s == 8)
        std::memcpy(src, &narrow, sizeof narrow);
      else
        std::memcpy(src, &wide, sizeof wide);
      const bool expected = (d == 8 || d == 9) && (s == 8 || s == 9);
      EXPECT_EQ(expected, ConvertSignalToTemperatureByTable(TypedPointer{dst, EElementType(d)},
                                                            TypedPointer{src, EElementType(s)}, 1, kSignals,
                                                            kTemperatures, 3, true, 1.0, ETempType::Celsius))
          << d << " " << s;
      if (!expected) {
        EXPECT_TRUE(std::all_of(dst, dst + 8, [](unsigned char b) { return b == 0xAB; }));
      }
    }
}

// ---- Per range ----

struct SRangeTables
{
  // The outer index is the range number, so the order of the Add calls decides which range a table
  // serves.
  std::vector<std::vector<double>> signals, temperatures;
  // These point into the vectors above and own nothing. Finish fills them after the last Add; a
  // table added later has no entry until Finish runs again. A copy of the struct would still point
  // at the original's rows.
  std::vector<const double*> signalPointers, temperaturePointers;
  std::vector<int32_t> sizes;

  void Add(std::vector<double> s, std::vector<double> t)
  {
    signals.push_back(std::move(s));
    temperatures.push_back(std::move(t));
  }
  void Finish()
  {
    // Starting from empty lists lets Finish be called again without doubling the entries.
    signalPointers.clear();
    temperaturePointers.clear();
    sizes.clear();
    for (size_t r = 0; r < signals.size(); ++r) {
      signalPointers.push_back(signals[r].data());
      temperaturePointers.push_back(temperatures[r].data());
      // The row count comes from the signals alone, so the temperatures need at least as many
      // rows. An empty table gets size 0, which tells the kernel not to use its pointer.
      sizes.push_back(int32_t(signals[r].size()));
    }
  }
};

bool ConvertByRange(std::vector<double>& frame, const std::vector<uint8_t>& ranges, const SRangeTables& tables,
                    bool acceptClamped)
{
  // Converts in place with scale 1. There must be a range number for each frame element, and a
  // table for every range number from 0 to 7 that occurs.
  return ConvertSignalToTemperatureByRangeTableKernel(frame.data(), frame.data(), ranges.data(), uint32_t(frame.size()),
                                                      tables.signalPointers.data(), tables.temperaturePointers.data(),
                                                      tables.sizes.data(), acceptClamped, 1.0, ETempType::Celsius);
}

TEST(SignalTemperatureRangeTable, EachPixelUsesTheTableOfItsRange)
{
  SRangeTables tables;
  // Each table is shifted by its range number, so a result shows which table was used: 150 gives
  // 15 in range 0, 22 in range 7 and 19 in range 4.
  for (int r = 0; r < 8; ++r)
    tables.Add({100, 200, 300}, {10.0 + r, 20.0 + r, 30.0 + r});
  tables.Add({100}, {10}); // range 8 would be refused anyway
  tables.Finish();
  std::vector<double> frame = {150, 150, 200, 150};
  EXPECT_TRUE(ConvertByRange(frame, {0, 7, 2, 4}, tables, false));
  EXPECT_EQ((std::vector<double>{15, 22, 22, 19}), frame);
  // The first row counts as beyond the table.
  frame = {100};
  EXPECT_TRUE(ConvertByRange(frame, {0}, tables, true));
  EXPECT_EQ(10.0, frame[0]);
  frame = {100};
  EXPECT_FALSE(ConvertByRange(frame, {0}, tables, false));
  // A refused element keeps its signal here, whereas the single-value form writes the end's
  // temperature even when it refuses.
  EXPECT_EQ(100.0, frame[0]);
  frame = {350, 50};
  // Range 1 ends at 11 and 31, so 350 takes the last row and 50 the first.
  EXPECT_TRUE(ConvertByRange(frame, {1, 1}, tables, true));
  EXPECT_EQ((std::vector<double>{31, 11}), frame);
  // A range number above 7 stops the conversion there.
  frame = {150, 150, 150};
  // The limit is on the range number itself: a table was added for range 8, yet it is not used.
  EXPECT_FALSE(ConvertByRange(frame, {0, 8, 0}, tables, true));
  EXPECT_EQ((std::vector<double>{15, 150, 150}), frame);
  // NaN has no temperature: the conversion stops there too.
  frame = {kNaN, 150};
  EXPECT_FALSE(ConvertByRange(frame, {0, 0}, tables, true));
  EXPECT_EQ(150.0, frame[1]);
}

TEST(SignalTemperatureRangeTable, OneRowServesEverySignalAndNoRowsStop)
{
  SRangeTables tables;
  // With a single row there is nothing to interpolate, so signals below, on and above it all give
  // 10. The one-table forms refuse such a table.
  tables.Add({100}, {10});
  tables.Add({}, {});
  tables.Finish();
  std::vector<double> frame = {5, 100, 1e9};
  EXPECT_TRUE(ConvertByRange(frame, {0, 0, 0}, tables, true));
  EXPECT_EQ((std::vector<double>{10, 10, 10}), frame);
  frame = {5};
  EXPECT_FALSE(ConvertByRange(frame, {1}, tables, true));
  EXPECT_EQ(5.0, frame[0]);
}

// The row taken is the first at or above the signal, as a walk from the
// first row finds it.
TEST(SignalTemperatureRangeTable, MatchesALinearWalkOnALongTable)
{
  std::mt19937_64 rng(3);
  SRangeTables tables;
  std::vector<double> signals(1000), temperatures(1000);
  double s = 0, t = -40;
  // Both columns ascend with steps above zero, so the walk below finds one definite row and its
  // division has a nonzero width.
  for (size_t j = 0; j < signals.size(); ++j) {
    s += std::uniform_real_distribution<double>(0.5, 20)(rng);
    t += std::uniform_real_distribution<double>(0.01, 0.5)(rng);
    signals[j] = s;
    temperatures[j] = t;
  }
  tables.Add(signals, temperatures);
  tables.Finish();
  std::vector<double> frame;
  // Every seventh value is exactly a row, and the rest are drawn between the first and last
  // signals, so none falls outside the table.
  for (int i = 0; i < 2000; ++i)
    frame.push_back(i % 7 == 0 ? signals[size_t(rng() % 1000)]
                               : std::uniform_real_distribution<double>(signals[0], s)(rng));
  // The conversion overwrites the frame, so the expected values are worked out on a copy
  // beforehand.
  std::vector<double> expected = frame;
  for (double& v : expected) {
    size_t j = 0;
    // Written as a negated >= to find the first row that is not below the value. No value exceeds
    // the last signal, so the walk ends at a valid row, and signals[j] below can be read.
    while (j < signals.size() && !(signals[j] >= v))
      ++j;
    // The fraction is formed first, then multiplied by the temperature step, then added to the
    // lower row. The final comparison is exact, so the kernel's arithmetic has to round as this
    // does.
    v = j == 0 ? temperatures[0]
               : (v - signals[j - 1]) / (signals[j] - signals[j - 1]) * (temperatures[j] - temperatures[j - 1]) +
                     temperatures[j - 1];
  }
  std::vector<uint8_t> ranges(frame.size(), 0);
  EXPECT_TRUE(ConvertByRange(frame, ranges, tables, true));
  EXPECT_EQ(expected, frame);
}

TEST(SignalTemperatureRangeTable, GatheredFormTakesTheRangeOfTheListedPixel)
{
  SRangeTables tables;
  tables.Add({100, 200}, {10, 20});
  tables.Add({100, 200}, {110, 120});
  tables.Finish();
  // The signals are already gathered, one for each index, while the range numbers still cover the
  // whole frame. list[0] therefore uses ranges[3] = 1 and gives 115, and list[1] uses ranges[0] =
  // 0 and gives 15. The one-table gather above reads its source at the index instead.
  const double list[] = {150, 150};
  const uint8_t ranges[] = {0, 0, 0, 1};
  const uint32_t indices[] = {3, 0};
  float out[2] = {};
  EXPECT_TRUE(ConvertGatherSignalToTemperatureByRangeTable(
      TypedPointer{out, EElementType::Flt32}, TypedPointer{const_cast<double*>(list), EElementType::Flt64}, indices,
      ranges, 2, tables.signalPointers.data(), tables.temperaturePointers.data(), tables.sizes.data(), true, 1.0,
      ETempType::Celsius));
  EXPECT_EQ(115.0f, out[0]);
  EXPECT_EQ(15.0f, out[1]);
}

// Tables that do not ascend give some value but are never read outside.
TEST(SignalTemperatureTable, DisorderedTablesStayInside)
{
  // Falls, rises and repeats a value, so a search that relies on order can end on any row,
  // including a segment of zero width.
  const double signals[] = {300, 100, 200, 200, 50};
  const double temperatures[] = {1, 2, 3, 4, 5};
  // The values lie below, on, between and above the rows, with NaN last because every comparison
  // with it is false. The results are dropped: only the reads matter here.
  std::vector<double> frame = {0, 75, 100, 150, 200, 250, 400, kNaN};
  for (const double v : frame) {
    double out;
    (void)SignalToTemperatureByTable(out, v, signals, temperatures, 5, true, 1.0, ETempType::Celsius);
    (void)TemperatureToSignalByTable(out, v, signals, temperatures, 5, true, 1.0, ETempType::Celsius);
  }
  // A separate destination keeps the frame's signals intact for the range form further down.
  std::vector<double> copy = frame;
  (void)ConvertSignalToTemperatureByTableKernel(copy.data(), frame.data(), uint32_t(frame.size()), signals,
                                                temperatures, 5, true, 1.0, ETempType::Celsius);
  // One table is enough because every pixel has range 0; a higher range number would read past
  // these arrays.
  const double* s[] = {signals};
  const double* t[] = {temperatures};
  const int32_t sizes[] = {5};
  const std::vector<uint8_t> ranges(frame.size(), 0);
  (void)ConvertSignalToTemperatureByRangeTableKernel(copy.data(), frame.data(), ranges.data(), uint32_t(frame.size()),
                                                     s, t, sizes, true, 1.0, ETempType::Celsius);
  // Two equal rows holding the value give the first row's temperature.
  const double flat[] = {100, 100, 200};
  double out = 0;
  EXPECT_TRUE(SignalToTemperatureByTable(out, 100, flat, temperatures, 3, true, 1.0, ETempType::Celsius));
  // The second row would give 2, and interpolating between the two equal rows would divide zero by
  // zero.
  EXPECT_EQ(1.0, out);
}

} // namespace
