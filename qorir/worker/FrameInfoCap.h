#pragma once

// The most frame-information fields a document hands its views: a header can
// carry thousands, and each shown field is a table cell made and laid out
// again on every frame.

#include "qorir/worker/WorkerTypes.h"

#include <QList>

#include <algorithm>

namespace qor::ir {

inline constexpr int kMaxFrameInfoRows = 500;

// Keeps the first kMaxFrameInfoRows rows (the frame's time first among them);
// the number of rows left out.
inline int CapFrameInfoRows(QList<FrameInfoItem>& rows)
{
  const int leftOut = std::max(0, int(rows.size()) - kMaxFrameInfoRows);
  if (leftOut > 0)
    rows.resize(kMaxFrameInfoRows);
  return leftOut;
}

} // namespace qor::ir
