/*
 * Runs the correction kernels for one destination type D from every source type and compares each
 * result bit for bit with the scalar model RefCorrect. ForEachSource walks the type list and hands
 * each source to a check, which draws its inputs from the shared rng. The order of the types and
 * of the draws therefore decides which values a pair receives.
 */
#pragma once

// The bodies of the pair checks of CorrectionPairCheck.h, for the units in
// pairs/ only: each instantiates them for its destination types.

#include "core/tests/kernels/correction/CorrectionPairCheck.h"

namespace qor::test::correctioncheck {

// Calls f.template operator()<S>() for every source, with a trace naming the pair.
template <class D, class F>
void ForEachSource(F&& f)
{
  // A failed ASSERT inside f returns from that source's lambda only, so the remaining sources
  // still run.
  ForEachType<TConvertTypes>([&](auto srcTag) {
    using S = typename decltype(srcTag)::type;
    SCOPED_TRACE(TypeName<D>() + " from " + TypeName<S>());
    f.template operator()<S>();
  });
}

template <class D>
void CheckEveryCombinationInto(CPairLevels& levels, std::mt19937_64& rng)
{
  ForEachSource<D>([&]<class S>() {
    // Drawn once per source, so all combinations and levels work on the same inputs.
    const SPairCase<D, S> c(rng);
    for (int combination = 0; combination < 8; ++combination)
      for (const bool clamp : {false, true})
        for (const SLimitCase& limits : kLimitCases) {
          // Without the clamp one limit case is enough, which makes 1 + 7 runs per combination.
          // The entry is recognised by address, as some cases hold NaN, which equals nothing.
          if (!clamp && &limits != &kLimitCases[0])
            continue;
          SCOPED_TRACE(testing::Message()
                       << "gain " << (combination & 1) << " offset " << (combination >> 1 & 1) << " map "
                       << (combination >> 2) << " clamp " << clamp << " limits " << limits.low << ".." << limits.high);
          const std::vector<D> expected = c.Expected(combination, clamp, limits);
          levels.ForEachLevel([&] {
            // The extra last element is a guard: the kernel is told kCount, so the 77 must
            // survive.
            std::vector<D> out(c.kCount + 1, D(77));
            ASSERT_TRUE(Typed(out.data())
                            .TryApplyCorrection(
                                Typed(c.src.data()), int32_t(c.kCount), (combination & 1) ? c.gain.data() : nullptr,
                                (combination & 2) ? c.offset.data() : nullptr,
                                (combination & 4) ? c.map.data() : nullptr, clamp, limits.low, limits.high));
            EXPECT_EQ(out.back(), D(77)) << "written past count";
            out.pop_back();
            ASSERT_TRUE(SameBits(expected, out));
          });
        }
  });
}

template <class D>
void CheckEveryRangeInto(std::mt19937_64& rng)
{
  ForEachSource<D>([&]<class S>() {
    // Range r has the maps of bit pattern r (gain 1, offset 2, map 4);
    // range bytes 8 and 200 select none.
    const SPairCase<D, S> c(rng);
    // Every range owns a copy of the gains, scaled by r + 1 below, so that a gain taken from the
    // wrong range shows. Range 3, for example, has gains times 4, offsets and no map.
    std::vector<std::vector<float>> gains(8, c.gain);
    std::vector<std::vector<int16_t>> offsets(8, c.offset);
    const float* g[8] = {};
    const int16_t* o[8] = {};
    const uint32_t* m[8] = {};
    for (int r = 0; r < 8; ++r) {
      for (float& x : gains[size_t(r)])
        x *= float(r + 1);
      g[r] = (r & 1) ? gains[size_t(r)].data() : nullptr;
      o[r] = (r & 2) ? offsets[size_t(r)].data() : nullptr;
      m[r] = (r & 4) ? c.map.data() : nullptr;
    }
    std::vector<uint8_t> ranges(c.kCount);
    // About one pixel in ten gets a byte outside 0 to 7: 8 + 0 or 8 + 192.
    for (uint8_t& r : ranges)
      r = rng() % 10 == 0 ? uint8_t(8 + rng() % 2 * 192) : uint8_t(rng() % 8);
    for (const bool clamp : {false, true}) {
      std::vector<D> expected(c.kCount);
      for (size_t i = 0; i < c.kCount; ++i) {
        const uint8_t r = ranges[i];
        // Tested before any table access, since byte 200 would index past the eight entries. Such
        // a pixel has no gain, offset or map but is still converted and clamped.
        const bool known = r < 8;
        // The map is read at the destination position i; sample, gain and offset then all come
        // from k.
        const size_t k = known && m[r] != nullptr ? m[r][i] : i;
        expected[i] = RefCorrect<D, S>(c.src[k], known && g[r] ? &g[r][k] : nullptr, known && o[r] ? &o[r][k] : nullptr,
                                       clamp, -100.5, 3000.0);
      }
      std::vector<D> out(c.kCount);
      ASSERT_TRUE(Typed(out.data())
                      .TryApplyRangeCorrection(Typed(c.src.data()), ranges.data(), int32_t(c.kCount), g, o, m, clamp,
                                               -100.5, 3000.0));
      ASSERT_TRUE(SameBits(expected, out)) << "clamp " << clamp;
    }
  });
}

} // namespace qor::test::correctioncheck
