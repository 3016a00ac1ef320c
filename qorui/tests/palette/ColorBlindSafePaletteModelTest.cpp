/*
 * Checks a palette of ten fixed colours that is read either by drawing the next colour, which
 * moves the current index, or by position, which does not. Both ways wrap round the ten colours.
 * The index starts at -1, before the first colour, where the current colour is black.
 */
#include "qorui/palette/ColorBlindSafePaletteModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(ColorBlindSafePaletteModelTest, HandsOutTheTenColoursInTurnAndWraps)
{
  ColorBlindSafePaletteModel palette;
  QSignalSpy changed(&palette, &ColorBlindSafePaletteModel::currentIndexChanged);
  EXPECT_EQ(palette.currentColor(), QColor(0, 0, 0));

  const char* const expected[] = {"#006ddb", "#920000", "#490092", "#924900", "#b66dff",
                                  "#db6d00", "#6db6ff", "#24ff24", "#8fa9c4", "#ffb6db"};
  for (const char* colour : expected) {
    const QColor drawn = palette.getNextColor();
    EXPECT_EQ(drawn.name(), colour);
    EXPECT_EQ(palette.currentColor(), drawn);
    EXPECT_EQ(drawn.alpha(), 255);
  }
  EXPECT_EQ(palette.getNextColor().name(), "#006ddb"); // the eleventh
  // One signal for each draw, the wrapping one included.
  EXPECT_EQ(changed.count(), 11);
  EXPECT_EQ(palette.colorList().size(), 10);

  palette.resetIndex();
  palette.resetIndex(); // signals also when nothing was drawn
  EXPECT_EQ(changed.count(), 13);
  EXPECT_EQ(palette.currentIndex(), -1);
  EXPECT_EQ(palette.currentColor(), QColor(0, 0, 0));
  EXPECT_EQ(palette.getNextColor().name(), "#006ddb");
}

TEST(ColorBlindSafePaletteModelTest, PicksByWrappedPositionWithoutMovingOn)
{
  ColorBlindSafePaletteModel palette;
  QSignalSpy changed(&palette, &ColorBlindSafePaletteModel::currentIndexChanged);
  // 13 wraps to position 3, the fourth colour, and -1 to position 9, the last.
  EXPECT_EQ(palette.getByWrappingIndex(13).name(), "#924900");
  EXPECT_EQ(palette.getByWrappingIndex(-1).name(), "#ffb6db");
  EXPECT_EQ(palette.currentIndex(), -1);

  palette.setCurrentIndex(25);
  palette.setCurrentIndex(25); // unchanged: no signal
  // 25 wraps to position 5, the sixth colour.
  EXPECT_EQ(palette.currentColor().name(), "#db6d00");
  EXPECT_EQ(changed.count(), 1);
}

} // namespace
