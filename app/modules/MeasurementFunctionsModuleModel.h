#pragma once

// The measurement functions module: lists the user's functions. Least
// form: the kind and the view file; nothing can be dropped onto it.

#include "app/modules/Module.h"

class MeasurementFunctionsModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  MeasurementFunctionsModuleModel(const QString& name, Backend* backend);

  QString qmlUrl() const override;
};
