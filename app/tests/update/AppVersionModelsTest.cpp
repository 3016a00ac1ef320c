// Version numbers (texts and ordering) and version entries.

#include "app/update/AppVersionInfoModel.h"
#include "app/update/AppVersionNumberModel.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QSignalSpy>

#include <memory>

namespace {

TEST(AppVersionNumberModelTest, TheVersionTextShowsTheYearWhenThereIsOne)
{
  const struct
  {
    int year, month, major, minor, patch;
    const char* text;
  } cases[] = {
      {0, 0, 7, 2, 5, "7.2.5"},
      {2025, 0, 7, 2, 5, "2025.02.5"},
      {2025, 10, 2025, 10, 0, "2025.10.0"},
      {2025, 3, 2025, 3, 12, "2025.03.12"},
      {2025, 1, 2025, 123, 0, "2025.123.0"},
      {-1, 0, 1, 0, 0, "1.0.0"},
  };
  for (const auto& c : cases) {
    const AppVersionNumberModel number(c.year, c.month, c.major, c.minor, c.patch, 1, nullptr);
    EXPECT_EQ(number.versionText(), QLatin1String(c.text));
  }
  EXPECT_EQ(AppVersionNumberModel(2025, 10, 2025, 10, 0, 10, nullptr).buildText(), QStringLiteral("Build 10"));
  const AppVersionNumberModel zero;
  EXPECT_EQ(zero.versionText(), QStringLiteral("0.0.0"));
  EXPECT_EQ(zero.parent(), nullptr);
}

TEST(AppVersionNumberModelTest, ComparisonOrdersByMajorMinorPatchAndBuild)
{
  const struct
  {
    int first[6];
    int second[6];
    int result;
  } cases[] = {
      {{2025, 10, 2025, 10, 0, 10}, {2025, 10, 2025, 10, 0, 10}, 0},
      {{2026, 1, 2025, 10, 0, 10}, {2025, 10, 2025, 10, 0, 10}, 0}, // year and month take no part
      {{0, 0, 1, 2, 3, 12}, {0, 0, 1, 2, 3, 9}, 1},
      {{0, 0, 1, 2, 3, 9}, {0, 0, 1, 2, 3, 12}, -1},
      {{0, 0, 2, 0, 0, 0}, {0, 0, 1, 9, 9, 9}, 1},
      {{0, 0, 1, 2, 0, 0}, {0, 0, 1, 3, 0, 0}, -1},
      {{0, 0, 1, 2, 4, 0}, {0, 0, 1, 2, 3, 99}, 1},
  };
  for (const auto& c : cases) {
    const auto make = [](const int(&n)[6]) {
      return std::make_unique<AppVersionNumberModel>(n[0], n[1], n[2], n[3], n[4], n[5], nullptr);
    };
    auto first = make(c.first);
    auto second = make(c.second);
    EXPECT_EQ(first->compareTo(second.get()), c.result)
        << first->versionText().toStdString() << " vs " << second->versionText().toStdString();
  }
  EXPECT_EQ(AppVersionNumberModel().compareTo(nullptr), 0);
}

TEST(AppVersionNumberModelTest, SettersSignalOnlyChanges)
{
  AppVersionNumberModel number(2025, 10, 2025, 10, 0, 10, nullptr);
  QSignalSpy minor(&number, &AppVersionNumberModel::minorNumChanged);
  QSignalSpy text(&number, &AppVersionNumberModel::versionTextChanged);
  QSignalSpy build(&number, &AppVersionNumberModel::buildNumChanged);
  number.setMinorNum(10);
  EXPECT_EQ(minor.count(), 0);
  number.setMinorNum(11);
  EXPECT_EQ(minor.count(), 1);
  EXPECT_EQ(text.count(), 1);
  number.setBuildNum(11);
  EXPECT_EQ(build.count(), 1);
  EXPECT_EQ(text.count(), 1);
  number.setYearNum(0);
  EXPECT_EQ(text.count(), 2);
  EXPECT_EQ(number.versionText(), QStringLiteral("2025.11.0"));
}

TEST(AppVersionInfoModelTest, DatesTextsAndAddresses)
{
  AppVersionInfoModel entry;
  EXPECT_EQ(entry.publishDateString(), QString());
  EXPECT_NE(entry.versionNumberModel(), nullptr);
  EXPECT_TRUE(entry.playerHasBothInstallAndExeOptions());

  QSignalSpy date(&entry, &AppVersionInfoModel::publishDateChanged);
  entry.setPublishDate(QDate(2025, 10, 7));
  entry.setPublishDate(QDate(2025, 10, 7));
  EXPECT_EQ(date.count(), 2); // every write
  EXPECT_EQ(entry.publishDateString(), QLocale().toString(QDate(2025, 10, 7), QLocale::ShortFormat));

  QSignalSpy features(&entry, &AppVersionInfoModel::featureStringListChanged);
  entry.addFeature(QStringLiteral("Faster"));
  entry.addFeature(QStringLiteral("Smaller"));
  entry.addBugFix(QStringLiteral("No crash"));
  EXPECT_EQ(features.count(), 2);
  EXPECT_EQ(entry.featureStringList(), (QStringList{QStringLiteral("Faster"), QStringLiteral("Smaller")}));
  EXPECT_EQ(entry.bugFixStringList(), QStringList{QStringLiteral("No crash")});

  entry.setFileUrls(QUrl(QStringLiteral("https://dl.example/full setup.exe")),
                    QUrl(QStringLiteral("https://dl.example/player/Orbanel Spieler.exe")),
                    QUrl(QString::fromUtf8("https://dl.example/player/Orbanel Spieler \xc3\xbc.msi")));
  entry.copyCurrentOSFileUrlToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://dl.example/full%20setup.exe"));
  entry.copyCurrentOSPlayerFileUrlToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://dl.example/player/Orbanel%20Spieler.exe"));
  entry.copyCurrentOSPlayerInstallerFileUrlToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("https://dl.example/player/Orbanel%20Spieler%20%C3%BC.msi"));
}

} // namespace
