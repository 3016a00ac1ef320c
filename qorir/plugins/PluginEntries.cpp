/*
 * Keeps each entry's switch and the manager's lists in step: a changed value is stored, signalled,
 * then passed to the parent manager, whose re-check calls setEnabled again on its entries.
 */
#include "qorir/plugins/PluginEntries.h"

#include "qorir/plugins/PluginManager.h"

#include <QDir>
#include <QFileInfo>

namespace qor::ir {

PluginEntry::PluginEntry(bool enabled, const QString& name, const QString& type, const QString& description,
                         PluginManager* manager)
    : QObject(manager), m_enabled(enabled), m_name(name), m_type(type), m_description(description)
{
}

void PluginEntry::setEnabled(bool enabled)
{
  // An equal value ends the loop through the manager's re-check; m_enabled is therefore stored
  // before the manager is called.
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
  if (auto* manager = qobject_cast<PluginManager*>(parent())) {
    if (enabled)
      manager->enablePlugin(m_name);
    else
      manager->disablePlugin(m_name);
  }
}

GenTLCtiEntry::GenTLCtiEntry(bool enabled, bool blacklisted, const QString& filePath, PluginManager* manager)
    : QObject(manager), m_enabled(enabled), m_blacklisted(blacklisted), m_filePath(filePath)
{
}

void GenTLCtiEntry::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
  if (auto* manager = qobject_cast<PluginManager*>(parent())) {
    if (enabled)
      manager->enableCti(name());
    else
      manager->disableCti(name());
  }
}

QString GenTLCtiEntry::name() const
{
  // The lists hold this file name, so producers with equal names in different folders switch
  // together.
  return QFileInfo(m_filePath).fileName();
}

QString GenTLCtiEntry::path() const
{
  return QDir::toNativeSeparators(m_filePath);
}

} // namespace qor::ir
