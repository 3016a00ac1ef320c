#pragma once

// What the programs that photograph the application in process share: the
// command line of the application started on a file, the wait for an
// opened recording's picture in the first frame's image view, and the
// picture of a window as it is on the screen.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class Backend;
class CorvixApplication;
class QQuickItem;
class QQuickWindow;
class ImageryViewModuleModel;
class WindowModel;

// The arguments of the application object started on a file, as the
// player's command line names its start file (none for an empty one); kept
// while the object lives.
class CStartCommandLine
{
public:
  CStartCommandLine(const char* program, const QString& file);
  CStartCommandLine(const CStartCommandLine&) = delete;
  CStartCommandLine& operator=(const CStartCommandLine&) = delete;

  int argc = 2;
  char** argv() { return m_argv; }

private:
  QByteArray m_program;
  QByteArray m_file;
  char* m_argv[3] = {};
};

// Waits until the open has restored everything and the image view of the
// first frame shows its recording's picture; null when it does not in time.
ImageryViewModuleModel* WaitForPicture(Backend* backend);
// Opens the recording as the file toolbar does and waits until the image
// view of the window's first frame shows its picture with the file player
// opened; that view's model, or null when it does not in time.
ImageryViewModuleModel* OpenAndShow(Backend* backend, WindowModel* window, const QString& url);
// The window's picture once it is exposed; a null image when it is not.
QImage GrabWindow(WindowModel* window);
// Grabs the window and writes its picture as PNG; whether both worked.
bool Shot(WindowModel* window, const QString& path);

// The items below `root` (itself included) of that object name.
std::vector<QQuickItem*> FindItems(QQuickItem* root, const QString& objectName);
// The first of them that is visible, or null.
QQuickItem* FindVisibleItem(QQuickItem* root, const QString& objectName);
// The first of them, shown or not, or null (also for no root).
QQuickItem* FindFirstItem(QQuickItem* root, const QString& objectName);
// The window resized and activated, waiting up to 3 s for the activation.
void ShowActive(QQuickWindow* view, int width, int height);
// The item's rectangle in its window's coordinates; empty for no item.
QRectF ItemSceneRect(const QQuickItem* item);
// Moves the pointer onto the item's middle and clicks there, as a user
// does; false for no item or a hidden one.
bool ClickItem(QQuickWindow* view, QQuickItem* item);
// The window's picture, written as PNG to the folder under the name.
QImage TakePicture(QQuickWindow* view, const QString& folder, const QString& name);
// Whether the picture's rectangle holds more than one colour.
bool PictureHasDetail(const QImage& image, const QRect& rect);
// How many pixels of the rectangle lie within the tolerance of the colour.
int PixelsNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 24);
// The picture's pixel at (x, y) of the item, from its top-left corner.
QColor ItemPixel(const QImage& image, QQuickItem* item, int x, int y);
// Whether that pixel lies within the tolerance of the colour.
bool ItemPixelNear(const QImage& image, QQuickItem* item, int x, int y, const QColor& colour, int tolerance = 40);
// The popup (or dialog) item on the window's overlay that holds the item.
QQuickItem* PopupOf(QQuickItem* item);

// The application object of a scene's shooting process, prepared as the
// tests prepare theirs and started on the file when one is named, with its
// root object and the first window's view (null when the window was not
// shown); the output folder is made. The root objects go with the session.
class CShotSession
{
public:
  explicit CShotSession(const QString& folder, const QString& startFile = QString());
  ~CShotSession();
  CShotSession(const CShotSession&) = delete;
  CShotSession& operator=(const CShotSession&) = delete;

  Backend* backend = nullptr;
  WindowModel* window = nullptr;
  QQuickWindow* view = nullptr;

private:
  CStartCommandLine m_line;
  std::unique_ptr<CorvixApplication> m_application;
};
