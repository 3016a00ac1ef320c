/*
 * Checks the converter that turns packed colour pixels into one float per pixel: the red, green or
 * blue value or the mean of the three. RgbConverter makes each instance through the factory and
 * initialises it, so these tests exercise the factory as well as the conversion. CheckChannels
 * compares whole frames and pixel lists with a scalar lambda, and the SIMD fixture repeats that
 * comparison at its levels. The remaining tests cover exact means, refused element types and
 * single values.
 */
#include "core/convert/RGBConverter.h"
#include "core/convert/ConverterFactory.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qor::reduce {
namespace {

using test::MakeRecording;

std::shared_ptr<IConverter> RgbConverter(EUnit source, EUnit target)
{
  const auto set = MakeRecording(source, ETempType::Error);
  std::shared_ptr<IConverter> converter = CConverterFactory::GetInstance().CreateForUnit(set.get(), target);
  // These checks are non-fatal because the ASSERT macros need a void function. A null converter
  // can therefore be returned, and CheckChannels asserts the pointer again.
  EXPECT_TRUE(converter);
  if (converter) {
    EXPECT_TRUE(converter->Init(source, ETempType::Error, set.get(), target, ETempType::Error));
  }
  return converter;
}

TEST(RGBConverter, ProbeOffersTheChannelsForColourRecordings)
{
  for (EUnit source : {UnitRgb24, UnitRgb48}) {
    std::vector<int> units;
    EXPECT_TRUE(CRGBConverter::Probe(units, source, nullptr));
    EXPECT_EQ(units, (std::vector<int>{UnitRedChannel, UnitGreenChannel, UnitBlueChannel, UnitRgbAverage}));
  }
  // The list starts with a 3, so a refused Probe is seen neither to clear it nor to append to it.
  std::vector<int> units{3};
  EXPECT_FALSE(CRGBConverter::Probe(units, UnitCounts, nullptr));
  EXPECT_FALSE(CRGBConverter::Probe(units, UnitRgbAverage, nullptr));
  EXPECT_EQ(units, std::vector<int>{3});
}

// Frames of both colour types into each channel unit, long enough for the
// packed blocks and with a rest.
template <class C>
void CheckChannels(EUnit source, EElementType type)
{
  std::mt19937 rng(3);
  // 203 is 12 * 16 + 11, so blocks of 16 pixels, for example, leave 11 over for a scalar tail.
  const size_t count = 203;
  std::vector<C> src(count * 3);
  for (C& c : src)
    c = C(rng());
  // The positions are unsorted and 199 comes twice: results are packed in list order, not in pixel
  // order.
  const uint32_t list[4] = {199, 0, 64, 199};
  for (EUnit target : {UnitRedChannel, UnitGreenChannel, UnitBlueChannel, UnitRgbAverage}) {
    SCOPED_TRACE(target);
    const auto converter = RgbConverter(source, target);
    ASSERT_TRUE(converter);
    std::vector<float> dst(count);
    // Filled with 9, so a flag the converter fails to clear shows up.
    std::vector<uint8_t> flags(count, 9);
    ASSERT_TRUE(
        converter->ConvertFrame({src.data(), type}, {dst.data(), EElementType::Flt32}, flags.data(), uint32_t(count)));
    auto expected = [&](size_t p) {
      const C* px = &src[3 * p];
      switch (target) {
      case UnitRedChannel:
        return float(px[0]);
      case UnitGreenChannel:
        return float(px[1]);
      case UnitBlueChannel:
        return float(px[2]);
      default:
        // The sum is formed in 32 bits. Its maximum of 3 * 65535 = 196605 is exact in a float, so
        // the division is the one step that rounds and exact comparison is fair.
        return float(int32_t(px[0]) + int32_t(px[1]) + int32_t(px[2])) / 3.0f;
      }
    };
    for (size_t p = 0; p < count; ++p) {
      ASSERT_EQ(dst[p], expected(p)) << p;
      ASSERT_EQ(flags[p], 0);
    }
    float listed[4] = {};
    // Range byte 201 on each pixel must make no difference: the results are those of the plain
    // frame. The call also passes null for the flags.
    const std::vector<uint8_t> ranges(count, 201);
    ASSERT_TRUE(converter->ConvertPixelsRanged({src.data(), type}, ranges.data(), list, 4,
                                               {listed, EElementType::Flt32}, nullptr));
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(listed[k], expected(list[k]));
  }
}

class RGBConverterLevels : public test::AllSimdLevels
{
};

TEST_F(RGBConverterLevels, ColourFramesToEachChannelUnit)
{
  ForEachLevel([] {
    CheckChannels<uint8_t>(UnitRgb24, EElementType::RGB24);
    CheckChannels<uint16_t>(UnitRgb48, EElementType::RGB48);
  });
}

TEST(RGBConverter, MeanAndComponentValues)
{
  // The sum is 5 and the mean 5/3, so a mean computed in integers would be caught.
  const uint8_t pixel[3] = {1, 2, 2};
  float value = 0.0f;
  const auto average = RgbConverter(UnitRgb24, UnitRgbAverage);
  ASSERT_TRUE(average->ConvertFrame({const_cast<uint8_t*>(pixel), EElementType::RGB24}, {&value, EElementType::Flt32},
                                    nullptr, 1));
  EXPECT_EQ(value, 5.0f / 3.0f);
  const auto red = RgbConverter(UnitRgb24, UnitRedChannel);
  ASSERT_TRUE(
      red->ConvertFrame({const_cast<uint8_t*>(pixel), EElementType::RGB24}, {&value, EElementType::Flt32}, nullptr, 1));
  EXPECT_EQ(value, 1.0f);
  // The sum of 196605 would overflow 16 bits, while the mean must come back as exactly 65535.
  const uint16_t white[3] = {65535, 65535, 65535};
  const auto average48 = RgbConverter(UnitRgb48, UnitRgbAverage);
  ASSERT_TRUE(average48->ConvertFrame({const_cast<uint16_t*>(white), EElementType::RGB48},
                                      {&value, EElementType::Flt32}, nullptr, 1));
  EXPECT_EQ(value, 65535.0f);
}

TEST(RGBConverter, OtherTypesAreRefusedWithoutWriting)
{
  const auto green = RgbConverter(UnitRgb24, UnitGreenChannel);
  uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The targets hold -1 and the flags 9 before the calls, values that a conversion of these pixels
  // would replace.
  double wide[2] = {-1, -1};
  float narrow[2] = {-1, -1};
  uint8_t flags[2] = {9, 9};
  const uint32_t list[2] = {0, 1};
  EXPECT_FALSE(green->ConvertFrame({pixels, EElementType::RGB24}, {wide, EElementType::Flt64}, flags, 2));
  EXPECT_FALSE(green->ConvertFrame({pixels, EElementType::RGBA32}, {narrow, EElementType::Flt32}, flags, 2));
  EXPECT_FALSE(green->ConvertPixels({pixels, EElementType::UInt8}, list, 2, {narrow, EElementType::Flt32}, flags));
  // The pixel bytes double as range bytes here. The refusal comes from the RGBA64 source, which
  // does not fit a converter set up for 24-bit colour.
  EXPECT_FALSE(
      green->ConvertFrameRanged({pixels, EElementType::RGBA64}, pixels, {narrow, EElementType::Flt32}, flags, 1));
  EXPECT_EQ(wide[0], -1.0);
  EXPECT_EQ(narrow[0], -1.0f);
  EXPECT_EQ(flags[0], 9);
}

TEST(RGBConverter, ValuesPassUnchanged)
{
  const auto blue = RgbConverter(UnitRgb48, UnitBlueChannel);
  float value = 0.0f;
  uint8_t flag = 9;
  // A single value has no pixel to take a channel from, so it passes through with its fraction
  // kept and its flag cleared.
  ASSERT_TRUE(blue->ConvertValue(7.5f, &value, &flag, 255));
  EXPECT_EQ(value, 7.5f);
  EXPECT_EQ(flag, 0);
  // InvertValue succeeds as a plain copy, negative input included, although IsInvertible answers
  // false just below.
  ASSERT_TRUE(blue->InvertValue(-2.0f, &value, &flag, 0));
  EXPECT_EQ(value, -2.0f);
  EXPECT_FALSE(blue->IsInvertible());
  EXPECT_FALSE(blue->SupportsCountTables());
  EXPECT_FALSE(blue->ConvertCount(1, &value, &flag, 0));
  EXPECT_FALSE(blue->PopObjectParameters());
  EXPECT_EQ(blue->GetName(), "RGBConverter");
}

} // namespace
} // namespace qor::reduce
