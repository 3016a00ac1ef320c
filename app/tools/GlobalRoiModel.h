#pragma once

// One ROI of one document for the views that work across documents (the
// root object's list of all ROIs, ordered by compareTo): its name, renamed
// here, its type, its document and a colour picker that can be filled with
// the document's ROI colours or the default swatches. The isotherms model
// keeps one without an ROI only for its picker. Without an ROI the name
// reads "" and the type -1, and renaming does nothing; a document or ROI that
// goes away counts as absent.

#include "app/tools/ColorPickerPopupModel.h"
#include "app/tools/ToolDocumentInterfaces.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class GlobalRoiModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::RoiModel* roiModel READ roiModel WRITE setRoiModel NOTIFY roiModelChanged)
  Q_PROPERTY(QString roiName READ roiName WRITE setRoiName NOTIFY roiNameChanged)
  Q_PROPERTY(int roiType READ roiType NOTIFY roiTypeChanged)
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)
  Q_PROPERTY(ColorPickerPopupModel* colorPickerPopupModel READ colorPickerPopupModel NOTIFY
                 colorPickerPopupModelChanged)

public:
  // For the view engine's registration: no ROI, no document.
  explicit GlobalRoiModel(QObject* parent = nullptr);
  GlobalRoiModel(qor::ir::RoiModel* roi, qor::ir::DocumentModel* document, QObject* parent = nullptr);

  qor::ir::RoiModel* roiModel() const { return m_roi; }
  // Stores the pointer; announces nothing.
  void setRoiModel(qor::ir::RoiModel* roi) { m_roi = roi; }
  QString roiName() const;
  void setRoiName(const QString& name);
  int roiType() const;
  qor::ir::DocumentModel* documentModel() const { return m_document; }
  ColorPickerPopupModel* colorPickerPopupModel() { return &m_colorPicker; }

  // Where the ROI colours come from when the document model does not give
  // them: the document's ROI list seen through the tool models' interface.
  void setRoiPaletteSource(ToolRoiList* rois) { m_paletteSource = rois; }

  // Every ROI colour but the whole-image ROI's.
  Q_INVOKABLE void loadDrawnRoiColorsIntoColorPicker();
  // Only the whole-image ROI's colour.
  Q_INVOKABLE void loadOnlyImageRoiColorIntoColorPicker();
  Q_INVOKABLE void loadDefaultColorsIntoColorPicker();

  // Negative, zero or positive: by document name (case-sensitive); within a
  // document zero for equal ROI names, else the ROI named "Image" first, else
  // by ROI name (case-sensitive).
  int compareTo(const GlobalRoiModel& other) const;

Q_SIGNALS:
  void roiModelChanged();
  void roiNameChanged();
  void roiTypeChanged();
  void documentModelChanged();
  void colorPickerPopupModelChanged();

private:
  // The document's ROI colours, the whole-image ROI's first; empty when
  // there is no document, ROI list or palette.
  QList<QColor> roiPalette() const;

  QPointer<qor::ir::RoiModel> m_roi;
  QPointer<qor::ir::DocumentModel> m_document;
  QPointer<ToolRoiList> m_paletteSource;
  ColorPickerPopupModel m_colorPicker;
};
