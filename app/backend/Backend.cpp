/*
 * Builds the application's shared state at start, keeps its lists of open files and ROIs in step
 * with the documents, and takes the windows down at the end. The constructor copies the settings
 * into the library's root model, connects their later changes, and opens the start workspace last.
 * From then on each created document is hooked up by onDocumentCreated, its ROI changes run
 * through syncGlobalRoiList, and onDocumentClosed removes what was listed for it. The ROI passes
 * share one selected row: removeGlobalRoiAt adjusts it silently, and
 * finishGlobalRoiSelectionChange reports it once the pass is over.
 */
#include "app/backend/Backend.h"

#include "app/containers/OpenFilesOverviewModel.h"
#include "app/modules/Module.h"
#include "app/tools/GlobalRoiModel.h"
#include "app/tools/LumoraSyncModel.h"
#include "qorir/root/QuickCollectionModel.h"
#include "app/tools/PaletteHelper.h"
#include "qorir/worker/InvokeEvent.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

Backend::Backend(QObject* parent) : UserCalibrationBridgeModel(parent)
{
  // These objects are members held by value, so the script engine must not delete them when it
  // collects garbage.
  for (QObject* member :
       std::initializer_list<QObject*>{&m_corvixModel, &m_appSettingsModel, &m_workspace, &m_newModuleOptions,
                                       &m_windows, &m_globalRois, &m_openFiles, &m_gatherInfo, &m_paletteCategories})
    QJSEngine::setObjectOwnership(member, QJSEngine::CppOwnership);

  // The showAllRois property reads the root model's value and keeps no copy here, so the root
  // model's signal is passed on as this object's own.
  connect(&m_corvixModel, &CorvixModel::showAllRoisChanged, this, &Backend::showAllRoisChanged);
  // A few recordings read at a time: previews each build a pipeline.
  m_fileReadPool.setMaxThreadCount(2);

  // The current values are copied by hand, because the connections below report only later
  // changes.
  m_corvixModel.setDrawRoiNames(m_appSettingsModel.drawRoiNames());
  m_corvixModel.setDrawMinMaxMarkers(m_appSettingsModel.drawRoiMaxMin());
  m_corvixModel.setDrawRoiOnImageStat(m_appSettingsModel.drawOnImageStat());
  connect(&m_appSettingsModel, &AppSettingsModel::drawRoiNamesChanged, &m_corvixModel,
          [this] { m_corvixModel.setDrawRoiNames(m_appSettingsModel.drawRoiNames()); });
  connect(&m_appSettingsModel, &AppSettingsModel::drawRoiMaxMinChanged, &m_corvixModel,
          [this] { m_corvixModel.setDrawMinMaxMarkers(m_appSettingsModel.drawRoiMaxMin()); });
  connect(&m_appSettingsModel, &AppSettingsModel::drawOnImageStatChanged, &m_corvixModel,
          [this] { m_corvixModel.setDrawRoiOnImageStat(m_appSettingsModel.drawOnImageStat()); });
  const auto passTimezones = [this] {
    m_corvixModel.setTimezoneHandling(m_appSettingsModel.treatUnknownTimezoneAs(),
                                      m_appSettingsModel.displayTimezone());
  };
  connect(&m_appSettingsModel, &AppSettingsModel::treatUnknownTimezoneAsChanged, &m_corvixModel, passTimezones);
  connect(&m_appSettingsModel, &AppSettingsModel::displayTimezoneChanged, &m_corvixModel, passTimezones);
  // Before onDocumentCreated: a new document starts with the current zones.
  connect(&m_corvixModel, &CorvixModel::documentCreated, &m_corvixModel, [this](DocumentModel* document) {
    document->setTimezoneHandling(m_appSettingsModel.treatUnknownTimezoneAs(), m_appSettingsModel.displayTimezone());
  });

  // The footer lists the cloud-sync client's folder while it reports one.
  LumoraSyncModel* lumoraSync = m_appIntegrationModel.lumoraSyncModel();
  const auto passLumoraSyncFolder = [this, lumoraSync] {
    m_corvixModel.quickCollection()->setLumoraSyncDirectory(lumoraSync->directoryPath());
  };
  connect(lumoraSync, &LumoraSyncModel::directoryPathChanged, this, passLumoraSyncFolder);
  // Run once now, for a folder that was known before the connection was made.
  passLumoraSyncFolder();

  m_gatherInfo.removeAll();
  m_workspace.setBackend(this);
  attachCameraStack();

  m_complexSettingsSave = new ComplexSettingsSaveModel(this, &m_appSettingsModel);
  // Parented, so that it ends with the root object.
  m_hotkeyMediator = new HotkeyMediatorModel(this, this);

  // The category names are read from the list filled here, so the filling comes first.
  PaletteHelper::fillPaletteCategories(m_paletteCategories, m_corvixModel.palettes()->paletteNames());
  m_paletteCategoryStrings = PaletteHelper::paletteCategoryNames(m_paletteCategories);
  Q_EMIT paletteCategoriesChanged();

  m_paletteRecentlyUsed = new PaletteRecentlyUsedModel(this);
  m_fileDialogHelper = new FileDialogHelper(this);

  // Connected before the start workspace opens, so that documents created while it loads are
  // registered too.
  connect(&m_corvixModel, &CorvixModel::documentCreated, this, &Backend::onDocumentCreated);

  // Kept as URL text, not as a local path.
  m_lastDirectoryOpened =
      QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();

  // Last, because loading a workspace may use the models and connections set up above.
  setupWorkspaceAccordingToAppSettings();
}

Backend::~Backend()
{
  // The settings model is a member and is destroyed only after this body, so it can still take the
  // values.
  m_paletteRecentlyUsed->saveToAppSettings();
  // A module waiting outside every frame belongs to no window.
  if (m_newModuleWaiting && !m_newModuleWaiting->frame())
    delete m_newModuleWaiting.data();
  // The windows, their modules and views go first, while everything they
  // show and refer to still exists.
  tearDownWindows(true);
}

bool Backend::event(QEvent* event)
{
  // An invoke event that was run ends here; other events go on to QObject's own handling.
  if (qor::ir::RunInvokeEvent(event))
    return true;
  return QObject::event(event);
}

QString Backend::lastDirectoryOpened() const
{
  return m_lastDirectoryOpened;
}

void Backend::setLastDirectoryOpened(QString folder)
{
  if (assignIfChanged(m_lastDirectoryOpened, std::move(folder)))
    Q_EMIT lastDirectoryOpenedChanged();
}

void Backend::setWorkspaceUntitled(bool value)
{
  if (assignIfChanged(m_workspaceUntitled, value))
    Q_EMIT workspaceUntitledChanged();
}

void Backend::setWorkspaceDirty(bool value)
{
  if (assignIfChanged(m_workspaceDirty, value))
    Q_EMIT workspaceDirtyChanged();
}

void Backend::setRoiMode(int mode)
{
  if (assignIfChanged(m_roiMode, mode))
    Q_EMIT roiModeChanged();
}

void Backend::setSelectedGlobalRoiModelIndex(int index)
{
  if (assignIfChanged(m_selectedGlobalRoi, index))
    Q_EMIT selectedGlobalRoiModelIndexChanged();
}

void Backend::setFileDropAreaVisible(bool value)
{
  if (assignIfChanged(m_fileDropAreaVisible, value))
    Q_EMIT fileDropAreaVisibleChanged();
}

void Backend::setActiveWindowIndex(int index)
{
  // With two windows, index 2 leaves the old index in place. The signal goes out either way, so a
  // view that asked for it reads back the index that holds.
  if (index < m_windows.size())
    m_activeWindowIndex = index;
  Q_EMIT activeWindowIndexChanged();
}

void Backend::onDocumentCreated(DocumentModel* document)
{
  connect(document, &DocumentModel::closed, this, &Backend::onDocumentClosed);
  qor::ir::RoiListModel* rois = document->rois();
  // The ROI list is the context object, so the connection ends with the list.
  connect(rois, &qor::ir::RoiListModel::roisChanged, rois, [this, document] { syncGlobalRoiList(document); });
  connect(rois, &qor::ir::RoiListModel::activeRoiChanged, this, &Backend::setSelectedGlobalRoiModelIndexByLocalRoiModel);
  // Live documents get no open-files entry, so onDocumentClosed may find none to remove.
  if (document->isFile()) {
    FilePlayerModel* player = document->filePlayer();
    m_openFiles.append(new OpenFilesOverviewModel(player->filename(), player->visibleFilename(), document));
  }
}

// With row 3 selected, removing row 1 makes it 2 (the same entry), removing row 3 makes it -1, and
// removing row 5 changes nothing. No signal is sent here; the caller collects the results and
// calls finishGlobalRoiSelectionChange once.
bool Backend::removeGlobalRoiAt(int row)
{
  m_globalRois.removeAt(row);
  if (row < m_selectedGlobalRoi) {
    --m_selectedGlobalRoi;
    return true;
  }
  if (row == m_selectedGlobalRoi) {
    m_selectedGlobalRoi = -1;
    return true;
  }
  return false;
}

void Backend::finishGlobalRoiSelectionChange()
{
  if (m_selectedGlobalRoi == -1) {
    if (DocumentModel* active = m_corvixModel.activeDocument())
      setSelectedGlobalRoiModelIndexByLocalRoiModel(active->rois()->activeRoi());
  }
  // Removals and insertions write the index directly, past the setter, so the change has to be
  // signalled here.
  Q_EMIT selectedGlobalRoiModelIndexChanged();
}

void Backend::syncGlobalRoiList(DocumentModel* document)
{
  bool selectionChanged = false;
  const ObjectListModel* rois = document->rois()->rois();
  for (int row = 0; row < m_globalRois.size();) {
    const auto* entry = static_cast<GlobalRoiModel*>(m_globalRois.at(row));
    // The removal must stand left of the "||": on the right it would be skipped once
    // selectionChanged is true, and the loop would stay at this row forever.
    if (entry->documentModel() == document && !rois->items().contains(entry->roiModel()))
      selectionChanged = removeGlobalRoiAt(row) || selectionChanged; // the walk stays at this row
    else
      ++row;
  }

  for (QObject* item : rois->items()) {
    auto* roi = static_cast<qor::ir::RoiModel*>(item);
    const QList<QObject*>& entries = m_globalRois.items();
    // ROIs already listed are skipped, so a repeated sync adds no duplicates.
    if (std::any_of(entries.begin(), entries.end(),
                    [roi](QObject* entry) { return static_cast<GlobalRoiModel*>(entry)->roiModel() == roi; }))
      continue;
    auto* entry = new GlobalRoiModel(roi, document);
    int row = 0;
    // The new entry goes before the first one that does not sort below it, which keeps a sorted
    // list sorted.
    while (row < m_globalRois.size() && entry->compareTo(*static_cast<GlobalRoiModel*>(m_globalRois.at(row))) > 0)
      ++row;
    m_globalRois.insertAt(row, entry);
    // An insertion at or above the selected row pushes that entry down: with row 2 selected,
    // inserting at 2 makes it 3, inserting at 3 leaves it. A selection of -1 stays -1.
    if (m_selectedGlobalRoi >= 0 && row <= m_selectedGlobalRoi) {
      ++m_selectedGlobalRoi;
      selectionChanged = true;
    }
  }

  if (selectionChanged)
    finishGlobalRoiSelectionChange();
}

void Backend::onDocumentClosed(DocumentModel* document)
{
  for (int row = 0; row < m_openFiles.size(); ++row) {
    if (m_openFiles.at(row)->document() == document) {
      m_openFiles.removeAt(row);
      break;
    }
  }
  bool selectionChanged = false;
  // The row advances only past entries that stay, since a removal moves the next entry into the
  // same row.
  for (int row = 0; row < m_globalRois.size();) {
    if (static_cast<GlobalRoiModel*>(m_globalRois.at(row))->documentModel() == document)
      selectionChanged = removeGlobalRoiAt(row) || selectionChanged;
    else
      ++row;
  }
  if (selectionChanged)
    finishGlobalRoiSelectionChange();
}

QString documentFileIdentity(DocumentModel* document)
{
  // Null is accepted and gives the same text as a live document, so this text cannot tell such
  // documents apart.
  if (!document || !document->isFile())
    return QStringLiteral("Unknown");
  const FilePlayerModel* player = document->filePlayer();
  QString identity = player->filename();
  // Files a.dat and b.dat give "a.dat|b.dat"; without a visible file the text is just "a.dat".
  if (!player->visibleFilename().isEmpty())
    identity += QLatin1Char('|') + player->visibleFilename();
  return identity;
}
