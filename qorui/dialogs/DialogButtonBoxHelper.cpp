/*
 * Finds signals by name through the meta-object and cuts their connections, for a button box or a
 * dialog's footer. Setting a box cuts once; connections made later stay until
 * disconnectDefaultSignals is called again.
 */
#include "qorui/dialogs/DialogButtonBoxHelper.h"

#include <QMetaMethod>

void DialogButtonBoxHelper::setButtonBox(QObject* box)
{
  if (m_buttonBox == box)
    return;
  m_buttonBox = box;
  if (box)
    disconnectDefaultSignals();
  Q_EMIT buttonBoxChanged();
}

void DialogButtonBoxHelper::disconnectDefaultSignals()
{
  if (!m_buttonBox)
    return;
  disconnectSignalReceivers(m_buttonBox, "accepted");
  disconnectSignalReceivers(m_buttonBox, "rejected");
}

bool disconnectSignalReceivers(QObject* sender, const char* signalName)
{
  if (!sender)
    return false;
  bool found = false;
  const QMetaObject* meta = sender->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    // Only the name is compared, so all overloads match, inherited ones included.
    if (method.methodType() == QMetaMethod::Signal && method.name() == signalName) {
      // The null receiver and empty method act as wildcards.
      QObject::disconnect(sender, method, nullptr, QMetaMethod());
      found = true;
    }
  }
  return found;
}

void disconnectDialogFooterSignals(QObject* dialog)
{
  if (!dialog)
    return;
  // A missing property converts to null as well.
  QObject* footer = dialog->property("footer").value<QObject*>();
  if (!footer)
    return;
  disconnectSignalReceivers(footer, "clicked");
  disconnectSignalReceivers(footer, "accepted");
  disconnectSignalReceivers(footer, "rejected");
}
