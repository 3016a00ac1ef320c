#pragma once

// The user calibration as far as its field-of-view calculator and tag
// look-up need it: the calibration's document, its ROIs (an owning list of
// the document library's ROI models) with a signal whenever one is added,
// removed or renamed, the horizontal and vertical field of view the
// calculator's results go to when the user saves its dialog, and the two
// member models. The calculator is configured with every new document.

#include "qorui/lists/ObjectListModel.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

// The classes of the properties, for the meta-object.
Q_MOC_INCLUDE("qorir/models/DocumentModel.h")
Q_MOC_INCLUDE("qorir/models/FovCalculatorModel.h")
Q_MOC_INCLUDE("qorir/models/ZezTagsLookupListModel.h")

namespace qor::ir {

class DocumentModel;
class FovCalculatorModel;
class ZezTagsLookupListModel;

class UserCalibrationModel : public QObject
{
  Q_OBJECT
  Q_PROPERTY(qor::ir::DocumentModel* document READ document WRITE setDocument NOTIFY documentChanged)
  Q_PROPERTY(ObjectListModel* rois READ rois CONSTANT)
  Q_PROPERTY(qor::ir::FovCalculatorModel* fovCalculatorModel READ fovCalculatorModel CONSTANT)
  Q_PROPERTY(qor::ir::ZezTagsLookupListModel* zezTagsLookupListModel READ zezTagsLookupListModel CONSTANT)
  Q_PROPERTY(double fovHorz READ fovHorz WRITE setFovHorz NOTIFY fovHorzChanged)
  Q_PROPERTY(double fovVert READ fovVert WRITE setFovVert NOTIFY fovVertChanged)

public:
  explicit UserCalibrationModel(QObject* parent = nullptr);
  ~UserCalibrationModel() override;

  DocumentModel* document() const { return m_document; }
  // Announces a new document and configures the calculator with it.
  void setDocument(DocumentModel* document);
  ObjectListModel* rois() const { return m_rois; }
  FovCalculatorModel* fovCalculatorModel() const { return m_fovCalculator; }
  ZezTagsLookupListModel* zezTagsLookupListModel() const { return m_tags; }
  double fovHorz() const { return m_fovHorz; }
  void setFovHorz(double fov);
  double fovVert() const { return m_fovVert; }
  void setFovVert(double fov);

Q_SIGNALS:
  void documentChanged();
  // A ROI was added, removed or renamed.
  void roiNamesChanged();
  void fovHorzChanged();
  void fovVertChanged();

private Q_SLOTS:
  void roiRenamed();

private:
  // Follows the renames of the ROIs the list holds, then announces the
  // change of the list.
  void followRenames();

  QPointer<DocumentModel> m_document;
  ObjectListModel* m_rois;
  FovCalculatorModel* m_fovCalculator = nullptr;
  ZezTagsLookupListModel* m_tags = nullptr;
  double m_fovHorz = 0.0;
  double m_fovVert = 0.0;
  QHash<QObject*, QMetaObject::Connection> m_renames;
};

} // namespace qor::ir
