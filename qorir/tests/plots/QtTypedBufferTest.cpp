// The typed buffer over an owner's list: sizes, element reads and writes
// through double for every element type (truncation, low-order bits,
// not-a-number and out-of-range values), index checks, copy on write, the
// owner's typed access and the array view for the core's routines.

#include "qorir/plots/QtTypedBuffer.h"

#include "core/pixels/ElementType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

// One element type's list with its buffer, three elements of 0.
struct SAnyList
{
  QList<int8_t> i8{0, 0, 0};
  QList<uint8_t> u8{0, 0, 0};
  QList<int16_t> i16{0, 0, 0};
  QList<uint16_t> u16{0, 0, 0};
  QList<int32_t> i32{0, 0, 0};
  QList<uint32_t> u32{0, 0, 0};
  QList<int64_t> i64{0, 0, 0};
  QList<uint64_t> u64{0, 0, 0};
  QList<float> f32{0, 0, 0};
  QList<double> f64{0, 0, 0};

  std::unique_ptr<QtTypedBuffer> Buffer(QtTypedBuffer::ETYPE type)
  {
    switch (type) {
    case QtTypedBuffer::TYPE_INT8:
      return std::make_unique<QtTypedBuffer>(&i8);
    case QtTypedBuffer::TYPE_UINT8:
      return std::make_unique<QtTypedBuffer>(&u8);
    case QtTypedBuffer::TYPE_INT16:
      return std::make_unique<QtTypedBuffer>(&i16);
    case QtTypedBuffer::TYPE_UINT16:
      return std::make_unique<QtTypedBuffer>(&u16);
    case QtTypedBuffer::TYPE_INT32:
      return std::make_unique<QtTypedBuffer>(&i32);
    case QtTypedBuffer::TYPE_UINT32:
      return std::make_unique<QtTypedBuffer>(&u32);
    case QtTypedBuffer::TYPE_INT64:
      return std::make_unique<QtTypedBuffer>(&i64);
    case QtTypedBuffer::TYPE_UINT64:
      return std::make_unique<QtTypedBuffer>(&u64);
    case QtTypedBuffer::TYPE_FLT32:
      return std::make_unique<QtTypedBuffer>(&f32);
    case QtTypedBuffer::TYPE_FLT64:
      return std::make_unique<QtTypedBuffer>(&f64);
    default:
      return std::make_unique<QtTypedBuffer>();
    }
  }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwo63 = 9223372036854775808.0;

TEST(QtTypedBuffer, StoresAndReadsEveryElementType)
{
  using B = QtTypedBuffer;
  struct SCase
  {
    B::ETYPE type;
    double written;
    double read;
  };
  const SCase cases[] = {
      {B::TYPE_INT8, 200.7, -56.0},
      {B::TYPE_INT8, -1.9, -1.0},
      {B::TYPE_INT8, kNaN, 0.0}, // int32 minimum, low 8 bits
      {B::TYPE_UINT8, 257.0, 1.0},
      {B::TYPE_UINT8, -1.0, 255.0},
      {B::TYPE_INT16, 40000.0, -25536.0},
      {B::TYPE_UINT16, 65535.9, 65535.0},
      {B::TYPE_INT32, 3e9, -2147483648.0}, // beyond int32: its minimum
      {B::TYPE_INT32, -7.5, -7.0},
      {B::TYPE_UINT32, 4294967297.0, 1.0}, // through int64, low 32 bits
      {B::TYPE_UINT32, -1.0, 4294967295.0},
      {B::TYPE_INT64, -kTwo63, -kTwo63},
      {B::TYPE_INT64, kNaN, -kTwo63},
      {B::TYPE_INT64, 1e300, -kTwo63},
      {B::TYPE_UINT64, kTwo63, kTwo63}, // the upper half of the range
      {B::TYPE_UINT64, -1.0, 18446744073709551615.0},
      {B::TYPE_UINT64, 1e20, kTwo63}, // beyond 2^64: the int64 minimum's bits
      {B::TYPE_FLT32, 0.1, static_cast<double>(0.1f)},
      {B::TYPE_FLT32, 1e39, std::numeric_limits<double>::infinity()},
      {B::TYPE_FLT64, 0.1, 0.1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.written);
    SAnyList lists;
    auto buffer = lists.Buffer(c.type);
    ASSERT_EQ(buffer->type(), c.type);
    buffer->setAt(1, c.written);
    EXPECT_EQ(buffer->getAt(1), c.read);
    EXPECT_EQ(buffer->getAt(0), 0.0);
    // At or beyond the size: nothing is written and 0 is read.
    buffer->setAt(3, 5.0);
    EXPECT_EQ(buffer->size(), 3u);
    EXPECT_EQ(buffer->getAt(3), 0.0);
  }
}

TEST(QtTypedBuffer, SizesAndViewsFollowTheList)
{
  QList<uint16_t> u16{1, 2, 3};
  QList<double> f64{1, 2, 3};
  QtTypedBuffer shorts(&u16);
  QtTypedBuffer doubles(&f64);
  EXPECT_EQ(shorts.sizeInBytes(), 6u);
  EXPECT_EQ(doubles.sizeInBytes(), 24u);

  EXPECT_EQ(doubles.typedData<float>(), nullptr);
  ASSERT_NE(doubles.typedData<double>(), nullptr);
  EXPECT_EQ(doubles.typedData<double>()[2], 3.0);
  const TypedPointer view = shorts.arrayView();
  EXPECT_EQ(view.type, EElementType::UInt16);
  EXPECT_EQ(view.data, u16.data());

  QList<int32_t> i32{4, 5};
  QtTypedBuffer ints(&i32);
  ints.resize(5);
  EXPECT_EQ(i32, (QList<int32_t>{4, 5, 0, 0, 0}));
  EXPECT_EQ(ints.size(), 5u);

  // A write detaches the owner's list from its copies.
  QList<uint64_t> u64{1u << 31, 7};
  const QList<uint64_t> copy = u64;
  QtTypedBuffer longs(&u64);
  longs.setAt(1, 9.0);
  EXPECT_EQ(copy[1], 7u);
  EXPECT_EQ(u64[1], 9u);

  // A copy into a buffer of the same type through resize and the raw bytes.
  QList<double> target;
  QtTypedBuffer targetBuffer(&target);
  targetBuffer.resize(doubles.size());
  std::memcpy(targetBuffer.data(), doubles.data(), doubles.sizeInBytes());
  EXPECT_EQ(target, f64);
}

TEST(QtTypedBuffer, ReadersThroughAConstBufferNeverDetachASharedList)
{
  // The owner's list shares its data with a copy (as the interface thread's
  // list does while a plot item paints from it).
  QList<float> values{1.5f, -2.0f, 4.0f};
  const QList<float> shared = values;
  QtTypedBuffer writable(&values);
  const QtTypedBuffer& buffer = writable;

  const TypedPointer view = buffer.arrayView();
  EXPECT_EQ(view.type, EElementType::Flt32);
  EXPECT_EQ(view.data, shared.constData());
  EXPECT_EQ(buffer.constData(), shared.constData());
  EXPECT_EQ(buffer.constTypedData<float>(), shared.constData());
  EXPECT_EQ(buffer.constTypedData<double>(), nullptr);
  float min = 0.0f;
  float max = 0.0f;
  view.GetMinMax(buffer.size(), &min, &max);
  EXPECT_EQ(min, -2.0f);
  EXPECT_EQ(max, 4.0f);
  EXPECT_EQ(buffer.getAt(2), 4.0);
  EXPECT_FALSE(values.isDetached()); // still one block for both lists

  const QtTypedBuffer empty;
  EXPECT_EQ(empty.constData(), nullptr);
  EXPECT_EQ(empty.arrayView().type, EElementType::none);
}

TEST(QtTypedBuffer, WithoutAListDoesNothing)
{
  QtTypedBuffer empty;
  EXPECT_EQ(empty.type(), QtTypedBuffer::TYPE_ERROR);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.sizeInBytes(), 0u);
  EXPECT_EQ(empty.getAt(0), 0.0);
  empty.setAt(0, 5.0);
  empty.resize(4);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.data(), nullptr);
  EXPECT_EQ(empty.typedData<double>(), nullptr);
  const TypedPointer view = empty.arrayView();
  EXPECT_EQ(view.data, nullptr);
  EXPECT_EQ(view.type, EElementType::none);
}

} // namespace
} // namespace qor::ir
