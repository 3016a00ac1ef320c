#pragma once

// The least form of the document library's root model: the documents with
// their creation and closing, the ROI drawing flags, the palette names, the
// recent items and the local data folder, as the root object uses them. The
// document library replaces it with its own; documents made here open no
// recording.

#include "app/backend/DocumentModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class PaletteListModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QStringList paletteNames READ paletteNames CONSTANT)

public:
  // The built-in palettes.
  explicit PaletteListModel(QObject* parent = nullptr);
  QStringList paletteNames() const { return m_names; }

private:
  QStringList m_names;
};

class QuickCollectionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit QuickCollectionModel(QObject* parent = nullptr);
  Q_INVOKABLE void addRecentItem(const QString& path);
  QStringList recentItems() const { return m_recentItems; }

private:
  QStringList m_recentItems;
};

class CorvixModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")
  Q_PROPERTY(bool showAllRois READ showAllRois WRITE setShowAllRois NOTIFY showAllRoisChanged)
  Q_PROPERTY(bool drawRoiNames READ drawRoiNames WRITE setDrawRoiNames NOTIFY drawRoiNamesChanged)
  Q_PROPERTY(bool drawMinMaxMarkers READ drawMinMaxMarkers WRITE setDrawMinMaxMarkers NOTIFY drawMinMaxMarkersChanged)
  Q_PROPERTY(
      bool drawRoiOnImageStat READ drawRoiOnImageStat WRITE setDrawRoiOnImageStat NOTIFY drawRoiOnImageStatChanged)
  Q_PROPERTY(DocumentModel* activeDocument READ activeDocument NOTIFY activeDocumentChanged)
  Q_PROPERTY(ObjectListModel* documents READ documents CONSTANT)
  Q_PROPERTY(PaletteListModel* palettes READ palettes CONSTANT)
  Q_PROPERTY(QuickCollectionModel* quickCollection READ quickCollection CONSTANT)
  Q_PROPERTY(QString configDir READ configDir CONSTANT)

public:
  explicit CorvixModel(QObject* parent = nullptr);
  ~CorvixModel() override;

  bool showAllRois() const { return m_showAllRois; }
  void setShowAllRois(bool value);
  bool drawRoiNames() const { return m_drawRoiNames; }
  void setDrawRoiNames(bool value);
  bool drawMinMaxMarkers() const { return m_drawMinMaxMarkers; }
  void setDrawMinMaxMarkers(bool value);
  bool drawRoiOnImageStat() const { return m_drawRoiOnImageStat; }
  void setDrawRoiOnImageStat(bool value);
  DocumentModel* activeDocument() const { return m_activeDocument; }
  void setActiveDocument(DocumentModel* document);
  ObjectListModel* documents() { return &m_documents; }
  PaletteListModel* palettes() { return &m_palettes; }
  QuickCollectionModel* quickCollection() { return &m_quickCollection; }
  // URL text of the application's local data folder.
  QString configDir() const;

  Q_INVOKABLE DocumentModel* createDocument(const QString& fileUrl);
  Q_INVOKABLE DocumentModel* createDualDocument(const QString& irFileUrl, const QString& visibleFileUrl);
  // Nothing for a document not listed; otherwise it leaves the list, the
  // first remaining one becomes active, it signals `closed` and is deleted later.
  Q_INVOKABLE void deleteDocument(DocumentModel* document);
  Q_INVOKABLE void setTimezoneHandling(int treatUnknownTimezoneAs, int displayTimezone);

Q_SIGNALS:
  void documentCreated(DocumentModel* document);
  void showAllRoisChanged();
  void drawRoiNamesChanged();
  void drawMinMaxMarkersChanged();
  void drawRoiOnImageStatChanged();
  void activeDocumentChanged();
  void timeZoneHandlingChanged();

private:
  DocumentModel* addDocument(DocumentModel* document);

  ObjectListModel m_documents{true};
  PaletteListModel m_palettes;
  QuickCollectionModel m_quickCollection;
  DocumentModel* m_activeDocument = nullptr;
  bool m_showAllRois = false;
  bool m_drawRoiNames = true;
  bool m_drawMinMaxMarkers = false;
  bool m_drawRoiOnImageStat = false;
};
