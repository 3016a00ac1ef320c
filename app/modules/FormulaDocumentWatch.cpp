#include "app/modules/FormulaDocumentWatch.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Whether a character in [from, to) carries a link or is an image.
bool LinkOrImageIn(const QTextDocument& document, int from, int to)
{
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() >= to)
        break;
      if (fragment.position() + fragment.length() <= from)
        continue;
      const QTextCharFormat format = fragment.charFormat();
      if (format.isAnchor() || !format.anchorHref().isEmpty() || format.isImageFormat())
        return true;
    }
  }
  return false;
}

} // namespace

void FormulaDocumentWatch::setTarget(QQuickItem* target)
{
  if (m_target == target)
    return;
  QObject::disconnect(m_connection);
  m_target = target;
  m_document = nullptr;
  if (m_target) {
    if (auto* text = qvariant_cast<QQuickTextDocument*>(m_target->property("textDocument")))
      m_document = text->textDocument();
  }
  if (m_document) {
    m_connection = connect(m_document, &QTextDocument::contentsChange, this, &FormulaDocumentWatch::changed);
    keepGlyphs(0, m_document->characterCount());
  }
  m_touched = true;
  Q_EMIT targetChanged();
}

bool FormulaDocumentWatch::takeLinksTouched()
{
  // Without a document every change may need the repair.
  const bool touched = m_touched || !m_document;
  m_touched = false;
  return touched;
}

void FormulaDocumentWatch::keepGlyphs(int from, int to)
{
  // The document lays a change out right after announcing it, so new
  // paragraphs keep theirs from their first layout on.
  for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    if (QTextLayout* layout = block.layout())
      layout->setCacheEnabled(true);
  }
}

void FormulaDocumentWatch::changed(int position, int removed, int added)
{
  Q_UNUSED(removed);
  if (!m_document)
    return;
  const int size = m_document->characterCount();
  const int first = std::clamp(position, 0, size);
  const int last = std::clamp(position + std::max(added, 0), first, size);
  keepGlyphs(first, last);
  if (m_touched)
    return;
  // The changed characters with one neighbour on each side: a deletion
  // that brings two chips together or text typed beside a chip counts.
  m_touched = LinkOrImageIn(*m_document, std::max(first - 1, 0), std::min(last + 1, size));
}
