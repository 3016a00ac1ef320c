#pragma once

// The field-of-view calculator of the user-calibration editor: the
// instantaneous field of view of one detector pixel, horizontally and
// vertically, in microradians, by one of five methods over the inputs the
// user enters. The inputs, their option lists, the recalculation and the
// results are those every calculator shares (FovInputsModel.h).
//
// The model lives on the interface thread as a child of its user
// calibration, whose ROIs feed "Measure from ROI": the names of its line
// ROIs are offered, and the chosen one is tracked (reshaping it
// recalculates, deleting it falls back to entering values by hand). Its
// document supplies the camera's field of view (the document's FOV model).
//
// Results are set only when the method computed a finite, positive result
// now: a method without its ROI, a field-of-view input of 0 or one that is
// not finite leaves the last results standing with resultsAreSet false, so
// that a dialog never saves a stale or infinite value.

#include "qorir/calhelpers/FovInputsModel.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The class of the document property, for the meta-object.
Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

namespace qor::ir {

class DocumentModel;
class UserCalibrationModel;

class FovCalculatorModel : public FovInputsModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  enum CalculationDestinationEnum
  {
    CALC_DEST_NOT_SET = 0,
    OBX_USER_CAL_FOV = 1,
    VEMK_USER_CAL_FOV = 2,
  };
  Q_ENUM(CalculationDestinationEnum)
  enum SpatialCalMethodEnum
  {
    SCM_CALC_FROM_FOV = 0,
    SCM_CALC_FROM_FOCAL_LENGTH = 1,
    SCM_ENTER_MANUALLY = 2,
    SCM_MEASURE_FROM_ROI = 3,
    SCM_AUTO_READ_FROM_CAMERA = 4,
  };
  Q_ENUM(SpatialCalMethodEnum)

  Q_PROPERTY(CalculationDestinationEnum calcDestination READ calcDestination WRITE setCalcDestination NOTIFY
                 calcDestinationChanged)
  Q_PROPERTY(qor::ir::DocumentModel* docModel READ docModel WRITE setDocModel NOTIFY docModelChanged)

public:
  // The calibration whose ROIs are offered; null: no line ROIs.
  explicit FovCalculatorModel(UserCalibrationModel* calibration, QObject* parent = nullptr);

  CalculationDestinationEnum calcDestination() const { return m_calcDestination; }
  void setCalcDestination(CalculationDestinationEnum destination);
  DocumentModel* docModel() const { return m_docModel; }
  void setDocModel(DocumentModel* document);

  // Sets the document (announced when it differs) and, when its FOV model
  // is valid, takes its values as manual microradians and recalculates.
  Q_INVOKABLE void configureWithDocModel(qor::ir::DocumentModel* _docModel);
  Q_INVOKABLE bool destinationExpectsDocModel() const { return m_calcDestination == OBX_USER_CAL_FOV; }
  // Keeps the inputs for cancel (the dialog's save); the construction's
  // inputs are kept until the first save.
  Q_INVOKABLE void saveInputs();
  // Puts back the kept inputs, announcing each, without recalculating.
  Q_INVOKABLE void cancel();

  // Where the document's field of view comes from: the document's
  // "fovModel" object unless a test installs another source.
  using FovSource = std::function<QObject*(DocumentModel*)>;
  void setFovSource(FovSource source) { m_fovSource = std::move(source); }

public Q_SLOTS:
  // Takes the method and values from the document's FOV data.
  void fovUpdated();
  // The tracked line ROI was destroyed.
  void handleRoiDeleted();

Q_SIGNALS:
  void windowVisibleChanged();
  void calcDestinationChanged();
  void docModelChanged();

private Q_SLOTS:
  void rebuildLineRois();
  void trackedRoiPointsChanged();

private:
  void methodChanged() override;
  void lineRoiChanged() override;
  std::optional<QSize> lineRoiBounds() const override;
  std::optional<SFovResult> cameraFov() const override;

  // The document's FOV model, null without a document or one.
  QObject* fovModel() const;
  // The calibration's ROI objects in order; none without a calibration.
  QList<QObject*> calibrationRois() const;
  // The first calibration ROI of the selected name; null when none.
  QObject* trackedRoi() const;
  // Drops the tracked ROI's connections; connects the tracked one again
  // when `track` is set.
  void reattachTrackedRoi(bool track);

  UserCalibrationModel* m_calibration;
  CalculationDestinationEnum m_calcDestination = CALC_DEST_NOT_SET;
  QPointer<DocumentModel> m_docModel;
  QList<QMetaObject::Connection> m_roiConnections;
  FovSource m_fovSource;
};

} // namespace qor::ir
