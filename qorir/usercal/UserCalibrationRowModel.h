#pragma once

// The grid of a user calibration's points: pages (presets) are its columns,
// rows its lines. A row is one source setting (temperature, emissivity,
// reflected radiance) shared by every preset; its cell on a page is a
// measurement (the counts the preset showed, whether the cell holds a point
// and whether that point takes part in the page's fits). Each existing cell
// of an attached row is one point of its page, and the row pushes every
// edit to its points so that the pages refit.
//
// A row is attached when its parent is the calibration model (it is then in
// the calibration's rows); a row without parent is a detached copy, whose
// edits change only itself. Values that are not finite numbers are refused
// by every setter.

#include "core/calibration/VemkFile.h"
#include "qorir/usercal/UserCalibrationRadianceModels.h"
#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

Q_MOC_INCLUDE("qorir/usercal/UserCalibrationPageModel.h")

namespace qor::ir {

class UserCalibrationModel;
class UserCalibrationMeasurementModel;
class UserCalibrationPageModel;

class UserCalibrationRowModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(double temperature READ temperature WRITE setTemperature NOTIFY temperatureChanged)
  Q_PROPERTY(double emissivity READ emissivity WRITE setEmissivity NOTIFY emissivityChanged)
  Q_PROPERTY(double radiance READ radiance NOTIFY radianceChanged)
  Q_PROPERTY(qor::ir::UserCalibrationReflectedRadianceModel* reflectedRadiance READ reflectedRadiance CONSTANT)
  Q_PROPERTY(ObjectListModel* measurements READ measurements CONSTANT)

public:
  using Points = std::vector<std::shared_ptr<CVemkFile::SCalPoint>>;

  // An attached row over points (of different pages), one measurement per
  // page of the calibration.
  UserCalibrationRowModel(const Points& points, UserCalibrationModel* parent);
  // A row without points (detached without parent).
  explicit UserCalibrationRowModel(QObject* parent = nullptr);
  ~UserCalibrationRowModel() override;

  double temperature() const { return m_temperature; }
  void setTemperature(double temperature);
  double emissivity() const { return m_emissivity; }
  void setEmissivity(double emissivity);
  double radiance() const { return m_radiance; }
  UserCalibrationReflectedRadianceModel* reflectedRadiance() { return &m_reflected; }
  const UserCalibrationReflectedRadianceModel* reflectedRadiance() const { return &m_reflected; }
  ObjectListModel* measurements() { return &m_measurements; }

  // A detached copy without points (ownership to the caller).
  Q_INVOKABLE qor::ir::UserCalibrationRowModel* clone();
  // Takes over an edited copy with as many measurements as this row.
  Q_INVOKABLE void assign(qor::ir::UserCalibrationRowModel* value);

  // The owner calibration when set, else the parent as a calibration model.
  UserCalibrationModel* cal() const;
  void setOwner(UserCalibrationModel* calibration);
  // The parent is the calibration model.
  bool attached() const;
  // As many measurements as pages: the last ones removed, or new ones made
  // from the row's points.
  void setNumPages(int count);
  // The first point's radiance, else the calibration's for the row's values.
  void updateRadiance();
  // Stores the emissivity and announces it, without touching the points.
  void storeEmissivity(double emissivity);

  const Points& points() const { return m_points; }
  Points& points() { return m_points; }
  int measurementCount() const { return m_measurements.size(); }
  UserCalibrationMeasurementModel* measurementAt(int index) const;
  // The row's points on the page with that index.
  Points pointsOnPage(int pageIndex) const;
  // A point on the page from the row's values, the counts and the enabled
  // flag; appended to the row's points.
  std::shared_ptr<CVemkFile::SCalPoint> addPointOnPage(int pageIndex, double counts, bool enabled);
  // The point out of its page and out of the row.
  void removePoint(const std::shared_ptr<CVemkFile::SCalPoint>& point);

Q_SIGNALS:
  void temperatureChanged();
  void emissivityChanged();
  void radianceChanged();

private:
  // After a change of the row's points: each page where the row has an
  // enabled measurement refits and refreshes, then the calibration is dirty.
  void notifyEnabledPages(UserCalibrationModel* model, bool updateAutoLookup);

  Points m_points;
  UserCalibrationReflectedRadianceModel m_reflected;
  double m_temperature = 22.0;
  double m_emissivity = 0.99;
  double m_radiance = 0.0;
  QPointer<UserCalibrationModel> m_owner;
  ObjectListModel m_measurements{true};
};

class UserCalibrationMeasurementModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::UserCalibrationRowModel* row READ row CONSTANT)
  Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pageIndexChanged)
  Q_PROPERTY(qor::ir::UserCalibrationPageModel* page READ page CONSTANT)
  Q_PROPERTY(bool exists READ exists WRITE setExists NOTIFY existsChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

public:
  // Takes exists, enabled and value from the row's point on that page.
  UserCalibrationMeasurementModel(int pageIndex, UserCalibrationRowModel* row);

  UserCalibrationRowModel* row() const;
  int pageIndex() const { return m_pageIndex; }
  UserCalibrationPageModel* page() const;
  bool exists() const { return m_exists; }
  void setExists(bool exists);
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  double value() const { return m_value; }
  void setValue(double value);

  // Renumbering after an earlier page was removed.
  void setPageIndex(int index);
  // The three values stored with their signals, touching no point.
  void storeExists(bool exists);
  void storeEnabled(bool enabled);
  void storeValue(double value);

Q_SIGNALS:
  void pageIndexChanged();
  void existsChanged();
  void enabledChanged();
  void valueChanged();

private:
  // The row when it is attached.
  UserCalibrationRowModel* attachedRow() const;

  int m_pageIndex;
  bool m_exists = false;
  bool m_enabled = false;
  double m_value = 0.0;
};

} // namespace qor::ir
