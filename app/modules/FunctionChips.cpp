/*
 * Turns a formula expression into rich text, where each accepted symbol reference is a link around
 * an image, and turns such text back into the expression. The image's alt attribute carries the
 * canonical reference: ChipifyFunction writes it, UnchipifyFunction reads it, and FixLinks and
 * PastedRichText rebuild chips from it through the same Chip helper. The small scanners take the
 * text and a position by reference and move the position forward, so the public functions are
 * loops over one advancing index. The image address holds the display text percent-encoded and
 * then HTML-escaped; ChipLabel undoes the percent layer of an id.
 */
#include "app/modules/FunctionChips.h"

#include "qorir/functions/SymbolReference.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace FunctionChips {

namespace {

// Past the end this gives the null character, which is no letter and equals none of the characters
// the scanners ask for, so they can look ahead without a bounds test of their own. Only the upper
// bound is tested, so the position must not be negative.
QChar At(const QString& text, qsizetype position)
{
  return position < text.size() ? text.at(position) : QChar();
}

QString Letters(const QString& text, qsizetype& position)
{
  const qsizetype start = position;
  while (position < text.size() && text.at(position).isLetter())
    ++position;
  return text.mid(start, position - start);
}

void SkipBlanks(const QString& text, qsizetype& position)
{
  while (position < text.size() && text.at(position) == QLatin1Char(' '))
    ++position;
}

void SkipPastTagEnd(const QString& text, qsizetype& position)
{
  const qsizetype end = text.indexOf(QLatin1Char('>'), position);
  position = end < 0 ? text.size() : end + 1;
}

// An entity at "&": "&name;" or "&#digits;" of at most this many characters
// between them. Anything else is no entity, and the "&" is a character.
constexpr qsizetype kMaxEntityName = 10;

// On false the position is untouched and the caller takes the "&" as text; on true it stands one
// past the ";". For "&lt;" at position 0, start is 1, p stops at 3 on the ";", the name is the two
// characters "lt" and the position becomes 4.
bool ReadEntity(const QString& text, qsizetype& position, QString& decoded)
{
  qsizetype p = position + 1;
  const qsizetype start = p;
  if (At(text, p) == QLatin1Char('#'))
    ++p;
  while (p < text.size() && p - start <= kMaxEntityName && (text.at(p).isLetterOrNumber()))
    ++p;
  // Both "&;" and a run that ends on anything but ";" are refused, so the "&" of "a & b" stays a
  // character.
  if (At(text, p) != QLatin1Char(';') || p == start)
    return false;
  const QStringView name = QStringView(text).mid(start, p - start);
  // A non-breaking space comes back as an ordinary blank, not as U+00A0, so the expression gets
  // plain blanks.
  if (name == u"nbsp")
    decoded = QStringLiteral(" ");
  else if (name == u"lt")
    decoded = QStringLiteral("<");
  else if (name == u"gt")
    decoded = QStringLiteral(">");
  else if (name == u"amp")
    decoded = QStringLiteral("&");
  else if (name == u"quot")
    decoded = QStringLiteral("\"");
  else if (name == u"apos")
    decoded = QStringLiteral("'");
  else
    decoded.clear();
  position = p + 1;
  return true;
}

// Consumes the character only when it is there. A caller can therefore use it for a required
// character, by returning on false, or for an optional one such as the "/" of a closing tag.
bool Expect(const QString& text, qsizetype& position, char c)
{
  if (At(text, position) != QLatin1Char(c))
    return false;
  ++position;
  return true;
}

// Looks the base name up exactly, case included, and translates the English label beside it. A
// name the table lacks is its own label, so an unlisted parameter still shows something.
QString Label(const char* const (*table)[2], std::size_t count, const QString& base)
{
  for (std::size_t i = 0; i < count; ++i)
    if (base == QLatin1String(table[i][0]))
      return QCoreApplication::translate("MeasFuncVariablesTreeModel", table[i][1]);
  return base;
}

const char* const kObjectParameterLabels[][2] = {
    {"emiss", "Emissivity"},
    {"dist", "Distance"},
    {"reflTemp", "Reflected Temperature"},
    {"atmTemp", "Atmospheric Temperature"},
    {"atmtrans", "Atmospheric Transmission"},
    {"relhum", "Relative Humidity"},
    {"extopttemp", "Ext Optics Temperature"},
    {"extopttrans", "Ext Optics Transmission"},
};

const char* const kRoiStatisticLabels[][2] = {
    {"mean", "Mean"},
    {"min", "Minimum"},
    {"minx", "Minimum X Position"},
    {"miny", "Minimum Y Position"},
    {"max", "Maximum"},
    {"maxx", "Maximum X Position"},
    {"maxy", "Maximum Y Position"},
    {"sum", "Sum"},
    {"center", "Center"},
    {"centerx", "Center X Position"},
    {"centery", "Center Y Position"},
    {"stddev", "Standard Deviation"},
    {"numpixels", "Number of Pixels"},
    {"value", "Value"},
    {"x", "X Position"},
    {"y", "Y Position"},
    {"isomin", "Isotherm Min"},
    {"isomax", "Isotherm Max"},
    {"length", "Length"},
    {"area", "Area"},
    {"pixelarea", "Single Pixel Area"},
    {"emiss", "Emissivity"},
    {"dist", "Distance"},
};

// Builds one chip from its canonical text. The canonical goes into href and alt unchanged but for
// the escaping, because alt is what later passes read back; only the image address carries the
// shortened display text. The order of the two encodings matters: percent encoding covers the
// characters reserved in an address, then the HTML escaping covers the quotes that are left, so
// that roi["Box"].mean gives the id roi%5B&quot;Box&quot;%5D.Mean.
QString Chip(const QString& canonical, const QString& style = QString())
{
  const QString link = EscapeHtml(canonical);
  QString chip = QStringLiteral("<a href=\"") + link + QStringLiteral("\"><img src=\"image://function_chip/") +
                 EscapeHtml(PercentEncodeReserved(ChipImageText(canonical))) + QStringLiteral("\" alt=\"") + link +
                 QLatin1Char('"');
  // Escaped, so that the attribute reads back as it was.
  if (!style.isEmpty())
    chip += QStringLiteral(" style=\"") + EscapeHtml(style) + QLatin1Char('"');
  return chip + QStringLiteral(" /></a>");
}

// The first attribute of that name wins, and the name is compared with its case. An absent
// attribute and an empty one both give an empty string, so callers cannot tell them apart.
QString Attribute(const SHtmlTag& tag, const char* name)
{
  for (const auto& [key, value] : tag.attributes)
    if (key == QLatin1String(name))
      return value;
  return QString();
}

} // namespace

// Quotes are replaced as well as angle brackets because the result also goes between the double
// quotes of an attribute. Line feeds pass through, so ChipifyFunction turns them into breaks
// itself.
QString EscapeHtml(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
    case u'"':
      out += QStringLiteral("&quot;");
      break;
    case u'&':
      out += QStringLiteral("&amp;");
      break;
    case u'\'':
      out += QStringLiteral("&apos;");
      break;
    case u'<':
      out += QStringLiteral("&lt;");
      break;
    case u'>':
      out += QStringLiteral("&gt;");
      break;
    default:
      out += c;
    }
  }
  return out;
}

// The percent sign is in the reserved set too: a literal "%41" becomes "%2541", which
// PercentDecode turns back into "%41" and not into "A".
QString PercentEncodeReserved(const QString& text)
{
  static const QString kReserved = QStringLiteral("!#$%&'()*+,/:;=?[]@");
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    // The first "%" of the pattern stays as a character and "%1" takes the code in hexadecimal, so
    // ":" gives "%3A". Two digits are enough because the reserved characters are all ASCII.
    if (kReserved.contains(c))
      out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      out += c;
  }
  return out;
}

QString PercentDecode(const QString& text)
{
  QString out;
  out.reserve(text.size());
  auto hex = [](QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
      return u - u'0';
    if (u >= u'a' && u <= u'f')
      return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
      return u - u'A' + 10;
    return -1;
  };
  for (qsizetype p = 0; p < text.size();) {
    if (text.at(p) != QLatin1Char('%')) {
      out += text.at(p++);
      continue;
    }
    // Each digit is read only when it lies inside the text, and the low one only after a valid
    // high one. "%4G" gives 4 and -1, writes nothing and moves p by 3; "%G1" fails on the first
    // digit and moves p by 2, so its "1" stays as text.
    const int high = p + 1 < text.size() ? hex(text.at(p + 1)) : -1;
    const int low = high >= 0 && p + 2 < text.size() ? hex(text.at(p + 2)) : -1;
    if (high >= 0 && low >= 0)
      out += QChar(static_cast<char16_t>(high * 16 + low));
    // An incomplete escape goes with the characters it examined.
    p += high < 0 ? 2 : 3;
  }
  return out;
}

// Tries the three forms in turn until one yields a non-empty base name: roi["Box"].max matches the
// second and gives the base "max" with the display "Maximum". The patterns are not anchored, so a
// form may also stand after other text in the canonical.
SDisplayName SymbolDisplayName(const QString& canonical)
{
  static const QRegularExpression kObjectParameter(QStringLiteral("objPar\\.(.*)"));
  static const QRegularExpression kRoiStatistic(QStringLiteral("roi\\[\".*\"\\]\\.(.*)"));
  static const QRegularExpression kFrameInfo(QStringLiteral("frameInfo\\[\"(.*)\"\\]"));
  SDisplayName name;
  if (const QRegularExpressionMatch match = kObjectParameter.match(canonical); match.hasMatch()) {
    name.base = match.captured(1);
    name.display = Label(kObjectParameterLabels, std::size(kObjectParameterLabels), name.base);
  }
  if (name.base.isEmpty())
    if (const QRegularExpressionMatch match = kRoiStatistic.match(canonical); match.hasMatch()) {
      name.base = match.captured(1);
      name.display = Label(kRoiStatisticLabels, std::size(kRoiStatisticLabels), name.base);
    }
  if (name.base.isEmpty())
    if (const QRegularExpressionMatch match = kFrameInfo.match(canonical); match.hasMatch()) {
      name.base = match.captured(1);
      name.display = QCoreApplication::translate("MetadataModuleModel", name.base.toUtf8().constData());
    }
  // When no form gave a name, both fields are empty, and ChipImageText then keeps the canonical
  // text as it is.
  if (name.base.isEmpty())
    name.display.clear();
  return name;
}

QString ChipImageText(const QString& canonical)
{
  const SDisplayName name = SymbolDisplayName(canonical);
  QString text = canonical;
  if (!name.base.isEmpty())
    text.replace(name.base, name.display);
  return text;
}

QPair<QString, QString> ReadHtmlAttribute(const QString& text, qsizetype& position)
{
  QPair<QString, QString> attribute;
  attribute.first = Letters(text, position);
  // Without an equals sign and an opening double quote the attribute has a name and an empty
  // value. The position then stays where reading stopped, which the tag readers accept because
  // they skip on to the end of the tag.
  if (!Expect(text, position, '=') || !Expect(text, position, '"'))
    return attribute;
  QString value;
  // A quote inside the value arrives as an entity and so cannot end it early, and a ">" in here is
  // part of the value. An unterminated value runs to the end of the text, where there is no quote
  // left to step over.
  while (position < text.size() && text.at(position) != QLatin1Char('"')) {
    QString decoded;
    if (text.at(position) == QLatin1Char('&') && ReadEntity(text, position, decoded)) {
      value += decoded;
      continue;
    }
    value += text.at(position++);
  }
  if (position < text.size())
    ++position;
  attribute.second = value;
  return attribute;
}

// Works on copies: the position and the tag change only on success, so after false the caller can
// go on from the same character.
bool ReadHtmlTag(const QString& text, qsizetype& position, SHtmlTag& tag)
{
  qsizetype p = position;
  if (!Expect(text, p, '<'))
    return false;
  SHtmlTag read;
  read.closing = Expect(text, p, '/');
  // This refuses the "<" of "a < b" as well as declarations and comments, which DeclarationEnd
  // handles.
  if (!At(text, p).isLetter())
    return false;
  read.name = Letters(text, p);
  SkipBlanks(text, p);
  while (At(text, p).isLetter()) {
    read.attributes.append(ReadHtmlAttribute(text, p));
    SkipBlanks(text, p);
  }
  // Drops whatever the attribute loop could not read, including the "/" of a self-closing tag. If
  // no ">" follows, the tag takes the rest of the text.
  SkipPastTagEnd(text, p);
  tag = read;
  position = p;
  return true;
}

QString ChipifyFunction(const QString& expression, const SymbolCheck& isValidSymbolName)
{
  QString out;
  out.reserve(expression.size() * 2);
  out += QStringLiteral("<span style=\"vertical-align: middle\">");
  for (qsizetype p = 0; p < expression.size();) {
    QString canonical;
    // On success the loop goes on without advancing p itself, so it relies on the call to have
    // moved p past the reference.
    if (qor::ir::readSymbolReference(expression, p, canonical)) {
      // A reference that is refused, or any reference when no check was given, is written as its
      // escaped canonical text, not as a chip.
      if (isValidSymbolName && isValidSymbolName(canonical))
        out += Chip(canonical);
      else
        out += EscapeHtml(canonical);
      continue;
    }
    const QChar c = expression.at(p++);
    if (c == QLatin1Char('\n'))
      out += QStringLiteral("<br/>");
    else
      out += EscapeHtml(QString(c));
  }
  out += QStringLiteral("</span>");
  return out;
}

// Recovers the expression: text is copied, entities are decoded, an image gives its alt text, a
// break gives a line feed and the other tags vanish. Every "<" counts as the start of a tag, which
// fits the output of ChipifyFunction, where a "<" of the expression is escaped.
QString UnchipifyFunction(const QString& richText)
{
  QString out;
  out.reserve(richText.size());
  bool inStyle = false;
  for (qsizetype p = 0; p < richText.size();) {
    const QChar c = richText.at(p);
    if (c == QLatin1Char('<')) {
      ++p;
      const bool closing = Expect(richText, p, '/');
      const QString name = Letters(richText, p);
      if (name == u"img") {
        SkipBlanks(richText, p);
        while (At(richText, p).isLetter()) {
          const auto attribute = ReadHtmlAttribute(richText, p);
          if (attribute.first == u"alt")
            out += attribute.second;
          SkipBlanks(richText, p);
        }
      } else if (name == u"style") {
        inStyle = !closing;
      } else if (name == u"body") {
        // What came before the body of a whole document, such as its head, is no part of the
        // formula and is thrown away here.
        if (!closing)
          out.clear();
      } else if (name == u"br") {
        out += QLatin1Char('\n');
      }
      SkipPastTagEnd(richText, p);
      continue;
    }
    if (c == QLatin1Char('&')) {
      QString decoded;
      if (ReadEntity(richText, p, decoded)) {
        out += decoded;
        continue;
      }
      // A lone "&" is a character of the text.
    }
    ++p;
    if (!inStyle)
      out += c;
  }
  // Removes one leading line feed at most; further ones belong to the expression.
  if (out.startsWith(QLatin1Char('\n')))
    out.remove(0, 1);
  return out;
}

namespace {

// The end (one past) of "<!...>" or "<!--...-->" at the position; the
// position itself when none starts there or it does not end.
qsizetype DeclarationEnd(const QString& text, qsizetype position)
{
  if (!QStringView(text).mid(position).startsWith(u"<!"))
    return position;
  if (QStringView(text).mid(position).startsWith(u"<!--")) {
    // The search starts after the four opening characters, so the dashes that open the comment
    // cannot also close it.
    const qsizetype close = text.indexOf(QStringLiteral("-->"), position + 4);
    return close < 0 ? position : close + 3;
  }
  const qsizetype close = text.indexOf(QLatin1Char('>'), position + 2);
  return close < 0 ? position : close + 1;
}

} // namespace

// Normalises edited rich text so that every image again has exactly one link around it. Link tags
// are never copied; Chip writes a fresh link for each image from its alt text and keeps its style.
// Text typed inside a link therefore survives but ends up outside it, while other tags inside the
// link are dropped.
QString FixLinks(const QString& richText)
{
  QString out;
  out.reserve(richText.size());
  bool inLink = false;
  for (qsizetype p = 0; p < richText.size();) {
    qsizetype q = p;
    SHtmlTag tag;
    if (ReadHtmlTag(richText, q, tag)) {
      if (tag.name == u"a")
        inLink = !tag.closing;
      else if (tag.name == u"img")
        out += Chip(Attribute(tag, "alt"), Attribute(tag, "style"));
      else if (!inLink)
        out += QStringView(richText).mid(p, q - p);
      p = q;
      continue;
    }
    // A markup declaration (the document type of the editor's whole
    // document) or a comment, complete up to its end, stays as it is; taken
    // for text it would show in the editor, one more line at every change.
    if (const qsizetype end = DeclarationEnd(richText, p); end > p) {
      if (!inLink)
        out += QStringView(richText).mid(p, end - p);
      p = end;
      continue;
    }
    // A "<" that starts no tag is text: written as such, it cannot join
    // what follows into a tag once the tags around it are gone.
    if (richText.at(p) == QLatin1Char('<'))
      out += QStringLiteral("&lt;");
    else
      out += richText.at(p);
    ++p;
  }
  return out;
}

QString PastedRichText(const QString& html)
{
  static const QStringList kHidden = {QStringLiteral("style"), QStringLiteral("script"), QStringLiteral("head"),
                                      QStringLiteral("title")};
  static const QStringList kBlocks = {QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("li"),
                                      QStringLiteral("tr"), QStringLiteral("h1"),  QStringLiteral("h2"),
                                      QStringLiteral("h3"), QStringLiteral("h4"),  QStringLiteral("h5"),
                                      QStringLiteral("h6"), QStringLiteral("pre"), QStringLiteral("table")};
  const QString lineBreak = QStringLiteral("<br/>");
  QString out;
  out.reserve(html.size());
  int hidden = 0;
  // Whether anything but blanks has gone out: the blanks between a
  // document's tags start no line.
  bool content = false;
  for (qsizetype p = 0; p < html.size();) {
    qsizetype q = p;
    SHtmlTag tag;
    if (ReadHtmlTag(html, q, tag)) {
      // ReadHtmlTag keeps the case of the source, and pasted text may write its tags in capitals.
      const QString name = tag.name.toLower();
      p = q;
      if (kHidden.contains(name)) {
        // Counts nesting, as a title lies inside a head. A stray closing tag leaves the count at
        // 0; below zero the text test further down would fail and drop everything after it.
        hidden = tag.closing ? qMax(0, hidden - 1) : hidden + 1;
        continue;
      }
      if (hidden > 0)
        continue;
      if (name == u"img") {
        for (const auto& [key, value] : tag.attributes)
          if (key.compare(QLatin1String("alt"), Qt::CaseInsensitive) == 0 && !value.isEmpty()) {
            out += Chip(value);
            content = true;
            break;
          }
      } else if (name == u"br") {
        out += lineBreak;
        content = true;
      } else if (!tag.closing && kBlocks.contains(name) && content && !out.endsWith(lineBreak)) {
        // A new paragraph starts a new line.
        out += lineBreak;
      }
      continue;
    }
    if (const qsizetype end = DeclarationEnd(html, p); end > p) {
      p = end;
      continue;
    }
    if (hidden == 0) {
      const QChar c = html.at(p);
      // Only "<" is rewritten. An "&" is copied as it stands, so the entities of the source remain
      // entities and are not escaped twice.
      out += c == QLatin1Char('<') ? QStringLiteral("&lt;") : QString(c);
      content = content || !c.isSpace();
    }
    ++p;
  }
  // Aligned as the chips of a formula the editor sets.
  return out.isEmpty() ? out : QStringLiteral("<span style=\"vertical-align: middle\">") + out + QStringLiteral("</span>");
}

QString ChipLabel(const QString& id)
{
  // Decoding comes first, because the splitter is given the symbol with its brackets and colons
  // restored.
  const qor::ir::SSymbolParts parts = qor::ir::splitChipSymbol(PercentDecode(id));
  QString label;
  if (!parts.document.isEmpty())
    label = parts.document + QStringLiteral(": ");
  // For document "A", kind "roi", roi "Box" and name "Mean" the label is "A: Box.Mean". A kind not
  // listed here adds nothing to the document prefix.
  if (parts.kind == u"roi")
    label += parts.roi + QLatin1Char('.') + parts.name;
  else if (parts.kind == u"meas" || parts.kind == u"objPar" || parts.kind == u"frameInfo")
    label += parts.name;
  return label;
}

} // namespace FunctionChips
