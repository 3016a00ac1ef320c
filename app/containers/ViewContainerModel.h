#pragma once

// What every level of the arrangement (window, tab, frame, module) shares:
// its root object, the view item showing its content, its type, a title text
// and its position within its parent level.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Backend;
Q_MOC_INCLUDE("app/backend/Backend.h")

class ViewContainerModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(Backend* backend READ backend CONSTANT)
  Q_PROPERTY(QQuickItem* container READ container WRITE setContainer NOTIFY containerChanged)
  Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY titleTextChanged)

public:
  enum ViewContainerType
  {
    POPUP = 0,
    MODULE = 1,
    FRAME = 2,
    TAB = 3,
    WINDOW = 4,
    NONE = 5,
  };
  Q_ENUM(ViewContainerType)

  ViewContainerModel(Backend* backend, ViewContainerType type, QObject* parent);

  Backend* backend() const { return m_backend; }
  QQuickItem* container() const { return m_container; }
  void setContainer(QQuickItem* container);
  ViewContainerType type() const { return m_type; }
  QString titleText() const { return m_titleText; }
  void setTitleText(const QString& text);

  // The position within the parent level; -1 without one.
  Q_INVOKABLE virtual int currentIndex() const;

Q_SIGNALS:
  void containerChanged();
  void titleTextChanged();

protected:
  void markWorkspaceDirty();
  // The selected index of a list once the child at `removed` has left it and
  // `remaining` are left: the selected child stays selected, and a selected
  // child that left gives way to the one that followed it.
  static int selectionAfterRemoval(int selected, int removed, int remaining);

private:
  Backend* const m_backend;
  QPointer<QQuickItem> m_container;
  const ViewContainerType m_type;
  QString m_titleText = QStringLiteral("Container");
};
