#include "qorir/display/ImageProviders.h"

#include "qorir/display/PaletteListModel.h"
#include "qorir/root/CorvixModel.h"

#include <QCoreApplication>
#include <QObject>
#include <QQuickTextureFactory>
#include <QRunnable>

#include <atomic>
#include <memory>
#include <utility>

namespace qor::ir {

namespace {

// Previews made at once: each opens a recording and renders a frame.
constexpr int kPreviewThreads = 2;

// A preview being made. The job keeps its own copy of everything it reads,
// so that neither the response nor the provider need outlive it; its answer
// reaches the response through a queued signal, which Qt drops when the
// response is gone.
class CPreviewJob : public QObject, public QRunnable
{
  Q_OBJECT

public:
  CPreviewJob(QString id, QSize requested, PreviewRenderer render, std::shared_ptr<std::atomic<bool>> cancelled)
      : m_id(std::move(id)), m_requested(requested), m_render(std::move(render)), m_cancelled(std::move(cancelled))
  {
  }

  void run() override
  {
    QImage image;
    if (!m_cancelled->load())
      image = PreviewImage(m_id, m_requested, m_render, nullptr);
    Q_EMIT done(image);
  }

Q_SIGNALS:
  void done(const QImage& image);

private:
  const QString m_id;
  const QSize m_requested;
  const PreviewRenderer m_render;
  const std::shared_ptr<std::atomic<bool>> m_cancelled;
};

class CPreviewResponse : public QQuickImageResponse
{
public:
  CPreviewResponse() = default;
  ~CPreviewResponse() override { m_cancelled->store(true); }

  std::shared_ptr<std::atomic<bool>> cancelFlag() const { return m_cancelled; }

  void finish(const QImage& image)
  {
    m_image = image;
    Q_EMIT finished();
  }

  QQuickTextureFactory* textureFactory() const override
  {
    return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
  }
  QString errorString() const override
  {
    return m_image.isNull() ? QCoreApplication::translate("PreviewImageProvider", "No preview.") : QString();
  }
  // The engine deletes the response after this; a job not started yet
  // then makes nothing.
  void cancel() override { m_cancelled->store(true); }

private:
  QImage m_image;
  const std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

PaletteImageProvider::PaletteImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage PaletteImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
  const std::shared_ptr<const SPaletteSnapshot> snapshot = PaletteListModel::snapshot();
  return PaletteStripImage(
      id, requestedSize,
      [&snapshot](const QString& title) { return snapshot != nullptr ? snapshot->Find(title) : nullptr; }, size);
}

PreviewImageProvider::PreviewImageProvider()
    : PreviewImageProvider([](const QString& path) { return CorvixModel::generateFilePreview(path); })
{
}

PreviewImageProvider::PreviewImageProvider(PreviewRenderer render) : m_render(std::move(render))
{
  m_pool.setMaxThreadCount(kPreviewThreads);
}

PreviewImageProvider::~PreviewImageProvider()
{
  m_pool.clear();
  m_pool.waitForDone();
}

QQuickImageResponse* PreviewImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
  auto* response = new CPreviewResponse();
  auto* job = new CPreviewJob(id, requestedSize, m_render, response->cancelFlag());
  QObject::connect(job, &CPreviewJob::done, response, &CPreviewResponse::finish, Qt::QueuedConnection);
  m_pool.start(job);
  return response;
}

QImage PreviewImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
  return PreviewImage(id, requestedSize, m_render, size);
}

} // namespace qor::ir

#include "ImageProviders.moc"
