#pragma once

// The most frame-information fields the views of a document are handed as
// rows: a header can carry thousands, and each shown field is a table cell
// made and laid out again on every frame. The document's frame information
// keeps every field besides, for the functions and the function editor.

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
