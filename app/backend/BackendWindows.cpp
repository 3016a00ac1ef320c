// The root object's windows: creation, removal and the traversals of the
// window tree.

#include "app/backend/Backend.h"

#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/shell/CorvixApplication.h"

namespace {

// Does nothing when there is no application instance.
void LeaveApplication(Backend* backend)
{
  if (CorvixApplication* application = CorvixApplication::instance())
    application->removeBackend(backend);
}

} // namespace

void Backend::forAllWindows(const std::function<void(int, WindowModel*)>& visit)
{
  // The size is read anew at each step here and in the nested traversals, but a visitor that
  // removes an item makes the loop skip the one that moves into its place.
  for (int w = 0; w < m_windows.size(); ++w)
    visit(w, m_windows.at(w));
}

void Backend::forAllTabs(const std::function<void(int, int, Tab*)>& visit)
{
  forAllWindows([&visit](int w, WindowModel* window) {
    for (int t = 0; t < window->tabs()->size(); ++t)
      visit(w, t, window->tabs()->at(t));
  });
}

void Backend::forAllFrames(const std::function<void(int, int, int, Frame*)>& visit)
{
  forAllTabs([&visit](int w, int t, Tab* tab) {
    for (int f = 0; f < tab->frames()->size(); ++f)
      visit(w, t, f, tab->frames()->at(f));
  });
}

void Backend::forAllModules(const std::function<void(int, int, int, int, Module*)>& visit)
{
  forAllFrames([&visit](int w, int t, int f, Frame* frame) {
    for (int m = 0; m < frame->modules()->size(); ++m)
      visit(w, t, f, m, frame->modules()->at(m));
  });
}

WindowModel* Backend::newWindow(bool prepare, bool createView)
{
  auto* window = new WindowModel(this);
  // The window is listed before its tab and view are made, so a traversal started by those steps
  // already reaches it.
  m_windows.append(window);
  if (prepare)
    window->addTab();
  if (createView)
    window->createView();
  setWorkspaceDirty(true);
  return window;
}

void Backend::removeWindow(WindowModel* window)
{
  if (!window)
    return;
  // The modules go while the window is still listed and its view still exists.
  window->deleteAllModules();
  window->destroyView();
  m_windows.remove(window);
  setWorkspaceDirty(true);
  if (m_windows.size() == 0)
    LeaveApplication(this);
}

void Backend::deleteAllWindows()
{
  // All views are hidden before the first window is torn down, so none stays on screen while the
  // modules are deleted.
  for (int w = 0; w < m_windows.size(); ++w) {
    if (QQuickWindow* view = m_windows.at(w)->windowView())
      view->hide();
  }
  tearDownWindows(false);
  setWorkspaceDirty(true);
  LeaveApplication(this);
}

// With `viewsNow` the views and windows are deleted before the call returns; otherwise destroyView
// and the list's removeAll do the work.
void Backend::tearDownWindows(bool viewsNow)
{
  for (int w = 0; w < m_windows.size(); ++w) {
    WindowModel* window = m_windows.at(w);
    window->deleteAllModules();
    if (viewsNow)
      window->deleteViewNow();
    else
      window->destroyView();
  }
  if (!viewsNow) {
    m_windows.removeAll();
    return;
  }
  // The pointers are copied first because detachAll empties the list; the windows are then deleted
  // when no traversal can reach them.
  const QList<QObject*> windows = m_windows.items();
  m_windows.detachAll();
  qDeleteAll(windows);
}
