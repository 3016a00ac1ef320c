/*
 * Turns workspace bytes into an SWorkspaceFile in two passes: the first runs over the tokens to
 * prove the XML well-formed, then CReader walks it again and fills windows, tabs, frames and
 * counters. Module and function elements go to WorkspaceModuleReader, which pulls from the same
 * stream reader and fills the shared records. A reading method starts on an element's start tag
 * and has to leave the reader on its end tag, or the loops above it lose their place.
 * ClampToScreens works on plain rectangles, apart from the parsing.
 */
#include "app/workspace/WorkspaceFileReader.h"

#include "app/workspace/WorkspaceModuleReader.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace WorkspaceFileReader {

// A name's position here is the index of its value in SWorkspaceFile::counters, so reordering the
// names moves the values.
const char* const kCounterElements[kCounterCount] = {"statssuffix",      "temporalplotsuffix", "lineprofilesuffix",
                                                     "metadatasuffix",   "sourceinfosuffix",   "recordinfosuffix",
                                                     "measfuncsuffix",   "histogramsuffix"};

namespace {

int ToInt(QStringView text)
{
  // Empty text and numbers that don't fit an int fail the conversion too: "99999999999" gives 0,
  // not a large value.
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? value : 0;
}

int ToCoordinate(QStringView text)
{
  return std::clamp(ToInt(text), -kCoordinateLimit, kCoordinateLimit);
}

double ToDouble(QStringView text)
{
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// A share is a fraction strictly between 0 and 1; anything else would
// collapse or overflow the layout.
double Share(QStringView text)
{
  const double value = ToDouble(text);
  return value > 0.0 && value < 1.0 ? value : 0.5;
}

class CReader
{
public:
  CReader(const QByteArray& bytes, const QDir& folder, SWorkspaceFile& file)
      : m_reader(bytes), m_folder(folder), m_file(file)
  {
  }

  void Read();
  QString Damage() const { return m_reader.hasError() ? m_reader.errorString() : QString(); }

private:
  // Grows the list until the index exists. Growing may move the windows, so a reference from an
  // earlier call holds only while no higher index is asked for.
  SWindow& Window(int index)
  {
    if (size_t(index) >= m_file.windows.size())
      m_file.windows.resize(size_t(index) + 1);
    return m_file.windows[size_t(index)];
  }
  void ReadWindow(int index);
  void ReadTabs(int windowIndex);
  void ReadTab(int windowIndex, STab& tab, int tabIndex);
  void ReadFrames(int windowIndex, int tabIndex, STab& tab);
  void ReadCounters();

  QXmlStreamReader m_reader;
  const QDir& m_folder;
  SWorkspaceFile& m_file;
  // The next free window index. It runs on across several "windows" elements, so the limit holds
  // for the whole file.
  int m_windowsRead = 0;
};

void CReader::Read()
{
  if (!m_reader.readNextStartElement() || m_reader.name() != QLatin1String("workspace")) {
    // A parse error met here is kept, as raising another would replace its message.
    if (!m_reader.hasError())
      m_reader.raiseError(QStringLiteral("no workspace element"));
    return;
  }
  while (m_reader.readNextStartElement()) {
    const QStringView name = m_reader.name();
    if (name == QLatin1String("windows")) {
      while (m_reader.readNextStartElement()) {
        if (m_reader.name() == QLatin1String("window") && m_windowsRead < kMaxWindows)
          ReadWindow(m_windowsRead++);
        else
          m_reader.skipCurrentElement();
      }
    } else if (name == QLatin1String("tabs")) {
      // The one-window form: the tabs of the first window.
      m_windowsRead = std::max(m_windowsRead, 1);
      // Makes the window exist even when the element holds no tab. With the count now at least 1,
      // a later "window" element can't take index 0.
      Window(0);
      ReadTabs(0);
    } else if (name == QLatin1String("lastusedsuffixes")) {
      ReadCounters();
    } else if (name == QLatin1String("functions")) {
      WorkspaceModuleReader::ReadFunctionsElement(m_reader, m_file.records);
    } else {
      m_reader.skipCurrentElement();
    }
  }
}

void CReader::ReadWindow(int index)
{
  // ReadTabs below asks for this same index, so the list doesn't grow and the reference stays
  // valid.
  SWindow& window = Window(index);
  window.element = true;
  const QXmlStreamAttributes attributes = m_reader.attributes();
  // A missing attribute leaves the optional empty, which differs from a written 0.
  if (attributes.hasAttribute(QLatin1String("header")))
    window.header = ToInt(attributes.value(QLatin1String("header"))) == 1;
  if (attributes.hasAttribute(QLatin1String("footer")))
    window.footer = ToInt(attributes.value(QLatin1String("footer"))) == 1;
  if (attributes.hasAttribute(QLatin1String("selectedTabIndex")))
    window.selectedTabIndex = ToInt(attributes.value(QLatin1String("selectedTabIndex")));
  while (m_reader.readNextStartElement()) {
    const QStringView name = m_reader.name();
    if (name == QLatin1String("dimensions")) {
      while (m_reader.readNextStartElement()) {
        // Copied, because readElementText moves the reader on and a view of the name would no
        // longer hold. That call also raises an error on a child element, which ends the walk and
        // shows up as damage.
        const QString item = m_reader.name().toString();
        const QString text = m_reader.readElementText();
        if (item == QLatin1String("width"))
          window.width = std::clamp(ToInt(text), 0, kCoordinateLimit);
        else if (item == QLatin1String("height"))
          window.height = std::clamp(ToInt(text), 0, kCoordinateLimit);
        else if (item == QLatin1String("ismaximized") && ToInt(text) == 1)
          window.maximized = true;
        else if (item == QLatin1String("isfullscreen") && ToInt(text) == 1)
          window.fullScreen = true;
      }
    } else if (name == QLatin1String("location")) {
      window.positioned = true;
      while (m_reader.readNextStartElement()) {
        const QString item = m_reader.name().toString();
        const QString text = m_reader.readElementText();
        if (item == QLatin1String("x"))
          window.x = ToCoordinate(text);
        else if (item == QLatin1String("y"))
          window.y = ToCoordinate(text);
        else if (item == QLatin1String("screen"))
          window.screen = text;
      }
    } else if (name == QLatin1String("tabs")) {
      ReadTabs(index);
    } else {
      m_reader.skipCurrentElement();
    }
  }
}

void CReader::ReadTabs(int windowIndex)
{
  while (m_reader.readNextStartElement()) {
    // A second "tabs" element for the same window adds to the first, and the limit counts both
    // together.
    std::vector<STab>& tabs = Window(windowIndex).tabs;
    if (m_reader.name() == QLatin1String("tab") && tabs.size() < size_t(kMaxTabsPerWindow)) {
      tabs.emplace_back();
      // The reference to the new tab stays valid because ReadTab adds frames to it but no tabs to
      // this list.
      ReadTab(windowIndex, tabs.back(), int(tabs.size()) - 1);
    } else {
      m_reader.skipCurrentElement();
    }
  }
}

void CReader::ReadTab(int windowIndex, STab& tab, int tabIndex)
{
  while (m_reader.readNextStartElement()) {
    const QStringView name = m_reader.name();
    if (name == QLatin1String("title")) {
      tab.title = m_reader.readElementText();
    } else if (name == QLatin1String("layouttype")) {
      // A layout outside the eight would show no frame at all.
      const int layout = ToInt(m_reader.readElementText());
      tab.layoutType = layout >= 0 && layout < kLayoutCount ? layout : 0;
    } else if (name == QLatin1String("frames")) {
      ReadFrames(windowIndex, tabIndex, tab);
    } else {
      m_reader.skipCurrentElement();
    }
  }
}

void CReader::ReadFrames(int windowIndex, int tabIndex, STab& tab)
{
  while (m_reader.readNextStartElement()) {
    const QXmlStreamAttributes attributes = m_reader.attributes();
    // A missing index gives empty text and so 0, which passes the range test below.
    const int index = ToInt(attributes.value(QLatin1String("index")));
    if (m_reader.name() != QLatin1String("frame") || index < 0 || index >= kFrameCount) {
      m_reader.skipCurrentElement();
      continue;
    }
    SFrame frame;
    frame.index = index;
    if (attributes.hasAttribute(QLatin1String("percentWidth")))
      frame.percentWidth = Share(attributes.value(QLatin1String("percentWidth")));
    if (attributes.hasAttribute(QLatin1String("percentHeight")))
      frame.percentHeight = Share(attributes.value(QLatin1String("percentHeight")));
    while (m_reader.readNextStartElement()) {
      if (m_reader.name() != QLatin1String("modules")) {
        m_reader.skipCurrentElement();
        continue;
      }
      WorkspaceModuleReader::SPosition position;
      position.windowIndex = windowIndex;
      position.tabIndex = tabIndex;
      position.frameIndex = index;
      position.selectedModuleIndex = ToInt(attributes.value(QLatin1String("selectedmoduleindex")));
      SModules modules;
      modules.selectedModuleIndex = position.selectedModuleIndex;
      while (m_reader.readNextStartElement()) {
        if (m_reader.name() != QLatin1String("module")) {
          m_reader.skipCurrentElement();
          continue;
        }
        // Compared with the count after the call, this shows whether the module became a camera
        // view.
        const qsizetype cameraViews = m_file.records.cameraImageryViews.size();
        QString selectedName;
        WorkspaceModuleReader::ReadModuleElement(m_reader, position, m_folder, m_file.records, &selectedName);
        // Filled only for the module whose index equals the selection; the test keeps the others
        // from wiping a name already found.
        if (!selectedName.isEmpty())
          modules.selectedName = selectedName;
        // Counted even for a module that left no record, so the index stays its place among the
        // module elements.
        ++position.moduleIndex;
        if (m_file.records.cameraImageryViews.size() > cameraViews)
          qWarning("A camera image view of frame %d was dropped: live cameras are not restored.",
                   position.frameIndex);
      }
      frame.modules.push_back(std::move(modules));
    }
    tab.frames.push_back(std::move(frame));
  }
}

void CReader::ReadCounters()
{
  while (m_reader.readNextStartElement()) {
    const QString name = m_reader.name().toString();
    const QString text = m_reader.readElementText();
    // An unknown name matches no entry and its text is dropped.
    for (int i = 0; i < kCounterCount; ++i) {
      if (name == QLatin1String(kCounterElements[i]))
        m_file.counters[size_t(i)] = ToInt(text);
    }
  }
}

} // namespace

// On success error is left untouched; on failure it is written without a test, so it has to point
// to a string.
bool CheckWorkspaceBytes(const QByteArray& bytes, QString* error)
{
  if (bytes.size() > kMaxFileBytes) {
    *error = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
    return false;
  }
  QXmlStreamReader reader(bytes);
  if (reader.readNextStartElement() && reader.name() != QLatin1String("workspace"))
    reader.raiseError(QStringLiteral("the root element is not \"workspace\""));
  // The stream reader reports an error only on reaching it, so the rest of the tokens are read
  // though none is used.
  while (!reader.atEnd() && !reader.hasError())
    reader.readNext();
  if (!reader.hasError() && reader.tokenType() != QXmlStreamReader::EndDocument)
    reader.raiseError(QStringLiteral("no workspace element"));
  if (!reader.hasError())
    return true;
  *error = QStringLiteral("line %1, column %2: %3")
               .arg(reader.lineNumber())
               .arg(reader.columnNumber())
               .arg(reader.errorString());
  return false;
}

bool ReadWorkspaceFile(const QByteArray& bytes, const QDir& folder, SWorkspaceFile& file, QString* error)
{
  // Cleared before the check, so that a failure leaves nothing of an earlier read behind.
  file = SWorkspaceFile();
  if (!CheckWorkspaceBytes(bytes, error))
    return false;
  CReader reader(bytes, folder, file);
  // A walk that stops early still counts as success: what was read so far stays in file, and
  // damage holds the reason.
  reader.Read();
  file.damage = reader.Damage();
  return true;
}

bool HasTab(const SWorkspaceFile& file)
{
  return std::any_of(file.windows.begin(), file.windows.end(),
                     [](const SWindow& window) { return !window.tabs.empty(); });
}

QRect ClampToScreens(const QRect& geometry, bool positioned, const SScreens& screens)
{
  if (screens.available.isEmpty())
    return geometry;
  // Width and height grow separately: screens of 1920x1080 and 1080x1920 give 1920x1920.
  QSize largest;
  for (const QRect& screen : screens.available)
    largest = largest.expandedTo(screen.size());
  const QSize minimum = screens.minimum;
  // With a largest width of 1920 the bound is 7680, so 10000 becomes 7680. The inner max keeps the
  // upper bound from falling below the minimum, which std::clamp doesn't allow.
  const int width = std::clamp(geometry.width(), minimum.width(), std::max(4 * largest.width(), minimum.width()));
  const int height =
      std::clamp(geometry.height(), minimum.height(), std::max(4 * largest.height(), minimum.height()));
  QRect kept(geometry.topLeft(), QSize(width, height));
  if (!positioned)
    return kept;
  // Any overlap is enough, even a single pixel, for the window to keep its place.
  for (const QRect& screen : screens.available) {
    if (screen.intersects(kept))
      return kept;
  }
  kept.moveTopLeft(screens.available.front().topLeft());
  return kept;
}

} // namespace WorkspaceFileReader
