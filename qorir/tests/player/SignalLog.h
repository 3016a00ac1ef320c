#pragma once

// Records every signal of an object in the order emitted, so a case compares
// one list. Plain signals are recorded by name; the row signals of a list
// model with their rows ("rowsRemoved 2-2", "dataChanged 1-1",
// "rowsInserted 3-4"). The object's own "destroyed" and the models' "about
// to" signals are left out.

#include <QAbstractItemModel>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace qor::ir::test {

// A receiver whose one slot appends the name to the log (SignalLog.cpp).
std::unique_ptr<QObject> MakeSignalProbe(QStringList* log, const QString& name);
// The probe's slot.
QMetaMethod SignalProbeSlot();

class SignalLog
{
public:
  explicit SignalLog(QObject* object)
  {
    const QMetaObject* meta = object->metaObject();
    const int ownSignalsFrom = qobject_cast<QAbstractItemModel*>(object) != nullptr
                                   ? QAbstractItemModel::staticMetaObject.methodCount()
                                   : QObject::staticMetaObject.methodCount();
    const QMetaMethod hit = SignalProbeSlot();
    for (int i = ownSignalsFrom; i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() != QMetaMethod::Signal)
        continue;
      auto probe = MakeSignalProbe(&m_entries, QString::fromLatin1(method.name()));
      QObject::connect(object, method, probe.get(), hit);
      m_probes.push_back(std::move(probe));
    }
    if (auto* model = qobject_cast<QAbstractItemModel*>(object)) {
      const auto rows = [this](const char* name) {
        return [this, name](const QModelIndex&, int first, int last) {
          m_entries.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(name)).arg(first).arg(last));
        };
      };
      QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context, rows("rowsInserted"));
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context, rows("rowsRemoved"));
      QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                       [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                         m_entries.append(QStringLiteral("dataChanged %1-%2%3")
                                              .arg(from.row())
                                              .arg(to.row())
                                              .arg(roles.isEmpty() ? QString() : QStringLiteral(" roles")));
                       });
      QObject::connect(model, &QAbstractItemModel::modelReset, &m_context,
                       [this] { m_entries.append(QStringLiteral("modelReset")); });
    }
  }

  const QStringList& entries() const { return m_entries; }
  QStringList take()
  {
    QStringList entries;
    entries.swap(m_entries);
    return entries;
  }

private:
  QStringList m_entries;
  QObject m_context;
  std::vector<std::unique_ptr<QObject>> m_probes;
};

} // namespace qor::ir::test
