#pragma once

// Every tag definition of the tag database, as ZezTagLookupModel objects,
// split into the per-preset definitions (a "Sub-Frame" parameter) and those
// of all presets, each with a filtered copy for the add-tag dialog; and the
// look-ups of plain and baked-in tag names (a baked-in name has numbers in
// place of its definition's parameters).
//
// The database is copied once, at construction; definitions added later are
// not seen. The four lists have no parent and are under native ownership;
// they are reached only as properties and deleted with this model.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include "core/markup/TagDatabase.h"
#endif

namespace qor::ir {

class ZezTagsLookupListModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* allPresetsTagDefListModel READ allPresetsTagDefListModel CONSTANT)
  Q_PROPERTY(ObjectListModel* specPresetTagDefListModel READ specPresetTagDefListModel CONSTANT)
  Q_PROPERTY(ObjectListModel* allFilteredListModel READ allFilteredListModel CONSTANT)
  Q_PROPERTY(ObjectListModel* specFilteredListModel READ specFilteredListModel CONSTANT)
  Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterChanged)

public:
  // Copies the process-wide tag database.
  explicit ZezTagsLookupListModel(QObject* parent = nullptr);
  // Copies the given database (for tools and tests).
  ZezTagsLookupListModel(const CTagDatabase& database, QObject* parent = nullptr);
  ~ZezTagsLookupListModel() override;

  ObjectListModel* allPresetsTagDefListModel() const { return m_allPresets; }
  ObjectListModel* specPresetTagDefListModel() const { return m_specPreset; }
  ObjectListModel* allFilteredListModel() const { return m_allFiltered; }
  ObjectListModel* specFilteredListModel() const { return m_specFiltered; }

  QString filterText() const { return m_filterText; }
  // Rebuilds the filtered lists and emits filterChanged when the text differs.
  void setFilterText(const QString& text);

  // Index in the all-presets (true) or per-preset (false) list of the first
  // definition named exactly so; -1 for none.
  Q_INVOKABLE int findIndexByName(const QString& name, bool useAllPresetsTagList) const;
  Q_INVOKABLE bool exists(const QString& name, bool useAllPresetsTagList) const;
  // Index, in the chosen full list, of the definition the baked-in name was
  // made from (names compared without regard to case); -1 for none.
  Q_INVOKABLE int findTagIndexInBifurcatedList(const QString& bakedInTag, bool allPresets) const;
  // The parameter values of the baked-in name as decimal texts, in parameter
  // order; empty when no definition matches.
  Q_INVOKABLE QStringList getParamValuesInTag(const QString& bakedInTag) const;

Q_SIGNALS:
  void filterChanged();

private:
  void build();
  void rebuildFiltered();

  CTagDatabase m_database;
  ObjectListModel* m_allPresets;
  ObjectListModel* m_specPreset;
  ObjectListModel* m_allFiltered;
  ObjectListModel* m_specFiltered;
  QString m_filterText;
};

} // namespace qor::ir
