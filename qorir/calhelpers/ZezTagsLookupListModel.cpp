/*
 * Sorts the definitions of a copied tag database into two full lists and keeps a filtered list
 * beside each. Items are made once and the filtered lists hold the same objects, so a new filter
 * text creates no items. Look-ups return positions in the full lists, not in the filtered ones.
 */
#include "qorir/calhelpers/ZezTagsLookupListModel.h"

#include "qorir/calhelpers/ZezTagLookupModel.h"

#include <QJSEngine>

namespace qor::ir {

namespace {

// A filtered list, refilled in one insertion per keystroke.
class CFilteredList final : public ObjectListModel
{
public:
  // The full lists are made with true and delete their items; this one shares those items and must
  // not.
  CFilteredList() : ObjectListModel(false, nullptr) {}
  using ObjectListModel::insertItems;
};

template <class TList, class... Args>
ObjectListModel* NewList(Args... args)
{
  auto* list = new TList(args...);
  // The list has no parent, so the QML engine is told to leave its deletion to the destructor.
  QJSEngine::setObjectOwnership(list, QJSEngine::CppOwnership);
  return list;
}

int IndexOfName(const ObjectListModel& list, const QString& name)
{
  const QList<QObject*>& items = list.items();
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (static_cast<const ZezTagLookupModel*>(items[i])->name() == name)
      return static_cast<int>(i);
  }
  return -1;
}

} // namespace

ZezTagsLookupListModel::ZezTagsLookupListModel(QObject* parent)
    : ZezTagsLookupListModel(*CTagDatabase::GetInstance(), parent)
{
}

ZezTagsLookupListModel::ZezTagsLookupListModel(const CTagDatabase& database, QObject* parent)
    : QObject(parent),
      m_database(database),
      m_allPresets(NewList<ObjectListModel>(true, nullptr)),
      m_specPreset(NewList<ObjectListModel>(true, nullptr)),
      m_allFiltered(NewList<CFilteredList>()),
      m_specFiltered(NewList<CFilteredList>())
{
  build();
}

ZezTagsLookupListModel::~ZezTagsLookupListModel()
{
  // The filtered lists let go first; the full lists delete their items
  // (deferred) when they go.
  delete m_allFiltered;
  delete m_specFiltered;
  delete m_allPresets;
  delete m_specPreset;
}

void ZezTagsLookupListModel::build()
{
  for (const STagEntry& entry : m_database.GetEntries()) {
    // Other parameters do not count here: "Offset%Index%" goes to the all-presets list.
    auto* item = new ZezTagLookupModel(entry, this);
    (item->hasSubFrameParam() ? m_specPreset : m_allPresets)->append(item);
  }
  rebuildFiltered();
}

void ZezTagsLookupListModel::setFilterText(const QString& text)
{
  if (text == m_filterText)
    return;
  m_filterText = text;
  rebuildFiltered();
  // Emitted last, so that listeners find the lists already refilled.
  Q_EMIT filterChanged();
}

void ZezTagsLookupListModel::rebuildFiltered()
{
  const QString needle = m_filterText.toLower();
  // Descriptions are searched from three characters on: "ga" matches just the start of names,
  // "gai" also a description such as "Detector gain".
  const bool byDescription = needle.size() > 2;
  const auto refill = [&](const ObjectListModel& full, ObjectListModel& filtered) {
    QList<QObject*> kept;
    for (QObject* object : full.items()) {
      const auto* item = static_cast<const ZezTagLookupModel*>(object);
      if (needle.isEmpty() || item->name().toLower().startsWith(needle) ||
          (byDescription && item->description().toLower().contains(needle)))
        kept.append(object);
    }
    // The items have to outlive this step, as the full list and kept still point to them.
    filtered.detachAll();
    static_cast<CFilteredList&>(filtered).insertItems(0, kept);
  };
  refill(*m_allPresets, *m_allFiltered);
  refill(*m_specPreset, *m_specFiltered);
}

int ZezTagsLookupListModel::findIndexByName(const QString& name, bool useAllPresetsTagList) const
{
  return IndexOfName(useAllPresetsTagList ? *m_allPresets : *m_specPreset, name);
}

bool ZezTagsLookupListModel::exists(const QString& name, bool useAllPresetsTagList) const
{
  return findIndexByName(name, useAllPresetsTagList) >= 0;
}

int ZezTagsLookupListModel::findTagIndexInBifurcatedList(const QString& bakedInTag, bool allPresets) const
{
  int32_t index = -1;
  if (!m_database.FindEntry(bakedInTag.toStdString(), index))
    return -1;
  // The database index counts the definitions of both lists, so the name is looked up again in the
  // chosen one. With a definition "Gain%Sub-Frame%", "Gain3" is found in the per-preset list and
  // gives -1 for the all-presets one.
  return findIndexByName(QString::fromStdString(m_database.GetEntry(index).Name), allPresets);
}

QStringList ZezTagsLookupListModel::getParamValuesInTag(const QString& bakedInTag) const
{
  const std::string name = bakedInTag.toStdString();
  int32_t index = -1;
  if (!m_database.FindEntry(name, index))
    return {};
  std::vector<int32_t> values;
  // Needs the index that FindEntry() has set; for that same definition "Gain3" gives the single
  // text "3".
  m_database.GetParamValues(name, index, values);
  QStringList texts;
  for (int32_t value : values)
    texts.append(QString::number(value));
  return texts;
}

} // namespace qor::ir
