/*
 * Connects a repeating timer to update() at construction; being a member, the timer ends with the
 * model.
 */
#include "qorir/root/RecordMemoryLimitModel.h"

namespace qor::ir {

RecordMemoryLimitModel::RecordMemoryLimitModel(QObject* parent) : QObject(parent)
{
  m_timer.setInterval(kUpdateIntervalMs);
  m_timer.setSingleShot(false);
  connect(&m_timer, &QTimer::timeout, this, &RecordMemoryLimitModel::update);
  m_timer.start();
}

} // namespace qor::ir
