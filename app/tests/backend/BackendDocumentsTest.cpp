// The root object across the shown documents: exports in progress, the
// saving defaults, isotherms and segmentation, and the ROI name rule.

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/tests/LibraryRoiSupport.h"
#include "app/tests/containers/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using qor::ir::DocumentModel;

// Each test starts with one document that exists in the backend but is not shown. Tests that need
// it in a view call Show() themselves, which lets them compare both states.
class BackendDocumentsTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    // The base part comes first, because the next line already uses the backend.
    BackendFixture::SetUp();
    m_document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  }

  qor::ir::RoiModel* AddRoi(const char* name, int type) { return AppendLibraryRoi(m_document, QLatin1String(name), type); }

  // Names come in list order, so comparing the result also checks that the order was kept.
  QStringList RoiNames() const
  {
    QStringList names;
    for (const qor::ir::RoiModel* roi : m_document->rois()->roiModels())
      names += roi->name();
    return names;
  }

  // The document's image view in the first frame of a new tab.
  void Show()
  {
    // Needs an existing first window. Each call adds another tab, and nothing here removes it
    // again before the test ends.
    Frame* frame = m_backend->windows()->at(0)->addTab()->frames()->at(0);
    frame->addModule(m_backend->newModule(ModuleKind::IMAGERY_VIEW, m_document, m_document->longName()), true);
  }

  DocumentModel* m_document = nullptr;
};

TEST_F(BackendDocumentsTest, RoiNamesAreUniqueWithoutRegardToCase)
{
  EXPECT_TRUE(m_backend->isRoiNameUniqueWithinSource(QStringLiteral("Rect1"), m_document, nullptr));
  qor::ir::RoiModel* rect = AddRoi("Rect1", qor::ir::RoiModel::RECT);
  AddRoi("Line1", qor::ir::RoiModel::LINE);
  EXPECT_FALSE(m_backend->isRoiNameUniqueWithinSource(QStringLiteral("rect1"), m_document, nullptr));
  // The exemption covers only the ROI passed in: "LINE1" still collides with Line1, which is a
  // different one.
  EXPECT_FALSE(m_backend->isRoiNameUniqueWithinSource(QStringLiteral("LINE1"), m_document, rect));
  // The ROI being renamed may keep its name in another case.
  EXPECT_TRUE(m_backend->isRoiNameUniqueWithinSource(QStringLiteral("RECT1"), m_document, rect));
  EXPECT_TRUE(m_backend->isRoiNameUniqueWithinSource(QStringLiteral("Rect2"), m_document, nullptr));
  // Without a document there is nothing to collide with, so even a name taken in m_document counts
  // as unique.
  EXPECT_TRUE(m_backend->isRoiNameUniqueWithinSource(QStringLiteral("Rect1"), nullptr, nullptr));
}

TEST_F(BackendDocumentsTest, CleaningRemovesTheIsothermsAndSwitchesSegmentationOff)
{
  // The isotherms sit at positions 1 and 3 among other ROIs. Removing the first shifts the second
  // to position 2, so a removal that ignores the shift would miss it.
  AddRoi("Rect1", qor::ir::RoiModel::RECT);
  AddRoi("Iso1", qor::ir::RoiModel::ISOTHERM);
  AddRoi("Ellipse1", qor::ir::RoiModel::ELLIPSE);
  AddRoi("Iso2", qor::ir::RoiModel::ISOTHERM);
  // The document's own segmentation model, switched on.
  QObject& segmentation = *m_document->segmentation();
  segmentation.setProperty("enabled", true);
  // Makes sure the switch was really on; otherwise the later check for false would prove nothing.
  ASSERT_TRUE(segmentation.property("enabled").toBool());
  // Created after the ROIs were added, so that only signals from the cleaning are counted.
  QSignalSpy changed(m_document->rois(), &qor::ir::RoiListModel::roisChanged);

  m_backend->cleanIsothermsAndSegmentation(m_document);
  EXPECT_EQ(RoiNames(), (QStringList{QStringLiteral("Rect1"), QStringLiteral("Ellipse1")}));
  // One signal for each removed isotherm.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(segmentation.property("enabled").toBool());

  // Nothing left to do; a disabled segmentation stays disabled.
  m_backend->cleanIsothermsAndSegmentation(m_document);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(segmentation.property("enabled").toBool());
  // A null document must simply be accepted; the test passes when the call returns.
  m_backend->cleanIsothermsAndSegmentation(nullptr);
}

TEST_F(BackendDocumentsTest, AnExportOfAShownFileIsSeen)
{
  EXPECT_FALSE(m_backend->atLeastOneDocModelIsRecordingOrExporting());
  {
    // Not shown: not asked about.
    HeldExport exporting(m_document);
    // The document itself already reports the export here, so the false answer on the next line
    // can only come from its not being shown.
    EXPECT_TRUE(m_document->isExporting());
    EXPECT_FALSE(m_backend->atLeastOneDocModelIsRecordingOrExporting());
    Show();
    EXPECT_TRUE(m_backend->atLeastOneDocModelIsRecordingOrExporting());
  }
  // The document is still shown, so the answer changes because the held export ended with its
  // scope.
  EXPECT_FALSE(m_backend->atLeastOneDocModelIsRecordingOrExporting());
}

TEST_F(BackendDocumentsTest, TheSavingDefaultsReachEveryShownDocument)
{
  // Never shown, so it must keep its value while the shown document changes.
  DocumentModel* hidden = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/b.seq"));
  Show();
  AppSettingsModel* settings = m_backend->appSettingsModel();
  settings->setSaveSettingsToFiles(AppSettingsModel::ALWAYS_SAVE_SETTINGS_TO_FILES);
  // The call carries the setting over to the documents, and in both directions: after the switch
  // to asking, a second call turns saving off again.
  m_backend->setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults();
  EXPECT_TRUE(m_document->autoSaveWorkspace());
  EXPECT_FALSE(hidden->autoSaveWorkspace());
  settings->setSaveSettingsToFiles(AppSettingsModel::ASK_TO_SAVE_SETTINGS_TO_FILES);
  m_backend->setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults();
  EXPECT_FALSE(m_document->autoSaveWorkspace());
  // The camera setting does not apply to a file.
  settings->setSaveSettingsToCamerasLocally(AppSettingsModel::ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY);
  m_backend->setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults();
  // Still false from the asking setting before, so a camera setting wrongly applied to the file
  // would show up as true.
  EXPECT_FALSE(m_document->autoSaveWorkspace());
  // Nothing is checked afterwards; the call only has to return with a document on show.
  m_backend->collapseAllFunctionConditionExpanders();
}

TEST_F(BackendDocumentsTest, TheRoiModeSignalsOnlyAChange)
{
  QSignalSpy mode(m_backend.get(), &Backend::roiModeChanged);
  m_backend->setRoiMode(m_backend->roiMode());
  EXPECT_EQ(mode.count(), 0);
  // The first call changes the mode and the second repeats it, hence one signal. This relies on
  // the initial mode not being 3.
  m_backend->setRoiMode(3);
  m_backend->setRoiMode(3);
  EXPECT_EQ(mode.count(), 1);
}

} // namespace
