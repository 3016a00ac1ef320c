// The whole-plane rebuild of the replacement plane: the same plane as the row
// kernel whether the rows run on the pool or on the calling thread, every
// stale entry overwritten, and nothing touched for an empty or missing plane.

#include "core/calibration/BadPixelReplacement.h"
#include "core/calibration/CorrectionMap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(BuildBadPixelReplacementMap, EqualsTheRowKernelOnSmallAndPooledPlanes)
{
  std::mt19937 random(77);
  struct SCase
  {
    uint16_t width, height;
    double badShare;
  };
  // The first two stay on the calling thread; the others are split in bands,
  // one with clusters dense enough to send the search onto the rings.
  const SCase cases[] = {{40, 30, 0.05}, {255, 256, 0.3}, {640, 512, 0.001}, {640, 512, 0.05}, {700, 300, 0.8}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.badShare);
    std::bernoulli_distribution bad(c.badShare);
    std::vector<uint8_t> map(std::size_t{c.width} * c.height);
    for (uint8_t& flag : map)
      flag = bad(random) ? 1 : 0;

    std::vector<uint32_t> expected(map.size());
    qor::ComputeReplacementRows(map.data(), expected.data(), c.width, c.height, 0, c.height);
    // Entries left from an earlier map must all be rewritten.
    std::vector<uint32_t> plane(map.size(), 0xDEADBEEFu);
    qor::BuildBadPixelReplacementMap(map.data(), plane.data(), c.width, c.height);
    EXPECT_EQ(plane, expected);
  }
}

TEST(BuildBadPixelReplacementMap, LeavesTheOutputAloneWithoutAPlane)
{
  std::vector<uint8_t> map(12, 1);
  std::vector<uint32_t> plane(12, 5u);
  qor::BuildBadPixelReplacementMap(nullptr, plane.data(), 4, 3);
  qor::BuildBadPixelReplacementMap(map.data(), plane.data(), 0, 3);
  qor::BuildBadPixelReplacementMap(map.data(), plane.data(), 4, 0);
  EXPECT_EQ(plane, std::vector<uint32_t>(12, 5u));
  qor::BuildBadPixelReplacementMap(map.data(), nullptr, 4, 3); // must not crash

  // All bad: every pixel keeps its own index.
  qor::BuildBadPixelReplacementMap(map.data(), plane.data(), 4, 3);
  for (uint32_t i = 0; i < plane.size(); ++i)
    EXPECT_EQ(plane[i], i);
}

} // namespace
