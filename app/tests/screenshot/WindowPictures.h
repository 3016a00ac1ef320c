#pragma once

// What the programs that photograph the application in process share: the
// command line of the application started on a file, the wait for an
// opened recording's picture in the first frame's image view, and the
// picture of a window as it is on the screen.

#include <QByteArray>
#include <QImage>
#include <QString>

class Backend;
class ImageryViewModuleModel;
class WindowModel;

// The arguments of the application object started on a file, as the
// player's command line names its start file; kept while the object lives.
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
// The window's picture once it is exposed; a null image when it is not.
QImage GrabWindow(WindowModel* window);
// Grabs the window and writes its picture as PNG; whether both worked.
bool Shot(WindowModel* window, const QString& path);
