#include "core/file/seq/ZffPixels.h"

#include "core/pixels/SimdLevel.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <vector>

namespace {

using qor::simd::ELevel;

// Runs the check at every SIMD level the processor offers.
template <typename F>
void ForEachLevel(F check)
{
  for (const ELevel level : {ELevel::None, ELevel::Sse2, ELevel::Avx2}) {
    if (level > qor::simd::GetSupportedLevel())
      continue;
    qor::simd::SetLevelLimit(level);
    check(level);
  }
  qor::simd::SetLevelLimit(ELevel::Avx2);
}

TEST(ZffPixels, SwapReversesTheBytesOfEverySample)
{
  ForEachLevel([](ELevel level) {
    for (std::size_t count : {0, 1, 7, 8, 15, 16, 17, 31, 32, 33, 100, 1001}) {
      std::vector<uint16_t> samples = qor::file::test::MakeSamples(count, 11);
      std::vector<uint16_t> expected = samples;
      for (uint16_t& value : expected)
        value = static_cast<uint16_t>(value << 8 | value >> 8);
      qor::file::SwapSamples16(samples.data(), samples.size());
      EXPECT_EQ(samples, expected) << int(level) << " " << count;
    }
  });
}

TEST(ZffPixels, ExpansionMatchesTheStoredIndex)
{
  ForEachLevel([](ELevel level) {
    for (uint32_t width : {1u, 2u, 3u, 4u, 5u, 17u, 32u, 33u, 64u, 65u, 130u}) {
      for (uint32_t height : {1u, 2u, 3u, 4u, 7u, 10u}) {
        const uint64_t stored = qor::file::GetHalfResolutionSampleCount(width, height);
        std::vector<uint16_t> samples(std::size_t{width} * height, 0xDEAD);
        const std::vector<uint16_t> half = qor::file::test::MakeSamples(stored, 5);
        std::copy(half.begin(), half.end(), samples.begin());
        qor::file::ExpandHalfResolution(samples.data(), width, height);
        // Every output sample is stored sample floor(w/2) floor(y/2) + floor(x/2).
        std::vector<uint16_t> expected(samples.size());
        for (uint32_t y = 0; y < height; ++y)
          for (uint32_t x = 0; x < width; ++x)
            expected[std::size_t{y} * width + x] = half.at(std::size_t{width / 2} * (y / 2) + x / 2);
        ASSERT_EQ(samples, expected) << int(level) << " " << width << "x" << height;
      }
    }
  });
  EXPECT_EQ(qor::file::GetHalfResolutionSampleCount(4, 4), 4u);
  EXPECT_EQ(qor::file::GetHalfResolutionSampleCount(0, 4), 0u);
}

TEST(ZffPixels, UpsampledRowsRepeatTheirStoredSamples)
{
  // Width 4: row 0 is s0 s0 s1 s1 and row 1 equals it.
  std::vector<uint16_t> samples = {10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  qor::file::ExpandHalfResolution(samples.data(), 4, 4);
  EXPECT_EQ(samples, (std::vector<uint16_t>{10, 10, 20, 20, 10, 10, 20, 20, 30, 30, 40, 40, 30, 30, 40, 40}));
}

TEST(ZffPixels, WavesMayRunConcurrently)
{
  // Within a wave the rows run in any order and on any thread; the result
  // is the one of the plain backward walk.
  for (uint32_t width : {1u, 2u, 3u, 640u, 641u}) {
    for (uint32_t height : {1u, 2u, 5u, 512u, 513u}) {
      const uint64_t stored = qor::file::GetHalfResolutionSampleCount(width, height);
      std::vector<uint16_t> serial(std::size_t{width} * height, 0);
      const std::vector<uint16_t> half = qor::file::test::MakeSamples(stored, 9);
      std::copy(half.begin(), half.end(), serial.begin());
      std::vector<uint16_t> forward = serial;
      std::vector<uint16_t> parallel = serial;
      qor::file::ExpandHalfResolution(serial.data(), width, height);
      for (uint32_t end = height; end > 0;) {
        const uint32_t start = qor::file::GetExpansionWaveStart(end);
        ASSERT_LT(start, end);
        // The rows of the wave front to back, the worst order for a walk
        // that is meant to run backward.
        for (uint32_t row = start; row < end; ++row)
          qor::file::ExpandHalfResolutionRows(forward.data(), width, row, row + 1);
        tbb::parallel_for(start, end, [&](uint32_t row) {
          qor::file::ExpandHalfResolutionRows(parallel.data(), width, row, row + 1);
        });
        end = start;
      }
      ASSERT_EQ(forward, serial) << width << "x" << height;
      ASSERT_EQ(parallel, serial) << width << "x" << height;
    }
  }
}

} // namespace
