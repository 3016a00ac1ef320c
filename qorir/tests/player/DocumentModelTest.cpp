// The document on the interface thread against a worker that logs the
// requests it runs: report handlers (values, signal order, nothing posted),
// setters (what they post), coalescing of palette requests.

#include "core/roi/Roi.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"

#include <QDir>
#include <QJSEngine>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace qor;
using qor::ir::DocumentModel;
using qor::ir::FilePlayerTimes;
using qor::test::CDocumentHarness;
using qor::test::CSignalOrder;

// The event type of an ordinary request. Palette changes travel under kTypePalette instead, so
// comparing Posted with a list of these checks the kind of each request as well as the number.
constexpr int kRequest = DocumentModelWorker::kTypeRequest;

// Each test gets its own document and recording worker, because the harness is a member and is
// built again with every fixture object. Handlers can therefore be checked against the initial
// values.
class DocumentModelTest : public ::testing::Test
{
protected:
  // Reading the log also empties it, so from here on Posted returns only what the test itself
  // caused.
  void SetUp() override
  {
    // Init is the one request of the construction.
    EXPECT_EQ(h.Posted(), std::vector<int>{kRequest});
  }

  CDocumentHarness h;
  DocumentModel& doc() { return *h.document; }
};

// One report of available units and what the document must make of it. The units are plain numbers
// here and are cast to EUnit when the case is replayed; 12 is UNIT_ERROR, the state before a unit
// is chosen.
struct SUnitCase
{
  // In the order the worker reports them, which is also the order of the expected texts and icons.
  std::vector<int> reported;
  int before;
  int after;
  // True where the document has to pick another unit itself and so must tell the worker about it.
  bool posts;
  QStringList longTexts;
  QStringList shortTexts;
  // The icon strings of all units joined together, one character for each unit.
  std::u16string icons;
};

// The values are read after the sync in SetUp, so the worker has already run its Init request and
// the defaults must have survived it.
TEST_F(DocumentModelTest, ANewDocument)
{
  EXPECT_EQ(doc().unit(), DocumentModel::UNIT_ERROR);
  EXPECT_TRUE(doc().availableUnits().isEmpty());
  // The list is empty, so the current unit has no position in it.
  EXPECT_EQ(doc().unitIndex(), -1);
  EXPECT_EQ(doc().tempType(), DocumentModel::CELSIUS);
  EXPECT_TRUE(doc().showSaturationColors());
  EXPECT_FALSE(doc().showBadPixels());
  EXPECT_EQ(doc().filterStatus(), DocumentModel::FILTER_READY);
  EXPECT_EQ(doc().activePreset(), DocumentModel::PRESET_ALL);
  EXPECT_EQ(doc().treatUnknownTimezoneAs(), DocumentModel::Unknown);
  EXPECT_EQ(doc().displayTimezone(), DocumentModel::Unknown);
  ASSERT_NE(doc().alignment(), nullptr);
  ASSERT_NE(doc().timeAlignment(), nullptr);
  EXPECT_EQ(doc().alignment()->parent(), &doc());
  EXPECT_EQ(doc().timeAlignment()->parent(), &doc());
  EXPECT_FALSE(doc().isLive());
  EXPECT_TRUE(doc().isFile());

  // The views read the typed properties through their enumerations.
  const QMetaObject& meta = DocumentModel::staticMetaObject;
  for (const char* name : {"unit", "tempType", "filterStatus", "treatUnknownTimezoneAs", "displayTimezone"})
    EXPECT_TRUE(meta.property(meta.indexOfProperty(name)).isEnumType()) << name;
  // The numbers are looked up by key name, as a script would do it. A renamed key gives -1 and
  // fails here, just as a shifted value does.
  const QMetaEnum units = meta.enumerator(meta.indexOfEnumerator("EUNIT"));
  EXPECT_EQ(units.keyToValue("RGB_AVERAGE"), 11);
  EXPECT_EQ(units.keyToValue("UNIT_ERROR"), 12);
  const QMetaEnum presets = meta.enumerator(meta.indexOfEnumerator("EPRESET"));
  EXPECT_EQ(presets.keyToValue("PRESET_SUPERFRAME"), -2);
  EXPECT_EQ(presets.keyToValue("PRESET_7"), 7);
}

TEST_F(DocumentModelTest, LiveAndExportingFlagsAreTheWorkers)
{
  CSignalOrder order;
  order.Watch(&doc(), &DocumentModel::isLiveChanged, "isLiveChanged");
  order.Watch(&doc(), &DocumentModel::isFileChanged, "isFileChanged");
  // The document lives on this thread, so its handler runs inside the emit and the results can be
  // checked on the next line without waiting.
  Q_EMIT h.worker()->isLiveChanged();
  EXPECT_EQ(order.order, (QStringList{"isLiveChanged", "isFileChanged"}));
  EXPECT_EQ(doc().isLive(), h.worker()->IsLive());

  // The export is started on this thread: the flag is up at once and the
  // request waits behind the busy worker.
  QSignalSpy exporting(&doc(), &DocumentModel::isExportingChanged);
  QSignalSpy done(&doc(), &DocumentModel::exportDone);
  // With the worker held, the export cannot finish before the checks on the raised flag and the
  // missing exportDone.
  auto gate = h.Gate();
  doc().exportRadiometricJpeg(QStringLiteral("file:///data/shots/frame.jpg"));
  EXPECT_TRUE(doc().isExporting());
  EXPECT_EQ(exporting.count(), 1);
  EXPECT_EQ(done.count(), 0);
  // The stop has to reach the worker while it is blocked, so it cannot be a queued request: the
  // flag is set at once, and the log at the end holds no entry for it.
  doc().stopExport();
  EXPECT_TRUE(h.worker()->IsExportStopRequested());
  gate->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, 10000));
  // Two changes in all: raised by the call on this thread, lowered after the export has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return exporting.count() == 2; }, 10000));
  EXPECT_FALSE(doc().isExporting());
  // The gate's request and the export's.
  EXPECT_EQ(h.Posted(), (std::vector<int>{kRequest, kRequest}));
}

// A live source ignores its filename and gets fixed texts. For a file, name is the last part of
// the address with percent codes decoded, while longName keeps them: a%20b.seq gives "a b.seq" and
// "a%20b.seq". A visible partner is appended to longName only.
TEST(DocumentModelNames, LiveSourcesFilesAndPairs)
{
  struct SCase
  {
    bool live;
    QString filename;
    QString visible;
    QString name;
    QString longName;
  };
  const std::vector<SCase> cases = {
      {true, QStringLiteral("file:///data/a.seq"), QString(), QStringLiteral("Untitled"), QStringLiteral("Unknown")},
      {true, QString(), QString(), QStringLiteral("Untitled"), QStringLiteral("Unknown")},
      {false, QStringLiteral("file:///data/a%20b.seq"), QString(), QStringLiteral("a b.seq"),
       QStringLiteral("a%20b.seq")},
      {false, QStringLiteral("file:///data/a.seq"), QStringLiteral("file:///data/b.png"), QStringLiteral("a.seq"),
       QStringLiteral("a.seq + b.png")},
      {false, QStringLiteral("norx://unit/rec7"), QString(), QStringLiteral("rec7"), QStringLiteral("rec7")},
  };
  for (const SCase& c : cases) {
    // The function is static and works on its arguments alone, so no document or worker is needed
    // here.
    const DocumentModel::SNames names = DocumentModel::namesOf(c.live, c.filename, c.visible);
    EXPECT_EQ(names.name, c.name) << c.filename.toStdString();
    EXPECT_EQ(names.longName, c.longName) << c.filename.toStdString();
  }
}

TEST_F(DocumentModelTest, ThePlayersZoneTextFollowsTheDocument)
{
  FilePlayerTimes* times = h.player()->times();
  // The file reports no stored zone, so the text is the bare "Unknown" until the user picks a
  // handling.
  Q_EMIT h.worker()->initFileTimeInfo(CDateTime(), CDateTime(), CDuration(), CDateTime::Unknown, std::nullopt);
  EXPECT_EQ(times->timeZoneTypeExplanationString(), QStringLiteral("Unknown"));
  QSignalSpy texts(times, &FilePlayerTimes::fileTimeInfoChanged);
  doc().setDisplayTimezone(DocumentModel::Local);
  doc().setTreatUnknownTimezoneAs(DocumentModel::Utc);
  EXPECT_EQ(texts.count(), 2);
  EXPECT_EQ(times->timeZoneTypeExplanationString(),
            QStringLiteral("Displayed as Local, Treated as UTC, Stored As Unknown"));
  // The first argument is how unknown times are treated, the second how times are displayed; the
  // text names them the other way round.
  doc().setTimezoneHandling(CDateTime::Local, CDateTime::Utc);
  EXPECT_EQ(times->timeZoneTypeExplanationString(),
            QStringLiteral("Displayed as UTC, Treated as Local, Stored As Unknown"));
  // One request for each of the two single setters and one for the combined call, although that
  // changes both values.
  EXPECT_EQ(h.Posted().size(), 3u);
}

// A current unit that is in the new list stays and nothing is posted. Otherwise the document
// chooses: 5 from {4, 5, 0, 2}, although it is not first, but the first entry 9 from {9, 8, 10}.
// An empty list leaves the unit at 3, as there is nothing to choose.
TEST_F(DocumentModelTest, AvailableUnitsChooseAUnitAndBuildTheirTexts)
{
  const std::vector<SUnitCase> cases = {
      {{4, 5, 0, 2},
       12,
       5,
       true,
       {"Radiance", "Temperature (Factory)", "Counts", "Temperature (User)"},
       {"Radiance", "Temperature", "Counts", "Temperature"},
       u"\uF275\uF275\uF05E\uF007"},
      {{1, 0}, 0, 0, false, {"Radiance", "Counts"}, {"Radiance", "Counts"}, u"\uF007\uF05E"},
      {{9, 8, 10},
       12,
       9,
       true,
       {"Green Channel", "Red Channel", "Blue Channel"},
       {"Green Channel", "Red Channel", "Blue Channel"},
       u"\uF05E\uF05E\uF05E"},
      {{7}, 12, 7, true, {"Error"}, {"Error"}, u"\uF071"},
      {{}, 3, 3, false, {}, {}, {}},
  };
  for (const SUnitCase& c : cases) {
    // A new document for every case, so that neither the unit nor the list of the case before can
    // influence the choice.
    CDocumentHarness fresh;
    fresh.Posted();
    // Sets the starting unit the way a worker report does, which posts nothing. The signals are
    // watched only afterwards, so this step does not show up in the order.
    Q_EMIT fresh.worker()->initUnit(EUnit(c.before), ETempType::Celsius);
    CSignalOrder order;
    order.Watch(fresh.document.get(), &DocumentModel::availableUnitsChanged, "availableUnitsChanged");
    order.Watch(fresh.document.get(), &DocumentModel::unitChanged, "unitChanged");
    QList<EUnit> units;
    for (int u : c.reported)
      units.append(EUnit(u));
    Q_EMIT fresh.worker()->availableUnitsChanged(units);
    EXPECT_EQ(fresh.document->unit(), c.after);
    EXPECT_EQ(fresh.document->availableUnitStrings(), c.longTexts);
    EXPECT_EQ(fresh.document->availableUnitShortStrings(), c.shortTexts);
    EXPECT_EQ(fresh.document->availableUnitCalIconStrings().join(QString()), QString::fromStdU16String(c.icons));
    // Both signals come in every case, even where the unit stays the same, since its position and
    // the texts may have changed with the list. The list is announced first.
    EXPECT_EQ(order.order, (QStringList{"availableUnitsChanged", "unitChanged"}));
    // The printed size names the failing case, as no two cases report the same number of units.
    EXPECT_EQ(fresh.Posted().size(), c.posts ? 1u : 0u) << c.reported.size();
  }
}

TEST_F(DocumentModelTest, UnitIndexOutsideTheListChangesNothing)
{
  // The document starts without a valid unit and picks 5 from this list, which is index 1. The
  // request this posts is taken out of the log by the next line.
  Q_EMIT h.worker()->availableUnitsChanged({EUnit(0), EUnit(5)});
  h.Posted();
  EXPECT_EQ(doc().unitIndex(), 1);
  QSignalSpy spy(&doc(), &DocumentModel::unitChanged);
  // The two indexes just outside a list of two entries: one before the first and one past the
  // last.
  doc().setUnitIndex(-1);
  doc().setUnitIndex(2);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_TRUE(h.Posted().empty());
  doc().setUnitIndex(0);
  EXPECT_EQ(doc().unit(), 0);
  EXPECT_EQ(h.Posted(), std::vector<int>{kRequest});
}

// All scales are checked at 300 K: 300 - 273.15 = 26.85 °C, 26.85 * 1.8 + 32 = 80.33 °F and 300 *
// 1.8 = 540 °R. The way back must give 300 again, within what float arithmetic allows.
TEST_F(DocumentModelTest, TemperatureTextsAndConversions)
{
  struct SCase
  {
    int type;
    QString units;
    float toDoc;
  };
  const std::vector<SCase> cases = {{0, QStringLiteral("°C"), 26.85f},
                                    {1, QStringLiteral("°F"), 80.33f},
                                    {2, QStringLiteral("K"), 300.0f},
                                    {3, QStringLiteral("°R"), 540.0f}};
  for (const SCase& c : cases) {
    Q_EMIT h.worker()->initUnit(EUnit(5), ETempType(c.type));
    EXPECT_EQ(doc().tempUnits(), c.units);
    EXPECT_NEAR(doc().tempKtoDoc(300.0f), c.toDoc, 1e-3);
    EXPECT_NEAR(doc().tempDocToK(c.toDoc), 300.0f, 1e-3);
  }
  // A type no scale has, as a recording may report it: the kelvin form.
  Q_EMIT h.worker()->initUnit(EUnit(5), ETempType(9));
  EXPECT_EQ(doc().tempUnits(), QStringLiteral("K"));
  Q_EMIT h.worker()->initUnit(EUnit(5), ETempType(-4));
  EXPECT_EQ(doc().tempUnits(), QStringLiteral("K"));
  EXPECT_TRUE(h.Posted().empty());

  CSignalOrder order;
  order.Watch(&doc(), &DocumentModel::unitChanged, "unitChanged");
  order.Watch(&doc(), &DocumentModel::tempUnitsUpdated, "tempUnitsUpdated");
  // Index 1 and FAHRENHEIT are the same scale, so the second call changes nothing: one pair of
  // signals and one request for both calls.
  doc().setTempTypeIndex(1);
  doc().setTempType(DocumentModel::FAHRENHEIT);
  EXPECT_EQ(order.order, (QStringList{"unitChanged", "tempUnitsUpdated"}));
  EXPECT_EQ(h.Posted(), std::vector<int>{kRequest});
}

// The watch order differs from the expected order on purpose: pan is announced before zoom. The
// vertical flip is missing because the report carries false, the value the document already has.
TEST_F(DocumentModelTest, ImageViewReportStoresAllAndAnnouncesTheChangedInOrder)
{
  CSignalOrder order;
  order.Watch(&doc(), &DocumentModel::imageViewZoomChanged, "zoom");
  order.Watch(&doc(), &DocumentModel::imageViewPanChanged, "pan");
  order.Watch(&doc(), &DocumentModel::imageViewHFlipChanged, "hflip");
  order.Watch(&doc(), &DocumentModel::imageViewVFlipChanged, "vflip");
  order.Watch(&doc(), &DocumentModel::imageViewAngleChanged, "angle");
  Q_EMIT h.worker()->initImageViewSettings(2.0, QPointF(1, 2), true, false, 90);
  EXPECT_EQ(order.order, (QStringList{"pan", "zoom", "hflip", "angle"}));
  EXPECT_EQ(doc().imageViewZoom(), 2.0);
  EXPECT_EQ(doc().imageViewPan(), QPointF(1, 2));
  EXPECT_EQ(doc().imageViewAngle(), 90);
  order.order.clear();
  // The same report again: each value is compared with the stored one, so no view is told to
  // redraw.
  Q_EMIT h.worker()->initImageViewSettings(2.0, QPointF(1, 2), true, false, 90);
  EXPECT_TRUE(order.order.isEmpty());
  EXPECT_TRUE(h.Posted().empty());

  // Setters post all five; a zoom that is not a finite factor of at least
  // 0 (fit) is refused.
  doc().setImageViewAngle(90);
  EXPECT_TRUE(h.Posted().empty());
  QSignalSpy zoomSpy(&doc(), &DocumentModel::imageViewZoomChanged);
  // NaN needs a test of its own, since every ordered comparison with it is false and a plain check
  // for less than 0 would let it through.
  for (double refused : {std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), -0.5})
    doc().setImageViewZoom(refused);
  EXPECT_TRUE(h.Posted().empty());
  EXPECT_EQ(zoomSpy.count(), 0);
  EXPECT_EQ(doc().imageViewZoom(), 2.0);
  // Zero is the lowest value accepted. It and 2.5 are two real changes, so there are two requests
  // and two signals.
  doc().setImageViewZoom(0.0);
  doc().setImageViewZoom(2.5);
  EXPECT_EQ(h.Posted().size(), 2u);
  EXPECT_EQ(zoomSpy.count(), 2);
  EXPECT_EQ(doc().imageViewZoom(), 2.5);
  // Restored settings that carry no factor show the picture fitted.
  Q_EMIT h.worker()->initImageViewSettings(std::nan(""), QPointF(1, 2), true, false, 90);
  // A report differs from a setter here: the setter keeps the old zoom when it refuses a value,
  // while a report with an unusable factor replaces the 2.5 by 0.
  EXPECT_EQ(doc().imageViewZoom(), 0.0);
  Q_EMIT h.worker()->initImageViewSettings(-3.0, QPointF(1, 2), true, false, 90);
  EXPECT_EQ(doc().imageViewZoom(), 0.0);
}

// Several views can ask for the picture at once. Only the first push and the pop that matches the
// last open push change the flag, emit and post; the ones between are counted silently.
TEST_F(DocumentModelTest, DemandCountersPostOnTheEdgesOnly)
{
  QSignalSpy spy(&doc(), &DocumentModel::wantIRChanged);
  doc().pushWantIR();
  doc().pushWantIR();
  EXPECT_TRUE(doc().wantIR());
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(h.Posted().size(), 1u);
  doc().popWantIR();
  EXPECT_TRUE(h.Posted().empty());
  doc().popWantIR();
  // One pop more than there were pushes. It must neither emit nor post a second time.
  doc().popWantIR();
  EXPECT_FALSE(doc().wantIR());
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(h.Posted().size(), 1u);
}

TEST_F(DocumentModelTest, PresetRules)
{
  // Sequencing and superframing are both on, so the reset below can only come from the mask of
  // available presets.
  Q_EMIT h.worker()->sequencingUpdated(true, true);
  doc().setActivePreset(3);
  h.Posted();
  QSignalSpy spy(&doc(), &DocumentModel::activePresetChanged);
  // The mask has one bit for each preset. 0x07 sets bits 0 to 2, so the active preset 3 is no
  // longer available and the document falls back to -1 and tells the worker.
  Q_EMIT h.worker()->availablePresetsUpdated(uchar(0x07));
  EXPECT_EQ(doc().activePreset(), -1);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(h.Posted().size(), 1u);
  // Preset -1 needs no bit in the mask, so the same report causes no second reset. Otherwise
  // report and request could keep answering each other.
  Q_EMIT h.worker()->availablePresetsUpdated(uchar(0x07));
  EXPECT_TRUE(h.Posted().empty());

  // Superframing ends under preset -2: one reset.
  Q_EMIT h.worker()->initActivePreset(-2);
  Q_EMIT h.worker()->sequencingUpdated(true, false);
  EXPECT_EQ(doc().activePreset(), -1);
  EXPECT_EQ(h.Posted().size(), 1u);
  // Neither sequencing nor superframing: always back to -1.
  Q_EMIT h.worker()->initActivePreset(1);
  Q_EMIT h.worker()->sequencingUpdated(false, false);
  EXPECT_EQ(doc().activePreset(), -1);
  EXPECT_EQ(h.Posted().size(), 1u);
}

TEST_F(DocumentModelTest, TimeZoneHandlingEmitsAndPostsOnceForAChange)
{
  CSignalOrder order;
  order.Watch(&doc(), &DocumentModel::treatUnknownTimezoneAsChanged, "treat");
  order.Watch(&doc(), &DocumentModel::displayTimezoneChanged, "display");
  order.Watch(&doc(), &DocumentModel::timeZoneHandlingChanged, "handling");
  // Both values equal the initial ones, so the call must end without a signal or a request.
  doc().setTimezoneHandling(CDateTime::Unknown, CDateTime::Unknown);
  EXPECT_TRUE(order.order.isEmpty());
  EXPECT_TRUE(h.Posted().empty());
  // Only the display zone differs, so its signal comes alone, followed by the common one. The
  // single setter further down emits its own signal without the common one.
  doc().setTimezoneHandling(CDateTime::Unknown, CDateTime::Utc);
  EXPECT_EQ(order.order, (QStringList{"display", "handling"}));
  EXPECT_EQ(h.Posted().size(), 1u);
  order.order.clear();
  doc().setTreatUnknownTimezoneAs(DocumentModel::Local);
  EXPECT_EQ(order.order, (QStringList{"treat"}));
  EXPECT_EQ(h.Posted().size(), 1u);
}

TEST_F(DocumentModelTest, CompareStoreEmitReportsPostNothing)
{
  QSignalSpy invalidated(&doc(), &DocumentModel::timeAlignMayHaveBeenInvalidated);
  QSignalSpy changed(&doc(), &DocumentModel::timeAlignMayBeInvalidChanged);
  // Three reports but two changes, as the second repeats the first. The warning signal comes only
  // when the state turns true, not when it turns false.
  Q_EMIT h.worker()->timeAlignMayBeInvalidChanged(true);
  Q_EMIT h.worker()->timeAlignMayBeInvalidChanged(true);
  Q_EMIT h.worker()->timeAlignMayBeInvalidChanged(false);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(invalidated.count(), 1);

  QSignalSpy nuc(&doc(), &DocumentModel::applyNucChanged);
  QSignalSpy bp(&doc(), &DocumentModel::applyBPChanged);
  // Applying both is the initial state, so only the second flag changes and each signal must
  // follow its own flag.
  Q_EMIT h.worker()->initNucConfig(true, false);
  EXPECT_EQ(nuc.count(), 0);
  EXPECT_EQ(bp.count(), 1);

  QSignalSpy cursor(&doc(), &DocumentModel::cursorValueChanged);
  // The cursor value is passed on even when it repeats, unlike the other reports here.
  Q_EMIT h.worker()->cursorValueChanged(1.5);
  Q_EMIT h.worker()->cursorValueChanged(1.5);
  EXPECT_EQ(cursor.count(), 2);

  int plots = 0;
  // The worker's signal carries the data alone; the document adds itself as the sender. The count
  // rises only if both arrive as expected.
  QObject::connect(&doc(), &DocumentModel::histogramUpdated, &doc(),
                   [&](DocumentModel* from, HistogramDataPtr data) { plots += (from == &doc() && data) ? 1 : 0; });
  Q_EMIT h.worker()->histogramUpdated(HistogramDataPtr::create());
  EXPECT_EQ(plots, 1);

  QSignalSpy messages(&doc(), &DocumentModel::sendMessageToUser);
  Q_EMIT h.worker()->loadRoisResults(false, QStringLiteral("ROIs failed to load."));
  ASSERT_EQ(messages.count(), 1);
  // The arguments of this signal are a flag and then the text, hence index 1.
  EXPECT_EQ(messages[0][1].toString(), QStringLiteral("ROIs failed to load."));
  Q_EMIT h.worker()->initShowSaturationColors(true);
  Q_EMIT h.worker()->workspaceDirtyChanged(false);
  Q_EMIT h.worker()->filterStatusChanged(2);
  EXPECT_TRUE(doc().showSaturationColors());
  EXPECT_FALSE(doc().workspaceDirty());
  EXPECT_EQ(doc().filterStatus(), 2);

  // The last snapshot's name: a repeated name is no change.
  QSignalSpy snapshot(&doc(), &DocumentModel::lastSnapshotFilenameChanged);
  doc().setLastSnapshotFilename(QStringLiteral("shot_0001.obx"));
  doc().setLastSnapshotFilename(QStringLiteral("shot_0001.obx"));
  // Clearing the name is a change too, so with the first name it makes two signals.
  doc().setLastSnapshotFilename(QString());
  EXPECT_EQ(snapshot.count(), 2);
  EXPECT_TRUE(doc().lastSnapshotFilename().isEmpty());
  EXPECT_TRUE(h.Posted().empty());
}

TEST_F(DocumentModelTest, NamesOfAPair)
{
  QSignalSpy names(&doc(), &DocumentModel::nameChanged);
  // The checks follow without any wait, so the names must come from the two addresses at once and
  // not from opened files.
  h.player()->openDual(QStringLiteral("file:///data/a%20b.seq"), QStringLiteral("file:///data/b.png"));
  EXPECT_EQ(names.count(), 1);
  EXPECT_EQ(doc().name(), QStringLiteral("a b.seq"));
  EXPECT_EQ(doc().longName(), QStringLiteral("a%20b.seq + b.png"));
  // The third form: both files like longName, but with the percent codes decoded like name.
  EXPECT_EQ(doc().moduleName(), QStringLiteral("a b.seq + b.png"));
  EXPECT_TRUE(doc().isDual());
  EXPECT_TRUE(doc().isFile());
}

TEST_F(DocumentModelTest, StaticVisibleFileAndSuperframeFlag)
{
  QSignalSpy url(&doc(), &DocumentModel::staticVisibleFileUrlChanged);
  // Opening the same file again posts a second request, although the address is unchanged and is
  // announced only once.
  doc().openVisibleFile(QStringLiteral("file:///data/v.png"));
  doc().openVisibleFile(QStringLiteral("file:///data/v.png"));
  EXPECT_EQ(url.count(), 1);
  EXPECT_EQ(doc().staticVisibleFilenameOnly(), QStringLiteral("v.png"));
  EXPECT_EQ(h.Posted().size(), 2u);

  QSignalSpy messages(&doc(), &DocumentModel::sendMessageToUser);
  // The refusal brings the message and the empty address clears the name. Both come from the
  // worker, so neither may be posted back to it.
  Q_EMIT h.worker()->staticVisibleFileUrlNotUseful(QStringLiteral("/data/v.png"));
  Q_EMIT h.worker()->staticVisibleFileUrlChanged(QString());
  ASSERT_EQ(messages.count(), 1);
  EXPECT_FALSE(messages[0][0].toBool());
  EXPECT_TRUE(doc().staticVisibleFilenameOnly().isEmpty());
  EXPECT_TRUE(h.Posted().empty());

  QSignalSpy discard(&doc(), &DocumentModel::didDiscardIncompleteSuperframesChanged);
  // The flag is not set yet, so this call is silent. The two signals counted below come from the
  // report and from the second call.
  doc().clearDidDiscardIncompleteSuperframeFlag();
  Q_EMIT h.worker()->didDiscardIncompleteSuperframesChanged(true);
  doc().clearDidDiscardIncompleteSuperframeFlag();
  EXPECT_EQ(discard.count(), 2);
  EXPECT_FALSE(doc().didDiscardIncompleteSuperframes());
  EXPECT_TRUE(h.Posted().empty());

  doc().setSnapshotDirectoryUrl(QStringLiteral("file:///data/shots"));
  // The path is compared in the platform's own separators, while the address form keeps forward
  // slashes.
  EXPECT_EQ(doc().snapshotDirectory(), QDir::toNativeSeparators(QStringLiteral("/data/shots")));
  EXPECT_EQ(doc().snapshotDirectoryUrl(), QStringLiteral("file:///data/shots"));
  EXPECT_TRUE(h.Posted().empty());
}

// The handler is used up by the first file it gets. It has to be set again for each recording
// whose path the caller wants.
TEST_F(DocumentModelTest, ARecordedFileGoesToTheHandlerOnceThenToTheRecentItems)
{
  QStringList handled;
  doc().setRecordedFileHandler([&handled](const QString& path) { handled.append(path); });
  Q_EMIT h.worker()->fileRecorded(QStringLiteral("/data/first.obx"));
  // Without a collection the next one goes nowhere, and nothing fails.
  Q_EMIT h.worker()->fileRecorded(QStringLiteral("/data/second.obx"));
  EXPECT_EQ(handled, QStringList{QStringLiteral("/data/first.obx")});
  EXPECT_TRUE(h.Posted().empty());
}

// The palette list is a fixture member and the harness a local of the test, so the list outlives
// the document that was given a pointer to it.
class DocumentPaletteTest : public ::testing::Test
{
protected:
  qor::ir::PaletteListModel palettes;
};

TEST_F(DocumentPaletteTest, PaletteChangesAreCoalescedAndOutsideIndexesIgnored)
{
  // The test uses the indexes 0 to 3, so a shorter list must end it here.
  ASSERT_GE(palettes.paletteNames().size(), 4);
  CDocumentHarness h(&palettes);
  h.Posted();
  DocumentModel& doc = *h.document;
  EXPECT_EQ(doc.paletteIndex(), palettes.indexOf(QStringLiteral("Grayscale")));

  QSignalSpy spy(&doc, &DocumentModel::paletteIndexChanged);
  doc.setPaletteIndex(-1);
  doc.setPaletteIndex(int(palettes.paletteNames().size()));
  EXPECT_EQ(spy.count(), 0);
  EXPECT_TRUE(h.Posted().empty());

  // The palette in use again: nothing to do.
  doc.setPaletteIndex(doc.paletteIndex());
  EXPECT_EQ(spy.count(), 0);
  EXPECT_TRUE(h.Posted().empty());

  // Without the gate the worker could run the first palette request before the second is posted,
  // and the number of requests would depend on timing.
  auto gate = h.Gate();
  doc.setPaletteIndex(1);
  doc.setPaletteIndex(2);
  doc.setPaletteIndex(3);
  gate->release();
  // Merging concerns the requests only: the views on this thread still hear of each of the three
  // changes.
  EXPECT_EQ(spy.count(), 3);
  const std::vector<int> posted = h.Posted();
  // Counted by type because the log also holds the gate's own request.
  EXPECT_EQ(std::count(posted.begin(), posted.end(), int(DocumentModelWorker::kTypePalette)), 1);
  EXPECT_TRUE(doc.paletteSource().startsWith(QStringLiteral("image://palettes/")));

  // The stored palette name posts its palette back; an unknown name nothing.
  Q_EMIT h.worker()->initPalette(palettes.paletteNames()[0]);
  EXPECT_EQ(doc.paletteIndex(), 0);
  Q_EMIT h.worker()->initPalette(QStringLiteral("no such palette"));
  EXPECT_EQ(doc.paletteIndex(), 0);
  EXPECT_EQ(h.Posted(), std::vector<int>{int(DocumentModelWorker::kTypePalette)});
}

// The document exposed to a script engine, and a callback that records its
// arguments in the engine's global object.
class DocumentEmissivity : public ::testing::Test
{
protected:
  void SetUp() override
  {
    h = std::make_unique<CDocumentHarness>();
    h->Posted();
    // The harness owns the document through a unique_ptr. An object without a parent that is
    // wrapped by newQObject could otherwise be deleted by the engine's garbage collector, so this
    // has to come before the wrapping.
    QJSEngine::setObjectOwnership(h->document.get(), QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("doc"), engine.newQObject(h->document.get()));
    engine.globalObject().setProperty(QStringLiteral("rec"), engine.newObject());
    callback =
        engine.evaluate(QStringLiteral("(function(ok, e, v) { rec.calls = (rec.calls || 0) + 1; rec.ok = ok; })"));
    ASSERT_TRUE(callback.isCallable());
  }
  // Ends the document and its worker while the engine and the callback still exist. A test that
  // has already reset the harness is fine, as a second reset does nothing.
  void TearDown() override { h.reset(); }

  QJSValue Record() { return engine.globalObject().property(QStringLiteral("rec")); }
  // Before the first call the property is undefined, which toInt turns into 0.
  int Calls() { return Record().property(QStringLiteral("calls")).toInt(); }
  bool Ok() { return Record().property(QStringLiteral("ok")).toBool(); }

  QJSEngine engine;
  std::unique_ptr<CDocumentHarness> h;
  QJSValue callback;
};

TEST_F(DocumentEmissivity, ANullRoiOrAnUnknownRoiCallsBackFalse)
{
  // A null region is answered inside the call, so the count is checked without waiting. The
  // unknown region below has to go through the worker first, and its answer needs the event loop.
  h->document->calculateEmissivityThen(nullptr, 300.0f, callback);
  EXPECT_EQ(Calls(), 1);
  EXPECT_FALSE(Ok());
  h->document->calculateEmissivityThen(std::make_shared<reduce::SRoi>(), 300.0f, callback);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Calls() == 2; }, 5000));
  EXPECT_FALSE(Ok());
}

// The debug lines of any thread while it lives (the search fails on the
// worker).
class CDebugLines
{
public:
  CDebugLines() { s_previous = qInstallMessageHandler(&CDebugLines::Collect); }
  ~CDebugLines() { qInstallMessageHandler(s_previous); }
  CDebugLines(const CDebugLines&) = delete;
  CDebugLines& operator=(const CDebugLines&) = delete;

  // Returns the lines and empties the store in one step under the lock, so no line logged
  // meanwhile is lost or returned twice.
  QStringList Take()
  {
    const std::lock_guard lock(s_mutex);
    return std::exchange(s_lines, {});
  }

private:
  // Runs on whichever thread logs, hence the lock. Messages of other levels are not kept, and none
  // is passed on to the previous handler.
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
  {
    const std::lock_guard lock(s_mutex);
    if (type == QtDebugMsg)
      s_lines += message;
  }
  static inline std::mutex s_mutex;
  static inline QStringList s_lines;
  static inline QtMessageHandler s_previous = nullptr;
};

TEST_F(DocumentEmissivity, AFailedSearchLogsItsReasonAtDebugLevel)
{
  CDebugLines lines;
  h->document->calculateEmissivityThen(std::make_shared<reduce::SRoi>(), 300.0f, callback);
  // The reason is logged on the worker before its answer reaches this thread, so once the callback
  // has run the line is there to take.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Calls() == 1; }, 5000));
  EXPECT_FALSE(Ok());
  const QStringList said = lines.Take();
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const QString& line) {
    return line.contains(QStringLiteral("no longer in the document's list"));
  })) << said.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DocumentEmissivity, ADocumentDestroyedMidRequestNeverCallsBack)
{
  auto gate = h->Gate();
  h->document->calculateEmissivityThen(std::make_shared<reduce::SRoi>(), 300.0f, callback);
  // The destructor waits for the running request; release it meanwhile.
  std::thread releaser([gate] {
    QThread::msleep(50);
    gate->release();
  });
  h.reset();
  releaser.join();
  // Delivers whatever the worker may still have queued for this thread; without it a late callback
  // would go unnoticed and the zero would prove nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(Calls(), 0);
}

// A worker that does not come back must not hold the interface: the
// document ends at its deadline and leaves the thread to end on its own,
// which then deletes the worker.
TEST(DocumentModelEnd, ABusyWorkerIsLeftToEndOnItsOwn)
{
  CDocumentHarness h;
  h.Posted();
  // Far shorter than the gate is held, so the reset below is sure to run into the deadline.
  h.document->setWorkerEndDeadline(50);
  // Becomes null by itself when the worker is deleted, which makes it usable after the document
  // and the harness pointer to it are gone.
  QPointer<DocumentModelWorker> worker = h.worker();
  QSignalSpy playerGone(h.player(), &QObject::destroyed);
  auto gate = h.Gate();
  h.document.reset();
  // The player ends with the document at once; only the worker, still inside the gate's request,
  // lives on.
  EXPECT_EQ(playerGone.count(), 1);
  EXPECT_FALSE(worker.isNull());
  gate->release();
  EXPECT_TRUE(QTest::qWaitFor([&] { return worker.isNull(); }, 10000));
  // The thread object goes with the next deferred deletions.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
