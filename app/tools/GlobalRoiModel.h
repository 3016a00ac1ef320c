#pragma once

// One entry of the list of all ROIs of all open documents.

#include "app/backend/DocumentModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class GlobalRoiModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(RoiModel* roiModel READ roiModel CONSTANT)
  Q_PROPERTY(DocumentModel* documentModel READ documentModel CONSTANT)

public:
  GlobalRoiModel(RoiModel* roi, DocumentModel* document, QObject* parent = nullptr);

  RoiModel* roiModel() const { return m_roi; }
  DocumentModel* documentModel() const { return m_document; }

  // Negative, zero or positive: the documents' names first (case-sensitive);
  // for equal names zero when the ROI names are equal, else the ROI named
  // "Image" first, else the ROI names (case-sensitive).
  int compare(const GlobalRoiModel& other) const;

private:
  QPointer<RoiModel> m_roi;
  QPointer<DocumentModel> m_document;
};
