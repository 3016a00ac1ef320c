/*
 * Holds a camera's record settings as Qt properties in three states: the live members, the applied
 * snapshot and the saved one. The constructor lists the writable properties in m_settingIndexes,
 * and the order of that list ties each snapshot to its properties. apply() copies live to applied,
 * save() copies applied to saved, and revert() writes applied back to live. Changes of settings
 * reach the call log through the notify signals, while the file name preview is built from the
 * present values on request.
 */
#include "app/camera/RecordSettingsModel.h"

#include "qorui/lists/ObjectListModel.h"
#include "qorui/paths/LocalPath.h"

#include <QDate>
#include <QDir>
#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxStreams = 8;
constexpr int kMaxCountDigits = 9;

// One element of a file name: nothing that could name another folder or
// cut the name short.
QString NameElement(const QString& text)
{
  QString element = text;
  // Characters are replaced one for one, so a text that is not empty stays so. "|" goes too
  // because it separates the paths of several streams.
  for (QChar& c : element) {
    const char16_t u = c.unicode();
    if (u == u'/' || u == u'\\' || u == u'|' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
      c = QLatin1Char('_');
  }
  // "a..b" becomes "a__b" and "..." becomes "__."; single dots stay.
  element.replace(QStringLiteral(".."), QStringLiteral("__"));
  return element;
}

} // namespace

RecordSettingsModel::RecordSettingsModel(QObject* parent)
    : QObject(parent), m_streams(new ObjectListModel(true, this))
{
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  m_startTimeString = today + QStringLiteral(" 00:00:00");
  m_stopTimeString = today + QStringLiteral(" 23:59:59");
  SetStreamCount(1);

  connect(this, &RecordSettingsModel::startHeaderFieldIndexChanged, this,
          &RecordSettingsModel::startHeaderFieldChanged);
  connect(this, &RecordSettingsModel::stopHeaderFieldIndexChanged, this,
          &RecordSettingsModel::stopHeaderFieldChanged);
  connect(this, &RecordSettingsModel::availableHeaderFieldsChanged, this,
          &RecordSettingsModel::startHeaderFieldChanged);
  connect(this, &RecordSettingsModel::availableHeaderFieldsChanged, this,
          &RecordSettingsModel::stopHeaderFieldChanged);

  // The words follow the enumerators they describe.
  connect(this, &RecordSettingsModel::recordModeChanged, this, &RecordSettingsModel::descriptionsChanged);
  connect(this, &RecordSettingsModel::startConditionChanged, this, &RecordSettingsModel::descriptionsChanged);
  connect(this, &RecordSettingsModel::stopConditionChanged, this, &RecordSettingsModel::descriptionsChanged);

  // The settings are the writable properties; each change is logged.
  const QMetaObject* meta = metaObject();
  const QMetaMethod written = meta->method(meta->indexOfSlot("settingWritten()"));
  // Starts after the properties inherited from QObject, so objectName is not taken for a setting.
  // A new writable property joins the snapshots by itself, and the log too if it has a NOTIFY
  // signal.
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    if (!property.isWritable())
      continue;
    m_settingIndexes.push_back(i);
    connect(this, property.notifySignal(), this, written);
  }
  // Comes last: Values() reads through m_settingIndexes, and a snapshot taken before the list is
  // filled would be empty, so hasUnappliedEdits() would be true from the start.
  m_applied = Values();
}

RecordSettingsModel::~RecordSettingsModel() = default;

bool RecordSettingsModel::SValues::operator==(const SValues& other) const
{
  if (plain != other.plain || objects.size() != other.objects.size())
    return false;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Compared by address; an object deleted since reads as null and so equals a setting of none.
    if (objects[i].data() != other.objects[i].data())
      return false;
  }
  return true;
}

RecordSettingsModel::SValues RecordSettingsModel::Values() const
{
  SValues values;
  values.plain.reserve(m_settingIndexes.size());
  for (int index : m_settingIndexes) {
    const QMetaProperty property = metaObject()->property(index);
    if (property.metaType() == QMetaType::fromType<QObject*>()) {
      values.objects.emplace_back(property.read(this).value<QObject*>());
      // An empty entry keeps plain in step with m_settingIndexes, while objects counts only the
      // object settings: startFunction is objects[0] and stopFunction objects[1].
      values.plain.emplace_back();
    } else {
      values.plain.push_back(property.read(this));
    }
  }
  return values;
}

void RecordSettingsModel::Restore(const SValues& values)
{
  std::size_t object = 0;
  // Each write goes through the property, so a value that differs sends its notify signal and is
  // logged, and one that is equal is not.
  for (std::size_t i = 0; i < m_settingIndexes.size() && i < values.plain.size(); ++i) {
    const QMetaProperty property = metaObject()->property(m_settingIndexes[i]);
    if (property.metaType() == QMetaType::fromType<QObject*>()) {
      QObject* value = object < values.objects.size() ? values.objects[object].data() : nullptr;
      // Advances even when the object is gone, or the next object setting would take the wrong
      // entry.
      ++object;
      property.write(this, QVariant::fromValue(value));
    } else {
      property.write(this, values.plain[i]);
    }
  }
}

void RecordSettingsModel::Log(const QString& call)
{
  m_calls.append(call);
  Q_EMIT callsChanged();
}

void RecordSettingsModel::settingWritten()
{
  // The notify signal that led here tells which setting changed. This works because no two
  // settings share a signal, and only while the slot is called by one.
  const int signal = senderSignalIndex();
  for (int index : m_settingIndexes) {
    const QMetaProperty property = metaObject()->property(index);
    if (property.notifySignalIndex() == signal) {
      Log(QStringLiteral("set ") + QLatin1String(property.name()));
      return;
    }
  }
}

void RecordSettingsModel::apply()
{
  m_applied = Values();
  // Raised before Log(), whose callsChanged() is also the notify signal of the counters.
  ++m_applyCount;
  Log(QStringLiteral("apply"));
  Q_EMIT recordSettingsChanged();
}

void RecordSettingsModel::save()
{
  // Edits not yet applied are left out: with numFrames applied as 100 and since edited to 200, the
  // saved value is 100.
  m_saved = m_applied;
  m_anySaved = true;
  ++m_saveCount;
  Log(QStringLiteral("save"));
}

void RecordSettingsModel::revert()
{
  ++m_revertCount;
  Log(QStringLiteral("revert"));
  Restore(m_applied);
}

QVariant RecordSettingsModel::savedValue(const QString& name) const
{
  if (!m_anySaved)
    return {};
  std::size_t object = 0;
  for (std::size_t i = 0; i < m_settingIndexes.size() && i < m_saved.plain.size(); ++i) {
    const QMetaProperty property = metaObject()->property(m_settingIndexes[i]);
    const bool isObject = property.metaType() == QMetaType::fromType<QObject*>();
    if (QLatin1String(property.name()) == name) {
      if (!isObject)
        return m_saved.plain[i];
      // A function deleted since the save comes back as a null object, not as an invalid value.
      return QVariant::fromValue(object < m_saved.objects.size() ? m_saved.objects[object].data() : nullptr);
    }
    if (isObject)
      ++object;
  }
  return {};
}

bool RecordSettingsModel::hasUnappliedEdits() const
{
  // Compares values, not whether anything was written: numFrames changed from 100 to 200 and back
  // counts as no edit.
  return !(Values() == m_applied);
}

void RecordSettingsModel::clearCalls()
{
  m_calls.clear();
  Q_EMIT callsChanged();
}

QString RecordSettingsModel::generatePreviewFilename(bool usePrefix, const QString& prefix, bool useCameraIdentity,
                                                     bool useTime, const QString& timeBlock, bool useCount,
                                                     int digits, bool useSuffix, const QString& suffix) const
{
  QStringList elements;
  if (usePrefix && !prefix.isEmpty())
    elements << NameElement(prefix);
  if (useCameraIdentity)
    elements << NameElement(m_cameraIdentity.isEmpty() ? QStringLiteral("Camera") : m_cameraIdentity);
  if (useTime && !timeBlock.isEmpty())
    elements << NameElement(timeBlock);
  // With 4 digits a count of 7 gives "0007" and 12345 stays "12345". A negative count is written
  // as 0, and digits outside 0 to 9 are brought into that range.
  if (useCount)
    elements << QString::number(std::max(0, m_filenameCount))
                    .rightJustified(std::clamp(digits, 0, kMaxCountDigits), QLatin1Char('0'));
  if (useSuffix && !suffix.isEmpty())
    elements << NameElement(suffix);
  QString name = elements.isEmpty() ? QStringLiteral("Recording") : elements.join(QLatin1Char('_'));
  // Checked on the joined name, since only its first character can hide the file; the name has at
  // least one character here.
  if (name.startsWith(QLatin1Char('.')))
    name[0] = QLatin1Char('_');

  const QString folder = QDir::fromNativeSeparators(recordDirectory());
  const QString base = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
  const int streams = m_streams->size();
  if (streams <= 1)
    return base;
  // One path for each stream, numbered from 1: "/data/Camera" with two streams gives
  // "/data/Camera_1|/data/Camera_2".
  QStringList paths;
  for (int i = 0; i < streams; ++i)
    paths << base + QLatin1Char('_') + QString::number(i + 1);
  return paths.join(QLatin1Char('|'));
}

QString RecordSettingsModel::startHeaderField() const
{
  // value() gives an empty text for an index outside the list, such as the initial -1.
  return m_availableHeaderFields.value(m_startHeaderFieldIndex);
}

QString RecordSettingsModel::stopHeaderField() const
{
  return m_availableHeaderFields.value(m_stopHeaderFieldIndex);
}

void RecordSettingsModel::setStartFunction(QObject* function)
{
  if (m_startFunction.data() == function)
    return;
  // The old function is let go first, or its later deletion would announce a change of a setting
  // that no longer holds it.
  if (m_startFunction)
    disconnect(m_startFunction.data(), &QObject::destroyed, this, &RecordSettingsModel::startFunctionChanged);
  m_startFunction = function;
  // m_startFunction already reads as null when destroyed() is sent, so the views and the log learn
  // of the function's end as a change to none.
  if (function)
    connect(function, &QObject::destroyed, this, &RecordSettingsModel::startFunctionChanged);
  Q_EMIT startFunctionChanged();
}

void RecordSettingsModel::setStopFunction(QObject* function)
{
  if (m_stopFunction.data() == function)
    return;
  // As for the start function: only the function now held may announce its own deletion.
  if (m_stopFunction)
    disconnect(m_stopFunction.data(), &QObject::destroyed, this, &RecordSettingsModel::stopFunctionChanged);
  m_stopFunction = function;
  if (function)
    connect(function, &QObject::destroyed, this, &RecordSettingsModel::stopFunctionChanged);
  Q_EMIT stopFunctionChanged();
}

void RecordSettingsModel::setRecordDirectoryUrl(const QUrl& url)
{
  if (url == m_recordDirectoryUrl)
    return;
  m_recordDirectoryUrl = url;
  Q_EMIT recordDirectoryUrlChanged();
}

QString RecordSettingsModel::recordDirectory() const
{
  return QDir::toNativeSeparators(qor::ui::LocalFileOfUrl(m_recordDirectoryUrl));
}

QObject* RecordSettingsModel::streams() const
{
  return m_streams;
}

void RecordSettingsModel::SetAvailableHeaderFields(const QStringList& fields)
{
  if (fields == m_availableHeaderFields)
    return;
  // The two indexes are kept, so the same position may now name another field; the constructor's
  // connections announce both names again.
  m_availableHeaderFields = fields;
  Q_EMIT availableHeaderFieldsChanged();
}

void RecordSettingsModel::SetMaxDurationPossible(const QTime& time)
{
  if (time == m_maxDurationPossible)
    return;
  m_maxDurationPossible = time;
  Q_EMIT maxDurationPossibleChanged();
}

void RecordSettingsModel::SetMaxFramesPossible(double frames)
{
  if (frames == m_maxFramesPossible)
    return;
  m_maxFramesPossible = frames;
  Q_EMIT maxFramesPossibleChanged();
}

void RecordSettingsModel::SetExpectedMemory(double recordingGiB, double pretriggerGiB, double posttriggerGiB)
{
  m_expectedMemoryUsageGiB = recordingGiB;
  m_expectedPretriggerMemoryUsageGiB = pretriggerGiB;
  m_expectedPosttriggerMemoryUsageGiB = posttriggerGiB;
  Q_EMIT expectedMemoryChanged();
}

void RecordSettingsModel::SetStreamCount(int count)
{
  // A count of 12 is taken as 8 and one of -1 as 0. Only the difference to the present size is
  // then removed or added.
  count = std::clamp(count, 0, kMaxStreams);
  if (count < m_streams->size())
    m_streams->removeRange(count, m_streams->size());
  while (m_streams->size() < count)
    m_streams->append(new RecordSettingsStreamInfoModel());
}

QString RecordSettingsModel::description(const char* name) const
{
  const auto found = m_descriptions.constFind(QLatin1String(name));
  return found == m_descriptions.constEnd() ? QString() : found->toString();
}

void RecordSettingsModel::setDescriptions(const QVariantMap& texts)
{
  static const char* const kNames[] = {
      "recordModeString",        "startConditionString",    "startConditionDetailsString",
      "stopConditionString",     "stopConditionDetailsString", "pretriggerString",
      "pretriggerDetailsString", "posttriggerString",       "posttriggerDetailsString"};
  for (const char* name : kNames) {
    const auto given = texts.constFind(QLatin1String(name));
    if (given == texts.constEnd())
      continue;
    if (given->isValid())
      m_descriptions.insert(QLatin1String(name), given->toString());
    else
      m_descriptions.remove(QLatin1String(name));
  }
  Q_EMIT descriptionsChanged();
}

QString RecordSettingsModel::recordModeString() const
{
  // Asks contains() rather than testing the text, so an empty text from the camera still replaces
  // the built-in word.
  if (m_descriptions.contains(QStringLiteral("recordModeString")))
    return description("recordModeString");
  switch (m_recordMode) {
  case TO_DISK:
    return tr("Direct To Disk");
  case TO_MEMORY:
    return tr("To Memory First, Then Disk");
  default:
    return tr("Unknown");
  }
}

QString RecordSettingsModel::startConditionString() const
{
  if (m_descriptions.contains(QStringLiteral("startConditionString")))
    return description("startConditionString");
  switch (m_startCondition) {
  case START_MANUAL:
    return tr("Manual");
  case START_DATE_TIME:
    return tr("Date & Time");
  case START_REMOTE_TRIGGER:
    return tr("Remote Trigger");
  case START_HEADER_FIELD:
    return tr("Header Field");
  case START_MEASUREMENT_FUNCTION:
    return tr("Measurement Function");
  default:
    return tr("Unknown");
  }
}

QString RecordSettingsModel::stopConditionString() const
{
  if (m_descriptions.contains(QStringLiteral("stopConditionString")))
    return description("stopConditionString");
  // These numbers are not those of the start conditions: 3 is "Date & Time" here and "Header
  // Field" there.
  switch (m_stopCondition) {
  case STOP_MANUAL:
    return tr("Manual");
  case STOP_NUM_FRAMES:
    return tr("Number of Frames");
  case STOP_DURATION:
    return tr("Duration");
  case STOP_DATE_TIME:
    return tr("Date & Time");
  case STOP_REMOTE_TRIGGER:
    return tr("Remote Trigger");
  case STOP_HEADER_FIELD:
    return tr("Header Field");
  case STOP_MEASUREMENT_FUNCTION:
    return tr("Measurement Function");
  default:
    return tr("Unknown");
  }
}

QString RecordSettingsModel::periodicIntervalString() const
{
  return m_periodicInterval.isValid() ? m_periodicInterval.toString(QStringLiteral("HH:mm:ss")) : QString();
}
