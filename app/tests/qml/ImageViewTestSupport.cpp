#include "ImageViewTestSupport.h"

#include "MovingRecording.h"
#include "WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/InvokeEvent.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QUrl>

#include <cmath>

LiveSourceStandIn::LiveSourceStandIn(QObject* parent) : QObject(parent)
{
  m_cameraInfo.m_identity = QStringLiteral("Stand-in camera");
  m_cameraModel = &m_cameraModelObject;
}

void LiveSourceStandIn::reconnect()
{
  ++m_reconnects;
  Q_EMIT reconnectsChanged();
  setConnecting(true);
}

void LiveSourceStandIn::stop()
{
  ++m_stops;
  Q_EMIT callsChanged();
  if (!m_isPaused) {
    m_isPaused = true;
    Q_EMIT isPausedChanged();
  }
}

void LiveSourceStandIn::start()
{
  ++m_starts;
  Q_EMIT callsChanged();
  if (m_isPaused) {
    m_isPaused = false;
    Q_EMIT isPausedChanged();
  }
}

void LiveSourceStandIn::setConnecting(bool connecting)
{
  if (connecting == m_connecting)
    return;
  m_connecting = connecting;
  Q_EMIT connectingChanged();
}

void LiveSourceStandIn::setConnected(bool connected)
{
  setConnecting(false);
  if (connected == m_connected)
    return;
  m_connected = connected;
  Q_EMIT connectedChanged();
}

void LiveSourceStandIn::failConnection()
{
  setConnecting(false);
  Q_EMIT connectFailed();
}

void LiveSourceStandIn::setHasCameraModel(bool has)
{
  QObject* model = has ? &m_cameraModelObject : nullptr;
  if (model == m_cameraModel)
    return;
  m_cameraModel = model;
  Q_EMIT cameraModelChanged();
}

void LiveSourceStandIn::setIdentity(const QString& identity)
{
  m_cameraInfo.m_identity = identity;
  Q_EMIT m_cameraInfo.identityChanged();
}

LiveDocumentStandIn::LiveDocumentStandIn() : DocumentModel(nullptr)
{
  QJSEngine::setObjectOwnership(&m_realtime, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_record, QJSEngine::CppOwnership);
  worker()->SetLiveSource(true);
}

ImageViewTestSupport::ImageViewTestSupport() = default;

ImageViewTestSupport::~ImageViewTestSupport()
{
  releaseDocuments();
}

QString ImageViewTestSupport::writeRecording(const QString& name, int frames, int width, int height)
{
  if (!m_recordings.isValid() || frames <= 0 || width <= 0 || height <= 0)
    return {};
  return WriteTestContainer(m_recordings.path(), name, frames, width, height, MovingDiscPixels(width, height, frames));
}

QString ImageViewTestSupport::writeDamagedRecording(const QString& name)
{
  const QString url = writeRecording(name, 2, 16, 12);
  if (url.isEmpty())
    return {};
  QFile file(QUrl(url).toLocalFile());
  if (!file.open(QIODevice::ReadWrite))
    return {};
  const qint64 size = file.size();
  if (size <= 64 || !file.seek(64))
    return {};
  if (file.write(QByteArray(int(size - 64), '\x5a')) != size - 64)
    return {};
  return url;
}

ImageryViewModuleModel* ImageViewTestSupport::addCameraView(Backend* backend, bool connected, bool connecting,
                                                            const QString& identity)
{
  if (!backend || backend->windows()->size() == 0)
    return nullptr;
  auto* document = new LiveDocumentStandIn();
  QJSEngine::setObjectOwnership(document, QJSEngine::CppOwnership);
  m_documents.emplace_back(document);
  auto* source = static_cast<LiveSourceStandIn*>(document->realtime());
  source->setIdentity(identity);
  if (connected)
    source->setConnected(true);
  else if (connecting)
    source->setConnecting(true);
  WindowModel* window = backend->windows()->at(0);
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : window->addTab();
  auto* module = new ImageryViewModuleModel(document, identity, backend);
  tab->frames()->at(0)->addModule(module, true);
  return module;
}

void ImageViewTestSupport::releaseDocuments()
{
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QPointer<LiveDocumentStandIn>& document : m_documents)
    delete document.data();
  m_documents.clear();
}

QString ImageViewTestSupport::writeTimedRecording(const QString& name, int frames, double firstMs, double stepMs)
{
  if (!m_recordings.isValid() || frames <= 0 || frames > 100000 || !std::isfinite(firstMs) || !std::isfinite(stepMs))
    return {};
  std::vector<int64_t> times;
  for (int k = 0; k < frames; ++k)
    times.push_back(int64_t(firstMs + double(k) * stepMs));
  return WriteTestContainer(m_recordings.path(), name, 32, 24, times);
}

namespace {

// A worker that notes the type of every request before it runs it.
template <class Log>
class CLoggingWorker : public DocumentModelWorker
{
public:
  explicit CLoggingWorker(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

  bool event(QEvent* e) override
  {
    if (qor::ir::IsInvokeEventType(e->type())) {
      QMutexLocker lock(&m_log->mutex);
      m_log->types.push_back(int(e->type()));
    }
    return DocumentModelWorker::event(e);
  }

private:
  std::shared_ptr<Log> m_log;
};

} // namespace

void ImageViewTestSupport::logRequests(Backend* backend)
{
  if (!backend)
    return;
  std::shared_ptr<SRequestLog> log = m_requestLog;
  backend->corvixModel()->setWorkerFactory(
      [log]() -> DocumentModelWorker* { return new CLoggingWorker<SRequestLog>(log); });
}

QVariantList ImageViewTestSupport::requestsRun()
{
  QMutexLocker lock(&m_requestLog->mutex);
  QVariantList types;
  types.swap(m_requestLog->types);
  return types;
}

int ImageViewTestSupport::jumpRequest() const
{
  return DocumentModelWorker::kTypeJump;
}

int ImageViewTestSupport::boundsRequest() const
{
  return DocumentModelWorker::kTypeBounds;
}

int ImageViewTestSupport::plainRequest() const
{
  return DocumentModelWorker::kTypeRequest;
}
