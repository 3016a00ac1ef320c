/*
 * Checks a camera filter that hands 16-bit counts through unchanged and adds metadata to each
 * frame. The fixture runs frames through one filter and one object set, so the frame number goes
 * on from decode to decode. Source information must be in the set before pixels are accepted, and
 * camera temperatures found there come back as text fields of the frame. The direct view is tested
 * apart, on raw bytes alone.
 */
#include "core/decode/ZentrikFilter.h"

#include "core/decode/FilterFactory.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/ZentrikCameraInfoReduceObject.h"
#include "core/tests/decode/CameraFilterTestSupport.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::FieldText;
using qor::test::SFieldText;
using qor::test::ViewOf;

namespace {

constexpr uint16_t kStream = 2;

// GoogleTest makes a new fixture for each test, so the frame counter starts again at 0 and the
// object set starts without source information.
class ZentrikFilterTest : public ::testing::Test
{
protected:
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(Bytes& raw, uint16_t width, uint16_t height, TypedImageView view)
  {
    // Starts at a value other than 0, so the check below proves that a successful decode sets the
    // preset itself.
    uint8_t preset = 7;
    const bool ok =
        m_filter.Decode(ByteSpan(raw), kPixelFormatZentrik, width, height, kStream, view, m_objects, preset);
    if (ok) {
      EXPECT_EQ(preset, 0);
    }
    return ok;
  }

  std::shared_ptr<CFrameInfoReduceObject> Info() { return m_objects.GetFrameInfoForStream(kStream, 0, false); }

  CZentrikFilter m_filter;
  CReduceObjectSet m_objects;
};

TEST_F(ZentrikFilterTest, FramesTakeTheCounterTheClockAndTheCameraTemperatures)
{
  GetSourceInfoForStream(m_objects, kStream, true);
  const auto camera = m_objects.GetTyped<CZentrikCameraInfoReduceObject>(kStream, AnyPreset, true);
  camera->calibrationTemp = 21.456f;
  camera->lensTemp = 22.0f;
  camera->fpaTemp = 300.126f;
  camera->coreTemp = -3.5f;
  camera->carrierTemp = 40.0f;
  camera->cpuTemp = 55.555f;

  const uint16_t w = 5, h = 3;
  const auto counts = qor::test::RampCounts(size_t(w) * h, 7);
  Bytes raw = qor::test::BytesOf(counts);
  // Both rounds decode the same raw bytes, so the number 0 and then 1 comes from the filter's own
  // count, not from the frame data.
  for (uint64_t frame : {0u, 1u}) {
    Bytes out(raw.size(), 0);
    ASSERT_TRUE(Decode(raw, w, h, ViewOf(out, EElementType::UInt16, w, h)));
    EXPECT_EQ(out, raw);
    const auto info = Info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frame, frame);
    EXPECT_EQ(info->timeSource, TimeSourcePC);
    EXPECT_EQ(qor::test::FieldNames(*info), (std::vector<std::string>{"CalibrationTemp", "LensTemp", "FPATemp",
                                                                      "CoreTemp", "CarrierTemp", "CPUTemp"}));
    // Values are rounded to two decimals: 21.456 gives 21.46 and 300.126 gives 300.13. FPATemp is
    // in K, unlike the other two checked here.
    EXPECT_EQ(FieldText(*info, "CalibrationTemp"), (SFieldText{"21.46", "deg C", "float"}));
    EXPECT_EQ(FieldText(*info, "FPATemp"), (SFieldText{"300.13", "K", "float"}));
    EXPECT_EQ(FieldText(*info, "CoreTemp"), (SFieldText{"-3.50", "deg C", "float"}));
  }
  uint64_t id = 0;
  EXPECT_TRUE(m_filter.GetFrameId(ByteSpan(raw), kPixelFormatZentrik, w, h, id));
  // After frames 0 and 1 the id is 2, the number following the last decoded frame.
  EXPECT_EQ(id, 2u);
}

TEST_F(ZentrikFilterTest, ViewsAndStreamsThatDoNotFit)
{
  const uint16_t w = 4, h = 2;
  Bytes raw = qor::test::BytesOf(qor::test::RampCounts(size_t(w) * h, 1));
  Bytes out(raw.size(), 0xEE);

  // Without source information: metadata alone is fine, pixels are refused.
  EXPECT_TRUE(Decode(raw, w, h, EmptyImageView()));
  EXPECT_TRUE(Info()->extraFields.GetFields().empty());
  EXPECT_FALSE(Decode(raw, w, h, ViewOf(out, EElementType::UInt16, w, h)));

  GetSourceInfoForStream(m_objects, kStream, true);
  EXPECT_FALSE(Decode(raw, w, h, ViewOf(out, EElementType::UInt16, w, h - 1)));
  // Int16 has the same pixel size as UInt16 but is still refused: the element type must match, not
  // just the bytes.
  EXPECT_FALSE(Decode(raw, w, h, ViewOf(out, EElementType::Int16, w, h)));
  EXPECT_EQ(out, Bytes(raw.size(), 0xEE));

  // A raw frame shorter than the view fills only what it holds.
  Bytes shortRaw(raw.begin(), raw.begin() + 5);
  ASSERT_TRUE(Decode(shortRaw, w, h, ViewOf(out, EElementType::UInt16, w, h)));
  EXPECT_TRUE(std::equal(shortRaw.begin(), shortRaw.end(), out.begin()));
  // Five bytes are two and a half pixels. The copy goes by bytes, so byte 4 is written and byte 5
  // keeps its fill.
  EXPECT_EQ(out[5], 0xEE);

  uint8_t preset = 3;
  const SGuid other = kPixelFormatGrayscaleUInt16;
  CReduceObjectSet untouched;
  EXPECT_FALSE(m_filter.Decode(ByteSpan(raw), other, w, h, kStream, EmptyImageView(), untouched, preset));
  EXPECT_EQ(untouched.GetCount(), 0u);
}

TEST_F(ZentrikFilterTest, DirectViewTellsWhetherTheRawFrameHoldsTheImage)
{
  Bytes raw(2 * 4 * 3 - 1, 0);
  TypedImageView view;
  // 23 bytes are one short of 4 x 3 pixels of 2 bytes. The view is filled in even so, and only the
  // result tells that the frame is too short.
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(raw), kPixelFormatZentrik, 4, 3, view));
  EXPECT_EQ(view.data, raw.data());
  EXPECT_EQ(view.byteSize, 24u);
  raw.push_back(0);
  // The view is fetched again because push_back may have moved the bytes it pointed to.
  EXPECT_TRUE(m_filter.GetDirectView(ByteSpan(raw), kPixelFormatZentrik, 4, 3, view));
}

} // namespace
