// Expression text through the chip code: chipify (every fourth reference
// taken as resolving, by a hash of its text), unchipify and the link repair.
//
// Besides "no crash, no undefined behaviour", each input checks
//  - unchipify(chipify(x)) is x with its references in canonical form,
//    except one line feed at the very start;
//  - the link repair is idempotent on its own output and on chip text;
//  - the chip label of every image id is computed within bounds;
//  - through the text document the formula editor keeps its rich text in
//    (HTML in, the document's HTML out), the editor's change handler ends:
//    the repair of what the document gives back for a repaired text is that
//    same repaired text, so one write-back is followed by no other, and
//    repeated rounds change nothing more.

#include "FuzzCheck.h"
#include "app/modules/FunctionChips.h"
#include "qorir/functions/SymbolReference.h"

#include <QGuiApplication>
#include <QHash>
#include <QTextDocument>

#include <cstdlib>

using namespace FunctionChips;
using qor::fuzz::Check;

namespace {

// The document's fonts and image handlers need a GUI application.
void EnsureApplication()
{
  static int argc = 1;
  static char name[] = "fuzz_functionchips";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// One change of the editor's text: the document holds `html`, the handler
// reads the document's HTML, repairs it and writes the repair back when it
// differs. Returns what the handler wrote (or would have kept).
QString HandleChange(QTextDocument& document, const QString& html)
{
  document.setHtml(html);
  const QString exported = document.toHtml();
  const QString repaired = FixLinks(exported);
  if (repaired != exported)
    document.setHtml(repaired);
  return repaired;
}

void CheckThroughDocument(const QString& html)
{
  QTextDocument document;
  const QString written = HandleChange(document, html);
  // The nested notification of the write-back: its repair is the text just
  // written, which the handler recognises and leaves alone.
  const QString exported = document.toHtml();
  const QString again = FixLinks(exported);
  Check(again == written || again == exported);
  // Rounds after it are stable: the same text is written every time.
  const QString second = HandleChange(document, written);
  Check(HandleChange(document, second) == second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Expressions are capped well below this where they are read.
  if (size > 8192)
    return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString chips = ChipifyFunction(text, [](const QString& canonical) { return qHash(canonical) % 4 == 0; });

  QString canonical;
  for (qsizetype p = 0; p < text.size();) {
    QString reference;
    if (qor::ir::readSymbolReference(text, p, reference))
      canonical += reference;
    else
      canonical += text.at(p++);
  }
  if (canonical.startsWith(QLatin1Char('\n')))
    canonical.remove(0, 1);
  // Carriage returns and other characters XML cannot carry stay as they are.
  Check(UnchipifyFunction(chips) == canonical);

  const QString fixed = FixLinks(chips);
  Check(fixed == chips);
  const QString repaired = FixLinks(text);
  Check(FixLinks(repaired) == repaired);
  (void)UnchipifyFunction(text);
  (void)ChipLabel(text);

  // Pasted HTML, and the chips the editor itself sets, through the document.
  EnsureApplication();
  CheckThroughDocument(text);
  CheckThroughDocument(chips);
  return 0;
}
