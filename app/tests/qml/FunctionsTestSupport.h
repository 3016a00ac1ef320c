#pragma once

// What the tests of the measurement functions module need beyond
// TestSupport: function rows that hold recording conditions. This edition's
// function view model never holds one (no camera uses a function), so the
// tests use a view model of their own that answers the two condition flags
// as set and fills its condition list with conditions of a given camera
// identity.

#include "qorir/functions/FunctionConditionModelToo.h"
#include "qorir/functions/FunctionViewModel.h"

#include <QObject>
#include <QVariantList>

namespace qor::ir {
class CorvixModel;
}

// A recording condition whose camera identity is the test's.
class NamedCondition : public qor::ir::FunctionConditionModelToo
{
  Q_OBJECT
  Q_PROPERTY(QString cameraIdentity READ namedIdentity CONSTANT)

public:
  NamedCondition(const QString& identity, bool start, bool stop, bool inverted, QObject* parent = nullptr)
    : FunctionConditionModelToo(nullptr, start, stop, inverted, parent), m_identity(identity)
  {
  }
  QString namedIdentity() const { return m_identity; }

private:
  const QString m_identity;
};

// A function view model whose condition flags are the test's.
class ConditionedFunctionViewModel : public qor::ir::FunctionViewModel
{
  Q_OBJECT
  Q_PROPERTY(bool usedAsStartCondition READ startFlag NOTIFY startFlagChanged)
  Q_PROPERTY(bool usedAsStopCondition READ stopFlag NOTIFY stopFlagChanged)

public:
  using FunctionViewModel::FunctionViewModel;

  bool startFlag() const { return m_start; }
  bool stopFlag() const { return m_stop; }
  Q_INVOKABLE void setFlags(bool start, bool stop);

Q_SIGNALS:
  void startFlagChanged();
  void stopFlagChanged();

private:
  bool m_start = false;
  bool m_stop = false;
};

class FunctionsTestSupport : public QObject
{
  Q_OBJECT

public:
  // A function of the root model (null when it cannot be made) shown by a
  // row whose view model holds the conditions: each a map of "identity"
  // (text), "start", "stop" and "inverted" (bools). The row is appended to
  // the root model's function-view list, which owns it.
  Q_INVOKABLE QObject* addConditionedFunction(qor::ir::CorvixModel* root, const QString& name,
                                              const QString& expression, bool start, bool stop,
                                              const QVariantList& conditions);
};
