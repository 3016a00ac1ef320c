#pragma once

// The metadata and source information modules: both track documents.
// Least form: kinds, view files and what may be dropped onto them; the
// tracked documents come with the modules themselves.

#include "app/modules/Module.h"

class MetadataModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  MetadataModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend);

  QString qmlUrl() const override;
};

class SourceInfoModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  SourceInfoModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend);

  QString qmlUrl() const override;
};
