#pragma once

// The spatial calibration of one image view: the field of view of one pixel
// (IHFOV, IVFOV, microradians) from one of six methods ("Off" and the five
// every calculator shares, FovInputsModel.h), computed as the inputs change.
// "Apply" posts the result to the document's worker, "Save" also stores it
// with the recording, "Cancel" puts back the inputs shown when the window
// opened and re-posts the field of view the document had then. A result
// counts as set only when both values are finite and above 0, and only such
// a result is ever posted; the camera's own pair, read from the recording,
// counts only when both are finite, above 0 and at most a full turn. The outcome of a post returns as the
// field-of-view model's modelChanged (fovUpdated). Without a document the
// model computes but reads, lists and posts nothing; a document or ROI that
// goes away counts as absent.

#include "app/tools/ToolDocumentInterfaces.h"
#include "qorir/calhelpers/FovInputsModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SpatialCalibrationModel : public qor::ir::FovInputsModel
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool windowVisible READ windowVisible WRITE setWindowVisible NOTIFY windowVisibleChanged)
  Q_PROPERTY(bool userUpdatedMethodViaWindow READ userUpdatedMethodViaWindow WRITE setUserUpdatedMethodViaWindow)

public:
  enum SpatialCalMethodEnum
  {
    SCM_DISABLED = 0,
    SCM_CALC_FROM_FOV = 1,
    SCM_CALC_FROM_FOCAL_LENGTH = 2,
    SCM_ENTER_MANUALLY = 3,
    SCM_MEASURE_FROM_ROI = 4,
    SCM_AUTO_READ_FROM_CAMERA = 5,
  };
  Q_ENUM(SpatialCalMethodEnum)

  // How far a restored method's result may lie from the recording's field
  // of view and still be kept, microradians.
  static constexpr double kRestoreTolerance = 0.0001;

  explicit SpatialCalibrationModel(QObject* parent = nullptr) : SpatialCalibrationModel(nullptr, parent) {}
  // The document of the image view; the model does not own it.
  SpatialCalibrationModel(ToolDocument* document, QObject* parent);

  bool windowVisible() const { return m_windowVisible; }
  void setWindowVisible(bool visible);
  bool userUpdatedMethodViaWindow() const { return m_userUpdatedMethodViaWindow; }
  void setUserUpdatedMethodViaWindow(bool value) { m_userUpdatedMethodViaWindow = value; }

  // For the workspace restore; neither announces nor recomputes.
  void setRestoredMethodIndex(int index) { m_restoredMethodIndex = index; }
  void setPendingLineRoiName(const QString& name) { m_pendingLineRoiName = name; }

  // Posts the result (save: also into the recording). False, posting
  // nothing, without a document or when a computing method has no set result.
  Q_INVOKABLE bool commitToDocModel(bool save);
  Q_INVOKABLE void cancel();

public Q_SLOTS:
  void fovUpdated();
  void handleRoiDeleted();

Q_SIGNALS:
  void windowVisibleChanged();

private:
  void methodChanged() override;
  void lineRoiChanged() override;
  std::optional<QSize> lineRoiBounds() const override;
  std::optional<qor::ir::SFovResult> cameraFov() const override;
  // "Off" shows 0 for both.
  void shownWithoutMethod(double& ih, double& iv) const override;

  ToolFovModel* fovModel() const;
  ToolRoi* selectedLineRoi() const;
  void rebuildLineRoiList();
  void disconnectLineRois();
  void connectLineRoi(ToolRoi* roi);
  void manualEntryFromRecording(bool methodLast);
  // The record a commit posts; nothing when the result may not be posted.
  std::optional<qor::reduce::CFOVReduceObject> recordToPost() const;
  // The document's field of view as a record to post back.
  std::optional<qor::reduce::CFOVReduceObject> documentRecord() const;

  QPointer<ToolDocument> m_document;
  bool m_userUpdatedMethodViaWindow = false;
  int m_restoredMethodIndex = -1;
  QString m_pendingLineRoiName;
  bool m_windowVisible = false;
  // The document's field of view when the window last opened.
  std::optional<qor::reduce::CFOVReduceObject> m_openedRecord;
  // The connected line ROI; its destruction must not be looked into.
  QPointer<ToolRoi> m_connectedRoi;
  QMetaObject::Connection m_pointsConnection;
  QMetaObject::Connection m_destroyedConnection;
  bool m_handlingRoiDeletion = false;
};
