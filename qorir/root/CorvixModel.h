#pragma once

// The root model of the document library: one per application run. It owns
// what several views or documents share: the open documents and the active
// one, the plot model lists, the palette list, the quick collection, the
// recorder presence, the recording memory budget, the measurement functions
// with their view models and the ROI display options. It creates, activates
// and ends documents and passes the time-zone settings on to all of them.
//
// Interface thread only. The measurement functions see the documents
// through this model (IMeasFuncDocuments).

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

// The document's header first: it brings the worker's meta-types.
#include "qorir/display/PaletteListModel.h"
#include "qorir/functions/FunctionViewModel.h"
#include "qorir/functions/IMeasFuncDocuments.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/root/NorxModel.h"
#include "qorir/root/QuickCollectionModel.h"
#include "qorir/root/RecordMemoryLimitModel.h"
#include "qorui/lists/ObjectListModel.h"

namespace qor::ir {

class CorvixModel : public QObject, public IMeasFuncDocuments, public IMeasFuncPlotRequests
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* documents READ documentList CONSTANT)
  Q_PROPERTY(ObjectListModel* lineProfiles READ lineProfiles CONSTANT)
  Q_PROPERTY(ObjectListModel* histograms READ histograms CONSTANT)
  Q_PROPERTY(ObjectListModel* temporalPlots READ temporalPlots CONSTANT)
  Q_PROPERTY(qor::ir::NorxModel* norx READ norx CONSTANT)
  Q_PROPERTY(
      qor::ir::DocumentModel* activeDocument READ activeDocument WRITE setActiveDocument NOTIFY activeDocumentChanged)
  Q_PROPERTY(qor::ir::PaletteListModel* palettes READ palettes CONSTANT)
  Q_PROPERTY(QString configDir READ configDir CONSTANT)
  Q_PROPERTY(qor::ir::QuickCollectionModel* quickCollection READ quickCollection CONSTANT)
  Q_PROPERTY(bool showAllRois READ showAllRois WRITE setShowAllRois NOTIFY showAllRoisChanged)
  Q_PROPERTY(bool drawRoiNames READ drawRoiNames WRITE setDrawRoiNames NOTIFY drawRoiNamesChanged)
  Q_PROPERTY(bool drawMinMaxMarkers READ drawMinMaxMarkers WRITE setDrawMinMaxMarkers NOTIFY drawMinMaxMarkersChanged)
  Q_PROPERTY(
      bool drawRoiOnImageStat READ drawRoiOnImageStat WRITE setDrawRoiOnImageStat NOTIFY drawRoiOnImageStatChanged)
  Q_PROPERTY(uint globalRecordCount READ globalRecordCount NOTIFY globalRecordCountChanged)
  Q_PROPERTY(qor::ir::RecordMemoryLimitModel* recordMemoryLimit READ recordMemoryLimit CONSTANT)
  Q_PROPERTY(qor::ir::MeasurementFunctionsModel* measurementFunctions READ measurementFunctions CONSTANT)
  Q_PROPERTY(ObjectListModel* functionViewListModel READ functionViewListModel CONSTANT)
  // The camera stack's finder (its `scanning` and `scan()`), which the
  // application sets; read-only to the views.
  Q_PROPERTY(QObject* cameraFinder READ cameraFinder NOTIFY cameraFinderChanged)

public:
  // Runs on a new document once it is active, before its file is opened.
  using DocumentCallback = std::function<void(DocumentModel*)>;

  explicit CorvixModel(QObject* parent = nullptr);
  ~CorvixModel() override;

  // Makes the workers of the documents created from now on; empty: the
  // document's own. Tests install one that records.
  void setWorkerFactory(const DocumentModel::WorkerFactory& factory) { m_workerFactory = factory; }

  ObjectListModel* documentList() const { return m_documents.get(); }
  ObjectListModel* lineProfiles() const { return m_lineProfiles.get(); }
  ObjectListModel* histograms() const { return m_histograms.get(); }
  ObjectListModel* temporalPlots() const { return m_temporalPlots.get(); }
  ObjectListModel* functionViewListModel() const { return m_functionViews.get(); }
  NorxModel* norx() const { return m_norx; }
  PaletteListModel* palettes() const { return m_palettes; }
  QuickCollectionModel* quickCollection() const { return m_quickCollection; }
  RecordMemoryLimitModel* recordMemoryLimit() const { return m_recordMemoryLimit; }
  MeasurementFunctionsModel* measurementFunctions() const { return m_measurementFunctions; }
  QObject* cameraFinder() const { return m_cameraFinder; }
  // Not owned; a finder that is deleted reads as null.
  void setCameraFinder(QObject* finder);
  QString configDir() const;

  DocumentModel* activeDocument() const { return m_activeDocument; }
  void setActiveDocument(DocumentModel* document);

  bool showAllRois() const { return m_showAllRois; }
  void setShowAllRois(bool value);
  bool drawRoiNames() const { return m_drawRoiNames; }
  void setDrawRoiNames(bool value);
  bool drawMinMaxMarkers() const { return m_drawMinMaxMarkers; }
  void setDrawMinMaxMarkers(bool value);
  bool drawRoiOnImageStat() const { return m_drawRoiOnImageStat; }
  void setDrawRoiOnImageStat(bool value);
  uint globalRecordCount() const { return m_globalRecordCount; }

  Q_INVOKABLE qor::ir::DocumentModel* createDocument(const QString& fname);
  Q_INVOKABLE qor::ir::DocumentModel* createDualDocument(const QString& irFname, const QString& visibleFname);
  DocumentModel* createDocument(const QString& fname, const DocumentCallback& callback);
  DocumentModel* createDualDocument(const QString& irFname, const QString& visibleFname,
                                    const DocumentCallback& callback);
  // A document that is not in the list is left alone.
  Q_INVOKABLE void deleteDocument(qor::ir::DocumentModel* doc);
  Q_INVOKABLE qor::ir::DocumentModel* documentFromUuid(const QUuid& uuid) const;
  Q_INVOKABLE qor::ir::DocumentModel* documentFromModuleName(const QString& name) const;
  // The file texts the documents opened (the infrared and, of a pair, the
  // visible recording), as the documents were given them.
  QStringList openFiles() const;

  // Null when the function cannot be created (its name is taken, ...).
  Q_INVOKABLE qor::ir::FunctionViewModel* createFunctionViewModel(const QString& name, const QColor& color,
                                                                  const QString& expression,
                                                                  qor::ir::Enums::StandardUnit overrideUnit);
  FunctionViewModel* createFunctionViewModelForFunction(MeasurementFunctionModel* func);
  Q_INVOKABLE void updateFuncConditionsForAllCameras() {}
  // Completes the record settings of a camera document once its views have
  // set its folders. Cameras come only with the camera stack, which keeps
  // those settings itself, so there is nothing to complete here.
  Q_INVOKABLE void finishRecordSettingsSetup(QObject* /*document*/) {}
  // A view model that is not in the list is left alone, and so is its function.
  Q_INVOKABLE void removeFunctionViewModel(qor::ir::FunctionViewModel* fvm);
  Q_INVOKABLE void removeAllFunctionViewModels();

  // The picture of a recording kept in one of the program's containers, at
  // its composed size; the empty image for anything else or on any failure.
  // The text is a location (or a file URL), optionally followed by '|' (or
  // "%7C") and a second location that is not used. Builds its own pipeline:
  // any thread, and it reads the palette list only through its snapshot.
  Q_INVOKABLE static QImage generateFilePreview(const QString& url);

  // Both values (CDateTime time-zone kinds) go to every document in list
  // order and to every document created later; announced also when there
  // is no document.
  void setTimezoneHandling(int treatUnknownAs, int displayZone);

  // ---- Plot models: made with this object as parent, set up, listed; the
  // delete operations remove every plot first. A null plot model is left
  // alone. ----
  // A plot only when doc and roi are both given; types above 1 are taken as
  // 1, statistics above 4 as 2.
  Q_INVOKABLE qor::ir::LineProfileModel* createLineProfile(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi,
                                                           int profileType, int profileStat);
  Q_INVOKABLE void deleteLineProfile(qor::ir::LineProfileModel* plot);
  // The axis unit only when 0 to 2 (-1: the model's own); statistics above
  // 3 are taken as 2.
  Q_INVOKABLE qor::ir::TemporalPlotModel* createTemporalPlot(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi,
                                                             int stat, int xAxisUnit = -1);
  // A plot per ROI of the document in list order, the image ROI only when
  // asked for.
  Q_INVOKABLE qor::ir::TemporalPlotModel* createTemporalPlotsForAllRois(qor::ir::DocumentModel* doc,
                                                                        bool includeImageRoi, int stat,
                                                                        int xAxisUnit = -1);
  // align: a TemporalPlotItemModel::EALIGN code.
  Q_INVOKABLE qor::ir::TemporalPlotModel* createTemporalPlotForFunction(qor::ir::MeasurementFunctionModel* func,
                                                                        int align);
  Q_INVOKABLE void deleteTemporalPlot(qor::ir::TemporalPlotModel* plot);
  // classes: 1 to 65535 (others leave the model's own).
  Q_INVOKABLE qor::ir::HistogramModel* createHistogram(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi,
                                                       int classes);
  Q_INVOKABLE qor::ir::HistogramModel* createHistogramForAllRois(qor::ir::DocumentModel* doc, bool includeImageRoi,
                                                                 int classes);
  Q_INVOKABLE void deleteHistogram(qor::ir::HistogramModel* plot);

  // IMeasFuncPlotRequests: the function plots' requests, posted to the
  // documents' workers.
  void addToWorker(QObject* document, const TemporalPlotDataPtr& plot) override;
  void removeFromWorker(QObject* document, const TemporalPlotDataPtr& plot) override;
  void buildOnWorker(QObject* document, const TemporalPlotDataPtr& plot) override;
  void buildMultiFile(QObject* firstDocument, const TemporalPlotDataPtr& plot) override;
  std::shared_ptr<CWorkerLink> workerLink(QObject* document) const override;

  // IMeasFuncDocuments over the open documents.
  QList<QObject*> documents() const override;
  QString moduleName(const QObject* document) const override;
  QUuid documentIdentity(const QObject* document) const override;
  StandardUnit documentUnit(const QObject* document) const override;
  bool documentIsFile(const QObject* document) const override;
  QList<QObject*> rois(const QObject* document) const override;
  QString roiName(const QObject* roi) const override;
  int32_t roiType(const QObject* roi) const override;
  bool roiData(const QObject* roi, MeasFuncRoiData& data) const override;
  std::shared_ptr<reduce::SRoi> roiRecord(const QObject* roi) const override;
  QStringList frameInfoNames(const QObject* document) const override;
  bool frameInfoRow(const QObject* document, const QString& key, QString& value, QString& type,
                    QString& unit) const override;
  bool objectParameter(const QObject* document, int index, double& value) const override;
  bool documentPlaying(const QObject* document) const override;
  int64_t documentFrameNumber(const QObject* document) const override;
  QObject* frameInfoModel(const QObject* document) const override;
  QObject* objectParametersModel(const QObject* document) const override;
  QObject* roiListModel(const QObject* document) const override;

public Q_SLOTS:
  // Stored and announced also when the value is unchanged.
  void someDocumentModelWorkerUpdatedTheGlobalRecordCount(uint32_t value);

Q_SIGNALS:
  void activeDocumentChanged(qor::ir::DocumentModel* value);
  void globalRecordCountChanged();
  void showAllRoisChanged();
  void drawRoiNamesChanged();
  void drawMinMaxMarkersChanged();
  void drawRoiOnImageStatChanged();
  void documentCreated(qor::ir::DocumentModel* value);
  void timeZoneHandlingChanged();
  void cameraFinderChanged();

private:
  DocumentModel* newDocument(const DocumentCallback& callback);
  // The ROI of an open document this object is, or null.
  RoiModel* openRoi(const QObject* roi) const;
  // The open document this object is, or null.
  DocumentModel* openDocument(const QObject* document) const;

  // Destroyed in reverse order: function views first, documents last.
  std::unique_ptr<ObjectListModel> m_documents;
  std::unique_ptr<ObjectListModel> m_lineProfiles;
  std::unique_ptr<ObjectListModel> m_histograms;
  std::unique_ptr<ObjectListModel> m_temporalPlots;
  std::unique_ptr<ObjectListModel> m_functionViews;
  NorxModel* m_norx = nullptr;
  PaletteListModel* m_palettes = nullptr;
  QuickCollectionModel* m_quickCollection = nullptr;
  RecordMemoryLimitModel* m_recordMemoryLimit = nullptr;
  MeasurementFunctionsModel* m_measurementFunctions = nullptr;
  DocumentModel* m_activeDocument = nullptr;
  QPointer<QObject> m_cameraFinder;
  DocumentModel::WorkerFactory m_workerFactory;
  uint32_t m_globalRecordCount = 1;
  // Until the application passes its settings: as a new document has them.
  int m_treatUnknownTimezoneAs = CDateTime::Unknown;
  int m_displayTimezone = CDateTime::Unknown;
  bool m_showAllRois = true;
  bool m_drawRoiNames = true;
  bool m_drawMinMaxMarkers = true;
  bool m_drawRoiOnImageStat = true;
};

} // namespace qor::ir
