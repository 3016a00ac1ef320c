// A document opened through its player, its models and its worker on its
// own thread together: the dirty state of the per-file settings the
// document shows, and an object-parameter override travelling from the
// object-parameters model through the worker into the next frame.

#include "core/reduce/ObjectParametersReduceObject.h"
#include "qorir/player/ObjectParametersModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <QSignalSpy>
#include <QUrl>

#include <optional>

namespace {

using namespace qor;

class DocumentWorkerEndToEnd : public ::testing::Test
{
protected:
  void Open(const std::string& trailer = {})
  {
    const QString path = folder.Single(QStringLiteral("rec"), test::Frames(4), trailer);
    ASSERT_FALSE(path.isEmpty());
    QObject::connect(h.worker(), &DocumentModelWorker::updateImageObjectParameters, h.document.get(),
                     [this](reduce::CObjectParametersReduceObject p) { reported = p; });
    h.player()->open(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().frameInfo()->rowCount() > 0; }, 10000));
    ASSERT_TRUE(h.Drain());
  }

  // Shows the next frame and waits until its reports arrived.
  void Step()
  {
    h.worker()->JumpTo(++m_frame);
    ASSERT_TRUE(h.Drain());
  }

  float WorkerEmissivity()
  {
    auto future = h.worker()->run([w = h.worker()] {
      const auto stored = w->GetReduceObjects().GetObjectParameters(false);
      return stored ? stored->emissivity : -1.0f;
    });
    future.waitForFinished();
    return future.result();
  }

  ir::DocumentModel& doc() { return *h.document; }

  test::CContainerFolder folder;
  test::CDocumentHarness h;
  std::optional<reduce::CObjectParametersReduceObject> reported;

private:
  uint32_t m_frame = 0;
};

TEST_F(DocumentWorkerEndToEnd, AnUntouchedRecordingIsCleanAndTheDocumentFollowsItsWorker)
{
  EXPECT_TRUE(doc().workspaceDirty());
  QSignalSpy dirty(&doc(), &ir::DocumentModel::workspaceDirtyChanged);
  Open();
  Step();
  // Nothing changed: nothing for a save at close to list.
  EXPECT_FALSE(doc().workspaceDirty());
  EXPECT_EQ(dirty.count(), 1);
  h.worker()->setShowSaturationColors(false);
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(doc().workspaceDirty());
  doc().saveWorkspace();
  ASSERT_TRUE(h.Drain());
  EXPECT_FALSE(doc().workspaceDirty());
  EXPECT_EQ(dirty.count(), 3);
}

TEST_F(DocumentWorkerEndToEnd, ARecordingRestoredFromItsSettingsIsClean)
{
  Open("<workspaceFileSettings><palette name=\"Iron\"/></workspaceFileSettings>");
  EXPECT_FALSE(doc().workspaceDirty());
}

TEST_F(DocumentWorkerEndToEnd, AnObjectParameterOverrideReachesTheNextFrame)
{
  Open();
  ir::ObjectParametersModel& model = *doc().objectParameters();
  model.setOverride(true);
  model.setEmissivity(0.5f);
  model.setDistance(7.0f);
  ASSERT_TRUE(h.Drain());
  reported.reset();
  Step();
  // The frame shown after the edit carries the user's values, and the
  // model keeps them.
  ASSERT_TRUE(reported.has_value());
  EXPECT_FLOAT_EQ(reported->emissivity, 0.5f);
  EXPECT_FLOAT_EQ(reported->distance, 7.0f);
  EXPECT_FLOAT_EQ(WorkerEmissivity(), 0.5f);
  EXPECT_TRUE(model.override());
  EXPECT_FLOAT_EQ(model.emissivity(), 0.5f);
  EXPECT_FLOAT_EQ(model.distance(), 7.0f);
  EXPECT_TRUE(doc().workspaceDirty());

  // Back to the recording's own values for the frame after: this one has
  // none, so the object the override made is gone again.
  model.setOverride(false);
  ASSERT_TRUE(h.Drain());
  reported.reset();
  Step();
  EXPECT_FALSE(model.override());
  EXPECT_FALSE(reported.has_value());
  EXPECT_FLOAT_EQ(WorkerEmissivity(), -1.0f);
}

} // namespace
