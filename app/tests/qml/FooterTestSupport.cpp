/*
 * Gives QML tests of a thumbnail footer a picture source they can control and ways to find items
 * in a scene. The image provider and the support object meet in one shared, locked set of
 * counters: tests set how often a picture shall fail and read how often it was asked for, while
 * the provider counts and answers. The item searches share one recursive walk over the visual
 * children.
 */
#include "FooterTestSupport.h"

#include "WindowTestSupport.h"
#include "qorui/paths/LocalPath.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

namespace {

// The provider answers on the image loader's thread.
struct SPreviewCounts
{
  // Guards both hashes; hold it for each access.
  QMutex mutex;
  QHash<QString, int> requests;
  QHash<QString, int> failures;
};

// One instance for the whole process, so numbers carry over from test to test until
// resetPreviews() clears them.
SPreviewCounts& Counts()
{
  static SPreviewCounts counts;
  return counts;
}

// Depth first, parents before children. A true from visit only skips the children of that item;
// its siblings are still visited, which is why the searches keep returning true once they have
// found something.
void Walk(QQuickItem* item, const std::function<bool(QQuickItem*)>& visit)
{
  if (!item || visit(item))
    return;
  for (QQuickItem* child : item->childItems())
    Walk(child, visit);
}

bool ShownInScene(QQuickItem* item)
{
  return item->isVisible() && item->width() > 0 && item->height() > 0;
}

} // namespace

CountingPreviewProvider::CountingPreviewProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CountingPreviewProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
  SPreviewCounts& counts = Counts();
  {
    QMutexLocker lock(&counts.mutex);
    // Failed requests count too. After setPreviewFailures(id, 2), the first two requests get a
    // null image and the third a picture, and previewRequests(id) gives 3.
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
  // Empty when the URL names no local folder; nothing is written then.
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
  // value() gives 0 for an unknown id without adding an entry.
  return Counts().requests.value(id);
}

void FooterTestSupport::resetPreviews()
{
  QMutexLocker lock(&Counts().mutex);
  Counts().requests.clear();
  Counts().failures.clear();
}

// Takes the first match whether or not it is shown, unlike cellCount(), which leaves out hidden
// and zero-sized cells.
QQuickItem* FooterTestSupport::cellOf(QQuickItem* bar, const QString& entry) const
{
  QQuickItem* found = nullptr;
  Walk(bar, [&](QQuickItem* item) {
    if (found)
      return true;
    if (item->objectName() == QLatin1String("thumbnailCell") && item->property("modelData").toString() == entry)
      found = item;
    return found != nullptr;
  });
  return found;
}

int FooterTestSupport::cellCount(QQuickItem* bar) const
{
  int count = 0;
  Walk(bar, [&](QQuickItem* item) {
    if (item->objectName() == QLatin1String("thumbnailCell") && ShownInScene(item))
      ++count;
    return false;
  });
  return count;
}

QQuickItem* FooterTestSupport::buttonWithText(QQuickWindow* window, const QString& text) const
{
  QQuickItem* found = nullptr;
  if (!window)
    return nullptr;
  Walk(window->contentItem(), [&](QQuickItem* item) {
    if (found)
      return true;
    // Any item with a clicked() signal and a matching text counts as a button, whatever its type.
    // Hidden or disabled ones are passed over, so the result can be clicked.
    if (item->metaObject()->indexOfSignal("clicked()") >= 0 && item->property("text").toString() == text &&
        ShownInScene(item) && item->isEnabled())
      found = item;
    return found != nullptr;
  });
  return found;
}

bool FooterTestSupport::callWithNone(QObject* object, const QString& function) const
{
  if (!object)
    return false;
  QVariant result;
  // Functions written in QML without types return a QVariant, so the result must be taken as one
  // for the call to match. False means that no such function without arguments could be called;
  // the returned value is dropped.
  return QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result));
}
