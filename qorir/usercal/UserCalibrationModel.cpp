// The calibration model's life cycle (create, clear, load, save, export,
// snapshot), its file kinds and correction slots, the ROI binding and the
// grab of a row's counts. The radiometric settings are in
// UserCalibrationModelSettings.cpp, pages and rows in
// UserCalibrationModelGrid.cpp.

#include "qorir/usercal/UserCalibrationModel.h"

#include "core/base/Log.h"
#include "core/calibration/FileAccess.h"
#include "core/io/FileSystem.h"
#include "qorir/calhelpers/FovCalculatorModel.h"
#include "qorir/calhelpers/ZezTagsLookupListModel.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiModelListModel.h"
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"
#include "qorir/usercal/UserCalibrationBridgeModel.h"
#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationNucModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"
#include "qorir/worker/InvokeEvent.h"
#include "qorui/palette/ColorBlindSafePaletteModel.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QDir>
#include <QMetaMethod>
#include <QSettings>
#include <QUrl>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace qor::ir {

namespace {

const char* const kDefaultEmissivityKey = "userCalibrationDefaultEmissivity";
const char* const kDefaultReflectedTypeKey = "userCalibrationDefaultReflectedRadianceType";
const char* const kDefaultReflectedTemperatureKey = "userCalibrationDefaultReflectedRadianceTemperature";
const char* const kDefaultReflectedEmissivityKey = "userCalibrationDefaultReflectedRadianceEmissivity";
const char* const kDefaultReflectedConstantKey = "userCalibrationDefaultReflectedRadianceConstant";

IFileSystem& Disk()
{
  return *CFileSystem::GetInstance();
}

// A finite double read from the settings store, else the fallback.
double SettingsNumber(const QSettings& settings, const char* key, double fallback)
{
  bool ok = false;
  // A missing key gives the fallback through value() itself. Text that is no number clears ok, and
  // a stored infinity or NaN fails the isfinite test, so both end at the fallback too.
  const double value = settings.value(QLatin1String(key), fallback).toDouble(&ok);
  return ok && std::isfinite(value) ? value : fallback;
}

// The document's ROI list: its "rois" property is the list model, or a ROI
// list whose own "rois" property is. Until the library's documents carry
// their ROI lists, the application gives each document one as a child
// object, which is looked for as well.
ObjectListModel* DocumentRoiList(DocumentModel* document)
{
  if (document == nullptr)
    return nullptr;
  // value<QObject*>() gives null when the property is missing or holds something else, which is
  // what starts the search through the children below.
  QObject* list = document->property("rois").value<QObject*>();
  if (list == nullptr) {
    for (QObject* child : document->children()) {
      // The class is compared by name, so this code needs no header of the application. The match
      // is exact, so a subclass with another name isn't found.
      if (qstrcmp(child->metaObject()->className(), "RoiListModel") == 0) {
        list = child;
        break;
      }
    }
  }
  if (list == nullptr)
    return nullptr;
  // A list model is returned as it is. Other objects are asked for their own "rois" property, and
  // null comes back if that holds no list model either.
  if (auto* direct = qobject_cast<ObjectListModel*>(list))
    return direct;
  return qobject_cast<ObjectListModel*>(list->property("rois").value<QObject*>());
}

} // namespace

// m_tags is given the address of m_calibration.tags, so m_calibration has to be changed in place
// for as long as the model lives. The ROI list source and the live test are kept as functions, so
// setDocument() and startGrabbingDataForRow() call whatever is set there.
UserCalibrationModel::UserCalibrationModel(QObject* parent)
    : QObject(parent),
      m_rows(new ObjectListModel(true, this)),
      m_pages(new ObjectListModel(true, this)),
      m_additionalResponses(new ObjectListModel(true, this)),
      m_nucs(new ObjectListModel(true, this)),
      m_graphs(new UserCalibrationGraphListModel(this)),
      m_tags(new UserCalibrationTagListModel(&m_calibration.tags, this)),
      m_defaultReflected(new UserCalibrationReflectedRadianceModel(this)),
      m_rois(new RoiModelListModel(false, this)),
      m_batchApply(new UserCalibrationBatchApplyModel(this)),
      m_modtranPalette(std::make_unique<ColorBlindSafePaletteModel>()),
      m_responsesPalette(std::make_unique<ColorBlindSafePaletteModel>()),
      m_roiListSource(DocumentRoiList),
      m_liveSource([](DocumentModel* document) { return document->isLive(); })
{
  // Appended in preset order, so that an entry's index in m_nucs is its preset number. nucAt()
  // relies on this.
  for (int preset = 0; preset < int(kUserCalibrationPresets); ++preset)
    m_nucs->append(new UserCalibrationNucModel(preset, this));
  // The batch application skips what the application has open, as the
  // bridge of the moment tells it.
  m_batchApply->setOpenFilesFunction(
      [this] { return m_bridge != nullptr ? m_bridge->openRecordings() : QStringList(); });
  connect(m_tags, &UserCalibrationTagListModel::sizeChanged, this, &UserCalibrationModel::tagsChanged);
  // The number of pages also decides the two common TPFact properties, so one size change
  // announces three properties.
  connect(m_pages, &ObjectListModel::sizeChanged, this, &UserCalibrationModel::numPagesChanged);
  connect(m_pages, &ObjectListModel::sizeChanged, this, &UserCalibrationModel::commonTPFactValidChanged);
  connect(m_pages, &ObjectListModel::sizeChanged, this, &UserCalibrationModel::commonTPFactChanged);
  m_grabTimer.setInterval(1000);
  connect(&m_grabTimer, &QTimer::timeout, this, &UserCalibrationModel::timeoutGrabTimer);
  // The ROI list as the calculator reads it, followed for its names however
  // it changes.
  connect(m_rois, &QAbstractItemModel::rowsInserted, this, &UserCalibrationModel::roiListChanged);
  connect(m_rois, &QAbstractItemModel::rowsRemoved, this, &UserCalibrationModel::roiListChanged);
  connect(m_rois, &QAbstractItemModel::modelReset, this, &UserCalibrationModel::roiListChanged);
  m_fovCalculator = new FovCalculatorModel(this, this);
  m_zezTags = new ZezTagsLookupListModel(this);

  const QSettings settings;
  m_defaultEmissivity = SettingsNumber(settings, kDefaultEmissivityKey, m_defaultEmissivity);
  // The stored values pass through a temporary model first, so m_defaultReflected is given what
  // the setters made of them, not the raw settings. With nothing stored this gives type 0,
  // temperature 22.0, emissivity 0.99 and constant 0.0.
  UserCalibrationReflectedRadianceModel stored;
  stored.setType(static_cast<UserCalibrationReflectedRadianceModel::ETYPE>(
      settings.value(QLatin1String(kDefaultReflectedTypeKey), 0).toInt()));
  stored.setTemperature(SettingsNumber(settings, kDefaultReflectedTemperatureKey, 22.0));
  stored.setEmissivity(SettingsNumber(settings, kDefaultReflectedEmissivityKey, 0.99));
  stored.setConstant(SettingsNumber(settings, kDefaultReflectedConstantKey, 0.0));
  // Each setting as its setter takes it: the type first, then the values.
  m_defaultReflected->setType(stored.type());
  m_defaultReflected->setTemperature(stored.temperature());
  m_defaultReflected->setEmissivity(stored.emissivity());
  m_defaultReflected->setConstant(stored.constant());
}

// The timer and the connections are ended here, while the members their slots use still exist. The
// QObject base would drop the connections too, but only after this class's members are gone.
UserCalibrationModel::~UserCalibrationModel()
{
  m_grabTimer.stop();
  disconnect(m_documentRoisConnection);
  for (const SRoiWatch& watch : std::as_const(m_roiWatches)) {
    disconnect(watch.renamed);
    disconnect(watch.destroyed);
  }
  disconnect(m_rois, nullptr, this, nullptr);
}

bool UserCalibrationModel::event(QEvent* event)
{
  // Events the worker posted to run a call in this object's thread are used up here. The others
  // must reach QObject, or queued slot calls and deferred deletion would stop working.
  if (RunInvokeEvent(event))
    return true;
  return QObject::event(event);
}

// ---------------------------------------------------------------------------
// Flags

void UserCalibrationModel::markDirty()
{
  setDirtyFlag(true);
}

void UserCalibrationModel::markHasCal()
{
  setHasCalFlag(true);
}

void UserCalibrationModel::setDirtyFlag(bool dirty)
{
  // The signal goes out only on a real change, so callers may set the flag as often as they like.
  if (dirty == m_dirty)
    return;
  m_dirty = dirty;
  Q_EMIT dirtyChanged();
}

void UserCalibrationModel::setHasCalFlag(bool hasCal)
{
  if (hasCal == m_hasCal)
    return;
  m_hasCal = hasCal;
  Q_EMIT hasCalChanged();
}

void UserCalibrationModel::setUrl(const QString& url)
{
  // Unlike the flags above, the URL is announced even when it stays the same. Callers that want no
  // needless signal compare first, as saveAs() does.
  m_url = url;
  Q_EMIT urlChanged();
}

void UserCalibrationModel::setFileType(FILE_TYPE type)
{
  m_fileType = type;
  Q_EMIT fileTypeChanged();
}

QString UserCalibrationModel::fileTypeString() const
{
  switch (m_fileType) {
  case Cal:
    return tr("Calibration File");
  case CalPack:
    return tr("Calibration Pack File");
  case NucPack:
    return tr("NUC/Correction Pack File");
  case ImagerFile:
    return tr("Imagery File");
  }
  // Reached when m_fileType holds a value outside the enumeration, which is possible because
  // adopt() casts it from the content's kind.
  return tr("Unknown File");
}

QString UserCalibrationModel::filename() const
{
  if (m_url.isEmpty())
    return {};
  const QString text = QUrl(m_url).toString();
  const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
  return text.mid(cut + 1);
}

UserCalibrationBridgeModel* UserCalibrationModel::bridge() const
{
  return m_bridge;
}

DocumentModel* UserCalibrationModel::document() const
{
  return m_document;
}

bool UserCalibrationModel::dataIsBeingGrabbedForARow() const
{
  return m_grabRow != nullptr;
}

void UserCalibrationModel::setBridge(UserCalibrationBridgeModel* bridge)
{
  if (bridge == m_bridge)
    return;
  m_bridge = bridge;
  Q_EMIT bridgeChanged();
}

// ---------------------------------------------------------------------------
// Correction slots

UserCalibrationNucModel* UserCalibrationModel::nucAt(int preset) const
{
  // Null for a preset out of range. The small setters and nucLoaded() below use the result
  // unchecked, so their callers must pass a valid preset; the load, unload and save methods check
  // for null.
  if (preset < 0 || preset >= int(kUserCalibrationPresets))
    return nullptr;
  return qobject_cast<UserCalibrationNucModel*>(m_nucs->at(preset));
}

void UserCalibrationModel::setNucLoaded(int preset, bool loaded)
{
  nucAt(preset)->setLoaded(loaded);
}

void UserCalibrationModel::setNucAvailable(int preset, bool available)
{
  nucAt(preset)->setAvailable(available);
}

bool UserCalibrationModel::nucLoaded(int preset) const
{
  return nucAt(preset)->loaded();
}

std::array<bool, kUserCalibrationPresets> UserCalibrationModel::nucLoadedFlags() const
{
  std::array<bool, kUserCalibrationPresets> flags{};
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i)
    flags[i] = nucLoaded(int(i));
  return flags;
}

bool UserCalibrationModel::loadNuc(int preset, const QString& url)
{
  UserCalibrationNucModel* nuc = nucAt(preset);
  if (nuc == nullptr || !nuc->available())
    return false;
  // The file is read into a set of its own, so one that can't be read leaves the slot's present
  // correction as it was.
  CNucCorrectionSet set;
  // A set without pixels (an archive without maps) is no correction.
  if (!set.Load(Disk(), toWideString(ui::LocalPathOfUrlOrPath(url))) || set.GetPixelCount() == 0)
    return false;
  // The set takes the number of the slot it is loaded into, whatever preset it was stored for.
  set.SetPreset(static_cast<uint8_t>(preset));
  // The data is in place before the loaded flag is set, so whoever reacts to the flag finds the
  // new set.
  m_nucSets[std::size_t(preset)] = std::move(set);
  nuc->setLoaded(true);
  markDirty();
  return true;
}

void UserCalibrationModel::unloadNuc(int preset)
{
  UserCalibrationNucModel* nuc = nucAt(preset);
  if (nuc == nullptr)
    return;
  // Only the flag changes and the set itself stays in m_nucSets. The flag therefore decides what
  // counts: currentContent() leaves out the set of a slot that isn't loaded, and saveNucAs()
  // refuses it.
  nuc->setLoaded(false);
  markDirty();
}

bool UserCalibrationModel::saveNucAs(int preset, const QString& url)
{
  UserCalibrationNucModel* nuc = nucAt(preset);
  if (nuc == nullptr || !nuc->loaded())
    return false;
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  return !path.empty() && m_nucSets[std::size_t(preset)].Save(Disk(), path);
}

bool UserCalibrationModel::convertToPackNoDirty()
{
  // Only a plain calibration file can become a pack; the other kinds return false and stay
  // unchanged.
  if (m_fileType != Cal)
    return false;
  setFileType(CalPack);
  // The old URL names a file of the plain kind. With it emptied, save() returns false until
  // saveAs() has been given a place for the pack, so the calibration file isn't overwritten with a
  // pack.
  if (!m_url.isEmpty())
    setUrl(QString());
  return true;
}

bool UserCalibrationModel::convertToPack()
{
  if (!convertToPackNoDirty())
    return false;
  markDirty();
  return true;
}

// ---------------------------------------------------------------------------
// Life cycle

void UserCalibrationModel::removeCalibrationTags()
{
  // The tags are taken off through the list model, last one first, so that its views are told of
  // each removal.
  while (m_tags->size() > 0)
    m_tags->removeAt(m_tags->size() - 1);
}

void UserCalibrationModel::create(int numPages)
{
  // A negative count asks for the default of 4 pages, 0 gives none, and anything above the number
  // of presets is cut to it, since each page needs a correction slot.
  const int count = std::min(numPages >= 0 ? numPages : 4, int(kUserCalibrationPresets));
  // The page and row models refer into m_calibration, so they go before it is reset.
  clearMirrors();
  removeCalibrationTags();
  m_calibration.Reset();
  m_calibration.SetTopHatResponse(m_calibration.start, m_calibration.end, m_calibration.delta);
  for (int i = 0; i < count; ++i)
    addPage();
  refreshSettings();
  setUrl(QString());
  // The flag is cleared after the pages are added and the settings refreshed, so a new calibration
  // starts clean whatever those steps marked.
  setDirtyFlag(false);
  setHasCalFlag(true);
  for (int i = 0; i < int(kUserCalibrationPresets); ++i) {
    setNucLoaded(i, false);
    // Only presets that have a page can take a correction: with 4 pages, slots 0 to 3 become
    // available and the rest don't, and loadNuc() refuses them.
    setNucAvailable(i, i < pageCount());
  }
  setFileType(Cal);
}

void UserCalibrationModel::clear()
{
  // create() leaves hasCal set even without pages, so the flag has to be taken back afterwards.
  // This is what tells an empty model from a new calibration with zero pages.
  create(0);
  setHasCalFlag(false);
  setDirtyFlag(false);
}

SUserCalibrationContent UserCalibrationModel::currentContent() const
{
  // The content is a copy that stands apart from the model, for snapshots and for replaceCal() to
  // alter. Correction sets are copied only for loaded slots; the others stay default sets.
  SUserCalibrationContent content;
  content.calibration = m_calibration;
  content.hasCal = m_hasCal;
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    const UserCalibrationNucModel* nuc = nucAt(int(i));
    content.nucLoaded[i] = nuc->loaded();
    content.nucAvailable[i] = nuc->available();
    if (nuc->loaded())
      content.nucSets[i] = m_nucSets[i];
  }
  content.kind = static_cast<EUserCalibrationKind>(m_fileType);
  return content;
}

// Replaces the whole state of the model with the content, which the caller must have checked
// beforehand, as nothing here can fail or be undone. The correction sets are moved out, so the
// content is spent afterwards; a caller that still needs it passes a copy, as revert() does.
void UserCalibrationModel::adopt(SUserCalibrationContent& content, const QString& url, bool dirty)
{
  // The rows the grab could follow go with the mirrors.
  if (dataIsBeingGrabbedForARow())
    stopGrabbingData();
  clearMirrors();
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    m_nucSets[i] = std::move(content.nucSets[i]);
    setNucLoaded(int(i), content.nucLoaded[i]);
  }
  setHasCalFlag(content.hasCal);
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i)
    setNucAvailable(int(i), content.nucAvailable[i]);
  // Assigned in place, so the address the tag list holds stays valid. The list can't notice the
  // new tags by itself, hence the reset that follows.
  m_calibration = content.calibration;
  m_tags->reset();
  m_fileType = static_cast<FILE_TYPE>(content.kind);
  Q_EMIT fileTypeChanged();
  // Pages come first, because the default graphs and the points lists are made per page model. The
  // points are refreshed after the rows, whose measurements they refer to.
  rebuildPages();
  rebuildRows();
  rebuildResponses();
  createDefaultGraphs();
  for (int i = 0; i < pageCount(); ++i)
    refreshPagePoints(pageAt(i));
  refreshSettings();
  // Set after the rebuilding, so that changes marked on the way don't decide the flag; the
  // caller's value does.
  setDirtyFlag(dirty);
  setUrl(url);
}

bool UserCalibrationModel::load(const QString& url)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  SUserCalibrationContent content;
  std::string why;
  // Everything is read into a separate content first, so a failure leaves the open calibration as
  // it was. An empty path is logged with an empty reason.
  if (path.empty() || !ReadUserCalibration(Disk(), path, content, &why)) {
    CLog::GetInstance().WriteLine(fmt::format("User calibration {} not loaded: {}", url.toStdString(), why));
    return false;
  }
  adopt(content, url, false);
  return true;
}

bool UserCalibrationModel::applyToImagerFile(const QString& url)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  // Without a calibration a null pointer is passed, and the corrections are handed over with their
  // loaded flags. The model's own flags and URL aren't touched here; saveAs() sees to them.
  return !path.empty() &&
         StoreIntoRecording(Disk(), path, m_hasCal ? &m_calibration : nullptr, nucLoadedFlags(), m_nucSets);
}

bool UserCalibrationModel::saveAs(const QString& url)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  if (path.empty())
    return false;
  bool saved = false;
  // The file kind decides what is written. The plain kind holds the calibration alone, so loaded
  // corrections go into a file only as a pack or into a recording. convertToPack() changes the
  // kind for that.
  switch (m_fileType) {
  case Cal:
    saved = WriteUserCalibrationFile(Disk(), path, m_calibration);
    break;
  case CalPack:
  case NucPack:
    saved = WriteUserCorrectionPack(Disk(), path, m_hasCal ? &m_calibration : nullptr, nucLoadedFlags(), m_nucSets);
    break;
  case ImagerFile:
    if (url != m_url)
      // The model still stands for the recording: its corrections go to a
      // pack of their own.
      return WriteUserCorrectionPack(Disk(), path, m_hasCal ? &m_calibration : nullptr, nucLoadedFlags(),
                                     m_nucSets);
    saved = applyToImagerFile(url);
    break;
  }
  if (!saved)
    return false;
  // Only a finished write clears the dirty flag and moves the URL. After a failed one the model
  // still counts as changed and keeps its old place.
  setDirtyFlag(false);
  if (url != m_url)
    setUrl(url);
  return true;
}

bool UserCalibrationModel::save()
{
  return !m_url.isEmpty() && saveAs(m_url);
}

bool UserCalibrationModel::exportTemplate(const QString& url)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  if (path.empty())
    return false;
  // The points are removed from a copy. The pages are reached through pointers, so this relies on
  // the copied CVemkFile having pages of its own; shared ones would strip the open calibration as
  // well.
  CVemkFile copy(m_calibration);
  for (const auto& page : copy.pages)
    while (page->GetCalPointCount() != 0)
      page->RemoveCalPoint(std::size_t{0});
  return WriteUserCalibrationFile(Disk(), path, copy);
}

void UserCalibrationModel::prepareToEdit()
{
  // The dirty flag is part of the snapshot, so reverting an edit of an already changed calibration
  // brings it back as changed.
  m_snapshot = SSnapshot{currentContent(), m_url, m_dirty};
}

void UserCalibrationModel::apply()
{
  // The present state becomes the one to revert to, stored as not dirty: a revert after this
  // returns to what was applied, not to what prepareToEdit() saw.
  m_snapshot = SSnapshot{currentContent(), m_url, false};
  setDirtyFlag(false);
}

void UserCalibrationModel::revert()
{
  // Without a snapshot there is no earlier state to return to, so the model is emptied.
  if (!m_snapshot) {
    clear();
    return;
  }
  // The snapshot stays for a later revert.
  SUserCalibrationContent content = m_snapshot->content;
  adopt(content, m_snapshot->url, m_snapshot->dirty);
}

// ---------------------------------------------------------------------------
// ROI binding

void UserCalibrationModel::unbindRois()
{
  disconnect(m_documentRoisConnection);
  m_documentRois = nullptr;
  // Emptying the list sends the signals that lead to roiListChanged(). The flag holds that slot
  // back, so the names are rebuilt once, below, and nothing is announced for the state in between.
  m_fillingRois = true;
  m_rois->detachAll();
  m_fillingRois = false;
  rebuildRoiNames();
}

void UserCalibrationModel::setDocument(DocumentModel* document)
{
  if (document == m_document)
    return;
  // The old list is let go before the new document is taken, so its size signal can't fill m_rois
  // with ROIs of a document no longer shown.
  if (m_document != nullptr || m_documentRois != nullptr)
    unbindRois();
  if (dataIsBeingGrabbedForARow())
    stopGrabbingData();
  m_document = document;
  if (document != nullptr) {
    m_documentRois = m_roiListSource(document);
    if (m_documentRois != nullptr)
      m_documentRoisConnection =
          connect(m_documentRois, &ObjectListModel::sizeChanged, this, &UserCalibrationModel::sizeChangedRois);
    // The connection reports later changes only, so the first filling is done by hand. It also
    // runs when the document has no ROI list, and then leaves m_rois empty. Without a document,
    // roiListChanged() brings the names and the index up to date instead.
    sizeChangedRois();
  } else {
    roiListChanged();
  }
  Q_EMIT documentChanged();
  m_fovCalculator->configureWithDocModel(document);
}

void UserCalibrationModel::sizeChangedRois()
{
  // For a document list of image, box, isotherm and line, the offered ROIs are box and line. An
  // index into m_rois therefore isn't an index into the document's list.
  QList<QObject*> offered;
  if (m_documentRois != nullptr) {
    const QList<QObject*>& all = m_documentRois->items();
    // The first entry (the whole image) is never offered, nor isotherms.
    for (qsizetype i = 1; i < all.size(); ++i)
      if (all[i] != nullptr && all[i]->property("type").toInt() != kIsothermRoiType)
        offered.append(all[i]);
  }
  m_fillingRois = true;
  m_rois->detachAll();
  static_cast<RoiModelListModel*>(m_rois)->append(offered);
  m_fillingRois = false;
  rebuildRoiNames();
  // The index is put right before either signal goes out, so a receiver of roiNamesChanged already
  // reads an index that fits the new names.
  const bool moved = clampRoiIndex();
  Q_EMIT roiNamesChanged();
  if (moved)
    Q_EMIT roiIndexChanged();
}

void UserCalibrationModel::roiListChanged()
{
  if (m_fillingRois)
    return;
  rebuildRoiNames();
  const bool moved = clampRoiIndex();
  Q_EMIT roiNamesChanged();
  if (moved)
    Q_EMIT roiIndexChanged();
}

void UserCalibrationModel::rebuildRoiNames()
{
  const QList<QObject*>& rois = m_rois->items();
  // Watches of ROIs that left the list are dropped, and those of ROIs that stayed are kept with
  // their connections. erase() gives the next position, so the iterator moves on in both branches.
  for (auto it = m_roiWatches.begin(); it != m_roiWatches.end();) {
    if (rois.contains(it.key())) {
      ++it;
    } else {
      disconnect(it->renamed);
      disconnect(it->destroyed);
      it = m_roiWatches.erase(it);
    }
  }
  // The ROIs are known only as QObjects, so the signal is looked up by name at run time and
  // connected through meta methods. nameChangedRoi() must therefore remain a declared slot under
  // exactly this name.
  const QMetaMethod renamed = metaObject()->method(metaObject()->indexOfSlot("nameChangedRoi()"));
  m_roiNames.clear();
  for (QObject* roi : rois) {
    // A ROI already watched isn't connected again, otherwise one renaming would be announced
    // several times.
    if (!m_roiWatches.contains(roi)) {
      SRoiWatch watch;
      const int signal = roi->metaObject()->indexOfSignal("nameChanged()");
      // A ROI type without this signal is still listed by its name; only later renamings go
      // unnoticed.
      if (signal >= 0)
        watch.renamed = connect(roi, roi->metaObject()->method(signal), this, renamed);
      // The list refers to ROIs it does not own: one that goes leaves it.
      watch.destroyed = connect(roi, &QObject::destroyed, this, [this](QObject* gone) { m_rois->detach(gone); });
      m_roiWatches.insert(roi, watch);
    }
    m_roiNames.append(roi->property("name").toString());
  }
}

// Brings the index into the list's range and returns whether it moved, leaving the signal to the
// caller. With 3 ROIs, an index of 5 becomes 2 and -1 becomes 0; with an empty list it becomes -1.
bool UserCalibrationModel::clampRoiIndex()
{
  const int count = m_rois->size();
  int index = m_roiIndex;
  if (count == 0)
    index = -1;
  else if (index < 0)
    index = 0;
  else if (index >= count)
    index = count - 1;
  if (index == m_roiIndex)
    return false;
  m_roiIndex = index;
  return true;
}

void UserCalibrationModel::nameChangedRoi()
{
  // A renaming changes neither the ROIs nor their order, so the names are read again without
  // touching the watches or the index.
  m_roiNames.clear();
  for (QObject* roi : m_rois->items())
    m_roiNames.append(roi->property("name").toString());
  Q_EMIT roiNamesChanged();
}

void UserCalibrationModel::setRoiIndex(int index)
{
  // -1 is accepted as no selection, and timeoutGrabTimer() then takes no value. Anything else
  // outside the list is ignored without a signal.
  if (index == m_roiIndex || index < -1 || index >= m_rois->size())
    return;
  m_roiIndex = index;
  Q_EMIT roiIndexChanged();
}

// ---------------------------------------------------------------------------
// Grabbing a row's counts from the selected ROI

void UserCalibrationModel::startGrabbingDataForRow(UserCalibrationRowModel* row, bool edit)
{
  // Counts are grabbed only from a live document; for any other the call does nothing and no grab
  // begins.
  if (row == nullptr || m_document == nullptr || !m_liveSource(m_document))
    return;
  if (!edit) {
    // Bit n of the mask stands for preset n: a mask of binary 101 enables the measurements of
    // pages 0 and 2. The others keep their state, since a measurement may have been enabled
    // before. The remainder keeps the shift below the 32 bits of the mask. With edit set, the
    // row's own choice is left alone.
    const uint mask = m_document->availablePresets();
    for (int i = 0; i < row->measurementCount(); ++i) {
      UserCalibrationMeasurementModel* measurement = row->measurementAt(i);
      if ((mask >> (measurement->pageIndex() % 32)) & 1u)
        measurement->setEnabled(true);
    }
  }
  // A grab already running simply goes on with the new row. The first value arrives when the timer
  // first fires, one interval after the start.
  m_grabRow = row;
  Q_EMIT dataIsBeingGrabbedForARowChanged();
  m_grabTimer.start();
}

void UserCalibrationModel::stopGrabbingData()
{
  m_grabTimer.stop();
  m_grabRow = nullptr;
  Q_EMIT dataIsBeingGrabbedForARowChanged();
}

void UserCalibrationModel::timeoutGrabTimer()
{
  // The mean of the selected ROI is a count only while the document shows
  // counts; it goes to the measurement of the preset the document shows.
  if (m_grabRow == nullptr || m_document == nullptr || m_document->unit() != DocumentModel::COUNTS ||
      m_roiIndex < 0 || m_roiIndex >= m_rois->size())
    return;
  // Without an active preset, the choice is clear only if exactly one is available, which is when
  // mask & (mask - 1) is 0. Binary 100 gives 4 & 3 = 0 and preset 2; binary 110 gives 6 & 5 = 4,
  // so no value is taken this time.
  int preset = m_document->activePreset();
  if (preset < 0) {
    const uint mask = m_document->availablePresets();
    preset = mask != 0 && (mask & (mask - 1)) == 0 ? std::countr_zero(mask) : -1;
  }
  if (preset < 0 || preset >= m_grabRow->measurementCount())
    return;
  bool ok = false;
  const double mean = m_rois->at(m_roiIndex)->property("mean").toDouble(&ok);
  UserCalibrationMeasurementModel* measurement = m_grabRow->measurementAt(preset);
  // A disabled measurement is left alone, and an unchanged mean isn't set again, so a still scene
  // causes no further change. A mean that is missing or not finite is passed over and the next
  // tick tries again.
  if (ok && std::isfinite(mean) && measurement->enabled() && measurement->value() != mean)
    measurement->setValue(mean);
}

// ---------------------------------------------------------------------------
// Pages across files

namespace {

// A calibration file read whole into its own object: what it holds is only
// adopted once it read and passed the checks.
bool ReadCalibrationFile(const QString& url, CVemkFile& calibration)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  return !path.empty() && IsRegularFile(Disk(), path) && calibration.Load(Disk(), path, 0) &&
         IsSoundCalibration(calibration);
}

// A base name for extracted files that stays a bare file name inside the
// chosen folder.
bool IsSoundBaseName(const QString& name)
{
  // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1String("..")) && !name.contains(QChar(0)) && !name.contains(QLatin1Char('#'));
}

} // namespace

bool UserCalibrationModel::extractPage(int page, const QString& url)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  CVemkFile extracted;
  // The tests run from left to right: the page is known to be in range before it is cast to an
  // unsigned index, and the file is written only once the page was extracted.
  return page >= 0 && page < pageCount() && !path.empty() && m_calibration.ExtractPage(extracted, std::size_t(page)) &&
         WriteUserCalibrationFile(Disk(), path, extracted);
}

bool UserCalibrationModel::extractAllPages(const QString& urlDir, const QString& baseFilename)
{
  const QString folder = ui::LocalPathOfUrlOrPath(urlDir);
  if (folder.isEmpty() || !IsSoundBaseName(baseFilename))
    return false;
  const QDir dir(folder);
  // The base name "lab" gives lab_PS0.cal, lab_PS1.cal and so on. The first failure ends the run
  // and the files written before it stay. Without pages nothing is written and the result is true.
  for (int i = 0; i < pageCount(); ++i) {
    const QString file = dir.filePath(baseFilename + QStringLiteral("_PS%1.cal").arg(i));
    if (!extractPage(i, QUrl::fromLocalFile(file).toString()))
      return false;
  }
  return true;
}

// Brings the models back in line after a page of m_calibration was replaced or added. Page models
// are made anew only if their number changed, while rows and points are rebuilt in either case. A
// running grab must be stopped before, because its row goes.
void UserCalibrationModel::rebuildAfterPageChange()
{
  // The pages' points lists refer to the measurements about to go.
  for (QObject* item : m_pages->items())
    static_cast<UserCalibrationPageModel*>(item)->points()->detachAll();
  if (pageCount() != int(m_calibration.GetPageCount())) {
    // One page model per calibration page again, keeping which pages have
    // had their default graph.
    std::vector<bool> made;
    for (int i = 0; i < pageCount(); ++i)
      made.push_back(pageAt(i)->defaultGraphMade());
    rebuildPages();
    for (int i = 0; i < pageCount() && std::size_t(i) < made.size(); ++i)
      pageAt(i)->setDefaultGraphMade(made[std::size_t(i)]);
    for (int i = 0; i < int(kUserCalibrationPresets); ++i) {
      setNucAvailable(i, i < pageCount());
      // A correction whose page is gone is dropped with its data, so no loaded set remains for a
      // preset the calibration lacks.
      if (i >= pageCount() && nucLoaded(i)) {
        m_nucSets[std::size_t(i)].Clear();
        setNucLoaded(i, false);
      }
    }
    Q_EMIT numPagesChanged();
  }
  rebuildRows();
  createDefaultGraphs();
  for (int i = 0; i < pageCount(); ++i)
    refreshPagePoints(pageAt(i));
}

bool UserCalibrationModel::importPage(int destPage, const QString& sourceUrl, int sourcePage)
{
  CVemkFile source;
  // The file is read only if the page numbers can be right, and the source page is compared with
  // its page count once that is known. A failure up to here changes nothing and leaves a running
  // grab alone.
  if (destPage < 0 || destPage >= int(kUserCalibrationPresets) || sourcePage < 0 ||
      !ReadCalibrationFile(sourceUrl, source) || std::size_t(sourcePage) >= source.GetPageCount())
    return false;
  if (dataIsBeingGrabbedForARow())
    stopGrabbingData();
  if (!m_calibration.CopyPageFrom(source, std::size_t(sourcePage), std::size_t(destPage)))
    return false;
  rebuildAfterPageChange();
  Q_EMIT updateGraph(0x1, -1);
  Q_EMIT updateGraph(0x7F0, destPage);
  markDirty();
  markHasCal();
  return true;
}

bool UserCalibrationModel::replaceCal(const QString& url)
{
  // The new calibration is read into a copy of the present content, so a failed read leaves the
  // model as it was, and file kind and corrections carry over.
  SUserCalibrationContent content = currentContent();
  if (!ReadCalibrationFile(url, content.calibration))
    return false;
  content.hasCal = true;
  // The corrections stay, but only for presets the new calibration has.
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    // If the new calibration has 2 pages, slots 0 and 1 keep their corrections, while those from 2
    // upwards are closed and emptied.
    content.nucAvailable[i] = i < content.calibration.GetPageCount();
    if (!content.nucAvailable[i]) {
      content.nucLoaded[i] = false;
      content.nucSets[i].Clear();
    }
  }
  // The URL stays that of the open file and the model counts as changed, so a later save() writes
  // the replacement there.
  adopt(content, m_url, true);
  markHasCal();
  return true;
}

namespace {

QStringList PageDescriptions(const CVemkFile& calibration)
{
  QStringList out;
  for (std::size_t i = 0; i < calibration.GetPageCount(); ++i) {
    const CVemkFile::SCalPage& page = *calibration.GetPage(i);
    // A range needs at least two enabled points. With none or one, the text says so and the page's
    // limits aren't shown.
    const std::size_t enabled = page.GetEnabledPointCount();
    if (enabled == 0)
      out << UserCalibrationModel::tr("Preset %1: Empty").arg(i);
    else if (enabled == 1)
      out << UserCalibrationModel::tr("Preset %1: Almost Empty").arg(i);
    else
      out << UserCalibrationModel::tr("Preset %1: %2 - %3")
                 .arg(i)
                 .arg(QString::number(page.minTemperature, 'f', 1), QString::number(page.maxTemperature, 'f', 1));
  }
  return out;
}

} // namespace

QStringList UserCalibrationModel::readRangesFromCalFile(const QString& url)
{
  CVemkFile calibration;
  // An empty list means that the file couldn't be read or failed the checks, or that it has no
  // pages.
  return ReadCalibrationFile(url, calibration) ? PageDescriptions(calibration) : QStringList();
}

QStringList UserCalibrationModel::readRangesFromCurrentCal()
{
  return PageDescriptions(m_calibration);
}

// Gives each page its curve once it has enough points. The flag on the page model records that
// this was done, so later calls make no second graph.
void UserCalibrationModel::createDefaultGraphs()
{
  for (int i = 0; i < pageCount(); ++i) {
    UserCalibrationPageModel* page = pageAt(i);
    if (page->defaultGraphMade())
      continue;
    const CVemkFile::SCalPage& calPage = *page->page();
    // A fit needs at least as many points as it has coefficients: if the page's order has 3, two
    // enabled points aren't enough and three are. The page is then looked at again on the next
    // call. A negative count is taken as 0 before the cast to unsigned.
    if (calPage.GetEnabledPointCount() < std::size_t(std::max(0, GetCoeffCount(calPage.order))))
      continue;
    auto* graph = new UserCalibrationGraph();
    graph->setCal(this);
    graph->setFilterPage(i);
    graph->setName(tr("Cal Curve PS%1").arg(i));
    graph->addItemByTypeAndIndex(UserCalibrationGraphItem::TYPE_COUNTS_VS_RADIANCE, i);
    graph->addItemByTypeAndIndex(UserCalibrationGraphItem::TYPE_COUNTS_VS_RADIANCE_FIT, i);
    m_graphs->append(graph);
    page->setDefaultGraphMade(true);
  }
}

} // namespace qor::ir
