/*
 * Keeps the size, position, state and tabs of one window, and builds the Qt Quick window that
 * shows them. createView passes the stored values to the view, and finishWindowSetup applies them
 * once more before the change signals are connected. From then on the view leads: its signals
 * queue syncGeometry and syncVisibility, which copy its state back and mark the workspace dirty.
 * The setters change only the model and do not touch a view that exists. Views end through
 * destroyView or deleteViewNow, and onViewDestroyed clears what is left of them.
 */
#include "app/containers/WindowModel.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/shell/CorvixApplication.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QScreen>

#include <atomic>

WindowModel::WindowModel(Backend* backend, QObject* parent) : ViewContainerModel(backend, WINDOW, parent)
{
  // The tab list is a member, so a script engine that wraps it must not delete it.
  QJSEngine::setObjectOwnership(&m_tabs, QJSEngine::CppOwnership);
}

WindowModel::~WindowModel() = default;

void WindowModel::setWindowWidth(int width)
{
  if (assignIfChanged(m_width, width)) {
    Q_EMIT windowWidthChanged();
    markWorkspaceDirty();
  }
}

void WindowModel::setWindowHeight(int height)
{
  if (assignIfChanged(m_height, height)) {
    Q_EMIT windowHeightChanged();
    markWorkspaceDirty();
  }
}

void WindowModel::setCoordinate(std::optional<int>& coordinate, int value, void (WindowModel::*changed)())
{
  // An unset coordinate differs from any number, so a first value of 0 is stored and announced
  // too.
  if (coordinate == value)
    return;
  // Read before the value is stored, so hasPositionChanged is emitted only on the step from no
  // position to a position and not on later moves.
  const bool hadPosition = hasPosition();
  coordinate = value;
  Q_EMIT(this->*changed)();
  if (hasPosition() && !hadPosition)
    Q_EMIT hasPositionChanged();
  markWorkspaceDirty();
}

void WindowModel::setWindowX(int x)
{
  setCoordinate(m_x, x, &WindowModel::windowXChanged);
}

void WindowModel::setWindowY(int y)
{
  setCoordinate(m_y, y, &WindowModel::windowYChanged);
}

void WindowModel::setWindowScreen(const QString& name)
{
  storeScreenName(name);
}

// The screen name is kept for the workspace file only: it never makes the
// workspace dirty and never chooses the window's screen.
void WindowModel::storeScreenName(const QString& name)
{
  if (assignIfChanged(m_screenName, name))
    Q_EMIT windowScreenChanged();
}

void WindowModel::setTabIndexToHighlight(int index)
{
  if (assignIfChanged(m_tabIndexToHighlight, index))
    Q_EMIT tabIndexToHighlightChanged();
}

void WindowModel::setIsMaximized(bool value)
{
  // False is ignored: it does not say which state should follow, so leaving the maximized state
  // goes through setVisibility. setIsFullScreen works the same way.
  if (value)
    setVisibility(QWindow::Maximized);
}

void WindowModel::setIsFullScreen(bool value)
{
  if (value)
    setVisibility(QWindow::FullScreen);
}

void WindowModel::setWindowHeader(bool value)
{
  if (assignIfChanged(m_header, value)) {
    Q_EMIT windowHeaderChanged();
    markWorkspaceDirty();
  }
}

void WindowModel::setWindowFooter(bool value)
{
  if (assignIfChanged(m_footer, value)) {
    Q_EMIT windowFooterChanged();
    markWorkspaceDirty();
  }
}

void WindowModel::setSelectedTabIndex(int index)
{
  // Unlike the size and the header, a new selection does not mark the workspace dirty.
  if (assignIfChanged(m_selectedTabIndex, index))
    Q_EMIT selectedTabIndexChanged();
}

void WindowModel::setIsActive(bool value)
{
  if (assignIfChanged(m_active, value))
    Q_EMIT isActiveChanged();
}

void WindowModel::setVisibility(QWindow::Visibility visibility)
{
  if (assignIfChanged(m_visibility, visibility)) {
    Q_EMIT visibilityChanged();
    markWorkspaceDirty();
  }
}

int WindowModel::currentIndex() const
{
  return backend() ? backend()->windows()->indexOf(const_cast<WindowModel*>(this)) : -1;
}

QRect WindowModel::storedGeometry() const
{
  return QRect(windowX(), windowY(), m_width, m_height);
}

namespace {
// Counts failures over the whole process, not for one window.
std::atomic<int> g_viewLoadFailures{0};
}

int WindowModel::ViewLoadFailures()
{
  return g_viewLoadFailures.load();
}

// Returns a reference to the one stored URL, so an assignment to it changes what later calls of
// createView load.
QUrl& WindowModel::ViewUrl()
{
  static QUrl url(QString::fromLatin1(kViewUrl));
  return url;
}

QQuickWindow* WindowModel::createView()
{
  CorvixApplication* application = CorvixApplication::instance();
  if (!application)
    return nullptr;
  QQmlEngine& engine = application->engine;
  const QUrl url = ViewUrl();
  QQmlComponent component(&engine, url);
  // Shared by both ways to fail, a component that does not load and a root object that is not a
  // window. What follows depends on the startup: afterwards only this window is removed, before
  // that the process ends.
  const auto reportFailure = [&](const QString& heading) {
    ++g_viewLoadFailures;
    qDebug().noquote() << heading << url.toString();
    if (!component.errorString().isEmpty())
      qDebug().noquote() << component.errorString();
    for (const QQmlError& error : component.errors())
      qDebug().noquote() << error.toString();
    if (application->startupComplete()) {
      // A window asked for while the program runs goes again, logged; the
      // other windows and the unsaved workspace stay. Queued: the caller
      // still holds this model.
      qDebug().noquote() << "The new window could not be built and is removed.";
      // The model may be destroyed before the queued call runs; the guarded pointer then reads
      // null and nothing is removed.
      QPointer<WindowModel> self(this);
      QMetaObject::invokeMethod(
          backend(), [self] {
            if (self && self->backend())
              self->backend()->removeWindow(self);
          },
          Qt::QueuedConnection);
      return;
    }
    // Queued: before the event loop runs a plain quit would be lost and the
    // process would go on without a window. A failure ends with code 1.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  };
  if (!component.isReady()) {
    reportFailure(QStringLiteral("Failed to load component:"));
    qDebug() << "Status is:" << component.status();
    return nullptr;
  }

  // Initial properties are set before the object is completed, so bindings in the view find the
  // models from the start.
  QVariantMap properties;
  properties.insert(QStringLiteral("backend"), QVariant::fromValue(backend()));
  properties.insert(QStringLiteral("corvixModel"), QVariant::fromValue(backend()->corvixModel()));
  properties.insert(QStringLiteral("appSettingsModel"), QVariant::fromValue(backend()->appSettingsModel()));
  properties.insert(QStringLiteral("windowModel"), QVariant::fromValue(this));
  // Without a stored position the platform places the window, and finishWindowSetup reads the
  // place back.
  if (hasPosition()) {
    properties.insert(QStringLiteral("x"), *m_x);
    properties.insert(QStringLiteral("y"), *m_y);
  }
  properties.insert(QStringLiteral("width"), m_width);
  properties.insert(QStringLiteral("height"), m_height);
  QObject* created = component.createWithInitialProperties(properties);
  auto* window = qobject_cast<QQuickWindow*>(created);
  if (!window) {
    // The root object may exist without being a window, in which case nobody else would delete it.
    // Deleting null after a failed creation does nothing.
    delete created;
    reportFailure(QStringLiteral("Failed to load component: "));
    return nullptr;
  }

  if (window != m_windowView) {
    m_windowView = window;
    // Kept so that destroyView can call the script method destroy() on the window.
    m_viewScript = engine.newQObject(window);
    connect(window, &QObject::destroyed, this, &WindowModel::onViewDestroyed);
    Q_EMIT windowViewChanged();
  }
  // Runs before the signals below are connected, so the changes it makes to the window are not
  // reported back as the user's.
  finishWindowSetup();

  // Queued so that a change of state arriving together with the geometry can be noticed before the
  // geometry is stored; syncGeometry checks the state again when it runs.
  const auto postGeometrySync = [this] {
    if (m_visibility == QWindow::Windowed)
      QMetaObject::invokeMethod(this, &WindowModel::syncGeometry, Qt::QueuedConnection);
  };
  connect(window, &QWindow::xChanged, this, postGeometrySync);
  connect(window, &QWindow::yChanged, this, postGeometrySync);
  connect(window, &QWindow::widthChanged, this, postGeometrySync);
  connect(window, &QWindow::heightChanged, this, postGeometrySync);
  connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
    if (screen)
      storeScreenName(screen->name());
  });
  connect(window, &QWindow::visibilityChanged, this,
          [this] { QMetaObject::invokeMethod(this, &WindowModel::syncVisibility, Qt::QueuedConnection); });
  // The view engine owns the window (its destroy() ends it), and the model
  // holds it as its child too: a garbage collection of any engine that
  // wrapped the window (a second engine, as under test) never takes a window
  // that is shown, since only a parentless object is collected.
  QJSEngine::setObjectOwnership(window, QJSEngine::JavaScriptOwnership);
  // The cast is needed because QWindow has its own setParent, which takes a window and hides the
  // one of QObject.
  static_cast<QObject*>(window)->setParent(this);
  return window;
}

void WindowModel::finishWindowSetup()
{
  if (!m_windowView)
    return;
  // Takes over the place the platform chose, so the stored geometry applied below does not move
  // the window.
  if (!hasPosition()) {
    const QPoint position = m_windowView->position();
    setWindowX(position.x());
    setWindowY(position.y());
  }
  const QWindow::Visibility wanted = m_visibility;
  // The geometry is applied in the windowed state, so it becomes the one a maximized or full
  // screen window returns to. The wanted state follows last.
  m_windowView->setVisibility(QWindow::Windowed);
  m_windowView->setGeometry(storedGeometry());
  if (QScreen* screen = m_windowView->screen())
    storeScreenName(screen->name());
  m_windowView->setVisibility(wanted);
}

void WindowModel::syncGeometry()
{
  // Platforms report a maximizing in either order, geometry or state
  // first: a geometry that arrives once either side has left the windowed
  // state is not the one the window returns to.
  if (!m_windowView || m_visibility != QWindow::Windowed)
    return;
  const QWindow::Visibility actual = m_windowView->visibility();
  if (actual == QWindow::Maximized || actual == QWindow::FullScreen || actual == QWindow::Minimized)
    return;
  const QRect geometry = m_windowView->geometry();
  // One resize can queue several syncs. The first copies the whole rectangle and the others end
  // here; without this they would overwrite m_previousGeometry with the current rectangle.
  if (geometry == storedGeometry())
    return;
  // Kept for syncVisibility in case this geometry turns out to belong to a maximizing.
  m_previousGeometry = storedGeometry();
  setWindowX(geometry.x());
  setWindowY(geometry.y());
  if (assignIfChanged(m_width, geometry.width())) {
    Q_EMIT windowWidthChanged();
    markWorkspaceDirty();
  }
  if (assignIfChanged(m_height, geometry.height())) {
    Q_EMIT windowHeightChanged();
    markWorkspaceDirty();
  }
}

void WindowModel::syncVisibility()
{
  if (!m_windowView)
    return;
  const QWindow::Visibility actual = m_windowView->visibility();
  // Minimized and hidden are not stored, so the model keeps the last state the window was shown
  // in.
  if (actual != QWindow::Windowed && actual != QWindow::Maximized && actual != QWindow::FullScreen)
    return;
  if (actual == m_visibility)
    return;
  if (actual != QWindow::Windowed) {
    // The stored geometry is the windowed one, unless the last geometry
    // sync took the maximized rectangle itself (geometry reported before
    // the state, the sync run in between): then the one before it is.
    QRect normal = storedGeometry();
    // Suppose the window was 800 by 600 and the sync already stored the maximized 1920 by 1080.
    // The stored rectangle then equals the view's, and the 800 by 600 one is put back as the
    // normal geometry.
    if (m_previousGeometry && normal == m_windowView->geometry())
      normal = *m_previousGeometry;
    m_x = normal.x();
    m_y = normal.y();
    m_width = normal.width();
    m_height = normal.height();
  }
  // Belongs to the change just handled; kept longer, it could bring back an outdated rectangle at
  // the next one.
  m_previousGeometry.reset();
  m_visibility = actual;
  Q_EMIT visibilityChanged();
  markWorkspaceDirty();
}

void WindowModel::onViewDestroyed(QObject* view)
{
  // A guarded pointer already reads null when destroyed is emitted, so null is accepted as this
  // view. Only the end of an older window, while a newer one is held, is ignored.
  if (view != m_windowView.data() && !m_windowView.isNull())
    return;
  m_windowView = nullptr;
  m_viewScript = QJSValue();
  Q_EMIT windowViewChanged();
}

void WindowModel::destroyView()
{
  if (!m_viewScript.isUndefined()) {
    QJSValue destroy = m_viewScript.property(QStringLiteral("destroy"));
    // The window goes later, from the event loop, and m_windowView stays set until then;
    // onViewDestroyed clears it and emits the signal.
    destroy.callWithInstance(m_viewScript, {QJSValue(0)});
    m_viewScript = QJSValue();
  } else if (m_windowView) {
    m_windowView = nullptr;
    Q_EMIT windowViewChanged();
  }
}

void WindowModel::deleteViewNow()
{
  // Dropped first, so a later destroyView does not call into a deleted window. The deletion itself
  // leads to onViewDestroyed.
  m_viewScript = QJSValue();
  delete m_windowView.data();
}

Tab* WindowModel::addTab()
{
  QString title = QString::number(m_tabs.size() + 1);
  // Repeats until a full pass finds no equal title, because a raised number may match a tab
  // already passed. With the titles "5", "4" and "x" it starts at "4", becomes "5" in the first
  // pass and "6" in the second, and the third confirms it.
  for (bool found = m_tabs.size() > 0; found;) {
    found = false;
    for (int i = 0; i < m_tabs.size(); ++i) {
      if (m_tabs.at(i)->title() == title) {
        title = QString::number(title.toInt() + 1);
        found = true;
      }
    }
  }
  auto* tab = new Tab(backend(), title, this);
  m_tabs.append(tab);
  m_selectedTabIndex = m_tabs.indexOf(tab);
  Q_EMIT selectedTabIndexChanged();
  markWorkspaceDirty();
  return tab;
}

void WindowModel::removeTab(int index)
{
  // Taken before the list changes, since selectionAfterRemoval needs the index from before the
  // removal.
  const int selected = m_selectedTabIndex;
  if (Tab* tab = m_tabs.at(index)) {
    FrameListModel* frames = tab->frames();
    for (int f = 0; f < frames->size(); ++f)
      frames->at(f)->deleteAllModules();
    m_tabs.remove(tab);
    m_selectedTabIndex = selectionAfterRemoval(selected, index, m_tabs.size());
  }
  // Emitted even when the number stays the same, because another tab may now stand at that index.
  Q_EMIT selectedTabIndexChanged();
  markWorkspaceDirty();
}

void WindowModel::moveTab(int index, WindowModel* destination)
{
  if (!destination)
    return;
  const int selected = m_selectedTabIndex;
  if (Tab* tab = m_tabs.at(index)) {
    // Detached rather than removed, as the tab lives on in the destination.
    m_tabs.detach(tab);
    destination->m_tabs.append(tab);
    // The parent is what Tab::window reads. A move within the same window only sends the tab to
    // the end and keeps the parent.
    if (tab->parent() != destination) {
      tab->setParent(destination);
      Q_EMIT tab->windowChanged();
    }
    const int count = destination->m_tabs.size();
    // The moved tab is last in the destination and becomes its selected one.
    if (count != destination->m_selectedTabIndex + 1) {
      destination->m_selectedTabIndex = count - 1;
      Q_EMIT destination->selectedTabIndexChanged();
    }
    // The tab is renamed after its new position: arriving as the third tab, it is called "3",
    // whatever title it had.
    tab->setTitle(QString::number(count));
    m_selectedTabIndex = selectionAfterRemoval(selected, index, m_tabs.size());
  }
  Q_EMIT selectedTabIndexChanged();
  Q_EMIT destination->selectedTabIndexChanged();
  markWorkspaceDirty();
}

void WindowModel::bringToFront()
{
  if (!m_windowView)
    return;
  m_windowView->requestActivate();
  m_windowView->raise();
}

void WindowModel::deleteAllModules()
{
  // Empties the frames but keeps them and the tabs.
  for (int t = 0; t < m_tabs.size(); ++t) {
    FrameListModel* frames = m_tabs.at(t)->frames();
    for (int f = 0; f < frames->size(); ++f)
      frames->at(f)->deleteAllModules();
  }
}

void WindowModel::removeAllTabs()
{
  // The modules go while their tabs and frames still exist.
  deleteAllModules();
  m_tabs.removeAll();
  m_selectedTabIndex = -1;
  Q_EMIT selectedTabIndexChanged();
  markWorkspaceDirty();
}
