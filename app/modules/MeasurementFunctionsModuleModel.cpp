/*
 * Backs the view of the root model's measurement functions: it holds the view's small state,
 * converts expressions to and from chip text, and moves functions between the list and a file. The
 * functions stay in the root model, fetched through the backend at each use, so the methods that
 * need them handle a missing backend. Loading reads and parses the file, optionally clears the
 * list, then creates each function with its view model under a free name. Load results and save
 * failures reach the view as an error flag plus a display message, and the flag has to be set
 * first.
 */
#include "app/modules/MeasurementFunctionsModuleModel.h"

#include "app/backend/Backend.h"
#include "app/modules/FunctionChips.h"
#include "app/workspace/FunctionsFile.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/paths/LocalPath.h"

#include <QColor>
#include <QCoreApplication>

// The failure text is translated once, here, and shared by loading and saving, so it keeps the
// language in use at construction.
MeasurementFunctionsModuleModel::MeasurementFunctionsModuleModel(const QString& name, Backend* backend)
    : Module(ModuleKind::MEASUREMENT_FUNCTIONS, name, backend),
      m_openFailure(QCoreApplication::translate("MeasurementFunctionsModuleModel", "Unable to open file"))
{
  setAcceptsNothing(true);
}

QString MeasurementFunctionsModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MeasurementFunctionsModule.qml");
}

void MeasurementFunctionsModuleModel::setFunctionInDialogIsNew(bool value)
{
  if (m_functionInDialogIsNew == value)
    return;
  m_functionInDialogIsNew = value;
  Q_EMIT functionInDialogIsNewChanged();
}

qor::ir::MeasurementFunctionsModel* MeasurementFunctionsModuleModel::measurementFunctions() const
{
  // Null without a backend; callers test for this before using the list.
  return backend() ? backend()->corvixModel()->measurementFunctions() : nullptr;
}

void MeasurementFunctionsModuleModel::setBaseNameColumnWidth(int width)
{
  if (m_baseNameColumnWidth == width)
    return;
  m_baseNameColumnWidth = width;
  Q_EMIT baseNameColumnWidthChanged();
}

void MeasurementFunctionsModuleModel::setDisplayMessageIsFromAnError(bool value)
{
  if (m_displayMessageIsFromAnError == value)
    return;
  m_displayMessageIsFromAnError = value;
  Q_EMIT displayMessageIsFromAnErrorChanged();
}

void MeasurementFunctionsModuleModel::report(bool error, const QString& message)
{
  // The view reads the flag when the message changes.
  setDisplayMessageIsFromAnError(error);
  setDisplayMessage(message);
}

bool MeasurementFunctionsModuleModel::rectContains(const QRectF& r, const QPointF& pt) const
{
  return r.contains(pt);
}

QString MeasurementFunctionsModuleModel::chipifyFunction(const QString& expression) const
{
  qor::ir::MeasurementFunctionsModel* functions = measurementFunctions();
  // Without a function list the check answers false for each name, so no reference counts as
  // valid.
  return FunctionChips::ChipifyFunction(expression, [functions](const QString& canonical) {
    return functions && functions->isValidSymbolName(canonical);
  });
}

QString MeasurementFunctionsModuleModel::unchipifyFunction(const QString& richText) const
{
  return FunctionChips::UnchipifyFunction(richText);
}

QString MeasurementFunctionsModuleModel::fixLinks(const QString& richText) const
{
  return FunctionChips::FixLinks(richText);
}

QString MeasurementFunctionsModuleModel::translateFromMultipleContexts(const QString& text) const
{
  // Held in a named variable because the translate calls below take a bare pointer into its bytes.
  const QByteArray source = text.toUtf8();
  QString result = QCoreApplication::translate("MeasurementFunctionsModuleModel", source.constData());
  // Qt returns the source text when a context has no translation, so an unchanged result means the
  // next context is tried. The first context that changes the text wins; if none does, the text
  // comes back as it was.
  if (result == text)
    result = QCoreApplication::translate("MetadataModuleModel", source.constData());
  if (result == text)
    result = QCoreApplication::translate("MeasFuncVariablesTreeModel", source.constData());
  return result;
}

QStringList MeasurementFunctionsModuleModel::usedColors() const
{
  QStringList colors;
  qor::ir::MeasurementFunctionsModel* functions = measurementFunctions();
  if (!functions)
    return colors;
  for (QObject* item : functions->funcs()->items())
    if (const auto* function = qobject_cast<qor::ir::MeasurementFunctionModel*>(item))
      colors.append(function->color().name());
  // QColor::name() gives the #rrggbb form, so any alpha is dropped from the texts.
  return colors;
}

void MeasurementFunctionsModuleModel::loadFunctions(const QUrl& url, bool obliterateFirst)
{
  qor::ir::MeasurementFunctionsModel* functions = measurementFunctions();
  const FunctionsFile::SRead read = FunctionsFile::Read(qor::ui::LocalFileOfUrl(url));
  // Leaves before anything is removed, so a file that cannot be opened costs the user no functions
  // even with obliterateFirst.
  if (!read.opened || !functions) {
    report(true, m_openFailure);
    return;
  }
  qor::ir::CorvixModel* root = backend()->corvixModel();
  // Done before the names are compared, so the removed functions do not force suffixes on the
  // loaded ones.
  if (obliterateFirst)
    root->removeAllFunctionViewModels();
  const QString duplicate = QCoreApplication::translate("MeasurementFunctionsModuleModel", "Duplicate",
                                                        "adjective, not a verb");
  int added = 0;
  // Starts from the entries the reader itself refused, so they are part of the final count.
  int ignored = read.refused;
  {
    // The functions that name others, of the file or of the list, are bound
    // once, when all are made.
    const qor::ir::MeasurementFunctionsModel::CCreationBatch batch(*functions);
    for (const WorkspaceFunctionEntry& entry : read.functions) {
      // N, then "N Duplicate", then "N Duplicate Duplicate".
      QString name = entry.name;
      // With "A" and "A Duplicate" taken, another "A" passes through "A Duplicate" and ends as "A
      // Duplicate Duplicate". Functions made earlier in this loop count as taken too, so repeats
      // within one file are also renamed.
      for (int suffixes = 0; functions->getByName(name) && suffixes < 2; ++suffixes)
        name += QLatin1Char(' ') + duplicate;
      // The loop also ends when both suffixes are used up, so the name may still be taken.
      if (functions->getByName(name)) {
        ++ignored;
        continue;
      }
      using qor::ir::Enums;
      // The number comes from the file, so it is range-checked before the cast; without an
      // override, or out of range, the unit is Error.
      const auto unit = entry.unitOverridden && entry.overrideWithThisUnit < qor::ir::kStandardUnitCount
                            ? static_cast<Enums::StandardUnit>(entry.overrideWithThisUnit)
                            : Enums::StandardUnit::Error;
      // A text that names no colour gives the colour of a function whose
      // file has none, not an invalid one (drawn and saved again as black).
      QColor color = QColor::fromString(entry.color);
      if (!color.isValid())
        color = QColor::fromString(WorkspaceFunctionEntry().color);
      qor::ir::MeasurementFunctionModel* created = functions->createFunction(name, color, entry.expression, unit);
      // Only a function that was made counts as added.
      if (!created) {
        ++ignored;
        continue;
      }
      root->createFunctionViewModelForFunction(created);
      ++added;
    }
  }

  // With obliterateFirst the old functions are already gone when this is reported.
  if (added == 0 && ignored == 0) {
    report(true, QCoreApplication::translate("MeasurementFunctionsModuleModel", "No functions in file"));
    return;
  }
  setDisplayMessageIsFromAnError(false);
  QString message;
  if (added == 0) {
    setDisplayMessageIsFromAnError(true);
    message = QCoreApplication::translate("MeasurementFunctionsModuleModel", "No functions added.");
  } else if (added == 1) {
    message = QCoreApplication::translate("MeasurementFunctionsModuleModel", "Added 1 function");
  } else {
    message = QCoreApplication::translate("MeasurementFunctionsModuleModel", "Added %1 functions").arg(added);
  }
  // A partly successful load is flagged as an error as well: three added and one ignored gives
  // "Added 3 functions" and, on a second line, the ignored notice.
  if (ignored > 0) {
    setDisplayMessageIsFromAnError(true);
    if (!message.isEmpty())
      message += QLatin1Char('\n');
    message += ignored == 1 ? QCoreApplication::translate(
                                  "MeasurementFunctionsModuleModel",
                                  "Ignored 1 function due to the same name being duplicated too many times.")
                            : QCoreApplication::translate(
                                  "MeasurementFunctionsModuleModel",
                                  "Ignored %1 functions due to the same name(s) duplicated too many times.")
                                  .arg(ignored);
  }
  setDisplayMessage(message);
}

void MeasurementFunctionsModuleModel::saveFunctions(const QUrl& url)
{
  // The backend test comes first, so the entries are never gathered through a null pointer. A
  // successful save leaves the message and flag as they were.
  if (!backend() ||
      !FunctionsFile::Write(qor::ui::LocalFileOfUrl(url), FunctionsFile::Entries(*backend()->corvixModel())))
    report(true, m_openFailure);
}
