/*
 * Tests the model behind the export dialog: which modes and formats it offers for a document, how
 * it splits and composes the output path, and what it remembers in QSettings. A choice travels
 * from a setter into the model, from there into the settings group of its mode, and comes back
 * when a model is constructed, changes mode or reloads. Because of this shared store, the fixture
 * clears the groups around the cases. The last part opens a real container and runs exports
 * through the document's worker, so there the document must be open before an export starts.
 */
#include "qorir/export/ExportModel.h"

#include "qorir/export/ExportPaths.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/player/SignalLog.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

namespace {

using namespace qor;
using namespace qor::ir;
using Mode = ExportModel::EEXPORT_MODE;
using Format = ExportModel::EEXPORT_FORMAT;

// Every case starts from empty settings groups.
class ExportModelTest : public ::testing::Test
{
protected:
  void SetUp() override { ClearGroups(); }
  // Clearing afterwards as well keeps choices saved by a case out of tests that follow in the same
  // store.
  void TearDown() override { ClearGroups(); }
  static void ClearGroups()
  {
    QSettings store;
    // The bound covers modes 0 to 3. A mode with a higher number needs it raised, or its stored
    // group would leak from one case into the next.
    for (int mode = 0; mode < 4; ++mode)
      store.remove(ExportModel::settingsGroup(mode));
  }
  // Writes the values as text into the mode's group. Call it before the model is constructed,
  // enters that mode or runs loadSettings, since those are the moments when the model reads the
  // group.
  static void Store(Mode mode, const std::map<QString, QString>& values)
  {
    QSettings store;
    store.beginGroup(ExportModel::settingsGroup(mode));
    for (const auto& [key, value] : values)
      store.setValue(key, value);
  }
};

// Builds an expected list from enumerator values. The lists are compared whole, so the order
// counts too. In the movie list {5, 11, 14}, for example, 5 is TIFF, 11 is WebM and 14 is AVI.
QList<Format> Formats(std::initializer_list<int> values)
{
  QList<Format> formats;
  for (int value : values)
    formats.append(Format(value));
  return formats;
}

TEST_F(ExportModelTest, WithoutADocumentNothingIsOfferedOrStarted)
{
  ExportModel model;
  EXPECT_TRUE(model.availableExportModes().isEmpty());
  EXPECT_TRUE(model.availableExportFormats().isEmpty());
  EXPECT_EQ(model.exportModeIndex(), -1);
  EXPECT_EQ(model.exportFormatIndex(), -1);
  // The current format exists independently of the offered list: it has its default even with
  // nothing offered, and only its index is -1.
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_RADIOMETRIC_JPEG);
  EXPECT_EQ(model.outputDir(), QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
  // Both calls have no document to work on and must simply return.
  model.start();
  model.stop();
  // Nothing was saved either.
  EXPECT_TRUE(QSettings().childGroups().filter(QStringLiteral("export")).isEmpty());
}

// ---- Offered kinds and formats ----

struct SOfferCase
{
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  bool counts;                          // the document shows counts
  Mode mode;                            // set after attaching
  std::map<QString, QString> stored;    // in the kind's group
  // The exact list expected, in order.
  QList<Format> formats;
  // The format in force once the mode is set. It may be absent from the list above.
  Format current;
  // The row of the current format in the list, or -1 when it is not offered. WebM (11) in {5, 11,
  // 14} gives 1.
  int index;
};

class ExportModelOffers : public ExportModelTest, public ::testing::WithParamInterface<SOfferCase>
{
};

TEST_P(ExportModelOffers, FormatsCurrentFormatAndIndexes)
{
  const SOfferCase& c = GetParam();
  // The group is filled before the model exists, so that setting the mode below finds the stored
  // format.
  Store(c.mode, c.stored);
  qor::test::CDocumentHarness h;
  h.document->setUnit(c.counts ? DocumentModel::COUNTS : DocumentModel::TEMPERATURE_FACTORY);
  ExportModel model;
  model.setDocumentModel(h.document.get());
  EXPECT_EQ(model.availableExportModeStrings(), QStringList({"Current Image", "Multiple Images", "Movie"}));
  model.setExportMode(c.mode);
  EXPECT_EQ(model.availableExportFormats(), c.formats);
  EXPECT_EQ(model.exportFormat(), c.current);
  EXPECT_EQ(model.exportFormatIndex(), c.index);
  // For the three offered modes the enumerator equals the row. The player package can be set but
  // is not among them, so it has no row.
  EXPECT_EQ(model.exportModeIndex(), c.mode == ExportModel::MODE_OBX_PLAYER ? -1 : int(c.mode));
  EXPECT_EQ(model.availableExportFormatStrings().size(), c.formats.size());
}

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const SOfferCase& c, std::ostream* out)
{
  *out << c.name;
}

// A document showing counts adds formats 3 and 6 to the current image's list. With nothing stored,
// a mode that does not offer the radiometric JPEG (1) moves to a format of its own: multiple
// images offer {0, 2, 5} and take JPEG (0), a movie takes WebM (11). A stored name wins even when
// it is not offered: "Mp4" is taken for a movie and gets index -1. A stored name that matches no
// format, such as "Gif", gives the radiometric JPEG.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportModelOffers,
    ::testing::Values(
        SOfferCase{"CurrentImageOfValues", false, ExportModel::MODE_CURRENT_IMAGE, {},
                   Formats({0, 1, 2, 4, 5, 7, 8, 9}), ExportModel::FORMAT_RADIOMETRIC_JPEG, 1},
        SOfferCase{"CurrentImageOfCounts", true, ExportModel::MODE_CURRENT_IMAGE, {},
                   Formats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), ExportModel::FORMAT_RADIOMETRIC_JPEG, 1},
        SOfferCase{"MultipleImagesLeaveTheRadiometricJpeg", false, ExportModel::MODE_MULTIPLE_IMAGES, {},
                   Formats({0, 2, 5}), ExportModel::FORMAT_JPEG, 0},
        SOfferCase{"MovieDefaultsToWebm", false, ExportModel::MODE_MOVIE, {}, Formats({5, 11, 14}),
                   ExportModel::FORMAT_WEBM, 1},
        SOfferCase{"PlayerPackage", false, ExportModel::MODE_OBX_PLAYER, {}, Formats({12}), ExportModel::FORMAT_OBX,
                   0},
        SOfferCase{"AStoredFormatIsTakenEvenWhenNotOffered", false, ExportModel::MODE_MOVIE,
                   {{"exportFormat", "Mp4"}}, Formats({5, 11, 14}), ExportModel::FORMAT_MP4, -1},
        SOfferCase{"AStoredTiffMovie", false, ExportModel::MODE_MOVIE, {{"exportFormat", "Tiff"}},
                   Formats({5, 11, 14}), ExportModel::FORMAT_TIFF, 0},
        SOfferCase{"AnUnknownStoredFormatIsTheRadiometricJpeg", true, ExportModel::MODE_CURRENT_IMAGE,
                   {{"exportFormat", "Gif"}}, Formats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                   ExportModel::FORMAT_RADIOMETRIC_JPEG, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportModelTest, TheCountsFormatsFollowTheDocumentsUnit)
{
  qor::test::CDocumentHarness h;
  h.document->setUnit(DocumentModel::COUNTS);
  ExportModel model;
  model.setDocumentModel(h.document.get());
  model.setExportFormat(ExportModel::FORMAT_TIFF_DATA_COUNTS);
  QSignalSpy formats(&model, &ExportModel::availableExportFormatsChanged);
  // Leaving counts withdraws the counts formats. The chosen one is among them, so the model falls
  // back to the radiometric JPEG and announces the list once.
  h.document->setUnit(DocumentModel::TEMPERATURE_FACTORY);
  EXPECT_EQ(formats.count(), 1);
  EXPECT_FALSE(model.availableExportFormats().contains(ExportModel::FORMAT_TIFF_DATA_COUNTS));
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_RADIOMETRIC_JPEG);
  h.document->setUnit(DocumentModel::COUNTS);
  EXPECT_EQ(formats.count(), 2);
  EXPECT_TRUE(model.availableExportFormats().contains(ExportModel::FORMAT_PNG_DATA_COUNTS));

  // Another document: the first one's unit no longer reaches the model.
  qor::test::CDocumentHarness other;
  // The second document gets its unit before it is attached, so this change is not one the model
  // has to follow.
  other.document->setUnit(DocumentModel::TEMPERATURE_FACTORY);
  model.setDocumentModel(other.document.get());
  // Taken after the attach, so signals sent by the attach itself do not matter.
  const int before = formats.count();
  // This moves the first document from counts to radiance, a change that would withdraw formats
  // and announce it if the model were still connected to it.
  h.document->setUnit(DocumentModel::RADIANCE_FACTORY);
  EXPECT_EQ(formats.count(), before);
}

TEST_F(ExportModelTest, DetachingLeavesTheCurrentImageWithoutTheCountsFormats)
{
  qor::test::CDocumentHarness h;
  h.document->setUnit(DocumentModel::COUNTS);
  ExportModel model;
  model.setDocumentModel(h.document.get());
  model.setExportMode(ExportModel::MODE_MOVIE);
  qor::ir::test::SignalLog log(&model);
  model.setDocumentModel(nullptr);
  // A movie cannot stay selected without a document. Unlike a model that had none from the start,
  // a detached one still offers the current image.
  EXPECT_EQ(model.exportMode(), ExportModel::MODE_CURRENT_IMAGE);
  EXPECT_EQ(model.availableExportModes(), QList<Mode>{ExportModel::MODE_CURRENT_IMAGE});
  EXPECT_EQ(model.availableExportFormats(), Formats({0, 1, 2, 4, 5, 7, 8, 9}));
  const QStringList signalsSeen = log.take();
  // Listeners hear of the document first, then of the mode change that follows from it.
  EXPECT_EQ(signalsSeen.first(), QStringLiteral("documentModelChanged"));
  EXPECT_TRUE(signalsSeen.contains(QStringLiteral("exportModeChanged")));

  // A document that goes away leaves the model as if detached.
  auto doc = std::make_unique<qor::test::CDocumentHarness>();
  model.setDocumentModel(doc->document.get());
  model.setExportMode(ExportModel::MODE_MOVIE);
  // Destroys the document while the model still refers to it. The model must notice this by
  // itself, because nobody calls setDocumentModel(nullptr) here.
  doc.reset();
  EXPECT_EQ(model.documentModel(), nullptr);
  EXPECT_EQ(model.exportMode(), ExportModel::MODE_CURRENT_IMAGE);
  // Must return without touching the destroyed document.
  model.start();
}

TEST_F(ExportModelTest, IndexSettersIgnoreRowsOutsideTheListsAndAnnounceOnceMore)
{
  qor::test::CDocumentHarness h;
  ExportModel model;
  model.setDocumentModel(h.document.get());
  QSignalSpy modeIndex(&model, &ExportModel::exportModeIndexChanged);
  QSignalSpy mode(&model, &ExportModel::exportModeChanged);
  // There are three rows, so 7 and -1 are ignored. Row 0 is already current, so it announces
  // nothing either.
  model.setExportModeIndex(7);
  model.setExportModeIndex(-1);
  model.setExportModeIndex(0);
  EXPECT_EQ(modeIndex.count(), 0);
  model.setExportModeIndex(2);
  EXPECT_EQ(model.exportMode(), ExportModel::MODE_MOVIE);
  EXPECT_EQ(mode.count(), 1);
  // One effective change gives two index signals: one comes with the mode change, the other from
  // the index setter itself.
  EXPECT_EQ(modeIndex.count(), 2);
  QSignalSpy formatIndex(&model, &ExportModel::exportFormatIndexChanged);
  // The movie list has rows 0 to 2, so 3 is ignored, while row 2 below selects AVI.
  model.setExportFormatIndex(3);
  EXPECT_EQ(formatIndex.count(), 0);
  model.setExportFormatIndex(2);
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_AVI);
  EXPECT_EQ(formatIndex.count(), 2);
}

// ---- Extensions and qualities ----

TEST_F(ExportModelTest, AChosenExtensionStaysBetweenFormatsThatShareTheirDefault)
{
  ExportModel model;
  model.setExportFormat(ExportModel::FORMAT_PNG);
  // Differs from the default ".png" only in case, so a silent reset to the default would be
  // visible.
  model.setOutputExtension(QStringLiteral(".PNG"));
  QSignalSpy extension(&model, &ExportModel::outputExtensionChanged);
  // Both PNG formats have the same default extension, so the chosen one stays. JPEG below has
  // another default, which replaces it.
  model.setExportFormat(ExportModel::FORMAT_PNG_DATA_COUNTS);
  EXPECT_EQ(model.outputExtension(), QStringLiteral(".PNG"));
  EXPECT_EQ(extension.count(), 0);
  model.setExportFormat(ExportModel::FORMAT_JPEG);
  EXPECT_EQ(model.outputExtension(), QStringLiteral(".jpg"));
  EXPECT_EQ(extension.count(), 1);
  EXPECT_EQ(model.defaultOutputExtension(), QStringLiteral(".jpg"));
}

TEST_F(ExportModelTest, QualitiesAreRememberedPerFormatGroup)
{
  ExportModel model;
  model.setExportFormat(ExportModel::FORMAT_JPEG);
  EXPECT_EQ(model.exportQuality(), 75.0f);
  model.setExportQuality(60.0f);
  model.setExportFormat(ExportModel::FORMAT_RADIOMETRIC_JPEG);
  // The two JPEG formats share one remembered quality, so the 60 set for the plain one shows up
  // here.
  EXPECT_EQ(model.exportQuality(), 60.0f);
  QSignalSpy quality(&model, &ExportModel::exportQualityChanged);
  model.setExportFormat(ExportModel::FORMAT_TIFF);
  EXPECT_EQ(quality.count(), 1);
  // TIFF has no adjustable quality: it reports 1, and setting 50 does not change that.
  EXPECT_EQ(model.exportQuality(), 1.0f);
  model.setExportQuality(50.0f);
  EXPECT_EQ(model.exportQuality(), 1.0f);
  model.setExportFormat(ExportModel::FORMAT_MP4);
  EXPECT_EQ(model.exportQuality(), 50.0f);
  model.setExportFormat(ExportModel::FORMAT_WEBM);
  // WebM has its own value, unaffected by the 60 given to the JPEG formats.
  EXPECT_EQ(model.exportQuality(), 84.0f);
  // Numbers the encoders cannot take are refused.
  model.setExportQuality(std::nanf(""));
  // Too large a value is dropped, not clamped, so 84 stays in force instead of some upper limit.
  model.setExportQuality(150.0f);
  EXPECT_EQ(model.exportQuality(), 84.0f);
  model.setExportFrameRate(0.0f);
  model.setExportFrameRate(std::nanf(""));
  EXPECT_EQ(model.exportFrameRate(), 30.0f);
  model.setScaleFactor(-1.0f);
  model.setScaleFactor(0.0f);
  EXPECT_EQ(model.scaleFactor(), 1.0f);
  // Factors below 1 are valid; it is zero and negative ones that are refused.
  model.setScaleFactor(0.25f);
  EXPECT_EQ(model.scaleFactor(), 0.25f);
}

// ---- Output location ----

struct SSplitCase
{
  const char* path;
  // Expected folder, without a trailing slash except for the root.
  const char* folder;
  const char* name;
  // Expected extension including its dot, or empty when there is none.
  const char* extension;
};

class ExportModelOutputPath : public ExportModelTest, public ::testing::WithParamInterface<SSplitCase>
{
};

TEST_P(ExportModelOutputPath, SplitsIntoFolderNameAndExtension)
{
  const SSplitCase& c = GetParam();
  ExportModel model;
  // Gives the model a format whose default extension is ".tif", so that the "noext" case shows the
  // default is not filled in by the split.
  model.setExportFormat(ExportModel::FORMAT_TIFF);
  model.setOutputPath(QString::fromUtf8(c.path));
  EXPECT_EQ(model.outputDir().toStdString(), c.folder);
  EXPECT_EQ(model.outputName().toStdString(), c.name);
  EXPECT_EQ(model.settings().outputExtension.toStdString(), c.extension);
}

// The name is cut at its last dot, so "a.b.tif" gives "a.b" and ".tif". The folder is cleaned
// first: "/data/out//x/../" becomes "/data/out". A text without a slash is taken as a folder as a
// whole, which leaves name and extension empty.
INSTANTIATE_TEST_SUITE_P(Cases, ExportModelOutputPath,
                         ::testing::Values(SSplitCase{"D:/out/a.b.tif", "D:/out", "a.b", ".tif"},
                                           SSplitCase{"/data/out//x/../shot.jpeg", "/data/out", "shot", ".jpeg"},
                                           SSplitCase{"/data/out/noext", "/data/out", "noext", ""},
                                           SSplitCase{"/shot.png", "/", "shot", ".png"},
                                           SSplitCase{"name.jpg", "name.jpg", "", ""}));

TEST_F(ExportModelTest, TheOutputPathIsComposedAndAnnouncedPerPart)
{
  ExportModel model;
  model.setExportFormat(ExportModel::FORMAT_PNG);
  // The URL is percent-decoded on the way in, so "%20" becomes a space in the folder.
  model.setOutputDirUri(QStringLiteral("file:///data/out%20put"));
  model.setOutputName(QStringLiteral("shot"));
  EXPECT_EQ(model.outputDir(), QStringLiteral("/data/out put"));
  // No extension was set, so the one of the PNG format completes the path.
  EXPECT_EQ(model.outputPath(), QStringLiteral("/data/out put/shot.png"));
  // On the way out the space is left as it is, not encoded again.
  EXPECT_EQ(model.outputUri(), QStringLiteral("file:///data/out put/shot.png"));
  // Only local-file URLs name a folder.
  model.setOutputDirUri(QStringLiteral("https://example.invalid/share"));
  model.setOutputUri(QStringLiteral("ftp://example.invalid/a.png"));
  EXPECT_EQ(model.outputDir(), QStringLiteral("/data/out put"));
  qor::ir::test::SignalLog log(&model);
  model.setOutputUri(QStringLiteral("file:///data/out%20put/other.png"));
  // The folder is the same and stays silent. The extension is announced although the path ended in
  // ".png" before, and the composed path follows once, after its parts.
  EXPECT_EQ(log.take(), QStringList({"outputNameChanged", "outputExtensionChanged", "outputPathChanged"}));
  // The same file given as a plain path changes no part, so nothing is announced.
  model.setOutputPath(QStringLiteral("/data/out put/other.png"));
  EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(ExportModelTest, TheOverwriteCheckReadsTheNameLiterally)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Creates an empty file, which is closed when the local QFile goes out of scope, and tells
  // whether that worked.
  const auto touch = [&](const QString& name) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly);
  };
  qor::test::CDocumentHarness h;
  ExportModel model;
  model.setDocumentModel(h.document.get());
  // With nothing stored this mode takes JPEG, so the check looks for names such as base_7.jpg.
  model.setExportMode(ExportModel::MODE_MULTIPLE_IMAGES);
  model.setOutputDir(folder.path());
  model.setOutputName(QStringLiteral("base"));
  EXPECT_FALSE(model.checkIfOutputExists());
  // The folder's name fits the numbered pattern, so only its being a directory can rule it out.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("base_1.jpg")));
  EXPECT_FALSE(model.checkIfOutputExists()) << "a folder is no file";
  ASSERT_TRUE(touch(QStringLiteral("base_7.jpg")));
  EXPECT_TRUE(model.checkIfOutputExists());
  // Wildcard characters of the name match only themselves.
  model.setOutputName(QStringLiteral("b*"));
  EXPECT_FALSE(model.checkIfOutputExists());
  // Read as a character set, "[ab]ase" would match "base" and so find base_7.jpg.
  model.setOutputName(QStringLiteral("[ab]ase"));
  EXPECT_FALSE(model.checkIfOutputExists());
  ASSERT_TRUE(touch(QStringLiteral("[ab]ase_2.jpg")));
  EXPECT_TRUE(model.checkIfOutputExists());
  // One file for the other kinds.
  model.setExportMode(ExportModel::MODE_CURRENT_IMAGE);
  model.setExportFormat(ExportModel::FORMAT_JPEG);
  // Here the name is used without a number: base_7 finds base_7.jpg, while base asks for base.jpg,
  // which does not exist.
  model.setOutputName(QStringLiteral("base_7"));
  EXPECT_TRUE(model.checkIfOutputExists());
  model.setOutputName(QStringLiteral("base"));
  EXPECT_FALSE(model.checkIfOutputExists());

  // The part between the underscore and the extension may be empty.
  EXPECT_TRUE(IsNumberedFileName(QStringLiteral("a_.png"), QStringLiteral("a"), QStringLiteral(".png")));
  // The separator and the extension may not share one underscore: "a", "_" and "_png" need six
  // characters, and "a_png" has five.
  EXPECT_FALSE(IsNumberedFileName(QStringLiteral("a_png"), QStringLiteral("a"), QStringLiteral("_png")));
  // The extension is compared with case.
  EXPECT_FALSE(IsNumberedFileName(QStringLiteral("a_1.PNG"), QStringLiteral("a"), QStringLiteral(".png")));
}

// A chosen extension the format does not take is followed by the format's
// in the written name: the check asks about that name.
TEST_F(ExportModelTest, TheOverwriteCheckAsksAboutTheFilesTheWorkerWrites)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto touch = [&](const QString& name) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly);
  };
  qor::test::CDocumentHarness h;
  ExportModel model;
  model.setDocumentModel(h.document.get());
  model.setExportFormat(ExportModel::FORMAT_PNG_DATA_SCALED);
  // Splits into the name "run" and the extension ".txt", which a PNG format does not take, so the
  // file to be written is run.txt.png.
  model.setOutputPath(folder.filePath(QStringLiteral("run.txt")));
  ASSERT_TRUE(touch(QStringLiteral("run.txt")));
  EXPECT_FALSE(model.checkIfOutputExists()) << "run.txt is not written";
  ASSERT_TRUE(touch(QStringLiteral("run.txt.png")));
  EXPECT_TRUE(model.checkIfOutputExists());
  // The extensions the format takes are written as chosen.
  model.setOutputPath(folder.filePath(QStringLiteral("kept.png")));
  EXPECT_FALSE(model.checkIfOutputExists());
  ASSERT_TRUE(touch(QStringLiteral("kept.png")));
  EXPECT_TRUE(model.checkIfOutputExists());

  model.setExportMode(ExportModel::MODE_MULTIPLE_IMAGES);
  model.setExportFormat(ExportModel::FORMAT_TIFF);
  model.setOutputDir(folder.path());
  model.setOutputName(QStringLiteral("f"));
  // The refused extension joins the name ahead of the number, so the third file is f.dat_3.tif.
  model.setOutputExtension(QStringLiteral(".dat"));
  ASSERT_TRUE(touch(QStringLiteral("f_3.dat")));
  EXPECT_FALSE(model.checkIfOutputExists()) << "the series is f.dat_<k>.tif";
  ASSERT_TRUE(touch(QStringLiteral("f.dat_3.tif")));
  EXPECT_TRUE(model.checkIfOutputExists());
}

// ---- Remembered choices ----

TEST_F(ExportModelTest, ChoicesComeBackPerKind)
{
  {
    ExportModel model;
    model.setExportMode(ExportModel::MODE_MOVIE);
    model.setExportFormat(ExportModel::FORMAT_AVI);
    model.setExportFrameRate(12.5f);
    model.setTwoPass(true);
    model.setIncludeTimestamp(true);
    model.setTimestampLocation(ExportModel::TIMESTAMP_MERGE_WITH_CLASSIFICATION);
    model.setColorBarLocation(ExportModel::COLORBAR_APPEND);
    model.setClassification(QStringLiteral("UNCLASSIFIED"));
    model.setShowRoiNames(false);
    model.setOutputDir(QStringLiteral("/data/movies"));
    model.setOutputName(QStringLiteral("not remembered"));
    // Saves under the current mode only, here the movie's group.
    model.saveSettings();
  }
  ExportModel model;
  // A new model starts with the current image, so the movie's choices are loaded by this change of
  // mode.
  model.setExportMode(ExportModel::MODE_MOVIE);
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_AVI);
  EXPECT_EQ(model.exportFrameRate(), 12.5f);
  EXPECT_TRUE(model.twoPass());
  EXPECT_TRUE(model.includeTimestamp());
  EXPECT_EQ(model.timestampLocation(), ExportModel::TIMESTAMP_MERGE_WITH_CLASSIFICATION);
  EXPECT_EQ(model.colorBarLocation(), ExportModel::COLORBAR_APPEND);
  EXPECT_EQ(model.classification(), QStringLiteral("UNCLASSIFIED"));
  EXPECT_FALSE(model.showRoiNames());
  EXPECT_EQ(model.outputDir(), QStringLiteral("/data/movies"));
  // The output name belongs to one export and is not stored, unlike the folder.
  EXPECT_TRUE(model.outputName().isEmpty());
  QSettings store;
  // Enumerators are stored as words, not numbers, so renumbering them does not change the meaning
  // of saved settings.
  EXPECT_EQ(store.value(QStringLiteral("exportMovie/exportFormat")).toString(), QStringLiteral("Avi"));
  EXPECT_EQ(store.value(QStringLiteral("exportMovie/timestampLocation")).toString(),
            QStringLiteral("MergeWithClassification"));
}

TEST_F(ExportModelTest, MissingKeysKeepTheValuesOfTheKindBeforeButThePackageShowsRois)
{
  ExportModel model;
  model.setIncludeHeader(true);
  model.setOriginalSize(true);
  model.setExportMode(ExportModel::MODE_OBX_PLAYER);
  // The package's group is empty, so the header and size choices carry over from the current
  // image.
  EXPECT_TRUE(model.includeHeader());
  EXPECT_TRUE(model.originalSize());
  // The exception: entering the package mode turns the regions on without a stored key.
  EXPECT_TRUE(model.includeRois());
  model.setExportMode(ExportModel::MODE_CURRENT_IMAGE);
  // The current image has no stored key for this either, so the value set by the package mode
  // stays.
  EXPECT_TRUE(model.includeRois());
}

TEST_F(ExportModelTest, StoredNumbersAndTextsThatAreNoValuesKeepTheValuesInForce)
{
  // The first four are unusable, but "Append" is a proper timestamp location. It has to be taken
  // all the same: one bad key must not spoil the rest of the group.
  Store(ExportModel::MODE_CURRENT_IMAGE, {{"exportFrameRate", "nan"},
                                          {"exportQuality", "-5"},
                                          {"scaleFactor", "0"},
                                          {"colorBarLocation", "Sideways"},
                                          {"timestampLocation", "Append"}});
  ExportModel model;
  EXPECT_EQ(model.exportFrameRate(), 30.0f);
  EXPECT_EQ(model.exportQuality(), 75.0f);
  EXPECT_EQ(model.scaleFactor(), 1.0f);
  EXPECT_EQ(model.colorBarLocation(), ExportModel::COLORBAR_OVERLAY);
  EXPECT_EQ(model.timestampLocation(), ExportModel::TIMESTAMP_APPEND);
  // These fail in other ways: a rate far out of range, an infinite quality and a text that is no
  // number.
  Store(ExportModel::MODE_CURRENT_IMAGE, {{"exportFrameRate", "1e9"}, {"exportQuality", "inf"}, {"scaleFactor", "x"}});
  model.loadSettings();
  EXPECT_EQ(model.exportFrameRate(), 30.0f);
  EXPECT_EQ(model.exportQuality(), 75.0f);
  EXPECT_EQ(model.scaleFactor(), 1.0f);
  // Usable numbers are taken by the same call, which shows that the values above stayed because
  // they were refused and not because nothing was read.
  Store(ExportModel::MODE_CURRENT_IMAGE, {{"exportFrameRate", "25"}, {"exportQuality", "40"}, {"scaleFactor", "2"}});
  model.loadSettings();
  EXPECT_EQ(model.exportFrameRate(), 25.0f);
  EXPECT_EQ(model.exportQuality(), 40.0f);
  EXPECT_EQ(model.scaleFactor(), 2.0f);
}

// A key without a value ("@Invalid()" written by hand) is a missing one:
// the values in force stay.
TEST_F(ExportModelTest, KeysWithoutAValueKeepTheValuesInForce)
{
  ExportModel model;
  model.setExportMode(ExportModel::MODE_MOVIE);
  model.setExportFormat(ExportModel::FORMAT_WEBM);
  model.setShowRoiNames(false);
  model.setClassification(QStringLiteral("kept"));
  {
    QSettings store;
    store.beginGroup(ExportModel::settingsGroup(ExportModel::MODE_MOVIE));
    // An invalid QVariant converts to an empty string, so reading it without a check would wipe
    // the classification.
    for (const char* key : {"exportFormat", "showRoiNames", "classification", "exportFrameRate", "timestampLocation"})
      store.setValue(QLatin1String(key), QVariant());
  }
  // Set after the keys were written and before the reload, so that it is the value in force when
  // the key without a value is read.
  model.setTimestampLocation(ExportModel::TIMESTAMP_APPEND);
  model.loadSettings();
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_WEBM);
  EXPECT_FALSE(model.showRoiNames());
  EXPECT_EQ(model.classification(), QStringLiteral("kept"));
  EXPECT_EQ(model.exportFrameRate(), 30.0f);
  EXPECT_EQ(model.timestampLocation(), ExportModel::TIMESTAMP_APPEND);
}

// ---- Starting: files written through the worker ----

// A view whose presentation the export copies.
class CViewStandIn : public QObject, public IRenderOptionsSource
{
public:
  RoiRenderOptions renderOptions() const override
  {
    RoiRenderOptions options;
    // Differs from the 16 x 12 frames of the test below, so the size of the written picture tells
    // whether the view was used.
    options.target = QRectF(0, 0, 30, 20);
    // The frames are 4:3 and this rectangle is 3:2, so the picture has to be stretched to fill it.
    options.preserveAspectRatio = false;
    return options;
  }
};

class ExportModelStart : public ExportModelTest
{
protected:
  // Opens the container at the path and leaves the player on its first frame. Returns false if
  // opening takes more than ten seconds, so callers must assert the result.
  bool OpenAndWait(const QString& path)
  {
    h.player()->open(QUrl::fromLocalFile(path).toString());
    // Opening finishes later, in the event loop, so both flags are polled while events are
    // processed.
    if (!QTest::qWaitFor([&] { return h.player()->opened() && !h.player()->opening(); }, 10000))
      return false;
    // A still frame: the player starts playing what it opens.
    h.player()->jumpTo(0);
    return h.Drain();
  }
  // Starts the export and waits for its outcome.
  bool Export(ExportModel& model)
  {
    // The spy is connected before the start, so an outcome sent during start() itself is caught
    // too.
    QSignalSpy done(h.document.get(), &DocumentModel::exportDone);
    model.start();
    // wait() only sees signals that arrive after it is called and returns false for an earlier
    // one, hence the second condition.
    if (!done.wait(20000) && done.isEmpty())
      return false;
    // On failure the message from the worker is printed, and the returned flag lets the caller
    // stop.
    EXPECT_TRUE(done.first().at(0).toBool()) << done.first().at(1).toString().toStdString();
    return done.first().at(0).toBool();
  }

  // Members are destroyed in reverse order, so the document goes away before the folder with the
  // container it opened.
  qor::test::CContainerFolder containers;
  qor::test::CDocumentHarness h;
  QTemporaryDir output;
};

TEST_F(ExportModelStart, WritesThroughTheWorkerAndTheChoicesComeBackAfterARestart)
{
  // Three frames of 16 x 12 pixels; the sizes and the file count below follow from these numbers.
  const QString container = containers.Single(QStringLiteral("frames"), qor::test::Frames(3, 16, 12));
  ASSERT_FALSE(container.isEmpty());
  ASSERT_TRUE(OpenAndWait(container));
  {
    ExportModel model;
    model.setDocumentModel(h.document.get());
    model.setExportFormat(ExportModel::FORMAT_PNG);
    model.setOutputDirUri(QUrl::fromLocalFile(output.path()).toString());
    model.setOutputName(QStringLiteral("whole"));
    EXPECT_FALSE(model.checkIfOutputExists());
    // Without a view: the image's own size.
    ASSERT_TRUE(Export(model));
    // The check that was false before the export now finds whole.png.
    EXPECT_TRUE(model.checkIfOutputExists());
    EXPECT_EQ(QImage(output.filePath(QStringLiteral("whole.png"))).size(), QSize(16, 12));

    // With one: the view's rectangle.
    CViewStandIn view;
    model.setRoiImageView(&view);
    model.setOutputName(QStringLiteral("as shown"));
    ASSERT_TRUE(Export(model));
    EXPECT_EQ(QImage(output.filePath(QStringLiteral("as shown.png"))).size(), QSize(30, 20));

    model.setExportMode(ExportModel::MODE_MULTIPLE_IMAGES);
    model.setExportFormat(ExportModel::FORMAT_TIFF);
    model.setOutputName(QStringLiteral("frame"));
    // Returns to the image's own size. It also takes the view out of the model, which matters
    // because the view is declared later and so is destroyed first.
    model.setRoiImageView(nullptr);
    ASSERT_TRUE(Export(model));
    // One numbered file for each of the three frames.
    EXPECT_EQ(QDir(output.path()).entryList({QStringLiteral("frame_*.tif")}, QDir::Files).size(), 3);
    EXPECT_TRUE(model.checkIfOutputExists());
  }
  // A new dialog after a restart.
  ExportModel model;
  // The PNG chosen for the current image survived although the test does not call saveSettings.
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_PNG);
  EXPECT_EQ(model.outputDir(), QDir::toNativeSeparators(output.path()));
  model.setExportMode(ExportModel::MODE_MULTIPLE_IMAGES);
  // The TIFF of the series sits in its own group and did not overwrite the PNG of the current
  // image.
  EXPECT_EQ(model.exportFormat(), ExportModel::FORMAT_TIFF);
}

} // namespace
