// The frame information a worker hands its document is capped: a header
// with thousands of fields keeps its first ones (the frame's time first).

#include "qorir/worker/FrameInfoCap.h"

#include <gtest/gtest.h>

namespace qor::ir {
namespace {

QList<FrameInfoItem> Fields(int count)
{
  QList<FrameInfoItem> rows;
  for (int i = 0; i < count; ++i)
    rows.append({i == 0 ? QStringLiteral("Time") : QStringLiteral("Field %1").arg(i), QString::number(i),
                 QStringLiteral("int"), QString()});
  return rows;
}

TEST(WorkerFrameInfoCap, KeepsTheFirstFieldsUpToTheLimit)
{
  constexpr int kMax = kMaxFrameInfoRows;
  struct SCase
  {
    int fields;
    int kept;
    int leftOut;
  };
  const SCase cases[] = {{0, 0, 0}, {1, 1, 0}, {kMax - 1, kMax - 1, 0}, {kMax, kMax, 0},
                         {kMax + 1, kMax, 1}, {4096, kMax, 4096 - kMax}, {100000, kMax, 100000 - kMax}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.fields);
    QList<FrameInfoItem> rows = Fields(c.fields);
    EXPECT_EQ(CapFrameInfoRows(rows), c.leftOut);
    ASSERT_EQ(rows.size(), c.kept);
    if (c.kept > 0) {
      EXPECT_EQ(rows.front().name, QStringLiteral("Time"));
      EXPECT_EQ(rows.back(), Fields(c.kept).back());
    }
  }
}

} // namespace
} // namespace qor::ir
