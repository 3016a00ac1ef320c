/*
 * Checks temperature scale changes at three levels: arrays changed in place, kernels that pick
 * elements by an index list and change their type, and the converter made through the factory.
 * Formula is the double-precision reference for the first and last, while the kernels are compared
 * with an in-place change followed by ConvertElement. The rule that ties them together is the
 * order of steps: the scale change is stored in the source type before the element type changes,
 * so an integer source loses its fraction even when the output is floating point. The converter
 * tests go through the factory and then Init before they convert anything.
 */
#include "core/convert/TemperatureConverter.h"
#include "core/convert/ConverterFactory.h"
#include "core/convert/TemperatureKernels.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/ElementPairTable.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace qor::reduce {
namespace {

using test::MakeRecording;

// The scales that have a formula. ETempType::Error stays out, because Formula would send it to its
// default branch and divide by 1.8, whereas the tested code leaves values unchanged for it.
constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};

// The formulas as written, in double precision.
double Formula(double x, ETempType from, ETempType to)
{
  using T = ETempType;
  // Equal scales have to leave here: the switch has no case for them, so they would reach the
  // default and be divided by 1.8.
  if (from == to)
    return x;
  // The pair is packed into one key. If two listed pairs ever gave the same key, the duplicate
  // case labels would stop the build.
  switch (int(from) * 4 + int(to)) {
  case int(T::Celsius) * 4 + int(T::Fahrenheit):
    return x * 1.8 + 32;
  case int(T::Celsius) * 4 + int(T::Kelvin):
    return x + 273.15;
  case int(T::Celsius) * 4 + int(T::Rankine):
    // The order of operations matters, since the tests compare doubles for exact equality. The
    // algebraically equal x * 1.8 + 491.67 can round differently in the last bit.
    return (x + 273.15) * 1.8;
  case int(T::Fahrenheit) * 4 + int(T::Celsius):
    return (x - 32) / 1.8;
  case int(T::Fahrenheit) * 4 + int(T::Kelvin):
    return (x + 459.67) / 1.8;
  case int(T::Fahrenheit) * 4 + int(T::Rankine):
    return x + 459.67;
  case int(T::Kelvin) * 4 + int(T::Celsius):
    return x - 273.15;
  case int(T::Kelvin) * 4 + int(T::Fahrenheit):
    return x * 1.8 - 459.67;
  case int(T::Kelvin) * 4 + int(T::Rankine):
    return x * 1.8;
  case int(T::Rankine) * 4 + int(T::Celsius):
    return x / 1.8 - 273.15;
  case int(T::Rankine) * 4 + int(T::Fahrenheit):
    return x - 459.67;
  // Of the pairs formed from the four scales, Rankine to Kelvin is the one left over.
  default:
    return x / 1.8;
  }
}

// ---- In place and indexed scale changes ----

template <class T>
T InPlace(T value, ETempType from, ETempType to)
{
  // Works on the by-value parameter with a count of 1, so the caller's value stays as it was and
  // can be used again for the expected result.
  ConvertTemperature(&value, 1, from, to);
  return value;
}

// Integer results are computed with their fraction, cut toward zero and then wrapped into the
// type. The inputs are chosen so that rounding to nearest or saturating would give another number
// in several of the lines.
TEST(ConvertTemperature, IntegerResultsTruncateAndWrap)
{
  using T = ETempType;
  EXPECT_EQ(InPlace<int16_t>(25, T::Celsius, T::Kelvin), 298);
  EXPECT_EQ(InPlace<int16_t>(25, T::Celsius, T::Fahrenheit), 77);
  // (25 + 273.15) * 1.8 is 536.67, which is cut to 536; rounding would give 537.
  EXPECT_EQ(InPlace<int16_t>(25, T::Celsius, T::Rankine), 536);
  EXPECT_EQ(InPlace<int16_t>(-40, T::Celsius, T::Fahrenheit), -40);
  EXPECT_EQ(InPlace<int16_t>(-40, T::Fahrenheit, T::Celsius), -40);
  // (-1 - 32) / 1.8 is -18.33. Cutting toward zero gives -18, where a floor would give -19.
  EXPECT_EQ(InPlace<int8_t>(-1, T::Fahrenheit, T::Celsius), -18);
  EXPECT_EQ(InPlace<uint16_t>(300, T::Kelvin, T::Celsius), 26);
  EXPECT_EQ(InPlace<uint16_t>(300, T::Kelvin, T::Fahrenheit), 80);
  // 273.15 is cut to 273, which does not fit eight bits and wraps to 273 - 256 = 17.
  EXPECT_EQ(InPlace<uint8_t>(0, T::Celsius, T::Kelvin), 17);
  // -273.15 is cut to -273 and wraps to 2^32 - 273 = 4294967023.
  EXPECT_EQ(InPlace<uint32_t>(0, T::Kelvin, T::Celsius), 4294967023u);
  EXPECT_EQ(InPlace<uint64_t>(uint64_t(1) << 63, T::Kelvin, T::Kelvin), uint64_t(1) << 63);
  // 1e19 lies above the int64_t range, so a detour through a signed integer would fail here.
  // Doubles of this size are 2048 apart, so subtracting 459.67 rounds back to the same number.
  EXPECT_EQ(InPlace<uint64_t>(10000000000000000000u, T::Rankine, T::Fahrenheit), 10000000000000000000u);
  EXPECT_EQ(InPlace<float>(25.0f, T::Celsius, T::Kelvin), float(298.15));
  EXPECT_EQ(InPlace<double>(25.0, T::Celsius, T::Kelvin), 298.15);
  test::ForEachType<test::TNumericTypes>([](auto tag) {
    using V = typename decltype(tag)::type;
    // 212 does not fit int8_t, so that type is left out. For the others (212 - 32) / 1.8 is 100,
    // with no fraction to lose.
    if constexpr (sizeof(V) > 1 || std::is_unsigned_v<V>) {
      EXPECT_EQ(InPlace<V>(V(212), T::Fahrenheit, T::Celsius), V(100)) << test::TypeName<V>();
    }
  });
}

// The comparison is made on bytes because a NaN is unequal to itself and -0.0 equals 0.0, so a
// comparison of values could not show that the bits were kept.
TEST(ConvertTemperature, EqualOrUnknownScalesLeaveTheBitsAlone)
{
  // A NaN with its quiet bit clear. Arithmetic normally sets that bit, so even a change that
  // should do nothing would show up if it passed the value through a calculation.
  const uint32_t payload = 0x7FA00001;
  std::vector<float> values = {1.1f, -0.0f, std::bit_cast<float>(payload)};
  const std::vector<float> before = values;
  ConvertTemperature(values.data(), 3, ETempType::Kelvin, ETempType::Kelvin);
  // One unknown scale on either side is enough to turn the call into a no-op: here the target, in
  // the next call the source.
  ConvertTemperature(values.data(), 3, ETempType::Celsius, ETempType::Error);
  ConvertTemperature(values.data(), 3, ETempType(-1), ETempType::Celsius);
  ConvertTemperature(values.data(), 0, ETempType::Celsius, ETempType::Kelvin);
  EXPECT_EQ(std::memcmp(values.data(), before.data(), sizeof(float) * 3), 0);
}

// Compares whole arrays with the scalar formula for exact equality over all sixteen scale pairs,
// so a vector path may not trade accuracy for speed.
TEST(ConvertTemperature, LongArraysInPlaceMatchSingleValues)
{
  // Long enough for the packed paths, which run on the very same elements.
  std::vector<double> values(100);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = double(i) * 3.7 - 100.0;
  // The floats are rounded copies of the doubles, which is why the float expectation below starts
  // from floats[i] and not from values[i].
  std::vector<float> floats(values.begin(), values.end());
  for (ETempType from : kScales)
    for (ETempType to : kScales) {
      std::vector<double> d = values;
      std::vector<float> f = floats;
      ConvertTemperature(d.data(), uint32_t(d.size()), from, to);
      ConvertTemperature(f.data(), uint32_t(f.size()), from, to);
      for (size_t i = 0; i < d.size(); ++i) {
        ASSERT_EQ(d[i], Formula(values[i], from, to));
        // Floats are widened to double, converted and rounded once at the end. Arithmetic done in
        // float throughout would differ in the last bit for some elements.
        ASSERT_EQ(f[i], float(Formula(double(floats[i]), from, to)));
      }
    }
}

template <class S, class D>
D Indexed(S value, ETempType from, ETempType to)
{
  // The kernel table is addressed by one number for each pair of element types. The lookup returns
  // false for a pair without a member, which the check reports before the table is used.
  std::size_t member = 0;
  EXPECT_TRUE(GetElementPairMember(kElementTypeOf<S>, kElementTypeOf<D>, member));
  const uint32_t list[1] = {0};
  D out{};
  IndexedTemperatureKernels[member](&value, &out, list, 1, from, to);
  return out;
}

TEST(IndexedTemperatureKernels, ScaleChangesInTheSourceTypeFirst)
{
  using T = ETempType;
  // 298.15 is stored as int16_t first and becomes 298, so the float output is 298 and not 298.15.
  EXPECT_EQ((Indexed<int16_t, float>(25, T::Celsius, T::Kelvin)), 298.0f);
  EXPECT_EQ((Indexed<float, int16_t>(25.0f, T::Celsius, T::Kelvin)), 298);
  // With equal scales just the element conversion remains, and -1 wraps to 65535.
  EXPECT_EQ((Indexed<int8_t, uint16_t>(-1, T::Celsius, T::Celsius)), 65535);
  EXPECT_EQ((Indexed<double, uint64_t>(1e19, T::Error, T::Kelvin)), 10000000000000000000u);

  const int32_t src[4] = {10, 20, 30, 40};
  // The list is out of order and repeats an element. Results go to the list position, not the
  // element position: 30, 10 and 30 become 303, 283 and 303, and the fourth output keeps its -1.
  const uint32_t list[3] = {2, 0, 2};
  double dst[4] = {-1, -1, -1, -1};
  // The member for int32_t to double is given by number instead of being looked up, so a change in
  // the order of the table also fails here.
  IndexedTemperatureKernels[4 * 10 + 9](src, dst, list, 3, T::Celsius, T::Kelvin);
  EXPECT_EQ(dst[0], 303.0);
  EXPECT_EQ(dst[1], 283.0);
  EXPECT_EQ(dst[2], 303.0);
  EXPECT_EQ(dst[3], -1.0);
  // With a count of 0 neither the source nor the list is read, so both may be null.
  IndexedTemperatureKernels[4 * 10 + 9](nullptr, dst, nullptr, 0, T::Celsius, T::Kelvin);
  EXPECT_EQ(dst[0], 303.0);
}

TEST(IndexedTemperatureKernels, EveryMemberIsTheInPlaceChangeThenTheElementConversion)
{
  // The fixed seed makes each run use the same values and lists, so a failure can be repeated.
  std::mt19937_64 rng(5);
  test::ForEachType<test::TNumericTypes>([&](auto srcTag) {
    using S = typename decltype(srcTag)::type;
    const std::vector<S> src = test::EdgeValues<S>(64, rng);
    std::vector<uint32_t> list(40);
    for (uint32_t& p : list)
      p = uint32_t(rng() % src.size());
    test::ForEachType<test::TNumericTypes>([&](auto dstTag) {
      using D = typename decltype(dstTag)::type;
      // The Error target checks the element conversion alone, as no scale change takes place then.
      for (ETempType from : kScales)
        for (ETempType to : {ETempType::Fahrenheit, ETempType::Rankine, ETempType::Error}) {
          std::vector<D> dst(list.size());
          std::size_t member = 0;
          ASSERT_TRUE(GetElementPairMember(kElementTypeOf<S>, kElementTypeOf<D>, member));
          IndexedTemperatureKernels[member](src.data(), dst.data(), list.data(), uint32_t(list.size()), from, to);
          for (size_t k = 0; k < list.size(); ++k) {
            // The expectation is built in two separate steps. Converting to D first and changing
            // the scale afterwards would keep fractions that an integer S has to lose.
            const D expected = ConvertElement<D>(InPlace<S>(src[list[k]], from, to));
            ASSERT_EQ(test::Raw(dst[k]), test::Raw(expected))
                << test::TypeName<S>() << " -> " << test::TypeName<D>() << " element " << k;
          }
        }
    });
  });
}

// ---- The converter ----

std::shared_ptr<IConverter> TemperatureConverter(EUnit unit, ETempType from, ETempType to)
{
  // Builds a converter whose source and target unit are the same, so that the scale is all that
  // changes. The local set ends with this function, while the callers go on using the converter.
  const auto set = MakeRecording(unit, from);
  std::shared_ptr<IConverter> converter = CConverterFactory::GetInstance().CreateForUnit(set.get(), unit);
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns one. A failed creation therefore reaches the caller as null.
  EXPECT_TRUE(converter);
  if (converter) {
    EXPECT_TRUE(converter->Init(unit, from, set.get(), unit, to));
  }
  return converter;
}

TEST(TemperatureConverter, ProbeOffersTheTemperatureUnitItself)
{
  struct SCase
  {
    EUnit source;
    bool offers;
  };
  for (const SCase c : {SCase{UnitTemperatureFactory, true}, SCase{UnitTemperatureUser, true}, SCase{UnitCounts, false},
                        SCase{UnitRadianceFactory, false}, SCase{UnitRgb24, false}}) {
    // The 99 already in the list shows that Probe appends and does not clear: an accepted source
    // gives {99, source}, a refused one leaves {99}.
    std::vector<int> units{99};
    CReduceObjectSet set;
    EXPECT_EQ(CTemperatureConverter::Probe(units, c.source, &set), c.offers);
    const std::vector<int> expected = c.offers ? std::vector<int>{99, c.source} : std::vector<int>{99};
    EXPECT_EQ(units, expected);
  }
  EXPECT_EQ(CConverterFactory::GetInstance().GetTypeId("TemperatureConverter"), CTemperatureConverter::ClassTypeId);
}

TEST(TemperatureConverter, RecordingsConvertBetweenAllScales)
{
  // Includes -1 K, below absolute zero: the converter does plain arithmetic and neither clamps nor
  // flags such a value.
  const std::vector<double> kelvin = {0.0, 250.5, 273.15, 300.0, 1234.5678, -1.0};
  for (EUnit unit : {UnitTemperatureUser, UnitTemperatureFactory})
    for (ETempType from : kScales)
      for (ETempType to : kScales) {
        SCOPED_TRACE(testing::Message() << unit << ": " << int(from) << " -> " << int(to));
        const auto converter = TemperatureConverter(unit, from, to);
        ASSERT_TRUE(converter);
        std::vector<double> src(kelvin.size());
        for (size_t i = 0; i < src.size(); ++i)
          src[i] = Formula(kelvin[i], ETempType::Kelvin, from);
        std::vector<double> dst(src.size());
        std::vector<float> singles(src.size());
        // Filled with 9 so that a flag of 0 proves it was written.
        std::vector<uint8_t> flags(src.size(), 9);
        ASSERT_TRUE(converter->ConvertFrame({src.data(), EElementType::Flt64}, {dst.data(), EElementType::Flt64},
                                            flags.data(), uint32_t(src.size())));
        // The flags from the call before serve as the range numbers here, so that call has to come
        // first and leave zeros.
        ASSERT_TRUE(converter->ConvertFrameRanged({src.data(), EElementType::Flt64}, flags.data(),
                                                  {singles.data(), EElementType::Flt32}, nullptr,
                                                  uint32_t(src.size())));
        for (size_t i = 0; i < src.size(); ++i) {
          EXPECT_EQ(dst[i], Formula(src[i], from, to));
          EXPECT_EQ(singles[i], float(Formula(src[i], from, to)));
          EXPECT_EQ(flags[i], 0);
          float value = 0.0f;
          float back = 0.0f;
          uint8_t flag = 9;
          ASSERT_TRUE(converter->ConvertValue(float(src[i]), &value, &flag, 3));
          // The single-value call takes a float, so the expectation starts from the rounded
          // source. The frame results above start from the full double and can differ in the last
          // bit.
          EXPECT_EQ(value, float(Formula(double(float(src[i])), from, to)));
          ASSERT_TRUE(converter->InvertValue(value, &back, &flag, 255));
          // The way back is the formula with the scales swapped, applied to the already rounded
          // value, so it is not compared with the original input.
          EXPECT_EQ(back, float(Formula(double(value), to, from)));
          EXPECT_EQ(flag, 0);
        }
      }
}

TEST(TemperatureConverter, SingleValues)
{
  const auto celsiusToKelvin = TemperatureConverter(UnitTemperatureFactory, ETempType::Celsius, ETempType::Kelvin);
  float value = 0.0f;
  uint8_t flag = 9;
  ASSERT_TRUE(celsiusToKelvin->ConvertValue(25.0f, &value, &flag, 0));
  EXPECT_EQ(value, float(298.15));
  EXPECT_EQ(flag, 0);
  float back = 0.0f;
  ASSERT_TRUE(celsiusToKelvin->InvertValue(value, &back, &flag, 0));
  EXPECT_NE(back, 25.0f); // there and back through Flt32 is not exact
  // The float nearest 298.15 is about 298.149994, and subtracting 273.15 in double keeps that
  // error.
  EXPECT_NEAR(back, 24.999994f, 1e-6f);
  const auto celsiusToFahrenheit = TemperatureConverter(UnitTemperatureUser, ETempType::Celsius, ETempType::Fahrenheit);
  ASSERT_TRUE(celsiusToFahrenheit->ConvertValue(100.0f, &value, &flag, 0));
  EXPECT_EQ(value, 212.0f);
  const auto kelvinToKelvin = TemperatureConverter(UnitTemperatureUser, ETempType::Kelvin, ETempType::Kelvin);
  ASSERT_TRUE(kelvinToKelvin->ConvertValue(0.1f, &value, &flag, 0));
  EXPECT_EQ(value, 0.1f);
  EXPECT_TRUE(kelvinToKelvin->IsInvertible());
  EXPECT_EQ(kelvinToKelvin->FindRangeForValue(300.0f), 0);
}

TEST(TemperatureConverter, FramesAndPixelLists)
{
  const auto fahrenheitToCelsius =
      TemperatureConverter(UnitTemperatureFactory, ETempType::Fahrenheit, ETempType::Celsius);
  const float src[2] = {-40.0f, 0.0f};
  float dst[2] = {};
  uint8_t flags[2] = {9, 9};
  ASSERT_TRUE(fahrenheitToCelsius->ConvertFrame({const_cast<float*>(src), EElementType::Flt32},
                                                {dst, EElementType::Flt32}, flags, 2));
  EXPECT_EQ(dst[0], -40.0f);
  // (0 - 32) / 1.8 is -17.78, written as the exact fraction -160 / 9 before it is rounded to
  // float.
  EXPECT_EQ(dst[1], float(-160.0 / 9.0));
  EXPECT_EQ(flags[1], 0);

  // An int16 frame keeps no fraction, as a frame and as a pixel list.
  const auto celsiusToKelvin = TemperatureConverter(UnitTemperatureFactory, ETempType::Celsius, ETempType::Kelvin);
  // The last count gives -3 + 273.15 = 270.15, stored as 270 in the source type before it becomes
  // a float.
  const int16_t counts[4] = {25, 1, 2, -3};
  float frame[4] = {};
  ASSERT_TRUE(celsiusToKelvin->ConvertFrame({const_cast<int16_t*>(counts), EElementType::Int16},
                                            {frame, EElementType::Flt32}, nullptr, 4));
  EXPECT_EQ(frame[0], 298.0f);
  const uint32_t list[3] = {3, 0, 3};
  float listed[3] = {};
  uint8_t listFlags[4] = {9, 9, 9, 9};
  // The range numbers, 255 among them, have no effect: a temperature source converts alike in each
  // range.
  const uint8_t ranges[4] = {5, 6, 7, 255};
  ASSERT_TRUE(celsiusToKelvin->ConvertPixelsRanged({const_cast<int16_t*>(counts), EElementType::Int16}, ranges, list, 3,
                                                   {listed, EElementType::Flt32}, listFlags));
  EXPECT_EQ(listed[0], 270.0f);
  EXPECT_EQ(listed[1], 298.0f);
  EXPECT_EQ(listed[2], 270.0f);
  // Flags follow the list position as the values do. Pixel 2 is not in the list but flag 2 is
  // cleared, and pixel 3 is listed but flag 3 keeps its 9.
  EXPECT_EQ(listFlags[2], 0);
  EXPECT_EQ(listFlags[3], 9);

  // Refusals write nothing, flags included.
  listFlags[0] = 9;
  EXPECT_FALSE(celsiusToKelvin->ConvertPixels({const_cast<int16_t*>(counts), EElementType::Int16}, list, 3,
                                              {listed, EElementType::RGB24}, listFlags));
  EXPECT_FALSE(celsiusToKelvin->ConvertPixels({const_cast<int16_t*>(counts), EElementType(-3)}, list, 3,
                                              {listed, EElementType::Flt32}, listFlags));
  uint64_t wide[4] = {7, 7, 7, 7};
  EXPECT_FALSE(celsiusToKelvin->ConvertFrame({const_cast<int16_t*>(counts), EElementType::Int16},
                                             {wide, EElementType::UInt64}, listFlags, 4));
  EXPECT_EQ(listFlags[0], 9);
  EXPECT_EQ(listed[0], 270.0f);
  EXPECT_EQ(wide[0], 7u);

  // Counts are never tabulated or converted here.
  float value = -1.0f;
  EXPECT_FALSE(celsiusToKelvin->ConvertCount(5, &value, nullptr, 0));
  EXPECT_FALSE(celsiusToKelvin->SupportsCountTables());
  EXPECT_EQ(value, -1.0f);
}

} // namespace
} // namespace qor::reduce
