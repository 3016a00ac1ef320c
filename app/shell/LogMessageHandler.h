#pragma once

// Routing of Qt's messages into the process log.
//
// Every message but debug messages becomes one log line holding only its
// text; critical and fatal lines are flushed at once (a fatal message ends
// the process right after). Then every message, debug included, goes on to
// the handler installed before. A message raised while the log is writing on
// the same thread is passed on without logging, so the log cannot wait on
// itself.

#include <QtGlobal>

class QMessageLogContext;
class QString;

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Installs logMessageHandler and keeps the handler it replaces.
void installLogMessageHandler();
