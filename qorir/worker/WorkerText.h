#pragma once

// The worker's user-visible texts, translated under one context.

#include <QCoreApplication>
#include <QString>

inline QString WorkerText(const char* text)
{
  return QCoreApplication::translate("DocumentModelWorker", text);
}
