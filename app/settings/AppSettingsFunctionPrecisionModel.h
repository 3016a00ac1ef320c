#pragma once

// How results of measurement functions are written, per standard unit: as an
// integer, in fixed point or in exponential form, with a number of digits
// after the point. One entry per standard unit but "Error", in unit order, so
// that the entry at index n belongs to unit n. Defaults follow the unit's
// number format; edits stay pending until saved (the settings model's
// commit) or read again (its revert). The store keeps only values that
// differ from the defaults, in the group "functionPrecision".

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class FunctionResultPrecisionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString translatedName READ translatedName CONSTANT)
  Q_PROPERTY(
      ResultRepresentation representation READ representation WRITE setRepresentation NOTIFY representationChanged)
  Q_PROPERTY(uint precision READ precision WRITE setPrecision NOTIFY precisionChanged)
  Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
  Q_PROPERTY(bool oddRowHighlight READ oddRowHighlight NOTIFY oddRowHighlightChanged)

public:
  enum ResultRepresentation
  {
    RR_INTEGER = 0,
    RR_FIXED_POINT = 1,
    RR_EXPONENTIAL = 2,
  };
  Q_ENUM(ResultRepresentation)

  struct SValues
  {
    ResultRepresentation representation;
    uint precision;
  };

  FunctionResultPrecisionModel(int unitId, const QString& key, const QString& name, const QString& translatedName,
                               SValues current, SValues defaults, bool oddRowHighlight, QObject* parent = nullptr);

  int unitId() const { return m_unitId; }
  QString key() const { return m_key; }
  QString name() const { return m_name; }
  QString translatedName() const { return m_translatedName; }
  SValues defaults() const { return m_defaults; }

  // Both writes store and signal a change only; no clamping, no store access.
  ResultRepresentation representation() const { return m_representation; }
  void setRepresentation(ResultRepresentation value);
  uint precision() const { return m_precision; }
  void setPrecision(uint value);
  bool visible() const { return m_visible; }
  void setVisible(bool value);
  bool oddRowHighlight() const { return m_oddRowHighlight; }
  void setOddRowHighlight(bool value);

Q_SIGNALS:
  void representationChanged();
  void precisionChanged();
  void visibleChanged();
  void oddRowHighlightChanged();

private:
  const int m_unitId;
  const QString m_key;
  const QString m_name;
  const QString m_translatedName;
  ResultRepresentation m_representation;
  const SValues m_defaults;
  uint m_precision;
  bool m_visible = true;
  bool m_oddRowHighlight;
};

class AppSettingsFunctionPrecisionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ObjectListModel* precisionListModel READ precisionListModel CONSTANT)
  Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
  Q_PROPERTY(bool filterHasResults READ filterHasResults NOTIFY filterHasResultsChanged)
  Q_PROPERTY(QStringList resultRepresentationStrings READ resultRepresentationStrings CONSTANT)

public:
  // Stored values above these are read as these.
  static constexpr uint kMaxStoredPrecision = 16;
  static constexpr uint kMaxStoredRepresentation = FunctionResultPrecisionModel::RR_EXPONENTIAL;

  explicit AppSettingsFunctionPrecisionModel(QObject* parent = nullptr);

  ObjectListModel* precisionListModel() { return &m_list; }
  // The entry of a unit code; null when there is none.
  FunctionResultPrecisionModel* entry(int unitId) const;
  // The settings keys of a unit key.
  static QString representationKey(const QString& unitKey);
  static QString precisionKey(const QString& unitKey);
  // The defaults a unit's number format gives.
  static FunctionResultPrecisionModel::SValues defaultsForNumberFormat(const char* numberFormat);

  QString filter() const { return m_filter; }
  void setFilter(const QString& filter);
  bool filterHasResults() const { return m_filterHasResults; }
  QStringList resultRepresentationStrings() const;

  // Rebuilds the list from the unit table and the store.
  void populate();
  // Reads every entry's two values from the store again.
  void reload();
  // Writes what differs from the defaults and removes the rest.
  Q_INVOKABLE void save();
  // Removes both keys of every entry; the entries keep their values.
  void removeFromSettings();
  // Empties the filter (signalled even when it was empty) and shows every entry.
  Q_INVOKABLE void clearFilter();

Q_SIGNALS:
  void filterChanged();
  void filterHasResultsChanged();

private:
  void setFilterHasResults(bool value);

  ObjectListModel m_list{true};
  QString m_filter;
  bool m_filterHasResults = true;
};
