/*
 * Checks that the window filters (Gaussian, average, median and decision based median) hand UInt16
 * and float frames to the right kernel with the right parameters. The expected pixels come from
 * calling the kernel functions directly, so these tests cover the filter layer and not the
 * kernels' arithmetic. Other tests check which sizes, sigmas and thresholds the setters take, when
 * listeners are called, and the exact XML that is saved and loaded. Element types the filters do
 * not handle must come back as the input's own data.
 */
#include "core/filter/ConvolutionImageFilters.h"
#include "core/filter/MedianImageFilters.h"
#include "core/kernels/convolution/Convolution.h"
#include "core/kernels/median/MedianFilter.h"
#include "core/markup/Xml.h"
#include "core/tests/filter/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

using test::ViewOf;

template <class T>
std::vector<T> Pixels(const TypedImageView& view)
{
  // Reads width * height elements in one run, which is right only for rows without padding. The
  // copy stays valid when the filter later reuses its buffer.
  const auto* data = static_cast<const T*>(view.data);
  return std::vector<T>(data, data + view.width * view.height);
}

TEST(ConvolutionFilters, ProcessRunsTheKernelOnUInt16AndFloat)
{
  const std::vector<uint16_t> counts = test::RandomFrame<uint16_t>(31 * 17, 1);
  const std::vector<float> values = test::RandomFrame<float>(31 * 17, 2);
  CGaussianImageFilter gaussian;
  ASSERT_TRUE(gaussian.SetSigma(-1.2f));
  ASSERT_TRUE(gaussian.SetKernelSize(5));
  // Room for the 5 x 5 Gaussian; the 3 x 3 box kernel below reuses the first nine entries.
  float kernel[25];
  BuildGaussianKernel(-1.2f, kernel, 5, 5);
  std::vector<uint16_t> expectedCounts(counts.size());
  Convolution(31, 17, counts.data(), expectedCounts.data(), kernel, 5, 5);
  // The filter gets a copy so that the untouched original can show afterwards that the input was
  // not written.
  auto countsCopy = counts;
  const TypedImageView out = gaussian.Process(ViewOf(countsCopy, 31, 17), nullptr);
  EXPECT_EQ(out.type, EElementType::UInt16);
  EXPECT_EQ(Pixels<uint16_t>(out), expectedCounts);
  EXPECT_EQ(countsCopy, counts) << "the input is never written";

  CWindowAverageImageFilter average;
  BuildBoxKernel(kernel, 3, 3);
  std::vector<float> expectedValues(values.size());
  Convolution(31, 17, values.data(), expectedValues.data(), kernel, 3, 3);
  auto valuesCopy = values;
  EXPECT_TRUE(test::BitsEqual(Pixels<float>(average.Process(ViewOf(valuesCopy, 31, 17), nullptr)), expectedValues));

  // Size 1 copies; int16 passes through.
  ASSERT_TRUE(average.SetKernelSize(1));
  EXPECT_EQ(Pixels<uint16_t>(average.Process(ViewOf(countsCopy, 31, 17), nullptr)), counts);
  std::vector<int16_t> signedCounts(9);
  EXPECT_EQ(average.Process(ViewOf(signedCounts, 3, 3), nullptr).data, signedCounts.data());
}

TEST(ConvolutionFilters, OutputReusedUntilShapeOrTypeChanges)
{
  CWindowAverageImageFilter average;
  std::vector<uint16_t> a(64), b(64);
  std::vector<float> c(64);
  const void* first = average.Process(ViewOf(a, 8, 8), nullptr).data;
  // Another input of the same shape and type lands in the same buffer, so the first result is
  // overwritten by now.
  EXPECT_EQ(average.Process(ViewOf(b, 8, 8), nullptr).data, first);
  const TypedImageView other = average.Process(ViewOf(c, 8, 8), nullptr);
  EXPECT_EQ(other.type, EElementType::Flt32);
  // 8 floats of 4 bytes per row, where the UInt16 output needed only 16 bytes.
  EXPECT_EQ(other.stride, 32u);
}

TEST(SpatialFilters, HostileSizesAndSigmasLeaveTheSettingsAlone)
{
  const std::vector<std::shared_ptr<CWindowImageFilter>> filters = {
      std::make_shared<CGaussianImageFilter>(), std::make_shared<CWindowAverageImageFilter>(),
      std::make_shared<CMedianImageFilter>(), std::make_shared<CDbmfImageFilter>()};
  for (const auto& filter : filters) {
    int calls = 0;
    filter->GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
    // Being odd is not enough: 7 and 99 are refused along with the even, zero and negative sizes.
    for (int32_t size : {0, -3, 2, 4, 6, 7, 99, INT32_MIN})
      EXPECT_FALSE(filter->SetKernelSize(size)) << size;
    EXPECT_TRUE(filter->SetKernelSize(3));
    // Neither the refused sizes nor 3, which the filter already had, may notify; a caller can
    // therefore get true without any listener running.
    EXPECT_EQ(calls, 0) << filter->GetName();
    EXPECT_TRUE(filter->SetKernelSize(5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(filter->GetKernelSize(), 5);
  }
  CGaussianImageFilter gaussian;
  // The limits apply to the magnitude: 0.005 and -0.001 are too small, 20.5 and -21 too large,
  // while -20 and 0.01 below are accepted.
  for (float sigma : {0.0f, 0.005f, -0.001f, 20.5f, -21.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()})
    EXPECT_FALSE(gaussian.SetSigma(sigma)) << sigma;
  EXPECT_EQ(gaussian.GetSigma(), 0.85f);
  EXPECT_TRUE(gaussian.SetSigma(-20.0f));
  EXPECT_TRUE(gaussian.SetSigma(0.01f));
}

TEST(SpatialFilters, SettingsForms)
{
  CXmlDocument document;
  ASSERT_TRUE(CGaussianImageFilter().SaveSettings(document, L""));
  ASSERT_TRUE(CWindowAverageImageFilter().SaveSettings(document, L""));
  CDbmfImageFilter dbmf;
  dbmf.SetThreshold(0.85f);
  ASSERT_TRUE(dbmf.SaveSettings(document, L""));
  ASSERT_TRUE(CMedianImageFilter().SaveSettings(document, L""));
  // The whole text is compared, so attribute order, tabs and CRLF line ends are part of the
  // format. Sigma is written with the digits of its double value but the threshold as the short
  // 0.85, and the two forms must not be mixed up.
  EXPECT_EQ(document.SaveToString(),
            "<filter name=\"Gaussian\" active=\"true\">\r\n\t<settings sigma=\"0.8500000238418579\" kernelSize=\"3\" />\r\n"
            "</filter>\r\n"
            "<filter name=\"Window Average\" active=\"true\">\r\n\t<settings kernelSize=\"3\" />\r\n</filter>\r\n"
            "<filter name=\"Decision Based Median\" active=\"true\">\r\n"
            "\t<settings kernelSize=\"3\" threshold=\"0.85\" />\r\n</filter>\r\n"
            "<filter name=\"Median\" active=\"true\">\r\n\t<settings kernelSize=\"3\" />\r\n</filter>\r\n");

  CXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadFromString(
      "<filter name=\"Decision Based Median\" active=\"false\"><settings kernelSize=\"5\" threshold=\"12.5\" /></filter>"));
  loaded.ResetPos();
  CDbmfImageFilter back;
  int calls = 0;
  back.GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
  back.LoadSettings(loaded, L"");
  // All three stored values differ from the defaults, so each setter reports one change.
  EXPECT_EQ(calls, 3) << "active, kernel size and threshold each";
  EXPECT_EQ(back.GetKernelSize(), 5);
  EXPECT_EQ(back.GetThreshold(), 12.5f);

  CXmlDocument gaussianText;
  ASSERT_TRUE(gaussianText.LoadFromString("<filter name=\"Gaussian\"><settings sigma=\"0.8500000238418579\" "
                                          "kernelSize=\"4\" /></filter>"));
  gaussianText.ResetPos();
  CGaussianImageFilter gaussian;
  // 0.85 is also the default sigma, so the filter is moved off it first; otherwise the check below
  // would pass even if nothing were loaded.
  ASSERT_TRUE(gaussian.SetSigma(2.0f));
  gaussian.LoadSettings(gaussianText, L"");
  EXPECT_EQ(gaussian.GetSigma(), 0.85f);
  EXPECT_EQ(gaussian.GetKernelSize(), 3) << "an even size is not taken";
}

TEST(MedianFilters, ProcessSelectsWithTheKernels)
{
  const std::vector<uint16_t> counts = test::RandomFrame<uint16_t>(40 * 9, 4);
  const std::vector<float> values = test::RandomFrame<float>(40 * 9, 5);
  CMedianImageFilter median;
  std::vector<uint16_t> expected(counts.size());
  MedianFilter(40, 9, counts.data(), expected.data(), 3, 3);
  auto input = counts;
  EXPECT_EQ(Pixels<uint16_t>(median.Process(ViewOf(input, 40, 9), nullptr)), expected);

  CDbmfImageFilter dbmf;
  dbmf.SetThreshold(3.5f);
  std::vector<float> expectedValues(values.size());
  // The same threshold goes to the kernel directly as to the filter; for float frames it is used
  // without conversion to a count.
  DbmfFilter(40, 9, values.data(), expectedValues.data(), 3, 3, 3.5f);
  auto valuesInput = values;
  EXPECT_TRUE(test::BitsEqual(Pixels<float>(dbmf.Process(ViewOf(valuesInput, 40, 9), nullptr)), expectedValues));
  std::vector<uint32_t> wide(4);
  EXPECT_EQ(dbmf.Process(ViewOf(wide, 2, 2), nullptr).data, wide.data());
}

TEST(MedianFilters, CountThresholdSaturatesAndTruncates)
{
  // The result must fit 16 bits: values above 65535 are clamped, negative ones and NaN become 0,
  // and fractions are cut off, so 12.9 gives 12.
  EXPECT_EQ(CDbmfImageFilter::CountThreshold(70000.0f), 65535);
  EXPECT_EQ(CDbmfImageFilter::CountThreshold(65535.0f), 65535);
  EXPECT_EQ(CDbmfImageFilter::CountThreshold(-5.0f), 0);
  EXPECT_EQ(CDbmfImageFilter::CountThreshold(12.9f), 12);
  EXPECT_EQ(CDbmfImageFilter::CountThreshold(std::numeric_limits<float>::quiet_NaN()), 0);
  // 70000 on counts: nothing can be replaced.
  std::vector<uint16_t> frame(9, 0);
  // The centre differs from its neighbours by 65535, the largest difference counts can have. The
  // threshold saturates to the same 65535 and the pixel stays; wrapped to 16 bits, 70000 would be
  // 4464 and the pixel would be replaced.
  frame[4] = 65535;
  CDbmfImageFilter dbmf;
  dbmf.SetThreshold(70000.0f);
  EXPECT_EQ(Pixels<uint16_t>(dbmf.Process(ViewOf(frame, 3, 3), nullptr))[4], 65535);
}

} // namespace
} // namespace qor::ir
