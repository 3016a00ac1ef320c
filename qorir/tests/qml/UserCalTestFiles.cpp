/*
 * Gives Qt Quick tests calibration input files, made on demand in one folder the object owns. The
 * writers generate their content from the fixtures, store it under the caller's name and return
 * what the folder answers. Location, existence and removal go through the same folder, so the name
 * used for writing also serves to find or delete the file. Constructing the object clears the
 * calibration settings, which the tests in one process share.
 */
#include "qorir/tests/qml/UserCalTestFiles.h"

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qor::test {

UserCalTestFiles::UserCalTestFiles(QObject* parent)
    : QObject(parent), m_folder(std::make_unique<ir::test::CCalibrationFolder>()),
      m_document(std::make_unique<ir::DocumentModel>())
{
  ir::test::ClearCalibrationSettings();
}

UserCalTestFiles::~UserCalTestFiles() = default;

QString UserCalTestFiles::calibration(const QString& name)
{
  const std::vector<double> temperatures{20.0, 50.0, 80.0};
  const ir::test::SPage page = ir::test::LinearPage(temperatures);
  return m_folder->writeCal(name, ir::test::MakeCalibration({page, page, page, page}));
}

QString UserCalTestFiles::nucPack(const QString& name)
{
  return m_folder->writePack(name, nullptr, {0, 2});
}

QString UserCalTestFiles::garbage(const QString& name)
{
  return m_folder->writeText(name, QByteArray("this is no calibration\n"));
}

QString UserCalTestFiles::modtran(const QString& name)
{
  return m_folder->writeText(name, ir::test::ModtranFile());
}

QString UserCalTestFiles::calibrationOf(const QString& name, int pages, int rows)
{
  // Row i has the temperature 20 + 2 * i, so 3 rows give 20, 22 and 24. Every page is a copy of
  // the same one; pages must not be negative, as the cast to an unsigned size would make it huge.
  std::vector<double> temperatures;
  for (int i = 0; i < rows; ++i)
    temperatures.push_back(20.0 + 2.0 * i);
  const ir::test::SPage page = ir::test::LinearPage(temperatures);
  return m_folder->writeCal(name, ir::test::MakeCalibration(std::vector<ir::test::SPage>(std::size_t(pages), page)));
}

QString UserCalTestFiles::textFile(const QString& name, const QString& content)
{
  return m_folder->writeText(name, content.toUtf8());
}

QString UserCalTestFiles::unwritable(const QString& name) const
{
  return m_folder->url(QStringLiteral("no-such-folder/") + name);
}

QString UserCalTestFiles::url(const QString& name) const
{
  return m_folder->url(name);
}

bool UserCalTestFiles::exists(const QString& name) const
{
  return QFileInfo::exists(m_folder->path(name));
}

bool UserCalTestFiles::remove(const QString& name) const
{
  return QFile::remove(m_folder->path(name));
}

QString UserCalTestFiles::shotsFolder() const
{
  // mkpath also succeeds for a folder that is already there, so an empty result means that the
  // variable is unset or the folder could not be made.
  const QString folder = qEnvironmentVariable("QOR_SHOTS_DIR");
  if (folder.isEmpty() || !QDir().mkpath(folder))
    return {};
  return folder;
}

} // namespace qor::test
