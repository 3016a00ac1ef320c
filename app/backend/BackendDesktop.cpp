// The root object's ways out to the desktop: the user's manual, the
// calibration tool, visual items moved between parents, the pre-release
// notice and the gathered system information.

#include "app/backend/Backend.h"

#include "app/backend/DesktopActions.h"
#include "app/backend/SystemInformation.h"
#include "app/shell/BuildInfo.h"
#include "app/shell/CrashHandler.h"
#include "app/shell/StartupSteps.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSettings>

namespace {

// Carries requests from the views out to the desktop and keeps the state of the pre-release
// notice. The acceptance lives in QSettings under this key, and the setters emit the signals that
// make the views read again. The gathered information sits in m_gatherInfo: gatherInformation
// fills it, and saving or copying uses what it holds then, so gathering has to come first.
constexpr char kPrereleaseNoticeAcceptedKey[] = "prereleaseNoticeAccepted";

} // namespace

QString Backend::openUsersManual()
{
  return desktop::openUsersManual(QCoreApplication::applicationDirPath(), translationLanguageCode(QSettings()));
}

void Backend::crashMe()
{
  provokeCrash();
}

bool Backend::openLocalFolder(const QString& folderUrl) const
{
  return desktop::openLocalFolder(folderUrl);
}

void Backend::openVemkTool()
{
  desktop::startCalibrationTool(QCoreApplication::applicationDirPath());
}

void Backend::reparentItem(QQuickItem* item, QObject* parent)
{
  if (!item)
    return;
  // A window is no visual item itself, so the item goes under its content item. Any other parent,
  // null included, leaves the item where it is.
  if (auto* parentItem = qobject_cast<QQuickItem*>(parent))
    item->setParentItem(parentItem);
  else if (auto* window = qobject_cast<QQuickWindow*>(parent))
    item->setParentItem(window->contentItem());
}

bool Backend::isItemOrDescendant(QQuickItem* item, QQuickItem* parent)
{
  // Climbs the visual parents, not the QObject ones. An item counts as its own descendant, and a
  // null item gives false.
  for (QQuickItem* current = item; current; current = current->parentItem()) {
    if (current == parent)
      return true;
  }
  return false;
}

QString Backend::prerelease() const
{
  // A label set for testing wins over the built-in one, even when it is empty.
  return m_prereleaseLabelForTesting.value_or(QLatin1String(buildinfo::kPrereleaseLabel));
}

void Backend::setPrereleaseLabelForTesting(const QString& label)
{
  m_prereleaseLabelForTesting = label;
  Q_EMIT prereleaseChanged();
  Q_EMIT showPrereleasedNoticeChanged();
}

bool Backend::prereleaseNoticeAccepted() const
{
  // The stored value is the version that was accepted, not a flag, so the notice counts as
  // unaccepted again once the application version changes.
  return QSettings().value(QLatin1String(kPrereleaseNoticeAcceptedKey)).toString() ==
         QLatin1String(buildinfo::kApplicationVersion);
}

void Backend::setPrereleaseNoticeAccepted(bool value)
{
  QSettings().setValue(QLatin1String(kPrereleaseNoticeAcceptedKey),
                       value ? QLatin1String(buildinfo::kApplicationVersion) : QLatin1String(""));
  Q_EMIT prereleaseNoticeAcceptedChanged();
  Q_EMIT showPrereleasedNoticeChanged();
}

void Backend::gatherInformation()
{
  // Emptied first, so that gathering twice does not list everything twice.
  m_gatherInfo.removeAll();
  gatherSystemInformation(m_gatherInfo);
}

void Backend::clearGatheredInformation()
{
  m_gatherInfo.removeAll();
}

bool Backend::saveGatheredInformation(const QString& fname)
{
  return saveGatheredInformationText(m_gatherInfo, fname);
}

void Backend::copyGatheredInformationToClipboard()
{
  QGuiApplication::clipboard()->setText(gatheredInformationText(m_gatherInfo), QClipboard::Clipboard);
}
