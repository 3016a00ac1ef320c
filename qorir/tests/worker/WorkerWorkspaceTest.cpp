// Per-file settings: rebuilt after every request, written into the
// container and restored at open byte for byte; the dirty flag; stored
// texts written by hand, by the recording session and by a hostile file;
// visible files found again; texts rewritten for another folder.

#include "qorir/tests/worker/WorkerFixture.h"

#include "core/file/ImagerSession.h"
#include "core/filter/ImageFilter.h"
#include "core/filter/PointImageFilters.h"
#include "core/markup/Xml.h"
#include "core/palette/Palette.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/roi/RoiList.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <sys/stat.h>

#include <functional>

namespace {

using namespace qor;
using qor::test::CContainerFolder;
using qor::test::CWorkerHarness;

// Turning the default table end to end gives a palette that differs from a freshly constructed one
// in its entries as well as its title.
std::shared_ptr<reduce::CPalette> ReversedPalette()
{
  auto palette = std::make_shared<reduce::CPalette>();
  std::reverse(palette->table.begin(), palette->table.end());
  palette->SetTitle("Reversed");
  return palette;
}

QSharedPointer<reduce::CPalette> Shared(const std::shared_ptr<reduce::CPalette>& palette)
{
  // A QSharedPointer cannot share ownership with a std::shared_ptr, so the request gets its own
  // copy of the palette.
  return QSharedPointer<reduce::CPalette>::create(*palette);
}

// All cases run on one document without a reset, so the text grows and each save and reopen also
// carries the settings of the cases before it.
TEST(WorkerWorkspace, EveryRequestSurvivesSaveAndReopenByteForByte)
{
  CContainerFolder folder;
  test::SRecordingSpec visible = test::Frames(5);
  visible.type = EElementType::UInt8;
  // Two streams are needed because some of the cases set fusion options.
  const QString path = folder.Pair(QStringLiteral("doc"), test::Frames(5), visible);
  ASSERT_FALSE(path.isEmpty());
  using Post = std::function<void(CWorkerHarness&)>;
  struct SCase
  {
    const char* what;
    Post post;
  };
  const SCase cases[] = {
      {"scale options", [](CWorkerHarness& h) { h.worker->SetScaleOptions(ir::EScaleMode::KIVU, 50, 3, 7, true); }},
      {"level and span", [](CWorkerHarness& h) { h.worker->SetLevelAndSpan(ir::ELevelAndSpan::FromImage, 1001, 1005); }},
      {"lock scale", [](CWorkerHarness& h) { h.worker->SetLockScale(true); }},
      {"palette", [](CWorkerHarness& h) { h.worker->SetPalette(Shared(ReversedPalette())); }},
      {"segmentation", [](CWorkerHarness& h) { h.worker->SetSegmentation(true, 1002.5, 1004); }},
      {"fusion options", [](CWorkerHarness& h) { h.worker->SetQuvoFusionOptions(ir::EQuvoFusionMode::Blending, 0.3, 1.5); }},
      {"fusion range", [](CWorkerHarness& h) { h.worker->SetQuvoFusionLevelAndSpan(1001, 1004); }},
      {"picture in picture", [](CWorkerHarness& h) { h.worker->SetQuvoFusionPipWindow(QRect(2, 1, 4, 3)); }},
      {"object parameters",
       [](CWorkerHarness& h) {
         reduce::CObjectParametersReduceObject values;
         values.emissivity = 0.9f;
         values.distance = 12.5f;
         h.worker->SetObjectParameters(values);
       }},
      {"correction switches", [](CWorkerHarness& h) { h.worker->SetNucConfig(false, false); }},
      {"saturation colours", [](CWorkerHarness& h) { h.worker->setShowSaturationColors(false); }},
      {"image view", [](CWorkerHarness& h) { h.worker->setImageViewSettings(2.5, QPointF(3, -4), true, false, 90); }},
      {"temperature scale", [](CWorkerHarness& h) { h.worker->SetUnit(UnitCounts, ETempType::Kelvin); }},
      {"play bounds", [](CWorkerHarness& h) { h.worker->SetBounds(1, 3, true); }},
      {"a filter",
       [](CWorkerHarness& h) {
         // The factory returns the base type. The cast below is unchecked and holds only as long
         // as this name creates a gain filter.
         auto gain = ir::CreateImageFilter("Gain");
         std::static_pointer_cast<ir::CGainImageFilter>(gain)->SetGain(2.0f);
         h.worker->AddFilter(gain);
       }},
      {"a region",
       [](CWorkerHarness& h) {
         // The region goes straight into the list on the worker's thread and not through a
         // request, so the settings text has to be rebuilt by hand afterwards.
         h.OnWorker([w = h.worker] {
           w->GetRois().AddRectRoi(reduce::SRoiBounds{1, 1, 4, 6});
           w->UpdateWorkspaceSettings(w->GetDocumentFolder(), true);
         });
       }},
      {"default object parameters", [](CWorkerHarness& h) { h.worker->DefaultObjectParameters(); }},
  };
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  h.worker->JumpTo(0);
  ASSERT_TRUE(h.Drain());
  for (const SCase& c : cases) {
    c.post(h);
    // Requests are queued to the worker's thread. The text may be read only after they have run,
    // or it would still be that of the previous case.
    ASSERT_TRUE(h.Drain());
    const std::string text = h.Settings();
    // Two empty texts would compare equal further down and hide a lost setting.
    ASSERT_FALSE(text.empty()) << c.what;
    h.worker->SaveWorkspace();
    ASSERT_TRUE(h.Drain());
    // The text in the file is checked apart from the one after the reopen, so an error in writing
    // can be told from one in restoring.
    EXPECT_EQ(CContainerFolder::Trailer(path), text) << c.what;
    ASSERT_TRUE(h.Open(path)) << c.what;
    EXPECT_EQ(h.Settings(), text) << c.what;
    // A document restored from its own text must count as unchanged, or merely opening a recording
    // would ask for a save.
    EXPECT_FALSE(h.OnWorker([w = h.worker] { return w->IsWorkspaceDirty(); })) << c.what;
    // Opening shows no frame, so one is shown again and the next case starts as the first one did.
    h.worker->JumpTo(0);
    ASSERT_TRUE(h.Drain());
  }
}

// Settings are compared as text, for the dirty flag and in the round trip above, so the order of
// the sections is part of the format and must not vary.
TEST(WorkerWorkspace, TheStoredTextHasItsSectionsInTheirFixedOrder)
{
  CContainerFolder folder;
  test::SRecordingSpec visible = test::Frames(2);
  visible.type = EElementType::UInt8;
  const QString path = folder.Pair(QStringLiteral("doc"), test::Frames(2), visible);
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  h.OnWorker([w = h.worker] {
    reduce::CObjectParametersReduceObject values;
    // The parameters go directly to the pipeline before the text is read, as the expected list
    // ends with their section.
    w->GetPipeline().SetObjectParameters(values);
  });
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString(h.Settings()));
  ASSERT_TRUE(document.FindElem("workspaceFileSettings"));
  QStringList names;
  // Only the direct children of the settings element are walked; what is nested inside a section
  // does not enter the list.
  for (const CXmlNode* node = document.GetCurrentNode()->m_pFirstChild; node != nullptr; node = node->m_pNext)
    names << QString::fromStdString(node->m_strName);
  EXPECT_EQ(names, (QStringList{"segmentation", "playBounds", "filterChain", "imageView", "palette", "roiList",
                                "source", "quvoFusionOptions", "levelAndSpan", "scaleOptions", "objectParameters"}));
}

TEST(WorkerWorkspace, DirtyFollowsTheTextAgainstTheOneLastSaved)
{
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  CWorkerHarness h;
  // Each entry is one announced change of the flag, so the list shows repeated announcements as
  // well as wrong values.
  std::vector<bool> dirty;
  QObject::connect(h.worker, &DocumentModelWorker::workspaceDirtyChanged, &h.relay,
                   [&dirty](bool d) { dirty.push_back(d); });
  ASSERT_TRUE(h.Open(path));
  h.worker->JumpTo(0);
  ASSERT_TRUE(h.Drain());
  // Without stored settings an untouched recording is clean: the document
  // starts dirty and learns it at the open, and a save writes nothing.
  EXPECT_EQ(dirty, (std::vector<bool>{false}));
  h.worker->SaveWorkspace();
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(CContainerFolder::Trailer(path).empty());
  // A change and its undoing; then a change saved.
  h.worker->setShowSaturationColors(false);
  // Saturation colours are on by default. Turning them off makes the document dirty, and turning
  // them on restores the saved text, so the flag falls back without a save.
  h.worker->setShowSaturationColors(true);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(dirty, (std::vector<bool>{false, true, false}));
  h.worker->setShowSaturationColors(false);
  h.worker->SaveWorkspace();
  ASSERT_TRUE(h.Drain());
  // The change adds true and the save adds false, which makes five announcements. Nothing below
  // may add a sixth.
  EXPECT_EQ(dirty, (std::vector<bool>{false, true, false, true, false}));
  const std::string saved = CContainerFolder::Trailer(path);
  EXPECT_FALSE(saved.empty());
  // Bad pixels shown or not are no setting of the recording.
  h.worker->setShowBadPixels(true);
  ASSERT_TRUE(h.Drain());
  // Saving a clean document writes nothing.
  h.worker->SaveWorkspace();
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(dirty.size(), 5u);
  // Showing bad pixels must not reach the stored text, so the trailer stays the same to the byte.
  EXPECT_EQ(CContainerFolder::Trailer(path), saved);
  // Unchanged image-view settings are no change either.
  h.worker->setImageViewSettings(0.0, QPointF(), false, false, 0);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(dirty.size(), 5u);
}

// A settings table written by hand, restored field by field.
TEST(WorkerWorkspace, AStoredTableIsRestoredFieldByField)
{
  // The table differs from the defaults in many fields and mixes the case of names: "counts" and
  // "Counts" are both accepted. The play bounds end far behind the last of the five frames, and
  // the segmentation and level values per unit stand beside scaled ones that differ from them.
  const std::string text =
      "<workspaceFileSettings>"
      "<segmentation enabled=\"true\" scaledMin=\"0.25\" scaledMax=\"0.75\"><segmentationValues>"
      "<segmentationValue unit=\"Counts\" min=\"1001\" max=\"1004\"/></segmentationValues></segmentation>"
      "<playBounds start=\"2\" end=\"5000\"/>"
      "<filterChain enabled=\"false\"><filters><filter name=\"Gain\"><settings gain=\"3\"/></filter></filters>"
      "</filterChain>"
      "<imageView zoom=\"2.5\" panX=\"10\" panY=\"-4\" hFlip=\"true\" vFlip=\"false\" angle=\"180\"/>"
      "<palette name=\"Iron\"/>"
      "<source unit=\"counts\" temperatureType=\"Kelvin\" applyNUC=\"false\" applyBP=\"false\" "
      "showSaturationColors=\"false\"/>"
      "<levelAndSpan mode=\"manual\" scaledMin=\"0.1\" scaledMax=\"0.9\"><levelAndSpanValues>"
      "<levelAndSpanValue unit=\"Counts\" min=\"1002\" max=\"1005\"/></levelAndSpanValues></levelAndSpan>"
      "<scaleOptions mode=\"kivu\" plateauP=\"30\" kivuSharpness=\"4\" linearIgnore=\"3\" useLog=\"true\" "
      "lockScale=\"false\"/>"
      "<objectParameters override=\"true\" emissivity=\"0.8\" distance=\"4\" reflectedTemp=\"300\" "
      "atmosphereTemp=\"290\" extOpticsTemp=\"295\" extOpticsTransmission=\"0.9\" "
      "estAtmosphericTransmission=\"0.7\" relativeHumidity=\"0.5\"/>"
      "</workspaceFileSettings>";
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5), text);
  CWorkerHarness h;
  // All handlers append to one list, so the order between different signals is checked too.
  QStringList seen;
  auto& r = h.relay;
  QObject::connect(h.worker, &DocumentModelWorker::initScaleOptions, &r,
                   [&](ir::EScaleMode m, uint32_t p, uint8_t k, int32_t l, bool log, bool lock) {
                     seen << QStringLiteral("scale %1 %2 %3 %4 %5 %6").arg(int(m)).arg(p).arg(k).arg(l).arg(log).arg(lock);
                   });
  QObject::connect(h.worker, &DocumentModelWorker::initImageObjectParameters, &r,
                   [&](bool o, reduce::CObjectParametersReduceObject v) {
                     seen << QStringLiteral("parameters %1 %2 %3").arg(o).arg(v.emissivity).arg(v.relativeHumidity);
                   });
  QObject::connect(h.worker, &DocumentModelWorker::initNucConfig, &r,
                   [&](bool n, bool b) { seen << QStringLiteral("nuc %1 %2").arg(n).arg(b); });
  QObject::connect(h.worker, &DocumentModelWorker::initUnit, &r, [&](EUnit u, ETempType t) {
    seen << QStringLiteral("unit %1 %2").arg(int(u)).arg(int(t));
  });
  QObject::connect(h.worker, &DocumentModelWorker::initShowSaturationColors, &r,
                   [&](bool v) { seen << QStringLiteral("saturation %1").arg(v); });
  QObject::connect(h.worker, &DocumentModelWorker::initSegmentation, &r, [&](bool e, double a, double b) {
    seen << QStringLiteral("segmentation %1 %2 %3").arg(e).arg(a).arg(b);
  });
  QObject::connect(h.worker, &DocumentModelWorker::initLevelAndSpanMode, &r,
                   [&](ir::ELevelAndSpan m) { seen << QStringLiteral("level mode %1").arg(int(m)); });
  QObject::connect(h.worker, &DocumentModelWorker::initLevelAndSpan, &r,
                   [&](double a, double b) { seen << QStringLiteral("manual %1 %2").arg(a).arg(b); });
  QObject::connect(h.worker, &DocumentModelWorker::initPalette, &r,
                   [&](QString n) { seen << QStringLiteral("palette ") + n; });
  QObject::connect(h.worker, &DocumentModelWorker::initFilterChain, &r,
                   [&](bool e, QList<ir::IImageFilterPtr> f) {
                     seen << QStringLiteral("filters %1 %2 %3")
                                 .arg(e)
                                 .arg(f.size())
                                 .arg(f.isEmpty() ? QString() : QString::fromStdString(f[0]->GetName()));
                   });
  QObject::connect(h.worker, &DocumentModelWorker::initImageViewSettings, &r,
                   [&](double z, QPointF p, bool hf, bool vf, int a) {
                     seen << QStringLiteral("view %1 %2 %3 %4 %5 %6").arg(z).arg(p.x()).arg(p.y()).arg(hf).arg(vf).arg(a);
                   });
  ASSERT_TRUE(h.Open(path));
  // The first unit comes from the open itself and the later "unit 0 2" from the stored Kelvin. The
  // values stored for the unit win over the scaled ones, so segmentation reports 1001 to 1004 and
  // not 0.25 to 0.75. A filter chain that is switched off still hands over its filter.
  EXPECT_EQ(seen, (QStringList{"unit 0 0", "parameters 1 0.8 0.5", "scale 7 30 4 3 1 0", "nuc 0 0", "unit 0 2", "saturation 0",
                               "segmentation 1 1001 1004", "level mode 2", "manual 1002 1005", "palette Iron",
                               "filters 0 1 Gain"}));
  // The stored end of 5000 is cut to 4, the last index of five frames, while the start of 2 is
  // kept.
  EXPECT_EQ(h.relay.bounds.back(), (std::pair<uint32_t, uint32_t>(2, 4)));
  // The image view comes with the first frame shown, once.
  seen.clear();
  // The first frame is the start of the play bounds, so this shows frame 2 and the step after it
  // frame 3.
  h.worker->JumpToFirst();
  ASSERT_TRUE(h.Drain());
  h.worker->Step(1);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(seen.filter(QStringLiteral("view")), (QStringList{"view 2.5 10 -4 1 0 180"}));
  EXPECT_EQ(h.relay.frames, (std::vector<uint32_t>{2, 3})) << "the stored bounds are in force";
  // The level-and-span source itself is not handed to the renderer.
  EXPECT_EQ(h.OnWorker([w = h.worker] { return w->GetPipeline().GetLevelAndSpanMode(); }), 0);
}

TEST(WorkerWorkspace, TheRecordingSessionsTextIsReadToo)
{
  CContainerFolder folder;
  const QString recording = folder.Path(QStringLiteral("rec.ats"));
  ASSERT_TRUE(test::WriteTestRecording(*CFileSystem::GetInstance(), test::W(recording), test::Frames(3)));
  std::string text;
  {
    // The block closes the session before the recording is packed into a container; only the text
    // outlives it.
    file::CImagerSession session;
    ASSERT_TRUE(session.Open(CFileSystem::GetInstance(), test::W(recording), 0));
    ASSERT_TRUE(session.SetUnit(UnitCounts, ETempType::Fahrenheit));
    // The list already holds one region, so this one makes two, the count expected after the open.
    session.GetRoiList().AddRectRoi(reduce::SRoiBounds{0, 0, 1, 1});
    // The settings object read on the next line is fetched without asking for its creation, so the
    // build has to succeed first.
    ASSERT_TRUE(session.BuildSettings());
    text = session.GetReduceObjectSet().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false)->text;
  }
  ASSERT_FALSE(text.empty());
  const QString path = folder.Pack(QStringLiteral("rec"), {recording}, "rec.ats", text);
  CWorkerHarness h;
  std::vector<std::pair<EUnit, ETempType>> units;
  QObject::connect(h.worker, &DocumentModelWorker::initUnit, &h.relay,
                   [&units](EUnit u, ETempType t) { units.emplace_back(u, t); });
  int roiCount = 0;
  QObject::connect(h.worker, &DocumentModelWorker::initRois, &h.relay,
                   [&roiCount](QList<RoiPair> rois, uint32_t) { roiCount = int(rois.size()); });
  ASSERT_TRUE(h.Open(path));
  // The last entry is read next, and calling back() on an empty vector is undefined.
  ASSERT_FALSE(units.empty());
  // An open announces the start unit before the stored one, so only the last entry tells what was
  // restored.
  EXPECT_EQ(units.back(), (std::pair<EUnit, ETempType>(UnitCounts, ETempType::Fahrenheit)));
  EXPECT_EQ(roiCount, 2);
  // The worker builds the same text as the session did; a difference in a single byte would show
  // here as a dirty document.
  EXPECT_FALSE(h.OnWorker([w = h.worker] { return w->IsWorkspaceDirty(); }));
}

// What a hostile settings text cannot do: each case restores what is sound
// and ignores the rest.
TEST(WorkerWorkspace, HostileTextsGiveTheDefaults)
{
  std::string ramp;
  // The numbers run from 0 to 256, which makes 257 entries with a blank between them and none at
  // either end.
  for (int i = 0; i <= 256; ++i)
    ramp += (i ? " " : "") + std::to_string(i);
  const auto scale = [](const std::string& numbers) {
    return "<workspaceFileSettings><scaleOptions mode=\"Linear\" lockScale=\"true\"><customScale>" + numbers +
           "</customScale></scaleOptions></workspaceFileSettings>";
  };
  std::string many = "<workspaceFileSettings><roiList version=\"1.6\"><rois>";
  // The 300 regions are meant to exceed the number a list reads, so this count has to stay above
  // kMaxReadRois.
  for (int i = 0; i < 300; ++i)
    many += "<roi type=\"Rect\" name=\"r" + std::to_string(i) +
            "\"><points><point x=\"0\" y=\"0\"/><point x=\"1\" y=\"0\"/><point x=\"1\" y=\"1\"/>"
            "<point x=\"0\" y=\"1\"/></points></roi>";
  many += "</rois></roiList></workspaceFileSettings>";
  struct SCase
  {
    const char* what;
    std::string text;
    std::function<void(CWorkerHarness&)> check;
  };
  const auto lockedEntry = [](CWorkerHarness& h) {
    // Entry 1 of the locked table tells whether the custom scale was taken: it is 1.0 in the ramp
    // and differs from that when the table was refused.
    return h.OnWorker([w = h.worker] { return w->GetPipeline().GetRenderer().GetLockedScaleTable()[1]; });
  };
  // Exactly 257 numbers are accepted. Cutting the ramp at its last blank leaves 256, and appending
  // one makes 258. Removing the first two characters takes away "0 ", so another first number can
  // be put in its place. "5 1 2 ..." therefore still has 1 as its entry 1.
  const SCase cases[] = {
      {"a custom scale of 257 numbers", scale(ramp), [&](CWorkerHarness& h) { EXPECT_EQ(lockedEntry(h), 1.0); }},
      {"256 numbers", scale(ramp.substr(0, ramp.rfind(' '))), [&](CWorkerHarness& h) { EXPECT_NE(lockedEntry(h), 1.0); }},
      {"258 numbers", scale(ramp + " 300"), [&](CWorkerHarness& h) { EXPECT_NE(lockedEntry(h), 1.0); }},
      {"a number that is none", scale("nan " + ramp.substr(2)), [&](CWorkerHarness& h) { EXPECT_NE(lockedEntry(h), 1.0); }},
      // The order is not checked: the mapping stays in range on any table.
      {"falling numbers", scale("5 " + ramp.substr(2)), [&](CWorkerHarness& h) { EXPECT_EQ(lockedEntry(h), 1.0); }},
      {"unknown enumeration texts",
       "<workspaceFileSettings><scaleOptions mode=\"Bogus\"/><levelAndSpan mode=\"?\"/></workspaceFileSettings>",
       [](CWorkerHarness& h) {
         EXPECT_EQ(h.OnWorker([w = h.worker] {
                     // The start value of -1 cannot be mistaken for the expected 0, so a call that
                     // left the mode alone would fail the test.
                     int32_t mode = -1;
                     uint32_t p = 0;
                     uint8_t k = 0;
                     int32_t l = 0;
                     bool log = false;
                     w->GetPipeline().GetScaleOptions(mode, p, k, l, log);
                     return mode;
                   }),
                   0);
       }},
      {"levels that are no numbers",
       "<workspaceFileSettings><levelAndSpan mode=\"Manual\" scaledMin=\"nan\" scaledMax=\"inf\"><levelAndSpanValues>"
       "<levelAndSpanValue unit=\"Counts\" min=\"nan\" max=\"5\"/></levelAndSpanValues></levelAndSpan>"
       "<imageView zoom=\"nan\" panX=\"1\" panY=\"inf\"/></workspaceFileSettings>",
       [](CWorkerHarness& h) {
         const auto state = h.OnWorker([w = h.worker] {
           double low = 0.0;
           double high = 0.0;
           w->GetPipeline().GetLevelAndSpanRanges().GetRelativeRange(low, high);
           // The array needs one element type, so the flag travels as a double. The expected
           // result is the full relative range 0 to 1 and no range for unit 1.
           return std::array<double, 3>{low, high, double(w->GetPipeline().GetLevelAndSpanRanges().HasRange(1))};
         });
         EXPECT_EQ(state, (std::array<double, 3>{0.0, 1.0, 0.0}));
       }},
      {"a unit the recording lacks", "<workspaceFileSettings><source unit=\"Temperature (Factory)\"/></workspaceFileSettings>",
       [](CWorkerHarness& h) { EXPECT_EQ(h.OnWorker([w = h.worker] { return w->GetPipeline().GetUnit(); }), 0); }},
      {"more regions than a list reads", many,
       [](CWorkerHarness& h) {
         // The region that is already in the list does not count against the reading limit, hence
         // the one added to it.
         EXPECT_EQ(h.OnWorker([w = h.worker] { return w->GetRois().GetRoiCount(); }), reduce::CRoiList::kMaxReadRois + 1);
       }},
      {"no settings element", "<other><source unit=\"Counts\" temperatureType=\"Kelvin\"/></other>",
       [](CWorkerHarness& h) { EXPECT_EQ(h.OnWorker([w = h.worker] { return w->GetPipeline().GetTempType(); }), 0); }},
      {"no XML", "<workspaceFileSettings><source", [](CWorkerHarness& h) {
         // A text that ends in the middle of an element cannot match the one the worker builds, so
         // the document counts as changed after the open.
         EXPECT_TRUE(h.OnWorker([w = h.worker] { return w->IsWorkspaceDirty(); }));
       }},
  };
  for (const SCase& c : cases) {
    // Folder and worker are new for every case, so nothing restored by one text can influence the
    // next.
    CContainerFolder folder;
    const QString path = folder.Single(QStringLiteral("five"), test::Frames(5), c.text);
    CWorkerHarness h;
    // An unusable settings text must not keep the recording from being opened.
    ASSERT_TRUE(h.Open(path)) << c.what;
    c.check(h);
    // Showing a frame afterwards is sound.
    h.worker->JumpTo(1);
    ASSERT_TRUE(h.Drain()) << c.what;
    EXPECT_EQ(h.relay.images.size(), 1u) << c.what;
  }
}

TEST(WorkerWorkspace, ATrailerLargerThanASettingsTextIsNotRead)
{
  std::string text = "<workspaceFileSettings><source unit=\"Counts\" temperatureType=\"Kelvin\"/>";
  // 16 shifted by 20 bits is 16777216 blanks. The text stays well-formed XML, so only its size can
  // keep it from being read.
  text.append(std::size_t(16) << 20, ' ');
  text += "</workspaceFileSettings>";
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("big"), test::Frames(2), text);
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  // A text that is read leads to a second announcement of the unit, as the restored table above
  // shows.
  EXPECT_EQ(h.relay.Count("initUnit"), 1) << "only the start unit";
  EXPECT_EQ(h.OnWorker([w = h.worker] { return w->GetPipeline().GetTempType(); }), 0);
}

// A visible-light picture beside the container, named by the settings.
class WorkerVisibleFile : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The picture is a real image file, so a test that expects nothing to open depends on the path
    // alone.
    QImage picture(8, 6, QImage::Format_Grayscale8);
    picture.fill(77);
    ASSERT_TRUE(picture.save(folder.Path(QStringLiteral("vis.png"))));
  }

  // Packs a recording whose source element has the given attributes, opens it with a worker that
  // lives only for this call, and returns the addresses announced on the way. The member fusion is
  // set as a side effect and belongs to the latest call.
  std::vector<QString> Open(const std::string& attributes)
  {
    const std::string text = "<workspaceFileSettings><source " + attributes + "/></workspaceFileSettings>";
    const QString path = folder.Single(QStringLiteral("doc"), test::Frames(2), text);
    CWorkerHarness h;
    std::vector<QString> urls;
    QObject::connect(h.worker, &DocumentModelWorker::staticVisibleFileUrlChanged, &h.relay,
                     [&urls](QString url) { urls.push_back(url); });
    // An ASSERT needs a function returning void, so a failed open is recorded here and the call
    // goes on.
    EXPECT_TRUE(h.Open(path));
    // Fusion modes are announced only when there is a visible picture to combine with, so the
    // signal shows that the file was really opened.
    fusion = h.relay.Count("availableQUVOFusionModesChanged") > 0;
    return urls;
  }

  std::string Here(const QString& name) const { return folder.Path(name).toStdString(); }
  QString Url(const QString& name) const { return QUrl::fromLocalFile(folder.Path(name)).toString(); }

  CContainerFolder folder;
  bool fusion = false;
};

TEST_F(WorkerVisibleFile, IsFoundByItsRelativePathFirst)
{
  // The absolute path leads nowhere, as after moving the folder. The relative one is resolved from
  // the folder of the container.
  const auto urls = Open("visibleFile=\"/moved/away/vis.png\" visibleFileRelative=\"vis.png\"");
  EXPECT_EQ(urls, (std::vector<QString>{Url(QStringLiteral("vis.png"))}));
  EXPECT_TRUE(fusion);
}

TEST_F(WorkerVisibleFile, IsFoundByItsAbsolutePathWhenTheRelativeOneIsBroken)
{
  // Both attributes are present and only the relative one is broken, so the search has to go on
  // after the first failure.
  const auto urls = Open("visibleFile=\"" + Here(QStringLiteral("vis.png")) + "\" visibleFileRelative=\"gone/vis.png\"");
  EXPECT_EQ(urls, (std::vector<QString>{Url(QStringLiteral("vis.png"))}));
}

TEST_F(WorkerVisibleFile, WithBothPathsBrokenNothingIsOpened)
{
  // No announcement at all is expected here, unlike for a file that exists but cannot be read,
  // which is announced with an empty address.
  EXPECT_TRUE(Open("visibleFile=\"/moved/away/vis.png\" visibleFileRelative=\"gone/vis.png\"").empty());
  EXPECT_FALSE(fusion);
}

TEST_F(WorkerVisibleFile, OnlyARegularFileIsOpened)
{
  const QString pipe = folder.Path(QStringLiteral("pipe.png"));
  // Opening a pipe for reading normally waits until someone writes to it. The worker must
  // therefore look at the kind of file before opening it, or the test would hang here.
  ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
  EXPECT_TRUE(Open("visibleFile=\"" + pipe.toStdString() + "\"").empty());
  EXPECT_TRUE(Open("visibleFile=\"" + folder.Path(QString()).toStdString() + "\"").empty());
}

TEST_F(WorkerVisibleFile, AFileThatDoesNotOpenIsAnnouncedEmpty)
{
  QFile junk(folder.Path(QStringLiteral("junk.png")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  // The junk file passes the check for a regular file and fails only when it is decoded, which
  // gives exactly one empty announcement.
  EXPECT_EQ(Open("visibleFile=\"" + Here(QStringLiteral("junk.png")) + "\""), (std::vector<QString>{QString()}));
}

TEST(WorkerWorkspace, RelocationRewritesThePathsForAnotherFolder)
{
  const std::string text =
      "<workspaceFileSettings><source unit=\"Counts\" visibleFile=\"/data/a/vis.png\" visibleFileRelative=\"x\"/>"
      "<filterChain enabled=\"true\"><filters><filter name=\"File Subtraction\"><settings file=\"/data/b/ref.ats\"/>"
      "</filter></filters></filterChain></workspaceFileSettings>";
  // Relocates the text and returns the relative paths of the visible file and of the filter's
  // file. A "-" stands for an attribute that is missing, which keeps it apart from an empty one.
  const auto relocated = [](const std::string& t, bool drop) {
    CXmlDocument document;
    EXPECT_TRUE(document.LoadFromString(DocumentModelWorker::RelocateWorkspaceSettings(t, "/data/c", drop)));
    document.FindElem("workspaceFileSettings");
    return std::make_pair(std::string(CXmlDocument::GetValue(document.GetCurrentNode(), "source@visibleFileRelative", "-")),
                          CXmlDocument::GetValue(document.GetCurrentNode(), "filterChain/filters/filter/settings@fileRelative", "-"));
  };
  // Seen from /data/c, the file /data/a/vis.png is ../a/vis.png. The old relative path "x" is
  // replaced, and the filter gets a relative path it did not have.
  EXPECT_EQ(relocated(text, false), (std::make_pair(std::string("../a/vis.png"), std::string("../b/ref.ats"))));
  // The flag drops the visible file only; the filter's file is still rewritten.
  EXPECT_EQ(relocated(text, true), (std::make_pair(std::string("-"), std::string("../b/ref.ats"))));
  CXmlDocument dropped;
  ASSERT_TRUE(dropped.LoadFromString(DocumentModelWorker::RelocateWorkspaceSettings(text, "/data/c", true)));
  dropped.FindElem("workspaceFileSettings");
  // The source element itself stays with its unit, and only the attributes naming the visible file
  // go.
  EXPECT_EQ(CXmlDocument::GetValue(dropped.GetCurrentNode(), "source@unit", "-"), "Counts");
  EXPECT_EQ(CXmlDocument::GetValue(dropped.GetCurrentNode(), "source@visibleFile", "-"), "-");
  // A text that cannot be parsed comes back unchanged and is not emptied.
  EXPECT_EQ(DocumentModelWorker::RelocateWorkspaceSettings("not <xml", "/data", true), "not <xml");
}

// A file system whose files can never be reopened for writing.
class CReadOnlyDisk : public CFileSystem
{
public:
  // Files are opened as usual and then wrapped. A null result is passed on as null, so a failed
  // open still looks like one.
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    auto file = CFileSystem::OpenFile(path, openFlags);
    return file ? std::make_unique<CFixedFile>(std::move(file)) : nullptr;
  }

private:
  // Forwards reading, seeking and closing to the file it owns and refuses whatever would change
  // it.
  class CFixedFile final : public IFile
  {
  public:
    explicit CFixedFile(std::unique_ptr<IFile> file) : m_file(std::move(file)) {}
    // A count of 0 reports that nothing was written, so a caller that does not ask CanWrite first
    // still notices the failure.
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint32_t Read(void* data, uint32_t count) override { return m_file->Read(data, count); }
    uint64_t GetSize() const override { return m_file->GetSize(); }
    int64_t Tell() const override { return m_file->Tell(); }
    int64_t Seek(int64_t offset, int origin) override { return m_file->Seek(offset, origin); }
    bool SetSize(uint64_t) override { return false; }
    void Flush() override {}
    void Close() override { m_file->Close(); }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }

  private:
    std::unique_ptr<IFile> m_file;
  };
};

TEST(WorkerWorkspace, ASaveThatCannotBeWrittenIsReportedAndKeepsTheDocumentDirty)
{
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  // Declared before the harness and so destroyed after it: the worker opens its document through
  // this disk and must not outlive it.
  CReadOnlyDisk disk;
  CWorkerHarness h;
  QStringList messages;
  std::vector<bool> dirty;
  QObject::connect(h.worker, &DocumentModelWorker::workspaceSaveFailed, &h.relay,
                   [&messages](QString m) { messages << m; });
  QObject::connect(h.worker, &DocumentModelWorker::workspaceDirtyChanged, &h.relay,
                   [&dirty](bool d) { dirty.push_back(d); });
  // The document is opened directly on the worker's thread, because this disk has to be handed in.
  ASSERT_TRUE(h.OnWorker([&] { return h.worker->OpenDocument(&disk, test::W(path), true); }));
  h.worker->setShowSaturationColors(false);
  h.worker->SaveWorkspace();
  ASSERT_TRUE(h.Drain());
  // One failed save gives one message, and the next line needs at least one entry to look at.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("five.obx")));
  // The open announces false and the change true. A third entry would mean that the failed save
  // had cleared the flag.
  EXPECT_EQ(dirty, (std::vector<bool>{false, true}));
  EXPECT_TRUE(h.OnWorker([w = h.worker] { return w->IsWorkspaceDirty(); }));
  // The container is read here through the ordinary file system, which shows that the file itself
  // was left alone.
  EXPECT_TRUE(CContainerFolder::Trailer(path).empty());
}

TEST(WorkerWorkspace, AnOpenOnAnOpenDocumentSavesItFirstWhenAutoSaveIsOn)
{
  CContainerFolder folder;
  const QString first = folder.Single(QStringLiteral("first"), test::Frames(3));
  const QString second = folder.Single(QStringLiteral("second"), test::Frames(3));
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(first));
  h.worker->setAutoSaveWorkspace(true);
  h.worker->setShowSaturationColors(false);
  ASSERT_TRUE(h.Drain());
  // The text is taken before the second open, as the worker holds the settings of the other
  // recording afterwards.
  const std::string text = h.Settings();
  // No save is requested in this test, so the open itself has to write the first document before
  // it lets go of it.
  ASSERT_TRUE(h.Open(second));
  EXPECT_EQ(CContainerFolder::Trailer(first), text);
  // The recording opened now starts with auto-save off: closing it saves nothing.
  EXPECT_FALSE(h.worker->IsAutoSaveWorkspace());
  h.worker->setShowSaturationColors(true);
  h.worker->Close();
  ASSERT_TRUE(h.Drain());
  // An empty trailer shows that the switch set for the first recording did not carry over to the
  // second.
  EXPECT_TRUE(CContainerFolder::Trailer(second).empty());
}

} // namespace
