#pragma once

// One tag list of a user calibration as a list model: the calibration's own
// (valid for every preset) or one page's. The list belongs to the
// calibration object; the model refers to it and edits it in place, marking
// the calibration dirty (and, when a tag is added, present). Names are
// compared byte for byte; nothing keeps them unique. Names and values stay
// on one line of a keyword header when the tags are exported, so texts with
// a line break or a NUL, and names with a blank, are refused.

#include "core/calibration/VemkFile.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class UserCalibrationModel;

class UserCalibrationTagListModel : public QAbstractListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(int size READ size NOTIFY sizeChanged)

public:
  enum EROLE_NAMES
  {
    ROLE_NAME = Qt::UserRole + 1,
    ROLE_VALUE,
  };
  Q_ENUM(EROLE_NAMES)

  // The list and the parent: the calibration model, or a page model whose
  // calibration model is its parent.
  UserCalibrationTagListModel(CVemkFile::TagList* tags, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QHash<int, QByteArray> roleNames() const override;

  int size() const { return static_cast<int>(m_tags->size()); }

  Q_INVOKABLE QString valueByName(const QString& name) const;
  Q_INVOKABLE QString valueAt(int index) const;
  Q_INVOKABLE QString nameAt(int index) const;
  Q_INVOKABLE int indexOf(const QString& name) const;
  Q_INVOKABLE bool setValueAt(int index, const QString& value);
  Q_INVOKABLE bool setNameAt(int index, const QString& name);
  Q_INVOKABLE bool setValueByName(const QString& name, const QString& value);
  // The index of the new tag; -1 for a refused text.
  Q_INVOKABLE int add(const QString& name, const QString& value);
  Q_INVOKABLE int addOrReplace(const QString& name, const QString& value);
  Q_INVOKABLE bool rename(const QString& origName, const QString& newName);
  Q_INVOKABLE bool removeAt(int index);
  Q_INVOKABLE bool removeByName(const QString& name);
  Q_INVOKABLE void removeAll();

  // The list was replaced under the model (a load or a revert).
  void reset();

  // A name or value that survives a keyword header line.
  static bool isSoundName(const QString& name);
  static bool isSoundValue(const QString& value);

Q_SIGNALS:
  void sizeChanged();

private:
  UserCalibrationModel* cal() const;
  void markDirty() const;
  void markPresent() const;
  void append(const QString& name, const QString& value);

  CVemkFile::TagList* m_tags;
};

} // namespace qor::ir
