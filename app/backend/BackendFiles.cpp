// The root object's files: opening a recording or a pair as a document with
// its image view, finding and closing open files, and the queries the views
// make before they open or write a file.

#include "app/backend/Backend.h"

#include "app/backend/RecordingFileInfo.h"
#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "core/io/FileSystem.h"
#include "qorir/display/ProviderImages.h"
#include "qorir/export/PictureFile.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using qor::ir::DocumentModel;

namespace {

const QChar kPairSeparator = QLatin1Char('|');

// A "|" inside one URL of a pair is written as a fully encoded URL has it,
// so that the pair text splits only between its two files.
QString PairPart(const QString& url)
{
  QString part = url;
  return part.replace(kPairSeparator, QStringLiteral("%7C"));
}

QString PairText(const QString& irFileUrl, const QString& visFileUrl)
{
  return PairPart(irFileUrl) + kPairSeparator + PairPart(visFileUrl);
}

// Whether two URL texts name one local file: the same text, or two names
// (an encoding, a link, "./") of the same file on the disk.
bool SameFile(const QString& a, const QString& b)
{
  if (a == b)
    return true;
  const QString pathA = qor::ui::LocalFileOfUrl(a);
  const QString pathB = qor::ui::LocalFileOfUrl(b);
  return !pathA.isEmpty() && !pathB.isEmpty() &&
         qor::CFileSystem::IsSameFile(toWideString(pathA), toWideString(pathB));
}

} // namespace

OpenFilesOverviewModel* Backend::findOpenFile(const QString& text) const
{
  QString fileUrl = text;
  QString visibleFileUrl;
  if (text.contains(kPairSeparator)) {
    const QStringList parts = text.split(kPairSeparator);
    if (parts.size() != 2)
      return nullptr;
    fileUrl = parts.at(0);
    visibleFileUrl = parts.at(1);
  }
  for (int row = 0; row < m_openFiles.size(); ++row) {
    OpenFilesOverviewModel* entry = m_openFiles.at(row);
    if (entry->fileUrl() == fileUrl && entry->visibleFileUrl() == visibleFileUrl)
      return entry;
  }
  // The same file reached by another name (a drop's encoding, a link) is
  // the same open file; a single file never matches a pair's part.
  for (int row = 0; row < m_openFiles.size(); ++row) {
    OpenFilesOverviewModel* entry = m_openFiles.at(row);
    if (entry->visibleFileUrl().isEmpty() != visibleFileUrl.isEmpty())
      continue;
    if (SameFile(entry->fileUrl(), fileUrl) &&
        (visibleFileUrl.isEmpty() || SameFile(entry->visibleFileUrl(), visibleFileUrl)))
      return entry;
  }
  return nullptr;
}

bool Backend::isFileUrlOpen(const QString& fileUrl) const
{
  return findOpenFile(fileUrl) != nullptr;
}

bool Backend::isFileUrlOpen(const QString& irFileUrl, const QString& visFileUrl) const
{
  return findOpenFile(PairText(irFileUrl, visFileUrl)) != nullptr;
}

void Backend::applyAutoSaveDefault(DocumentModel* document)
{
  if (!document)
    return;
  const bool save = document->isFile()
                        ? m_appSettingsModel.saveSettingsToFiles() == AppSettingsModel::ALWAYS_SAVE_SETTINGS_TO_FILES
                        : m_appSettingsModel.saveSettingsToCamerasLocally() ==
                              AppSettingsModel::ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY;
  document->setAutoSaveWorkspace(save);
}

void Backend::openFile(const QString& irFileUrl, const QString& visFileUrl)
{
  openFile(PairText(irFileUrl, visFileUrl));
}

void Backend::openFile(const QString& fileUrl)
{
  if (OpenFilesOverviewModel* entry = findOpenFile(fileUrl)) {
    highlightImageryViewModule(entry->document());
    return;
  }
  QString irFileUrl = fileUrl;
  QString visFileUrl;
  if (fileUrl.contains(kPairSeparator)) {
    const QStringList parts = fileUrl.split(kPairSeparator);
    if (parts.size() != 2)
      return;
    irFileUrl = parts.at(0);
    visFileUrl = parts.at(1);
  }
  DocumentModel* document = visFileUrl.isEmpty() ? m_corvixModel.createDocument(irFileUrl)
                                                 : m_corvixModel.createDualDocument(irFileUrl, visFileUrl);
  if (!document)
    return;
  setWorkspaceDirty(true);

  WindowModel* window = m_windows.at(m_activeWindowIndex);
  if (!window)
    window = m_windows.at(0);
  // Only called while a window exists; should none, the file gets one.
  if (!window)
    window = newWindow(false, true);
  if (window->tabs()->size() > 0) {
    if (Module* module = newModule(ModuleKind::IMAGERY_VIEW, document, document->longName()))
      beginModuleInsertOnAllTabs(module);
  } else {
    Tab* tab = window->addTab();
    if (Module* module = newModule(ModuleKind::IMAGERY_VIEW, document, document->longName())) {
      // Placed at once: the same saving default as a placement by the user.
      applyAutoSaveDefault(document);
      tab->frames()->at(0)->addModule(module, true);
    }
  }

  QString recent = QStringLiteral("Unknown");
  if (document->isFile()) {
    const qor::ir::FilePlayerModel* player = document->filePlayer();
    recent = player->filename();
    if (!player->visibleFilename().isEmpty())
      recent += kPairSeparator + player->visibleFilename();
  }
  m_corvixModel.quickCollection()->addRecentItem(recent);
  Q_EMIT newFileIsOpen();
}

void Backend::requestCloseDocument(DocumentModel* docModel)
{
  if (ImageryViewModuleModel* view = findModelOfImageryViewFromDocument(docModel))
    view->requestClose();
}

void Backend::closeAllDocuments()
{
  // Closing takes documents out of the list: work on a copy.
  const QList<QObject*> documents = m_corvixModel.documentList()->items();
  for (QObject* document : documents)
    closeDocument(static_cast<DocumentModel*>(document));
}

void Backend::closeAllOpenFiles()
{
  QList<QPointer<DocumentModel>> documents;
  for (int row = 0; row < m_openFiles.size(); ++row)
    documents.append(m_openFiles.at(row)->document());
  for (const QPointer<DocumentModel>& document : std::as_const(documents))
    closeDocument(document);
}

QVariantMap Backend::getFileInfo(const QString& qmlPath) const
{
  return RecordingFileInfo::describe(qmlPath);
}

void Backend::requestFileInfo(const QString& qmlPath)
{
  // The answer is handed back through the application object, which
  // outlives every root object; one gone meanwhile hears nothing.
  QPointer<Backend> self(this);
  m_fileReadPool.start([self, qmlPath] {
    const QVariantMap info = RecordingFileInfo::describe(qmlPath);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, qmlPath, info] {
          if (self)
            Q_EMIT self->fileInfoReady(qmlPath, info);
        },
        Qt::QueuedConnection);
  });
}

int Backend::requestFilePreview(const QString& qmlPath, int maxWidth, int maxHeight)
{
  const int request = ++m_filePreviewRequests;
  // As a view hands it to the provider: a file URL encoded whole, so that
  // only a bare "|" joins a pair.
  const QString id =
      qmlPath.startsWith(QLatin1String("file:")) ? QString::fromLatin1(QUrl::toPercentEncoding(qmlPath)) : qmlPath;
  const QSize bounds(std::clamp(maxWidth, 1, qor::ir::kMaxProviderImageSide),
                     std::clamp(maxHeight, 1, qor::ir::kMaxProviderImageSide));
  QPointer<Backend> self(this);
  m_fileReadPool.start([self, request, id, bounds] {
    QImage picture = qor::ir::PreviewImage(
        id, QSize(), [](const QString& path) { return qor::ir::CorvixModel::generateFilePreview(path); }, nullptr);
    if (!picture.isNull() && (picture.width() > bounds.width() || picture.height() > bounds.height()))
      picture = picture.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, request, picture] {
          if (self)
            Q_EMIT self->filePreviewReady(request, picture);
        },
        Qt::QueuedConnection);
  });
  return request;
}

bool Backend::fileExists(const QString& qmlPath) const
{
  const QStringList parts = qmlPath.split(kPairSeparator);
  for (const QString& part : parts) {
    const QString path = qor::ui::LocalFileOfUrl(part);
    if (path.isEmpty() || !QFileInfo(path).isFile())
      return false;
  }
  return true;
}

bool Backend::saveImageToFile(const QVariant& image, const QString& localPath) const
{
  return qor::ir::SavePictureFile(image, localPath);
}

bool Backend::fileIsWritableOrDoesntExist(const QString& qmlPath) const
{
  const QString path = qor::ui::LocalFileOfUrl(qmlPath);
  if (path.isEmpty())
    return true;
  const QByteArray native = QFile::encodeName(path);
  struct stat status = {};
  if (::lstat(native.constData(), &status) != 0)
    return true;
  // What a link names decides; a dangling link is nothing to write to.
  if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  // Without O_TRUNC the content stays as it is; O_NONBLOCK keeps a file
  // that turned into a pipe meanwhile from blocking.
  const int descriptor = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  ::close(descriptor);
  return true;
}

QString Backend::replacePathForWritingIfDoesNotExist(const QString& suspectPath) const
{
  const QString path = qor::ui::LocalFileOfUrl(suspectPath);
  if (!path.isEmpty() && QFileInfo::exists(path))
    return suspectPath;
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
}
