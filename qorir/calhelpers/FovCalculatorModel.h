#pragma once

// The field-of-view calculator of the user-calibration editor: the
// instantaneous field of view of one detector pixel, horizontally and
// vertically, in microradians, by one of five methods over the inputs the
// user enters. Every change of an input recalculates; the results and
// whether they are set are properties. The arithmetic is CalculatePixelFov
// (FovCalculation.h), the one calculation of the library.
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

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

#ifndef Q_MOC_RUN
#include "qorir/calhelpers/FovCalculation.h"
#endif

// The class of the document property, for the meta-object.
Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

namespace qor::ir {

class DocumentModel;
class UserCalibrationModel;
struct SFovInputs;

class FovCalculatorModel : public QObject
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
  enum HorizontalFovUnitEnum
  {
    SCM_HORIZ_FOV_RADIANS = 0,
    SCM_HORIZ_FOV_DEGREES = 1,
  };
  Q_ENUM(HorizontalFovUnitEnum)
  enum ManualFovUnitEnum
  {
    SCM_MANUAL_FOV_MILLIRADIANS = 0,
    SCM_MANUAL_FOV_MICRORADIANS = 1,
    SCM_MANUAL_FOV_DEGREES = 2,
  };
  Q_ENUM(ManualFovUnitEnum)
  enum MeasureRoiUnitEnum
  {
    SCM_MEASURE_ROI_METERS = 0,
    SCM_MEASURE_ROI_CENTIMETERS = 1,
    SCM_MEASURE_ROI_FEET = 2,
    SCM_MEASURE_ROI_INCHES = 3,
  };
  Q_ENUM(MeasureRoiUnitEnum)

  Q_PROPERTY(CalculationDestinationEnum calcDestination READ calcDestination WRITE setCalcDestination NOTIFY
                 calcDestinationChanged)
  Q_PROPERTY(qor::ir::DocumentModel* docModel READ docModel WRITE setDocModel NOTIFY docModelChanged)
  Q_PROPERTY(bool userMadeChanges READ userMadeChanges WRITE setUserMadeChanges NOTIFY userMadeChangesChanged)
  Q_PROPERTY(QStringList methodStringList READ methodStringList CONSTANT)
  Q_PROPERTY(int selectedMethodIndex READ selectedMethodIndex WRITE setSelectedMethodIndex NOTIFY
                 selectedMethodIndexChanged)
  Q_PROPERTY(QStringList horizontalFovUnitStringList READ horizontalFovUnitStringList CONSTANT)
  Q_PROPERTY(int selectedHorizontalFovUnitIndex READ selectedHorizontalFovUnitIndex WRITE
                 setSelectedHorizontalFovUnitIndex NOTIFY selectedHorizontalFovUnitIndexChanged)
  Q_PROPERTY(uint fpaWidthInPixels READ fpaWidthInPixels WRITE setFpaWidthInPixels NOTIFY fpaWidthInPixelsChanged)
  Q_PROPERTY(double horizontalFov READ horizontalFov WRITE setHorizontalFov NOTIFY horizontalFovChanged)
  Q_PROPERTY(
      double pixelPitchInMicrons READ pixelPitchInMicrons WRITE setPixelPitchInMicrons NOTIFY pixelPitchInMicronsChanged)
  Q_PROPERTY(double focalLengthInMillimeters READ focalLengthInMillimeters WRITE setFocalLengthInMillimeters NOTIFY
                 focalLengthInMillimetersChanged)
  Q_PROPERTY(QStringList manualFovUnitStringList READ manualFovUnitStringList CONSTANT)
  Q_PROPERTY(int selectedManualFovUnitIndex READ selectedManualFovUnitIndex WRITE setSelectedManualFovUnitIndex NOTIFY
                 selectedManualFovUnitIndexChanged)
  Q_PROPERTY(double manualIhFov READ manualIhFov WRITE setManualIhFov NOTIFY manualIhFovChanged)
  Q_PROPERTY(double manualIvFov READ manualIvFov WRITE setManualIvFov NOTIFY manualIvFovChanged)
  Q_PROPERTY(QStringList measureUnitStringList READ measureUnitStringList CONSTANT)
  Q_PROPERTY(int selectedDistanceUnitIndex READ selectedDistanceUnitIndex WRITE setSelectedDistanceUnitIndex NOTIFY
                 selectedDistanceUnitIndexChanged)
  Q_PROPERTY(int selectedLineRoiLengthUnitIndex READ selectedLineRoiLengthUnitIndex WRITE
                 setSelectedLineRoiLengthUnitIndex NOTIFY selectedLineRoiLengthUnitIndexChanged)
  Q_PROPERTY(QStringList lineRoiStringList READ lineRoiStringList NOTIFY lineRoiStringListChanged)
  Q_PROPERTY(int selectedLineRoiIndex READ selectedLineRoiIndex WRITE setSelectedLineRoiIndex NOTIFY
                 selectedLineRoiIndexChanged)
  Q_PROPERTY(double measuredDistance READ measuredDistance WRITE setMeasuredDistance NOTIFY measuredDistanceChanged)
  Q_PROPERTY(double measuredLineRoiLength READ measuredLineRoiLength WRITE setMeasuredLineRoiLength NOTIFY
                 measuredLineRoiLengthChanged)
  Q_PROPERTY(double resultingIhFov READ resultingIhFov NOTIFY resultsChanged)
  Q_PROPERTY(double resultingIvFov READ resultingIvFov NOTIFY resultsChanged)
  Q_PROPERTY(bool resultsAreSet READ resultsAreSet NOTIFY resultsAreSetChanged)

public:
  // The calibration whose ROIs are offered; null: no line ROIs.
  explicit FovCalculatorModel(UserCalibrationModel* calibration, QObject* parent = nullptr);

  CalculationDestinationEnum calcDestination() const { return m_calcDestination; }
  void setCalcDestination(CalculationDestinationEnum destination);
  DocumentModel* docModel() const { return m_docModel; }
  void setDocModel(DocumentModel* document);
  bool userMadeChanges() const { return m_userMadeChanges; }
  void setUserMadeChanges(bool changes);

  QStringList methodStringList() const { return m_methodTexts; }
  QStringList horizontalFovUnitStringList() const { return m_horizontalUnitTexts; }
  QStringList manualFovUnitStringList() const { return m_manualUnitTexts; }
  QStringList measureUnitStringList() const { return m_measureUnitTexts; }
  QStringList lineRoiStringList() const { return m_lineRois; }

  int selectedMethodIndex() const { return m_inputs.method; }
  void setSelectedMethodIndex(int index);
  int selectedHorizontalFovUnitIndex() const { return m_inputs.horizontalUnit; }
  void setSelectedHorizontalFovUnitIndex(int index);
  uint fpaWidthInPixels() const { return m_inputs.fpaWidth; }
  void setFpaWidthInPixels(uint width);
  double horizontalFov() const { return m_inputs.horizontalFov; }
  void setHorizontalFov(double fov);
  double pixelPitchInMicrons() const { return m_inputs.pixelPitch; }
  void setPixelPitchInMicrons(double pitch);
  double focalLengthInMillimeters() const { return m_inputs.focalLength; }
  void setFocalLengthInMillimeters(double length);
  int selectedManualFovUnitIndex() const { return m_inputs.manualUnit; }
  void setSelectedManualFovUnitIndex(int index);
  double manualIhFov() const { return m_inputs.manualIhFov; }
  void setManualIhFov(double value);
  double manualIvFov() const { return m_inputs.manualIvFov; }
  void setManualIvFov(double value);
  int selectedDistanceUnitIndex() const { return m_inputs.distanceUnit; }
  void setSelectedDistanceUnitIndex(int index);
  int selectedLineRoiLengthUnitIndex() const { return m_inputs.lengthUnit; }
  void setSelectedLineRoiLengthUnitIndex(int index);
  int selectedLineRoiIndex() const { return m_inputs.lineRoi; }
  void setSelectedLineRoiIndex(int index);
  double measuredDistance() const { return m_inputs.distance; }
  void setMeasuredDistance(double distance);
  double measuredLineRoiLength() const { return m_inputs.length; }
  void setMeasuredLineRoiLength(double length);

  double resultingIhFov() const { return m_resultIh; }
  double resultingIvFov() const { return m_resultIv; }
  bool resultsAreSet() const { return m_resultsAreSet; }

  // Sets the document (announced when it differs) and, when its FOV model
  // is valid, takes its values as manual microradians and recalculates.
  Q_INVOKABLE void configureWithDocModel(qor::ir::DocumentModel* _docModel);
  Q_INVOKABLE void calculateResults();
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
  void userMadeChangesChanged();
  void calcDestinationChanged();
  void docModelChanged();
  void selectedMethodIndexChanged();
  void selectedHorizontalFovUnitIndexChanged();
  void fpaWidthInPixelsChanged();
  void horizontalFovChanged();
  void pixelPitchInMicronsChanged();
  void focalLengthInMillimetersChanged();
  void selectedManualFovUnitIndexChanged();
  void manualIhFovChanged();
  void manualIvFovChanged();
  void selectedDistanceUnitIndexChanged();
  void selectedLineRoiLengthUnitIndexChanged();
  void lineRoiStringListChanged();
  void selectedLineRoiIndexChanged();
  void measuredDistanceChanged();
  void measuredLineRoiLengthChanged();
  void resultsChanged();
  void resultsAreSetChanged();

private Q_SLOTS:
  void rebuildLineRois();
  void trackedRoiPointsChanged();

private:
  // The fourteen inputs, kept whole for cancel.
  struct SInputs
  {
    int method = SCM_ENTER_MANUALLY;
    int horizontalUnit = SCM_HORIZ_FOV_RADIANS;
    uint fpaWidth = 1;
    double horizontalFov = 75.0;
    double pixelPitch = 1.0;
    double focalLength = 28.0;
    int manualUnit = SCM_MANUAL_FOV_MILLIRADIANS;
    double manualIhFov = 1.0;
    double manualIvFov = 1.0;
    int distanceUnit = SCM_MEASURE_ROI_METERS;
    int lengthUnit = SCM_MEASURE_ROI_METERS;
    int lineRoi = -1;
    double distance = 1.0;
    double length = 1.0;
  };
  using Changed = void (FovCalculatorModel::*)();

  // Stores and announces a differing value, then recalculates.
  template <class T>
  void setInput(T SInputs::*field, T value, Changed changed);
  // The document's FOV model, null without a document or one.
  QObject* fovModel() const;
  // The calibration's ROI objects in order; none without a calibration.
  QList<QObject*> calibrationRois() const;
  // The first calibration ROI of the selected name; null when none.
  QObject* trackedRoi() const;
  // Drops the tracked ROI's connections; connects the tracked one again
  // when `track` is set.
  void reattachTrackedRoi(bool track);
  bool fillInputs(SFovInputs& inputs) const;

  UserCalibrationModel* m_calibration;
  CalculationDestinationEnum m_calcDestination = CALC_DEST_NOT_SET;
  QPointer<DocumentModel> m_docModel;
  bool m_userMadeChanges = false;
  SInputs m_inputs;
  SInputs m_saved;
  QStringList m_methodTexts;
  QStringList m_horizontalUnitTexts;
  QStringList m_manualUnitTexts;
  QStringList m_measureUnitTexts;
  QStringList m_lineRois;
  double m_resultIh = 1.0;
  double m_resultIv = 1.0;
  bool m_resultsAreSet = false;
  QList<QMetaObject::Connection> m_roiConnections;
  FovSource m_fovSource;
};

} // namespace qor::ir
