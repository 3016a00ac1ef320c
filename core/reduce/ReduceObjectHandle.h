#pragma once

#include "core/reduce/IReduceObject.h"

#include <cstdint>
#include <memory>

namespace qor::reduce {

class CReduceObjectSet;

// What the flat functions hand out for a reduce object: a heap-held share of
// the object. The caller owns the handle and releases it with
// ReduceObjectHandleRelease (or the Destroy function of the object's own flat
// interface).
struct SReduceObjectHandle
{
  std::shared_ptr<IReduceObject> object;
};

// Releases the share and frees the handle; null is ignored.
void ReduceObjectHandleRelease(SReduceObjectHandle* handle);

// ---- Flat interface of the reduce-object set ----
// Every function answers its failure value (null) for a null set.

// A new empty set, owned by the caller; null when it cannot be allocated.
CReduceObjectSet* ReduceObjectSetCreate();
// Destroys the set; null is ignored.
void ReduceObjectSetDestroy(CReduceObjectSet* set);
// The frame information of stream 0 for the preset (0..255); null when there is none.
SReduceObjectHandle* ReduceObjectSetGetFrameInfo(CReduceObjectSet* set, uint8_t preset, bool create);
// The object parameters of stream 0, preset -1; null when there are none.
SReduceObjectHandle* ReduceObjectSetGetObjectParameters(CReduceObjectSet* set, bool create);

// A new handle sharing the object; null for an empty object or when the
// handle cannot be allocated.
SReduceObjectHandle* MakeReduceObjectHandle(std::shared_ptr<IReduceObject> object);

} // namespace qor::reduce
