/*
 * Keeps the display settings of one document in step between the interface and the document's
 * worker. Setters compare, store, emit and then post a request; worker reports pass through the
 * same comparison but post nothing, so a reported value written back by a binding stops at the
 * comparison. Scale options travel as one group, level and span as another, and fusion options,
 * fusion range, picture window and scale lock have requests of their own. The fusion range is held
 * both as values and as fractions of the image range, and the segmentation indexes are computed
 * from the scale values whenever they are read.
 */
#include "qorir/display/ImageEnhancementModel.h"

#include "qorir/display/SegmentationModel.h"
#include "qorir/player/DocumentModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace qor::ir {

namespace {

// The texts of this file, translated in the context "ImageEnhancementModel".
struct SText
{
  Q_DECLARE_TR_FUNCTIONS(ImageEnhancementModel)
};

// Display texts of the scale modes; Custom is never offered and has none.
QString ScaleModeText(int mode)
{
  // An unlisted code gives an empty text instead of being skipped, so a list of texts built from a
  // list of codes keeps the same length and positions.
  switch (mode) {
  case 0: return SText::tr("PE Scale");
  case 1: return SText::tr("Linear Scale");
  case 3: return SText::tr("Red Channel");
  case 4: return SText::tr("Green Channel");
  case 5: return SText::tr("Blue Channel");
  case 6: return SText::tr("Color Image");
  case 7: return SText::tr("KIVU Scale");
  case 8: return SText::tr("APE Scale");
  case 9: return SText::tr("None");
  default: return QString();
  }
}

QString FusionModeText(int mode)
{
  // The codes are those of EQUVO_FUSION_MODE; its zero, no fusion, is shown as "Thermal".
  switch (mode) {
  case 0: return SText::tr("Thermal");
  case 1: return SText::tr("Blend");
  case 2: return SText::tr("Fusion");
  case 3: return SText::tr("PIP");
  case 4: return SText::tr("QUVO");
  case 5: return SText::tr("Visual");
  default: return QString();
  }
}

// Stores a value that differs and says whether it did.
template <class T>
bool Change(T& field, const T& value)
{
  // This early exit is what ends the cycle of report, signal, binding and setter: the second write
  // of the same value returns false, and the caller then neither emits nor posts.
  if (field == value)
    return false;
  field = value;
  return true;
}

} // namespace

// The document becomes the QObject parent and therefore deletes this model. The segmentation model
// is merely pointed to and must stay alive while its indexes are used.
ImageEnhancementModel::ImageEnhancementModel(DocumentModel* document, SegmentationModel* segmentation)
    : QObject(document), m_document(document), m_segmentation(segmentation)
{
  // Listed in the order of the codes 0 to 2, because levelAndSpanIndex uses the code itself as the
  // position in this list.
  m_levelAndSpanStrings = {SText::tr("From Image"), SText::tr("From Active ROI"), SText::tr("Manual")};
  DocumentModelWorker* w = worker();
  using M = ImageEnhancementModel;
  using W = DocumentModelWorker;
  // With this object as the receiver, Qt's automatic connection queues a signal emitted on another
  // thread to the model's own thread, so the slots can touch the fields without a lock.
  connect(w, &W::initLevelAndSpanMode, this, &M::initLevelAndSpanModeWorker);
  connect(w, &W::initLevelAndSpan, this, &M::initLevelAndSpanWorker);
  connect(w, &W::levelAndSpanUpdated, this, &M::levelAndSpanUpdatedWorker);
  connect(w, &W::scaleUpdated, this, &M::scaleUpdatedWorker);
  connect(w, &W::scaleHistogramUpdated, this, &M::histogramUpdatedWorker);
  connect(w, &W::availableScaleModesChanged, this, &M::availableScaleModesChangedWorker);
  connect(w, &W::initScaleOptions, this, &M::initScaleOptionsWorker);
  connect(w, &W::quvoFusionAvailableChanged, this, &M::quvoFusionAvailableChangedWorker);
  connect(w, &W::quvoFusionModeChanged, this, &M::quvoFusionModeChangedWorker);
  connect(w, &W::quvoFusionBlendChanged, this, &M::quvoFusionBlendChangedWorker);
  connect(w, &W::quvoFusionHcfAlphaChanged, this, &M::quvoFusionHcfAlphaChangedWorker);
  connect(w, &W::quvoFusionPIPWindowChanged, this, &M::quvoFusionPIPWindowChangedWorker);
  connect(w, &W::availableQUVOFusionModesChanged, this, &M::availableQUVOFusionModesChangedWorker);
  connect(w, &W::quvoFusionLevelAndSpanUpdated, this, &M::quvoFusionLevelAndSpanUpdatedWorker);
  connect(w, &W::imageRangeUpdated, this, &M::imageRangeUpdatedWorker);
}

DocumentModelWorker* ImageEnhancementModel::worker() const
{
  return m_document->worker();
}

// ---- Requests ----

void ImageEnhancementModel::postScaleOptions()
{
  // The five options go out together, so a change to one resends the current values of the other
  // four. The field must therefore be stored before this is called.
  worker()->SetScaleOptions(EScaleMode(m_scaleMode), m_plateauP, m_kivuSharpness, m_linearIgnore, m_useLog);
}

void ImageEnhancementModel::postLevelAndSpan()
{
  // Source and range travel together: a change of mode resends the stored range, and a change of
  // the range repeats the mode.
  worker()->SetLevelAndSpan(ELevelAndSpan(m_levelAndSpan), m_levelAndSpanMin, m_levelAndSpanMax);
}

void ImageEnhancementModel::postFusionOptions()
{
  worker()->SetQuvoFusionOptions(EQuvoFusionMode(m_quvoFusionMode), m_quvoFusionBlend, m_quvoFusionHcfAlpha);
}

void ImageEnhancementModel::postFusionRange()
{
  // An empty or reversed range is held back, though the fields have already changed. With a
  // maximum of 20, raising the minimum to 30 sends nothing; raising the maximum to 40 afterwards
  // sends 30 to 40.
  if (m_fusionMax > m_fusionMin)
    worker()->SetQuvoFusionLevelAndSpan(m_fusionMin, m_fusionMax);
}

// ---- Scale options ----

void ImageEnhancementModel::setScaleMode(ESCALE_MODE mode)
{
  // Selecting the mode already in force does nothing, so this cannot be used to force a new
  // request.
  if (!Change(m_scaleMode, mode))
    return;
  Q_EMIT scaleModeChanged();
  postScaleOptions();
}

void ImageEnhancementModel::setScaleModeIndex(int index)
{
  // The index is a position among the offered modes, not a mode code: with {0, 1, 9} on offer,
  // index 2 selects code 9. The -1 of a list without a selection is ignored.
  if (index < 0 || index >= m_availableScaleModes.size())
    return;
  setScaleMode(ESCALE_MODE(m_availableScaleModes[index]));
}

void ImageEnhancementModel::setPlateauP(uint value)
{
  // Change deduces one type from both arguments, so the value is cast to the type of the field.
  if (!Change(m_plateauP, uint32_t(value)))
    return;
  Q_EMIT plateauPChanged();
  postScaleOptions();
}

void ImageEnhancementModel::setKivuSharpness(uchar value)
{
  if (!Change(m_kivuSharpness, uint8_t(value)))
    return;
  Q_EMIT kivuSharpnessChanged();
  postScaleOptions();
}

void ImageEnhancementModel::setLinearIgnore(int value)
{
  if (!Change(m_linearIgnore, int32_t(value)))
    return;
  Q_EMIT linearIgnoreChanged();
  postScaleOptions();
}

void ImageEnhancementModel::setUseLog(bool useLog)
{
  if (!Change(m_useLog, useLog))
    return;
  Q_EMIT useLogChanged();
  postScaleOptions();
}

void ImageEnhancementModel::setLockScale(bool lock)
{
  if (!Change(m_lockScale, lock))
    return;
  Q_EMIT lockScaleChanged();
  // The lock has its own request and is not among the options postScaleOptions sends.
  worker()->SetLockScale(m_lockScale);
}

// ---- Level and span ----

void ImageEnhancementModel::setLevelAndSpan(ELEVEL_AND_SPAN mode)
{
  if (!Change(m_levelAndSpan, mode))
    return;
  // Emitted after the store, so a binding that reads the property back from the signal sees the
  // new mode.
  Q_EMIT levelAndSpanChanged();
  postLevelAndSpan();
}

void ImageEnhancementModel::setLevelAndSpanMin(double value)
{
  if (!Change(m_levelAndSpanMin, value))
    return;
  // Outside Manual the worker's reports own the value.
  if (m_levelAndSpan == LS_MANUAL)
    Q_EMIT levelAndSpanMinChanged();
  // Posted in whichever mode is set; the mode goes along with the range.
  postLevelAndSpan();
}

void ImageEnhancementModel::setLevelAndSpanMax(double value)
{
  if (!Change(m_levelAndSpanMax, value))
    return;
  if (m_levelAndSpan == LS_MANUAL)
    Q_EMIT levelAndSpanMaxChanged();
  postLevelAndSpan();
}

// ---- Fusion ----

void ImageEnhancementModel::setQuvoFusionMode(EQUVO_FUSION_MODE mode)
{
  if (!Change(m_quvoFusionMode, mode))
    return;
  Q_EMIT quvoFusionModeChanged();
  postFusionOptions();
}

void ImageEnhancementModel::setQuvoFusionModeIndex(int index)
{
  // As with the scale modes, this is a position in the offered list, so the same index can mean
  // another mode once that list changes.
  if (index < 0 || index >= m_availableQUVOFusionModes.size())
    return;
  setQuvoFusionMode(EQUVO_FUSION_MODE(m_availableQUVOFusionModes[index]));
}

void ImageEnhancementModel::setQuvoFusionBlend(double blend)
{
  if (!Change(m_quvoFusionBlend, blend))
    return;
  Q_EMIT quvoFusionBlendChanged();
  postFusionOptions();
}

void ImageEnhancementModel::setQuvoFusionHcfAlpha(double alpha)
{
  if (!Change(m_quvoFusionHcfAlpha, alpha))
    return;
  Q_EMIT quvoFusionHcfAlphaChanged();
  postFusionOptions();
}

void ImageEnhancementModel::setQuvoFusionPIPWindow(const QRect& window)
{
  // A window given with negative width or height is turned into the equivalent positive one before
  // the comparison, so the same area described from another corner counts as unchanged.
  const QRect normalized = window.normalized();
  if (!Change(m_quvoFusionPIPWindow, normalized))
    return;
  Q_EMIT quvoFusionPIPWindowChanged();
  worker()->SetQuvoFusionPipWindow(m_quvoFusionPIPWindow);
}

double ImageEnhancementModel::FusionFraction(double value, double empty) const
{
  // A range without width would divide by zero, so the caller's substitute is returned. The
  // callers pass 0.0 for the minimum and 1.0 for the maximum, which shows the fusion range as
  // covering everything. Otherwise, 20 in a range of 10 to 50 gives 0.25.
  if (m_imageRangeMin == m_imageRangeMax)
    return empty;
  return (value - m_imageRangeMin) / (m_imageRangeMax - m_imageRangeMin);
}

double ImageEnhancementModel::FusionValue(double scaled) const
{
  // The inverse of FusionFraction: 0.25 in a range of 10 to 50 gives 40 * 0.25 + 10 = 20.
  // Fractions outside 0 to 1 are not clamped, and a range without width gives its minimum for any
  // finite fraction.
  return (m_imageRangeMax - m_imageRangeMin) * scaled + m_imageRangeMin;
}

void ImageEnhancementModel::UpdateFusionScaled()
{
  // Compares the fractions on their own, because they can move while the values stand still,
  // namely when the image range changes.
  if (Change(m_fusionMinScaled, FusionFraction(m_fusionMin, 0.0)))
    Q_EMIT quvoFusionLevelAndSpanMinScaledChanged();
  if (Change(m_fusionMaxScaled, FusionFraction(m_fusionMax, 1.0)))
    Q_EMIT quvoFusionLevelAndSpanMaxScaledChanged();
}

void ImageEnhancementModel::setQuvoFusionLevelAndSpanMin(double value)
{
  if (!Change(m_fusionMin, value))
    return;
  Q_EMIT quvoFusionLevelAndSpanMinChanged();
  // The matching fraction is brought up to date before the request goes out; the maximum's
  // fraction does not depend on this value and is left alone.
  if (Change(m_fusionMinScaled, FusionFraction(m_fusionMin, 0.0)))
    Q_EMIT quvoFusionLevelAndSpanMinScaledChanged();
  postFusionRange();
}

void ImageEnhancementModel::setQuvoFusionLevelAndSpanMax(double value)
{
  if (!Change(m_fusionMax, value))
    return;
  Q_EMIT quvoFusionLevelAndSpanMaxChanged();
  if (Change(m_fusionMaxScaled, FusionFraction(m_fusionMax, 1.0)))
    Q_EMIT quvoFusionLevelAndSpanMaxScaledChanged();
  postFusionRange();
}

void ImageEnhancementModel::setQuvoFusionLevelAndSpanMinScaled(double scaled)
{
  // The fraction is stored as given rather than recomputed from the value, so the control that
  // wrote it reads back exactly the same number, free of rounding.
  if (!Change(m_fusionMinScaled, scaled))
    return;
  Q_EMIT quvoFusionLevelAndSpanMinScaledChanged();
  // If the fraction maps to the value already held, as in an image range without width, the
  // fraction has been announced but there is nothing new to post.
  if (!Change(m_fusionMin, FusionValue(scaled)))
    return;
  Q_EMIT quvoFusionLevelAndSpanMinChanged();
  postFusionRange();
}

void ImageEnhancementModel::setQuvoFusionLevelAndSpanMaxScaled(double scaled)
{
  if (!Change(m_fusionMaxScaled, scaled))
    return;
  Q_EMIT quvoFusionLevelAndSpanMaxScaledChanged();
  // Works like the setter of the minimum, with the roles of the two fields swapped;
  // postFusionRange still decides whether the pair is fit to send.
  if (!Change(m_fusionMax, FusionValue(scaled)))
    return;
  Q_EMIT quvoFusionLevelAndSpanMaxChanged();
  postFusionRange();
}

void ImageEnhancementModel::setTypeinsVisibleForFusionMinMax(bool visible)
{
  // Interface state alone: it is announced but not sent to the worker.
  if (Change(m_typeinsVisible, visible))
    Q_EMIT typeinsVisibleForFusionMinMaxChanged();
}

// ---- Scale values and the segmentation bounds ----

int ImageEnhancementModel::findNearestScaleValueIndex(double value) const
{
  const QList<double>& v = m_scaleValues;
  const qsizetype n = v.size();
  // The empty list has to be caught before v[0] is read. For {10, 20, 30}, a value of 5 gives 0,
  // 20 gives 1, 21 gives 2, and 99 gives 2, the last index, although no scale value reaches it.
  if (n == 0 || value <= v[0])
    return 0;
  if (value >= v[n - 1])
    return int(n - 1);
  // Expects ascending values; the first interval that is open below and closed above and holds the
  // value names its upper end.
  for (qsizetype i = 0; i + 1 < n; ++i)
    if (v[i] < value && value <= v[i + 1])
      return int(i + 1);
  return 0;
}

int ImageEnhancementModel::segmentationMinScaledNearIndex() const
{
  // Computed on each read and not stored, so the answer follows both the segmentation bound and
  // the scale. Code that changes the scale values has to announce the index as well.
  return findNearestScaleValueIndex(m_segmentation->minValue());
}

int ImageEnhancementModel::segmentationMaxScaledNearIndex() const
{
  return findNearestScaleValueIndex(m_segmentation->maxValue());
}

void ImageEnhancementModel::SetSegmentationBound(int index, bool upper)
{
  if (m_scaleValues.isEmpty())
    return;
  // The emptiness test above is also a precondition of std::clamp, whose upper limit would
  // otherwise be -1 and below the lower one. With three values, index 7 becomes 2 and index -4
  // becomes 0.
  const double value = m_scaleValues[std::clamp<qsizetype>(index, 0, m_scaleValues.size() - 1)];
  if (upper)
    m_segmentation->setMaxValue(value);
  else
    m_segmentation->setMinValue(value);
}

void ImageEnhancementModel::setSegmentationMinScaledNearIndex(int index)
{
  // The bound is written through to the segmentation model; this model keeps no copy of it.
  SetSegmentationBound(index, false);
}

void ImageEnhancementModel::setSegmentationMaxScaledNearIndex(int index)
{
  SetSegmentationBound(index, true);
}

// ---- Reset ----

void ImageEnhancementModel::reset()
{
  // The manual range is left as it is and goes out again with the mode.
  if (Change(m_levelAndSpan, LS_FROM_IMAGE)) {
    Q_EMIT levelAndSpanChanged();
    postLevelAndSpan();
  }
  // A colour recording returns to its colour picture, then comes the unscaled mode, and PE is the
  // fallback even when the list is empty. Offered modes {6, 9} give 6, and {0, 1} give 0.
  const ESCALE_MODE mode = m_availableScaleModes.contains(SCALE_RGB)    ? SCALE_RGB
                           : m_availableScaleModes.contains(SCALE_NONE) ? SCALE_NONE
                                                                        : SCALE_PE;
  setScaleMode(mode);
  // These repeat the initial values of the fields in the header, so the two places must change
  // together. Values that already match cause no request.
  setPlateauP(2);
  setKivuSharpness(5);
  setLinearIgnore(0);
  setUseLog(false);
  setLockScale(false);
  // Returns to what the worker last reported, not to "none". Blend, alpha, picture window and
  // fusion range are not reset.
  setQuvoFusionMode(m_reportedQuvoFusionMode);
}

// ---- Reports of the worker ----

void ImageEnhancementModel::initLevelAndSpanModeWorker(ELevelAndSpan value)
{
  // A plain cast, which relies on both enumerations using the same codes.
  if (!Change(m_levelAndSpan, ELEVEL_AND_SPAN(value)))
    return;
  Q_EMIT levelAndSpanChanged();
  Q_EMIT segmentationMinScaledNearIndexChanged();
  Q_EMIT segmentationMaxScaledNearIndexChanged();
}

void ImageEnhancementModel::initLevelAndSpanWorker(double minValue, double maxValue)
{
  // Taken over in Manual too, unlike levelAndSpanUpdatedWorker: this is how a manual range from
  // the worker reaches the fields.
  if (Change(m_levelAndSpanMin, minValue)) {
    Q_EMIT levelAndSpanMinChanged();
    Q_EMIT segmentationMinScaledNearIndexChanged();
    Q_EMIT segmentationMaxScaledNearIndexChanged();
  }
  if (Change(m_levelAndSpanMax, maxValue)) {
    Q_EMIT levelAndSpanMaxChanged();
    Q_EMIT segmentationMinScaledNearIndexChanged();
    Q_EMIT segmentationMaxScaledNearIndexChanged();
  }
}

void ImageEnhancementModel::levelAndSpanUpdatedWorker(double minValue, double maxValue)
{
  // In Manual the model's own values are the ones in force.
  if (m_levelAndSpan == LS_MANUAL)
    return;
  if (Change(m_levelAndSpanMin, minValue)) {
    Q_EMIT levelAndSpanMinChanged();
    Q_EMIT segmentationMinScaledNearIndexChanged();
  }
  if (Change(m_levelAndSpanMax, maxValue)) {
    Q_EMIT levelAndSpanMaxChanged();
    Q_EMIT segmentationMaxScaledNearIndexChanged();
  }
}

void ImageEnhancementModel::scaleUpdatedWorker(const QList<double>& scale, const QList<uint8_t>& status,
                                               const QList<uint32_t>& counts)
{
  // The three lists are replaced before the one signal they share; emitting in between would show
  // bindings a new scale with old status or counts.
  m_scaleValues = scale;
  m_scaleStatus = status;
  m_scaleCounts = counts;
  Q_EMIT scaleChanged();
  // The indexes are positions in the scale values, so a new scale can move them while the
  // segmentation bounds stay put.
  Q_EMIT segmentationMinScaledNearIndexChanged();
  Q_EMIT segmentationMaxScaledNearIndexChanged();
}

void ImageEnhancementModel::histogramUpdatedWorker(const QList<float>& values, const QList<uint32_t>& counts,
                                                   const QList<uint8_t>& colors)
{
  m_histogramValues = values;
  m_histogramCounts = counts;
  m_histogramColors = colors;
  Q_EMIT histogramChanged();
}

void ImageEnhancementModel::availableScaleModesChangedWorker(const QList<EScaleMode>& modes)
{
  // Custom is dropped before the comparison, so {0, 2, 9} equals a stored {0, 9} and causes no
  // signal.
  QList<int> offered;
  for (EScaleMode mode : modes)
    if (mode != EScaleMode::Custom)
      offered.append(int(mode));
  if (offered == m_availableScaleModes)
    return;
  m_availableScaleModes = offered;
  // Rebuilt in step with the codes: position i in the texts must name position i in the codes,
  // since a chosen index is looked up in the codes.
  m_availableScaleModeStrings.clear();
  for (int mode : offered)
    m_availableScaleModeStrings.append(ScaleModeText(mode));
  Q_EMIT availableScaleModesChanged();
  // The mode is unchanged but its index may not be: code 9 is at 1 in {0, 9} and at 2 in {0, 1,
  // 9}. The index property listens to this signal.
  Q_EMIT scaleModeChanged();
}

void ImageEnhancementModel::initScaleOptionsWorker(EScaleMode scaleMode, uint32_t plateauP, uint8_t kivuSharpness,
                                                   int32_t linearIgnore, bool useLog, bool lockScale)
{
  // Fields are written directly and not through the setters, which would post the worker's own
  // values back to it one by one.
  if (Change(m_scaleMode, ESCALE_MODE(scaleMode)))
    Q_EMIT scaleModeChanged();
  if (Change(m_plateauP, plateauP))
    Q_EMIT plateauPChanged();
  if (Change(m_kivuSharpness, kivuSharpness))
    Q_EMIT kivuSharpnessChanged();
  if (Change(m_linearIgnore, linearIgnore))
    Q_EMIT linearIgnoreChanged();
  if (Change(m_useLog, useLog))
    Q_EMIT useLogChanged();
  if (Change(m_lockScale, lockScale))
    Q_EMIT lockScaleChanged();
}

void ImageEnhancementModel::quvoFusionAvailableChangedWorker(bool quvoFusionAvailable)
{
  if (Change(m_quvoFusionAvailable, quvoFusionAvailable))
    Q_EMIT quvoFusionAvailableChanged();
}

void ImageEnhancementModel::quvoFusionModeChangedWorker(EQuvoFusionMode mode)
{
  // Recorded even when the displayed mode already matches, because reset() returns to it. A choice
  // made through setQuvoFusionMode leaves it alone.
  m_reportedQuvoFusionMode = EQUVO_FUSION_MODE(mode);
  if (Change(m_quvoFusionMode, EQUVO_FUSION_MODE(mode)))
    Q_EMIT quvoFusionModeChanged();
}

void ImageEnhancementModel::quvoFusionBlendChangedWorker(double blend)
{
  if (Change(m_quvoFusionBlend, blend))
    Q_EMIT quvoFusionBlendChanged();
}

void ImageEnhancementModel::quvoFusionHcfAlphaChangedWorker(double hcfAlpha)
{
  if (Change(m_quvoFusionHcfAlpha, hcfAlpha))
    Q_EMIT quvoFusionHcfAlphaChanged();
}

void ImageEnhancementModel::quvoFusionPIPWindowChangedWorker(const QRect& rect)
{
  // Stored as reported, not normalised.
  if (Change(m_quvoFusionPIPWindow, rect))
    Q_EMIT quvoFusionPIPWindowChanged();
}

void ImageEnhancementModel::availableQUVOFusionModesChangedWorker(const QList<EQuvoFusionMode>& modes)
{
  // All reported modes are kept here; no code is filtered out as Custom is among the scale modes.
  QList<int> offered;
  for (EQuvoFusionMode mode : modes)
    offered.append(int(mode));
  if (offered == m_availableQUVOFusionModes)
    return;
  m_availableQUVOFusionModes = offered;
  m_availableQUVOFusionModeStrings.clear();
  for (int mode : offered)
    m_availableQUVOFusionModeStrings.append(FusionModeText(mode));
  Q_EMIT availableQUVOFusionModesChanged();
  // Announced for quvoFusionModeIndex, whose position may have shifted with the new list.
  Q_EMIT quvoFusionModeChanged();
}

void ImageEnhancementModel::quvoFusionLevelAndSpanUpdatedWorker(double minValue, double maxValue)
{
  if (Change(m_fusionMin, minValue))
    Q_EMIT quvoFusionLevelAndSpanMinChanged();
  if (Change(m_fusionMax, maxValue))
    Q_EMIT quvoFusionLevelAndSpanMaxChanged();
  // Runs after both values are stored, and in any case: a fraction written by the interface is
  // brought back in line with the reported value.
  UpdateFusionScaled();
}

void ImageEnhancementModel::imageRangeUpdatedWorker(double minValue, double maxValue)
{
  // Both ends are stored before the fractions are computed, as each fraction depends on both.
  if (minValue == m_imageRangeMin && maxValue == m_imageRangeMax)
    return;
  m_imageRangeMin = minValue;
  m_imageRangeMax = maxValue;
  // The fusion values stay and their fractions move: 20 to 30 is 0.2 to 0.3 of a range of 0 to
  // 100, but 0.4 to 0.6 of a range of 0 to 50.
  UpdateFusionScaled();
}

} // namespace qor::ir
