#pragma once

// The spatial calibration of one image view: the field of view of one pixel
// (IHFOV, IVFOV, microradians) from one of six methods, computed as the
// inputs change. "Apply" posts the result to the document's worker, "Save"
// also stores it with the recording, "Cancel" puts back the inputs shown
// when the window opened and re-posts the field of view the document had
// then. A result counts as set only when both values are finite and above
// 0, and only such a result is ever posted. The outcome of a post returns as
// the field-of-view model's modelChanged (fovUpdated). Without a document
// the model computes but reads, lists and posts nothing; a document or ROI
// that goes away counts as absent.

#include "app/tools/ToolDocumentInterfaces.h"
#include "qorir/calhelpers/FovCalculation.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SpatialCalibrationModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool windowVisible READ windowVisible WRITE setWindowVisible NOTIFY windowVisibleChanged)
  Q_PROPERTY(bool userMadeChanges READ userMadeChanges WRITE setUserMadeChanges NOTIFY userMadeChangesChanged)
  Q_PROPERTY(bool userUpdatedMethodViaWindow READ userUpdatedMethodViaWindow WRITE setUserUpdatedMethodViaWindow)
  Q_PROPERTY(QStringList methodStringList READ methodStringList CONSTANT)
  Q_PROPERTY(int selectedMethodIndex READ selectedMethodIndex WRITE setSelectedMethodIndex NOTIFY
                 selectedMethodIndexChanged)
  Q_PROPERTY(QStringList horizontalFovUnitStringList READ horizontalFovUnitStringList CONSTANT)
  Q_PROPERTY(int selectedHorizontalFovUnitIndex READ selectedHorizontalFovUnitIndex WRITE
                 setSelectedHorizontalFovUnitIndex NOTIFY selectedHorizontalFovUnitIndexChanged)
  Q_PROPERTY(unsigned int fpaWidthInPixels READ fpaWidthInPixels WRITE setFpaWidthInPixels NOTIFY
                 fpaWidthInPixelsChanged)
  Q_PROPERTY(double horizontalFov READ horizontalFov WRITE setHorizontalFov NOTIFY horizontalFovChanged)
  Q_PROPERTY(double pixelPitchInMicrons READ pixelPitchInMicrons WRITE setPixelPitchInMicrons NOTIFY
                 pixelPitchInMicronsChanged)
  Q_PROPERTY(double focalLengthInMillimeters READ focalLengthInMillimeters WRITE setFocalLengthInMillimeters NOTIFY
                 focalLengthInMillimetersChanged)
  Q_PROPERTY(QStringList manualFovUnitStringList READ manualFovUnitStringList CONSTANT)
  Q_PROPERTY(int selectedManualFovUnitIndex READ selectedManualFovUnitIndex WRITE setSelectedManualFovUnitIndex
                 NOTIFY selectedManualFovUnitIndexChanged)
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
  enum SpatialCalMethodEnum
  {
    SCM_DISABLED = 0,
    SCM_CALC_FROM_FOV = 1,
    SCM_CALC_FROM_FOCAL_LENGTH = 2,
    SCM_ENTER_MANUALLY = 3,
    SCM_MEASURE_FROM_ROI = 4,
    SCM_AUTO_READ_FROM_CAMERA = 5,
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

  // How far a restored method's result may lie from the recording's field
  // of view and still be kept, microradians.
  static constexpr double kRestoreTolerance = 0.0001;

  explicit SpatialCalibrationModel(QObject* parent = nullptr) : SpatialCalibrationModel(nullptr, parent) {}
  // The document of the image view; the model does not own it.
  SpatialCalibrationModel(ToolDocument* document, QObject* parent);

  bool windowVisible() const { return m_windowVisible; }
  void setWindowVisible(bool visible);
  bool userMadeChanges() const { return m_userMadeChanges; }
  void setUserMadeChanges(bool value);
  bool userUpdatedMethodViaWindow() const { return m_userUpdatedMethodViaWindow; }
  void setUserUpdatedMethodViaWindow(bool value) { m_userUpdatedMethodViaWindow = value; }
  QStringList methodStringList() const { return m_methodNames; }
  int selectedMethodIndex() const { return m_in.method; }
  void setSelectedMethodIndex(int index);
  QStringList horizontalFovUnitStringList() const { return m_horizontalUnitNames; }
  int selectedHorizontalFovUnitIndex() const { return m_in.horizontalFovUnit; }
  void setSelectedHorizontalFovUnitIndex(int index);
  unsigned int fpaWidthInPixels() const { return m_in.fpaWidth; }
  void setFpaWidthInPixels(unsigned int width);
  double horizontalFov() const { return m_in.horizontalFov; }
  void setHorizontalFov(double value);
  double pixelPitchInMicrons() const { return m_in.pixelPitch; }
  void setPixelPitchInMicrons(double value);
  double focalLengthInMillimeters() const { return m_in.focalLength; }
  void setFocalLengthInMillimeters(double value);
  QStringList manualFovUnitStringList() const { return m_manualUnitNames; }
  int selectedManualFovUnitIndex() const { return m_in.manualUnit; }
  void setSelectedManualFovUnitIndex(int index);
  double manualIhFov() const { return m_in.manualIh; }
  void setManualIhFov(double value);
  double manualIvFov() const { return m_in.manualIv; }
  void setManualIvFov(double value);
  QStringList measureUnitStringList() const { return m_measureUnitNames; }
  int selectedDistanceUnitIndex() const { return m_in.distanceUnit; }
  void setSelectedDistanceUnitIndex(int index);
  int selectedLineRoiLengthUnitIndex() const { return m_in.lengthUnit; }
  void setSelectedLineRoiLengthUnitIndex(int index);
  QStringList lineRoiStringList() const { return m_lineRoiNames; }
  int selectedLineRoiIndex() const { return m_in.lineRoiIndex; }
  void setSelectedLineRoiIndex(int index);
  double measuredDistance() const { return m_in.distance; }
  void setMeasuredDistance(double value);
  double measuredLineRoiLength() const { return m_in.length; }
  void setMeasuredLineRoiLength(double value);
  double resultingIhFov() const { return m_resultIh; }
  double resultingIvFov() const { return m_resultIv; }
  bool resultsAreSet() const { return m_resultsAreSet; }

  // For the workspace restore; neither announces nor recomputes.
  void setRestoredMethodIndex(int index) { m_restoredMethodIndex = index; }
  void setPendingLineRoiName(const QString& name) { m_pendingLineRoiName = name; }

  Q_INVOKABLE void calculateResults();
  // Posts the result (save: also into the recording). False, posting
  // nothing, without a document or when a computing method has no set result.
  Q_INVOKABLE bool commitToDocModel(bool save);
  Q_INVOKABLE void cancel();

public Q_SLOTS:
  void fovUpdated();
  void handleRoiDeleted();

Q_SIGNALS:
  void windowVisibleChanged();
  void userMadeChangesChanged();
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

private:
  // The result of the selected method from the field-of-view calculation
  // every calibration shares; none for an unknown method or unit.
  std::optional<qor::ir::SFovResult> calculate() const;

  // The fourteen inputs the window edits; also the snapshot.
  struct SInputs
  {
    int method = SCM_DISABLED;
    int horizontalFovUnit = SCM_HORIZ_FOV_RADIANS;
    unsigned int fpaWidth = 1;
    double horizontalFov = 75.0;
    double pixelPitch = 1.0;
    double focalLength = 28.0;
    int manualUnit = SCM_MANUAL_FOV_MILLIRADIANS;
    double manualIh = 1.0;
    double manualIv = 1.0;
    int distanceUnit = SCM_MEASURE_ROI_METERS;
    int lengthUnit = SCM_MEASURE_ROI_METERS;
    int lineRoiIndex = -1;
    double distance = 1.0;
    double length = 1.0;
  };

  ToolFovModel* fovModel() const;
  ToolRoi* selectedLineRoi() const;
  void rebuildLineRoiList();
  void disconnectLineRois();
  void connectLineRoi(ToolRoi* roi);
  void manualEntryFromRecording(bool methodLast);
  void setInput(double& member, double value, void (SpatialCalibrationModel::*signal)());
  void setInput(int& member, int value, void (SpatialCalibrationModel::*signal)());
  // The record a commit posts; nothing when the result may not be posted.
  std::optional<qor::reduce::CFOVReduceObject> recordToPost() const;
  // The document's field of view as a record to post back.
  std::optional<qor::reduce::CFOVReduceObject> documentRecord() const;

  QPointer<ToolDocument> m_document;
  bool m_userUpdatedMethodViaWindow = false;
  int m_restoredMethodIndex = -1;
  QString m_pendingLineRoiName;
  bool m_windowVisible = false;
  bool m_userMadeChanges = false;
  SInputs m_in;
  SInputs m_snapshot;
  // The document's field of view when the window last opened.
  std::optional<qor::reduce::CFOVReduceObject> m_openedRecord;
  QStringList m_methodNames;
  QStringList m_horizontalUnitNames;
  QStringList m_manualUnitNames;
  QStringList m_measureUnitNames;
  QStringList m_lineRoiNames;
  double m_resultIh = 1.0;
  double m_resultIv = 1.0;
  bool m_resultsAreSet = false;
  // The connected line ROI; its destruction must not be looked into.
  QPointer<ToolRoi> m_connectedRoi;
  QMetaObject::Connection m_pointsConnection;
  QMetaObject::Connection m_destroyedConnection;
  bool m_handlingRoiDeletion = false;
};
