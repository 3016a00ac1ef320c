#pragma once

// The image view module: shows one document. It owns the tool models the
// image view's popups and windows edit, made over the document's own models
// (through the adapters of LibraryToolDocument.h). Least form otherwise: the
// document, the name taken from the document's source identity, and the
// view file; the preset texts and camera controller slots come with the
// image view itself.

#include "app/modules/Module.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/IsothermsModel.h"
#include "app/tools/RecordDestinationsModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/tools/UserWindowModels.h"
#include "qorir/models/RoiListModel.h"

class ImageryViewModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(qor::ir::RoiListModel* roiListModel READ roiListModel CONSTANT)
  Q_PROPERTY(RecordDestinationsModel* recordDestinationsModel READ recordDestinationsModel CONSTANT)
  Q_PROPERTY(SpatialCalibrationModel* spatialCalibrationModel READ spatialCalibrationModel CONSTANT)
  Q_PROPERTY(UserCorrectionWindowModel* userCorrectionWindowModel READ userCorrectionWindowModel CONSTANT)
  Q_PROPERTY(UserCalibrationWindowModel* userCalibrationWindowModel READ userCalibrationWindowModel CONSTANT)
  Q_PROPERTY(IsothermsModel* isothermsModel READ isothermsModel CONSTANT)
  Q_PROPERTY(ImageryViewConfigModel* viewConfigModel READ viewConfigModel CONSTANT)

public:
  // The name, default name and source camera identity all come from the
  // text: the document's source identity, or a name saved in a workspace.
  ImageryViewModuleModel(qor::ir::DocumentModel* document, const QString& text, Backend* backend);

  QString qmlUrl() const override;

  // The document's ROI list (null without a document).
  qor::ir::RoiListModel* roiListModel() const;
  // The six tool models, children of this model.
  RecordDestinationsModel* recordDestinationsModel() const { return m_recordDestinations; }
  SpatialCalibrationModel* spatialCalibrationModel() const { return m_spatialCalibration; }
  UserCorrectionWindowModel* userCorrectionWindowModel() const { return m_userCorrectionWindow; }
  UserCalibrationWindowModel* userCalibrationWindowModel() const { return m_userCalibrationWindow; }
  IsothermsModel* isothermsModel() const { return m_isotherms; }
  ImageryViewConfigModel* viewConfigModel() const { return m_viewConfig; }

Q_SIGNALS:
  // The hotkeys of the image view's export dialog and record settings.
  void exportNonradioImageHotkeyPressed();
  void openRecordSettingsHotkeyPressed();

private:
  RecordDestinationsModel* m_recordDestinations = nullptr;
  SpatialCalibrationModel* m_spatialCalibration = nullptr;
  UserCorrectionWindowModel* m_userCorrectionWindow = nullptr;
  UserCalibrationWindowModel* m_userCalibrationWindow = nullptr;
  IsothermsModel* m_isotherms = nullptr;
  ImageryViewConfigModel* m_viewConfig = nullptr;
};
