#include "TestSandbox.h"

#include "app/shell/BuildInfo.h"

#include <QDir>

namespace {

const char* const kFolders[][2] = {{"XDG_CONFIG_HOME", "config"},
                                   {"XDG_DATA_HOME", "data"},
                                   {"XDG_CACHE_HOME", "cache"},
                                   {"XDG_RUNTIME_DIR", "runtime"},
                                   {"TMPDIR", "tmp"}};

} // namespace

TestSandbox::TestSandbox()
{
  for (const auto& folder : kFolders)
    QDir().mkpath(path(QLatin1String(folder[1])));
  QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString TestSandbox::path(const QString& relative) const
{
  return relative.isEmpty() ? m_root.path() : m_root.path() + QLatin1Char('/') + relative;
}

QString TestSandbox::dataFolder() const
{
  return path(QStringLiteral("data/%1/%2")
                  .arg(QLatin1String(buildinfo::kOrganizationName), QLatin1String(buildinfo::kApplicationName)));
}

QString TestSandbox::settingsFile() const
{
  return path(QStringLiteral("config/%1/%2.conf")
                  .arg(QLatin1String(buildinfo::kOrganizationName), QLatin1String(buildinfo::kApplicationName)));
}

QProcessEnvironment TestSandbox::environment() const
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& folder : kFolders)
    environment.insert(QLatin1String(folder[0]), path(QLatin1String(folder[1])));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  return environment;
}

void TestSandbox::applyToThisProcess() const
{
  for (const auto& folder : kFolders)
    qputenv(folder[0], QFile::encodeName(path(QLatin1String(folder[1]))));
}
