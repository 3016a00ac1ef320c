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

  // An expression as rich text with a chip for every reference that names
  // a value of the open documents and functions.
  Q_INVOKABLE QString chipifyFunction(const QString& expression) const;
  // The editor's rich text back to the expression: chips give their text.
  Q_INVOKABLE QString unchipifyFunction(const QString& richText) const;
  // Every chip image in exactly one link to its own text, no other tag in
  // a link; the editor's text is replaced only when this differs.
  Q_INVOKABLE QString fixLinks(const QString& richText) const;
};
