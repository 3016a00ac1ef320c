#include "qorir/worker/InvokeEvent.h"

namespace qor::ir {

bool RunInvokeEvent(QEvent* event)
{
  if (event == nullptr || !IsInvokeEventType(int(event->type())))
    return false;
  // Only events made here carry a request; any other class posted with a
  // type of the range is not one, whatever its type says.
  auto* request = dynamic_cast<IInvokeEvent*>(event);
  if (request == nullptr)
    return false;
  request->invoke();
  return true;
}

} // namespace qor::ir
