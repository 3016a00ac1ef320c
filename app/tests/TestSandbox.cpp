#include "TestSandbox.h"

#include "app/shell/BuildInfo.h"
#include "qorui/tests/SandboxFolders.h"

TestSandbox::TestSandbox() : m_made(m_root.isValid() && qor::test::MakeSandboxFolders(m_root.path())) {}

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

QString TestSandbox::documentsFolder() const
{
  return qor::test::SandboxUserFolder(m_root.path(), "XDG_DOCUMENTS_DIR");
}

QProcessEnvironment TestSandbox::environment() const
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [variable, folder] : qor::test::SandboxVariables(m_root.path()))
    environment.insert(QString::fromLatin1(variable), folder);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  return environment;
}

void TestSandbox::applyToThisProcess() const
{
  qor::test::SealIntoSandbox(m_root.path());
}
