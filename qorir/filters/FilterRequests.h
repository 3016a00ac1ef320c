#pragma once

// The requests by which the filter models change a document's filter chain:
// the document worker's filter requests, each posted as one never-dropped
// request that the worker runs on its own thread in posting order. The chain
// model sends them to the document's worker; tests put a stand-in between
// that keeps a chain of its own.

#ifndef Q_MOC_RUN
#include "core/filter/Delegate.h"
#include "core/filter/ImageFilter.h"
#endif

namespace qor::ir {

class IFilterRequests
{
public:
  virtual ~IFilterRequests() = default;

  // Appends the filter object to the chain.
  virtual void AddFilter(ImageFilterPtr filter) = 0;
  // Takes the first entry holding that object out of the chain.
  virtual void RemoveFilter(ImageFilterPtr filter) = 0;
  // Exchanges the filter with its neighbour towards the front (-1) or the end (+1).
  virtual void MoveFilter(ImageFilterPtr filter, int direction) = 0;
  // Exchanges two neighbours (the chain models send no other pair, so a
  // move and a swap of the two positions mean the same).
  virtual void MoveFilterByIndex(int fromIndex, int toIndex) = 0;
  virtual void SetFilterActive(ImageFilterPtr filter, bool active) = 0;
  // Runs the callable where the chain lives (one filter operation with a
  // captured value), then shows the frame filtered again.
  virtual void SetFilterSettings(delegate apply) = 0;
  virtual void SetFiltersEnabled(bool enabled) = 0;
};

} // namespace qor::ir
