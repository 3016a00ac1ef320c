#pragma once

// The text form of measurement-function expressions: a hand-written
// recursive-descent parser into a flat list of nodes. The symbol references
// it keeps as written are split and quoted by SymbolReference.h.
//
// Expressions come from workspaces and function files, so the parser treats
// them as hostile: a text longer than kMaxExpressionLength code units, nested
// deeper than kMaxExpressionDepth, or holding a NUL fails the parse before
// any recursion can run away. Binary levels and argument lists are read in
// loops; only parentheses, conditionals and call arguments recurse.

#include "qorir/functions/SymbolReference.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace qor::ir {

// Node kinds; the same numbers are the operation codes of compiled programs.
enum EExpressionCode : uint8_t
{
  ExprSymbol = 0,
  ExprNumber = 1,
  ExprLoad = 2, // program only
  ExprAdd = 3,
  ExprSubtract = 4,
  ExprMultiply = 5,
  ExprDivide = 6,
  ExprFloorDivide = 7,
  ExprRemainder = 8,
  ExprPower = 9,
  ExprLog = 10,
  ExprLn = 11,
  ExprSin = 13,
  ExprAsin = 14,
  ExprCos = 15,
  ExprAcos = 16,
  ExprTan = 17,
  ExprAtan = 18,
  ExprSqrt = 19,
  ExprPi = 20,
  ExprNegate = 21,
  ExprAbs = 22,
  ExprE = 23,
  ExprDegToRad = 24,
  ExprRadToDeg = 25,
  ExprTrue = 26,
  ExprFalse = 27,
  ExprAnd = 28,
  ExprOr = 29,
  ExprNot = 30,
  ExprGreater = 31,
  ExprLess = 32,
  ExprGreaterEqual = 33,
  ExprLessEqual = 34,
  ExprEqual = 35,
  ExprNotEqual = 36,
  ExprConditional = 37,
  ExprFloor = 38,
  ExprCeil = 39,
  ExprRound = 40,
  ExprShiftLeft = 41,
  ExprShiftRight = 42,
  ExprBitNot = 43,
  ExprBitOr = 44,
  ExprBitXor = 45,
  ExprBitAnd = 46,
  ExprBool = 47,
  ExprToNumber = 48,
  ExprMin = 49,
  ExprMax = 50,
  ExprArgumentList = 51,
};

inline constexpr uint32_t kNoExpressionChild = 0xFFFFFFFFu;
inline constexpr qsizetype kMaxExpressionLength = 4096;
inline constexpr int kMaxExpressionDepth = 256;
inline constexpr uint32_t kMaxFunctionArguments = 65535;

struct ExpressionNode
{
  uint8_t kind = ExprSymbol;
  // The literal as written (number nodes), the reference as written (symbol
  // nodes); empty otherwise.
  QString text;
  // Indexes into the node list; kNoExpressionChild for none. A conditional
  // holds the value if true, the value if false and the condition, in that
  // order; min and max hold their argument list (a left-leaning chain of
  // argument-list nodes) as first child.
  uint32_t first = kNoExpressionChild;
  uint32_t second = kNoExpressionChild;
  uint32_t third = kNoExpressionChild;
};

class ExpressionParser
{
public:
  // Parses the whole text: true when one expression, followed only by
  // whitespace, takes all of it; then `root` is the index of its node. The
  // node list keeps the nodes of alternatives that failed (unreferenced).
  bool parse(const QString& text, uint32_t& root);

  const QList<ExpressionNode>& nodes() const { return m_nodes; }

private:
  bool parseConditional(uint32_t& out);
  bool parseBinary(int level, uint32_t& out);
  int matchOperator(int level);
  bool parseUnary(uint32_t& out);
  bool parsePrimary(uint32_t& out);
  bool parseNumber(uint32_t& out);
  bool parseWordOrSymbol(uint32_t& out);
  bool parseCall(uint32_t& out);
  bool readSymbolSelector();
  bool readSymbolName();
  uint32_t addNode(uint8_t kind, uint32_t first = kNoExpressionChild, uint32_t second = kNoExpressionChild,
                   uint32_t third = kNoExpressionChild);
  void skipWhitespace();
  QStringView peekWord() const;
  QChar at(qsizetype position) const { return position < m_text.size() ? m_text[position] : QChar(); }

  QString m_text;
  qsizetype m_pos = 0;
  int m_depth = 0;
  QList<ExpressionNode> m_nodes;
};

} // namespace qor::ir
