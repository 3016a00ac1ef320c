#include "qorir/usercal/UserCalibrationGraph.h"

#include "qorir/usercal/UserCalibrationModel.h"

#include <QQuickItem>

namespace qor::ir {

namespace {

bool Differs(double stored, double value)
{
  return !(stored == value);
}

// The axis types of a curve kind.
UserCalibrationGraphItem::EAXIS_TYPE XAxisOf(UserCalibrationGraphItem::EITEM_TYPE type)
{
  using I = UserCalibrationGraphItem;
  switch (type) {
  case I::TYPE_PLANCK:
  case I::TYPE_PLANCK_FINAL:
  case I::TYPE_SPECTRAL_RESPONSE:
  case I::TYPE_SPECTRAL_RESPONSE_FINAL:
  case I::TYPE_MODTRAN_PATH_TERMAL:
  case I::TYPE_MODTRAN_TOTAL_TRANS:
  case I::TYPE_ADDITIONAL_SPECTRAL_RESPONSE:
    return I::AXIS_MICRONS;
  case I::TYPE_RADIANCE_VS_TEMPERATURE:
  case I::TYPE_RADIANCE_VS_TEMPERATURE_FIT:
  case I::TYPE_RADIANCE_VS_TEMPERATURE_RBF:
    return I::AXIS_RADIANCE;
  default:
    return I::AXIS_COUNTS;
  }
}

UserCalibrationGraphItem::EAXIS_TYPE YAxisOf(UserCalibrationGraphItem::EITEM_TYPE type)
{
  using I = UserCalibrationGraphItem;
  if (type >= I::TYPE_RADIANCE_VS_TEMPERATURE && type <= I::TYPE_COUNTS_VS_TEMPERATURE_LOOKUP)
    return I::AXIS_TEMPERATURE;
  if (type == I::TYPE_SPECTRAL_RESPONSE || type == I::TYPE_SPECTRAL_RESPONSE_FINAL ||
      type == I::TYPE_MODTRAN_TOTAL_TRANS || type == I::TYPE_ADDITIONAL_SPECTRAL_RESPONSE)
    return I::AXIS_NORMALIZED;
  return I::AXIS_RADIANCE;
}

} // namespace

// ---------------------------------------------------------------------------
// Curves

UserCalibrationGraphItem::UserCalibrationGraphItem(QObject* parent) : QObject(parent) {}

void UserCalibrationGraphItem::setCal(UserCalibrationModel* calibration)
{
  if (calibration == m_cal)
    return;
  m_cal = calibration;
  Q_EMIT calChanged();
}

void UserCalibrationGraphItem::setName(const QString& name)
{
  if (name == m_name)
    return;
  m_name = name;
  Q_EMIT nameChanged();
}

void UserCalibrationGraphItem::setType(EITEM_TYPE type)
{
  if (type == m_type)
    return;
  m_type = type;
  Q_EMIT typeChanged();
  setXAxisType(XAxisOf(type));
  setYAxisType(YAxisOf(type));
}

void UserCalibrationGraphItem::setTemperature(double temperature)
{
  if (!Differs(m_temperature, temperature))
    return;
  m_temperature = temperature;
  Q_EMIT temperatureChanged();
}

void UserCalibrationGraphItem::setEmissivity(double emissivity)
{
  if (!Differs(m_emissivity, emissivity))
    return;
  m_emissivity = emissivity;
  Q_EMIT emissivityChanged();
}

void UserCalibrationGraphItem::setIndex(int index)
{
  if (index == m_index)
    return;
  m_index = index;
  Q_EMIT indexChanged();
}

void UserCalibrationGraphItem::setXAxisType(EAXIS_TYPE type)
{
  if (type == m_xAxisType)
    return;
  m_xAxisType = type;
  Q_EMIT xAxisTypeChanged();
}

void UserCalibrationGraphItem::setYAxisType(EAXIS_TYPE type)
{
  if (type == m_yAxisType)
    return;
  m_yAxisType = type;
  Q_EMIT yAxisTypeChanged();
}

UserCalibrationGraphItem* UserCalibrationGraphItem::clone() const
{
  return nullptr;
}

void UserCalibrationGraphItem::updateData() {}

QString UserCalibrationGraphItem::defaultName() const
{
  return {};
}

// ---------------------------------------------------------------------------
// Graphs

UserCalibrationGraph::UserCalibrationGraph(QObject* parent) : QObject(parent) {}

UserCalibrationGraph::~UserCalibrationGraph()
{
  m_items.removeAll();
  m_availableItems.removeAll();
}

void UserCalibrationGraph::setCal(UserCalibrationModel* calibration)
{
  if (calibration == m_cal)
    return;
  disconnect(m_calConnection);
  m_cal = calibration;
  if (calibration != nullptr)
    m_calConnection =
        connect(calibration, &UserCalibrationModel::updateGraph, this, &UserCalibrationGraph::updateGraphCal);
  Q_EMIT calChanged();
}

void UserCalibrationGraph::setName(const QString& name)
{
  if (name == m_name)
    return;
  m_name = name;
  Q_EMIT nameChanged();
}

void UserCalibrationGraph::setXAxisType(EAXIS_TYPE type)
{
  if (type == m_xAxisType)
    return;
  m_xAxisType = type;
  Q_EMIT xAxisTypeChanged();
}

void UserCalibrationGraph::setYAxisLeftType(EAXIS_TYPE type)
{
  if (type == m_yAxisLeftType)
    return;
  m_yAxisLeftType = type;
  Q_EMIT yAxisLeftTypeChanged();
}

void UserCalibrationGraph::setYAxisRightType(EAXIS_TYPE type)
{
  if (type == m_yAxisRightType)
    return;
  m_yAxisRightType = type;
  Q_EMIT yAxisRightTypeChanged();
}

bool UserCalibrationGraph::canAddPlanckItem() const
{
  return false;
}

QString UserCalibrationGraph::xAxisTypeString() const
{
  return {};
}

QString UserCalibrationGraph::yAxisLeftTypeString() const
{
  return {};
}

QString UserCalibrationGraph::yAxisRightTypeString() const
{
  return {};
}

void UserCalibrationGraph::setFilterPage(int page)
{
  if (page == m_filterPage)
    return;
  m_filterPage = page;
  Q_EMIT filterPageChanged();
}

void UserCalibrationGraph::setUseColorBlindSafePalette(bool use)
{
  if (use == m_useColorBlindSafePalette)
    return;
  m_useColorBlindSafePalette = use;
  Q_EMIT useColorBlindSafePaletteChanged();
}

void UserCalibrationGraph::updateGraphCal(uint /*flags*/, int /*page*/) {}
void UserCalibrationGraph::addItemByType(UserCalibrationGraphItem::EITEM_TYPE /*type*/) {}
void UserCalibrationGraph::addItemByTypeAndIndex(UserCalibrationGraphItem::EITEM_TYPE /*type*/, int /*index*/) {}
void UserCalibrationGraph::addItem(UserCalibrationGraphItem* /*item*/) {}
void UserCalibrationGraph::addItemPlanck(bool /*final*/, double /*temp*/, double /*emiss*/) {}
void UserCalibrationGraph::removeAllItems() {}
void UserCalibrationGraph::removeItem(UserCalibrationGraphItem* /*item*/) {}
void UserCalibrationGraph::configureGraphView(QQuickItem* /*view*/) {}
void UserCalibrationGraph::resetGraphView(QQuickItem* /*view*/) {}
void UserCalibrationGraph::swapYAxis() {}

UserCalibrationGraph* UserCalibrationGraph::clone() const
{
  return nullptr;
}

bool UserCalibrationGraph::canAddItem(UserCalibrationGraphItem::EITEM_TYPE /*type*/) const
{
  return false;
}

void UserCalibrationGraph::moveItemUp(UserCalibrationGraphItem* /*item*/) {}
void UserCalibrationGraph::moveItemDown(UserCalibrationGraphItem* /*item*/) {}
void UserCalibrationGraph::updateData() {}

bool UserCalibrationGraph::exportToCsv(const QUrl& /*url*/)
{
  return false;
}

// ---------------------------------------------------------------------------
// The list

UserCalibrationGraphListModel::UserCalibrationGraphListModel(QObject* parent) : ObjectListModel(true, parent) {}

QVariant UserCalibrationGraphListModel::data(const QModelIndex& index, int role) const
{
  if (role == ItemRole)
    return ObjectListModel::data(index, role);
  if (role == NameRole) {
    const auto* graph = qobject_cast<const UserCalibrationGraph*>(at(index.row()));
    return graph != nullptr ? QVariant(graph->name()) : QVariant();
  }
  return {};
}

QHash<int, QByteArray> UserCalibrationGraphListModel::roleNames() const
{
  return {{ItemRole, "item"}, {NameRole, "name"}};
}

} // namespace qor::ir
