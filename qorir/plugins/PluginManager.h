#pragma once

// The camera plug-ins ("qorcam*.dll" in the application folder) and GenTL
// producers ("*.cti" in the folders of GENICAM_GENTL64_PATH, separated by
// ";") that the settings page lists and switches on and off.
//
// What may load is said by four pattern lists (allow and block, for plug-ins
// and for producers) and a flag that ignores the built-in list of blocked
// producers. A list is a text of shell wildcards joined by "|"; a name
// matches when it matches one piece whole, case-sensitively (an empty piece
// matches only an empty name, so an empty list matches nothing; a piece that
// makes no valid expression matches nothing). Plug-ins are judged by base
// name + ".dll", producers by file name.
//
// The manager starts from the camera stack's environment variables, edits
// its own copy through the entries, and apply copies it to the variables
// (see CameraEnvironment.h for when they change) and to the settings store;
// revert reloads from the variables; reset returns to the defaults and
// applies them. Files whose names hold "|", "*", "?" or "[" are not listed:
// switching them would write their names into the lists as patterns.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class PluginManager : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* plugins READ plugins CONSTANT)
  Q_PROPERTY(ObjectListModel* ctis READ ctis CONSTANT)
  Q_PROPERTY(bool skipBuiltinCtiBlacklist READ skipBuiltinCtiBlacklist WRITE setSkipBuiltinCtiBlacklist NOTIFY
                 skipBuiltinCtiBlacklistChanged)

public:
  // Lists the application folder.
  explicit PluginManager(QObject* parent = nullptr);
  // Lists the given plug-in folder instead.
  PluginManager(const QString& pluginFolder, QObject* parent);

  ObjectListModel* plugins() const { return m_plugins; }
  ObjectListModel* ctis() const { return m_ctis; }
  bool skipBuiltinCtiBlacklist() const { return m_skipBuiltinCtiBlacklist; }
  void setSkipBuiltinCtiBlacklist(bool skip);

  Q_INVOKABLE bool isPluginEnabled(const QString& name) const;
  Q_INVOKABLE void enablePlugin(const QString& name);
  Q_INVOKABLE void disablePlugin(const QString& name);
  Q_INVOKABLE void checkPluginsEnabled();
  Q_INVOKABLE bool isCtiEnabled(const QString& name) const;
  Q_INVOKABLE void enableCti(const QString& name);
  Q_INVOKABLE void disableCti(const QString& name);
  Q_INVOKABLE bool isCtiBuiltinBlacklisted(const QString& name) const;
  Q_INVOKABLE void checkCtisEnabled();
  Q_INVOKABLE void apply();
  Q_INVOKABLE void revert();
  Q_INVOKABLE void reset();

  // The working lists, for the owning code and tests.
  QString pluginAllowList() const { return m_pluginAllow; }
  QString pluginBlockList() const { return m_pluginBlock; }
  QString ctiAllowList() const { return m_ctiAllow; }
  QString ctiBlockList() const { return m_ctiBlock; }

  // Whether the name matches the "|"-joined wildcard list.
  static bool matchesList(const QString& name, const QString& list);
  // The boolean text of QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN.
  static bool readBoolText(const QString& text);

Q_SIGNALS:
  void skipBuiltinCtiBlacklistChanged();

private:
  void readLists();
  void discover(const QString& pluginFolder);
  void setSkip(bool skip);

  ObjectListModel* m_plugins;
  ObjectListModel* m_ctis;
  QString m_pluginAllow;
  QString m_pluginBlock;
  QString m_ctiAllow;
  QString m_ctiBlock;
  bool m_skipBuiltinCtiBlacklist = false;
};

} // namespace qor::ir
