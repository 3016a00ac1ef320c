#pragma once

namespace qor::reduce {

// A frame decoding filter: turns the raw frames of one camera family,
// identified by their pixel-format GUID, into typed frames and per-frame
// records. Filters are made by CFilterFactory and owned by the reader that
// asked for one.
//
// The decoding operations are added together with the filters themselves;
// the registry needs no more than a polymorphic type it can create and
// destroy.
class IFilter
{
public:
  virtual ~IFilter();

protected:
  IFilter() = default;
  IFilter(const IFilter&) = default;
  IFilter& operator=(const IFilter&) = default;
};

// Allocates one filter; null when allocation fails.
using FilterCreateFunction = IFilter* (*)();
// Deletes a filter of the registering class; leaves any other filter alone.
using FilterDestroyFunction = void (*)(IFilter*);

} // namespace qor::reduce
