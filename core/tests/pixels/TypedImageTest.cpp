/*
 * Checks the size arithmetic and the ownership rules of an image buffer whose rows may be padded.
 * The tests build images by constructor or Allocate and read them back through the getters and the
 * view. Refused, reset and moved-from images all go through one helper, which requires a null
 * pointer and zero in the size fields, so a failed request must leave no partial shape behind.
 */
#include "core/pixels/TypedImage.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using qor::EElementType;
using qor::TypedImage;

void ExpectEmpty(const TypedImage& image)
{
  const qor::TypedImageView& view = image.View();
  EXPECT_EQ(view.type, EElementType::none);
  EXPECT_EQ(view.data, nullptr);
  EXPECT_EQ(view.width, 0u);
  EXPECT_EQ(view.height, 0u);
  EXPECT_EQ(view.planes, 0u);
  EXPECT_EQ(view.stride, 0u);
  EXPECT_EQ(view.byteSize, 0u);
}

TEST(TypedImage, DefaultIsEmpty)
{
  ExpectEmpty(TypedImage());
}

TEST(TypedImage, PackedAndStridedShapes)
{
  const TypedImage packed(EElementType::Flt32, 640, 512);
  EXPECT_EQ(packed.GetType(), EElementType::Flt32);
  EXPECT_NE(packed.GetData(), nullptr);
  EXPECT_EQ(packed.View().planes, 1u);
  // Without a stride argument the rows are packed: 640 * 4 bytes = 2560.
  EXPECT_EQ(packed.GetStride(), 2560u);
  EXPECT_EQ(packed.GetByteSize(), 2560u * 512u);

  const TypedImage strided(EElementType::UInt16, 3, 2, 16);
  // A row needs only 3 * 2 = 6 bytes, but the given stride is kept and the last row counts in
  // full: 2 * 16 = 32.
  EXPECT_EQ(strided.GetStride(), 16u);
  EXPECT_EQ(strided.GetByteSize(), 32u);

  const TypedImage colour(EElementType::RGB24, 5, 1);
  EXPECT_EQ(colour.GetStride(), 15u);
}

TEST(TypedImage, ImpossibleShapesStayEmpty)
{
  ExpectEmpty(TypedImage(EElementType::UInt16, 3, 2, 4));          // stride shorter than a row
  ExpectEmpty(TypedImage(EElementType::UInt16, 3, 2, -7));         // negative stride
  ExpectEmpty(TypedImage(EElementType::Flt64, 1u << 20, 1u << 20)); // 8 TiB
  ExpectEmpty(TypedImage(EElementType::UInt8, UINT64_MAX, 2));
  TypedImage image(EElementType::UInt8, 4, 4);
  // In 64 bits this product wraps round to 1, so an unchecked multiplication would pass for a
  // one-byte image. The failure must also drop the 4 by 4 storage held before.
  EXPECT_FALSE(image.Allocate(EElementType::UInt8, UINT64_MAX / 2, UINT64_MAX / 2));
  ExpectEmpty(image);
}

TEST(TypedImage, MoveTakesTheStorageAndEmptiesTheSource)
{
  TypedImage source(EElementType::UInt16, 4, 3);
  void* data = source.GetData();
  TypedImage target(EElementType::Flt32, 2, 2);
  target = std::move(source);
  EXPECT_EQ(target.GetData(), data);
  EXPECT_EQ(target.GetType(), EElementType::UInt16);
  EXPECT_EQ(target.GetWidth(), 4u);
  ExpectEmpty(source);

  // A self-move, made through a reference because compilers may warn about the direct form. The
  // storage must survive it.
  TypedImage& alias = target;
  target = std::move(alias);
  EXPECT_EQ(target.GetData(), data);

  TypedImage constructed(std::move(target));
  EXPECT_EQ(constructed.GetData(), data);
  ExpectEmpty(target);
  EXPECT_TRUE(constructed.Matches(EElementType::UInt16, 4, 3));
  EXPECT_FALSE(constructed.Matches(EElementType::Int16, 4, 3));
  constructed.Reset();
  ExpectEmpty(constructed);
}

} // namespace
