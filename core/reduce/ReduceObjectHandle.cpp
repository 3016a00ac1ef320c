/*
 * Wraps shared objects in heap-allocated handles for callers that hold plain pointers. Each handle
 * owns one share, so releasing it leaves the object alive while the set or another handle still
 * holds it.
 */
#include "core/reduce/ReduceObjectHandle.h"

#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <new>

namespace qor::reduce {

SReduceObjectHandle* MakeReduceObjectHandle(std::shared_ptr<IReduceObject> object)
{
  if (!object)
    return nullptr;
  // The non-throwing new reports failure as null, and the share in the parameter is then dropped
  // on return.
  return new (std::nothrow) SReduceObjectHandle{std::move(object)};
}

void ReduceObjectHandleRelease(SReduceObjectHandle* handle)
{
  delete handle;
}

CReduceObjectSet* ReduceObjectSetCreate()
{
  return new (std::nothrow) CReduceObjectSet();
}

void ReduceObjectSetDestroy(CReduceObjectSet* set)
{
  delete set;
}

SReduceObjectHandle* ReduceObjectSetGetFrameInfo(CReduceObjectSet* set, uint8_t preset, bool create)
{
  if (set == nullptr)
    return nullptr;
  return MakeReduceObjectHandle(set->GetFrameInfo(preset, create));
}

SReduceObjectHandle* ReduceObjectSetGetObjectParameters(CReduceObjectSet* set, bool create)
{
  if (set == nullptr)
    return nullptr;
  return MakeReduceObjectHandle(set->GetObjectParameters(create));
}

} // namespace qor::reduce
