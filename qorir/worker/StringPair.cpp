/*
 * Registers both types under unqualified names, matching signatures written that way.
 */
#include "qorir/worker/StringPair.h"

namespace qor::ir {

void registerStringPairMetaTypes()
{
  qRegisterMetaType<StringPair>("StringPair");
  qRegisterMetaType<QList<StringPair>>("QList<StringPair>");
}

} // namespace qor::ir
