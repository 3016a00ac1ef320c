/*
 * Runs a batch of recorder files through a step-by-step state machine and judges each entry's
 * settings as they change. add() looks a file up in the shared NorxRecorder and makes an entry;
 * the entry's setters call judge(), which keeps the two validity flags current. start() resets the
 * run, then step(), called by the timer or by the recorder's stepped signal, moves one entry at a
 * time until finish(). add() and setOutFile() leave the duplicate marks alone, so
 * checkAndSetDuplicateOutputs() has to run after them for the marks to be current.
 */
#include "BatchExtractModel.h"

#include "NorxFileBrowserModel.h"
#include "NorxRecorder.h"
#include "qorui/paths/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

QString TimeText(qint64 ms)
{
  // An end past midnight wraps to the next day's time: 90000000 ms (25 hours) gives
  // "01:00:00.000".
  ms %= kDayMs;
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)).toString(QStringLiteral("hh:mm:ss.zzz"));
}

// The name without its last extension ("run.1.seq" gives "run.1"); the
// whole name when that would leave nothing.
QString OutputNameOf(const QString& path)
{
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot at position 0 does not count as the start of an extension, so ".seq" stays whole.
  return dot > 0 ? name.left(dot) : name;
}

} // namespace

BatchExtractEntry::BatchExtractEntry(const QString& path, int totalFrames, double frameRate,
                                     const QTime& firstFrameTime, QObject* parent)
    : QObject(parent), m_file(path), m_outFile(OutputNameOf(path)), m_totalFrames(std::max(0, totalFrames))
{
  m_endFrame = m_totalFrames;
  m_firstMs = firstFrameTime.isValid() ? firstFrameTime.msecsSinceStartOfDay() : 0;
  // A rate of zero, below zero, NaN or infinity would spoil the division below; such a file counts
  // as one frame per second.
  const double rate = std::isfinite(frameRate) && frameRate > 0 ? frameRate : 1.0;
  // A span of at most a day: the times of day repeat after it.
  const double spanMs = std::min(static_cast<double>(kDayMs - 1), m_totalFrames * 1000.0 / rate);
  // May exceed one day, which judge() relies on: a first frame at 23:59:50 (86390000) with 600
  // frames at 30 per second spans 20000 ms and ends at 86410000, shown as "00:00:10.000". The cap
  // one millisecond short of a day keeps the end text from equalling the start text.
  m_endMs = m_firstMs + static_cast<qint64>(std::llround(spanMs));
  m_startTime = TimeText(m_firstMs);
  m_endTime = TimeText(m_endMs);
  // Comes last, as it reads the fields set above.
  judge();
}

void BatchExtractEntry::setOutFile(const QString& name)
{
  if (name == m_outFile)
    return;
  m_outFile = name;
  // Sent before judge(), so a slot that reads validAll here still sees the verdict on the old
  // name; validAllChanged follows if the verdict changes. The range setters below keep the same
  // order.
  Q_EMIT outFileChanged();
  judge();
}

void BatchExtractEntry::setRangeType(int type)
{
  if (type == m_rangeType || type < RANGE_ENTIRE_FILE || type > RANGE_IRIG)
    return;
  m_rangeType = type;
  Q_EMIT rangeTypeChanged();
  judge();
}

void BatchExtractEntry::setStartFrame(int frame)
{
  if (frame == m_startFrame)
    return;
  // Any number is stored, even one outside the file; judge() then marks the range invalid rather
  // than correcting it.
  m_startFrame = frame;
  Q_EMIT startFrameChanged();
  judge();
}

void BatchExtractEntry::setEndFrame(int frame)
{
  if (frame == m_endFrame)
    return;
  m_endFrame = frame;
  Q_EMIT endFrameChanged();
  judge();
}

void BatchExtractEntry::setStartTimeString(const QString& text)
{
  if (text == m_startTime)
    return;
  m_startTime = text;
  Q_EMIT startTimeStringChanged();
  judge();
}

void BatchExtractEntry::setEndTimeString(const QString& text)
{
  if (text == m_endTime)
    return;
  m_endTime = text;
  Q_EMIT endTimeStringChanged();
  judge();
}

void BatchExtractEntry::setStatus(int status)
{
  if (status == m_status)
    return;
  m_status = status;
  Q_EMIT statusChanged();
}

void BatchExtractEntry::setProgress(double progress)
{
  // Lets the model add fixed steps without caring about an overshoot: the value stops at 1.
  progress = std::clamp(progress, 0.0, 1.0);
  if (progress == m_progress)
    return;
  m_progress = progress;
  Q_EMIT progressChanged();
}

void BatchExtractEntry::setHasDuplicateOutputName(bool duplicate)
{
  if (duplicate == m_duplicate)
    return;
  m_duplicate = duplicate;
  Q_EMIT hasDuplicateOutputNameChanged();
  judge();
}

bool BatchExtractEntry::OutputNameStaysInFolder(const QString& name)
{
  // The test for an empty name comes first because front() needs a character. "." and ".." are
  // compared as whole names, so "..run" passes while "../run" fails at its slash.
  return !name.isEmpty() && !name.front().isSpace() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

qint64 BatchExtractEntry::TimeOfDayMs(const QString& text)
{
  static const QRegularExpression form(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)(?:\\.(\\d{1,3}))?$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch())
    return -1;
  const int hours = match.captured(1).toInt();
  const int minutes = match.captured(2).toInt();
  const int seconds = match.captured(3).toInt();
  // The pattern limits the digits, not their values: "24:00:00" matches it and is refused here.
  if (hours > 23 || minutes > 59 || seconds > 59)
    return -1;
  // Filled up on the right, since the digits are a decimal fraction: ".5" becomes "500", not 5 ms,
  // and no fraction becomes "000". "01:02:03.5" thus gives 3723 * 1000 + 500 = 3723500.
  const QString fraction = match.captured(4).leftJustified(3, QLatin1Char('0'));
  return ((hours * 60LL + minutes) * 60 + seconds) * 1000 + fraction.toInt();
}

void BatchExtractEntry::judge()
{
  // Stays true for the entire file, which has no limits to check.
  bool range = true;
  if (m_rangeType == RANGE_FRAMES) {
    // The end frame is exclusive, so it may equal the total: with 100 frames, 0 to 100 is valid
    // and 100 to 100 is empty and refused.
    range = m_startFrame >= 0 && m_startFrame < m_endFrame && m_endFrame <= m_totalFrames;
  } else if (m_rangeType == RANGE_IRIG) {
    // Times of day after the first frame's; one before it lies in the next
    // day when the span crosses midnight.
    auto offset = [this](const QString& text) -> qint64 {
      const qint64 ms = TimeOfDayMs(text);
      if (ms < 0)
        return -1;
      return ms >= m_firstMs ? ms - m_firstMs : ms + kDayMs - m_firstMs;
    };
    const qint64 start = offset(m_startTime);
    const qint64 end = offset(m_endTime);
    // Offsets from the first frame make the order right across midnight. With a first frame at
    // 23:59:50 and a span of 20000 ms, "00:00:10" gives 10000 + 86400000 - 86390000 = 20000 and is
    // accepted; "00:00:11" gives 21000 and is too late. Unreadable text arrives as -1 and fails
    // the tests against 0.
    range = start >= 0 && end >= 0 && start < end && end <= m_endMs - m_firstMs;
  }
  // A file without frames fails here even when its range is the entire file.
  const bool all = range && m_totalFrames > 0 && !m_duplicate && OutputNameStaysInFolder(m_outFile);
  if (range != m_validTimeRange) {
    m_validTimeRange = range;
    Q_EMIT validTimeRangeChanged();
  }
  if (all != m_validAll) {
    m_validAll = all;
    Q_EMIT validAllChanged();
  }
}

BatchExtractModel::BatchExtractModel(QObject* parent) : QObject(parent)
{
  NorxRecorder& recorder = NorxRecorder::Instance();
  m_timer.setInterval(recorder.StepInterval());
  connect(&m_timer, &QTimer::timeout, this, &BatchExtractModel::step);
  // A second way to drive the run: with a step interval of 0 the timer stays off and this signal
  // alone moves it on.
  connect(&recorder, &NorxRecorder::stepped, this, &BatchExtractModel::step);
  connect(&recorder, &NorxRecorder::stepIntervalChanged, this, [this] {
    const int interval = NorxRecorder::Instance().StepInterval();
    m_timer.setInterval(interval);
    // A running QTimer with interval 0 would fire on each pass of the event loop, so 0 has to stop
    // it.
    if (interval == 0)
      m_timer.stop();
    else if (m_extracting)
      m_timer.start();
  });
}

BatchExtractModel::~BatchExtractModel() = default;

void BatchExtractModel::setOutputDir(const QString& folder)
{
  // The settings hold a path until a batch stores the URL the views use.
  const QString url = folder.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(folder).toString() : folder;
  if (url == m_outputDir)
    return;
  m_outputDir = url;
  Q_EMIT outputDirChanged();
}

bool BatchExtractModel::add(const QUrl& url)
{
  NorxRecorder& recorder = NorxRecorder::Instance();
  const QString path = NorxRecorder::PathOfUrl(url);
  const SNorxRecorderNode* file = path.isEmpty() ? nullptr : recorder.Find(path);
  if (m_extracting || !file || file->folder) {
    recorder.Record(QStringLiteral("add refused ") + url.toString());
    return false;
  }
  recorder.Record(QStringLiteral("add ") + path);
  // The entry keeps the path and not the node; the run looks the file up again, because it can
  // leave the recorder in the meantime.
  m_entries.push_back(new BatchExtractEntry(path, file->frames, file->frameRate, file->firstFrameTime, this));
  return true;
}

bool BatchExtractModel::remove(BatchExtractEntry* entry)
{
  NorxRecorder& recorder = NorxRecorder::Instance();
  // The list is searched for the pointer, so an entry of another model is refused as well.
  if (m_extracting || !entry || !m_entries.contains(entry)) {
    recorder.Record(QStringLiteral("remove refused"));
    return false;
  }
  // Recorded before the removal, while the entry surely still exists.
  recorder.Record(QStringLiteral("remove ") + entry->file());
  m_entries.remove(entry);
  // Removing one of two twins has to clear the mark of the other.
  recheckDuplicates();
  return true;
}

void BatchExtractModel::removeAll()
{
  NorxRecorder& recorder = NorxRecorder::Instance();
  if (m_extracting) {
    recorder.Record(QStringLiteral("removeAll refused"));
    return;
  }
  recorder.Record(QStringLiteral("removeAll"));
  m_entries.removeAll();
}

bool BatchExtractModel::checkAndSetDuplicateOutputs()
{
  // Two passes are needed because the twin of an early entry may come later in the list. Names are
  // compared exactly, so "Run" and "run" are no twins.
  QHash<QString, int> counts;
  for (QObject* item : m_entries.items())
    ++counts[static_cast<BatchExtractEntry*>(item)->outFile()];
  bool any = false;
  for (QObject* item : m_entries.items()) {
    auto* entry = static_cast<BatchExtractEntry*>(item);
    const bool duplicate = counts.value(entry->outFile()) > 1;
    entry->setHasDuplicateOutputName(duplicate);
    any = any || duplicate;
  }
  return any;
}

void BatchExtractModel::recheckDuplicates()
{
  const auto& items = m_entries.items();
  // Without a mark nothing is done, so a removal does not bring up marks that nobody has asked for
  // yet.
  if (std::any_of(items.begin(), items.end(),
                  [](QObject* item) { return static_cast<BatchExtractEntry*>(item)->hasDuplicateOutputName(); }))
    checkAndSetDuplicateOutputs();
}

bool BatchExtractModel::outputFolderUsable() const
{
  const QString folder = qor::ui::LocalPathOfUrlOrPath(m_outputDir);
  // A relative path would depend on the working directory of the process.
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
    return false;
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

bool BatchExtractModel::canExtract(const BatchExtractEntry* entry) const
{
  const SNorxRecorderNode* file = NorxRecorder::Instance().Find(entry->file());
  return entry->validAll() && file && !file->folder;
}

void BatchExtractModel::start()
{
  NorxRecorder& recorder = NorxRecorder::Instance();
  if (m_extracting || m_entries.size() == 0) {
    recorder.Record(QStringLiteral("start refused"));
    return;
  }
  // Judged once per run. An unusable folder does not stop the start: the first step() then fails
  // all the entries, so the user sees a result for each.
  m_outputUsable = outputFolderUsable();
  recorder.Record(QStringLiteral("start ") + m_outputDir + (m_outputUsable ? QString() : QStringLiteral(" unusable")));
  for (QObject* item : m_entries.items()) {
    auto* entry = static_cast<BatchExtractEntry*>(item);
    entry->setStatus(BatchExtractEntry::STATUS_NOT_STARTED);
    entry->setProgress(0.0);
  }
  // The run's state is complete before extractingChanged goes out, so its slots find no leftovers
  // of an earlier run.
  m_runIndex = 0;
  m_cancelRequested = false;
  setProgress(0.0);
  m_extracting = true;
  Q_EMIT extractingChanged();
  if (recorder.StepInterval() > 0)
    m_timer.start(recorder.StepInterval());
}

void BatchExtractModel::cancel()
{
  if (!m_extracting)
    return;
  NorxRecorder::Instance().Record(QStringLiteral("cancel"));
  // Just a request: entries and signals change in the next step(), which tests it before anything
  // else.
  m_cancelRequested = true;
}

void BatchExtractModel::step()
{
  if (!m_extracting)
    return;
  const QList<QObject*>& items = m_entries.items();
  if (m_cancelRequested) {
    // The entry under way goes back to its initial state; entries that already ended keep their
    // status.
    if (m_current) {
      m_current->setStatus(BatchExtractEntry::STATUS_NOT_STARTED);
      m_current->setProgress(0.0);
    }
    finish();
    return;
  }
  if (!m_outputUsable) {
    for (QObject* item : items)
      static_cast<BatchExtractEntry*>(item)->setStatus(BatchExtractEntry::STATUS_FAILED);
    // Puts the run past its last entry, so that finish() works out an overall progress of 1.
    m_runIndex = static_cast<int>(items.size());
    finish();
    return;
  }
  if (!m_current) {
    if (m_runIndex >= items.size()) {
      finish();
      return;
    }
    auto* entry = static_cast<BatchExtractEntry*>(items[m_runIndex]);
    // Beginning an entry takes a step of its own. With 4 steps per file, an entry that succeeds
    // needs five: this one, then four that add 0.25 each. The number shown counts from 1.
    setCurrent(entry, m_runIndex + 1);
    entry->setStatus(BatchExtractEntry::STATUS_EXTRACTING);
    if (!canExtract(entry))
      endCurrent(BatchExtractEntry::STATUS_FAILED);
    updateProgress();
    return;
  }
  const SNorxRecorderNode* file = NorxRecorder::Instance().Find(m_current->file());
  m_current->setProgress(m_current->progress() + 1.0 / NorxRecorder::Instance().StepsPerFile());
  // A file that left the recorder during the run gives null and fails at once, so null is tested
  // before the node is read. With 4 steps per file, a file marked to fail does so at its second
  // advance, at 0.5.
  if (!file || (file->failsExtraction && m_current->progress() >= 0.5))
    endCurrent(BatchExtractEntry::STATUS_FAILED);
  else if (m_current->progress() >= 1.0)
    endCurrent(BatchExtractEntry::STATUS_SUCCEEDED);
  updateProgress();
}

void BatchExtractModel::endCurrent(int status)
{
  if (m_current) {
    m_current->setStatus(status);
    if (status == BatchExtractEntry::STATUS_SUCCEEDED)
      m_current->setProgress(1.0);
  }
  ++m_runIndex;
  // The old number is passed on, so the display does not drop to 0 between two entries; finish()
  // sets it to 0.
  setCurrent(nullptr, m_currentNumber);
  // Ends the run in the same step as the last entry, without an idle step after it.
  if (m_runIndex >= m_entries.size())
    finish();
}

void BatchExtractModel::finish()
{
  if (!m_extracting)
    return;
  m_timer.stop();
  m_cancelRequested = false;
  // m_extracting is still true while these signals go out, so a slot that calls add(), remove() or
  // start() is refused. It is cleared just before extractingChanged, whose slots may change the
  // entries or start again.
  setCurrent(nullptr, 0);
  updateProgress();
  NorxRecorder::Instance().Record(QStringLiteral("finished"));
  m_extracting = false;
  Q_EMIT extractingChanged();
}

void BatchExtractModel::setCurrent(BatchExtractEntry* entry, int number)
{
  if (entry != m_current) {
    m_current = entry;
    // Sent before the number changes, so a slot that needs both values should also follow
    // currentEntryFileNumberChanged.
    Q_EMIT currentEntryChanged();
  }
  if (number != m_currentNumber) {
    m_currentNumber = number;
    Q_EMIT currentEntryFileNumberChanged();
  }
}

void BatchExtractModel::setProgress(double progress)
{
  progress = std::clamp(progress, 0.0, 1.0);
  if (progress == m_progress)
    return;
  m_progress = progress;
  Q_EMIT progressChanged();
}

void BatchExtractModel::updateProgress()
{
  const qsizetype count = m_entries.size();
  if (count == 0) {
    setProgress(0.0);
    return;
  }
  const double done = std::min<double>(m_runIndex, static_cast<double>(count));
  // Ended entries count as 1 each, failed ones too, and the current one by its share: with 4
  // entries, two ended and the third at 0.5, this is 2.5 / 4 = 0.625.
  setProgress((done + (m_current ? m_current->progress() : 0.0)) / static_cast<double>(count));
}

void BatchExtractModel::resetAllStatusOnEntries()
{
  if (m_extracting)
    return;
  NorxRecorder::Instance().Record(QStringLiteral("resetAllStatusOnEntries"));
  for (QObject* item : m_entries.items()) {
    auto* entry = static_cast<BatchExtractEntry*>(item);
    entry->setStatus(BatchExtractEntry::STATUS_NOT_STARTED);
    entry->setProgress(0.0);
  }
  // The three result counts are left alone; they change in generateResultsForDisplay().
  setProgress(0.0);
}

void BatchExtractModel::generateResultsForDisplay()
{
  int succeeded = 0;
  int failed = 0;
  int notStarted = 0;
  for (QObject* item : m_entries.items()) {
    switch (static_cast<BatchExtractEntry*>(item)->status()) {
    case BatchExtractEntry::STATUS_SUCCEEDED:
      ++succeeded;
      break;
    case BatchExtractEntry::STATUS_FAILED:
      ++failed;
      break;
    // An entry still extracting counts as not started, so the three counts add up to the number of
    // entries.
    default:
      ++notStarted;
      break;
    }
  }
  NorxRecorder::Instance().Record(QStringLiteral("generateResultsForDisplay"));
  // A snapshot: later changes of status do not reach these counts until the next call.
  m_succeeded = succeeded;
  m_failed = failed;
  m_notStarted = notStarted;
  Q_EMIT resultsChanged();
}

QList<BatchExtractEntry*> BatchExtractModel::EntriesUsingSelectedFiles(const ObjectListModel* nodeList,
                                                                        const ObjectListModel* entries)
{
  QList<BatchExtractEntry*> found;
  if (!nodeList || !entries)
    return found;
  // Collecting the paths first spares a walk through the nodes for each entry. Selected folders
  // are left out, and so are the files in them unless selected themselves.
  QSet<QString> selected;
  for (QObject* item : nodeList->items()) {
    const auto* node = qobject_cast<const NorxFileBrowserNode*>(item);
    if (node && node->isFile() && node->selected())
      selected.insert(node->path());
  }
  // The result keeps the order of the entries, and several entries of the same file are all found.
  for (QObject* item : entries->items()) {
    auto* entry = qobject_cast<BatchExtractEntry*>(item);
    if (entry && selected.contains(entry->file()))
      found.append(entry);
  }
  return found;
}
