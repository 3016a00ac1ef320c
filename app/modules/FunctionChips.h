#pragma once

// Measurement-function expressions as rich text with chips and back: every
// symbol reference that resolves becomes a link to its own canonical text
// around an image of the "function_chip" provider, with a short translated
// label. Plain QtCore text operations, one forward pass each, no state. The
// references are read, quoted and split by the library's symbol-reference
// syntax (qorir/functions/SymbolReference.h), the one the functions compile
// with.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace FunctionChips {

// Whether a reference's canonical text names a value of the open documents
// and functions.
using SymbolCheck = std::function<bool(const QString& canonical)>;

QString EscapeHtml(const QString& text);
// ! # $ % & ' ( ) * + , / : ; = ? [ ] @ as "%XX".
QString PercentEncodeReserved(const QString& text);
// "%XX" of either case to its character; an incomplete escape is dropped
// with what follows it, and decoding ends at the end of the text.
QString PercentDecode(const QString& text);

struct SDisplayName
{
  QString base;
  QString display;
};
SDisplayName SymbolDisplayName(const QString& canonical);
// The text the chip's image shows: the base name replaced by the display name.
QString ChipImageText(const QString& canonical);

struct SHtmlTag
{
  bool closing = false;
  QString name;
  QList<QPair<QString, QString>> attributes;
};
bool ReadHtmlTag(const QString& text, qsizetype& position, SHtmlTag& tag);
// name="value" at the position, entities decoded.
QPair<QString, QString> ReadHtmlAttribute(const QString& text, qsizetype& position);

QString ChipifyFunction(const QString& expression, const SymbolCheck& isValidSymbolName);
QString UnchipifyFunction(const QString& richText);
QString FixLinks(const QString& richText);
// Rich text pasted or dropped into the formula from anywhere, reduced to
// what the formula holds: text, line breaks and chips. Every image with an
// alternative text becomes a chip (its own size dropped), and every other
// tag goes, with what style, script, head and title blocks hold, so that
// nothing left names a file or address the text document would read (an
// image, a style sheet, a background).
QString PastedRichText(const QString& html);

// The label a chip image id (as the image URL carries it) shows.
QString ChipLabel(const QString& id);

} // namespace FunctionChips
