/*
 * Checks how SFrameBuffers sizes, keeps, frees and refuses the image storage of one frame. Resize
 * takes a size, a stream element type and a stream kind, and settles which buffers exist; Release
 * drops them again. Some views own storage, while frameToConvert, convertedFrame, filteredFrame
 * and valueImage borrow it, so the tests compare data pointers to tell kept, replaced and shared
 * storage apart. ExpectPacked and ExpectFreed describe the two states in which an owning view may
 * be found.
 */
#include "core/render/FrameBuffers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qor::EElementType;
using qor::SFrameBuffers;
using qor::TypedImageView;

// Packed means one plane with no padding between rows, so the stride follows from the width and
// the element size. For a 640 by 512 UInt16 view that gives 640 * 2 = 1280 bytes a row and 1280 *
// 512 = 655360 bytes in all.
void ExpectPacked(const TypedImageView& view, EElementType type, uint64_t width, uint64_t height)
{
  EXPECT_EQ(view.type, type);
  EXPECT_NE(view.data, nullptr);
  EXPECT_EQ(view.width, width);
  EXPECT_EQ(view.height, height);
  EXPECT_EQ(view.planes, 1u);
  EXPECT_EQ(view.stride, width * uint64_t(qor::GetElementSize(type)));
  EXPECT_EQ(view.byteSize, view.stride * height);
}

// The type is a parameter because a freed view keeps the element type it was last sized with; only
// a view that was never sized reports none.
void ExpectFreed(const TypedImageView& view, EElementType type)
{
  EXPECT_EQ(view.type, type);
  EXPECT_EQ(view.data, nullptr);
  EXPECT_EQ(view.width, 0u);
  EXPECT_EQ(view.height, 0u);
  EXPECT_EQ(view.planes, 0u);
  EXPECT_EQ(view.stride, 0u);
  EXPECT_EQ(view.byteSize, 0u);
}

// Compares the descriptors and not the pixels. Equal data pointers show that two views share
// storage, but two freed views of the same type also compare equal, so a caller that means sharing
// has to check non-null data as well.
bool SameView(const TypedImageView& a, const TypedImageView& b)
{
  return a.type == b.type && a.data == b.data && a.width == b.width && a.height == b.height &&
         a.planes == b.planes && a.stride == b.stride && a.byteSize == b.byteSize;
}

TEST(FrameBuffers, ConstructedEmpty)
{
  SFrameBuffers block;
  // Owning views and aliases start out alike, with no storage and no element type.
  for (const TypedImageView* view : {&block.rawFrame, &block.frameToConvert, &block.correctedFrame,
                                     &block.convertedFrame, &block.converterOutputFrame, &block.filteredFrame,
                                     &block.valueImage, &block.rangeMap, &block.pixelFlags, &block.visibleImage})
    ExpectFreed(*view, EElementType::none);
  for (const TypedImageView& view : block.presetFrames)
    ExpectFreed(view, EElementType::none);
  for (bool present : block.rangePresent)
    EXPECT_FALSE(present);
  EXPECT_EQ(block.width, 0);
  EXPECT_EQ(block.height, 0);
  EXPECT_EQ(block.pixelCount, 0u);
  EXPECT_EQ(block.reduceObjects.GetCount(), 0u);
  EXPECT_EQ(block.elementType, EElementType::none);
  EXPECT_EQ(block.unit, qor::UnitNone);
  EXPECT_EQ(block.tempType, qor::ETempType::Celsius);
  EXPECT_EQ(block.activePreset, 0);
  EXPECT_FALSE(block.ownRangeMap);
  EXPECT_FALSE(block.superframe);
  EXPECT_EQ(block.frameIndex, 0u);
  EXPECT_EQ(block.visibleFrameIndex, 0u);
}

TEST(FrameBuffers, ResizeSizesPackedBuffersAndAliases)
{
  SFrameBuffers block;
  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamSingleRange));
  ExpectPacked(block.rawFrame, EElementType::UInt16, 640, 512);
  ExpectPacked(block.correctedFrame, EElementType::UInt16, 640, 512);
  // The converter output is Flt32 whatever the stream type, hence 640 * 4 = 2560 bytes a row,
  // twice that of the UInt16 raw frame.
  ExpectPacked(block.converterOutputFrame, EElementType::Flt32, 640, 512);
  ExpectPacked(block.pixelFlags, EElementType::UInt8, 640, 512);
  EXPECT_EQ(block.rawFrame.byteSize, 655360u);
  EXPECT_EQ(block.rawFrame.stride, 1280u);
  EXPECT_EQ(block.converterOutputFrame.byteSize, 1310720u);
  EXPECT_EQ(block.converterOutputFrame.stride, 2560u);
  EXPECT_EQ(block.pixelFlags.byteSize, 327680u);
  // With this stream kind no separate buffer stands between the correction and the converter: the
  // converter reads the corrected frame in place.
  EXPECT_TRUE(SameView(block.frameToConvert, block.correctedFrame));
  EXPECT_TRUE(SameView(block.convertedFrame, block.converterOutputFrame));
  EXPECT_TRUE(SameView(block.filteredFrame, block.converterOutputFrame));
  EXPECT_EQ(block.rangeMap.data, nullptr);
  for (const TypedImageView& view : block.presetFrames)
    EXPECT_EQ(view.data, nullptr);
  EXPECT_EQ(block.width, 640);
  EXPECT_EQ(block.height, 512);
  EXPECT_EQ(block.pixelCount, 327680u);
  EXPECT_EQ(block.elementType, EElementType::UInt16);
  // The value image is the chain's to set.
  EXPECT_EQ(block.valueImage.data, nullptr);
}

TEST(FrameBuffers, SameShapeKeepsStorageAndPixels)
{
  SFrameBuffers block;
  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamSingleRange));
  // Fills the whole buffer, so that the check of its last byte, at 655360 - 1 = 655359, shows that
  // the second Resize neither cleared nor replaced the pixels.
  std::memset(block.rawFrame.data, 0x5A, block.rawFrame.byteSize);
  const void* raw = block.rawFrame.data;
  const void* corrected = block.correctedFrame.data;
  const void* output = block.converterOutputFrame.data;
  const void* flags = block.pixelFlags.data;
  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamSingleRange));
  EXPECT_EQ(block.rawFrame.data, raw);
  EXPECT_EQ(block.correctedFrame.data, corrected);
  EXPECT_EQ(block.converterOutputFrame.data, output);
  EXPECT_EQ(block.pixelFlags.data, flags);
  EXPECT_EQ(static_cast<const uint8_t*>(block.rawFrame.data)[655359], 0x5A);
}

TEST(FrameBuffers, NewElementTypeReallocatesOnlyTheStreamTypedBuffers)
{
  SFrameBuffers block;
  // Int16 and UInt16 both take two bytes, so the byte size stays at 655360 and only the change of
  // type can cause the new allocation.
  ASSERT_TRUE(block.Resize(640, 512, EElementType::Int16, qor::FrameStreamSingleRange));
  const void* raw = block.rawFrame.data;
  const void* corrected = block.correctedFrame.data;
  const void* output = block.converterOutputFrame.data;
  const void* flags = block.pixelFlags.data;
  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamSingleRange));
  EXPECT_NE(block.rawFrame.data, raw);
  EXPECT_NE(block.correctedFrame.data, corrected);
  EXPECT_EQ(block.rawFrame.type, EElementType::UInt16);
  // The output and the flags have fixed element types, so a new stream type at the same size
  // leaves them alone.
  EXPECT_EQ(block.converterOutputFrame.data, output);
  EXPECT_EQ(block.pixelFlags.data, flags);
}

TEST(FrameBuffers, StreamKindDecidesRangeMapAndPresetFrames)
{
  SFrameBuffers block;
  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamSuperframe));
  ExpectPacked(block.rangeMap, EElementType::UInt8, 640, 512);
  for (const TypedImageView& view : block.presetFrames)
    ExpectPacked(view, EElementType::UInt16, 640, 512);
  const void* rangeMap = block.rangeMap.data;

  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamRangeMap));
  // Both kinds need a range map of the same shape, so the switch keeps its storage and frees only
  // the preset frames.
  EXPECT_EQ(block.rangeMap.data, rangeMap);
  for (const TypedImageView& view : block.presetFrames)
    ExpectFreed(view, EElementType::UInt16);

  ASSERT_TRUE(block.Resize(640, 512, EElementType::UInt16, qor::FrameStreamSingleRange));
  ExpectFreed(block.rangeMap, EElementType::UInt8);
  // An unknown kind counts as a single range.
  ASSERT_TRUE(block.Resize(64, 32, EElementType::UInt16, 2));
  // The size changed as well, so a kind that called for a range map would have produced one of 64
  // by 32 here.
  ExpectFreed(block.rangeMap, EElementType::UInt8);
}

TEST(FrameBuffers, ReleaseFreesAndKeepsTypes)
{
  SFrameBuffers block;
  ASSERT_TRUE(block.Resize(64, 48, EElementType::UInt16, qor::FrameStreamSuperframe));
  // The frame index is bookkeeping and not storage; it must survive the Release that resets the
  // size and the pixel count.
  block.frameIndex = 7;
  block.Release();
  ExpectFreed(block.rawFrame, EElementType::UInt16);
  ExpectFreed(block.correctedFrame, EElementType::UInt16);
  ExpectFreed(block.converterOutputFrame, EElementType::Flt32);
  ExpectFreed(block.rangeMap, EElementType::UInt8);
  ExpectFreed(block.pixelFlags, EElementType::UInt8);
  for (const TypedImageView& view : block.presetFrames)
    ExpectFreed(view, EElementType::UInt16);
  // Aliases are reset along with the buffers they borrow from, and take over the type of those
  // buffers.
  ExpectFreed(block.frameToConvert, EElementType::UInt16);
  ExpectFreed(block.convertedFrame, EElementType::Flt32);
  EXPECT_EQ(block.width, 0);
  EXPECT_EQ(block.pixelCount, 0u);
  EXPECT_EQ(block.frameIndex, 7u);

  // A released block can be used again: the same request must allocate everything anew, although
  // its shape equals the last one.
  ASSERT_TRUE(block.Resize(64, 48, EElementType::UInt16, qor::FrameStreamSuperframe));
  ExpectPacked(block.rawFrame, EElementType::UInt16, 64, 48);
  ExpectPacked(block.presetFrames[7], EElementType::UInt16, 64, 48);
}

// The value image and the filtered frame are aliases; they never keep
// pointing into storage that a resize or a release freed.
TEST(FrameBuffers, AliasesNeverPointIntoFreedStorage)
{
  SFrameBuffers block;
  ASSERT_TRUE(block.Resize(64, 48, EElementType::UInt16, qor::FrameStreamSingleRange));
  block.valueImage = block.convertedFrame;
  ASSERT_TRUE(block.Resize(32, 16, EElementType::UInt16, qor::FrameStreamSingleRange));
  // The alias set by the caller follows its buffer to the new storage and takes on the new 32 by
  // 16 shape.
  EXPECT_TRUE(SameView(block.valueImage, block.converterOutputFrame));

  block.valueImage = block.rawFrame;
  block.Release();
  EXPECT_EQ(block.valueImage.data, nullptr);
  EXPECT_EQ(block.filteredFrame.data, nullptr);

  // An alias of storage the block does not own is left as it is.
  float outside[4] = {};
  ASSERT_TRUE(block.Resize(2, 2, EElementType::Flt32, qor::FrameStreamSingleRange));
  // Two floats a row make a stride of 8 bytes, and two rows make 16. The next Resize replaces the
  // block's own buffers, yet this view must still point at the local array.
  block.valueImage = TypedImageView{EElementType::Flt32, outside, 2, 2, 1, 8, 16};
  ASSERT_TRUE(block.Resize(4, 2, EElementType::Flt32, qor::FrameStreamSingleRange));
  EXPECT_EQ(block.valueImage.data, outside);
}

TEST(FrameBuffers, RefusedStreamLeavesTheBlockReleased)
{
  struct SCase
  {
    uint16_t width, height;
    EElementType type;
  };
  // The second case is one column over the largest size accepted below: 8193 * 8192 = 67117056
  // pixels against 67108864. The last three keep a valid size, so only their element type can be
  // the reason for the refusal.
  const SCase cases[] = {
      {65535, 65535, EElementType::UInt16}, // beyond the pixel cap
      {8193, 8192, EElementType::UInt8},
      {16, 16, EElementType::none},
      {16, 16, EElementType(-1)},
      {16, 16, EElementType(15)},
  };
  for (const SCase& c : cases) {
    SFrameBuffers block;
    // Gives the block storage first; otherwise the null checks after the refusal would hold
    // without anything having been freed.
    ASSERT_TRUE(block.Resize(16, 16, EElementType::UInt16, qor::FrameStreamSuperframe));
    EXPECT_FALSE(block.Resize(c.width, c.height, c.type, qor::FrameStreamSuperframe)) << c.width << "x" << c.height;
    EXPECT_EQ(block.rawFrame.data, nullptr);
    EXPECT_EQ(block.presetFrames[0].data, nullptr);
    EXPECT_EQ(block.convertedFrame.data, nullptr);
    EXPECT_EQ(block.width, 0);
    EXPECT_EQ(block.pixelCount, 0u);
  }
  SFrameBuffers block;
  // The limit itself is accepted. The UInt8 buffers take 64 MiB each and the float output 256 MiB,
  // so this step needs far more memory than the other tests here.
  EXPECT_TRUE(block.Resize(8192, 8192, EElementType::UInt8, qor::FrameStreamSingleRange));
  EXPECT_EQ(block.pixelCount, 8192u * 8192u);
}

} // namespace
