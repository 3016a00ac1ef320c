#pragma once

// A flat list of name and value texts for the views (a document's source
// information), with look-ups by name and index. Names need not be unique:
// every look-up takes the first pair of exactly that name (case-sensitive).
//
// The owner replaces the whole list with setPairs, which changes only what
// differs: surplus rows removed at the end, changed rows announced one by
// one, new rows inserted at the end; updated follows every replacement.

#include "qorir/worker/StringPair.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

struct SRowListChanges;

class NameValuePairListModel : public QAbstractListModel
{
  Q_OBJECT
  QML_ELEMENT

public:
  enum EROLE_NAMES
  {
    ROLE_NAME = Qt::UserRole + 1, // 257
    ROLE_VALUE,                   // 258
  };
  Q_ENUM(EROLE_NAMES)

  explicit NameValuePairListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // ROLE_NAME gives the name; ROLE_VALUE and the tool-tip role the value;
  // anything else, or a row outside the list, an invalid value.
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Empty texts and -1 for a missing name or an index outside the list.
  Q_INVOKABLE QString valueByName(const QString& name) const;
  Q_INVOKABLE QString valueAt(int index) const;
  Q_INVOKABLE QString nameAt(int index) const;
  Q_INVOKABLE int indexOf(const QString& name) const;

  const QList<StringPair>& pairs() const { return m_pairs; }
  // Replaces the list by minimal row operations, then emits updated.
  void setPairs(const QList<StringPair>& pairs);

Q_SIGNALS:
  void updated();

private:
  template <class M, class R, class K>
  friend SRowListChanges ReplaceRows(M&, QList<R>&, const QList<R>&, K);

  QList<StringPair> m_pairs;
};

} // namespace qor::ir
