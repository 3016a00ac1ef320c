#pragma once

// The image view module: shows one document. Least form: the document, the
// name taken from the document's source identity, and the view file; the
// tool models, preset texts and camera controller slots come with the image
// view itself.

#include "app/modules/Module.h"

class ImageryViewModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  // The name, default name and source camera identity all come from the
  // text: the document's source identity, or a name saved in a workspace.
  ImageryViewModuleModel(qor::ir::DocumentModel* document, const QString& text, Backend* backend);

  QString qmlUrl() const override;

Q_SIGNALS:
  // The hotkeys of the image view's export dialog and record settings.
  void exportNonradioImageHotkeyPressed();
  void openRecordSettingsHotkeyPressed();
};
