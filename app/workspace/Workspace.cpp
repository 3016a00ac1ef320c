#include "app/workspace/Workspace.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/workspace/FunctionsFile.h"
#include "app/workspace/WorkspaceFileReader.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "app/workspace/WorkspaceModuleWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/PropertyUtil.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>

namespace {

const QString kComment = QStringLiteral(
    "Please do not modify this workspace file. The behavior of the application may be adversely affected.");

// The workspace's name is always a file URL, whether a URL or a plain path
// was given, and always spelt as the default workspace's URL is, so that
// comparing the two texts finds the default workspace however its folder
// was spelt ("a%20b" or "a b").
QString FileUrl(const QString& text)
{
  const QString path = qor::ui::LocalPathOfUrlOrPath(text);
  if (path.isEmpty())
    return QString();
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
}

QString Flag(bool value)
{
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Only a recording that is a local regular file is given to a document:
// a pipe would block its worker for good, a device never ends, and a
// workspace file from elsewhere names no remote place.
bool IsLocalRegularFile(const QString& url)
{
  if (url.isEmpty())
    return false;
  const QString path = qor::ui::LocalFileOfUrl(url);
  return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

Workspace::Workspace(QObject* parent) : QObject(parent) {}

void Workspace::setUrl(const QString& url)
{
  if (!assignIfChanged(m_url, url))
    return;
  Q_EMIT urlChanged();
  Q_EMIT filenameOnlyChanged();
  Q_EMIT nonUrlFullPathFilenameChanged();
}

QString Workspace::filenameOnly() const
{
  return QFileInfo(qor::ui::LocalFileOfUrl(m_url)).fileName();
}

QString Workspace::nonUrlFullPathFilename() const
{
  return qor::ui::LocalFileOfUrl(m_url);
}

void Workspace::setSwitchInProgress(bool value)
{
  if (assignIfChanged(m_switchInProgress, value))
    Q_EMIT switchInProgressChanged();
}

void Workspace::setSomethingToLoad(bool value)
{
  if (assignIfChanged(m_somethingToLoad, value))
    Q_EMIT somethingToLoadChanged();
}

void Workspace::newUntitled()
{
  WindowModelListModel* windows = m_backend->windows();
  const QList<QObject*> others = windows->items().mid(1);
  for (QObject* window : others)
    m_backend->removeWindow(static_cast<WindowModel*>(window));
  WindowModel* first = windows->at(0);
  if (!first)
    first = m_backend->newWindow(false, true);
  first->removeAllTabs();
  m_backend->setWorkspaceUntitled(true);
  m_backend->setWorkspaceDirty(false);
  setUrl(QString());
  m_backend->appSettingsModel()->setWorkspaceFilename(QString());
}

bool Workspace::refuseOpen(const QString& reason)
{
  qWarning("%s", qUtf8Printable(reason));
  m_progress.appendToErrorLog(reason + QLatin1Char('\n'));
  return false;
}

bool Workspace::open(const QString& fullPathFilename, bool isTemporary)
{
  const QString path = qor::ui::LocalPathOfUrlOrPath(fullPathFilename);
  m_progress.reset();
  const QFileInfo info(path);
  m_progress.setXmlFileExists(info.exists());
  if (!info.exists()) {
    // Nothing more will load: every phase is over, and the log names the
    // file, so that the progress dialog offers Close besides Clear.
    m_progress.setDoneOpeningFiles(true);
    m_progress.setDoneConnectingToCameras(true);
    m_progress.setDoneCreatingAnalysisModules(true);
    m_progress.appendToErrorLog(tr("The workspace file %1 does not exist.").arg(path) + QLatin1Char('\n'));
    return false;
  }
  // A pipe or a device would block the interface thread.
  if (!info.isFile() || info.size() > kMaxFileBytes)
    return refuseOpen(tr("The workspace file %1 is no regular file of at most %2 bytes.")
                          .arg(path)
                          .arg(kMaxFileBytes));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return refuseOpen(tr("The workspace file %1 could not be opened: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes)
    return refuseOpen(tr("The workspace file %1 is larger than %2 bytes.").arg(path).arg(kMaxFileBytes));
  // The whole file is read and checked before anything is torn down: a
  // damaged file leaves the open workspace as it was.
  WorkspaceFileReader::SWorkspaceFile read;
  QString error;
  if (!WorkspaceFileReader::ReadWorkspaceFile(bytes, QFileInfo(path).absoluteDir(), read, &error))
    return refuseOpen(tr("The workspace file %1 is damaged at %2").arg(path, error));
  if (!read.damage.isEmpty())
    refuseOpen(tr("The workspace file %1 is damaged: %2").arg(path, read.damage));

  setSwitchInProgress(true);
  // Late reports of an earlier open's recordings find nothing of theirs.
  ++m_openSerial;
  m_openAborted = false;
  m_phase2Ran = false;
  for (SFileState& state : m_fileStates) {
    QObject::disconnect(state.opened);
    QObject::disconnect(state.failed);
  }
  m_fileStates.clear();
  m_savedPositions.clear();
  m_savedSelections.clear();
  m_modulesNotCompletelyRestored.clear();

  WindowModelListModel* windows = m_backend->windows();
  for (int i = 0; i < windows->size(); ++i)
    windows->at(i)->removeAllTabs();

  m_records = std::move(read.records);
  applyWorkspace(read);
  const int windowsRead = static_cast<int>(read.windows.size());

  // The windows the file does not name go; one window always stays.
  while (windows->size() > std::max(windowsRead, 1))
    m_backend->removeWindow(windows->at(windows->size() - 1));
  if (windows->size() == 0)
    m_backend->newWindow(false, false);
  bool anyTab = false;
  for (int i = 0; i < windows->size(); ++i)
    anyTab = anyTab || windows->at(i)->tabs()->size() > 0;
  // The views see the progress dialog's question answered.
  setSomethingToLoad(anyTab);
  for (int i = 0; i < windows->size(); ++i) {
    WindowModel* window = windows->at(i);
    if (window->windowView())
      window->finishWindowSetup();
    else
      window->createView();
  }

  m_backend->setWorkspaceUntitled(isTemporary);
  if (isTemporary) {
    setUrl(QString());
  } else {
    setUrl(FileUrl(fullPathFilename));
    m_backend->appSettingsModel()->setWorkspaceFilename(FileUrl(fullPathFilename));
  }

  m_progress.setTabsAndLayoutsCreated(true);
  m_progress.setOpeningFiles(true);
  m_progress.setTotalFilesToOpen(static_cast<int>(m_records.fileImageryViews.size()));
  m_progress.setFilesOpened(0);
  m_progress.setTotalCamerasToConnect(static_cast<int>(m_records.cameraImageryViews.size()));
  m_progress.setCamerasConnected(0);
  m_progress.setTotalAnalysisModulesToCreate(m_records.analysisModuleCount());
  m_progress.setAnalysisModulesCreated(0);
  m_progress.setCreatingAnalysisModules(false);
  m_progress.setDoneCreatingAnalysisModules(false);
  startDocuments();
  m_progress.setOpeningFiles(false);
  m_progress.setDoneOpeningFiles(false);
  m_progress.setConnectingToCameras(false);
  m_progress.setDoneConnectingToCameras(true);
  m_backend->setWorkspaceDirty(false);
  startPhase2IfReady();
  setSwitchInProgress(false);
  return true;
}

void Workspace::startDocuments()
{
  m_fileStates.resize(m_records.fileImageryViews.size());
  for (int i = 0; i < m_records.fileImageryViews.size(); ++i)
    startDocument(i);
}

void Workspace::startDocument(int index)
{
  WorkspaceFileImageryViewEntry& entry = m_records.fileImageryViews[index];
  SFileState& state = m_fileStates[static_cast<size_t>(index)];
  const unsigned serial = m_openSerial;
  // Only the first file of a pair is looked at for the report.
  const QUrl url(entry.fileUrl);
  const QFileInfo info(qor::ui::LocalFileOfUrl(url));
  entry.fileExists = url.isLocalFile() && info.exists();
  entry.fileReadable = entry.fileExists && info.isReadable();
  Frame* frame = m_backend->getFrame(entry.windowIndex, entry.tabIndex, entry.frameIndex);
  if (!frame || !IsLocalRegularFile(entry.fileUrl) ||
      (!entry.visibleFileUrl.isEmpty() && !IsLocalRegularFile(entry.visibleFileUrl))) {
    // Counted as failed at once; the report says why.
    state.refused = true;
    entry.openFailed = true;
    if (entry.fileExists)
      entry.fileReadable = entry.fileReadable && info.isFile() && frame;
    return;
  }

  // The worker reports on its own thread; each report reaches the entry it
  // belongs to through its index, and only while this open is the current
  // one. The document is held weakly: it may close before it reports.
  qor::ir::CorvixModel::DocumentCallback callback = [this, index, serial](qor::ir::DocumentModel* document) {
    SFileState& created = m_fileStates[static_cast<size_t>(index)];
    if (DocumentModelWorker* worker = document->worker()) {
      created.opened = connect(worker, &DocumentModelWorker::opened, this,
                               [this, index, serial] { onFileOutcome(index, serial, true); });
      created.failed = connect(worker, &DocumentModelWorker::openFailed, this,
                               [this, index, serial] { onFileOutcome(index, serial, false); });
    }
    connect(document, &qor::ir::DocumentModel::closed, this, [this, index, serial] { onDocumentClosed(index, serial); });
  };
  qor::ir::CorvixModel* root = m_backend->corvixModel();
  qor::ir::DocumentModel* document = entry.visibleFileUrl.isEmpty()
                                         ? root->createDocument(entry.fileUrl, callback)
                                         : root->createDualDocument(entry.fileUrl, entry.visibleFileUrl, callback);
  state.document = document;
  if (!document) {
    state.refused = true;
    entry.openFailed = true;
    return;
  }

  auto* module = new ImageryViewModuleModel(document, entry.name, m_backend);
  state.module = module;
  connect(module, &Module::qmlLoaderDoneChanged, this, [this, index, serial] { onViewLoaded(index, serial); });
  module->setDefaultName(entry.defaultName);
  // A unit this program does not know reads as the last one it does.
  module->setSliderDisplayUnit(static_cast<AppSettingsModel::QSettingPlaybackSliderDisplayUnit>(
      std::min(entry.sliderDisplayUnit, static_cast<unsigned int>(AppSettingsModel::SLIDER_DISPLAY_ABS_TIME))));
  if (qor::ir::FilePlayerModel* player = document->filePlayer())
    player->times()->setShowMicrosecondsInTimes(entry.fractionalSecondsPrecision == 6);
  // Saved names come back as they were written, not read as a location.
  module->setName(entry.name);
  frame->addModule(module, false);
  m_savedPositions.emplace_back(module, entry.moduleIndex);
  if (entry.hasSpatialCal)
    applySpatialCalibration(module, entry.spatialCal);
  if (ImageryViewConfigModel* config = module->viewConfigModel(); config && module->documentModel()) {
    config->setMinimapVisible(entry.minimapVisible);
    config->setSidebarHistogramVisible(entry.sidebarHistogramVisible);
    config->setLevelAndSpanHistogramVisible(entry.levelAndSpanHistogramVisible);
    config->setLevelAndSpanColorBarVisible(entry.levelAndSpanColorBarVisible);
  }
  qInfo("The workspace's image view shows \"%s\".", qUtf8Printable(QFileInfo(qor::ui::LocalFileOfUrl(url)).fileName()));
  module->createView();
  // A frame the layout does not show has no view to make the module's in:
  // nothing is on its way, so nothing is waited for. The view is made when
  // the frame is shown.
  if (!module->viewLoading() && !module->qmlLoaderDone())
    entry.viewLoaded = true;
}

void Workspace::applySpatialCalibration(ImageryViewModuleModel* module, const WorkspaceSpatialCalEntry& cal) const
{
  SpatialCalibrationModel* model = module ? module->spatialCalibrationModel() : nullptr;
  if (!model || !module->documentModel() || !module->documentModel()->fovModel() || cal.method < 0)
    return;
  // Every setter recalculates, so the order within a method matters. A
  // length or horizontal-angle unit outside its list is computed as metres
  // or radians, so it is restored as that entry and its choice shows what
  // is computed; a manual unit outside its list gives no result and stays.
  const auto inList = [](int index, int count, int computedAs) {
    return index >= 0 && index < count ? index : computedAs;
  };
  switch (cal.method) {
  case 1:
    model->setSelectedMethodIndex(1);
    model->setSelectedHorizontalFovUnitIndex(inList(cal.horizontalFovUnit, 2, SpatialCalibrationModel::SCM_HORIZ_FOV_RADIANS));
    model->setFpaWidthInPixels(static_cast<unsigned int>(std::max(cal.fpaWidthInPixels, 0)));
    model->setHorizontalFov(cal.horizontalFov);
    break;
  case 2:
    model->setSelectedMethodIndex(2);
    model->setPixelPitchInMicrons(cal.pixelPitchInMicrons);
    model->setFocalLengthInMillimeters(cal.focalLengthInMillimeters);
    break;
  case 3:
    model->setSelectedMethodIndex(3);
    model->setManualIhFov(cal.manualIhfov);
    model->setManualIvFov(cal.manualIvfov);
    model->setSelectedManualFovUnitIndex(cal.manualFovUnit);
    break;
  case 4:
    model->setSelectedMethodIndex(4);
    model->setSelectedLineRoiIndex(-1);
    model->setPendingLineRoiName(cal.lineRoiName);
    model->setMeasuredLineRoiLength(cal.measuredRoiLineLength);
    model->setSelectedDistanceUnitIndex(inList(cal.roiDistanceUnit, 4, SpatialCalibrationModel::SCM_MEASURE_ROI_METERS));
    model->setSelectedLineRoiLengthUnitIndex(
        inList(cal.roiLengthUnit, 4, SpatialCalibrationModel::SCM_MEASURE_ROI_METERS));
    model->setMeasuredDistance(cal.measuredRoiDistance);
    break;
  default:
    model->setSelectedMethodIndex(0);
    model->setManualIhFov(0);
    model->setManualIvFov(0);
    model->setSelectedManualFovUnitIndex(1);
    model->calculateResults();
    break;
  }
  model->setRestoredMethodIndex(model->selectedMethodIndex());
  model->calculateResults();
}

void Workspace::onFileOutcome(int index, unsigned serial, bool opened)
{
  if (serial != m_openSerial || index >= static_cast<int>(m_fileStates.size()))
    return;
  SFileState& state = m_fileStates[static_cast<size_t>(index)];
  QObject::disconnect(state.opened);
  QObject::disconnect(state.failed);
  WorkspaceFileImageryViewEntry& entry = m_records.fileImageryViews[index];
  if (entry.opened || entry.openFailed)
    return;
  if (opened)
    entry.opened = true;
  else
    entry.openFailed = true;
  if (m_openAborted)
    return;
  startPhase2IfReady();
}

void Workspace::onDocumentClosed(int index, unsigned serial)
{
  if (serial != m_openSerial || index >= static_cast<int>(m_fileStates.size()) || m_phase2Ran)
    return;
  // A recording closed before the restore was done with it counts as
  // failed, whatever it reported before.
  SFileState& state = m_fileStates[static_cast<size_t>(index)];
  QObject::disconnect(state.opened);
  QObject::disconnect(state.failed);
  state.closedEarly = true;
  WorkspaceFileImageryViewEntry& entry = m_records.fileImageryViews[index];
  entry.opened = false;
  entry.openFailed = true;
  if (m_openAborted)
    return;
  startPhase2IfReady();
}

void Workspace::onViewLoaded(int index, unsigned serial)
{
  if (serial != m_openSerial || index >= static_cast<int>(m_fileStates.size()))
    return;
  SFileState& state = m_fileStates[static_cast<size_t>(index)];
  ImageryViewModuleModel* module = state.module;
  if (!module || !module->qmlLoaderDone())
    return;
  disconnect(module, &Module::qmlLoaderDoneChanged, this, nullptr);
  WorkspaceFileImageryViewEntry& entry = m_records.fileImageryViews[index];
  entry.viewLoaded = true;
  // A view that failed to load was logged by the module; its recording is
  // not shown, so it counts as failed and goes into the report.
  state.viewFailed = module->view() == nullptr;
  if (state.viewFailed) {
    QObject::disconnect(state.opened);
    QObject::disconnect(state.failed);
    entry.opened = false;
    entry.openFailed = true;
  }
  if (m_openAborted)
    return;
  startPhase2IfReady();
}

void Workspace::startPhase2IfReady()
{
  updateProgressModel();
  if (m_phase2Ran || !m_progress.doneOpeningFiles() || m_progress.creatingAnalysisModules() ||
      m_progress.doneCreatingAnalysisModules())
    return;
  m_phase2Ran = true;
  openPhase2_CreateAnalysisModules();
}

bool Workspace::updateProgressModel()
{
  int opened = 0;
  int failed = 0;
  for (const WorkspaceFileImageryViewEntry& entry : m_records.fileImageryViews) {
    if (entry.opened && entry.viewLoaded)
      ++opened;
    if (entry.openFailed)
      ++failed;
  }
  m_progress.setFilesOpened(opened);
  const int total = m_progress.totalFilesToOpen();
  if (opened + failed < total) {
    m_progress.setOpeningFiles(true);
    m_progress.setDoneOpeningFiles(false);
  } else if (opened + failed == total) {
    m_progress.setOpeningFiles(false);
    m_progress.setDoneOpeningFiles(true);
    if (total > 0 && failed > 0)
      m_progress.setErrorOnFileOpen(true);
  }
  m_progress.setCamerasConnected(0);
  m_progress.setConnectingToCameras(false);
  m_progress.setTotalCamerasToConnect(0);
  m_progress.setDoneConnectingToCameras(true);
  if (!m_progress.errorOnFileOpen() && !m_progress.doneOpeningFiles())
    return false;
  if (m_progress.errorOnAnalysisModuleCreation())
    return true;
  return m_progress.analysisModulesCreated() == m_progress.totalAnalysisModulesToCreate();
}

void Workspace::abortWorkspaceOpen()
{
  m_progress.reset();
  m_openAborted = true;
  m_phase2Ran = true;
  // Nothing of this open is counted any more: its records go, and reports
  // still on their way find no entry.
  ++m_openSerial;
  for (SFileState& state : m_fileStates) {
    QObject::disconnect(state.opened);
    QObject::disconnect(state.failed);
    if (state.module)
      disconnect(state.module, &Module::qmlLoaderDoneChanged, this, nullptr);
  }
  m_fileStates.clear();
  m_records.clear();
}

qor::ir::DocumentModel* Workspace::findDocumentByIdentity(const QString& identity) const
{
  for (QObject* item : m_backend->corvixModel()->documentList()->items()) {
    auto* document = qobject_cast<qor::ir::DocumentModel*>(item);
    if (document && documentFileIdentity(document) == identity)
      return document;
  }
  return nullptr;
}

qor::ir::DocumentModel* Workspace::findDocumentByWorker(const QObject* worker) const
{
  for (QObject* item : m_backend->corvixModel()->documentList()->items()) {
    auto* document = qobject_cast<qor::ir::DocumentModel*>(item);
    if (document && document->worker() == worker)
      return document;
  }
  return nullptr;
}

void Workspace::fileOpened()
{
  qor::ir::DocumentModel* document = findDocumentByWorker(sender());
  for (size_t i = 0; document && i < m_fileStates.size(); ++i) {
    if (m_fileStates[i].document == document) {
      onFileOutcome(static_cast<int>(i), m_openSerial, true);
      return;
    }
  }
  if (!m_openAborted)
    startPhase2IfReady();
}

void Workspace::fileOpenFailed()
{
  qor::ir::DocumentModel* document = findDocumentByWorker(sender());
  for (size_t i = 0; document && i < m_fileStates.size(); ++i) {
    if (m_fileStates[i].document == document) {
      onFileOutcome(static_cast<int>(i), m_openSerial, false);
      return;
    }
  }
  if (!m_openAborted)
    startPhase2IfReady();
}

void Workspace::cameraConnected()
{
  if (!m_openAborted)
    startPhase2IfReady();
}

void Workspace::cameraConnectFailed()
{
  if (!m_openAborted)
    startPhase2IfReady();
}

WindowModel* Workspace::windowForReading(int index)
{
  WindowModel* window = m_backend->windows()->at(index);
  return window ? window : m_backend->newWindow(false, false);
}

void Workspace::applyWorkspace(const WorkspaceFileReader::SWorkspaceFile& read)
{
  for (size_t w = 0; w < read.windows.size(); ++w)
    applyWindow(read.windows[w], windowForReading(static_cast<int>(w)));
  ModuleNamingUtility* naming = m_backend->moduleNaming();
  for (int i = 0; i < WorkspaceFileReader::kCounterCount; ++i) {
    if (read.counters[size_t(i)])
      naming->setCounter(static_cast<ModuleNamingUtility::ECounter>(i), *read.counters[size_t(i)]);
  }
}

void Workspace::applyWindow(const WorkspaceFileReader::SWindow& read, WindowModel* window)
{
  if (read.header)
    window->setWindowHeader(*read.header);
  if (read.footer)
    window->setWindowFooter(*read.footer);
  if (read.width)
    window->setWindowWidth(*read.width);
  if (read.height)
    window->setWindowHeight(*read.height);
  if (read.maximized)
    window->setIsMaximized(true);
  if (read.fullScreen)
    window->setIsFullScreen(true);
  if (read.x)
    window->setWindowX(*read.x);
  if (read.y)
    window->setWindowY(*read.y);
  if (read.screen)
    window->setWindowScreen(*read.screen);
  for (const WorkspaceFileReader::STab& tab : read.tabs)
    applyTab(tab, window);
  if (!read.element)
    return;

  WorkspaceFileReader::SScreens screens;
  screens.minimum = QSize(window->minimumWindowWidth(), window->minimumWindowHeight());
  if (QScreen* primary = QGuiApplication::primaryScreen())
    screens.available.append(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen())
      screens.available.append(screen->availableGeometry());
  }
  const QRect kept = WorkspaceFileReader::ClampToScreens(
      QRect(window->windowX(), window->windowY(), window->windowWidth(), window->windowHeight()), read.positioned,
      screens);
  window->setWindowWidth(kept.width());
  window->setWindowHeight(kept.height());
  // Moved only when it met no screen.
  if (kept.topLeft() != QPoint(window->windowX(), window->windowY())) {
    window->setWindowX(kept.x());
    window->setWindowY(kept.y());
  }
  window->setSelectedTabIndex(read.selectedTabIndex);
}

void Workspace::applyTab(const WorkspaceFileReader::STab& read, WindowModel* window)
{
  Tab* tab = window->addTab();
  if (read.title)
    tab->setTitle(*read.title);
  // The layout views re-apply the fractions at each report: once the layout
  // is set and once the frames' shares are.
  if (read.layoutType) {
    tab->setLayoutType(*read.layoutType);
    if (tab->layoutType() != 0)
      Q_EMIT tab->frameWidthsAndHeightsChanged();
  }
  for (const WorkspaceFileReader::SFrame& frameRead : read.frames) {
    Frame* frame = tab->frames()->at(frameRead.index);
    if (!frame)
      continue;
    if (frameRead.percentWidth)
      frame->setPercentageLayoutWidth(*frameRead.percentWidth);
    if (frameRead.percentHeight)
      frame->setPercentageLayoutHeight(*frameRead.percentHeight);
    for (const WorkspaceFileReader::SModules& modules : frameRead.modules) {
      m_savedSelections.emplace_back(frame, modules.selectedModuleIndex);
      if (!modules.selectedName.isEmpty())
        frame->setPendingSelectedModuleName(modules.selectedName);
    }
  }
  if (!read.frames.empty() && tab->layoutType() != 0)
    Q_EMIT tab->frameWidthsAndHeightsChanged();
}

bool Workspace::workspaceFileHasAtLeastOneTab(const QString& fullPathFilename) const
{
  // Read as the open reads it, so that the answer is what the open makes:
  // a file the open refuses, or whose tabs it would not take, has none.
  const QFileInfo info(qor::ui::LocalPathOfUrlOrPath(fullPathFilename));
  if (!info.isFile() || info.size() > kMaxFileBytes)
    return false;
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  WorkspaceFileReader::SWorkspaceFile read;
  QString error;
  return WorkspaceFileReader::ReadWorkspaceFile(file.read(kMaxFileBytes + 1), info.absoluteDir(), read, &error) &&
         WorkspaceFileReader::HasTab(read);
}

bool Workspace::save(const QString& fullPathFilename, bool saveFileAndCameraWorkspaces)
{
  const QString path = qor::ui::LocalPathOfUrlOrPath(fullPathFilename);
  // File references are written relative to the folder, in canonical form
  // so that a link in its path does not lead them out of it.
  QDir folder = QFileInfo(path).absoluteDir();
  if (const QString canonical = folder.canonicalPath(); !canonical.isEmpty())
    folder = QDir(canonical);
  setSomethingToLoad(false);
  setSwitchInProgress(true);
  // Written whole in memory first, then put in place as every file the
  // program writes is: the old file stays whole unless the new one was
  // written completely, and a replaced one keeps its permissions and owner.
  QByteArray text;
  QBuffer buffer(&text);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter writer(&buffer);
  writer.setAutoFormatting(true);
  writer.writeStartDocument();
  writer.writeComment(kComment);
  writer.writeStartElement(QStringLiteral("workspace"));
  writer.writeStartElement(QStringLiteral("windows"));
  WindowModelListModel* windows = m_backend->windows();
  for (int i = 0; i < windows->size(); ++i)
    writeWindow(writer, windows->at(i), saveFileAndCameraWorkspaces, folder);
  writer.writeEndElement();
  writeLastUsedSuffixes(writer);
  FunctionsFile::WriteFunctionsElement(writer, FunctionsFile::Entries(*m_backend->corvixModel()));
  writer.writeEndElement();
  writer.writeEndDocument();
  bool saved = false;
  if (writer.hasError()) {
    qWarning("The workspace for %s could not be written.", qUtf8Printable(path));
  } else {
    errno = 0;
    saved = qor::ReplaceFileAtomically(toWideString(path), std::string_view(text.constData(), std::size_t(text.size())));
    if (!saved)
      qWarning("The workspace could not be saved to %s: %s", qUtf8Printable(path),
               errno != 0 ? qUtf8Printable(qt_error_string(errno)) : "the file could not be replaced");
  }
  // Only a saved workspace is clean and named: after a failure the close
  // questions must still ask, under the name the workspace had.
  if (saved) {
    setUrl(FileUrl(fullPathFilename));
    m_backend->setWorkspaceDirty(false);
    m_backend->setWorkspaceUntitled(false);
    m_backend->appSettingsModel()->setWorkspaceFilename(FileUrl(fullPathFilename));
  }
  setSwitchInProgress(false);
  return saved;
}

void Workspace::writeWindow(QXmlStreamWriter& writer, WindowModel* window, bool saveFileAndCameraWorkspaces,
                            const QDir& folder) const
{
  writer.writeStartElement(QStringLiteral("window"));
  writer.writeAttribute(QStringLiteral("header"), Flag(window->windowHeader()));
  writer.writeAttribute(QStringLiteral("footer"), Flag(window->windowFooter()));
  writer.writeAttribute(QStringLiteral("selectedTabIndex"), QString::number(window->selectedTabIndex()));
  writer.writeStartElement(QStringLiteral("dimensions"));
  writer.writeTextElement(QStringLiteral("width"),
                          QString::number(std::max(window->windowWidth(), window->minimumWindowWidth())));
  writer.writeTextElement(QStringLiteral("height"),
                          QString::number(std::max(window->windowHeight(), window->minimumWindowHeight())));
  writer.writeTextElement(QStringLiteral("ismaximized"), Flag(window->isMaximized()));
  writer.writeTextElement(QStringLiteral("isfullscreen"), Flag(window->isFullScreen()));
  writer.writeEndElement();
  writer.writeStartElement(QStringLiteral("location"));
  writer.writeTextElement(QStringLiteral("x"), QString::number(window->windowX()));
  writer.writeTextElement(QStringLiteral("y"), QString::number(window->windowY()));
  writer.writeTextElement(QStringLiteral("screen"), window->windowScreen());
  writer.writeEndElement();
  const TabListModel* tabs = window->tabs();
  if (tabs->size() > 0) {
    writer.writeStartElement(QStringLiteral("tabs"));
    for (int t = 0; t < tabs->size(); ++t) {
      Tab* tab = tabs->at(t);
      writer.writeStartElement(QStringLiteral("tab"));
      writer.writeTextElement(QStringLiteral("title"), tab->title());
      writer.writeTextElement(QStringLiteral("layouttype"), QString::number(tab->layoutType()));
      writer.writeStartElement(QStringLiteral("frames"));
      for (int f = 0; f < tab->frames()->size(); ++f) {
        Frame* frame = tab->frames()->at(f);
        writer.writeStartElement(QStringLiteral("frame"));
        writer.writeAttribute(QStringLiteral("index"), QString::number(f));
        writer.writeAttribute(QStringLiteral("selectedmoduleindex"), QString::number(frame->selectedModuleIndex()));
        writer.writeAttribute(QStringLiteral("percentWidth"), QString::number(frame->percentageLayoutWidth(), 'g', 6));
        writer.writeAttribute(QStringLiteral("percentHeight"),
                              QString::number(frame->percentageLayoutHeight(), 'g', 6));
        if (frame->modules()->size() > 0) {
          writer.writeStartElement(QStringLiteral("modules"));
          for (int m = 0; m < frame->modules()->size(); ++m)
            WorkspaceModuleWriter::WriteModuleElement(writer, frame->modules()->at(m), m, saveFileAndCameraWorkspaces,
                                                      folder);
          writer.writeEndElement();
        }
        writer.writeEndElement();
      }
      writer.writeEndElement();
      writer.writeEndElement();
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
}

void Workspace::writeLastUsedSuffixes(QXmlStreamWriter& writer) const
{
  const ModuleNamingUtility* naming = m_backend->moduleNaming();
  writer.writeStartElement(QStringLiteral("lastusedsuffixes"));
  for (int i = 0; i < ModuleNamingUtility::CounterCount; ++i)
    writer.writeTextElement(QLatin1String(WorkspaceFileReader::kCounterElements[i]),
                            QString::number(naming->counter(static_cast<ModuleNamingUtility::ECounter>(i))));
  writer.writeEndElement();
}
