/*
 * Tests typed storage: element sizes by type code, buffers that own their memory, buffers whose
 * memory comes from host callbacks, and the handle functions laid over them. Values go in as raw
 * bytes and come out through GetValue, or the reverse with SetValue, so an error in one cannot
 * cancel an error in the other. The host tests share the log behind g_host, which the HostBuffer
 * fixture must set before a callback runs. A block granted by the host is given back once, by the
 * next Allocate, by Release or by the destructor; a refused one is not given back.
 */
#include "core/pixels/TypedBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using qor::EElementType;

TEST(ElementType, SizesFollowTheTypeTable)
{
  // Bytes per element for codes 0 to 14. Code 14 cannot be stored and still counts as 1, like the
  // codes out of range below, so a size of 1 does not prove a type valid.
  const int32_t expected[] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 3, 6, 4, 8, 1};
  for (int32_t code = 0; code <= 14; ++code)
    EXPECT_EQ(qor::GetElementSize(EElementType(code)), expected[code]) << "code " << code;
  EXPECT_EQ(qor::GetElementSize(EElementType(15)), 1);
  EXPECT_EQ(qor::GetElementSize(EElementType(-1)), 1);
  EXPECT_EQ(qor::GetElementSize(EElementType(INT32_MIN)), 1);
}

TEST(TypedBuffer, CreateAcceptsStorageTypesOnly)
{
  // Codes 0 to 13 can be stored. The others give a null buffer further down, even though
  // GetElementSize has an answer for them.
  for (int32_t code = 0; code <= 13; ++code) {
    auto buffer = qor::CreateTypedBuffer(EElementType(code), 10);
    ASSERT_NE(buffer, nullptr) << "code " << code;
    EXPECT_EQ(buffer->GetType(), EElementType(code));
    EXPECT_EQ(buffer->GetCount(), 10u);
    EXPECT_NE(buffer->GetData(), nullptr);
    EXPECT_EQ(buffer->GetByteSize(), 10u * uint64_t(qor::GetElementSize(EElementType(code))));
  }
  // Pixels lie packed, without padding to 4 or 8 bytes: 10 * 3 and 10 * 6.
  EXPECT_EQ(qor::CreateTypedBuffer(EElementType::RGB24, 10)->GetByteSize(), 30u);
  EXPECT_EQ(qor::CreateTypedBuffer(EElementType::RGB48, 10)->GetByteSize(), 60u);
  for (int32_t code : {14, 15, -1, INT32_MIN})
    EXPECT_EQ(qor::CreateTypedBuffer(EElementType(code), 10), nullptr) << "code " << code;
}

TEST(TypedBuffer, CountZeroIsAnAllocatedBuffer)
{
  // A count of 0 is not a refusal: there is a buffer and it keeps its type. The data pointer is
  // not checked, since no element lies behind it.
  auto buffer = qor::CreateTypedBuffer(EElementType::Flt32, 0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->GetType(), EElementType::Flt32);
  EXPECT_EQ(buffer->GetCount(), 0u);
  EXPECT_EQ(buffer->GetByteSize(), 0u);
}

TEST(TypedBuffer, RefusedAllocateKeepsTheOldBuffer)
{
  qor::CTypedBuffer buffer;
  EXPECT_EQ(buffer.GetType(), EElementType::none);
  EXPECT_EQ(buffer.GetData(), nullptr);
  ASSERT_TRUE(buffer.Allocate(EElementType::Int16, 5));
  void* data = buffer.GetData();
  // The type has to be rejected before the old block is given up, or a failed call would cost the
  // buffer its contents.
  EXPECT_FALSE(buffer.Allocate(EElementType(15), 7));
  EXPECT_FALSE(buffer.Allocate(EElementType::none, 7));
  EXPECT_EQ(buffer.GetType(), EElementType::Int16);
  EXPECT_EQ(buffer.GetCount(), 5u);
  EXPECT_EQ(buffer.GetData(), data);
  ASSERT_TRUE(buffer.Allocate(EElementType::Flt64, 3));
  EXPECT_EQ(buffer.GetType(), EElementType::Flt64);
  EXPECT_EQ(buffer.GetByteSize(), 24u);
}

// A buffer that only reports a type and a count, to reach sizes no test can
// allocate.
class CFakeBuffer final : public qor::ITypedBuffer
{
public:
  // The data pointer is borrowed and may be null. GetByteSize, GetValue and the views come from
  // ITypedBuffer and work on what the three getters below report.
  CFakeBuffer(EElementType type, uint32_t count, void* data = nullptr) : m_type(type), m_count(count), m_data(data) {}
  EElementType GetType() const override { return m_type; }
  void* GetData() const override { return m_data; }
  uint32_t GetCount() const override { return m_count; }

private:
  EElementType m_type;
  uint32_t m_count;
  void* m_data;
};

TEST(TypedBuffer, ByteSizeOfLargeBuffersDoesNotWrap)
{
  // 4294967295 * 8 is 34359738360, which needs 35 bits; a 32-bit product would wrap to 4294967288.
  EXPECT_EQ(CFakeBuffer(EElementType::Flt64, UINT32_MAX).GetByteSize(), uint64_t{UINT32_MAX} * 8);
  EXPECT_EQ(CFakeBuffer(EElementType::RGB48, 0x40000000).GetByteSize(), uint64_t{0x40000000} * 6);
}

TEST(TypedBuffer, Views)
{
  auto buffer = qor::CreateTypedBuffer(EElementType::UInt16, 12);
  // A view borrows the buffer's storage, so its pointer has to be the same one and not a copy's.
  const qor::TypedArrayView array = buffer->GetArrayView();
  EXPECT_EQ(array.type, EElementType::UInt16);
  EXPECT_EQ(array.data, buffer->GetData());
  EXPECT_EQ(array.count, 12u);
  EXPECT_EQ(array.GetPointer().data, buffer->GetData());
  EXPECT_EQ(array.GetPointer().type, EElementType::UInt16);

  // Rows follow one another without padding: the stride is 4 * 2 = 8 bytes, and 3 rows make 24,
  // the whole of the 12 elements.
  const qor::TypedImageView image = buffer->GetImageView(4, 3);
  EXPECT_EQ(image.type, EElementType::UInt16);
  EXPECT_EQ(image.data, buffer->GetData());
  EXPECT_EQ(image.width, 4u);
  EXPECT_EQ(image.height, 3u);
  EXPECT_EQ(image.planes, 1u);
  EXPECT_EQ(image.stride, 8u);
  EXPECT_EQ(image.byteSize, 24u);

  // The products are 64-bit.
  const qor::TypedImageView big = CFakeBuffer(EElementType::Flt64, 0).GetImageView(100000, 100000);
  // The dimensions are taken as given, not checked against the count, which is 0 here. 100000 * 8
  // is the stride, and 100000 such rows come to 8e10 bytes, well beyond 32 bits.
  EXPECT_EQ(big.stride, 800000u);
  EXPECT_EQ(big.byteSize, 80000000000u);
}

TEST(TypedBuffer, GetDataAsIsTheDataPointer)
{
  auto buffer = qor::CreateTypedBuffer(EElementType::Flt32, 2);
  // Written through the typed pointer and read back by GetValue, so both must agree on where
  // element 1 lies.
  buffer->GetDataAs<float>()[1] = 2.5f;
  EXPECT_EQ(static_cast<void*>(buffer->GetDataAs<float>()), buffer->GetData());
  EXPECT_EQ(buffer->GetValue(1), 2.5);
}

// The value's bytes in the machine's own order, as the storage holds them. Callers name T so that
// the type of a literal does not decide the width.
template <class T>
std::vector<unsigned char> Bytes(T value)
{
  std::vector<unsigned char> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// element is one element as stored. Its length also serves as the offset of element 1, so it must
// equal the element size of type.
struct SGetValueCase
{
  const char* name;
  EElementType type;
  std::vector<unsigned char> element;
  double expected;
};

TEST(TypedBuffer, GetValue)
{
  // 2^53 + 1 lies halfway between two doubles and goes to the even one, 2^53; the largest UInt64
  // rounds up to 2^64. RGB24 and RGBA32 give the mean of three bytes, (10 + 20 + 60) / 3 = 30,
  // where counting the 255 would give 86.25. RGB48 and RGBA64 give 0.
  const SGetValueCase cases[] = {
      {"Int8 -1", EElementType::Int8, Bytes<int8_t>(-1), -1.0},
      {"UInt8 255", EElementType::UInt8, Bytes<uint8_t>(255), 255.0},
      {"Int16 min", EElementType::Int16, Bytes<int16_t>(INT16_MIN), -32768.0},
      {"UInt16 max", EElementType::UInt16, Bytes<uint16_t>(65535), 65535.0},
      {"Int32 min", EElementType::Int32, Bytes<int32_t>(INT32_MIN), -2147483648.0},
      {"UInt32 max", EElementType::UInt32, Bytes<uint32_t>(UINT32_MAX), 4294967295.0},
      {"Int64 2^53+1 rounds to even", EElementType::Int64, Bytes<int64_t>((int64_t{1} << 53) + 1), 9007199254740992.0},
      {"UInt64 max is unsigned", EElementType::UInt64, Bytes<uint64_t>(UINT64_MAX), 18446744073709551616.0},
      {"Flt32 0.1 widened", EElementType::Flt32, Bytes<float>(0.1f), double(0.1f)},
      {"Flt64 as stored", EElementType::Flt64, Bytes<double>(-1.25e300), -1.25e300},
      {"RGB24 mean", EElementType::RGB24, {10, 20, 60}, 30.0},
      {"RGBA32 mean ignores the fourth byte", EElementType::RGBA32, {10, 20, 60, 255}, 30.0},
      {"RGB48", EElementType::RGB48, {1, 2, 3, 4, 5, 6}, 0.0},
      {"RGBA64", EElementType::RGBA64, {1, 2, 3, 4, 5, 6, 7, 8}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto buffer = qor::CreateTypedBuffer(c.type, 2);
    ASSERT_NE(buffer, nullptr);
    // Element 1, so the index scales by the element size.
    std::memcpy(static_cast<unsigned char*>(buffer->GetData()) + c.element.size(), c.element.data(), c.element.size());
    EXPECT_EQ(buffer->GetValue(1), c.expected);
  }
  // A buffer without storage answers 0.0 instead of reading through null.
  EXPECT_EQ(qor::CTypedBuffer().GetValue(0), 0.0);
  // Here there is storage, but the type says nothing about how to read it, so none of these bytes
  // may reach the result.
  unsigned char storage[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(CFakeBuffer(EElementType::none, 1, storage).GetValue(0), 0.0);
  EXPECT_EQ(CFakeBuffer(EElementType(-1), 1, storage).GetValue(0), 0.0);
}

// The expected result is given as bytes, so a wrong width or sign cannot hide behind a matching
// GetValue.
struct SSetValueCase
{
  const char* name;
  EElementType type;
  double value;
  std::vector<unsigned char> expected;
};

TEST(TypedBuffer, SetValue)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double two63 = 9223372036854775808.0;
  // Integers up to 16 bits keep the low bits of a 32-bit truncation: 300.9 becomes 300 - 256 = 44,
  // and 70000.7 becomes 70000 - 65536 = 4464. 3e9 does not fit in int32, which yields INT32_MIN
  // with zero low bits, hence the 0 in UInt16. UInt32 has a wider range on the way, so 4e9 is
  // exact while 1e19, beyond int64, gives 0. UInt64 holds 1.5 x 2^63 exactly; 2^64 and NaN both
  // end as 2^63.
  const SSetValueCase cases[] = {
      {"UInt8 -1.0 wraps", EElementType::UInt8, -1.0, Bytes<uint8_t>(255)},
      {"UInt8 300.9 keeps the low bits", EElementType::UInt8, 300.9, Bytes<uint8_t>(44)},
      {"Int8 -2.9 truncates", EElementType::Int8, -2.9, Bytes<int8_t>(-2)},
      {"Int8 NaN", EElementType::Int8, nan, Bytes<int8_t>(0)},
      {"Int16 70000.7", EElementType::Int16, 70000.7, Bytes<int16_t>(4464)},
      {"UInt16 3e9 beyond int32", EElementType::UInt16, 3e9, Bytes<uint16_t>(0)},
      {"Int32 NaN", EElementType::Int32, nan, Bytes<int32_t>(INT32_MIN)},
      {"Int32 3e9", EElementType::Int32, 3e9, Bytes<int32_t>(INT32_MIN)},
      {"UInt32 4e9 exact", EElementType::UInt32, 4e9, Bytes<uint32_t>(4000000000u)},
      {"UInt32 -1.0", EElementType::UInt32, -1.0, Bytes<uint32_t>(UINT32_MAX)},
      {"UInt32 1e19", EElementType::UInt32, 1e19, Bytes<uint32_t>(0)},
      {"Int64 -1e30", EElementType::Int64, -1e30, Bytes<int64_t>(INT64_MIN)},
      {"UInt64 -1.0 keeps the signed bits", EElementType::UInt64, -1.0, Bytes<uint64_t>(UINT64_MAX)},
      {"UInt64 2^63", EElementType::UInt64, two63, Bytes<uint64_t>(uint64_t{1} << 63)},
      {"UInt64 1.5 x 2^63", EElementType::UInt64, 1.5 * two63, Bytes<uint64_t>(uint64_t{3} << 62)},
      {"UInt64 2^64", EElementType::UInt64, 2 * two63, Bytes<uint64_t>(uint64_t{1} << 63)},
      {"UInt64 NaN", EElementType::UInt64, nan, Bytes<uint64_t>(uint64_t{1} << 63)},
      {"Flt32 rounds to nearest", EElementType::Flt32, 16777217.0, Bytes<float>(16777216.0f)},
      {"Flt64", EElementType::Flt64, 0.1, Bytes<double>(0.1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto buffer = qor::CreateTypedBuffer(c.type, 3);
    // The middle one of three elements is written, so the marker on both sides shows a wrong
    // offset or width.
    std::memset(buffer->GetData(), 0xAB, buffer->GetByteSize());
    buffer->SetValue(1, c.value);
    const auto* bytes = static_cast<const unsigned char*>(buffer->GetData());
    EXPECT_EQ(std::vector<unsigned char>(bytes + c.expected.size(), bytes + 2 * c.expected.size()), c.expected);
    EXPECT_EQ(bytes[0], 0xAB);
    // The first byte of element 2, which a write one byte too wide would change.
    EXPECT_EQ(bytes[2 * c.expected.size()], 0xAB);
  }
  // A colour element cannot be set from a single number, so SetValue must leave its bytes as they
  // were.
  for (EElementType colour : {EElementType::RGB24, EElementType::RGB48, EElementType::RGBA32, EElementType::RGBA64}) {
    auto buffer = qor::CreateTypedBuffer(colour, 2);
    std::memset(buffer->GetData(), 0xAB, buffer->GetByteSize());
    buffer->SetValue(0, 7.0);
    const auto* bytes = static_cast<const unsigned char*>(buffer->GetData());
    for (uint64_t i = 0; i < buffer->GetByteSize(); ++i)
      EXPECT_EQ(bytes[i], 0xAB);
  }
  qor::CTypedBuffer empty;
  empty.SetValue(0, 1.0); // no storage: nothing to write
}

// Host callbacks that record their calls.
struct SHostLog
{
  int allocations = 0;
  int releases = 0;
  // The answer HostAllocate gives; false plays a host that refuses.
  bool answer = true;
  void* lastReleasedData = nullptr;
  uint64_t lastReleasedContext = 0;
  // The memory handed out stays here after HostRelease, so old pointers can still be compared.
  // When the outer vector grows, the inner ones move but keep their heap blocks, and the pointers
  // remain valid.
  std::vector<std::vector<unsigned char>> blocks;
};

// The callbacks are plain functions without captured state and reach the log through this pointer.
// It is set while a HostBuffer test runs and null otherwise.
SHostLog* g_host = nullptr;

// Fills in both outputs even when it answers false, so a test can tell whether the buffer
// disregards them. Contexts count up from 1001, which ties a release to its allocation.
bool HostAllocate(EElementType type, uint32_t count, void** data, uint64_t* context)
{
  ++g_host->allocations;
  // The extra byte gives a count of 0 a non-null pointer too.
  g_host->blocks.emplace_back(size_t{count} * size_t(qor::GetElementSize(type)) + 1);
  *data = g_host->blocks.back().data();
  *context = 1000 + uint64_t(g_host->allocations);
  return g_host->answer;
}

void HostRelease(void* data, uint64_t context)
{
  ++g_host->releases;
  g_host->lastReleasedData = data;
  g_host->lastReleasedContext = context;
}

// GoogleTest builds a new fixture object for each test, so the log starts empty. Buffers have to
// be gone by the end of the test body, because their release goes through g_host, which TearDown
// clears.
class HostBuffer : public ::testing::Test
{
protected:
  void SetUp() override { g_host = &m_log; }
  void TearDown() override { g_host = nullptr; }
  SHostLog m_log;
};

TEST_F(HostBuffer, RefusedAllocationLeavesItEmptyWithoutRelease)
{
  m_log.answer = false;
  {
    CPInvokeTypedBuffer buffer(HostAllocate, HostRelease);
    EXPECT_FALSE(buffer.Allocate(EElementType::Int16, 4));
    EXPECT_EQ(m_log.allocations, 1);
    // The callback did supply a pointer and the context 1001, but its refusal makes them void and
    // the buffer stays empty.
    EXPECT_EQ(buffer.GetType(), EElementType::none);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_EQ(buffer.GetContext(), 0u);
    EXPECT_EQ(buffer.GetValue(0), 0.0);
  }
  // The inner scope has run the destructor by now, and it had nothing to give back.
  EXPECT_EQ(m_log.releases, 0);
}

TEST_F(HostBuffer, EachAllocationIsReleasedOnce)
{
  {
    CPInvokeTypedBuffer buffer(HostAllocate, HostRelease);
    ASSERT_TRUE(buffer.Allocate(EElementType::Flt32, 4));
    void* first = buffer.GetData();
    EXPECT_EQ(buffer.GetType(), EElementType::Flt32);
    EXPECT_EQ(buffer.GetCount(), 4u);
    EXPECT_EQ(buffer.GetContext(), 1001u);
    EXPECT_EQ(buffer.GetByteSize(), 16u);

    // The next Allocate releases the first block.
    ASSERT_TRUE(buffer.Allocate(EElementType::UInt8, 3));
    EXPECT_EQ(m_log.releases, 1);
    // The old block goes back with its own pointer and context, not with those of the block that
    // replaces it.
    EXPECT_EQ(m_log.lastReleasedData, first);
    EXPECT_EQ(m_log.lastReleasedContext, 1001u);

    // Release returns the buffer to its empty state, so the Allocate that follows has no block to
    // give back and the count stays at 2 until destruction.
    buffer.Release();
    EXPECT_EQ(m_log.releases, 2);
    EXPECT_EQ(m_log.lastReleasedContext, 1002u);
    EXPECT_EQ(buffer.GetType(), EElementType::none);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetContext(), 0u);

    ASSERT_TRUE(buffer.Allocate(EElementType::Int64, 1));
  }
  // Destruction released the third block, and nothing twice.
  EXPECT_EQ(m_log.allocations, 3);
  EXPECT_EQ(m_log.releases, 3);
  EXPECT_EQ(m_log.lastReleasedContext, 1003u);
}

TEST_F(HostBuffer, TypeCodeIsPassedToTheHostUnchecked)
{
  CPInvokeTypedBuffer buffer(HostAllocate, HostRelease);
  // CreateTypedBuffer refuses unknown types, but here the decision is the host's. Code 99 counts
  // as 1 byte per element, so the log hands out 2 + 1 bytes, and GetValue answers 0.0 for a type
  // it cannot read.
  EXPECT_TRUE(buffer.Allocate(EElementType(99), 2));
  EXPECT_EQ(buffer.GetType(), EElementType(99));
  EXPECT_EQ(buffer.GetValue(0), 0.0);
}

TEST_F(HostBuffer, WithoutCallbacksNothingIsAllocated)
{
  // With no callback to call, Allocate reports failure and leaves the buffer empty.
  CPInvokeTypedBuffer buffer(nullptr, nullptr);
  EXPECT_FALSE(buffer.Allocate(EElementType::Int8, 2));
  EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST_F(HostBuffer, HandleOfAnAllocatedBuffer)
{
  // A handle points to a shared_ptr, so there are two things that can be null: the handle and the
  // buffer inside it.
  TypedBufferHandle handle = TypedBuffer_Create(EElementType::Int16, 3, HostAllocate, HostRelease);
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(*handle, nullptr);
  EXPECT_EQ(TypedBuffer_GetType(handle), EElementType::Int16);
  EXPECT_EQ(TypedBuffer_GetCount(handle), 3u);
  EXPECT_EQ(TypedBuffer_GetByteSize(handle), 6u);
  EXPECT_EQ(TypedBuffer_GetData(handle), m_log.blocks.back().data());
  EXPECT_EQ(TypedBuffer_GetContext(handle), 1001u);
  // Stored as Int16, -7.9 is cut towards zero to -7. Index 2 is the last of the three elements.
  TypedBuffer_SetValue(handle, 2, -7.9);
  EXPECT_EQ(TypedBuffer_GetValue(handle, 2), -7.0);

  // A session adopting the handle keeps the buffer alive past Destroy.
  std::shared_ptr<qor::ITypedBuffer> adopted = *handle;
  // Destroy gives up the handle's share of the buffer. The host gets its block back when the last
  // share goes, which is the reset below and has to happen before TearDown clears g_host.
  TypedBuffer_Destroy(handle);
  EXPECT_EQ(m_log.releases, 0);
  adopted.reset();
  EXPECT_EQ(m_log.releases, 1);
}

TEST_F(HostBuffer, EmptyHandlesAreRefusedNotDereferenced)
{
  m_log.answer = false;
  TypedBufferHandle handle = TypedBuffer_Create(EElementType::Int16, 3, HostAllocate, HostRelease);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(*handle, nullptr);
  // Two kinds of empty handle: one whose shared_ptr is null, and a null handle. The getters answer
  // none, null or 0 for both, and SetValue does nothing.
  for (TypedBufferHandle h : {handle, TypedBufferHandle{nullptr}}) {
    EXPECT_EQ(TypedBuffer_GetType(h), EElementType::none);
    EXPECT_EQ(TypedBuffer_GetData(h), nullptr);
    EXPECT_EQ(TypedBuffer_GetCount(h), 0u);
    EXPECT_EQ(TypedBuffer_GetByteSize(h), 0u);
    EXPECT_EQ(TypedBuffer_GetValue(h, 0), 0.0);
    EXPECT_EQ(TypedBuffer_GetContext(h), 0u);
    TypedBuffer_SetValue(h, 0, 1.0);
  }
  // The handle is an object of its own and needs Destroy even without a buffer in it. No block was
  // granted, so no release follows.
  TypedBuffer_Destroy(handle);
  TypedBuffer_Destroy(nullptr);
  EXPECT_EQ(m_log.releases, 0);
}

TEST(TypedBufferHandle, ContextOfAnOwningBufferIsZero)
{
  // Built by hand in the form Destroy takes apart, a shared_ptr made with new. This buffer owns
  // its memory, so there is no host context to report.
  auto handle = new std::shared_ptr<qor::ITypedBuffer>(qor::CreateTypedBuffer(EElementType::UInt8, 4));
  EXPECT_EQ(TypedBuffer_GetContext(handle), 0u);
  EXPECT_EQ(TypedBuffer_GetCount(handle), 4u);
  TypedBuffer_Destroy(handle);
}

} // namespace
