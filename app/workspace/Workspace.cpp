#include "app/workspace/Workspace.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "app/workspace/FunctionsFile.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "app/workspace/WorkspaceModuleWriter.h"
#include "qorir/models/CorvixModel.h"
#include "qorir/models/DocumentModel.h"
#include "qorui/PropertyUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

const QString kComment = QStringLiteral(
    "Please do not modify this workspace file. The behavior of the application may be adversely affected.");

// The counters' elements, in the order of ModuleNamingUtility::ECounter.
const char* const kSuffixElements[] = {"statssuffix",    "temporalplotsuffix", "lineprofilesuffix",
                                       "metadatasuffix", "sourceinfosuffix",   "recordinfosuffix",
                                       "measfuncsuffix", "histogramsuffix"};

// Window coordinates and sizes stay inside what a window system takes.
constexpr int kCoordinateLimit = 32767;

QString LocalPath(const QString& text)
{
  const QUrl url(text);
  return url.isLocalFile() ? url.toLocalFile() : text;
}

// The workspace's name is always a file URL, whether a URL or a plain path
// was given.
QString FileUrl(const QString& text)
{
  if (QUrl(text).isLocalFile())
    return text;
  return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath()).toString();
}

// Whether the bytes are well-formed XML whose root is "workspace"; else the
// reason, with the line and column where reading stopped.
bool CheckWorkspaceXml(const QByteArray& bytes, QString* error)
{
  QXmlStreamReader reader(bytes);
  if (reader.readNextStartElement() && reader.name() != QLatin1String("workspace"))
    reader.raiseError(QStringLiteral("the root element is not \"workspace\""));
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

int ToInt(QStringView text)
{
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

QString Flag(bool value)
{
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Workspace::Workspace(QObject* parent) : QObject(parent) {}

void Workspace::setUrl(const QString& url)
{
  if (!assignIfChanged(m_url, url))
    return;
  Q_EMIT urlChanged();
  Q_EMIT filenameOnlyChanged();
  Q_EMIT nonUrlFullPathFilenameChanged();
}

QString Workspace::filenameOnly() const
{
  return QFileInfo(QUrl(m_url).toLocalFile()).fileName();
}

QString Workspace::nonUrlFullPathFilename() const
{
  return QUrl(m_url).toLocalFile();
}

void Workspace::setSwitchInProgress(bool value)
{
  if (assignIfChanged(m_switchInProgress, value))
    Q_EMIT switchInProgressChanged();
}

void Workspace::setSomethingToLoad(bool value)
{
  if (assignIfChanged(m_somethingToLoad, value))
    Q_EMIT somethingToLoadChanged();
}

void Workspace::newUntitled()
{
  WindowModelListModel* windows = m_backend->windows();
  const QList<QObject*> others = windows->items().mid(1);
  for (QObject* window : others)
    m_backend->removeWindow(static_cast<WindowModel*>(window));
  WindowModel* first = windows->at(0);
  if (!first)
    first = m_backend->newWindow(false, true);
  first->removeAllTabs();
  m_backend->setWorkspaceUntitled(true);
  m_backend->setWorkspaceDirty(false);
  setUrl(QString());
  m_backend->appSettingsModel()->setWorkspaceFilename(QString());
}

bool Workspace::open(const QString& fullPathFilename, bool isTemporary)
{
  const QString path = LocalPath(fullPathFilename);
  // A pipe or a device would block the interface thread.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxFileBytes) {
    qWarning("The workspace file %s is no regular file of at most %lld bytes.", qUtf8Printable(path),
             static_cast<long long>(kMaxFileBytes));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("The workspace file %s could not be opened: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
    return false;
  }
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) {
    qWarning("The workspace file %s is larger than %lld bytes.", qUtf8Printable(path),
             static_cast<long long>(kMaxFileBytes));
    return false;
  }
  // The whole file is checked before anything is torn down: a damaged file
  // leaves the open workspace as it was.
  QString error;
  if (!CheckWorkspaceXml(bytes, &error)) {
    qWarning("The workspace file %s is damaged at %s", qUtf8Printable(path), qUtf8Printable(error));
    return false;
  }

  WindowModelListModel* windows = m_backend->windows();
  for (int i = 0; i < windows->size(); ++i)
    windows->at(i)->removeAllTabs();

  m_windowsRead = 0;
  m_records.clear();
  m_folder = QFileInfo(path).absoluteDir();
  QXmlStreamReader reader(bytes);
  readWorkspace(reader);
  const bool read = !reader.hasError();
  if (!read)
    qWarning("The workspace file %s is damaged: %s", qUtf8Printable(path), qUtf8Printable(reader.errorString()));

  // The windows the file does not name go; one window always stays.
  while (windows->size() > std::max(m_windowsRead, 1))
    m_backend->removeWindow(windows->at(windows->size() - 1));
  if (windows->size() == 0)
    m_backend->newWindow(false, false);
  bool anyTab = false;
  for (int i = 0; i < windows->size(); ++i) {
    WindowModel* window = windows->at(i);
    anyTab = anyTab || window->tabs()->size() > 0;
    if (window->windowView())
      window->finishWindowSetup();
    else
      window->createView();
  }

  setSomethingToLoad(anyTab);
  m_backend->setWorkspaceUntitled(isTemporary);
  if (isTemporary) {
    setUrl(QString());
  } else {
    setUrl(FileUrl(fullPathFilename));
    m_backend->appSettingsModel()->setWorkspaceFilename(FileUrl(fullPathFilename));
  }
  m_backend->setWorkspaceDirty(false);
  return read;
}

WindowModel* Workspace::windowForReading(int index)
{
  WindowModel* window = m_backend->windows()->at(index);
  return window ? window : m_backend->newWindow(false, false);
}

void Workspace::readWorkspace(QXmlStreamReader& reader)
{
  if (!reader.readNextStartElement() || reader.name() != QLatin1String("workspace")) {
    if (!reader.hasError())
      reader.raiseError(QStringLiteral("no workspace element"));
    return;
  }
  while (reader.readNextStartElement()) {
    if (reader.name() == QLatin1String("windows")) {
      while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("window") && m_windowsRead < kMaxWindows)
          readWindow(reader, windowForReading(m_windowsRead++));
        else
          reader.skipCurrentElement();
      }
    } else if (reader.name() == QLatin1String("tabs")) {
      // The one-window form: the tabs of the first window.
      m_windowsRead = std::max(m_windowsRead, 1);
      readTabs(reader, windowForReading(0));
    } else if (reader.name() == QLatin1String("lastusedsuffixes")) {
      readLastUsedSuffixes(reader);
    } else if (reader.name() == QLatin1String("functions")) {
      WorkspaceModuleReader::ReadFunctionsElement(reader, m_records);
    } else {
      reader.skipCurrentElement();
    }
  }
}

void Workspace::readWindow(QXmlStreamReader& reader, WindowModel* window)
{
  const QXmlStreamAttributes attributes = reader.attributes();
  if (attributes.hasAttribute(QLatin1String("header")))
    window->setWindowHeader(ToInt(attributes.value(QLatin1String("header"))) == 1);
  if (attributes.hasAttribute(QLatin1String("footer")))
    window->setWindowFooter(ToInt(attributes.value(QLatin1String("footer"))) == 1);
  const int selectedTab = attributes.hasAttribute(QLatin1String("selectedTabIndex"))
                              ? ToInt(attributes.value(QLatin1String("selectedTabIndex")))
                              : -1;
  while (reader.readNextStartElement()) {
    const QStringView name = reader.name();
    if (name == QLatin1String("dimensions")) {
      while (reader.readNextStartElement()) {
        const QStringView item = reader.name();
        const QString text = reader.readElementText();
        if (item == QLatin1String("width"))
          window->setWindowWidth(std::clamp(ToInt(text), 0, kCoordinateLimit));
        else if (item == QLatin1String("height"))
          window->setWindowHeight(std::clamp(ToInt(text), 0, kCoordinateLimit));
        else if (item == QLatin1String("ismaximized") && ToInt(text) == 1)
          window->setIsMaximized(true);
        else if (item == QLatin1String("isfullscreen") && ToInt(text) == 1)
          window->setIsFullScreen(true);
      }
    } else if (name == QLatin1String("location")) {
      while (reader.readNextStartElement()) {
        const QStringView item = reader.name();
        const QString text = reader.readElementText();
        if (item == QLatin1String("x"))
          window->setWindowX(ToCoordinate(text));
        else if (item == QLatin1String("y"))
          window->setWindowY(ToCoordinate(text));
        else if (item == QLatin1String("screen"))
          window->setWindowScreen(text);
      }
    } else if (name == QLatin1String("tabs")) {
      readTabs(reader, window);
    } else {
      reader.skipCurrentElement();
    }
  }
  window->setSelectedTabIndex(selectedTab);
}

void Workspace::readTabs(QXmlStreamReader& reader, WindowModel* window)
{
  while (reader.readNextStartElement()) {
    if (reader.name() == QLatin1String("tab") && window->tabs()->size() < kMaxTabsPerWindow)
      readTab(reader, window);
    else
      reader.skipCurrentElement();
  }
}

void Workspace::readTab(QXmlStreamReader& reader, WindowModel* window)
{
  Tab* tab = window->addTab();
  while (reader.readNextStartElement()) {
    const QStringView name = reader.name();
    if (name == QLatin1String("title")) {
      tab->setTitle(reader.readElementText());
    } else if (name == QLatin1String("layouttype")) {
      tab->setLayoutType(ToInt(reader.readElementText()));
    } else if (name == QLatin1String("frames")) {
      while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        Frame* frame = reader.name() == QLatin1String("frame")
                           ? tab->frames()->at(ToInt(attributes.value(QLatin1String("index"))))
                           : nullptr;
        if (!frame) {
          reader.skipCurrentElement();
          continue;
        }
        if (attributes.hasAttribute(QLatin1String("percentWidth")))
          frame->setPercentageLayoutWidth(ToDouble(attributes.value(QLatin1String("percentWidth"))));
        if (attributes.hasAttribute(QLatin1String("percentHeight")))
          frame->setPercentageLayoutHeight(ToDouble(attributes.value(QLatin1String("percentHeight"))));
        while (reader.readNextStartElement()) {
          if (reader.name() != QLatin1String("modules")) {
            reader.skipCurrentElement();
            continue;
          }
          WorkspaceModuleReader::SPosition position;
          position.windowIndex = static_cast<int>(m_backend->windows()->indexOf(window));
          position.tabIndex = window->tabs()->size() - 1;
          position.frameIndex = static_cast<int>(tab->frames()->indexOf(frame));
          position.selectedModuleIndex = ToInt(attributes.value(QLatin1String("selectedmoduleindex")));
          while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("module")) {
              reader.skipCurrentElement();
              continue;
            }
            const int fileViews = static_cast<int>(m_records.fileImageryViews.size());
            const int cameraViews = static_cast<int>(m_records.cameraImageryViews.size());
            const int modules = m_records.moduleCount();
            WorkspaceModuleReader::ReadModuleElement(reader, position, m_folder, m_records);
            ++position.moduleIndex;
            // An image view that cannot be restored says why itself.
            if (m_records.fileImageryViews.size() > fileViews) {
              restoreImageView(frame, m_records.fileImageryViews.constLast().fileUrl);
              continue;
            }
            if (m_records.cameraImageryViews.size() > cameraViews)
              qWarning("A camera image view of frame %d was dropped: live cameras are not restored.",
                       position.frameIndex);
            else if (m_records.moduleCount() > modules)
              qWarning("A workspace module of frame %d was not restored: its kind is not available yet.",
                       position.frameIndex);
          }
        }
      }
    } else {
      reader.skipCurrentElement();
    }
    // The layout views re-apply the fractions read so far.
    if (tab->layoutType() != 0)
      Q_EMIT tab->frameWidthsAndHeightsChanged();
  }
}

bool Workspace::workspaceFileHasAtLeastOneTab(const QString& fullPathFilename) const
{
  const QFileInfo info(LocalPath(fullPathFilename));
  if (!info.isFile() || info.size() > kMaxFileBytes)
    return false;
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QXmlStreamReader reader(&file);
  int tabsDepth = -1;
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement:
      ++depth;
      if (tabsDepth < 0 && reader.name() == QLatin1String("tabs"))
        tabsDepth = depth;
      else if (tabsDepth >= 0 && depth == tabsDepth + 1 && reader.name() == QLatin1String("tab"))
        return true;
      break;
    case QXmlStreamReader::EndElement:
      if (depth == tabsDepth)
        tabsDepth = -1;
      --depth;
      break;
    default:
      break;
    }
  }
  return false;
}

void Workspace::readLastUsedSuffixes(QXmlStreamReader& reader)
{
  ModuleNamingUtility* naming = m_backend->moduleNaming();
  while (reader.readNextStartElement()) {
    const QStringView name = reader.name();
    const QString text = reader.readElementText();
    for (int i = 0; i < ModuleNamingUtility::CounterCount; ++i) {
      if (name == QLatin1String(kSuffixElements[i]))
        naming->setCounter(static_cast<ModuleNamingUtility::ECounter>(i), ToInt(text));
    }
  }
}

bool Workspace::save(const QString& fullPathFilename, bool saveFileAndCameraWorkspaces)
{
  const QString path = LocalPath(fullPathFilename);
  // File references are written relative to the folder, in canonical form
  // so that a link in its path does not lead them out of it.
  QDir folder = QFileInfo(path).absoluteDir();
  if (const QString canonical = folder.canonicalPath(); !canonical.isEmpty())
    folder = QDir(canonical);
  setSomethingToLoad(false);
  setSwitchInProgress(true);
  QSaveFile file(path);
  bool saved = false;
  if (file.open(QIODevice::WriteOnly)) {
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeComment(kComment);
    writer.writeStartElement(QStringLiteral("workspace"));
    writer.writeStartElement(QStringLiteral("windows"));
    WindowModelListModel* windows = m_backend->windows();
    for (int i = 0; i < windows->size(); ++i)
      writeWindow(writer, windows->at(i), saveFileAndCameraWorkspaces, folder);
    writer.writeEndElement();
    writeLastUsedSuffixes(writer);
    FunctionsFile::WriteFunctionsElement(writer, FunctionsFile::Entries(*m_backend->corvixModel()));
    writer.writeEndElement();
    writer.writeEndDocument();
    // The old file stays whole unless the new one was written completely.
    if (writer.hasError())
      file.cancelWriting();
    saved = file.commit();
    if (!saved)
      qWarning("The workspace could not be saved to %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
  } else {
    qWarning("The workspace file %s could not be created: %s", qUtf8Printable(path),
             qUtf8Printable(file.errorString()));
  }
  // Only a saved workspace is clean and named: after a failure the close
  // questions must still ask, under the name the workspace had.
  if (saved) {
    setUrl(FileUrl(fullPathFilename));
    m_backend->setWorkspaceDirty(false);
    m_backend->setWorkspaceUntitled(false);
    m_backend->appSettingsModel()->setWorkspaceFilename(FileUrl(fullPathFilename));
  }
  setSwitchInProgress(false);
  return saved;
}

void Workspace::writeWindow(QXmlStreamWriter& writer, WindowModel* window, bool saveFileAndCameraWorkspaces,
                            const QDir& folder) const
{
  writer.writeStartElement(QStringLiteral("window"));
  writer.writeAttribute(QStringLiteral("header"), Flag(window->windowHeader()));
  writer.writeAttribute(QStringLiteral("footer"), Flag(window->windowFooter()));
  writer.writeAttribute(QStringLiteral("selectedTabIndex"), QString::number(window->selectedTabIndex()));
  writer.writeStartElement(QStringLiteral("dimensions"));
  writer.writeTextElement(QStringLiteral("width"),
                          QString::number(std::max(window->windowWidth(), window->minimumWindowWidth())));
  writer.writeTextElement(QStringLiteral("height"),
                          QString::number(std::max(window->windowHeight(), window->minimumWindowHeight())));
  writer.writeTextElement(QStringLiteral("ismaximized"), Flag(window->isMaximized()));
  writer.writeTextElement(QStringLiteral("isfullscreen"), Flag(window->isFullScreen()));
  writer.writeEndElement();
  writer.writeStartElement(QStringLiteral("location"));
  writer.writeTextElement(QStringLiteral("x"), QString::number(window->windowX()));
  writer.writeTextElement(QStringLiteral("y"), QString::number(window->windowY()));
  writer.writeTextElement(QStringLiteral("screen"), window->windowScreen());
  writer.writeEndElement();
  const TabListModel* tabs = window->tabs();
  if (tabs->size() > 0) {
    writer.writeStartElement(QStringLiteral("tabs"));
    for (int t = 0; t < tabs->size(); ++t) {
      Tab* tab = tabs->at(t);
      writer.writeStartElement(QStringLiteral("tab"));
      writer.writeTextElement(QStringLiteral("title"), tab->title());
      writer.writeTextElement(QStringLiteral("layouttype"), QString::number(tab->layoutType()));
      writer.writeStartElement(QStringLiteral("frames"));
      for (int f = 0; f < tab->frames()->size(); ++f) {
        Frame* frame = tab->frames()->at(f);
        writer.writeStartElement(QStringLiteral("frame"));
        writer.writeAttribute(QStringLiteral("index"), QString::number(f));
        writer.writeAttribute(QStringLiteral("selectedmoduleindex"), QString::number(frame->selectedModuleIndex()));
        writer.writeAttribute(QStringLiteral("percentWidth"), QString::number(frame->percentageLayoutWidth(), 'g', 6));
        writer.writeAttribute(QStringLiteral("percentHeight"),
                              QString::number(frame->percentageLayoutHeight(), 'g', 6));
        if (frame->modules()->size() > 0) {
          writer.writeStartElement(QStringLiteral("modules"));
          for (int m = 0; m < frame->modules()->size(); ++m)
            WorkspaceModuleWriter::WriteModuleElement(writer, frame->modules()->at(m), m, saveFileAndCameraWorkspaces,
                                                      folder);
          writer.writeEndElement();
        }
        writer.writeEndElement();
      }
      writer.writeEndElement();
      writer.writeEndElement();
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
}

void Workspace::writeLastUsedSuffixes(QXmlStreamWriter& writer) const
{
  const ModuleNamingUtility* naming = m_backend->moduleNaming();
  writer.writeStartElement(QStringLiteral("lastusedsuffixes"));
  for (int i = 0; i < ModuleNamingUtility::CounterCount; ++i)
    writer.writeTextElement(QLatin1String(kSuffixElements[i]),
                            QString::number(naming->counter(static_cast<ModuleNamingUtility::ECounter>(i))));
  writer.writeEndElement();
}

bool Workspace::restoreImageView(Frame* frame, const QString& fileUrl)
{
  // Only a local regular file opens: a workspace names what it shows, never
  // a device, a folder or a remote place.
  const QUrl url(fileUrl);
  const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : QString());
  if (!m_backend || !frame || !info.isFile()) {
    qWarning("The workspace's recording \"%s\" is not a local regular file and was not opened.",
             qUtf8Printable(fileUrl));
    return false;
  }
  qor::ir::DocumentModel* document =
      m_backend->corvixModel()->createDocument(QUrl::fromLocalFile(info.absoluteFilePath()).toString());
  if (!document) {
    qWarning("The workspace's recording \"%s\" could not be opened.", qUtf8Printable(fileUrl));
    return false;
  }
  Module* module = m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, document->longName());
  if (!module)
    return false;
  frame->addModule(module, true);
  qInfo("The workspace's image view shows \"%s\".", qUtf8Printable(info.fileName()));
  return true;
}
