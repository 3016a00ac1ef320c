#pragma once

// The information rows of the frame a document shows: one row per field of
// the frame-information records of the frame (name, value, type and unit
// texts), with the frame number, time stamp and preset of that frame. The
// document hands every report of its worker to update; a filter hands its
// selection to its own output model the same way.
//
// An update keeps the rows in place wherever it can, so that the views keep
// their delegates when only values change (RowListReplace.h): rows of one
// place that came or went (a field switched in a filter) are one insertion
// or removal there, other surplus rows go in one removal, changed rows are
// announced one by one, other new rows come in one insertion; then updated,
// then namesChanged when rows came or went or a row's name changed. Name look-ups are exact (case-sensitive) and take
// the first row of that name.
//
// The views are handed the first kMaxFrameInfoRows fields as rows (a header
// can carry thousands, and each shown field is a table cell); the model
// keeps every field of the frame besides (`fields`), which the look-ups by
// name and index read: the functions evaluate, and the function editor
// lists, every field the recording's frames carry. A name past the rows
// that changes is announced by namesChanged as well.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#ifndef Q_MOC_RUN
#include "qorir/worker/WorkerTypes.h"
#endif

struct FrameInfoItem;

namespace qor::ir {

struct SRowListChanges;

class FrameInfoModel : public QAbstractListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(quint64 frameNumber READ frameNumber NOTIFY updated)
  Q_PROPERTY(quint64 timestamp READ timestamp NOTIFY updated)
  Q_PROPERTY(uchar preset READ preset NOTIFY updated)

public:
  enum EROLE_NAMES
  {
    ROLE_NAME = Qt::UserRole + 1, // 257
    ROLE_VALUE,                   // 258
  };
  Q_ENUM(EROLE_NAMES)
  // The type and unit texts have roles without enumerators of their own.
  static constexpr int kRoleType = Qt::UserRole + 3; // 259
  static constexpr int kRoleUnit = Qt::UserRole + 4; // 260

  explicit FrameInfoModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The row's texts by role (the tool-tip role gives the value); anything
  // else, or a row outside the list, an invalid value.
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  quint64 frameNumber() const { return m_frameNumber; }
  // 100-nanosecond ticks since 1601 (all bits set when the time did not
  // convert).
  quint64 timestamp() const { return m_timestamp; }
  uchar preset() const { return m_preset; }

  // Over every field; "" and -1 for a missing name or an index outside
  // the fields.
  Q_INVOKABLE QString valueByName(const QString& name) const;
  Q_INVOKABLE QString valueAt(int index) const;
  Q_INVOKABLE QString nameAt(int index) const;
  Q_INVOKABLE QString typeAt(int index) const;
  Q_INVOKABLE QString unitAt(int index) const;
  Q_INVOKABLE int indexOf(const QString& name) const;

  // The rows the views are handed: the first kMaxFrameInfoRows fields.
  const QList<FrameInfoItem>& items() const { return m_items; }
  // Every field of the frame, the rows first.
  const QList<FrameInfoItem>& fields() const { return m_moreFields.isEmpty() ? m_items : m_moreFields; }
  // Replaces the fields, the rows and the three frame values (rules above).
  // For native code only: the document and the filters.
  void update(const QList<FrameInfoItem>& items, quint64 frameNumber, quint64 timestamp, uchar preset);

Q_SIGNALS:
  void updated();
  void namesChanged();

private:
  template <class M, class R, class K>
  friend SRowListChanges ReplaceRows(M&, QList<R>&, const QList<R>&, K);

  QList<FrameInfoItem> m_items;
  // Every field, when there are more than the rows; else empty.
  QList<FrameInfoItem> m_moreFields;
  quint64 m_frameNumber = 0;
  quint64 m_timestamp = 0;
  uchar m_preset = 0;
};

} // namespace qor::ir
