// The colour picker's swatches and selection, and the global ROI entry:
// names, types, the ROI colours it loads and the order of the global list.

#include "FakeToolDocument.h"
#include "app/tests/LibraryRoiSupport.h"
#include "app/tools/ColorPickerPopupModel.h"
#include "app/tools/GlobalRoiModel.h"
#include "qorir/player/DocumentModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>

namespace {

// The colour the picker reports when an index has no swatch. Alpha is spelled out because QColor's
// comparison includes it.
const QColor kRed(255, 0, 0, 255);

using qor::ir::DocumentModel;

// A document of the library named by a recording that does not exist:
// only its name and ROI list matter here.
std::unique_ptr<DocumentModel> NamedDocument(const QString& url)
{
  auto document = std::make_unique<DocumentModel>();
  document->filePlayer()->open(url);
  return document;
}

} // namespace

TEST(ColorPickerTest, DefaultSwatches)
{
  ColorPickerPopupModel picker;
  QSignalSpy index(&picker, &ColorPickerPopupModel::selectedIndexChanged);
  QSignalSpy color(&picker, &ColorPickerPopupModel::selectedColorChanged);
  QSignalSpy colors(&picker, &ColorPickerPopupModel::colorsChanged);
  // A new picker already stands at index -1, yet two index signals are expected, so the reset to
  // -1 is announced even when it changes nothing.
  picker.loadDefaultColors();
  // -1 first, then 0, each with its colour.
  EXPECT_EQ(index.count(), 2);
  EXPECT_EQ(color.count(), 2);
  EXPECT_EQ(colors.count(), 1);
  ASSERT_EQ(picker.numberOfColors(), 40);
  EXPECT_EQ(picker.selectedIndex(), 0);
  EXPECT_EQ(picker.selectedColor(), QColor(0, 0, 0, 255));

  // Samples spread over the list instead of all 40 entries: a swatch left out or inserted would
  // shift the later ones and show at the next sample.
  const struct
  {
    int index;
    QColor color;
  } swatches[] = {{1, {153, 51, 0}}, {7, {51, 51, 51}}, {13, {0, 0, 255}}, {19, {51, 153, 102}},
                  {30, {153, 51, 102}}, {35, {255, 204, 255}}, {39, {255, 255, 255}}};
  for (const auto& s : swatches) {
    EXPECT_EQ(picker.getColor(s.index), s.color) << s.index;
    EXPECT_EQ(picker.getColor(s.index).alpha(), 255);
  }
  EXPECT_EQ(picker.findIndexByColor(QColor(255, 255, 255, 255)), 39);
  // The lookup wants an exact match; a colour that is not in the list gives -1, not the nearest
  // swatch.
  EXPECT_EQ(picker.findIndexByColor(QColor(204, 255, 204)), -1);
  // A view's colour may come in another spec.
  EXPECT_EQ(picker.findIndexByColor(QColor(0, 0, 255).toHsv()), 13);
  // An invalid QColor has red, green and blue of 0, the same as the black at index 0, so a lookup
  // comparing only those components would wrongly answer 0.
  EXPECT_EQ(picker.findIndexByColor(QColor()), -1);
}

// Covers the picker before loading, past its end and after clearing. The index is kept as it was
// set, and only the colour read through it falls back to red.
TEST(ColorPickerTest, IndexesOutsideTheListReadOpaqueRed)
{
  ColorPickerPopupModel picker;
  EXPECT_EQ(picker.selectedIndex(), -1);
  EXPECT_EQ(picker.userDefinedRgbColor(), kRed);
  EXPECT_EQ(picker.initialColorToSetIndexFrom(), kRed);
  picker.loadDefaultColors();
  // The valid indexes are 0 to 39, so 40 is the first one past the end; it is stored without
  // clamping.
  picker.setSelectedIndex(40);
  EXPECT_EQ(picker.selectedIndex(), 40);
  EXPECT_EQ(picker.selectedColor(), kRed);
  EXPECT_EQ(picker.getColor(-1), kRed);

  // Index 5 is valid when set and outlives the clearing, after which it points at nothing and
  // reads red.
  picker.setSelectedIndex(5);
  picker.clearColors();
  EXPECT_EQ(picker.selectedIndex(), 5);
  EXPECT_EQ(picker.selectedColor(), kRed);
  EXPECT_EQ(picker.findIndexByColor(QColor(0, 0, 0)), -1);

  QSignalSpy user(&picker, &ColorPickerPopupModel::userDefinedRgbColorChanged);
  // Red is the starting value, so writing it is no change and sends no signal.
  picker.setUserDefinedRgbColor(kRed);
  EXPECT_EQ(user.count(), 0);
  picker.setUserDefinedRgbColor(QColor(1, 2, 3));
  EXPECT_EQ(user.count(), 1);
  picker.addColors({QColor(9, 9, 9), QColor(8, 8, 8)});
  EXPECT_EQ(picker.numberOfColors(), 2);
}

TEST(GlobalRoiEntryTest, NamesAndTypesWithAndWithoutAnRoi)
{
  // Declared before the entry so that it is destroyed after it; the entry keeps pointing at the
  // document and one of its ROIs.
  const auto document = NamedDocument(QStringLiteral("file:///data/a.seq"));
  AppendLibraryRoi(document.get(), QStringLiteral("Image"), qor::ir::RoiModel::IMAGE);
  AppendLibraryRoi(document.get(), QStringLiteral("Line1"), qor::ir::RoiModel::LINE);
  qor::ir::RoiModel* roi = AppendLibraryRoi(document.get(), QStringLiteral("Rect1"));
  GlobalRoiModel entry(roi, document.get());
  EXPECT_EQ(entry.roiName(), QStringLiteral("Rect1"));
  EXPECT_EQ(entry.roiType(), qor::ir::RoiModel::RECT);
  // Constructing an entry loads no colours; one of the load calls has to fill the picker.
  EXPECT_EQ(entry.colorPickerPopupModel()->numberOfColors(), 0);

  QSignalSpy renamed(&entry, &GlobalRoiModel::roiNameChanged);
  entry.setRoiName(QStringLiteral("Rect1"));
  EXPECT_EQ(renamed.count(), 0);
  // Only the case differs, which counts as a new name, and the ROI's own old name does not block
  // it as a duplicate.
  entry.setRoiName(QStringLiteral("rect1"));
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(roi->name(), QStringLiteral("rect1"));
  // A name another ROI of the document has is refused, and not announced.
  entry.setRoiName(QStringLiteral("Line1"));
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(entry.roiName(), QStringLiteral("rect1"));

  // An ROI that goes away reads as none.
  document->rois()->removeRoi(roi);
  // Deletions posted with deleteLater run only when their events are delivered. No event loop runs
  // in the test, so they are sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(entry.roiName(), QString());
  EXPECT_EQ(entry.roiType(), -1);
  // With the ROI gone the write has no target, and the signal count stays where the rename to
  // rect1 left it.
  entry.setRoiName(QStringLiteral("x"));
  EXPECT_EQ(renamed.count(), 1);

  GlobalRoiModel empty;
  EXPECT_EQ(empty.roiName(), QString());
  EXPECT_EQ(empty.roiType(), -1);
  EXPECT_EQ(empty.documentModel(), nullptr);
}

TEST(GlobalRoiEntryTest, RoiColoursFromTheDocumentsPalette)
{
  // Declared before the entry, which holds a plain pointer to it as its palette source.
  FakeRoiList rois;
  GlobalRoiModel entry;
  entry.setRoiPaletteSource(&rois);
  ColorPickerPopupModel* picker = entry.colorPickerPopupModel();

  // Palette entry 0 belongs to the image ROI and the entries after it to drawn ones. An empty
  // palette or one with a single colour therefore gives no drawn colours, while three colours give
  // the second and third.
  entry.loadDrawnRoiColorsIntoColorPicker();
  EXPECT_EQ(picker->numberOfColors(), 0);
  rois.setPalette({QColor(1, 1, 1)});
  entry.loadDrawnRoiColorsIntoColorPicker();
  EXPECT_EQ(picker->numberOfColors(), 0);
  entry.loadOnlyImageRoiColorIntoColorPicker();
  ASSERT_EQ(picker->numberOfColors(), 1);
  // The picker still holds the image colour from the step before. Expecting exactly two colours
  // shows that a load replaces the list and does not add to it.
  rois.setPalette({QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3)});
  entry.loadDrawnRoiColorsIntoColorPicker();
  EXPECT_EQ(picker->colors(), (QList<QColor>{QColor(2, 2, 2), QColor(3, 3, 3)}));
  entry.loadDefaultColorsIntoColorPicker();
  EXPECT_EQ(picker->numberOfColors(), 40);

  // Without a list given, the document's own ROI palette as its worker
  // reports it.
  const auto document = NamedDocument(QStringLiteral("file:///data/a.seq"));
  // Puts a palette in place directly; its first colour is the image ROI's and is left out of the
  // drawn colours below.
  document->rois()->initRoiPaletteWorker({QColor(5, 5, 5), QColor(6, 6, 6)});
  GlobalRoiModel documentEntry(nullptr, document.get());
  documentEntry.loadDrawnRoiColorsIntoColorPicker();
  EXPECT_EQ(documentEntry.colorPickerPopupModel()->colors(), (QList<QColor>{QColor(6, 6, 6)}));
  // With neither a palette source nor a document there is nothing to read, and the picker stays
  // empty.
  GlobalRoiModel noDocument;
  noDocument.loadOnlyImageRoiColorIntoColorPicker();
  EXPECT_EQ(noDocument.colorPickerPopupModel()->numberOfColors(), 0);
}

TEST(GlobalRoiEntryTest, OrderByDocumentThenImageThenRoiName)
{
  const auto lowerDocument = NamedDocument(QStringLiteral("file:///data/a.seq"));
  const auto upperDocument = NamedDocument(QStringLiteral("file:///data/B.seq"));
  DocumentModel* lower = lowerDocument.get();
  DocumentModel* upper = upperDocument.get();
  GlobalRoiModel aImage(AppendLibraryRoi(lower, QStringLiteral("Image"), qor::ir::RoiModel::IMAGE), lower);
  GlobalRoiModel aAlpha(AppendLibraryRoi(lower, QStringLiteral("Alpha")), lower);
  GlobalRoiModel aBeta(AppendLibraryRoi(lower, QStringLiteral("beta")), lower);
  GlobalRoiModel bAlpha(AppendLibraryRoi(upper, QStringLiteral("Alpha")), upper);

  // Both ROIs are called Alpha, so the document names decide: 'B' is 66 and 'a' is 97, which puts
  // B.seq before a.seq. Ignoring case would turn the result round.
  EXPECT_GT(aAlpha.compareTo(bAlpha), 0); // capitals first
  // The document outranks the image rule: a drawn ROI of B.seq comes before the image ROI of
  // a.seq.
  EXPECT_LT(bAlpha.compareTo(aImage), 0);
  // By name alone Alpha would come before Image, so this pair shows that the image ROI leads
  // within its document.
  EXPECT_LT(aImage.compareTo(aAlpha), 0);
  EXPECT_GT(aAlpha.compareTo(aImage), 0);
  EXPECT_LT(aAlpha.compareTo(aBeta), 0);
  EXPECT_EQ(aAlpha.compareTo(aAlpha), 0);
}
