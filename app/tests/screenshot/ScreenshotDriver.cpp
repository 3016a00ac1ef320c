// Runs the player under an X server of its own and photographs its first
// window, as a user would see it:
//   qorapp_screenshot <player> <output.png> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb on a free display it chooses itself (-displayfd), in a
//    sandbox folder that holds the player's settings, data, cache and
//    temporary folders.
// 2. Starts the player there and waits (bounded) until its top-level window
//    "Zylo Orbanel Player" is shown with content, and reports how long that
//    took from the start of the process.
// 3. Writes the window's picture as PNG, checks its size (at least the
//    window's minimum, 1200 x 800) and that it is not blank (the tab
//    area's colour in the middle, the logo of a window without tabs beside
//    it, a border of another colour), and that its areas
//    are where the window puts them: the main menu across the top (no
//    update is announced, so the banner above it takes no room), the tab
//    bar below it and the footer across the bottom, with its top border.
// 4. Asks the window to close as a window manager would (WM_DELETE_WINDOW)
//    and expects the player to end with code 0.
// The player runs with the keep-libraries library preloaded (after the
// AddressSanitizer runtime, when the driver itself runs with one) and with
// the leak suppressions of system libraries. Strict string checks are off for
// it: the X keyboard library copies the names of X replies, which are not
// terminated, with strndup within their lengths, which the strict checks
// report as overflows.

#include "XvfbSession.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace xvfb;

constexpr char kTitle[] = "Zylo Orbanel Player";
constexpr int kMinimumWidth = 1200;
constexpr int kMinimumHeight = 800;
constexpr auto kConnectWait = std::chrono::seconds(30);
constexpr auto kWindowWait = std::chrono::seconds(120);
constexpr auto kExitWait = std::chrono::seconds(60);

int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_screenshot: %s\n", message.c_str());
  return 1;
}

long long MillisecondsSince(Clock::time_point start)
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string WindowName(Display* x, Window window)
{
  std::string name;
  XTextProperty text = {};
  if (XGetWMName(x, window, &text) && text.value) {
    name.assign(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
  }
  return name;
}

// A viewable top-level window with the title; 0 when there is none yet.
Window FindWindow(Display* x)
{
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes = {};
      if (XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable &&
          WindowName(x, children[i]) == kTitle)
        found = children[i];
    }
    XFree(children);
  }
  return found;
}

QImage Grab(Display* x, Window window)
{
  XWindowAttributes attributes = {};
  if (!XGetWindowAttributes(x, window, &attributes))
    return {};
  XImage* picture = XGetImage(x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!picture)
    return {};
  QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
  for (int row = 0; row < attributes.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int column = 0; column < attributes.width; ++column) {
      const unsigned long pixel = XGetPixel(picture, column, row);
      line[column] = qRgb(int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF));
    }
  }
  XDestroyImage(picture);
  return image;
}

bool IsBlank(const QImage& image)
{
  if (image.isNull())
    return true;
  const QRgb first = image.pixel(0, 0);
  for (int row = 0; row < image.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int column = 0; column < image.width(); ++column) {
      if (line[column] != first)
        return false;
    }
  }
  return true;
}

// The window icon the player set (_NET_WM_ICON: width, height and ARGB
// pixels for each size it offers): its sizes and the largest as a picture.
QImage WindowIcon(Display* x, Window window, std::vector<int>& sizes)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  QImage largest;
  if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_ICON", False), 0, 16 * 1024 * 1024, False, XA_CARDINAL,
                         &type, &format, &count, &left, &data) != Success ||
      !data)
    return largest;
  // 32-bit properties come as longs.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long i = 0; i + 2 <= count;) {
    const unsigned long width = values[i], height = values[i + 1];
    if (width == 0 || height == 0 || width > 4096 || height > 4096 || count - i - 2 < width * height)
      break;
    sizes.push_back(static_cast<int>(width));
    if (static_cast<int>(width) > largest.width()) {
      largest = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
      for (unsigned long p = 0; p < width * height; ++p)
        reinterpret_cast<QRgb*>(largest.bits())[p] = static_cast<QRgb>(values[i + 2 + p]);
    }
    i += 2 + width * height;
  }
  XFree(data);
  return largest;
}

// The window's areas, each by a pixel of its own colour: the main menu bar
// (40 pixels, "#272727") from the top, the tab bar (30 pixels, "#171717")
// below it, the footer (115 pixels, "#272727" under its lighter 1-pixel
// line) at the bottom.
int CheckAreas(const QImage& image)
{
  const struct
  {
    const char* area;
    int x;
    int y;
    QColor colour;
  } probes[] = {
      {"main menu", image.width() - 20, 3, QColor(0x27, 0x27, 0x27)},
      {"main menu", image.width() - 20, 36, QColor(0x27, 0x27, 0x27)},
      {"tab bar", image.width() - 20, 55, QColor(0x17, 0x17, 0x17)},
      {"footer line", image.width() / 2, image.height() - 115, QColor(0x3a, 0x3a, 0x3a)},
      {"footer", image.width() / 2 + 200, image.height() - 60, QColor(0x27, 0x27, 0x27)},
  };
  for (const auto& probe : probes) {
    const QColor seen = image.pixelColor(probe.x, probe.y);
    if (seen != probe.colour)
      return Fail(std::string("the ") + probe.area + " is not where the window puts it (" + seen.name().toStdString() +
                  " at " + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
  }
  std::printf("Window areas: main menu, tab bar and footer in place.\n");
  return 0;
}

int IgnoreXErrors(Display*, XErrorEvent*)
{
  return 0;
}

void RequestClose(Display* x, Window window)
{
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, window, False, NoEventMask, &event);
  XFlush(x);
}

int Run(const std::string& player, const QString& output, const std::string& keepLibraries,
        const std::string& suppressions)
{
  QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return Fail("no sandbox folder");
  std::vector<std::string> environment = SandboxEnvironment(sandbox.path());

  std::string display;
  const pid_t server = StartServer(environment, "1600x1000x24", display);
  if (server <= 0)
    return Fail("Xvfb did not start");
  AddProgramEnvironment(environment, display, keepLibraries, suppressions);

  Display* x = nullptr;
  WaitFor(kConnectWait, [&] { return (x = XOpenDisplay(display.c_str())) != nullptr; });
  if (!x) {
    Stop(server);
    return Fail("cannot connect to " + display);
  }
  XSetErrorHandler(IgnoreXErrors);

  const Clock::time_point start = Clock::now();
  const pid_t program = Spawn({player}, environment);
  int status = 0;
  bool ended = false;
  Window window = 0;
  QImage image;
  const bool shown = program > 0 &&
                     WaitFor(kWindowWait,
                             [&] {
                               if (!ended && Reap(program, status))
                                 ended = true;
                               if (ended)
                                 return true;
                               if (!window)
                                 window = FindWindow(x);
                               if (window)
                                 image = Grab(x, window);
                               return window && !IsBlank(image);
                             }) &&
                     !ended;
  const long long shownAfter = MillisecondsSince(start);

  int result = 0;
  if (!shown) {
    result = Fail(ended ? "the player ended before its window was shown" : "no window shown in time");
  } else {
    std::printf("First window shown %lld ms after the process started.\n", shownAfter);
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!image.save(output, "PNG"))
      result = Fail("cannot write " + output.toStdString());
    std::printf("Window picture: %s (%d x %d)\n", qUtf8Printable(output), image.width(), image.height());
    // The tab area lies between the 46-pixel menu bar and the 115-pixel
    // footer.
    const int middle = (46 + image.height() - 115) / 2;
    const QColor inside = image.pixelColor(image.width() / 2, middle);
    // The logo's lens, 200 pixels left of the middle of the tab area.
    const QColor logo = image.pixelColor(image.width() / 2 - 200, middle);
    // The header's bar, below its 1-pixel top line (drawn in the tab area's
    // colour).
    const QColor edge = image.pixelColor(image.width() / 2, 2);
    if (image.width() < kMinimumWidth || image.height() < kMinimumHeight)
      result = Fail("the window is smaller than its minimum");
    else if (inside != QColor(0x17, 0x17, 0x17) || logo != QColor(Qt::white) || edge == inside)
      result = Fail("the window does not show the tab area with its logo inside a border (centre " +
                    inside.name().toStdString() + ", logo " + logo.name().toStdString() + ", edge " +
                    edge.name().toStdString() + ")");
    else
      result = CheckAreas(image);

    std::vector<int> iconSizes;
    const QImage icon = WindowIcon(x, window, iconSizes);
    std::string listed;
    for (int size : iconSizes)
      listed += " " + std::to_string(size);
    std::printf("Window icon sizes:%s\n", listed.c_str());
    if (icon.isNull() || IsBlank(icon))
      result = Fail("the window has no icon");
    else
      icon.save(QFileInfo(output).absolutePath() + QStringLiteral("/window-icon.png"), "PNG");

    RequestClose(x, window);
    if (!WaitFor(kExitWait, [&] { return ended || (ended = Reap(program, status)); }))
      result = Fail("the player did not end after its window was closed");
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      result = Fail("the player ended with status " + std::to_string(status));
  }
  if (!ended)
    Stop(program);
  XCloseDisplay(x);
  Stop(server);
  return result;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr,
                 "usage: qorapp_screenshot <player> <output.png> <keep-libraries library> [<leak suppressions>]\n");
    return 2;
  }
  return Run(argv[1], QString::fromLocal8Bit(argv[2]), argv[3], argc == 5 ? argv[4] : "");
}
