// Measurement-function expressions from arbitrary text: parse, compile
// against a fixed stand-in of two documents and a function list, evaluate,
// and the function model over the same text; arbitrary bytes as a program.
//
// Besides "no crash, no undefined behaviour, no runaway recursion", each
// input checks:
//  - the parser and the compile agree: a text compiles only when it parses,
//    and two compiles of one text give the same program and slots;
//  - a compiled program starts with its slot header and ends with the end
//    byte, and evaluating it twice over the same slots gives the same value;
//  - the function model is valid exactly when the text compiles, and has a
//    value only when valid;
//  - a name quoted as a selector splits back to itself;
//  - arbitrary program bytes over a small table never read outside it.

#include "FuzzCheck.h"
#include "qorir/functions/ExpressionParser.h"
#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/MeasurementFunctionModel.h"

#include <QObject>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using namespace qor::ir;
using qor::fuzz::Check;

// Two documents "IR 1" and "IR 2", each with the ROIs "Spot 1" and "Box",
// frame-information rows of every type, and the functions "F" (a number)
// and "B" (a truth value).
class CStandInContext : public IMeasFuncContext
{
public:
  CStandInContext()
  {
    for (int i = 0; i < 2; ++i) {
      m_documents[i].setObjectName(i == 0 ? QStringLiteral("IR 1") : QStringLiteral("IR 2"));
      m_rois[i][0].setObjectName(QStringLiteral("Spot 1"));
      m_rois[i][1].setObjectName(QStringLiteral("Box"));
    }
    m_roiData.statsValid = true;
    m_roiData.mean = 21.5;
    m_roiData.maxValue = 40.0;
    m_roiData.numPixels = 100.0;
  }

  void AddFunctions()
  {
    m_number = std::make_unique<MeasurementFunctionModel>(this);
    m_number->setName(QStringLiteral("F"));
    m_number->setExpression(QStringLiteral("doc[IR 1].roi[Spot 1].mean * 2"));
    m_boolean = std::make_unique<MeasurementFunctionModel>(this);
    m_boolean->setName(QStringLiteral("B"));
    m_boolean->setExpression(QStringLiteral("doc[IR 2].frameInfo[Trigger] and meas[F] > 3"));
  }

  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override
  {
    switch (symbol.kind) {
    case MeasFuncSymbol::KindFunction:
      if (symbol.function == nullptr)
        return false;
      slot = symbol.function->referenceValue();
      return true;
    case MeasFuncSymbol::KindObjectParameter:
      slot = MeasFuncValue::fromNumber(0.5 + symbol.parameter);
      return symbol.parameter >= 0 && symbol.parameter < kObjectParameterCount;
    case MeasFuncSymbol::KindFrameInfo: {
      const SRow* row = Row(symbol.name);
      if (row == nullptr)
        return false;
      slot = frameInfoValue(QString::fromUtf8(row->value), QString::fromUtf8(row->type));
      return true;
    }
    default: {
      double value = 0.0;
      if (!roiStatisticValue(m_roiData, symbol.statistic, 0.95, 2.0, value))
        return false;
      slot = MeasFuncValue::fromNumber(value);
      return true;
    }
    }
  }

  MeasurementFunctionModel* functionByName(const QString& name) const override
  {
    for (MeasurementFunctionModel* function : functions()) {
      if (function->name() == name)
        return function;
    }
    return nullptr;
  }
  QObject* documentByName(const QString& moduleName) const override
  {
    for (const QObject& document : m_documents) {
      if (document.objectName() == moduleName)
        return const_cast<QObject*>(&document);
    }
    return nullptr;
  }
  QUuid documentIdentity(const QObject* document) const override
  {
    return QUuid(0x12345678, 1, 2, 3, 4, 5, 6, 7, 8, 9, document == &m_documents[0] ? 1 : 2);
  }
  StandardUnit documentUnit(const QObject* document) const override
  {
    return document == &m_documents[0] ? StandardUnit::Celsius : StandardUnit::Counts;
  }
  QObject* roiByName(const QObject* document, const QString& name) const override
  {
    const int index = document == &m_documents[0] ? 0 : 1;
    for (const QObject& roi : m_rois[index]) {
      if (roi.objectName() == name)
        return const_cast<QObject*>(&roi);
    }
    return nullptr;
  }
  bool frameInfoField(const QObject* document, const QString& key, QString& type, QString& unit) const override
  {
    (void)document;
    const SRow* row = Row(key);
    if (row == nullptr)
      return false;
    type = QString::fromUtf8(row->type);
    unit = QString::fromUtf8(row->unit);
    return true;
  }
  QList<MeasurementFunctionModel*> functions() const override
  {
    QList<MeasurementFunctionModel*> list;
    for (MeasurementFunctionModel* function : {m_number.get(), m_boolean.get(), m_subject})
      if (function != nullptr)
        list.append(function);
    return list;
  }

  MeasurementFunctionModel* m_subject = nullptr;

private:
  struct SRow
  {
    const char* name;
    const char* value;
    const char* type;
    const char* unit;
  };
  static const SRow* Row(const QString& key)
  {
    static const SRow rows[] = {
        {"Trigger", "Y", "bool", ""}, {"Counter", "0x1F", "int", "cnt"},   {"Rate", "50.5", "double", "Hz"},
        {"Octal", "017", "INT", ""},  {"Junk", "1.5 K", "float", "deg C"}, {"Huge", "1e999", "double", "K"},
    };
    const QByteArray utf8 = key.toUtf8();
    for (const SRow& row : rows) {
      if (utf8 == row.name)
        return &row;
    }
    return nullptr;
  }

  QObject m_documents[2];
  QObject m_rois[2][2];
  MeasFuncRoiData m_roiData;
  std::unique_ptr<MeasurementFunctionModel> m_number;
  std::unique_ptr<MeasurementFunctionModel> m_boolean;
};

bool SameValue(const MeasFuncValue& a, const MeasFuncValue& b)
{
  if (a.kind != b.kind || a.boolean != b.boolean)
    return false;
  return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Twice the length cap, so that the cap itself is exercised.
  if (size > 2 * static_cast<size_t>(kMaxExpressionLength))
    return 0;
  CStandInContext context;
  context.AddFunctions();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  ExpressionParser parser;
  uint32_t root = 0;
  const bool parsed = parser.parse(text, root);
  Check(!parsed || root < static_cast<uint32_t>(parser.nodes().size()));

  QByteArray code;
  QList<MeasFuncValue> table;
  QList<MeasFuncSymbol> symbols;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::Error;
  const bool compiled = compileExpression(text, &context, code, table, symbols, isBoolean, unit);
  Check(!compiled || parsed);
  if (compiled) {
    Check(code.size() >= 4 && code[0] == 1 && code.back() == 0);
    Check((static_cast<uint8_t>(code[1]) | (static_cast<uint8_t>(code[2]) << 8)) == table.size());
    Check(static_cast<int>(unit) >= 0 && static_cast<int>(unit) < static_cast<int>(StandardUnit::Error));
    QByteArray again;
    QList<MeasFuncValue> againTable;
    QList<MeasFuncSymbol> againSymbols;
    bool againBoolean = false;
    StandardUnit againUnit = StandardUnit::Error;
    Check(compileExpression(text, &context, again, againTable, againSymbols, againBoolean, againUnit));
    Check(again == code && againTable.size() == table.size() && againBoolean == isBoolean && againUnit == unit);
    if (resolveSymbols(context, symbols, table)) {
      MeasFuncValue first;
      MeasFuncValue second;
      Check(evaluateCode(code, table, first));
      Check(evaluateCode(code, table, second));
      Check(SameValue(first, second));
    }
  } else {
    Check(code.isEmpty());
  }

  // The function model over the same text.
  MeasurementFunctionModel function(&context);
  context.m_subject = &function;
  function.setName(QStringLiteral("Subject"));
  function.setExpression(text);
  {
    // With the function itself in the list, a reference to it binds too.
    QByteArray ownCode;
    QList<MeasFuncValue> ownTable;
    QList<MeasFuncSymbol> ownSymbols;
    bool ownBoolean = false;
    StandardUnit ownUnit = StandardUnit::Error;
    Check(function.valid() == compileExpression(text, &context, ownCode, ownTable, ownSymbols, ownBoolean, ownUnit));
  }
  Check(!function.hasValue() || function.valid());
  (void)function.value();
  function.update();
  (void)function.doubleValue();
  (void)function.getReferencedFuncs();
  (void)function.getFunctionDependenciesNames(true);
  context.m_subject = nullptr;

  // The text as a name: quoted, it splits back to itself.
  if (!text.isEmpty() && !text.contains(QChar(u'\0')) && text.size() < kMaxExpressionLength / 2 - 16) {
    const QString reference = QStringLiteral("meas[") + quoteSelector(text) + u']';
    uint32_t symbolRoot = 0;
    ExpressionParser quoted;
    Check(quoted.parse(reference, symbolRoot));
    SSymbolParts parts;
    Check(splitSymbol(reference, parts) && parts.kind == u"meas" && parts.name == text);
  }

  // The bytes as a program over three slots.
  QList<MeasFuncValue> slots{MeasFuncValue::fromNumber(1.5), MeasFuncValue::fromBool(true), MeasFuncValue()};
  MeasFuncValue out;
  const bool ran =
      evaluateCode(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), slots, out);
  Check(slots.size() <= 3 + static_cast<qsizetype>(size));
  (void)ran;
  return 0;
}
