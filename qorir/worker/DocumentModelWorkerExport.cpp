// Snapshots, exports and the reduce objects stored into the recording.
// Their caller-side work and event types are complete; the bodies that
// change settings or write files are not part of this worker yet: they
// change nothing, and those whose callers wait for an answer get the
// failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

#include "qorir/worker/WorkerText.h"

#include <QFileInfo>
#include <QUrl>

using namespace qor;

// ---- Snapshots and exports ----

void DocumentModelWorker::Snapshot(QString path)
{
  Post(kTypeRequest, [this, path] {
    (void)path;
    Q_EMIT snapshotFailed();
  });
}

void DocumentModelWorker::Export(ExportSettings settings)
{
  m_exportStop.exchange(false);
  m_exporting.store(true);
  Q_EMIT isExportingChanged();
  const QSize frame = GetPublishedFrameSize();
  const QSize image = GetPublishedImageSize();
  settings.frameWidth = frame.isValid() ? uint32_t(frame.width()) : 0;
  settings.frameHeight = frame.isValid() ? uint32_t(frame.height()) : 0;
  settings.imageWidth = image.isValid() ? uint32_t(image.width()) : 0;
  settings.imageHeight = image.isValid() ? uint32_t(image.height()) : 0;
  Post(kTypeRequest, [this, settings] {
    const QString where = settings.outputDir + QLatin1Char('/') + settings.outputName + settings.outputExtension;
    Q_EMIT exportDone(false, WorkerText("Export failed.") + QStringLiteral("\r\n") + where);
    m_exporting.store(false);
    Q_EMIT isExportingChanged();
  });
}

void DocumentModelWorker::ExportRadiometricJpeg(QString url)
{
  ExportSettings settings;
  const QString local = QUrl(url).isLocalFile() ? QUrl(url).toLocalFile() : url;
  const QFileInfo info(local);
  settings.outputDir = info.absolutePath();
  settings.outputName = info.completeBaseName();
  settings.outputExtension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  Export(settings);
}

void DocumentModelWorker::ExportRoiCSV(QString fname, bool wHeader)
{
  Post(kTypeRequest, [this, fname, wHeader] {
    (void)wHeader;
    Q_EMIT exportDone(false, WorkerText("Export failed.") + QStringLiteral("\r\n") + fname);
  });
}


void DocumentModelWorker::LoadContainerReduceObjects() {}

bool DocumentModelWorker::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  (void)object;
  return false;
}

bool DocumentModelWorker::RemoveReduceObject(uint16_t stream, const SGuid& typeId, int preset)
{
  (void)stream;
  (void)typeId;
  (void)preset;
  return false;
}
