#pragma once

// The popups open in a window, in the order the window stacks them, and the
// one the Escape key closes there.
//
// A popup's own Escape handling reaches only a popup that holds the keyboard
// focus, and a window that keeps Escape as a shortcut (to cancel its own
// modes) takes the key before any popup sees it. So the window asks
// takeEscape() first and does its own action only when no popup took the
// key: every popup then closes by its close policy alone, the topmost first,
// whether it has the focus or not.

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace qor::ui {

class PopupStack : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  explicit PopupStack(QObject* parent = nullptr) : QObject(parent) {}

  // The open popups of the window that shows `item` (or whose overlay `item`
  // is), topmost first: by z, and at equal z the one opened later above, as
  // the window draws them. A popup still fading out counts until it has
  // gone. Empty when the item is in no window.
  static QList<QObject*> OpenPopups(const QQuickItem* item);

  // The popup Escape closes in that window, or null: the topmost open popup
  // whose close policy holds CloseOnEscape. Tooltips and popups already
  // closing are passed over, and so are the popups that Escape does not
  // close, unless such a popup is modal: nothing below it can be reached, so
  // nothing below it closes.
  static QObject* EscapeTarget(const QQuickItem* item);

  // Escape in that window: closes the escape target, a dialog by rejecting
  // it. True when a popup took the key: one closed, or a modal popup that
  // Escape does not close holds it.
  static bool TakeEscape(const QQuickItem* item);

  Q_INVOKABLE QList<QObject*> openPopups(QQuickItem* item) const { return OpenPopups(item); }
  Q_INVOKABLE QObject* escapeTarget(QQuickItem* item) const { return EscapeTarget(item); }
  Q_INVOKABLE bool takeEscape(QQuickItem* item) const { return TakeEscape(item); }

private:
  // Where the walk down from the top stops: the popup Escape closes, or
  // none, held by a modal popup that Escape does not close.
  struct EscapeStop {
    QObject* popup = nullptr;
    bool held = false;
  };
  static EscapeStop FindEscapeStop(const QQuickItem* item);
};

} // namespace qor::ui
