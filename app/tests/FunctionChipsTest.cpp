// Measurement-function expressions as chip rich text and back: chips only
// for references that resolve, canonical keys, the editor's own export read
// back, links repaired idempotently, and the chip images' sizes.

#include "app/modules/FunctionChips.h"
#include "app/modules/FunctionChipImageProvider.h"
#include "qorir/functions/SymbolReference.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTextDocument>

namespace {

using namespace FunctionChips;

const QSet<QString> kKnown = {
    QStringLiteral("meas[\"f1\"]"),
    QStringLiteral("doc[\"IR 1\"].objPar.emiss"),
    QStringLiteral("doc[\"IR 1\"].roi[\"Bx1\"].mean"),
    QStringLiteral("doc[\"IR 1\"].frameInfo[\"Time\"]"),
};

QString Chipify(const QString& expression)
{
  return ChipifyFunction(expression, [](const QString& canonical) { return kKnown.contains(canonical); });
}

QString Span(const QString& inside)
{
  return QStringLiteral("<span style=\"vertical-align: middle\">") + inside + QStringLiteral("</span>");
}

TEST(FunctionChipsTest, ChipifyChipsResolvedReferencesAndWritesTheRestCanonically)
{
  const struct
  {
    QString expression;
    QString expected;
  } cases[] = {
      {QStringLiteral("1 < 2 & \"a\"\n'b'"), Span(QStringLiteral("1 &lt; 2 &amp; &quot;a&quot;<br/>&apos;b&apos;"))},
      {QStringLiteral("meas[f1]*2"),
       Span(QStringLiteral("<a href=\"meas[&quot;f1&quot;]\"><img src=\"image://function_chip/meas%5B&quot;f1&quot;%5D\" "
                           "alt=\"meas[&quot;f1&quot;]\" /></a>*2"))},
      // Unresolved: plain, but canonical (single quotes are key text).
      {QStringLiteral("meas['g']"), Span(QStringLiteral("meas[&quot;\\&apos;g\\&apos;&quot;]"))},
      {QStringLiteral("doc[x].roi[\"a\\\"b\"].max"),
       Span(QStringLiteral("doc[&quot;x&quot;].roi[&quot;a\\&quot;b&quot;].max"))},
      // The label replaces the base name in the image text only.
      {QStringLiteral("doc[\"IR 1\"].objPar.emiss"),
       Span(QStringLiteral("<a href=\"doc[&quot;IR 1&quot;].objPar.emiss\"><img src=\"image://function_chip/"
                           "doc%5B&quot;IR 1&quot;%5D.objPar.Emissivity\" alt=\"doc[&quot;IR 1&quot;].objPar.emiss\" "
                           "/></a>"))},
      // A reference inside a longer word is still one.
      {QStringLiteral("xmeas[f1]"),
       Span(QStringLiteral("x<a href=\"meas[&quot;f1&quot;]\"><img src=\"image://function_chip/meas%5B&quot;f1&quot;"
                           "%5D\" alt=\"meas[&quot;f1&quot;]\" /></a>"))},
      // No references: blanks before "[", no member, an empty key, an
      // unknown escape dropped with its backslash.
      {QStringLiteral("meas [f1]"), Span(QStringLiteral("meas [f1]"))},
      {QStringLiteral("doc[a]"), Span(QStringLiteral("doc[a]"))},
      {QStringLiteral("meas[]+meas[\"\"]"), Span(QStringLiteral("meas[]+meas[&quot;&quot;]"))},
      {QStringLiteral("meas[\"g\\x2\"]"), Span(QStringLiteral("meas[&quot;g2&quot;]"))},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Chipify(c.expression), c.expected) << c.expression.toStdString();
}

const QString kCorpus[] = {
    QStringLiteral("meas[f1] + doc['IR 1'].objPar.emiss * 2"),
    QStringLiteral("doc[\"IR 1\"].roi[Bx1].mean - doc[\"IR 1\"].frameInfo[Time]"),
    QStringLiteral("a & b < c > d \"q\" 'r'\nnext line & more"),
    QStringLiteral("meas[\"x\\\\y\"] / meas[unknown]"),
    QStringLiteral("&amp; stays & too"),
};

// The expression with every reference in canonical form.
QString Canonical(const QString& expression)
{
  QString out;
  for (qsizetype p = 0; p < expression.size();) {
    QString canonical;
    if (qor::ir::readSymbolReference(expression, p, canonical))
      out += canonical;
    else
      out += expression.at(p++);
  }
  return out;
}

TEST(FunctionChipsTest, UnchipifyGivesTheCanonicalExpressionBackAlsoFromTheEditorsExport)
{
  for (const QString& expression : kCorpus) {
    const QString chips = Chipify(expression);
    EXPECT_EQ(UnchipifyFunction(chips), Canonical(expression)) << expression.toStdString();
    // What the editor holds: the chips in a whole exported document.
    QTextDocument document;
    document.setHtml(chips);
    EXPECT_EQ(UnchipifyFunction(document.toHtml()), Canonical(expression)) << document.toHtml().toStdString();
  }
  // A lone "&" and an unknown entity: kept, and dropped.
  EXPECT_EQ(UnchipifyFunction(QStringLiteral("a & b &bogus; &nbsp;c")), QStringLiteral("a & b   c"));
  EXPECT_EQ(UnchipifyFunction(QStringLiteral("\nx")), QStringLiteral("x"));
}

TEST(FunctionChipsTest, FixLinksPutsEveryChipInItsOwnLinkAndIsIdempotent)
{
  for (const QString& expression : kCorpus) {
    const QString chips = Chipify(expression);
    EXPECT_EQ(FixLinks(chips), chips) << expression.toStdString();
  }
  // The editor moved text into a link, split a link and styled a chip.
  const QString edited = QStringLiteral(
      "<p><a href=\"meas[&quot;f1&quot;]\">typed <b>bold</b><img src=\"x\" alt=\"meas[&quot;f1&quot;]\" "
      "style=\"width: 20px\"></a> and <img alt=\"doc[&quot;IR 1&quot;].objPar.emiss\"/></p>");
  const QString fixed = FixLinks(edited);
  EXPECT_EQ(fixed, QStringLiteral("<p>typed bold<a href=\"meas[&quot;f1&quot;]\"><img src=\"image://function_chip/"
                                  "meas%5B&quot;f1&quot;%5D\" alt=\"meas[&quot;f1&quot;]\" style=\"width: 20px\" "
                                  "/></a> and <a href=\"doc[&quot;IR 1&quot;].objPar.emiss\"><img src=\"image://"
                                  "function_chip/doc%5B&quot;IR 1&quot;%5D.objPar.Emissivity\" alt=\"doc[&quot;IR "
                                  "1&quot;].objPar.emiss\" /></a></p>"));
  EXPECT_EQ(FixLinks(fixed), fixed);
}

// The editor's text is a whole document: its document type and a pasted
// fragment's comments are markup, not text. A document without chips needs
// no repair, and for any document the repair of what the document gives
// back for a repair is that repair again, so the editor writes back once.
TEST(FunctionChipsTest, FixLinksThroughTheEditorsDocumentWritesBackAtMostOnce)
{
  const QString chip = Chipify(QStringLiteral("meas[\"f1\"]"));
  const struct
  {
    const char* name;
    QString html;
    bool needsRepair;
  } cases[] = {
      {"plain text", QStringLiteral("1 + 2 &lt; 3"), false},
      {"chips", Chipify(QStringLiteral("meas[\"f1\"] * doc[\"IR 1\"].objPar.emiss")), false},
      {"equal chips side by side", chip + chip, false},
      {"text typed into a link", QStringLiteral("<a href=\"meas[&quot;f1&quot;]\"><img alt=\"meas[&quot;f1&quot;]\">x</a>"),
       true},
      {"pasted fragment", QStringLiteral("<html><body><!--StartFragment--><p>a<img src=\"http://example.invalid/i.png\" "
                                         "alt=\"1\"></p><!--EndFragment--></body></html>"),
       true},
  };
  for (const auto& c : cases) {
    QTextDocument document;
    document.setHtml(c.html);
    const QString exported = document.toHtml();
    const QString repaired = FixLinks(exported);
    EXPECT_EQ(repaired != exported, c.needsRepair) << c.name << ": " << repaired.toStdString();
    EXPECT_TRUE(repaired.startsWith(QStringLiteral("<!DOCTYPE"))) << c.name;
    document.setHtml(repaired);
    const QString again = FixLinks(document.toHtml());
    EXPECT_TRUE(again == repaired || again == document.toHtml()) << c.name << ": " << again.toStdString();
    EXPECT_EQ(document.toPlainText().indexOf(QStringLiteral("DOCTYPE")), -1) << c.name;
  }
  EXPECT_EQ(FixLinks(QStringLiteral("<!-- <a href=\"x\"> -->y")), QStringLiteral("<!-- <a href=\"x\"> -->y"));
  EXPECT_EQ(FixLinks(QStringLiteral("<!unended")), QStringLiteral("&lt;!unended"));
}

// Rich text from outside keeps its text, line breaks and chips, and loses
// every tag that could name something to read.
TEST(FunctionChipsTest, PastedRichTextKeepsTextBreaksAndChipsOnly)
{
  const QString chip = FixLinks(QStringLiteral("<img alt=\"meas[&quot;f1&quot;]\">"));
  const struct
  {
    const char* name;
    QString html;
    QString expected;
  } cases[] = {
      {"plain text with entities", QStringLiteral("1 &lt; 2 &amp;&amp; x"), QStringLiteral("1 &lt; 2 &amp;&amp; x")},
      {"an image by its alternative text",
       QStringLiteral("a<IMG SRC=\"file:///dev/zero\" ALT=\"meas[&quot;f1&quot;]\" style=\"width: 90000px\">b"),
       QStringLiteral("a") + chip + QStringLiteral("b")},
      {"an image without one", QStringLiteral("a<img src=\"http://example.invalid/i.png\">b"), QStringLiteral("ab")},
      {"the editor's own chips", Chipify(QStringLiteral("meas[\"f1\"]+meas[\"f1\"]")),
       chip + QStringLiteral("+") + chip},
      {"style sheets, backgrounds and links",
       QStringLiteral("<html><head><title>t</title><link rel=\"stylesheet\" href=\"file:///dev/zero\"><style>p{background:"
                      "url(file:///dev/zero)}</style></head><body background=\"file:///dev/zero\"><!--StartFragment-->"
                      "<a href=\"http://example.invalid\"><span style=\"background-image: url(file:///dev/zero)\">x</span>"
                      "</a><table background=\"file:///dev/zero\"><tr><td>y</td></tr></table><!--EndFragment--></body>"
                      "</html>"),
       QStringLiteral("x<br/>y")},
      {"paragraphs and breaks", QStringLiteral("<body>\n<p>1</p>\n<p>2<br>3</p><div>4</div>"),
       QStringLiteral("\n1\n<br/>2<br/>3<br/>4")},
      {"a stray \"<\"", QStringLiteral("1 < 2"), QStringLiteral("1 &lt; 2")},
      {"an unended script", QStringLiteral("1<script>alert(1)"), QStringLiteral("1")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PastedRichText(c.html), c.expected.isEmpty() ? c.expected : Span(c.expected)) << c.name;
  EXPECT_EQ(PastedRichText(QStringLiteral("<style>x</style>")), QString());
}

TEST(FunctionChipsTest, ChipLabelsAndImageSizes)
{
  const struct
  {
    QString id;
    QString label;
  } labels[] = {
      {QStringLiteral("meas%5B%22f1%22%5D"), QStringLiteral("f1")},
      {QStringLiteral("doc%5B%22IR 1%22%5D.objPar.Ext Optics Temperature"),
       QStringLiteral("IR 1: Ext Optics Temperature")},
      {QStringLiteral("doc%5B%22IR%22%5D.roi%5B%22Bx1%22%5D.Standard Deviation"), QStringLiteral("IR: Bx1.Standard")},
      {QStringLiteral("doc%5B%22IR%22%5D.frameInfo%5B%22Time%22%5D"), QStringLiteral("IR: Time")},
      // The document key shows even where the rest does not parse.
      {QStringLiteral("doc%5B%22IR%22%5D.nothing"), QStringLiteral("IR: ")},
      // Incomplete escapes go, with what they examined.
      {QStringLiteral("meas%5B%22f%2"), QString()},
      {QStringLiteral("meas[f%"), QString()},
  };
  for (const auto& c : labels)
    EXPECT_EQ(ChipLabel(c.id), c.label) << c.id.toStdString();
  EXPECT_EQ(PercentDecode(QStringLiteral("a%4")), QStringLiteral("a"));
  EXPECT_EQ(PercentDecode(QStringLiteral("a%zzb%41")), QStringLiteral("azbA"));

  FunctionChipImageProvider provider;
  QSize size;
  QImage chip = provider.requestImage(QString(), &size, QSize());
  EXPECT_EQ(chip.width(), 24);
  EXPECT_GE(chip.height(), 20);
  EXPECT_EQ(size, chip.size());
  EXPECT_EQ(chip.format(), QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(chip.pixel(0, chip.height() - 1)), 0) << "the bottom two rows stay clear";
  EXPECT_GT(qAlpha(chip.pixel(chip.width() / 2, chip.height() / 2)), 0);
  const QImage wide = provider.requestImage(QStringLiteral("meas%5B%22") + QString(5000, QLatin1Char('w')) +
                                                QStringLiteral("%22%5D"),
                                            nullptr, QSize(100000, 100000));
  EXPECT_LE(wide.width(), FunctionChipImageProvider::kMaxWidth);
  EXPECT_LE(wide.height(), 256);
  const QImage named = provider.requestImage(QStringLiteral("meas%5B%22f1%22%5D"), nullptr, QSize(60, 30));
  EXPECT_EQ(named.size(), QSize(60, 30));
}

} // namespace
