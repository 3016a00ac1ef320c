/*
 * Runs a pixel correction as a state machine: start() waits for a source, next() begins acquiring
 * it, and timer ticks count frames preset by preset until acquired() picks the next state.
 * Computing then takes a few ticks, after which computed() fills the bad pixel counts and reports
 * DONE. Changing the state does not touch the timer, so a caller that enters or leaves a running
 * state follows with schedule() or stops the timer itself. Calls and option writes are also
 * logged, including those that change nothing.
 */
#include "app/camera/UserCorrectionModel.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// About 30 notifications a second at most, whatever the frame count.
constexpr int kTickMs = 33;
// Each preset's frames are counted in this many ticks.
constexpr int kTicksPerPreset = 15;
// Computing takes this many ticks.
constexpr int kComputeTicks = 6;

// A number, or a text that is one in the C locale; nullopt for anything
// else (also an empty text, NaN or infinity).
std::optional<double> NumberOf(const QVariant& value)
{
  // Stays false for the types not listed below, such as a bool or an invalid variant, so they end
  // as nullopt.
  bool ok = false;
  double number = 0;
  switch (value.typeId()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Double:
  case QMetaType::Float:
    number = value.toDouble(&ok);
    break;
  case QMetaType::QString: {
    QLocale c = QLocale::c();
    // A grouped text such as 1,000 is refused, while 1e3 still reads as 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    number = c.toDouble(value.toString().trimmed(), &ok);
    break;
  }
  default:
    break;
  }
  if (!ok || !std::isfinite(number))
    return std::nullopt;
  return number;
}

} // namespace

void UserCorrectionBadPixelStatusModel::setCurFrame(int frame)
{
  if (frame == m_curFrame)
    return;
  m_curFrame = frame;
  Q_EMIT curFrameChanged();
}

void UserCorrectionBadPixelStatusModel::setCounts(const SCounts& counts)
{
  if (counts == m_counts)
    return;
  m_counts = counts;
  Q_EMIT countsChanged();
}

QObject* UserCorrectionPresetList::at(int row) const
{
  return entry(row);
}

// Null past either end. tick() relies on this: no entry at the following row means the last preset
// is finished.
UserCorrectionBadPixelStatusModel* UserCorrectionPresetList::entry(int row) const
{
  if (row < 0 || row >= int(m_entries.size()))
    return nullptr;
  return m_entries[size_t(row)];
}

void UserCorrectionPresetList::setPresets(const QList<int>& presets)
{
  // The old entries leave the list at once but are destroyed only when control is back in the
  // event loop, so code further up the call stack that still holds one does not dangle.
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

// The write is logged before the comparison, so choosing the current type again adds a log entry
// but sends no nucTypeChanged().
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
    logWrite(QStringLiteral("nucType"), int(type), false);
    return;
  }
  logWrite(QStringLiteral("nucType"), int(type), true);
  if (type == m_nucType)
    return;
  m_nucType = type;
  Q_EMIT nucTypeChanged();
}

void UserCorrectionModel::setNumFrames(int frames)
{
  // The log gets the number as asked for, not as stored: 0 is logged as 0 and then kept as 1.
  logWrite(QStringLiteral("numFrames"), frames, true);
  frames = std::clamp(frames, 1, kMaxFrames);
  if (frames == m_numFrames)
    return;
  m_numFrames = frames;
  Q_EMIT numFramesChanged();
}

void UserCorrectionModel::setTwinklerNumFrames(int frames)
{
  logWrite(QStringLiteral("twinklerNumFrames"), frames, true);
  frames = std::clamp(frames, 1, kMaxFrames);
  if (frames == m_twinklerNumFrames)
    return;
  m_twinklerNumFrames = frames;
  Q_EMIT twinklerNumFramesChanged();
}

void UserCorrectionModel::setUseFactoryBadPixels(bool on)
{
  setOption("useFactoryBadPixels", m_useFactoryBadPixels, on, &UserCorrectionModel::useFactoryBadPixelsChanged);
}

void UserCorrectionModel::setDetectADBadPixels(bool on)
{
  setOption("detectADBadPixels", m_detectADBadPixels, on, &UserCorrectionModel::detectADBadPixelsChanged);
}

void UserCorrectionModel::setDetectGainBadPixels(bool on)
{
  setOption("detectGainBadPixels", m_detectGainBadPixels, on, &UserCorrectionModel::detectGainBadPixelsChanged);
}

void UserCorrectionModel::setDetectTwinklingPixels(bool on)
{
  setOption("detectTwinklingPixels", m_detectTwinklingPixels, on, &UserCorrectionModel::detectTwinklingPixelsChanged);
}

void UserCorrectionModel::setKeepExistingBadPixels(bool on)
{
  setOption("keepExistingBadPixels", m_keepExistingBadPixels, on, &UserCorrectionModel::keepExistingBadPixelsChanged);
}

void UserCorrectionModel::setAdMin(const QVariant& value)
{
  setCount("adMin", m_adMin, value, &UserCorrectionModel::adMinChanged);
}

void UserCorrectionModel::setAdMax(const QVariant& value)
{
  setCount("adMax", m_adMax, value, &UserCorrectionModel::adMaxChanged);
}

void UserCorrectionModel::setTwinklingPixelDelta(const QVariant& value)
{
  setCount("twinklingPixelDelta", m_twinklingPixelDelta, value, &UserCorrectionModel::twinklingPixelDeltaChanged);
}

void UserCorrectionModel::setGainMin(const QVariant& value)
{
  setDecimal("gainMin", m_gainMin, value, &UserCorrectionModel::gainMinChanged);
}

void UserCorrectionModel::setGainMax(const QVariant& value)
{
  setDecimal("gainMax", m_gainMax, value, &UserCorrectionModel::gainMaxChanged);
}

void UserCorrectionModel::setOption(const char* name, bool& member, bool on, FChanged changed)
{
  logWrite(QLatin1String(name), on, true);
  if (on == member)
    return;
  member = on;
  optionChanged(changed);
}

// A refused value leaves the member and its signals alone and is logged as not taken. 12 and the
// text "12" are taken; -1, 12.5 and anything above the int range are refused. The range test comes
// before the casts to int, which would be undefined for a larger double.
void UserCorrectionModel::setCount(const char* name, int& member, const QVariant& value, FChanged changed)
{
  const std::optional<double> number = NumberOf(value);
  // A count is whole and not negative.
  const bool taken = number && *number >= 0 && *number <= double(std::numeric_limits<int>::max()) &&
                     std::floor(*number) == *number;
  logWrite(QLatin1String(name), value, taken);
  if (!taken || int(*number) == member)
    return;
  member = int(*number);
  optionChanged(changed);
}

// Unlike a count, a decimal may be negative or have a fraction; being a finite number is the sole
// condition.
void UserCorrectionModel::setDecimal(const char* name, double& member, const QVariant& value, FChanged changed)
{
  const std::optional<double> number = NumberOf(value);
  logWrite(QLatin1String(name), value, bool(number));
  if (!number || *number == member)
    return;
  member = *number;
  optionChanged(changed);
}

void UserCorrectionModel::optionChanged(FChanged changed)
{
  // Each field follows its own member only: a field the user is typing in
  // keeps the text while another option changes.
  Q_EMIT(this->*changed)();
  Q_EMIT optionsChanged();
}

// Switching off in the middle of a run only stops the timer. State, frame counts and compute ticks
// stay, so switching on again goes on from the same point.
void UserCorrectionModel::setAutoAdvance(bool on)
{
  if (on == m_autoAdvance)
    return;
  m_autoAdvance = on;
  Q_EMIT controlsChanged();
  schedule();
}

// Result, frames and sources are cleared before the state is reported, so a listener hearing
// NOT_STARTED reads the cleared values. The state goes through reportState() and may therefore
// arrive after this call has returned.
void UserCorrectionModel::init()
{
  record(QStringLiteral("init"));
  m_timer.stop();
  setResult(SUCCESS);
  resetFrames();
  setSources(false, false, false);
  reportState(NOT_STARTED);
}

void UserCorrectionModel::start()
{
  record(QStringLiteral("start"));
  // In any other state the call is recorded and nothing else happens. The frame counts are left to
  // next(), which clears them before each source.
  if (m_nucState == NOT_STARTED || m_nucState == CANCELED) {
    setSources(false, false, false);
    setState(WAIT_SOURCE_ONE);
  }
}

void UserCorrectionModel::next()
{
  record(QStringLiteral("next"));
  if (m_nucState == WAIT_SOURCE_ONE) {
    // Cleared before the state changes, so a view that reacts to the acquiring state starts from
    // frame 0 of the first preset.
    resetFrames();
    setState(ACQUIRE_SOURCE_ONE);
  } else if (m_nucState == WAIT_SOURCE_TWO) {
    resetFrames();
    setState(ACQUIRE_SOURCE_TWO);
  }
  schedule();
}

// Frames, sources and result keep their last values; a later start() clears the sources and next()
// the frames.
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

// Clears the same values as init(), but sets the state directly, so NOT_STARTED is in place on
// return whatever m_reportLater says.
void UserCorrectionModel::discardAndRestart()
{
  record(QStringLiteral("discardAndRestart"));
  m_timer.stop();
  setResult(SUCCESS);
  resetFrames();
  setSources(false, false, false);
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

// Goes from DONE back to computing without acquiring again. The sources are still marked as
// present, so countBadPixels() applies the present options and limits to them.
void UserCorrectionModel::recompute()
{
  record(QStringLiteral("recompute"));
  if (m_nucState != DONE)
    return;
  m_computeTicks = 0;
  setState(COMPUTING_COEFFS);
  schedule();
}

// A running state goes on by itself from here when auto-advance is on. Frame counts are not reset,
// so an acquiring state continues from the present ones.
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
  // The old row may lie past the end of the new list. With an empty list the current preset keeps
  // its former number.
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

void UserCorrectionModel::clearWrites()
{
  m_writes.clear();
  Q_EMIT writesChanged();
}

void UserCorrectionModel::setSourcesForTest(bool one, bool two, bool twinkler)
{
  setSources(one, two, twinkler);
}

void UserCorrectionModel::setNumPixelsForTest(int pixels)
{
  // At least one pixel, as countBadPixels() uses this number as the upper bound of its clamps.
  pixels = std::max(1, pixels);
  if (pixels == m_numPixels)
    return;
  m_numPixels = pixels;
  Q_EMIT numPixelsChanged();
}

// Replaces the whole set of counts: a name missing from the map reads as 0 instead of keeping its
// former value. Returns false when the row has no entry.
bool UserCorrectionModel::setCountsForTest(int row, const QVariantMap& counts)
{
  auto* entry = m_presets.entry(row);
  if (!entry)
    return false;
  auto count = [&counts](const char* name) { return counts.value(QLatin1String(name)).toInt(); };
  UserCorrectionBadPixelStatusModel::SCounts c;
  c.bad = count("numBadPixels");
  c.existing = count("numExistingBadPixels");
  c.factory = count("numFactoryBadPixels");
  c.newBad = count("numNewBadPixels");
  c.belowADMinSrc1 = count("numPixelsBelowADMinSrc1");
  c.aboveADMaxSrc1 = count("numPixelsAboveADMaxSrc1");
  c.belowADMinSrc2 = count("numPixelsBelowADMinSrc2");
  c.aboveADMaxSrc2 = count("numPixelsAboveADMaxSrc2");
  c.belowGainMin = count("numPixelsBelowGainMin");
  c.aboveGainMax = count("numPixelsAboveGainMax");
  c.twinkling = count("numTwinklingPixels");
  entry->setCounts(c);
  return true;
}

void UserCorrectionModel::logWrite(const QString& name, const QVariant& value, bool taken)
{
  // The explicit QVariant keeps name, value and taken together as one nested element; a bare list
  // given to a list's append() would be joined on item by item.
  m_writes.append(QVariant(QVariantList{name, value, taken}));
  Q_EMIT writesChanged();
}

void UserCorrectionModel::setSources(bool one, bool two, bool twinkler)
{
  if (one == m_haveSourceOne && two == m_haveSourceTwo && twinkler == m_haveTwinklerSource)
    return;
  m_haveSourceOne = one;
  m_haveSourceTwo = two;
  m_haveTwinklerSource = twinkler;
  Q_EMIT sourcesChanged();
}

void UserCorrectionModel::countBadPixels()
{
  // Made up, but following the options and limits as a detection's
  // would: a stricter limit finds more pixels, an option off finds none.
  const qint64 pixels = m_numPixels;
  // Sums are made in 64 bits and cut to the pixel count afterwards, so several large counts added
  // together cannot overflow an int.
  auto within = [pixels](qint64 count) { return int(std::clamp<qint64>(count, 0, pixels)); };
  const bool ad = m_detectADBadPixels && m_canDetectBadPixels;
  const bool gain = m_detectGainBadPixels && m_canDetectGainBadPixels;
  const bool twinkling = m_detectTwinklingPixels && m_canDetectTwinklingPixels;
  for (int row = 0; row < m_presets.rowCount(); ++row) {
    auto* entry = m_presets.entry(row);
    // The preset's number is added to the counts so that presets differ: factory pixels are 20 for
    // preset 0 and 22 for preset 2.
    const qint64 p = entry->preset();
    UserCorrectionBadPixelStatusModel::SCounts c;
    c.factory = m_useFactoryBadPixels && m_canUseFactoryBadPixels ? within(20 + p) : 0;
    c.existing = m_keepExistingBadPixels ? within(5 + p) : 0;
    if (ad && m_haveSourceOne) {
      // With preset 0, a minimum of 1000 gives 1000 / 50 = 20 pixels and a maximum of 60000 gives
      // 5535 / 500 = 11. A maximum of 70000 gives a negative number, which within() turns into 0.
      c.belowADMinSrc1 = within(qint64(m_adMin) / 50 + p);
      c.aboveADMaxSrc1 = within((65535 - qint64(m_adMax)) / 500 + p);
    }
    if (ad && m_haveSourceTwo) {
      c.belowADMinSrc2 = within(qint64(m_adMin) / 50 + p + 1);
      c.aboveADMaxSrc2 = within((65535 - qint64(m_adMax)) / 500 + p + 1);
    }
    if (gain && m_haveSourceTwo) {
      // The limits are clamped before the cast, as a double beyond the 64-bit range has no defined
      // conversion. With preset 0, a minimum of 0.5 gives 5 pixels and a maximum of 1.5 gives 15.
      c.belowGainMin = within(qint64(std::clamp(m_gainMin, 0.0, 1e6) * 10) + p);
      c.aboveGainMax = within(qint64(std::clamp(3 - m_gainMax, 0.0, 1e6) * 10) + p);
    }
    if (twinkling && m_haveTwinklerSource)
      c.twinkling = within(200 / std::max<qint64>(1, m_twinklingPixelDelta) + p);
    c.newBad = within(qint64(c.belowADMinSrc1) + c.aboveADMaxSrc1 + c.belowADMinSrc2 + c.aboveADMaxSrc2 +
                      c.belowGainMin + c.aboveGainMax + c.twinkling);
    c.bad = within(qint64(c.newBad) + c.existing + c.factory);
    entry->setCounts(c);
  }
}

void UserCorrectionModel::record(const QString& name)
{
  m_calls.append(QVariant(QVariantList{name, int(m_nucType)}));
  Q_EMIT callsChanged();
}

// Setting the present state again does nothing, so it does not restart a computation under way. On
// a real change to computing, the tick count is cleared before listeners hear of it.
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
  // A zero timeout runs once control is back in the event loop, so the caller still sees the old
  // state on return. With this as context, the call is dropped if the model is destroyed first.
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

// Gain limits need the second source: countBadPixels() fills the gain counts only when it is
// present.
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
    // Starting an active QTimer begins its interval anew, so repeated calls here would keep
    // pushing the next tick back.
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
  // Without presets there are no frames to count, so the source is complete on the first tick.
  if (!entry) {
    acquired();
    return;
  }
  const int total = m_nucState == ACQUIRE_TWINKLER_SOURCE ? m_twinklerNumFrames : m_numFrames;
  // Rounded up, so a preset takes at most 15 ticks: 100 frames go by 7 and reach 98 after 14
  // ticks, and the 15th is cut to 100. 16 frames go by 2 and need 8 ticks.
  const int step = std::max(1, (total + kTicksPerPreset - 1) / kTicksPerPreset);
  setCurrentFrame(std::min(total, entry->curFrame() + step));
  if (entry->curFrame() < total)
    return;
  // The following preset starts counting on the next tick, from the 0 that resetFrames() gave it.
  if (auto* following = m_presets.entry(m_presetRow + 1)) {
    ++m_presetRow;
    setCurrentPreset(following->preset());
    return;
  }
  acquired();
}

void UserCorrectionModel::acquired()
{
  // The source is marked before the state moves on, both because the state tells which one was
  // acquired and so that listeners of the new state find it present.
  if (m_nucState == ACQUIRE_SOURCE_ONE)
    setSources(true, m_haveSourceTwo, m_haveTwinklerSource);
  else if (m_nucState == ACQUIRE_SOURCE_TWO)
    setSources(m_haveSourceOne, true, m_haveTwinklerSource);
  else if (m_nucState == ACQUIRE_TWINKLER_SOURCE)
    setSources(m_haveSourceOne, m_haveSourceTwo, true);
  // A second source waits for another next(), while the twinkler source follows without a wait. It
  // counts on the same entries, hence the reset before it. A one-point correction without
  // twinkling detection goes straight to computing.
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
  // Counts are in place before DONE is announced, which is reached whatever result is given.
  // schedule() then stops the timer, as DONE is not a running state.
  countBadPixels();
  // The result first: whoever hears DONE reads it.
  setResult(m_resultToGive);
  setState(DONE);
  schedule();
}
