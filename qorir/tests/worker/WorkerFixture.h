#pragma once

// The document worker under test, built the way a document builds it: no
// parent, moved to a thread of its own whose end deletes it. Its signals
// reach a relay in the test thread (queued), which records their names and
// the arguments the tests look at; images are kept only as size and hash,
// unless a test asks the relay to hold them. Containers are written by the
// project's own recording and container writers into a scratch folder.

#include "core/container/ObxFileSystem.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QMetaMethod>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace qor::test {

inline std::wstring W(const QString& path)
{
  return ToWide(path.toStdString());
}

// A scratch folder with containers of test recordings.
class CContainerFolder
{
public:
  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // A recording written as "<name>.ats" and packed alone into "<name>.obx",
  // with the per-file settings text as the container's trailer.
  QString Single(const QString& name, const SRecordingSpec& spec, const std::string& trailer = {})
  {
    const QString recording = Path(name + QStringLiteral(".ats"));
    if (!WriteTestRecording(*CFileSystem::GetInstance(), W(recording), spec))
      return {};
    return Pack(name, {recording}, (name + QStringLiteral(".ats")).toStdString(), trailer);
  }

  // Two recordings packed into one container named by "ir|visible".
  QString Pair(const QString& name, const SRecordingSpec& ir, const SRecordingSpec& visible,
               const std::string& trailer = {})
  {
    const QString first = Path(name + QStringLiteral("-ir.ats"));
    const QString second = Path(name + QStringLiteral("-vis.ats"));
    if (!WriteTestRecording(*CFileSystem::GetInstance(), W(first), ir) ||
        !WriteTestRecording(*CFileSystem::GetInstance(), W(second), visible))
      return {};
    return Pack(name, {first, second}, (name + QStringLiteral("-ir.ats|") + name + QStringLiteral("-vis.ats")).toStdString(),
                trailer);
  }

  QString Pack(const QString& name, const std::vector<QString>& inputs, const std::string& header,
               const std::string& trailer = {})
  {
    std::vector<std::wstring> paths;
    for (const QString& input : inputs)
      paths.push_back(W(input));
    const QString output = Path(name + QStringLiteral(".obx"));
    return WriteObxContainer(W(output), paths, header, trailer.empty() ? nullptr : trailer.data(),
                             uint32_t(trailer.size()), {})
               ? output
               : QString();
  }

  // The container's trailer as it is on disk now.
  static std::string Trailer(const QString& container)
  {
    COBXFileSystem obx;
    if (!obx.Open(CFileSystem::GetInstance(), W(container)))
      return {};
    auto trailer = obx.OpenTrailer();
    std::string text(trailer ? std::size_t(trailer->GetSize()) : 0, '\0');
    if (!text.empty() && trailer->Read(text.data(), uint32_t(text.size())) != text.size())
      return {};
    return text;
  }

private:
  QTemporaryDir m_dir;
};

inline SRecordingSpec Frames(uint32_t count, uint16_t width = 2, uint16_t height = 2)
{
  SRecordingSpec spec;
  spec.width = width;
  spec.height = height;
  spec.presets = std::vector<uint8_t>(count, 0);
  return spec;
}

struct SImageRecord
{
  QSize size;
  QByteArray hash;
};

// Lives in the test thread; every worker signal arrives here queued.
class CWorkerRelay : public QObject
{
  Q_OBJECT

public:
  void Attach(DocumentModelWorker* worker)
  {
    const QMetaObject* meta = worker->metaObject();
    const QMetaMethod any = metaObject()->method(metaObject()->indexOfSlot("onAny()"));
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() == QMetaMethod::Signal)
        connect(worker, method, this, any);
    }
    connect(worker, &DocumentModelWorker::syncTokenOut, this, [this](qulonglong t) { lastToken = t; });
    connect(worker, &DocumentModelWorker::frameNumberChanged, this, [this](uint32_t f) { frames.push_back(f); });
    connect(worker, &DocumentModelWorker::initPlayBounds, this,
            [this](uint32_t a, uint32_t b) { bounds.push_back({a, b}); });
    connect(worker, &DocumentModelWorker::tickChanged, this, [this](qulonglong t) { ticks.push_back(t); });
    connect(worker, &DocumentModelWorker::cursorValueChanged, this, [this](double v) { cursorValues.push_back(v); });
    connect(worker, &DocumentModelWorker::initActivePreset, this, [this](int p) { activePresets.push_back(p); });
    connect(worker, &DocumentModelWorker::updateNumStreams, this, [this](ushort n) { streams.push_back(n); });
    connect(worker, &DocumentModelWorker::canImageAlignChanged, this, [this](bool b) { canImageAlign.push_back(b); });
    connect(worker, &DocumentModelWorker::canTimeAlignChanged, this, [this](bool b) { canTimeAlign.push_back(b); });
    connect(worker, &DocumentModelWorker::filterStatusChanged, this, [this](int s) { filterStatus.push_back(s); });
    connect(worker, &DocumentModelWorker::imageGrabbed, this, [this](GrabbedImage g) { grabbed.push_back(g); });
    connect(worker, &DocumentModelWorker::imageSizeChanged, this,
            [this](int w, int h) { imageSizes.push_back(QSize(w, h)); });
    connect(worker, &DocumentModelWorker::updateFrameInfo, this,
            [this](QList<FrameInfoItem> rows, uint64_t frame, uint64_t, uint8_t) {
              frameInfo = rows;
              frameInfoFrames.push_back(frame);
            });
    connect(worker, &DocumentModelWorker::updateSourceInfo, this, [this](QList<StringPair> rows) { sourceInfo = rows; });
    connect(worker, &DocumentModelWorker::initPlayBoundsTime, this,
            [this](CDateTime a, CDateTime b) { boundTimes.push_back({a, b}); });
    connect(worker, &DocumentModelWorker::renderedImage, this, [this](QImage image) {
      const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
      images.push_back({image.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5)});
      if (holdImages)
        held.push_back(image);
    });
  }

  // Names of the signals received so far, in order.
  QStringList names;
  qulonglong lastToken = 0;
  std::vector<uint32_t> frames;
  std::vector<std::pair<uint32_t, uint32_t>> bounds;
  std::vector<std::pair<CDateTime, CDateTime>> boundTimes;
  std::vector<qulonglong> ticks;
  std::vector<double> cursorValues;
  std::vector<int> activePresets;
  std::vector<ushort> streams;
  std::vector<bool> canImageAlign;
  std::vector<bool> canTimeAlign;
  std::vector<int> filterStatus;
  std::vector<GrabbedImage> grabbed;
  std::vector<QSize> imageSizes;
  QList<FrameInfoItem> frameInfo;
  std::vector<uint64_t> frameInfoFrames;
  QList<StringPair> sourceInfo;
  std::vector<SImageRecord> images;
  bool holdImages = false;
  std::vector<QImage> held;

  int Count(const char* name) const { return int(names.count(QLatin1String(name))); }
  int IndexOf(const char* name) const { return int(names.indexOf(QLatin1String(name))); }

Q_SIGNALS:
  void received(QString name);

private Q_SLOTS:
  void onAny()
  {
    // The worker's meta-object, not the sender's: a queued call may arrive
    // after the worker is gone.
    const QMetaMethod method = DocumentModelWorker::staticMetaObject.method(senderSignalIndex());
    const QString name = QString::fromLatin1(method.name());
    names.append(name);
    Q_EMIT received(name);
  }
};

// The worker on its thread with its relay.
class CWorkerHarness
{
public:
  CWorkerHarness()
  {
    worker = new DocumentModelWorker();
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    relay.Attach(worker);
    thread.start();
  }
  ~CWorkerHarness()
  {
    if (thread.isRunning()) {
      EXPECT_TRUE(Shutdown()) << "the worker's thread did not end in time";
    }
  }

  // Ends the thread as a document does; false when it outlasts the deadline.
  bool Shutdown(int deadlineMs = 5000)
  {
    const bool ended = EndDocumentWorkerThread(worker, thread, deadlineMs);
    // The deferred deletion ran at the end of the thread; queued signals
    // still reach the relay.
    QCoreApplication::processEvents();
    return ended;
  }

  // Waits for a thread the test quit itself. The worker may be gone by then
  // (its deletion runs as the thread ends), so nothing here touches it.
  bool WaitForThreadEnd(int deadlineMs = 5000)
  {
    const bool ended = thread.wait(QDeadlineTimer(deadlineMs));
    QCoreApplication::processEvents();
    return ended;
  }

  // Waits until every request posted so far has run and its signals arrived,
  // with the follow-ups those requests posted: a follow-up can land behind
  // the first token (its request ran after the token was queued), never
  // behind a second one queued once the first came back.
  bool Drain(int timeoutMs = 10000)
  {
    return SyncOnce(timeoutMs) && SyncOnce(timeoutMs);
  }

  // Blocks the worker until the returned gate is released: requests posted
  // meanwhile wait in its queue.
  std::shared_ptr<QSemaphore> Gate()
  {
    auto gate = std::make_shared<QSemaphore>(0);
    auto entered = std::make_shared<QSemaphore>(0);
    worker->run([gate, entered] {
      entered->release();
      gate->acquire();
    });
    entered->acquire();
    return gate;
  }

  bool Open(const QString& path)
  {
    const int before = relay.Count("opened");
    worker->Open(path);
    return Drain() && relay.Count("opened") > before;
  }

  // Runs a function on the worker's thread and waits for its result.
  template <class F>
  auto OnWorker(F&& f)
  {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    auto future = worker->run(std::forward<F>(f));
    future.waitForFinished();
    if constexpr (!std::is_void_v<R>)
      return future.result();
  }

  // The per-file settings text of the open document, rebuilt now.
  std::string Settings()
  {
    return OnWorker([w = worker] {
      w->UpdateWorkspaceSettings(w->GetDocumentFolder(), true);
      return w->GetWorkspaceSettingsText();
    });
  }

  QThread thread;
  DocumentModelWorker* worker = nullptr;
  CWorkerRelay relay;

private:
  bool SyncOnce(int timeoutMs)
  {
    const qulonglong token = ++m_token;
    worker->SyncTokenIn(token);
    return QTest::qWaitFor([&] { return relay.lastToken == token; }, timeoutMs);
  }

  qulonglong m_token = 1000;
};

} // namespace qor::test
