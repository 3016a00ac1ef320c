// The symbol-reference syntax the function compiler and the editor's chips
// share: canonical texts, and where the chip's split of its label differs
// from the expression's split.

#include "qorir/functions/SymbolReference.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::ir;

// On success readSymbolReference writes the canonical text and moves the position just past the
// reference. On failure it returns false and changes neither argument. Each accepted row is then
// read a second time from its own canonical text.
TEST(SymbolReferenceTest, ReadsOneReferenceInCanonicalForm)
{
  struct SCase
  {
    const char16_t* text;
    qsizetype start;
    const char16_t* canonical; // null: no reference there
    // Counts in the input text, not in the canonical one: meas[f1] ends at 8, although its
    // canonical form with the added quotes has 10 characters.
    qsizetype end;
  };
  // Single quotes do not delimit a name: they stay part of it and come out escaped. An escaped
  // double quote is kept, while the unknown escape \q vanishes with its letter, so x\q becomes x.
  // The refused rows show that a space before the bracket, a capital M, empty brackets, a bare
  // document and a missing parameter name each give no reference.
  const SCase cases[] = {
      {u"meas[f1] + 1", 0, u"meas[\"f1\"]", 8},
      {u"1+doc['IR 1'].objPar.emiss*2", 2, u"doc[\"\\'IR 1\\'\"].objPar.emiss", 26},
      {u"doc[\"a\\\"b\"].roi[\"x\\q\"].max", 0, u"doc[\"a\\\"b\"].roi[\"x\"].max", 26},
      {u"doc[A].frameInfo[Frame rate]", 0, u"doc[\"A\"].frameInfo[\"Frame rate\"]", 28},
      {u"meas [f1]", 0, nullptr, 0},
      {u"doc[A]", 0, nullptr, 0},
      {u"doc[A].objPar.", 0, nullptr, 0},
      {u"Meas[f1]", 0, nullptr, 0},
      {u"meas[]", 0, nullptr, 0},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    qsizetype position = c.start;
    QString canonical = QStringLiteral("unchanged");
    const bool read = readSymbolReference(text, position, canonical);
    ASSERT_EQ(read, c.canonical != nullptr) << text.toStdString();
    if (!read) {
      EXPECT_EQ(position, c.start);
      EXPECT_EQ(canonical, QStringLiteral("unchanged"));
      continue;
    }
    EXPECT_EQ(canonical, QString::fromUtf16(c.canonical)) << text.toStdString();
    EXPECT_EQ(position, c.end) << text.toStdString();
    // The canonical text reads back as itself.
    qsizetype again = 0;
    QString twice;
    ASSERT_TRUE(readSymbolReference(canonical, again, twice));
    EXPECT_EQ(twice, canonical);
  }
}

TEST(SymbolReferenceTest, ChipLabelsKeepObjectParameterLabelsWholeAndTheDocumentOfAPartialReference)
{
  struct SCase
  {
    const char16_t* text;
    const char16_t* document;
    const char16_t* kind;
    const char16_t* roi;
    const char16_t* name;
  };
  // An object parameter runs to the end of the label, spaces included, but a ROI value stops at
  // its first space, so Standard Deviation gives Standard. A document with an unfinished rest
  // yields the document alone: even Bx1 is dropped when no value follows it. Without a document,
  // objPar gives nothing.
  const SCase cases[] = {
      {u"doc[\"IR 1\"].objPar.Ext Optics Temperature", u"IR 1", u"objPar", u"", u"Ext Optics Temperature"},
      {u"doc[\"IR 1\"].roi[\"Bx1\"].Standard Deviation", u"IR 1", u"roi", u"Bx1", u"Standard"},
      {u"meas[\"f\"]", u"", u"meas", u"", u"f"},
      {u"doc[\"IR 1\"].", u"IR 1", u"", u"", u""},
      {u"doc[\"IR 1\"].roi[\"Bx1\"]", u"IR 1", u"", u"", u""},
      {u"objPar.emiss", u"", u"", u"", u""},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const SSymbolParts parts = splitChipSymbol(text);
    EXPECT_EQ(parts.document, QString::fromUtf16(c.document)) << text.toStdString();
    EXPECT_EQ(parts.kind, QString::fromUtf16(c.kind)) << text.toStdString();
    EXPECT_EQ(parts.roi, QString::fromUtf16(c.roi)) << text.toStdString();
    EXPECT_EQ(parts.name, QString::fromUtf16(c.name)) << text.toStdString();
  }
  // An expression's object parameter is a word: the same label splits there
  // to its first word, and a partial reference gives nothing.
  SSymbolParts parts;
  ASSERT_TRUE(splitSymbol(QStringLiteral("doc[\"IR 1\"].objPar.Ext Optics"), parts));
  EXPECT_EQ(parts.name, QStringLiteral("Ext"));
  parts = SSymbolParts();
  // A marker value: it must survive the failed split below, which shows that a refused text does
  // not clear what the caller already had.
  parts.document = QStringLiteral("kept");
  EXPECT_FALSE(splitSymbol(QStringLiteral("doc[\"IR 1\"]."), parts));
  EXPECT_EQ(parts.document, QStringLiteral("kept"));
}

} // namespace
