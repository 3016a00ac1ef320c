// Expression text through the chip code: chipify (every fourth reference
// taken as resolving, by a hash of its text), unchipify and the link repair.
//
// Besides "no crash, no undefined behaviour", each input checks
//  - unchipify(chipify(x)) is x with its references in canonical form,
//    except one line feed at the very start;
//  - the link repair is idempotent on its own output and on chip text;
//  - the chip label of every image id is computed within bounds.

#include "FuzzCheck.h"
#include "app/modules/FunctionChips.h"
#include "qorir/functions/SymbolReference.h"

#include <QHash>

using namespace FunctionChips;
using qor::fuzz::Check;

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
  return 0;
}
