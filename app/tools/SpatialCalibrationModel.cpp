/*
 * Turns the chosen calibration method into a pair of values per pixel and exchanges that pair with
 * a document. The overrides supply the base class with line bounds and the camera's pair, while
 * commits leave through recordToPost and postSetFov. News from the document arrives in fovUpdated,
 * which may choose the method anew. At most one line ROI is watched, and m_connectedRoi and its
 * two connection handles are set and cleared together. Opening the window records the state that
 * cancel later posts back.
 */
#include "app/tools/SpatialCalibrationModel.h"

#include <cmath>
#include <optional>

namespace {

// No pixel sees more than a full turn: a larger camera value is no field of
// view (microradians).
constexpr double kFullTurnMicroradians = 2.0 * 3.14159265358979323846 * 1e6;

bool UsableCameraValue(double microradians)
{
  // Zero and negative values fail as well; the upper bound, about 6,283,185 microradians, is
  // itself accepted.
  return std::isfinite(microradians) && microradians > 0 && microradians <= kFullTurnMicroradians;
}

// The unit names the field-of-view inputs look up in this model's context.
[[maybe_unused]] const char* const kUnitTexts[] = {
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "radians"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "degrees"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "milliradians"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "microradians"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "meters"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "centimeters"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "feet"),
    QT_TRANSLATE_NOOP("SpatialCalibrationModel", "inches"),
};

} // namespace

SpatialCalibrationModel::SpatialCalibrationModel(ToolDocument* document, QObject* parent)
    : FovInputsModel("SpatialCalibrationModel",
                     {tr("Off"), tr("Calculate from FOV"), tr("Calculate from Focal Length"), tr("Enter Manually"),
                      tr("Measure from ROI"), tr("Automatically Read from Camera")},
                     SCM_CALC_FROM_FOV, SCM_DISABLED, parent),
      m_document(document)
{
  if (ToolFovModel* fov = fovModel()) {
    connect(fov, &ToolFovModel::modelChanged, this, &SpatialCalibrationModel::fovUpdated);
    // Called once by hand, because a field of view the document already holds sends no
    // modelChanged after the connection is made.
    fovUpdated();
  }
  if (m_document && m_document->roiList()) {
    connect(m_document->roiList(), &ToolRoiList::roisChanged, this, &SpatialCalibrationModel::rebuildLineRoiList);
    rebuildLineRoiList();
    if (m_in.method == SCM_MEASURE_FROM_ROI)
      connectLineRoi(selectedLineRoi());
    // With an ROI list present, a valid field of view starts as a manual entry in microradians,
    // whichever method fovUpdated picked above.
    if (ToolFovModel* fov = fovModel(); fov && fov->valid()) {
      m_in.method = SCM_ENTER_MANUALLY;
      Q_EMIT selectedMethodIndexChanged();
      m_in.manualIh = fov->ihFov();
      Q_EMIT manualIhFovChanged();
      m_in.manualIv = fov->ivFov();
      Q_EMIT manualIvFovChanged();
      m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
      Q_EMIT selectedManualFovUnitIndexChanged();
      calculateResults();
    }
  }
  // Filling the inputs from the document is no user edit, so the flag is lowered only after all of
  // the loading.
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
}

ToolFovModel* SpatialCalibrationModel::fovModel() const
{
  return m_document ? m_document->fovModel() : nullptr;
}

void SpatialCalibrationModel::setWindowVisible(bool visible)
{
  if (m_windowVisible == visible)
    return;
  m_windowVisible = visible;
  Q_EMIT windowVisibleChanged();
  // The watch is dropped on every change of visibility and taken up again only for an open window
  // that measures from a line.
  disconnectLineRois();
  if (visible && m_in.method == SCM_MEASURE_FROM_ROI)
    connectLineRoi(selectedLineRoi());
  calculateResults();
  // Runs on closing as well as on opening, whereas the document's record below is taken only on
  // opening and survives the closing.
  keepInputs();
  if (visible)
    m_openedRecord = documentRecord();
}

void SpatialCalibrationModel::methodChanged()
{
  disconnectLineRois();
  if (m_in.method == SCM_MEASURE_FROM_ROI)
    connectLineRoi(selectedLineRoi());
}

void SpatialCalibrationModel::lineRoiChanged()
{
  // connectLineRoi returns on null before it disconnects anything, so the old line must be dropped
  // here; an empty selection then leaves nothing watched.
  disconnectLineRois();
  connectLineRoi(selectedLineRoi());
}

ToolRoi* SpatialCalibrationModel::selectedLineRoi() const
{
  // The one being destroyed is the selected one; nothing of it may be read.
  if (m_handlingRoiDeletion || !m_document || !m_document->roiList())
    return nullptr;
  // The index counts within the line names, not within all ROIs, hence the lookup by name. With
  // two lines, -1 and 2 both mean no selection.
  if (m_in.lineRoi < 0 || m_in.lineRoi >= m_lineRoiNames.size())
    return nullptr;
  return m_document->roiList()->roiByName(m_lineRoiNames.at(m_in.lineRoi));
}

void SpatialCalibrationModel::disconnectLineRois()
{
  // Only the selected line ROI is ever connected; the handles stay valid
  // (and harmless) after their sender is gone.
  disconnect(m_pointsConnection);
  disconnect(m_destroyedConnection);
  m_pointsConnection = {};
  m_destroyedConnection = {};
  m_connectedRoi = nullptr;
}

void SpatialCalibrationModel::connectLineRoi(ToolRoi* roi)
{
  if (!roi)
    return;
  disconnectLineRois();
  m_connectedRoi = roi;
  // Moving or reshaping the line recomputes the result directly, without passing through the
  // selection code.
  m_pointsConnection = connect(roi, &ToolRoi::pointsChanged, this, &SpatialCalibrationModel::calculateResults);
  m_destroyedConnection = connect(roi, &QObject::destroyed, this, &SpatialCalibrationModel::handleRoiDeleted);
}

void SpatialCalibrationModel::rebuildLineRoiList()
{
  QStringList names;
  if (m_document && m_document->roiList())
    for (ToolRoi* roi : m_document->roiList()->rois())
      if (roi && roi->type() == ToolRoi::kLine)
        names += roi->name();
  // Any index at or above 0 counts as a selection to look up again.
  replaceLineRoiNames(names, m_in.lineRoi >= 0);
  // The line the result comes from is the one watched. One that left the
  // list counts as deleted at once (a list may delete it later); a line
  // that becomes the selection is followed as it moves.
  if (m_connectedRoi && !(m_document && m_document->roiList() &&
                          m_document->roiList()->rois().contains(m_connectedRoi.data()))) {
    disconnectLineRois();
    handleRoiDeleted();
    return;
  }
  ToolRoi* selected = selectedLineRoi();
  // The same index may now stand for another line, so the ROI itself is compared. The result is
  // recomputed only when the method depends on the line.
  if (selected != m_connectedRoi) {
    disconnectLineRois();
    connectLineRoi(selected);
    if (m_in.method == SCM_MEASURE_FROM_ROI)
      calculateResults();
  }
}

std::optional<QSize> SpatialCalibrationModel::lineRoiBounds() const
{
  if (ToolRoi* roi = selectedLineRoi())
    return roi->boundsSize();
  return std::nullopt;
}

std::optional<qor::ir::SFovResult> SpatialCalibrationModel::cameraFov() const
{
  ToolFovModel* fov = fovModel();
  // The pair counts as a whole: one unusable value withholds both.
  if (fov && UsableCameraValue(fov->autoIhFov()) && UsableCameraValue(fov->autoIvFov()))
    return qor::ir::SFovResult{fov->autoIhFov(), fov->autoIvFov()};
  return std::nullopt;
}

void SpatialCalibrationModel::shownWithoutMethod(double& ih, double& iv) const
{
  if (m_in.method == SCM_DISABLED)
    ih = iv = 0;
}

// Takes the recording's pair over as manual entry in microradians, signalling and recomputing only
// for fields that differ. methodLast decides whether the method switches before or after the
// values; the deletion path uses the latter, so the recomputations in between still run under the
// old method.
void SpatialCalibrationModel::manualEntryFromRecording(bool methodLast)
{
  ToolFovModel* fov = fovModel();
  if (!fov)
    return;
  // Both values are read before the first signal, so a handler that reacts to it cannot cause a
  // mix of two pairs.
  const double ih = fov->ihFov();
  const double iv = fov->ivFov();
  auto method = [this] {
    if (m_in.method == SCM_ENTER_MANUALLY)
      return;
    m_in.method = SCM_ENTER_MANUALLY;
    Q_EMIT selectedMethodIndexChanged();
    disconnectLineRois();
    calculateResults();
  };
  if (!methodLast)
    method();
  // Each step recomputes, so a passing result may pair a new number with the old unit; the
  // recomputation after the last changed field sees them all.
  if (m_in.manualIh != ih) {
    m_in.manualIh = ih;
    Q_EMIT manualIhFovChanged();
    calculateResults();
  }
  if (m_in.manualIv != iv) {
    m_in.manualIv = iv;
    Q_EMIT manualIvFovChanged();
    calculateResults();
  }
  if (m_in.manualUnit != SCM_MANUAL_FOV_MICRORADIANS) {
    m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
    Q_EMIT selectedManualFovUnitIndexChanged();
    calculateResults();
  }
  if (methodLast)
    method();
}

// Brings the inputs in line with the document's field of view. An invalid one turns the method
// off, and one read from the camera selects that method. Any other tries the restored method
// first, then keeps it only if it reproduces the recording's values; else it becomes a manual
// entry.
void SpatialCalibrationModel::fovUpdated()
{
  ToolFovModel* fov = fovModel();
  if (!fov)
    return;
  if (!fov->valid()) {
    m_in.method = SCM_DISABLED;
    Q_EMIT selectedMethodIndexChanged();
  } else if (fov->autoFovValid() && fov->useAutoFov()) {
    m_in.method = SCM_AUTO_READ_FROM_CAMERA;
    Q_EMIT selectedMethodIndexChanged();
    m_in.manualIh = fov->autoIhFov();
    Q_EMIT manualIhFovChanged();
    m_in.manualIv = fov->autoIvFov();
    Q_EMIT manualIvFovChanged();
    m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
    Q_EMIT selectedManualFovUnitIndexChanged();
  } else {
    // The flag only stops the restored method from being applied again; the comparison with the
    // recording further down still takes place.
    if (!m_userUpdatedMethodViaWindow) {
      if (m_restoredMethodIndex == -1) {
        manualEntryFromRecording(false);
      } else {
        m_in.method = m_restoredMethodIndex;
        Q_EMIT selectedMethodIndexChanged();
      }
      if (m_restoredMethodIndex == SCM_MEASURE_FROM_ROI) {
        // The names must be current before the pending one is looked up, since the index stored
        // below is a position in that list.
        rebuildLineRoiList();
        ToolRoi* line = nullptr;
        if (m_document && m_document->roiList())
          for (ToolRoi* roi : m_document->roiList()->rois())
            if (roi && roi->name() == m_pendingLineRoiName && roi->type() == ToolRoi::kLine) {
              line = roi;
              break;
            }
        const auto position = m_lineRoiNames.indexOf(m_pendingLineRoiName);
        if (line && position >= 0) {
          m_in.lineRoi = static_cast<int>(position);
          Q_EMIT selectedLineRoiIndexChanged();
          connectLineRoi(line);
        } else {
          // The remembered line is not there, so the recording's own values stand in. All four
          // fields are set before the first signal.
          m_in.method = SCM_ENTER_MANUALLY;
          m_in.manualIh = fov->ihFov();
          m_in.manualIv = fov->ivFov();
          m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
          Q_EMIT manualIhFovChanged();
          Q_EMIT manualIvFovChanged();
          Q_EMIT selectedManualFovUnitIndexChanged();
          Q_EMIT selectedMethodIndexChanged();
        }
      }
    }
    calculateResults();
    // Both axes must lie strictly within the tolerance: against 680, a result of 680.00005 is kept
    // and 680.0002 is not. Without a restored method this is false, and so it is for a NaN
    // difference, which fails the comparison.
    const bool keepRestored = m_restoredMethodIndex != -1 &&
                              std::fabs(m_resultIh - fov->ihFov()) < kRestoreTolerance &&
                              std::fabs(m_resultIv - fov->ivFov()) < kRestoreTolerance;
    if (!keepRestored)
      manualEntryFromRecording(false);
  }
  Q_EMIT selectedMethodIndexChanged();
  calculateResults();
}

void SpatialCalibrationModel::handleRoiDeleted()
{
  // While this is set, selectedLineRoi returns null, so the recomputations inside
  // manualEntryFromRecording cannot reach the ROI that is going away.
  m_handlingRoiDeletion = true;
  m_pointsConnection = {};
  m_destroyedConnection = {};
  m_connectedRoi = nullptr;
  manualEntryFromRecording(true);
  m_handlingRoiDeletion = false;
  // Needed even though the entry above recomputes: without a field-of-view model that call returns
  // at once and the old result would stay.
  calculateResults();
}

std::optional<qor::reduce::CFOVReduceObject> SpatialCalibrationModel::recordToPost() const
{
  qor::reduce::CFOVReduceObject record;
  record.valid = false;
  record.ihfov = 0;
  record.ivfov = 0;
  record.autoUse = false;
  switch (m_in.method) {
  case SCM_CALC_FROM_FOV:
  case SCM_CALC_FROM_FOCAL_LENGTH:
  case SCM_ENTER_MANUALLY:
  case SCM_MEASURE_FROM_ROI:
    // An incomplete calculation posts nothing at all, which differs from Off, whose invalid record
    // is posted.
    if (!m_resultsAreSet)
      return std::nullopt;
    record.valid = true;
    record.ihfov = m_resultIh;
    record.ivfov = m_resultIv;
    break;
  case SCM_AUTO_READ_FROM_CAMERA: {
    ToolFovModel* fov = fovModel();
    // The camera's values come from the recording: only a usable pair is
    // ever handed to the document (and so stored with it).
    if (!fov || !UsableCameraValue(fov->autoIhFov()) || !UsableCameraValue(fov->autoIvFov()))
      return std::nullopt;
    record.valid = true;
    record.autoUse = true;
    record.ihfov = fov->autoIhFov();
    record.ivfov = fov->autoIvFov();
    break;
  }
  case SCM_DISABLED:
    // Clears the document's field of view.
    break;
  default:
    // No method the user can choose.
    return std::nullopt;
  }
  return record;
}

std::optional<qor::reduce::CFOVReduceObject> SpatialCalibrationModel::documentRecord() const
{
  ToolFovModel* fov = fovModel();
  if (!fov)
    return std::nullopt;
  qor::reduce::CFOVReduceObject record;
  record.valid = fov->valid();
  // An invalid field of view is recorded as zeros with the camera's use off, while the camera's
  // own pair is carried along either way.
  record.ihfov = fov->valid() ? fov->ihFov() : 0;
  record.ivfov = fov->valid() ? fov->ivFov() : 0;
  record.autoValid = fov->autoFovValid();
  record.autoUse = fov->valid() && fov->useAutoFov();
  record.autoIhfov = fov->autoIhFov();
  record.autoIvfov = fov->autoIvFov();
  return record;
}

bool SpatialCalibrationModel::commitToDocModel(bool save)
{
  if (!m_document)
    return false;
  const std::optional<qor::reduce::CFOVReduceObject> record = recordToPost();
  if (!record)
    return false;
  m_document->postSetFov(*record, save);
  // Apply leaves the flag raised, because the inputs have not been stored with the recording yet.
  if (save) {
    m_userMadeChanges = false;
    Q_EMIT userMadeChangesChanged();
  }
  return true;
}

void SpatialCalibrationModel::cancel()
{
  restoreKeptInputs();
  calculateResults();
  if (!m_document)
    return;
  // What the document held when the window opened undoes any Apply since;
  // without that, the restored inputs' own result when it may be posted.
  std::optional<qor::reduce::CFOVReduceObject> record = m_openedRecord ? m_openedRecord : recordToPost();
  // Posted without saving, so cancel changes the document's field of view but does not ask for it
  // to be stored.
  if (record)
    m_document->postSetFov(*record, false);
}
