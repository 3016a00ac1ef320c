/*
 * Checks the hotkey part of the application settings against a fixed table of the built-in
 * bindings. A binding's code comes from its default or from the stored settings when a model is
 * constructed, so tests of loading store a value first and build a model afterwards. An edit goes
 * through the model's editor state: prepare a row, set the modifiers, set the key, check for a
 * conflict, accept. Accepting changes only the binding in memory; a commit writes the modified
 * ones to the settings, and a revert rebuilds the list from what is stored. The last group of
 * tests writes the same bindings out as an HTML sheet and compares or searches the result.
 */
#include "app/settings/AppSettingsModel.h"
#include "app/settings/HotkeyModel.h"
#include "app/tests/TestSandbox.h"
#include "app/tests/settings/SettingsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Qt's modifier flags as plain numbers. They lie above the key codes used here, so one uint holds
// a whole combination: Ctrl+F is 0x04000000 | 0x46 = 0x04000046, which is 67108934 in the decimal
// form the settings use.
constexpr uint kShift = 0x02000000;
constexpr uint kControl = 0x04000000;
constexpr uint kAlt = 0x08000000;

using Context = HotkeyModel::HotkeyContext;
constexpr Context A = HotkeyModel::HOTKEY_CONTEXT_ACTIVE_FRAME;
constexpr Context E = HotkeyModel::HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES;
constexpr Context W = HotkeyModel::HOTKEY_CONTEXT_APP_WIDE;

// One expected binding. The table's position is part of the expectation, because row i is compared
// with the model's hotkey(i).
struct SRow
{
  const char* name;
  // The settings key the code is stored under. It is empty for exactly those rows that are not
  // editable, as they have nothing to store.
  const char* key;
  Context context;
  uint keycode;
  bool editable;
  // Whether the binding is offered in the player edition. It is false for every synchronized row,
  // which is why the player's cheatsheet has no such section.
  bool player;
};

// The built-in bindings with their defaults, in list order.
const SRow kRows[] = {
    {"Start Recording", "hotkeyActiveStartRecord", A, Qt::Key_F5, true, false},
    {"Stop Recording", "hotkeyActiveStopRecord", A, kControl | Qt::Key_F5, true, false},
    {"Start Recording on All Cameras", "hotkeyEligibleStartRecord", E, kShift | Qt::Key_F5, true, false},
    {"Stop Recording on All Cameras", "hotkeyEligibleStopRecord", E, kControl | kShift | Qt::Key_F5, true, false},
    {"Start Recording on NORX", "hotkeyActiveStartRecordNorx", A, Qt::Key_F6, true, false},
    {"Start Recording on all NORXs", "hotkeyEligibleStartRecordNorx", E, kShift | Qt::Key_F6, true, false},
    {"Stop Recording on NORX", "hotkeyActiveStopRecordNorx", A, kControl | Qt::Key_F6, true, false},
    {"Stop Recording on all NORXs", "hotkeyEligibleStopRecordNorx", E, kControl | kShift | Qt::Key_F6, true, false},
    {"Start On-Camera Recording", "hotkeyActiveStartRecordSsd", A, kAlt | Qt::Key_J, true, false},
    {"Start On-Camera Recording on all Cameras", "hotkeyEligibleStartRecordSsd", E, kControl | Qt::Key_J, true, false},
    {"Stop On-Camera Recording", "hotkeyActiveStopRecordSsd", A, kControl | kAlt | Qt::Key_J, true, false},
    {"Stop On-Camera Recording on all Cameras", "hotkeyEligibleStopRecordSsd", E, kControl | kShift | Qt::Key_J, true,
     false},
    {"Take Snapshot", "hotkeyActiveTakeSnapshot", A, Qt::Key_F7, true, false},
    {"Take Snapshot on All Cameras", "hotkeyEligibleTakeSnapshot", E, kShift | Qt::Key_F7, true, false},
    {"Begin Playback from Starting Frames on All Files", "hotkeyEligiblePlayFromFirstBoundFrame", E,
     kShift | Qt::Key_F9, true, false},
    {"Resume Playback from Current Frames on All Files", "hotkeyEligiblePlayFromCurrentFrame", E, kShift | Qt::Key_F11,
     true, false},
    {"Stop Playback on All Files", "hotkeyEligibleStopPlayback", E, kControl | kShift | Qt::Key_F9, true, false},
    {"Jump to First Frame on All Files", "hotkeyEligibleJumpToFirstFrame", E, kControl | Qt::Key_BracketLeft, true,
     false},
    {"Jump to Last Frame on All Files", "hotkeyEligibleJumpToLastFrame", E, kControl | Qt::Key_BracketRight, true,
     false},
    {"Export PNG/JPG/TIFF/BMP", "hotkeyActiveExportNonradioImage", A, Qt::Key_F8, true, true},
    {"Refresh Camera Controller", "hotkeyActiveRefreshCamCtrl", A, Qt::Key_F9, true, false},
    {"Open Record Settings", "hotkeyActiveOpenRecordSettings", A, kControl | kAlt | Qt::Key_R, true, false},
    {"Auto Focus", "hotkeyActiveAutoFocus", A, kControl | kAlt | Qt::Key_A, true, false},
    {"Focus Near", "hotkeyActiveFocusNear", A, kControl | kAlt | Qt::Key_N, true, false},
    {"Focus Far", "hotkeyActiveFocusFar", A, kControl | kAlt | Qt::Key_F, true, false},
    {"Update Offset", "hotkeyActiveUpdateOffset", A, kControl | kAlt | Qt::Key_U, true, false},
    {"Start/Stop Playback", "hotkeyActiveStartStop", A, Qt::Key_Space, true, true},
    {"Step Forward 1 Frame", "hotkeyActiveForwardFrame", A, kControl | Qt::Key_Right, true, true},
    {"Step Back 1 Frame", "hotkeyActiveBackwardFrame", A, kControl | Qt::Key_Left, true, true},
    {"Jump To First Frame", "hotkeyActiveJumpToFirstFrame", A, Qt::Key_Home, true, true},
    {"Jump To Last Frame", "hotkeyActiveJumpToLastFrame", A, Qt::Key_End, true, true},
    {"Toggle Pause on Live Video", "hotkeyActiveTogglePause", A, Qt::Key_Pause, true, false},
    {"Delete Selected ROI", "", A, Qt::Key_Delete, false, true},
    {"Select Next ROI", "", A, Qt::Key_Tab, false, true},
    {"Move ROI Up", "", A, Qt::Key_Up, false, true},
    {"Move ROI Down", "", A, Qt::Key_Down, false, true},
    {"Move ROI Left", "", A, Qt::Key_Left, false, true},
    {"Move ROI Right", "", A, Qt::Key_Right, false, true},
    {"Open File", "hotkeyAppwideOpenFile", W, kControl | Qt::Key_O, true, true},
    {"Cancel Adding or Moving A Module", "", W, Qt::Key_Escape, false, true},
    {"Show Preset #0", "hotkeyActiveShowPreset0", A, kControl | Qt::Key_0, true, true},
    {"Show Preset #1", "hotkeyActiveShowPreset1", A, kControl | Qt::Key_1, true, true},
    {"Show Preset #2", "hotkeyActiveShowPreset2", A, kControl | Qt::Key_2, true, true},
    {"Show Preset #3", "hotkeyActiveShowPreset3", A, kControl | Qt::Key_3, true, true},
    {"Show Preset #4", "hotkeyActiveShowPreset4", A, kControl | Qt::Key_4, true, true},
    {"Show Preset #5", "hotkeyActiveShowPreset5", A, kControl | Qt::Key_5, true, true},
    {"Show Preset #6", "hotkeyActiveShowPreset6", A, kControl | Qt::Key_6, true, true},
    {"Show Preset #7", "hotkeyActiveShowPreset7", A, kControl | Qt::Key_7, true, true},
    {"Show Superframes", "hotkeyActiveShowSuperframes", A, kControl | Qt::Key_8, true, true},
    {"Show All Presets", "hotkeyActiveShowAllPresets", A, kControl | Qt::Key_9, true, true},
};

// These are positions in kRows, counted from 0, and so are the literals 32 (Delete Selected ROI)
// and 39 (Cancel Adding or Moving A Module) used further down. Inserting or moving a row above one
// of them means changing these numbers as well, and a new row also changes the expected list size
// of 50.
constexpr int kAutoFocus = 22;
constexpr int kRefreshCameraController = 20;
constexpr int kStartStop = 26;

// The expected text of a code, made by Qt directly instead of by the model. PortableText gives the
// same "Ctrl+Shift+F5" form whatever the language or platform, so the results can be compared with
// literals.
QString Text(uint keycode)
{
  return QKeySequence(static_cast<int>(keycode)).toString(QKeySequence::PortableText);
}

class HotkeyTest : public SettingsTest
{
protected:
  // A key press in the editor: the modifiers first, then the key.
  void Press(uint modifiers, uint key)
  {
    // The key setter merges the key with the modifiers already stored, so setting them afterwards
    // would combine the key with those of the previous press. The conflict check comes last
    // because it looks at the merged code.
    m_model.setHotkeyEditorModifiers(modifiers);
    m_model.setHotkeyEditorKeycode(key);
    m_model.checkIfPotentialKeycodeIsAlreadyInUse();
  }
  // The whole edit of a row, accepted.
  void Edit(int row, uint modifiers, uint key)
  {
    // Preparing selects the row that accepting will change and that the conflict check leaves out.
    // Accepting ends the selection, so each edit has to prepare its row again.
    m_model.prepHotkeyEditor(row);
    Press(modifiers, key);
    m_model.setHotkeyAndMarkAsModified();
  }
  // The binding belongs to the model's list. A revert replaces the list's objects, so a pointer
  // from here must not be kept across one; call Row again instead.
  HotkeyModel* Row(int index) const { return m_model.hotkey(index); }

  // Constructed with the fixture, before the test body runs. A value the body puts in the settings
  // is therefore not seen here, and the tests of loading build a model of their own.
  AppSettingsModel m_model;
};

// Compares all fifty rows with the table, with one row overridden from the settings: Auto Focus is
// stored as Ctrl+F instead of its default Ctrl+Alt+A. Only its code may differ; name, context and
// the other fields still come from the built-in row.
TEST_F(HotkeyTest, TheFiftyBindingsHaveTheirDefaultsAndAStoredCodeOverridesOne)
{
  QSettings().setValue(QStringLiteral("hotkeyActiveAutoFocus"), kControl | Qt::Key_F);
  AppSettingsModel model;
  ASSERT_EQ(model.hotkeyListModel()->size(), 50);
  for (int i = 0; i < 50; ++i) {
    const SRow& row = kRows[i];
    const HotkeyModel* binding = model.hotkey(i);
    SCOPED_TRACE(row.name);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->actionName(), QLatin1String(row.name));
    EXPECT_EQ(binding->qSettingStorageKey(), QLatin1String(row.key));
    EXPECT_EQ(binding->context(), row.context);
    EXPECT_EQ(binding->keycode(), i == kAutoFocus ? kControl | Qt::Key_F : row.keycode);
    EXPECT_EQ(binding->editable(), row.editable);
    EXPECT_EQ(binding->availableToPlayer(), row.player);
    // Holds for the overridden row too: loading a stored code is not an edit. Otherwise the next
    // commit would write back values the user never touched.
    EXPECT_FALSE(binding->hasBeenModified());
    // Zero even for a binding such as Ctrl+F5, since a loaded binding carries its modifiers inside
    // the keycode.
    EXPECT_EQ(binding->modifiersBitmask(), 0u);
    EXPECT_EQ(binding->keycodeHumanReadable(), Text(binding->keycode()));
  }
  EXPECT_EQ(model.refreshCameraControllerHotkey(), int(Qt::Key_F9));
  EXPECT_EQ(model.getCameraControllerRefreshHotkey(), uint(Qt::Key_F9));
}

// A hand-edited code: text that is no number is no key; a number that no
// key press gives (a flag above Meta, a modifier key alone, a key between
// the characters and the special keys) is the row's default.
TEST_F(HotkeyTest, AStoredCodeIsTakenOnlyWhenAKeyPressCanGiveIt)
{
  const uint fallback = kRows[kStartStop].keycode;
  // Two kinds of rejection are told apart here. Text that cannot be read as a number gives 0, no
  // key at all, and this includes twenty nines, too large even for 64 bits. A number that was read
  // but is out of range, such as -1 or 4294967295, gives the default. The accepted ranges are
  // tested at their edges: 1114111 (0x10FFFF) is the last character code and 1114112 is refused;
  // 16777215 is refused and 16777216 (0x01000000) is the first special key; 33554431 is the last
  // value below the Shift flag.
  const struct
  {
    const char* stored;
    uint read;
  } cases[] = {
      {"67108934", kControl | Qt::Key_F},
      {"0", 0u},
      {"33554432", kShift},
      {"1114111", 0x10FFFFu},
      {"16777216", uint(Qt::Key_Escape)},
      {"33554431", uint(Qt::Key_unknown)},
      {"abc", 0u},
      {"", 0u},
      {"-1", fallback},
      {"4294967295", fallback},
      {"4294967328", fallback}, // Space, 2^32 higher
      {"99999999999999999999", 0u},
      {"536870991", fallback},  // the keypad flag with O
      {"2147483680", fallback}, // the top bit with Space
      {"16777248", fallback},   // Shift's own key
      {"50331683", fallback},   // Alt's own key with the Shift flag
      {"16781571", fallback},   // AltGr
      {"1114112", fallback},
      {"16777215", fallback},
  };
  for (const auto& c : cases) {
    QSettings().setValue(QLatin1String(kRows[kStartStop].key), QString::fromLatin1(c.stored));
    // A new model for each case, because the stored code is read at construction.
    const AppSettingsModel model;
    EXPECT_EQ(model.hotkey(kStartStop)->keycode(), c.read) << c.stored;
  }
  // A key without a value ("@Invalid()") is a missing one.
  QSettings().setValue(QLatin1String(kRows[kStartStop].key), QVariant());
  EXPECT_EQ(AppSettingsModel().hotkey(kStartStop)->keycode(), fallback);
}

// The readable text is derived from the code, so it has to change with it. Setting a code equal to
// the current one emits nothing, which the second setKeycode call shows by leaving the count at 1.
TEST_F(HotkeyTest, ABindingsTextFollowsItsCode)
{
  HotkeyModel* binding = Row(0);
  QSignalSpy changed(binding, &HotkeyModel::keycodeChanged);
  binding->setKeycode(kControl | kShift | Qt::Key_F5);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(binding->keycodeHumanReadable(), Text(kControl | kShift | Qt::Key_F5));
  EXPECT_EQ(binding->keycodeHumanReadable(), QStringLiteral("Ctrl+Shift+F5"));
  binding->setKeycode(kControl | kShift | Qt::Key_F5);
  EXPECT_EQ(changed.count(), 1);
  // Converts the code passed in, not the binding's own: the binding still holds Ctrl+Shift+F5 at
  // this point.
  EXPECT_EQ(binding->convertKeycodeToHumanReadable(kAlt | Qt::Key_J), QStringLiteral("Alt+J"));
  EXPECT_EQ(HotkeyModel::contextToHumanReadable(2), QStringLiteral("General Hotkeys"));
  EXPECT_EQ(m_model.convertHotkeyContextToHumanReadable(0),
            QStringLiteral("Active Frame Hotkeys for only the selected Imagery View Module"));
  EXPECT_EQ(m_model.convertHotkeyContextToHumanReadable(1),
            QStringLiteral("Synchronized Hotkeys for all Imagery View Modules"));
  // The contexts are numbered 0 to 2, so 3 is the first number without a name and gives an empty
  // string instead of a failure.
  EXPECT_EQ(m_model.convertHotkeyContextToHumanReadable(3), QString());
}

// A modifier key arrives both as a flag and as a key code of its own. Merging keeps only the flag:
// Shift with Key_Shift gives 0x02000000, not 0x03000020. For keypad Ctrl+0 the input flags are
// 0x64000000; only 0x04000000 survives, and with the key 0x30 the result is 0x04000030, the same
// as Ctrl+0 on the main keys.
TEST_F(HotkeyTest, ModifiersMergeIntoTheKeyAndAModifierAloneIsNoKey)
{
  struct SCase
  {
    uint modifiers;
    uint key;
    uint merged;
  };
  const SCase cases[] = {
      {kShift, Qt::Key_Shift, kShift},
      {kControl, Qt::Key_Control, kControl},
      {kAlt | kControl, Qt::Key_Alt, kAlt | kControl},
      {0x10000000, Qt::Key_Meta, 0x10000000},
      {kControl, Qt::Key_F, kControl | Qt::Key_F},
      // Keypad and group-switch bits are dropped: keypad Ctrl+0 is Ctrl+0.
      {kControl | 0x20000000 | 0x40000000, Qt::Key_0, kControl | Qt::Key_0},
      {0, Qt::Key_Space, Qt::Key_Space},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(m_model.integrateModifiersIntoKey(c.modifiers, c.key), c.merged) << std::hex << c.key;
}

// Follows the editor through the presses a user makes for Ctrl+F. A modifier pressed alone is
// shown while it is held, as 0x02000000 for Shift, but may not be saved; the combination becomes
// acceptable once a real key joins it.
TEST_F(HotkeyTest, TheEditorTakesModifiersThenKeyAndRefusesAModifierAlone)
{
  QSignalSpy keycode(&m_model, &AppSettingsModel::hotkeyEditorKeycodeChanged);
  m_model.prepHotkeyEditor(kAutoFocus);
  EXPECT_EQ(m_model.hotkeyEditorActionName(), QStringLiteral("Auto Focus"));
  EXPECT_EQ(m_model.hotkeyEditorKeycode(), kControl | kAlt | Qt::Key_A);

  m_model.setHotkeyEditorModifiers(kShift);
  m_model.setHotkeyEditorKeycode(Qt::Key_Shift);
  EXPECT_EQ(m_model.hotkeyEditorKeycode(), kShift);
  EXPECT_FALSE(m_model.keyAndModifiersAreAcceptable());

  m_model.setHotkeyEditorModifiers(kControl);
  m_model.setHotkeyEditorKeycode(Qt::Key_F);
  EXPECT_EQ(m_model.hotkeyEditorKeycode(), kControl | Qt::Key_F);
  EXPECT_TRUE(m_model.keyAndModifiersAreAcceptable());
  EXPECT_EQ(m_model.hotkeyEditorKeycodeHumanReadable(), QStringLiteral("Ctrl+F"));
  // Taken as a baseline, since the presses above have already emitted the signal. Only the
  // difference made by the repeated key matters.
  const int before = keycode.count();
  // The same combination again (an auto-repeat): nothing changes.
  m_model.setHotkeyEditorKeycode(Qt::Key_F);
  EXPECT_EQ(keycode.count(), before);
  EXPECT_EQ(m_model.hotkeyEditorKeycode(), kControl | Qt::Key_F);
}

// The key is merged with the stored modifiers before it is compared: a
// modifier pressed with the row's own key, or taken away from it, gives the
// new combination, not the row's old one.
TEST_F(HotkeyTest, AModifierAddedToOrTakenFromTheRowsOwnKeyIsANewCombination)
{
  struct SCase
  {
    const char* what;
    int row;
    uint modifiers;
    uint key;
    uint code;
    // Whether the editor's code ends up different from the one the row was prepared with. Super
    // alone counts as a change because its merged code 0 replaces Ctrl+Alt+A.
    bool changed;
    bool acceptable;
  };
  const SCase cases[] = {
      {"Shift added to Ctrl+Alt+A", kAutoFocus, kShift | kControl | kAlt, Qt::Key_A, kShift | kControl | kAlt | Qt::Key_A,
       true, true},
      {"Alt taken from Ctrl+Alt+A", kAutoFocus, kControl, Qt::Key_A, kControl | Qt::Key_A, true, true},
      {"the row's own combination", kAutoFocus, kControl | kAlt, Qt::Key_A, kControl | kAlt | Qt::Key_A, false, true},
      {"Super alone", kAutoFocus, 0, Qt::Key_Super_L, 0, true, false},
      {"Hyper alone", kAutoFocus, 0, Qt::Key_Hyper_R, 0, true, false},
      {"AltGr alone", kAutoFocus, 0, Qt::Key_AltGr, 0, true, false},
  };
  for (const SCase& c : cases) {
    m_model.prepHotkeyEditor(c.row);
    // A row with a key can be saved unchanged at once.
    EXPECT_TRUE(m_model.keyAndModifiersAreAcceptable()) << c.what;
    // Created after the row is prepared, so that loading the row's own code is not counted, but
    // before the modifiers are set. A count of 1 thus also shows that setting the modifiers does
    // not announce a keycode of its own.
    QSignalSpy keycode(&m_model, &AppSettingsModel::hotkeyEditorKeycodeChanged);
    m_model.setHotkeyEditorModifiers(c.modifiers);
    m_model.setHotkeyEditorKeycode(c.key);
    EXPECT_EQ(m_model.hotkeyEditorKeycode(), c.code) << c.what;
    EXPECT_EQ(keycode.count(), c.changed ? 1 : 0) << c.what;
    EXPECT_EQ(m_model.keyAndModifiersAreAcceptable(), c.acceptable) << c.what;
  }
  // The run-time matching merges the same way: Super is no key.
  EXPECT_EQ(m_model.integrateModifiersIntoKey(kControl, Qt::Key_Super_R), kControl);
}

// The check goes through every binding except the row being edited, whatever its context and
// whether or not it can be edited: Delete belongs to a fixed row and still conflicts. The name
// reported is that of the binding found, and it is empty when there is none.
TEST_F(HotkeyTest, TheEditorReportsTheFirstOtherBindingOfTheSameCode)
{
  struct SCase
  {
    int row;
    uint modifiers;
    uint key;
    bool inUse;
    const char* conflict;
  };
  const SCase cases[] = {
      {kAutoFocus, kControl, Qt::Key_O, true, "Open File"},
      {kAutoFocus, 0, Qt::Key_Delete, true, "Delete Selected ROI"},
      {kAutoFocus, kControl | kAlt, Qt::Key_A, false, ""}, // its own code
      {kAutoFocus, kControl | kAlt, Qt::Key_Q, false, ""},
      // Across contexts: Ctrl+Right of an active-frame binding.
      {39, kControl, Qt::Key_Right, true, "Step Forward 1 Frame"},
      // A modifier alone conflicts with nothing.
      {kAutoFocus, kShift, Qt::Key_Shift, false, ""},
      {kAutoFocus, 0, Qt::Key_Control, false, ""},
  };
  for (const SCase& c : cases) {
    m_model.prepHotkeyEditor(c.row);
    QSignalSpy inUse(&m_model, &AppSettingsModel::keyAndModifiersAlreadyInUseChanged);
    Press(c.modifiers, c.key);
    // One signal per check, also when the answer is no. Two cases in a row without a conflict,
    // such as Ctrl+Alt+A and then Ctrl+Alt+Q, each expect it.
    EXPECT_EQ(inUse.count(), 1);
    EXPECT_EQ(m_model.keyAndModifiersAlreadyInUse(), c.inUse) << c.conflict;
    EXPECT_EQ(m_model.actionNameOfKeycodeAlreadyInUse(), QLatin1String(c.conflict));
  }
}

TEST_F(HotkeyTest, AfterAnEditNoRowIsEditedAndTheNextCheckSeesEveryBinding)
{
  QSignalSpy name(&m_model, &AppSettingsModel::hotkeyEditorActionNameChanged);
  Edit(kAutoFocus, kControl, Qt::Key_G);
  EXPECT_EQ(Row(kAutoFocus)->keycode(), kControl | Qt::Key_G);
  EXPECT_TRUE(Row(kAutoFocus)->hasBeenModified());
  EXPECT_EQ(m_model.hotkeyEditorIndex(), -1);
  EXPECT_EQ(m_model.hotkeyEditorActionName(), QString());
  EXPECT_EQ(m_model.hotkeyEditorKeycode(), 0u);
  // Once when the row is prepared and its name appears, once when accepting clears it.
  EXPECT_EQ(name.count(), 2);
  // Without a new prep, row 0's own code counts as a conflict.
  Press(0, Qt::Key_F5);
  EXPECT_TRUE(m_model.keyAndModifiersAlreadyInUse());
  EXPECT_EQ(m_model.actionNameOfKeycodeAlreadyInUse(), QStringLiteral("Start Recording"));

  // Rows the editor may not change, or that do not exist, are left alone.
  m_model.prepHotkeyEditor(32);
  // Insert is used by no binding, so a conflict cannot be what stops the change; the row stays at
  // Delete because it is not editable.
  Press(0, Qt::Key_Insert);
  m_model.setHotkeyAndMarkAsModified();
  EXPECT_EQ(Row(32)->keycode(), uint(Qt::Key_Delete));
  m_model.prepHotkeyEditor(50);
  // 50 is one past the last row, so the call is ignored and the earlier selection stays. It is
  // still 32 because the refused edit did not clear it, unlike an accepted one.
  EXPECT_EQ(m_model.hotkeyEditorIndex(), 32);
}

// Takes edits through all three ways out of the dialog. Auto Focus goes from Ctrl+Alt+A to Ctrl+G
// and is stored as 67108935, survives a revert because it was committed, and returns to its
// default only after the reset.
TEST_F(HotkeyTest, CommitStoresOnlyModifiedBindingsAndRevertAndResetRebuild)
{
  QSignalSpy refresh(&m_model, &AppSettingsModel::refreshCameraControllerHotkeyChanged);
  Edit(kAutoFocus, kControl, Qt::Key_G);
  m_model.commitHotkeyChanges();
  EXPECT_EQ(refresh.count(), 0);
  EXPECT_EQ(StoredText(QStringLiteral("hotkeyActiveAutoFocus")), QString::number(kControl | Qt::Key_G));
  EXPECT_FALSE(Row(kAutoFocus)->hasBeenModified());
  // Start/Stop was not edited, so the commit leaves no entry for it and it keeps following its
  // built-in default.
  EXPECT_TRUE(StoredText(QStringLiteral("hotkeyActiveStartStop")).isNull());

  Edit(kRefreshCameraController, 0, Qt::Key_F12);
  // The getter gives the edited code before anything is committed. Auto Focus above was committed
  // without this signal, so only a change of the refresh key itself is announced.
  EXPECT_EQ(m_model.refreshCameraControllerHotkey(), int(Qt::Key_F12));
  m_model.commitHotkeyChanges();
  EXPECT_EQ(refresh.count(), 1);
  m_model.commitHotkeyChanges(); // nothing modified any more
  EXPECT_EQ(refresh.count(), 1);

  // Revert: unsaved edits go, stored ones come back, in new objects.
  Edit(kStartStop, 0, Qt::Key_P);
  const QPointer<HotkeyModel> old = Row(kStartStop);
  m_model.revertHotkeyChanges();
  // No event loop runs in the test, so deferred deletions have to be carried out by hand before
  // the old object can be expected to be gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  ASSERT_EQ(m_model.hotkeyListModel()->size(), 50);
  EXPECT_EQ(Row(kStartStop)->keycode(), uint(Qt::Key_Space));
  EXPECT_EQ(Row(kAutoFocus)->keycode(), kControl | Qt::Key_G);

  // Reset removes what is stored at once, even if the dialog is cancelled.
  m_model.resetAllHotkeysToFactoryDefaults();
  m_model.revertHotkeyChanges();
  EXPECT_TRUE(StoredText(QStringLiteral("hotkeyActiveAutoFocus")).isNull());
  EXPECT_EQ(Row(kAutoFocus)->keycode(), kControl | kAlt | Qt::Key_A);
  EXPECT_EQ(Row(kRefreshCameraController)->keycode(), uint(Qt::Key_F9));
  // The refresh key went back from F12 to F9, yet the count is still 1: neither the reset nor the
  // revert emits this signal.
  EXPECT_EQ(refresh.count(), 1);
}

// Adds an output folder and file reading to the hotkey fixture, so these tests can edit bindings
// with the same helpers before writing a sheet.
class CheatsheetTest : public HotkeyTest
{
protected:
  // Read without text translation, so the comparison is byte for byte, line endings included. A
  // file that cannot be opened reads as empty and shows up as a mismatch with a sheet that has
  // content. A change to a binding's name, default or order needs the golden files updated too.
  static QByteArray Golden(const char* name)
  {
    QFile file(QStringLiteral(QOR_APP_TESTS_SOURCE_DIR "/settings/golden/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static QByteArray Written(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TestSandbox m_folder;
};

TEST_F(CheatsheetTest, BothEditionsWriteTheirGoldenSheets)
{
  const QString player = m_folder.path(QStringLiteral("player.html"));
  const QString full = m_folder.path(QStringLiteral("full.html"));
  // The target may be given as a file URL, as here, or as a plain absolute path, as in the next
  // call. The second argument chooses the player's edition.
  ASSERT_TRUE(m_model.generateHotkeysCheatsheet(QUrl::fromLocalFile(player).toString(), true));
  ASSERT_TRUE(m_model.generateHotkeysCheatsheet(full, false));
  EXPECT_EQ(Written(player), Golden("cheatsheet_player.html"));
  EXPECT_EQ(Written(full), Golden("cheatsheet_full.html"));
  // The player's sheet has the general and the active-frame sections only,
  // without camera rows.
  const QByteArray sheet = Written(player);
  EXPECT_TRUE(sheet.contains("<h3>General Hotkeys</h3>"));
  EXPECT_FALSE(sheet.contains("Synchronized Hotkeys"));
  EXPECT_FALSE(sheet.contains("Start Recording"));
  EXPECT_TRUE(sheet.contains("<td>Show All Presets</td>"));
}

// Shift with the less-than key gives a text containing a character that HTML reserves, so it must
// appear as an entity and not as it is. The extension is added to "sheet" but not to "UPPER.HTML",
// since the test for an existing one ignores case.
TEST_F(CheatsheetTest, TheSheetShowsEditsEscapedAndGetsItsExtension)
{
  Edit(kStartStop, kShift, Qt::Key_Less);
  ASSERT_TRUE(m_model.generateHotkeysCheatsheet(m_folder.path(QStringLiteral("sheet")), true));
  const QByteArray sheet = Written(m_folder.path(QStringLiteral("sheet.html")));
  EXPECT_TRUE(sheet.contains("<td class=\"subs\">" + Text(kShift | Qt::Key_Less).toHtmlEscaped().toUtf8() + "</td>"))
      << sheet.toStdString();
  EXPECT_FALSE(sheet.contains("Shift+<"));
  ASSERT_TRUE(m_model.generateHotkeysCheatsheet(m_folder.path(QStringLiteral("UPPER.HTML")), true));
  EXPECT_TRUE(QFile::exists(m_folder.path(QStringLiteral("UPPER.HTML"))));
  EXPECT_FALSE(QFile::exists(m_folder.path(QStringLiteral("UPPER.HTML.html"))));
}

TEST_F(CheatsheetTest, AFailedOrRefusedSheetIsReported)
{
  // An ordinary file, used below as if it were a directory, so that a sheet inside it cannot be
  // created. The directory named folder.html is the reverse: a valid sheet name that cannot be
  // opened as a file.
  QFile plain(m_folder.path(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ASSERT_TRUE(QDir().mkpath(m_folder.path(QStringLiteral("folder.html"))));
  for (const QString& path :
       {QStringLiteral("relative/sheet.html"), QStringLiteral("sheet"), m_folder.path(QStringLiteral("missing/sheet")),
        m_folder.path(QStringLiteral("plain/sheet.html")), m_folder.path(QStringLiteral("folder.html"))})
    EXPECT_FALSE(m_model.generateHotkeysCheatsheet(path, true)) << path.toStdString();
  // The relative paths must be refused outright. Had "sheet" been accepted, it would have received
  // its extension and landed in the working directory.
  EXPECT_FALSE(QFile::exists(QStringLiteral("sheet.html")));
}

} // namespace
