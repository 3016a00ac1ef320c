#include "core/reduce/QueltaFrameInfoReduceObject.h"

#include "core/reduce/ReduceRecord.h"

namespace qor::reduce {

void CQueltaFrameInfoReduceObject::Reset()
{
  // A new record holds exactly the defaults.
  ResetKeepingBaseFields(*this);
}

} // namespace qor::reduce
