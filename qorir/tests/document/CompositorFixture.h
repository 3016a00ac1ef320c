/*
 * Builds small in-memory scenes with predictable pixel values and runs the compositor on them. The
 * fixture hands its compositor pointers to the frame block, the ROI list and the fake render
 * result, so a test edits those directly and composes afterwards. MakeFrame goes first, as it sets
 * the frame width by which the flag, palette and isotherm helpers find a pixel. ComposeOrFail then
 * returns a picture whose pixels ExpectPixel can compare with PaletteAt.
 */
#pragma once

// Frames, ROIs, a render result and pictures built in the tests, for the
// compositor and the ROI stages.

#include "core/palette/Palette.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "qorir/document/ImageCompositor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace qor::ir::test {

class CFakeRender : public IRenderResult
{
public:
  int32_t scaleMode = 0;
  std::vector<uint8_t> indexes;
  TScaleTable table{};

  int32_t GetScaleMode() const override { return scaleMode; }
  const std::vector<uint8_t>& GetIndexImage() const override { return indexes; }
  const TScaleTable& GetCurrentScaleTable() const override { return table; }
};

// A packed picture that owns its bytes.
struct SPicture
{
  std::vector<uint8_t> bytes;
  TypedImageView view;

  SPicture() = default;
  SPicture(EElementType type, uint64_t width, uint64_t height, uint8_t fill = 0)
  {
    // Rows have no padding: 4 x 2 pixels of 3 bytes give a stride of 12 and 24 bytes in all.
    const uint64_t stride = width * uint64_t(GetElementSize(type));
    bytes.assign(stride * height, fill);
    view = TypedImageView{type, bytes.data(), width, height, 1, stride, stride * height};
  }
  uint8_t* Pixel(uint64_t x, uint64_t y) { return bytes.data() + y * view.stride + x * GetElementSize(view.type); }
  const uint8_t* Pixel(uint64_t x, uint64_t y) const
  {
    return bytes.data() + y * view.stride + x * GetElementSize(view.type);
  }
};

inline reduce::SRgb Rgb(int r, int g, int b)
{
  return reduce::SRgb{uint8_t(r), uint8_t(g), uint8_t(b)};
}

inline reduce::SRenderColors TestColors()
{
  reduce::SRenderColors colors{};
  // Red equals the index, so no two entries share a colour; entry 40 is (40, 215, 24), as 280 &
  // 255 is 24.
  for (int i = 0; i < 256; ++i)
    colors.table[std::size_t(i)] = Rgb(i, 255 - i, (i * 7) & 255);
  colors.slots = {Rgb(10, 20, 30), Rgb(200, 210, 220), Rgb(0, 0, 255), Rgb(255, 0, 0), Rgb(255, 255, 0)};
  return colors;
}

class CompositorFixture : public ::testing::Test
{
protected:
  SFrameBuffers frames;
  reduce::CRoiList rois;
  CFakeRender render;
  // Declared after the three objects it points to, so it is destroyed before them.
  CImageCompositor compositor{&frames, &rois, &render};
  reduce::SRenderColors colors = TestColors();

  // A UInt16 frame with index (x + 3y) x 5 mod 256 at every pixel.
  void MakeFrame(uint16_t width, uint16_t height, EElementType type = EElementType::UInt16)
  {
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(frames.Resize(width, height, type, 0));
    frames.elementType = type;
    // The cast to uint8_t wraps the index: x = 10, y = 14 gives 52 x 5 = 260, stored as 4.
    render.indexes.resize(std::size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        render.indexes[y * width + x] = uint8_t((x + 3 * y) * 5);
    std::memset(frames.pixelFlags.data, 0, frames.pixelFlags.byteSize);
    rois.SetImageSize(width, height);
    compositor.SetRenderColors(colors);
  }

  uint8_t& Flag(uint32_t x, uint32_t y) { return static_cast<uint8_t*>(frames.pixelFlags.data)[y * frames.width + x]; }

  reduce::SRgb PaletteAt(uint32_t x, uint32_t y) const
  {
    return colors.table[render.indexes[y * frames.width + x]];
  }

  std::shared_ptr<reduce::CSourceInfoReduceObject> SourceInfo()
  {
    // Looked up before it is created, so repeated calls share one object.
    auto info = frames.reduceObjects.FindTyped<reduce::CSourceInfoReduceObject>(0, -1);
    if (!info) {
      info = std::make_shared<reduce::CSourceInfoReduceObject>();
      frames.reduceObjects.Add(info);
    }
    return info;
  }

  // An isotherm ROI whose mask is set inside [x0, x1) x [y0, y1).
  reduce::SRoiPtr AddIsotherm(uint32_t color, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
  {
    auto roi = std::make_shared<reduce::SRoi>();
    roi->type = reduce::ERoiType::Isotherm;
    roi->color = color;
    rois.AddRoi(roi);
    roi->ResizeMask(frames.width, frames.height);
    // The upper bounds are exclusive: x0 = 2, x1 = 5 sets columns 2 to 4. Nothing is clipped, so
    // the rectangle must lie inside the frame. Rows step by the mask's own stride, not the frame
    // width.
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x)
        roi->mask[y * roi->maskStride + x] = 1;
    return roi;
  }

  // The recording carries a visible image: the frame block's visible frame.
  void SetVisible(const SPicture& picture, uint64_t frameIndex = 1)
  {
    // Freed before the view is overwritten, which would lose the old pointer. The new pixels are a
    // malloc copy, to match this free and to let the picture go out of scope.
    std::free(frames.visibleImage.data);
    frames.visibleImage = picture.view;
    frames.visibleImage.data = std::malloc(picture.bytes.size());
    std::memcpy(frames.visibleImage.data, picture.bytes.data(), picture.bytes.size());
    frames.visibleFrameIndex = frameIndex;
    SourceInfo()->hasVisualImage = true;
  }

  std::shared_ptr<reduce::CFusionReduceObject> AddFusionObject()
  {
    auto fusion = std::make_shared<reduce::CFusionReduceObject>();
    frames.reduceObjects.Add(fusion);
    return fusion;
  }

  SPicture ComposeOrFail()
  {
    const CSize size = compositor.GetComposedSize();
    // The 0xEE fill makes pixels that Compose leaves unwritten stand out.
    SPicture out(EElementType::RGB24, uint64_t(size.cx), uint64_t(size.cy), 0xEE);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(compositor.Compose(out.view));
    return out;
  }
};

inline void ExpectPixel(const SPicture& picture, uint64_t x, uint64_t y, reduce::SRgb c)
{
  const uint8_t* p = picture.Pixel(x, y);
  EXPECT_EQ(p[0], c.r) << "at " << x << "," << y;
  EXPECT_EQ(p[1], c.g) << "at " << x << "," << y;
  EXPECT_EQ(p[2], c.b) << "at " << x << "," << y;
}

} // namespace qor::ir::test
