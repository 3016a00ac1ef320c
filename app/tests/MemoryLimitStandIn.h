#pragma once

// The other edition's recording memory budget, as its root model offers it
// to the settings dialog: amounts the test sets, and a limit that is kept
// as written (this edition's model reports 0 for everything and drops the
// limit). Writing an unchanged limit says nothing, as the real one does.

#include <QObject>

class MemoryLimitStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(double totalGiB MEMBER m_total NOTIFY amountsChanged)
  Q_PROPERTY(double safetyGiB MEMBER m_safety NOTIFY amountsChanged)
  Q_PROPERTY(double inUseGiB MEMBER m_inUse NOTIFY amountsChanged)
  Q_PROPERTY(double limitGiB READ limitGiB WRITE setLimitGiB NOTIFY limitGiBChanged)
  // Every write of the limit, changed or not.
  Q_PROPERTY(int limitWrites READ limitWrites NOTIFY limitGiBWritten)

public:
  using QObject::QObject;

  double limitGiB() const { return m_limit; }
  void setLimitGiB(double limit)
  {
    ++m_writes;
    Q_EMIT limitGiBWritten();
    if (limit == m_limit)
      return;
    m_limit = limit;
    Q_EMIT limitGiBChanged();
  }
  int limitWrites() const { return m_writes; }
  void setAmounts(double total, double safety, double inUse)
  {
    m_total = total;
    m_safety = safety;
    m_inUse = inUse;
    Q_EMIT amountsChanged();
  }

Q_SIGNALS:
  void amountsChanged();
  void limitGiBChanged();
  void limitGiBWritten();

private:
  double m_total = 0;
  double m_safety = 0;
  double m_inUse = 0;
  double m_limit = 0;
  int m_writes = 0;
};
