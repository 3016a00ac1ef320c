#pragma once

// The image alignment wizard of one dual document, the child that the
// document exposes as `alignment`: the wizard's step, the user's choices
// (method, point pairs, distances, detector, optics, mount offsets, fusion
// preview), the point lists and per-distance results of its two distance
// slots, and the requests that carry each command to the document's worker.
//
// Threads: everything here runs on the interface thread, except what the
// worker state (SAlignmentWorkerState, private) holds: the transform and
// scale in force for the preview and the preview's working images, touched
// only on the worker thread, and the fusion settings, which the preview
// reads there as atomics. The worker reaches the model only through queued
// signals and the requests' completion steps; a request body never reads
// the model, its inputs are copied when it is posted.
//
// `busy` counts the requests whose completion the wizard waits for (start,
// alignment, test); it is cleared by the last of them. Point lists sent by
// the worker carry the distance slot they were computed for.

// moc reads only names; the core headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/alignment/SensorWindow.h"
#endif

#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

class DocumentModelWorker;

namespace qor::ir {

class DocumentModel;
struct SAlignmentWorkerState;

class AlignmentModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  enum ESTEP
  {
    STEP_IR_WINDOW = 0,
    STEP_VIS_WINDOW = 1,
    STEP_ALIGN_METHOD = 2,
    STEP_ALIGN = 3,
    STEP_FINAL_WINDOW = 4,
    STEP_PREVIEW = 5,
  };
  Q_ENUM(ESTEP)
  enum EALIGN_METHOD
  {
    ALIGN_POINTS = qor::ir::ALIGN_POINTS,
    ALIGN_GEOMETRIC = qor::ir::ALIGN_GEOMETRIC,
    ALIGN_FEATURES = qor::ir::ALIGN_FEATURES,
  };
  Q_ENUM(EALIGN_METHOD)
  enum EFEATURE_ALGORITHM
  {
    FEATURE_ALGORITHM_SIFT = qor::ir::FEATURE_ALGORITHM_SIFT,
    FEATURE_ALGORITHM_BRISK = qor::ir::FEATURE_ALGORITHM_BRISK,
    FEATURE_ALGORITHM_ORB = qor::ir::FEATURE_ALGORITHM_ORB,
  };
  Q_ENUM(EFEATURE_ALGORITHM)
  // The wizard's preview modes; the views map them to the document's
  // fusion modes Blending 1, QUVO 4 and Visible 5 when the user adopts one.
  enum EFUSION_MODE
  {
    FUSION_BLENDING = qor::ir::FUSION_BLENDING,
    FUSION_QUVO = qor::ir::FUSION_QUVO,
    FUSION_VISIBLE = qor::ir::FUSION_VISIBLE,
  };
  Q_ENUM(EFUSION_MODE)

  // The settings key of the manufacturing mode.
  static constexpr const char* kMfgModeKey = "ImageAlignmentMfgMode";

  Q_PROPERTY(bool isLive READ isLive NOTIFY isLiveChanged)
  Q_PROPERTY(ESTEP step READ step NOTIFY stepChanged)
  Q_PROPERTY(bool canNext READ canNext NOTIFY canNextChanged)
  Q_PROPERTY(bool canFinish READ canFinish NOTIFY canNextChanged)
  Q_PROPERTY(bool canPrev READ canPrev NOTIFY canPrevChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool started READ started NOTIFY startedChanged)
  Q_PROPERTY(bool canApply READ canApply NOTIFY canApplyChanged)
  Q_PROPERTY(bool mfgMode READ mfgMode WRITE setMfgMode NOTIFY mfgModeChanged)
  Q_PROPERTY(QString irDisplayName READ irDisplayName NOTIFY irDisplayNameChanged)
  Q_PROPERTY(QString visDisplayName READ visDisplayName NOTIFY visDisplayNameChanged)
  Q_PROPERTY(EALIGN_METHOD method READ method WRITE setMethod NOTIFY methodChanged)
  Q_PROPERTY(int numPoints READ numPoints WRITE setNumPoints NOTIFY numPointsChanged)
  Q_PROPERTY(int numDistances READ numDistances WRITE setNumDistances NOTIFY numDistancesChanged)
  Q_PROPERTY(double targetDistance READ targetDistance WRITE setTargetDistance NOTIFY targetDistanceChanged)
  Q_PROPERTY(double irPixelPitch READ irPixelPitch WRITE setIrPixelPitch NOTIFY irPixelPitchChanged)
  Q_PROPERTY(double irFocalLength READ irFocalLength WRITE setIrFocalLength NOTIFY irFocalLengthChanged)
  Q_PROPERTY(double visPixelPitch READ visPixelPitch WRITE setVisPixelPitch NOTIFY visPixelPitchChanged)
  Q_PROPERTY(double visFocalLength READ visFocalLength WRITE setVisFocalLength NOTIFY visFocalLengthChanged)
  Q_PROPERTY(double mountOffsetX READ mountOffsetX WRITE setMountOffsetX NOTIFY mountOffsetXChanged)
  Q_PROPERTY(double mountOffsetY READ mountOffsetY WRITE setMountOffsetY NOTIFY mountOffsetYChanged)
  Q_PROPERTY(double mountOffsetZ READ mountOffsetZ WRITE setMountOffsetZ NOTIFY mountOffsetZChanged)
  Q_PROPERTY(EFEATURE_ALGORITHM featureAlgorithm READ featureAlgorithm WRITE setFeatureAlgorithm NOTIFY
                 featureAlgorithmChanged)
  Q_PROPERTY(double featureThreshold READ featureThreshold WRITE setFeatureThreshold NOTIFY featureThresholdChanged)
  Q_PROPERTY(QImage alignedImage READ alignedImage NOTIFY alignedImageChanged)
  Q_PROPERTY(QSize alignedImageSize READ alignedImageSize NOTIFY alignedImageChanged)
  Q_PROPERTY(QList<QPointF> irPoints READ irPoints WRITE setIrPoints NOTIFY irPointsChanged)
  Q_PROPERTY(QList<QPointF> visiblePoints READ visiblePoints WRITE setVisiblePoints NOTIFY visiblePointsChanged)
  Q_PROPERTY(int distanceNumber READ distanceNumber WRITE setDistanceNumber NOTIFY distanceNumberChanged)
  Q_PROPERTY(QRect irMaskRoi READ irMaskRoi WRITE setIrMaskRoi NOTIFY irMaskRoiChanged)
  Q_PROPERTY(QRect visMaskRoi READ visMaskRoi WRITE setVisMaskRoi NOTIFY visMaskRoiChanged)
  Q_PROPERTY(bool hasAlignment READ hasAlignment NOTIFY hasAlignmentChanged)
  Q_PROPERTY(bool incompleteOverlap READ incompleteOverlap NOTIFY incompleteOverlapChanged)
  Q_PROPERTY(EFUSION_MODE fusionMode READ fusionMode WRITE setFusionMode NOTIFY fusionModeChanged)
  Q_PROPERTY(double fusionAlpha READ fusionAlpha WRITE setFusionAlpha NOTIFY fusionAlphaChanged)
  Q_PROPERTY(double fusionBlend READ fusionBlend WRITE setFusionBlend NOTIFY fusionBlendChanged)
  // The windows the alignment works in and recommends (sensor pixels).
  Q_PROPERTY(QRect irWindowCurrent READ irWindowCurrent NOTIFY irWindowCurrentChanged)
  Q_PROPERTY(QRect visWindowCurrent READ visWindowCurrent NOTIFY visWindowCurrentChanged)
  Q_PROPERTY(QSize irWindowMaxSize READ irWindowMaxSize NOTIFY irWindowMaxSizeChanged)
  Q_PROPERTY(QSize visWindowMaxSize READ visWindowMaxSize NOTIFY visWindowMaxSizeChanged)
  Q_PROPERTY(bool irCanWindow READ irCanWindow NOTIFY irCanWindowChanged)
  Q_PROPERTY(bool visCanWindow READ visCanWindow NOTIFY visCanWindowChanged)
  Q_PROPERTY(QRect manualIRWindow READ manualIRWindow WRITE setManualIRWindow NOTIFY manualIRWindowChanged)
  Q_PROPERTY(QRect autoVisWindow READ autoVisWindow NOTIFY autoVisWindowChanged)

  // ---- Sensor windows and binning, the alignment file ----
  // The window being edited (pixels of the edited binning), the window in
  // effect on the grid being edited, the limits and the binning choices of
  // each camera; the final step's windows.
  Q_PROPERTY(QRect irWindow READ irWindow WRITE setIrWindow NOTIFY irWindowChanged)
  Q_PROPERTY(QRect visWindow READ visWindow WRITE setVisWindow NOTIFY visWindowChanged)
  Q_PROPERTY(QRect irWindowPreview READ irWindowPreview NOTIFY irWindowPreviewChanged)
  Q_PROPERTY(QRect visWindowPreview READ visWindowPreview NOTIFY visWindowPreviewChanged)
  Q_PROPERTY(QSize irWindowMinSize READ irWindowMinSize NOTIFY irWindowMinSizeChanged)
  Q_PROPERTY(QSize visWindowMinSize READ visWindowMinSize NOTIFY visWindowMinSizeChanged)
  Q_PROPERTY(QPoint irWindowIncrement READ irWindowIncrement NOTIFY irWindowIncrementChanged)
  Q_PROPERTY(QPoint visWindowIncrement READ visWindowIncrement NOTIFY visWindowIncrementChanged)
  Q_PROPERTY(bool irWindowDirty READ irWindowDirty NOTIFY irWindowChanged)
  Q_PROPERTY(bool visWindowDirty READ visWindowDirty NOTIFY visWindowChanged)
  Q_PROPERTY(bool irWindowValid READ irWindowValid NOTIFY irWindowChanged)
  Q_PROPERTY(bool visWindowValid READ visWindowValid NOTIFY visWindowChanged)
  Q_PROPERTY(bool irWindowIsFull READ irWindowIsFull NOTIFY irWindowChanged)
  Q_PROPERTY(bool visWindowIsFull READ visWindowIsFull NOTIFY visWindowChanged)
  Q_PROPERTY(bool irWindowUseFull READ irWindowUseFull WRITE setIrWindowUseFull NOTIFY irWindowUseFullChanged)
  Q_PROPERTY(bool visWindowUseFull READ visWindowUseFull WRITE setVisWindowUseFull NOTIFY visWindowUseFullChanged)
  Q_PROPERTY(bool irBinningAvailable READ irBinningAvailable NOTIFY irBinningAvailableChanged)
  Q_PROPERTY(bool visBinningAvailable READ visBinningAvailable NOTIFY visBinningAvailableChanged)
  Q_PROPERTY(int irBinning READ irBinning WRITE setIrBinning NOTIFY irBinningChanged)
  Q_PROPERTY(int visBinning READ visBinning WRITE setVisBinning NOTIFY visBinningChanged)
  Q_PROPERTY(int irBinningMax READ irBinningMax NOTIFY irBinningMaxChanged)
  Q_PROPERTY(int visBinningMax READ visBinningMax NOTIFY visBinningMaxChanged)
  Q_PROPERTY(QStringList irBinningStrings READ irBinningStrings NOTIFY irBinningMaxChanged)
  Q_PROPERTY(QStringList visBinningStrings READ visBinningStrings NOTIFY visBinningMaxChanged)
  Q_PROPERTY(int irBinningIndex READ irBinningIndex WRITE setIrBinningIndex NOTIFY irBinningChanged)
  Q_PROPERTY(int visBinningIndex READ visBinningIndex WRITE setVisBinningIndex NOTIFY visBinningChanged)
  Q_PROPERTY(bool autoResizeVisWindow READ autoResizeVisWindow WRITE setAutoResizeVisWindow NOTIFY
                 autoResizeVisWindowChanged)
  Q_PROPERTY(bool manualResizeIRWindow READ manualResizeIRWindow WRITE setManualResizeIRWindow NOTIFY
                 manualResizeIRWindowChanged)
  Q_PROPERTY(bool manualIRWindowDirty READ manualIRWindowDirty NOTIFY manualIRWindowChanged)
  Q_PROPERTY(bool manualIRWindowValid READ manualIRWindowValid NOTIFY manualIRWindowChanged)

  // The parent is the document (a DocumentModel); without one the model
  // holds its state but posts nothing.
  explicit AlignmentModel(QObject* parent = nullptr);
  ~AlignmentModel() override;

  // Tells the request bodies still to run to stop at their next stage (the
  // document calls it before it ends its worker).
  void abortRequests();

  bool isLive() const;
  ESTEP step() const { return m_step; }
  bool canNext() const;
  bool canFinish() const;
  bool canPrev() const;
  bool busy() const { return m_inFlight > 0; }
  bool started() const { return m_started; }
  bool canApply() const;
  bool mfgMode() const;
  void setMfgMode(bool value);
  QString irDisplayName() const;
  QString visDisplayName() const;
  EALIGN_METHOD method() const { return m_method; }
  void setMethod(EALIGN_METHOD value);
  int numPoints() const { return m_numPoints; }
  void setNumPoints(int value);
  int numDistances() const { return m_numDistances; }
  void setNumDistances(int value);
  double targetDistance() const { return m_targetDistances[m_distanceNumber]; }
  void setTargetDistance(double value);
  double irPixelPitch() const { return m_irPixelPitch; }
  void setIrPixelPitch(double value);
  double irFocalLength() const { return m_irFocalLength; }
  void setIrFocalLength(double value);
  double visPixelPitch() const { return m_visPixelPitch; }
  void setVisPixelPitch(double value);
  double visFocalLength() const { return m_visFocalLength; }
  void setVisFocalLength(double value);
  double mountOffsetX() const { return m_mountOffsetX; }
  void setMountOffsetX(double value);
  double mountOffsetY() const { return m_mountOffsetY; }
  void setMountOffsetY(double value);
  double mountOffsetZ() const { return m_mountOffsetZ; }
  void setMountOffsetZ(double value);
  EFEATURE_ALGORITHM featureAlgorithm() const { return m_featureAlgorithm; }
  void setFeatureAlgorithm(EFEATURE_ALGORITHM value);
  double featureThreshold() const { return m_featureThreshold; }
  void setFeatureThreshold(double value);
  QImage alignedImage() const { return m_alignedImage; }
  QSize alignedImageSize() const { return m_alignedImage.size(); }
  QList<QPointF> irPoints() const { return m_irPoints[m_distanceNumber]; }
  void setIrPoints(const QList<QPointF>& value);
  QList<QPointF> visiblePoints() const { return m_visPoints[m_distanceNumber]; }
  void setVisiblePoints(const QList<QPointF>& value);
  int distanceNumber() const { return m_distanceNumber; }
  void setDistanceNumber(int value);
  QRect irMaskRoi() const { return m_irMaskRoi; }
  void setIrMaskRoi(const QRect& value);
  QRect visMaskRoi() const { return m_visMaskRoi; }
  void setVisMaskRoi(const QRect& value);
  bool hasAlignment() const { return m_hasAlignment[m_distanceNumber]; }
  bool incompleteOverlap() const;
  EFUSION_MODE fusionMode() const { return m_fusionMode; }
  void setFusionMode(EFUSION_MODE value);
  double fusionAlpha() const { return m_fusionAlpha; }
  void setFusionAlpha(double value);
  double fusionBlend() const { return m_fusionBlend; }
  void setFusionBlend(double value);
  QRect irWindowCurrent() const { return m_ir.current; }
  QRect visWindowCurrent() const { return m_vis.current; }
  QSize irWindowMaxSize() const { return m_ir.maxSize; }
  QSize visWindowMaxSize() const { return m_vis.maxSize; }
  bool irCanWindow() const { return m_ir.canWindow; }
  bool visCanWindow() const { return m_vis.canWindow; }
  QRect manualIRWindow() const { return m_manualIRWindow; }
  QRect autoVisWindow() const { return m_autoVisWindow; }

  // ---- Sensor windows and binning, the alignment file ----
  QRect irWindow() const { return m_ir.window; }
  void setIrWindow(const QRect& value) { setSideWindow(m_ir, value); }
  QRect visWindow() const { return m_vis.window; }
  void setVisWindow(const QRect& value) { setSideWindow(m_vis, value); }
  QRect irWindowPreview() const { return sidePreview(m_ir); }
  QRect visWindowPreview() const { return sidePreview(m_vis); }
  QSize irWindowMinSize() const { return m_ir.minSize; }
  QSize visWindowMinSize() const { return m_vis.minSize; }
  QPoint irWindowIncrement() const { return m_ir.increment; }
  QPoint visWindowIncrement() const { return m_vis.increment; }
  bool irWindowDirty() const { return sideDirty(m_ir); }
  bool visWindowDirty() const { return sideDirty(m_vis); }
  bool irWindowValid() const { return windowPasses(m_ir.window, m_ir); }
  bool visWindowValid() const { return windowPasses(m_vis.window, m_vis); }
  bool irWindowIsFull() const { return m_ir.window == QRect(QPoint(0, 0), m_ir.fullFrameSize); }
  bool visWindowIsFull() const { return m_vis.window == QRect(QPoint(0, 0), m_vis.fullFrameSize); }
  bool irWindowUseFull() const { return m_ir.useFull; }
  void setIrWindowUseFull(bool value) { setSideUseFull(m_ir, value); }
  bool visWindowUseFull() const { return m_vis.useFull; }
  void setVisWindowUseFull(bool value) { setSideUseFull(m_vis, value); }
  bool irBinningAvailable() const { return m_ir.binningAvailable; }
  bool visBinningAvailable() const { return m_vis.binningAvailable; }
  int irBinning() const { return m_ir.binning; }
  void setIrBinning(int value) { setSideBinning(m_ir, value); }
  int visBinning() const { return m_vis.binning; }
  void setVisBinning(int value) { setSideBinning(m_vis, value); }
  int irBinningMax() const { return m_ir.binningMax; }
  int visBinningMax() const { return m_vis.binningMax; }
  QStringList irBinningStrings() const { return BinningStrings(m_ir.binningMax); }
  QStringList visBinningStrings() const { return BinningStrings(m_vis.binningMax); }
  int irBinningIndex() const { return BinningIndex(m_ir.binning); }
  void setIrBinningIndex(int value) { setSideBinningIndex(m_ir, value); }
  int visBinningIndex() const { return BinningIndex(m_vis.binning); }
  void setVisBinningIndex(int value) { setSideBinningIndex(m_vis, value); }
  bool autoResizeVisWindow() const { return m_autoResizeVisWindow; }
  void setAutoResizeVisWindow(bool value);
  bool manualResizeIRWindow() const { return m_manualResizeIRWindow; }
  void setManualResizeIRWindow(bool value);
  void setManualIRWindow(const QRect& value);
  bool manualIRWindowDirty() const { return m_manualIRWindow != m_recommendedManualIRWindow; }
  bool manualIRWindowValid() const { return windowPasses(m_manualIRWindow, m_ir); }

  // The camera behind one side (not owned; null for none, as for a file
  // document): its limits and the window in effect are taken at once, and
  // applying a window goes to it. It must outlive the model or be unset.
  void setWindowedSource(bool infrared, IWindowedSource* source);

  // The forms the step machine chains on; the invokable ones drop the
  // future. Finished at once when nothing was edited or no camera is set.
  QFuture<void> applyIRWindowFuture() { return applyWindow(true); }
  QFuture<void> applyVisWindowFuture() { return applyWindow(false); }
  Q_INVOKABLE void applyIRWindow() { applyWindow(true); }
  Q_INVOKABLE void applyVisWindow() { applyWindow(false); }
  Q_INVOKABLE void revertIRWindow() { revertSideWindow(m_ir); }
  Q_INVOKABLE void revertVisWindow() { revertSideWindow(m_vis); }
  Q_INVOKABLE void fullIRWindow() { fullSideWindow(m_ir); }
  Q_INVOKABLE void fullVisWindow() { fullSideWindow(m_vis); }
  Q_INVOKABLE void revertManualIRWindowToCurrent();
  Q_INVOKABLE void revertManualIRWindowToRecommended();

  // The alignment file at a file URL (as the file dialog gives it).
  // Export: false when the file could not be written (an existing file is
  // then left as it was). Import: false when it is no regular file of a
  // sane size or cannot be opened, and the model is unchanged; else true,
  // whatever the content.
  Q_INVOKABLE bool exportAlignment(const QString& url);
  Q_INVOKABLE bool importAlignment(const QString& url);
  // ---- end of sensor windows and binning, the alignment file ----

  // Per-slot results, as the completions recorded them (for the views' and
  // tests' eyes; the properties show slot distanceNumber).
  int slotTransformSize() const { return m_slotTransformSize; }
  std::array<double, 9> slotTransform(int slot) const;
  int slotScale(int slot) const;
  bool slotHasAlignment(int slot) const;
  QList<QPointF> slotIrPoints(int slot) const;
  QList<QPointF> slotVisiblePoints(int slot) const;
  QRect recommendedIRWindow(int slot) const;
  QRect recommendedVisWindow(int slot) const;

  Q_INVOKABLE void start();
  Q_INVOKABLE void next();
  Q_INVOKABLE void prev();
  Q_INVOKABLE void finish();
  Q_INVOKABLE void apply();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void clear();
  Q_INVOKABLE void calculateAlignment();
  Q_INVOKABLE void calculateAlignmentGeometric();
  Q_INVOKABLE void calculateMountOffset();
  // The manufacturing test: the geometric prediction swept over distances
  // into a file of the per-user diagnostics folder (testFinished).
  Q_INVOKABLE void runTest();

public Q_SLOTS:
  void alignedImageFromWorkerSelf(const QImage& image);
  void initIRPointsSelf(const QList<QPointF>& value, int slot);
  void initVisiblePointsSelf(const QList<QPointF>& value, int slot);

Q_SIGNALS:
  void isLiveChanged();
  void stepChanged();
  void canNextChanged();
  void canPrevChanged();
  void busyChanged();
  void startedChanged();
  void canApplyChanged();
  void mfgModeChanged();
  void irDisplayNameChanged();
  void visDisplayNameChanged();
  void methodChanged();
  void numPointsChanged();
  void numDistancesChanged();
  void targetDistanceChanged();
  void irPixelPitchChanged();
  void irFocalLengthChanged();
  void visPixelPitchChanged();
  void visFocalLengthChanged();
  void mountOffsetXChanged();
  void mountOffsetYChanged();
  void mountOffsetZChanged();
  void featureAlgorithmChanged();
  void featureThresholdChanged();
  void alignedImageChanged();
  void irPointsChanged();
  void visiblePointsChanged();
  void distanceNumberChanged();
  void irMaskRoiChanged();
  void visMaskRoiChanged();
  void hasAlignmentChanged();
  void incompleteOverlapChanged();
  void fusionModeChanged();
  void fusionAlphaChanged();
  void fusionBlendChanged();
  void irWindowCurrentChanged();
  void visWindowCurrentChanged();
  void irWindowMaxSizeChanged();
  void visWindowMaxSizeChanged();
  void manualIRWindowChanged();
  void autoVisWindowChanged();
  // Sensor windows and binning.
  void irWindowChanged();
  void visWindowChanged();
  void irWindowPreviewChanged();
  void visWindowPreviewChanged();
  void irWindowMinSizeChanged();
  void visWindowMinSizeChanged();
  void irWindowIncrementChanged();
  void visWindowIncrementChanged();
  void irWindowUseFullChanged();
  void visWindowUseFullChanged();
  void irCanWindowChanged();
  void visCanWindowChanged();
  void irBinningAvailableChanged();
  void visBinningAvailableChanged();
  void irBinningChanged();
  void visBinningChanged();
  void irBinningMaxChanged();
  void visBinningMaxChanged();
  void autoResizeVisWindowChanged();
  void manualResizeIRWindowChanged();
  // The camera refused a window or binning (nothing in effect changed).
  void windowApplyFailed(bool infrared);

  // Emitted on the worker thread (queued to the slots above).
  void alignedImageFromWorker(const QImage& image);
  void initIRPoints(const QList<QPointF>& value, int slot);
  void initVisiblePoints(const QList<QPointF>& value, int slot);

  void alignmentFailed();
  void alignmentDone();
  // The document's record could not take the alignment (nothing changed).
  void applyFailed();
  // The recording (or a container document's settings) could not be
  // changed as asked: a finished alignment is not stored, or a cleared one
  // still there when the document is opened again.
  void saveFailed();
  // The manufacturing test ended: whether its file was written, and where.
  void testFinished(bool written, const QString& path);

private:
  DocumentModel* document() const;
  DocumentModelWorker* worker() const;

  ESTEP firstStep() const;
  bool isLiveDual() const;
  void setStep(ESTEP value);
  void setBusyRequest(bool begin);
  void emitSlotSwitch();
  void holdImages(bool hold);
  // A double setter: stores and signals on change (a NaN on either side
  // counts as a change); true when it changed.
  bool storeDouble(double& member, double value, void (AlignmentModel::*changed)());
  void geometricSetterTail(bool changed);

  void initDefaultPoints();
  void setResultWindows(int slot, const QRect& irWindow, bool incompleteOverlap, const QRect& visWindow);
  void alignmentCompletion(int slot, const AlignResult& result);
  void startCompletion(const AlignRefreshData& data);
  void applyWithSave(bool save);
  void windowStepCompletion(bool infrared, const QRect& captured);
  // The window in effect after the wizard's window step: a file document's
  // windows are its frames, so nothing is applied.
  QFuture<void> applyWindow(bool infrared);

  // One camera's windows (sensor pixels) and binning.
  struct SSensorSide
  {
    QRect window;      // edited in the window step
    QRect current;     // in effect
    QRect pointWindow; // the one the point lists refer to
    QSize maxSize;
    QSize fullFrameSize;
    QSize minSize{4, 4};
    QPoint increment{1, 1};
    bool canWindow = false;
    int binning = 1;
    int binningApplied = 1;
    bool useFull = true;
    bool binningAvailable = false;
    int binningMax = 1;
    IWindowedSource* source = nullptr;
  };

  // ---- Sensor windows and binning: one side's operations ----
  // The change signals of one side.
  struct SSideSignals
  {
    void (AlignmentModel::*window)();
    void (AlignmentModel::*current)();
    void (AlignmentModel::*preview)();
    void (AlignmentModel::*maxSize)();
    void (AlignmentModel::*minSize)();
    void (AlignmentModel::*increment)();
    void (AlignmentModel::*useFull)();
    void (AlignmentModel::*canWindow)();
    void (AlignmentModel::*binningAvailable)();
    void (AlignmentModel::*binning)();
    void (AlignmentModel::*binningMax)();
  };
  const SSideSignals& signalsOf(const SSensorSide& side) const;
  static SWindowLimits limitsOf(const SSensorSide& side);
  static QRect sidePreview(const SSensorSide& side);
  static bool sideDirty(const SSensorSide& side);
  void setSideWindow(SSensorSide& side, const QRect& value);
  void setSideUseFull(SSensorSide& side, bool value);
  void setSideBinning(SSensorSide& side, int value);
  void setSideBinningIndex(SSensorSide& side, int value);
  void revertSideWindow(SSensorSide& side);
  void fullSideWindow(SSensorSide& side);
  void takeApplied(SSensorSide& side, const IWindowedSource::SApplied& applied);
  // ---- end of one side's operations ----
  // The start's windows of one camera: its frame in effect.
  void takeFrameWindow(SSensorSide& side, const QRect& current, const QRect& pointWindow,
                       void (AlignmentModel::*currentChanged)(), void (AlignmentModel::*maxChanged)());
  // Whether a window lies within the side's sensor, is at least its
  // smallest size and keeps to its increments.
  static bool windowPasses(const QRect& window, const SSensorSide& side);
  // The prediction's inputs of one camera (its pitch times the binning).
  static SCameraGeometry Geometry(const SSensorSide& side, double pixelPitch, double focalLength);

  std::shared_ptr<SAlignmentWorkerState> m_state;

  EALIGN_METHOD m_method = ALIGN_POINTS;
  QImage m_alignedImage;
  QList<QPointF> m_irPoints[2];
  QList<QPointF> m_visPoints[2];
  int m_numPoints = 3;
  int m_inFlight = 0;
  ESTEP m_step = STEP_IR_WINDOW;

  SSensorSide m_ir;
  SSensorSide m_vis;

  double m_targetDistances[2] = {1.0, 1.0};
  double m_irPixelPitch = 5.0;
  double m_irFocalLength = 50.0;
  double m_visPixelPitch = 5.0;
  double m_visFocalLength = 50.0;
  bool m_slotIncompleteOverlap[2] = {false, false};
  QRect m_autoVisWindow;
  QRect m_recommendedVisWindows[2];
  bool m_manualResizeIRWindow = false;
  bool m_autoResizeVisWindow = true;
  QRect m_manualIRWindow;
  QRect m_recommendedManualIRWindow;
  QRect m_recommendedIRWindows[2];
  double m_mountOffsetX = 0.0;
  double m_mountOffsetY = 0.0;
  double m_mountOffsetZ = 0.0;
  double m_fusionBlend = 0.5;
  double m_fusionAlpha = 2.0;
  EFUSION_MODE m_fusionMode = FUSION_VISIBLE;
  int m_numDistances = 1;
  int m_distanceNumber = 0;
  int m_slotTransformSize = 0;
  double m_slotTransforms[2][9] = {};
  int m_slotScales[2] = {2, 2};
  QRect m_irMaskRoi;
  QRect m_visMaskRoi;
  bool m_hasAlignment[2] = {false, false};
  std::shared_ptr<reduce::CImageAlignmentReduceObject> m_savedAlignment;
  bool m_started = false;
  EFEATURE_ALGORITHM m_featureAlgorithm = FEATURE_ALGORITHM_SIFT;
  double m_featureThreshold = 0.7;
  // Whether the wizard holds the document's wishes for both pictures.
  bool m_holdsImages = false;
};

} // namespace qor::ir
