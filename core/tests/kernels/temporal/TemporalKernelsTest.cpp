/*
 * Holds the temporal kernels to plain references and hand-worked values: part-wise sums,
 * subtraction, minimum shift, window and running extremes, and averaging. The same expected result
 * is asked of repeated runs under ForEachLevel, and for sums and minimum shifts also under
 * OnOneThreadAndPool, so neither may change a result. Sums and minima are built from the parts
 * that GetPartRange cuts, which fixes the order of the operations. Floats are compared as bit
 * patterns where rounding, NaN or the sign of a zero could otherwise slip through.
 */
#include "core/kernels/temporal/TemporalKernels.h"

#include "core/tests/filter/FilterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using test::PartsSum;

class TemporalKernelsTest : public test::AllSimdLevels
{
};

TEST_F(TemporalKernelsTest, PartsSumInElementOrder)
{
  uint64_t begin, end;
  // Parts have n / 8 elements and the last one takes the remainder: 17 gives seven parts of 2 and
  // a last part of 3, from 14 to 17. With 5 elements the share is 0, so part 6 is empty and part 7
  // holds them all.
  GetPartRange(17, 0, begin, end);
  EXPECT_EQ(end - begin, 2u);
  GetPartRange(17, 7, begin, end);
  EXPECT_EQ(begin, 14u);
  EXPECT_EQ(end, 17u);
  GetPartRange(5, 6, begin, end);
  EXPECT_EQ(begin, end);

  // Values whose partial sums are exact, and values whose sums round (a
  // spread of magnitudes): both as the element order gives them.
  std::vector<float> exact = test::RandomFrame<float>(100003, 1);
  std::vector<float> rounding(100003);
  std::mt19937 random(2);
  for (float& v : rounding)
    v = std::ldexp(float(random() % 1000) + 0.3f, int(random() % 60) - 30);
  std::vector<float> special = exact;
  special[50000] = kInf;
  special[70000] = kNaN;
  std::vector<uint16_t> counts = test::RandomFrame<uint16_t>(100003, 3);
  ForEachLevel([&] {
    test::OnOneThreadAndPool([&] {
      for (const auto* v : {&exact, &rounding, &special}) {
        const double expected = PartsSum(*v);
        const double got = SumInParts(v->data(), v->size());
        // Bits are compared because the special frame sums to NaN, which is unequal to itself, and
        // because a different order of additions may show in the last bit alone.
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected)) << got << " " << expected;
      }
      EXPECT_EQ(SumInParts(counts.data(), counts.size()), PartsSum(counts));
      std::vector<float> out(rounding.size());
      // The returned sum is that of the second operand, the frame being subtracted, and not the
      // sum of the differences written to out.
      const double sum = SubtractAndSum(exact.data(), rounding.data(), out.data(), out.size());
      EXPECT_EQ(std::bit_cast<uint64_t>(sum), std::bit_cast<uint64_t>(PartsSum(rounding)));
      EXPECT_EQ(out[77], exact[77] - rounding[77]);
    });
  });
}

TEST_F(TemporalKernelsTest, SubtractionOfEveryPair)
{
  // Nine elements put one past a vector of eight. The first two pairs span the full range both
  // ways: 0 - 65535 must come out as -65535 and not wrap round in 16 bits.
  std::vector<uint16_t> a = {0, 65535, 900, 7, 1, 2, 3, 4, 5};
  std::vector<uint16_t> b = {65535, 0, 1000, 7, 9, 9, 9, 9, 9};
  std::vector<float> fa = {0.5f, -1.0f, kNaN, kInf, 1, 2, 3, 4, 5};
  std::vector<float> out(9);
  ForEachLevel([&] {
    SubHelper(out.data(), a.data(), b.data(), 9);
    EXPECT_EQ(out[0], -65535.0f);
    EXPECT_EQ(out[1], 65535.0f);
    EXPECT_EQ(out[2], -100.0f);
    SubHelper(out.data(), fa.data(), b.data(), 9);
    EXPECT_EQ(out[0], 0.5f - 65535.0f);
    EXPECT_TRUE(std::isnan(out[2]));
    EXPECT_EQ(out[3], kInf);
    SubHelper(out.data(), b.data(), fa.data(), 9);
    EXPECT_EQ(out[1], 1.0f);
    SubHelper(out.data(), fa.data(), fa.data(), 9);
    EXPECT_EQ(out[0], 0.0f);
  });
}

// The minimum shift's rule written out: per part the first number, then
// strictly smaller values; the first part minimum that is a number, then
// strictly smaller ones.
float ReferenceMinimum(const std::vector<float>& v)
{
  float partial[kSumParts];
  for (int k = 0; k < kSumParts; ++k) {
    uint64_t begin, end;
    GetPartRange(v.size(), k, begin, end);
    partial[k] = kNaN;
    // While the minimum is still NaN, the first number replaces it; afterwards a NaN in v fails
    // the comparison and is skipped. Since -0.0f < 0.0f is false, the earlier of two zeros stays.
    for (uint64_t i = begin; i < end; ++i)
      if (std::isnan(partial[k]) ? !std::isnan(v[i]) : v[i] < partial[k])
        partial[k] = v[i];
  }
  float m = kNaN;
  for (float p : partial)
    if (std::isnan(m) ? !std::isnan(p) : p < m)
      m = p;
  return std::isnan(m) ? 0.0f : m;
}

TEST_F(TemporalKernelsTest, MinimumShiftIgnoresNaNAndKeepsTheFirstZero)
{
  std::vector<float> image = test::RandomFrame<float>(4099, 4);
  for (int k = 0; k < kSumParts; ++k)
    image[size_t(k) * (4099 / 8)] = kNaN; // a NaN first in every part
  // Zeros of both signs at the minimum: the first one's sign counts.
  std::vector<float> zeros(4099, 5.0f);
  // Parts hold 4099 / 8 = 512 elements, so indices 3 and 10 compete within part 0 and 700 across
  // parts. The minimum is the -0.0f at index 3.
  zeros[10] = 0.0f;
  zeros[3] = -0.0f;
  zeros[700] = -0.0f;
  ForEachLevel([&] {
    test::OnOneThreadAndPool([&] {
      for (const auto* source : {&image, &zeros}) {
        const float m = ReferenceMinimum(*source);
        std::vector<float> single = *source;
        EXPECT_EQ(std::bit_cast<uint32_t>(MinimumShift(single.data(), single.size())), std::bit_cast<uint32_t>(m));
        std::vector<float> wide = *source;
        EXPECT_EQ(MinimumShiftWide(wide.data(), wide.size()), double(m));
        for (size_t i = 0; i < source->size(); ++i) {
          // The sign of the minimum shows here too: -0.0f - -0.0f is +0.0f, but -0.0f - 0.0f stays
          // -0.0f.
          const float expected = (*source)[i] - m;
          ASSERT_EQ(std::bit_cast<uint32_t>(single[i]), std::bit_cast<uint32_t>(expected)) << i;
          ASSERT_EQ(std::bit_cast<uint32_t>(wide[i]), std::bit_cast<uint32_t>(float(double((*source)[i]) - double(m))));
        }
      }
    });
  });
  // The smallest value becomes 0; no number at all: nothing moves.
  std::vector<float> small = {2, -3, 4, 5, 6, 7, 8, 9, -1};
  EXPECT_EQ(MinimumShift(small.data(), small.size()), -3.0f);
  EXPECT_EQ(small[1], 0.0f);
  EXPECT_EQ(small[0], 5.0f);
  std::vector<float> none(9, kNaN);
  EXPECT_EQ(MinimumShift(none.data(), none.size()), 0.0f);
}

TEST_F(TemporalKernelsTest, ExtremesCompareUnsignedAndSkipNaN)
{
  // As signed words 65535 would be -1 and lose to 1 at index 1. The 17th element lies past sixteen
  // lanes and has its own values, so a skipped rest is noticed.
  std::vector<uint16_t> a = {1, 65535, 0, 9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::vector<uint16_t> b = {2, 1, 65535, 9, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0};
  const uint16_t* slots[2] = {a.data(), b.data()};
  std::vector<uint16_t> out(a.size());
  std::vector<float> running = {-10, 3, kNaN, 0};
  std::vector<float> frame = {-20, kNaN, 1, 1};
  ForEachLevel([&] {
    WindowExtreme<uint16_t, true>(slots, 2, out.data(), out.size());
    EXPECT_EQ(out[1], 65535);
    EXPECT_EQ(out[2], 65535);
    EXPECT_EQ(out[16], 4);
    WindowExtreme<uint16_t, false>(slots, 2, out.data(), out.size());
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[16], 0);
    // The running extreme is updated in place, so each level starts from a fresh copy.
    std::vector<float> extreme = running;
    RunningExtreme<float, true>(frame.data(), extreme.data(), 4);
    EXPECT_EQ(extreme[0], -10.0f);
    EXPECT_EQ(extreme[1], 3.0f) << "NaN never replaces";
    EXPECT_EQ(extreme[3], 1.0f);
  });
}

TEST_F(TemporalKernelsTest, DivisionOfCountSumsRoundsDown)
{
  // Sums of up to 32 frames of counts around every multiple of the count
  // and at the ends of the range, divided by every count.
  ForEachLevel([&] {
    for (uint32_t count = 1; count <= 32; ++count) {
      std::vector<uint32_t> sums;
      // With a quotient of 65535 and 32 frames the largest sum is 65535 * 32 + 31 = 2097151, whose
      // result still fits 16 bits. Remainders up to count - 1 catch rounding to nearest: 8 / 3
      // must give 2.
      for (uint32_t q : {0u, 1u, 2u, 1000u, 32767u, 65534u, 65535u})
        for (uint32_t r = 0; r < count; ++r)
          sums.push_back(q * count + r);
      const std::vector<uint32_t> before = sums;
      // A frame of zeros adds nothing, so the expected average is the prepared sum divided by
      // count.
      std::vector<uint16_t> frame(sums.size(), 0);
      std::vector<uint16_t> out(sums.size());
      AverageAdding(frame.data(), sums.data(), out.data(), out.size(), count);
      for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], before[i] / count) << before[i] << " / " << count;
    }
  });
}

} // namespace
} // namespace qor::ir
