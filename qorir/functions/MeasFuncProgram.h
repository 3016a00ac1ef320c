#pragma once

// Compiling an expression into a stack program and running it.
//
// The program is a byte string: the byte 1 with the number of slots as a
// 16-bit little-endian count (the base of the stack), then one entry per
// node of the parse tree in post-order (children first, in the order first,
// second, third): byte 2 with a 16-bit slot index for a symbol or a number
// literal, the node code with a 16-bit argument count for min and max,
// nothing for an argument list, the node code alone for every other node;
// then the byte 0. The slot table holds the literals' values and the
// symbols' values; the stack grows behind them in the same list.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncSymbol.h"
#include "qorir/functions/MeasFuncValue.h"
#include "qorir/functions/StandardUnits.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qor::ir {

inline constexpr int kMaxProgramSlots = 65535;

// Clears the three outputs, parses the text and, when the whole text parsed,
// binds every symbol through the context (none: only constant expressions
// compile) and emits the program. On success also the expression's boolean
// type and unit; on failure the program is empty (the symbols bound before
// the failing one stay) and the two are left as they were. More than
// kMaxProgramSlots slots fail.
bool compileExpression(const QString& text, IMeasFuncContext* context, QByteArray& code, QList<MeasFuncValue>& table,
                       QList<MeasFuncSymbol>& symbols, bool& isBoolean, StandardUnit& unit);

// Binds the text of one symbol reference: the record (without its slot),
// whether it is boolean and its unit. False when the reference does not
// split or names a function, document, ROI, statistic, parameter or
// frame-information key that does not exist.
bool bindSymbol(const QString& text, IMeasFuncContext* context, MeasFuncSymbol& symbol, bool& isBoolean,
                StandardUnit& unit);

// The value of a number literal: "0x"/"0X" as an unsigned 32-bit
// hexadecimal integer (0 when it has no digits or does not fit), anything
// else as a decimal in the C locale, its sign included (0 when unreadable).
double literalValue(const QString& text);

// Runs the program over the table; on success `out` is the value left on
// top. Fails (leaving `out` as it was, unless the end finds an empty stack,
// which gives nothing) on a malformed program: no end byte, a cut-off
// operand, a slot index outside the slots, a stack that runs short, a
// min/max count of 0 or an unknown code below 51 (codes above 50 are
// skipped).
bool evaluateCode(const QByteArray& code, QList<MeasFuncValue>& table, MeasFuncValue& out);

} // namespace qor::ir
