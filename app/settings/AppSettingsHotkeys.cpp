// The hotkeys of the settings model: the built-in table, the editor the
// settings dialog drives, commit/revert/reset and the HTML cheat sheet.

#include "app/settings/AppSettingsModel.h"
#include "app/settings/HotkeyModel.h"
#include "app/settings/StoredNumber.h"
#include "core/io/FileSystem.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

#include <climits>
#include <optional>

namespace {

constexpr uint kShift = 0x02000000;
constexpr uint kControl = 0x04000000;
constexpr uint kAlt = 0x08000000;
constexpr uint kModifierBits = 0x1E000000; // Shift, Control, Alt, Meta
// The key part of a code, and the two ranges of Qt's key codes in it.
constexpr uint kKeyBits = 0x01FFFFFF;
constexpr uint kLastCharacterKey = 0x0010FFFF;
constexpr uint kFirstSpecialKey = 0x01000000;
// Qt's codes of the modifier keys themselves: Shift, Control, Meta, Alt.
constexpr uint kFirstModifierKey = 0x01000020;
constexpr uint kLastModifierKey = 0x01000023;

constexpr HotkeyModel::HotkeyContext A = HotkeyModel::HOTKEY_CONTEXT_ACTIVE_FRAME;
constexpr HotkeyModel::HotkeyContext E = HotkeyModel::HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES;
constexpr HotkeyModel::HotkeyContext W = HotkeyModel::HOTKEY_CONTEXT_APP_WIDE;

struct SHotkey
{
  const char* actionName;
  const char* storageKey; // empty for a fixed binding, which is never stored
  HotkeyModel::HotkeyContext context;
  uint keycode; // the default
  bool editable;
  bool availableToPlayer;
};

// In list order, which is also the order of the settings dialog and the cheat sheet.
const SHotkey kHotkeys[] = {
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start Recording"), "hotkeyActiveStartRecord", A, 0x01000034, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop Recording"), "hotkeyActiveStopRecord", A, kControl | 0x01000034, true,
     false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start Recording on All Cameras"), "hotkeyEligibleStartRecord", E,
     kShift | 0x01000034, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop Recording on All Cameras"), "hotkeyEligibleStopRecord", E,
     kControl | kShift | 0x01000034, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start Recording on NORX"), "hotkeyActiveStartRecordNorx", A, 0x01000035,
     true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start Recording on all NORXs"), "hotkeyEligibleStartRecordNorx", E,
     kShift | 0x01000035, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop Recording on NORX"), "hotkeyActiveStopRecordNorx", A,
     kControl | 0x01000035, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop Recording on all NORXs"), "hotkeyEligibleStopRecordNorx", E,
     kControl | kShift | 0x01000035, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start On-Camera Recording"), "hotkeyActiveStartRecordSsd", A, kAlt | 0x4A,
     true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start On-Camera Recording on all Cameras"), "hotkeyEligibleStartRecordSsd",
     E, kControl | 0x4A, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop On-Camera Recording"), "hotkeyActiveStopRecordSsd", A,
     kControl | kAlt | 0x4A, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop On-Camera Recording on all Cameras"), "hotkeyEligibleStopRecordSsd", E,
     kControl | kShift | 0x4A, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Take Snapshot"), "hotkeyActiveTakeSnapshot", A, 0x01000036, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Take Snapshot on All Cameras"), "hotkeyEligibleTakeSnapshot", E,
     kShift | 0x01000036, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Begin Playback from Starting Frames on All Files"),
     "hotkeyEligiblePlayFromFirstBoundFrame", E, kShift | 0x01000038, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Resume Playback from Current Frames on All Files"),
     "hotkeyEligiblePlayFromCurrentFrame", E, kShift | 0x0100003A, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Stop Playback on All Files"), "hotkeyEligibleStopPlayback", E,
     kControl | kShift | 0x01000038, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Jump to First Frame on All Files"), "hotkeyEligibleJumpToFirstFrame", E,
     kControl | 0x5B, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Jump to Last Frame on All Files"), "hotkeyEligibleJumpToLastFrame", E,
     kControl | 0x5D, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Export PNG/JPG/TIFF/BMP"), "hotkeyActiveExportNonradioImage", A, 0x01000037,
     true, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Refresh Camera Controller"), AppSettingsModel::kRefreshCameraControllerKey,
     A, 0x01000038, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Open Record Settings"), "hotkeyActiveOpenRecordSettings", A,
     kControl | kAlt | 0x52, true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Auto Focus"), "hotkeyActiveAutoFocus", A, kControl | kAlt | 0x41, true,
     false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Focus Near"), "hotkeyActiveFocusNear", A, kControl | kAlt | 0x4E, true,
     false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Focus Far"), "hotkeyActiveFocusFar", A, kControl | kAlt | 0x46, true,
     false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Update Offset"), "hotkeyActiveUpdateOffset", A, kControl | kAlt | 0x55,
     true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Start/Stop Playback"), "hotkeyActiveStartStop", A, 0x20, true, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Step Forward 1 Frame"), "hotkeyActiveForwardFrame", A,
     kControl | 0x01000014, true, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Step Back 1 Frame"), "hotkeyActiveBackwardFrame", A, kControl | 0x01000012,
     true, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Jump To First Frame"), "hotkeyActiveJumpToFirstFrame", A, 0x01000010, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Jump To Last Frame"), "hotkeyActiveJumpToLastFrame", A, 0x01000011, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Toggle Pause on Live Video"), "hotkeyActiveTogglePause", A, 0x01000008,
     true, false},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Delete Selected ROI"), "", A, 0x01000007, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Select Next ROI"), "", A, 0x01000001, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Move ROI Up"), "", A, 0x01000013, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Move ROI Down"), "", A, 0x01000015, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Move ROI Left"), "", A, 0x01000012, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Move ROI Right"), "", A, 0x01000014, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Open File"), "hotkeyAppwideOpenFile", W, kControl | 0x4F, true, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Cancel Adding or Moving A Module"), "", W, 0x01000000, false, true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #0"), "hotkeyActiveShowPreset0", A, kControl | 0x30, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #1"), "hotkeyActiveShowPreset1", A, kControl | 0x31, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #2"), "hotkeyActiveShowPreset2", A, kControl | 0x32, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #3"), "hotkeyActiveShowPreset3", A, kControl | 0x33, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #4"), "hotkeyActiveShowPreset4", A, kControl | 0x34, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #5"), "hotkeyActiveShowPreset5", A, kControl | 0x35, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #6"), "hotkeyActiveShowPreset6", A, kControl | 0x36, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Preset #7"), "hotkeyActiveShowPreset7", A, kControl | 0x37, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show Superframes"), "hotkeyActiveShowSuperframes", A, kControl | 0x38, true,
     true},
    {QT_TRANSLATE_NOOP("AppSettingsModel", "Show All Presets"), "hotkeyActiveShowAllPresets", A, kControl | 0x39, true,
     true},
};

// Shift, Control, Meta and Alt, and the keys that only modify on other
// keyboards (Super, Hyper, AltGr): pressed alone they give no key.
bool IsModifierKey(uint key)
{
  switch (key) {
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
  case Qt::Key_AltGr:
    return true;
  default:
    return key >= kFirstModifierKey && key <= kLastModifierKey;
  }
}

// Whether a key press can give the code: a key of Qt's key enumeration (a
// character up to U+10FFFF, or one of the special keys from 0x01000000 on,
// but no modifier key alone, which a press merges away) with the Shift,
// Control, Alt and Meta flags; 0 is no key.
bool IsKeyCombination(uint code)
{
  if ((code & ~(kKeyBits | kModifierBits)) != 0)
    return false;
  const uint key = code & kKeyBits;
  return (key <= kLastCharacterKey || key >= kFirstSpecialKey) && !IsModifierKey(key);
}

// A stored code as the table takes it: text that is no number is no key
// (0); a number that no key press gives is the row's default.
uint StoredKeycode(const QSettings& settings, const QString& storageKey, uint fallback)
{
  const QVariant stored = settings.value(storageKey);
  if (!stored.isValid())
    return fallback;
  const std::optional<qlonglong> code = StoredWholeNumber(stored);
  if (!code)
    return 0;
  return *code >= 0 && *code <= qlonglong(UINT_MAX) && IsKeyCombination(uint(*code)) ? uint(*code) : fallback;
}

} // namespace

void AppSettingsModel::buildHotkeyTable()
{
  m_hotkeyListModel.removeAll();
  const QSettings settings;
  for (const SHotkey& row : kHotkeys) {
    const QString storageKey = QLatin1String(row.storageKey);
    const uint keycode = row.editable ? StoredKeycode(settings, storageKey, row.keycode) : row.keycode;
    m_hotkeyListModel.append(
        new HotkeyModel(tr(row.actionName), storageKey, row.context, keycode, row.editable, row.availableToPlayer));
  }
}

HotkeyModel* AppSettingsModel::hotkey(int index) const
{
  return qobject_cast<HotkeyModel*>(m_hotkeyListModel.at(index));
}

uint AppSettingsModel::mergeModifiersIntoKey(uint modifiers, uint key)
{
  return (IsModifierKey(key) ? 0 : key) | (modifiers & kModifierBits);
}

void AppSettingsModel::setHotkeyEditorModifiers(uint value)
{
  if (value == m_hotkeyEditorModifiers)
    return;
  m_hotkeyEditorModifiers = value;
  Q_EMIT hotkeyEditorModifiersChanged();
}

void AppSettingsModel::setHotkeyEditorKeycode(uint value)
{
  // The key merged with the modifiers stored first, then compared: a
  // modifier added to (or taken from) the same key is a new combination.
  const uint merged = mergeModifiersIntoKey(m_hotkeyEditorModifiers, value);
  if (merged == m_hotkeyEditorKeycode)
    return;
  m_keyAndModifiersAreAcceptable = (merged & ~kModifierBits) != 0;
  m_hotkeyEditorKeycode = merged;
  Q_EMIT hotkeyEditorKeycodeChanged();
}

QString AppSettingsModel::hotkeyEditorKeycodeHumanReadable() const
{
  return HotkeyModel::keycodeText(m_hotkeyEditorKeycode);
}

QString AppSettingsModel::hotkeyEditorActionName() const
{
  const HotkeyModel* edited = hotkey(m_hotkeyEditorIndex);
  return edited ? edited->actionName() : QString();
}

uint AppSettingsModel::getCameraControllerRefreshHotkey() const
{
  uint keycode = 0;
  for (const QObject* item : m_hotkeyListModel.items()) {
    const auto* binding = static_cast<const HotkeyModel*>(item);
    if (binding->qSettingStorageKey() == QLatin1String(kRefreshCameraControllerKey))
      keycode = binding->keycode();
  }
  return keycode;
}

void AppSettingsModel::prepHotkeyEditor(int index)
{
  const HotkeyModel* edited = hotkey(index);
  if (!edited)
    return;
  m_hotkeyEditorIndex = index;
  Q_EMIT hotkeyEditorActionNameChanged();
  m_hotkeyEditorKeycode = edited->keycode();
  // Saving at once keeps the row's own combination, when it has a key.
  m_keyAndModifiersAreAcceptable = (m_hotkeyEditorKeycode & ~kModifierBits) != 0;
  Q_EMIT hotkeyEditorKeycodeChanged();
  m_keyAndModifiersAlreadyInUse = false;
  m_actionNameOfKeycodeAlreadyInUse.clear();
  Q_EMIT keyAndModifiersAlreadyInUseChanged();
}

void AppSettingsModel::checkIfPotentialKeycodeIsAlreadyInUse()
{
  const uint candidate = mergeModifiersIntoKey(m_hotkeyEditorModifiers, m_hotkeyEditorKeycode);
  m_keyAndModifiersAlreadyInUse = false;
  m_actionNameOfKeycodeAlreadyInUse.clear();
  // No key is no binding: it never conflicts.
  if (candidate != 0) {
    const QList<QObject*>& items = m_hotkeyListModel.items();
    for (int i = 0; i < items.size(); ++i) {
      const auto* binding = static_cast<const HotkeyModel*>(items.at(i));
      if (i != m_hotkeyEditorIndex && binding->keycode() == candidate) {
        m_keyAndModifiersAlreadyInUse = true;
        m_actionNameOfKeycodeAlreadyInUse = binding->actionName();
        break;
      }
    }
  }
  Q_EMIT keyAndModifiersAlreadyInUseChanged();
}

void AppSettingsModel::setHotkeyAndMarkAsModified()
{
  HotkeyModel* edited = hotkey(m_hotkeyEditorIndex);
  if (!edited || !edited->editable())
    return;
  edited->setKeycode(m_hotkeyEditorKeycode);
  edited->setHasBeenModified(true);
  m_hotkeyEditorIndex = -1;
  Q_EMIT hotkeyEditorActionNameChanged();
  m_hotkeyEditorKeycode = 0;
  Q_EMIT hotkeyEditorKeycodeChanged();
}

void AppSettingsModel::commitHotkeyChanges()
{
  QSettings settings;
  for (QObject* item : m_hotkeyListModel.items()) {
    auto* binding = static_cast<HotkeyModel*>(item);
    if (!binding->hasBeenModified() || binding->qSettingStorageKey().isEmpty())
      continue;
    settings.setValue(binding->qSettingStorageKey(), binding->keycode());
    binding->setHasBeenModified(false);
    if (binding->qSettingStorageKey() == QLatin1String(kRefreshCameraControllerKey))
      Q_EMIT refreshCameraControllerHotkeyChanged();
  }
}

void AppSettingsModel::revertHotkeyChanges()
{
  buildHotkeyTable();
}

void AppSettingsModel::resetAllHotkeysToFactoryDefaults()
{
  {
    QSettings settings;
    for (const SHotkey& row : kHotkeys) {
      if (row.editable)
        settings.remove(QLatin1String(row.storageKey));
    }
  }
  buildHotkeyTable();
}

QString AppSettingsModel::convertHotkeyContextToHumanReadable(uint contextInt) const
{
  return contextInt <= HotkeyModel::HOTKEY_CONTEXT_APP_WIDE ? HotkeyModel::contextToHumanReadable(int(contextInt))
                                                            : QString();
}

QByteArray AppSettingsModel::hotkeysCheatsheet(bool isPlayer) const
{
  // Every text from the program or the user is escaped: action names and
  // translations may hold '<' or '&'.
  const auto text = [](const QString& plain) { return plain.toHtmlEscaped(); };
  const QString title = text(tr("Zylo Orbanel - Hotkeys Cheatsheet"));
  QString html;
  html += QStringLiteral("<!DOCTYPE html><meta charset=\"UTF-8\"><html><title>") + title +
          QStringLiteral("</title><style>");
  html += QStringLiteral("table { width: 100%; border: 1px solid black; border-collapse: collapse; padding-top: 0px; }"
                         "th { height: 50px; border: 1px solid black; padding: 5px; } "
                         "td { border: 1px solid black; padding: 8px; } "
                         "td.subs { text-align: center; } "
                         "h3 { padding-top: 25px; padding-bottom: 0px; } ");
  html += QStringLiteral("</style><body><h1>") + title + QStringLiteral("</h1>");

  QList<HotkeyModel::HotkeyContext> contexts{HotkeyModel::HOTKEY_CONTEXT_APP_WIDE};
  if (!isPlayer)
    contexts += HotkeyModel::HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES;
  contexts += HotkeyModel::HOTKEY_CONTEXT_ACTIVE_FRAME;
  for (const HotkeyModel::HotkeyContext context : contexts) {
    html += QStringLiteral("<h3>") + text(convertHotkeyContextToHumanReadable(context)) +
            QStringLiteral("</h3><table><tr><th>") + text(tr("Action")) + QStringLiteral("</th><th>") +
            text(tr("Key")) + QStringLiteral("</th><th>") + text(tr("Editable")) + QStringLiteral("</th></tr>");
    for (const QObject* item : m_hotkeyListModel.items()) {
      const auto* binding = static_cast<const HotkeyModel*>(item);
      if (binding->context() != context || (isPlayer && !binding->availableToPlayer()))
        continue;
      html += QStringLiteral("<tr><td>") + text(binding->actionName()) + QStringLiteral("</td><td class=\"subs\">") +
              text(binding->keycodeHumanReadable()) + QStringLiteral("</td><td class=\"subs\">") +
              text(binding->editable() ? tr("Yes", "Hotkey Editable") : tr("No", "Hotkey Editable")) +
              QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
  }
  html += QStringLiteral("</body></html>");
  return html.toUtf8();
}

bool AppSettingsModel::generateHotkeysCheatsheet(const QString& fileWithPath, bool isPlayer)
{
  QString path = qor::ui::LocalPathOfUrlOrPath(fileWithPath);
  // A relative path would land wherever the process happens to run.
  if (!QDir::isAbsolutePath(path)) {
    qWarning("The hotkey cheat sheet needs an absolute path; nothing was written.");
    return false;
  }
  if (!path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
    path += QLatin1String(".html");
  const QByteArray bytes = hotkeysCheatsheet(isPlayer);
  return qor::ReplaceFileAtomically(toWideString(path), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
