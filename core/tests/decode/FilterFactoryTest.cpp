/*
 * Tests the filter factory at two levels. The first tests fill a local CFilterFactoryImpl with
 * small stub filters, so the outcome of each lookup by name or format follows from the
 * registrations in the test itself. A middle test works on a raw filter pointer and checks that a
 * destroy function acts by class. The last two use the shared CFilterFactory instance, whose
 * names, formats and pixel format entries must match the built-in registration list.
 */
#include "core/decode/FilterFactory.h"

#include "core/base/DateTime.h"
#include "core/base/ValueText.h"
#include "core/decode/BasicFilter.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/GenericFilter.h"
#include "core/decode/H512Filter.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BuiltInRegistration.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

// A filter that answers only what every filter must, counting its frames.
class CCountingFilter : public IFilter
{
public:
  const char* GetName() const override { return "Counting"; }
  bool HasDirectView(const SGuid&) const override { return false; }
  bool GetDirectView(ByteSpan, const SGuid&, uint16_t, uint16_t, TypedImageView&) override { return false; }
  bool GetFrameTime(ByteSpan, const SGuid&, uint16_t, uint16_t, CDateTime&) override { return false; }
  bool GetFrameStamp(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t&, uint64_t& id, CDateTime&) override
  {
    // Hands out the value before the increment, so the first frame of an object is 0. The counter
    // is a 16-bit member, so each object counts for itself and returns to 0 after 65535.
    id = m_counter++;
    return true;
  }

private:
  uint16_t m_counter = 0;
};

// Adds no behaviour; its separate type lets a dynamic_cast tell which create function the factory
// called.
class COtherFilter : public CCountingFilter
{
};

// A valid function pointer with a null result: registration accepts it, and the failure shows up
// when a filter is created.
IFilter* CreateNothing()
{
  return nullptr;
}

constexpr SGuid kFormatA = MakeGuid(0xA0A0A0A0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
constexpr SGuid kFormatB = MakeGuid(0xB0B0B0B0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);

TEST(FilterFactory, RegistersInOrderAndTheFirstListWinsAGuid)
{
  CFilterFactoryImpl factory;
  EXPECT_TRUE(
      factory.Register("First", {kFormatA}, &CreateFilterOf<CCountingFilter>, &DestroyFilterOf<CCountingFilter>));
  // The list repeats kFormatA, which "First" already holds. The registration still succeeds;
  // kFormatA keeps resolving to "First", while kFormatB resolves to "Second".
  EXPECT_TRUE(
      factory.Register("Second", {kFormatB, kFormatA}, &CreateFilterOf<COtherFilter>, &DestroyFilterOf<COtherFilter>));
  // A name is registered once; the first entry's list stays.
  EXPECT_FALSE(factory.Register("First", {kFormatB}, &CreateFilterOf<COtherFilter>, &DestroyFilterOf<COtherFilter>));
  // A null create function is refused, so "Null" must be missing from the names read below.
  EXPECT_FALSE(factory.Register("Null", {kFormatB}, nullptr, &DestroyFilterOf<COtherFilter>));

  // The old entry must be gone afterwards: GetNames replaces the content of the vector instead of
  // appending to it.
  std::vector<std::string> names{"stale"};
  factory.GetNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(factory.GetNameForFormat(kFormatA), "First");
  EXPECT_EQ(factory.GetNameForFormat(kFormatB), "Second");
  EXPECT_EQ(factory.GetNameForFormat(NullGuid()), "");
  EXPECT_TRUE(factory.IsFormatSupported(kFormatB));
  EXPECT_FALSE(factory.IsFormatSupported(NullGuid()));
  EXPECT_TRUE(factory.IsRegistered("Second"));
  // Names are matched case-sensitively, which is also why Create("first") gives nothing below.
  EXPECT_FALSE(factory.IsRegistered("second"));

  EXPECT_FALSE(factory.CreateForFormat(NullGuid()));
  EXPECT_FALSE(factory.Create("first"));
  const auto a = factory.CreateForFormat(kFormatA);
  ASSERT_TRUE(a);
  // A null cast result shows that kFormatA led to the create function of "First", although
  // "Second" lists the same format.
  EXPECT_EQ(dynamic_cast<COtherFilter*>(a.get()), nullptr);
  // The temporary owner lives until the end of the full expression, so the raw pointer stays valid
  // during the cast.
  EXPECT_NE(dynamic_cast<COtherFilter*>(factory.CreateForFormat(kFormatB).get()), nullptr);

  EXPECT_EQ(factory.GetExtraFields(), 0);
  factory.SetExtraFields(3);
  EXPECT_EQ(factory.GetExtraFields(), 3);
}

TEST(FilterFactory, InstancesCountIndependentlyAndAFailedCreateGivesNothing)
{
  CFilterFactoryImpl factory;
  ASSERT_TRUE(
      factory.Register("Counting", {kFormatA}, &CreateFilterOf<CCountingFilter>, &DestroyFilterOf<CCountingFilter>));
  ASSERT_TRUE(factory.Register("Failing", {kFormatB}, &CreateNothing, &DestroyFilterOf<CCountingFilter>));
  // The factory passes the null from CreateNothing on as an empty result.
  EXPECT_FALSE(factory.Create("Failing"));

  const auto one = factory.Create("Counting");
  const auto two = factory.Create("Counting");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one.get(), two.get());
  uint8_t preset = 0;
  // Starts away from 0, so the first expected id must have been written by the call.
  uint64_t id = 99;
  CDateTime time;
  std::vector<uint64_t> ids;
  // Interleaves the two objects: the first gives 0 and 1, the second starts at its own 0, and the
  // first then continues with 2. A counter shared between them would give 0, 1, 2, 3.
  for (IFilter* filter : {one.get(), one.get(), two.get(), one.get()}) {
    filter->GetFrameStamp({}, kFormatA, 0, 0, preset, id, time);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<uint64_t>{0, 1, 0, 2}));
}

TEST(FilterFactory, DestroyFunctionLeavesFiltersOfOtherClassesAlone)
{
  // No factory or smart pointer owns this object; the test must release it with the matching
  // destroy function at the end.
  IFilter* counting = CreateFilterOf<CCountingFilter>();
  DestroyFilterOf<CGenericFilter>(counting); // not its class: left alone
  uint8_t preset = 0;
  uint64_t id = 7;
  CDateTime time;
  // Uses the object after the mismatched destroy call. Its first id, 0, replaces the 7, so the
  // object is still alive and has counted no frame before.
  EXPECT_TRUE(counting->GetFrameStamp({}, kFormatA, 0, 0, preset, id, time));
  EXPECT_EQ(id, 0u);
  DestroyFilterOf<CCountingFilter>(counting);
}

// The built-in filters of this build, their formats and what the
// registration order decides.
TEST(FilterFactory, BuiltInFiltersServeTheirFormats)
{
  CFilterFactory& factory = CFilterFactory::GetInstance();
  // Every filter step of the list that has its class registers, in order.
  std::vector<std::string> expected;
  for (const SBuiltInRegistration& step : GetBuiltInRegistrationList())
    if (step.kind == ERegistrationKind::Filter && step.registerFunction != nullptr)
      expected.push_back(step.name);
  std::vector<std::string> names;
  factory.GetNames(names);
  EXPECT_EQ(names, expected);
  // Two empty lists would also compare equal above; the lower bound rules that out. The table
  // below needs three filters: Generic, Basic and H512.
  EXPECT_GE(names.size(), 3u);

  const struct
  {
    SGuid format;
    const char* filter;
  } cases[] = {
      {kPixelFormatUInt8, "Generic"},
      {kPixelFormatGrayscaleUInt16, "Generic"},
      {kPixelFormatRgb24, "Generic"},
      {kPixelFormatYuy2, "Generic"},
      {kPixelFormatInt16, "Basic"},
      {kPixelFormatFlt64, "Basic"},
      {kPixelFormatRgb48, "Basic"},
      {kPixelFormatMono8Mjls, "Basic"},
      {kPixelFormatMono16Mjls, "Basic"},
      {kPixelFormatMono8Mjpg, "Basic"},
      {kPixelFormatZ9xScreenMjpg, "H512"},
      {kPixelFormatH512IrF7M0, "H512"},
      {kPixelFormatH512IrGigEFlipped, "H512"},
      {kPixelFormatH512Yuy2, "H512"},
      {kPixelFormatZ9xIrMjlsNoTime, "H512"},
  };
  // Looks up each format twice, by name and by creating a filter, so the registered name must
  // agree with the name the created object reports.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(factory.GetNameForFormat(c.format), c.filter);
    const auto filter = factory.CreateForFormat(c.format);
    ASSERT_TRUE(filter);
    EXPECT_STREQ(filter->GetName(), c.filter);
  }
  // These formats have constants but no filter that serves them, so creation gives nothing.
  EXPECT_FALSE(factory.CreateForFormat(kPixelFormatF7M0));
  EXPECT_FALSE(factory.CreateForFormat(kPixelFormatUInt16Ps));
}

TEST(FilterFactory, BuiltInPixelFormatsKeepTheFirstRegistration)
{
  // Called for its effect: the built-in registrations have to be in place before the pixel format
  // table is queried.
  CFilterFactory::GetInstance();
  EXPECT_EQ(GetPixelFormatName(kPixelFormatMjpg), "Z9X Screen (MJPG)");
  EXPECT_EQ(GetPixelFormatName(kPixelFormatH512Yuy2), "H512 YUV (YUY2)");
  EXPECT_TRUE(IsPixelFormatOf(kPixelFormatH512IrGigEFlipped, kPixelFormatGrayscaleUInt16));
  EXPECT_TRUE(IsPixelFormatOf(kPixelFormatMono16Mjls, kPixelFormatGrayscaleUInt16));
  EXPECT_TRUE(IsPixelFormatOf(kPixelFormatMono8Mjpg, kPixelFormatUInt8));
  // The relation is not a matter of similar layouts: this UYVY format does not count as a kind of
  // YUY2.
  EXPECT_FALSE(IsPixelFormatOf(kPixelFormatH512Uyvy, kPixelFormatYuy2));
  EXPECT_EQ(GetPixelFormatElementType(kPixelFormatH512Bgr), EElementType::RGB24);
  EXPECT_EQ(GetPixelFormatBytesPerPixel(kPixelFormatY800), 2);
  EXPECT_EQ(GetPixelFormatBytesPerPixel(kPixelFormatH512Bgr), 3);
}

} // namespace
