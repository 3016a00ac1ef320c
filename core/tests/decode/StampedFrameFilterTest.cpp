/*
 * Checks that CStampedFrameFilter answers its queries for preset, id and time from the one
 * GetFrameStamp that a derived filter supplies. A scripted filter stands in for a real one and
 * ignores the raw bytes, so an empty span is enough. One test lets the stamp succeed and compares
 * the answers; the other lets it fail and expects the caller's variables to keep their values.
 */
#include "core/decode/StampedFrameFilter.h"

#include "core/base/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace qor;
using namespace qor::reduce;

namespace {

// A filter whose stamp is set by the test; it counts the stamp reads and
// writes its outputs even when it fails, as a careless filter might, so that
// a query that passed them on would show.
class CScriptedStampFilter : public CStampedFrameFilter
{
public:
  bool readable = true;
  uint8_t stampPreset = 5;
  // Wider than 32 bits, so an id cut down on its way would lose its leading 1.
  uint64_t stampId = 0x1'2345'6789;
  CDateTime stampTime{SDate(2024, 2, 29), STimeOfDay(13, 14, 15, 16, 17), CDateTime::Unknown};
  int reads = 0;

  const char* GetName() const override { return "Scripted"; }
  bool HasDirectView(const SGuid&) const override { return false; }
  bool GetDirectView(ByteSpan, const SGuid&, uint16_t, uint16_t, TypedImageView&) override { return false; }
  bool GetFrameStamp(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override
  {
    ++reads;
    // 0xEE differs from the stamp's values and from those the failing test starts with, so a leak
    // can be told from both.
    preset = readable ? stampPreset : 0xEE;
    id = readable ? stampId : 0xEE;
    time = readable ? stampTime : CDateTime();
    return readable;
  }
};

TEST(StampedFrameFilter, QueriesAnswerTheirPartOfTheStamp)
{
  CScriptedStampFilter filter;
  const ByteSpan raw;
  uint8_t preset = 0;
  uint64_t id = 0;
  CDateTime time;
  ASSERT_TRUE(filter.GetPreset(raw, SGuid{}, 4, 4, preset));
  ASSERT_TRUE(filter.GetFrameId(raw, SGuid{}, 4, 4, id));
  ASSERT_TRUE(filter.GetFrameTime(raw, SGuid{}, 4, 4, time));
  EXPECT_EQ(preset, filter.stampPreset);
  EXPECT_EQ(id, filter.stampId);
  EXPECT_EQ(time, filter.stampTime);
  // Three queries make three reads: a stamp is not kept from one query to the next.
  EXPECT_EQ(filter.reads, 3);
  EXPECT_TRUE(filter.HasFrameTime(SGuid{}));
  EXPECT_TRUE(filter.HasFrameId(SGuid{}));
}

TEST(StampedFrameFilter, AnUnreadableStampFailsEveryQueryAndChangesNoOutput)
{
  CScriptedStampFilter filter;
  filter.readable = false;
  const ByteSpan raw;
  // The starting values are neither defaults nor stamp values, so the comparison at the end proves
  // that they were left alone.
  uint8_t preset = 7;
  uint64_t id = 99;
  const CDateTime before{SDate(2001, 1, 2), STimeOfDay(3, 4, 5, 6, 7), CDateTime::Utc};
  CDateTime time = before;
  EXPECT_FALSE(filter.GetPreset(raw, SGuid{}, 4, 4, preset));
  EXPECT_FALSE(filter.GetFrameId(raw, SGuid{}, 4, 4, id));
  EXPECT_FALSE(filter.GetFrameTime(raw, SGuid{}, 4, 4, time));
  EXPECT_EQ(preset, 7);
  EXPECT_EQ(id, 99u);
  EXPECT_EQ(time, before);
}

} // namespace
