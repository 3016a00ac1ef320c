#pragma once

// The statistics module: a table of ROI statistics. Its rows come from a
// display list of at most one ROI tracker per document (all of the
// document's ROIs, or a chosen list) and at most one group of deltas, which
// is always the last row. The module keeps that list consistent as ROIs are
// deleted and documents close, and holds which statistic columns show.
//
// The rows work on the tool models' document interfaces; the library's
// documents and ROIs reach them through their adapters. The open documents
// (for the add-delta dialog's indexes) come from the root model, or in the
// tests from a list given directly.

#include "app/modules/Module.h"
#include "app/tools/StatsDeltaModels.h"
#include "qorui/lists/ObjectListModel.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace qor::ir {
class CorvixModel;
class RoiModel;
} // namespace qor::ir

class StatsModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(bool showMean READ showMean WRITE setShowMean NOTIFY showMeanChanged)
  Q_PROPERTY(bool showSum READ showSum WRITE setShowSum NOTIFY showSumChanged)
  Q_PROPERTY(bool showIntensity READ showIntensity WRITE setShowIntensity NOTIFY showIntensityChanged)
  Q_PROPERTY(bool showStdDev READ showStdDev WRITE setShowStdDev NOTIFY showStdDevChanged)
  Q_PROPERTY(bool showCenterPosition READ showCenterPosition WRITE setShowCenterPosition NOTIFY
                 showCenterPositionChanged)
  Q_PROPERTY(bool showMinimumPosition READ showMinimumPosition WRITE setShowMinimumPosition NOTIFY
                 showMinimumPositionChanged)
  Q_PROPERTY(bool showMaximumPosition READ showMaximumPosition WRITE setShowMaximumPosition NOTIFY
                 showMaximumPositionChanged)
  Q_PROPERTY(bool showNumPixels READ showNumPixels WRITE setShowNumPixels NOTIFY showNumPixelsChanged)
  Q_PROPERTY(bool showSinglePixelArea READ showSinglePixelArea WRITE setShowSinglePixelArea NOTIFY
                 showSinglePixelAreaChanged)
  Q_PROPERTY(bool showArea READ showArea WRITE setShowArea NOTIFY showAreaChanged)
  Q_PROPERTY(bool showLength READ showLength WRITE setShowLength NOTIFY showLengthChanged)
  Q_PROPERTY(bool showEmissivity READ showEmissivity WRITE setShowEmissivity NOTIFY showEmissivityChanged)
  Q_PROPERTY(bool showDistance READ showDistance WRITE setShowDistance NOTIFY showDistanceChanged)
  Q_PROPERTY(int nameColumnWidth READ nameColumnWidth WRITE setNameColumnWidth NOTIFY nameColumnWidthChanged)
  Q_PROPERTY(ObjectListModel* statsMixedDisplayListModel READ statsMixedDisplayListModel CONSTANT)

public:
  using OpenDocuments = std::function<QList<ToolDocument*>()>;

  StatsModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* document,
                   qor::ir::RoiModel* roi, bool useAllRoisInDocument);
  // The same over the tool interfaces (the tests' fake documents), with
  // the open documents given directly.
  StatsModuleModel(Backend* backend, const QString& name, ToolDocument* document, ToolRoi* roi,
                   bool useAllRoisInDocument, OpenDocuments openDocuments);
  ~StatsModuleModel() override;

  QString qmlUrl() const override;

#define QOR_STATS_COLUMN(getter, setter, member, signal)                                                            \
  bool getter() const { return member; }                                                                            \
  void setter(bool value)                                                                                           \
  {                                                                                                                 \
    if (member == value)                                                                                            \
      return;                                                                                                       \
    member = value;                                                                                                 \
    Q_EMIT signal();                                                                                                \
  }
  QOR_STATS_COLUMN(showMean, setShowMean, m_showMean, showMeanChanged)
  QOR_STATS_COLUMN(showSum, setShowSum, m_showSum, showSumChanged)
  QOR_STATS_COLUMN(showIntensity, setShowIntensity, m_showIntensity, showIntensityChanged)
  QOR_STATS_COLUMN(showStdDev, setShowStdDev, m_showStdDev, showStdDevChanged)
  QOR_STATS_COLUMN(showCenterPosition, setShowCenterPosition, m_showCenterPosition, showCenterPositionChanged)
  QOR_STATS_COLUMN(showMinimumPosition, setShowMinimumPosition, m_showMinimumPosition, showMinimumPositionChanged)
  QOR_STATS_COLUMN(showMaximumPosition, setShowMaximumPosition, m_showMaximumPosition, showMaximumPositionChanged)
  QOR_STATS_COLUMN(showNumPixels, setShowNumPixels, m_showNumPixels, showNumPixelsChanged)
  QOR_STATS_COLUMN(showSinglePixelArea, setShowSinglePixelArea, m_showSinglePixelArea, showSinglePixelAreaChanged)
  QOR_STATS_COLUMN(showArea, setShowArea, m_showArea, showAreaChanged)
  QOR_STATS_COLUMN(showLength, setShowLength, m_showLength, showLengthChanged)
  QOR_STATS_COLUMN(showEmissivity, setShowEmissivity, m_showEmissivity, showEmissivityChanged)
  QOR_STATS_COLUMN(showDistance, setShowDistance, m_showDistance, showDistanceChanged)
#undef QOR_STATS_COLUMN

  int nameColumnWidth() const { return m_nameColumnWidth; }
  void setNameColumnWidth(int width);
  // A width read from a workspace, within what a view can show: from a new
  // module's width to the widest the names column's expanders reach (at the
  // large text size); every width a view can leave passes unchanged.
  static constexpr int kNameColumnWidthRestoreMin = 120;
  static constexpr int kNameColumnWidthRestoreMax = 1200;
  static int restorableNameColumnWidth(int width);
  ObjectListModel* statsMixedDisplayListModel() { return &m_display; }

  // The root model gives the open documents; null is ignored.
  void setCorvixModel(qor::ir::CorvixModel* root);
  // The documents some delta refers to, each once.
  QList<ToolDocument*> deltaDocuments() const;

  Q_INVOKABLE void addDeltaMeasurement(int firstDocIndex, int firstRoiIndex, int secondDocIndex, int secondRoiIndex,
                                       bool prefixSourceName);
  Q_INVOKABLE void attachDocumentAndRoiModel(qor::ir::DocumentModel* documentModel, qor::ir::RoiModel* roiModel);
  // Takes the library ROI (from the views) or a tool ROI.
  Q_INVOKABLE void removeRoiFromStats(StatsRoiTrackerModel* statsRoiTrackerModel, QObject* roiModelToRemove);
  Q_INVOKABLE void removeDeltaFromStats(StatsDeltaModel* deltaModel);
  Q_INVOKABLE void removeTrackedRoisNoLongerInDocument();

  // attachDocumentAndRoiModel over the tool interfaces.
  void attach(ToolDocument* document, ToolRoi* roi);
  // Drops the deltas whose documents or ROIs are gone.
  void pruneDeltas();

Q_SIGNALS:
  void showMeanChanged();
  void showSumChanged();
  void showIntensityChanged();
  void showStdDevChanged();
  void showCenterPositionChanged();
  void showMinimumPositionChanged();
  void showMaximumPositionChanged();
  void showNumPixelsChanged();
  void showSinglePixelAreaChanged();
  void showAreaChanged();
  void showLengthChanged();
  void showEmissivityChanged();
  void showDistanceChanged();
  void nameColumnWidthChanged();

private Q_SLOTS:
  void documentClosed(ToolDocument* document);
  void closedBySender();

private:
  void construct(ToolDocument* document, ToolRoi* roi, bool useAllRoisInDocument);
  void rootFromDocument(ToolDocument* document);
  StatsMixedDisplayModel* deltaItem() const;
  StatsMixedDisplayModel* trackerItemOf(ToolDocument* document) const;
  void appendTracker(ToolDocument* document, ToolRoi* roi);
  void watchClose(ToolDocument* document);
  void unwatchClose(ToolDocument* document);
  bool deltaIsValid(StatsDeltaModel* delta) const;
  void forgetUnusedDeltaDocuments();

  bool m_showMean = true;
  bool m_showSum = true;
  bool m_showIntensity = true;
  bool m_showStdDev = true;
  bool m_showCenterPosition = true;
  bool m_showMinimumPosition = true;
  bool m_showMaximumPosition = true;
  bool m_showNumPixels = true;
  bool m_showSinglePixelArea = true;
  bool m_showArea = true;
  bool m_showLength = true;
  bool m_showEmissivity = true;
  bool m_showDistance = true;
  int m_nameColumnWidth = 120;
  OpenDocuments m_openDocuments;
  ObjectListModel m_display{true};
  QList<QPointer<ToolDocument>> m_deltaDocuments;
  // The deltas' own documents and ROIs, which the delta forgets once it
  // reads incomplete: the pruning still needs to know what it referred to.
  struct SDeltaSources
  {
    QPointer<ToolDocument> firstDoc;
    QPointer<ToolRoi> firstRoi;
    QPointer<ToolDocument> secondDoc;
    QPointer<ToolRoi> secondRoi;
  };
  QHash<StatsDeltaModel*, SDeltaSources> m_deltaSources;
};
