#pragma once

// Lets a view ask its dialog window for a larger minimum size for a while
// and give the request back later. Requests nest as a stack: while one is
// active the window is at least that large and kept on its screen; when a
// request is withdrawn the window returns to the size and place it had
// before, unless the user moved or resized it meanwhile (a moved window
// keeps its place and gets its size back; a resized one keeps both).
//
// Views use it attached: DialogWindowResizer.pushMinSize(Qt.size(w, h)) and
// DialogWindowResizer.popMinSize() from anywhere inside the window. There is
// one resizer per window, a child of the window, made on first use; the
// object attached to an item finds its window only when called, since an
// item has none while it is being created.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQuickWindow;

class DialogWindowResizer : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DialogWindowResizer is used attached.")
  QML_ATTACHED(DialogWindowResizer)

public:
  // The window's resizer, made on first use.
  static DialogWindowResizer* forWindow(QQuickWindow* window);
  static DialogWindowResizer* qmlAttachedProperties(QObject* object);

  Q_INVOKABLE void pushMinSize(const QSize& size);
  // Withdraws the newest request; nothing without one.
  Q_INVOKABLE void popMinSize();

private:
  struct SSaved
  {
    QRect geometry;
    QSize minimumSize;
  };

  // A window's own resizer.
  explicit DialogWindowResizer(QQuickWindow* window);
  // The object attached to something inside a window, which hands the calls
  // on to that window's resizer.
  explicit DialogWindowResizer(QObject* attachee, std::nullptr_t);

  // Whom the calls go to: this resizer, or the one of the attachee's window.
  DialogWindowResizer* target() const;
  // Notes a change of the window's geometry that this object did not make.
  void watch(bool& changedByUser, int value, int (QRect::*part)() const);

  QPointer<QQuickWindow> m_window;
  QPointer<QObject> m_attachee;
  std::vector<std::optional<SSaved>> m_saved;
  bool m_movedByUser = false;
  bool m_resizedByUser = false;
  bool m_adjusting = false;
  std::optional<QRect> m_lastSetGeometry;
};
