#include "qorir/root/QuickCollectionModel.h"

#include "qorir/worker/InvokeEvent.h"
#include "qorui/paths/LocalPath.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJSEngine>
#include <QLocale>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace qor::ir {

namespace {

const QString kRecentItemsKey = QStringLiteral("quickCollectionFiles");
const QString kDirectoryKey = QStringLiteral("quickCollectionDirectory");

void Watch(QFileSystemWatcher& watcher, const QString& localPath)
{
  // A folder that does not exist cannot be watched; Qt would only warn.
  if (!localPath.isEmpty() && QFileInfo(localPath).isDir())
    watcher.addPath(localPath);
}

void Unwatch(QFileSystemWatcher& watcher, const QString& localPath)
{
  if (!localPath.isEmpty() && watcher.directories().contains(localPath))
    watcher.removePath(localPath);
}

CFolderListing::ListFunction DirectoryLister()
{
  return [](const QString& folder, const QLocale& locale, const std::atomic_bool& canceled) {
    return QuickCollectionModel::listDirectoryItems(folder, locale, canceled);
  };
}

} // namespace

QuickCollectionModel::QuickCollectionModel(QObject* parent)
    : QObject(parent),
      m_userDefinedDirectoryListing(m_userDefinedDirectoryItems, DirectoryLister(), &applyDirectoryItems),
      m_lumoraSyncDirectoryListing(m_lumoraSyncDirectoryItems, DirectoryLister(), &applyDirectoryItems)
{
  connect(&m_userDefinedDirectoryListing, &CFolderListing::listed, this,
          &QuickCollectionModel::userDefinedDirectoryListed);
  connect(&m_lumoraSyncDirectoryListing, &CFolderListing::listed, this,
          &QuickCollectionModel::lumoraSyncDirectoryListed);
  for (QObject* list : {static_cast<QObject*>(&m_recentItems), static_cast<QObject*>(&m_userDefinedDirectoryItems),
                        static_cast<QObject*>(&m_lumoraSyncDirectoryItems), static_cast<QObject*>(&m_norxItems)})
    QJSEngine::setObjectOwnership(list, QJSEngine::CppOwnership);
  // A burst of changes (a copy of many files, a recorder writing) gives one
  // relist when it settles a little, not one per change.
  for (QTimer* timer : {&m_userDefinedDirectoryRelist, &m_lumoraSyncDirectoryRelist}) {
    timer->setSingleShot(true);
    timer->setInterval(kRelistDelayMs);
  }
  const auto startOnce = [](QTimer& timer) {
    if (!timer.isActive())
      timer.start();
  };
  connect(&m_userDefinedDirectoryWatcher, &QFileSystemWatcher::directoryChanged, this,
          [this, startOnce] { startOnce(m_userDefinedDirectoryRelist); });
  connect(&m_lumoraSyncDirectoryWatcher, &QFileSystemWatcher::directoryChanged, this,
          [this, startOnce] { startOnce(m_lumoraSyncDirectoryRelist); });
  connect(&m_userDefinedDirectoryRelist, &QTimer::timeout, this,
          [this] { userDefinedDirectoryChangedWatcher(QString()); });
  connect(&m_lumoraSyncDirectoryRelist, &QTimer::timeout, this,
          [this] { lumoraSyncDirectoryChangedWatcher(QString()); });

  // The filtered list is not written back: an item on a drive that is away
  // today stays in the store until the list is next written.
  const QStringList stored = QSettings().value(kRecentItemsKey, QStringList()).toStringList();
  m_recentItems.setStringList(filterExistingRecentItems(stored, kMaxRecentItems));

  setUserDefinedDirectory(initialUserDefinedDirectory());
}

namespace {

// The absolute local path of a file URL text; empty for any other text. A
// relative one would name a place below wherever the program was started.
QString AbsoluteLocalPath(const QString& url)
{
  const QString path = ui::LocalFileOfUrl(url);
  return QDir::isAbsolutePath(path) ? path : QString();
}

} // namespace

QStringList QuickCollectionModel::filterExistingRecentItems(const QStringList& items, qsizetype maxItems)
{
  // The store is a file anyone can edit: an item listed twice is shown
  // once, and a long list is only read until enough items are found.
  QStringList existing;
  QSet<QString> taken;
  for (const QString& item : items) {
    if (existing.size() >= maxItems)
      break;
    if (taken.contains(item))
      continue;
    const QStringList parts = item.split(QLatin1Char('|'));
    const bool allExist = std::all_of(parts.begin(), parts.end(), [](const QString& part) {
      const QString path = AbsoluteLocalPath(part);
      return !path.isEmpty() && QFileInfo::exists(path);
    });
    if (allExist) {
      existing.append(item);
      taken.insert(item);
    }
  }
  return existing;
}

QString QuickCollectionModel::initialUserDefinedDirectory()
{
  const QString documents =
      QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
  const QString stored = QSettings().value(kDirectoryKey, documents).toString();
  const QString path = AbsoluteLocalPath(stored);
  return !path.isEmpty() && QFileInfo(path).isDir() ? stored : documents;
}

QStringList QuickCollectionModel::listDirectoryItems(const QString& folder, const QLocale& locale,
                                                     const std::atomic_bool& canceled, qsizetype maxItems,
                                                     qsizetype maxScanned)
{
  QStringList items;
  QSet<QString> itemSet;
  // An empty path would name the working folder.
  if (!folder.isEmpty()) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // Regular files only (links to them included): a pipe or a device named
    // like a container would block the thread that renders its preview, and
    // a folder named like one is no recording. A folder of millions of
    // entries is read only so far: neither the listing's time nor its
    // memory may grow without end.
    QDirIterator it(folder, QDir::Files);
    qsizetype scanned = 0;
    while (!canonicalFolder.isEmpty() && it.hasNext() && scanned < maxScanned && items.size() < maxItems &&
           !canceled.load(std::memory_order_relaxed)) {
      it.next();
      ++scanned;
      const QFileInfo entry = it.fileInfo();
      if (!entry.fileName().endsWith(QLatin1String(".obx"), Qt::CaseInsensitive) || !entry.isFile())
        continue;
      // Only a link needs resolving; the others are named in the folder.
      const QString canonical = entry.isSymLink() ? entry.canonicalFilePath()
                                                  : canonicalFolder + QLatin1Char('/') + entry.fileName();
      if (canonical.isEmpty())
        continue;
      const QString url = QUrl::fromLocalFile(canonical).toString();
      // Two links to one file list it once.
      if (!itemSet.contains(url)) {
        itemSet.insert(url);
        items.append(url);
      }
    }
  }
  if (canceled.load(std::memory_order_relaxed))
    return items;
  // The C locale's collator compares code units and ignores numeric mode
  // ("rec10" before "rec2"); English collation, which follows the common
  // root order, stands in for it.
  QCollator collator{locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale};
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Names the collator holds equal ("Run.obx", "run.obx") fall back to their
  // exact text, so the order is total and a relist moves no row. Each key
  // is made once: a large folder sorts in a fraction of the comparisons'
  // time.
  struct SKeyed
  {
    QCollatorSortKey key;
    QString url;
  };
  std::vector<SKeyed> keyed;
  keyed.reserve(size_t(items.size()));
  for (const QString& url : items)
    keyed.push_back({collator.sortKey(url), url});
  std::sort(keyed.begin(), keyed.end(), [](const SKeyed& a, const SKeyed& b) {
    const int order = a.key.compare(b.key);
    return order != 0 ? order < 0 : a.url < b.url;
  });
  for (size_t i = 0; i < keyed.size(); ++i)
    items[qsizetype(i)] = keyed[i].url;
  return items;
}

void QuickCollectionModel::refreshDirectoryItems(const QString& folder, StringListModel& list)
{
  const std::atomic_bool never{false};
  applyDirectoryItems(listDirectoryItems(folder, QLocale(), never), list);
}

void QuickCollectionModel::applyDirectoryItems(const QStringList& items, StringListModel& list)
{
  if (list.size() == 0) {
    if (!items.isEmpty())
      list.setStringList(items);
    return;
  }
  const QSet<QString> itemSet(items.begin(), items.end());
  for (int row = list.size() - 1; row >= 0; --row) {
    if (!itemSet.contains(list.at(row)))
      list.removeAt(row);
  }
  // What is left is in the new order: one walk inserts the new names.
  int row = 0;
  for (const QString& item : items) {
    if (row < list.size() && list.at(row) == item) {
      ++row;
      continue;
    }
    list.insertAt(row, item);
    ++row;
  }
}

void QuickCollectionModel::setUserDefinedDirectory(const QString& directory)
{
  if (directory == m_userDefinedDirectory)
    return;
  Unwatch(m_userDefinedDirectoryWatcher, ui::LocalFileOfUrl(m_userDefinedDirectory));
  m_userDefinedDirectory = directory;
  if (!directory.isEmpty())
    Watch(m_userDefinedDirectoryWatcher, ui::LocalFileOfUrl(directory));
  QSettings().setValue(kDirectoryKey, directory);
  Q_EMIT userDefinedDirectoryChanged();
  m_userDefinedDirectoryListing.List(ui::LocalFileOfUrl(directory));
  Q_EMIT directoryItemsChanged();
}

void QuickCollectionModel::setLumoraSyncDirectory(const QString& directory)
{
  if (directory == m_lumoraSyncDirectory)
    return;
  Unwatch(m_lumoraSyncDirectoryWatcher, m_lumoraSyncDirectory);
  m_lumoraSyncDirectory = directory;
  if (!directory.isEmpty())
    Watch(m_lumoraSyncDirectoryWatcher, directory);
  Q_EMIT lumoraSyncDirectoryChanged();
  m_lumoraSyncDirectoryListing.List(directory);
  Q_EMIT lumoraSyncDirectoryItemsChanged();
}

void QuickCollectionModel::saveRecentItems() const
{
  QSettings().setValue(kRecentItemsKey, m_recentItems.stringList());
}

void QuickCollectionModel::addRecentItem(const QString& path)
{
  if (path.isEmpty() || path.startsWith(QLatin1String("norx://")) || path.startsWith(QLatin1String("mat://")))
    return;
  if (m_recentItems.contains(path))
    return;
  m_recentItems.prepend(path);
  while (m_recentItems.size() > kMaxRecentItems)
    m_recentItems.removeAt(m_recentItems.size() - 1);
  saveRecentItems();
}

void QuickCollectionModel::removeRecentItem(const QString& path)
{
  if (m_recentItems.remove(path))
    saveRecentItems();
}

void QuickCollectionModel::removeAllRecentItems()
{
  m_recentItems.removeAll();
  saveRecentItems();
}

bool QuickCollectionModel::removeNorxItem(const QString&)
{
  return false;
}

void QuickCollectionModel::muteDirectory(const QString& path)
{
  m_mutedDirectories.append(path);
}

void QuickCollectionModel::unmuteDirectory(const QString& path)
{
  const bool wasMuted = isUserDefinedDirectoryMuted();
  m_mutedDirectories.removeOne(path);
  if (wasMuted && !isUserDefinedDirectoryMuted())
    userDefinedDirectoryChangedWatcher(QString());
}

bool QuickCollectionModel::isUserDefinedDirectoryMuted() const
{
  return m_mutedDirectories.contains(m_userDefinedDirectory);
}

void QuickCollectionModel::userDefinedDirectoryChangedWatcher(const QString&)
{
  if (isUserDefinedDirectoryMuted())
    return;
  ++m_relistCount;
  m_userDefinedDirectoryListing.List(ui::LocalFileOfUrl(m_userDefinedDirectory));
}

void QuickCollectionModel::lumoraSyncDirectoryChangedWatcher(const QString&)
{
  m_lumoraSyncDirectoryListing.List(m_lumoraSyncDirectory);
}

bool QuickCollectionModel::event(QEvent* event)
{
  if (RunInvokeEvent(event))
    return true;
  return QObject::event(event);
}

} // namespace qor::ir
