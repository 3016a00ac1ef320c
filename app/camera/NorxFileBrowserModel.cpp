/*
 * Presents one recorder folder as two lists of objects, breadcrumbs and nodes, that can be sorted,
 * filtered, selected and deleted. Each listing goes through list(), which reads the recorder,
 * replaces both lists, then sorts, filters and resets the count of selected files. Sorting
 * reorders the same node objects and filtering only flags them, so a selection outlives both. The
 * count is kept apart from the nodes: a single node reports a step of one, while the bulk calls
 * change nodes silently and set the total once.
 */
#include "NorxFileBrowserModel.h"

#include "NorxRecorder.h"

#include <QSet>

#include <algorithm>

void NorxFileBrowserList::replace(const QList<QObject*>& items)
{
  // With A, B, C held and C, A handed in, only B is dropped. The comparison has to come before
  // detachAll, which empties the list it reads.
  QSet<QObject*> kept(items.begin(), items.end());
  QList<QObject*> dropped;
  for (QObject* item : this->items()) {
    if (!kept.contains(item))
      dropped.append(item);
  }
  detachAll();
  insertItems(0, items);
  // Deletion comes last, when the list no longer holds the item, and is deferred so that an item
  // whose own code led here outlives the call.
  for (QObject* item : dropped)
    item->deleteLater();
}

NorxFileBrowserNavItem::NorxFileBrowserNavItem(const QString& name, const QString& path, const QStringList& subItems,
                                               QObject* parent)
    : QObject(parent), m_name(name), m_path(path), m_subItems(subItems)
{
}

NorxFileBrowserNode::NorxFileBrowserNode(NorxFileBrowserModel* model, const QString& folder,
                                         const SNorxRecorderNode& node)
    : QObject(model), m_model(model), m_name(node.name), m_path(NorxRecorder::JoinPath(folder, node.name)),
      m_bytes(node.bytes), m_modified(node.modified), m_isDir(node.folder)
{
}

QString NorxFileBrowserNode::sizeString() const
{
  return m_isDir ? QString() : NorxSizeText(m_bytes);
}

QString NorxFileBrowserNode::dateString() const
{
  return NorxDateText(m_modified);
}

QUrl NorxFileBrowserNode::url() const
{
  return NorxRecorder::UrlOfPath(m_path);
}

void NorxFileBrowserNode::setSelected(bool selected)
{
  if (changeSelected(selected) && m_model)
    m_model->nodeSelectionChanged(selected ? 1 : -1);
}

bool NorxFileBrowserNode::changeSelected(bool selected)
{
  if (m_isDir || selected == m_selected)
    return false;
  m_selected = selected;
  Q_EMIT selectedChanged();
  return true;
}

void NorxFileBrowserNode::setIndex(int index)
{
  if (index == m_index)
    return;
  m_index = index;
  Q_EMIT indexChanged();
}

void NorxFileBrowserNode::setFitsFilter(bool fits)
{
  if (fits == m_fitsFilter)
    return;
  m_fitsFilter = fits;
  Q_EMIT hasFilenameThatFitsFilterChanged();
}

NorxFileBrowserModel::NorxFileBrowserModel(QObject* parent) : QObject(parent)
{
  connect(&NorxRecorder::Instance(), &NorxRecorder::attached, this, &NorxFileBrowserModel::refreshListing);
  list();
}

NorxFileBrowserModel::~NorxFileBrowserModel() = default;

void NorxFileBrowserModel::setBrowserMode(int mode)
{
  if (mode == m_browserMode)
    return;
  m_browserMode = mode;
  Q_EMIT browserModeChanged();
}

void NorxFileBrowserModel::setPath(const QString& path)
{
  const SNorxRecorderNode* folder = NorxRecorder::Instance().Find(path);
  if (!folder || !folder->folder) {
    NorxRecorder::Instance().Record(QStringLiteral("path refused ") + path);
    return;
  }
  // Writing the path already shown still lists it anew; only the signal depends on a difference.
  // It is sent after list(), so its receivers find the new nodes in place.
  const bool changed = path != m_path;
  m_path = path;
  list();
  if (changed)
    Q_EMIT pathChanged();
}

void NorxFileBrowserModel::setFilterText(const QString& text)
{
  if (text == m_filterText)
    return;
  m_filterText = text;
  applyFilter();
  Q_EMIT filterTextChanged();
}

void NorxFileBrowserModel::setSortMode(int mode)
{
  if (mode == m_sortMode || mode < SORT_BY_NAME_ASCENDING || mode > SORT_BY_DATE_DESCENDING)
    return;
  m_sortMode = mode;
  sortNodes();
  Q_EMIT sortModeChanged();
}

void NorxFileBrowserModel::setDeleteSubModeActive(bool active)
{
  if (active == m_deleteSubModeActive)
    return;
  m_deleteSubModeActive = active;
  Q_EMIT deleteSubModeActiveChanged();
}

void NorxFileBrowserModel::refresh()
{
  NorxRecorder::Instance().Record(QStringLiteral("refresh ") + m_path);
  refreshListing();
}

void NorxFileBrowserModel::refreshListing()
{
  // A folder that went away leaves the root listed.
  const SNorxRecorderNode* folder = NorxRecorder::Instance().Find(m_path);
  // The root is exempt because there is nowhere further up to fall back to; when it cannot be
  // found, list() leaves both lists empty.
  if ((!folder || !folder->folder) && m_path != QLatin1String("/")) {
    m_path = QStringLiteral("/");
    Q_EMIT pathChanged();
  }
  list();
}

void NorxFileBrowserModel::selectAll()
{
  NorxRecorder::Instance().Record(QStringLiteral("selectAll"));
  int count = 0;
  for (QObject* item : m_nodeList.items()) {
    auto* node = static_cast<NorxFileBrowserNode*>(item);
    // changeSelected bypasses nodeSelectionChanged, so the views get at most one count signal, not
    // one for each file. Folders refuse the change and add nothing: two folders and three files
    // give 3.
    node->changeSelected(true);
    count += node->selected() ? 1 : 0;
  }
  setNumFilesSelected(count);
}

void NorxFileBrowserModel::unselectAll()
{
  NorxRecorder::Instance().Record(QStringLiteral("unselectAll"));
  for (QObject* item : m_nodeList.items())
    static_cast<NorxFileBrowserNode*>(item)->changeSelected(false);
  setNumFilesSelected(0);
}

void NorxFileBrowserModel::deleteSelected()
{
  QStringList deleted;
  QList<QObject*> kept;
  for (QObject* item : m_nodeList.items()) {
    auto* node = static_cast<NorxFileBrowserNode*>(item);
    // A file the recorder fails to delete stays in the list and stays selected.
    if (node->selected() && NorxRecorder::Instance().DeleteFile(node->path()))
      deleted.append(node->path());
    else
      kept.append(node);
  }
  NorxRecorder::Instance().Record(QStringLiteral("deleteSelected ") + deleted.join(QLatin1Char('|')));
  if (deleted.isEmpty())
    return;
  m_nodeList.replace(kept);
  // The remaining rows close up and are counted again: with files at 0 to 3, those at 1 and 2
  // selected and only 1 deleted, the indexes become 0 to 2 and the count 1.
  int count = 0;
  for (int i = 0; i < kept.size(); ++i) {
    auto* node = static_cast<NorxFileBrowserNode*>(kept[i]);
    node->setIndex(i);
    count += node->selected() ? 1 : 0;
  }
  setNumFilesSelected(count);
  updateAtLeastOneFile();
}

void NorxFileBrowserModel::nodeSelectionChanged(int delta)
{
  setNumFilesSelected(std::max(0, m_numFilesSelected + delta));
}

void NorxFileBrowserModel::list()
{
  NorxRecorder& recorder = NorxRecorder::Instance();
  QList<QObject*> crumbs;
  QList<QObject*> nodes;
  QStringList parts;
  if (recorder.HasFolders() && NorxRecorder::SplitPath(m_path, &parts)) {
    QString crumbPath = QStringLiteral("/");
    // One pass more than there are parts, as pass 0 is the root: parts a and b give crumbs for the
    // root, a and b. A folder that is not found ends the trail there.
    for (int i = 0; i <= parts.size(); ++i) {
      if (i > 0)
        crumbPath = NorxRecorder::JoinPath(crumbPath, parts[i - 1]);
      const SNorxRecorderNode* folder = recorder.Find(crumbPath);
      if (!folder)
        break;
      QStringList subFolders;
      for (const SNorxRecorderNode& child : folder->children) {
        if (child.folder)
          subFolders.append(child.name);
      }
      // The exact comparison decides between names that differ only in case, so the result does
      // not depend on the recorder's order: b, a, A becomes A, a, b.
      std::sort(subFolders.begin(), subFolders.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
      });
      crumbs.append(
          new NorxFileBrowserNavItem(i == 0 ? recorder.RootName() : parts[i - 1], crumbPath, subFolders, this));
    }
    if (const SNorxRecorderNode* folder = recorder.Find(m_path)) {
      nodes.reserve(static_cast<qsizetype>(folder->children.size()));
      for (const SNorxRecorderNode& child : folder->children)
        nodes.append(new NorxFileBrowserNode(this, m_path, child));
    }
  }
  m_navList.replace(crumbs);
  m_nodeList.replace(nodes);
  sortNodes();
  // New nodes start out unselected and marked as fitting, so the current filter has to be applied
  // to them and the count goes back to 0.
  applyFilter();
  setNumFilesSelected(0);
  updateAtLeastOneFile();
}

void NorxFileBrowserModel::sortNodes()
{
  QList<QObject*> nodes = m_nodeList.items();
  const int mode = m_sortMode;
  auto byName = [](const NorxFileBrowserNode* a, const NorxFileBrowserNode* b) {
    const int order = a->name().compare(b->name(), Qt::CaseInsensitive);
    return order != 0 ? order : a->name().compare(b->name());
  };
  std::stable_sort(nodes.begin(), nodes.end(), [mode, &byName](QObject* left, QObject* right) {
    const auto* a = static_cast<const NorxFileBrowserNode*>(left);
    const auto* b = static_cast<const NorxFileBrowserNode*>(right);
    // Decided before the direction is looked at, so a descending order does not move folders to
    // the end.
    if (a->isDir() != b->isDir())
      return a->isDir();
    int order = 0;
    switch (mode) {
    case SORT_BY_SIZE_ASCENDING:
    case SORT_BY_SIZE_DESCENDING:
      order = a->bytes() < b->bytes() ? -1 : a->bytes() > b->bytes() ? 1 : 0;
      break;
    case SORT_BY_DATE_ASCENDING:
    case SORT_BY_DATE_DESCENDING:
      order = a->modified() < b->modified() ? -1 : b->modified() < a->modified() ? 1 : 0;
      break;
    default:
      break;
    }
    if (order == 0)
      order = byName(a, b);
    const bool descending = mode == SORT_BY_NAME_DESCENDING || mode == SORT_BY_SIZE_DESCENDING ||
                            mode == SORT_BY_DATE_DESCENDING;
    // The direction flips the finished result, tie-break included: by descending size, 20 bytes
    // come before 10, and of two files of equal size b comes before a.
    return descending ? order > 0 : order < 0;
  });
  // Compared element by element: an empty list may hold no storage at all.
  const QList<QObject*>& shown = m_nodeList.items();
  // An unchanged order leaves the rows alone, so the views are not told of a change that did not
  // happen.
  if (!std::equal(nodes.begin(), nodes.end(), shown.begin(), shown.end()))
    m_nodeList.replace(nodes);
  // Fresh nodes have no place yet even when the order stays.
  for (int i = 0; i < nodes.size(); ++i)
    static_cast<NorxFileBrowserNode*>(nodes[i])->setIndex(i);
}

void NorxFileBrowserModel::applyFilter()
{
  for (QObject* item : m_nodeList.items()) {
    auto* node = static_cast<NorxFileBrowserNode*>(item);
    // The filter img fits IMG_7.txt. A node that does not fit keeps its row, index and selection;
    // only its flag changes.
    node->setFitsFilter(node->isDir() || m_filterText.isEmpty() ||
                        node->name().contains(m_filterText, Qt::CaseInsensitive));
  }
}

void NorxFileBrowserModel::setNumFilesSelected(int count)
{
  if (count == m_numFilesSelected)
    return;
  m_numFilesSelected = count;
  Q_EMIT numFilesSelectedChanged();
}

void NorxFileBrowserModel::updateAtLeastOneFile()
{
  const auto& items = m_nodeList.items();
  // Files hidden by the filter count as well, so a new filter text does not call for this again.
  const bool any = std::any_of(items.begin(), items.end(),
                               [](QObject* item) { return static_cast<NorxFileBrowserNode*>(item)->isFile(); });
  if (any == m_atLeastOneFile)
    return;
  m_atLeastOneFile = any;
  Q_EMIT atLeastOneFileInNodeListChanged();
}
