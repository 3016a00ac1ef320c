// Imports hostile bytes as a ZEZ include file through the editor's own
// import, into a new calibration of the page count the first byte picks (0
// to 8), over its tags or after clearing them (the first byte's next bit).
// The rest of the input is the file, written to a folder of its own.
//
// Besides "no crash, no undefined behaviour", each input checks that
//  - the import succeeds exactly when the file reads as a keyword header;
//  - every tag it kept survives an export (a sound name and value), and
//    every setting it switched on holds a finite number in its range;
//  - exported again and imported into a new calibration of the same pages,
//    the kept tags and the settings switched on come back the same.

#include "core/markup/KeywordHeader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using qor::fuzz::Check;
using qor::ir::UserCalibrationModel;
using qor::ir::UserCalibrationTagListModel;

const QTemporaryDir& Folder()
{
  static int argc = 1;
  static char name[] = "fuzz_zezimport";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
  static const QTemporaryDir* folder = [] {
    auto* dir = new QTemporaryDir;
    if (!dir->isValid())
      std::abort();
    return dir;
  }();
  return *folder;
}

// Every tag as "page:name=value", page -1 for the calibration's own, and
// the settings switched on.
QStringList Kept(const UserCalibrationModel& model)
{
  QStringList out;
  const auto add = [&out](int page, const UserCalibrationTagListModel* list) {
    for (int i = 0; i < list->size(); ++i) {
      Check(qor::ir::IsSoundTagName(list->nameAt(i).toStdString()) &&
            qor::ir::IsSoundTagValue(list->valueAt(i).toStdString()));
      out << QStringLiteral("%1:%2=%3").arg(page).arg(list->nameAt(i), list->valueAt(i));
    }
  };
  add(-1, model.tags());
  for (int p = 0; p < model.pageCount(); ++p)
    add(p, model.pageAt(p)->tags());
  out << QStringLiteral("range %1 fov %2 band %3")
             .arg(model.slantRangeValid())
             .arg(model.fovValid())
             .arg(model.bandpassOverride());
  return out;
}

void CheckSettings(const UserCalibrationModel& model)
{
  if (model.slantRangeValid())
    Check(std::isfinite(model.slantRange()) && model.slantRange() >= 0.0);
  if (model.fovValid())
    Check(std::isfinite(model.fovHorz()) && std::isfinite(model.fovVert()));
  if (model.bandpassOverride())
    Check(std::isfinite(model.bandpassOverrideLow()) && std::isfinite(model.bandpassOverrideHigh()));
  for (int p = 0; p < model.pageCount(); ++p) {
    if (model.pageAt(p)->tpFactValid())
      Check(std::isfinite(model.pageAt(p)->tpFact()) && model.pageAt(p)->tpFact() > 0.0);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 1)
    return 0;
  const QTemporaryDir& folder = Folder();
  const int pages = data[0] % 9;
  const bool clearFirst = (data[0] / 9 & 1) != 0;
  const QString input = folder.filePath(QStringLiteral("z.inc"));
  {
    QFile file(input);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1)) == qint64(size - 1));
  }
  // What the import reads, read apart from it.
  qor::fuzz::CMemoryFileSystem memory;
  memory.SetFile(L"/z.inc", data + 1, size - 1);
  qor::CKeywordHeader header;
  const bool readable = header.Load(&memory, L"/z.inc");

  UserCalibrationModel model;
  model.create(pages);
  model.tags()->addOrReplace(QStringLiteral("OLD_TAG"), QStringLiteral("kept unless cleared"));
  Check(model.importZezFile(input, clearFirst) == readable);
  if (!readable)
    return 0;
  CheckSettings(model);
  const QStringList kept = Kept(model);

  const QString output = folder.filePath(QStringLiteral("o.inc"));
  Check(model.exportZezFile(output));
  UserCalibrationModel back;
  back.create(pages);
  Check(back.importZezFile(output, true));
  CheckSettings(back);
  Check(Kept(back) == kept);
  return 0;
}
