#include "../containers/ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/settings/HotkeyMediatorModel.h"
#include "app/settings/HotkeyModel.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <string>

namespace {

using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

constexpr uint kModifierBits = 0x1E000000;

// A window whose first tab shows one image view of a recording (frames
// 0..9) in its active first frame, and a second open recording no module
// shows. Both are containers the project's writers made, opened by their
// documents' own workers: a key's requests run there, and the frame numbers
// and speeds the tests read are what the workers report. The playback timer
// is slowed to its lowest rate, so that no tick moves a frame meanwhile.
class HotkeyMediatorTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    BackendFixture::SetUp();
    m_window = m_backend->windows()->at(0);
    m_window->setIsActive(true);
    m_tab = m_window->addTab();
    m_frame = m_tab->frames()->at(0);
    m_frame->setIsActive(true);
    m_shown = Open(QStringLiteral("shown"));
    m_other = Open(QStringLiteral("other"));
    ASSERT_TRUE(m_shown);
    ASSERT_TRUE(m_other);
    m_imageView = new ImageryViewModuleModel(m_shown, QStringLiteral("shown.obx"), m_backend.get());
    m_frame->addModule(m_imageView, true);
    m_mediator = m_backend->hotkeyMediatorModel();
  }

  // A document of a new ten-frame container, once its worker reports it open.
  DocumentModel* Open(const QString& name)
  {
    const QString path = m_folder.Single(name, qor::test::Frames(10));
    if (path.isEmpty())
      return nullptr;
    DocumentModel* document = m_backend->corvixModel()->createDocument(QUrl::fromLocalFile(path).toString());
    FilePlayerModel* player = document->filePlayer();
    player->setTargetDisplayRate(FilePlayerModel::kMinDisplayRate);
    if (!QTest::qWaitFor([player] { return player->opened(); }, 20000))
      return nullptr;
    // A recording of several frames starts playing once open; the tests
    // start paused at the first frame.
    player->setPlaySpeed(0);
    return Settle(document) && player->boundEnd() == 9 && player->frameNumber() == 0 ? document : nullptr;
  }

  // Waits until the document's worker has run every request posted so far
  // and its reports have arrived.
  static bool Settle(DocumentModel* document)
  {
    static qulonglong s_token = 7000;
    const qulonglong token = ++s_token;
    qulonglong seen = 0;
    const QMetaObject::Connection connection =
        QObject::connect(document, &DocumentModel::syncTokenOut, [&seen](qulonglong value) { seen = value; });
    document->syncTokenIn(token);
    const bool arrived = QTest::qWaitFor([&seen, token] { return seen == token; }, 20000);
    QObject::disconnect(connection);
    return arrived;
  }
  // Each document still open has settled.
  bool SettleBoth()
  {
    bool settled = true;
    for (DocumentModel* document : {m_shown.data(), m_other.data()}) {
      if (document)
        settled = Settle(document) && settled;
    }
    return settled;
  }

  HotkeyModel* Binding(const char* storageKey) const
  {
    ObjectListModel* list = m_backend->appSettingsModel()->hotkeyListModel();
    for (int row = 0; row < list->size(); ++row) {
      auto* binding = qobject_cast<HotkeyModel*>(list->at(row));
      if (binding->qSettingStorageKey() == QLatin1String(storageKey))
        return binding;
    }
    ADD_FAILURE() << "no binding " << storageKey;
    return nullptr;
  }

  // The key's result, once the requests it posted have run.
  bool Press(const char* storageKey, bool autoRepeat = false)
  {
    const uint code = Binding(storageKey)->keycode();
    const bool consumed = m_mediator->handleHotkey(code & kModifierBits, code & ~kModifierBits, autoRepeat);
    EXPECT_TRUE(SettleBoth());
    return consumed;
  }
  bool Release(const char* storageKey)
  {
    const uint code = Binding(storageKey)->keycode();
    return m_mediator->handleHotkeyReleased(code & kModifierBits, code & ~kModifierBits);
  }

  FilePlayerModel* Player(DocumentModel* document) const { return document->filePlayer(); }

  qor::test::CContainerFolder m_folder;
  WindowModel* m_window = nullptr;
  Tab* m_tab = nullptr;
  Frame* m_frame = nullptr;
  QPointer<DocumentModel> m_shown;
  QPointer<DocumentModel> m_other;
  ImageryViewModuleModel* m_imageView = nullptr;
  HotkeyMediatorModel* m_mediator = nullptr;
};

// Storage key -> result, and what the image view's file and the other file
// show afterwards (frame numbers and speeds), starting at frame 4, paused.
struct SActionCase
{
  const char* key;
  bool result;
  uint shownFrame;
  int shownSpeed;
  uint otherFrame;
  int otherSpeed;
};

constexpr SActionCase kActions[] = {
    {"hotkeyActiveForwardFrame", true, 5, 0, 4, 0},
    {"hotkeyActiveBackwardFrame", true, 3, 0, 4, 0},
    {"hotkeyActiveJumpToFirstFrame", true, 0, 0, 4, 0},
    {"hotkeyActiveJumpToLastFrame", true, 9, 0, 4, 0},
    {"hotkeyActiveStartStop", true, 4, 1, 4, 0},
    {"hotkeyEligiblePlayFromFirstBoundFrame", true, 0, 1, 0, 1},
    {"hotkeyEligiblePlayFromCurrentFrame", true, 4, 1, 4, 1},
    {"hotkeyEligibleJumpToFirstFrame", true, 0, 0, 0, 0},
    {"hotkeyEligibleJumpToLastFrame", true, 9, 0, 9, 0},
    {"hotkeyActiveStartRecord", true, 4, 0, 4, 0},
    {"hotkeyEligibleTakeSnapshot", true, 4, 0, 4, 0},
    {"hotkeyActiveAutoFocus", true, 4, 0, 4, 0},
    {"hotkeyActiveTogglePause", true, 4, 0, 4, 0},
    {"hotkeyActiveFocusNear", false, 4, 0, 4, 0},
    {"hotkeyActiveFocusFar", false, 4, 0, 4, 0},
    {"hotkeyActiveRefreshCamCtrl", false, 4, 0, 4, 0},
};

TEST_F(HotkeyMediatorTest, EachBindingActsOnItsTargetsAndGivesItsResult)
{
  for (const SActionCase& c : kActions) {
    SCOPED_TRACE(c.key);
    for (DocumentModel* document : {m_shown, m_other}) {
      Player(document)->setPlaySpeed(0);
      Player(document)->jumpTo(4);
    }
    ASSERT_TRUE(SettleBoth());
    ASSERT_EQ(Player(m_shown)->frameNumber(), 4u);
    EXPECT_EQ(Press(c.key), c.result);
    EXPECT_EQ(Player(m_shown)->frameNumber(), c.shownFrame);
    EXPECT_EQ(Player(m_shown)->playSpeed(), c.shownSpeed);
    EXPECT_EQ(Player(m_other)->frameNumber(), c.otherFrame);
    EXPECT_EQ(Player(m_other)->playSpeed(), c.otherSpeed);
    // A held key repeats with the same result.
    EXPECT_EQ(Press(c.key, true), c.result);
  }
}

TEST_F(HotkeyMediatorTest, OnlyTheFocusKeysAreConsumedOnRelease)
{
  EXPECT_TRUE(Release("hotkeyActiveFocusNear"));
  EXPECT_TRUE(Release("hotkeyActiveFocusFar"));
  EXPECT_FALSE(Release("hotkeyActiveForwardFrame"));
  EXPECT_FALSE(Release("hotkeyAppwideOpenFile"));
}

TEST_F(HotkeyMediatorTest, TheOpenFileKeyIsAnnounced)
{
  QSignalSpy openFile(m_mediator, &HotkeyMediatorModel::openFile);
  EXPECT_TRUE(Press("hotkeyAppwideOpenFile"));
  EXPECT_EQ(openFile.count(), 1);
}

TEST_F(HotkeyMediatorTest, StartStopRestoresTheRememberedSpeedForAnyFile)
{
  Player(m_shown)->setPlaySpeed(1);
  EXPECT_TRUE(Press("hotkeyActiveStartStop"));
  EXPECT_EQ(Player(m_shown)->playSpeed(), 0);
  EXPECT_TRUE(Press("hotkeyActiveStartStop"));
  EXPECT_EQ(Player(m_shown)->playSpeed(), 1);
  Player(m_shown)->setPlaySpeed(2);
  EXPECT_TRUE(Press("hotkeyActiveStartStop"));
  EXPECT_TRUE(Press("hotkeyActiveStartStop"));
  EXPECT_EQ(Player(m_shown)->playSpeed(), 2);

  // One remembered speed for all documents: pause at 4, then another file
  // that is paused starts at 4.
  Player(m_shown)->setPlaySpeed(4);
  EXPECT_TRUE(Press("hotkeyActiveStartStop"));
  auto* otherView = new ImageryViewModuleModel(m_other, QStringLiteral("other.seq"), m_backend.get());
  m_frame->addModule(otherView, true);
  EXPECT_TRUE(Press("hotkeyActiveStartStop"));
  EXPECT_EQ(Player(m_other)->playSpeed(), 4);
}

TEST_F(HotkeyMediatorTest, PresetKeysShowOnlyPresetsTheRecordingHas)
{
  m_shown->availablePresetsUpdatedWorker(0b1001);
  m_shown->setActivePreset(0);
  EXPECT_TRUE(Press("hotkeyActiveShowPreset3"));
  EXPECT_EQ(m_shown->activePreset(), 3);
  EXPECT_TRUE(Press("hotkeyActiveShowPreset1"));
  EXPECT_EQ(m_shown->activePreset(), 3);
  EXPECT_TRUE(Press("hotkeyActiveShowAllPresets"));
  EXPECT_EQ(m_shown->activePreset(), -1);
  EXPECT_TRUE(Press("hotkeyActiveShowSuperframes"));
  EXPECT_EQ(m_shown->activePreset(), -1);
  m_shown->sequencingUpdatedWorker(true, true);
  EXPECT_TRUE(Press("hotkeyActiveShowSuperframes"));
  EXPECT_EQ(m_shown->activePreset(), -2);
}

TEST_F(HotkeyMediatorTest, ImageViewKeysReachAFileImageViewOnly)
{
  QSignalSpy exportPressed(m_imageView, &ImageryViewModuleModel::exportNonradioImageHotkeyPressed);
  QSignalSpy recordSettings(m_imageView, &ImageryViewModuleModel::openRecordSettingsHotkeyPressed);
  EXPECT_TRUE(Press("hotkeyActiveExportNonradioImage"));
  EXPECT_EQ(exportPressed.count(), 1);
  // A file is no live source.
  EXPECT_TRUE(Press("hotkeyActiveOpenRecordSettings"));
  EXPECT_EQ(recordSettings.count(), 0);
}

TEST_F(HotkeyMediatorTest, AModuleOfAnotherKindIsNoTarget)
{
  auto* stats = new StatsModuleModel(m_backend.get(), QStringLiteral("Statistics 1"), nullptr, nullptr, false);
  m_frame->addModule(stats, true);
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
  EXPECT_TRUE(Press("hotkeyActiveShowAllPresets"));
  EXPECT_EQ(Player(m_shown)->frameNumber(), 0u);
  EXPECT_EQ(m_shown->activePreset(), -1);
  // The synchronized keys still reach every file.
  EXPECT_TRUE(Press("hotkeyEligibleJumpToLastFrame"));
  EXPECT_EQ(Player(m_shown)->frameNumber(), 9u);
}

TEST_F(HotkeyMediatorTest, WithoutActiveWindowTheRememberedModuleIsTheTargetUntilAKeyMatches)
{
  m_window->setIsActive(false);
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
  EXPECT_EQ(Player(m_shown)->frameNumber(), 0u);

  m_mediator->setModuleForHotkey(m_imageView);
  // A key that matches nothing keeps it.
  EXPECT_FALSE(m_mediator->handleHotkey(0, 0x51, false));
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
  EXPECT_EQ(Player(m_shown)->frameNumber(), 1u);
  // Cleared by the match.
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
  EXPECT_EQ(Player(m_shown)->frameNumber(), 1u);
}

TEST_F(HotkeyMediatorTest, AnActiveWindowWithoutSelectedTabHasNoTargetAtAll)
{
  m_mediator->setModuleForHotkey(m_imageView);
  m_window->setSelectedTabIndex(-1);
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
  EXPECT_EQ(Player(m_shown)->frameNumber(), 0u);
}

TEST_F(HotkeyMediatorTest, ARememberedModuleThatWentAwayIsNoTarget)
{
  m_window->setIsActive(false);
  auto* popOut = new ImageryViewModuleModel(m_other, QStringLiteral("other.seq"), m_backend.get());
  m_mediator->setModuleForHotkey(popOut);
  delete popOut;
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
  EXPECT_EQ(Player(m_other)->frameNumber(), 0u);
}

TEST_F(HotkeyMediatorTest, AModifierAloneMatchesOnlyABindingOfThatModifier)
{
  constexpr uint kShift = 0x02000000;
  constexpr uint kShiftKey = 0x01000020;
  // Shift pressed without its flag merges to no key: a binding emptied to 0
  // does not fire.
  Binding("hotkeyAppwideOpenFile")->setKeycode(0);
  QSignalSpy openFile(m_mediator, &HotkeyMediatorModel::openFile);
  EXPECT_FALSE(m_mediator->handleHotkey(0, kShiftKey, false));
  EXPECT_EQ(openFile.count(), 0);
  // With its flag it merges to the flag alone.
  Binding("hotkeyAppwideOpenFile")->setKeycode(kShift);
  EXPECT_TRUE(m_mediator->handleHotkey(kShift, kShiftKey, false));
  EXPECT_EQ(openFile.count(), 1);
  // The keypad flag is dropped.
  Binding("hotkeyAppwideOpenFile")->setKeycode(0x04000000 | 0x4F);
  EXPECT_TRUE(m_mediator->handleHotkey(0x04000000 | 0x20000000, 0x4F, false));
  EXPECT_EQ(openFile.count(), 2);
}

TEST_F(HotkeyMediatorTest, TheEarlierOfTwoBindingsOfOneKeyWins)
{
  const uint code = Binding("hotkeyActiveForwardFrame")->keycode();
  Binding("hotkeyAppwideOpenFile")->setKeycode(code);
  QSignalSpy openFile(m_mediator, &HotkeyMediatorModel::openFile);
  Press("hotkeyActiveForwardFrame");
  ObjectListModel* list = m_backend->appSettingsModel()->hotkeyListModel();
  const bool openFileFirst =
      list->indexOf(Binding("hotkeyAppwideOpenFile")) < list->indexOf(Binding("hotkeyActiveForwardFrame"));
  EXPECT_EQ(openFile.count(), openFileFirst ? 1 : 0);
  EXPECT_EQ(Player(m_shown)->frameNumber(), openFileFirst ? 0u : 1u);
}

TEST_F(HotkeyMediatorTest, SynchronizedKeysWithoutOpenFilesStillConsumeTheKey)
{
  m_backend->corvixModel()->deleteDocument(m_shown);
  m_backend->corvixModel()->deleteDocument(m_other);
  RunDeferredDeletes();
  EXPECT_TRUE(Press("hotkeyEligiblePlayFromFirstBoundFrame"));
  EXPECT_TRUE(Press("hotkeyActiveForwardFrame"));
}

} // namespace
