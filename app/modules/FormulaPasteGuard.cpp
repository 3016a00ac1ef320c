/*
 * Filters the events of the target item and turns HTML from a paste, a middle click or a drop into
 * the pasted() signal. eventFilter() finds the source of the HTML, positionAt() asks the target
 * for the text position, and takeOver() reduces the HTML and emits. Returning true keeps the event
 * from the target; other events go on to it.
 */
#include "app/modules/FormulaPasteGuard.h"

#include "app/modules/FunctionChips.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

void FormulaPasteGuard::setTarget(QQuickItem* target)
{
  if (m_target == target)
    return;
  // Without this the old target would keep sending its events through the filter.
  if (m_target)
    m_target->removeEventFilter(this);
  m_target = target;
  if (m_target)
    m_target->installEventFilter(this);
  Q_EMIT targetChanged();
}

int FormulaPasteGuard::positionAt(const QPointF& point) const
{
  // Stays -1, the value for the caret, when there is no target or the call fails.
  int position = -1;
  if (m_target)
    QMetaObject::invokeMethod(m_target, "positionAt", Q_RETURN_ARG(int, position), Q_ARG(qreal, point.x()),
                              Q_ARG(qreal, point.y()));
  return position;
}

bool FormulaPasteGuard::takeOver(const QMimeData* mime, int position)
{
  if (!mime || !mime->hasHtml())
    return false;
  Q_EMIT pasted(FunctionChips::PastedRichText(mime->html()), position);
  return true;
}

bool FormulaPasteGuard::eventFilter(QObject* watched, QEvent* event)
{
  // The first test also covers a null target, so the property reads have an item.
  if (watched != m_target || !m_target->property("enabled").toBool() || m_target->property("readOnly").toBool())
    return QObject::eventFilter(watched, event);
  QClipboard* clipboard = QGuiApplication::clipboard();
  switch (event->type()) {
  case QEvent::KeyPress:
    if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
        takeOver(clipboard->mimeData(QClipboard::Clipboard), -1)) {
      event->accept();
      return true;
    }
    break;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease: {
    // The middle button pastes the selection where it is released.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
      break;
    const QMimeData* selection = clipboard->mimeData(QClipboard::Selection);
    if (!selection || !selection->hasHtml())
      break;
    if (event->type() == QEvent::MouseButtonRelease)
      takeOver(selection, positionAt(mouse->position()));
    // The press is swallowed as well, but only the release pastes, at its own position.
    event->accept();
    return true;
  }
  case QEvent::Drop: {
    auto* drop = static_cast<QDropEvent*>(event);
    if (takeOver(drop->mimeData(), positionAt(drop->position()))) {
      // Reports a copy to the drag source, so that one offering a move does not remove its text.
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The text area's drop caret goes as after any drop.
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(m_target, &leave);
      return true;
    }
    break;
  }
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
