// The small tool models: ROI family selectors, record destinations, the
// calibration and correction window states, the cloud-sync state, the view
// configuration and the fusion preview options in the settings store.

#include "FakeToolDocument.h"
#include "app/settings/AppIntegrationModel.h"
#include "app/settings/AppSettingsModel.h"
#include "app/tools/BlixSettingsModel.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/LumoraSyncModel.h"
#include "app/tools/RecordDestinationsModel.h"
#include "app/tools/RoiFamilySelectorsModel.h"
#include "app/tools/UserWindowModels.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>

// The four selections are independent, and each family starts with a different mode. The setters
// compare with the current value but do not check that the mode belongs to the family.
TEST(RoiFamilySelectorsTest, StartsFromTheFamiliesFirstModesAndStoresAnyModeOnce)
{
  RoiFamilySelectorsModel model;
  EXPECT_EQ(model.cursorFamilySelectedRoiType(), 4);
  EXPECT_EQ(model.lineFamilySelectedRoiType(), 3);
  EXPECT_EQ(model.roundFamilySelectedRoiType(), 2);
  EXPECT_EQ(model.polygonFamilySelectedRoiType(), 1);

  // The second call passes the value already held and must stay silent, or bound views would
  // update for nothing.
  QSignalSpy polygon(&model, &RoiFamilySelectorsModel::polygonFamilySelectedRoiTypeChanged);
  model.setPolygonFamilySelectedRoiType(9);
  model.setPolygonFamilySelectedRoiType(9);
  EXPECT_EQ(polygon.count(), 1);
  // A mode of another family is the views' business.
  model.setCursorFamilySelectedRoiType(3);
  EXPECT_EQ(model.cursorFamilySelectedRoiType(), 3);
}

// A destination is kept as a plain index into its string list, so the order of the texts has to
// match the enumerators.
TEST(RecordDestinationsTest, ListsFollowTheEnumeratorsAndIndexesAreStoredUnchecked)
{
  RecordDestinationsModel model;
  EXPECT_EQ(model.videoDestinationIndex(), RecordDestinationsModel::VDEST_CUSTOM_DIR);
  EXPECT_EQ(model.snapshotDestinationIndex(), RecordDestinationsModel::SDEST_SAME_AS_VIDEO);
  EXPECT_EQ(model.videoDestinationStringList(),
            (QStringList{"Custom Directory", "Quick Collection", "Lumora Sync Directory"}));
  // The snapshot list has an extra first entry, so the same destination sits one position higher
  // than in the video list: "Quick Collection" is 1 there and 2 here.
  EXPECT_EQ(model.snapshotDestinationStringList(),
            (QStringList{"Same as Video Destination", "Custom Directory", "Quick Collection", "Lumora Sync Directory"}));

  QSignalSpy video(&model, &RecordDestinationsModel::videoDestinationIndexChanged);
  model.setVideoDestinationIndex(2);
  model.setVideoDestinationIndex(2);
  EXPECT_EQ(video.count(), 1);
  // The list has four entries, yet 7 is kept as given. Code that uses the index to look up a text
  // must check the range itself.
  model.setSnapshotDestinationIndex(7);
  EXPECT_EQ(model.snapshotDestinationIndex(), 7);
}

TEST(UserWindowModelsTest, WindowStatesAnnounceOnlyChanges)
{
  UserCalibrationWindowModel calibration;
  UserCorrectionWindowModel correction;
  QSignalSpy calibrationSpy(&calibration, &UserCalibrationWindowModel::windowVisibleChanged);
  QSignalSpy correctionSpy(&correction, &UserCorrectionWindowModel::windowVisibleChanged);
  // The first round changes both windows from hidden to visible and the second repeats it, so a
  // count of one per spy shows that repeats are not announced.
  for (int i = 0; i < 2; ++i) {
    calibration.setWindowVisible(true);
    correction.setWindowVisible(true);
  }
  EXPECT_EQ(calibrationSpy.count(), 1);
  EXPECT_EQ(correctionSpy.count(), 1);
  EXPECT_EQ(correction.totalBadPixelsTxText(), QStringLiteral("Total Bad Pixels"));
  EXPECT_EQ(correction.adCountLowHighTxText(), QStringLiteral("A/D Count Low/High"));
  EXPECT_TRUE(correction.generateReportFilename().isEmpty());
}

TEST(UserWindowModelsTest, PercentTextsHaveTwoDecimalsAndNoneForAZeroDenominator)
{
  // The cases cover rounding down (33.33) and up (66.67), a negative share and an empty text in
  // place of a division by zero. INT_MAX times 100 does not fit in 32 bits, so the product must
  // not be formed in int.
  const struct
  {
    int numerator;
    int denominator;
    const char* text;
  } cases[] = {
      {3, 4, "(75.00%)"}, {1, 3, "(33.33%)"}, {2, 3, "(66.67%)"}, {5, 0, ""}, {-1, 4, "(-25.00%)"},
      {INT_MAX, 1, "(214748364700.00%)"},
  };
  UserCorrectionWindowModel model;
  for (const auto& c : cases)
    EXPECT_EQ(model.makePercentInParins(c.numerator, c.denominator), QLatin1String(c.text)) << c.numerator;
}

TEST(LumoraSyncTest, ThePlayerReportsNoClientAndAFolderUrlOnlyOnceConfigured)
{
  AppIntegrationModel integration;
  // The model is taken from the integration object because the unsupported state checked next is
  // what the player reports through it.
  LumoraSyncModel* model = integration.lumoraSyncModel();
  EXPECT_EQ(model->state(), LumoraSyncModel::LUMSY_PLAYER_NOT_SUPPORTED);
  EXPECT_EQ(model->stateAsLongMessageTranslated(), QStringLiteral("Orbanel Player does not support Zylo Lumora Sync"));
  EXPECT_TRUE(model->directoryPath().isEmpty());
  EXPECT_TRUE(model->directoryUrl().isEmpty());

  QSignalSpy state(model, &LumoraSyncModel::stateChanged);
  QSignalSpy path(model, &LumoraSyncModel::directoryPathChanged);
  // The path is accepted and announced while the state still says unsupported. The state decides
  // only whether a URL is offered.
  model->setDirectoryPath(QStringLiteral("/home/user/Sync"));
  model->setDirectoryPath(QStringLiteral("/home/user/Sync"));
  model->setState(LumoraSyncModel::LUMSY_INSTALLED_BUT_NO_CONFIG);
  // A path is set by now, but an installed client without a configuration still yields no URL.
  EXPECT_TRUE(model->directoryUrl().isEmpty());
  model->setState(LumoraSyncModel::LUMSY_INSTALLED_AND_CONFIGURED);
  model->setState(LumoraSyncModel::LUMSY_INSTALLED_AND_CONFIGURED);
  EXPECT_EQ(model->directoryUrl(), QUrl::fromLocalFile(QStringLiteral("/home/user/Sync")));
  // Three calls to setState() give two signals, because the last one repeats the configured state.
  // The path was set twice to the same text and counts once.
  EXPECT_EQ(state.count(), 2);
  EXPECT_EQ(path.count(), 1);
  // An unknown number is stored too and falls through to the general text, so the message is never
  // left blank for it.
  model->setState(9);
  EXPECT_EQ(model->stateAsLongMessageTranslated(), QStringLiteral("Zylo Lumora Sync status is unknown"));
}

TEST(ImageryViewConfigTest, PlayerControlsShowOnlyForARecordingOfSeveralFrames)
{
  FakeFilePlayer player;
  ImageryViewConfigModel model(nullptr, &player);
  QSignalSpy controls(&model, &ImageryViewConfigModel::filePlayerControlsVisibleChanged);
  EXPECT_FALSE(model.filePlayerControlsVisible());
  // The model was built before the file was opened, so it has to follow the player's signal.
  player.open(true);
  EXPECT_EQ(controls.count(), 1);
  EXPECT_TRUE(model.filePlayerControlsVisible());

  FakeFilePlayer single;
  // Here the file is opened before the model exists, so the answer must come from the player's
  // current state.
  single.open(false);
  ImageryViewConfigModel singleFrame(nullptr, &single);
  EXPECT_FALSE(singleFrame.filePlayerControlsVisible());

  // With no player at all, the setter still announces both changes, but the getter stays false
  // because there is nothing to control.
  ImageryViewConfigModel live;
  QSignalSpy liveControls(&live, &ImageryViewConfigModel::filePlayerControlsVisibleChanged);
  live.setFilePlayerControlsVisible(false);
  live.setFilePlayerControlsVisible(true);
  EXPECT_EQ(liveControls.count(), 2);
  EXPECT_FALSE(live.filePlayerControlsVisible());
}

TEST(ImageryViewConfigTest, SwitchesAnnounceOnlyChanges)
{
  ImageryViewConfigModel model;
  QSignalSpy minimap(&model, &ImageryViewConfigModel::minimapVisibleChanged);
  // The minimap starts visible, so this call changes nothing and must not signal.
  model.setMinimapVisible(true);
  EXPECT_EQ(minimap.count(), 0);
  model.setMinimapVisible(false);
  EXPECT_EQ(minimap.count(), 1);
  EXPECT_FALSE(model.keepMultipleHistogramsExpanded());
  EXPECT_TRUE(model.loopPlayback());
}

TEST(BlixSettingsTest, OptionsLiveInTheirGroupAndTheThicknessReadsWithinItsRange)
{
  // The options are read from the persistent store, so leftovers must go before the defaults can
  // be checked.
  QSettings().remove(QStringLiteral("blix"));
  BlixSettingsModel model;
  EXPECT_TRUE(model.showAlignedPreview());
  EXPECT_TRUE(model.showAlignmentPoints());
  EXPECT_FALSE(model.useColorBlindSafePoints());
  EXPECT_TRUE(model.extendCrosshairs());
  EXPECT_EQ(model.crosshairThickness(), 1);

  QSignalSpy thickness(&model, &BlixSettingsModel::crosshairThicknessChanged);
  model.setCrosshairThickness(4);
  model.setCrosshairThickness(4);
  // Unlike the switches of the other models, this setter signals on each call, even when the
  // thickness stays at 4.
  EXPECT_EQ(thickness.count(), 2);
  // The value reaches the store within the setter, without a separate save.
  EXPECT_EQ(QSettings().value(QStringLiteral("blix/crosshairThickness")).toInt(), 4);
  model.setUseColorBlindSafePoints(true);
  EXPECT_TRUE(QSettings().value(QStringLiteral("blix/useColorBlindSafePoints")).toBool());

  // The store is a file anyone can edit.
  for (const auto& [stored, read] :
       {std::pair{"0", 1}, {"-5", 1}, {"4000000000", 10}, {"4294967300", 10}, {"abc", 1}, {"99", 10}}) {
    // Writes past the setter, so the limits of 1 and 10 have to be applied on reading. 4294967300
    // is 2^32 + 4 and would pass as a valid 4 if it were cut to 32 bits first. Text that is no
    // number reads as 1.
    QSettings().setValue(QStringLiteral("blix/crosshairThickness"), QLatin1String(stored));
    EXPECT_EQ(model.crosshairThickness(), read) << stored;
  }
  // Leaves no stored options behind for other tests that expect the defaults.
  QSettings().remove(QStringLiteral("blix"));
}

TEST(BlixSettingsTest, TheSettingsModelOffersTheOptions)
{
  AppSettingsModel settings;
  ASSERT_NE(settings.blixSettingsModel(), nullptr);
  // Looks the property up by its string name, as QML bindings do, and must get the same object as
  // the C++ getter.
  EXPECT_EQ(settings.property("blixSettingsModel").value<BlixSettingsModel*>(), settings.blixSettingsModel());
}
