#pragma once

// The tool models' narrow views (ToolDocumentInterfaces.h) over the document
// library's own models: a document, its ROI list and ROIs, its image
// enhancement, file player and field of view. Each adapter is a QObject child
// of the library object it stands for, made on first use and found again
// after, so it dies with that object and every watcher of the adapter's
// destroyed signal learns of it as of the object itself.
//
// The tool models hold and work through the tool objects only; what their
// views read of them is the library object behind each (documentOf, roiOf),
// given as one property, and a view's library object comes back as its
// adapter (toolRoiOf). These are the only crossings between the two.

#include "app/tools/ToolDocumentInterfaces.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QPointer>

class LibraryToolRoi : public ToolRoi
{
  Q_OBJECT

public:
  // The adapter of the ROI (made on first use); null for null.
  static LibraryToolRoi* of(qor::ir::RoiModel* roi);
  // The library ROI behind a tool ROI; null for one that stands for none.
  static qor::ir::RoiModel* roiOf(const ToolRoi* roi);
  // The tool ROI an object from a view stands for: a tool ROI itself, the
  // adapter of a library ROI; null for anything else.
  static ToolRoi* toolRoiOf(QObject* object);
  // What a view lists for a tool ROI: its library ROI, else the tool ROI.
  static QObject* viewObjectOf(ToolRoi* roi);
  qor::ir::RoiModel* roi() const { return m_roi; }

  QString name() const override;
  void setName(const QString& name) override;
  int type() const override;
  int isothermType() const override;
  double isothermMin() const override;
  double isothermMax() const override;
  void setIsothermMin(double value) override;
  void setIsothermMax(double value) override;
  QSize boundsSize() const override;
  SStats stats() const override;

  // Use of() instead: one adapter to an object.
  explicit LibraryToolRoi(qor::ir::RoiModel* roi);

private:
  QPointer<qor::ir::RoiModel> m_roi;
};

class LibraryToolRoiList : public ToolRoiList
{
  Q_OBJECT

public:
  static LibraryToolRoiList* of(qor::ir::RoiListModel* list);

  QList<ToolRoi*> rois() const override;
  ToolRoi* activeRoi() const override;
  void setActiveRoi(ToolRoi* roi) override;
  void removeRoi(ToolRoi* roi) override;
  QString newName(int type) const override;
  int nextPaletteIndex() const override;
  ToolRoi* createIsothermRoi(const QString& name, int kind, double minimum, double maximum, bool usePaletteIndex,
                             int paletteIndex, const QColor& color) override;
  QList<QColor> palette() const override;

  // Use of() instead: one adapter to an object.
  explicit LibraryToolRoiList(qor::ir::RoiListModel* list);

private:
  QPointer<qor::ir::RoiListModel> m_list;
};

class LibraryToolFilePlayer : public ToolFilePlayer
{
  Q_OBJECT

public:
  static LibraryToolFilePlayer* of(qor::ir::FilePlayerModel* player);

  bool opened() const override;
  bool hasMultipleFrames() const override;

  // Use of() instead: one adapter to an object.
  explicit LibraryToolFilePlayer(qor::ir::FilePlayerModel* player);

private:
  QPointer<qor::ir::FilePlayerModel> m_player;
};

// The image enhancement's and field of view's adapters come with the
// library's models of them; a library without them gives the tool models
// neither (the models then work without a colour scale or field of view).
// They declare no meta-object of their own, so that the meta-object
// compiler need not see through the condition.
#if __has_include("qorir/player/FovModel.h") && __has_include("qorir/display/ImageEnhancementModel.h")
#define QOR_LIBRARY_HAS_FOV_AND_ENHANCEMENT 1
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/player/FovModel.h"
class LibraryToolImageEnhancement : public ToolImageEnhancement
{
public:
  static LibraryToolImageEnhancement* of(qor::ir::ImageEnhancementModel* enhancement);

  QList<double> scaleValues() const override;
  unsigned int findNearestScaleValueIndex(double value) const override;
  double levelAndSpanMin() const override;
  double levelAndSpanMax() const override;

  // Use of() instead: one adapter to an object.
  explicit LibraryToolImageEnhancement(qor::ir::ImageEnhancementModel* enhancement);

private:
  QPointer<qor::ir::ImageEnhancementModel> m_enhancement;
};

class LibraryToolFovModel : public ToolFovModel
{
public:
  static LibraryToolFovModel* of(qor::ir::FovModel* fov);

  bool valid() const override;
  double ihFov() const override;
  double ivFov() const override;
  bool autoFovValid() const override;
  bool useAutoFov() const override;
  double autoIhFov() const override;
  double autoIvFov() const override;

  // Use of() instead: one adapter to an object.
  explicit LibraryToolFovModel(qor::ir::FovModel* fov);

private:
  QPointer<qor::ir::FovModel> m_fov;
};

#endif

class LibraryToolDocument : public ToolDocument
{
  Q_OBJECT

public:
  static LibraryToolDocument* of(qor::ir::DocumentModel* document);
  // The library document behind a tool document; null for one that stands
  // for none.
  static qor::ir::DocumentModel* documentOf(const ToolDocument* document);
  qor::ir::DocumentModel* document() const { return m_document; }

  QString name() const override;
  int unit() const override;
  int tempType() const override;
  bool isFile() const override;
  ToolFilePlayer* filePlayer() const override;
  ToolRoiList* roiList() const override;
  ToolImageEnhancement* imageEnhancement() const override;
  ToolFovModel* fovModel() const override;
  // Posted to the document's worker; nothing without one.
  void postSetFov(const qor::reduce::CFOVReduceObject& fov, bool save) override;

  // Use of() instead: one adapter to an object.
  explicit LibraryToolDocument(qor::ir::DocumentModel* document);

private:
  QPointer<qor::ir::DocumentModel> m_document;
};
