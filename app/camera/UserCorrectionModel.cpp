#include "app/camera/UserCorrectionModel.h"

#include <algorithm>

namespace {

// About 30 notifications a second at most, whatever the frame count.
constexpr int kTickMs = 33;
// Each preset's frames are counted in this many ticks.
constexpr int kTicksPerPreset = 15;
// Computing takes this many ticks.
constexpr int kComputeTicks = 6;

} // namespace

void UserCorrectionBadPixelStatusModel::setCurFrame(int frame)
{
  if (frame == m_curFrame)
    return;
  m_curFrame = frame;
  Q_EMIT curFrameChanged();
}

QObject* UserCorrectionPresetList::at(int row) const
{
  return entry(row);
}

UserCorrectionBadPixelStatusModel* UserCorrectionPresetList::entry(int row) const
{
  if (row < 0 || row >= int(m_entries.size()))
    return nullptr;
  return m_entries[size_t(row)];
}

void UserCorrectionPresetList::setPresets(const QList<int>& presets)
{
  for (auto* entry : m_entries)
    entry->deleteLater();
  m_entries.clear();
  for (int preset : presets)
    m_entries.push_back(new UserCorrectionBadPixelStatusModel(preset, this));
}

UserCorrectionModel::UserCorrectionModel(QObject* parent) : QObject(parent)
{
  m_presets.setPresets({0});
  m_timer.setInterval(kTickMs);
  connect(&m_timer, &QTimer::timeout, this, &UserCorrectionModel::tick);
}

void UserCorrectionModel::setNucType(ENUC_TYPE type)
{
  switch (type) {
  case DEFAULT:
  case ONE_POINT:
  case TWO_POINT:
  case UPDATE_OFFSET:
  case BAD_PIXEL_DETECTION:
    break;
  default:
    // A number from a script that names no kind is no choice.
    return;
  }
  if (type == m_nucType)
    return;
  m_nucType = type;
  Q_EMIT nucTypeChanged();
}

void UserCorrectionModel::setNumFrames(int frames)
{
  frames = std::clamp(frames, 1, kMaxFrames);
  if (frames == m_numFrames)
    return;
  m_numFrames = frames;
  Q_EMIT numFramesChanged();
}

void UserCorrectionModel::setTwinklerNumFrames(int frames)
{
  frames = std::clamp(frames, 1, kMaxFrames);
  if (frames == m_twinklerNumFrames)
    return;
  m_twinklerNumFrames = frames;
  Q_EMIT twinklerNumFramesChanged();
}

void UserCorrectionModel::setAutoAdvance(bool on)
{
  if (on == m_autoAdvance)
    return;
  m_autoAdvance = on;
  Q_EMIT controlsChanged();
  schedule();
}

void UserCorrectionModel::init()
{
  record(QStringLiteral("init"));
  m_timer.stop();
  setResult(SUCCESS);
  resetFrames();
  reportState(NOT_STARTED);
}

void UserCorrectionModel::start()
{
  record(QStringLiteral("start"));
  if (m_nucState == NOT_STARTED || m_nucState == CANCELED)
    setState(WAIT_SOURCE_ONE);
}

void UserCorrectionModel::next()
{
  record(QStringLiteral("next"));
  if (m_nucState == WAIT_SOURCE_ONE) {
    resetFrames();
    setState(ACQUIRE_SOURCE_ONE);
  } else if (m_nucState == WAIT_SOURCE_TWO) {
    resetFrames();
    setState(ACQUIRE_SOURCE_TWO);
  }
  schedule();
}

void UserCorrectionModel::cancel()
{
  record(QStringLiteral("cancel"));
  m_timer.stop();
  reportState(CANCELED);
}

void UserCorrectionModel::discard()
{
  record(QStringLiteral("discard"));
  m_timer.stop();
}

void UserCorrectionModel::discardAndRestart()
{
  record(QStringLiteral("discardAndRestart"));
  m_timer.stop();
  setResult(SUCCESS);
  resetFrames();
  setState(NOT_STARTED);
}

void UserCorrectionModel::accept()
{
  record(QStringLiteral("accept"));
}

void UserCorrectionModel::save()
{
  record(QStringLiteral("save"));
}

void UserCorrectionModel::recompute()
{
  record(QStringLiteral("recompute"));
  if (m_nucState != DONE)
    return;
  m_computeTicks = 0;
  setState(COMPUTING_COEFFS);
  schedule();
}

void UserCorrectionModel::setStateForTest(ENUC_STATE state)
{
  setState(state);
  schedule();
}

void UserCorrectionModel::setResultForTest(ENUC_RESULT result)
{
  setResult(result);
}

void UserCorrectionModel::setCanNext(bool can)
{
  if (can == m_canNext)
    return;
  m_canNext = can;
  Q_EMIT canNextChanged();
}

void UserCorrectionModel::setCurrentPresetForTest(int preset)
{
  setCurrentPreset(preset);
}

void UserCorrectionModel::setPresetsForTest(const QList<int>& presets)
{
  m_presets.setPresets(presets);
  m_presetRow = 0;
  Q_EMIT nucPresetsChanged();
  if (auto* first = m_presets.entry(0))
    setCurrentPreset(first->preset());
}

void UserCorrectionModel::setCurrentFrame(int frame)
{
  if (auto* entry = m_presets.entry(m_presetRow)) {
    entry->setCurFrame(frame);
    ++m_frameNotifications;
    Q_EMIT frameNotificationsChanged();
  }
}

void UserCorrectionModel::clearCalls()
{
  m_calls.clear();
  Q_EMIT callsChanged();
}

void UserCorrectionModel::record(const QString& name)
{
  m_calls.append(QVariant(QVariantList{name, int(m_nucType)}));
  Q_EMIT callsChanged();
}

void UserCorrectionModel::setState(ENUC_STATE state)
{
  if (state == m_nucState)
    return;
  m_nucState = state;
  if (state == COMPUTING_COEFFS)
    m_computeTicks = 0;
  Q_EMIT nucStateChanged();
}

void UserCorrectionModel::reportState(ENUC_STATE state)
{
  if (!m_reportLater) {
    setState(state);
    return;
  }
  QTimer::singleShot(0, this, [this, state]() { setState(state); });
}

void UserCorrectionModel::setResult(ENUC_RESULT result)
{
  if (result == m_nucResult)
    return;
  m_nucResult = result;
  Q_EMIT nucResultChanged();
}

void UserCorrectionModel::setCurrentPreset(int preset)
{
  if (preset == m_currentPreset)
    return;
  m_currentPreset = preset;
  Q_EMIT currentPresetChanged();
}

bool UserCorrectionModel::twoSources() const
{
  return m_nucType == TWO_POINT || (m_nucType == BAD_PIXEL_DETECTION && m_detectGainBadPixels);
}

void UserCorrectionModel::resetFrames()
{
  m_presetRow = 0;
  for (int row = 0; row < m_presets.rowCount(); ++row)
    m_presets.entry(row)->setCurFrame(0);
  if (auto* first = m_presets.entry(0))
    setCurrentPreset(first->preset());
}

void UserCorrectionModel::schedule()
{
  const bool running = m_nucState == ACQUIRE_SOURCE_ONE || m_nucState == ACQUIRE_SOURCE_TWO ||
                       m_nucState == ACQUIRE_TWINKLER_SOURCE || m_nucState == COMPUTING_COEFFS;
  if (running && m_autoAdvance) {
    if (!m_timer.isActive())
      m_timer.start();
  } else {
    m_timer.stop();
  }
}

void UserCorrectionModel::tick()
{
  if (m_nucState == COMPUTING_COEFFS) {
    if (++m_computeTicks >= kComputeTicks)
      computed();
    return;
  }
  auto* entry = m_presets.entry(m_presetRow);
  if (!entry) {
    acquired();
    return;
  }
  const int total = m_nucState == ACQUIRE_TWINKLER_SOURCE ? m_twinklerNumFrames : m_numFrames;
  const int step = std::max(1, (total + kTicksPerPreset - 1) / kTicksPerPreset);
  setCurrentFrame(std::min(total, entry->curFrame() + step));
  if (entry->curFrame() < total)
    return;
  if (auto* following = m_presets.entry(m_presetRow + 1)) {
    ++m_presetRow;
    setCurrentPreset(following->preset());
    return;
  }
  acquired();
}

void UserCorrectionModel::acquired()
{
  if (m_nucState == ACQUIRE_SOURCE_ONE && twoSources()) {
    setState(WAIT_SOURCE_TWO);
  } else if (m_nucState != ACQUIRE_TWINKLER_SOURCE && m_detectTwinklingPixels) {
    resetFrames();
    setState(ACQUIRE_TWINKLER_SOURCE);
  } else {
    setState(COMPUTING_COEFFS);
  }
  schedule();
}

void UserCorrectionModel::computed()
{
  // The result first: whoever hears DONE reads it.
  setResult(m_resultToGive);
  setState(DONE);
  schedule();
}
