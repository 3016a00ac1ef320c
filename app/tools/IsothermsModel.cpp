/*
 * Keeps three views of the document's isotherm ROIs in step: the name list with its selection, the
 * limits as scale positions, and the button columns. The selection is an index into the names and
 * is resolved to an ROI by name on each use. Changes of the ROI list rebuild names and columns;
 * changes of the selected ROI or of the scale arrive as selectedIsothermTypeChanged, which also
 * recalculates the columns. Selection and active ROI follow each other, and the path back from the
 * active ROI does not set it again, which ends the loop.
 */
#include "app/tools/IsothermsModel.h"

#include "app/tools/IsothermButtonLayout.h"
#include "app/tools/LibraryToolDocument.h"

#include <QQmlEngine>

#include <cmath>
#include <vector>

namespace {

// NaN differs from everything, itself included, so setting NaN over NaN still stores and signals.
bool differs(double a, double b)
{
  return std::isnan(a) || std::isnan(b) || a != b;
}

} // namespace

IsothermsModel::IsothermsModel(ToolDocument* document, QObject* parent)
    : QObject(parent), m_document(document),
      m_typeNames{tr("Above Minimum"), tr("Below Maximum"), tr("Interval"), tr("Inverted Interval")}
{
  // The columns model is a member of this object, so the QML engine must never take it over and
  // delete it.
  QQmlEngine::setObjectOwnership(&m_columns, QQmlEngine::CppOwnership);
  recalcColorBarIsoButtonColumns();
  ToolRoiList* rois = roiList();
  if (rois)
    connect(rois, &ToolRoiList::roisChanged, this, &IsothermsModel::recalcColorBarIsoButtonColumns);
  connect(this, &IsothermsModel::selectedIsothermTypeChanged, this, &IsothermsModel::recalcColorBarIsoButtonColumns);
  rebuildIsothermStringList();
  if (rois)
    connect(rois, &ToolRoiList::roisChanged, this, &IsothermsModel::rebuildIsothermStringList);
  if (document && document->isFile() && document->filePlayer())
    connect(document->filePlayer(), &ToolFilePlayer::openedChanged, this,
            &IsothermsModel::recalcColorBarIsoButtonColumns);
  // Needs the names from the rebuild above, as it finds the active ROI by its name; if that is an
  // isotherm, it replaces the default selection of the first entry.
  autoSelectIsothermFromDocumentActiveRoi();
  if (rois)
    connect(rois, &ToolRoiList::activeRoiChanged, this, &IsothermsModel::autoSelectIsothermFromDocumentActiveRoi);
  // One signal serves both needs: it announces the bound indexes and, through the connection made
  // above, lays out the buttons for the new scale.
  if (ToolImageEnhancement* scale = enhancement())
    connect(scale, &ToolImageEnhancement::scaleChanged, this, &IsothermsModel::selectedIsothermTypeChanged);
  m_globalRoiModel = new GlobalRoiModel(nullptr, nullptr, this);
  m_globalRoiModel->setRoiPaletteSource(rois);
}

ToolRoiList* IsothermsModel::roiList() const
{
  return m_document ? m_document->roiList() : nullptr;
}

ToolImageEnhancement* IsothermsModel::enhancement() const
{
  return m_document ? m_document->imageEnhancement() : nullptr;
}

unsigned int IsothermsModel::scaleIndex(double value) const
{
  ToolImageEnhancement* scale = enhancement();
  return scale ? scale->findNearestScaleValueIndex(value) : 0;
}

void IsothermsModel::setPopupVisible(bool value)
{
  if (m_popupVisible == value)
    return;
  m_popupVisible = value;
  Q_EMIT popupVisibleChanged();
}

qor::ir::RoiModel* IsothermsModel::selectedIsotherm() const
{
  // Views read the library's ROI; a fake tool ROI has none.
  return LibraryToolRoi::roiOf(selectedToolIsotherm());
}

ToolRoi* IsothermsModel::selectedToolIsotherm() const
{
  ToolRoiList* rois = roiList();
  if (!rois || !indexInList())
    return nullptr;
  return rois->roiByName(m_names.at(m_selectedIndex));
}

void IsothermsModel::disconnectForwarding()
{
  // Drops just the stored connection. The same ROI's isothermChanged is also connected to the
  // column layout, and a broader disconnect would cut that as well.
  disconnect(m_forwarding);
  m_forwarding = {};
  m_forwarded = nullptr;
}

void IsothermsModel::connectForwarding(ToolRoi* roi)
{
  disconnectForwarding();
  if (!roi)
    return;
  m_forwarded = roi;
  m_forwarding = connect(roi, &ToolRoi::isothermChanged, this, &IsothermsModel::selectedIsothermTypeChanged);
}

// An index outside the list is stored and announced too, but then reads as no selection and leaves
// the active ROI alone.
void IsothermsModel::setSelectedIsothermIndex(int index)
{
  if (index == m_selectedIndex)
    return;
  disconnectForwarding();
  m_selectedIndex = index;
  Q_EMIT selectedIsothermIndexChanged();
  Q_EMIT selectedIsothermTypeChanged();
  if (indexInList()) {
    updateActiveRoiWithSelected();
    // Making the ROI active may already have led back here through activeRoiChanged; connecting
    // again does no harm, since the previous connection is dropped first.
    connectForwarding(selectedToolIsotherm());
  }
}

unsigned int IsothermsModel::doubleBoundLowerIndex() const
{
  ToolRoi* roi = selectedToolIsotherm();
  return roi ? scaleIndex(roi->isothermMin()) : 0;
}

unsigned int IsothermsModel::doubleBoundUpperIndex() const
{
  ToolRoi* roi = selectedToolIsotherm();
  // Without a selection the two bounds read 0 and 256, the whole bar.
  return roi ? scaleIndex(roi->isothermMax()) : IsothermButtonLayout::kScaleTop;
}

unsigned int IsothermsModel::singleBoundIndex() const
{
  ToolRoi* roi = selectedToolIsotherm();
  if (!roi)
    return 0;
  if (roi->isothermType() == ToolRoi::kIsoAbove)
    return scaleIndex(roi->isothermMin());
  if (roi->isothermType() == ToolRoi::kIsoBelow)
    return scaleIndex(roi->isothermMax());
  // Interval kinds have two bounds and are served by the double-bound properties.
  return 0;
}

void IsothermsModel::setSelectedLimit(unsigned int index, void (ToolRoi::*setter)(double))
{
  ToolRoi* roi = selectedToolIsotherm();
  ToolImageEnhancement* scale = enhancement();
  if (!roi || !scale)
    return;
  // Turns the bar position back into a scale value; a position past the last value is ignored, not
  // clamped. Nothing is emitted here, as the bounds are announced when the ROI's isothermChanged
  // is forwarded.
  const QList<double> values = scale->scaleValues();
  if (index >= static_cast<unsigned int>(values.size()))
    return;
  (roi->*setter)(values.at(static_cast<qsizetype>(index)));
}

void IsothermsModel::setDoubleBoundLowerIndex(unsigned int index)
{
  setSelectedLimit(index, &ToolRoi::setIsothermMin);
}

void IsothermsModel::setDoubleBoundUpperIndex(unsigned int index)
{
  setSelectedLimit(index, &ToolRoi::setIsothermMax);
}

void IsothermsModel::setSingleBoundIndex(unsigned int index)
{
  ToolRoi* roi = selectedToolIsotherm();
  if (!roi)
    return;
  if (roi->isothermType() == ToolRoi::kIsoAbove)
    setSelectedLimit(index, &ToolRoi::setIsothermMin);
  else if (roi->isothermType() == ToolRoi::kIsoBelow)
    setSelectedLimit(index, &ToolRoi::setIsothermMax);
}

void IsothermsModel::setNewName(const QString& value)
{
  if (m_newName == value)
    return;
  m_newName = value;
  Q_EMIT newNameChanged();
}

void IsothermsModel::setSelectedNewIsothermTypeIndex(int value)
{
  if (m_newType == value)
    return;
  m_newType = value;
  Q_EMIT selectedNewIsothermTypeIndexChanged();
}

void IsothermsModel::setNewMinimum(double value)
{
  // An equal value stops here, which keeps a two-way binding from echoing.
  if (!differs(m_newMinimum, value))
    return;
  m_newMinimum = value;
  Q_EMIT newMinimumChanged();
}

void IsothermsModel::setNewMaximum(double value)
{
  if (!differs(m_newMaximum, value))
    return;
  m_newMaximum = value;
  Q_EMIT newMaximumChanged();
}

void IsothermsModel::setUsePaletteIndex(bool value)
{
  if (m_usePaletteIndex == value)
    return;
  m_usePaletteIndex = value;
  Q_EMIT usePaletteIndexChanged();
}

void IsothermsModel::setPaletteIndex(int value)
{
  if (m_paletteIndex == value)
    return;
  m_paletteIndex = value;
  Q_EMIT paletteIndexChanged();
}

void IsothermsModel::setColor(const QColor& value)
{
  if (m_color == value)
    return;
  m_color = value;
  Q_EMIT colorChanged();
}

void IsothermsModel::rebuildIsothermStringList()
{
  // The selection may move to another ROI below, so the old one must stop announcing changes
  // first.
  disconnectForwarding();
  m_names.clear();
  if (ToolRoiList* rois = roiList())
    for (ToolRoi* roi : rois->rois())
      if (roi && roi->type() == ToolRoi::kIsotherm)
        m_names += roi->name();
  Q_EMIT isothermStringListChanged();
  if (m_names.isEmpty()) {
    m_selectedIndex = -1;
  } else {
    // New isotherms are taken to be last in the list: with three names the flag selects index 2,
    // otherwise the selection returns to 0.
    m_selectedIndex = m_selectNewestOnRebuild ? static_cast<int>(m_names.size()) - 1 : 0;
    connectForwarding(selectedToolIsotherm());
  }
  // Sent even when the number is unchanged, because the same index may now stand for a different
  // ROI.
  Q_EMIT selectedIsothermIndexChanged();
  Q_EMIT selectedIsothermTypeChanged();
  // The request holds for a single rebuild.
  m_selectNewestOnRebuild = false;
}

void IsothermsModel::autoSelectIsothermFromDocumentActiveRoi()
{
  ToolRoiList* rois = roiList();
  ToolRoi* active = rois ? rois->activeRoi() : nullptr;
  // An active ROI of another type, or none, leaves the isotherm selection as it was.
  if (!active || active->type() != ToolRoi::kIsotherm)
    return;
  const auto position = m_names.indexOf(active->name());
  if (position < 0)
    return;
  // Written directly, because setSelectedIsothermIndex would set the active ROI again from within
  // its own change.
  m_selectedIndex = static_cast<int>(position);
  // The bounds shown are the new selection's, so its changes must announce
  // them, not the previous selection's.
  connectForwarding(active);
  Q_EMIT selectedIsothermIndexChanged();
  Q_EMIT selectedIsothermTypeChanged();
}

void IsothermsModel::recalcColorBarIsoButtonColumns()
{
  ToolRoiList* rois = roiList();
  if (!rois)
    return;
  m_tooMany = false;
  m_columns.removeAll();

  std::vector<SIsothermButton> buttons;
  std::vector<ToolRoi*> isotherms;
  // This runs again on every change, so the unique connection keeps one ROI from calling it
  // several times per signal.
  for (ToolRoi* roi : rois->rois()) {
    if (!roi)
      continue;
    // One connection per ROI, whatever its type.
    connect(roi, &ToolRoi::isothermChanged, this, &IsothermsModel::recalcColorBarIsoButtonColumns,
            Qt::UniqueConnection);
    if (roi->type() != ToolRoi::kIsotherm)
      continue;
    // Both vectors grow together: position i in each is the same ROI, which lets the positions
    // returned by Place be used to look up the ROIs.
    buttons.push_back({roi->isothermType(), static_cast<int>(scaleIndex(roi->isothermMin())),
                       static_cast<int>(scaleIndex(roi->isothermMax()))});
    isotherms.push_back(roi);
  }

  const SIsothermButtonColumns layout = IsothermButtonLayout::Place(buttons);
  for (const std::vector<int>& column : layout.columns) {
    auto* list = new NonOwningObjectListModel;
    for (const int index : column)
      list->append(isotherms[static_cast<size_t>(index)]);
    m_columns.append(list);
  }
  m_tooMany = layout.tooManyToDisplayAll;
  Q_EMIT tooManyIsothermsToDisplayAllChanged();
}

void IsothermsModel::prepareForTheUserToEnterNewIsotherm()
{
  // Forgets a pending request to select the newest, so that it cannot act on a later, unrelated
  // rebuild.
  m_selectNewestOnRebuild = false;
  ToolRoiList* rois = roiList();
  ToolImageEnhancement* scale = enhancement();
  m_newName = rois ? rois->newName(ToolRoi::kIsotherm) : QString();
  Q_EMIT newNameChanged();
  m_usePaletteIndex = true;
  Q_EMIT usePaletteIndexChanged();
  m_paletteIndex = rois ? rois->nextPaletteIndex() : 0;
  Q_EMIT paletteIndexChanged();
  m_newType = ToolRoi::kIsoInterval;
  Q_EMIT selectedNewIsothermTypeIndexChanged();
  // The proposed limits span the current level and span, or 0 to 0 without a scale.
  m_newMinimum = scale ? scale->levelAndSpanMin() : 0;
  m_newMaximum = scale ? scale->levelAndSpanMax() : 0;
  Q_EMIT newMinimumChanged();
  Q_EMIT newMaximumChanged();
  m_color = QColor(0, 0, 0, 255);
  Q_EMIT colorChanged();
}

void IsothermsModel::addIsotherm()
{
  ToolRoiList* rois = roiList();
  if (!rois)
    return;
  // Held weakly, so the pointer turns null should the ROI be destroyed in the meantime.
  QPointer<ToolRoi> roi = rois->createIsothermRoi(m_newName, m_newType, m_newMinimum, m_newMaximum,
                                                  m_usePaletteIndex, m_paletteIndex, m_color);
  if (!roi)
    return;
  rois->setActiveRoi(roi);
  // Set last, so it steers the next rebuild; one that ran inside the calls above has not seen it.
  m_selectNewestOnRebuild = true;
}

void IsothermsModel::deleteSelectedIsotherm()
{
  ToolRoiList* rois = roiList();
  if (!rois || !indexInList() || m_names.at(m_selectedIndex).isEmpty())
    return;
  ToolRoi* roi = rois->roiByName(m_names.at(m_selectedIndex));
  if (!roi)
    return;
  // Done before the removal, so that a change signalled by the departing ROI is no longer
  // forwarded as the selection's.
  if (roi == m_forwarded)
    disconnectForwarding();
  rois->removeRoi(roi);
  // Settles the new selection at once, so the next call makes that ROI active; with no names left
  // it does nothing.
  rebuildIsothermStringList();
  updateActiveRoiWithSelected();
}

void IsothermsModel::updateActiveRoiWithSelected()
{
  ToolRoiList* rois = roiList();
  if (!rois || !indexInList())
    return;
  rois->setActiveRoi(rois->roiByName(m_names.at(m_selectedIndex)));
}

void IsothermsModel::setSelectedByIsothermName(const QString& name, bool showPopupAfterSelection)
{
  if (name.isEmpty())
    return;
  const auto position = m_names.indexOf(name);
  if (position < 0)
    return;
  setSelectedIsothermIndex(static_cast<int>(position));
  // Only ever opens the popup, and does so even when the name was already selected and the index
  // setter returned early.
  if (showPopupAfterSelection && !m_popupVisible) {
    m_popupVisible = true;
    Q_EMIT popupVisibleChanged();
  }
}
