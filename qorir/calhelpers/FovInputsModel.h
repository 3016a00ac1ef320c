#pragma once

// What the two field-of-view calculators share: the spatial calibration of
// an image view and the calculator of the user-calibration editor. Both edit
// the same fourteen inputs (a method, its values and units, a line ROI) over
// the same option lists, and show the instantaneous field of view of one
// pixel, horizontally and vertically, in microradians, recalculated on every
// change of an input through CalculatePixelFov (FovCalculation.h).
//
// A calculator says what differs: its method enumeration (the five methods
// in the same order, from an offset: the image view's list starts with
// "Off"), its translation context, where its line ROIs and the camera's
// values come from, and what changing the method or the line ROI does to
// the ROI it follows.
//
// Unit indices outside their enumerations: a horizontal field of view in
// anything but degrees is in radians, a distance or length in anything but
// the four length units is in metres, and a manual value in anything but the
// three manual units gives no result. Results are set only when the method
// computed a finite, positive result now; otherwise the values shown stay.

#include <QObject>
#include <QSize>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#ifndef Q_MOC_RUN
#include "qorir/calhelpers/FovCalculation.h"
#endif

namespace qor::ir {

struct SFovResult;

class FovInputsModel : public QObject
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool userMadeChanges READ userMadeChanges WRITE setUserMadeChanges NOTIFY userMadeChangesChanged)
  Q_PROPERTY(QStringList methodStringList READ methodStringList CONSTANT)
  Q_PROPERTY(
      int selectedMethodIndex READ selectedMethodIndex WRITE setSelectedMethodIndex NOTIFY selectedMethodIndexChanged)
  Q_PROPERTY(QStringList horizontalFovUnitStringList READ horizontalFovUnitStringList CONSTANT)
  Q_PROPERTY(int selectedHorizontalFovUnitIndex READ selectedHorizontalFovUnitIndex WRITE
                 setSelectedHorizontalFovUnitIndex NOTIFY selectedHorizontalFovUnitIndexChanged)
  Q_PROPERTY(uint fpaWidthInPixels READ fpaWidthInPixels WRITE setFpaWidthInPixels NOTIFY fpaWidthInPixelsChanged)
  Q_PROPERTY(double horizontalFov READ horizontalFov WRITE setHorizontalFov NOTIFY horizontalFovChanged)
  Q_PROPERTY(double pixelPitchInMicrons READ pixelPitchInMicrons WRITE setPixelPitchInMicrons NOTIFY
                 pixelPitchInMicronsChanged)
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

  bool userMadeChanges() const { return m_userMadeChanges; }
  void setUserMadeChanges(bool changes);

  QStringList methodStringList() const { return m_methodTexts; }
  QStringList horizontalFovUnitStringList() const { return m_horizontalUnitTexts; }
  QStringList manualFovUnitStringList() const { return m_manualUnitTexts; }
  QStringList measureUnitStringList() const { return m_measureUnitTexts; }
  QStringList lineRoiStringList() const { return m_lineRoiNames; }

  int selectedMethodIndex() const { return m_in.method; }
  void setSelectedMethodIndex(int index);
  int selectedHorizontalFovUnitIndex() const { return m_in.horizontalUnit; }
  void setSelectedHorizontalFovUnitIndex(int index);
  uint fpaWidthInPixels() const { return m_in.fpaWidth; }
  void setFpaWidthInPixels(uint width);
  double horizontalFov() const { return m_in.horizontalFov; }
  void setHorizontalFov(double fov);
  double pixelPitchInMicrons() const { return m_in.pixelPitch; }
  void setPixelPitchInMicrons(double pitch);
  double focalLengthInMillimeters() const { return m_in.focalLength; }
  void setFocalLengthInMillimeters(double length);
  int selectedManualFovUnitIndex() const { return m_in.manualUnit; }
  void setSelectedManualFovUnitIndex(int index);
  double manualIhFov() const { return m_in.manualIh; }
  void setManualIhFov(double value);
  double manualIvFov() const { return m_in.manualIv; }
  void setManualIvFov(double value);
  int selectedDistanceUnitIndex() const { return m_in.distanceUnit; }
  void setSelectedDistanceUnitIndex(int index);
  int selectedLineRoiLengthUnitIndex() const { return m_in.lengthUnit; }
  void setSelectedLineRoiLengthUnitIndex(int index);
  int selectedLineRoiIndex() const { return m_in.lineRoi; }
  void setSelectedLineRoiIndex(int index);
  double measuredDistance() const { return m_in.distance; }
  void setMeasuredDistance(double distance);
  double measuredLineRoiLength() const { return m_in.length; }
  void setMeasuredLineRoiLength(double length);

  double resultingIhFov() const { return m_resultIh; }
  double resultingIvFov() const { return m_resultIv; }
  bool resultsAreSet() const { return m_resultsAreSet; }

  Q_INVOKABLE void calculateResults();

Q_SIGNALS:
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

protected:
  // `context`: the translation context of the option texts; `methodTexts`
  // in the order of the calculator's method enumeration, whose value
  // `firstMethod` is "Calculate from FOV"; `method` the method at start.
  FovInputsModel(const char* context, const QStringList& methodTexts, int firstMethod, int method, QObject* parent);

  // The fourteen inputs, kept whole for cancel.
  struct SInputs
  {
    int method = 0;
    int horizontalUnit = SCM_HORIZ_FOV_RADIANS;
    uint fpaWidth = 1;
    double horizontalFov = 75.0;
    double pixelPitch = 1.0;
    double focalLength = 28.0;
    int manualUnit = SCM_MANUAL_FOV_MILLIRADIANS;
    double manualIh = 1.0;
    double manualIv = 1.0;
    int distanceUnit = SCM_MEASURE_ROI_METERS;
    int lengthUnit = SCM_MEASURE_ROI_METERS;
    int lineRoi = -1;
    double distance = 1.0;
    double length = 1.0;
  };

  // The method of an index of the calculator's enumeration; none for an
  // index outside the five.
  std::optional<EFovMethod> methodOf(int index) const;
  int methodIndex(EFovMethod method) const { return m_firstMethod + static_cast<int>(method); }

  // What changing the method or the line ROI does to the ROI followed; runs
  // after the change is announced and before the recalculation.
  virtual void methodChanged() {}
  virtual void lineRoiChanged() {}
  // The followed line ROI's bounding rectangle in pixels, counted
  // inclusively; none without one.
  virtual std::optional<QSize> lineRoiBounds() const = 0;
  // The camera's own field of view (autoIhFov, autoIvFov), microradians;
  // none without it.
  virtual std::optional<SFovResult> cameraFov() const = 0;
  // The values shown when the index names no method; they stay by default.
  virtual void shownWithoutMethod(double& ih, double& iv) const;

  // Keeps the inputs for cancel; puts them back, announcing each input in
  // order, without recalculating; userMadeChanges becomes false first.
  void keepInputs() { m_saved = m_in; }
  void restoreKeptInputs();

  // A new list of line ROI names. With `hadSelection` the selected name is
  // looked up in the new list (-1 when gone), else the first entry is
  // selected; announces the index as -1 first, the emptied list, then the
  // list and the index.
  void replaceLineRoiNames(const QStringList& names, bool hadSelection);

  SInputs m_in;
  SInputs m_saved;
  QStringList m_lineRoiNames;
  double m_resultIh = 1.0;
  double m_resultIv = 1.0;
  bool m_resultsAreSet = false;
  bool m_userMadeChanges = false;

private:
  using Changed = void (FovInputsModel::*)();
  // Stores and announces a differing value (a NaN always differs), then
  // recalculates.
  template <class T>
  void setInput(T SInputs::*field, T value, Changed changed);

  int m_firstMethod;
  QStringList m_methodTexts;
  QStringList m_horizontalUnitTexts;
  QStringList m_manualUnitTexts;
  QStringList m_measureUnitTexts;
};

} // namespace qor::ir
