#pragma once

// The image view module: shows one document. It owns the tool models the
// image view's popups and windows edit, made over the document's own models
// (through the adapters of LibraryToolDocument.h), holds the camera
// controller view of each stream and where it is shown, and the document's
// filter names translated. Least form otherwise: the document, the name
// taken from the document's source identity, and the view file; the preset
// texts come with the image view itself.

#include "app/modules/Module.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/IsothermsModel.h"
#include "app/tools/RecordDestinationsModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/tools/UserWindowModels.h"
#include "qorir/models/RoiListModel.h"

class ImageryViewModuleModel;

// Finishes a camera controller view of one stream of an image view; a
// controller component of the camera's own views is created through it.
class ControllerViewIncubator : public QQmlIncubator
{
public:
  ControllerViewIncubator(ImageryViewModuleModel* owner, bool visible)
      : QQmlIncubator(QQmlIncubator::Asynchronous), m_owner(owner), m_visible(visible)
  {
  }

protected:
  void statusChanged(Status status) override;
  void setInitialState(QObject* object) override;

private:
  ImageryViewModuleModel* const m_owner;
  const bool m_visible;
  // The object being created, until the creation ends.
  QPointer<QObject> m_created;
};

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
  Q_PROPERTY(ECONTROLLER_LOCATION visibleCameraControllerLocation READ visibleCameraControllerLocation WRITE
                 setVisibleCameraControllerLocation NOTIFY visibleCameraControllerLocationChanged)
  Q_PROPERTY(ECONTROLLER_LOCATION irCameraControllerLocation READ irCameraControllerLocation WRITE
                 setIrCameraControllerLocation NOTIFY irCameraControllerLocationChanged)
  Q_PROPERTY(QStringList filterNamesTxCopy READ filterNamesTxCopy NOTIFY filterNamesTxCopyChanged)
  Q_PROPERTY(QQuickItem* visibleControllerView READ visibleControllerView NOTIFY visibleControllerViewChanged)
  Q_PROPERTY(
      bool visibleControllerViewLoading READ visibleControllerViewLoading NOTIFY visibleControllerViewLoadingChanged)
  Q_PROPERTY(QQuickItem* irControllerView READ irControllerView NOTIFY irControllerViewChanged)
  Q_PROPERTY(bool irControllerViewLoading READ irControllerViewLoading NOTIFY irControllerViewLoadingChanged)

public:
  // Where the camera controller view of a stream is shown.
  enum ECONTROLLER_LOCATION
  {
    IN_POPUP = 0,
    IN_WINDOW = 1,
    IN_MODULE = 2
  };
  Q_ENUM(ECONTROLLER_LOCATION)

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

  ECONTROLLER_LOCATION visibleCameraControllerLocation() const { return m_visibleControllerLocation; }
  void setVisibleCameraControllerLocation(ECONTROLLER_LOCATION location);
  ECONTROLLER_LOCATION irCameraControllerLocation() const { return m_irControllerLocation; }
  void setIrCameraControllerLocation(ECONTROLLER_LOCATION location);

  // The document's filter names, translated in the constructor.
  QStringList filterNamesTxCopy() const { return m_filterNamesTx; }
  // A filter name translated as the metadata tables translate theirs; a
  // name without translation comes back unchanged.
  Q_INVOKABLE QString translateFilterName(const QString& name) const;

  // The camera controller views, one slot per stream. Whoever creates one
  // sets the stream's loading flag and creates the component through the
  // stream's incubator; the slot takes the item when it is ready.
  QQuickItem* visibleControllerView() const { return m_visibleController.item; }
  bool visibleControllerViewLoading() const { return m_visibleController.loading; }
  QQuickItem* irControllerView() const { return m_irController.item; }
  bool irControllerViewLoading() const { return m_irController.loading; }
  void setVisibleControllerView(QQuickItem* item);
  void setIrControllerView(QQuickItem* item);
  void setVisibleControllerViewLoading(bool loading);
  void setIrControllerViewLoading(bool loading);
  ControllerViewIncubator& controllerViewIncubator(bool visible)
  {
    return visible ? m_visibleIncubator : m_irIncubator;
  }

Q_SIGNALS:
  void visibleControllerViewChanged();
  void visibleControllerViewLoadingChanged();
  void visibleControllerViewLoaded();
  void irControllerViewChanged();
  void irControllerViewLoadingChanged();
  void irControllerViewLoaded();
  // Asked by views: show the stream's controller in a window of its own.
  void showVisibleCameraControllerInWindow();
  void showIRCameraControllerInWindow();
  void visibleCameraControllerLocationChanged();
  void irCameraControllerLocationChanged();
  void filterNamesTxCopyChanged();

  // The hotkeys of the image view's export dialog and record settings.
  void exportNonradioImageHotkeyPressed();
  void openRecordSettingsHotkeyPressed();

private:
  friend class ControllerViewIncubator;

  struct SControllerSlot
  {
    QPointer<QQuickItem> item;
    QJSValue script;
    bool loading = false;
  };

  // A finished creation of a stream's controller view.
  void controllerViewReady(bool visible, QQuickItem* item);
  void setControllerView(bool visible, QQuickItem* item);
  void setControllerViewLoading(bool visible, bool loading);

  RecordDestinationsModel* m_recordDestinations = nullptr;
  SpatialCalibrationModel* m_spatialCalibration = nullptr;
  UserCorrectionWindowModel* m_userCorrectionWindow = nullptr;
  UserCalibrationWindowModel* m_userCalibrationWindow = nullptr;
  IsothermsModel* m_isotherms = nullptr;
  ImageryViewConfigModel* m_viewConfig = nullptr;
  ECONTROLLER_LOCATION m_visibleControllerLocation = IN_POPUP;
  ECONTROLLER_LOCATION m_irControllerLocation = IN_POPUP;
  QStringList m_filterNamesTx;
  SControllerSlot m_visibleController;
  SControllerSlot m_irController;
  // Last: an incubation still running ends before the slots go.
  ControllerViewIncubator m_visibleIncubator{this, true};
  ControllerViewIncubator m_irIncubator{this, false};
};
