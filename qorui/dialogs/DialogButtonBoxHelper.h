#pragma once

// Keeps a dialog's button box from closing the dialog on its own: every
// connection of the box's accepted and rejected signals is cut, whoever made
// it, so that the view decides what each button does.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class DialogButtonBoxHelper : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* buttonBox READ buttonBox WRITE setButtonBox NOTIFY buttonBoxChanged)

public:
  explicit DialogButtonBoxHelper(QObject* parent = nullptr) : QObject(parent) {}

  QObject* buttonBox() const { return m_buttonBox; }
  // A new box loses its connections at once.
  void setButtonBox(QObject* box);

  // Cuts the connections made since the box was set.
  Q_INVOKABLE void disconnectDefaultSignals();

Q_SIGNALS:
  void buttonBoxChanged();

private:
  QPointer<QObject> m_buttonBox;
};

// Cuts every connection of each signal of that name, whatever its arguments
// (a button box's clicked carries the button). Returns whether the object
// has such a signal.
bool disconnectSignalReceivers(QObject* sender, const char* signalName);

// For dialogs that carry their buttons in a footer: cuts every connection of
// the footer's clicked, accepted and rejected signals. Nothing happens when
// the dialog has no footer object.
void disconnectDialogFooterSignals(QObject* dialog);
