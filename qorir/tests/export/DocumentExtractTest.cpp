/*
 * Checks that both forms of the document's extract call reach the worker as one request apiece and
 * that a failed export is reported back through exportDone.
 */
#include "qorir/tests/player/DocumentModelFixture.h"

#include <QSignalSpy>

namespace qor::test {
namespace {

TEST(DocumentExtract, BothFormsReachTheWorkerAndReportAFailure)
{
  CDocumentHarness h;
  h.Posted(); // the document's own start-up request
  QSignalSpy done(h.document.get(), &qor::ir::DocumentModel::exportDone);
  h.document->extract(QStringLiteral("file:///tmp/out"), 0, -1, 0, 1);
  h.document->extract(QStringLiteral("file:///tmp/out"), 1, 2, 1, 3, {QStringLiteral("_ir"), QStringLiteral("_vis")});
  // Exactly two entries, because the Posted call above already took the start-up request.
  EXPECT_EQ(h.Posted(), (std::vector<int>{DocumentModelWorker::kTypeRequest, DocumentModelWorker::kTypeRequest}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 2; }, 5000));
  // The signal carries the success flag first, then the message.
  for (const QList<QVariant>& args : done) {
    EXPECT_FALSE(args[0].toBool());
    EXPECT_TRUE(args[1].toString().startsWith(QStringLiteral("Export failed.\r\n")));
    EXPECT_TRUE(args[1].toString().endsWith(QStringLiteral("/tmp/out")));
  }
}

} // namespace
} // namespace qor::test
