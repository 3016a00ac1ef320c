#pragma once

// What the tests of the measurement parameter views need beyond TestSupport
// and ImageViewSupport: a recording with a factory calibration (its values
// are temperatures), the object parameters a recording reports, and a
// spatial calibration model over a stand-in document whose field of view,
// line ROIs and worker the test drives and reads.

#include "tools/FakeToolDocument.h"
#include "app/tools/SpatialCalibrationModel.h"

#include <QObject>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace qor::ir {
class DocumentModel;
}

// A calibration model over a stand-in document: `model` is the real
// SpatialCalibrationModel; the field of view, the line ROIs and the posted
// requests are the stand-in's.
class FakeCalibration : public QObject
{
  Q_OBJECT
  Q_PROPERTY(SpatialCalibrationModel* model READ model CONSTANT)

public:
  FakeCalibration();
  ~FakeCalibration() override;

  SpatialCalibrationModel* model() { return m_model; }

  // The document's field of view as its worker reports one: valid, ihFov,
  // ivFov, autoFovValid, useAutoFov, autoIhFov, autoIvFov (absent keys
  // false or 0).
  Q_INVOKABLE void reportFov(const QVariantMap& state);
  // A straight line ROI of that name whose bounds are width x height.
  Q_INVOKABLE void addLineRoi(const QString& name, int width, int height);
  Q_INVOKABLE void removeRoi(const QString& name);
  // The requests the worker has run, in order, as maps (valid, ihFov,
  // ivFov, useAutoFov, save).
  Q_INVOKABLE QVariantList requests() const;
  // requests() once the worker has run every request posted so far.
  Q_INVOKABLE QVariantList requestsSoFar() const;

private:
  FakeDocument m_document;
  SpatialCalibrationModel* m_model = nullptr;
};

class MeasureTestSupport : public QObject
{
  Q_OBJECT

public:
  MeasureTestSupport();
  ~MeasureTestSupport() override;

  // A container "<name>.obx" of a recording with a factory calibration
  // (the sample scene at that size, temperatures 16 to 52 degrees Celsius);
  // its file URL, empty when it could not be written.
  Q_INVOKABLE QString writeCalibratedRecording(const QString& name, int frames, int width, int height);
  // The object parameters the document's worker reports on opening
  // (emissivity, distance, reflectedTemp, atmosphereTemp, extOpticsTemp,
  // extOpticsTransmission, atmosphericTransmission, transmissionUsed,
  // relativeHumidity, editableMask; absent keys keep the defaults).
  Q_INVOKABLE void reportObjectParameters(qor::ir::DocumentModel* document, bool override, const QVariantMap& values);
  // Kept until releaseFakeCalibrations() (the views that use one must be
  // gone) or the end of the test file.
  Q_INVOKABLE FakeCalibration* newFakeCalibration();
  // The document's field of view as its worker reports one whose camera
  // supplied its own pair (microradians), not in use: the document's own
  // pair is 24 x 18.
  Q_INVOKABLE void reportCameraFov(qor::ir::DocumentModel* document, double ih, double iv);
  // The units the document's worker reports as available (unit codes in
  // order), as after a user calibration was loaded.
  Q_INVOKABLE void reportAvailableUnits(qor::ir::DocumentModel* document, const QVariantList& units);
  Q_INVOKABLE void releaseFakeCalibrations();

private:
  QTemporaryDir m_recordings;
  std::vector<std::unique_ptr<FakeCalibration>> m_fakes;
};
