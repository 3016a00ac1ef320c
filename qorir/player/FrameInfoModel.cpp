#include "qorir/player/FrameInfoModel.h"

#include "qorir/player/RowListReplace.h"
#include "qorir/worker/FrameInfoCap.h"

#include <QMetaType>

#include <array>

// A changed row announces only the roles that changed: a metadata table
// while playing works out and lays out again the texts of a new value alone.
// The sixteen lists are made once, so that announcing a row makes none.
QList<int> RowChangedRoles(const FrameInfoItem& a, const FrameInfoItem& b)
{
  using Model = qor::ir::FrameInfoModel;
  static const std::array<QList<int>, 16> lists = [] {
    std::array<QList<int>, 16> made;
    for (int bits = 0; bits < 16; ++bits) {
      if (bits & 1)
        made[bits].append(Model::ROLE_NAME);
      if (bits & 2)
        made[bits].append({Model::ROLE_VALUE, Qt::ToolTipRole});
      if (bits & 4)
        made[bits].append(Model::kRoleType);
      if (bits & 8)
        made[bits].append(Model::kRoleUnit);
    }
    return made;
  }();
  const int bits = (a.name != b.name ? 1 : 0) | (a.value != b.value ? 2 : 0) | (a.type != b.type ? 4 : 0) |
                   (a.unit != b.unit ? 8 : 0);
  return lists[bits];
}

namespace qor::ir {

namespace {

QString TextAt(const QList<FrameInfoItem>& items, int index, QString FrameInfoItem::*text)
{
  return index < 0 || index >= items.size() ? QString() : items[index].*text;
}

// Whether the names past the first `from` differ (a field came, went or was
// renamed there).
bool NamesDifferFrom(const QList<FrameInfoItem>& a, const QList<FrameInfoItem>& b, qsizetype from)
{
  if (a.size() <= from && b.size() <= from)
    return false;
  if (a.size() != b.size())
    return true;
  // The worker hands the same list again when no text of the frame changed.
  if (a.constData() == b.constData())
    return false;
  for (qsizetype i = from; i < a.size(); ++i) {
    if (a[i].name != b[i].name)
      return true;
  }
  return false;
}

} // namespace

FrameInfoModel::FrameInfoModel(QObject* parent) : QAbstractListModel(parent)
{
  qRegisterMetaType<FrameInfoItem>();
  qRegisterMetaType<QList<FrameInfoItem>>("QList<FrameInfoItem>");
}

int FrameInfoModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant FrameInfoModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
    return {};
  const FrameInfoItem& item = m_items[index.row()];
  switch (role) {
  case ROLE_NAME:
    return item.name;
  case ROLE_VALUE:
  case Qt::ToolTipRole:
    return item.value;
  case kRoleType:
    return item.type;
  case kRoleUnit:
    return item.unit;
  default:
    return {};
  }
}

QHash<int, QByteArray> FrameInfoModel::roleNames() const
{
  return {{ROLE_NAME, "name"}, {ROLE_VALUE, "value"}, {kRoleType, "type"}, {kRoleUnit, "unit"}};
}

QString FrameInfoModel::valueByName(const QString& name) const
{
  return valueAt(indexOf(name));
}

QString FrameInfoModel::valueAt(int index) const
{
  return TextAt(fields(), index, &FrameInfoItem::value);
}

QString FrameInfoModel::nameAt(int index) const
{
  return TextAt(fields(), index, &FrameInfoItem::name);
}

QString FrameInfoModel::typeAt(int index) const
{
  return TextAt(fields(), index, &FrameInfoItem::type);
}

QString FrameInfoModel::unitAt(int index) const
{
  return TextAt(fields(), index, &FrameInfoItem::unit);
}

int FrameInfoModel::indexOf(const QString& name) const
{
  const QList<FrameInfoItem>& all = fields();
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

void FrameInfoModel::update(const QList<FrameInfoItem>& items, quint64 frameNumber, quint64 timestamp, uchar preset)
{
  const bool namesPastTheRows = NamesDifferFrom(fields(), items, kMaxFrameInfoRows);
  QList<FrameInfoItem> rows = items;
  CapFrameInfoRows(rows);
  const SRowListChanges changes = ReplaceRows(
      *this, m_items, rows, [](const FrameInfoItem& a, const FrameInfoItem& b) { return a.name == b.name; });
  // Only a frame with more fields than rows keeps its list besides the rows:
  // it is the worker's own, which the worker copies before it writes the
  // next frame's texts.
  m_moreFields = items.size() > kMaxFrameInfoRows ? items : QList<FrameInfoItem>();
  m_frameNumber = frameNumber;
  m_timestamp = timestamp;
  m_preset = preset;
  Q_EMIT updated();
  if (changes.removed || changes.inserted || changes.keyChanged || namesPastTheRows)
    Q_EMIT namesChanged();
}

} // namespace qor::ir
