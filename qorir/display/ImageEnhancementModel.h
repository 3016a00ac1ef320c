/*
 * Gives QML a set of bindable properties over plain fields, with mode codes, display texts and
 * list positions offered side by side. Codes and texts are matched by position, and the index
 * properties are derived from the current mode and list, so they share the mode's signal and need
 * it whenever either one changes. Setters lead through private post functions that read the
 * fields, which is why a field is stored before its request is made. The fusion range exists
 * twice, as values and as fractions, and both forms have to be kept consistent.
 */
#pragma once

// The interface-thread face of one document's display scaling and fusion:
// scale mode and its parameters, the level-and-span source with the manual
// range, the scale and histogram the renderer reports, the modes the
// recording offers, and the infrared/visible fusion options. A write stores
// a copy, announces it and posts the matching request to the document's
// worker; the worker's reports (the slots named ...Worker) store and
// announce but post nothing.

#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace qor::ir {

// Pointers are all this header needs of the two classes, so their headers are included in the
// source file alone.
class DocumentModel;
class SegmentationModel;

// QML can name the type, and so use its enumerations, but cannot create one; an instance has to be
// obtained from C++.
class ImageEnhancementModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  // The codes of the renderer's and compositor's enumerations.
  enum ESCALE_MODE
  {
    // These numbers are fixed: modes cross to and from the worker's enumeration by plain cast, and
    // the display texts are chosen by number. Renumbering would silently select another mode.
    SCALE_PE = 0,
    SCALE_LINEAR = 1,
    // Removed from the offered list when the worker reports it, so it cannot be selected by index.
    SCALE_CUSTOM = 2,
    SCALE_RED = 3,
    SCALE_GREEN = 4,
    SCALE_BLUE = 5,
    SCALE_RGB = 6,
    SCALE_KIVU = 7,
    // In ascending order after the gap at Custom, but the order shown to the user is that of the
    // worker's list, not of these codes.
    SCALE_APE = 8,
    SCALE_NONE = 9,
  };
  Q_ENUM(ESCALE_MODE)
  enum ELEVEL_AND_SPAN
  {
    // The first three codes double as positions in levelAndSpanStrings, so the two must keep the
    // same order.
    LS_FROM_IMAGE = 0,
    LS_FROM_ACTIVE_ROI = 1,
    // In this mode the stored minimum and maximum are the ones in force, and
    // levelAndSpanUpdatedWorker ignores the worker's updates.
    LS_MANUAL = 2,
    LS_FROM_SEGMENTATION = 3,
  };
  Q_ENUM(ELEVEL_AND_SPAN)
  enum EQUVO_FUSION_MODE
  {
    // The state before any report; its display text is "Thermal", meaning the infrared picture
    // alone.
    QUVO_FUSION_NONE = 0,
    QUVO_FUSION_THERMAL_BLENDING = 1,
    QUVO_FUSION_THERMAL_FUSION = 2,
    QUVO_FUSION_PICTURE_IN_PICTURE = 3,
    QUVO_FUSION_THERMAL_QUVO = 4,
    QUVO_FUSION_DIGITAL_IMAGE = 5,
  };
  Q_ENUM(EQUVO_FUSION_MODE)

private:
  // The names here are what QML binds to. A property without a field of its own must name a signal
  // that is emitted whenever its inputs change: scaleModeIndex uses scaleModeChanged, which is
  // therefore emitted for a new list of modes as well as for a new mode.
  Q_PROPERTY(ESCALE_MODE scaleMode READ scaleMode WRITE setScaleMode NOTIFY scaleModeChanged)
  Q_PROPERTY(uint plateauP READ plateauP WRITE setPlateauP NOTIFY plateauPChanged)
  Q_PROPERTY(uchar kivuSharpness READ kivuSharpness WRITE setKivuSharpness NOTIFY kivuSharpnessChanged)
  Q_PROPERTY(int linearIgnore READ linearIgnore WRITE setLinearIgnore NOTIFY linearIgnoreChanged)
  Q_PROPERTY(ELEVEL_AND_SPAN levelAndSpan READ levelAndSpan WRITE setLevelAndSpan NOTIFY levelAndSpanChanged)
  Q_PROPERTY(bool lockScale READ lockScale WRITE setLockScale NOTIFY lockScaleChanged)
  Q_PROPERTY(bool useLog READ useLog WRITE setUseLog NOTIFY useLogChanged)
  Q_PROPERTY(double levelAndSpanMin READ levelAndSpanMin WRITE setLevelAndSpanMin NOTIFY levelAndSpanMinChanged)
  Q_PROPERTY(double levelAndSpanMax READ levelAndSpanMax WRITE setLevelAndSpanMax NOTIFY levelAndSpanMaxChanged)
  Q_PROPERTY(QList<double> scaleValues READ scaleValues NOTIFY scaleChanged)
  Q_PROPERTY(QList<uint8_t> scaleStatus READ scaleStatus NOTIFY scaleChanged)
  Q_PROPERTY(QList<uint32_t> scaleCounts READ scaleCounts NOTIFY scaleChanged)
  Q_PROPERTY(QList<float> histogramValues READ histogramValues NOTIFY histogramChanged)
  Q_PROPERTY(QList<uint32_t> histogramCounts READ histogramCounts NOTIFY histogramChanged)
  Q_PROPERTY(QList<uint8_t> histogramColors READ histogramColors NOTIFY histogramChanged)
  Q_PROPERTY(QList<int> availableScaleModes READ availableScaleModes NOTIFY availableScaleModesChanged)
  Q_PROPERTY(QStringList availableScaleModeStrings READ availableScaleModeStrings NOTIFY availableScaleModesChanged)
  Q_PROPERTY(bool quvoFusionAvailable READ quvoFusionAvailable NOTIFY quvoFusionAvailableChanged)
  Q_PROPERTY(EQUVO_FUSION_MODE quvoFusionMode READ quvoFusionMode WRITE setQuvoFusionMode NOTIFY quvoFusionModeChanged)
  Q_PROPERTY(double quvoFusionBlend READ quvoFusionBlend WRITE setQuvoFusionBlend NOTIFY quvoFusionBlendChanged)
  Q_PROPERTY(
      double quvoFusionHcfAlpha READ quvoFusionHcfAlpha WRITE setQuvoFusionHcfAlpha NOTIFY quvoFusionHcfAlphaChanged)
  Q_PROPERTY(QRect quvoFusionPIPWindow READ quvoFusionPIPWindow WRITE setQuvoFusionPIPWindow NOTIFY
                 quvoFusionPIPWindowChanged)
  Q_PROPERTY(QList<int> availableQUVOFusionModes READ availableQUVOFusionModes NOTIFY availableQUVOFusionModesChanged)
  Q_PROPERTY(QStringList availableQUVOFusionModeStrings READ availableQUVOFusionModeStrings NOTIFY
                 availableQUVOFusionModesChanged)
  Q_PROPERTY(int quvoFusionModeIndex READ quvoFusionModeIndex WRITE setQuvoFusionModeIndex NOTIFY quvoFusionModeChanged)
  Q_PROPERTY(double quvoFusionLevelAndSpanMin READ quvoFusionLevelAndSpanMin WRITE setQuvoFusionLevelAndSpanMin NOTIFY
                 quvoFusionLevelAndSpanMinChanged)
  Q_PROPERTY(double quvoFusionLevelAndSpanMax READ quvoFusionLevelAndSpanMax WRITE setQuvoFusionLevelAndSpanMax NOTIFY
                 quvoFusionLevelAndSpanMaxChanged)
  Q_PROPERTY(double quvoFusionLevelAndSpanMinScaled READ quvoFusionLevelAndSpanMinScaled WRITE
                 setQuvoFusionLevelAndSpanMinScaled NOTIFY quvoFusionLevelAndSpanMinScaledChanged)
  Q_PROPERTY(double quvoFusionLevelAndSpanMaxScaled READ quvoFusionLevelAndSpanMaxScaled WRITE
                 setQuvoFusionLevelAndSpanMaxScaled NOTIFY quvoFusionLevelAndSpanMaxScaledChanged)
  Q_PROPERTY(bool typeinsVisibleForFusionMinMax READ typeinsVisibleForFusionMinMax WRITE
                 setTypeinsVisibleForFusionMinMax NOTIFY typeinsVisibleForFusionMinMaxChanged)
  Q_PROPERTY(int scaleModeIndex READ scaleModeIndex WRITE setScaleModeIndex NOTIFY scaleModeChanged)
  Q_PROPERTY(QStringList levelAndSpanStrings READ levelAndSpanStrings CONSTANT)
  Q_PROPERTY(int levelAndSpanIndex READ levelAndSpanIndex WRITE setLevelAndSpanIndex NOTIFY levelAndSpanChanged)
  Q_PROPERTY(int segmentationMinScaledNearIndex READ segmentationMinScaledNearIndex WRITE
                 setSegmentationMinScaledNearIndex NOTIFY segmentationMinScaledNearIndexChanged)
  Q_PROPERTY(int segmentationMaxScaledNearIndex READ segmentationMaxScaledNearIndex WRITE
                 setSegmentationMaxScaledNearIndex NOTIFY segmentationMaxScaledNearIndexChanged)

public:
  // The document's worker must exist; segmentation is the document's
  // segmentation model (read and written by the segmentation indexes).
  ImageEnhancementModel(DocumentModel* document, SegmentationModel* segmentation);

  ESCALE_MODE scaleMode() const { return m_scaleMode; }
  // Writing the current value is a no-op in the setters of this class that store a field, so
  // bindings may write back what they read.
  void setScaleMode(ESCALE_MODE mode);
  uint plateauP() const { return m_plateauP; }
  // Resends all scale options, not the plateau value alone.
  void setPlateauP(uint value);
  uchar kivuSharpness() const { return m_kivuSharpness; }
  void setKivuSharpness(uchar value);
  int linearIgnore() const { return m_linearIgnore; }
  void setLinearIgnore(int value);
  ELEVEL_AND_SPAN levelAndSpan() const { return m_levelAndSpan; }
  // Sends the stored minimum and maximum along with the mode.
  void setLevelAndSpan(ELEVEL_AND_SPAN mode);
  bool lockScale() const { return m_lockScale; }
  void setLockScale(bool lock);
  bool useLog() const { return m_useLog; }
  void setUseLog(bool useLog);
  double levelAndSpanMin() const { return m_levelAndSpanMin; }
  // Outside Manual the value is stored and posted but not announced, since the displayed range
  // then follows the worker's reports.
  void setLevelAndSpanMin(double value);
  double levelAndSpanMax() const { return m_levelAndSpanMax; }
  void setLevelAndSpanMax(double value);
  // QList is implicitly shared, so returning the lists by value copies no elements until one side
  // modifies its list.
  QList<double> scaleValues() const { return m_scaleValues; }
  QList<uint8_t> scaleStatus() const { return m_scaleStatus; }
  QList<uint32_t> scaleCounts() const { return m_scaleCounts; }
  QList<float> histogramValues() const { return m_histogramValues; }
  QList<uint32_t> histogramCounts() const { return m_histogramCounts; }
  QList<uint8_t> histogramColors() const { return m_histogramColors; }
  QList<int> availableScaleModes() const { return m_availableScaleModes; }
  QStringList availableScaleModeStrings() const { return m_availableScaleModeStrings; }
  bool quvoFusionAvailable() const { return m_quvoFusionAvailable; }
  EQUVO_FUSION_MODE quvoFusionMode() const { return m_quvoFusionMode; }
  void setQuvoFusionMode(EQUVO_FUSION_MODE mode);
  double quvoFusionBlend() const { return m_quvoFusionBlend; }
  void setQuvoFusionBlend(double blend);
  double quvoFusionHcfAlpha() const { return m_quvoFusionHcfAlpha; }
  void setQuvoFusionHcfAlpha(double alpha);
  QRect quvoFusionPIPWindow() const { return m_quvoFusionPIPWindow; }
  // Normalises the window before comparing and storing; a window reported by the worker is stored
  // unchanged.
  void setQuvoFusionPIPWindow(const QRect& window);
  QList<int> availableQUVOFusionModes() const { return m_availableQUVOFusionModes; }
  QStringList availableQUVOFusionModeStrings() const { return m_availableQUVOFusionModeStrings; }
  // -1 when the current mode is not on offer, as before the first list arrives. With {0, 1, 5} on
  // offer and mode 5 selected, the index is 2.
  int quvoFusionModeIndex() const { return int(m_availableQUVOFusionModes.indexOf(int(m_quvoFusionMode))); }
  void setQuvoFusionModeIndex(int index);
  double quvoFusionLevelAndSpanMin() const { return m_fusionMin; }
  // Updates the fraction too. A range whose maximum does not exceed its minimum is stored and
  // announced but not sent.
  void setQuvoFusionLevelAndSpanMin(double value);
  double quvoFusionLevelAndSpanMax() const { return m_fusionMax; }
  void setQuvoFusionLevelAndSpanMax(double value);
  double quvoFusionLevelAndSpanMinScaled() const { return m_fusionMinScaled; }
  // Takes a fraction of the image range, 0 for its lower and 1 for its upper end, and derives the
  // value from it without clamping.
  void setQuvoFusionLevelAndSpanMinScaled(double scaled);
  double quvoFusionLevelAndSpanMaxScaled() const { return m_fusionMaxScaled; }
  void setQuvoFusionLevelAndSpanMaxScaled(double scaled);
  bool typeinsVisibleForFusionMinMax() const { return m_typeinsVisible; }
  void setTypeinsVisibleForFusionMinMax(bool visible);
  // The reverse of setScaleModeIndex; -1 when the mode is not in the offered list.
  int scaleModeIndex() const { return int(m_availableScaleModes.indexOf(int(m_scaleMode))); }
  void setScaleModeIndex(int index);
  QStringList levelAndSpanStrings() const { return m_levelAndSpanStrings; }
  // Unlike the two mode indexes above, this is the code itself, because the list of texts is fixed
  // and follows the codes: 2 is Manual.
  int levelAndSpanIndex() const { return int(m_levelAndSpan); }
  void setLevelAndSpanIndex(int index) { setLevelAndSpan(ELEVEL_AND_SPAN(index)); }
  int segmentationMinScaledNearIndex() const;
  // Clamps the index to the scale and writes the scale value found there to the segmentation
  // model; without a scale it does nothing.
  void setSegmentationMinScaledNearIndex(int index);
  int segmentationMaxScaledNearIndex() const;
  void setSegmentationMaxScaledNearIndex(int index);

  // Back to the default scaling and the fusion mode last reported.
  Q_INVOKABLE void reset();
  // The index of the first scale value at or above the value.
  Q_INVOKABLE int findNearestScaleValueIndex(double value) const;

public Q_SLOTS:
  // The enumerations are written with their full namespace because moc records parameter types as
  // text, and it does not see the header that declares them.
  void initLevelAndSpanModeWorker(qor::ir::ELevelAndSpan value);
  // Accepts the range in any mode, while the update slot below stands back in Manual.
  void initLevelAndSpanWorker(double minValue, double maxValue);
  void levelAndSpanUpdatedWorker(double minValue, double maxValue);
  void scaleUpdatedWorker(const QList<double>& scale, const QList<uint8_t>& status, const QList<uint32_t>& counts);
  void histogramUpdatedWorker(const QList<float>& values, const QList<uint32_t>& counts, const QList<uint8_t>& colors);
  // Filters out Custom, rebuilds the texts and announces the mode too, since its index depends on
  // the list.
  void availableScaleModesChangedWorker(const QList<qor::ir::EScaleMode>& modes);
  void initScaleOptionsWorker(qor::ir::EScaleMode scaleMode, uint32_t plateauP, uint8_t kivuSharpness,
                              int32_t linearIgnore, bool useLog, bool lockScale);
  void quvoFusionAvailableChangedWorker(bool quvoFusionAvailable);
  // Also remembers the mode as the one reset() goes back to.
  void quvoFusionModeChangedWorker(qor::ir::EQuvoFusionMode mode);
  void quvoFusionBlendChangedWorker(double blend);
  void quvoFusionHcfAlphaChangedWorker(double hcfAlpha);
  void quvoFusionPIPWindowChangedWorker(const QRect& rect);
  void availableQUVOFusionModesChangedWorker(const QList<qor::ir::EQuvoFusionMode>& modes);
  void quvoFusionLevelAndSpanUpdatedWorker(double minValue, double maxValue);
  // Changes no fusion value, but recomputes the fractions that are measured against this range.
  void imageRangeUpdatedWorker(double minValue, double maxValue);

Q_SIGNALS:
  void scaleModeChanged();
  void plateauPChanged();
  void kivuSharpnessChanged();
  void linearIgnoreChanged();
  void levelAndSpanChanged();
  void lockScaleChanged();
  void useLogChanged();
  void levelAndSpanMinChanged();
  void levelAndSpanMaxChanged();
  // Covers values, status and counts together, so it must be emitted after all three are in place.
  void scaleChanged();
  void histogramChanged();
  void availableScaleModesChanged();
  void quvoFusionAvailableChanged();
  // Serves the mode and its index, and is therefore also emitted when the list of offered modes
  // changes.
  void quvoFusionModeChanged();
  void quvoFusionBlendChanged();
  void quvoFusionHcfAlphaChanged();
  void quvoFusionPIPWindowChanged();
  void availableQUVOFusionModesChanged();
  void quvoFusionLevelAndSpanMinChanged();
  void quvoFusionLevelAndSpanMaxChanged();
  void quvoFusionLevelAndSpanMinScaledChanged();
  void quvoFusionLevelAndSpanMaxScaledChanged();
  void typeinsVisibleForFusionMinMaxChanged();
  // The index has no field to compare, so this may be emitted although the index is the same; the
  // binding simply reads it again.
  void segmentationMinScaledNearIndexChanged();
  void segmentationMaxScaledNearIndexChanged();

private:
  DocumentModelWorker* worker() const;
  void postScaleOptions();
  void postLevelAndSpan();
  void postFusionOptions();
  // Sends the range when the maximum is greater than the minimum and otherwise leaves the worker
  // with the last range it was given.
  void postFusionRange();
  // The fusion range's fractions of the image range; stores and announces
  // each that changed.
  void UpdateFusionScaled();
  // The second argument is the result for an image range without width, where no fraction can be
  // computed.
  double FusionFraction(double value, double empty) const;
  double FusionValue(double scaled) const;
  // True for the last argument writes the maximum, false the minimum.
  void SetSegmentationBound(int index, bool upper);

  // The QObject parent, not owned; the worker is fetched through it on each use and not cached
  // here.
  DocumentModel* m_document;
  SegmentationModel* m_segmentation;
  // The scaling defaults from here on are the values reset() restores, apart from its choice among
  // the offered modes.
  ESCALE_MODE m_scaleMode = SCALE_PE;
  uint32_t m_plateauP = 2;
  uint8_t m_kivuSharpness = 5;
  int32_t m_linearIgnore = 0;
  ELEVEL_AND_SPAN m_levelAndSpan = LS_FROM_IMAGE;
  bool m_lockScale = false;
  bool m_useLog = false;
  double m_levelAndSpanMin = 0.0;
  double m_levelAndSpanMax = 0.0;
  // These three are replaced as a unit by scaleUpdatedWorker; the segmentation indexes are
  // positions in the first.
  QList<double> m_scaleValues;
  QList<uint8_t> m_scaleStatus;
  QList<uint32_t> m_scaleCounts;
  QList<uint32_t> m_histogramCounts;
  QList<float> m_histogramValues;
  QList<uint8_t> m_histogramColors;
  // Codes and texts are rebuilt together, so that one index fits both lists.
  QList<int> m_availableScaleModes;
  QStringList m_availableScaleModeStrings;
  // Filled once in the constructor, as its property is declared CONSTANT and has no signal.
  QStringList m_levelAndSpanStrings;
  bool m_quvoFusionAvailable = false;
  EQUVO_FUSION_MODE m_quvoFusionMode = QUVO_FUSION_NONE;
  // Written by the worker's report and not by the setter, so it survives the user's choice until
  // reset() needs it.
  EQUVO_FUSION_MODE m_reportedQuvoFusionMode = QUVO_FUSION_NONE;
  double m_quvoFusionBlend = 0.5;
  double m_quvoFusionHcfAlpha = 2.0;
  QRect m_quvoFusionPIPWindow;
  QList<int> m_availableQUVOFusionModes;
  QStringList m_availableQUVOFusionModeStrings;
  // Both ends start at zero, an empty range that postFusionRange would not send.
  double m_fusionMin = 0.0;
  double m_fusionMax = 0.0;
  // The fractions start at the full width, 0 to 1, and are not derived from the zero values above
  // until a setter or a report recomputes them.
  double m_fusionMinScaled = 0.0;
  double m_fusionMaxScaled = 1.0;
  bool m_typeinsVisible = false;
  // Starts with a width of one, so fractions and values coincide until the worker reports the real
  // range.
  double m_imageRangeMin = 0.0;
  double m_imageRangeMax = 1.0;
};

} // namespace qor::ir
