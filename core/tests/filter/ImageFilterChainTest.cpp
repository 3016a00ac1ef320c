/*
 * Drives a filter chain over small frames and checks what it leaves in the frame buffers it shares
 * with the test. A test writes raw counts and range state into the buffers; the chain converts
 * them into the display unit, hands the view from filter to filter and publishes the last one as
 * the value image. Most expected numbers follow from a linear test converter, 2 x count + 10 +
 * 1000 x range. Further tests map single values both ways, reconvert regions with their own
 * emissivity, and load settings from XML, including values far out of range, before running frames
 * through the result.
 */
#include "core/filter/ImageFilterChain.h"

#include "core/base/StringUtils.h"
#include "core/filter/ConvolutionImageFilters.h"
#include "core/filter/ImageFilterBase.h"
#include "core/filter/MedianImageFilters.h"
#include "core/filter/PointImageFilters.h"
#include "core/filter/SubtractionImageFilters.h"
#include "core/filter/TemporalImageFilters.h"
#include "core/markup/Xml.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/filter/FilterTestSupport.h"
#include "core/tests/filter/LinearTestConverter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <numeric>

namespace qor::ir {
namespace {

using reduce::CReduceObjectSet;

// A filter whose status, inverse and output the test sets; it records the
// views it is given.
class CProbeFilter final : public CImageFilterBase
{
public:
  std::string GetName() const override { return "Probe"; }
  // Returns its input unchanged or, with ownOutput, a 1 x 1 float view of its own member, so a
  // test can tell by the data pointer whose output reached the next filter. That view points into
  // this object, which must therefore live as long as the view is used.
  TypedImageView Process(TypedImageView input, FrameInfoPtr) override
  {
    inputs.push_back(input);
    return ownOutput ? TypedImageView{EElementType::Flt32, &value, 1, 1, 1, 4, 4} : input;
  }
  // Forward and inverse have to undo each other, here by adding and subtracting 1.
  float ForwardValue(float v) override { return v + 1.0f; }
  float InverseValue(float v) override { return v - 1.0f; }
  bool HasInverse() const override { return inverse; }
  int32_t GetStatus() const override { return status; }

  std::vector<TypedImageView> inputs;
  int32_t status = FilterReady;
  bool inverse = true;
  bool ownOutput = false;
  float value = 0.0f;
};

// A recording of 4 x 3 counts (0, 100, 200, ...) in the frame block, a
// region list and a chain over the linear converter.
struct SChainFixture
{
  // The chain is given pointers to the buffers and the regions, so both are declared before it:
  // members are built in this order and destroyed in reverse.
  SFrameBuffers buffers;
  reduce::CRoiList rois;
  CImageFilterChain chain{&buffers, &rois, test::LinearFactory()};

  // The kind decides which frames the block holds, so a test for range maps or superframes has to
  // pass it here. Display and source unit are both counts at first; a test that wants converted
  // floats sets another unit before it converts.
  explicit SChainFixture(int32_t kind = FrameStreamSingleRange, std::initializer_list<int> ranges = {0, 1})
  {
    auto recording = test::MakeRecording(UnitCounts, ETempType::Celsius, ranges);
    recording->CloneInto(buffers.reduceObjects);
    EXPECT_TRUE(buffers.Resize(4, 3, EElementType::UInt16, kind));
    // The cast relies on the element type passed to Resize above.
    auto* raw = static_cast<uint16_t*>(buffers.rawFrame.data);
    for (uint32_t i = 0; i < 12; ++i)
      raw[i] = uint16_t(100 * i);
    rois.SetImageSize(4, 3);
    chain.SetUnit(UnitCounts);
    chain.SetTempType(0);
  }
  // Copies the value image as 12 floats. Call it only after a conversion that yields floats for
  // the whole frame: when counts stand as values the image is 16-bit and holds 24 bytes, not the
  // 48 read here.
  std::vector<float> Values() const
  {
    const auto* data = static_cast<const float*>(buffers.valueImage.data);
    return std::vector<float>(data, data + 12);
  }
  std::vector<uint8_t> Flags() const
  {
    const auto* data = static_cast<const uint8_t*>(buffers.pixelFlags.data);
    return std::vector<uint8_t>(data, data + 12);
  }
};

// The values expected from the linear converter for the fixture's counts. Without a list the range
// is 0 throughout; a list must have 12 entries, because the iterator moves on at each pixel. Pixel
// 3 in range 1 gives 2 x 300 + 10 + 1000 = 1610.
std::vector<float> Linear(std::initializer_list<uint8_t> ranges = {})
{
  std::vector<float> values(12);
  auto range = ranges.begin();
  for (uint32_t i = 0; i < 12; ++i)
    values[i] = 2.0f * float(100 * i) + 10.0f + (ranges.size() ? 1000.0f * float(*range++) : 0.0f);
  return values;
}

// ---- Conversion ----

TEST(ImageFilterChain, CountsStandAsValuesWithoutAConverter)
{
  SChainFixture f;
  // Filled with 9, so that the zeros expected below show that the conversion clears the flags.
  std::memset(f.buffers.pixelFlags.data, 9, 12);
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  // The same pointer, not equal contents: the counts are not copied, and the value image keeps
  // their 16-bit type.
  EXPECT_EQ(f.buffers.valueImage.data, f.buffers.rawFrame.data);
  EXPECT_EQ(f.buffers.valueImage.type, EElementType::UInt16);
  EXPECT_EQ(f.Flags(), std::vector<uint8_t>(12, 0));
  EXPECT_EQ(f.buffers.unit, UnitCounts);
}

TEST(ImageFilterChain, ConvertsASingleRangeIntoTheDisplayUnit)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  // The active preset is the range of the whole frame here, so each value is 1000 higher than in
  // range 0; the first pixel gives 1010.
  f.buffers.activePreset = 1;
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  EXPECT_EQ(f.buffers.unit, UnitRadianceFactory);
  EXPECT_EQ(f.buffers.valueImage.data, f.buffers.converterOutputFrame.data);
  EXPECT_EQ(f.buffers.frameToConvert.data, f.buffers.rawFrame.data);
  EXPECT_EQ(f.Values(), Linear({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(ImageFilterChain, RangeMapAndSuperframeReads)
{
  SChainFixture mapped(FrameStreamRangeMap);
  mapped.chain.SetUnit(UnitRadianceFactory);
  mapped.buffers.ownRangeMap = true;
  mapped.buffers.rangePresent[0] = mapped.buffers.rangePresent[1] = true;
  // One range number per pixel, so neighbours can differ by the 1000 of a range: pixel 0 gives 10
  // and pixel 1 gives 2 x 100 + 10 + 1000 = 1210. Both presets named in the map are marked present
  // above.
  const uint8_t map[12] = {0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0};
  std::memcpy(mapped.buffers.rangeMap.data, map, 12);
  ASSERT_TRUE(mapped.chain.ConvertFrameValues());
  EXPECT_EQ(mapped.Values(), Linear({0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0}));

  // Superframe: presets 0 and 1 delivered; every count of preset 0 is within
  // its merge limit, so the merge takes preset 0 everywhere.
  SChainFixture super(FrameStreamSuperframe);
  super.chain.SetUnit(UnitRadianceFactory);
  super.buffers.superframe = true;
  super.buffers.rangePresent[0] = super.buffers.rangePresent[1] = true;
  // Preset 1 counts 7 more than preset 0 at the same pixel, which tells the two apart: the last
  // pixel is 1100 from preset 0 and 1107 from preset 1.
  for (int r = 0; r < 2; ++r) {
    auto* preset = static_cast<uint16_t*>(super.buffers.presetFrames[r].data);
    for (uint32_t i = 0; i < 12; ++i)
      preset[i] = uint16_t(100 * i + 7 * r);
  }
  // Clears the 12 counts of 2 bytes that the fixture wrote, since they equal those of preset 0 and
  // would hide a merge that did nothing.
  std::memset(super.buffers.rawFrame.data, 0, 24);
  ASSERT_TRUE(super.chain.ConvertFrameValues());
  EXPECT_EQ(static_cast<uint16_t*>(super.buffers.rawFrame.data)[11], 1100) << "merged into the raw frame";
  EXPECT_EQ(super.Values(), Linear({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // A delivered preset whose frame the block does not hold is not merged.
  SChainFixture wrong(FrameStreamRangeMap);
  // The block was sized for a range map, so marking it as a superframe asks for preset frames it
  // does not have.
  wrong.buffers.superframe = true;
  wrong.buffers.rangePresent[0] = true;
  EXPECT_FALSE(wrong.chain.ConvertFrameValues());
}

TEST(ImageFilterChain, FailuresLeaveCountsNotStaleValues)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  // The range of a preset beyond the eight is refused: the counts stand.
  f.buffers.activePreset = 9;
  EXPECT_FALSE(f.chain.ConvertFrameValues());
  // The converter's output still holds the values of the successful run above. Both images must go
  // back to the counts, or the old frame would be shown as the new one.
  EXPECT_EQ(f.buffers.valueImage.data, f.buffers.rawFrame.data);
  EXPECT_EQ(f.buffers.convertedFrame.data, f.buffers.rawFrame.data);
  EXPECT_EQ(f.Flags(), std::vector<uint8_t>(12, 0));

  // A unit the converter cannot set up is not recorded as set up.
  f.buffers.activePreset = 0;
  // The linear converter lists this unit as available but fails to set it up, which makes it fit
  // for this case.
  f.chain.SetUnit(UnitObjectSignal);
  EXPECT_FALSE(f.chain.ConvertFrameValues());
  EXPECT_EQ(f.buffers.unit, UnitRadianceFactory);
  EXPECT_EQ(f.buffers.valueImage.data, f.buffers.rawFrame.data);
  // Going back to the earlier unit works again, so a failed set-up does not block later ones.
  f.chain.SetUnit(UnitRadianceFactory);
  EXPECT_TRUE(f.chain.ConvertFrameValues());

  // Without source information no unit can be set up.
  SFrameBuffers bare;
  ASSERT_TRUE(bare.Resize(2, 2, EElementType::UInt16, FrameStreamSingleRange));
  CImageFilterChain chain(&bare, nullptr, test::LinearFactory());
  chain.SetUnit(UnitRadianceFactory);
  EXPECT_FALSE(chain.ConvertFrameValues());
  EXPECT_EQ(bare.unit, UnitNone);

  // A block that was never sized converts nothing and reads nothing.
  SFrameBuffers empty;
  test::MakeRecording(UnitCounts, ETempType::Celsius)->CloneInto(empty.reduceObjects);
  CImageFilterChain emptyChain(&empty, nullptr, test::LinearFactory());
  emptyChain.SetUnit(UnitCounts);
  emptyChain.SetTempType(0);
  // Source and display unit are both counts, so no converter is needed and the call succeeds even
  // with no pixels to work on.
  EXPECT_TRUE(emptyChain.ConvertFrameValues());
}

// ---- Filters ----

TEST(ImageFilterChain, FiltersRunInOrderAndCombineTheirStatus)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  auto first = std::make_shared<CProbeFilter>();
  auto second = std::make_shared<CProbeFilter>();
  auto inactive = std::make_shared<CProbeFilter>();
  inactive->SetActive(false);
  // Would dominate the combined status if the chain counted filters that are switched off.
  inactive->status = FilterError;
  first->ownOutput = true;
  f.chain.AddFilter(first);
  f.chain.AddFilter(inactive);
  f.chain.AddFilter(second);
  // Adding filters makes the status busy until the next run gives a new one.
  EXPECT_EQ(f.chain.GetStatus(), FilterBusy);
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  EXPECT_EQ(f.chain.GetStatus(), FilterReady);
  ASSERT_EQ(first->inputs.size(), 1u);
  EXPECT_EQ(first->inputs[0].data, f.buffers.converterOutputFrame.data);
  EXPECT_TRUE(inactive->inputs.empty());
  ASSERT_EQ(second->inputs.size(), 1u);
  EXPECT_EQ(second->inputs[0].data, &first->value) << "each filter gets the view the previous one returned";
  // The second filter passes its input on, so the final image is still the first one's single
  // value.
  EXPECT_EQ(f.buffers.valueImage.data, &first->value);

  // The chain reports the greatest of the status codes, whichever filter it comes from; the first
  // two pairs hold the same codes in both orders.
  const std::pair<int32_t, int32_t> statuses[] = {{FilterError, FilterBusy}, {FilterBusy, FilterError},
                                                  {FilterBusy, FilterReady}, {FilterReady, FilterReady}};
  for (const auto& [a, b] : statuses) {
    first->status = a;
    second->status = b;
    f.chain.Apply();
    EXPECT_EQ(f.chain.GetStatus(), std::max(a, b)) << a << " " << b;
  }

  // Disabled: the converted frame stands and the status is ready.
  f.chain.SetEnabled(false);
  // Switching the chain off counts as a change, so the status waits for the next run like after an
  // edit of the list.
  EXPECT_EQ(f.chain.GetStatus(), FilterBusy);
  f.chain.Apply();
  EXPECT_EQ(f.chain.GetStatus(), FilterReady);
  EXPECT_EQ(f.buffers.valueImage.data, f.buffers.convertedFrame.data);
  // Two filters are still active themselves; the disabled chain makes the answer false.
  EXPECT_FALSE(f.chain.HasActiveFilter());
}

TEST(ImageFilterChain, ListEdits)
{
  SChainFixture f;
  std::vector<std::shared_ptr<CProbeFilter>> filters;
  for (int i = 0; i < 3; ++i) {
    filters.push_back(std::make_shared<CProbeFilter>());
    f.chain.AddFilter(filters.back());
  }
  // Brings the status to ready, so that a later change to busy shows which edits the chain
  // accepted.
  f.chain.Apply();
  // The second argument of MoveFilter is an offset, that of MoveFilterByIndex a target position.
  // These five edits would leave the list, at position -1 or 3, or name a filter it does not hold,
  // and must change nothing.
  f.chain.MoveFilter(filters[0], -1);
  f.chain.MoveFilter(filters[2], 1);
  f.chain.MoveFilter(std::make_shared<CProbeFilter>(), 0);
  f.chain.MoveFilterByIndex(0, 3);
  f.chain.MoveFilterByIndex(-1, 0);
  EXPECT_EQ(f.chain.GetStatus(), FilterReady) << "nothing moved";
  // Moving a filter onto its own position is valid and counts as an edit, although the order stays
  // the same.
  f.chain.MoveFilterByIndex(2, 2);
  EXPECT_EQ(f.chain.GetStatus(), FilterBusy);
  // A move swaps two filters rather than shifting those between them: 0, 1, 2 becomes 2, 1, 0
  // here, and the swap of positions 0 and 1 below makes it 1, 2, 0.
  f.chain.MoveFilter(filters[0], 2);
  EXPECT_EQ(f.chain.GetFilter(0), filters[2]);
  EXPECT_EQ(f.chain.GetFilter(2), filters[0]);
  f.chain.MoveFilterByIndex(0, 1);
  EXPECT_EQ(f.chain.GetFilter(0), filters[1]);
  EXPECT_EQ(f.chain.GetFilter(3), nullptr);

  // A removed filter lives until the end of the next run.
  std::weak_ptr<CProbeFilter> watch = filters[1];
  f.chain.RemoveFilter(filters[1]);
  // Gives up the test's own reference, so from here on only the chain keeps the filter alive. It
  // has to, because the value image can point into a filter's output until a run replaces it.
  filters[1].reset();
  EXPECT_EQ(f.chain.GetFilterCount(), 2u);
  EXPECT_FALSE(watch.expired());
  f.chain.Apply();
  EXPECT_TRUE(watch.expired());
}

// ---- Single values ----

TEST(ImageFilterChain, ValuesMapForwardThroughEveryFilterAndBackThroughInvertibleOnes)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  f.chain.AddFilter(CreateImageFilter("Absolute Value"));
  auto gain = std::make_shared<CGainImageFilter>();
  gain->SetGain(2.0f);
  f.chain.AddFilter(gain);
  float value = 0.0f;
  uint8_t flag = 7;
  ASSERT_TRUE(f.chain.ConvertValue(-20.0f, value, flag, 0));
  EXPECT_EQ(value, 60.0f) << "|2 x -20 + 10| x 2";
  EXPECT_EQ(flag, 0);
  // The way back starts at the last filter: 60 is halved to 30, and the absolute value passes it
  // on unchanged, so the converter is asked about 30.
  EXPECT_EQ(f.chain.GetRangeForValue(60.0f), 3);
  EXPECT_EQ(test::CLinearConverter::lastRangeQuery, 30.0f) << "only halved: the absolute value has no inverse";
  float raw = 0.0f;
  ASSERT_TRUE(f.chain.InvertValueToRaw(60.0f, raw, flag, 0));
  // (30 - 10) / 2 = 10, not the -20 that went in: the sign lost in the absolute value cannot be
  // recovered, which is why the chain is not invertible while that filter is active.
  EXPECT_EQ(raw, 10.0f);
  EXPECT_FALSE(f.chain.IsInvertible());
  f.chain.GetFilter(0)->SetActive(false);
  EXPECT_TRUE(f.chain.IsInvertible());

  f.chain.SetEnabled(false);
  ASSERT_TRUE(f.chain.ConvertValue(-20.0f, value, flag, 0));
  // The converter's result alone, 2 x -20 + 10; neither the absolute value nor the gain is
  // applied.
  EXPECT_EQ(value, -30.0f);
  f.chain.GetFilter(0)->SetActive(true);
  EXPECT_TRUE(f.chain.IsInvertible()) << "a disabled chain maps through the converter only";
}

TEST(ImageFilterChain, AvailableUnitsStartWithTheSourceUnit)
{
  SChainFixture f;
  // The 99 shows both rules: a successful call replaces the list, and the failing call below
  // leaves it as it was.
  std::vector<int32_t> units = {99};
  ASSERT_TRUE(f.chain.GetAvailableUnits(units));
  EXPECT_EQ(units, (std::vector<int32_t>{UnitCounts, UnitRadianceFactory, UnitObjectSignal}));
  SFrameBuffers bare;
  CImageFilterChain chain(&bare, nullptr, test::LinearFactory());
  units = {99};
  EXPECT_FALSE(chain.GetAvailableUnits(units));
  EXPECT_EQ(units, std::vector<int32_t>{99});
}

// The converters of the program list the source unit among the units they
// reach (or the factory lists it alone): the chain names it once.
TEST(ImageFilterChain, AvailableUnitsNameEachUnitOnce)
{
  const std::pair<EUnit, std::vector<int32_t>> cases[] = {
      {UnitCounts, {UnitCounts}},                         // no calibration: the source unit alone
      {UnitTemperatureFactory, {UnitTemperatureFactory}}, // a temperature scale change only
  };
  for (const auto& [source, want] : cases) {
    SFrameBuffers buffers;
    reduce::CRoiList rois;
    test::MakeRecording(source, ETempType::Celsius)->CloneInto(buffers.reduceObjects);
    // Takes the program's own converter factory instead of the linear test one, since the doubled
    // unit would come from the lists of the real converters.
    CImageFilterChain chain(&buffers, &rois, reduce::CConverterFactory::GetInstance());
    std::vector<int32_t> units;
    ASSERT_TRUE(chain.GetAvailableUnits(units)) << source;
    EXPECT_EQ(units, want) << source;
  }
}

TEST(ImageFilterChain, CorrectionSwitches)
{
  SChainFixture f;
  f.chain.SetApplyBP(false);
  f.chain.SetApplyNUC(false);
  EXPECT_FALSE(f.chain.GetApplyBP());
  EXPECT_FALSE(f.chain.GetApplyNUC());
  // Each switch must keep the other's setting: bad pixel correction stays off when the gain and
  // offset correction comes back.
  f.chain.SetApplyNUC(true);
  EXPECT_TRUE(reduce::GetCorrectionCfg(f.buffers.reduceObjects, false)->applyGainOffset);
  EXPECT_FALSE(reduce::GetCorrectionCfg(f.buffers.reduceObjects, false)->applyBadPixels);
}

// ---- Regions ----

TEST(ImageFilterChain, RegionsWithTheirOwnEmissivityAreReconverted)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  // The rectangle covers columns 0 and 1 of the first row, with counts 0 and 100.
  const reduce::SRoiPtr own = f.rois.AddRectRoi(reduce::SRoiBounds(0, 0, 2, 1));
  own->useEmissivity = true;
  own->emissivity = 0.5;
  // The same pixels without an emissivity of their own, so only that setting can explain the
  // difference between the two regions.
  const reduce::SRoiPtr plain = f.rois.AddRectRoi(reduce::SRoiBounds(0, 0, 2, 1));
  ASSERT_TRUE(f.chain.ConvertFrame());
  EXPECT_TRUE(own->hasOwnPixelValues);
  EXPECT_FALSE(plain->hasOwnPixelValues);
  ASSERT_EQ(own->pixelIndices, (std::vector<uint32_t>{0, 1}));
  // The linear converter divides by the emissivity: (2 x 0 + 10) / 0.5 = 20 and (2 x 100 + 10) /
  // 0.5 = 420.
  EXPECT_EQ(own->pixelValues, (std::vector<float>{20.0f, 420.0f}));
  EXPECT_FALSE(f.chain.ApplyRoiObjectParameters(3));
  EXPECT_FALSE(f.chain.ApplyRoiObjectParameters(-1));

  // A filter with its own output: regions keep the filtered values.
  auto gain = std::make_shared<CGainImageFilter>();
  f.chain.AddFilter(gain);
  ASSERT_TRUE(f.chain.ConvertFrame());
  // The flag was set by the run before, so each run has to clear it when the region's own values
  // no longer apply. The gain was left at its default; being active is enough.
  EXPECT_FALSE(own->hasOwnPixelValues);
  // An inactive one does not count.
  gain->SetActive(false);
  ASSERT_TRUE(f.chain.ConvertFrame());
  EXPECT_TRUE(own->hasOwnPixelValues);
}

TEST(ImageFilterChain, EmissivitySearch)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  const reduce::SRoiPtr region = f.rois.AddRectRoi(reduce::SRoiBounds(0, 0, 2, 1));
  // Both start at -1, a value no search gives, so that a refused region number can be seen to
  // leave the emissivity alone.
  float emissivity = -1.0f, value = -1.0f;
  EXPECT_FALSE(f.chain.CalculateEmissivity(0, 100.0f, emissivity, value));
  EXPECT_FALSE(f.chain.CalculateEmissivity(9, 100.0f, emissivity, value));
  EXPECT_EQ(emissivity, -1.0f);

  // Pixels 0 and 1 (counts 0 and 100): mean (10 + 210) / 2 / e = 110 / e.
  ASSERT_TRUE(f.chain.CalculateEmissivity(1, 220.0f, emissivity, value));
  EXPECT_EQ(emissivity, 0.5f);
  EXPECT_FLOAT_EQ(value, 220.0f);
  ASSERT_TRUE(f.chain.CalculateEmissivity(1, 110.0f, emissivity, value));
  EXPECT_EQ(emissivity, 1.0f) << "reached at the start value";
  // A target out of reach still succeeds: the smallest candidate, 0.0001, gives 110 / 0.0001 =
  // 1100000, which is the nearest to 1e9.
  ASSERT_TRUE(f.chain.CalculateEmissivity(1, 1e9f, emissivity, value));
  EXPECT_EQ(emissivity, 0.0001f) << "the closest of the candidates";
  EXPECT_FLOAT_EQ(value, 1100000.0f);

  // The same region is refused once it is an isotherm, so the type is checked as well as the
  // number.
  region->type = reduce::ERoiType::Isotherm;
  EXPECT_FALSE(f.chain.CalculateEmissivity(1, 220.0f, emissivity, value));
}

// ---- Settings ----

TEST(ImageFilterChain, SavesAndLoadsItsFilters)
{
  SChainFixture f;
  auto gain = std::make_shared<CGainImageFilter>();
  gain->SetGain(2.5f);
  gain->SetActive(false);
  auto median = std::make_shared<CMedianImageFilter>();
  median->SetKernelSize(5);
  f.chain.AddFilter(gain);
  f.chain.AddFilter(median);
  f.chain.SetEnabled(false);
  CXmlDocument document;
  ASSERT_TRUE(f.chain.Save(document, L"/data"));
  // Save must return to the node it wrote, so that a caller can go on writing from there. Load is
  // held to the same rule below.
  EXPECT_EQ(document.GetCurrentNode()->m_strName, "filterChain");
  const std::string text = document.SaveToString();
  // Compared as a whole text, so names, order of attributes, number format and line ends are all
  // fixed by this check.
  EXPECT_EQ(text, "<filterChain enabled=\"false\">\r\n"
                  "\t<filters>\r\n"
                  "\t\t<filter name=\"Gain\" active=\"false\">\r\n"
                  "\t\t\t<settings gain=\"2.5\" />\r\n"
                  "\t\t</filter>\r\n"
                  "\t\t<filter name=\"Median\" active=\"true\">\r\n"
                  "\t\t\t<settings kernelSize=\"5\" />\r\n"
                  "\t\t</filter>\r\n"
                  "\t</filters>\r\n"
                  "</filterChain>\r\n");

  SChainFixture g;
  CXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadFromString(text));
  // Load reads from the document's current position, so the position is reset before each load,
  // also when the same document is loaded again.
  loaded.ResetPos();
  ASSERT_TRUE(g.chain.Load(loaded, L"/data"));
  EXPECT_EQ(loaded.GetCurrentNode()->m_strName, "filterChain");
  EXPECT_FALSE(g.chain.IsEnabled());
  // Loaded filters have not run yet, so the status is busy even though the chain is disabled.
  EXPECT_EQ(g.chain.GetStatus(), FilterBusy);
  ASSERT_EQ(g.chain.GetFilterCount(), 2u);
  const auto gainBack = std::dynamic_pointer_cast<CGainImageFilter>(g.chain.GetFilter(0));
  ASSERT_NE(gainBack, nullptr);
  EXPECT_EQ(gainBack->GetGain(), 2.5f);
  EXPECT_FALSE(gainBack->IsActive());
  EXPECT_EQ(std::dynamic_pointer_cast<CMedianImageFilter>(g.chain.GetFilter(1))->GetKernelSize(), 5);

  // Loading appends; an empty chain saves an empty "filters".
  loaded.ResetPos();
  g.chain.Load(loaded, L"");
  EXPECT_EQ(g.chain.GetFilterCount(), 4u);
  SChainFixture empty;
  CXmlDocument none;
  empty.chain.Save(none, L"");
  EXPECT_EQ(none.SaveToString(), "<filterChain enabled=\"true\">\r\n\t<filters />\r\n</filterChain>\r\n");
}

TEST(ImageFilterChain, LoadSkipsUnknownNamesAndKeepsAnAbsentFlag)
{
  SChainFixture f;
  f.chain.SetEnabled(false);
  f.chain.Apply();
  CXmlDocument document;
  // Two of the four elements load. "other" is not a filter element, whatever its name says, and no
  // filter is called "Blur". "square root" is found regardless of case and takes the filter's own
  // spelling. Neither of the loaded filters has a settings element, which is allowed.
  ASSERT_TRUE(document.LoadFromString("<filterChain><filters><filter name=\"Offset\" /><other name=\"Gain\" />"
                                      "<filter name=\"Blur\" /><filter name=\"square root\" /></filters>"
                                      "</filterChain>"));
  document.ResetPos();
  f.chain.Load(document, L"");
  EXPECT_FALSE(f.chain.IsEnabled());
  ASSERT_EQ(f.chain.GetFilterCount(), 2u);
  EXPECT_EQ(f.chain.GetFilter(0)->GetName(), "Offset");
  EXPECT_EQ(f.chain.GetFilter(1)->GetName(), "Square Root");
}

// Settings come from recordings: hostile elements load as sane filters and
// a frame of any shape then runs through them.
TEST(ImageFilterChain, HostileSettingsLoadSafely)
{
  std::string text = "<filterChain enabled=\"yes\"><filters>";
  // Six sizes for three filters make 18 window filters, at positions 0 to 17 of the chain. None of
  // the sizes is usable: they are zero, even, negative or far too large.
  for (const char* size : {"0", "4", "6", "99", "-1", "2147483647"}) {
    text += std::string("<filter name=\"Median\"><settings kernelSize=\"") + size + "\" /></filter>";
    text += std::string("<filter name=\"Decision Based Median\"><settings kernelSize=\"") + size +
            "\" threshold=\"nan\" /></filter>";
    text += std::string("<filter name=\"Window Average\"><settings kernelSize=\"") + size + "\" /></filter>";
  }
  for (const char* sigma : {"0", "nan", "-inf", "1e30", "0.001"})
    text += std::string("<filter name=\"Gaussian\"><settings sigma=\"") + sigma + "\" kernelSize=\"5\" /></filter>";
  // With 18 window filters and 5 Gaussians these make 43, more than the chain takes, so that the
  // limit is reached during loading.
  for (int i = 0; i < 20; ++i)
    text += "<filter name=\"Power\"><settings exponent=\"-99999999999\" /></filter>";
  text += "</filters></filterChain>";
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString(text));
  // Several frames are smaller than a 3 x 3 window, down to a single pixel, so the filters have to
  // cope with windows that reach over every edge.
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 1}, {1, 5}, {3, 2}, {6, 6}}) {
    SFrameBuffers buffers;
    test::MakeRecording(UnitCounts, ETempType::Celsius)->CloneInto(buffers.reduceObjects);
    ASSERT_TRUE(buffers.Resize(uint16_t(width), uint16_t(height), EElementType::UInt16, FrameStreamSingleRange));
    // Sets each count to 0x7F7F, or 32639, so the filters get large but finite values: 2 x 32639 +
    // 10 = 65288.
    std::memset(buffers.rawFrame.data, 0x7F, buffers.rawFrame.byteSize);
    CImageFilterChain chain(&buffers, nullptr, test::LinearFactory());
    chain.SetUnit(UnitRadianceFactory);
    // The parsed document is shared by all frame sizes, and each Load starts where the position
    // stands.
    document.ResetPos();
    chain.Load(document, L"");
    ASSERT_EQ(chain.GetFilterCount(), CImageFilterChain::kMaxFilters);
    for (uint32_t i = 0; i < 18; ++i) {
      const auto window = std::dynamic_pointer_cast<CWindowImageFilter>(chain.GetFilter(i));
      ASSERT_NE(window, nullptr);
      // An unusable size is replaced by 3 instead of making the filter fail to load.
      EXPECT_EQ(window->GetKernelSize(), 3) << i;
    }
    for (uint32_t i = 18; i < 23; ++i)
      EXPECT_EQ(std::dynamic_pointer_cast<CGaussianImageFilter>(chain.GetFilter(i))->GetSigma(), 0.85f) << i;
    EXPECT_TRUE(chain.ConvertFrameValues());
    EXPECT_EQ(chain.GetStatus(), FilterReady);
    EXPECT_EQ(buffers.valueImage.type, EElementType::Flt32);
  }
}

TEST(ImageFilterChain, TemporalFiltersShowBusyThenReadyAndErrorsWin)
{
  SChainFixture f;
  f.chain.SetUnit(UnitRadianceFactory);
  // Created here but added only after the average has been seen alone, since its error would hide
  // the busy status.
  auto file = std::make_shared<CFileSubtractionImageFilter>();
  auto average = std::make_shared<CFrameAverageImageFilter>();
  f.chain.AddFilter(average);
  // The average starts with a depth of 3: frames 0 and 1 fill it, and frame 2 is the first with a
  // full history.
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(f.chain.ConvertFrameValues());
    EXPECT_EQ(f.chain.GetStatus(), frame < 2 ? FilterBusy : FilterReady) << frame;
  }
  // A file subtraction without a file is in error before or after a filling
  // average.
  f.chain.AddFilter(file);
  // The reset makes the average fill again, so that the error has to win over a busy filter and
  // not just over a ready one. It is repeated after the swap to test the other order.
  average->RequestReset();
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  EXPECT_EQ(f.chain.GetStatus(), FilterError);
  f.chain.MoveFilterByIndex(0, 1);
  average->RequestReset();
  ASSERT_TRUE(f.chain.ConvertFrameValues());
  EXPECT_EQ(f.chain.GetStatus(), FilterError);
}

// Stored histories are bounded: a chain takes filters while their histories
// stay within the bytes per pixel it allows.
TEST(ImageFilterChain, LoadBoundsTheHistories)
{
  // The last two averages go beyond the allowed history and are left out, but loading goes on
  // after them: the gain still gets in and lands at position 3.
  std::string text = "<filterChain><filters>";
  for (int i = 0; i < 5; ++i)
    text += "<filter name=\"Frame Average\"><settings depth=\"32\"/></filter>";
  text += "<filter name=\"Gain\"/></filters></filterChain>";
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString(text));
  document.ResetPos();
  SChainFixture f;
  f.chain.Load(document, L"");
  ASSERT_EQ(f.chain.GetFilterCount(), 4u) << "three averages of 32 frames and the gain";
  EXPECT_EQ(f.chain.GetFilter(3)->GetName(), "Gain");
}

TEST(ImageFilterChain, HostileTemporalSettingsLoadSafely)
{
  test::CScratchDirectory scratch;
  const std::string pipe = ToNarrow(scratch.Path()) + "/pipe.ats";
  // Opening a named pipe for reading normally blocks until a writer appears, and none ever does
  // here, so a filter that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The file subtractions first: they alone decide the chain's status.
  std::string text = "<filterChain><filters>";
  // The relative and the absolute path both lead to the pipe, so neither can serve as a way out
  // for the other. The frame number is the greatest 32-bit value.
  text += "<filter name=\"File Subtraction\"><settings fileRelative=\"pipe.ats\" file=\"" + pipe +
          "\" frameNumber=\"4294967295\"/></filter>";
  text += "<filter name=\"File Subtraction\"><settings fileRelative=\"..\" file=\"/\"/></filter>";
  // Six depths for five filters make 30, and the two file subtractions bring the chain to 32. Of
  // these depths 17 is valid for the frame average; the others are replaced by its default.
  for (const char* depth : {"0", "17", "-1", "40", "nan", "99999999999"}) {
    for (const char* name : {"Frame Average", "High Sensitivity Mode (HSM)", "Max - Frame Interval",
                             "Min - Frame Interval"})
      text += std::string("<filter name=\"") + name + "\"><settings depth=\"" + depth + "\" scaleFactor=\"" +
              depth + "\"/></filter>";
    text += std::string("<filter name=\"Sliding Subtraction\"><settings delay=\"") + depth +
            "\" isAbsolute=\"yes\"/></filter>";
  }
  text += "</filters></filterChain>";
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString(text));
  for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {9, 9}}) {
    SFrameBuffers buffers;
    test::MakeRecording(UnitCounts, ETempType::Celsius)->CloneInto(buffers.reduceObjects);
    ASSERT_TRUE(buffers.Resize(uint16_t(width), uint16_t(height), EElementType::UInt16, FrameStreamSingleRange));
    std::memset(buffers.rawFrame.data, 0x7F, buffers.rawFrame.byteSize);
    CImageFilterChain chain(&buffers, nullptr, test::LinearFactory());
    chain.SetUnit(UnitRadianceFactory);
    document.ResetPos();
    // The scratch folder is the base for the relative file names in the settings.
    chain.Load(document, scratch.Path());
    EXPECT_GE(chain.GetFilterCount(), 30u);
    uint64_t history = 0;
    for (uint32_t i = 0; i < chain.GetFilterCount(); ++i) {
      // Adds up what the loaded filters ask for, so the limit is checked on the depths really in
      // force and not on those in the text.
      history += chain.GetFilter(i)->GetHistoryBytesPerPixel();
      if (const auto average = std::dynamic_pointer_cast<CFrameAverageImageFilter>(chain.GetFilter(i))) {
        EXPECT_TRUE(average->GetDepth() == 3 || average->GetDepth() == 17) << average->GetDepth();
      }
      if (const auto hsm = std::dynamic_pointer_cast<CHighSensitivityModeImageFilter>(chain.GetFilter(i))) {
        // 17 is not accepted here, unlike in the frame average, so the depth is 5 for each of the
        // stored values.
        EXPECT_EQ(hsm->GetDepth(), 5);
      }
      if (const auto sliding = std::dynamic_pointer_cast<CSlidingSubtractionImageFilter>(chain.GetFilter(i))) {
        EXPECT_EQ(sliding->GetDelay(), 1);
      }
    }
    EXPECT_LE(history, CImageFilterChain::kMaxHistoryBytesPerPixel);
    // Several frames, so that the temporal filters also run with a history and not just with their
    // first frame.
    for (int frame = 0; frame < 3; ++frame)
      EXPECT_TRUE(chain.ConvertFrameValues());
    EXPECT_EQ(chain.GetStatus(), FilterError) << "the file subtractions cannot open a pipe or a folder";
  }
}

} // namespace
} // namespace qor::ir
