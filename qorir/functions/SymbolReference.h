#pragma once

// The symbol references of measurement-function expressions, read and
// written in one place for the function compiler and the function editor's
// chips:
//
//   meas[key]                      a measurement function
//   doc[key].objPar.letters        an object parameter of a document
//   doc[key].frameInfo[key]        a frame-information value of a document
//   doc[key].roi[key].letters      an ROI statistic of a document
//
// The kind words are compared exactly, and no whitespace stands anywhere in
// a reference; letters are a non-empty run of characters QChar::isLetter
// accepts. A key (selector) is read by readSelector and written by
// quoteSelector, so quoteSelector's text always reads back as the name.
// (The expression parser only finds where a reference ends, with rules of
// its own, and keeps its text as written.)

#include <QString>
#include <QStringView>

namespace qor::ir {

// The parts of one symbol reference: the document selector (empty for
// "meas"), the kind word ("meas", "objPar", "frameInfo" or "roi"), the ROI
// selector (kind "roi" only) and the name (the function name, the parameter
// word, the frame-information key or the statistic word).
struct SSymbolParts
{
  QString document;
  QString kind;
  QString roi;
  QString name;
};

// Splits a whole reference (characters after its last part are not
// examined); false, leaving `parts` as it was, for anything else,
// references without "doc" and whitespace anywhere included.
bool splitSymbol(const QString& text, SSymbolParts& parts);

// Reads one reference at the position: true with its canonical text (every
// selector written by quoteSelector) and the position just after it; false,
// position unchanged, for none.
bool readSymbolReference(QStringView text, qsizetype& position, QString& canonical);

// Splits the text a function chip's image shows, whose names may be labels
// of several words: as splitSymbol, except that an object parameter's name
// is read as a selector (to the next "]" or the end of the text, blanks
// included), and that the document selector is kept as soon as it is read,
// even when the rest does not parse; the kind is set only for a whole
// reference.
SSymbolParts splitChipSymbol(const QString& text);

// Reads one selector text starting at `position` (just after its "["): a
// quoted text, whose backslash escapes \t \n \r \" \' \\ are decoded and any
// other backslash pair is dropped, or a bare text up to the first "]" (not
// consumed). An empty result, or the end inside the quotes, fails and leaves
// the position as it was.
bool readSelector(QStringView text, qsizetype& position, QString& selector);

// The name as a quoted selector: double quotes around it, a backslash before
// each backslash, double quote and apostrophe, and CR, LF and TAB written as
// \r, \n and \t.
QString quoteSelector(const QString& name);

} // namespace qor::ir
