/*
 * Feeds the shared calculator inputs from a document's field of view and from the line ROIs of a
 * calibration. Values from the document are written straight into the inputs and announced by
 * hand, so that one recalculation at the end covers them all; such writes bypass the hooks of the
 * setters, and the code therefore renews the ROI connections itself. ROIs and the field-of-view
 * object are reached through property names at run time, and the chosen ROI is found again by its
 * name on each use, not held as a pointer.
 */
#include "qorir/calhelpers/FovCalculatorModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QRect>

namespace qor::ir {

namespace {

// The type of a line ROI.
constexpr int kLineRoi = 2;

// The unit names the field-of-view inputs look up in this model's context.
[[maybe_unused]] const char* const kUnitTexts[] = {
    QT_TRANSLATE_NOOP("FovCalculatorModel", "radians"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "degrees"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "milliradians"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "microradians"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "meters"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "centimeters"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "feet"),
    QT_TRANSLATE_NOOP("FovCalculatorModel", "inches"),
};

// The texts of this file, translated in the context "FovCalculatorModel".
struct SText
{
  Q_DECLARE_TR_FUNCTIONS(FovCalculatorModel)
};

// A property the object does not have reads as 0, since an invalid variant converts to that.
double Number(const QObject* object, const char* name)
{
  return object->property(name).toDouble();
}

bool Flag(const QObject* object, const char* name)
{
  return object->property(name).toBool();
}

} // namespace

FovCalculatorModel::FovCalculatorModel(UserCalibrationModel* calibration, QObject* parent)
    : FovInputsModel("FovCalculatorModel",
                     {SText::tr("Calculate from FOV"), SText::tr("Calculate from Focal Length"),
                      SText::tr("Enter Manually"), SText::tr("Measure from ROI"),
                      SText::tr("Automatically Read from Camera")},
                     SCM_CALC_FROM_FOV, SCM_ENTER_MANUALLY, parent),
      m_calibration(calibration)
{
  // A document without this property yields a null pointer here, which the users of fovModel check
  // for.
  m_fovSource = [](DocumentModel* document) { return document->property("fovModel").value<QObject*>(); };

  if (m_calibration != nullptr)
    connect(m_calibration, &UserCalibrationModel::roiNamesChanged, this, &FovCalculatorModel::rebuildLineRois);
  // Called directly once, because the signal connected above reports later changes and not the
  // ROIs already there.
  rebuildLineRois();
  m_in.method = SCM_ENTER_MANUALLY;
  Q_EMIT selectedMethodIndexChanged();
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
  // Must come after the list of ROIs is built: the copy made by the base constructor still has no
  // line ROI selected, and cancel would go back to that.
  keepInputs();
}

// ---- Plain properties ----

void FovCalculatorModel::setCalcDestination(CalculationDestinationEnum destination)
{
  if (destination == m_calcDestination)
    return;
  m_calcDestination = destination;
  Q_EMIT calcDestinationChanged();
}

void FovCalculatorModel::setDocModel(DocumentModel* document)
{
  if (document == m_docModel)
    return;
  m_docModel = document;
  Q_EMIT docModelChanged();
}

// ---- The calculation's sources ----

void FovCalculatorModel::methodChanged()
{
  // The setter calls this before it recalculates. Outside the ROI method the connections are
  // dropped, so that reshaping or deleting the ROI no longer touches the inputs.
  reattachTrackedRoi(m_in.method == SCM_MEASURE_FROM_ROI);
}

void FovCalculatorModel::lineRoiChanged()
{
  reattachTrackedRoi(true);
}

std::optional<QSize> FovCalculatorModel::lineRoiBounds() const
{
  const QObject* roi = trackedRoi();
  if (roi == nullptr)
    return std::nullopt;
  // The bounds count pixels inclusively: a line over 101 columns is 101 wide.
  return roi->property("bounds").toRect().size();
}

std::optional<SFovResult> FovCalculatorModel::cameraFov() const
{
  const QObject* fov = fovModel();
  if (fov == nullptr)
    return std::nullopt;
  // A value of 0 from the camera gives no result, as CalculatePixelFov accepts positive values
  // only.
  return SFovResult{Number(fov, "autoIhFov"), Number(fov, "autoIvFov")};
}

// ---- The document's field of view ----

QObject* FovCalculatorModel::fovModel() const
{
  if (m_docModel == nullptr || !m_fovSource)
    return nullptr;
  return m_fovSource(m_docModel);
}

void FovCalculatorModel::configureWithDocModel(DocumentModel* _docModel)
{
  setDocModel(_docModel);
  const QObject* fov = fovModel();
  // The document stays set even when its field of view is not valid; the inputs and results are
  // then left alone.
  if (fov == nullptr || !Flag(fov, "valid"))
    return;
  m_in.method = SCM_ENTER_MANUALLY;
  // The method was written without its setter, so methodChanged did not run and the old ROI has to
  // be let go here.
  reattachTrackedRoi(false);
  Q_EMIT selectedMethodIndexChanged();
  m_in.manualIh = Number(fov, "ihFov");
  m_in.manualIv = Number(fov, "ivFov");
  Q_EMIT manualIhFovChanged();
  Q_EMIT manualIvFovChanged();
  // The unit must go with the values: the document's numbers are microradians, and under the
  // initial unit, milliradians, 500 would be calculated as 500000.
  m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
  Q_EMIT selectedManualFovUnitIndexChanged();
  calculateResults();
}

// The first case that fits decides: without a valid field of view, manual entry with the values
// already there; then the camera's values if they are valid and in use; then a line ROI bearing
// the first name of the list; and last the document's own values, entered as manual ones.
void FovCalculatorModel::fovUpdated()
{
  const QObject* fov = fovModel();
  if (fov == nullptr)
    return;
  const auto takeManual = [this](double ih, double iv) {
    m_in.manualIh = ih;
    m_in.manualIv = iv;
    Q_EMIT manualIhFovChanged();
    Q_EMIT manualIvFovChanged();
    m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
    Q_EMIT selectedManualFovUnitIndexChanged();
  };
  QObject* lineRoi = nullptr;
  if (!m_lineRoiNames.isEmpty()) {
    for (QObject* roi : calibrationRois()) {
      if (roi->property("type").toInt() == kLineRoi && roi->property("name").toString() == m_lineRoiNames.first()) {
        lineRoi = roi;
        break;
      }
    }
  }
  if (!Flag(fov, "valid")) {
    m_in.method = SCM_ENTER_MANUALLY;
    reattachTrackedRoi(false);
  } else if (Flag(fov, "autoFovValid") && Flag(fov, "useAutoFov")) {
    m_in.method = SCM_AUTO_READ_FROM_CAMERA;
    reattachTrackedRoi(false);
    Q_EMIT selectedMethodIndexChanged();
    // The camera's values are copied into the manual inputs too, so a later switch to manual entry
    // starts from them.
    takeManual(Number(fov, "autoIhFov"), Number(fov, "autoIvFov"));
  } else if (lineRoi != nullptr) {
    m_in.lineRoi = 0;
    Q_EMIT selectedLineRoiIndexChanged();
    reattachTrackedRoi(true);
  } else {
    m_in.method = SCM_ENTER_MANUALLY;
    reattachTrackedRoi(false);
    takeManual(Number(fov, "ihFov"), Number(fov, "ivFov"));
    Q_EMIT selectedMethodIndexChanged();
  }
  Q_EMIT selectedMethodIndexChanged();
  calculateResults();
}

void FovCalculatorModel::handleRoiDeleted()
{
  setSelectedManualFovUnitIndex(SCM_MANUAL_FOV_MICRORADIANS);
  setSelectedMethodIndex(SCM_ENTER_MANUALLY);
  const QObject* fov = fovModel();
  // Without a field-of-view object both values fall back to 1 microradian, the unit set above.
  const double ih = fov != nullptr ? Number(fov, "ihFov") : 1.0;
  const double iv = fov != nullptr ? Number(fov, "ivFov") : 1.0;
  if (m_in.manualIh != ih) {
    m_in.manualIh = ih;
    Q_EMIT manualIhFovChanged();
  }
  if (m_in.manualIv != iv) {
    m_in.manualIv = iv;
    Q_EMIT manualIvFovChanged();
  }
  // Needed because the two values above were stored without their setters, which would have
  // recalculated.
  calculateResults();
}

// ---- Saved inputs ----

void FovCalculatorModel::saveInputs()
{
  keepInputs();
}

void FovCalculatorModel::cancel()
{
  restoreKeptInputs();
  // The restored method and line ROI did not pass through their setters, so the connections may
  // still belong to the choice being cancelled.
  reattachTrackedRoi(m_in.method == SCM_MEASURE_FROM_ROI);
}

// ---- Line ROIs ----

QList<QObject*> FovCalculatorModel::calibrationRois() const
{
  if (m_calibration == nullptr || m_calibration->rois() == nullptr)
    return {};
  return m_calibration->rois()->items();
}

QObject* FovCalculatorModel::trackedRoi() const
{
  // An index of -1 means that no ROI is chosen.
  if (m_in.lineRoi < 0 || m_in.lineRoi >= m_lineRoiNames.size())
    return nullptr;
  const QString& name = m_lineRoiNames[m_in.lineRoi];
  for (QObject* roi : calibrationRois()) {
    if (roi->property("name").toString() == name)
      return roi;
  }
  return nullptr;
}

void FovCalculatorModel::reattachTrackedRoi(bool track)
{
  // Dropping the old connections first keeps repeated calls from stacking them up; otherwise one
  // reshaping would recalculate several times.
  for (const QMetaObject::Connection& connection : std::as_const(m_roiConnections))
    disconnect(connection);
  m_roiConnections.clear();
  QObject* roi = track ? trackedRoi() : nullptr;
  if (roi == nullptr)
    return;
  // The ROI is known here only as a QObject, so its signal is looked up by signature. An ROI
  // without that signal is still followed for its deletion.
  const int points = roi->metaObject()->indexOfSignal("pointsChanged()");
  if (points >= 0) {
    // The lookup goes by the text of the signature, so renaming the slot means changing this
    // string as well.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("trackedRoiPointsChanged()"));
    m_roiConnections.append(connect(roi, roi->metaObject()->method(points), this, slot));
  }
  m_roiConnections.append(connect(roi, &QObject::destroyed, this, &FovCalculatorModel::handleRoiDeleted));
}

void FovCalculatorModel::trackedRoiPointsChanged()
{
  calculateResults();
}

// Runs at construction and whenever the calibration reports changed ROI names. Names are gathered
// in the calibration's order, which fixes what the indices mean.
void FovCalculatorModel::rebuildLineRois()
{
  QStringList names;
  for (QObject* roi : calibrationRois()) {
    if (roi->property("type").toInt() == kLineRoi)
      names.append(roi->property("name").toString());
  }
  // Only an entry of the list counts as a selection to keep.
  replaceLineRoiNames(names, m_in.lineRoi >= 0 && m_in.lineRoi < m_lineRoiNames.size());
  // Follow the chosen ROI while its method is in use. When no ROI is chosen
  // now, the old one stays followed: its deletion is what falls back to
  // values entered by hand.
  if (m_in.method == SCM_MEASURE_FROM_ROI && trackedRoi() != nullptr)
    reattachTrackedRoi(true);
}

} // namespace qor::ir
