/*
 * Gives QML tests what QML alone cannot do: make windows, backends and views, find and call items
 * by name, answer file dialogs, and reach files, settings, the clipboard and the log. Windows,
 * backends, views and plugin managers made here are noted in member lists, and release(), which
 * the destructor also runs, takes them down in a fixed order. Two features come in pairs:
 * holdExport() blocks a worker until releaseExport(), and recordOpenedUrls() diverts URLs until
 * stopRecordingUrls(). Kept debug lines live in globals shared by the whole process, and release()
 * ends their capture too.
 */
#include "QmlTestSupport.h"

#include "ImageViewTestSupport.h"

#include "WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/tools/LumoraSyncModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/settings/AppIntegrationModel.h"
#include "app/tools/LumoraSyncModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/export/ExportSettings.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plugins/CameraEnvironment.h"
#include "qorir/plugins/PluginManager.h"
#include "app/shell/StartupSteps.h"
#include "core/base/Log.h"
#include "core/markup/TagDatabase.h"
#include "core/tests/io/FileSizeLimit.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QJSEngine>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QTest>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

QmlTestSupport::QmlTestSupport() = default;

QmlTestSupport::~QmlTestSupport()
{
  // A test may have called release() before; a second pass then finds empty lists and no gate.
  release();
}

namespace {
// A Qt message handler is a plain function with no object behind it, so what it needs has to be
// global.
QtMessageHandler g_previousDebugHandler = nullptr;
bool g_keepingDebugLines = false;
QStringList g_debugLines;

void KeepDebugLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (type == QtDebugMsg)
    g_debugLines.append(message);
  // Passing every message on keeps the usual output, debug lines included, while they are being
  // collected.
  if (g_previousDebugHandler)
    g_previousDebugHandler(type, context, message);
}
} // namespace

namespace {

// Handlers are set per scheme, and both the start and the stop walk this one list, so a scheme
// added here is diverted and restored alike.
const char* const kRecordedSchemes[] = {"file", "http", "https", "ftp", "mailto", "smb"};

} // namespace

void QmlTestSupport::recordOpenedUrls()
{
  m_openedUrls.clear();
  // Qt calls the slot by this name with a single QUrl; renaming the slot still compiles but no
  // longer records anything.
  for (const char* scheme : kRecordedSchemes)
    QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "recordOpenedUrl");
  m_recordingUrls = true;
}

void QmlTestSupport::stopRecordingUrls()
{
  if (!m_recordingUrls)
    return;
  for (const char* scheme : kRecordedSchemes)
    QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  m_recordingUrls = false;
}

QString QmlTestSupport::clipboardText() const
{
  return QGuiApplication::clipboard()->text();
}

QString QmlTestSupport::makeFifo(const QString& name)
{
  if (!m_recordings.isValid())
    return {};
  const QString path = m_recordings.filePath(name);
  // Fails when the name is already taken, so each FIFO needs a fresh name within the folder.
  if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
    return {};
  return QUrl::fromLocalFile(path).toString();
}

QString QmlTestSupport::writeTextFile(const QString& name, const QString& text)
{
  if (!m_recordings.isValid())
    return {};
  QFile file(m_recordings.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
    return {};
  return QUrl::fromLocalFile(file.fileName()).toString();
}

QString QmlTestSupport::readTextFile(const QString& fileUrl) const
{
  // A file that cannot be opened and an empty one both give an empty string.
  QFile file(qor::ui::LocalPathOfUrlOrPath(fileUrl));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

QString QmlTestSupport::recordingsFolderUrl() const
{
  return m_recordings.isValid() ? QUrl::fromLocalFile(m_recordings.path()).toString() : QString();
}

QStringList QmlTestSupport::folderEntries(const QString& folderUrl) const
{
  // Hidden and system entries are listed too, so leftovers such as dot files show up, and sorting
  // by name gives a test a fixed order to compare with.
  return QDir(qor::ui::LocalPathOfUrlOrPath(folderUrl))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QObject* QmlTestSupport::escapeShortcut(QQuickWindow* window) const
{
  if (!window)
    return nullptr;
  // The window's own, not one of a dialog inside it: declared in the
  // window, it belongs to the window or to one of its content items (an
  // application window's content area is not the scene's root item).
  const QObject* content = window->property("contentItem").value<QObject*>();
  const QList<QObject*> children = window->findChildren<QObject*>();
  for (QObject* child : children) {
    // The shortcut's class has no public header, so it is told by its meta-object name. The match
    // is exact: a type derived from it is not found.
    if (std::strcmp(child->metaObject()->className(), "QQuickShortcut") != 0 ||
        child->property("sequence").toString() != QLatin1String("Escape"))
      continue;
    const QObject* owner = child->parent();
    if (owner == window || owner == window->contentItem() || (content && owner == content))
      return child;
  }
  return nullptr;
}

WindowModel* QmlTestSupport::newWindowModel()
{
  auto& window = m_windows.emplace_back(std::make_unique<WindowModel>(nullptr));
  // m_windows owns the model; without this the QML engine could claim a parentless object returned
  // to it and delete it a second time.
  QJSEngine::setObjectOwnership(window.get(), QJSEngine::CppOwnership);
  return window.get();
}

Tab* QmlTestSupport::newTab(int layoutType)
{
  // The tab lives in a new window model of its own, which stays until release().
  Tab* tab = newWindowModel()->addTab();
  tab->setLayoutType(layoutType);
  return tab;
}

Backend* QmlTestSupport::newBackend()
{
  Backend* backend = CorvixApplication::instance()->createBackend();
  m_backends.emplace_back(backend);
  return backend;
}

bool AnsweringFrame::holds(int index) const
{
  return modules()->at(index) != nullptr;
}

AnsweringFrame* QmlTestSupport::newAnsweringFrame(Tab* tab)
{
  return tab ? new AnsweringFrame(tab) : nullptr;
}

// Shows a frame in the window's real view by loading the application's own frame component. It
// needs a window whose view exists and gives null otherwise; a null tab is passed on as it is.
QObject* QmlTestSupport::newFrameView(Frame* frame, WindowModel* window, Tab* tab)
{
  CorvixApplication* application = CorvixApplication::instance();
  QQuickWindow* view = window ? window->windowView() : nullptr;
  if (!application || !view || !frame)
    return nullptr;
  QQmlComponent component(&application->engine,
                          QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/visualFramework/DynamicFrame.qml")));
  // Set at creation, so that bindings see these values when they are first evaluated.
  QVariantMap properties;
  properties.insert(QStringLiteral("frame"), QVariant::fromValue(frame));
  properties.insert(QStringLiteral("backend"), QVariant::fromValue(frame->backend()));
  properties.insert(QStringLiteral("windowModel"), QVariant::fromValue(window));
  properties.insert(QStringLiteral("tabModel"), QVariant::fromValue(tab));
  // Typed null pointers reach QML as null objects, where an empty QVariant would arrive as
  // undefined.
  properties.insert(QStringLiteral("editModuleNameDialog"), QVariant::fromValue<QObject*>(nullptr));
  properties.insert(QStringLiteral("layoutTransitionItem"), QVariant::fromValue<QObject*>(nullptr));
  auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
  if (!item) {
    qWarning().noquote() << component.errorString();
    return nullptr;
  }
  QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
  QQuickItem* content = view->contentItem();
  // Sets the visual parent only. The QObject parent stays unset, so the window's content does not
  // delete the view and release() has to.
  item->setParentItem(content);
  item->setZ(100);
  item->setSize(content->size());
  // The item is the context object of both connections, so they end with it and never touch a
  // deleted view.
  QObject::connect(content, &QQuickItem::widthChanged, item, [item, content] { item->setWidth(content->width()); });
  QObject::connect(content, &QQuickItem::heightChanged, item, [item, content] { item->setHeight(content->height()); });
  m_frameViews.emplace_back(item);
  return item;
}

// Unlike a frame view, this one belongs to its area: it goes with the area, with a test's
// destroy(), through deleteViewsIn() or at release(), whichever comes first. The list therefore
// holds QPointers, which turn null by themselves.
QQuickItem* QmlTestSupport::newViewIn(QQuickItem* area, const QString& url, const QVariantMap& properties)
{
  CorvixApplication* application = CorvixApplication::instance();
  if (!application || !area)
    return nullptr;
  QQmlComponent component(&application->engine, QUrl(url));
  auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
  if (!item) {
    qWarning().noquote() << component.errorString();
    return nullptr;
  }
  // The test's destroy() may end it; its parent keeps any collector off it.
  QJSEngine::setObjectOwnership(item, QJSEngine::JavaScriptOwnership);
  // The QObject parent decides the lifetime and the parent item decides where it is drawn; both
  // are needed.
  item->setParent(area);
  item->setParentItem(area);
  m_areaViews.emplace_back(item);
  return item;
}

void QmlTestSupport::deleteViewsIn(QQuickItem* area)
{
  for (const QPointer<QQuickItem>& view : m_areaViews) {
    if (view && view->parentItem() == area) {
      view->setVisible(false);
      delete view.data();
    }
  }
  // Removal waits until the loop is over, since erasing inside it would upset the iteration. It
  // also drops entries whose views ended some other way.
  std::erase_if(m_areaViews, [](const QPointer<QQuickItem>& view) { return view.isNull(); });
}

Module* QmlTestSupport::addModule(Frame* frame, const QString& name)
{
  if (!frame)
    return nullptr;
  auto* module = new StatsModuleModel(frame->backend(), name, nullptr, nullptr, false);
  frame->addModule(module, true);
  return module;
}

void QmlTestSupport::resetStore()
{
  // Clears every setting of whatever store the process uses, so it relies on the sandbox that
  // main() applies before the application starts.
  QSettings().clear();
  QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                QStringLiteral("/default.obxwsp"));
}

QVariant QmlTestSupport::storedSetting(const QString& key) const
{
  return QSettings().value(key);
}

namespace {

// Searches depth first through the visual tree, the item itself included, and returns the first
// match. Visual children need not be QObject children, so findChild() alone could miss them;
// hidden items count as well.
QQuickItem* findVisual(QQuickItem* item, const QString& objectName)
{
  if (item->objectName() == objectName)
    return item;
  const QList<QQuickItem*> children = item->childItems();
  for (QQuickItem* child : children)
    if (QQuickItem* found = findVisual(child, objectName))
      return found;
  return nullptr;
}

// Goes on below a match, so items of the same name nested in one another are all collected, outer
// before inner.
void collectVisual(QQuickItem* item, const QString& objectName, QList<QObject*>& found)
{
  if (item->objectName() == objectName)
    found.append(item);
  const QList<QQuickItem*> children = item->childItems();
  for (QQuickItem* child : children)
    collectVisual(child, objectName, found);
}

} // namespace

QList<QObject*> QmlTestSupport::findAllNamed(QObject* object, const QString& objectName) const
{
  QList<QObject*> found;
  // Anything that is not an item, a window for instance, gives an empty list.
  if (auto* item = qobject_cast<QQuickItem*>(object))
    collectVisual(item, objectName, found);
  return found;
}

// An untyped QML function returns a QVariant, and the return argument has to match that. An
// invalid result can mean that the call failed or that the function returned nothing;
// invokeNamed() tells the two apart.
QVariant QmlTestSupport::callNamed(QObject* object, const QString& function) const
{
  if (!object)
    return {};
  QVariant result;
  if (!QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result)))
    return {};
  return result;
}

bool QmlTestSupport::invokeNamed(QObject* object, const QString& function) const
{
  if (!object)
    return false;
  QVariant result;
  // True says that the function was found and called, not what it returned.
  return QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result));
}

QVariant QmlTestSupport::callNamedWith(QObject* object, const QString& function, const QVariant& argument) const
{
  if (!object)
    return {};
  QVariant result;
  if (!QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result),
                                 Q_ARG(QVariant, argument)))
    return {};
  return result;
}

namespace {

// Takes for a button any visible item with a clicked() signal without arguments and a matching
// text. A MouseArea does not qualify, because its clicked signal carries an event. isVisible()
// takes in the ancestors, so a button inside a hidden panel is passed over.
QQuickItem* findButtonIn(QQuickItem* item, const QString& text)
{
  const QMetaObject* meta = item->metaObject();
  if (item->isVisible() && meta->indexOfSignal("clicked()") >= 0) {
    const QVariant shown = item->property("text");
    // Without the validity check, an item lacking a text property would match a search for empty
    // text.
    if (shown.isValid() && shown.toString() == text)
      return item;
  }
  const QList<QQuickItem*> children = item->childItems();
  for (QQuickItem* child : children)
    if (QQuickItem* found = findButtonIn(child, text))
      return found;
  return nullptr;
}

} // namespace

QObject* QmlTestSupport::findButtonWithText(QObject* object, const QString& text) const
{
  auto* item = qobject_cast<QQuickItem*>(object);
  return item ? findButtonIn(item, text) : nullptr;
}

QList<QObject*> QmlTestSupport::childItemsWith(QObject* object, const QString& property) const
{
  QList<QObject*> found;
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item)
    return found;
  const QByteArray name = property.toUtf8();
  const QList<QQuickItem*> children = item->childItems();
  // Looks at direct children only; inherited properties count, dynamic ones do not.
  for (QQuickItem* child : children)
    if (child->metaObject()->indexOfProperty(name.constData()) >= 0)
      found.append(child);
  return found;
}

QObject* QmlTestSupport::findNamed(QObject* object, const QString& objectName) const
{
  if (!object)
    return nullptr;
  // The visual tree comes first and can return the object itself. The search through QObject
  // children then covers windows and objects that are not items.
  if (auto* item = qobject_cast<QQuickItem*>(object))
    if (QQuickItem* found = findVisual(item, objectName))
      return found;
  return object->findChild<QObject*>(objectName);
}

bool QmlTestSupport::laterPartsMade(QObject* object) const
{
  return LaterPartsMade(object);
}

bool QmlTestSupport::callWithOne(QObject* object, const QString& function, const QVariant& argument) const
{
  if (!object)
    return false;
  QVariant result;
  return QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(QVariant, argument));
}

void QmlTestSupport::storeSetting(const QString& key, const QVariant& value)
{
  QSettings().setValue(key, value);
}

// Keeps a document in the exporting state for as long as a test wants to look at it. A first job
// blocks the worker at a gate, and the export posted next has to queue behind it. An earlier hold
// is ended first; if it does not end in time, no new one starts.
bool QmlTestSupport::holdExport(qor::ir::DocumentModel* document)
{
  if (!releaseExport() || !document)
    return false;
  DocumentModelWorker* worker = document->worker();
  // The job shares ownership of both semaphores, so they last until it has finished, even after
  // this function returns.
  auto gate = std::make_shared<QSemaphore>(0);
  auto entered = std::make_shared<QSemaphore>(0);
  worker->run([gate, entered] {
    entered->release();
    gate->acquire();
  });
  // Waits until the worker stands at the gate; only then is the export certain to stay queued.
  entered->acquire();
  ExportSettings settings;
  settings.outputDir = QStringLiteral("/nonexistent/held-export");
  settings.outputName = QStringLiteral("held");
  worker->Export(settings);
  m_exportGate = gate;
  m_heldExport = document;
  return document->isExporting();
}

bool QmlTestSupport::releaseExport()
{
  if (!m_exportGate)
    return true;
  m_exportGate->release();
  // Dropped before the wait, so a second call does not open the gate again.
  m_exportGate.reset();
  const bool ended =
      !m_heldExport || QTest::qWaitFor([this] { return !m_heldExport || !m_heldExport->isExporting(); }, 10000);
  m_heldExport = nullptr;
  return ended;
}

// The order matters: the gate opens before anything is deleted, as a worker blocked there can do
// nothing else, and windows go before the backends their frames refer to.
void QmlTestSupport::release()
{
  if (g_keepingDebugLines) {
    qInstallMessageHandler(g_previousDebugHandler);
    g_keepingDebugLines = false;
    g_debugLines.clear();
  }
  if (!releaseExport())
    qWarning("QmlTestSupport: the held export did not end within 10 s");
  stopRecordingUrls();
  // Frame views go before the frames they show, as a tab's do.
  for (const QPointer<QObject>& view : m_frameViews)
    delete view.data();
  m_frameViews.clear();
  for (const QPointer<QQuickItem>& view : m_areaViews)
    delete view.data();
  m_areaViews.clear();
  m_windows.clear();
  for (const QPointer<Backend>& backend : m_backends) {
    if (backend)
      CorvixApplication::instance()->removeBackend(backend);
  }
  m_backends.clear();
  // Carries out pending deleteLater() calls now, rather than when control next returns to an event
  // loop, so they are done before the plugin managers go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QPointer<QObject>& manager : m_pluginManagers)
    delete manager.data();
  m_pluginManagers.clear();
}

namespace {

constexpr const char* kCameraVariables[] = {"QORCAM_ALLOWLIST", "QORCAM_BLOCKLIST", "QORCAM_GENTL_ALLOWLIST",
                                            "QORCAM_GENTL_BLOCKLIST", "QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN"};

// Only the names matter, so the files stay empty. An empty list still makes the folder.
bool MakeEmptyFiles(const QString& folder, const QStringList& names)
{
  if (!QDir().mkpath(folder))
    return false;
  for (const QString& name : names) {
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
      return false;
  }
  return true;
}

} // namespace

QObject* QmlTestSupport::newPluginManager(const QStringList& plugins, const QStringList& producers)
{
  if (!m_recordings.isValid())
    return nullptr;
  // The counter gives each manager folders of its own, plugins-1, then plugins-2, so one never
  // sees the files of another.
  const QString stem = m_recordings.filePath(QStringLiteral("plugins-%1").arg(++m_pluginFolders));
  const QString pluginFolder = stem + QStringLiteral("/application");
  const QString producerFolder = stem + QStringLiteral("/producers");
  if (!MakeEmptyFiles(pluginFolder, plugins) || !MakeEmptyFiles(producerFolder, producers))
    return nullptr;
  // The environment is prepared before the manager is constructed, so that it cannot pick up older
  // values. These changes affect the whole process, and release() does not undo them.
  for (const char* name : kCameraVariables)
    qunsetenv(name);
  qputenv("GENICAM_GENTL64_PATH", QFile::encodeName(producerFolder));
  auto* manager = new qor::ir::PluginManager(pluginFolder, nullptr);
  QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
  m_pluginManagers.emplace_back(manager);
  return manager;
}

QString QmlTestSupport::cameraVariable(const QString& name) const
{
  return qor::ir::CameraVariable(name.toLatin1().constData(), QStringLiteral("(unset)"));
}

QString QmlTestSupport::writeRecording(const QString& name, int frames)
{
  return m_recordings.isValid() ? WriteTestContainer(m_recordings.path(), name, frames) : QString();
}

bool QmlTestSupport::acceptFileDialog(const QString& fileUrl)
{
  return AcceptShownFileDialog(fileUrl);
}

// Accepts the shown file dialog, answers Yes or No to a message box that comes up meanwhile, and
// returns that box's text, or an empty string when none appeared.
QString QmlTestSupport::acceptFileDialogAnswering(const QString& fileUrl, bool replace)
{
  // The question runs its own event loop inside the dialog's acceptance:
  // answered from there.
  QString question;
  QTimer poll;
  // A zero interval fires on each pass of the event loop, the nested one of the message box
  // included.
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&question, replace] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible())
        continue;
      question = box->text();
      if (QAbstractButton* button = box->button(replace ? QMessageBox::Yes : QMessageBox::No))
        button->click();
      return;
    }
  });
  // Must run before the acceptance, which does not return while the question is open.
  poll.start();
  AcceptShownFileDialog(fileUrl);
  poll.stop();
  return question;
}

QString QmlTestSupport::acceptFileDialogWithRoomFor(const QString& fileUrl, int bytes)
{
  // rlim_t is unsigned, so a negative count is raised to 0 first; -1 would otherwise become a huge
  // limit. The limit object has to live until the dialog has been answered.
  const qor::test::CFileSizeLimit limit(rlim_t(std::max(bytes, 0)));
  return limit.Holds() ? acceptFileDialogAnswering(fileUrl, true) : QStringLiteral("(no limit)");
}

bool QmlTestSupport::makeReadOnly(const QString& fileUrl) const
{
  // Root can write to such a file all the same, which a test can check with runningAsRoot().
  return ::chmod(QFile::encodeName(qor::ui::LocalFileOfUrl(fileUrl)).constData(), 0444) == 0;
}

bool QmlTestSupport::runningAsRoot() const
{
  return ::geteuid() == 0;
}

bool QmlTestSupport::fileDialogShown() const
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QFileDialog*>(widget) && widget->isVisible())
      return true;
  return false;
}

bool QmlTestSupport::rejectFileDialog()
{
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (dialog && dialog->isVisible()) {
      dialog->reject();
      return true;
    }
  }
  return false;
}

void QmlTestSupport::setLumoraSync(Backend* backend, int state, const QString& folder)
{
  if (!backend)
    return;
  LumoraSyncModel* model = backend->appIntegrationModel()->lumoraSyncModel();
  // The folder is set first, so whatever reacts to the new state finds it in place.
  model->setDirectoryPath(folder);
  model->setState(state);
}

QString QmlTestSupport::linkTo(const QString& fileUrl, const QString& linkName)
{
  const QString target = qor::ui::LocalFileOfUrl(fileUrl);
  const QString link = QFileInfo(target).absolutePath() + QLatin1Char('/') + linkName;
  // QFile::link() does not replace an existing file, so the old one goes first. The link name must
  // therefore differ from the target's own.
  QFile::remove(link);
  return QFile::link(target, link) ? QUrl::fromLocalFile(link).toString() : QString();
}

QString QmlTestSupport::newFolder(const QString& name)
{
  const QString path = m_recordings.filePath(name);
  return QDir().mkpath(path) ? QUrl::fromLocalFile(path).toString() : QString();
}

bool QmlTestSupport::dropUrls(QQuickWindow* window, const QStringList& urls)
{
  QList<QUrl> list;
  for (const QString& url : urls)
    list.append(QUrl(url));
  return DropUrlsOnto(window, list);
}

// Plays a drag by sending its events straight to the window, and returns whether the move was
// accepted, not the drop. Without a drop the drag stays open until leaveDrag().
bool QmlTestSupport::dragTo(QQuickWindow* window, qreal x, qreal y, const QStringList& urls, const QString& text,
                            bool drop)
{
  if (!window)
    return false;
  QMimeData mime;
  QList<QUrl> list;
  for (const QString& url : urls)
    list.append(QUrl(url));
  // Only what was given is set, so a drag of text alone does not claim to carry URLs.
  if (!list.isEmpty())
    mime.setUrls(list);
  if (!text.isEmpty())
    mime.setText(text);
  const QPoint at(qRound(x), qRound(y));
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  const bool taken = move.isAccepted();
  if (drop) {
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropped);
  }
  return taken;
}

void QmlTestSupport::leaveDrag(QQuickWindow* window)
{
  if (!window)
    return;
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(window, &leave);
}

void QmlTestSupport::setClipboardHtml(const QString& html, const QString& text)
{
  auto* mime = new QMimeData;
  mime->setHtml(html);
  mime->setText(text);
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}


void QmlTestSupport::keepDebugLines()
{
  g_debugLines.clear();
  // A second install would store KeepDebugLine as its own previous handler, and it would then call
  // itself without end. A repeated call therefore just clears the lines.
  if (g_keepingDebugLines)
    return;
  g_previousDebugHandler = qInstallMessageHandler(&KeepDebugLine);
  g_keepingDebugLines = true;
}

QStringList QmlTestSupport::debugLines() const
{
  return g_debugLines;
}

// Compares the file with the loaded database by number, order and names of the entries;
// descriptions are not looked at.
bool QmlTestSupport::holdsTheTagDefinitions(const QString& fileUrl) const
{
  qor::CTagDatabase read;
  if (!read.LoadXml(toWideString(qor::ui::LocalPathOfUrlOrPath(fileUrl))))
    return false;
  const std::vector<qor::STagEntry>& known = qor::CTagDatabase::GetInstance()->GetEntries();
  const std::vector<qor::STagEntry>& back = read.GetEntries();
  if (known.size() != back.size())
    return false;
  for (size_t i = 0; i < known.size(); ++i)
    if (known[i].Name != back[i].Name)
      return false;
  return true;
}

int QmlTestSupport::tagDefinitionCount() const
{
  return qor::CTagDatabase::GetInstance()->GetCount();
}

void QmlTestSupport::addTagDefinition(const QString& name, const QString& description)
{
  qor::STagEntry entry;
  entry.Name = name.toStdString();
  entry.Description = description.toStdString();
  // The database is shared by the whole process and release() does not take the entry out, so
  // later counts include it.
  qor::CTagDatabase::GetInstance()->AddEntry(entry);
}

QString QmlTestSupport::openLogWith(const QString& line)
{
  qor::CLog& log = qor::CLog::GetInstance();
  if (log.GetLogFilePath().empty() && !openLogFile())
    return {};
  if (!log.WriteLine(line.toStdString()))
    return {};
  // Flushed so that a test reading the file straight away finds the line.
  log.Flush();
  return fromWideString(log.GetLogFilePath());
}
