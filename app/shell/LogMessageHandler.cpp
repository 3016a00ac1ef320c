/*
 * Hands Qt's messages to the process log and then down a chain of handlers, with a flag per thread
 * that stops the log from re-entering itself.
 */
#include "app/shell/LogMessageHandler.h"

#include "core/base/Log.h"

#include <QByteArray>
#include <QString>

namespace {

QtMessageHandler g_previousHandler = nullptr;
thread_local bool t_logging = false;

} // namespace

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (type != QtDebugMsg && !t_logging) {
    t_logging = true;
    const QByteArray text = message.toUtf8();
    qor::CLog& log = qor::CLog::GetInstance();
    // The view borrows the bytes of text, so text has to live until WriteLine returns.
    log.WriteLine(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), 1);
    if (type == QtCriticalMsg || type == QtFatalMsg)
      log.Flush();
    t_logging = false;
  }
  if (g_previousHandler)
    g_previousHandler(type, context, message);
}

void installLogMessageHandler()
{
  // Meant to run once: a second call would get logMessageHandler back as the previous handler,
  // which would then call itself without end.
  g_previousHandler = qInstallMessageHandler(logMessageHandler);
}
