#pragma once

// Rich text that reaches the function editor's formula from outside: the
// clipboard (the paste keys, the middle button's selection) and drops. The
// formula's text document reads the files its images, style sheets and
// backgrounds name as soon as it lays the text out, before any change
// handler could replace them, and a file can be a pipe or a device that
// blocks the interface thread. The guard takes such input away from the
// text area before it sees it and hands it over reduced to text, line
// breaks and chips (FunctionChips::PastedRichText), which the view inserts
// where the paste or drop was. Plain text is left to the text area.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QMimeData;

class FormulaPasteGuard : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
  using QObject::QObject;

  QQuickItem* target() const { return m_target; }
  void setTarget(QQuickItem* target);

Q_SIGNALS:
  void targetChanged();
  // The reduced rich text; `position` is where it goes in the text (the
  // point of a drop or a middle click), -1 for the caret (the paste keys).
  void pasted(const QString& richText, int position);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool takeOver(const QMimeData* mime, int position);
  int positionAt(const QPointF& point) const;

  QPointer<QQuickItem> m_target;
};
