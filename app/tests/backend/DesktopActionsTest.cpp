// The root object's desktop actions: the manual chosen by locale, the
// calibration tool, visual items and the pre-release notice.

#include "app/backend/DesktopActions.h"
#include "app/backend/Backend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// Notes what the desktop is asked to open instead of opening it.
class DesktopActionsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    QSettings().clear();
    ASSERT_TRUE(m_folder.isValid());
    desktop::setOpener([this](const QUrl& url) {
      m_opened.push_back(url);
      return true;
    });
  }
  void TearDown() override
  {
    desktop::setOpener({});
    QSettings().clear();
  }

  // An application folder whose "Documentation" holds the manuals of the codes.
  QString ApplicationFolder(const QStringList& codes)
  {
    const QString folder = m_folder.filePath(QStringLiteral("app%1").arg(++m_folders));
    QDir().mkpath(folder + QStringLiteral("/Documentation"));
    for (const QString& code : codes) {
      QFile manual(folder + QStringLiteral("/Documentation/Zylo_Orbanel_%1.pdf").arg(code));
      EXPECT_TRUE(manual.open(QIODevice::WriteOnly));
    }
    return folder;
  }

  QTemporaryDir m_folder;
  int m_folders = 0;
  std::vector<QUrl> m_opened;
};

TEST_F(DesktopActionsTest, OnlyAnExistingLocalFolderIsHandedToTheDesktop)
{
  const QString folder = m_folder.filePath(QStringLiteral("a folder#1"));
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(m_folder.filePath(QStringLiteral("run.sh")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString folderUrl = QUrl::fromLocalFile(folder).toString();
  QUrl byName = QUrl::fromLocalFile(folder);
  byName.setHost(QStringLiteral("localhost"));
  const struct
  {
    QString url;
    bool opened;
  } cases[] = {
      {folderUrl, true},
      {folderUrl + QStringLiteral("/missing"), false},
      {QUrl::fromLocalFile(file.fileName()).toString(), false},
      {QStringLiteral("https://example.org/"), false},
      // This machine by name is this machine; a share elsewhere is none.
      {byName.toString(), true},
      {QStringLiteral("file://server/share"), false},
      {folder, false},
      {QString(), false},
  };
  for (const auto& c : cases) {
    m_opened.clear();
    EXPECT_EQ(desktop::openLocalFolder(c.url), c.opened) << c.url.toStdString();
    ASSERT_EQ(m_opened.size(), c.opened ? 1u : 0u) << c.url.toStdString();
    if (c.opened)
      EXPECT_EQ(m_opened.front().toLocalFile(), folder);
  }
}

TEST_F(DesktopActionsTest, TheManualsLanguageCodeComesFromTheLocaleName)
{
  const char* cases[][2] = {{"de_DE", "DE"}, {"fr_CA", "FR"}, {"zh_TW", "ZH-TW"}, {"zh_CN", "ZH-CN"},
                            {"ja", "JA"},    {"zh", "ZH"},    {"C", "C"}};
  for (const auto& c : cases)
    EXPECT_EQ(desktop::manualLanguageCode(QLatin1String(c[0])), QLatin1String(c[1])) << c[0];
}

TEST_F(DesktopActionsTest, TheManualOfTheLocaleElseTheEnglishOneElseNone)
{
  const struct
  {
    QStringList present;
    const char* locale;
    const char* opened;
    QString message;
  } cases[] = {
      {{QStringLiteral("DE"), QStringLiteral("EN")}, "de_DE", "DE", QString()},
      {{QStringLiteral("ZH-TW"), QStringLiteral("EN")}, "zh_TW", "ZH-TW", QString()},
      {{QStringLiteral("FR")}, "fr_CA", "FR", QString()},
      {{QStringLiteral("EN")},
       "de_DE",
       "EN",
       QStringLiteral(
           "There is no user manual available for this locale: de_DE. Showing the English version instead.")},
      // Neither there: the message alone, the desktop is asked for nothing.
      {{}, "ja_JP", nullptr, QStringLiteral("There is no user manual available for this locale: ja_JP.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const QString folder = ApplicationFolder(c.present);
    m_opened.clear();
    // A folder written with a redundant separator and a dot segment still finds its manuals.
    EXPECT_EQ(desktop::openUsersManual(folder + QStringLiteral("/./"), QLatin1String(c.locale)), c.message);
    if (!c.opened) {
      EXPECT_TRUE(m_opened.empty());
      continue;
    }
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0],
              QUrl::fromLocalFile(folder +
                                  QStringLiteral("/Documentation/Zylo_Orbanel_%1.pdf").arg(QLatin1String(c.opened))));
  }
}

TEST_F(DesktopActionsTest, TheRootObjectTakesTheOverridingLanguageOfTheSettings)
{
  Backend backend;
  const struct
  {
    bool override;
    const char* code;
    QString locale;
  } cases[] = {
      {true, "ja_JP", QStringLiteral("ja_JP")},
      {false, "ja_JP", QLocale::system().name()},
      {true, "", QLocale::system().name()},
      {true, "../../etc", QLocale::system().name()}, // not a language code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    QSettings settings;
    settings.setValue(QStringLiteral("overrideLanguage"), c.override);
    settings.setValue(QStringLiteral("overrideLanguageTsFileCode"), QLatin1String(c.code));
    m_opened.clear();
    EXPECT_EQ(backend.openUsersManual(),
              QStringLiteral("There is no user manual available for this locale: %1.").arg(c.locale));
    EXPECT_TRUE(m_opened.empty());
  }
}

TEST_F(DesktopActionsTest, TheCalibrationToolStartsWhenItIsThere)
{
  const QString folder = ApplicationFolder({});
  EXPECT_FALSE(desktop::startCalibrationTool(folder));

  const QString marker = folder + QStringLiteral("/started");
  QFile tool(folder + QStringLiteral("/VemkTool"));
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  tool.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started\"\n");
  tool.close();
  tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(desktop::startCalibrationTool(folder));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile(marker).size() > 0; }, 10000));
  QFile started(marker);
  ASSERT_TRUE(started.open(QIODevice::ReadOnly));
  EXPECT_EQ(started.readAll(), QByteArray("0\n")); // no arguments
}

TEST_F(DesktopActionsTest, VisualItemsMoveBetweenParents)
{
  Backend backend;
  QQuickWindow window;
  QQuickItem top;
  auto* middle = new QQuickItem(&top);
  auto* leaf = new QQuickItem(middle);
  QQuickItem other;

  EXPECT_TRUE(backend.isItemOrDescendant(leaf, leaf));
  EXPECT_TRUE(backend.isItemOrDescendant(leaf, &top));
  EXPECT_FALSE(backend.isItemOrDescendant(&top, leaf));
  EXPECT_FALSE(backend.isItemOrDescendant(leaf, &other));
  EXPECT_FALSE(backend.isItemOrDescendant(nullptr, &top));

  backend.reparentItem(leaf, &other);
  EXPECT_EQ(leaf->parentItem(), &other);
  EXPECT_EQ(leaf->parent(), middle); // ownership untouched
  backend.reparentItem(leaf, &window);
  EXPECT_EQ(leaf->parentItem(), window.contentItem());
  QObject plain;
  backend.reparentItem(leaf, &plain);
  EXPECT_EQ(leaf->parentItem(), window.contentItem());
  backend.reparentItem(nullptr, &top);
  leaf->setParentItem(nullptr);
}

TEST_F(DesktopActionsTest, ThePrereleaseNoticeIsAcceptedPerVersion)
{
  Backend backend;
  EXPECT_FALSE(backend.isPrerelease()); // a release build
  EXPECT_EQ(backend.prerelease(), QString());
  EXPECT_FALSE(backend.prereleaseNoticeAccepted());
  EXPECT_FALSE(backend.showPrereleaseNotice());

  QSignalSpy accepted(&backend, &Backend::prereleaseNoticeAcceptedChanged);
  QSignalSpy show(&backend, &Backend::showPrereleasedNoticeChanged);
  backend.setPrereleaseNoticeAccepted(true);
  EXPECT_TRUE(backend.prereleaseNoticeAccepted());
  EXPECT_EQ(QSettings().value(QStringLiteral("prereleaseNoticeAccepted")).toString(), QStringLiteral("2025.10.0+10"));
  backend.setPrereleaseNoticeAccepted(true);
  EXPECT_EQ(accepted.count(), 2); // every write
  EXPECT_EQ(show.count(), 2);

  // Accepted for another version only: asked again.
  QSettings().setValue(QStringLiteral("prereleaseNoticeAccepted"), QStringLiteral("2025.9.0+3"));
  EXPECT_FALSE(backend.prereleaseNoticeAccepted());
  backend.setPrereleaseNoticeAccepted(true);
  backend.setPrereleaseNoticeAccepted(false);
  EXPECT_FALSE(backend.prereleaseNoticeAccepted());
  EXPECT_EQ(QSettings().value(QStringLiteral("prereleaseNoticeAccepted")).toString(), QString());
}

} // namespace
