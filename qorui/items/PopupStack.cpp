#include "qorui/items/PopupStack.h"

#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <algorithm>

namespace qor::ui {

namespace {

// A popup's item sits in its window's overlay while the popup shows; the
// popup is the item's owner. The class names are the toolkit's own: the
// types are not public.
const char* const kOverlayClass = "QQuickOverlay";
const char* const kPopupItemClass = "QQuickPopupItem";
const char* const kPopupClass = "QQuickPopup";
const char* const kDialogClass = "QQuickDialog";
const char* const kToolTipClass = "QQuickToolTip";

QQuickItem* OverlayOf(const QQuickItem* item)
{
  if (!item)
    return nullptr;
  if (item->inherits(kOverlayClass))
    return const_cast<QQuickItem*>(item);
  const QQuickWindow* window = item->window();
  if (!window || !window->contentItem())
    return nullptr;
  const QList<QQuickItem*> children = window->contentItem()->childItems();
  const auto overlay = std::find_if(children.begin(), children.end(),
                                    [](const QQuickItem* child) { return child->inherits(kOverlayClass); });
  return overlay == children.end() ? nullptr : *overlay;
}

int CloseOnEscapeFlag(const QObject* popup)
{
  const QMetaObject* meta = popup->metaObject();
  for (const char* name : {"ClosePolicy", "ClosePolicyFlag"}) {
    const int index = meta->indexOfEnumerator(name);
    if (index >= 0) {
      bool ok = false;
      const int value = meta->enumerator(index).keyToValue("CloseOnEscape", &ok);
      if (ok)
        return value;
    }
  }
  return 0;
}

bool ClosesOnEscape(const QObject* popup)
{
  const int flag = CloseOnEscapeFlag(popup);
  return flag != 0 && (popup->property("closePolicy").toInt() & flag) != 0;
}

// Still shown while its exit transition runs.
bool IsClosing(const QObject* popup)
{
  const auto* exit = popup->property("exit").value<QObject*>();
  return exit && exit->property("running").toBool();
}

} // namespace

QList<QObject*> PopupStack::OpenPopups(const QQuickItem* item)
{
  QList<QObject*> popups;
  const QQuickItem* overlay = OverlayOf(item);
  if (!overlay)
    return popups;
  // The overlay draws its children by z, those of equal z in child order;
  // a popup's item joins the end each time the popup opens.
  QList<QQuickItem*> children = overlay->childItems();
  std::stable_sort(children.begin(), children.end(),
                   [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
  for (auto child = children.crbegin(); child != children.crend(); ++child) {
    QObject* popup = (*child)->parent();
    if ((*child)->isVisible() && (*child)->inherits(kPopupItemClass) && popup && popup->inherits(kPopupClass))
      popups.append(popup);
  }
  return popups;
}

QObject* PopupStack::EscapeTarget(const QQuickItem* item)
{
  return FindEscapeStop(item).popup;
}

bool PopupStack::TakeEscape(const QQuickItem* item)
{
  const EscapeStop stop = FindEscapeStop(item);
  if (stop.popup)
    QMetaObject::invokeMethod(stop.popup, stop.popup->inherits(kDialogClass) ? "reject" : "close");
  return stop.popup || stop.held;
}

PopupStack::EscapeStop PopupStack::FindEscapeStop(const QQuickItem* item)
{
  for (QObject* popup : OpenPopups(item)) {
    if (popup->inherits(kToolTipClass) || IsClosing(popup))
      continue;
    if (ClosesOnEscape(popup))
      return {popup, false};
    if (popup->property("modal").toBool())
      return {nullptr, true};
  }
  return {};
}

} // namespace qor::ui
