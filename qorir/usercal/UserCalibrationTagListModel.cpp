/*
 * Shows a list of name and value pairs to views as flat rows and edits that list in place. Reads
 * turn the stored UTF-8 into QString; writes check the text first, then change the list and tell
 * the views, and last mark the calibration found through the parent object. Lookups by name all go
 * through indexOf, so among tags of the same name the first one is read, changed or removed.
 */
#include "qorir/usercal/UserCalibrationTagListModel.h"

#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"

namespace qor::ir {

namespace {

QString FromUtf8(const std::string& text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
  return text.toUtf8().toStdString();
}

} // namespace

UserCalibrationTagListModel::UserCalibrationTagListModel(CVemkFile::TagList* tags, QObject* parent)
    : QAbstractListModel(parent), m_tags(tags)
{
  Q_EMIT sizeChanged();
}

int UserCalibrationTagListModel::rowCount(const QModelIndex& parent) const
{
  // A flat list: only the invisible root has rows, a tag has no children.
  return parent.isValid() ? 0 : size();
}

QVariant UserCalibrationTagListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() < 0 || index.row() >= size())
    return {};
  const STextPair& tag = (*m_tags)[static_cast<std::size_t>(index.row())];
  if (role == ROLE_NAME)
    return FromUtf8(tag.name);
  // The tooltip of a row is its value; roles other than these three give an invalid QVariant.
  if (role == ROLE_VALUE || role == Qt::ToolTipRole)
    return FromUtf8(tag.value);
  return {};
}

bool UserCalibrationTagListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  // The default role, Qt::EditRole, is refused too: a caller has to say whether the name or the
  // value is meant.
  if (!index.isValid() || index.row() < 0 || index.row() >= size() || (role != ROLE_NAME && role != ROLE_VALUE))
    return false;
  const QString text = value.toString();
  if (role == ROLE_NAME ? !isSoundName(text) : !isSoundValue(text))
    return false;
  // The text was checked above, so a refused one leaves the tag, the views and the dirty mark
  // untouched. A new name is not compared with the other tags and may double one of them.
  STextPair& tag = (*m_tags)[static_cast<std::size_t>(index.row())];
  (role == ROLE_NAME ? tag.name : tag.value) = ToUtf8(text);
  Q_EMIT dataChanged(index, index, {role});
  markDirty();
  return true;
}

QHash<int, QByteArray> UserCalibrationTagListModel::roleNames() const
{
  return {{ROLE_NAME, "name"}, {ROLE_VALUE, "value"}};
}

QString UserCalibrationTagListModel::valueByName(const QString& name) const
{
  // A missing name gives index -1, which valueAt answers with a null string; isEmpty() cannot tell
  // that from a tag whose value is empty.
  return valueAt(indexOf(name));
}

QString UserCalibrationTagListModel::valueAt(int index) const
{
  return index >= 0 && index < size() ? FromUtf8((*m_tags)[static_cast<std::size_t>(index)].value) : QString();
}

QString UserCalibrationTagListModel::nameAt(int index) const
{
  return index >= 0 && index < size() ? FromUtf8((*m_tags)[static_cast<std::size_t>(index)].name) : QString();
}

int UserCalibrationTagListModel::indexOf(const QString& name) const
{
  const std::string bytes = ToUtf8(name);
  for (std::size_t i = 0; i < m_tags->size(); ++i)
    if ((*m_tags)[i].name == bytes)
      return static_cast<int>(i);
  return -1;
}

bool UserCalibrationTagListModel::setValueAt(int index, const QString& value)
{
  // An index outside the list becomes an invalid QModelIndex here, which setData refuses.
  return setData(this->index(index), value, ROLE_VALUE);
}

bool UserCalibrationTagListModel::setNameAt(int index, const QString& name)
{
  return setData(this->index(index), name, ROLE_NAME);
}

bool UserCalibrationTagListModel::setValueByName(const QString& name, const QString& value)
{
  const int index = indexOf(name);
  return index >= 0 && setValueAt(index, value);
}

void UserCalibrationTagListModel::append(const QString& name, const QString& value)
{
  // Neither checks the texts nor marks the calibration; add and addOrReplace do both around it.
  // The new row is the current size, and the list may grow only between the begin and end calls.
  const int row = size();
  beginInsertRows(QModelIndex(), row, row);
  m_tags->emplace_back(ToUtf8(name), ToUtf8(value));
  endInsertRows();
  Q_EMIT sizeChanged();
}

int UserCalibrationTagListModel::add(const QString& name, const QString& value)
{
  if (!isSoundName(name) || !isSoundValue(value))
    return -1;
  append(name, value);
  markDirty();
  markPresent();
  return size() - 1;
}

int UserCalibrationTagListModel::addOrReplace(const QString& name, const QString& value)
{
  if (!isSoundName(name) || !isSoundValue(value))
    return -1;
  int index = indexOf(name);
  if (index < 0) {
    append(name, value);
    index = size() - 1;
  } else {
    // The replacement is announced as a removal and an insertion at the same row, not as a data
    // change. With three tags and a match at 1, the size goes 3, 2, 3 and the result is 1; later
    // tags of that name stay.
    beginRemoveRows(QModelIndex(), index, index);
    m_tags->erase(m_tags->begin() + index);
    endRemoveRows();
    Q_EMIT sizeChanged();
    beginInsertRows(QModelIndex(), index, index);
    m_tags->emplace(m_tags->begin() + index, ToUtf8(name), ToUtf8(value));
    endInsertRows();
    Q_EMIT sizeChanged();
  }
  markDirty();
  markPresent();
  return index;
}

bool UserCalibrationTagListModel::rename(const QString& origName, const QString& newName)
{
  const int index = indexOf(origName);
  return index >= 0 && setNameAt(index, newName);
}

bool UserCalibrationTagListModel::removeAt(int index)
{
  if (index < 0 || index >= size())
    return false;
  // Views must hear of the removal before the list shrinks, so the erase stands between the two
  // calls.
  beginRemoveRows(QModelIndex(), index, index);
  m_tags->erase(m_tags->begin() + index);
  endRemoveRows();
  Q_EMIT sizeChanged();
  markDirty();
  return true;
}

bool UserCalibrationTagListModel::removeByName(const QString& name)
{
  return removeAt(indexOf(name));
}

void UserCalibrationTagListModel::removeAll()
{
  // Each tag goes through removeAt with its own signals; an already empty list leaves the
  // calibration unmarked.
  while (!m_tags->empty())
    removeAt(0);
}

void UserCalibrationTagListModel::reset()
{
  // Nothing happens between the two calls because the list has already changed; they make the
  // views read it afresh. The calibration is not marked, as this is no edit.
  beginResetModel();
  endResetModel();
  Q_EMIT sizeChanged();
}

bool UserCalibrationTagListModel::isSoundName(const QString& name)
{
  return IsSoundTagName(ToUtf8(name));
}

bool UserCalibrationTagListModel::isSoundValue(const QString& value)
{
  return IsSoundTagValue(ToUtf8(value));
}

UserCalibrationModel* UserCalibrationTagListModel::cal() const
{
  // Found anew on each call from the parent; with another kind of parent the result is null and
  // the mark functions do nothing.
  if (auto* model = qobject_cast<UserCalibrationModel*>(parent()))
    return model;
  if (auto* page = qobject_cast<UserCalibrationPageModel*>(parent()))
    return page->cal();
  return nullptr;
}

void UserCalibrationTagListModel::markDirty() const
{
  if (UserCalibrationModel* model = cal())
    model->markDirty();
}

void UserCalibrationTagListModel::markPresent() const
{
  if (UserCalibrationModel* model = cal())
    model->markHasCal();
}

} // namespace qor::ir
