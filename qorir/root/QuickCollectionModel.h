#pragma once

// The lists of recordings the footer's collections bar shows: the recently
// used items, the container files of a folder the user chose, those of the
// cloud-sync folder, and the recorder's items (none in this system).
//
// Recent items and the user folder survive restarts in the settings store
// ("quickCollectionFiles", "quickCollectionDirectory"); the folder lists are
// read from the disk and follow changes to the folders through file-system
// watchers. Items are file URL texts; an infrared and visible pair is two
// of them joined by '|'. Comparisons of items and folders are exact.
//
// Interface thread only. The folders are read on listing threads
// (CFolderListing): a folder's list changes when its listing is in, and
// `userDefinedDirectoryListed` / `lumoraSyncDirectoryListed` follow each
// finished listing.

#include "qorir/root/FolderListing.h"
#include "qorui/lists/ValueListModels.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>

namespace qor::ir {

class QuickCollectionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(StringListModel* recentItems READ recentItems CONSTANT)
  Q_PROPERTY(StringListModel* userDefinedDirectoryItems READ userDefinedDirectoryItems NOTIFY directoryItemsChanged)
  Q_PROPERTY(QString userDefinedDirectory READ userDefinedDirectory WRITE setUserDefinedDirectory NOTIFY
                 userDefinedDirectoryChanged)
  Q_PROPERTY(
      StringListModel* lumoraSyncDirectoryItems READ lumoraSyncDirectoryItems NOTIFY lumoraSyncDirectoryItemsChanged)
  Q_PROPERTY(QString lumoraSyncDirectory READ lumoraSyncDirectory WRITE setLumoraSyncDirectory NOTIFY
                 lumoraSyncDirectoryChanged)
  Q_PROPERTY(StringListModel* norxItems READ norxItems CONSTANT)
  Q_PROPERTY(bool norxPresent READ norxPresent NOTIFY norxPresentChanged)
  Q_PROPERTY(bool ssdPresent READ ssdPresent NOTIFY ssdPresentChanged)

public:
  // The most recent items kept; older ones drop off the end.
  static constexpr int kMaxRecentItems = 50;
  // A folder lists at most this many containers, read from at most this
  // many of its files.
  static constexpr qsizetype kMaxDirectoryItems = 20000;
  static constexpr qsizetype kMaxScannedEntries = 200000;
  // Changes to a watched folder within this time give one relist.
  static constexpr int kRelistDelayMs = 150;

  // Reads the recent items (those whose files still exist, each once) and
  // the user folder (the documents folder when the stored one is gone) from
  // the settings, then lists the folder.
  explicit QuickCollectionModel(QObject* parent = nullptr);

  StringListModel* recentItems() { return &m_recentItems; }
  StringListModel* userDefinedDirectoryItems() { return &m_userDefinedDirectoryItems; }
  QString userDefinedDirectory() const { return m_userDefinedDirectory; }
  // A file URL text; stored in the settings, watched and listed.
  void setUserDefinedDirectory(const QString& directory);
  StringListModel* lumoraSyncDirectoryItems() { return &m_lumoraSyncDirectoryItems; }
  QString lumoraSyncDirectory() const { return m_lumoraSyncDirectory; }
  // A local path; watched and listed, not stored.
  void setLumoraSyncDirectory(const QString& directory);
  StringListModel* norxItems() { return &m_norxItems; }
  bool norxPresent() const { return false; }
  bool ssdPresent() const { return false; }

  // Puts a new item in front and stores the list; an item already listed
  // keeps its place, and recorder ("norx://") and "mat://" items never enter.
  Q_INVOKABLE void addRecentItem(const QString& path);
  Q_INVOKABLE void removeRecentItem(const QString& path);
  Q_INVOKABLE void removeAllRecentItems();
  // Recorder items cannot be deleted here: always false.
  Q_INVOKABLE bool removeNorxItem(const QString& path);
  // While the user folder is muted (once per call), its changes are not
  // listed; the unmute that ends the muting lists it again.
  Q_INVOKABLE void muteDirectory(const QString& path);
  Q_INVOKABLE void unmuteDirectory(const QString& path);

  // The first `maxItems` distinct stored items whose files (both, for a
  // pair) exist at absolute paths, in stored order.
  static QStringList filterExistingRecentItems(const QStringList& items, qsizetype maxItems = kMaxRecentItems);
  // The stored user folder when it is an existing folder at an absolute
  // path, else the documents folder.
  static QString initialUserDefinedDirectory();
  // The folder's container files as canonical file URL texts in numeric,
  // case-insensitive collation order (in `locale`; the C locale collates as
  // English), exact text deciding between names equal under it. Reads at
  // most `maxScanned` entries and keeps at most `maxItems`; stops early,
  // with what it has, once `canceled` is set. Any thread.
  static QStringList listDirectoryItems(const QString& folder, const QLocale& locale,
                                        const std::atomic_bool& canceled, qsizetype maxItems = kMaxDirectoryItems,
                                        qsizetype maxScanned = kMaxScannedEntries);
  // Makes the list hold `items` (in the order above), removing and
  // inserting only the rows that changed.
  static void applyDirectoryItems(const QStringList& items, StringListModel& list);
  // Both, on the calling thread.
  static void refreshDirectoryItems(const QString& folder, StringListModel& list);

  bool isUserDefinedDirectoryMuted() const;
  // How often the user folder was read again after a change to it.
  int relistCount() const { return m_relistCount; }
  // Whether a listing of the folder is under way.
  bool isListingUserDefinedDirectory() const { return m_userDefinedDirectoryListing.IsListing(); }
  bool isListingLumoraSyncDirectory() const { return m_lumoraSyncDirectoryListing.IsListing(); }

  // Runs a request event posted to this object (types 1000 to 2000) on the
  // interface thread; other events go to the base class.
  bool event(QEvent* event) override;

public Q_SLOTS:
  void userDefinedDirectoryChangedWatcher(const QString& path);
  void lumoraSyncDirectoryChangedWatcher(const QString& path);

Q_SIGNALS:
  void userDefinedDirectoryChanged();
  void lumoraSyncDirectoryChanged();
  void norxPresentChanged();
  void directoryItemsChanged();
  void lumoraSyncDirectoryItemsChanged();
  void ssdPresentChanged();
  // A listing of the folder finished and its list holds the answer.
  void userDefinedDirectoryListed();
  void lumoraSyncDirectoryListed();

private:
  void saveRecentItems() const;

  StringListModel m_recentItems;
  StringListModel m_userDefinedDirectoryItems;
  QString m_userDefinedDirectory;
  StringListModel m_lumoraSyncDirectoryItems;
  QString m_lumoraSyncDirectory;
  QFileSystemWatcher m_userDefinedDirectoryWatcher;
  QFileSystemWatcher m_lumoraSyncDirectoryWatcher;
  QTimer m_userDefinedDirectoryRelist;
  QTimer m_lumoraSyncDirectoryRelist;
  int m_relistCount = 0;
  QStringList m_mutedDirectories;
  StringListModel m_norxItems;
  // After the lists they fill, so they end first.
  CFolderListing m_userDefinedDirectoryListing;
  CFolderListing m_lumoraSyncDirectoryListing;
};

} // namespace qor::ir
