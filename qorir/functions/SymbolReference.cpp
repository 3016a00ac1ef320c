/*
 * Parses symbol references piece by piece and writes them back in one quoted form. ReadReference
 * holds the grammar; splitSymbol, readSymbolReference and splitChipSymbol wrap it and differ in
 * what they do with a partial result and in how an object parameter's name is read. The readers of
 * more than one piece work on a copy of the position and store it only on success, so the caller
 * can try something else at the same place. readSelector and quoteSelector form a pair: an escape
 * added to one must be added to the other.
 */
#include "qorir/functions/SymbolReference.h"

namespace qor::ir {

namespace {

// A run of letters (any Unicode letter) at the position.
QStringView ReadLetters(QStringView text, qsizetype& pos)
{
  const qsizetype start = pos;
  while (pos < text.size() && text[pos].isLetter())
    ++pos;
  return text.mid(start, pos - start);
}

bool ReadChar(QStringView text, qsizetype& pos, char16_t c)
{
  if (pos >= text.size() || text[pos] != c)
    return false;
  ++pos;
  return true;
}

// When the "]" is missing the position stays, but selector may already be overwritten, so
// ReadReference passes locals. The "]" must follow a closing quote at once; a blank between them
// fails.
bool ReadBracketedSelector(QStringView text, qsizetype& pos, QString& selector)
{
  qsizetype p = pos;
  if (!ReadChar(text, p, u'[') || !readSelector(text, p, selector) || !ReadChar(text, p, u']'))
    return false;
  pos = p;
  return true;
}

// Decides where an object parameter's name ends: in doc[A].objPar.Reflected Temp, Letters stops at
// the blank and gives "Reflected", while Selector gives "Reflected Temp".
enum class EObjParName
{
  Letters,  // as an expression writes it
  Selector, // as a chip's label shows it
};

// Reads one reference at the position into `parts`: the document selector
// as soon as it is read, the rest only for a whole reference, which moves
// the position after it.
bool ReadReference(QStringView text, qsizetype& position, SSymbolParts& parts, EObjParName objParName)
{
  qsizetype p = position;
  const QStringView kind = ReadLetters(text, p);
  QString document;
  QString roi;
  QString name;
  if (kind == u"meas") {
    if (!ReadBracketedSelector(text, p, name))
      return false;
    parts.kind = kind.toString();
    parts.name = name;
    position = p;
    return true;
  }
  if (kind != u"doc" || !ReadBracketedSelector(text, p, document))
    return false;
  // The one field stored before the reference is known to be whole; splitChipSymbol depends on
  // that. The others wait in locals until nothing can fail any more.
  parts.document = document;
  if (!ReadChar(text, p, u'.'))
    return false;
  const QStringView inner = ReadLetters(text, p);
  if (inner == u"objPar") {
    if (!ReadChar(text, p, u'.'))
      return false;
    if (objParName == EObjParName::Selector) {
      if (!readSelector(text, p, name))
        return false;
    } else {
      name = ReadLetters(text, p).toString();
    }
  } else if (inner == u"frameInfo") {
    if (!ReadBracketedSelector(text, p, name))
      return false;
  } else if (inner == u"roi") {
    if (!ReadBracketedSelector(text, p, roi) || !ReadChar(text, p, u'.'))
      return false;
    name = ReadLetters(text, p).toString();
  } else {
    return false;
  }
  // Catches an empty run of letters, as in doc[A].objPar.1; readSelector has already refused empty
  // selector names.
  if (name.isEmpty())
    return false;
  parts.kind = inner.toString();
  parts.roi = roi;
  parts.name = name;
  position = p;
  return true;
}

} // namespace

bool splitSymbol(const QString& text, SSymbolParts& parts)
{
  // A temporary is needed because ReadReference can store a document selector and still fail.
  SSymbolParts read;
  qsizetype position = 0;
  if (!ReadReference(text, position, read, EObjParName::Letters))
    return false;
  parts = read;
  return true;
}

// For doc[Cam 1].roi[Spot].mean+2 read from position 0, canonical becomes doc["Cam
// 1"].roi["Spot"].mean and position 25, the plus sign. On failure canonical keeps its text.
bool readSymbolReference(QStringView text, qsizetype& position, QString& canonical)
{
  SSymbolParts parts;
  qsizetype p = position;
  if (!ReadReference(text, p, parts, EObjParName::Letters))
    return false;
  if (parts.kind == u"meas") {
    canonical = QStringLiteral("meas[") + quoteSelector(parts.name) + u']';
  } else {
    canonical = QStringLiteral("doc[") + quoteSelector(parts.document) + QStringLiteral("].") + parts.kind;
    // Parameter and statistic words are written without quotes: they were read as letters only, so
    // they hold nothing to escape.
    if (parts.kind == u"objPar")
      canonical += u'.' + parts.name;
    else if (parts.kind == u"frameInfo")
      canonical += u'[' + quoteSelector(parts.name) + u']';
    else
      canonical += u'[' + quoteSelector(parts.roi) + QStringLiteral("].") + parts.name;
  }
  position = p;
  return true;
}

SSymbolParts splitChipSymbol(const QString& text)
{
  SSymbolParts parts;
  qsizetype position = 0;
  // The return value is not needed: doc[A].roi[ fails but leaves document "A", and the empty kind
  // shows that the rest is absent.
  ReadReference(text, position, parts, EObjParName::Selector);
  return parts;
}

bool readSelector(QStringView text, qsizetype& position, QString& selector)
{
  qsizetype pos = position;
  QString result;
  if (pos < text.size() && text[pos] == u'"') {
    ++pos;
    for (;;) {
      if (pos >= text.size())
        return false;
      const QChar c = text[pos++];
      if (c == u'"')
        break;
      if (c != u'\\') {
        result += c;
        continue;
      }
      if (pos >= text.size())
        return false;
      // The character after a backslash is consumed together with it, so an escaped quote cannot
      // end the text.
      const QChar escaped = text[pos++];
      if (escaped == u't')
        result += u'\t';
      else if (escaped == u'n')
        result += u'\n';
      else if (escaped == u'r')
        result += u'\r';
      else if (escaped == u'"' || escaped == u'\'' || escaped == u'\\')
        result += escaped;
    }
  } else {
    const qsizetype start = pos;
    // Reaching the end of the text is accepted here, which a chip's parameter name relies on;
    // ReadBracketedSelector then fails on the missing "]" itself. Quotes and backslashes after the
    // first character of a bare text stay as they are.
    while (pos < text.size() && text[pos] != u']')
      ++pos;
    result = text.mid(start, pos - start).toString();
  }
  if (result.isEmpty())
    return false;
  selector = result;
  position = pos;
  return true;
}

// The name a"b becomes "a\"b", which readSelector decodes to a"b again. An empty name gives just
// the two quotes, which readSelector refuses as empty.
QString quoteSelector(const QString& name)
{
  QString quoted;
  quoted.reserve(name.size() + 2);
  quoted += u'"';
  for (const QChar c : name) {
    if (c == u'\\' || c == u'"' || c == u'\'') {
      quoted += u'\\';
      quoted += c;
    } else if (c == u'\r') {
      quoted += QStringLiteral("\\r");
    } else if (c == u'\n') {
      quoted += QStringLiteral("\\n");
    } else if (c == u'\t') {
      quoted += QStringLiteral("\\t");
    } else {
      quoted += c;
    }
  }
  quoted += u'"';
  return quoted;
}

} // namespace qor::ir
