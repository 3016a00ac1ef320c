#pragma once

// Reads a workspace file's bytes into a plain description of what it
// arranges: the windows with their geometry and tabs, each tab's title,
// layout and frames, the module-name counters, and every module and function
// element as records. Plain QtCore: no window, tab or frame is touched, so
// the whole file is read and checked before the open workspace changes, and
// the reader can be driven on its own.
//
// The rules a hostile file meets here: at most kMaxFileBytes; well-formed
// XML whose root is "workspace"; at most kMaxWindows windows and
// kMaxTabsPerWindow tabs per window; sizes within 0 to kCoordinateLimit and
// positions within +-kCoordinateLimit; a layout outside the eight reads as
// 0; a frame index outside the four is skipped; a share not strictly
// between 0 and 1 reads as a half. Text that is no number reads as 0.

#include "app/workspace/WorkspaceRecords.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace WorkspaceFileReader {

constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxWindows = 32;
constexpr int kMaxTabsPerWindow = 256;
// Window coordinates and sizes stay inside what a window system takes.
constexpr int kCoordinateLimit = 32767;
constexpr int kLayoutCount = 8;
constexpr int kFrameCount = 4;
// The counters' elements, in the order of the module naming's counters.
constexpr int kCounterCount = 8;
extern const char* const kCounterElements[kCounterCount];

// A "modules" element of a frame: the selection it names.
struct SModules
{
  int selectedModuleIndex = 0;
  // The name of the module to select, when one of its modules says so.
  QString selectedName;
};

struct SFrame
{
  int index = 0;
  std::optional<double> percentWidth;
  std::optional<double> percentHeight;
  std::vector<SModules> modules;
};

struct STab
{
  std::optional<QString> title;
  std::optional<int> layoutType;
  std::vector<SFrame> frames;
};

struct SWindow
{
  // Whether a "window" element was read for it (the one-window form names
  // only the tabs, and the window keeps its geometry and selection).
  bool element = false;
  std::optional<bool> header;
  std::optional<bool> footer;
  int selectedTabIndex = -1;
  std::optional<int> width;
  std::optional<int> height;
  bool maximized = false;
  bool fullScreen = false;
  // Whether a "location" element was read, and what it gave.
  bool positioned = false;
  std::optional<int> x;
  std::optional<int> y;
  std::optional<QString> screen;
  std::vector<STab> tabs;
};

struct SWorkspaceFile
{
  // By window index: a window the file names only through the one-window
  // "tabs" form has its tabs and no attributes.
  std::vector<SWindow> windows;
  std::array<std::optional<int>, kCounterCount> counters;
  WorkspaceRecords records;
  // What stopped the structure's walk early, if anything (the file was
  // well-formed, so only the walk's own refusals land here).
  QString damage;
};

// Whether the bytes are at most kMaxFileBytes of well-formed XML whose root
// is "workspace"; else the reason (for damaged XML with the line and column
// where reading stopped).
bool CheckWorkspaceBytes(const QByteArray& bytes, QString* error);

// Reads the bytes (checked first with CheckWorkspaceBytes) into file;
// relative recording paths are resolved against folder. False, with the
// reason and file left empty, when the check fails.
bool ReadWorkspaceFile(const QByteArray& bytes, const QDir& folder, SWorkspaceFile& file, QString* error);

// Whether a window read holds a tab.
bool HasTab(const SWorkspaceFile& file);

// The screens a window read from a file is kept on: their available
// geometries (the first the primary one) and the window's smallest size.
struct SScreens
{
  QList<QRect> available;
  QSize minimum;
};

// Keeps a window's geometry where the user can reach it: no larger than
// four times the largest screen (and no smaller than the minimum) and, when
// positioned and it meets no screen, moved onto the primary one. No screens:
// the geometry as given.
QRect ClampToScreens(const QRect& geometry, bool positioned, const SScreens& screens);

} // namespace WorkspaceFileReader
