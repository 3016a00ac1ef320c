#include "FooterTestSupport.h"

#include "WindowTestSupport.h"
#include "qorui/paths/LocalPath.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The provider answers on the image loader's thread.
struct SPreviewCounts
{
  QMutex mutex;
  QHash<QString, int> requests;
  QHash<QString, int> failures;
};

SPreviewCounts& Counts()
{
  static SPreviewCounts counts;
  return counts;
}

} // namespace

CountingPreviewProvider::CountingPreviewProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CountingPreviewProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
  SPreviewCounts& counts = Counts();
  {
    QMutexLocker lock(&counts.mutex);
    ++counts.requests[id];
    int& left = counts.failures[id];
    if (left > 0) {
      --left;
      return QImage();
    }
  }
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 40));
  if (size)
    *size = picture.size();
  return picture;
}

QString FooterTestSupport::writeRecordingIn(const QString& folderUrl, const QString& name, int frames) const
{
  const QString folder = qor::ui::LocalFileOfUrl(folderUrl);
  return folder.isEmpty() ? QString() : WriteTestContainer(folder, name, frames, 32, 24);
}

void FooterTestSupport::setPreviewFailures(const QString& id, int failures)
{
  QMutexLocker lock(&Counts().mutex);
  Counts().failures[id] = failures;
}

int FooterTestSupport::previewRequests(const QString& id) const
{
  QMutexLocker lock(&Counts().mutex);
  return Counts().requests.value(id);
}

void FooterTestSupport::resetPreviews()
{
  QMutexLocker lock(&Counts().mutex);
  Counts().requests.clear();
  Counts().failures.clear();
}
