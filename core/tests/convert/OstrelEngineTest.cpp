// The engine record's per-count tables: what a new engine holds and how
// FillTables fills them from the count table.

#include "core/convert/OstrelEngine.h"

#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using qor::reduce::COstrelEngine;
using qor::reduce::kOstrelTableSize;

TEST(OstrelEngine, NewEngineCountsEverySlotAndPassesNoDrift)
{
  const auto e = std::make_unique<COstrelEngine>();
  for (size_t i = 0; i < kOstrelTableSize; ++i)
    ASSERT_EQ(e->countTable[i], i);
  EXPECT_EQ(e->driftGain, 1.0);
  EXPECT_EQ(e->driftOffset, 0.0);
  EXPECT_TRUE(e->limitsEnabled);
  EXPECT_EQ(e->signalScale, 0.0);
  EXPECT_EQ(e->signalOffset, 0.0);
}

TEST(OstrelEngine, FillTablesFromTheCountTable)
{
  auto e = qor::test::MakeEngine();
  e->calibration = {500000.0f, 1500.0f, 1.0f};
  e->signalScale = 0.75;
  e->signalOffset = 3.0;
  e->signalToRadiance = {0.1, 0.9, 1.3e-4};
  qor::test::SetLimits(*e, 1e-6, 12000, 1e-6, 15000);
  e->flagTable.fill(0xFF); // cleared first
  e->FillTables();

  // Slot 0 is the invalid count raised to the low clamp.
  EXPECT_EQ(e->flagTable[0], 0x22);
  for (size_t i = 0; i < kOstrelTableSize; ++i) {
    const auto p = qor::test::RefScaledSignal(*e, uint16_t(i));
    ASSERT_EQ(e->signalTable[i], float(p.value)) << i;
    ASSERT_EQ(e->flagTable[i], p.flag) << i;
    ASSERT_EQ(e->temperatureTable[i], float(qor::test::RefTableCelsius(*e, p.value))) << i;
    // The corrected table starts from the stored single-precision signal.
    const double x = e->signalTable[i];
    const double corrected = (x * 0.9 + 0.1) + (x * 1.3e-4) * x;
    ASSERT_EQ(e->correctedSignalTable[i], float(corrected)) << i;
  }
  EXPECT_EQ(e->flagTable[12000], 0x01);
  EXPECT_EQ(e->flagTable[16383], 0x04);
}

TEST(OstrelEngine, FillTablesReadsTheCountTable)
{
  auto e = qor::test::MakeEngine();
  e->countTable[5] = 0; // an invalid count in slot 5
  e->countTable[6] = 40000;
  e->FillTables();
  EXPECT_EQ(e->signalTable[5], -1.0f);
  EXPECT_EQ(e->flagTable[5], 0x20);
  EXPECT_EQ(e->signalTable[6], 16383.0f);
}

} // namespace
