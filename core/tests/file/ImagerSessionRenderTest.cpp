#include "core/file/ImagerSession.h"

#include "core/tests/file/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qor::file {
namespace {

using test::CSessionRecording;

std::shared_ptr<CSessionRecording> MakeRamp()
{
  auto r = std::make_shared<CSessionRecording>();
  r->AddRamp(0, 100, 50);
  r->canSaveWorkspace = true;
  return r;
}

TEST(ImagerSessionRender, OwnPictureAndCallerViews)
{
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(MakeRamp()));
  EXPECT_EQ(session.GetRenderType(), EElementType::none);
  // 32-bit words are drawn into a caller's view but are not a type of the
  // session's own picture.
  session.SetRenderType(EElementType::UInt32);
  EXPECT_EQ(session.GetRenderType(), EElementType::none);
  session.SetRenderType(EElementType::UInt8);
  ASSERT_TRUE(session.ReadFrame(0, true));
  const auto picture = session.GetRenderBuffer();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetCount(), 12u);
  // The ramp goes from dark to bright.
  EXPECT_LT(picture->GetValue(0), picture->GetValue(11));

  // Palette colours: a grey palette gives equal channels.
  std::vector<uint8_t> rgb(12 * 3, 0x5A);
  TypedImageView rgbView{EElementType::RGB24, rgb.data(), 4, 3, 1, 12, 36};
  ASSERT_TRUE(session.Render(rgbView));
  EXPECT_EQ(rgb[33], rgb[34]);
  EXPECT_EQ(rgb[34], rgb[35]);
  std::vector<uint32_t> words(12, 0);
  TypedImageView wordView{EElementType::UInt32, words.data(), 4, 3, 1, 16, 48};
  ASSERT_TRUE(session.Render(wordView));
  EXPECT_EQ(words[11] >> 24, 0xFFu);

  // Other element types are left alone.
  std::vector<float> floats(12, 7.0f);
  TypedImageView floatView{EElementType::Flt32, floats.data(), 4, 3, 1, 16, 48};
  EXPECT_FALSE(session.Render(floatView));
  EXPECT_EQ(floats, std::vector<float>(12, 7.0f));

  // A new type drops the picture; Close forgets the type.
  session.SetRenderType(EElementType::RGB24);
  EXPECT_EQ(session.GetRenderBuffer(), nullptr);
  ASSERT_TRUE(session.Reconvert(false));
  ASSERT_NE(session.GetRenderBuffer(), nullptr);
  EXPECT_EQ(session.GetRenderBuffer()->GetType(), EElementType::RGB24);
  session.Close();
  EXPECT_EQ(session.GetRenderType(), EElementType::none);
  EXPECT_EQ(session.GetRenderBuffer(), nullptr);
}

TEST(ImagerSessionRender, ScalerSettingsTravelInTheTree)
{
  auto recording = MakeRamp();
  {
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(recording));
    session.GetDisplayScaler().SetScaleMode(int32_t(reduce::EDisplayScaleMode::Linear));
    ASSERT_TRUE(session.SaveSettings());
  }
  ASSERT_EQ(recording->savedTexts.size(), 1u);
  recording->workspaceText = recording->savedTexts[0];
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(recording));
  EXPECT_EQ(session.GetDisplayScaler().GetScaleMode(), int32_t(reduce::EDisplayScaleMode::Linear));
}

} // namespace
} // namespace qor::file
