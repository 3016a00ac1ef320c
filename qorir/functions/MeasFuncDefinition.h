#pragma once

// One measurement function as plain data: what it is, its compiled program
// and its last value. Every function model holds one; copies (for a document
// worker) are independent.

#include "qorir/functions/MeasFuncSymbol.h"
#include "qorir/functions/MeasFuncValue.h"
#include "qorir/functions/StandardUnits.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace qor::ir {

struct MeasFuncDefinition
{
  QString name;
  QString expression;
  QColor color;
  MeasFuncValue value;
  bool valid = false;
  bool isBoolean = false;
  StandardUnit detectedUnit = StandardUnit::None;
  // The slots (constants and symbol values) first; the evaluation stack
  // grows behind them.
  QList<MeasFuncValue> table;
  QByteArray code;
  QList<MeasFuncSymbol> symbols;
};

} // namespace qor::ir
