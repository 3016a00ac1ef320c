// The functions file's entries from the root model, apart from the reader
// and writer, which need QtCore only.

#include "app/workspace/FunctionsFile.h"
#include "qorir/functions/FunctionViewModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/root/CorvixModel.h"

namespace FunctionsFile {

// Walks the view list by row and copies each function's values into an entry. A missing list gives
// an empty result. Rows without a function are skipped, so an entry's position can differ from its
// row: if row 1 of three has none, row 2 becomes entry 1.
QList<WorkspaceFunctionEntry> Entries(const qor::ir::CorvixModel& root)
{
  QList<WorkspaceFunctionEntry> functions;
  const ObjectListModel* views = root.functionViewListModel();
  for (int row = 0; views && row < views->size(); ++row) {
    const auto* view = qobject_cast<qor::ir::FunctionViewModel*>(views->at(row));
    const qor::ir::MeasurementFunctionModel* function = view ? view->func() : nullptr;
    if (!function)
      continue;
    WorkspaceFunctionEntry entry;
    entry.name = function->name();
    entry.color = function->color().name();
    entry.expression = function->expression();
    entry.unitOverridden = function->unitOverridden();
    // Copied even when not overridden; the writer then leaves it out.
    entry.overrideWithThisUnit = static_cast<unsigned int>(function->overrideUnit());
    functions.append(entry);
  }
  return functions;
}

} // namespace FunctionsFile
