/*
 * Drives the playback of one document by turning interface calls into requests to the document's
 * worker, and the worker's signals into stored values and change signals. The speed, display rate,
 * loop flag and frame bounds are stored and announced as soon as they are set, while the frame
 * number waits for the worker's report. A nonzero speed starts a repeating timer that queues
 * ticks; a step or a jump stops it. Edits of times go through m_times, which hands them back as
 * PostJumpToTime and PostSetBoundsByTime.
 */
#include "qorir/player/FilePlayerModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/paths/LocalPath.h"

#include <QUrl>
#include <QUuid>

#include <cmath>

namespace qor::ir {

namespace {

// The namespace of the name-based document identities.
const QUuid kDocumentNamespace(QStringLiteral("{8130645f-57bd-4c5a-9544-1fa63e24b4e2}"));

QString FileNamePart(const QString& path)
{
  // The later of the two separators wins, so mixed paths work: in "C:\data/run.x" they sit at 2
  // and 7, and the name starts at 8. Without a separator both searches give -1 and the whole path
  // is the name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? path : path.mid(cut + 1);
}

} // namespace

// The document must already have its worker, because the connections are made to it here. m_times
// gets this object while it is still being built, which works because its constructor only stores
// the pointer.
FilePlayerModel::FilePlayerModel(DocumentModel* document) : QObject(document), m_document(document), m_times(this)
{
  m_timer.setInterval(TimerInterval(m_targetDisplayRate));
  connect(&m_timer, &QTimer::timeout, this, &FilePlayerModel::timeoutTimer);

  DocumentModelWorker* w = worker();
  connect(w, &DocumentModelWorker::stopped, this, &FilePlayerModel::stoppedWorker);
  connect(w, &DocumentModelWorker::frameNumberChanged, this, &FilePlayerModel::frameNumberChangedWorker);
  connect(w, &DocumentModelWorker::frameTimeChanged, &m_times, &FilePlayerTimes::frameTimeChangedWorker);
  connect(w, &DocumentModelWorker::initPlayBounds, this, &FilePlayerModel::initPlayBoundsWorker);
  connect(w, &DocumentModelWorker::initPlayBoundsTime, &m_times, &FilePlayerTimes::initPlayBoundsTimeWorker);
  // The slot takes the zone as a plain int32_t code, so the lambda converts the enum. Naming
  // m_times as the context ties the connection to its lifetime and thread.
  connect(w, &DocumentModelWorker::initFileTimeInfo, &m_times,
          [this](CDateTime first, CDateTime last, CDuration duration, CDateTime::ETimeZoneType zone,
                 NullableInt32 bias) { m_times.initFileTimeInfoWorker(first, last, duration, int32_t(zone), bias); });
  connect(w, &DocumentModelWorker::fileTimeInfoAndPlayBoundsTimeChangedByTimeZone, &m_times,
          &FilePlayerTimes::fileTimeInfoAndPlayBoundsTimeChangedByTimeZone);
  // Slots run in the order they were connected: openedWorker must set m_opened before
  // hasMultipleFramesChanged makes readers ask hasMultipleFrames(), which is false until then.
  connect(w, &DocumentModelWorker::opened, this, &FilePlayerModel::openedWorker);
  connect(w, &DocumentModelWorker::opened, this, &FilePlayerModel::hasMultipleFramesChanged);
  connect(w, &DocumentModelWorker::closed, this, &FilePlayerModel::closedWorker);
  connect(w, &DocumentModelWorker::openFailed, this, &FilePlayerModel::openFailedWorker);
  connect(w, &DocumentModelWorker::updateNumStreams, this, &FilePlayerModel::updateNumStreamsWorker);
}

FilePlayerModel::~FilePlayerModel() = default;

DocumentModelWorker* FilePlayerModel::worker() const
{
  return m_document->worker();
}

float FilePlayerModel::ClampRate(float rate)
{
  // NaN fails both comparisons and lands on the lowest rate.
  if (!(rate >= kMinDisplayRate))
    return kMinDisplayRate;
  return rate > kMaxDisplayRate ? kMaxDisplayRate : rate;
}

// The clamp keeps the result between 17 ms (60 Hz) and 100000 ms (0.01 Hz), so a rate of zero
// never reaches the division.
int FilePlayerModel::TimerInterval(float rate)
{
  // Halves away from zero: 16 Hz is 62.5 ms, hence 63.
  return int(std::lround(1000.0f / ClampRate(rate)));
}

uint FilePlayerModel::numFrames() const
{
  return worker()->GetFrameCount();
}

uint FilePlayerModel::visNumFrames() const
{
  return worker()->GetVisibleFrameCount();
}

QString FilePlayerModel::PathOf(const QString& fname)
{
  if (fname.startsWith(QLatin1String("norx://")) || fname.startsWith(QLatin1String("mat://")))
    return fname;
  return ui::LocalFileOfUrl(fname);
}

// Only starts the open: openedWorker or openFailedWorker ends it and clears m_opening. The file
// name changes at once, but its property is announced by openedChanged, so bindings see it later.
void FilePlayerModel::open(const QString& fname)
{
  m_filename = fname;
  m_opening = true;
  Q_EMIT openingChanged();
  const QString path = PathOf(fname);
  worker()->OpenDual(path, QString());
  // The identity is computed from the path alone, so opening the same path again gives the same
  // one.
  m_document->setUuid(QUuid::createUuidV5(kDocumentNamespace, path.toUtf8()));
  m_document->setModuleName(FileNamePart(path));
  Q_EMIT m_document->nameChanged();
}

void FilePlayerModel::openDual(const QString& irFname, const QString& visibleFname)
{
  m_filename = irFname;
  m_visibleFilename = visibleFname;
  m_opening = true;
  Q_EMIT openingChanged();
  const QString irPath = PathOf(irFname);
  worker()->OpenDual(irPath, ui::LocalFileOfUrl(visibleFname));
  // The bar joins both names into one text, so the pair gets another identity than its infrared
  // file opened alone.
  m_document->setUuid(QUuid::createUuidV5(kDocumentNamespace, (irPath + QLatin1Char('|') + visibleFname).toUtf8()));
  m_document->setModuleName(FileNamePart(irPath) + QLatin1String(" + ") + FileNamePart(visibleFname));
  Q_EMIT m_document->nameChanged();
  m_document->setIsDual(true);
}

void FilePlayerModel::reopen()
{
  if (m_visibleFilename.isEmpty())
    open(m_filename);
  else
    openDual(m_filename, m_visibleFilename);
}

void FilePlayerModel::close()
{
  // The timer keeps running until the worker reports the close.
  worker()->Close();
}

void FilePlayerModel::setPlaySpeed(int speed)
{
  // Writing the current speed again neither posts nor restarts the timer. Any other value than 0,
  // negative ones included, keeps the timer running.
  if (speed == m_playSpeed)
    return;
  m_playSpeed = speed;
  Q_EMIT playSpeedChanged();
  worker()->Play(speed);
  if (speed == 0)
    m_timer.stop();
  else
    m_timer.start();
}

void FilePlayerModel::setTargetDisplayRate(float rate)
{
  // Clamping comes before the comparison, so 100 followed by 200 is one change to 60, and NaN is
  // compared as the lowest rate.
  rate = ClampRate(rate);
  if (rate == m_targetDisplayRate)
    return;
  m_targetDisplayRate = rate;
  m_timer.setInterval(TimerInterval(rate));
  Q_EMIT targetDisplayRateChanged();
}

void FilePlayerModel::setLoopPlayback(bool loop)
{
  if (loop == m_loopPlayback)
    return;
  m_loopPlayback = loop;
  Q_EMIT loopPlaybackChanged();
  // The worker takes the loop flag together with the bounds, so a change of the flag sends both.
  postBounds();
}

// The setters limit each bound by the other, but initPlayBoundsWorker stores what it is given;
// ordering the pair here means the worker gets the smaller number first.
void FilePlayerModel::postBounds()
{
  worker()->SetBounds(std::min(m_boundStart, m_boundEnd), std::max(m_boundStart, m_boundEnd), m_loopPlayback);
}

void FilePlayerModel::setFrameNumber(uint value)
{
  jumpTo(value);
}

void FilePlayerModel::setBoundStart(uint value)
{
  // The start cannot pass the end: with an end of 50, writing 80 gives 50.
  const uint32_t v = std::min<uint32_t>(value, m_boundEnd);
  if (v == m_boundStart)
    return;
  m_boundStart = v;
  Q_EMIT boundStartChanged();
  postBounds();
}

void FilePlayerModel::setBoundEnd(uint value)
{
  const uint32_t count = numFrames();
  // Without frames there is no last frame to clamp to.
  if (count == 0)
    return;
  // Raised to the start first, then cut to the last frame: with 100 frames and a start of 20, 5
  // becomes 20 and 250 becomes 99. The early return for no frames also keeps count - 1 from
  // wrapping around.
  uint32_t v = std::max<uint32_t>(value, m_boundStart);
  if (v >= count)
    v = count - 1;
  if (v == m_boundEnd)
    return;
  m_boundEnd = v;
  Q_EMIT boundEndChanged();
  postBounds();
}

void FilePlayerModel::step(int dir)
{
  // The timer stops even for a direction that posts nothing. m_playSpeed is left alone;
  // stoppedWorker sets it to zero.
  m_timer.stop();
  if (dir == 1 || dir == -1)
    worker()->Step(dir);
}

void FilePlayerModel::jumpTo(uint frameNumber)
{
  m_timer.stop();
  worker()->JumpTo(frameNumber);
}

void FilePlayerModel::jumpToFirst()
{
  m_timer.stop();
  worker()->JumpToFirst();
}

void FilePlayerModel::jumpToLast()
{
  m_timer.stop();
  worker()->JumpToLast();
}

void FilePlayerModel::setBoundsStartAndEndAbsTimeEditStrings(const QString& startValue, const QString& endValue)
{
  m_times.setBoundsStartAndEndAbsTimeEditStrings(startValue, endValue);
}

void FilePlayerModel::PostJumpToTime(const CDateTime& time)
{
  m_timer.stop();
  worker()->JumpToTime(time);
}

// Adds the loop flag to the range. Unlike a jump, this leaves the timer running, and the
// frame-number bounds are not touched here.
void FilePlayerModel::PostSetBoundsByTime(const CDateTime& start, const CDateTime& end)
{
  worker()->SetBoundsByTime(start, end, m_loopPlayback);
}

void FilePlayerModel::timeoutTimer()
{
  worker()->QueueTick();
}

// The worker has already stopped, so no Play(0) is sent back. At speed 0 there is nothing left to
// announce.
void FilePlayerModel::stoppedWorker()
{
  if (m_playSpeed == 0)
    return;
  m_playSpeed = 0;
  Q_EMIT playSpeedChanged();
  m_timer.stop();
}

void FilePlayerModel::frameNumberChangedWorker(uint32_t value)
{
  if (value == m_frameNumber)
    return;
  m_frameNumber = value;
  Q_EMIT frameNumberChanged();
}

void FilePlayerModel::initPlayBoundsWorker(uint32_t start, uint32_t end)
{
  // The counts are read from the worker and have no stored copy to compare with, so they are
  // announced each time, before the bounds that depend on them.
  Q_EMIT numFramesChanged();
  Q_EMIT visNumFramesChanged();
  if (start != m_boundStart) {
    m_boundStart = start;
    Q_EMIT boundStartChanged();
  }
  if (end != m_boundEnd) {
    m_boundEnd = end;
    Q_EMIT boundEndChanged();
  }
}

void FilePlayerModel::openedWorker()
{
  // A recording of several frames starts playing forwards once open.
  if (numFrames() > 1) {
    if (m_playSpeed != 1) {
      m_playSpeed = 1;
      Q_EMIT playSpeedChanged();
      worker()->Play(1);
      m_timer.start();
    }
  } else if (m_playSpeed != 0) {
    m_playSpeed = 0;
    Q_EMIT playSpeedChanged();
    worker()->Play(0);
    m_timer.stop();
  }
  // Both flags are set before either signal, so a listener to openingChanged already sees the
  // document as opened.
  m_opening = false;
  m_opened = true;
  Q_EMIT openingChanged();
  Q_EMIT openedChanged();
}

void FilePlayerModel::closedWorker()
{
  m_opened = false;
  Q_EMIT openedChanged();
}

void FilePlayerModel::openFailedWorker()
{
  m_opening = false;
  Q_EMIT openingChanged();
  Q_EMIT openFailed();
}

void FilePlayerModel::updateNumStreamsWorker(ushort value)
{
  // Other counts leave the dual flag as it is.
  if (value == 2)
    m_document->setIsDual(true);
}

} // namespace qor::ir
