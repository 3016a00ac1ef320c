/*
 * Keeps a sync state and a folder path, and derives from them a translated message and a
 * local-file URL. The setters signal only real changes.
 */
#include "app/tools/LumoraSyncModel.h"

namespace {

// Index of the message after the five that stand at their state's own number, so the order of
// m_messages must follow the enum.
constexpr int kUnknownMessage = 5;

} // namespace

LumoraSyncModel::LumoraSyncModel(QObject* parent)
    : QObject(parent),
      m_messages{tr("Zylo Lumora Sync is currently only available for Windows"),
                 tr("Orbanel Player does not support Zylo Lumora Sync"), tr("Zylo Lumora Sync is not installed"),
                 tr("Zylo Lumora Sync is installed, but not configured. Please check that it is set up properly."),
                 tr("Zylo Lumora Sync is installed and configured"), tr("Zylo Lumora Sync status is unknown")}
{
  Q_EMIT stateChanged();
  Q_EMIT directoryPathChanged();
}

QString LumoraSyncModel::stateAsLongMessageTranslated() const
{
  // setState takes any int, so the range is checked before indexing: state 4 picks message 4,
  // state 7 picks message 5.
  const bool known = m_state >= LUMSY_OS_NOT_SUPPORTED && m_state <= LUMSY_INSTALLED_AND_CONFIGURED;
  return m_messages[known ? m_state : kUnknownMessage];
}

QUrl LumoraSyncModel::directoryUrl() const
{
  if (m_state != LUMSY_INSTALLED_AND_CONFIGURED)
    return {};
  return QUrl::fromLocalFile(m_directoryPath);
}

void LumoraSyncModel::setState(int state)
{
  if (m_state == state)
    return;
  m_state = state;
  Q_EMIT stateChanged();
}

void LumoraSyncModel::setDirectoryPath(const QString& path)
{
  if (m_directoryPath == path)
    return;
  m_directoryPath = path;
  Q_EMIT directoryPathChanged();
}
