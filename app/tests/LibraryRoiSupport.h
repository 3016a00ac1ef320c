#pragma once

// ROIs in a document's own list without a recording behind it: appended as
// the document's worker reports them, so that the list, its signals and its
// rules (item 0 is the whole-image ROI, which no removal takes) are the real
// ones.

#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QString>

#include <memory>

inline qor::ir::RoiModel* AppendLibraryRoi(qor::ir::DocumentModel* document, const QString& name,
                                           int type = qor::ir::RoiModel::RECT)
{
  qor::reduce::SRoi record;
  record.name = name.toStdString();
  record.type = qor::reduce::ERoiType(type);
  qor::ir::RoiListModel* list = document->rois();
  list->appendRoisWorker({RoiPair(std::make_shared<qor::reduce::SRoi>(record), record)}, 0);
  return list->roiModels().last();
}
