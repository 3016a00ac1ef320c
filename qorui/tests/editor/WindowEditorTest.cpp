#include "qorui/editor/WindowEditor.h"

#include <gtest/gtest.h>

namespace {

using qor::ui::WindowEditor;

TEST(WindowEditorTest, ShowsTheMiddleOfThePictureInTheReferenceAspect)
{
  struct SCase
  {
    QSize picture;
    QSize reference;
    QRect source;
  };
  const SCase cases[] = {
      {{320, 256}, {640, 480}, {0, 8, 320, 240}},  // wider reference: whole rows
      {{320, 256}, {480, 640}, {64, 0, 192, 256}}, // taller reference: whole columns
      {{320, 256}, {512, 512}, {32, 0, 256, 256}}, // square
      {{320, 256}, {640, 512}, {0, 0, 320, 256}},  // the picture's own aspect
      {{500, 401}, {320, 256}, {0, 0, 500, 400}},  // the decimation picture: all of it, not the default's part
      {{0, 0}, {640, 512}, {0, 0, 0, 0}},          // no picture: nothing to cut
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reference.width() << " x " << c.reference.height());
    EXPECT_EQ(WindowEditor::sourceRect(c.picture, c.reference), c.source);
  }
}

TEST(WindowEditorTest, LoadsItsPicturesFromTheResources)
{
  // The pictures give the item its look; a missing one would leave it blank.
  EXPECT_EQ(QImage(QStringLiteral(":/qorui/images/wspreview.png")).size(), QSize(320, 256));
  EXPECT_EQ(QImage(QStringLiteral(":/qorui/images/wspreview-decimation.png")).size(), QSize(500, 401));
}

} // namespace
