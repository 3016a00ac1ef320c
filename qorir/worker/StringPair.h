#pragma once

// One name and its value, both texts: a row of a recording's or camera's
// source-information table. Lists of it travel from a document's worker to
// the interface thread in queued signals as "QList<StringPair>".

#include <QList>
#include <QMetaType>
#include <QString>

#include <utility>

namespace qor::ir {

struct StringPair
{
  StringPair() = default;
  StringPair(QString n, QString v) : name(std::move(n)), value(std::move(v)) {}

  QString name;
  QString value;

  bool operator==(const StringPair&) const = default;
};

// Registers StringPair and QList<StringPair> with the meta-type system under
// those names, for queued connections; any thread, any number of times.
void registerStringPairMetaTypes();

} // namespace qor::ir

Q_DECLARE_METATYPE(qor::ir::StringPair)
