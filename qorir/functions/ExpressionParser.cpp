/*
 * Turns the text of an expression into a flat array of nodes that refer to each other by index,
 * without computing anything. parse starts a recursive descent: parseConditional handles ?:,
 * parseBinary walks the operator levels, parseUnary takes signs and "not", and parsePrimary reads
 * parentheses, numbers, symbols and calls; parentheses and calls lead back to parseConditional.
 * The methods share m_text, the read position m_pos and m_nodes. A failing step puts m_pos back to
 * where it began so that another reading can be tried, but nodes it had added stay in the array,
 * unreachable from the root.
 */
#include "qorir/functions/ExpressionParser.h"

#include <array>

namespace qor::ir {

namespace {

bool IsWhitespace(QChar c)
{
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Narrower than QChar::isLetter on purpose of the grammar: accented letters, digits and
// underscores end a word, so "log2" starts with the word "log".
bool IsAsciiLetter(QChar c)
{
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c)
{
  return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c)
{
  return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Compares the whole word without regard to case, so "PI" and "pi" are the same but "tan" does not
// match "atan". The name must end in a NUL, as its length is found by scanning.
bool WordIs(QStringView word, const char16_t* name)
{
  return word.compare(QStringView(name), Qt::CaseInsensitive) == 0;
}

struct SFunctionName
{
  const char16_t* name;
  uint8_t code;
  uint32_t minArguments;
  uint32_t maxArguments;
};

// parseCall searches this table by whole words, so the order of the entries does not matter. The
// size is written out and has to grow with each entry added.
constexpr std::array<SFunctionName, 19> kFunctions = {{
    {u"log", ExprLog, 1, 1},
    {u"ln", ExprLn, 1, 1},
    {u"sin", ExprSin, 1, 1},
    {u"asin", ExprAsin, 1, 1},
    {u"cos", ExprCos, 1, 1},
    {u"acos", ExprAcos, 1, 1},
    {u"tan", ExprTan, 1, 1},
    {u"atan", ExprAtan, 1, 1},
    {u"sqrt", ExprSqrt, 1, 1},
    {u"abs", ExprAbs, 1, 1},
    {u"degtorad", ExprDegToRad, 1, 1},
    {u"radtodeg", ExprRadToDeg, 1, 1},
    {u"floor", ExprFloor, 1, 1},
    {u"ceil", ExprCeil, 1, 1},
    {u"round", ExprRound, 1, 1},
    {u"bool", ExprBool, 1, 1},
    {u"number", ExprToNumber, 1, 1},
    {u"min", ExprMin, 2, kMaxFunctionArguments},
    {u"max", ExprMax, 2, kMaxFunctionArguments},
}};

// Levels run from the loosest operator to the tightest. parseBinary steps through them one by one,
// so the cases in matchOperator must cover each number from 2 to 12 without a gap.
constexpr int kLevelOr = 2;
constexpr int kLevelPower = 12;

} // namespace

// Gives true only when the whole text is one expression, and writes root only then. The root is an
// index into m_nodes and holds until the next parse, which clears the array. Blanks at the end are
// allowed; anything else left over, as in "1 2", makes the text invalid.
bool ExpressionParser::parse(const QString& text, uint32_t& root)
{
  m_nodes.clear();
  m_pos = 0;
  m_depth = 0;
  // An embedded NUL would hide the rest of the text from evaluation while
  // the text is kept: refuse it.
  if (text.size() > kMaxExpressionLength || text.contains(QChar(u'\0')))
    return false;
  m_text = text;
  uint32_t node = kNoExpressionChild;
  if (!parseConditional(node))
    return false;
  skipWhitespace();
  if (m_pos != m_text.size())
    return false;
  root = node;
  return true;
}

void ExpressionParser::skipWhitespace()
{
  while (m_pos < m_text.size() && IsWhitespace(m_text[m_pos]))
    ++m_pos;
}

// Looks ahead without moving m_pos. The result is a view into m_text, so it is valid only while
// that text is unchanged.
QStringView ExpressionParser::peekWord() const
{
  qsizetype end = m_pos;
  while (end < m_text.size() && IsAsciiLetter(m_text[end]))
    ++end;
  return QStringView(m_text).mid(m_pos, end - m_pos);
}

// Returns an index because appending can move the nodes in memory: an index stays valid while the
// tree grows, a reference or pointer would not.
uint32_t ExpressionParser::addNode(uint8_t kind, uint32_t first, uint32_t second, uint32_t third)
{
  ExpressionNode node;
  node.kind = kind;
  node.first = first;
  node.second = second;
  node.third = third;
  m_nodes.append(std::move(node));
  return static_cast<uint32_t>(m_nodes.size() - 1);
}

bool ExpressionParser::parseConditional(uint32_t& out)
{
  // Nested expressions all pass through this method, so counting here bounds the recursion of the
  // whole parser. After the increment there is a single way out, which keeps m_depth balanced on
  // failure too.
  if (m_depth >= kMaxExpressionDepth)
    return false;
  ++m_depth;
  const qsizetype start = m_pos;
  bool ok = false;
  uint32_t condition = kNoExpressionChild;
  if (parseBinary(kLevelOr, condition)) {
    const qsizetype afterCondition = m_pos;
    skipWhitespace();
    if (at(m_pos) != u'?') {
      // Blanks before a missing "?" are handed back, so the position ends right behind the
      // condition.
      m_pos = afterCondition;
      out = condition;
      ok = true;
    } else {
      ++m_pos;
      uint32_t ifTrue = kNoExpressionChild;
      uint32_t ifFalse = kNoExpressionChild;
      if (parseConditional(ifTrue)) {
        skipWhitespace();
        if (at(m_pos) == u':') {
          ++m_pos;
          if (parseConditional(ifFalse)) {
            // The condition goes into the third slot, the branches into the first two: "1 ? 2 : 3"
            // gives nodes 0, 1 and 2 for the numbers and node 3 with first 1, second 2 and third
            // 0. As the last branch is itself a conditional, "a ? b : c ? d : e" groups to the
            // right.
            out = addNode(ExprConditional, ifTrue, ifFalse, condition);
            ok = true;
          }
        }
      }
    }
  }
  if (!ok)
    m_pos = start;
  --m_depth;
  return ok;
}

// The operator of the binary level at the position (whitespace skipped by
// the caller): its node code with the position behind it, or -1 with the
// position unchanged.
int ExpressionParser::matchOperator(int level)
{
  const QChar c = at(m_pos);
  const QChar next = at(m_pos + 1);
  int code = -1;
  qsizetype length = 1;
  switch (level) {
  case 2:
  case 3: {
    const QStringView word = peekWord();
    if (WordIs(word, level == 2 ? u"or" : u"and")) {
      code = level == 2 ? ExprOr : ExprAnd;
      length = word.size();
    }
    break;
  }
  case 4:
    // A doubled "||" is no operator here; without the look at the next character it would be taken
    // for a bit-or followed by a broken operand. The "&" level does the same.
    if (c == u'|' && next != u'|')
      code = ExprBitOr;
    break;
  case 5:
    if (c == u'^')
      code = ExprBitXor;
    break;
  case 6:
    if (c == u'&' && next != u'&')
      code = ExprBitAnd;
    break;
  case 7:
    if ((c == u'=' || c == u'!') && next == u'=') {
      code = c == u'=' ? ExprEqual : ExprNotEqual;
      length = 2;
    }
    break;
  case 8:
    if (c == u'<' || c == u'>') {
      if (next == u'=') {
        code = c == u'<' ? ExprLessEqual : ExprGreaterEqual;
        // Shifts are left to level 9, and "<>" matches at no level.
        length = 2;
      } else if (next != u'<' && next != u'>') {
        code = c == u'<' ? ExprLess : ExprGreater;
      }
    }
    break;
  case 9:
    if ((c == u'<' || c == u'>') && next == c) {
      code = c == u'<' ? ExprShiftLeft : ExprShiftRight;
      length = 2;
    }
    break;
  case 10:
    if (c == u'+')
      code = ExprAdd;
    else if (c == u'-')
      code = ExprSubtract;
    break;
  case 11:
    if (c == u'*' && next != u'*') {
      code = ExprMultiply;
    } else if (c == u'/') {
      // The longest operator wins: "7//2" is one floor division, not a division followed by a
      // stray slash.
      code = next == u'/' ? ExprFloorDivide : ExprDivide;
      length = next == u'/' ? 2 : 1;
    } else if (c == u'%') {
      code = ExprRemainder;
    }
    break;
  case kLevelPower:
    if (c == u'*' && next == u'*') {
      code = ExprPower;
      length = 2;
    }
    break;
  default:
    break;
  }
  if (code >= 0)
    m_pos += length;
  return code;
}

// The operands of a level are read at the next tighter one, down to parseUnary below the power
// level. Operators of one level group to the left, the power included: "2 ** 3 ** 2" is (2 ** 3)
// ** 2, that is 64. A chain such as "1+1+1" loops here and costs no nesting depth.
bool ExpressionParser::parseBinary(int level, uint32_t& out)
{
  const qsizetype start = m_pos;
  uint32_t left = kNoExpressionChild;
  if (!(level == kLevelPower ? parseUnary(left) : parseBinary(level + 1, left)))
    return false;
  for (;;) {
    const qsizetype beforeOperator = m_pos;
    skipWhitespace();
    const int code = matchOperator(level);
    if (code < 0) {
      m_pos = beforeOperator;
      break;
    }
    uint32_t right = kNoExpressionChild;
    if (!(level == kLevelPower ? parseUnary(right) : parseBinary(level + 1, right))) {
      // An operator without a right operand fails the whole level; the left part alone is not
      // accepted.
      m_pos = start;
      return false;
    }
    left = addNode(static_cast<uint8_t>(code), left, right);
  }
  out = left;
  return true;
}

bool ExpressionParser::parseUnary(uint32_t& out)
{
  const qsizetype start = m_pos;
  skipWhitespace();
  const QChar c = at(m_pos);
  const QChar next = at(m_pos + 1);
  // A sign directly before a digit or dot is left for parseNumber, so "-2" becomes one number node
  // without a negation. A second sign directly behind the first also ends up there and is refused,
  // so "--1" fails while "- -1" is read as the negation of -1.
  if ((c == u'-' || c == u'+') && (IsDigit(next) || next == u'.' || next == u'+' || next == u'-')) {
    // The sign belongs to a number literal.
  } else if (c == u'-' || c == u'+' || c == u'~') {
    ++m_pos;
    uint32_t operand = kNoExpressionChild;
    if (!parsePrimary(operand)) {
      m_pos = start;
      return false;
    }
    // A leading plus adds no node. The operand is a primary, so the sign binds tighter than a
    // power: "-(2) ** 2" is 4.
    out = c == u'+' ? operand : addNode(c == u'-' ? ExprNegate : ExprBitNot, operand);
    return true;
  } else if ((c == u'n' || c == u'N') && (next == u'o' || next == u'O') &&
             (at(m_pos + 2) == u't' || at(m_pos + 2) == u'T')) {
    // Only a primary follows, so "not 1 == 2" means (not 1) == 2. No blank is required behind the
    // word.
    m_pos += 3;
    uint32_t operand = kNoExpressionChild;
    if (parsePrimary(operand)) {
      out = addNode(ExprNot, operand);
      return true;
    }
    // Not the word "not" followed by an operand: read a primary from the "n".
    m_pos = start;
    skipWhitespace();
  }
  if (!parsePrimary(out)) {
    m_pos = start;
    return false;
  }
  return true;
}

bool ExpressionParser::parsePrimary(uint32_t& out)
{
  const qsizetype start = m_pos;
  skipWhitespace();
  // An opening parenthesis commits to this reading, with no other tried on failure. No node is
  // made for it, as the shape of the tree already holds the grouping.
  if (at(m_pos) == u'(') {
    ++m_pos;
    uint32_t inner = kNoExpressionChild;
    if (parseConditional(inner)) {
      skipWhitespace();
      if (at(m_pos) == u')') {
        ++m_pos;
        out = inner;
        return true;
      }
    }
    m_pos = start;
    return false;
  }
  const qsizetype afterWhitespace = m_pos;
  if (parseNumber(out))
    return true;
  m_pos = afterWhitespace;
  if (parseWordOrSymbol(out))
    return true;
  m_pos = afterWhitespace;
  if (parseCall(out))
    return true;
  m_pos = start;
  return false;
}

// Finds where a number ends and stores its text as written; no value is computed. Without a sign
// it must start with a digit, so ".5" fails while "+.5" passes. Hexadecimal is read only without a
// sign, and only a lower-case "e" starts an exponent.
bool ExpressionParser::parseNumber(uint32_t& out)
{
  const qsizetype start = m_pos;
  qsizetype pos = m_pos;
  const bool signed_ = at(pos) == u'+' || at(pos) == u'-';
  if (signed_) {
    ++pos;
    if (!IsDigit(at(pos)) && at(pos) != u'.')
      return false;
  } else if (!IsDigit(at(pos))) {
    return false;
  }
  if (!signed_ && at(pos) == u'0' && (at(pos + 1) == u'x' || at(pos + 1) == u'X')) {
    pos += 2;
    while (IsHexDigit(at(pos)))
      ++pos;
  } else {
    while (IsDigit(at(pos)))
      ++pos;
    if (at(pos) == u'.') {
      ++pos;
      while (IsDigit(at(pos)))
        ++pos;
    }
    if (at(pos) == u'e') {
      qsizetype exponent = pos + 1;
      if (at(exponent) == u'+' || at(exponent) == u'-')
        ++exponent;
      // An "e" without digits makes the number fail as a whole, so "2e" is not read as 2 followed
      // by the constant e.
      if (!IsDigit(at(exponent))) {
        m_pos = start;
        return false;
      }
      while (IsDigit(at(exponent)))
        ++exponent;
      pos = exponent;
    }
  }
  const uint32_t node = addNode(ExprNumber);
  m_nodes[node].text = m_text.mid(start, pos - start);
  m_pos = pos;
  out = node;
  return true;
}

// "[" selector "]" inside a symbol reference, as the parser reads it: a
// quoted text keeps its backslashes (a backslash takes the next character
// whatever it is) and its closing quote must be followed by "]"; a bare text
// runs to the first "]".
bool ExpressionParser::readSymbolSelector()
{
  if (at(m_pos) != u'[')
    return false;
  qsizetype pos = m_pos + 1;
  if (at(pos) == u'"') {
    ++pos;
    for (;;) {
      if (pos >= m_text.size())
        return false;
      const QChar c = m_text[pos];
      if (c == u'\\') {
        // Skipping two characters keeps an escaped quote from ending the text. It can step beyond
        // the end, which the size test at the top of the loop catches.
        pos += 2;
        continue;
      }
      ++pos;
      if (c == u'"')
        break;
    }
    if (at(pos) != u']')
      return false;
  } else {
    while (pos < m_text.size() && m_text[pos] != u']')
      ++pos;
    if (pos >= m_text.size())
      return false;
  }
  m_pos = pos + 1;
  return true;
}

bool ExpressionParser::readSymbolName()
{
  const qsizetype start = m_pos;
  while (m_pos < m_text.size() && IsAsciiLetter(m_text[m_pos]))
    ++m_pos;
  return m_pos > start;
}

// Reads a constant or a symbol reference: meas[..], frameInfo[..], objPar.name, roi[..].name, or
// doc[..] followed by a dot and one of the last three kinds. Function names match none of these
// words and are left to parseCall.
bool ExpressionParser::parseWordOrSymbol(uint32_t& out)
{
  const qsizetype start = m_pos;
  const QStringView word = peekWord();
  if (word.isEmpty())
    return false;
  if (WordIs(word, u"pi") || WordIs(word, u"e") || WordIs(word, u"true") || WordIs(word, u"false")) {
    m_pos += word.size();
    out = addNode(WordIs(word, u"pi")     ? ExprPi
                  : WordIs(word, u"e")    ? ExprE
                  : WordIs(word, u"true") ? ExprTrue
                                          : ExprFalse);
    return true;
  }
  const bool isMeas = WordIs(word, u"meas");
  const bool isFrameInfo = WordIs(word, u"frameInfo");
  const bool isObjPar = WordIs(word, u"objPar");
  const bool isRoi = WordIs(word, u"roi");
  const bool isDoc = WordIs(word, u"doc");
  if (!isMeas && !isFrameInfo && !isObjPar && !isRoi && !isDoc)
    return false;
  m_pos += word.size();
  bool ok = false;
  // The position moves on even when the character is not a dot; the reset after a failed tail
  // undoes that.
  auto objParTail = [this] { return at(m_pos++) == u'.' && readSymbolName(); };
  auto roiTail = [this] { return readSymbolSelector() && at(m_pos++) == u'.' && readSymbolName(); };
  if (isMeas || isFrameInfo) {
    ok = readSymbolSelector();
  } else if (isObjPar) {
    ok = objParTail();
  } else if (isRoi) {
    ok = roiTail();
  } else if (readSymbolSelector() && at(m_pos++) == u'.') {
    skipWhitespace();
    const QStringView inner = peekWord();
    m_pos += inner.size();
    if (WordIs(inner, u"objPar"))
      ok = objParTail();
    else if (WordIs(inner, u"roi"))
      ok = roiTail();
    else if (WordIs(inner, u"frameInfo"))
      ok = readSymbolSelector();
  }
  if (!ok) {
    m_pos = start;
    return false;
  }
  const uint32_t node = addNode(ExprSymbol);
  // The reference is kept exactly as written, with its case and quotes, and is not resolved here.
  m_nodes[node].text = m_text.mid(start, m_pos - start);
  out = node;
  return true;
}

bool ExpressionParser::parseCall(uint32_t& out)
{
  const qsizetype start = m_pos;
  const QStringView word = peekWord();
  const SFunctionName* function = nullptr;
  for (const SFunctionName& candidate : kFunctions) {
    if (WordIs(word, candidate.name)) {
      function = &candidate;
      break;
    }
  }
  if (function == nullptr)
    return false;
  m_pos += word.size();
  // The function's node is added before its arguments, so a parent can have a lower index than its
  // children. Its first child is filled in once the list is complete.
  const uint32_t node = addNode(function->code);
  skipWhitespace();
  bool ok = false;
  if (at(m_pos) == u'(') {
    ++m_pos;
    uint32_t arguments = kNoExpressionChild;
    uint32_t count = 0;
    for (;;) {
      uint32_t argument = kNoExpressionChild;
      if (!parseConditional(argument))
        break;
      ++count;
      if (count > function->maxArguments)
        break;
      // A single argument is linked directly; more form a list that leans left. For "min(1,2,3)"
      // node 0 is the call, node 3 joins nodes 1 and 2, node 5 joins nodes 3 and 4, and the call's
      // first child becomes 5.
      arguments = count == 1 ? argument : addNode(ExprArgumentList, arguments, argument);
      skipWhitespace();
      if (at(m_pos) == u',') {
        ++m_pos;
        continue;
      }
      if (at(m_pos) == u')') {
        ++m_pos;
        // Too few arguments fail here, as in "max(1)". Empty parentheses and a trailing comma fail
        // earlier, because an argument must follow.
        ok = count >= function->minArguments;
      }
      break;
    }
    if (ok)
      m_nodes[node].first = arguments;
  }
  if (!ok) {
    m_pos = start;
    return false;
  }
  out = node;
  return true;
}

} // namespace qor::ir
