#include "app/shell/LogMessageHandler.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

QStringList g_passedOn;

void RecordPassedOn(QtMsgType, const QMessageLogContext&, const QString& message)
{
  g_passedOn += message;
}

TEST(LogMessageHandlerTest, EveryMessageButDebugReachesTheLogAndAllGoOn)
{
  // The test process sets no log file: the log keeps its lines in memory.
  ASSERT_TRUE(qor::CLog::GetInstance().GetLogFilePath().empty());
  const QtMessageHandler original = qInstallMessageHandler(RecordPassedOn);
  installLogMessageHandler();
  g_passedOn.clear();

  qDebug("routing-debug");
  qInfo("routing-info");
  qWarning("routing-warning");
  qCritical("routing-critical");

  qInstallMessageHandler(original);
  const std::string log = qor::CLog::GetInstance().GetMemoryText();
  EXPECT_EQ(log.find("routing-debug"), std::string::npos);
  // Only the text, on a line of its own.
  for (const char* line : {"]: routing-info\r\n", "]: routing-warning\r\n", "]: routing-critical\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(g_passedOn, (QStringList{QStringLiteral("routing-debug"), QStringLiteral("routing-info"),
                                     QStringLiteral("routing-warning"), QStringLiteral("routing-critical")}));
}

} // namespace
