#pragma once

// The fixture of the settings tests: every test starts and ends with an
// empty settings store (the test process's own, inside its sandbox) and
// deletes what owning lists removed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

class SettingsTest : public ::testing::Test
{
protected:
  void SetUp() override { ClearStore(); }
  void TearDown() override
  {
    ClearStore();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void ClearStore()
  {
    QSettings settings;
    settings.clear();
    settings.sync();
  }

  // The whole settings file as written.
  static QString StoreText()
  {
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // The text after "name=" on the line of an entry in any section of the
  // file; a null string when there is no such line.
  static QString StoredText(const QString& name)
  {
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : StoreText().split(QLatin1Char('\n'))) {
      if (line.startsWith(prefix))
        return line.mid(prefix.size());
    }
    return {};
  }

  // Replaces the settings file by the text, as another program would.
  static void WriteStoreText(const QByteArray& text)
  {
    const QString path = QSettings().fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QSettings().sync();
  }
};
