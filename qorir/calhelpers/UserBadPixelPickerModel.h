#pragma once

// Picking bad pixels by hand in an image view: the user switches picking
// on, toggles the pixel under the view's cursor with the space bar, and
// accepts or discards the edits of the document's per-preset correction
// records (their bad-pixel maps, in memory only).
//
// The view is the ROI image view of the image-view module, reached through
// the properties and the signal it offers for picking: `badPixelPickerEnabled`
// (bool; picking is on), `badPixels` (the listed pixels, a
// QList<qor::ir::SBadPixelInfo>), `badPixelCursor` (QPoint, image pixels)
// and the signal `badPixelToggle()`. `enabled` is the view's flag.
//
// The edits run on the document's worker as requests of one picking
// session (CBadPixelPickerSession), which every request holds; the model
// never waits for one. Switching on copies the addressed presets' records
// and turns picking on when the list of bad pixels has arrived; toggles go
// to the presets addressed then; discard puts back exactly those records.
// Each switch-on starts a generation: what arrives for an older one is
// dropped (a session it superseded is discarded first, so the new copies
// are of the records as they were). Toggles are ignored while a discard
// waits, and picking ends (its edits discarded) when the document or the
// view is replaced or goes away.

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

#include "qorir/calhelpers/BadPixelPickerSession.h"

// The class of the document property, for the meta-object.
Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

Q_DECLARE_METATYPE(qor::ir::SBadPixelInfo)

namespace qor::ir {

class DocumentModel;

class UserBadPixelPickerModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel WRITE setDocumentModel NOTIFY
                 documentModelChanged)
  Q_PROPERTY(QObject* roiImageView READ roiImageView WRITE setRoiImageView NOTIFY roiImageViewChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  // A discard waits for the worker to put the records back.
  Q_PROPERTY(bool discarding READ discarding NOTIFY discardingChanged)

public:
  explicit UserBadPixelPickerModel(QObject* parent = nullptr);
  ~UserBadPixelPickerModel() override;

  DocumentModel* documentModel() const { return m_document; }
  // A new document ends picking on the old one.
  void setDocumentModel(DocumentModel* document);
  QObject* roiImageView() const { return m_view; }
  // A new view ends picking on the old one.
  void setRoiImageView(QObject* view);
  // The view's flag; false without a view.
  bool enabled() const;
  // Needs a view and a document; true turns picking on when the worker's
  // list has arrived, false keeps the edits.
  void setEnabled(bool enabled);
  bool discarding() const { return m_discarding; }

  // Keeps the edits and turns picking off.
  Q_INVOKABLE void accept();
  // Puts the records back as they were and then turns picking off.
  Q_INVOKABLE void discard();

  // Registers SBadPixelInfo and its list with the meta-type system; the
  // first model made does it.
  static void registerMetaTypes();

Q_SIGNALS:
  void documentModelChanged();
  void roiImageViewChanged();
  void enabledChanged();
  void discardingChanged();

private Q_SLOTS:
  void badPixelToggleRoiImageView();

private:
  // Ends the current session: its edits discarded or kept, and whatever
  // answers for it still dropped. Nothing without a session.
  void endSession(bool keepEdits);
  // Turns the view's flag off and announces it when it was on.
  void switchViewOff();
  void setViewFlag(bool on);
  QList<SBadPixelInfo> viewBadPixels() const;
  void setViewBadPixels(const QList<SBadPixelInfo>& pixels);
  void setDiscarding(bool discarding);

  QPointer<DocumentModel> m_document;
  QPointer<QObject> m_view;
  QMetaObject::Connection m_toggleConnection;
  QMetaObject::Connection m_documentGone;
  // The picking session and the document whose worker runs it.
  std::shared_ptr<CBadPixelPickerSession> m_session;
  QPointer<DocumentModel> m_sessionDocument;
  uint64_t m_generation = 0;
  bool m_discarding = false;
};

} // namespace qor::ir
