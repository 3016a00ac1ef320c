/*
 * Holds name and value pairs for a Qt list view, which reads them through the roles, while other
 * code looks them up by name or position. The look-ups scan the list in order. New content comes
 * in through setPairs alone, which hands the row work to ReplaceRows.
 */
#include "qorir/player/NameValuePairListModel.h"

#include "qorir/player/RowListReplace.h"

namespace qor::ir {

NameValuePairListModel::NameValuePairListModel(QObject* parent) : QAbstractListModel(parent)
{
  registerStringPairMetaTypes();
}

int NameValuePairListModel::rowCount(const QModelIndex& parent) const
{
  // A flat list has no children, so a valid parent must give 0.
  return parent.isValid() ? 0 : static_cast<int>(m_pairs.size());
}

QVariant NameValuePairListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() < 0 || index.row() >= m_pairs.size())
    return {};
  const StringPair& pair = m_pairs[index.row()];
  switch (role) {
  case ROLE_NAME:
    return pair.name;
  case ROLE_VALUE:
  case Qt::ToolTipRole:
    return pair.value;
  default:
    return {};
  }
}

QHash<int, QByteArray> NameValuePairListModel::roleNames() const
{
  return {{ROLE_NAME, "name"}, {ROLE_VALUE, "value"}};
}

QString NameValuePairListModel::valueByName(const QString& name) const
{
  const int index = indexOf(name);
  return index < 0 ? QString() : m_pairs[index].value;
}

QString NameValuePairListModel::valueAt(int index) const
{
  return index < 0 || index >= m_pairs.size() ? QString() : m_pairs[index].value;
}

QString NameValuePairListModel::nameAt(int index) const
{
  return index < 0 || index >= m_pairs.size() ? QString() : m_pairs[index].name;
}

int NameValuePairListModel::indexOf(const QString& name) const
{
  for (qsizetype i = 0; i < m_pairs.size(); ++i) {
    if (m_pairs[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

void NameValuePairListModel::setPairs(const QList<StringPair>& pairs)
{
  // With a key test that is always true, rows pair up by position: going from 3 pairs to 5
  // compares rows 0-2 in place and inserts rows 3-4.
  ReplaceRows(*this, m_pairs, pairs, [](const StringPair&, const StringPair&) { return true; });
  Q_EMIT updated();
}

} // namespace qor::ir
