#pragma once

// The palette catalogue's entries: a palette as the palette popup shows it
// (its position in the palette list, its internal and readable names) and a
// titled category of them. A wrapper whose palette the list lacks has no
// position (-1) and is disabled, so the popup never selects it.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PaletteWrapper : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int originalIndex READ originalIndex NOTIFY originalIndexChanged)
  Q_PROPERTY(QString internalName READ internalName CONSTANT)
  Q_PROPERTY(QString readableName READ readableName CONSTANT)
  Q_PROPERTY(bool deliveredWithApp READ deliveredWithApp CONSTANT)
  Q_PROPERTY(bool enabled READ enabled NOTIFY originalIndexChanged)

public:
  // For the view engine's registration: empty names, no position.
  explicit PaletteWrapper(QObject* parent = nullptr) : QObject(parent) {}
  PaletteWrapper(int originalIndex, const QString& internalName, const QString& readableName, bool deliveredWithApp,
                 QObject* parent = nullptr)
      : QObject(parent), m_originalIndex(originalIndex), m_internalName(internalName), m_readableName(readableName),
        m_deliveredWithApp(deliveredWithApp)
  {
  }

  int originalIndex() const { return m_originalIndex; }
  QString internalName() const { return m_internalName; }
  QString readableName() const { return m_readableName; }
  bool deliveredWithApp() const { return m_deliveredWithApp; }
  bool enabled() const { return m_originalIndex >= 0; }

Q_SIGNALS:
  void originalIndexChanged();

private:
  int m_originalIndex = -1;
  QString m_internalName;
  QString m_readableName;
  bool m_deliveredWithApp = false;
};

class PaletteCategory : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(ObjectListModel* paletteWrapperListModel READ paletteWrapperListModel CONSTANT)
  Q_PROPERTY(bool deliveredWithApp READ deliveredWithApp CONSTANT)

public:
  // For the view engine's registration: no title, no palettes.
  explicit PaletteCategory(QObject* parent = nullptr) : QObject(parent) {}
  PaletteCategory(const QString& name, bool deliveredWithApp, QObject* parent = nullptr)
      : QObject(parent), m_name(name), m_deliveredWithApp(deliveredWithApp)
  {
  }

  QString name() const { return m_name; }
  void setName(const QString& name)
  {
    if (m_name == name)
      return;
    m_name = name;
    Q_EMIT nameChanged();
  }
  // Owns its wrappers.
  ObjectListModel* paletteWrapperListModel() { return &m_wrappers; }
  const ObjectListModel& wrappers() const { return m_wrappers; }
  bool deliveredWithApp() const { return m_deliveredWithApp; }

Q_SIGNALS:
  void nameChanged();

private:
  QString m_name;
  ObjectListModel m_wrappers{true};
  bool m_deliveredWithApp = false;
};
