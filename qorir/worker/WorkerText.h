#pragma once

// The worker's user-visible texts, translated under one context:
// SWorkerText::tr("...").

#include <QCoreApplication>
#include <QString>

struct SWorkerText
{
  Q_DECLARE_TR_FUNCTIONS(DocumentModelWorker)
};
