#pragma once

// The image view module: shows one document. It owns the tool models the
// image view's popups and windows edit, made over the document's own models
// (through the adapters of LibraryToolDocument.h), holds the camera
// controller view of each stream and where it is shown, and computes the
// display texts of the view: the effective preset and camera mode, the
// level and span limits printed with the colour-bar precision, and the
// document's filter names translated. It switches the document's palette
// temporarily and back, keeps the unit of its playback bar, and destroys its
// view when its document is closed.

#include "app/modules/Module.h"
#include "app/settings/AppSettingsModel.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/IsothermsModel.h"
#include "app/tools/RecordDestinationsModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/tools/UserWindowModels.h"
#include "qorir/rois/RoiListModel.h"

#include <optional>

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
  Q_PROPERTY(qor::ir::RoiListModel* roiListModel READ roiListModel NOTIFY roiListModelChanged)
  Q_PROPERTY(QString lastFilename READ lastFilename WRITE setLastFilename NOTIFY lastFilenameChanged)
  Q_PROPERTY(RecordDestinationsModel* recordDestinationsModel READ recordDestinationsModel CONSTANT)
  Q_PROPERTY(SpatialCalibrationModel* spatialCalibrationModel READ spatialCalibrationModel CONSTANT)
  Q_PROPERTY(UserCorrectionWindowModel* userCorrectionWindowModel READ userCorrectionWindowModel CONSTANT)
  Q_PROPERTY(UserCalibrationWindowModel* userCalibrationWindowModel READ userCalibrationWindowModel CONSTANT)
  Q_PROPERTY(IsothermsModel* isothermsModel READ isothermsModel CONSTANT)
  Q_PROPERTY(ImageryViewConfigModel* viewConfigModel READ viewConfigModel CONSTANT)
  Q_PROPERTY(QString precisionPrintedLevelAndSpanMax READ precisionPrintedLevelAndSpanMax NOTIFY
                 precisionPrintedLevelAndSpanMaxChanged)
  Q_PROPERTY(QString precisionPrintedLevelAndSpanMin READ precisionPrintedLevelAndSpanMin NOTIFY
                 precisionPrintedLevelAndSpanMinChanged)
  Q_PROPERTY(QStringList filterNamesTxCopy READ filterNamesTxCopy NOTIFY filterNamesTxCopyChanged)
  Q_PROPERTY(int effectivePresetNumber READ effectivePresetNumber NOTIFY textHelpersChanged)
  Q_PROPERTY(QString effectivePresetOrAllText READ effectivePresetOrAllText NOTIFY textHelpersChanged)
  Q_PROPERTY(QString cameraModeText READ cameraModeText NOTIFY textHelpersChanged)
  Q_PROPERTY(AppSettingsModel::QSettingPlaybackSliderDisplayUnit sliderDisplayUnit READ sliderDisplayUnit WRITE
                 setSliderDisplayUnit NOTIFY sliderDisplayUnitChanged)
  Q_PROPERTY(QQuickItem* visibleControllerView READ visibleControllerView NOTIFY visibleControllerViewChanged)
  Q_PROPERTY(
      bool visibleControllerViewLoading READ visibleControllerViewLoading NOTIFY visibleControllerViewLoadingChanged)
  Q_PROPERTY(ECONTROLLER_LOCATION visibleCameraControllerLocation READ visibleCameraControllerLocation WRITE
                 setVisibleCameraControllerLocation NOTIFY visibleCameraControllerLocationChanged)
  Q_PROPERTY(QQuickItem* irControllerView READ irControllerView NOTIFY irControllerViewChanged)
  Q_PROPERTY(bool irControllerViewLoading READ irControllerViewLoading NOTIFY irControllerViewLoadingChanged)
  Q_PROPERTY(ECONTROLLER_LOCATION irCameraControllerLocation READ irCameraControllerLocation WRITE
                 setIrCameraControllerLocation NOTIFY irCameraControllerLocationChanged)
  Q_PROPERTY(bool allButtonsEnabled READ allButtonsEnabled WRITE setAllButtonsEnabled NOTIFY allButtonsEnabledChanged)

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
  void createView() override;
  void destroyView() override;

  // The document's ROI list (null without a document).
  qor::ir::RoiListModel* roiListModel() const;
  // A file name text kept for the views; "N/A" at start.
  QString lastFilename() const { return m_lastFilename; }
  void setLastFilename(const QString& name);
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

  // The document's level and span limits as the colour bar prints them:
  // the colour-bar precision of the unit's family, no group separator;
  // empty for units without a numeric scale and without a document.
  QString precisionPrintedLevelAndSpanMax() const;
  QString precisionPrintedLevelAndSpanMin() const;

  // The preset the view works on (0 to 3, or -1 for all) and the texts of
  // it and of the camera's mode; -1 and empty until the document first
  // reports its presets or its mode.
  int effectivePresetNumber() const { return m_effectivePresetNumber; }
  QString effectivePresetOrAllText() const { return m_effectivePresetText; }
  QString cameraModeText() const { return m_cameraModeText; }

  AppSettingsModel::QSettingPlaybackSliderDisplayUnit sliderDisplayUnit() const { return m_sliderDisplayUnit; }
  void setSliderDisplayUnit(AppSettingsModel::QSettingPlaybackSliderDisplayUnit unit);

  bool allButtonsEnabled() const { return m_allButtonsEnabled; }
  void setAllButtonsEnabled(bool enabled);

  // Shows the document in another palette for a while (greyscale while the
  // user picks bad pixels), then returns to the palette in use before the
  // latest switch; palette 1 when there was none.
  // Saves the document's palette and shows this one; the palette saved
  // comes back with switchBackToPreviousPalette(), which does nothing when
  // no palette was saved.
  Q_INVOKABLE void switchToThisPaletteTemporarily(int palIndex);
  Q_INVOKABLE void switchBackToPreviousPalette();
  // Whether a recorder's status reports dropped frames in a period: its
  // unsigned 64-bit `periodicDroppedFrames` is neither 0 nor all bits set
  // (no count). Read and compared as that integer, never as a JS number,
  // which rounds near 2^64; a value of another type counts as no count.
  Q_INVOKABLE static bool recordStatusHasDroppedFrames(QObject* status);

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
  // Sent when the document goes: the list goes with it.
  void roiListModelChanged();
  void lastFilenameChanged();
  void filterNamesTxCopyChanged();
  // The hotkeys of the image view's export dialog and record settings.
  void exportNonradioImageHotkeyPressed();
  void openRecordSettingsHotkeyPressed();
  // The views show and hide the recording information popup on these.
  void showRecInfoPopup();
  void hideRecInfoPopup();
  void precisionPrintedLevelAndSpanMaxChanged();
  void precisionPrintedLevelAndSpanMinChanged();
  void textHelpersChanged();
  void sliderDisplayUnitChanged();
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
  void allButtonsEnabledChanged();
  // Asked by the image alignment window when the user ends an alignment.
  void checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly();

private Q_SLOTS:
  // Every rename of the module reaches the document.
  void moduleNameChanged();

private:
  friend class ControllerViewIncubator;

  struct SControllerSlot
  {
    QPointer<QQuickItem> item;
    QJSValue script;
    bool loading = false;
  };

  void updateTextHelpers();
  QString precisionPrinted(double value) const;
  void documentClosed(qor::ir::DocumentModel* document);
  void documentDestroyed();

  // A finished creation of a stream's controller view.
  void controllerViewReady(bool visible, QQuickItem* item);
  void setControllerView(bool visible, QQuickItem* item);
  void setControllerViewLoading(bool visible, bool loading);

  QString m_lastFilename;
  QPointer<AppSettingsModel> m_settings;
  RecordDestinationsModel* m_recordDestinations = nullptr;
  SpatialCalibrationModel* m_spatialCalibration = nullptr;
  UserCorrectionWindowModel* m_userCorrectionWindow = nullptr;
  UserCalibrationWindowModel* m_userCalibrationWindow = nullptr;
  IsothermsModel* m_isotherms = nullptr;
  ImageryViewConfigModel* m_viewConfig = nullptr;
  ECONTROLLER_LOCATION m_visibleControllerLocation = IN_POPUP;
  ECONTROLLER_LOCATION m_irControllerLocation = IN_POPUP;
  QStringList m_filterNamesTx;
  int m_effectivePresetNumber = -1;
  QString m_effectivePresetText;
  QString m_cameraModeText;
  AppSettingsModel::QSettingPlaybackSliderDisplayUnit m_sliderDisplayUnit = AppSettingsModel::SLIDER_DISPLAY_FRAME;
  std::optional<int> m_previousPaletteIndex;
  bool m_allButtonsEnabled = true;
  SControllerSlot m_visibleController;
  SControllerSlot m_irController;
  // Last: an incubation still running ends before the slots go.
  ControllerViewIncubator m_visibleIncubator{this, true};
  ControllerViewIncubator m_irIncubator{this, false};
};
