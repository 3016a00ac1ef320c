/*
 * Starts the application inside a test process and gives the picture scenes their tools: opening a
 * file and waiting for its image, finding and clicking items, grabbing the window and judging
 * pixels. A CShotSession comes first, since it creates the application, the backend and the window
 * the other functions work on. Items are found by object name in the visual tree, and their scene
 * coordinates serve both as click positions and as pixel positions in the grabbed image. Waits are
 * bounded, and the opening functions report a timeout as null.
 */
#include "WindowPictures.h"

#include "ShotScenes.h"
#include "XvfbSession.h"
#include "../TestApplication.h"
#include "app/shell/CorvixApplication.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/views/GraphView.h"
#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The argument pointers refer to the byte arrays held in this object, so it must outlive the
// application built from them. With no file argc is 1, otherwise 2.
CStartCommandLine::CStartCommandLine(const char* program, const QString& file)
    : m_program(program), m_file(QFile::encodeName(file))
{
  m_argv[0] = m_program.data();
  m_argv[1] = m_file.isEmpty() ? nullptr : m_file.data();
  argc = m_file.isEmpty() ? 1 : 2;
}

// Serves a file that is already being opened: it waits up to 60 seconds for the modules, then up
// to 30 for the image of the first frame's selected module. Null means a timeout or another kind
// of module.
ImageryViewModuleModel* WaitForPicture(Backend* backend)
{
  const WorkspaceProgressModel* progress = backend->workspace()->progressModel();
  if (!QTest::qWaitFor([progress] { return progress->doneCreatingAnalysisModules(); }, 60000))
    return nullptr;
  Frame* frame = backend->getFrame(0, 0, 0);
  auto* view = frame ? qobject_cast<ImageryViewModuleModel*>(frame->selectedModule()) : nullptr;
  qor::ir::DocumentModel* document = view ? view->documentModel() : nullptr;
  if (!document || !QTest::qWaitFor([document] { return !document->image().isNull(); }, 30000))
    return nullptr;
  // The picture reaches the screen with the next frames.
  QTest::qWait(400);
  return view;
}

ImageryViewModuleModel* OpenAndShow(Backend* backend, WindowModel* window, const QString& url)
{
  backend->openFile(url);
  // The tab is looked up once, straight after openFile, without waiting; only the image and the
  // player are waited for.
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  auto* module = tab ? qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule()) : nullptr;
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  if (!document ||
      !QTest::qWaitFor([document] { return !document->image().isNull() && document->filePlayer()->opened(); }, 30000))
    return nullptr;
  return module;
}

// Returns a null image when there is no window or it is never exposed.
QImage GrabWindow(WindowModel* window)
{
  QQuickWindow* view = window ? window->windowView() : nullptr;
  if (!view || !QTest::qWaitForWindowExposed(view))
    return {};
  // Graphs painted in the background show the present state in the shot.
  qor::ir::GraphView::forceCurrentPictures(view->contentItem());
  return view->grabWindow();
}

bool Shot(WindowModel* window, const QString& path)
{
  const QImage image = GrabWindow(window);
  // Printed before the result is known, so a failed grab shows up as 0 x 0.
  std::printf("%s: %d x %d\n", qUtf8Printable(QDir(path).dirName()), image.width(), image.height());
  return !image.isNull() && image.save(path, "PNG");
}

namespace {

// Depth first, a parent before its children, hidden items included; this order decides which match
// counts as the first.
void CollectItems(QQuickItem* item, const QString& objectName, std::vector<QQuickItem*>& found)
{
  if (item->objectName() == objectName)
    found.push_back(item);
  for (QQuickItem* child : item->childItems())
    CollectItems(child, objectName, found);
}

} // namespace

std::vector<QQuickItem*> FindItems(QQuickItem* root, const QString& objectName)
{
  std::vector<QQuickItem*> found;
  if (root)
    CollectItems(root, objectName, found);
  return found;
}

QQuickItem* FindVisibleItem(QQuickItem* root, const QString& objectName)
{
  // Visibility includes the ancestors, so a match inside a hidden parent is passed over.
  for (QQuickItem* item : FindItems(root, objectName))
    if (item->isVisible())
      return item;
  return nullptr;
}

QQuickItem* FindFirstItem(QQuickItem* root, const QString& objectName)
{
  if (!root)
    return nullptr;
  const std::vector<QQuickItem*> found = FindItems(root, objectName);
  return found.empty() ? nullptr : found.front();
}

// A window that does not become active within 3 seconds is not reported.
void ShowActive(QQuickWindow* view, int width, int height)
{
  view->resize(width, height);
  view->requestActivate();
  (void)QTest::qWaitFor([view] { return view->isActive(); }, 3000);
}

// A null item gives an empty rectangle, which callers can test for.
QRectF ItemSceneRect(const QQuickItem* item)
{
  return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

// True means the click was sent, not that anything reacted. The pointer moves there first so that
// hover handling precedes the press.
bool ClickItem(QQuickWindow* view, QQuickItem* item)
{
  if (!view || !item || !item->isVisible())
    return false;
  const QPoint at = ItemSceneRect(item).center().toPoint();
  QTest::mouseMove(view, at);
  QTest::mouseClick(view, Qt::LeftButton, {}, at);
  QTest::qWait(50);
  return true;
}

QImage TakePicture(QQuickWindow* view, const QString& folder, const QString& name)
{
  QTest::qWait(200);
  qor::ir::GraphView::forceCurrentPictures(view->contentItem());
  const QImage image = view->grabWindow();
  image.save(folder + QLatin1Char('/') + name, "PNG");
  std::printf("%s: %d x %d\n", qUtf8Printable(name), image.width(), image.height());
  return image;
}

// Compares each pixel with the first one, so an area of a single colour, or one wholly outside the
// image, has no detail.
bool PictureHasDetail(const QImage& image, const QRect& rect)
{
  const QRect inside = rect.intersected(image.rect());
  if (inside.isEmpty())
    return false;
  const QRgb first = image.pixel(inside.topLeft());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixel(x, y) != first)
        return true;
  return false;
}

// The tolerance applies to each channel separately. The area is cut to the image, so parts outside
// it add nothing.
int PixelsNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance)
{
  const QRect inside = rect.intersected(image.rect());
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++count;
    }
  return count;
}

// The position is rounded down to the pixel that contains it: 10.7 becomes 10. It has to lie
// inside the image.
QColor ItemPixel(const QImage& image, QQuickItem* item, int x, int y)
{
  const QPointF at = item->mapToScene(QPointF(x, y));
  return image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

// Goes through PixelsNear with a 1 x 1 area, so a point outside the image yields false.
bool ItemPixelNear(const QImage& image, QQuickItem* item, int x, int y, const QColor& colour, int tolerance)
{
  const QPointF at = item->mapToScene(QPointF(x, y));
  return PixelsNear(image, QRect(int(std::floor(at.x())), int(std::floor(at.y())), 1, 1), colour, tolerance) == 1;
}

// The sandbox and the process settings must be in place before the application object exists. The
// view stays null if the window is not exposed, so users of the session have to test it.
CShotSession::CShotSession(const QString& folder, const QString& startFile) : m_line("qorapp_shots", startFile)
{
  // In the sandbox of the scene's driver.
  qor::test::SealIntoInheritedSandbox("qorapp_shots");
  PrepareTestProcess();
  m_application = std::make_unique<CorvixApplication>(m_line.argc, m_line.argv());
  PrepareTestApplication(*m_application);
  QDir().mkpath(folder);
  backend = m_application->createBackend();
  window = backend ? backend->windows()->at(0) : nullptr;
  QQuickWindow* shown = window ? window->windowView() : nullptr;
  view = shown && QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
}

CShotSession::~CShotSession()
{
  // The backends go while the application object is still alive; the members are destroyed only
  // after this body.
  m_application->releaseBackends();
}

// Climbs to the item directly below the overlay, the root of the popup holding the given item.
// Outside an overlay it ends at the topmost ancestor.
QQuickItem* PopupOf(QQuickItem* item)
{
  while (item && item->parentItem() && !item->parentItem()->inherits("QQuickOverlay"))
    item = item->parentItem();
  return item;
}
