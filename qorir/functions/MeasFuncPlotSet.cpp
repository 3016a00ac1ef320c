/*
 * Chooses where a function plot is built and evaluates its set in one forward pass, handing
 * results to later definitions through their table slots.
 */
#include "qorir/functions/MeasFuncPlotSet.h"

#include "qorir/functions/MeasFuncProgram.h"

namespace qor::ir {

EMeasFuncPlotRoute measFuncPlotRoute(const MeasFuncSet& set)
{
  // Tested before allFiles, so a single live source still goes to its worker; no entries with
  // allFiles false gives Pending.
  if (set.entries.size() == 1)
    return EMeasFuncPlotRoute::DocumentWorker;
  if (set.allFiles)
    return EMeasFuncPlotRoute::MultiFile;
  return EMeasFuncPlotRoute::Pending;
}

MeasFuncValue evaluateFunctionSet(MeasFuncSet& set)
{
  for (qsizetype i = 0; i < set.definitions.size(); ++i) {
    MeasFuncDefinition& definition = set.definitions[i];
    for (const MeasFuncSymbol& symbol : std::as_const(definition.symbols)) {
      if (symbol.kind != MeasFuncSymbol::KindFunction || symbol.slot < 0 || symbol.slot >= definition.table.size())
        continue;
      // A name not found in the set leaves this default value, which replaces whatever the slot
      // held.
      MeasFuncValue value;
      for (const MeasFuncDefinition& other : std::as_const(set.definitions)) {
        if (other.name == symbol.name) {
          value = other.value;
          break;
        }
      }
      definition.table[symbol.slot] = value;
    }
    MeasFuncValue result;
    if (definition.valid && evaluateCode(definition.code, definition.table, result))
      definition.value = result;
  }
  return set.definitions.isEmpty() ? MeasFuncValue() : set.definitions.constLast().value;
}

} // namespace qor::ir
