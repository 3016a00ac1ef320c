#pragma once

// The least forms of a document's ROI and ROI list, as the root object, the
// modules and the tool models read them (name, type, the list with its
// active ROI, removal). The document library's own ROI models take their
// place once its documents carry them; until then every document gets one
// of these lists as a child object (documentRois), so that the global ROI
// list, the module hand-overs and the ROI name rules work on real documents.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {
class DocumentModel;
}

class RoiModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(int type READ type CONSTANT)

public:
  // The ROI type codes.
  enum ETYPE
  {
    RECT = 0,
    ELLIPSE = 1,
    LINE = 2,
    CURSOR = 3,
    MULTI_LINE = 4,
    POLYGON = 5,
    FREEHAND = 6,
    ISOTHERM = 7,
    MEASUREMENT_CURSOR = 8,
    SQUARE = 9,
    CIRCLE = 10,
    CROSSHAIR = 11,
    IMAGE = 100,
  };
  Q_ENUM(ETYPE)

  RoiModel(const QString& name, int type, QObject* parent = nullptr);

  QString name() const { return m_name; }
  void setName(const QString& name);
  int type() const { return m_type; }

Q_SIGNALS:
  void nameChanged();

private:
  QString m_name;
  int m_type;
};

class RoiListModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ObjectListModel* rois READ rois CONSTANT)
  Q_PROPERTY(RoiModel* activeRoi READ activeRoi NOTIFY activeRoiChanged)

public:
  explicit RoiListModel(QObject* parent = nullptr);

  ObjectListModel* rois() { return &m_rois; }
  RoiModel* activeRoi() const { return m_activeRoi; }
  void setActiveRoi(RoiModel* roi);
  // Appends a ROI the list then owns.
  void appendRoi(RoiModel* roi);
  // Removes one ROI; the first ROI becomes active when it was the active one.
  Q_INVOKABLE void removeRoi(RoiModel* roi);

Q_SIGNALS:
  void roisChanged();
  void activeRoiChanged(RoiModel* roi);

private:
  ObjectListModel m_rois{true};
  RoiModel* m_activeRoi = nullptr;
};

// The ROI list of the document, made on first use as a child of the
// document (it ends with it); null for no document.
RoiListModel* documentRois(qor::ir::DocumentModel* document);
