// The function list of the library's root model over its own documents
// (workers that only log their requests): a document's object parameters
// and frame information are read, followed and offered in the symbol tree
// as the stand-in documents of the other tests are.

#include "qorir/functions/MeasFuncVariablesTreeModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/ObjectParametersModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerPlotFixture.h"
#include "qorir/worker/FrameInfoCap.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>

#include <memory>

namespace qor::ir {
namespace {

class FunctionsOverLibraryDocumentsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    root = std::make_unique<CorvixModel>();
    root->setWorkerFactory([] { return new test::CRecordingWorker(); });
    document = root->createDocument(QStringLiteral("/no/such/a.seq"));
    ASSERT_NE(document, nullptr);
    document->setModuleName(QStringLiteral("IR 1"));
    QCoreApplication::processEvents();
  }
  // Waits until the document's worker has run every request posted so far
  // and its reports have arrived.
  bool drain(DocumentModel* doc)
  {
    const qulonglong token = ++lastToken;
    qulonglong seen = 0;
    const QMetaObject::Connection echo =
        QObject::connect(doc, &DocumentModel::syncTokenOut, doc, [&seen](qulonglong t) { seen = t; });
    doc->syncTokenIn(token);
    const bool ok = QTest::qWaitFor([&] { return seen == token; }, 10000);
    QObject::disconnect(echo);
    QCoreApplication::processEvents();
    return ok;
  }
  void TearDown() override
  {
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  MeasurementFunctionsModel& list() const { return *root->measurementFunctions(); }
  MeasurementFunctionModel* create(const char* name, const char* expression)
  {
    return list().createFunction(QString::fromUtf8(name), QColor(), QString::fromUtf8(expression), StandardUnit::Error);
  }
  void showFrameInfo(const QList<FrameInfoItem>& rows)
  {
    document->frameInfo()->update(rows, 7, 0, 0);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<CorvixModel> root;
  DocumentModel* document = nullptr;
  qulonglong lastToken = 7000;
};

TEST_F(FunctionsOverLibraryDocumentsTest, ObjectParametersAreReadAndFollowed)
{
  ObjectParametersModel* parameters = document->objectParameters();
  const struct
  {
    const char* word;
    double value;
  } cases[] = {
      {"emiss", double(parameters->emissivity())},
      {"dist", double(parameters->distance())},
      {"reflTemp", double(parameters->reflectedTemp())},
      {"atmTemp", double(parameters->atmosphereTemp())},
      {"extopttemp", double(parameters->externalOpticsTemp())},
      {"extopttrans", double(parameters->externalOpticsTransmission())},
      {"atmtrans", double(parameters->atmosphericTransmission())},
      {"relhum", double(parameters->relativeHumidity())},
  };
  for (const auto& row : cases) {
    const QString expression = QStringLiteral("doc[\"IR 1\"].objPar.") + QString::fromUtf8(row.word);
    EXPECT_TRUE(list().expressionValid(expression)) << row.word;
    MeasurementFunctionModel* function = create(row.word, expression.toUtf8().constData());
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(function->valid()) << row.word;
    EXPECT_EQ(function->doubleValue(), row.value) << row.word;
  }

  // A new emissivity reaches the function that reads it.
  MeasurementFunctionModel* emissivity = list().getByName(QStringLiteral("emiss"));
  parameters->setOverride(true);
  parameters->setEmissivity(0.5f);
  EXPECT_TRUE(emissivity->isStale());
  EXPECT_EQ(emissivity->doubleValue(), 0.5);
}

TEST_F(FunctionsOverLibraryDocumentsTest, FrameInformationIsReadFollowedAndOffered)
{
  MeasurementFunctionModel* counter = create("Counter", "doc[IR 1].frameInfo[Counter] + 1");
  EXPECT_FALSE(counter->valid());

  // The entry appears with the next frame's information: the waiting
  // function binds.
  showFrameInfo({{QStringLiteral("Counter"), QStringLiteral("41"), QStringLiteral("int"), QString()},
                 {QStringLiteral("Lens"), QStringLiteral("25 mm"), QStringLiteral("string"), QString()}});
  EXPECT_TRUE(counter->valid());
  EXPECT_EQ(counter->doubleValue(), 42.0);
  EXPECT_TRUE(list().isValidSymbolName(QStringLiteral("doc[IR 1].frameInfo[Lens]")));
  EXPECT_FALSE(list().isValidSymbolName(QStringLiteral("doc[IR 1].frameInfo[lens]")));

  // New values of the same entries make the function stale.
  showFrameInfo({{QStringLiteral("Counter"), QStringLiteral("99"), QStringLiteral("int"), QString()},
                 {QStringLiteral("Lens"), QStringLiteral("25 mm"), QStringLiteral("string"), QString()}});
  EXPECT_EQ(counter->doubleValue(), 100.0);

  // The tree offers the entries of the document, row 0 first.
  MeasFuncVariablesTreeModel tree;
  tree.setEditFunction(counter);
  tree.setMeasurementFunctions(&list());
  QStringList frameRows;
  for (QObject* item : tree.nodes()->items()) {
    const auto* node = static_cast<const MeasFuncVariablesNodeModel*>(item);
    if (node->symbol().contains(QStringLiteral(".frameInfo[")))
      frameRows.append(node->name() + u' ' + node->symbol());
  }
  EXPECT_EQ(frameRows, (QStringList{QStringLiteral("Counter doc[\"IR 1\"].frameInfo[\"Counter\"]"),
                                    QStringLiteral("Lens doc[\"IR 1\"].frameInfo[\"Lens\"]")}));
}

// A frame with more fields than the views are handed as rows: the function
// editor's tree lists every field, and a function reads one past the rows.
TEST_F(FunctionsOverLibraryDocumentsTest, EveryFieldIsOfferedAndReadPastTheShownRows)
{
  const int count = kMaxFrameInfoRows + 40;
  QList<FrameInfoItem> rows;
  for (int i = 0; i < count; ++i)
    rows.append({QStringLiteral("Field %1").arg(i), QString::number(i), QStringLiteral("int"), QString()});
  showFrameInfo(rows);
  ASSERT_EQ(document->frameInfo()->rowCount(), kMaxFrameInfoRows);

  MeasurementFunctionModel* last = create("Last", "doc[IR 1].frameInfo[Field 539] * 2");
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->valid());
  EXPECT_EQ(last->doubleValue(), 2.0 * (count - 1));

  MeasFuncVariablesTreeModel tree;
  tree.setMeasurementFunctions(&list());
  QStringList frameRows;
  for (QObject* item : tree.nodes()->items()) {
    const auto* node = static_cast<const MeasFuncVariablesNodeModel*>(item);
    if (node->symbol().contains(QStringLiteral(".frameInfo[")))
      frameRows.append(node->name());
  }
  ASSERT_EQ(frameRows.size(), count);
  EXPECT_EQ(frameRows.back(), QStringLiteral("Field 539"));

  // A field that comes past the rows binds the function waiting for it.
  MeasurementFunctionModel* waiting = create("Waiting", "doc[IR 1].frameInfo[Late] + 1");
  EXPECT_FALSE(waiting->valid());
  rows.append({QStringLiteral("Late"), QStringLiteral("9"), QStringLiteral("int"), QString()});
  showFrameInfo(rows);
  EXPECT_TRUE(waiting->valid());
  EXPECT_EQ(waiting->doubleValue(), 10.0);
}

// A recording opened through the root: a function of a ROI statistic waits
// for the ROI, binds once a ROI of that name is drawn, and reads the
// statistics the worker measured.
TEST_F(FunctionsOverLibraryDocumentsTest, RoiStatisticsOfARecording)
{
  test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("rec"), test::Frames(2, 8, 6));
  DocumentModel* recording = root->createDocument(QUrl::fromLocalFile(path).toString());
  recording->setModuleName(QStringLiteral("Rec"));
  ASSERT_TRUE(drain(recording));
  recording->filePlayer()->setFrameNumber(0);
  ASSERT_TRUE(drain(recording));

  MeasurementFunctionModel* mean = create("Mean", "doc[Rec].roi[\"Spot 1\"].mean");
  MeasurementFunctionModel* hot = create("Hot", "doc[Rec].roi[\"Spot 1\"].max > doc[Rec].roi[\"Spot 1\"].min");
  EXPECT_FALSE(mean->valid());

  RoiModel* roi = recording->rois()->createRoi(RoiModel::RECT);
  ASSERT_NE(roi, nullptr);
  roi->setName(QStringLiteral("Spot 1"));
  roi->setPoints(test::Rect(1, 1, 5, 4));
  ASSERT_TRUE(drain(recording));
  ASSERT_TRUE(QTest::qWaitFor([&] { return roi->statsValid(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(mean->valid());
  EXPECT_TRUE(hot->valid());
  EXPECT_EQ(mean->doubleValue(), roi->mean());
  EXPECT_EQ(hot->value(), QStringLiteral("True"));
  EXPECT_EQ(list().boolFuncNames(), QStringList{QStringLiteral("Hot")});

  // Renamed away, the ROI is no longer the one the functions read.
  roi->setName(QStringLiteral("Spot 2"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(mean->valid());
  EXPECT_FALSE(mean->hasValue());
}

} // namespace
} // namespace qor::ir
