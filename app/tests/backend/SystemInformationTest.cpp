// The gathered system information: its ten rows in English and translated,
// the saved and copied text, and the rows left out when a test fails.

#include "app/backend/SystemInformation.h"
#include "app/backend/Backend.h"
#include "app/backend/GatherInfoItemModel.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>

#include <unistd.h>

#include <memory>

namespace {

// Translates every text of the context "QObject" into "<text>".
class BracketTranslator : public QTranslator
{
public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override
  {
    if (qstrcmp(context, "QObject") != 0)
      return {};
    return QLatin1Char('<') + QString::fromUtf8(sourceText) + QLatin1Char('>');
  }
};

SAdminAnswer Yes()
{
  return {true, 0};
}
SAdminAnswer No()
{
  return {false, 0};
}
SAdminAnswer Fails()
{
  return {false, 13};
}

const GatherInfoItemModel* Row(const ObjectListModel& list, int index)
{
  return qobject_cast<const GatherInfoItemModel*>(list.at(index));
}

QByteArray ReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QtMsgType g_warningType;
QString g_warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
  g_warningType = type;
  g_warnings += message + QLatin1Char('\n');
}

TEST(SystemInformationTest, TenRowsInEnglishAndTranslated)
{
  BracketTranslator translator;
  ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
  ObjectListModel list(true);
  gatherSystemInformation(list, &Yes, &No);
  QCoreApplication::removeTranslator(&translator);

  const QDate buildDate(2025, 10, 7);
  const struct
  {
    const char* name;
    QString value;
    QString translatedValue;
  } rows[] = {
      {"Zylo Orbanel Version", QStringLiteral("2025.10.0"), QStringLiteral("2025.10.0")},
      {"Export Classification", QStringLiteral("EAR99"), QStringLiteral("EAR99")},
      {"Build Number", QStringLiteral("10"), QStringLiteral("10")},
      {"Build ID", QStringLiteral("32"), QStringLiteral("32")},
      {"Build Revision", QStringLiteral("29829"), QStringLiteral("29829")},
      {"Build Date", QStringLiteral("07 Oct 2025"), QLocale::system().toString(buildDate, QLocale::LongFormat)},
      {"OS Version", QSysInfo::prettyProductName(), QSysInfo::prettyProductName()},
      {"Architecture", QSysInfo::buildCpuArchitecture(), QSysInfo::buildCpuArchitecture()},
      {"Elevated Process", QStringLiteral("Yes"), QStringLiteral("<Yes>")},
      {"User is Admin", QStringLiteral("No"), QStringLiteral("<No>")},
  };
  ASSERT_EQ(list.size(), 10);
  QByteArray expectedText;
  for (int i = 0; i < 10; ++i) {
    const GatherInfoItemModel* row = Row(list, i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name(), QLatin1String(rows[i].name));
    EXPECT_EQ(row->translatedName(), QLatin1Char('<') + QLatin1String(rows[i].name) + QLatin1Char('>'));
    EXPECT_EQ(row->value(), rows[i].value) << rows[i].name;
    EXPECT_EQ(row->translatedValue(), rows[i].translatedValue) << rows[i].name;
    EXPECT_TRUE(row->translatedAdditionalInfo().isEmpty());
    EXPECT_FALSE(row->isWarning());
    expectedText += QByteArray(rows[i].name) + ": " + rows[i].value.toUtf8() + "\n";
  }
  // The saved and copied text stays English.
  EXPECT_EQ(gatheredInformationText(list).toUtf8(), expectedText);
  EXPECT_TRUE(gatheredInformationText(list).contains(QStringLiteral("\nBuild Date: 07 Oct 2025\n")));
}

TEST(SystemInformationTest, ARowWhoseTestFailsIsLeftOutWithAWarning)
{
  const struct
  {
    AdminTest elevated;
    AdminTest member;
    int rows;
    const char* warning;
  } cases[] = {
      {&Fails, &Yes, 9, "IsElevatedAdministrator() failed with error 13\n"},
      {&No, &Fails, 9, "IsMemberOfAdministratorsGroup() failed with error 13\n"},
      {&Fails, &Fails, 8,
       "IsElevatedAdministrator() failed with error 13\nIsMemberOfAdministratorsGroup() failed with error 13\n"},
  };
  for (const auto& c : cases) {
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CollectWarnings);
    ObjectListModel list(true);
    gatherSystemInformation(list, c.elevated, c.member);
    qInstallMessageHandler(previous);
    EXPECT_EQ(list.size(), c.rows);
    EXPECT_EQ(g_warnings, QLatin1String(c.warning));
    EXPECT_EQ(g_warningType, QtWarningMsg);
  }
}

TEST(SystemInformationTest, TheAdministratorTestsOfThisMachine)
{
  const SAdminAnswer elevated = isElevatedAdministrator();
  EXPECT_EQ(elevated.error, 0);
  EXPECT_EQ(elevated.yes, geteuid() == 0);
  EXPECT_EQ(isMemberOfAdministratorsGroup().error, 0);
}

TEST(SystemInformationTest, TheRootObjectGathersSavesAndCopies)
{
  QSettings().clear();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Backend backend;
  ObjectListModel* list = backend.gatherInfoListModel();

  // Nothing gathered: an empty file and an empty clipboard text.
  const QString emptyFile = folder.filePath(QStringLiteral("empty.txt"));
  EXPECT_TRUE(backend.saveGatheredInformation(QUrl::fromLocalFile(emptyFile).toString()));
  EXPECT_EQ(ReadFile(emptyFile), QByteArray());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  backend.copyGatheredInformationToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

  backend.gatherInformation();
  backend.gatherInformation();
  EXPECT_EQ(list->size(), 10); // one set, not two
  const QString text = gatheredInformationText(*list);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Zylo Orbanel Version: 2025.10.0\nExport Classification: EAR99\n")));

  const QString saved = folder.filePath(QStringLiteral("info.txt"));
  QFile old(saved);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("a longer text that was there before and must not survive in the file");
  old.close();
  EXPECT_TRUE(backend.saveGatheredInformation(QUrl::fromLocalFile(saved).toString()));
  EXPECT_EQ(ReadFile(saved), text.toUtf8());
  backend.copyGatheredInformationToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

  // A folder that does not exist, and no file URL at all.
  EXPECT_FALSE(backend.saveGatheredInformation(
      QUrl::fromLocalFile(folder.filePath(QStringLiteral("absent/info.txt"))).toString()));
  EXPECT_FALSE(backend.saveGatheredInformation(QString()));
  // A folder nothing can be made in, for any user: the saved file where the
  // folder should be. The file stays as it was.
  EXPECT_FALSE(
      backend.saveGatheredInformation(QUrl::fromLocalFile(saved + QStringLiteral("/info.txt")).toString()));
  EXPECT_EQ(ReadFile(saved), text.toUtf8());

  backend.clearGatheredInformation();
  EXPECT_EQ(list->size(), 0);
}

} // namespace
