#pragma once

// The recorder browser's model: one folder of the recorder (NorxRecorder.h)
// at a time, its breadcrumbs, its nodes in the chosen order with the filter
// and the selection, and the deletion of the selected files. Each browser
// dialog makes its own; everything runs on the interface thread.
//
// - Writing `path` opens that folder when the recorder has it; a path that
//   is refused or names no folder changes nothing. Every opening (also of
//   the folder shown, and refresh()) lists the folder anew, unselected.
// - Folders come before files in every order; names break ties.
// - `filterText` matches file names as a case-insensitive substring; folders
//   always fit it.
// - Nodes and breadcrumbs are the model's children (never the view engine's
//   to collect); a listing made anew deletes those it replaced, deferred.
// - Only files take a selection: `selected` written true on a folder is
//   ignored, so a range over folders never hands a folder on. A file hidden
//   by the filter keeps its selection and counts in `numFilesSelected`.

#include "qorui/lists/ObjectListModel.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class NorxFileBrowserModel;
struct SNorxRecorderNode;

// The node and breadcrumb lists: a listing or a new order enters in one
// notification.
class NorxFileBrowserList : public ObjectListModel
{
public:
  NorxFileBrowserList() : ObjectListModel(true) {}
  // The list becomes these items, in order; the items it held and does not
  // keep are deleted (deferred).
  void replace(const QList<QObject*>& items);
};

class NorxFileBrowserNavItem : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Listed by the recorder browser model")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString path READ path CONSTANT)
  Q_PROPERTY(QStringList subItems READ subItems CONSTANT)

public:
  NorxFileBrowserNavItem(const QString& name, const QString& path, const QStringList& subItems,
                         QObject* parent = nullptr);

  QString name() const { return m_name; }
  QString path() const { return m_path; }
  // The names of the folder's sub-folders, in name order.
  QStringList subItems() const { return m_subItems; }

private:
  QString m_name;
  QString m_path;
  QStringList m_subItems;
};

class NorxFileBrowserNode : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Listed by the recorder browser model")
  Q_PROPERTY(int index READ index NOTIFY indexChanged)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString path READ path CONSTANT)
  Q_PROPERTY(QString sizeString READ sizeString CONSTANT)
  Q_PROPERTY(QString dateString READ dateString CONSTANT)
  Q_PROPERTY(QUrl url READ url CONSTANT)
  Q_PROPERTY(bool isDir READ isDir CONSTANT)
  Q_PROPERTY(bool isFile READ isFile CONSTANT)
  Q_PROPERTY(bool hasFilenameThatFitsFilter READ hasFilenameThatFitsFilter NOTIFY hasFilenameThatFitsFilterChanged)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
  NorxFileBrowserNode(NorxFileBrowserModel* model, const QString& folder, const SNorxRecorderNode& node);

  int index() const { return m_index; }
  QString name() const { return m_name; }
  QString path() const { return m_path; }
  QString sizeString() const;
  QString dateString() const;
  QUrl url() const;
  bool isDir() const { return m_isDir; }
  bool isFile() const { return !m_isDir; }
  bool hasFilenameThatFitsFilter() const { return m_fitsFilter; }
  bool selected() const { return m_selected; }
  // Ignored on a folder.
  void setSelected(bool selected);

  qint64 bytes() const { return m_bytes; }
  const QDateTime& modified() const { return m_modified; }

  // For the model: no notification of the model's count.
  void setIndex(int index);
  void setFitsFilter(bool fits);
  bool changeSelected(bool selected);

Q_SIGNALS:
  void indexChanged();
  void hasFilenameThatFitsFilterChanged();
  void selectedChanged();

private:
  NorxFileBrowserModel* m_model;
  int m_index = -1;
  QString m_name;
  QString m_path;
  qint64 m_bytes = 0;
  QDateTime m_modified;
  bool m_isDir = false;
  bool m_fitsFilter = true;
  bool m_selected = false;
};

class NorxFileBrowserModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int browserMode READ browserMode WRITE setBrowserMode NOTIFY browserModeChanged)
  Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
  Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
  Q_PROPERTY(int sortMode READ sortMode WRITE setSortMode NOTIFY sortModeChanged)
  Q_PROPERTY(bool deleteSubModeActive READ deleteSubModeActive WRITE setDeleteSubModeActive NOTIFY
                 deleteSubModeActiveChanged)
  Q_PROPERTY(int numFilesSelected READ numFilesSelected NOTIFY numFilesSelectedChanged)
  Q_PROPERTY(bool atLeastOneFileInNodeList READ atLeastOneFileInNodeList NOTIFY atLeastOneFileInNodeListChanged)
  Q_PROPERTY(ObjectListModel* navList READ navList CONSTANT)
  Q_PROPERTY(ObjectListModel* nodeList READ nodeList CONSTANT)

public:
  enum BROWSER_MODE { MODE_OPENING_FILE_FOR_DISPLAY, MODE_ADDING_FILES_TO_BATCH };
  Q_ENUM(BROWSER_MODE)
  enum SORT_MODE {
    SORT_BY_NAME_ASCENDING,
    SORT_BY_NAME_DESCENDING,
    SORT_BY_SIZE_ASCENDING,
    SORT_BY_SIZE_DESCENDING,
    SORT_BY_DATE_ASCENDING,
    SORT_BY_DATE_DESCENDING
  };
  Q_ENUM(SORT_MODE)

  explicit NorxFileBrowserModel(QObject* parent = nullptr);
  ~NorxFileBrowserModel() override;

  int browserMode() const { return m_browserMode; }
  void setBrowserMode(int mode);
  QString path() const { return m_path; }
  void setPath(const QString& path);
  QString filterText() const { return m_filterText; }
  void setFilterText(const QString& text);
  int sortMode() const { return m_sortMode; }
  // A value outside the six is ignored.
  void setSortMode(int mode);
  bool deleteSubModeActive() const { return m_deleteSubModeActive; }
  void setDeleteSubModeActive(bool active);
  int numFilesSelected() const { return m_numFilesSelected; }
  bool atLeastOneFileInNodeList() const { return m_atLeastOneFile; }
  ObjectListModel* navList() { return &m_navList; }
  ObjectListModel* nodeList() { return &m_nodeList; }

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void unselectAll();
  // Deletes the selected files from the recorder and drops their nodes.
  Q_INVOKABLE void deleteSelected();

  // A node's selection changed by the given count of files.
  void nodeSelectionChanged(int delta);

Q_SIGNALS:
  void browserModeChanged();
  void pathChanged();
  void filterTextChanged();
  void sortModeChanged();
  void deleteSubModeActiveChanged();
  void numFilesSelectedChanged();
  void atLeastOneFileInNodeListChanged();

private:
  // Lists the folder at the path (the model's own, already checked).
  void list();
  // The folder listed again, the root when it has gone.
  void refreshListing();
  void sortNodes();
  void applyFilter();
  void setNumFilesSelected(int count);
  void updateAtLeastOneFile();

  int m_browserMode = MODE_OPENING_FILE_FOR_DISPLAY;
  QString m_path = QStringLiteral("/");
  QString m_filterText;
  int m_sortMode = SORT_BY_NAME_ASCENDING;
  bool m_deleteSubModeActive = false;
  int m_numFilesSelected = 0;
  bool m_atLeastOneFile = false;
  NorxFileBrowserList m_navList;
  NorxFileBrowserList m_nodeList;
};
