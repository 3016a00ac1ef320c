// The bad-pixel picker of a document whose worker runs on its own thread
// with the real request bodies over its in-memory reduce-object set, and a
// stand-in of the ROI image view (the properties and signal it offers for
// picking): switching on, toggling, accepting and discarding; answers of
// older generations dropped; toggles ignored while a discard waits; picking
// ends with its document or view; requests held at the worker while the
// model, the view or the document goes away.

#include "qorir/calhelpers/UserBadPixelPickerModel.h"

#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/player/SignalLog.h"

#include <QPoint>
#include <QSignalSpy>

#include <memory>
#include <optional>

namespace qor::ir {
namespace {

using reduce::CCorrectionReduceObject;
using reduce::CReduceObjectSet;
using Pixels = QList<SBadPixelInfo>;

constexpr uint16_t kWidth = 6;
constexpr uint16_t kHeight = 4;

// What the picker needs of the ROI image view.
class CStandInView : public QObject
{
  Q_OBJECT
  Q_PROPERTY(bool badPixelPickerEnabled MEMBER picking)
  Q_PROPERTY(QList<qor::ir::SBadPixelInfo> badPixels MEMBER pixels)
  Q_PROPERTY(QPoint badPixelCursor MEMBER cursor)

public:
  void Press(int x, int y)
  {
    cursor = QPoint(x, y);
    Q_EMIT badPixelToggle();
  }

  bool picking = false;
  Pixels pixels;
  QPoint cursor;

Q_SIGNALS:
  void badPixelToggle();
};

// The correction records of one preset as a comparable copy.
struct SRecordState
{
  bool present = false;
  uint8_t flags = 0;
  bool valid = false;
  std::vector<float> gain;
  std::vector<uint8_t> badPixels;
  std::vector<uint32_t> replacement;
  bool operator==(const SRecordState&) const = default;
};

class UserBadPixelPickerTest : public ::testing::Test
{
protected:
  // Runs the function on the worker with the set and waits for it.
  template <class F>
  auto OnWorker(F f)
  {
    DocumentModelWorker* worker = h.worker();
    auto future = worker->run([worker, f] {
      std::unique_lock lock(worker->GetReduceObjectsLock());
      return f(worker->GetReduceObjects());
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    if constexpr (!std::is_void_v<decltype(f(std::declval<CReduceObjectSet&>()))>)
      return future.result();
  }

  void SetUp() override
  {
    h.Posted();
    // Presets 0 and 2 exist; preset 0 has a record with pixels 7 and 20 bad.
    OnWorker([](CReduceObjectSet& set) {
      auto source = reduce::GetSourceInfoForStream(set, 0, true);
      source->width = kWidth;
      source->height = kHeight;
      auto record = std::make_shared<CCorrectionReduceObject>();
      record->AllocateMaps(kWidth, kHeight, 0, CCorrectionReduceObject::GainFlag | CCorrectionReduceObject::BadPixelFlag);
      record->valid = true;
      record->gainMap[3] = 1.5f;
      record->badPixelMap[7] = 1;
      record->badPixelMap[20] = 1;
      set.Add(record);
    });
    doc().availablePresetsUpdatedWorker(0x05);
    original0 = State(0);
    picker.setDocumentModel(&doc());
    picker.setRoiImageView(&view);
  }

  DocumentModel& doc() { return *h.document; }

  SRecordState State(int preset)
  {
    return OnWorker([preset](CReduceObjectSet& set) {
      SRecordState state;
      for (std::size_t i = 0; i < set.GetCount(); ++i) {
        auto record = std::dynamic_pointer_cast<CCorrectionReduceObject>(set.At(i));
        if (record == nullptr || record->preset != preset)
          continue;
        state = {true, record->mapFlags, record->valid, record->gainMap, record->badPixelMap,
                 record->GetReplacementMap()};
        break;
      }
      return state;
    });
  }

  // Switches picking on and waits for the worker's list.
  void Enable()
  {
    picker.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.enabled(); }, 10000));
  }

  qor::test::CDocumentHarness h;
  CStandInView view;
  UserBadPixelPickerModel picker;
  SRecordState original0;
};

TEST_F(UserBadPixelPickerTest, NeedsAViewAndADocument)
{
  h.Posted();
  UserBadPixelPickerModel alone;
  QSignalSpy changed(&alone, &UserBadPixelPickerModel::enabledChanged);
  alone.setEnabled(true);
  EXPECT_FALSE(alone.enabled());
  alone.setDocumentModel(&doc());
  alone.setEnabled(true); // still no view
  alone.discard();
  EXPECT_TRUE(h.Posted().empty());
  EXPECT_FALSE(alone.enabled());
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(UserBadPixelPickerTest, SwitchesOnWithTheListOfTheAddressedPresets)
{
  test::SignalLog log(&picker);
  picker.setEnabled(true);
  EXPECT_FALSE(picker.enabled()); // on only when the list has arrived
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker.enabled(); }, 10000));
  EXPECT_EQ(log.take(), (QStringList{"enabledChanged"}));
  // Bad in preset 0, good in the new map of preset 2: partial.
  EXPECT_EQ(view.pixels, (Pixels{{1, 1, true}, {2, 3, true}}));
  EXPECT_TRUE(view.picking);
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc().hasBPMask() == 0x05; }, 10000));

  // A partial pixel becomes bad everywhere, then good everywhere.
  view.Press(1, 1);
  EXPECT_EQ(view.pixels, (Pixels{{1, 1, false}, {2, 3, true}}));
  EXPECT_EQ(State(2).badPixels[7], 1);
  view.Press(1, 1);
  EXPECT_EQ(view.pixels, (Pixels{{2, 3, true}}));
  EXPECT_EQ(State(0).badPixels[7], 0);
  EXPECT_EQ(State(2).badPixels[7], 0);
  view.Press(4, 0);
  EXPECT_EQ(State(0).badPixels[4], 1);

  // Accept keeps every edit; later toggles change only the view's list.
  picker.accept();
  EXPECT_FALSE(picker.enabled());
  view.Press(4, 1);
  EXPECT_EQ(State(0).badPixels[10], 0);
  EXPECT_EQ(State(0).badPixels[4], 1);
  EXPECT_EQ(State(0).gain, original0.gain);
  EXPECT_TRUE(State(2).present);
}

TEST_F(UserBadPixelPickerTest, DiscardPutsBackExactlyWhatWasThere)
{
  Enable();
  view.Press(0, 0);
  view.Press(1, 1);
  view.Press(1, 1);

  // While the discard waits at the worker, toggles are ignored, and the
  // model says that it waits.
  QSignalSpy waiting(&picker, &UserBadPixelPickerModel::discardingChanged);
  std::shared_ptr<QSemaphore> gate = h.Gate();
  picker.discard();
  EXPECT_TRUE(picker.discarding());
  const Pixels before = view.pixels;
  view.Press(5, 3);
  EXPECT_EQ(view.pixels, before);
  EXPECT_TRUE(picker.enabled());
  gate->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.enabled(); }, 10000));
  EXPECT_FALSE(picker.discarding());
  EXPECT_EQ(waiting.count(), 2);

  EXPECT_EQ(State(0), original0);
  EXPECT_FALSE(State(2).present); // had no record before picking
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc().hasBPMask() == 0x01; }, 10000));

  // Nothing to discard any more.
  picker.discard();
  EXPECT_EQ(State(0), original0);
}

TEST_F(UserBadPixelPickerTest, OnlyTheNewestSwitchOnCounts)
{
  std::shared_ptr<QSemaphore> gate = h.Gate();
  picker.setEnabled(true);
  // The preset changes before the first answer: the second switch-on
  // undoes the first session and copies the records as they were.
  doc().initActivePresetWorker(0);
  picker.setEnabled(true);
  QSignalSpy changed(&picker, &UserBadPixelPickerModel::enabledChanged);
  gate->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker.enabled(); }, 10000));
  ASSERT_TRUE(h.Drain());
  QCoreApplication::processEvents();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(view.pixels, (Pixels{{1, 1, false}, {2, 3, false}})); // preset 0 alone
  EXPECT_FALSE(State(2).present);

  view.Press(3, 3);
  picker.discard();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.enabled(); }, 10000));
  EXPECT_EQ(State(0), original0);
}

TEST_F(UserBadPixelPickerTest, PickingEndsWithItsDocumentOrView)
{
  Enable();
  view.Press(0, 0);
  // Another view: the edits go, the old view stops picking.
  CStandInView other;
  picker.setRoiImageView(&other);
  EXPECT_FALSE(view.picking);
  EXPECT_FALSE(picker.enabled());
  EXPECT_EQ(State(0), original0);
  view.Press(0, 1); // no longer heard
  EXPECT_EQ(State(0), original0);

  picker.setRoiImageView(&view);
  Enable();
  view.Press(0, 0);
  qor::test::CDocumentHarness second;
  picker.setDocumentModel(second.document.get());
  EXPECT_FALSE(view.picking);
  EXPECT_EQ(State(0), original0);
  EXPECT_FALSE(State(2).present);
}

TEST_F(UserBadPixelPickerTest, SurvivesWhatGoesAwayWhileARequestIsHeld)
{
  // The model goes while its switch-on waits at the worker.
  {
    auto held = std::make_unique<UserBadPixelPickerModel>();
    held->setDocumentModel(&doc());
    held->setRoiImageView(&view);
    std::shared_ptr<QSemaphore> gate = h.Gate();
    held->setEnabled(true);
    held.reset();
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  QCoreApplication::processEvents();
  EXPECT_FALSE(view.picking); // its answer was dropped with it

  // The view goes while picking: nothing is left to switch off.
  {
    auto gone = std::make_unique<CStandInView>();
    picker.setRoiImageView(gone.get());
    Enable();
    std::shared_ptr<QSemaphore> gate = h.Gate();
    gone->Press(2, 2);
    picker.discard();
    gone.reset();
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  QCoreApplication::processEvents();
  EXPECT_FALSE(picker.enabled());
  EXPECT_EQ(State(0), original0);

  // The document goes while picking with a toggle held.
  picker.setRoiImageView(&view);
  Enable();
  std::shared_ptr<QSemaphore> gate = h.Gate();
  view.Press(1, 2);
  gate->release();
  h.document.reset();
  EXPECT_EQ(picker.documentModel(), nullptr);
  EXPECT_FALSE(view.picking);
  picker.setEnabled(true); // no document: nothing
  view.Press(1, 2);
  EXPECT_FALSE(picker.enabled());
}

} // namespace
} // namespace qor::ir

#include "UserBadPixelPickerModelTest.moc"
