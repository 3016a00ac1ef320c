#pragma once

// The row sources of the statistics module's table: a difference between
// two ROIs (possibly of two documents), the ROIs of one document, and the
// group that holds either. Documents and ROIs are not owned; one that goes
// away reads as absent, and a detached delta reads as zeros, an empty name
// and false flags. Every difference is first minus second, computed when
// read.
//
// The logic works on the tool interfaces (ToolDocument, ToolRoi), and C++
// reaches only those. The views read one property for each, the library's
// own object behind it (LibraryToolDocument.h): `documentModel`, `firstDoc`
// and `secondDoc` give the DocumentModel behind a library document's adapter
// (null for any other tool document), and `roisTracked` lists the library
// RoiModels behind the tracked adapters (a tool ROI that stands for no
// library ROI is listed as itself).

#include "app/tools/ToolDocumentInterfaces.h"
#include "qorui/lists/ObjectListModel.h"
#include "qorir/player/DocumentModel.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class StatsDeltaModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::DocumentModel* firstDoc READ firstDoc NOTIFY documentsChanged)
  Q_PROPERTY(qor::ir::DocumentModel* secondDoc READ secondDoc NOTIFY documentsChanged)
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(double mean READ mean NOTIFY deltasChanged)
  Q_PROPERTY(double sum READ sum NOTIFY deltasChanged)
  Q_PROPERTY(double intensity READ intensity NOTIFY deltasChanged)
  Q_PROPERTY(double stdDev READ stdDev NOTIFY deltasChanged)
  Q_PROPERTY(double min READ min NOTIFY deltasChanged)
  Q_PROPERTY(double max READ max NOTIFY deltasChanged)
  Q_PROPERTY(double center READ center NOTIFY deltasChanged)
  Q_PROPERTY(qint64 numPixels READ numPixels NOTIFY deltasChanged)
  Q_PROPERTY(double pixelArea READ pixelArea NOTIFY deltasChanged)
  Q_PROPERTY(double area READ area NOTIFY deltasChanged)
  Q_PROPERTY(double length READ length NOTIFY deltasChanged)
  Q_PROPERTY(bool hasArea READ hasArea NOTIFY deltasChanged)
  Q_PROPERTY(bool hasLength READ hasLength NOTIFY deltasChanged)
  Q_PROPERTY(bool hasDocUnitsAgreement READ hasDocUnitsAgreement NOTIFY hasDocUnitsAgreementChanged)
  Q_PROPERTY(bool bothDocsHaveFovValid READ bothDocsHaveFovValid NOTIFY bothDocsHaveFovValidChanged)

public:
  StatsDeltaModel(ToolDocument* firstDoc, ToolRoi* firstRoi, ToolDocument* secondDoc, ToolRoi* secondRoi,
                  bool prefixSourceName, QObject* parent = nullptr);

  ToolDocument* firstToolDoc() const { return isComplete() ? m_firstDoc : nullptr; }
  ToolDocument* secondToolDoc() const { return isComplete() ? m_secondDoc : nullptr; }
  ToolRoi* firstRoi() const { return isComplete() ? m_firstRoi : nullptr; }
  ToolRoi* secondRoi() const { return isComplete() ? m_secondRoi : nullptr; }
  bool prefixSourceName() const { return m_prefixSourceName; }
  // All four set and alive.
  bool isComplete() const { return m_firstDoc && m_secondDoc && m_firstRoi && m_secondRoi; }

  QString name() const;
  double mean() const { return delta(&ToolRoi::SStats::mean); }
  double sum() const { return delta(&ToolRoi::SStats::sum); }
  double intensity() const { return delta(&ToolRoi::SStats::intensity); }
  double stdDev() const { return delta(&ToolRoi::SStats::stdDev); }
  double min() const { return delta(&ToolRoi::SStats::minValue); }
  double max() const { return delta(&ToolRoi::SStats::maxValue); }
  double center() const { return delta(&ToolRoi::SStats::centerValue); }
  // The counts are unsigned 32-bit; their difference may be negative.
  qint64 numPixels() const;
  double pixelArea() const { return delta(&ToolRoi::SStats::pixelArea); }
  double area() const { return hasArea() ? delta(&ToolRoi::SStats::area) : 0; }
  double length() const { return hasLength() ? delta(&ToolRoi::SStats::length) : 0; }
  bool hasArea() const;
  bool hasLength() const;
  bool hasDocUnitsAgreement() const;
  bool bothDocsHaveFovValid() const;

  // Cuts every connection to the documents and ROIs and forgets them.
  void detach();

Q_SIGNALS:
  void documentsChanged();
  void nameChanged();
  void deltasChanged();
  void hasDocUnitsAgreementChanged();
  void bothDocsHaveFovValidChanged();

private:
  // The views' `firstDoc` and `secondDoc`.
  qor::ir::DocumentModel* firstDoc() const;
  qor::ir::DocumentModel* secondDoc() const;
  double delta(double ToolRoi::SStats::*field) const;

  QPointer<ToolDocument> m_firstDoc;
  QPointer<ToolDocument> m_secondDoc;
  QPointer<ToolRoi> m_firstRoi;
  QPointer<ToolRoi> m_secondRoi;
  bool m_prefixSourceName;
  QList<QMetaObject::Connection> m_connections;
};

class StatsRoiTrackerModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)
  Q_PROPERTY(bool useAllRoisInDocument READ useAllRoisInDocument WRITE setUseAllRoisInDocument NOTIFY
                 useAllRoisInDocumentChanged)
  Q_PROPERTY(ObjectListModel* roisTracked READ roisTracked CONSTANT)

public:
  // Without all ROIs, the given ROI is the first tracked.
  StatsRoiTrackerModel(ToolDocument* document, bool useAllRoisInDocument, ToolRoi* roi, QObject* parent = nullptr);

  ToolDocument* toolDocument() const { return m_document; }
  void setToolDocument(ToolDocument* document);
  bool useAllRoisInDocument() const { return m_useAllRois; }
  void setUseAllRoisInDocument(bool value);
  // What the views list: the library ROIs behind the tracked ones.
  ObjectListModel* roisTracked() { return &m_rois; }

  // The tracked ROIs, in the order they were attached.
  QList<ToolRoi*> trackedRois() const;
  int trackedCount() const { return static_cast<int>(m_tracked.size()); }
  bool isTracked(ToolRoi* roi) const;
  // Appends the ROI once, whatever its document.
  void appendTracked(ToolRoi* roi);
  void untrack(ToolRoi* roi);
  // From the last to the first, none deleted.
  void untrackAll();

  // Tracks an ROI of the document once; others are ignored. Both take a
  // library ROI (from the views) or a tool ROI.
  Q_INVOKABLE void attachRoiModel(QObject* roi);
  Q_INVOKABLE void detachRoiModel(QObject* roi);

Q_SIGNALS:
  void documentModelChanged();
  void useAllRoisInDocumentChanged();

private:
  // The views' `documentModel`.
  qor::ir::DocumentModel* documentModel() const;
  void track(ToolRoi* roi);
  void untrackAt(int index);

  QPointer<ToolDocument> m_document;
  bool m_useAllRois;
  // Side by side: the tool ROIs and what the views see of each.
  QList<QPointer<ToolRoi>> m_tracked;
  ObjectListModel m_rois{false};
};

class StatsMixedDisplayModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool useRoiTrackerModel READ useRoiTrackerModel CONSTANT)
  Q_PROPERTY(bool useDeltaListModel READ useDeltaListModel CONSTANT)
  Q_PROPERTY(StatsRoiTrackerModel* roiTrackerModel READ roiTrackerModel CONSTANT)
  Q_PROPERTY(ObjectListModel* deltaListModel READ deltaListModel CONSTANT)

public:
  // Adopts the tracker, else the delta list (which owns its deltas).
  StatsMixedDisplayModel(StatsRoiTrackerModel* tracker, ObjectListModel* deltas, QObject* parent = nullptr);

  bool useRoiTrackerModel() const { return m_useTracker; }
  bool useDeltaListModel() const { return m_useDeltas; }
  StatsRoiTrackerModel* roiTrackerModel() const { return m_tracker; }
  ObjectListModel* deltaListModel() const { return m_deltas; }

  // Lets go of every document and ROI, before the group goes away or when
  // a document closes.
  Q_INVOKABLE void cleanUp();

private:
  bool m_useTracker = false;
  bool m_useDeltas = false;
  StatsRoiTrackerModel* m_tracker = nullptr;
  ObjectListModel* m_deltas = nullptr;
};
