/*
 * Holds the interface-thread state of one document and drives a worker that lives on a thread of
 * its own. Setters compare, store, announce and post to the worker; its reports come back through
 * the slots ending in Worker, which store and announce, and post again only where a value had to
 * be corrected or looked up. The constructor builds thread, sub-models and connections before it
 * calls Init. The destructor takes them down in a set order and leaves a busy thread to end by
 * itself.
 */
#include "qorir/player/DocumentModel.h"

#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/display/SegmentationModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FovModel.h"
#include "qorir/plugins/CameraEnvironment.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/root/QuickCollectionModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/paths/LocalPath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QUrl>

#include <cmath>
#include <mutex>
#include <tuple>

namespace qor::ir {

namespace {

// The texts of one unit as string literals; they are translated when the unit lists are built.
struct SUnitTexts
{
  const char* shortText;
  const char* longText; // null: the short text
  char16_t icon;
  const char* description;
};

} // namespace

// A given factory supplies the worker, else a plain one is made. Either way the document takes
// charge of it, and the end of the thread deletes it.
DocumentModel::DocumentModel(QObject* parent, PaletteListModel* palettes, const WorkerFactory& factory)
    : QObject(parent), m_thread(new QThread()), m_palettes(palettes)
{
  static std::once_flag registered;
  // Queued signals copy their arguments between threads, which needs the types known to Qt. Once
  // per process is enough, however many documents are opened.
  std::call_once(registered, [] {
    qRegisterMetaType<QList<DocumentModel::EUNIT>>();
    qRegisterMetaType<GrabbedImage>();
  });

  m_worker = factory ? factory() : new DocumentModelWorker();
  m_worker->moveToThread(m_thread);
  // Deletes the worker on its own thread: Qt still carries out deferred deletions when a thread
  // finishes. This needs a worker without a parent, as does the move above.
  connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
  m_reportRelay = std::make_unique<CFrameReportRelay>(m_worker);
  // Handed over before the thread starts, so the channel is in place when the worker begins to
  // run.
  m_worker->UseFrameReports(m_reportRelay->Channel());
  // Camera environment: no variable changes while the thread runs.
  m_environmentBlock = std::make_unique<CEnvironmentWriteBlock>();
  m_thread->start(QThread::InheritPriority);

  m_filePlayer = new FilePlayerModel(this);
  // The player's time texts explain the zones by the document's settings.
  m_filePlayer->times()->setTimeZoneHandling(m_treatUnknownAs, m_displayZone);
  m_alignment = new AlignmentModel(this);
  m_timeAlignment = new TimeAlignmentModel(this);
  // ROIs and plots: the list connects to the worker's ROI reports before
  // the worker announces its list.
  m_rois = new RoiListModel(this);
  // Display settings, field of view and filter chain; a settings text that
  // could not be saved is told to the user.
  m_segmentation = new SegmentationModel(this);
  m_imageEnhancement = new ImageEnhancementModel(this, m_segmentation);
  m_fovModel = new FovModel(this);
  m_filterChain = new FilterChainModel(this);
  connect(m_worker, &DocumentModelWorker::workspaceSaveFailed, this,
          [this](const QString& message) { Q_EMIT sendMessageToUser(false, message); });

  // tempUnits indexes this list with the ETEMPTYPE value, so the order must follow that
  // enumeration.
  m_tempTypeStrings = {tr("C"), tr("F"), tr("K"), tr("R")};
  // Sets the index alone, without a signal or a request to the worker. If the list lacks the name,
  // the index is not valid and paletteSource stays empty.
  if (PaletteListModel* list = this->palettes())
    m_paletteIndex = list->indexOf(QStringLiteral("Grayscale"));

  // The worker emits on its thread and this object lives on the interface thread, so these default
  // connections are queued: the slots run here, one after the other, and need no locks.
  DocumentModelWorker* w = m_worker;
  connect(w, &DocumentModelWorker::renderedImage, this, &DocumentModel::renderedImageWorker);
  connect(w, &DocumentModelWorker::visibleImage, this, &DocumentModel::visibleImageWorker);
  connect(w, &DocumentModelWorker::irImage, this, &DocumentModel::irImageWorker);
  connect(w, &DocumentModelWorker::temporalPlotUpdated, this, &DocumentModel::temporalPlotUpdatedWorker);
  connect(w, &DocumentModelWorker::histogramUpdated, this, &DocumentModel::histogramUpdatedWorker);
  connect(w, &DocumentModelWorker::lineProfileUpdated, this, &DocumentModel::lineProfileUpdatedWorker);
  connect(w, &DocumentModelWorker::temporalPlotBuilt, this, &DocumentModel::temporalPlotBuiltWorker);
  connect(w, &DocumentModelWorker::temporalPlotDirty, this, &DocumentModel::temporalPlotDirtyWorker);
  connect(w, &DocumentModelWorker::cursorValueChanged, this, &DocumentModel::cursorValueChangedWorker);
  connect(w, &DocumentModelWorker::availablePresetsUpdated, this, &DocumentModel::availablePresetsUpdatedWorker);
  connect(w, &DocumentModelWorker::sequencingUpdated, this, &DocumentModel::sequencingUpdatedWorker);
  connect(w, &DocumentModelWorker::availableUnitsChanged, this, &DocumentModel::availableUnitsChangedWorker);
  connect(w, &DocumentModelWorker::imageSizeChanged, this, &DocumentModel::imageSizeChangedWorker);
  connect(w, &DocumentModelWorker::fileRecorded, this, &DocumentModel::fileRecordedWorker);
  connect(w, &DocumentModelWorker::initUnit, this, &DocumentModel::initUnitWorker);
  connect(w, &DocumentModelWorker::initNucConfig, this, &DocumentModel::initNucConfigWorker);
  connect(w, &DocumentModelWorker::isLiveChanged, this, &DocumentModel::isLiveChangedWorker);
  connect(w, &DocumentModelWorker::exportDone, this, &DocumentModel::exportDone);
  connect(w, &DocumentModelWorker::exportProgress, this, &DocumentModel::exportProgress);
  connect(w, &DocumentModelWorker::isExportingChanged, this, &DocumentModel::isExportingChangedWorker);
  connect(w, &DocumentModelWorker::initPalette, this, &DocumentModel::initPaletteWorker);
  connect(w, &DocumentModelWorker::initShowSaturationColors, this, &DocumentModel::initShowSaturationColorsWorker);
  connect(w, &DocumentModelWorker::workspaceDirtyChanged, this, &DocumentModel::workspaceDirtyChangedWorker);
  connect(w, &DocumentModelWorker::autoSaveWorkspaceChanged, this, &DocumentModel::autoSaveWorkspaceChangedWorker);
  connect(w, &DocumentModelWorker::initImageViewSettings, this, &DocumentModel::initImageViewSettingsWorker);
  connect(w, &DocumentModelWorker::initActivePreset, this, &DocumentModel::initActivePresetWorker);
  connect(w, &DocumentModelWorker::filterStatusChanged, this, &DocumentModel::filterStatusChangedWorker);
  connect(w, &DocumentModelWorker::tickChanged, this, &DocumentModel::tickChanged);
  connect(w, &DocumentModelWorker::syncTokenOut, this, &DocumentModel::syncTokenOut);
  connect(w, &DocumentModelWorker::imageGrabbed, this, &DocumentModel::imageGrabbed);
  connect(w, &DocumentModelWorker::roiStashed, this, &DocumentModel::roiStashed);
  connect(w, &DocumentModelWorker::updateNucMask, this, &DocumentModel::updateNucMaskWorker);
  connect(w, &DocumentModelWorker::updateHasUserCal, this, &DocumentModel::updateHasUserCalWorker);
  connect(w, &DocumentModelWorker::didDiscardIncompleteSuperframesChanged, this,
          &DocumentModel::didDiscardIncompleteSuperframesChangedWorker);

  // Called once the connections above stand, so the initial values it reports (unit, palette, view
  // settings, preset) find their slots.
  m_worker->Init();

  connect(w, &DocumentModelWorker::loadRoisResults, this, &DocumentModel::loadRoisResultsWorker);
  connect(w, &DocumentModelWorker::showAutoFocusRoi, this, &DocumentModel::showAutoFocusRoi);
  connect(w, &DocumentModelWorker::hideAutoFocusRoi, this, &DocumentModel::hideAutoFocusRoi);
  connect(w, &DocumentModelWorker::saveRoisResults, this, &DocumentModel::saveRoisResultsWorker);
  connect(w, &DocumentModelWorker::canTimeAlignChanged, this, &DocumentModel::canTimeAlignChangedWorker);
  connect(w, &DocumentModelWorker::canImageAlignChanged, this, &DocumentModel::canImageAlignChangedWorker);
  connect(w, &DocumentModelWorker::canUseStaticFusionChanged, this, &DocumentModel::canUseStaticFusionChangedWorker);
  connect(w, &DocumentModelWorker::staticVisibleFileUrlChanged, this,
          &DocumentModel::staticVisibleFileUrlChangedWorker);
  connect(w, &DocumentModelWorker::staticVisibleFileUrlNotUseful, this,
          &DocumentModel::staticVisibleFileUrlNotUsefulWorker);
  connect(w, &DocumentModelWorker::hasTimeAlignChanged, this, &DocumentModel::hasTimeAlignChangedWorker);
  connect(w, &DocumentModelWorker::hasImageAlignChanged, this, &DocumentModel::hasImageAlignChangedWorker);
  connect(w, &DocumentModelWorker::timeAlignMayBeInvalidChanged, this,
          &DocumentModel::timeAlignMayBeInvalidChangedWorker);

  // Frame information, object parameters, source information.
  createInformationModels();
}

DocumentModel::~DocumentModel()
{
  // Frames still on their way are not shown: their pictures go back to the
  // pools now, and the worker emits whatever follows one by one.
  m_reportRelay.reset();
  // The pooled pixels go back while their pool still exists.
  m_image = QImage();
  m_irImage = QImage();
  m_visibleImage = QImage();
  // Image alignment: a detection still running stops at its next stage.
  m_alignment->abortRequests();
  // True means that the thread ended within the deadline, so its object can go at once. Deleting a
  // QThread that still runs would bring the program down, hence the other branch.
  if (EndDocumentWorkerThread(m_worker, *m_thread, m_workerEndDeadlineMs)) {
    // The thread's end has deleted the worker.
    delete m_thread;
  } else {
    // A request that does not return must not hang the interface: the
    // thread is left to end on its own. Its loop has been told to quit, so
    // no queued request runs after the one in progress; its end deletes the
    // worker on that thread, then the thread object here. The worker's
    // reports stop reaching this document as its connections go with it.
    qWarning() << "DocumentModel: the worker is still busy; its thread is left to end on its own.";
    QThread* thread = m_thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The camera environment stays held until that thread is gone.
    std::shared_ptr<CEnvironmentWriteBlock> block(m_environmentBlock.release());
    // The empty lambda exists for its capture: it is released with the connection, which goes when
    // the thread object is destroyed. The pointer is a shared one because the functor has to be
    // copyable.
    connect(thread, &QObject::destroyed, [block] {});
    // The thread may have ended between the missed deadline and the connection above, and its
    // signal would then go unheard. A second deleteLater on the same object does no harm.
    if (thread->isFinished())
      thread->deleteLater();
  }
  m_thread = nullptr;
  m_worker = nullptr;
  // Camera environment: pending variables may be written now.
  m_environmentBlock.reset();
}

// The list given at construction wins over the common instance. The result may be null, which the
// callers here test.
PaletteListModel* DocumentModel::palettes() const
{
  return m_palettes ? m_palettes : PaletteListModel::instance();
}

// Asked of the worker each time, as no copy is kept here; isLiveChangedWorker therefore has
// nothing to store and only announces.
bool DocumentModel::isLive() const
{
  return m_worker->IsLive();
}

bool DocumentModel::isExporting() const
{
  return m_worker->IsExporting();
}

// ---- Units ----

void DocumentModel::postUnit()
{
  // The enumerations of this class and of the core are converted by number, so their values must
  // agree. Unit and temperature type travel together, whichever of them changed.
  m_worker->SetUnit(EUnit(int32_t(m_unit)), ETempType(int32_t(m_tempType)));
}

void DocumentModel::setUnit(EUNIT unit)
{
  if (unit == m_unit)
    return;
  m_unit = unit;
  postUnit();
  Q_EMIT unitChanged();
}

void DocumentModel::setUnitIndex(int index)
{
  // An index from a view may be out of date after the list has shrunk; it is ignored then.
  if (index < 0 || index >= m_availableUnits.size())
    return;
  setUnit(m_availableUnits[index]);
}

void DocumentModel::setTempType(ETEMPTYPE type)
{
  if (type == m_tempType)
    return;
  m_tempType = type;
  postUnit();
  // Announced although m_unit is the same: what the views show depends on unit and temperature
  // type together.
  Q_EMIT unitChanged();
  Q_EMIT tempUnitsUpdated();
}

QString DocumentModel::tempUnits() const
{
  const int type = int(m_tempType);
  // Types outside the four scales come only from recordings: the kelvin form.
  if (type < 0 || type >= m_tempTypeStrings.size() || type == KELVIN)
    return m_tempTypeStrings.value(KELVIN);
  // The scales other than kelvin get a degree sign (U+00B0): index 0 gives the sign and "C", while
  // kelvin stays a bare "K".
  return QChar(0x00B0) + m_tempTypeStrings[type];
}

// Converts kelvin to the document's scale: 300 K becomes 26.85 in Celsius, 300 * 1.8 - 459.67 =
// 80.33 in Fahrenheit and 540 in Rankine. It computes in double and rounds to float once, at the
// end; kelvin and unknown types pass unchanged.
float DocumentModel::tempKtoDoc(float kTemp) const
{
  const double k = kTemp;
  switch (m_tempType) {
  case CELSIUS:
    return float(k - 273.15);
  case FAHRENHEIT:
    return float(k * 1.8 - 459.67);
  case RANKINE:
    return float(k * 1.8);
  default:
    return kTemp;
  }
}

// The inverse of tempKtoDoc, with the same constants: 80.33 in Fahrenheit gives (80.33 + 459.67) /
// 1.8 = 300 K. The two must be changed together.
float DocumentModel::tempDocToK(float temp) const
{
  const double t = temp;
  switch (m_tempType) {
  case CELSIUS:
    return float(t + 273.15);
  case FAHRENHEIT:
    return float((t + 459.67) / 1.8);
  case RANKINE:
    return float(t / 1.8);
  default:
    return temp;
  }
}

void DocumentModel::availableUnitsChangedWorker(const QList<EUnit>& units)
{
  m_availableUnits.clear();
  for (EUnit unit : units)
    m_availableUnits.append(EUNIT(int32_t(unit)));

  bool post = false;
  // A unit that is still offered is kept, and an empty list changes nothing. Otherwise the first
  // match in the order below wins, or else the first unit offered: with TEMPERATURE_USER set and
  // only COUNTS and RADIANCE_FACTORY offered, the choice is COUNTS.
  if (!m_availableUnits.isEmpty() && !m_availableUnits.contains(m_unit)) {
    EUNIT chosen = m_availableUnits.front();
    for (EUNIT preferred : {TEMPERATURE_FACTORY, TEMPERATURE_USER, RGB_AVERAGE, COUNTS}) {
      if (m_availableUnits.contains(preferred)) {
        chosen = preferred;
        break;
      }
    }
    m_unit = chosen;
    post = true;
  }

  // The four lists run parallel to m_availableUnits, so one index fits all of them and
  // setUnitIndex.
  m_unitStrings.clear();
  m_unitShortStrings.clear();
  m_unitIcons.clear();
  m_unitDescriptions.clear();
  // Decides whether a long text names its calibration, which is needed only when both kinds are
  // offered. With cases 1 and 4 present they read "Radiance (User)" and "Radiance (Factory)"; with
  // one alone, plain "Radiance".
  const auto has = [&](EUNIT u) { return m_availableUnits.contains(u); };
  for (EUnit unit : units) {
    // Stays as it is for a number without a case below, so that an unknown unit still gets an
    // entry and the lists keep their length.
    SUnitTexts t{"Error", nullptr, 0xF071, "No Calibration"};
    switch (int(unit)) {
    case 0:
      t = {"Counts", nullptr, 0xF05E, "No Calibration"};
      break;
    case 1:
      t = {"Radiance", has(RADIANCE_FACTORY) ? "Radiance (User)" : nullptr, 0xF007, "User Calibration"};
      break;
    case 2:
      t = {"Temperature", has(TEMPERATURE_FACTORY) ? "Temperature (User)" : nullptr, 0xF007, "User Calibration"};
      break;
    case 3:
      t = {"Object Signal", nullptr, 0xF05E, "No Calibration"};
      break;
    case 4:
      t = {"Radiance", has(RADIANCE_USER) ? "Radiance (Factory)" : nullptr, 0xF275, "Factory Calibration"};
      break;
    case 5:
      t = {"Temperature", has(TEMPERATURE_USER) ? "Temperature (Factory)" : nullptr, 0xF275, "Factory Calibration"};
      break;
    case 8:
      t = {"Red Channel", nullptr, 0xF05E, "No Calibration"};
      break;
    case 9:
      t = {"Green Channel", nullptr, 0xF05E, "No Calibration"};
      break;
    case 10:
      t = {"Blue Channel", nullptr, 0xF05E, "No Calibration"};
      break;
    case 11:
      t = {"RGB Average", nullptr, 0xF05E, "No Calibration"};
      break;
    default:
      break;
    }
    m_unitShortStrings.append(tr(t.shortText));
    m_unitStrings.append(tr(t.longText ? t.longText : t.shortText));
    m_unitIcons.append(QString(QChar(t.icon)));
    m_unitDescriptions.append(tr(t.description));
  }

  Q_EMIT availableUnitsChanged();
  // Sent even when the unit was kept, since the position and texts belonging to it may have
  // changed. The worker is told only if a new unit had to be chosen here.
  Q_EMIT unitChanged();
  if (post)
    postUnit();
}

// Takes over what the worker reports. Going through setUnit instead would send the same values
// straight back to it.
void DocumentModel::initUnitWorker(EUnit unit, ETempType tempType)
{
  const EUNIT reportedUnit = EUNIT(int32_t(unit));
  const ETEMPTYPE reportedType = ETEMPTYPE(int32_t(tempType));
  if (reportedUnit != m_unit) {
    m_unit = reportedUnit;
    Q_EMIT unitChanged();
  }
  if (reportedType != m_tempType) {
    m_tempType = reportedType;
    Q_EMIT unitChanged();
    Q_EMIT tempUnitsUpdated();
  }
}

// ---- Pictures and cursor ----

void DocumentModel::renderedImageWorker(const QImage& image)
{
  m_image = image;
  Q_EMIT imageChanged();
}

void DocumentModel::visibleImageWorker(const QImage& image)
{
  m_visibleImage = image;
  Q_EMIT visibleImageChanged();
}

void DocumentModel::irImageWorker(const QImage& image)
{
  m_irImage = image;
  Q_EMIT irImageChanged();
}

void DocumentModel::cursorValueChangedWorker(double value)
{
  // No comparison here: a repeated value is announced again.
  m_cursorValue = value;
  Q_EMIT cursorValueChanged(value);
}

void DocumentModel::imageSizeChangedWorker(int width, int height)
{
  m_imageSize = QSize(width, height);
  Q_EMIT imageSizeChanged();
}

void DocumentModel::setCursorPos(const QPoint& pos)
{
  if (pos == m_cursorPos)
    return;
  m_cursorPos = pos;
  Q_EMIT cursorPosChanged(pos);
  // Sent after the signal, and only for a position that changed, so a resting cursor causes no
  // requests.
  m_worker->SetCursor(pos.x(), pos.y());
}

void DocumentModel::setIsActive(bool active)
{
  if (active == m_active)
    return;
  m_active = active;
  Q_EMIT isActiveChanged();
}

// ---- Presets ----

void DocumentModel::resetActivePreset()
{
  // Has no equality test, so the signal and the request go out even if -1 is already set; the
  // callers decide whether a reset is due.
  m_activePreset = -1;
  Q_EMIT activePresetChanged();
  m_worker->SetActivePreset(-1);
}

void DocumentModel::setActivePreset(int preset)
{
  if (preset == m_activePreset)
    return;
  m_activePreset = preset;
  Q_EMIT activePresetChanged();
  m_worker->SetActivePreset(preset);
}

void DocumentModel::availablePresetsUpdatedWorker(uchar mask)
{
  if (mask == m_availablePresets)
    return;
  m_availablePresets = mask;
  Q_EMIT availablePresetsChanged();
  // Drops a preset that is no longer offered: with mask 0b0101 and preset 1 the tested bit is 0,
  // so the preset returns to -1. The mask has eight bits, hence the separate test for 8 and above.
  // The negative special values are left alone.
  if (m_activePreset >= 0 && (m_activePreset >= 8 || (mask & (1u << m_activePreset)) == 0))
    resetActivePreset();
}

void DocumentModel::sequencingUpdatedWorker(bool sequencing, bool superframing)
{
  if (sequencing != m_sequencing) {
    m_sequencing = sequencing;
    Q_EMIT isSequencingChanged();
  }
  if (superframing != m_superframing) {
    m_superframing = superframing;
    Q_EMIT isSuperframingChanged();
    // -2 makes sense only while superframes come in, so it ends with them.
    if (!superframing && m_activePreset == -2)
      resetActivePreset();
  }
  // Without sequencing and superframes there is nothing to choose. After the reset just above the
  // preset is already -1, so it is not reset twice.
  if (!m_sequencing && !m_superframing && m_activePreset != -1)
    resetActivePreset();
}

void DocumentModel::initActivePresetWorker(int value)
{
  if (value == m_activePreset)
    return;
  m_activePreset = value;
  Q_EMIT activePresetChanged();
}

// ---- Palette ----

void DocumentModel::setPaletteIndex(int index)
{
  if (index == m_paletteIndex)
    return;
  PaletteListModel* list = palettes();
  // An index the list does not hold gives no palette; the present index then stays, unannounced.
  std::shared_ptr<reduce::CPalette> palette = list ? list->paletteAt(index) : nullptr;
  if (!palette)
    return;
  m_paletteIndex = index;
  Q_EMIT paletteIndexChanged();
  // The request shares the list's palette: its deleter only holds the
  // list's reference until the worker drops it.
  reduce::CPalette* raw = palette.get();
  // The raw pointer was taken beforehand because the capture moves palette, which is empty from
  // then on.
  m_worker->SetPalette(
      QSharedPointer<reduce::CPalette>(raw, [keep = std::move(palette)](reduce::CPalette*) mutable { keep.reset(); }));
}

QString DocumentModel::paletteSource() const
{
  PaletteListModel* list = palettes();
  if (!list)
    return {};
  const QStringList names = list->paletteNames();
  // Covers the state without a valid palette; views then get an empty source rather than a broken
  // URL.
  if (m_paletteIndex < 0 || m_paletteIndex >= names.size())
    return {};
  // Titles come from files: encoded, so that no title reads as another URL.
  return QStringLiteral("image://palettes/") + QString::fromLatin1(QUrl::toPercentEncoding(names[m_paletteIndex]));
}

// The report carries a name only. The setter is used on purpose here: it finds the palette object
// and posts it to the worker. Names the list does not know, and the palette already set, end the
// exchange.
void DocumentModel::initPaletteWorker(const QString& name)
{
  PaletteListModel* list = palettes();
  const int index = list ? list->indexOf(name) : -1;
  if (index < 0 || index == m_paletteIndex)
    return;
  setPaletteIndex(index);
}

// ---- Names ----

DocumentModel::SNames DocumentModel::namesOf(bool live, const QString& filename, const QString& visibleFilename)
{
  // A live source has no file to be named after, so fixed texts stand in; the file names are not
  // looked at.
  if (live)
    return {tr("Untitled"), QStringLiteral("Unknown")};
  SNames names;
  names.name = QUrl(filename).fileName(QUrl::FullyDecoded);
  names.longName = QFileInfo(filename).fileName();
  // Two files are joined: "a.x" and "b.x" give "a.x + b.x". The short name keeps to the first
  // file.
  if (!visibleFilename.isEmpty())
    names.longName += QStringLiteral(" + ") + QFileInfo(visibleFilename).fileName();
  return names;
}

QString DocumentModel::name() const
{
  return namesOf(isLive(), m_filePlayer->filename(), m_filePlayer->visibleFilename()).name;
}

QString DocumentModel::longName() const
{
  return namesOf(isLive(), m_filePlayer->filename(), m_filePlayer->visibleFilename()).longName;
}

void DocumentModel::setUuid(const QUuid& uuid)
{
  if (uuid == m_uuid)
    return;
  m_uuid = uuid;
  Q_EMIT uuidChanged();
}

void DocumentModel::setModuleName(const QString& name)
{
  // QString treats null and empty as equal; the second test lets a change between "not set" and
  // "empty" through.
  if (name == m_moduleName && name.isNull() == m_moduleName.isNull())
    return;
  m_moduleName = name;
  Q_EMIT moduleNameChanged();
}

void DocumentModel::setIsDual(bool dual)
{
  if (dual == m_dual)
    return;
  m_dual = dual;
  Q_EMIT isDualChanged();
}

// ---- Flags ----

void DocumentModel::isLiveChangedWorker()
{
  Q_EMIT isLiveChanged();
  Q_EMIT isFileChanged();
}

void DocumentModel::isExportingChangedWorker()
{
  Q_EMIT isExportingChanged();
}

void DocumentModel::setShowSaturationColors(bool show)
{
  if (show == m_showSaturationColors)
    return;
  m_showSaturationColors = show;
  Q_EMIT showSaturationColorsChanged();
  m_worker->setShowSaturationColors(show);
}

// Stores and announces like the setter, but posts nothing, because the value came from the worker.
void DocumentModel::initShowSaturationColorsWorker(bool value)
{
  if (value == m_showSaturationColors)
    return;
  m_showSaturationColors = value;
  Q_EMIT showSaturationColorsChanged();
}

void DocumentModel::setShowBadPixels(bool show)
{
  if (show == m_showBadPixels)
    return;
  m_showBadPixels = show;
  Q_EMIT showBadPixelsChanged();
  m_worker->setShowBadPixels(show);
}

void DocumentModel::setApplyNuc(bool apply)
{
  if (apply == m_applyNuc)
    return;
  m_applyNuc = apply;
  Q_EMIT applyNucChanged();
  // The worker takes both switches in one request, so each of the two setters sends the other's
  // present value along.
  m_worker->SetNucConfig(m_applyNuc, m_applyBP);
}

void DocumentModel::setApplyBP(bool apply)
{
  if (apply == m_applyBP)
    return;
  m_applyBP = apply;
  Q_EMIT applyBPChanged();
  m_worker->SetNucConfig(m_applyNuc, m_applyBP);
}

void DocumentModel::initNucConfigWorker(bool applyNuc, bool applyBP)
{
  if (applyNuc != m_applyNuc) {
    m_applyNuc = applyNuc;
    Q_EMIT applyNucChanged();
  }
  // Both switches are compared one by one, so that only the one that changed is announced.
  if (applyBP != m_applyBP) {
    m_applyBP = applyBP;
    Q_EMIT applyBPChanged();
  }
}

void DocumentModel::workspaceDirtyChangedWorker(bool dirty)
{
  if (dirty == m_workspaceDirty)
    return;
  m_workspaceDirty = dirty;
  Q_EMIT workspaceDirtyChanged();
}

void DocumentModel::setAutoSaveWorkspace(bool value)
{
  if (value == m_autoSaveWorkspace)
    return;
  m_autoSaveWorkspace = value;
  Q_EMIT autoSaveWorkspaceChanged();
  m_worker->setAutoSaveWorkspace(value);
}

// The worker's side of setAutoSaveWorkspace. After a change made here its report finds the value
// already stored and ends at this test.
void DocumentModel::autoSaveWorkspaceChangedWorker(bool value)
{
  if (value == m_autoSaveWorkspace)
    return;
  m_autoSaveWorkspace = value;
  Q_EMIT autoSaveWorkspaceChanged();
}

void DocumentModel::filterStatusChangedWorker(int value)
{
  if (value == m_filterStatus)
    return;
  m_filterStatus = EFILTERSTATUS(value);
  Q_EMIT filterStatusChanged();
}

void DocumentModel::timeAlignMayBeInvalidChangedWorker(bool value)
{
  if (value == m_timeAlignMayBeInvalid)
    return;
  m_timeAlignMayBeInvalid = value;
  Q_EMIT timeAlignMayBeInvalidChanged();
  // Reached only on a change, so this goes out once per step from false to true, not with each
  // repeated report.
  if (value)
    Q_EMIT timeAlignMayHaveBeenInvalidated();
}

// ---- Image view ----

void DocumentModel::postImageView()
{
  // Sends the five view values as one set. The setters must store their new value before calling
  // this, or the worker would get the old one.
  m_worker->setImageViewSettings(m_zoom, m_pan, m_hflip, m_vflip, m_angle);
}

void DocumentModel::setImageViewZoom(double zoom)
{
  // Only a finite factor, or 0 for fit, reaches the worker and the file's
  // display settings.
  if (!std::isfinite(zoom) || zoom < 0.0 || zoom == m_zoom)
    return;
  m_zoom = zoom;
  postImageView();
  Q_EMIT imageViewZoomChanged();
}

void DocumentModel::setImageViewPan(const QPointF& pan)
{
  if (pan == m_pan)
    return;
  m_pan = pan;
  postImageView();
  Q_EMIT imageViewPanChanged();
}

void DocumentModel::setImageViewHFlip(bool flip)
{
  if (flip == m_hflip)
    return;
  m_hflip = flip;
  postImageView();
  Q_EMIT imageViewHFlipChanged();
}

void DocumentModel::setImageViewVFlip(bool flip)
{
  if (flip == m_vflip)
    return;
  m_vflip = flip;
  postImageView();
  Q_EMIT imageViewVFlipChanged();
}

void DocumentModel::setImageViewAngle(int angle)
{
  if (angle == m_angle)
    return;
  m_angle = angle;
  postImageView();
  Q_EMIT imageViewAngleChanged();
}

void DocumentModel::initImageViewSettingsWorker(double zoom, QPointF pan, bool hflip, bool vflip, int angle)
{
  // Stored settings come from a file: a zoom that is no factor shows fitted.
  if (!std::isfinite(zoom) || zoom < 0.0)
    zoom = 0.0;
  // The differences are noted before anything is stored, and the signals follow after all five
  // values are in place. A listener to the first signal thus reads the complete new view and not a
  // mix of old and new.
  const bool panChanged = pan != m_pan;
  const bool zoomChanged = zoom != m_zoom;
  const bool hflipChanged = hflip != m_hflip;
  const bool vflipChanged = vflip != m_vflip;
  const bool angleChanged = angle != m_angle;
  m_zoom = zoom;
  m_pan = pan;
  m_hflip = hflip;
  m_vflip = vflip;
  m_angle = angle;
  if (panChanged)
    Q_EMIT imageViewPanChanged();
  if (zoomChanged)
    Q_EMIT imageViewZoomChanged();
  if (hflipChanged)
    Q_EMIT imageViewHFlipChanged();
  if (vflipChanged)
    Q_EMIT imageViewVFlipChanged();
  if (angleChanged)
    Q_EMIT imageViewAngleChanged();
}

// ---- Demand counters ----

void DocumentModel::pushWantIR()
{
  // Counts how many views need the picture and tells the worker only about the first and the last.
  // Two pushes and one pop leave it switched on; the second pop switches it off.
  if (m_irDemand++ == 0) {
    m_worker->setWantIR(true);
    Q_EMIT wantIRChanged();
  }
}

void DocumentModel::popWantIR()
{
  // A pop without a push is ignored. A count below zero would keep the next push from being seen
  // as the first.
  if (m_irDemand == 0)
    return;
  if (--m_irDemand == 0) {
    m_worker->setWantIR(false);
    Q_EMIT wantIRChanged();
  }
}

void DocumentModel::pushWantVisible()
{
  // Counted apart from the infrared demand, so either picture can be switched off while the other
  // is still shown.
  if (m_visibleDemand++ == 0) {
    m_worker->setWantVisible(true);
    Q_EMIT wantVisibleChanged();
  }
}

void DocumentModel::popWantVisible()
{
  if (m_visibleDemand == 0)
    return;
  if (--m_visibleDemand == 0) {
    m_worker->setWantVisible(false);
    Q_EMIT wantVisibleChanged();
  }
}

// ---- Time zones ----

void DocumentModel::postTimezoneHandling()
{
  // The player's explanation of the zones follows at once; the times
  // themselves come back from the worker converted.
  m_filePlayer->times()->setTimeZoneHandling(m_treatUnknownAs, m_displayZone);
  // Converted by number, so both zone enumerations must keep the same values.
  m_worker->setTimezoneHandling(CDateTime::ETimeZoneType(m_treatUnknownAs), CDateTime::ETimeZoneType(m_displayZone));
}

void DocumentModel::setTreatUnknownTimezoneAs(ETIMEZONETYPE value)
{
  if (value == m_treatUnknownAs)
    return;
  m_treatUnknownAs = value;
  postTimezoneHandling();
  Q_EMIT treatUnknownTimezoneAsChanged();
}

void DocumentModel::setDisplayTimezone(ETIMEZONETYPE value)
{
  if (value == m_displayZone)
    return;
  m_displayZone = value;
  postTimezoneHandling();
  Q_EMIT displayTimezoneChanged();
}

void DocumentModel::setTimezoneHandling(int treatUnknownAs, int display)
{
  // Takes both settings in one step, so the worker gets one request instead of two.
  // timeZoneHandlingChanged is sent from here only; the two single setters announce just their own
  // property.
  const bool treatChanged = treatUnknownAs != m_treatUnknownAs;
  const bool displayChanged = display != m_displayZone;
  if (treatChanged) {
    m_treatUnknownAs = ETIMEZONETYPE(treatUnknownAs);
    Q_EMIT treatUnknownTimezoneAsChanged();
  }
  if (displayChanged) {
    m_displayZone = ETIMEZONETYPE(display);
    Q_EMIT displayTimezoneChanged();
  }
  if (!treatChanged && !displayChanged)
    return;
  Q_EMIT timeZoneHandlingChanged();
  postTimezoneHandling();
}

// ---- Operations ----

void DocumentModel::stopExport()
{
  m_worker->StopExport();
}

void DocumentModel::saveWorkspace()
{
  m_worker->SaveWorkspace();
}

void DocumentModel::syncTokenIn(qulonglong value)
{
  m_worker->SyncTokenIn(value);
}

void DocumentModel::grabImage()
{
  m_worker->GrabImage();
}

void DocumentModel::exportRoiCSV(const QString& fname, bool wHeader)
{
  // The name goes on as given, without URL conversion, so callers have to pass what the worker
  // expects.
  m_worker->ExportRoiCSV(fname, wHeader);
}

void DocumentModel::loadRois(const QString& fname, bool cleanBeforeLoad, bool emitResult)
{
  m_worker->LoadRois(fname, cleanBeforeLoad, emitResult);
}

void DocumentModel::saveRois(const QString& fname, bool emitResult)
{
  m_worker->SaveRois(fname, emitResult);
}

void DocumentModel::loadRoisResultsWorker(bool success, const QString& message)
{
  // The outcome goes to the user in either case; the flag tells success from failure.
  Q_EMIT sendMessageToUser(success, message);
}

void DocumentModel::saveRoisResultsWorker(bool success, const QString& message)
{
  Q_EMIT sendMessageToUser(success, message);
}

// ---- Snapshots, corrections, alignment and the static visible file ----

namespace {

// Compare-store-emit of the reports that carry one value.
template <class T, class Signal>
void StoreAndAnnounce(DocumentModel* document, T& stored, const T& value, Signal signal)
{
  // T is deduced from the stored field and from the value alike, so a call in which the two types
  // differ does not compile. The signal comes as a member pointer, which lets one helper serve
  // them all.
  if (value == stored)
    return;
  stored = value;
  Q_EMIT(document->*signal)();
}

} // namespace

void DocumentModel::setSnapshotDirectory(const QString& directory)
{
  if (directory == m_snapshotDirectory)
    return;
  m_snapshotDirectory = directory;
  Q_EMIT snapshotDirectoryChanged();
}

QString DocumentModel::snapshotDirectoryUrl() const
{
  return QUrl::fromLocalFile(m_snapshotDirectory).toString();
}

void DocumentModel::setSnapshotDirectoryUrl(const QString& url)
{
  // Native separators are stored: on Windows the forward slashes of the URL become backslashes
  // before setSnapshotDirectory compares, so one directory in both spellings is not taken for a
  // change.
  setSnapshotDirectory(QDir::toNativeSeparators(ui::LocalFileOfUrl(url)));
}

void DocumentModel::setLastSnapshotFilename(const QString& name)
{
  // A repeated name is no new snapshot for whoever shows the last file.
  if (name == m_lastSnapshotFilename)
    return;
  m_lastSnapshotFilename = name;
  Q_EMIT lastSnapshotFilenameChanged();
}

void DocumentModel::updateNucMaskWorker(uchar hasNucMask, uchar hasBPMask)
{
  // The two masks are compared separately, so a report that changes one of them raises one signal.
  StoreAndAnnounce(this, m_hasNucMask, hasNucMask, &DocumentModel::hasNucMaskChanged);
  StoreAndAnnounce(this, m_hasBPMask, hasBPMask, &DocumentModel::hasBPMaskChanged);
}

void DocumentModel::updateHasUserCalWorker(bool hasUserCal)
{
  StoreAndAnnounce(this, m_hasUserCal, hasUserCal, &DocumentModel::hasUserCalChanged);
}

void DocumentModel::setDiscardIncompleteSuperframes(bool discard)
{
  if (discard == m_discardIncomplete)
    return;
  m_discardIncomplete = discard;
  Q_EMIT discardIncompleteSuperframesChanged();
  m_worker->SetDiscardIncompleteSuperframes(discard);
}

void DocumentModel::setOkToDiscardFirstAndLastSuperframe(bool ok)
{
  if (ok == m_okToDiscardFirstAndLast)
    return;
  m_okToDiscardFirstAndLast = ok;
  Q_EMIT okToDiscardFirstAndLastSuperframeChanged();
  m_worker->SetOkToDiscardFirstAndLastSuperframe(ok);
}

void DocumentModel::didDiscardIncompleteSuperframesChangedWorker(bool value)
{
  StoreAndAnnounce(this, m_didDiscardIncomplete, value, &DocumentModel::didDiscardIncompleteSuperframesChanged);
}

void DocumentModel::clearDidDiscardIncompleteSuperframeFlag()
{
  // Clears the local flag and tells the worker nothing; the next report of true raises it again.
  StoreAndAnnounce(this, m_didDiscardIncomplete, false, &DocumentModel::didDiscardIncompleteSuperframesChanged);
}

void DocumentModel::canTimeAlignChangedWorker(bool value)
{
  StoreAndAnnounce(this, m_canTimeAlign, value, &DocumentModel::canTimeAlignChanged);
}

void DocumentModel::canImageAlignChangedWorker(bool value)
{
  StoreAndAnnounce(this, m_canImageAlign, value, &DocumentModel::canImageAlignChanged);
}

void DocumentModel::canUseStaticFusionChangedWorker(bool value)
{
  StoreAndAnnounce(this, m_canUseStaticFusion, value, &DocumentModel::canUseStaticFusionChanged);
}

void DocumentModel::hasTimeAlignChangedWorker(bool value)
{
  StoreAndAnnounce(this, m_hasTimeAlign, value, &DocumentModel::hasTimeAlignChanged);
}

void DocumentModel::hasImageAlignChangedWorker(bool value)
{
  StoreAndAnnounce(this, m_hasImageAlign, value, &DocumentModel::hasImageAlignChanged);
}

void DocumentModel::staticVisibleFileUrlChangedWorker(const QString& value)
{
  StoreAndAnnounce(this, m_staticVisibleFileUrl, value, &DocumentModel::staticVisibleFileUrlChanged);
}

void DocumentModel::setStaticVisibleFileUrl(const QString& url)
{
  // Stores and announces only. Loading the file is left to openVisibleFile, and dropping it to
  // clearVisibleFile.
  StoreAndAnnounce(this, m_staticVisibleFileUrl, url, &DocumentModel::staticVisibleFileUrlChanged);
}

QString DocumentModel::staticVisibleFilenameOnly() const
{
  // Takes the part behind the last slash, without decoding it as a URL.
  return m_staticVisibleFileUrl.isEmpty() ? QString() : QFileInfo(m_staticVisibleFileUrl).fileName();
}

void DocumentModel::staticVisibleFileUrlNotUsefulWorker(const QString& localFile)
{
  (void)localFile;
  Q_EMIT sendMessageToUser(false,
                           tr("Only files that contain a single frame visible image can be used with Static BLIX."));
}

void DocumentModel::openVisibleFile(const QString& url)
{
  // Set before the request, so that the views show the new name while the worker is still opening
  // the file. A differing report from the worker later replaces it. The worker itself is given a
  // local path, not the URL.
  setStaticVisibleFileUrl(url);
  m_worker->OpenVisibleFile(ui::LocalFileOfUrl(url));
}

void DocumentModel::clearVisibleFile()
{
  setStaticVisibleFileUrl(QString());
  m_worker->ClearVisibleFile();
}

void DocumentModel::exportRadiometricJpeg(const QString& fname)
{
  // The worker completes the settings from its published sizes and posts
  // the export itself.
  m_worker->ExportRadiometricJpeg(fname);
}

// ---- Exports: stream extraction ----

void DocumentModel::extract(const QString& fname, int stream, int preset, int range, int decimation,
                            const QStringList& uriSeparateSuffixes)
{
  m_worker->Extract(fname, stream, preset, range, decimation, uriSeparateSuffixes);
}

void DocumentModel::extract(const QString& fname, int stream, int preset, int range, int decimation)
{
  // Without suffixes, an empty list is passed on.
  extract(fname, stream, preset, range, decimation, QStringList());
}

// ---- Recorded files ----

void DocumentModel::setQuickCollection(QuickCollectionModel* collection)
{
  m_quickCollection = collection;
}

void DocumentModel::fileRecordedWorker(const QString& path)
{
  // A waiting handler takes the file for itself: the quick collection hears of it only when no
  // handler is installed.
  if (m_recordedFileHandler) {
    // One-shot: cleared before the call, which may install the next one.
    auto handler = std::move(m_recordedFileHandler);
    // A moved-from handler need not be empty, so it is cleared explicitly; otherwise the test
    // above could succeed again for the next file.
    m_recordedFileHandler = nullptr;
    handler(path);
    return;
  }
  if (m_quickCollection)
    m_quickCollection->addRecentItem(QUrl::fromLocalFile(path).toString());
}

// ---- Plots ----

void DocumentModel::histogramUpdatedWorker(const HistogramDataPtr& data)
{
  Q_EMIT histogramUpdated(this, data);
}

void DocumentModel::lineProfileUpdatedWorker(const LineProfileDataPtr& data)
{
  Q_EMIT lineProfileUpdated(this, data);
}

void DocumentModel::temporalPlotUpdatedWorker(const TemporalPlotDataPtr& data)
{
  // Plots of measurement functions belong to the functions' model.
  if (data && data->funcContext) {
    // A document whose parent is no CorvixModel has nobody to pass the plot to and drops it. The
    // return holds in both cases, so such a plot is not announced as the document's own.
    if (auto* root = qobject_cast<CorvixModel*>(parent()))
      Q_EMIT root->measurementFunctions()->temporalPlotUpdated(data);
    return;
  }
  Q_EMIT temporalPlotUpdated(this, data);
}

// ---- ROIs and plots ----

void DocumentModel::temporalPlotBuiltWorker(const TemporalPlotDataPtr& data, bool success)
{
  // Only plots with a function context are passed on; for the others this report has no listener
  // here.
  if (data && data->funcContext) {
    if (auto* root = qobject_cast<CorvixModel*>(parent()))
      Q_EMIT root->measurementFunctions()->temporalPlotBuilt(data, success);
  }
}

void DocumentModel::temporalPlotDirtyWorker(const TemporalPlotDataPtr& data)
{
  if (data && data->funcContext) {
    if (auto* root = qobject_cast<CorvixModel*>(parent()))
      Q_EMIT root->measurementFunctions()->temporalPlotDirty(data);
  }
}

void DocumentModel::stashRoi(RoiModel* roi)
{
  if (roi != nullptr)
    m_worker->StashRoi(roi->sharedRoi());
}

void DocumentModel::calculateEmissivityThen(RoiModel* roi, float knownTemp, QJSValue callback)
{
  // A missing ROI is passed on as null rather than dropped, so that the caller still gets its
  // answer through the callback.
  calculateEmissivityThen(roi != nullptr ? roi->sharedRoi() : nullptr, knownTemp, std::move(callback));
}

HistogramDataPtr DocumentModel::createHistogramData(std::shared_ptr<reduce::SRoi> roi, uint16_t numClasses,
                                                    bool useRange, double rangeMin, double rangeMax)
{
  auto data = HistogramDataPtr::create();
  data->roi = std::move(roi);
  data->numClasses = numClasses;
  data->useRange = useRange;
  data->rangeMin = rangeMin;
  data->rangeMax = rangeMax;
  // Handed over last, with all fields set: from here on the worker's thread may read the object
  // that the caller also receives.
  m_worker->AddHistogramData(data);
  return data;
}

LineProfileDataPtr DocumentModel::createLineProfileData(std::shared_ptr<reduce::SRoi> roi)
{
  auto data = LineProfileDataPtr::create();
  data->roi = std::move(roi);
  m_worker->AddLineProfileData(data);
  return data;
}

TemporalPlotDataPtr DocumentModel::createTemporalPlotData(std::shared_ptr<reduce::SRoi> roi)
{
  auto data = TemporalPlotDataPtr::create();
  data->roi = std::move(roi);
  // As with the histogram, the ROI is entered before the worker gets to know the plot.
  m_worker->AddTemporalPlotData(data);
  return data;
}

// Computes on the worker and answers the script later on the interface thread, with three values:
// success, emissivity and value. It returns without waiting. The shared pointer keeps the ROI
// alive until the computation has run, even if the list drops it.
void DocumentModel::calculateEmissivityThen(std::shared_ptr<reduce::SRoi> roi, float knownTemp, QJSValue callback)
{
  QJSEngine* engine = qjsEngine(this);
  // These two failures are known at once, so the callback is called from here, before the function
  // returns, and not later as in the normal case.
  if (!roi || !engine) {
    qWarning() << "calculateEmissivityThen:" << (roi ? "the document has no script engine" : "no ROI");
    if (callback.isCallable())
      callback.call({QJSValue(false), QJSValue(0.0), QJSValue(0.0)});
    return;
  }

  using SResult = std::tuple<bool, float, float>;
  // Copied to a local so that the lambda captures the worker and not this document, which it must
  // not touch from the other thread.
  DocumentModelWorker* w = m_worker;
  QFuture<SResult> future = w->run([w, roi, knownTemp]() -> SResult {
    // Looked up when the request runs and not when it is made: the ROI may have moved or left the
    // list in between, and the pipeline wants its index at that moment.
    const int32_t index = w->GetRois().IndexOf(roi);
    float emissivity = 0.0f;
    float value = 0.0f;
    if (index < 0) {
      qDebug() << "calculateEmissivityThen: no answer, the ROI is no longer in the document's list";
      return {false, emissivity, value};
    }
    const bool ok = w->GetPipeline().CalculateEmissivity(uint32_t(index), knownTemp, emissivity, value);
    // The view shows one message for every failure; the log tells them apart.
    if (!ok) {
      // Serves the log only. Index 0 is the whole-image ROI; the order matters, since the last
      // text stands for whatever the first two tests do not explain.
      const char* reason = index == 0                               ? "the whole-image ROI"
                           : roi->type == reduce::ERoiType::Isotherm ? "an isotherm ROI"
                                                                     : "no source record or no conversion to the display unit";
      qDebug() << "calculateEmissivityThen: no answer for ROI" << index << "-" << reason;
    }
    return {ok, emissivity, value};
  });

  // A watcher owned by the document rather than a continuation with the
  // document as context: it dies with the document, so the callback can
  // never run for a document that is gone.
  auto* watcher = new QFutureWatcher<SResult>(this);
  connect(watcher, &QFutureWatcher<SResult>::finished, this, [this, watcher, callback]() mutable {
    // Deferred because the watcher is just now sending the signal that runs this code.
    watcher->deleteLater();
    const QFuture<SResult> done = watcher->future();
    // A cancelled request has no result to read, so the callback is not called at all.
    if (done.isCanceled() || done.resultCount() < 1)
      return;
    // Asked for again, because the engine may have gone while the worker was computing.
    QJSEngine* owner = qjsEngine(this);
    if (!owner || !callback.isCallable())
      return;
    const auto [ok, emissivity, value] = done.result();
    const QJSValue result = callback.call({QJSValue(ok), QJSValue(double(emissivity)), QJSValue(double(value))});
    // A script error comes back as a return value and would pass unnoticed without this test.
    if (result.isError())
      qWarning() << "calculateEmissivityThen: the callback failed:" << result.toString();
  });
  // Set after the connection, so that a future which is already finished still reports to the
  // lambda.
  watcher->setFuture(future);
}

} // namespace qor::ir
