// The text form of expressions: what parses and into which tree, the
// splitting of symbol references, selector quoting, and the limits that keep
// hostile texts from running the parser out of stack.

#include "qorir/functions/ExpressionParser.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>

namespace qor::ir {
namespace {

// Gives the text Dump prints for a node kind. Dump looks kinds up with at(), which throws for a
// missing key, so a new operator needs an entry before a test can print it. Symbols and numbers
// have none because Dump returns their own text first.
const std::map<int, const char*>& OperatorNames()
{
  static const std::map<int, const char*> names = {
      {ExprAdd, "+"},
      {ExprSubtract, "-"},
      {ExprMultiply, "*"},
      {ExprDivide, "/"},
      {ExprFloorDivide, "//"},
      {ExprRemainder, "%"},
      {ExprPower, "**"},
      {ExprLog, "log"},
      {ExprLn, "ln"},
      {ExprSin, "sin"},
      {ExprAsin, "asin"},
      {ExprCos, "cos"},
      {ExprAcos, "acos"},
      {ExprTan, "tan"},
      {ExprAtan, "atan"},
      {ExprSqrt, "sqrt"},
      {ExprPi, "pi"},
      {ExprNegate, "neg"},
      {ExprAbs, "abs"},
      {ExprE, "e"},
      {ExprDegToRad, "degtorad"},
      {ExprRadToDeg, "radtodeg"},
      {ExprTrue, "true"},
      {ExprFalse, "false"},
      {ExprAnd, "and"},
      {ExprOr, "or"},
      {ExprNot, "not"},
      {ExprGreater, ">"},
      {ExprLess, "<"},
      {ExprGreaterEqual, ">="},
      {ExprLessEqual, "<="},
      {ExprEqual, "=="},
      {ExprNotEqual, "!="},
      {ExprConditional, "?"},
      {ExprFloor, "floor"},
      {ExprCeil, "ceil"},
      {ExprRound, "round"},
      {ExprShiftLeft, "<<"},
      {ExprShiftRight, ">>"},
      {ExprBitNot, "~"},
      {ExprBitOr, "|"},
      {ExprBitXor, "^"},
      {ExprBitAnd, "&"},
      {ExprBool, "bool"},
      {ExprToNumber, "number"},
      {ExprMin, "min"},
      {ExprMax, "max"},
      {ExprArgumentList, ","},
  };
  return names;
}

// The tree as an s-expression: leaves are their texts, a conditional is
// (? condition if-true if-false), an argument list (, list next).
QString Dump(const QList<ExpressionNode>& nodes, uint32_t index)
{
  const ExpressionNode& node = nodes[index];
  if (node.kind == ExprSymbol || node.kind == ExprNumber)
    return node.text;
  QString text = QStringLiteral("(") + QString::fromLatin1(OperatorNames().at(node.kind));
  // A conditional keeps its condition in the third child and its branches in the first two, so the
  // children are reordered to read as written. For "1 ? 2 : 3" the stored order is 2, 3, 1 and the
  // printed one "(? 1 2 3)".
  const uint32_t order[3] = {node.kind == ExprConditional ? node.third : node.first,
                             node.kind == ExprConditional ? node.first : node.second,
                             node.kind == ExprConditional ? node.second : node.third};
  for (const uint32_t child : order) {
    // Unused child slots are skipped, so a negation prints one operand and a sum two.
    if (child != kNoExpressionChild)
      text += u' ' + Dump(nodes, child);
  }
  // A constant without children prints bare, as "pi". If the parser wrongly gave it a child, the
  // text would contain a space and keep its parentheses, so the mistake would show.
  if (text.count(u' ') == 0 &&
      (node.kind == ExprPi || node.kind == ExprE || node.kind == ExprTrue || node.kind == ExprFalse))
    return QString::fromLatin1(OperatorNames().at(node.kind));
  return text + u')';
}

// The root is an index into the parser's own node list, so the parser has to stay alive until Dump
// is done. Text that does not parse becomes "FAIL", which lets one table hold both outcomes.
QString ParseTree(const QString& text)
{
  ExpressionParser parser;
  uint32_t root = 0;
  if (!parser.parse(text, root))
    return QStringLiteral("FAIL");
  return Dump(parser.nodes(), root);
}

TEST(ExpressionParserTest, TextToTree)
{
  struct SCase
  {
    const char16_t* text;
    const char16_t* tree;
  };
  // Rows worth knowing before changing the grammar: powers group from the left, so "2 ** 3 ** 2"
  // is (2 ** 3) ** 2, or 64 and not 512. A minus directly before a digit belongs to the number,
  // while one followed by a space is a negation. Shifts bind tighter than comparisons, and
  // comparisons tighter than "&".
  const SCase cases[] = {
      // Precedence and grouping.
      {u"1 + 2 * 3", u"(+ 1 (* 2 3))"},
      {u"2 ** 3 ** 2", u"(** (** 2 3) 2)"},
      {u"-2 ** 2", u"(** -2 2)"},
      {u"- 2 ** 2", u"(** (neg 2) 2)"},
      {u"7 // 2", u"(// 7 2)"},
      {u"7 / / 2", u"FAIL"},
      {u"1 == 2 & 3", u"(& (== 1 2) 3)"},
      {u"3 > 1 and 2 < 2 or 1", u"(or (and (> 3 1) (< 2 2)) 1)"},
      {u"1 ? 2 : 3 ? 4 : 5", u"(? 1 2 (? 3 4 5))"},
      {u"1 < 2 << 3", u"(< 1 (<< 2 3))"},
      {u"1 <= 2 >= 3", u"(>= (<= 1 2) 3)"},
      {u"8 >> 1 % 3", u"(>> 8 (% 1 3))"},
      {u"1 | 2 ^ 3 & 4", u"(| 1 (^ 2 (& 3 4)))"},
      {u"not 1 == 2", u"(== (not 1) 2)"},
      {u"NOT true", u"(not true)"},
      {u"~0", u"(~ 0)"},
      {u"1or0", u"(or 1 0)"},
      {u"1 AnD 0", u"(and 1 0)"},
      {u"trueandfalse", u"FAIL"},
      // Function calls.
      {u"SIN(pi)", u"(sin pi)"},
      {u"Min(1, 2)", u"(min (, 1 2))"},
      {u"max (1, 2, 3)", u"(max (, (, 1 2) 3))"},
      {u"min(1)", u"FAIL"},
      {u"sqrt(1, 2)", u"FAIL"},
      {u"sqrt()", u"FAIL"},
      {u"exp(1)", u"FAIL"},
      {u"abs(-(3))", u"(abs (neg 3))"},
      // Number literals.
      {u"0x1F", u"0x1F"},
      {u"0X1f", u"0X1f"},
      {u"0x", u"0x"},
      {u"-0x1F", u"FAIL"},
      {u"1e5", u"1e5"},
      {u"2.5e-3", u"2.5e-3"},
      {u"+.5", u"+.5"},
      {u"1.", u"1."},
      {u"1E5", u"FAIL"},
      {u".5", u"FAIL"},
      {u"5e", u"FAIL"},
      {u"- -1", u"(neg -1)"},
      {u"--1", u"FAIL"},
      {u"- -meas[F]", u"FAIL"},
      {u"not not true", u"FAIL"},
      {u"+(2)", u"2"},
      {u"2 = 3", u"FAIL"},
      {u"1 || 2", u"FAIL"},
      {u"1 && 2", u"FAIL"},
      {u"1 2", u"FAIL"},
      {u"3 \t\r\n", u"3"},
      {u"3 x", u"FAIL"},
      {u"", u"FAIL"},
      {u"(1", u"FAIL"},
      {u"1 ? 2", u"FAIL"},
      // Symbol references keep their text as written.
      {u"meas[Function 1] + 1", u"(+ meas[Function 1] 1)"},
      {u"doc[IR 1].roi[Spot 1].max - doc[IR 1].objPar.reflTemp",
       u"(- doc[IR 1].roi[Spot 1].max doc[IR 1].objPar.reflTemp)"},
      {u"doc[\"a\\\"b\"].roi[\"R]\"].mean", u"doc[\"a\\\"b\"].roi[\"R]\"].mean"},
      {u"doc[A]. frameInfo[Key]", u"doc[A]. frameInfo[Key]"},
      {u"DOC[x].ROI[y].MEAN", u"DOC[x].ROI[y].MEAN"},
      {u"objPar.emiss", u"objPar.emiss"},
      {u"meas[]", u"meas[]"},
      {u"meas[Function 1", u"FAIL"},
      {u"meas[\"open", u"FAIL"},
      {u"meas[\"x\"y]", u"FAIL"},
      {u"doc[A].roi[B]", u"FAIL"},
      {u"doc[A].objPar.", u"FAIL"},
      {u"doc [A].objPar.emiss", u"FAIL"},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(ParseTree(text), QString::fromUtf16(c.tree)) << text.toStdString();
  }
}

// The splitter is stricter than the parser: "DOC[x].ROI[y].MEAN", "meas[]" and "objPar.emiss"
// parse as symbols above but are refused here.
TEST(ExpressionParserTest, SplitSymbol)
{
  struct SCase
  {
    const char16_t* text;
    bool ok;
    // The parts default to empty, so a refused row needs just its text and false.
    const char16_t* document = u"";
    const char16_t* kind = u"";
    const char16_t* roi = u"";
    const char16_t* name = u"";
  };
  // In the row with escapes, the selector "x\ty\q" comes out as x, a tab and y: the known escape
  // is translated, and the unknown "\q" disappears completely.
  const SCase cases[] = {
      {u"meas[Function 1]", true, u"", u"meas", u"", u"Function 1"},
      {u"doc[IR 1].roi[Spot 1].max", true, u"IR 1", u"roi", u"Spot 1", u"max"},
      {u"doc[IR 1].objPar.reflTemp", true, u"IR 1", u"objPar", u"", u"reflTemp"},
      {u"doc[IR 1].frameInfo[Frame rate]", true, u"IR 1", u"frameInfo", u"", u"Frame rate"},
      {u"doc[\"a\\\"b\"].roi[\"x\\ty\\q\"].mean", true, u"a\"b", u"roi", u"x\ty", u"mean"},
      {u"doc[\u00e9].roi[r].mean", true, u"\u00e9", u"roi", u"r", u"mean"},
      {u"DOC[x].ROI[y].MEAN", false},
      {u"objPar.emiss", false},
      {u"roi[a].mean", false},
      {u"frameInfo[a]", false},
      {u"meas[]", false},
      {u"meas[\"\"]", false},
      {u"doc[A]. frameInfo[Key]", false},
      {u"doc[A].objPar.", false},
      {u"doc[A].other[x]", false},
      {u"meas[\"unterminated", false},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    // Made anew for each row, so parts from an earlier symbol cannot satisfy a later check.
    SSymbolParts parts;
    ASSERT_EQ(splitSymbol(text, parts), c.ok) << text.toStdString();
    // For a refused text the contents of the parts are not checked, so callers should not rely on
    // them.
    if (!c.ok)
      continue;
    EXPECT_EQ(parts.document, QString::fromUtf16(c.document)) << text.toStdString();
    EXPECT_EQ(parts.kind, QString::fromUtf16(c.kind));
    EXPECT_EQ(parts.roi, QString::fromUtf16(c.roi));
    EXPECT_EQ(parts.name, QString::fromUtf16(c.name));
  }
  // A bare selector ends at its first "]" in both the parser and the splitter.
  EXPECT_EQ(ParseTree(QStringLiteral("meas[a]]")), QStringLiteral("FAIL"));
  QString selector;
  // Counts from the first character after the opening bracket. On return it stands on the closing
  // "]", not past it: for "a]]" that is 1, and the caller still has to consume the bracket.
  qsizetype position = 0;
  EXPECT_TRUE(readSelector(u"a]]", position, selector));
  EXPECT_EQ(selector, QStringLiteral("a"));
  EXPECT_EQ(position, 1);
}

// Tries each pair of names, 12 by 12, as document and region. Quoting, parsing and splitting must
// give back exactly the names that went in.
TEST(ExpressionParserTest, QuoteParseSplitRoundTripOverHostileNames)
{
  // The 300 backslashes test length as well as escaping: each is doubled, and with quotes one name
  // takes 602 characters. Used twice, with 16 characters around them, they make a text of 1220,
  // which the length limit must allow.
  const QString names[] = {
      QStringLiteral("Spot 1"),
      QStringLiteral("]"),
      QStringLiteral("a]b[c"),
      QStringLiteral("\""),
      QStringLiteral("\\"),
      QStringLiteral("\\\""),
      QStringLiteral("it's"),
      QStringLiteral("tab\there\r\nline"),
      QStringLiteral("%1 %2"),
      QStringLiteral("doc[x].roi[y].mean"),
      QStringLiteral("\u00b0C \u4e2d\u6587 \U0001F600"),
      QString(300, u'\\'),
  };
  EXPECT_EQ(quoteSelector(QStringLiteral("a\"b\\c'd\r\n\t")), QStringLiteral("\"a\\\"b\\\\c\\'d\\r\\n\\t\""));
  for (const QString& document : names) {
    for (const QString& roi : names) {
      // Both names go into one arg() call, which replaces the two markers in a single pass. With
      // chained calls, the name "%1 %2" would have its own markers replaced.
      const QString text = QStringLiteral("doc[%1].roi[%2].mean").arg(quoteSelector(document), quoteSelector(roi));
      ExpressionParser parser;
      uint32_t root = 0;
      ASSERT_TRUE(parser.parse(text, root)) << text.toStdString();
      // The whole reference has to be a single symbol node; a bracket or quote that ended it early
      // would give another tree or a failure.
      ASSERT_EQ(parser.nodes()[root].kind, ExprSymbol);
      EXPECT_EQ(parser.nodes()[root].text, text);
      SSymbolParts parts;
      ASSERT_TRUE(splitSymbol(text, parts)) << text.toStdString();
      EXPECT_EQ(parts.document, document);
      EXPECT_EQ(parts.roi, roi);
      EXPECT_EQ(parts.name, QStringLiteral("mean"));
    }
  }
  // A NUL cannot be written into an expression.
  const QString withNul = QStringLiteral("doc[%1].objPar.emiss").arg(quoteSelector(QStringLiteral("a") + QChar(u'\0')));
  uint32_t root = 0;
  EXPECT_FALSE(ExpressionParser().parse(withNul, root));
}

TEST(ExpressionParserTest, LimitsOnLengthDepthAndNul)
{
  uint32_t root = 0;
  // The same parser serves all the calls up to the end of the test, so a success after a failure
  // also shows that a refused text leaves nothing behind that spoils the next one.
  ExpressionParser parser;
  // Nesting: parentheses, calls and conditionals all count.
  const int depth = kMaxExpressionDepth;
  // The expression itself takes one level, so the deepest text allowed has one pair of parentheses
  // fewer than the limit.
  EXPECT_TRUE(parser.parse(QString(depth - 1, u'(') + u'1' + QString(depth - 1, u')'), root));
  EXPECT_FALSE(parser.parse(QString(depth, u'(') + u'1' + QString(depth, u')'), root));
  EXPECT_FALSE(parser.parse(QString(2000, u'(') + u'1' + QString(2000, u')'), root));
  QString calls;
  // The calls are closed again by as many parentheses, so the text is well formed and can fail
  // only for its depth. This needs a depth limit below 1000.
  for (int i = 0; i < 1000; ++i)
    calls += QStringLiteral("abs(");
  EXPECT_FALSE(parser.parse(calls + u'1' + QString(1000, u')'), root));
  QString conditionals;
  // Each "1?" gets its ":1" later, so this too is valid apart from its nesting.
  for (int i = 0; i < 1000; ++i)
    conditionals += QStringLiteral("1?");
  EXPECT_FALSE(parser.parse(conditionals + QStringLiteral("1") + QStringLiteral(":1").repeated(1000), root));

  // Length: a long left-leaning chain is fine up to the cap.
  QString chain = QStringLiteral("1");
  // Grows the sum two characters at a time until another step would pass the limit. With a limit
  // of 10 it would stop at 9, so the chain is accepted and one more "+1" makes 11, which is
  // refused.
  while (chain.size() + 2 <= kMaxExpressionLength)
    chain += QStringLiteral("+1");
  EXPECT_TRUE(parser.parse(chain, root));
  EXPECT_FALSE(parser.parse(chain + QStringLiteral("+1"), root));
  // Spaces count towards the length, even though the expression is just one digit.
  EXPECT_FALSE(parser.parse(QString(kMaxExpressionLength + 1, u' ') + u'1', root));

  QString longMax = QStringLiteral("max(1");
  // The 3 leaves room for the next ",1" and the closing parenthesis, so the finished call still
  // fits within the limit.
  while (longMax.size() + 3 <= kMaxExpressionLength)
    longMax += QStringLiteral(",1");
  // Many arguments in one call are not nesting, so only the length limit applies to them.
  EXPECT_TRUE(parser.parse(longMax + u')', root));

  // The NUL is appended as a QChar to make it part of the string. It must not be taken for the end
  // of the text, or the "1" before it would parse.
  EXPECT_FALSE(parser.parse(QStringLiteral("1") + QChar(u'\0'), root));
  EXPECT_FALSE(parser.parse(QStringLiteral("1 +") + QChar(u'\0') + QStringLiteral("2"), root));
}

} // namespace
} // namespace qor::ir
