#include "ImageViewTestSupport.h"

#include "MovingRecording.h"
#include "WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/shell/StartupSteps.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "qorir/alignment/AlignmentModel.h"
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/alignment/TimeAlignmentRequests.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/NameValuePairListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/InvokeEvent.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/lists/ObjectListModel.h"

#include <algorithm>
#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QQmlEngine>
#include <QTranslator>
#include <QUrl>

#include <cmath>

LiveSourceStandIn::~LiveSourceStandIn()
{
  // Done in the destructor's body, where the members of this class still exist; the base's
  // destructor runs only after they are gone.
  setUserCorrectionPresent(false);
}

LiveSourceStandIn::LiveSourceStandIn(QObject* parent) : CorrectionSideStandIn(parent)
{
  m_cameraInfo.setIdentity(QStringLiteral("Stand-in camera"));
  m_cameraInfo.setCanConnect(true);
  // The pointer names a member of this object, so setHasCameraModel can take the model away and
  // bring the same one back without making or deleting anything.
  m_cameraModel = &m_cameraModelObject;
}

void LiveSourceStandIn::reconnect()
{
  // Nothing is connected here: the call is counted and the connecting state entered. The attempt
  // lasts until setConnected or failConnection ends it.
  ++m_reconnects;
  Q_EMIT reconnectsChanged();
  setConnecting(true);
}

void LiveSourceStandIn::stop()
{
  // Every call is counted, also one that finds the source paused already, while isPausedChanged
  // follows a real change only. A test can thus tell repeated calls from changes of state; start()
  // does the same the other way round.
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
  // Connecting ends first, and ends even when the connected state stays as it was. A handler of
  // connectedChanged therefore finds the connecting flag already cleared.
  setConnecting(false);
  if (connected == m_connected)
    return;
  m_connected = connected;
  Q_EMIT connectedChanged();
}

void LiveSourceStandIn::failConnection()
{
  // The state is cleared before the failure is announced, so a handler of connectFailed can call
  // reconnect() at once and its new connecting state stands.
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
  m_cameraInfo.setIdentity(identity);
}

void RecorderStandIn::start()
{
  set(m_recording, true);
  // The recording flag is set before this check, so a start in any other status still turns it on
  // but keeps the status and its start time. Only a recorder that is not started, done or waiting
  // moves on to RECORDING.
  const int code = m_status.m_status;
  if (code != RecordStatusModel::NOT_STARTED && code != RecordStatusModel::DONE && code != RecordStatusModel::WAITING)
    return;
  m_status.m_status = RecordStatusModel::RECORDING;
  m_status.m_startTime = QDateTime::currentDateTime();
  // One signal after both fields are written, so a reader woken by it sees the new status together
  // with its start time.
  Q_EMIT m_status.changed();
}

void RecorderStandIn::setSettingsFigures(const QVariantMap& figures)
{
  const auto number = [&figures](const char* key, double fallback) {
    return figures.value(QLatin1String(key), fallback).toDouble();
  };
  // A group of figures is touched only when the map holds one of its keys, so a test can change
  // one without resetting the others.
  if (figures.contains(QStringLiteral("maxFramesPossible")))
    m_settings.SetMaxFramesPossible(number("maxFramesPossible", 0.0));
  // The three memory figures share one setter, so one key is enough to call it and the absent ones
  // are filled with the model's present values. A map with only expectedMemoryUsageGiB changes
  // that figure and hands the other two back as they were.
  if (figures.contains(QStringLiteral("expectedMemoryUsageGiB")) ||
      figures.contains(QStringLiteral("expectedPretriggerMemoryUsageGiB")) ||
      figures.contains(QStringLiteral("expectedPosttriggerMemoryUsageGiB")))
    m_settings.SetExpectedMemory(number("expectedMemoryUsageGiB", m_settings.expectedMemoryUsageGiB()),
                                 number("expectedPretriggerMemoryUsageGiB",
                                        m_settings.expectedPretriggerMemoryUsageGiB()),
                                 number("expectedPosttriggerMemoryUsageGiB",
                                        m_settings.expectedPosttriggerMemoryUsageGiB()));
  if (figures.contains(QStringLiteral("availableHeaderFields")))
    m_settings.SetAvailableHeaderFields(figures.value(QStringLiteral("availableHeaderFields")).toStringList());
  if (figures.contains(QStringLiteral("streamCount")))
    m_settings.SetStreamCount(figures.value(QStringLiteral("streamCount")).toInt());
}

// Views bound through the live parts read them while they go: they are
// announced gone first, while every part is still whole, so that no view
// reads one half destroyed.
LiveDocumentStandIn::~LiveDocumentStandIn()
{
  setRealtimePresent(false);
  setRecordPresent(false);
}

LiveDocumentStandIn::LiveDocumentStandIn() : DocumentModel(nullptr)
{
  // Both parts are members of this document and not separate heap objects, so the script engine
  // must never own them: collecting one would delete memory inside the document.
  QJSEngine::setObjectOwnership(&m_realtime, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_record, QJSEngine::CppOwnership);
  m_realtime.setDocument(this);
  worker()->SetLiveSource(true);
}

WindowedSourceStandIn::WindowedSourceStandIn(const QVariantMap& d, QObject* parent) : QObject(parent)
{
  // Keys missing from the map take the fallback given at each call. A map without any of them
  // describes a source of at most 640 x 512, windows from 32 x 16 in steps of 4 and 2, and a
  // binning of 1 out of at most 4.
  const auto number = [&d](const char* key, int fallback) {
    return d.contains(QLatin1String(key)) ? d.value(QLatin1String(key)).toInt() : fallback;
  };
  m_limits.maxSize = QSize(number("maxWidth", 640), number("maxHeight", 512));
  m_limits.minSize = QSize(number("minWidth", 32), number("minHeight", 16));
  m_limits.increment = QPoint(number("incrementX", 4), number("incrementY", 2));
  m_binningMax = number("binningMax", 4);
  m_binningAvailable = d.value(QStringLiteral("binningAvailable"), true).toBool();
  m_canWindow = d.value(QStringLiteral("canWindow"), true).toBool();
  m_state.binning = number("binning", 1);
  // The maximum size given in the map holds for the starting binning, not for binning 1, since
  // apply() rescales from the binning in force.
  m_state.fullFrameSize = m_limits.maxSize;
  m_state.window = d.contains(QStringLiteral("window")) ? d.value(QStringLiteral("window")).toRect()
                                                         : QRect(QPoint(0, 0), m_limits.maxSize);
}

QFuture<std::optional<WindowedSourceStandIn::SApplied>> WindowedSourceStandIn::apply(const QRect& window, int binning)
{
  // Noted before the outcome is decided, so refused and failed calls appear in the list too.
  m_applies.append(QVariant(QVariantList{window, binning}));
  Q_EMIT appliesChanged();
  // The promise is settled before the method returns, so the caller gets a future that is already
  // finished, whatever the outcome.
  QPromise<std::optional<SApplied>> promise;
  QFuture<std::optional<SApplied>> future = promise.future();
  promise.start();
  if (m_outcome == Failed) {
    // A cancelled future carries no result at all, which keeps a failure apart from a refusal:
    // that one has a result, an empty optional.
    future.cancel();
  } else if (m_outcome == Refused) {
    promise.addResult(std::nullopt);
  } else {
    // A binning below 1 counts as 1, which also keeps the division below from dividing by zero.
    const int from = std::max(1, m_state.binning);
    const int to = std::max(1, binning);
    // The largest window shrinks or grows with the change of binning, in whole pixels: 640 x 512
    // going from binning 1 to 2 becomes 320 x 256, and going back from 2 to 1 becomes 640 x 512
    // again. The state is then rebuilt with this size as its full frame.
    m_limits.maxSize = QSize(m_limits.maxSize.width() * from / to, m_limits.maxSize.height() * from / to);
    m_state = {window, to, m_limits.maxSize};
    promise.addResult(std::optional<SApplied>(m_state));
  }
  promise.finish();
  return future;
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

QString ImageViewTestSupport::writeCorrectedRecording(const QString& name, int frames, int width, int height,
                                                      int nucPresets, int bpPresets)
{
  // The two preset values are narrowed to a byte below, so anything past 255 is refused here and
  // does not wrap round to a small number.
  if (!m_recordings.isValid() || nucPresets < 0 || nucPresets > 0xff || bpPresets < 0 || bpPresets > 0xff)
    return {};
  return WriteCorrectedContainer(m_recordings.path(), name, frames, width, height, uint8_t(nucPresets),
                                 uint8_t(bpPresets));
}

QVariantMap ImageViewTestSupport::correctedHotBlock(int width, int height) const
{
  const SHotBlock block = CorrectedHotBlock(width, height);
  return {{QStringLiteral("left"), block.left}, {QStringLiteral("top"), block.top},
          {QStringLiteral("side"), block.side}};
}

QString ImageViewTestSupport::writePresetRecording(const QString& name, const QVariantList& cycle, int cycles, int width,
                                                   int height)
{
  // The frame count is worked out in 64 bits, so a long cycle repeated many times cannot overflow
  // before it is compared with the limit. The limit of 4096 also keeps both sides within the 16
  // bits they are cast to.
  if (!m_recordings.isValid() || cycle.isEmpty() || cycles <= 0 || width <= 0 || height <= 0 || width > 4096 ||
      height > 4096 || cycle.size() * qint64(cycles) > 10000)
    return {};
  qor::test::SRecordingSpec spec;
  spec.width = uint16_t(width);
  spec.height = uint16_t(height);
  spec.sequencing = true;
  // Each entry of the cycle gives one frame, cycle after cycle: the entries 0 and 1 with three
  // cycles give the presets 0 1 0 1 0 1. An entry that is not a number from 0 to 7 ends the method
  // before any file is written.
  for (int c = 0; c < cycles; ++c) {
    for (const QVariant& value : cycle) {
      bool ok = false;
      const int preset = value.toInt(&ok);
      if (!ok || preset < 0 || preset > 7)
        return {};
      spec.presets.push_back(uint8_t(preset));
    }
  }
  // A copy for the function below, which is itself stored in the spec; holding its own list, it
  // does not have to refer back to the object it is part of.
  const std::vector<uint8_t> presets = spec.presets;
  const int columns = width;
  // The level tells the preset: presets lie 4000 apart, while the ramp along a row adds less than
  // 1000, so their ranges never meet. Preset 2 at column 50 of 100 reads 1000 + 8000 + 500 = 9500.
  // Preset 7 stays below 30000 and so fits 16 bits.
  spec.pixel = [presets, columns](uint32_t k, std::size_t i) {
    return uint16_t(1000 + 4000 * presets[k] + 1000 * int(i % std::size_t(columns)) / columns);
  };
  const QDir dir(m_recordings.path());
  const QString recording = dir.filePath(name + QStringLiteral(".ats"));
  const QString container = dir.filePath(name + QStringLiteral(".obx"));
  const std::wstring recordingPath = qor::ToWide(recording.toStdString());
  // The recording has to be on disk first, because the container is then built from its path.
  if (!qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), recordingPath, spec))
    return {};
  if (!qor::WriteObxContainer(qor::ToWide(container.toStdString()), {recordingPath},
                              (name + QStringLiteral(".ats")).toStdString(), nullptr, 0, {}))
    return {};
  return QUrl::fromLocalFile(container).toString();
}

QString ImageViewTestSupport::writeStillPicture(const QString& name, int width, int height)
{
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
    return {};
  QImage picture(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    // Each row is fetched by scanLine because QImage pads its rows to a multiple of four bytes: at
    // a width of 30 they start 32 bytes apart.
    uchar* line = picture.scanLine(y);
    // Vertical stripes of 16 pixels, the bright one first: columns 0 to 15 hold 230, 16 to 31 hold
    // 20, and 32 to 47 hold 230 again.
    for (int x = 0; x < width; ++x)
      line[x] = (x / 16) % 2 == 0 ? 230 : 20;
  }
  const QString path = QDir(m_recordings.path()).filePath(name + QStringLiteral(".png"));
  if (!picture.save(path, "PNG"))
    return {};
  return QUrl::fromLocalFile(path).toString();
}

void ImageViewTestSupport::reportPresets(qor::ir::DocumentModel* document, int mask, bool sequencing, bool superframing,
                                         int activePreset)
{
  // The mask is checked before its cast to a byte; without that, 256 would arrive as 0 and read as
  // no preset at all.
  if (!document || mask < 0 || mask > 0xff)
    return;
  document->availablePresetsUpdatedWorker(uchar(mask));
  document->sequencingUpdatedWorker(sequencing, superframing);
  document->initActivePresetWorker(activePreset);
}

QVariant ImageViewTestSupport::resultOfNone(QObject* object, const QString& function) const
{
  QVariant result;
  // Asks for a QVariant result, which is what a script function without declared types returns. A
  // null object or a failed call gives an invalid variant, the same as a function that returns
  // nothing.
  if (!object || !QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result)))
    return {};
  return result;
}

bool LaterPartsMade(QObject* object)
{
  // Nothing to wait for counts as done, so null answers true, and so does an object without
  // waiting parts.
  if (!object)
    return true;
  const auto all = object->findChildren<QObject*>();
  // A part is still to come while its makeWhenIdle is true and its active is not. An object
  // without these properties reads both as false and so never holds the answer back. The search
  // goes through all QObject descendants, not along the visual parents.
  return std::none_of(all.begin(), all.end(), [](const QObject* part) {
    return part->property("makeWhenIdle").toBool() && !part->property("active").toBool();
  });
}

bool ImageViewTestSupport::laterPartsMade(QObject* view) const
{
  return LaterPartsMade(view);
}

bool ImageViewTestSupport::requestClose(QQuickWindow* window) const
{
  if (!window)
    return false;
  // An event starts out accepted, so false afterwards means that a handler turned the closing
  // down. sendEvent delivers it before returning, which is why the event may live on the stack.
  QCloseEvent event;
  QCoreApplication::sendEvent(window, &event);
  return event.isAccepted();
}

QVariant ImageViewTestSupport::resultOf(QObject* object, const QString& function, const QVariant& argument) const
{
  QVariant result;
  // A list or map of the test's script arrives as one of its engine's
  // values: handed on as plain data.
  const QVariant plain = argument.canConvert<QJSValue>() && argument.userType() == qMetaTypeId<QJSValue>()
                             ? argument.value<QJSValue>().toVariant()
                             : argument;
  if (!object || !QMetaObject::invokeMethod(object, function.toUtf8().constData(), Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QVariant, plain)))
    return {};
  return result;
}

void ImageViewTestSupport::reportCorrections(qor::ir::DocumentModel* document, int nucMask, int bpMask,
                                             bool hasUserCal)
{
  if (!document || nucMask < 0 || nucMask > 0xff || bpMask < 0 || bpMask > 0xff)
    return;
  document->updateNucMaskWorker(uchar(nucMask), uchar(bpMask));
  document->updateHasUserCalWorker(hasUserCal);
}

void ImageViewTestSupport::reportTwoStreams(qor::ir::DocumentModel* document)
{
  if (document)
    document->setIsDual(true);
}

bool ImageViewTestSupport::touchFile(const QString& path) const
{
  QFile file(path);
  // Opening for appending makes a missing file and leaves the content of an existing one alone.
  // The file is closed again as it goes out of scope.
  return file.open(QIODevice::Append);
}

void ImageViewTestSupport::reportDiscardedSuperframe(qor::ir::DocumentModel* document)
{
  if (document)
    document->didDiscardIncompleteSuperframesChangedWorker(true);
}

QString ImageViewTestSupport::writeDamagedRecording(const QString& name)
{
  // Damages a real recording of two small frames: its first 64 bytes stay and each byte after them
  // is overwritten with one fixed value. The length stays the same, so only the content is wrong.
  const QString url = writeRecording(name, 2, 16, 12);
  if (url.isEmpty())
    return {};
  QFile file(qor::ui::LocalFileOfUrl(url));
  if (!file.open(QIODevice::ReadWrite))
    return {};
  const qint64 size = file.size();
  // A file of 64 bytes or fewer has nothing behind the part that is kept, so it counts as a
  // failure.
  if (size <= 64 || !file.seek(64))
    return {};
  if (file.write(QByteArray(int(size - 64), '\x5a')) != size - 64)
    return {};
  return url;
}

namespace {

using SpecHook = std::function<void(qor::test::SRecordingSpec& ir, qor::test::SRecordingSpec& visible)>;

QVariantMap WritePair(const QTemporaryDir& recordings, const QString& name, int irFrames, int visibleFrames,
                      int irWidth, int irHeight, const SpecHook& hook)
{
  // All three keys exist from the start with empty texts, so a failure at any later step returns a
  // map of the same shape and a script needs to test only the text.
  QVariantMap urls{{QStringLiteral("ir"), QString()}, {QStringLiteral("visible"), QString()},
                   {QStringLiteral("irFile"), QString()}};
  if (!recordings.isValid() || irFrames <= 0 || visibleFrames <= 0 || irWidth <= 0 || irHeight <= 0 ||
      irWidth > 4096 || irHeight > 4096)
    return urls;
  const QDir dir(recordings.path());
  const QString irName = name + QStringLiteral("-ir.ats");
  const QString visibleName = name + QStringLiteral("-vis.ats");
  const std::wstring irPath = qor::ToWide(dir.filePath(irName).toStdString());
  const std::wstring visiblePath = qor::ToWide(dir.filePath(visibleName).toStdString());
  qor::test::SRecordingSpec ir;
  ir.width = irWidth;
  ir.height = irHeight;
  ir.presets.assign(std::size_t(irFrames), 0);
  qor::test::SRecordingSpec visible;
  // The visible side has a fixed size and one byte per pixel, whatever size the infrared side is
  // given.
  visible.width = 64;
  visible.height = 48;
  visible.type = qor::EElementType::UInt8;
  visible.presets.assign(std::size_t(visibleFrames), 0);
  // Runs after the defaults are set and before anything is written, so the hook can replace any of
  // them and read the sizes already chosen.
  if (hook)
    hook(ir, visible);
  auto& fileSystem = *qor::CFileSystem::GetInstance();
  if (!qor::test::WriteTestRecording(fileSystem, irPath, ir) ||
      !qor::test::WriteTestRecording(fileSystem, visiblePath, visible))
    return urls;
  const QString container = dir.filePath(name + QStringLiteral(".obx"));
  if (!qor::WriteObxContainer(qor::ToWide(container.toStdString()), {irPath, visiblePath},
                              (irName + QLatin1Char('|') + visibleName).toStdString(), nullptr, 0, {}))
    return urls;
  // "ir" is the container that holds both streams, while "visible" and "irFile" are the separate
  // recordings it was made from, which stay beside it in the folder.
  urls[QStringLiteral("ir")] = QUrl::fromLocalFile(container).toString();
  urls[QStringLiteral("visible")] = QUrl::fromLocalFile(dir.filePath(visibleName)).toString();
  urls[QStringLiteral("irFile")] = QUrl::fromLocalFile(dir.filePath(irName)).toString();
  return urls;
}

} // namespace

QVariantMap ImageViewTestSupport::writePairRecording(const QString& name, int irFrames, int visibleFrames, int irWidth,
                                                     int irHeight)
{
  return WritePair(m_recordings, name, irFrames, visibleFrames, irWidth, irHeight, {});
}

namespace {

// The pair of writeCountedPairRecording; with `edged` its pictures carry
// the edges of writeEdgedPairRecording.
QVariantMap WriteCountedPair(const QTemporaryDir& recordings, const QString& name, int irFrames, int visibleFrames,
                             int shift, bool edged)
{
  // The grey of visible frame j is 20 + 20 * j and must fit a byte: the twelfth frame, j = 11, has
  // 240, but a thirteenth would need 260. Refused input is passed on with zero frames, which makes
  // WritePair return its map of empty texts.
  if (visibleFrames > 12 || shift < 0 || shift >= visibleFrames)
    return WritePair(recordings, name, 0, 0, 32, 24, {});
  constexpr int64_t kMoment = 625000; // 62.5 ms in 100-ns ticks
  constexpr int64_t kPcBase = 133000000000000000;
  constexpr int64_t kTlBase = 1000000000;
  return WritePair(recordings, name, irFrames, visibleFrames, 32, 24, [shift, edged](auto& ir, auto& visible) {
    // Counter and stamps rise in step with k, so a test can tell the infrared frame from any of
    // them: frame 3 has counter 5003 and lies 187.5 ms after frame 0.
    ir.frameInfo = [](uint32_t k, qor::file::FrameInfo& info) {
      info.tlFrameCounter = 5000 + k;
      info.tlTimestamp = kTlBase + int64_t(k) * kMoment;
      info.pcTimestamp = kPcBase + int64_t(k) * kMoment;
    };
    if (edged) {
      const int width = ir.width;
      ir.pixel = [width](uint32_t k, std::size_t i) {
        const auto x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
        // A square of 6 x 6 pixels lies 50 above its surroundings in every frame. Both rise by 10
        // a frame, so the step at its edge stays the same while the level still tells the frame:
        // frame 2 has 1020 around and 1070 inside.
        const bool warm = x >= ImageViewTestSupport::kWarmLeft && x < ImageViewTestSupport::kWarmLeft + 6 &&
                          y >= ImageViewTestSupport::kWarmTop && y < ImageViewTestSupport::kWarmTop + 6;
        return uint16_t(1000 + 10 * k + (warm ? 50 : 0));
      };
      const int visibleWidth = visible.width;
      visible.fill = [visibleWidth](uint32_t j, std::vector<uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          const auto x = int(i % std::size_t(visibleWidth)), y = int(i / std::size_t(visibleWidth));
          // The bright corner keeps one grey throughout, so its edges stay put, while the rest
          // goes 20, 40, 60 with the frame number. A pixel outside the corner therefore tells
          // which visible frame is shown.
          const bool bright = x < ImageViewTestSupport::kEdgeColumn && y < ImageViewTestSupport::kEdgeRow;
          bytes[i] = bright ? uint8_t(ImageViewTestSupport::kBrightGrey) : uint8_t(20 + 20 * j);
        }
      };
    } else {
      visible.fill = [](uint32_t j, std::vector<uint8_t>& bytes) {
        std::fill(bytes.begin(), bytes.end(), uint8_t(20 + 20 * j));
      };
    }
    visible.frameInfo = [shift](uint32_t j, qor::file::FrameInfo& info) {
      // Visible frame j belongs to the moment of infrared frame j - shift: with a shift of 2,
      // visible frame 2 matches infrared frame 0 and the two before it lie earlier.
      const int64_t moment = int64_t(j) - shift;
      info.tlFrameCounter = 7000 + j;
      // The visible stamps are also offset by a fixed amount, 2 s here and 1 s in pcTimestamp, so
      // frames of the same moment do not carry equal stamps. Taken as they stand, the tlTimestamp
      // values would pair frames 32 steps apart, as 20000000 / 625000 = 32.
      info.tlTimestamp = kTlBase + 20000000 + moment * kMoment;
      info.pcTimestamp = kPcBase + 10000000 + moment * kMoment;
    };
  });
}

} // namespace

QVariantMap ImageViewTestSupport::writeCountedPairRecording(const QString& name, int irFrames, int visibleFrames,
                                                            int shift)
{
  return WriteCountedPair(m_recordings, name, irFrames, visibleFrames, shift, false);
}

QVariantMap ImageViewTestSupport::writeEdgedPairRecording(const QString& name, int irFrames, int visibleFrames,
                                                          int shift)
{
  return WriteCountedPair(m_recordings, name, irFrames, visibleFrames, shift, true);
}

int ImageViewTestSupport::redAt(const QImage& image, int x, int y) const
{
  // A colour part lies between 0 and 255, so -1 can only mean that there is no picture or that the
  // point is outside it.
  if (image.isNull() || !image.rect().contains(x, y))
    return -1;
  return qRed(image.pixel(x, y));
}

QImage ImageViewTestSupport::plainImage(int width, int height) const
{
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    return QImage();
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(QColor(0x80, 0x80, 0x80));
  return picture;
}

namespace {

// Whether the worker has answered within the tests' wait; the window's
// events go on meanwhile, as the worker's announcements need them.
template <class T>
bool FinishedInTime(const QFuture<T>& future)
{
  // Waits up to ten seconds. A cancelled future also finishes but holds no result, hence the
  // second test: callers read result() only after this has answered true.
  return QTest::qWaitFor([&future] { return future.isFinished(); }, 10000) && future.resultCount() > 0;
}

} // namespace

void ImageViewTestSupport::reportFieldOfView(qor::ir::DocumentModel* document, bool valid)
{
  if (!document || !document->fovModel())
    return;
  qor::reduce::CFOVReduceObject fov;
  fov.valid = valid;
  fov.ihfov = valid ? 24.0 : 0.0;
  fov.ivfov = valid ? 18.0 : 0.0;
  document->fovModel()->updateFovWorker(fov);
}

bool ImageViewTestSupport::storeAlignments(qor::ir::DocumentModel* document, bool image, bool time)
{
  DocumentModelWorker* worker = document ? document->worker() : nullptr;
  if (!worker)
    return false;
  bool stored = true;
  if (image) {
    auto record = std::make_shared<qor::reduce::CImageAlignmentReduceObject>();
    record->valid = true;
    record->numPoints = 3;
    record->numDistances = 1;
    record->irWindow = qor::CRect(0, 0, 32, 24);
    record->visWindow = qor::CRect(0, 0, 64, 48);
    record->distances[0].scale = 2;
    record->distances[0].distance = 1;
    // Halves both axes without a shift, which is the ratio between the 64 x 48 visible window and
    // the 32 x 24 infrared one set above.
    const double half[6] = {0.5, 0, 0, 0, 0.5, 0};
    std::copy(half, half + 6, record->distances[0].transform);
    // The lambda holds its own share of the record, so the record stays alive even when the wait
    // runs out and this method returns before the worker has come to the request.
    auto future = worker->run([worker, record] { return worker->ImageAlignmentApply(record, 1.0, true); });
    if (!FinishedInTime(future))
      return false;
    const auto result = future.result();
    // An alignment that is not applied and saved makes the answer false but does not stop the time
    // part from being tried; only a wait that runs out ends the method early. With neither part
    // asked for, the answer is true.
    stored = stored && result.applied && result.saved;
  }
  if (time) {
    qor::ir::STimeAlignRecord record;
    record.tlFrameOffsetValid = true;
    record.tlFrameOffset = 0;
    auto future = worker->run([worker, record] { return worker->TimeAlignmentApply(record, true); });
    if (!FinishedInTime(future))
      return false;
    const auto result = future.result();
    stored = stored && result.saved;
  }
  return stored;
}

QString ImageViewTestSupport::artifactPath(const QString& folder, const QString& fileName) const
{
  // The program lives in <build>/app/tests.
  QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../artifacts/") + folder);
  // Makes the folder together with its missing parents, and also succeeds when it is there
  // already.
  if (!dir.mkpath(QStringLiteral(".")))
    return {};
  return QDir::cleanPath(dir.filePath(fileName));
}

qint64 ImageViewTestSupport::fileSize(const QString& path) const
{
  const QFileInfo info(path);
  // -1 keeps a missing file apart from an empty one, whose size is 0.
  return info.exists() ? info.size() : -1;
}

QString ImageViewTestSupport::fileHead(const QString& path, int bytes) const
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // Latin-1 turns each byte into exactly one character, so a binary header keeps its length and
  // positions in the text. A negative count reads nothing.
  return QString::fromLatin1(file.read(qMax(0, bytes)));
}

bool ImageViewTestSupport::removeFile(const QString& path) const
{
  // A file that is not there counts as removed, so false means that an existing one could not be
  // deleted.
  return !QFileInfo::exists(path) || QFile::remove(path);
}

bool ImageViewTestSupport::extendFile(const QString& url, double bytes) const
{
  QFile file(qor::ui::LocalFileOfUrl(url));
  // The test is written as a negated >= so that NaN, for which every comparison is false, is
  // refused together with negative numbers. At most 4 GiB can be added at once.
  if (file.fileName().isEmpty() || !(bytes >= 0) || bytes > double(int64_t(1) << 32))
    return false;
  return file.resize(file.size() + qint64(bytes));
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
  document->recorder()->settingsModel()->SetCameraIdentity(identity);
  // Connected wins when both flags are given, since a source that has connected is no longer
  // connecting.
  if (connected)
    source->setConnected(true);
  else if (connecting)
    source->setConnecting(true);
  WindowModel* window = backend->windows()->at(0);
  // The first tab of the first window is reused, and a new one is made only when that window has
  // none, so several camera views gather in the same tab.
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : window->addTab();
  auto* module = new ImageryViewModuleModel(document, identity, backend);
  tab->frames()->at(0)->addModule(module, true);
  return module;
}

LiveDocumentStandIn* ImageViewTestSupport::newCameraDocument(bool connected)
{
  auto* document = new LiveDocumentStandIn();
  QJSEngine::setObjectOwnership(document, QJSEngine::CppOwnership);
  m_documents.emplace_back(document);
  static_cast<LiveSourceStandIn*>(document->realtime())->setConnected(connected);
  return document;
}

MemoryBudgetStandIn* ImageViewTestSupport::newMemoryBudget(const QVariantMap& figures)
{
  // This object is the parent and deletes the budget along with itself, so the script engine must
  // not collect it. Figures missing from the map count as 0.
  auto* budget = new MemoryBudgetStandIn(this);
  QJSEngine::setObjectOwnership(budget, QJSEngine::CppOwnership);
  budget->m_totalGiB = figures.value(QStringLiteral("totalGiB"), 0.0).toDouble();
  budget->m_usableGiB = figures.value(QStringLiteral("usableGiB"), 0.0).toDouble();
  budget->m_inUseGiB = figures.value(QStringLiteral("inUseGiB"), 0.0).toDouble();
  budget->m_safetyGiB = figures.value(QStringLiteral("safetyGiB"), 0.0).toDouble();
  return budget;
}

void ImageViewTestSupport::setStatusTimes(QObject* status, const QVariantMap& texts)
{
  if (!status)
    return;
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    const QString text = it.value().toString();
    const QByteArray name = it.key().toLatin1();
    // The property's name decides how its text is read: a name ending in "Duration" takes a time
    // of day such as 00:01:05.250, any other a full date and time. Text that does not fit the
    // pattern gives an invalid value, which is set all the same.
    if (name.endsWith("Duration"))
      status->setProperty(name.constData(), QTime::fromString(text, QStringLiteral("HH:mm:ss.zzz")));
    else
      status->setProperty(name.constData(), QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
  }
}

QVariantMap ImageViewTestSupport::makeLivePair(const QVariantMap& ir, const QVariantMap& visible)
{
  auto* document = new LiveDocumentStandIn();
  QJSEngine::setObjectOwnership(document, QJSEngine::CppOwnership);
  m_documents.emplace_back(document);
  return PairUp(document, ir, visible);
}

QVariantMap ImageViewTestSupport::PairUp(LiveDocumentStandIn* document, const QVariantMap& ir,
                                         const QVariantMap& visible)
{
  document->setIsDual(true);
  QVariantMap made{{QStringLiteral("document"), QVariant::fromValue<QObject*>(document)}};
  const auto give = [document, &made](bool infrared, const QVariantMap& description) {
    WindowedSourceStandIn* source = nullptr;
    // An empty description makes no source, and the map then holds a null object under that key. A
    // test can so set up a pair in which one side cannot be windowed.
    if (!description.isEmpty()) {
      // The document is the parent, so the source needs no list of its own and goes when the
      // document is deleted.
      source = new WindowedSourceStandIn(description, document);
      QJSEngine::setObjectOwnership(source, QJSEngine::CppOwnership);
      document->alignment()->setWindowedSource(infrared, source);
    }
    made.insert(infrared ? QStringLiteral("ir") : QStringLiteral("visible"), QVariant::fromValue<QObject*>(source));
  };
  give(true, ir);
  give(false, visible);
  return made;
}

void ImageViewTestSupport::setStaticVisibleFile(qor::ir::DocumentModel* document, const QString& url)
{
  if (document)
    document->staticVisibleFileUrlChangedWorker(url);
}

void ImageViewTestSupport::releaseDocuments()
{
  // Objects already given to deleteLater go first, so views and modules waiting for deletion are
  // gone before the documents they may still read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The list holds guarded pointers: a document that was deleted elsewhere reads as null here, and
  // deleting null does nothing.
  for (const QPointer<LiveDocumentStandIn>& document : m_documents)
    delete document.data();
  m_documents.clear();
}

QString ImageViewTestSupport::writeTimedRecording(const QString& name, int frames, double firstMs, double stepMs)
{
  // Infinite and NaN values are refused because casting them to an integer has no defined result.
  if (!m_recordings.isValid() || frames <= 0 || frames > 100000 || !std::isfinite(firstMs) || !std::isfinite(stepMs))
    return {};
  std::vector<int64_t> times;
  // Each time is worked out from the frame number and not by adding up, so rounding errors do not
  // gather. The fraction is cut off: a first time of 0 and a step of 33.4 give 0, 33, 66 and 100.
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
    // Other events pass by without a note. The lock covers the note alone and is released before
    // the base class runs the request, so a long request does not hold up a test that reads the
    // log.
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
  // The factory and each worker hold a share of the log, so a worker that outlives this object
  // still has a place to write to.
  std::shared_ptr<SRequestLog> log = m_requestLog;
  backend->corvixModel()->setWorkerFactory(
      [log]() -> DocumentModelWorker* { return new CLoggingWorker<SRequestLog>(log); });
}

QVariantList ImageViewTestSupport::requestsRun()
{
  QMutexLocker lock(&m_requestLog->mutex);
  QVariantList types;
  // Swapping takes the list and leaves the log empty under one lock, so no request is lost between
  // reading and clearing and none is reported twice.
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

bool ImageViewTestSupport::seedCorrections(qor::ir::DocumentModel* document, int width, int height,
                                           int availablePresets, const QVariantMap& badPixels)
{
  DocumentModelWorker* worker = document ? document->worker() : nullptr;
  if (!worker || width <= 0 || height <= 0 || width > 4096 || height > 4096 || availablePresets < 0 ||
      availablePresets > 0xff)
    return false;
  // The whole map is checked and turned into indices before the worker gets any of it, so one bad
  // entry refuses the call with nothing changed.
  std::vector<std::pair<int, std::vector<int>>> records;
  for (auto it = badPixels.cbegin(); it != badPixels.cend(); ++it) {
    bool ok = false;
    const int preset = it.key().toInt(&ok);
    if (!ok || preset < 0 || preset > 7)
      return false;
    std::vector<int> indices;
    for (const QVariant& pixel : it.value().toList()) {
      const QVariantList xy = pixel.toList();
      if (xy.size() != 2)
        return false;
      const int x = xy[0].toInt();
      const int y = xy[1].toInt();
      if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
      // Pixels are numbered row by row: at a width of 32 the pixel (5, 2) becomes 2 * 32 + 5 = 69.
      indices.push_back(y * width + x);
    }
    records.emplace_back(preset, std::move(indices));
  }
  auto future = worker->run([worker, width, height, records] {
    // The lock is taken inside the request, so it is held only while the worker changes the set
    // and not while this method waits for the answer.
    std::unique_lock lock(worker->GetReduceObjectsLock());
    qor::reduce::CReduceObjectSet& set = worker->GetReduceObjects();
    auto source = qor::reduce::GetSourceInfoForStream(set, 0, true);
    source->width = uint16_t(width);
    source->height = uint16_t(height);
    for (const auto& [preset, indices] : records) {
      auto record = std::make_shared<qor::reduce::CCorrectionReduceObject>();
      // The maps have to exist before pixels are marked, as the loop below writes straight into
      // badPixelMap. The checks made above keep each index under width * height.
      record->AllocateMaps(uint16_t(width), uint16_t(height), preset, qor::reduce::CCorrectionReduceObject::BadPixelFlag);
      record->valid = true;
      for (int index : indices)
        record->badPixelMap[std::size_t(index)] = 1;
      set.Add(record);
    }
    return true;
  });
  if (!FinishedInTime(future))
    return false;
  // The document is told only after the worker has added the records, so a view that asks about
  // corrections on this news finds them in place.
  document->availablePresetsUpdatedWorker(uchar(availablePresets));
  // A grey ramp, so that the blue and orange marks stand out.
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The ramp runs from 40 at the left edge to just under 200 at the right: at a width of 320,
      // column 160 gets 40 + 25600 / 320 = 120.
      const int level = 40 + (x * 160) / width;
      picture.setPixel(x, y, qRgb(level, level, level));
    }
  document->imageSizeChangedWorker(width, height);
  document->renderedImageWorker(picture);
  return true;
}

QVariantList ImageViewTestSupport::badPixelStates(qor::ir::DocumentModel* document, int x, int y)
{
  DocumentModelWorker* worker = document ? document->worker() : nullptr;
  if (!worker)
    return {};
  auto future = worker->run([worker, x, y] {
    std::unique_lock lock(worker->GetReduceObjectsLock());
    qor::reduce::CReduceObjectSet& set = worker->GetReduceObjects();
    QVariantList states;
    for (int preset = 0; preset < 8; ++preset) {
      // One answer for each preset from 0 to 7: -1 when there is no record for it, 0 when its
      // record leaves the pixel unmarked or does not reach it, 1 when the pixel is marked. An
      // empty list means instead that the worker gave no answer.
      int state = -1;
      for (std::size_t i = 0; i < set.GetCount(); ++i) {
        auto record = std::dynamic_pointer_cast<qor::reduce::CCorrectionReduceObject>(set.At(i));
        if (record == nullptr || record->preset != preset)
          continue;
        state = 0;
        const std::size_t index = std::size_t(y) * record->width + std::size_t(x);
        // x is checked against the width by itself, because a column past the end would land in
        // the next row: at a width of 32, (32, 0) has the index of (0, 1).
        if (x >= 0 && y >= 0 && x < int(record->width) && index < record->badPixelMap.size())
          state = record->badPixelMap[index] != 0 ? 1 : 0;
        // The first record found for a preset decides; later ones for the same preset are not
        // looked at.
        break;
      }
      states.push_back(state);
    }
    return states;
  });
  if (!FinishedInTime(future))
    return {};
  return future.result();
}

void ImageViewTestSupport::setControllerView(ImageryViewModuleModel* module, int stream, QQuickItem* view)
{
  if (!module)
    return;
  // Stream 0 is the infrared side and any other number the visible one. The view is set before its
  // signal goes out, so a handler finds it in place.
  if (stream == 0) {
    module->setIrControllerView(view);
    Q_EMIT module->irControllerViewLoaded();
  } else {
    module->setVisibleControllerView(view);
    Q_EMIT module->visibleControllerViewLoaded();
  }
}

void ImageViewTestSupport::keyClick(QQuickWindow* window, int key, int modifiers)
{
  if (window)
    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

void ImageViewTestSupport::sendKey(QQuickWindow* window, bool press, int key, int modifiers, bool autoRepeat)
{
  if (!window)
    return;
  // Sends one half of a keystroke, unlike keyClick, so a test can hold a key: a press, repeats
  // with autoRepeat set, then the release. The event carries no text, so a handler has to go by
  // the key code.
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(),
                  autoRepeat);
  QCoreApplication::sendEvent(window, &event);
}

Module* ImageViewTestSupport::addStreamModule(Backend* backend, Frame* frame, int kind,
                                              qor::ir::DocumentModel* document, int stream)
{
  if (!backend || !frame)
    return nullptr;
  Module* module = nullptr;
  // Only these two kinds are made here. Any other leaves the pointer null, and the method answers
  // null without touching the frame.
  if (kind == ModuleKind::CAMERA_CONTROLLER)
    module = new CameraControllerModuleModel(QStringLiteral("Controller %1").arg(stream), document, backend, stream);
  else if (kind == ModuleKind::MONITOR)
    module = new MonitorModuleModel(QStringLiteral("Monitor %1").arg(stream), document, backend, stream);
  if (!module)
    return nullptr;
  QJSEngine::setObjectOwnership(module, QJSEngine::CppOwnership);
  frame->addModule(module, true);
  return module;
}

bool ImageViewTestSupport::calibrateSpatially(qor::ir::DocumentModel* document, double ih, double iv, double distance)
{
  if (!document || !document->worker())
    return false;
  DocumentModelWorker* worker = document->worker();
  const QFuture<bool> done = worker->run([worker, ih, iv, distance] {
    std::unique_lock lock(worker->GetReduceObjectsLock());
    auto& set = worker->GetReduceObjects();
    auto fov = set.GetFOV(true);
    auto parameters = set.GetObjectParameters(true);
    // Both records are at hand before either is written, so a missing one cannot leave a field of
    // view without its distance.
    if (!fov || !parameters)
      return false;
    fov->valid = true;
    fov->ihfov = ih;
    fov->ivfov = iv;
    parameters->valid = true;
    parameters->distance = float(distance);
    return true;
  });
  return FinishedInTime(done) && done.result();
}

void ImageViewTestSupport::setFrameInfo(qor::ir::DocumentModel* document, const QVariantList& rows, int frameNumber)
{
  if (!document)
    return;
  QList<FrameInfoItem> items;
  for (const QVariant& row : rows) {
    const QVariantList cells = row.toList();
    // value() gives an invalid variant past the end of a row, so a short row yields empty texts
    // instead of failing. The third cell goes last, behind the fixed type name.
    items.append({cells.value(0).toString(), cells.value(1).toString(), QStringLiteral("string"),
                  cells.value(2).toString()});
  }
  document->frameInfo()->update(items, static_cast<quint64>(frameNumber), 0, 0);
}

void ImageViewTestSupport::setSourceInfo(qor::ir::DocumentModel* document, const QVariantList& rows)
{
  if (!document)
    return;
  QList<qor::ir::StringPair> pairs;
  for (const QVariant& row : rows) {
    const QVariantList cells = row.toList();
    pairs.append({cells.value(0).toString(), cells.value(1).toString()});
  }
  document->sourceInfo()->setPairs(pairs);
}

namespace {

class MarkingTranslator : public QTranslator
{
public:
  QStringList contexts;
  // A translator that has loaded no file counts as empty by default, and Qt does not announce a
  // change of language for an empty one.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
  {
    // A null text makes Qt go on to the next translator and in the end to the source text, so only
    // the listed contexts are marked: there, "Open" reads "[Open]".
    if (!contexts.contains(QLatin1String(context)))
      return QString();
    return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
  }
};

} // namespace

void ImageViewTestSupport::markTranslations(const QStringList& contexts)
{
  // Static because the application keeps only a pointer to it. It is taken out before its contexts
  // change, so a second call does not install it twice, and an empty list simply leaves it out.
  static MarkingTranslator translator;
  QCoreApplication::removeTranslator(&translator);
  translator.contexts = contexts;
  if (!contexts.isEmpty())
    QCoreApplication::installTranslator(&translator);
}

bool ImageViewTestSupport::useCatalogue(const QString& code, QObject* view)
{
  static QTranslator translator;
  // The catalogue of the last call goes first, so an empty code brings back the source texts. This
  // translator is separate from the one in markTranslations, which stays as it is.
  QCoreApplication::removeTranslator(&translator);
  bool installed = true;
  if (!code.isEmpty())
    installed = loadTranslation(translator, code) && QCoreApplication::installTranslator(&translator);
  // Texts that bindings have already worked out change only when the engine evaluates them anew.
  // The engine is found through the view, so without a view that belongs to one the answer is
  // false.
  if (QQmlEngine* engine = view ? qmlEngine(view) : nullptr)
    engine->retranslate();
  else
    installed = false;
  return installed;
}

void ImageViewTestSupport::deleteModule(Module* module)
{
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A module that still sits in a frame is left alone; only one that has been taken out is deleted
  // here.
  if (module && !module->frame())
    delete module;
}

CameraStackStandIn::CameraStackStandIn(QObject* parent) : CameraStack(parent) {}

CameraStackStandIn::~CameraStackStandIn()
{
  // The entries let go of their documents before these go.
  for (EList which : {CONNECTED, RECENT, AVAILABLE, AVAILABLE_IR, AVAILABLE_VISIBLE})
    list(which)->detachAll();
}

CameraDescription* CameraStackStandIn::describe(const QVariantMap& camera, bool visible) const
{
  auto* info = new CameraDescription;
  info->setIdentity(camera.value(QStringLiteral("identity")).toString());
  info->setUserFriendlyInterfaceName(camera.value(QStringLiteral("interface")).toString());
  // A camera can connect unless its map says otherwise. In the same way infoVisible, when given,
  // overrides the value passed in, so a description can differ from the entry it belongs to.
  info->setCanConnect(camera.value(QStringLiteral("canConnect"), true).toBool());
  info->setError(camera.value(QStringLiteral("errorSummary")).toString(),
                 camera.value(QStringLiteral("errorMessage")).toString());
  info->setIsVisible(camera.value(QStringLiteral("infoVisible"), visible).toBool());
  info->setIcon(QUrl(camera.value(QStringLiteral("icon")).toString()));
  return info;
}

CameraOverviewModel* CameraStackStandIn::add(int which, const QVariantMap& camera, int row)
{
  // Checked before anything is made, so an unknown list number leaves no half-built entry behind.
  if (!list(EList(which)))
    return nullptr;
  CameraOverviewModel* overview = newOverview();
  const bool visible = camera.value(QStringLiteral("visible")).toBool();
  CameraDescription* info = camera.value(QStringLiteral("noInfo")).toBool() ? nullptr : describe(camera, visible);
  CameraDescription* visibleInfo = nullptr;
  // The key alone asks for a partner, so an empty map under "pair" still gives a visible
  // description made of defaults.
  if (camera.contains(QStringLiteral("pair"))) {
    QVariantMap partner = camera.value(QStringLiteral("pair")).toMap();
    partner.insert(QStringLiteral("infoVisible"), partner.value(QStringLiteral("infoVisible"), true));
    visibleInfo = describe(partner, true);
  }
  overview->setCameras(info, visibleInfo, visible);
  const QString document = camera.value(QStringLiteral("document")).toString();
  if (!document.isEmpty()) {
    auto* live = new LiveDocumentStandIn();
    QJSEngine::setObjectOwnership(live, QJSEngine::CppOwnership);
    m_documents.emplace_back(live);
    // Any text under "document" gives the entry a live document, but only the word "connected"
    // also connects its source.
    static_cast<LiveSourceStandIn*>(live->realtime())->setConnected(document == QLatin1String("connected"));
    overview->setDocumentModel(live);
  }
  overview->setConnectedTime(camera.value(QStringLiteral("hours")).toInt(),
                             camera.value(QStringLiteral("minutes")).toInt(),
                             camera.value(QStringLiteral("seconds")).toInt());
  overview->setWasRecent(camera.value(QStringLiteral("wasRecent")).toBool());
  overview->setFoundInScan(camera.value(QStringLiteral("foundInScan")).toBool());
  // The entry is inserted last, when its cameras, document and times are all set, so a view that
  // reacts to the new row does not meet it half filled.
  insert(EList(which), overview, row);
  return overview;
}

CameraOverviewModel* CameraStackStandIn::addAvailable(const QVariantMap& camera)
{
  CameraOverviewModel* overview = add(AVAILABLE, camera);
  // The same entry stands in two lists, the common one and the one for its kind, so a later change
  // to it shows in both.
  if (overview)
    insert(overview->isVisible() ? AVAILABLE_VISIBLE : AVAILABLE_IR, overview);
  return overview;
}

void CameraStackStandIn::removeAt(int which, int row)
{
  ObjectListModel* target = list(EList(which));
  // The entry leaves this one list and stays in any other that holds it; a row out of range
  // changes nothing.
  if (target && row >= 0 && row < target->size())
    target->detachAt(row);
}

void CameraStackStandIn::setDocument(CameraOverviewModel* overview, qor::ir::DocumentModel* document)
{
  if (overview)
    overview->setDocumentModel(document);
}

void CameraStackStandIn::setConnectedTime(CameraOverviewModel* overview, int hours, int minutes, int seconds)
{
  if (overview)
    overview->setConnectedTime(hours, minutes, seconds);
}

void CameraStackStandIn::setCanConnect(CameraOverviewModel* overview, bool canConnect)
{
  if (overview && overview->cameraInfo())
    overview->cameraInfo()->setCanConnect(canConnect);
}

void CameraStackStandIn::finishScan(const QVariantList& found)
{
  // The cameras are added before the scan ends, so a view that reacts to the end of scanning finds
  // them listed.
  for (const QVariant& camera : found)
    addAvailable(camera.toMap());
  setScanning(false);
}

void CameraStackStandIn::startScan()
{
  // No search takes place: the call is counted and the scanning state stays on until the test ends
  // it with finishScan.
  ++m_scansStarted;
  Q_EMIT callsChanged();
  setScanning(true);
}

void CameraStackStandIn::recordCall(QVariantList& calls, const QVariant& call)
{
  calls.append(call);
  Q_EMIT callsChanged();
}

void CameraStackStandIn::updateConnectedCameraDurations()
{
  ++m_durationUpdates;
  Q_EMIT callsChanged();
}

void CameraStackStandIn::connectToCamera(CameraOverviewModel* overview, CameraOverviewModel* visibleOverview)
{
  // Nothing is connected. Both overviews are noted as a pair, a null visible one included, so a
  // test can see exactly what the view asked for.
  recordCall(m_connectCalls, QVariantList{QVariant::fromValue<QObject*>(overview),
                                          QVariant::fromValue<QObject*>(visibleOverview)});
}

void CameraStackStandIn::removeAndForgetCameraOverview(CameraOverviewModel* overview)
{
  recordCall(m_forgetCalls, QVariant::fromValue<QObject*>(overview));
  takeOut(overview);
}

void CameraStackStandIn::forgetAllDisconnectedCameras()
{
  ++m_forgetAllCalls;
  Q_EMIT callsChanged();
  // The entries are gathered first and taken out afterwards, because removing them while walking
  // would change the lists under the loop. One that stands in several lists is gathered once, and
  // one that is also in CONNECTED is kept.
  QList<CameraOverviewModel*> forgotten;
  for (EList which : {RECENT, AVAILABLE, AVAILABLE_IR, AVAILABLE_VISIBLE}) {
    for (QObject* item : list(which)->items()) {
      auto* overview = qobject_cast<CameraOverviewModel*>(item);
      if (overview && !list(CONNECTED)->contains(overview) && !forgotten.contains(overview))
        forgotten.append(overview);
    }
  }
  for (CameraOverviewModel* overview : forgotten)
    takeOut(overview);
}

void CameraStackStandIn::connectToCustomCamera(CameraDescription* info, QObject* windowModel)
{
  recordCall(m_customCalls,
             QVariantList{QVariant::fromValue<QObject*>(info), QVariant::fromValue<QObject*>(windowModel)});
}

CameraStackStandIn* ImageViewTestSupport::installCameraStack(Backend* backend)
{
  if (!backend)
    return nullptr;
  auto stack = std::make_unique<CameraStackStandIn>();
  // The plain pointer is taken before the move, which leaves the unique_ptr empty. From then on
  // the backend owns the stack, and the returned pointer is good only as long as the backend keeps
  // it.
  CameraStackStandIn* installed = stack.get();
  backend->replaceCameraStack(std::move(stack));
  return installed;
}
