// The image view module model: what it sets up, its writable properties,
// the preset and camera mode texts, the level and span limits as the colour
// bar prints them, the temporary palette switch, and what happens when its
// document is closed or goes.

#include "app/modules/ImageryViewModuleModel.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/settings/AppSettingsPrecisionModel.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/root/CorvixModel.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QVariant>

#include <memory>

namespace {

using qor::ir::DocumentModel;

// Tests built on this fixture get a backend from the base class and a short way to make documents
// in its root model. One of them changes the default locale, which belongs to the whole process,
// so the fixture remembers the locale it found and puts it back; otherwise later tests could print
// numbers with a German comma.
class ImageryViewModuleModelTest : public BackendFixture
{
protected:
  // gtest runs this even when an ASSERT has ended the test body early, a case that a restore at
  // the end of the body would miss. The test's local views are already destroyed by then.
  void TearDown() override
  {
    QLocale::setDefault(m_locale);
    BackendFixture::TearDown();
  }

  DocumentModel* Document(const char* name)
  {
    return m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/") + QLatin1String(name));
  }

  // A default-constructed QLocale copies the current default. The member is initialised when gtest
  // builds the fixture, so before the test body can change that default.
  const QLocale m_locale;
};

// Pins the class's meta-object down as text: adding, removing, renaming or moving one of its own
// properties or signals fails here until the expected list is changed too.
TEST_F(ImageryViewModuleModelTest, PropertiesAndSignalsAreTheViewsOwnInTheirOrder)
{
  const QMetaObject& meta = ImageryViewModuleModel::staticMetaObject;
  QStringList properties;
  // The offset is the index of the first property the class declares itself, so inherited ones are
  // left out.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
    properties.append(QString::fromLatin1(meta.property(i).name()));
  // One joined string checks names, number and order together, and a failure prints both lists
  // whole.
  EXPECT_EQ(properties.join(QLatin1Char(' ')),
            QStringLiteral("roiListModel lastFilename recordDestinationsModel spatialCalibrationModel "
                           "userCorrectionWindowModel userCalibrationWindowModel isothermsModel viewConfigModel "
                           "precisionPrintedLevelAndSpanMax precisionPrintedLevelAndSpanMin filterNamesTxCopy "
                           "effectivePresetNumber effectivePresetOrAllText cameraModeText sliderDisplayUnit "
                           "visibleControllerView visibleControllerViewLoading visibleCameraControllerLocation "
                           "irControllerView irControllerViewLoading irCameraControllerLocation allButtonsEnabled"));
  QStringList signalNames;
  // The method table also holds slots and invokable methods, hence the type check. A signal with
  // default arguments has one more entry for each argument that can be left out, so its name would
  // appear repeatedly.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    if (meta.method(i).methodType() == QMetaMethod::Signal)
      signalNames.append(QString::fromLatin1(meta.method(i).name()));
  }
  EXPECT_EQ(signalNames.join(QLatin1Char(' ')),
            QStringLiteral("roiListModelChanged lastFilenameChanged filterNamesTxCopyChanged "
                           "exportNonradioImageHotkeyPressed openRecordSettingsHotkeyPressed showRecInfoPopup "
                           "hideRecInfoPopup precisionPrintedLevelAndSpanMaxChanged "
                           "precisionPrintedLevelAndSpanMinChanged textHelpersChanged sliderDisplayUnitChanged "
                           "visibleControllerViewChanged visibleControllerViewLoadingChanged visibleControllerViewLoaded "
                           "irControllerViewChanged irControllerViewLoadingChanged irControllerViewLoaded "
                           "showVisibleCameraControllerInWindow showIRCameraControllerInWindow "
                           "visibleCameraControllerLocationChanged irCameraControllerLocationChanged "
                           "allButtonsEnabledChanged checkIfWeNeedToGuideUserTowardsTimeAlignmentOnly"));
}

TEST_F(ImageryViewModuleModelTest, ANewViewStartsFromTheSettingsAndNamesItsDocument)
{
  // Set before the view is made, because the view takes the default over at construction; the last
  // check of this test shows that a later default does not reach it.
  m_backend->appSettingsModel()->setSliderDisplayUnitDefault(AppSettingsModel::SLIDER_DISPLAY_REL_TIME);
  DocumentModel* document = Document("a.seq");
  // The whole URL is passed as the name, yet the module name found on the document below is only
  // the file part, a.seq.
  ImageryViewModuleModel view(document, QStringLiteral("file:///data/a.seq"), m_backend.get());
  EXPECT_EQ(view.lastFilename(), QStringLiteral("N/A"));
  EXPECT_EQ(view.sliderDisplayUnit(), AppSettingsModel::SLIDER_DISPLAY_REL_TIME);
  EXPECT_TRUE(view.allButtonsEnabled());
  // -1 stands for no single preset. Both texts are still empty because the document has reported
  // neither presets nor a mode; the text for all presets goes with the same -1 once it has.
  EXPECT_EQ(view.effectivePresetNumber(), -1);
  EXPECT_TRUE(view.effectivePresetOrAllText().isEmpty());
  EXPECT_TRUE(view.cameraModeText().isEmpty());
  EXPECT_EQ(view.roiListModel(), document->rois());
  EXPECT_FALSE(view.roiAnalysisCanBeAdded());
  EXPECT_FALSE(view.analysisOnlyAcceptsDocsAndNoRois());
  // The casts give the list one element type, as the models are of different classes. With the
  // view as their parent, Qt deletes them together with it.
  for (QObject* tool : {static_cast<QObject*>(view.recordDestinationsModel()),
                        static_cast<QObject*>(view.spatialCalibrationModel()),
                        static_cast<QObject*>(view.userCorrectionWindowModel()),
                        static_cast<QObject*>(view.userCalibrationWindowModel()),
                        static_cast<QObject*>(view.isothermsModel()), static_cast<QObject*>(view.viewConfigModel())}) {
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->parent(), &view);
  }
  // Every rename reaches the document.
  EXPECT_EQ(document->moduleName(), QStringLiteral("a.seq"));
  view.setName(QStringLiteral("Left #2"));
  EXPECT_EQ(document->moduleName(), QStringLiteral("Left #2"));

  // A later default is for later views.
  m_backend->appSettingsModel()->setSliderDisplayUnitDefault(AppSettingsModel::SLIDER_DISPLAY_ABS_TIME);
  EXPECT_EQ(view.sliderDisplayUnit(), AppSettingsModel::SLIDER_DISPLAY_REL_TIME);
}

// Goes through the meta-object, as a QML binding does, so the read, write and notify parts of each
// property are tested together.
TEST_F(ImageryViewModuleModelTest, WritingAPropertySignalsOnlyAChange)
{
  ImageryViewModuleModel view(Document("a.seq"), QStringLiteral("a.seq"), m_backend.get());
  struct SCase
  {
    const char* property;
    // Has to differ from the value a new view starts with, or the first real write would signal
    // nothing and the count of 1 would fail.
    QVariant other;
  };
  const SCase cases[] = {
      {"lastFilename", QStringLiteral("b.seq")},
      {"sliderDisplayUnit", QVariant::fromValue(AppSettingsModel::SLIDER_DISPLAY_ABS_TIME)},
      {"allButtonsEnabled", false},
      {"visibleCameraControllerLocation", QVariant::fromValue(ImageryViewModuleModel::IN_MODULE)},
      {"irCameraControllerLocation", QVariant::fromValue(ImageryViewModuleModel::IN_WINDOW)},
  };
  const QMetaObject& meta = ImageryViewModuleModel::staticMetaObject;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.property);
    // A misspelt name gives index -1 and an invalid property, which is not writable, so the next
    // line stops the test instead of letting it check nothing.
    const QMetaProperty property = meta.property(meta.indexOfProperty(c.property));
    ASSERT_TRUE(property.isWritable());
    // The spy takes the notify signal from the property itself, so the table needs no signal
    // names.
    QSignalSpy changed(&view, property.notifySignal());
    const QVariant start = property.read(&view);
    // Expected signal counts run 0, 1, 1, 2: writing the current value, a new value, that value
    // again, and the first value once more.
    ASSERT_TRUE(property.write(&view, start));
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(property.write(&view, c.other));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(property.write(&view, c.other));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(property.read(&view), start);
    ASSERT_TRUE(property.write(&view, start));
    EXPECT_EQ(changed.count(), 2);
  }
}

TEST_F(ImageryViewModuleModelTest, PresetAndCameraModeTextsFollowTheDocument)
{
  struct SCase
  {
    const char* label;
    // A bit mask in which bit n stands for preset n: 8 is preset 3 alone, 3 is presets 0 and 1, 15
    // is presets 0 to 3.
    uchar presets;
    bool sequencing;
    bool superframing;
    // Counts only while sequencing or superframing: the first case has 2 active with both off and
    // still gets no number. Values outside 0-3 give no number either, and a mask with a single bit
    // then decides.
    int activePreset;
    int number;
    const char* presetText;
    const char* modeText;
  };
  // Sequencing with an active preset in 0-3 reads as single preset mode, as that preset is the one
  // in effect. With superframing the mode text stays the same whether or not a preset number is
  // found.
  const SCase cases[] = {
      {"no preset, one active outside sequencing", 0, false, false, 2, -1, "All Available Presets",
       "Single Preset Mode"},
      {"two presets", 3, false, false, -1, -1, "All Available Presets", "Single Preset Mode"},
      {"four presets", 15, false, false, -1, -1, "All Available Presets", "Single Preset Mode"},
      {"preset 0 alone", 1, false, false, -1, 0, "Preset 0", "Single Preset Mode"},
      {"preset 3 alone", 8, false, false, -1, 3, "Preset 3", "Single Preset Mode"},
      {"sequencing, active outside 0-3", 3, true, false, 7, -1, "All Available Presets", "Preset Sequencing Mode"},
      {"sequencing, active 1", 3, true, false, 1, 1, "Preset 1", "Single Preset Mode"},
      {"superframing, preset 2 alone", 4, false, true, -1, 2, "Preset 2", "Superframing Mode"},
      {"superframing, active 5", 3, false, true, 5, -1, "All Available Presets", "Superframing Mode"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.label);
    DocumentModel* document = Document("a.seq");
    ImageryViewModuleModel view(document, QStringLiteral("a.seq"), m_backend.get());
    QSignalSpy changed(&view, &ImageryViewModuleModel::textHelpersChanged);
    // Calling the workers directly puts the state into the document without a camera.
    document->availablePresetsUpdatedWorker(c.presets);
    document->sequencingUpdatedWorker(c.sequencing, c.superframing);
    document->initActivePresetWorker(c.activePreset);
    ASSERT_EQ(document->activePreset(), c.activePreset);
    // How many of the three calls signal depends on the case, so only a lower bound is checked.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(view.effectivePresetNumber(), c.number);
    EXPECT_EQ(view.effectivePresetOrAllText(), QLatin1String(c.presetText));
    EXPECT_EQ(view.cameraModeText(), QLatin1String(c.modeText));
    // The document goes first and the view only at the end of the turn, so the view also has to
    // survive losing its document here.
    m_backend->corvixModel()->deleteDocument(document);
  }
}

TEST_F(ImageryViewModuleModelTest, LevelAndSpanLimitsArePrintedWithTheColourBarPrecisionOfTheUnit)
{
  AppSettingsModel* settings = m_backend->appSettingsModel();
  // Three different precisions, so the number of digits shows which setting was used: two for
  // counts, three for radiance, one for temperature.
  settings->countsAndColorsPrecisionModel()->setImgViewColorBar(2);
  settings->radiancePrecisionModel()->setImgViewColorBar(3);
  settings->temperaturePrecisionModel()->setImgViewColorBar(1);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  struct SCase
  {
    const char* label;
    QLocale locale;
    // A plain int, so that a value outside the enum's names, such as 99, can be tried as well.
    int unit;
    double max;
    double min;
    const char* maxText;
    const char* minText;
  };
  // Radiance is printed in scientific form with the digits after the point rounded: 12346 is
  // 1.2346E+04 and becomes 1.235E+04. Other units are printed in fixed form without group
  // separators, so 36.64 becomes 36.6. RGB and units without a known format give an empty text.
  const SCase cases[] = {
      {"counts", english, 0, 1234.5, -1234567.0, "1234.50", "-1234567.00"},
      {"counts, decimal comma", german, 0, 1234.5, 0.25, "1234,50", "0,25"},
      {"radiance", english, 1, 0.000123, 1.0, "1.230E-04", "1.000E+00"},
      {"factory radiance", english, 4, 12346.0, 0.0, "1.235E+04", "0.000E+00"},
      {"temperature", english, 2, 36.64, -40.0, "36.6", "-40.0"},
      {"object signal", english, 3, 1001.0, 2.0, "1001.0", "2.0"},
      {"red channel", english, 8, 255.0, 0.0, "255.0", "0.0"},
      {"RGB", english, 6, 255.0, 0.0, "", ""},
      {"no unit", english, 12, 1.0, 0.0, "", ""},
      {"unknown unit", english, 99, 1.0, 0.0, "", ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The printed texts follow the default locale, which is how 1234.5 comes out as 1234,50 in the
    // German case.
    QLocale::setDefault(c.locale);
    DocumentModel* document = Document("a.seq");
    ImageryViewModuleModel view(document, QStringLiteral("a.seq"), m_backend.get());
    document->setUnit(static_cast<DocumentModel::EUNIT>(c.unit));
    document->imageEnhancement()->setLevelAndSpanMax(c.max);
    document->imageEnhancement()->setLevelAndSpanMin(c.min);
    EXPECT_EQ(view.precisionPrintedLevelAndSpanMax(), QLatin1String(c.maxText));
    EXPECT_EQ(view.precisionPrintedLevelAndSpanMin(), QLatin1String(c.minText));
    m_backend->corvixModel()->deleteDocument(document);
  }
}

// The expected counts go 1, 2, 3, 3 for the maximum and 1, 2, 2, 3 for the minimum: unit and
// precision concern both texts, a changed limit only its own.
TEST_F(ImageryViewModuleModelTest, TheLimitTextsAreSignalledWhenTheyMayHaveChanged)
{
  DocumentModel* document = Document("a.seq");
  ImageryViewModuleModel view(document, QStringLiteral("a.seq"), m_backend.get());
  QSignalSpy max(&view, &ImageryViewModuleModel::precisionPrintedLevelAndSpanMaxChanged);
  QSignalSpy min(&view, &ImageryViewModuleModel::precisionPrintedLevelAndSpanMinChanged);
  document->setUnit(DocumentModel::RADIANCE_USER);
  EXPECT_EQ(max.count(), 1);
  EXPECT_EQ(min.count(), 1);
  // No precision was edited in this test, so the commit alone is enough to signal both texts.
  m_backend->appSettingsModel()->commitPrecisionChanges();
  EXPECT_EQ(max.count(), 2);
  EXPECT_EQ(min.count(), 2);
  qor::ir::ImageEnhancementModel* enhancement = document->imageEnhancement();
  // The counts below allow no signal from the change to manual itself; the one new signal belongs
  // to the maximum. Adding 10 to the current value makes sure that the write is a real change.
  enhancement->setLevelAndSpan(qor::ir::ImageEnhancementModel::LS_MANUAL);
  enhancement->setLevelAndSpanMax(enhancement->levelAndSpanMax() + 10.0);
  EXPECT_EQ(max.count(), 3);
  EXPECT_EQ(min.count(), 2);
  enhancement->setLevelAndSpanMin(enhancement->levelAndSpanMin() - 10.0);
  EXPECT_EQ(max.count(), 3);
  EXPECT_EQ(min.count(), 3);
}

TEST_F(ImageryViewModuleModelTest, ATemporaryPaletteSwitchReturnsToThePaletteBeforeTheLatestSwitch)
{
  DocumentModel* document = Document("a.seq");
  // Without a filled palette list the indexes used below would mean nothing, so the test stops
  // here.
  ASSERT_NE(document->palettes()->paletteAt(3), nullptr);
  ImageryViewModuleModel view(document, QStringLiteral("a.seq"), m_backend.get());
  // Without a switch before, back keeps the user's palette.
  document->setPaletteIndex(3);
  view.switchBackToPreviousPalette();
  EXPECT_EQ(document->paletteIndex(), 3);

  document->setPaletteIndex(2);
  // Saves 2 and shows 0; the way back restores 2 and forgets it, so that a second way back has
  // nothing to restore.
  view.switchToThisPaletteTemporarily(0);
  EXPECT_EQ(document->paletteIndex(), 0);
  view.switchBackToPreviousPalette();
  EXPECT_EQ(document->paletteIndex(), 2);
  // The saved palette went back once; a palette chosen since stays.
  document->setPaletteIndex(4);
  view.switchBackToPreviousPalette();
  EXPECT_EQ(document->paletteIndex(), 4);

  // Two switches in a row: back is the first switch's palette.
  view.switchToThisPaletteTemporarily(3);
  // The first switch saved 4 and showed 3; this one replaces the saved 4 by 3, so the way back
  // ends at 3 and the 4 is not returned to.
  view.switchToThisPaletteTemporarily(0);
  view.switchBackToPreviousPalette();
  EXPECT_EQ(document->paletteIndex(), 3);
}

// A recorder's status as the camera stack reports it: the count of
// dropped frames as an unsigned 64-bit value, or another type.
class DroppedFramesStatus : public QObject
{
public:
  // The name is no declared property, so Qt keeps it as a dynamic one that can be read by name
  // without Q_OBJECT. An invalid QVariant sets nothing, which makes the "missing" case.
  explicit DroppedFramesStatus(const QVariant& value) { setProperty("periodicDroppedFrames", value); }
};

TEST(RecordStatusDroppedFrames, ComparedAsTheUnsignedCount)
{
  struct SCase
  {
    const char* name;
    QVariant value;
    bool dropped;
  };
  // All bits set, 2^64 - 1, means that there is no count. 2^63 would be negative if read as signed
  // and must still count as dropped. A smaller unsigned type is accepted, while signed, floating
  // and text values never count as dropped frames.
  const SCase cases[] = {
      {"none", QVariant::fromValue(quint64(0)), false},
      {"no count", QVariant::fromValue(~quint64(0)), false},
      // Both round to 2^64 as doubles: only an integer comparison tells
      // them from the no-count value.
      {"one below no count", QVariant::fromValue(~quint64(0) - 1), true},
      {"2^63", QVariant::fromValue(quint64(1) << 63), true},
      {"one", QVariant::fromValue(quint64(1)), true},
      {"an unsigned int", QVariant::fromValue(7u), true},
      {"a double", QVariant::fromValue(18446744073709551615.0), false},
      {"a signed count", QVariant::fromValue(qint64(-1)), false},
      {"a text", QVariant::fromValue(QStringLiteral("5")), false},
      {"missing", QVariant(), false},
  };
  for (const SCase& c : cases) {
    DroppedFramesStatus status(c.value);
    EXPECT_EQ(ImageryViewModuleModel::recordStatusHasDroppedFrames(&status), c.dropped) << c.name;
  }
  EXPECT_FALSE(ImageryViewModuleModel::recordStatusHasDroppedFrames(nullptr));
}

TEST_F(ImageryViewModuleModelTest, ClosingItsDocumentDestroysTheViewAndOnlyItsOwn)
{
  // Declared before the window so that it is destroyed after it, as locals go in reverse order and
  // the window's frame uses a container from this engine.
  TestViewEngine views;
  WindowModel window(m_backend.get());
  Frame* frame = window.addTab()->frames()->at(0);
  frame->setContainer(views.newContainer());
  DocumentModel* document = Document("a.seq");
  DocumentModel* other = Document("b.seq");
  // Made with new and without a smart pointer, because the frame it is added to deletes it.
  auto* view = new ImageryViewModuleModel(document, QStringLiteral("a.seq"), m_backend.get());
  frame->addModule(view, true);
  // A QPointer turns null when the item is deleted, so its end can be checked without touching
  // freed memory.
  QPointer<QQuickItem> item = view->view();
  ASSERT_FALSE(item.isNull());

  // Closing another document must leave this view alone. Deferred deletions are run before the
  // check, as one posted by mistake would otherwise go unnoticed.
  m_backend->corvixModel()->deleteDocument(other);
  RunDeferredDeletes();
  EXPECT_EQ(view->view(), item.data());

  // The spies start only now, so they count nothing but the signals of closing the view's own
  // document.
  QSignalSpy rois(view, &ImageryViewModuleModel::roiListModelChanged);
  QSignalSpy max(view, &ImageryViewModuleModel::precisionPrintedLevelAndSpanMaxChanged);
  m_backend->corvixModel()->deleteDocument(document);
  RunDeferredDeletes();
  EXPECT_TRUE(item.isNull());
  // The model stays until its frame deletes it, with nothing of the
  // document left, and bindings are told.
  EXPECT_EQ(view->frame(), frame);
  EXPECT_EQ(view->documentModel(), nullptr);
  EXPECT_EQ(view->roiListModel(), nullptr);
  EXPECT_TRUE(view->precisionPrintedLevelAndSpanMax().isEmpty());
  EXPECT_TRUE(view->precisionPrintedLevelAndSpanMin().isEmpty());
  EXPECT_EQ(rois.count(), 1);
  EXPECT_EQ(max.count(), 1);
  // With the document gone these calls have nothing to act on; the test only asks that they get
  // through without one.
  view->switchToThisPaletteTemporarily(0);
  view->switchBackToPreviousPalette();
  view->setName(QStringLiteral("renamed"));
  // The frame deletes the model here, and running the deferred deletions finishes that while the
  // window and the backend still exist.
  frame->deleteAllModules();
  RunDeferredDeletes();
}

} // namespace
