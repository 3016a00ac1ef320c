/*
 * Grows a dialog window on request and undoes it in reverse order. An attached object only
 * forwards to the window's own resizer, which holds the stack of saved geometries and the marks
 * for user changes. Every push adds one entry, even when nothing had to change, so each needs its
 * own pop. The window's change signals feed watch, which tells the user's changes from the
 * resizer's own, and the pop reads those marks to decide what to restore.
 */
#include "qorui/dialogs/DialogWindowResizer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace {

// The window an object lives in: itself, an item's window, or the first one
// found up the object tree (a popup hangs below the item or window that
// declares it).
QQuickWindow* windowOf(QObject* object)
{
  for (QObject* o = object; o; o = o->parent()) {
    if (auto* window = qobject_cast<QQuickWindow*>(o))
      return window;
    if (auto* item = qobject_cast<QQuickItem*>(o)) {
      // An item outside any scene has no window yet, so the climb goes on through its parents.
      if (item->window())
        return item->window();
    }
  }
  return nullptr;
}

} // namespace

DialogWindowResizer::DialogWindowResizer(QQuickWindow* window) : QObject(window), m_window(window)
{
  connect(window, &QWindow::xChanged, this, [this](int x) { watch(m_movedByUser, x, &QRect::x); });
  connect(window, &QWindow::yChanged, this, [this](int y) { watch(m_movedByUser, y, &QRect::y); });
  connect(window, &QWindow::widthChanged, this, [this](int width) { watch(m_resizedByUser, width, &QRect::width); });
  connect(window, &QWindow::heightChanged, this,
          [this](int height) { watch(m_resizedByUser, height, &QRect::height); });
}

// The unused null argument only tells this constructor from the window's. m_window stays null,
// which is how target knows to forward.
DialogWindowResizer::DialogWindowResizer(QObject* attachee, std::nullptr_t) : QObject(attachee), m_attachee(attachee) {}

DialogWindowResizer* DialogWindowResizer::forWindow(QQuickWindow* window)
{
  if (!window)
    return nullptr;
  const auto children = window->findChildren<DialogWindowResizer*>(QString(), Qt::FindDirectChildrenOnly);
  for (DialogWindowResizer* child : children) {
    if (child->m_window == window)
      return child;
  }
  return new DialogWindowResizer(window);
}

DialogWindowResizer* DialogWindowResizer::qmlAttachedProperties(QObject* object)
{
  if (auto* window = qobject_cast<QQuickWindow*>(object))
    return forWindow(window);
  return new DialogWindowResizer(object, nullptr);
}

DialogWindowResizer* DialogWindowResizer::target() const
{
  if (m_window)
    return const_cast<DialogWindowResizer*>(this);
  return forWindow(windowOf(m_attachee));
}

void DialogWindowResizer::pushMinSize(const QSize& size)
{
  DialogWindowResizer* resizer = target();
  if (!resizer) {
    qWarning("DialogWindowResizer::pushMinSize: the item is in no window.");
    return;
  }
  if (resizer != this) {
    resizer->pushMinSize(size);
    return;
  }
  QQuickWindow* window = m_window;
  const QPoint p = window->position();
  const QSize s = window->size();
  // Changes made while no request was active do not count against restoring, so the marks start
  // afresh with the first one.
  if (m_saved.empty()) {
    m_movedByUser = false;
    m_resizedByUser = false;
  }
  if (s.width() >= size.width() && s.height() >= size.height()) {
    // The empty entry keeps pushes and pops paired; its pop restores nothing.
    m_saved.emplace_back(std::nullopt);
    return;
  }

  // Each side only grows: a 400 x 300 window asked for 300 x 500 becomes 400 x 500.
  const QSize n(std::max(size.width(), s.width()), std::max(size.height(), s.height()));
  QPoint q = p;
  bool move = false;
  if (QScreen* screen = window->screen()) {
    const QRect area = screen->availableGeometry();
    const QMargins margins = window->frameMargins();
    // Shifts the window left when its frame would pass the screen's right edge. With the edge at
    // 1919, a margin of 8 and a width of 600, x = 1500 would reach 2108, so x becomes 1311.
    if (p.x() + n.width() + margins.right() > area.right()) {
      q.setX(area.right() - margins.right() - n.width());
      move = true;
    }
    if (p.y() + n.height() + margins.bottom() > area.bottom()) {
      q.setY(area.bottom() - margins.bottom() - n.height());
      move = true;
    }
  }
  const QSize m0 = window->minimumSize();
  const QSize m1(std::max(m0.width(), size.width()), std::max(m0.height(), size.height()));

  // Covers change signals emitted during these calls; those that come later are recognised by
  // m_lastSetGeometry.
  m_adjusting = true;
  if (move)
    window->setPosition(q);
  window->resize(n);
  if (m1 != m0)
    window->setMinimumSize(m1);
  m_adjusting = false;
  m_lastSetGeometry = QRect(q, n);
  m_saved.emplace_back(SSaved{QRect(p, s), m0});
}

void DialogWindowResizer::popMinSize()
{
  DialogWindowResizer* resizer = target();
  if (!resizer)
    return;
  if (resizer != this) {
    resizer->popMinSize();
    return;
  }
  if (m_saved.empty())
    return;
  const std::optional<SSaved> entry = m_saved.back();
  m_saved.pop_back();
  if (entry) {
    QQuickWindow* window = m_window;
    m_adjusting = true;
    m_lastSetGeometry = entry->geometry;
    // The minimum goes back first, so the old size is not set while a larger minimum still stands.
    window->setMinimumSize(entry->minimumSize);
    if (!m_resizedByUser) {
      if (m_movedByUser)
        window->resize(entry->geometry.size());
      else
        window->setGeometry(entry->geometry);
    }
    m_adjusting = false;
  }
  if (m_saved.empty()) {
    m_movedByUser = false;
    m_resizedByUser = false;
  }
}

// The getter in part picks which side of the last set geometry to compare, so one function serves
// all four signals. After a width of 600 was set, a notice of 600 is ignored and one of 650 marks
// the window as resized.
void DialogWindowResizer::watch(bool& changedByUser, int value, int (QRect::*part)() const)
{
  // What this object set arrives later as a notice of its own.
  if (!m_adjusting && !(m_lastSetGeometry && ((*m_lastSetGeometry).*part)() == value))
    changedByUser = true;
}
