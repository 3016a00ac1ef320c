// A measurement functions file's bytes as the measurement functions module
// loads them over a real root object, headless: the file written into the
// target's own folder, loaded with every function removed first, then
// merged three times more, so that names clash and take " Duplicate" once,
// twice, and are then ignored.
//
// Besides "no crash, no undefined behaviour, no hang", each load checks
// against what the file's reader reads from the same bytes:
//  - the functions afterwards are those before (none, for the first load)
//    followed by the file's functions in file order, each under its name or
//    the first of its two suffixed names that was free, the others ignored;
//  - each loaded function has the file's expression and colour (a colour
//    text that names none gives the default one), its unit override when
//    the file's is one of the table, and a function view of its own;
//  - no two functions share a name;
//  - the module's message and error flag tell the counts;
//  - no invalid function becomes valid when compiled once more: the load
//    left no reference unbound that it could have bound.

#include "app/backend/Backend.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/workspace/FunctionsFile.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/functions/StandardUnits.h"
#include "qorir/root/CorvixModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QSettings>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using qor::fuzz::Check;
using qor::fuzz::CheckThat;
using qor::fuzz::SealIntoRunFolder;
using qor::ir::Enums;
using qor::ir::MeasurementFunctionModel;
using qor::ir::MeasurementFunctionsModel;

struct SHarness
{
  QString folder;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<MeasurementFunctionsModuleModel> module;
};

SHarness& Harness()
{
  static SHarness* harness = [] {
    // Its home, user folders, settings, data, cache and temporary folders.
    const QString folder = SealIntoRunFolder("functionsload");
    if (QCoreApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "fuzz_functionsload";
      static char* argv[] = {name, nullptr};
      new QGuiApplication(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("fuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("functionsload"));
    CheckThat(QSettings().fileName().startsWith(folder), "the store is the target's own");
    // Nothing is opened at start-up.
    QSettings().setValue(QStringLiteral("loadWhichWorkspaceWhenOpeningApp"), 2);
    auto* made = new SHarness;
    made->folder = folder;
    made->backend = std::make_unique<Backend>();
    made->module =
        std::make_unique<MeasurementFunctionsModuleModel>(QStringLiteral("Functions 1"), made->backend.get());
    return made;
  }();
  return *harness;
}

MeasurementFunctionsModel& Functions(SHarness& harness)
{
  return *harness.backend->corvixModel()->measurementFunctions();
}

QList<MeasurementFunctionModel*> Listed(SHarness& harness)
{
  return Functions(harness).functions();
}

QStringList Names(SHarness& harness)
{
  QStringList names;
  for (const MeasurementFunctionModel* function : Listed(harness))
    names.append(function->name());
  return names;
}

// The message of a load that added and ignored so many, with its flag.
struct SMessage
{
  QString text;
  bool error;
};

SMessage Expected(int added, int ignored)
{
  if (added == 0 && ignored == 0)
    return {QStringLiteral("No functions in file"), true};
  QString text = added == 0   ? QStringLiteral("No functions added.")
                 : added == 1 ? QStringLiteral("Added 1 function")
                              : QStringLiteral("Added %1 functions").arg(added);
  if (ignored > 0) {
    text += QLatin1Char('\n');
    text +=
        ignored == 1
            ? QStringLiteral("Ignored 1 function due to the same name being duplicated too many times.")
            : QStringLiteral("Ignored %1 functions due to the same name(s) duplicated too many times.").arg(ignored);
  }
  return {text, added == 0 || ignored > 0};
}

void Load(SHarness& harness, const QString& path, const FunctionsFile::SRead& read, bool obliterate)
{
  // What the load must give.
  QStringList names = obliterate ? QStringList() : Names(harness);
  const qsizetype kept = names.size();
  std::vector<const WorkspaceFunctionEntry*> loaded;
  int ignored = read.refused;
  for (const WorkspaceFunctionEntry& entry : read.functions) {
    QString name = entry.name;
    for (int suffixes = 0; names.contains(name) && suffixes < 2; ++suffixes)
      name += QStringLiteral(" Duplicate");
    if (names.contains(name)) {
      ++ignored;
      continue;
    }
    names.append(name);
    loaded.push_back(&entry);
  }
  const SMessage message = Expected(int(loaded.size()), ignored);

  harness.module->setDisplayMessage(QString());
  harness.module->loadFunctions(QUrl::fromLocalFile(path), obliterate);
  QCoreApplication::processEvents();

  CheckThat(Names(harness) == names, "the functions after the load", Names(harness).join(QLatin1Char('\n')));
  CheckThat(QSet<QString>(names.begin(), names.end()).size() == names.size(), "no two functions share a name");
  CheckThat(harness.module->displayMessage() == message.text, "the message", harness.module->displayMessage());
  CheckThat(harness.module->displayMessageIsFromAnError() == message.error, "the error flag");
  CheckThat(harness.backend->corvixModel()->functionViewListModel()->size() == names.size(),
            "every function has its view");

  const QList<MeasurementFunctionModel*> listed = Listed(harness);
  for (size_t i = 0; i < loaded.size(); ++i) {
    const WorkspaceFunctionEntry& entry = *loaded[i];
    const MeasurementFunctionModel* function = listed.at(kept + qsizetype(i));
    CheckThat(function->expression() == entry.expression, "a loaded function's expression", function->name());
    const QColor color = QColor::fromString(entry.color);
    CheckThat(function->color() == (color.isValid() ? color : QColor::fromString(QStringLiteral("#00ff00"))),
              "a loaded function's colour", entry.color);
    const bool overridden = entry.unitOverridden && entry.overrideWithThisUnit < uint(qor::ir::kStandardUnitCount);
    const auto unit = overridden ? Enums::StandardUnit(entry.overrideWithThisUnit) : Enums::StandardUnit::Error;
    CheckThat(function->overrideUnit() == qor::ir::standardUnitFromCode(int64_t(unit)), "a loaded function's unit");
  }

  // Nothing left that one more compile would bind.
  std::vector<bool> valid;
  for (const MeasurementFunctionModel* function : listed)
    valid.push_back(function->valid());
  Functions(harness).reResolveMissingSymbols();
  QCoreApplication::processEvents();
  const QList<MeasurementFunctionModel*> again = Listed(harness);
  Check(again.size() == listed.size());
  for (qsizetype i = 0; i < again.size(); ++i)
    CheckThat(again.at(i)->valid() == valid[size_t(i)], "a function's state holds on a second compile",
              again.at(i)->name());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  SHarness& harness = Harness();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = harness.folder + QStringLiteral("/input.obxfuncs");
  {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
  }
  const FunctionsFile::SRead read = FunctionsFile::ReadBytes(bytes);
  Check(read.opened == (bytes.size() <= FunctionsFile::kMaxFileBytes));
  if (!read.opened)
    return 0;
  Load(harness, path, read, true);
  for (int merge = 0; merge < 3; ++merge)
    Load(harness, path, read, false);

  harness.backend->corvixModel()->removeAllFunctionViewModels();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
