#pragma once

// Follows the text document of the function editor's formula so that a
// keystroke in a long formula costs what the edit costs, not what the whole
// text does.
//
// - Whether a change can have left a chip or a link to repair. The repair
//   reads the whole document as rich text, and on a long formula that
//   export (and the script string it makes) costs more than the keystroke
//   itself. A change whose characters and both neighbours are plain text,
//   no chip and no link, leaves a document the repair found in order still
//   in order: the repair only touches links and images. Until the watch has
//   seen the document it answers yes.
// - Each paragraph keeps its shaped glyphs from one layout to the next:
//   placing the caret after an edit and drawing the paragraph would
//   otherwise shape it once more each. Every layout starts afresh, so what
//   is drawn does not change.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

class FormulaDocumentWatch : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
  using QObject::QObject;

  QQuickItem* target() const { return m_target; }
  // A text edit or text area (its `textDocument`).
  void setTarget(QQuickItem* target);

  // Whether a change since the last call put or left a chip or a link at
  // the changed characters or next to them; clears the answer.
  Q_INVOKABLE bool takeLinksTouched();

Q_SIGNALS:
  void targetChanged();

private:
  void changed(int position, int removed, int added);
  void keepGlyphs(int from, int to);

  QPointer<QQuickItem> m_target;
  QPointer<QTextDocument> m_document;
  QMetaObject::Connection m_connection;
  bool m_touched = true;
};
