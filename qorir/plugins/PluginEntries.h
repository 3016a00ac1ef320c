#pragma once

// One listed camera plug-in (PluginEntry) or GenTL producer (GenTLCtiEntry)
// of the plug-in manager, its parent. Writing enabled edits the manager's
// allow and block lists; the manager's re-check that follows may set the
// entry back when the lists still disagree.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class PluginManager;

class PluginEntry : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString type READ type CONSTANT)
  Q_PROPERTY(QString description READ description CONSTANT)

public:
  PluginEntry(bool enabled, const QString& name, const QString& type, const QString& description,
              PluginManager* manager);

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  // The plug-in's base name ("qorcamGEV").
  QString name() const { return m_name; }
  QString type() const { return m_type; }
  QString description() const { return m_description; }

Q_SIGNALS:
  void enabledChanged();

private:
  bool m_enabled;
  const QString m_name;
  const QString m_type;
  const QString m_description;
};

class GenTLCtiEntry : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(bool blacklisted READ blacklisted CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString path READ path CONSTANT)

public:
  GenTLCtiEntry(bool enabled, bool blacklisted, const QString& filePath, PluginManager* manager);

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  // On the built-in list of blocked producers.
  bool blacklisted() const { return m_blacklisted; }
  // The file name of the path.
  QString name() const;
  // The absolute path in native separators.
  QString path() const;

Q_SIGNALS:
  void enabledChanged();

private:
  bool m_enabled;
  const bool m_blacklisted;
  const QString m_filePath; // "/" separators
};

} // namespace qor::ir
