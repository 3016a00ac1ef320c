#pragma once

// The interface-thread list of one document's regions of interest: creates
// and removes ROIs, gives new ones their default names and palette colours,
// keeps the active ROI and the selection, holds the colours ROIs take by
// palette index, loads and saves ROI list files through the worker, and
// hands the worker's results (statistics, isotherm bounds, vertices, whole
// ROI lists) to the ROI models. Item 0 is the image ROI once the worker has
// reported its list; no removal takes it out.
//
// The ROI values the list and its models show come only from the copies the
// worker's reports carry, never from the shared records.
//
// Interface thread only; the document (the parent) creates exactly one.

#include "qorir/rois/RoiModel.h"
#include "qorui/lists/ObjectListModel.h"

// The worker's header first: it declares the report payloads.
#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

namespace qor::ir {

class DocumentModel;

class RoiListModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ObjectListModel* rois READ rois CONSTANT)
  Q_PROPERTY(qor::ir::RoiModel* activeRoi READ activeRoi WRITE setActiveRoi NOTIFY activeRoiChanged)
  Q_PROPERTY(QList<qor::ir::RoiModel*> selectedRois READ selectedRois)
  Q_PROPERTY(qor::ir::RoiModel* imageRoi READ imageRoi NOTIFY imageRoiChanged)
  Q_PROPERTY(QList<QColor> palette READ palette NOTIFY paletteChanged)
  Q_PROPERTY(QColor imageRoiColor READ imageRoiColor NOTIFY paletteChanged)
  Q_PROPERTY(int multiPixelRoisCount READ multiPixelRoisCount NOTIFY roisChanged)
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)

public:
  // For the view engine's registration only: no document, nothing posted.
  explicit RoiListModel(QObject* parent = nullptr);
  // The document's list: connects to its worker's ROI reports.
  explicit RoiListModel(DocumentModel* document);
  ~RoiListModel() override;

  ObjectListModel* rois() const { return const_cast<ObjectListModel*>(&m_rois); }
  QList<RoiModel*> roiModels() const;
  RoiModel* activeRoi() const { return m_activeRoi; }
  void setActiveRoi(RoiModel* roi);
  QList<RoiModel*> selectedRois() const;
  RoiModel* imageRoi() const;
  QList<QColor> palette() const { return m_palette; }
  QColor imageRoiColor() const;
  int multiPixelRoisCount() const;
  DocumentModel* document() const { return m_document; }

  Q_INVOKABLE qor::ir::RoiModel* createRoi(qor::ir::RoiModel::ETYPE type);
  Q_INVOKABLE qor::ir::RoiModel* createIsothermRoi(const QString& name, qor::ir::RoiModel::EISOTHERM_TYPE isoType,
                                                   double min, double max, bool usePaletteIndex, int paletteIndex,
                                                   const QColor& customColor);
  // A ROI list file given as a file URL (or a local path), added to the
  // ROIs, or in their place once it has been read (replace).
  Q_INVOKABLE void load(const QString& fname, bool replace = false);
  Q_INVOKABLE void save(const QString& fname);
  // The image ROI is never removed.
  Q_INVOKABLE void removeRoi(qor::ir::RoiModel* roi);
  Q_INVOKABLE void removeAllRois();
  Q_INVOKABLE void singleSelectRoi(qor::ir::RoiModel* roi);
  Q_INVOKABLE void removeSelectedRois();
  Q_INVOKABLE void removeRois(const QList<qor::ir::RoiModel*>& rois);
  Q_INVOKABLE QColor getRoiColor(int paletteIndex) const;
  Q_INVOKABLE int getRoiColorCount() const;
  Q_INVOKABLE QString NewName(qor::ir::RoiModel::ETYPE type) const;
  Q_INVOKABLE int NextPaletteIndex() const;

  // The first ROI named exactly so; null when none.
  RoiModel* roiByName(const QString& name) const;
  // False for "Image" and for a name another ROI of the list has.
  bool isNameAvailable(const RoiModel* roi, const QString& name) const;
  // Every ROI with a palette index takes that index's colour.
  void applyPaletteColors();

public Q_SLOTS:
  void statsUpdatedWorker(const QList<StatPair>& values);
  void initRoisWorker(const QList<RoiPair>& values, uint32_t active);
  void appendRoisWorker(const QList<RoiPair>& values, uint32_t active);
  void updatePointsOnAllRoisWorker(const QList<RoiPair>& values);
  void initRoiPaletteWorker(const QList<QColor>& palette);
  void isothermsUpdatedWorker(const QList<RoiIsoPair>& values);

Q_SIGNALS:
  void roisChanged();
  void activeRoiChanged(qor::ir::RoiModel* value);
  void imageRoiChanged();
  void paletteChanged();
  void redrawRois();

private:
  DocumentModelWorker* worker() const;
  RoiModel* newRoiModel(RoiModel::ETYPE type);
  RoiModel* findByRecord(const void* record) const;
  // Takes the ROI out (posting its removal) without announcing the list.
  void takeOut(RoiModel* roi);
  void activateImageRoi();

  DocumentModel* m_document = nullptr;
  ObjectListModel m_rois{true};
  RoiModel* m_activeRoi = nullptr;
  QList<QColor> m_palette;
};

} // namespace qor::ir
