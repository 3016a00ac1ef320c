/*
 * Turns expression text into a byte program and later runs it on a small stack machine.
 * compileExpression walks the parse tree in post-order, reads symbols through bindSymbol and
 * numbers through literalValue, and gives literals and distinct symbols slots in a table. Symbol
 * slots start at 0 and have to be filled before the run. evaluateCode uses that same table twice
 * over: the slots at the front are its input and the entries behind them are its stack.
 */
#include "qorir/functions/MeasFuncProgram.h"

#include "core/base/ValueText.h"
#include "qorir/functions/ExpressionParser.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/MeasurementFunctionModel.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace qor::ir {

namespace {

constexpr double kPi = 3.14159265;
constexpr double kE = 2.718281828;
constexpr double kDegreesPerRadian = 57.2958;

// Low byte first, as read16 in evaluateCode expects: 300 becomes 0x2C, 0x01. Higher bits are
// dropped, so the slot and argument limits must stay within 65535.
void Append16(QByteArray& code, uint32_t value)
{
  code.append(static_cast<char>(value & 0xFF));
  code.append(static_cast<char>((value >> 8) & 0xFF));
}

bool IsBooleanCode(uint8_t kind)
{
  return (kind >= ExprTrue && kind <= ExprNotEqual) || kind == ExprBool;
}

// Shared by compiler and evaluator. A code added here also needs a case in Unary, whose default
// would otherwise just return the operand as a number.
bool IsOneArgumentCode(uint8_t kind)
{
  switch (kind) {
  case ExprLog:
  case ExprLn:
  case ExprSin:
  case ExprAsin:
  case ExprCos:
  case ExprAcos:
  case ExprTan:
  case ExprAtan:
  case ExprSqrt:
  case ExprNegate:
  case ExprAbs:
  case ExprDegToRad:
  case ExprRadToDeg:
  case ExprNot:
  case ExprFloor:
  case ExprCeil:
  case ExprRound:
  case ExprBitNot:
  case ExprBool:
  case ExprToNumber:
    return true;
  default:
    return false;
  }
}

// The ranges rely on the numeric order of the codes. A code that falls into one needs a case in
// Binary, or it is evaluated as ExprNotEqual.
bool IsTwoArgumentCode(uint8_t kind)
{
  return (kind >= ExprAdd && kind <= ExprPower) || kind == ExprAnd || kind == ExprOr ||
         (kind >= ExprGreater && kind <= ExprNotEqual) || kind == ExprShiftLeft || kind == ExprShiftRight ||
         (kind >= ExprBitOr && kind <= ExprBitAnd);
}

// The number of arguments under an argument chain, counted without
// recursion (a chain may be 65,535 links long).
uint64_t CountArguments(const QList<ExpressionNode>& nodes, uint32_t node)
{
  uint64_t count = 0;
  std::vector<uint32_t> pending{node};
  while (!pending.empty()) {
    const uint32_t index = pending.back();
    pending.pop_back();
    if (index == kNoExpressionChild || index >= static_cast<uint64_t>(nodes.size()))
      continue;
    // Only list links are opened, so a nested call counts as one argument. With a list of a and b
    // as first and c as second, c is counted, then b and a: 3.
    if (nodes[index].kind == ExprArgumentList) {
      pending.push_back(nodes[index].first);
      pending.push_back(nodes[index].second);
    } else {
      ++count;
    }
    if (pending.size() > static_cast<size_t>(nodes.size()))
      return UINT64_MAX; // not a tree
  }
  return count;
}

uint32_t LowBits(const MeasFuncValue& value)
{
  // Keeps the integer modulo 2^32, so -1 becomes 0xFFFFFFFF.
  return static_cast<uint32_t>(static_cast<uint64_t>(value.toInteger()));
}

MeasFuncValue Number(double value)
{
  return MeasFuncValue::fromNumber(value);
}

bool Equal(const MeasFuncValue& a, const MeasFuncValue& b)
{
  if (a.kind == MeasFuncValue::KindBoolean || b.kind == MeasFuncValue::KindBoolean)
    return a.toTruth() == b.toTruth();
  // The tolerance is far below the spacing of doubles at ordinary magnitudes, so 0.1 + 0.2 and
  // 0.3, about 5.5e-17 apart, count as different. A NaN makes the test false, and ExprNotEqual
  // then gives true.
  return std::fabs(a.toNumber() - b.toNumber()) < 1e-100;
}

// a is the left operand, pushed first. A zero divisor does not fail the run; the infinity or NaN
// it gives travels on through the expression.
MeasFuncValue Binary(uint8_t code, const MeasFuncValue& a, const MeasFuncValue& b)
{
  const double x = a.toNumber();
  const double y = b.toNumber();
  switch (code) {
  case ExprAdd:
    return Number(x + y);
  case ExprSubtract:
    return Number(x - y);
  case ExprMultiply:
    return Number(x * y);
  case ExprDivide:
    return Number(x / y);
  case ExprFloorDivide:
    return Number(std::floor(x / y));
  case ExprRemainder:
    return Number(std::fmod(x, y));
  case ExprPower:
    return Number(std::pow(x, y));
  // Shifts scale the number and keep fractions: 3 shifted right by 1 is 1.5.
  case ExprShiftLeft:
    return Number(x * std::pow(2.0, y));
  case ExprShiftRight:
    return Number(x / std::pow(2.0, y));
  case ExprBitOr:
    return MeasFuncValue::fromUInt32(LowBits(a) | LowBits(b));
  case ExprBitXor:
    return MeasFuncValue::fromUInt32(LowBits(a) ^ LowBits(b));
  case ExprBitAnd:
    return MeasFuncValue::fromUInt32(LowBits(a) & LowBits(b));
  case ExprAnd:
    return MeasFuncValue::fromBool(a.toTruth() && b.toTruth());
  case ExprOr:
    return MeasFuncValue::fromBool(a.toTruth() || b.toTruth());
  case ExprGreater:
    return MeasFuncValue::fromBool(x > y);
  case ExprLess:
    return MeasFuncValue::fromBool(x < y);
  case ExprGreaterEqual:
    return MeasFuncValue::fromBool(x >= y);
  case ExprLessEqual:
    return MeasFuncValue::fromBool(x <= y);
  case ExprEqual:
    return MeasFuncValue::fromBool(Equal(a, b));
  default: // ExprNotEqual
    return MeasFuncValue::fromBool(!Equal(a, b));
  }
}

// Angles are radians, so degrees must pass through ExprDegToRad first. Arguments outside a
// function's domain, such as the root of -1, give NaN and not a failure.
MeasFuncValue Unary(uint8_t code, const MeasFuncValue& a)
{
  const double x = a.toNumber();
  switch (code) {
  case ExprLog:
    return Number(std::log10(x));
  case ExprLn:
    return Number(std::log(x));
  case ExprSin:
    return Number(std::sin(x));
  case ExprAsin:
    return Number(std::asin(x));
  case ExprCos:
    return Number(std::cos(x));
  case ExprAcos:
    return Number(std::acos(x));
  case ExprTan:
    return Number(std::tan(x));
  case ExprAtan:
    return Number(std::atan(x));
  case ExprSqrt:
    return Number(std::sqrt(x));
  case ExprNegate:
    return Number(-x);
  case ExprAbs:
    return Number(std::fabs(x));
  case ExprDegToRad:
    return Number(x / kDegreesPerRadian);
  case ExprRadToDeg:
    return Number(x * kDegreesPerRadian);
  case ExprNot:
    return MeasFuncValue::fromBool(!a.toTruth());
  case ExprFloor:
    return Number(std::floor(x));
  case ExprCeil:
    return Number(std::ceil(x));
  case ExprRound:
    return Number(std::round(x));
  case ExprBitNot:
    return MeasFuncValue::fromUInt32(~LowBits(a));
  case ExprBool:
    return MeasFuncValue::fromBool(a.toTruth());
  default: // ExprToNumber
    return Number(x);
  }
}

} // namespace

double literalValue(const QString& text)
{
  const std::string ascii = text.toStdString();
  std::string_view view(ascii);
  if (view.size() >= 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X')) {
    view.remove_prefix(2);
    uint32_t value = 0;
    // Both error and end are needed: overflow sets the first, a foreign character stops the second
    // early. 0x1F gives 31, 0x100000000 and 0x1G give 0.
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value, 16);
    return !view.empty() && error == std::errc() && end == view.data() + view.size() ? value : 0.0;
  }
  const bool negative = !view.empty() && view[0] == '-';
  if (!view.empty() && (view[0] == '+' || view[0] == '-'))
    view.remove_prefix(1);
  // The parser admits "1." and ".5" after a sign; a lone "." reads as 0.
  const double magnitude = ParseDouble(view);
  return negative ? -magnitude : magnitude;
}

// Collects the result in a local record and assigns the outputs only when nothing can fail any
// more, so a false return leaves them untouched. compileExpression sets the slot afterwards.
bool bindSymbol(const QString& text, IMeasFuncContext* context, MeasFuncSymbol& symbol, bool& isBoolean,
                StandardUnit& unit)
{
  SSymbolParts parts;
  if (context == nullptr || !splitSymbol(text, parts))
    return false;
  MeasFuncSymbol record;
  if (parts.kind == u"meas") {
    MeasurementFunctionModel* function = context->functionByName(parts.name);
    if (function == nullptr)
      return false;
    record.kind = MeasFuncSymbol::KindFunction;
    record.function = function;
    record.name = parts.name;
    symbol = record;
    // Type and unit are read once, at binding. If the referenced function changes either,
    // expressions that use it must be compiled again to notice.
    isBoolean = function->isBoolean();
    unit = function->unit();
    return true;
  }
  QObject* document = context->documentByName(parts.document);
  if (document == nullptr)
    return false;
  record.documentName = parts.document;
  record.documentId = context->documentIdentity(document);
  record.document = document;
  if (parts.kind == u"roi") {
    const int code = roiStatisticCode(parts.name);
    QObject* roi = context->roiByName(document, parts.roi);
    if (code < 0 || roi == nullptr)
      return false;
    record.kind = MeasFuncSymbol::KindRoiStatistic;
    record.roi = roi;
    record.statistic = code;
    record.name = parts.roi;
    isBoolean = false;
    unit = roiStatisticUnit(code, context->documentUnit(document));
  } else if (parts.kind == u"objPar") {
    const int index = objectParameterIndex(parts.name);
    if (index < 0)
      return false;
    record.kind = MeasFuncSymbol::KindObjectParameter;
    record.parameter = index;
    isBoolean = false;
    unit = objectParameterUnit(index);
  } else { // frameInfo: splitSymbol gives no other kind
    QString type;
    QString unitText;
    if (!context->frameInfoField(document, parts.name, type, unitText))
      return false;
    record.kind = MeasFuncSymbol::KindFrameInfo;
    record.name = parts.name;
    isBoolean = type.compare(u"bool", Qt::CaseInsensitive) == 0;
    unit = unitFromSymbolText(unitText);
  }
  symbol = record;
  return true;
}

bool compileExpression(const QString& text, IMeasFuncContext* context, QByteArray& code, QList<MeasFuncValue>& table,
                       QList<MeasFuncSymbol>& symbols, bool& isBoolean, StandardUnit& unit)
{
  code.clear();
  table.clear();
  symbols.clear();
  ExpressionParser parser;
  uint32_t root = kNoExpressionChild;
  if (!parser.parse(text, root))
    return false;
  const QList<ExpressionNode>& nodes = parser.nodes();
  // Indexed like the nodes. Post-order fills a child's entry before its parent reads it; nodes
  // that set nothing, such as number literals, stay non-boolean and without a unit.
  std::vector<uint8_t> nodeBoolean(nodes.size(), 0);
  std::vector<StandardUnit> nodeUnit(nodes.size(), StandardUnit::None);

  QByteArray program;
  program.append(char(1));
  Append16(program, 0);

  // Post-order without recursion: a chain of 2,000 additions is a tree
  // 2,000 levels deep.
  struct SFrame
  {
    uint32_t node;
    uint8_t nextChild;
  };
  // The tree Add(1, Multiply(2, 3)) yields a header with 3 slots, loads of slots 0, 1 and 2, the
  // multiply code, the add code and the end byte: 15 bytes.
  std::vector<SFrame> stack{{root, 0}};
  bool failed = root >= static_cast<uint64_t>(nodes.size());
  while (!failed && !stack.empty()) {
    // Pushing or popping invalidates this reference, so nextChild is advanced before the push and
    // the node index is copied out before the pop.
    SFrame& frame = stack.back();
    const ExpressionNode& node = nodes[frame.node];
    if (frame.nextChild < 3) {
      const uint32_t child = frame.nextChild == 0 ? node.first : frame.nextChild == 1 ? node.second : node.third;
      ++frame.nextChild;
      if (child == kNoExpressionChild)
        continue;
      // The index check keeps nodes[frame.node] in range on the next round. No path in a tree
      // outnumbers its nodes, so a deeper stack means a cycle, which would otherwise never end.
      if (child >= static_cast<uint64_t>(nodes.size()) || stack.size() > static_cast<size_t>(nodes.size())) {
        failed = true;
        break;
      }
      stack.push_back({child, 0});
      continue;
    }
    const uint32_t index = frame.node;
    stack.pop_back();
    auto childBoolean = [&](uint32_t child) { return child != kNoExpressionChild && nodeBoolean[child] != 0; };
    auto childUnit = [&](uint32_t child) { return child != kNoExpressionChild ? nodeUnit[child] : StandardUnit::None; };
    const uint8_t kind = node.kind;
    if (kind == ExprSymbol) {
      MeasFuncSymbol symbol;
      bool symbolBoolean = false;
      StandardUnit symbolUnit = StandardUnit::None;
      if (!bindSymbol(node.text, context, symbol, symbolBoolean, symbolUnit)) {
        failed = true;
        break;
      }
      qsizetype slot = -1;
      // A symbol used several times shares one slot and so has one value throughout a run.
      // Literals are not merged: 2 + 2 takes two slots.
      for (const MeasFuncSymbol& existing : symbols) {
        if (existing.sameTarget(symbol)) {
          slot = existing.slot;
          break;
        }
      }
      if (slot < 0) {
        if (table.size() >= kMaxProgramSlots) {
          failed = true;
          break;
        }
        slot = table.size();
        table.append(MeasFuncValue::fromNumber(0.0));
        symbol.slot = slot;
        symbols.append(symbol);
      }
      program.append(char(ExprLoad));
      Append16(program, static_cast<uint32_t>(slot));
      nodeBoolean[index] = symbolBoolean;
      nodeUnit[index] = symbolUnit;
    } else if (kind == ExprNumber) {
      if (table.size() >= kMaxProgramSlots) {
        failed = true;
        break;
      }
      table.append(MeasFuncValue::fromNumber(literalValue(node.text)));
      program.append(char(ExprLoad));
      Append16(program, static_cast<uint32_t>(table.size() - 1));
    } else if (kind == ExprArgumentList) {
      // No code is needed because the arguments already lie next to each other on the stack; the
      // link only passes type and unit upward.
      nodeBoolean[index] = childBoolean(node.first) && childBoolean(node.second);
      nodeUnit[index] = combineUnits(childUnit(node.first), childUnit(node.second));
    } else if (kind == ExprMin || kind == ExprMax) {
      const uint64_t count = CountArguments(nodes, node.first);
      if (count == 0 || count > kMaxFunctionArguments) {
        failed = true;
        break;
      }
      program.append(char(kind));
      Append16(program, static_cast<uint32_t>(count));
      nodeUnit[index] = childUnit(node.first);
    } else if (kind == ExprConditional) {
      program.append(char(kind));
      // first and second are the outcomes and third is the condition, so only the outcomes decide
      // type and unit. Both outcomes are computed before the choice.
      nodeBoolean[index] = childBoolean(node.first) && childBoolean(node.second);
      nodeUnit[index] = combineUnits(childUnit(node.first), childUnit(node.second));
    } else if (IsBooleanCode(kind)) {
      // This test must precede the two-argument and one-argument tests below: ExprNotEqual also
      // passes the former and ExprBool the latter, and there they would be left numeric and given
      // a unit.
      program.append(char(kind));
      nodeBoolean[index] = 1;
    } else if (IsTwoArgumentCode(kind)) {
      program.append(char(kind));
      nodeUnit[index] = combineUnits(childUnit(node.first), childUnit(node.second));
    } else if (kind == ExprPi || kind == ExprE) {
      program.append(char(kind));
    } else if (IsOneArgumentCode(kind)) {
      program.append(char(kind));
      nodeUnit[index] = childUnit(node.first);
    }
    // Any other kind is never made by the parser and emits nothing.
  }
  if (failed)
    return false;
  program.append(char(0));
  program[1] = static_cast<char>(table.size() & 0xFF);
  program[2] = static_cast<char>((table.size() >> 8) & 0xFF);
  code = program;
  isBoolean = nodeBoolean[root] != 0;
  unit = nodeUnit[root];
  return true;
}

// For Add(1, Multiply(2, 3)) base is 3 and the loads put 1, 2 and 3 at entries 3 to 5. Multiply
// writes 6 to entry 4, add writes 7 to entry 3, and the end byte returns it. The entries behind
// the slots stay after the run; the next run's header sets sp back and overwrites them, so the
// table can be reused.
bool evaluateCode(const QByteArray& code, QList<MeasFuncValue>& table, MeasFuncValue& out)
{
  const auto* bytes = reinterpret_cast<const uint8_t*>(code.constData());
  const qsizetype size = code.size();
  qsizetype pos = 0;
  qsizetype base = 0;
  qsizetype sp = 0;
  auto read16 = [&](uint32_t& value) {
    if (size - pos < 2)
      return false;
    value = static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8);
    pos += 2;
    return true;
  };
  // By value: the argument may be an element of the table that the push
  // grows.
  auto push = [&](MeasFuncValue value) {
    if (sp >= table.size())
      table.resize(sp + 1);
    table[sp++] = value;
  };
  while (pos < size) {
    const uint8_t op = bytes[pos++];
    if (op == 0) {
      if (sp <= base) {
        out = MeasFuncValue();
        return false;
      }
      out = table[sp - 1];
      return true;
    }
    if (op == 1) {
      uint32_t slots = 0;
      if (!read16(slots) || slots > static_cast<uint64_t>(table.size()))
        return false;
      base = sp = slots;
      continue;
    }
    if (op == ExprLoad) {
      uint32_t slot = 0;
      if (!read16(slot) || slot >= static_cast<uint64_t>(base))
        return false;
      push(table[slot]);
      continue;
    }
    // Counts only entries above the slots. Checking it before an operation keeps results from
    // overwriting literal and symbol values that a later run still needs.
    const qsizetype depth = sp - base;
    if (op == ExprPi || op == ExprE || op == ExprTrue || op == ExprFalse) {
      push(op == ExprPi ? Number(kPi) : op == ExprE ? Number(kE) : MeasFuncValue::fromBool(op == ExprTrue));
    } else if (IsOneArgumentCode(op)) {
      if (depth < 1)
        return false;
      table[sp - 1] = Unary(op, table[sp - 1]);
    } else if (IsTwoArgumentCode(op)) {
      if (depth < 2)
        return false;
      table[sp - 2] = Binary(op, table[sp - 2], table[sp - 1]);
      --sp;
    } else if (op == ExprConditional) {
      if (depth < 3)
        return false;
      // From the bottom up lie the value for true, the value for false and the condition. The true
      // value already sits where the result belongs, so only a false condition copies.
      if (!table[sp - 1].toTruth())
        table[sp - 3] = table[sp - 2];
      sp -= 2;
    } else if (op == ExprMin || op == ExprMax) {
      uint32_t count = 0;
      if (!read16(count) || count == 0 || static_cast<qsizetype>(count) > depth)
        return false;
      // From the last argument toward the first; only a strictly smaller
      // (larger) argument replaces the running result.
      double result = table[sp - 1].toNumber();
      // For max(3, 7, 5) the result starts at 5, 7 replaces it and 3 does not; then 7 takes the
      // place of all three entries.
      for (qsizetype i = sp - 2; i >= sp - static_cast<qsizetype>(count); --i) {
        const double candidate = table[i].toNumber();
        if (op == ExprMin ? candidate < result : candidate > result)
          result = candidate;
      }
      sp -= count;
      table[sp++] = Number(result);
    } else if (op > ExprMax) {
      continue;
    } else {
      return false; // 12, or a second header
    }
  }
  return false;
}

} // namespace qor::ir
