#pragma once

// The graphs of the user calibration editor: a graph (UserCalibrationGraph)
// is a named list of curves (UserCalibrationGraphItem), each of one kind
// with its axes and its series computed from the calibration;
// UserCalibrationGraphList is the calibration's list of them.
//
// A graph derives its x axis and its two y axes from its curves, offers the
// curves that still fit them, refreshes curves on the calibration's
// updateGraph and writes its curves as comma-separated values: one x,y
// column pair per curve (curves need not share their x values nor their
// length), blank cells past a curve's end or where it has no value. The
// picture its view grabbed is written as every grabbed picture is
// (qorir/export/PictureFile.h).

#include "qorir/plots/QtTypedBuffer.h"
#include "qorui/lists/ObjectListModel.h"
#include "qorui/palette/ColorBlindSafePaletteModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

Q_MOC_INCLUDE("qorir/usercal/UserCalibrationModel.h")
Q_MOC_INCLUDE(<QQuickItem>)

namespace qor::ir {

class UserCalibrationModel;

class UserCalibrationGraphItem : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::UserCalibrationModel* cal READ cal WRITE setCal NOTIFY calChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(EITEM_TYPE type READ type WRITE setType NOTIFY typeChanged)
  Q_PROPERTY(double temperature READ temperature WRITE setTemperature NOTIFY temperatureChanged)
  Q_PROPERTY(double emissivity READ emissivity WRITE setEmissivity NOTIFY emissivityChanged)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
  Q_PROPERTY(EAXIS_TYPE xAxisType READ xAxisType WRITE setXAxisType NOTIFY xAxisTypeChanged)
  Q_PROPERTY(EAXIS_TYPE yAxisType READ yAxisType WRITE setYAxisType NOTIFY yAxisTypeChanged)
  Q_PROPERTY(qor::ir::QtTypedBuffer* xAxisData READ xAxisData CONSTANT)
  Q_PROPERTY(qor::ir::QtTypedBuffer* yAxisData READ yAxisData CONSTANT)
  Q_PROPERTY(bool canMoveUp READ canMoveUp NOTIFY canMoveUpChanged)
  Q_PROPERTY(bool canMoveDown READ canMoveDown NOTIFY canMoveDownChanged)

public:
  enum EITEM_TYPE
  {
    TYPE_PLANCK = 0,
    TYPE_PLANCK_FINAL,
    TYPE_COUNTS_VS_RADIANCE,
    TYPE_COUNTS_VS_RADIANCE_FIT,
    TYPE_RADIANCE_VS_TEMPERATURE,
    TYPE_RADIANCE_VS_TEMPERATURE_FIT,
    TYPE_RADIANCE_VS_TEMPERATURE_RBF,
    TYPE_COUNTS_VS_TEMPERATURE,
    TYPE_COUNTS_VS_TEMPERATURE_FIT,
    TYPE_COUNTS_VS_TEMPERATURE_RBF,
    TYPE_COUNTS_VS_TEMPERATURE_LOOKUP,
    TYPE_SPECTRAL_RESPONSE,
    TYPE_SPECTRAL_RESPONSE_FINAL,
    TYPE_MODTRAN_PATH_TERMAL,
    TYPE_MODTRAN_TOTAL_TRANS,
    TYPE_ADDITIONAL_SPECTRAL_RESPONSE,
  };
  Q_ENUM(EITEM_TYPE)
  enum EAXIS_TYPE
  {
    AXIS_UNDEFINED = 0,
    AXIS_NORMALIZED,
    AXIS_COUNTS,
    AXIS_RADIANCE,
    AXIS_TEMPERATURE,
    AXIS_MICRONS,
  };
  Q_ENUM(EAXIS_TYPE)

  explicit UserCalibrationGraphItem(QObject* parent = nullptr);

  UserCalibrationModel* cal() const { return m_cal; }
  void setCal(UserCalibrationModel* calibration);
  QString name() const { return m_name; }
  void setName(const QString& name);
  EITEM_TYPE type() const { return m_type; }
  void setType(EITEM_TYPE type);
  double temperature() const { return m_temperature; }
  void setTemperature(double temperature);
  double emissivity() const { return m_emissivity; }
  void setEmissivity(double emissivity);
  int index() const { return m_index; }
  void setIndex(int index);
  EAXIS_TYPE xAxisType() const { return m_xAxisType; }
  void setXAxisType(EAXIS_TYPE type);
  EAXIS_TYPE yAxisType() const { return m_yAxisType; }
  void setYAxisType(EAXIS_TYPE type);
  QtTypedBuffer* xAxisData() { return &m_xAxisData; }
  QtTypedBuffer* yAxisData() { return &m_yAxisData; }
  bool canMoveUp() const { return m_canMoveUp; }
  bool canMoveDown() const { return m_canMoveDown; }
  // Kept by the graph that displays the curve.
  void setMoveFlags(bool up, bool down);
  const QList<double>& xValues() const { return m_x; }
  const QList<double>& yValues() const { return m_y; }

  // The axis types of a kind, and whether it takes its data from one page.
  static EAXIS_TYPE xAxisOf(EITEM_TYPE type);
  static EAXIS_TYPE yAxisOf(EITEM_TYPE type);
  static bool isPerPage(EITEM_TYPE type);
  // Title and tick-label format of an axis type.
  static QString axisTitle(EAXIS_TYPE type);
  static QString axisFormat(EAXIS_TYPE type);
  // The title of this curve on a y axis of the given type.
  QString yTitle(EAXIS_TYPE type) const;

  Q_INVOKABLE qor::ir::UserCalibrationGraphItem* clone() const;
  Q_INVOKABLE void updateData();
  Q_INVOKABLE QString defaultName() const;

Q_SIGNALS:
  void calChanged();
  void nameChanged();
  void typeChanged();
  void temperatureChanged();
  void emissivityChanged();
  void indexChanged();
  void xAxisTypeChanged();
  void yAxisTypeChanged();
  void canMoveUpChanged();
  void canMoveDownChanged();

private:
  QPointer<UserCalibrationModel> m_cal;
  QString m_name;
  EITEM_TYPE m_type = TYPE_PLANCK;
  double m_temperature = 30.0;
  double m_emissivity = 1.0;
  int m_index = 0;
  EAXIS_TYPE m_xAxisType = AXIS_MICRONS;
  EAXIS_TYPE m_yAxisType = AXIS_RADIANCE;
  QList<double> m_x;
  QList<double> m_y;
  QtTypedBuffer m_xAxisData{&m_x, this};
  QtTypedBuffer m_yAxisData{&m_y, this};
  bool m_canMoveUp = false;
  bool m_canMoveDown = false;
};

class UserCalibrationGraph : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::UserCalibrationModel* cal READ cal WRITE setCal NOTIFY calChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)
  Q_PROPERTY(qor::ir::UserCalibrationGraphItem::EAXIS_TYPE xAxisType READ xAxisType WRITE setXAxisType NOTIFY
                 xAxisTypeChanged)
  Q_PROPERTY(qor::ir::UserCalibrationGraphItem::EAXIS_TYPE yAxisLeftType READ yAxisLeftType WRITE setYAxisLeftType
                 NOTIFY yAxisLeftTypeChanged)
  Q_PROPERTY(qor::ir::UserCalibrationGraphItem::EAXIS_TYPE yAxisRightType READ yAxisRightType WRITE
                 setYAxisRightType NOTIFY yAxisRightTypeChanged)
  Q_PROPERTY(ObjectListModel* availableItems READ availableItems CONSTANT)
  Q_PROPERTY(bool canAddPlanckItem READ canAddPlanckItem NOTIFY canAddPlankItemChanged)
  Q_PROPERTY(QString xAxisTypeString READ xAxisTypeString NOTIFY xAxisTypeChanged)
  Q_PROPERTY(QString yAxisLeftTypeString READ yAxisLeftTypeString NOTIFY yAxisLeftTypeChanged)
  Q_PROPERTY(QString yAxisRightTypeString READ yAxisRightTypeString NOTIFY yAxisRightTypeChanged)
  Q_PROPERTY(int filterPage READ filterPage WRITE setFilterPage NOTIFY filterPageChanged)
  Q_PROPERTY(bool useColorBlindSafePalette READ useColorBlindSafePalette WRITE setUseColorBlindSafePalette NOTIFY
                 useColorBlindSafePaletteChanged)
  Q_PROPERTY(ColorBlindSafePaletteModel* safePaletteModel READ safePaletteModel CONSTANT)

public:
  using EAXIS_TYPE = UserCalibrationGraphItem::EAXIS_TYPE;
  using EITEM_TYPE = UserCalibrationGraphItem::EITEM_TYPE;

  explicit UserCalibrationGraph(QObject* parent = nullptr);
  ~UserCalibrationGraph() override;

  UserCalibrationModel* cal() const { return m_cal; }
  // Follows the calibration's updateGraph.
  void setCal(UserCalibrationModel* calibration);
  QString name() const { return m_name; }
  void setName(const QString& name);
  ObjectListModel* items() { return &m_items; }
  EAXIS_TYPE xAxisType() const { return m_xAxisType; }
  void setXAxisType(EAXIS_TYPE type);
  EAXIS_TYPE yAxisLeftType() const { return m_yAxisLeftType; }
  void setYAxisLeftType(EAXIS_TYPE type);
  EAXIS_TYPE yAxisRightType() const { return m_yAxisRightType; }
  void setYAxisRightType(EAXIS_TYPE type);
  ObjectListModel* availableItems() { return &m_availableItems; }
  bool canAddPlanckItem() const;
  QString xAxisTypeString() const;
  QString yAxisLeftTypeString() const;
  QString yAxisRightTypeString() const;
  int filterPage() const { return m_filterPage; }
  void setFilterPage(int page);
  bool useColorBlindSafePalette() const { return m_useColorBlindSafePalette; }
  void setUseColorBlindSafePalette(bool use);
  ColorBlindSafePaletteModel* safePaletteModel() { return &m_safePalette; }
  // The displayed curve at a position (null outside the list).
  UserCalibrationGraphItem* itemAt(int index) const;
  UserCalibrationGraphItem* availableItemAt(int index) const;
  // The fixed colour of a curve position (the table repeats past its end).
  static QColor fixedColor(int position);

public Q_SLOTS:
  void updateGraphCal(uint flags, int page);

public:
  Q_INVOKABLE void addItemByType(qor::ir::UserCalibrationGraphItem::EITEM_TYPE type);
  Q_INVOKABLE void addItemByTypeAndIndex(qor::ir::UserCalibrationGraphItem::EITEM_TYPE type, int index);
  Q_INVOKABLE void addItem(qor::ir::UserCalibrationGraphItem* item);
  Q_INVOKABLE void addItemPlanck(bool final, double temp, double emiss);
  Q_INVOKABLE void removeAllItems();
  Q_INVOKABLE void removeItem(qor::ir::UserCalibrationGraphItem* item);
  // The scene-graph graph view of the views (a painted item).
  Q_INVOKABLE void configureGraphView(QQuickItem* view);
  Q_INVOKABLE void resetGraphView(QQuickItem* view);
  Q_INVOKABLE void swapYAxis();
  Q_INVOKABLE qor::ir::UserCalibrationGraph* clone() const;
  Q_INVOKABLE bool canAddItem(qor::ir::UserCalibrationGraphItem::EITEM_TYPE type) const;
  Q_INVOKABLE void moveItemUp(qor::ir::UserCalibrationGraphItem* item);
  Q_INVOKABLE void moveItemDown(qor::ir::UserCalibrationGraphItem* item);
  Q_INVOKABLE void updateData();
  Q_INVOKABLE bool exportToCsv(const QUrl& url);
  // The picture of the graph's view (a grab result's image), written to the
  // URL's local file in the form its suffix names (SavePictureFile).
  Q_INVOKABLE bool exportPicture(const QVariant& picture, const QUrl& url) const;

Q_SIGNALS:
  void calChanged();
  void nameChanged();
  void xAxisTypeChanged();
  void yAxisLeftTypeChanged();
  void yAxisRightTypeChanged();
  void canAddPlankItemChanged();
  void filterPageChanged();
  void useColorBlindSafePaletteChanged();

private:
  bool fits(EAXIS_TYPE x, EAXIS_TYPE y) const;
  QString yAxisTitleOf(EAXIS_TYPE type) const;
  void updateAxisTypes();
  void updateAvailableItems();
  void updateMoveFlags();
  bool holds(EITEM_TYPE type, int index) const;
  void afterItemsChanged();

  QPointer<UserCalibrationModel> m_cal;
  QMetaObject::Connection m_calConnection;
  QString m_name;
  ObjectListModel m_items{true};
  EAXIS_TYPE m_xAxisType = UserCalibrationGraphItem::AXIS_UNDEFINED;
  EAXIS_TYPE m_yAxisLeftType = UserCalibrationGraphItem::AXIS_UNDEFINED;
  EAXIS_TYPE m_yAxisRightType = UserCalibrationGraphItem::AXIS_UNDEFINED;
  ObjectListModel m_availableItems{true};
  int m_filterPage = 0;
  bool m_useColorBlindSafePalette = true;
  ColorBlindSafePaletteModel m_safePalette;
};

// The calibration's graphs: the owning object list with a second role,
// "name", giving each graph's name.
class UserCalibrationGraphListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT

public:
  static constexpr int NameRole = ItemRole + 1;

  explicit UserCalibrationGraphListModel(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;
};

} // namespace qor::ir
