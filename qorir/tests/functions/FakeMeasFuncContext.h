#pragma once

// Stand-ins for what measurement functions read: documents with their ROIs,
// frame information and object parameters, and the function list, all held
// by one context that resolves symbols by the shared rules. Plus a recorder
// of every signal an object emits, in emission order.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/MeasurementFunctionModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
  *os << '"' << text.toStdString() << '"';
}

namespace qor::ir::test {

class FakeRoi : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
  QString name;
  MeasFuncRoiData data;
Q_SIGNALS:
  void statsChanged();
  void pointsChanged();
  void objParChanged();
  void isothermChanged();
  void removed();
  void nameChanged();
};

class FakeFrameInfo : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
  struct SRow
  {
    QString name;
    QString value;
    QString type;
    QString unit;
  };
  QList<SRow> rows;
  const SRow* find(const QString& key) const
  {
    for (const SRow& row : rows) {
      if (row.name == key)
        return &row;
    }
    return nullptr;
  }
Q_SIGNALS:
  void updated();
  void namesChanged();
};

class FakeObjectParameters : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
  std::array<double, kObjectParameterCount> values{0.95, 2.0, 293.15, 290.0, 288.0, 0.9, 0.8, 45.0};
  void set(int index, double value);
Q_SIGNALS:
  void emissivityChanged();
  void distanceChanged();
  void reflectedTempChanged();
  void atmosphereTempChanged();
  void externalOpticsTempChanged();
  void externalOpticsTransmissionChanged();
  void atmosphericTransmissionChanged();
  void relativeHumidityChanged();
};

// An item model over the document's ROIs (one row per ROI), as the real ROI
// list is.
class FakeRoiList : public QAbstractListModel
{
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count; }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  int count = 0;
  void insertRow(int row)
  {
    beginInsertRows(QModelIndex(), row, row);
    ++count;
    endInsertRows();
  }
  void removeRow(int row)
  {
    beginRemoveRows(QModelIndex(), row, row);
    --count;
    endRemoveRows();
  }
Q_SIGNALS:
  void roisChanged();
};

class FakeDocument : public QObject
{
  Q_OBJECT
public:
  explicit FakeDocument(const QString& name) : moduleName(name), id(QUuid::createUuid()) {}
  QString moduleName;
  QUuid id;
  EUnit unit = UnitTemperatureFactory;
  ETempType tempType = ETempType::Celsius;
  bool isFile = true;
  bool playing = false;
  int64_t frameNumber = 0;
  FakeFrameInfo frameInfo;
  FakeObjectParameters objectParameters;
  FakeRoiList roiList;
  std::vector<std::unique_ptr<FakeRoi>> rois;

  FakeRoi* addRoi(const QString& name, double mean, int32_t type = 0);
  FakeRoi* roi(const QString& name) const;
  void removeRoi(const QString& name);
  void setUnit(EUnit newUnit, ETempType newScale);
Q_SIGNALS:
  void closed();
  void moduleNameChanged();
  void unitChanged();
};

class FakeMeasFuncContext : public IMeasFuncContext
{
public:
  ~FakeMeasFuncContext() override;

  FakeDocument* addDocument(const QString& name);
  void closeDocument(const QString& name);
  // Made through its setters, appended to the list, then every invalid
  // function recompiled (as the list does when names may have appeared).
  MeasurementFunctionModel* addFunction(const QString& name, const QString& expression);
  void removeFunction(MeasurementFunctionModel* function);
  // What the list does on ROI insertion, renames and new documents.
  void reResolveMissingSymbols();

  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override;
  MeasurementFunctionModel* functionByName(const QString& name) const override;
  QObject* documentByName(const QString& moduleName) const override;
  QUuid documentIdentity(const QObject* document) const override;
  StandardUnit documentUnit(const QObject* document) const override;
  QObject* roiByName(const QObject* document, const QString& name) const override;
  bool frameInfoField(const QObject* document, const QString& key, QString& type, QString& unit) const override;
  QList<MeasurementFunctionModel*> functions() const override;
  void booleanFunctionsChanged() override { ++booleanRebuilds; }
  bool documentIsFile(const QObject* document) const override;
  QObject* frameInfoModel(const QObject* document) const override;
  QObject* objectParametersModel(const QObject* document) const override;
  QObject* roiListModel(const QObject* document) const override;

  int booleanRebuilds = 0;
  std::vector<std::unique_ptr<FakeDocument>> documents;
  QList<QPointer<MeasurementFunctionModel>> functionList;
  QObject functionParent;
};

// Every signal of the object, by name, in the order emitted.
class SignalRecorder : public QObject
{
  Q_OBJECT
public:
  // With a prefix, entries read "prefix.signal".
  void watch(QObject* object, const QString& prefix = {});
  QStringList take();
  QStringList log;

private Q_SLOTS:
  void record();

private:
  QList<QPair<QPointer<QObject>, QString>> m_prefixes;
};

} // namespace qor::ir::test
