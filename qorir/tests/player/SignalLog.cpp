/*
 * Turns each signal into a log entry through a moc-built slot, since connecting by QMetaMethod
 * cannot take a lambda.
 */
#include "qorir/tests/player/SignalLog.h"

namespace qor::ir::test {

namespace {

class SignalProbe : public QObject
{
  Q_OBJECT

public:
  SignalProbe(QStringList* log, const QString& name) : m_log(log), m_name(name) {}

public Q_SLOTS:
  void hit() { m_log->append(m_name); }

private:
  // Borrowed, so the list must outlive every emission that reaches the probe.
  QStringList* m_log;
  QString m_name;
};

} // namespace

std::unique_ptr<QObject> MakeSignalProbe(QStringList* log, const QString& name)
{
  return std::make_unique<SignalProbe>(log, name);
}

QMetaMethod SignalProbeSlot()
{
  // Looked up by text: if hit is renamed, the index is -1 and connecting fails only at run time.
  return SignalProbe::staticMetaObject.method(SignalProbe::staticMetaObject.indexOfSlot("hit()"));
}

} // namespace qor::ir::test

#include "SignalLog.moc"
