#pragma once

// The statistics module: ROI statistics of documents. Least form: the kind,
// the view file and what may be dropped onto it; the tracked documents, ROIs
// and deltas come with the statistics module itself.

#include "app/modules/Module.h"

class StatsModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  StatsModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* document, RoiModel* roi,
                   bool useAllRoisInDocument);

  QString qmlUrl() const override;
};
