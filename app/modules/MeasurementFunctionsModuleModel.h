#pragma once

// The measurement functions module: shows the root model's functions (all
// such modules show the same ones), keeps its name column's width, and
// offers the function editor's chip conversions and the functions file's
// load and save with their messages.

#include "app/modules/Module.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUrl>

namespace qor::ir {
class MeasurementFunctionsModel;
}

class MeasurementFunctionsModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(bool functionInDialogIsNew READ functionInDialogIsNew WRITE setFunctionInDialogIsNew NOTIFY
                 functionInDialogIsNewChanged)
  Q_PROPERTY(qor::ir::MeasurementFunctionsModel* measurementFunctions READ measurementFunctions CONSTANT)
  Q_PROPERTY(int baseNameColumnWidth READ baseNameColumnWidth WRITE setBaseNameColumnWidth NOTIFY
                 baseNameColumnWidthChanged)
  Q_PROPERTY(bool displayMessageIsFromAnError READ displayMessageIsFromAnError NOTIFY
                 displayMessageIsFromAnErrorChanged)

public:
  MeasurementFunctionsModuleModel(const QString& name, Backend* backend);

  QString qmlUrl() const override;

  bool functionInDialogIsNew() const { return m_functionInDialogIsNew; }
  void setFunctionInDialogIsNew(bool value);
  qor::ir::MeasurementFunctionsModel* measurementFunctions() const;
  int baseNameColumnWidth() const { return m_baseNameColumnWidth; }
  void setBaseNameColumnWidth(int width);
  bool displayMessageIsFromAnError() const { return m_displayMessageIsFromAnError; }

  // Inside or on the edge; an empty rectangle holds no point.
  Q_INVOKABLE bool rectContains(const QRectF& r, const QPointF& pt) const;
  // An expression as rich text with a chip for every reference that names
  // a value of the open documents and functions.
  Q_INVOKABLE QString chipifyFunction(const QString& expression) const;
  // The editor's rich text back to the expression: chips give their text.
  Q_INVOKABLE QString unchipifyFunction(const QString& richText) const;
  // Every chip image in exactly one link to its own text, no other tag in
  // a link; the editor's text is replaced only when this differs.
  Q_INVOKABLE QString fixLinks(const QString& richText) const;
  Q_INVOKABLE QString translateFromMultipleContexts(const QString& text) const;
  // The colour names of all functions, in order, duplicates kept.
  Q_INVOKABLE QStringList usedColors() const;
  // Reads the file whole first; only then, with obliterateFirst, are the
  // functions there removed. A name taken already gets " Duplicate" once or
  // twice, else the function is not added; a colour text that names no
  // colour gives the default one. References between the new functions and
  // to the list's are bound once all are made. The outcome is the display
  // message, the error flag set before it.
  Q_INVOKABLE void loadFunctions(const QUrl& url, bool obliterateFirst);
  // Replaced whole or not at all; a failure is the display message.
  Q_INVOKABLE void saveFunctions(const QUrl& url);

Q_SIGNALS:
  void functionInDialogIsNewChanged();
  void baseNameColumnWidthChanged();
  void displayMessageIsFromAnErrorChanged();

private:
  void setDisplayMessageIsFromAnError(bool value);
  void report(bool error, const QString& message);

  bool m_functionInDialogIsNew = true;
  int m_baseNameColumnWidth = 220;
  bool m_displayMessageIsFromAnError = false;
  const QString m_openFailure;
};
