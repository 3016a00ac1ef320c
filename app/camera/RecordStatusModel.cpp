/*
 * Fills a recorder's status from the writing side and reads its dropped-frame counts back for C++
 * callers. The setters store first and then announce, so a handler of changed() reads the new
 * values. Both stream setters go through resizeStreams(), which adds and removes at the tail, so
 * the streams that stay are the same objects. An unknown count is held as kNoCount and leaves
 * RecordStatusDroppedCount() as nullopt.
 */
#include "app/camera/RecordStatusModel.h"

#include "qorui/lists/ObjectListModel.h"

#include <QVariant>

#include <algorithm>

namespace {

constexpr int kMaxStreams = 8;

quint64 CountFromDigits(const QString& digits)
{
  // 18446744073709551615 parses but equals kNoCount, so it also reads as no count; one more
  // overflows and clears ok.
  bool ok = false;
  const quint64 count = digits.toULongLong(&ok);
  return ok ? count : RecordStatusModel::kNoCount;
}

} // namespace

RecordStatusModel::RecordStatusModel(QObject* parent) : QObject(parent), m_streams(new ObjectListModel(true, this))
{
  setStreamCount(1);
}

RecordStatusModel::~RecordStatusModel() = default;

QObject* RecordStatusModel::streams() const
{
  return m_streams;
}

QObject* RecordStatusModel::streamAt(int index) const
{
  return m_streams->at(index);
}

int RecordStatusModel::resizeStreams(qsizetype count)
{
  // Clamped before narrowing to int, so a huge count cannot wrap: 10 gives 8, -1 gives 0.
  const int kept = int(std::clamp<qsizetype>(count, 0, kMaxStreams));
  while (m_streams->size() > kept)
    m_streams->removeAt(m_streams->size() - 1);
  while (m_streams->size() < kept)
    m_streams->append(new RecordStreamStatusModel(m_streams));
  return kept;
}

void RecordStatusModel::setStreamCount(int count)
{
  resizeStreams(count);
  Q_EMIT changed();
}

void RecordStatusModel::setStreamRates(const QVariantList& rates)
{
  const int count = resizeStreams(rates.size());
  for (int i = 0; i < count; ++i) {
    auto* stream = static_cast<RecordStreamStatusModel*>(m_streams->at(i));
    stream->m_cameraFrameRate = rates[i].toDouble();
    Q_EMIT stream->changed();
  }
  Q_EMIT changed();
}

void RecordStatusModel::setPeriodicDroppedFramesText(const QString& digits)
{
  m_periodicDroppedFrames = CountFromDigits(digits);
  Q_EMIT changed();
}

void RecordStatusModel::setDroppedFramesText(const QString& digits)
{
  m_droppedFrames = CountFromDigits(digits);
  Q_EMIT changed();
}

std::optional<quint64> RecordStatusDroppedCount(const QObject* status, const char* property)
{
  if (!status)
    return std::nullopt;
  const QVariant value = status->property(property);
  // An unknown property gives an invalid variant, which ends in the default branch.
  switch (value.metaType().id()) {
  case QMetaType::ULongLong:
  case QMetaType::UInt:
  case QMetaType::UShort:
  case QMetaType::UChar:
    break;
  default:
    return std::nullopt;
  }
  const quint64 count = value.toULongLong();
  if (count == RecordStatusModel::kNoCount)
    return std::nullopt;
  return count;
}
