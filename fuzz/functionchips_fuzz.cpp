// Expression text through the chip code: chipify (every fourth reference
// taken as resolving, by a hash of its text), unchipify and the link repair.
//
// Besides "no crash, no undefined behaviour", each input checks
//  - unchipify(chipify(x)) is x with its references in canonical form,
//    except one line feed at the very start;
//  - the link repair is idempotent on its own output and on chip text;
//  - the chip label of every image id is computed within bounds;
//  - through the text document the formula editor keeps its rich text in
//    (HTML in, the document's HTML out), the link repair reaches a fixed
//    point: within three rounds the repair of what the document gives back
//    for a repaired text is that same repaired text;
//  - rich text from outside (a paste, a drop) comes out as text, line breaks
//    and chips only, every image a chip of the "function_chip" provider, and
//    reducing it again changes nothing.

#include "app/modules/FunctionChips.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/functions/SymbolReference.h"

#include <QGuiApplication>
#include <QHash>
#include <QTextDocument>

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
    // The platform's settings and font caches and the rest of the user's
    // folders lie in a folder of this run only.
    qor::fuzz::SealIntoRunFolder("functionchips");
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

// The input names files and addresses at will (a device, a pipe, a style
// sheet of endless zeros): the harness's document reads none of them, the
// editor's never gets such markup (pastes and drops are reduced first).
class CInertDocument : public QTextDocument
{
protected:
  QVariant loadResource(int, const QUrl&) override { return QVariant(QByteArray()); }
};

void CheckThroughDocument(const QString& html)
{
  CInertDocument document;
  QString written = HandleChange(document, html);
  // Each further round gives the document what the handler last wrote:
  // within a few rounds the repair of what the document gives back is the
  // text written (the document may re-serialise a repair once, as it drops
  // a link with an empty target; the editor's handler writes back once per
  // change whatever it gives back).
  bool fixed = false;
  for (int round = 0; round < 3 && !fixed; ++round) {
    const QString next = HandleChange(document, written);
    fixed = next == written;
    written = next;
  }
  Check(fixed);
}

void CheckPasted(const QString& html)
{
  const QString pasted = PastedRichText(html);
  for (qsizetype p = 0; p < pasted.size();) {
    SHtmlTag tag;
    if (pasted.at(p) == QLatin1Char('<')) {
      Check(ReadHtmlTag(pasted, p, tag));
      Check(tag.name == u"span" || tag.name == u"a" || tag.name == u"img" || tag.name == u"br");
      if (tag.name == u"img") {
        bool chip = false;
        for (const auto& [key, value] : tag.attributes)
          chip = chip || (key == u"src" && value.startsWith(QStringLiteral("image://function_chip/")));
        Check(chip);
      }
      continue;
    }
    ++p;
  }
  Check(PastedRichText(pasted) == pasted);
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
  CheckPasted(text);
  CheckPasted(chips);
  return 0;
}
