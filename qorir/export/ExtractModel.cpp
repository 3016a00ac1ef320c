/*
 * Holds the choices of an extraction dialog and turns them into one request to the document.
 * Setting a document rebuilds the list of stream choices, and so does a change of its dual state;
 * for a document with a separate visible file, part of that list depends on an answer computed on
 * the worker. A generation counter ties each answer to the rebuild that asked for it. The suffixes
 * live in QSettings and are read again on each use, while the other choices are kept in members.
 */
#include "qorir/export/ExtractModel.h"

#include "core/file/IImagerFile.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorui/paths/LocalPath.h"

#include <QDir>
#include <QFutureWatcher>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace qor::ir {

namespace {

const QString kIrSuffixKey = QStringLiteral("fileExtract/irFileSuffix");
const QString kVisSuffixKey = QStringLiteral("fileExtract/visFileSuffix");
const QString kDefaultIrSuffix = QStringLiteral("_IR");
const QString kDefaultVisSuffix = QStringLiteral("_VIS");

// A default-constructed QSettings finds its store by the application's organisation and
// application names, so these must be set before the first use.
QString StoredText(const QString& key, const QString& fallback)
{
  return QSettings().value(key, fallback).toString();
}

} // namespace

ExtractModel::ExtractModel(QObject* parent)
  : QObject(parent),
    m_outputDirUri(
        QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString())
{
}

ExtractModel::~ExtractModel() = default;

bool ExtractModel::isUsableSuffix(const QString& suffix)
{
  if (suffix.isEmpty())
    return false;
  for (const QChar c : suffix) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
      return false;
  }
  return true;
}

// ---- Document ----

void ExtractModel::setDocumentModel(DocumentModel* document)
{
  if (document == m_document)
    return;
  // The previous document no longer rebuilds this model's choices.
  for (const QMetaObject::Connection& connection : std::as_const(m_documentConnections))
    disconnect(connection);
  m_documentConnections.clear();
  m_document = document;
  // Raised here as well as in rebuildStreams, which returns early for a null document; otherwise a
  // pending answer about the old document could still be accepted.
  ++m_generation;
  if (document != nullptr) {
    m_documentConnections.append(
        connect(document, &DocumentModel::isDualChanged, this, &ExtractModel::rebuildStreams));
    // destroyed is emitted from the QObject destructor, when the DocumentModel part is already
    // gone, so the handler only forgets the pointer and calls nothing on it.
    m_documentConnections.append(connect(document, &QObject::destroyed, this, [this] {
      m_document = nullptr;
      m_documentConnections.clear();
      ++m_generation;
      Q_EMIT documentModelChanged();
    }));
  }
  // Runs before the signal, so that listeners to documentModelChanged find the choices of a new
  // document already in place.
  rebuildStreams();
  Q_EMIT documentModelChanged();
}

void ExtractModel::rebuildStreams()
{
  // Without a document the last stream lists and choice stay as they are.
  if (m_document == nullptr)
    return;
  // Each rebuild also resets the chosen stream to a default. m_stream is assigned directly, and
  // the signals follow at the end, when both lists and the choice agree.
  const uint64_t generation = ++m_generation;
  m_streams.clear();
  m_streamNames.clear();
  if (!m_document->isDual()) {
    m_streams << STREAM_ALL_SINGLE_FILE;
    m_streamNames << tr("All");
    m_stream = STREAM_ALL_SINGLE_FILE;
  } else if (m_document->filePlayer()->visibleFilename().isEmpty()) {
    m_streams << STREAM_ALL_SINGLE_FILE << STREAM_ALL_SEPARATE_FILES << STREAM_PRIMARY << STREAM_SECONDARY;
    m_streamNames << tr("IR + Visible, single file") << tr("IR + Visible, two separate files") << tr("IR Only")
                  << tr("Visible Only");
    m_stream = STREAM_ALL_SINGLE_FILE;
  } else {
    // Whether the infrared recording takes the visible one into a single
    // file is the recordings' answer, on the worker's thread; until it
    // comes the two single streams are offered.
    m_streams << STREAM_PRIMARY << STREAM_SECONDARY;
    m_streamNames << tr("IR Only") << tr("Visible Only");
    m_stream = STREAM_PRIMARY;
    DocumentModelWorker* worker = m_document->worker();
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture, so that a future that finishes at once is not missed. The
    // watcher is a child of this model, so it goes away with the model if no answer has come by
    // then.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, generation] {
      watcher->deleteLater();
      // The order matters: result() is asked for only once the future is known to be valid, not
      // cancelled and holding a result.
      if (generation != m_generation || !watcher->future().isValid() || watcher->future().isCanceled() ||
          watcher->future().resultCount() == 0 || !watcher->future().result())
        return;
      // Prepended in reverse, giving single file, separate files, IR, visible. The chosen stream
      // keeps its value but its index moves, for example from 0 to 2 for STREAM_PRIMARY, which is
      // why streamChanged is emitted too.
      m_streams.prepend(STREAM_ALL_SEPARATE_FILES);
      m_streams.prepend(STREAM_ALL_SINGLE_FILE);
      m_streamNames.prepend(tr("IR + Visible, two separate files"));
      m_streamNames.prepend(tr("IR + Visible"));
      Q_EMIT streamNamesChanged();
      Q_EMIT streamChanged();
      Q_EMIT showSuffixesChanged();
    });
    // Captures the worker but not this model, because the model may be destroyed while the task is
    // pending.
    watcher->setFuture(worker->run([worker] {
      CDocumentSource& source = worker->GetSource();
      const auto infrared = source.GetImagerFile();
      const auto visible = source.GetVisibleImagerFile();
      return infrared != nullptr && visible != nullptr && infrared->CanCombine(visible.get());
    }));
  }
  Q_EMIT streamNamesChanged();
  Q_EMIT streamChanged();
  Q_EMIT showSuffixesChanged();
}

// ---- Plain members ----

void ExtractModel::setPreset(EEXTRACT_PRESET preset)
{
  if (preset == m_preset)
    return;
  m_preset = preset;
  Q_EMIT presetChanged();
}

void ExtractModel::setRange(EEXTRACT_RANGE range)
{
  if (range == m_range)
    return;
  m_range = range;
  Q_EMIT rangeChanged();
}

void ExtractModel::setDecimation(int decimation)
{
  if (decimation == m_decimation)
    return;
  m_decimation = decimation;
  Q_EMIT decimationChanged();
}

QString ExtractModel::outputDir() const
{
  return QDir::toNativeSeparators(ui::LocalFileOfUrl(m_outputDirUri));
}

void ExtractModel::setOutputDir(const QString& folder)
{
  setOutputDirUri(QUrl::fromLocalFile(QDir::fromNativeSeparators(folder)).toString());
}

void ExtractModel::setOutputDirUri(const QString& url)
{
  // A refused URL leaves the old folder in place and emits nothing.
  if (url == m_outputDirUri || ui::LocalFileOfUrl(url).isEmpty())
    return;
  m_outputDirUri = url;
  Q_EMIT outputDirChanged();
}

void ExtractModel::setOutputName(const QString& name)
{
  if (name == m_outputName)
    return;
  m_outputName = name;
  Q_EMIT outputNameChanged();
}

void ExtractModel::setStream(EEXTRACT_STREAM stream)
{
  if (stream == m_stream)
    return;
  m_stream = stream;
  Q_EMIT streamChanged();
  Q_EMIT showSuffixesChanged();
}

void ExtractModel::setStreamIndex(int index)
{
  // An index of -1, as a list without a selection reports, is ignored. The index refers to
  // m_streams, whose entries must stay in step with m_streamNames.
  if (index == streamIndex() || index < 0 || index >= m_streams.size())
    return;
  setStream(EEXTRACT_STREAM(m_streams[index]));
}

// ---- Suffixes ----

void ExtractModel::suffixes(QString& ir, QString& vis) const
{
  // Each suffix is repaired first and the two are compared last, because a repair can itself make
  // them equal: an empty stored IR suffix becomes "_IR", and if the stored visible one is "_IR"
  // too, both return to their defaults. The stored texts are not rewritten.
  ir = StoredText(kIrSuffixKey, kDefaultIrSuffix);
  vis = StoredText(kVisSuffixKey, kDefaultVisSuffix);
  if (!isUsableSuffix(ir))
    ir = kDefaultIrSuffix;
  if (!isUsableSuffix(vis))
    vis = kDefaultVisSuffix;
  if (ir == vis) {
    ir = kDefaultIrSuffix;
    vis = kDefaultVisSuffix;
  }
}

QString ExtractModel::irFileSuffix() const
{
  QString ir;
  QString vis;
  suffixes(ir, vis);
  return ir;
}

QString ExtractModel::visFileSuffix() const
{
  QString ir;
  QString vis;
  suffixes(ir, vis);
  return vis;
}

void ExtractModel::setIrFileSuffix(const QString& suffix)
{
  // Compared with the other suffix as it is in effect, after repair, not as stored: with no
  // visible suffix stored, "_VIS" is refused here.
  if (isUsableSuffix(suffix) && suffix != visFileSuffix())
    QSettings().setValue(kIrSuffixKey, suffix);
  Q_EMIT irFileSuffixChanged();
}

void ExtractModel::setVisFileSuffix(const QString& suffix)
{
  if (isUsableSuffix(suffix) && suffix != irFileSuffix())
    QSettings().setValue(kVisSuffixKey, suffix);
  Q_EMIT visFileSuffixChanged();
}

// ---- Requests ----

QString ExtractModel::outputBase() const
{
  // This is URL text, not a local path, and no file extension is added here.
  return m_outputDirUri + QLatin1Char('/') + m_outputName;
}

void ExtractModel::start()
{
  if (m_document == nullptr)
    return;
  // Stays empty for the other stream choices; when filled, the infrared suffix comes first.
  QStringList separate;
  if (m_stream == STREAM_ALL_SEPARATE_FILES)
    separate << irFileSuffix() << visFileSuffix();
  m_document->extract(outputBase(), m_stream, m_preset, m_range, m_decimation, separate);
}

void ExtractModel::stop()
{
  if (m_document != nullptr)
    m_document->stopExport();
}

bool ExtractModel::checkIfOutputExists() const
{
  if (m_document == nullptr)
    return false;
  DocumentModelWorker* worker = m_document->worker();
  const QString base = outputBase();
  // One existing file of the two is enough. The names are built from the same base and suffixes
  // that start() hands over, so a change there must be made here too.
  if (m_stream == STREAM_ALL_SEPARATE_FILES)
    return worker->CheckIfOutputExists(base + irFileSuffix()) || worker->CheckIfOutputExists(base + visFileSuffix());
  return worker->CheckIfOutputExists(base);
}

} // namespace qor::ir
