/*
 * Checks that a filter model and its image filter stay in step: the model copies the filter's
 * values when it is made, passes writes on, and keeps its old value when the filter refuses the
 * new one. Detached models come from SDetached, which pairs a factory filter with a change
 * counter; their writes reach the filter at once, so model signals can be compared with that
 * counter. Attached models come from a chain harness, where changes wait for a worker, so those
 * tests release or drain the worker before they read the filter. The last test takes the same path
 * over an opened recording and watches the pictures shown.
 */
#include "qorir/tests/filters/FilterChainFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include "core/filter/ConvolutionImageFilters.h"
#include "core/filter/PointImageFilters.h"
#include "core/filter/SubtractionImageFilters.h"
#include "core/filter/TemporalImageFilters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using namespace qor;
using namespace qor::ir;

// A filter made by the library's factory with a listener that counts its
// changes, and its detached model.
struct SDetached
{
  // The body runs after the member initializers, so the counter already exists when the listener
  // copies it. The listener holds its own share of the counter, which therefore lives as long as
  // the listener does. It is added before the model is made, so a change caused by making the
  // model would be counted too.
  explicit SDetached(const char* name) : filter(CreateImageFilter(name))
  {
    filter->GetListeners().push_back(delegate::FromCallable([count = changes] { ++*count; }));
    model.reset(MakeFilterModel(filter));
  }
  // Members are destroyed in reverse order, so the model goes first, while this pointer still
  // holds the filter.
  ImageFilterPtr filter;
  std::shared_ptr<int> changes = std::make_shared<int>(0);
  std::unique_ptr<FilterModel> model;
};

// The view borrows the vector's memory, so the vector must outlive it, must not reallocate
// meanwhile, and must hold at least width * height values. The stride is in bytes: a 4 by 4 view
// has a stride of 8 and a byte size of 32.
TypedImageView ViewOf(std::vector<uint16_t>& pixels, uint64_t width, uint64_t height)
{
  TypedImageView view;
  view.type = EElementType::UInt16;
  view.data = pixels.data();
  view.width = width;
  view.height = height;
  view.stride = width * sizeof(uint16_t);
  view.byteSize = view.stride * height;
  return view;
}

// ---- One model class per filter, with its panel ----

struct SKind
{
  // The name given to the factory, which the model must also report as its own name.
  const char* filter;
  const char* modelClass;
  const char* panel; // empty: none
};

class FilterModelKinds : public ::testing::TestWithParam<SKind>
{
};

// Looks at a model straight after it is made, so the expected flags are the starting state:
// active, panel closed, and no chain to move in.
TEST_P(FilterModelKinds, ModelClassPanelAndDescription)
{
  const SKind& kind = GetParam();
  SDetached d(kind.filter);
  ASSERT_NE(d.model, nullptr);
  // The class name comes from the meta object and includes the namespace. A subclass without its
  // own Q_OBJECT would report its base class here.
  EXPECT_STREQ(d.model->metaObject()->className(), kind.modelClass);
  EXPECT_EQ(d.model->name(), QString::fromLatin1(kind.filter));
  EXPECT_TRUE(d.model->active());
  EXPECT_FALSE(d.model->configVisible());
  EXPECT_TRUE(d.model->isDetached());
  EXPECT_FALSE(d.model->canMoveUp());
  EXPECT_FALSE(d.model->canMoveDown());
  EXPECT_FALSE(d.model->description().isEmpty());
  const QString panel = QString::fromLatin1(kind.panel);
  // A filter can be configured exactly when its row names a panel.
  EXPECT_EQ(d.model->canConfigure(), !panel.isEmpty());
  if (panel.isEmpty()) {
    EXPECT_TRUE(d.model->configQml().isEmpty());
  } else {
    // The existence check below drops the first three characters, "qrc". What is left starts with
    // ":/", the form in which QFile finds a compiled-in resource, so a panel missing from the
    // resources fails the test.
    EXPECT_EQ(d.model->configQml(), QStringLiteral("qrc:/qt/qml/com/zylo/qorir/filters/") + panel);
    // The address names a view file of the library's module.
    EXPECT_TRUE(QFile::exists(d.model->configQml().mid(3))) << qPrintable(d.model->configQml());
  }
}

// A new filter needs a row here to be covered. The two continuous filters share one panel, and
// filters with nothing to set have an empty panel name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FilterModelKinds,
    ::testing::Values(SKind{"Gain", "qor::ir::GainFilterModel", "Gain.qml"},
                      SKind{"Offset", "qor::ir::OffsetFilterModel", "Offset.qml"},
                      SKind{"Absolute Value", "qor::ir::AbsoluteValueFilterModel", ""},
                      SKind{"Natural Log", "qor::ir::NaturalLogFilterModel", ""},
                      SKind{"Power", "qor::ir::PowerFilterModel", "Power.qml"},
                      SKind{"Square Root", "qor::ir::SquareRootFilterModel", ""},
                      SKind{"Exponential", "qor::ir::ExponentialFilterModel", ""},
                      SKind{"Gaussian", "qor::ir::GaussianFilterModel", "Gaussian.qml"},
                      SKind{"Window Average", "qor::ir::WindowAverageFilterModel", "WindowAverage.qml"},
                      SKind{"Median", "qor::ir::MedianFilterModel", "Median.qml"},
                      SKind{"Decision Based Median", "qor::ir::DbmfFilterModel", "Dbmf.qml"},
                      SKind{"Frame Average", "qor::ir::FrameAverageFilterModel", "FrameAverage.qml"},
                      SKind{"Max - Continuous", "qor::ir::MaxContinuousFilterModel", "Resetable.qml"},
                      SKind{"Min - Continuous", "qor::ir::MinContinuousFilterModel", "Resetable.qml"},
                      SKind{"Max - Frame Interval", "qor::ir::MaxFrameIntervalFilterModel", "MaxFrameInterval.qml"},
                      SKind{"Min - Frame Interval", "qor::ir::MinFrameIntervalFilterModel", "MinFrameInterval.qml"},
                      SKind{"Sliding Subtraction", "qor::ir::SlidingSubtractionFilterModel", "SlidingSubtraction.qml"},
                      SKind{"File Subtraction", "qor::ir::FileSubtractionFilterModel", "FileSubtraction.qml"},
                      SKind{"Reference Frame Subtraction", "qor::ir::ReferenceFrameSubtractionFilterModel",
                            "ReferenceFrameSubtraction.qml"},
                      SKind{"High Sensitivity Mode (HSM)", "qor::ir::HighSensitivityModeFilterModel",
                            "HighSensitivityMode.qml"}));

TEST(FilterModel, AFilterOfAClassWithoutAModelGetsThePlainOne)
{
  // A filter class local to this test, so the library cannot have a model class for it and must
  // fall back to the base model.
  class COther final : public CImageFilterBase
  {
  public:
    std::string GetName() const override { return "Other"; }
    TypedImageView Process(TypedImageView input, FrameInfoPtr) override { return input; }
  };
  std::unique_ptr<FilterModel> model(MakeFilterModel(std::make_shared<COther>()));
  EXPECT_STREQ(model->metaObject()->className(), "qor::ir::FilterModel");
  EXPECT_EQ(model->description(), QStringLiteral("No description provided."));
  EXPECT_FALSE(model->canConfigure());
}

// The settings are changed before the model exists, so the values read back can only have come
// from the filter. 1.5 is exact in a float, which makes the plain comparison sound.
TEST(FilterModel, CopiesTheFiltersSettingsWhenMade)
{
  auto filter = CreateImageFilter("Gaussian");
  auto& gaussian = static_cast<CGaussianImageFilter&>(*filter);
  gaussian.SetSigma(1.5f);
  gaussian.SetKernelSize(5);
  filter->SetActive(false);
  std::unique_ptr<FilterModel> model(MakeFilterModel(filter));
  EXPECT_FALSE(model->active());
  EXPECT_EQ(model->property("sigma").toFloat(), 1.5f);
  EXPECT_EQ(model->property("kernelSize").toInt(), 5);
}

// ---- Settings: what the filter takes, the model takes ----

struct SWrite
{
  const char* filter;
  const char* property;
  QVariant value;
  // Whether the filter takes the value. It decides which half of the test's expectations applies.
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SWrite. Without it a failing row would be printed as raw bytes.
void PrintTo(const SWrite& w, std::ostream* out)
{
  *out << w.filter << "." << w.property << " = " << w.value.toString().toStdString();
}

class FilterModelSettings : public ::testing::TestWithParam<SWrite>
{
};

// Writes one property by name and counts both the model's signal and the filter's changes. An
// accepted value must give one of each, a refused one neither.
TEST_P(FilterModelSettings, AValueTheFilterRefusesLeavesModelAndFilterAsTheyWere)
{
  const SWrite& w = GetParam();
  SDetached d(w.filter);
  const QVariant before = d.model->property(w.property);
  // The meta property supplies the notify signal to spy on. A misspelt name gives index -1 and an
  // invalid property, which the assertion below catches before the spy is built.
  const QMetaProperty property =
      d.model->metaObject()->property(d.model->metaObject()->indexOfProperty(w.property));
  ASSERT_TRUE(property.isValid());
  QSignalSpy changed(d.model.get(), property.notifySignal());
  // setProperty returns true when the property exists and the value converts to its type, even if
  // the setter then refuses it. A refusal therefore shows only in the counts and the value.
  ASSERT_TRUE(d.model->setProperty(w.property, w.value));
  const QVariant after = d.model->property(w.property);
  if (w.accepted) {
    // One signal is expected, so an accepted row must name a value that differs from the one the
    // filter starts with.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(*d.changes, 1) << "the detached filter changes at once";
    // Compared as doubles because the written and the stored variant may hold different types; a
    // bool becomes 0 or 1.
    EXPECT_EQ(after.toDouble(), w.value.toDouble());
  } else {
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(*d.changes, 0);
    EXPECT_EQ(after, before);
  }
}

// 2147483648, one more than a signed 32-bit integer holds. The addition is done in unsigned
// arithmetic, since it would overflow as a signed one.
const uint kBeyondInt = uint(std::numeric_limits<int32_t>::max()) + 1u;

// Several rows sit in pairs on either side of a limit: a frame interval depth of 16 is taken and
// 17 refused. Others mark gaps inside a range: the exponents -5 and 3 are taken, but 0 and 1 are
// not.
INSTANTIATE_TEST_SUITE_P(
    Writes, FilterModelSettings,
    ::testing::Values(SWrite{"Gain", "gain", 2.5f, true}, SWrite{"Offset", "offset", -3.0f, true},
                      SWrite{"Power", "exponent", -5, true}, SWrite{"Power", "exponent", 3, true},
                      SWrite{"Power", "exponent", 0, false}, SWrite{"Power", "exponent", 1, false},
                      SWrite{"Power", "exponent", 6, false}, SWrite{"Gaussian", "sigma", -2.0f, true},
                      SWrite{"Gaussian", "sigma", 0.0f, false}, SWrite{"Gaussian", "sigma", 0.005f, false},
                      SWrite{"Gaussian", "sigma", 20.5f, false},
                      SWrite{"Gaussian", "sigma", std::numeric_limits<float>::quiet_NaN(), false},
                      SWrite{"Gaussian", "kernelSize", 5, true}, SWrite{"Gaussian", "kernelSize", 1, true},
                      SWrite{"Gaussian", "kernelSize", 4, false}, SWrite{"Gaussian", "kernelSize", 7, false},
                      SWrite{"Window Average", "kernelSize", 5, true},
                      SWrite{"Window Average", "kernelSize", 2, false}, SWrite{"Median", "kernelSize", 5, true},
                      SWrite{"Median", "kernelSize", 9, false},
                      SWrite{"Decision Based Median", "kernelSize", 5, true},
                      SWrite{"Decision Based Median", "threshold", 10.0f, true},
                      SWrite{"Frame Average", "depth", 32, true}, SWrite{"Frame Average", "depth", 40, false},
                      SWrite{"Frame Average", "depth", 0, false}, SWrite{"Max - Frame Interval", "depth", 16, true},
                      SWrite{"Max - Frame Interval", "depth", 17, false},
                      SWrite{"Min - Frame Interval", "depth", 1, true},
                      SWrite{"Min - Frame Interval", "depth", -1, false},
                      SWrite{"High Sensitivity Mode (HSM)", "depth", 16, true},
                      SWrite{"High Sensitivity Mode (HSM)", "depth", 17, false},
                      SWrite{"High Sensitivity Mode (HSM)", "scaleFactor", 0.5f, true},
                      SWrite{"Sliding Subtraction", "delay", 16, true},
                      SWrite{"Sliding Subtraction", "delay", 17, false},
                      SWrite{"Sliding Subtraction", "delay", 0, false},
                      SWrite{"Sliding Subtraction", "isAbsolute", true, true},
                      SWrite{"File Subtraction", "frameNumber", 7u, true},
                      SWrite{"File Subtraction", "frameNumber", kBeyondInt, false},
                      SWrite{"File Subtraction", "isAbsolute", true, true},
                      SWrite{"Reference Frame Subtraction", "isAbsolute", true, true}),
    [](const auto& info) {
      // Test names must be unique and free of spaces and dashes. The index keeps rows for the same
      // property apart: the row for exponent 0 becomes "Power_exponent_4".
      std::string name = std::string(info.param.filter) + "_" + info.param.property + "_" + std::to_string(info.index);
      // The cast is needed because isalnum is undefined for negative char values.
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

// NaN compares unequal even to itself, so the check for an unchanged value never stops it. The
// count goes from 1 after the two writes of 2.0 to 3 after the two NaN writes.
TEST(FilterModel, TheSameValueTwiceChangesOnceButANaNAlwaysCounts)
{
  SDetached d("Gain");
  auto* gain = static_cast<GainFilterModel*>(d.model.get());
  QSignalSpy changed(gain, &GainFilterModel::gainChanged);
  gain->setGain(2.0f);
  gain->setGain(2.0f);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(*d.changes, 1);
  gain->setGain(std::nanf(""));
  gain->setGain(std::nanf(""));
  EXPECT_EQ(changed.count(), 3);
  EXPECT_TRUE(std::isnan(static_cast<CGainImageFilter&>(*d.filter).GetGain()));
}

// The refused 40 must not be clamped to the nearest allowed depth: both sides keep the starting
// depth of 3.
TEST(FilterModel, AFrameAverageDepthBeyondTheRingKeepsTheFiltersDepth)
{
  SDetached d("Frame Average");
  d.model->setProperty("depth", 40);
  EXPECT_EQ(d.model->property("depth").toInt(), 3);
  EXPECT_EQ(static_cast<CFrameAverageImageFilter&>(*d.filter).GetDepth(), 3);
}

TEST(FilterModel, TheSubtractionFileIsALocalFileUrl)
{
  SDetached d("File Subtraction");
  auto* model = static_cast<FileSubtractionFilterModel*>(d.model.get());
  auto& filter = static_cast<CFileSubtractionImageFilter&>(*d.filter);
  EXPECT_TRUE(model->file().isEmpty());
  QSignalSpy changed(model, &FileSubtractionFilterModel::fileChanged);
  // The "%20" is decoded: the model shows a space in the URL, and the filter gets a plain path
  // without the scheme. The second write spells the same file with a space already, so it is no
  // change and the count stays at 1.
  model->setFile(QStringLiteral("file:///data/refs/cold%20plate.obx"));
  EXPECT_EQ(model->file(), QStringLiteral("file:///data/refs/cold plate.obx"));
  EXPECT_EQ(filter.GetFile(), L"/data/refs/cold plate.obx");
  model->setFile(QStringLiteral("file:///data/refs/cold plate.obx"));
  EXPECT_EQ(changed.count(), 1);
  // A text that is no local-file URL names no file.
  model->setFile(QStringLiteral("/data/refs/cold.obx"));
  EXPECT_TRUE(model->file().isEmpty());
  EXPECT_TRUE(filter.GetFile().empty());
  model->setFile(QStringLiteral("https://example.invalid/ref.obx"));
  // The plain path before this cleared the file, which was the second change. The web address
  // names no local file either, so the file stays empty and no third signal comes.
  EXPECT_EQ(changed.count(), 2);
}

TEST(FilterModel, ADetachedModelHasNoChainToMoveInButResetsAndGrabsAtOnce)
{
  SDetached average("Max - Frame Interval");
  average.model->moveUp();
  average.model->moveDown();
  average.model->remove();
  EXPECT_TRUE(average.model->isDetached());
  average.model->reset();
  // The counter runs from the start of the test, so a value of 1 also shows that the two moves and
  // the removal did not touch the filter.
  EXPECT_EQ(*average.changes, 1);

  SDetached reference("Reference Frame Subtraction");
  // Sixteen values fill the 4 by 4 view exactly. Processing this frame leaves the filter busy
  // until a reference is grabbed.
  std::vector<uint16_t> frame(16, 1000);
  reference.filter->Process(ViewOf(frame, 4, 4), nullptr);
  EXPECT_EQ(reference.filter->GetStatus(), FilterBusy);
  static_cast<ReferenceFrameSubtractionFilterModel*>(reference.model.get())->grabReference();
  EXPECT_EQ(reference.filter->GetStatus(), FilterReady);

  SDetached gain("Gain");
  gain.model->setActive(false);
  EXPECT_FALSE(gain.filter->IsActive());
}

class FilterModelBodies : public ::testing::TestWithParam<qor::test::EChainBodies>
{
};

// Holds the worker at a gate while the model is changed. The model must show its new values at
// once, while the requests queue up in order behind the gate.
TEST_P(FilterModelBodies, AnAttachedModelsChangesWaitForTheWorker)
{
  qor::test::CChainHarness h(GetParam());
  auto* gain = static_cast<GainFilterModel*>(h.Add("Gain"));
  auto* average = h.Add("Max - Continuous");
  // Throws away the entries logged while the filters were added, so the later log holds only the
  // changes under test.
  h.standIn.TakeLog();
  auto& filter = static_cast<CGainImageFilter&>(*gain->filter());
  auto gate = h.documents.Gate();
  gain->setGain(4.0f);
  gain->setGain(4.0f);
  gain->setActive(false);
  average->reset();
  EXPECT_EQ(gain->gain(), 4.0f);
  EXPECT_FALSE(gain->active());
  // Four calls, three requests: the second setGain(4.0f) repeats the value and sends nothing. The
  // last settings entry comes from the reset.
  EXPECT_EQ(h.standIn.TakeLog(),
            QStringList({"SetFilterSettings", "SetFilterActive Gain 0", "SetFilterSettings"}));
  gate->release();
  h.standIn.Chain();
  // The filter is read only after the gate has been released, since until then the changes were
  // still waiting.
  EXPECT_EQ(filter.GetGain(), 4.0f);
  EXPECT_FALSE(filter.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Bodies, FilterModelBodies,
                         ::testing::Values(qor::test::EChainBodies::Fake, qor::test::EChainBodies::Worker),
                         [](const auto& info) {
                           return std::string(info.param == qor::test::EChainBodies::Fake ? "Fake" : "Worker");
                         });

// ---- The worker's own bodies over a shown recording ----

TEST(FilterModel, OnAShownRecordingEveryChangeRunsOnTheWorkersChainAndShowsTheFrameAgain)
{
  // Declared before the harness and so destroyed after it, which keeps the folder object alive for
  // as long as the player that opens its recording.
  qor::test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("shown"), qor::test::Frames(2, 8, 6));
  ASSERT_FALSE(path.isEmpty());
  qor::test::CChainHarness h(qor::test::EChainBodies::Worker);
  FilePlayerModel* player = h.documents.player();
  player->open(QUrl::fromLocalFile(path).toString());
  // Opening finishes asynchronously, so this runs the event loop for up to ten seconds until the
  // player is open and no longer busy opening.
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->opened() && !player->opening(); }, 10000));
  player->jumpTo(0);
  // Draining before the spies are made keeps pictures from opening and jumping out of their
  // counts.
  ASSERT_TRUE(h.documents.Drain());
  DocumentModel* document = h.documents.document.get();
  QSignalSpy pictures(document, &DocumentModel::imageChanged);
  QSignalSpy status(document, &DocumentModel::filterStatusChanged);

  auto* gain = static_cast<GainFilterModel*>(h.Add("Gain"));
  ASSERT_TRUE(h.documents.Drain());
  EXPECT_TRUE(h.chain->filtersActive());
  EXPECT_GE(status.count(), 1) << "busy while the request waited";
  EXPECT_EQ(document->filterStatus(), DocumentModel::FILTER_READY);
  // Each change shows the frame filtered again.
  struct SStep
  {
    const char* what;
    std::function<void()> change;
    // What the chain should report after the step. It is false when either the sole filter or the
    // whole chain is off.
    bool filtersActive;
  };
  // The order matters, as each step starts from the state the one before left. The filter is
  // switched on again before the chain goes off, so the last step can expect true.
  const SStep steps[] = {
      {"a setting", [&] { gain->setGain(3.0f); }, true},
      {"the filter off", [&] { gain->setActive(false); }, false},
      {"the filter on", [&] { gain->setActive(true); }, true},
      {"the chain off", [&] { h.chain->setEnabled(false); }, false},
      {"the chain on", [&] { h.chain->setEnabled(true); }, true},
  };
  for (const SStep& step : steps) {
    const int before = int(pictures.count());
    step.change();
    ASSERT_TRUE(h.documents.Drain());
    // Asks for more pictures rather than exactly one more, since a change may show the frame more
    // than once.
    EXPECT_GT(pictures.count(), before) << step.what;
    EXPECT_EQ(h.chain->filtersActive(), step.filtersActive) << step.what;
    EXPECT_EQ(document->filterStatus(), DocumentModel::FILTER_READY) << step.what;
  }
  // The gain set in the first step has to survive switching the filter and the chain off and on.
  EXPECT_EQ(static_cast<CGainImageFilter&>(*gain->filter()).GetGain(), 3.0f);
  EXPECT_EQ(h.standIn.Chain(), h.Listed());
  EXPECT_TRUE(h.standIn.ChainEnabled());
}

} // namespace
