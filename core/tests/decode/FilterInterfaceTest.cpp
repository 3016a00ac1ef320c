/*
 * Pins down what the IFilter base class answers when a filter overrides little, and how the view
 * helpers measure capacity. CBaseFilter supplies the required methods, records the view that
 * reaches Decode and can report a chosen preset; the rest runs the base bodies. Output arguments
 * mostly start with values other than the expected ones, so a reset to zero or empty is visible
 * even when the call returns false.
 */
#include "core/decode/IFilter.h"

#include "core/base/DateTime.h"
#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;

namespace {

// The base bodies, with a preset that GetPreset reports (none: it fails)
// and the view Decode was last given.
class CBaseFilter : public IFilter
{
public:
  std::optional<uint8_t> presetRead;
  // Stays empty until Decode runs, which separates "not called" from "called with an empty view".
  std::optional<TypedImageView> lastView;

  const char* GetName() const override { return "Base"; }
  bool HasDirectView(const SGuid&) const override { return false; }
  bool GetDirectView(ByteSpan, const SGuid&, uint16_t, uint16_t, TypedImageView&) override { return false; }
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override
  {
    // Records the view first, then forwards to the base body, so the base result and its reset of
    // the preset remain observable.
    lastView = view;
    return IFilter::Decode(raw, format, width, height, stream, view, objects, preset);
  }
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override
  {
    // Without a chosen preset the base body answers, which fails and sets the preset to 0.
    if (!presetRead)
      return IFilter::GetPreset(raw, format, width, height, preset);
    preset = *presetRead;
    return true;
  }
  bool GetFrameTime(ByteSpan, const SGuid&, uint16_t, uint16_t, CDateTime&) override { return false; }
  bool GetFrameStamp(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t&, uint64_t&, CDateTime&) override
  {
    return false;
  }
};

TEST(FilterInterface, BaseAnswersOfAFilterThatKnowsNoFormat)
{
  CBaseFilter filter;
  CReduceObjectSet objects;
  uint8_t preset = 9;
  Bytes raw(16, 1);
  EXPECT_FALSE(filter.Decode(ByteSpan(raw), {}, 2, 2, 0, {}, objects, preset));
  EXPECT_EQ(preset, 0);
  preset = 5;
  // The qualified name skips virtual dispatch and reaches the base body directly, whatever
  // presetRead holds.
  EXPECT_FALSE(filter.IFilter::GetPreset(ByteSpan(raw), {}, 2, 2, preset));
  EXPECT_EQ(preset, 0);
  uint64_t id = 5;
  // GetFrameStamp of this class returns false without touching the id, so the 0 is written on the
  // GetFrameId side.
  EXPECT_FALSE(filter.GetFrameId(ByteSpan(raw), {}, 2, 2, id));
  EXPECT_EQ(id, 0u);

  bool state = true;
  uint16_t subframe = 3;
  // Unlike the neighbouring queries this one succeeds by default, reporting an inactive event in
  // subframe 0.
  EXPECT_TRUE(filter.GetEventState(ByteSpan(raw), {}, 2, 2, 0, 1, state, subframe));
  EXPECT_FALSE(state);
  EXPECT_EQ(subframe, 0);
  // The list must be emptied even though the call fails, so callers do not see old names.
  std::vector<std::string> names{"left over"};
  EXPECT_FALSE(filter.GetEventNames({}, names));
  EXPECT_TRUE(names.empty());

  SGuid layout = MakeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  int32_t headerBytes = 12;
  EXPECT_FALSE(filter.GetFrameHeaderLayout({}, 2, 2, 16, layout, headerBytes));
  EXPECT_EQ(layout, NullGuid());
  EXPECT_EQ(headerBytes, 0);
  int32_t value = 4;
  EXPECT_FALSE(filter.ReservedQuery({}, value));
  EXPECT_EQ(value, 0);

  EXPECT_FALSE(filter.HasFrameTime({}));
  EXPECT_FALSE(filter.ReservedFlag());
  EXPECT_FALSE(filter.HasFrameId({}));
  // The mask covers 16 bits even though HasFrameId is false.
  EXPECT_EQ(filter.GetFrameIdMask(), 0xFFFFu);
  EXPECT_FALSE(filter.HasFrameHeader({}));
  EXPECT_FALSE(filter.IsFrameHeaderLayout({}));
  EXPECT_FALSE(filter.ExtractFrameHeader(ByteSpan(raw), {}, 2, 2, ByteSpan(raw)));
  EXPECT_FALSE(filter.SetHeaderDefinition({}, ByteSpan(raw)));
  EXPECT_FALSE(filter.ReservedAction());
  EXPECT_FALSE(filter.HasVariableFrameSize({}));
  EXPECT_FALSE(filter.IsCompressed({}));
}

TEST(FilterInterface, DecodeHeaderPassesTheEmptyView)
{
  CBaseFilter filter;
  CReduceObjectSet objects;
  uint8_t preset = 3;
  Bytes raw(8);
  // The result is ignored because the base Decode refuses the frame. What counts is that the call
  // arrives in the Decode override, which stores the view it was given.
  filter.DecodeHeader(ByteSpan(raw), {}, 2, 2, 1, objects, preset);
  ASSERT_TRUE(filter.lastView);
  EXPECT_EQ(filter.lastView->type, EElementType::none);
  EXPECT_EQ(filter.lastView->data, nullptr);
  // One sum covers the five unsigned size fields, each of which is expected to be 0.
  EXPECT_EQ(filter.lastView->width + filter.lastView->height + filter.lastView->planes + filter.lastView->stride +
                filter.lastView->byteSize,
            0u);
  EXPECT_FALSE(IsViewPresent(*filter.lastView));
}

TEST(FilterInterface, ExtractSubframeCopiesTheSmallerSpan)
{
  CBaseFilter filter;
  Bytes super{1, 2, 3, 4, 5, 6};
  Bytes small(4, 0);
  // Six source bytes meet a target of four: the first four are copied and the call still reports
  // success.
  EXPECT_TRUE(filter.ExtractSubframe(ByteSpan(super), {}, 1, 1, 2, 1, ByteSpan(small)));
  EXPECT_EQ(small, (Bytes{1, 2, 3, 4}));
  Bytes large(8, 0);
  // The target is longer than the source, so six bytes are copied and the last two remain 0.
  EXPECT_TRUE(filter.ExtractSubframe(ByteSpan(super), {}, 1, 1, 2, 1, ByteSpan(large)));
  EXPECT_EQ(large, (Bytes{1, 2, 3, 4, 5, 6, 0, 0}));
}

// A frame is counted when it has no subframes and its preset can be read and lies in 0 to 7. The
// counters have eight slots, so 8 is the first index past the end; refused frames must leave all
// slots unchanged.
TEST(FilterInterface, CountFramePresetCountsOneReadablePresetBelowEight)
{
  const struct
  {
    const char* name;
    uint16_t subframes;
    std::optional<uint8_t> preset;
    bool counted;
  } cases[] = {
      {"preset 2", 0, 2, true},   {"preset 7", 0, 7, true},
      {"subframes", 3, 2, false}, {"unreadable preset", 0, std::nullopt, false},
      {"preset 8", 0, 8, false},  {"preset 9", 0, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CBaseFilter filter;
    filter.presetRead = c.preset;
    PresetCounters counters{1, 1, 1, 1, 1, 1, 1, 1};
    PresetCounters expected = counters;
    // Indexing is valid because the rows marked as counted have a preset below 8. A new row must
    // keep to that.
    if (c.counted)
      ++expected[*c.preset];
    EXPECT_EQ(filter.CountFramePreset({}, {}, 2, 2, c.subframes, counters), c.counted);
    EXPECT_EQ(counters, expected);
  }
}

TEST(FilterInterface, ViewCapacityAndFit)
{
  Bytes memory(24);
  // Packed rows of 3 two-byte elements give a stride of 6, and 4 rows give 24 bytes.
  TypedImageView view = qor::test::ViewOf(memory, EElementType::UInt16, 3, 4);
  EXPECT_EQ(GetViewCapacity(view), 24u);
  EXPECT_TRUE(CanHoldImage(view, EElementType::UInt16, 3, 4));
  // The fit goes by total bytes, not by shape: 4 x 3 also needs 24 bytes, while 5 x 3 needs 30 and
  // is refused. The element type must match exactly, so Int16 fails despite its equal size.
  EXPECT_TRUE(CanHoldImage(view, EElementType::UInt16, 4, 3));
  EXPECT_FALSE(CanHoldImage(view, EElementType::UInt16, 5, 3));
  EXPECT_FALSE(CanHoldImage(view, EElementType::Int16, 3, 4));
  // A byte size below planes x stride x height bounds the capacity.
  view.byteSize = 22;
  EXPECT_EQ(GetViewCapacity(view), 22u);
  EXPECT_FALSE(CanHoldImage(view, EElementType::UInt16, 3, 4));
  // With no planes the capacity is 0, so not even a single element fits.
  view.planes = 0;
  EXPECT_FALSE(CanHoldImage(view, EElementType::UInt16, 1, 1));
  // With the height of 4 the product is 2^40 x 2^30 x 4 = 2^72, beyond 64 bits. The byte size is
  // at its maximum, so it sets no lower bound, and the overflow has to yield 0.
  view.planes = uint64_t{1} << 40;
  view.stride = uint64_t{1} << 30;
  view.byteSize = UINT64_MAX;
  EXPECT_EQ(GetViewCapacity(view), 0u); // does not fit 64 bits
  // Rebuilt to undo the extreme sizes. Now the sizes alone would give 24 bytes, but a null data
  // pointer makes the capacity 0.
  view = qor::test::ViewOf(memory, EElementType::UInt16, 3, 4);
  view.data = nullptr;
  EXPECT_EQ(GetViewCapacity(view), 0u);
}

} // namespace
