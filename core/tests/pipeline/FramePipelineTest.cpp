/*
 * Follows a frame through CFramePipeline: binding to a set of reduce objects, choosing unit and
 * ranges, correcting the raw counts, merging several ranges into one frame and converting to the
 * target unit. SetUnit decides whether a converter is held, and SetRangeMask fixes the active
 * range and the ranges to merge. The correction switches and maps live in the set, where the tests
 * change them between calls and expect the next call to follow. CRoadConverter stands in as a
 * converter with easy numbers, so a result shows which count, emissivity and range went into it.
 * The last test checks the gather kernels by themselves.
 */
#include "core/pipeline/FramePipeline.h"

#include "core/convert/ConverterClass.h"
#include "core/pipeline/GatherConvert.h"
#include "core/pixels/ElementConvert.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/roi/Roi.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

using test::MakeRecording;

// Borrows the memory of the vector, so the vector must outlive the pointer and must not be resized
// while it is in use.
template <class T>
TypedPointer Typed(std::vector<T>& v)
{
  return TypedPointer{v.data(), kElementTypeOf<T>};
}

constexpr bool kAll[8] = {true, true, true, true, true, true, true, true};
// The seven flags not listed are false.
constexpr bool kOnly0[8] = {true};

// A converter for the road tests, registered in a factory of their own. It
// offers Radiance (Factory) and Object Signal from any source; its Init
// refuses Object Signal. Values are count x emissivity (+ 1000 x range for
// the ranged forms), flags 1; pushes keep a stack of emissivities.
class CRoadConverter : public TConverterClass<CRoadConverter>
{
public:
  static constexpr SGuid ClassTypeId = SGuid{0x2600, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  static constexpr const char* ClassName = "RoadConverter";

  // Gives the same two units for any source. Object Signal has to be offered here although Init
  // refuses it, since otherwise SetUnit would not get as far as a failing Init.
  static bool Probe(std::vector<int>& units, EUnit, CReduceObjectSet*)
  {
    units = {UnitRadianceFactory, UnitObjectSignal};
    return true;
  }
  bool Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
            ETempType targetScale) override
  {
    return targetUnit != UnitObjectSignal && IConverter::Init(sourceUnit, sourceScale, set, targetUnit, targetScale);
  }
  bool SupportsObjectParameters() const override { return true; }
  bool IsInvertible() const override { return true; }
  // Keeps the emissivity in force before taking the new one, so regions can be nested.
  bool PushObjectParameters(const CObjectParametersReduceObject& parameters) override
  {
    m_stack.push_back(m_emissivity);
    m_emissivity = parameters.emissivity;
    return true;
  }
  // False on an empty stack, which lets a test see a pop without a push.
  bool PopObjectParameters() override
  {
    if (m_stack.empty())
      return false;
    m_emissivity = m_stack.back();
    m_stack.pop_back();
    return true;
  }
  // Writes float results one after the other in list order. Range 0 is passed to Value, so pixel
  // lists get nothing added for the active range. The flags are written without a check and must
  // not be null.
  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override
  {
    for (uint32_t k = 0; k < count; ++k)
      static_cast<float*>(dst.data)[k] = Value(src, pixelIndices[k], 0);
    std::memset(flags, 1, count);
    return true;
  }
  bool ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                          uint32_t count) override
  {
    for (uint32_t i = 0; i < count; ++i)
      static_cast<float*>(dst.data)[i] = Value(src, i, rangeIndices[i]);
    std::memset(flags, 1, count);
    return true;
  }
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override
  {
    // Spreads the active range over the frame, so both frame forms share one calculation.
    const std::vector<uint8_t> active(count, GetActiveRange());
    return ConvertFrameRanged(src, active.data(), dst, flags, count);
  }
  // A fixed answer no test gets from the active range, so a 6 proves that the converter was asked.
  uint8_t FindRangeForValue(float) override { return 6; }

private:
  float Value(TypedPointer src, uint32_t i, uint8_t range) const
  {
    // A count of 8 at emissivity 1 in range 1 gives 8 + 1000 = 1008; the range part is not scaled
    // by the emissivity.
    return float(static_cast<const uint16_t*>(src.data)[i]) * m_emissivity + 1000.0f * range;
  }

  float m_emissivity = 1.0f;
  std::vector<float> m_stack;
};

// The factory is built on the first call and shared by the tests after it. The class is registered
// that one time, while the outcome is checked again on later calls.
CConverterFactoryImpl& RoadFactory()
{
  static CConverterFactoryImpl factory;
  static const bool registered =
      factory.Register(CRoadConverter::ClassName, CRoadConverter::ClassTypeId, &CRoadConverter::Probe,
                       &CRoadConverter::Create, &CRoadConverter::Destroy);
  EXPECT_TRUE(registered);
  return factory;
}

// A correction object of width x height for preset `range` with the maps the
// flags name, at their identity values.
std::shared_ptr<CCorrectionReduceObject> AddCorrection(CReduceObjectSet& set, uint8_t range, uint32_t width,
                                                       uint32_t height, uint8_t flags)
{
  // The last argument asks for the object to be made if the set has none for this range.
  const auto correction = GetCorrection(set, range, true);
  correction->AllocateMaps(width, height, range, flags);
  return correction;
}

// ---- Unbound and pass-through ----

TEST(FramePipeline, UnboundPipelineRefusesAndPassesValuesThrough)
{
  // Without a set the pipeline has no source, so choosing a unit or ranges fails and the unit list
  // keeps its 42. Single values still pass, with flag 0, even for range 255.
  CFramePipeline pipeline;
  std::vector<int> units = {42};
  EXPECT_FALSE(pipeline.SetUnit(UnitCounts, ETempType::Celsius));
  EXPECT_FALSE(pipeline.SetRangeMask(kOnly0, 8));
  EXPECT_FALSE(pipeline.GetAvailableUnits(units));
  EXPECT_EQ(units, std::vector<int>{42});
  EXPECT_EQ(pipeline.GetSourceUnit(), UnitNone);
  EXPECT_EQ(pipeline.GetSourceTempType(), int32_t(ETempType::Error));
  EXPECT_EQ(pipeline.GetUnit(), UnitNone);
  float value = 0;
  uint8_t flag = 9;
  EXPECT_TRUE(pipeline.ConvertValue(3.5f, &value, &flag, 255));
  EXPECT_EQ(value, 3.5f);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(pipeline.InvertValue(4.5f, &value, &flag, 0));
  EXPECT_EQ(value, 4.5f);
  EXPECT_TRUE(pipeline.IsInvertible());
  EXPECT_FALSE(pipeline.SupportsObjectParameters());
  EXPECT_FALSE(pipeline.PushObjectParameters(CObjectParametersReduceObject()));
  EXPECT_FALSE(pipeline.PopObjectParameters());
  // Without a correction configuration there is nothing to correct with.
  std::vector<uint16_t> frame = {1, 2};
  EXPECT_FALSE(pipeline.CorrectFrame(Typed(frame), Typed(frame), 2));
}

TEST(FramePipeline, TargetEqualToTheSourceLeavesNoConverter)
{
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1, 2});
  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(set.get());
  // The scale matters for temperatures alone, so counts in kelvin are still the same unit and need
  // no converter.
  ASSERT_TRUE(pipeline.SetUnit(UnitCounts, ETempType::Kelvin));
  EXPECT_FALSE(pipeline.HasConverter());
  EXPECT_EQ(pipeline.GetUnit(), UnitCounts);
  EXPECT_EQ(pipeline.GetValueUnit(), int32_t(EValueUnit::Counts));
  const bool flags[8] = {false, false, true, true};
  EXPECT_TRUE(pipeline.SetRangeMask(flags, 8));
  // Without a converter the answer is the active range, the lowest one flagged, whatever the
  // value.
  EXPECT_EQ(pipeline.FindRangeForValue(123.0f), 2);
  EXPECT_TRUE(pipeline.IsInvertible());

  std::vector<uint16_t> counts = {0, 1, 40000, 65535};
  // Conversion to a signed type wraps: 40000 becomes 40000 - 65536 = -25536, and 65535 becomes -1.
  std::vector<int16_t> values(4);
  std::vector<uint8_t> flagBytes(4, 7);
  ASSERT_TRUE(pipeline.ConvertFrame(Typed(counts), Typed(values), flagBytes.data(), 4));
  EXPECT_EQ(values, (std::vector<int16_t>{0, 1, -25536, -1}));
  EXPECT_EQ(flagBytes, std::vector<uint8_t>(4, 0));
  std::vector<float> floats(4);
  // 9 is no valid range, yet the call succeeds: without a converter the range of a pixel has no
  // effect on its value. A null flag array is accepted as well.
  std::vector<uint8_t> ranges = {9, 9, 9, 9};
  ASSERT_TRUE(pipeline.ConvertFrameRanged(Typed(counts), ranges.data(), Typed(floats), nullptr, 4));
  EXPECT_EQ(floats, (std::vector<float>{0, 1, 40000, 65535}));
  // An element type the conversion cannot write is a failure, not a silent
  // success with a stale destination.
  std::vector<uint64_t> wide(4, 5);
  EXPECT_FALSE(pipeline.ConvertFrame(Typed(counts), Typed(wide), flagBytes.data(), 4));
  EXPECT_EQ(wide, std::vector<uint64_t>(4, 5));

  // Pixel lists gather into the destination type.
  const std::vector<uint32_t> list = {3, 3, 0};
  std::vector<uint16_t> listed(3);
  std::fill(flagBytes.begin(), flagBytes.end(), 7);
  // The list may name a pixel twice. Three positions write three values and three flags, so the
  // fourth flag keeps its 7.
  ASSERT_TRUE(pipeline.ConvertPixelsRanged(Typed(counts), nullptr, list.data(), 3, Typed(listed), flagBytes.data()));
  EXPECT_EQ(listed, (std::vector<uint16_t>{65535, 65535, 0}));
  EXPECT_EQ(flagBytes, (std::vector<uint8_t>{0, 0, 0, 7}));
  EXPECT_FALSE(
      pipeline.ConvertPixels(Typed(counts), list.data(), 3, TypedPointer{listed.data(), EElementType::RGB24}, nullptr));
}

// SetUnit can end in several ways: it makes a converter, needs none, finds no class for the unit,
// or has a converter whose Init refuses. After the last two no converter is held, so the caller
// cannot go on converting with the former one.
TEST(FramePipeline, SetUnitChoosesReleasesAndDropsConverters)
{
  // A temperature source in kelvin needs a converter for Celsius although
  // the unit is the same; the same scale does not.
  const auto temperatures = MakeRecording(UnitTemperatureFactory, ETempType::Kelvin);
  CFramePipeline scales;
  scales.SetReduceObjectSet(temperatures.get());
  ASSERT_TRUE(scales.SetUnit(UnitTemperatureFactory, ETempType::Celsius));
  EXPECT_TRUE(scales.HasConverter());
  EXPECT_EQ(scales.GetValueUnit(), int32_t(EValueUnit::TemperatureC));
  ASSERT_TRUE(scales.SetUnit(UnitTemperatureFactory, ETempType::Kelvin));
  EXPECT_FALSE(scales.HasConverter());

  const auto set = MakeRecording(UnitCounts, ETempType::Celsius);
  CFramePipeline pipeline(RoadFactory());
  pipeline.SetReduceObjectSet(set.get());
  std::vector<int> units;
  ASSERT_TRUE(pipeline.GetAvailableUnits(units));
  EXPECT_EQ(units, (std::vector<int>{UnitRadianceFactory, UnitObjectSignal}));
  ASSERT_TRUE(pipeline.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  EXPECT_TRUE(pipeline.HasConverter());
  EXPECT_EQ(pipeline.GetUnit(), UnitRadianceFactory);
  // No class offers the unit: the converter held is released.
  EXPECT_FALSE(pipeline.SetUnit(UnitTemperatureUser, ETempType::Celsius));
  EXPECT_FALSE(pipeline.HasConverter());
  ASSERT_TRUE(pipeline.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  // A converter whose Init fails is dropped and the target stays.
  EXPECT_FALSE(pipeline.SetUnit(UnitObjectSignal, ETempType::Celsius));
  EXPECT_FALSE(pipeline.HasConverter());
  EXPECT_EQ(pipeline.GetUnit(), UnitRadianceFactory);

  // Without source information nothing changes.
  ASSERT_TRUE(pipeline.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  CReduceObjectSet empty;
  // Binding another set does not release the converter. It stays until a SetUnit that gets as far
  // as looking for a new one.
  pipeline.SetReduceObjectSet(&empty);
  EXPECT_FALSE(pipeline.SetUnit(UnitCounts, ETempType::Celsius));
  EXPECT_TRUE(pipeline.HasConverter());
  EXPECT_FALSE(pipeline.SetRangeMask(kOnly0, 8));
  EXPECT_FALSE(pipeline.GetAvailableUnits(units));
}

// ---- Ranges ----

TEST(FramePipeline, SetRangeMaskActivatesTheLowestRangeAndCreatesTheConfigurations)
{
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1, 2});
  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(set.get());
  // Counted before the first call, to show that the two configurations are added once: a refused
  // mask already creates them, and the calls after it add nothing.
  const size_t before = set->GetCount();
  const bool none[8] = {};
  EXPECT_FALSE(pipeline.SetRangeMask(none, 8));
  EXPECT_EQ(pipeline.GetActiveRange(), 0);
  EXPECT_EQ(set->GetCount(), before + 2) << "merge and correction configuration added";
  const auto config = GetCorrectionCfg(*set, false);
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->applyGainOffset && config->applyBadPixels && config->clampOutput);
  EXPECT_EQ(config->maxValue, 16383.0);
  ASSERT_TRUE(set->GetTyped<CAbateCfgReduceObject>(0, AnyPreset, false));

  // The flags after the third are false. Range 1 is the lowest one set, so it becomes active, and
  // two flags make the pipeline multi-range.
  const bool oneAndTwo[8] = {false, true, true};
  EXPECT_TRUE(pipeline.SetRangeMask(oneAndTwo, 8));
  EXPECT_EQ(pipeline.GetActiveRange(), 1);
  EXPECT_TRUE(pipeline.IsMultiRange());
  EXPECT_TRUE(pipeline.SetRangeMask(kOnly0, 8));
  EXPECT_TRUE(pipeline.IsMultiRange()) << "never cleared";
  EXPECT_EQ(pipeline.GetActiveRange(), 0);
  // Flags beyond the count are not read.
  EXPECT_FALSE(pipeline.SetRangeMask(oneAndTwo, 1));
  EXPECT_FALSE(pipeline.SetRangeMask(kAll, 9));
  EXPECT_FALSE(pipeline.SetRangeMask(nullptr, 3));
  EXPECT_EQ(set->GetCount(), before + 2);
}

// ---- Correction ----

struct SCorrectionFixture
{
  // Declared before the pipeline, which is given a plain pointer to it: members are destroyed in
  // reverse order, so the set outlives the pipeline.
  std::unique_ptr<CReduceObjectSet> set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1});
  CFramePipeline pipeline;
  // Range 0 doubles these and takes 10 away: 40000 ends above the default limit of 16383 and 5
  // ends at 0, so clamping and replacement both show.
  std::vector<uint16_t> raw = {100, 200, 300, 40000, 5, 6};

  SCorrectionFixture() { pipeline.SetReduceObjectSet(set.get()); }
  // Range 0 of 3 x 2 pixels: gain 2, offset -10, pixel 4 replaced by 1.
  std::shared_ptr<CCorrectionReduceObject> AddMaps()
  {
    const auto c = AddCorrection(*set, 0, 3, 2, CCorrectionReduceObject::AllMapFlags);
    std::fill(c->gainMap.begin(), c->gainMap.end(), 2.0f);
    std::fill(c->offsetMap.begin(), c->offsetMap.end(), int16_t(-10));
    // The other entries keep their own index, which means that a pixel is not replaced.
    c->EditReplacementMap()[4] = 1;
    return c;
  }
};

TEST(FramePipeline, CorrectFrameAppliesTheActiveRangesMapsAsConfigured)
{
  SCorrectionFixture f;
  f.AddMaps();
  ASSERT_TRUE(f.pipeline.SetRangeMask(kOnly0, 8));
  EXPECT_TRUE(f.pipeline.IsCorrectionEnabled());
  std::vector<uint16_t> out(6);
  ASSERT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
  // Pixel 0 is 100 * 2 - 10 = 190. Pixel 3 would be 79990 and is held at 16383. Pixel 4 shows 390,
  // the result of pixel 1, and not its own 0.
  EXPECT_EQ(out, (std::vector<uint16_t>{190, 390, 590, 16383, 390, 2}));

  // The switches choose the maps; the clamp and its limits come along.
  const auto config = GetCorrectionCfg(*f.set, false);
  // The configuration is changed in place and the next correction follows it, with no new range
  // mask needed. With the gain off, pixel 3 meets the new limit of 30000 and pixel 4 takes the raw
  // 200.
  config->applyGainOffset = false;
  config->maxValue = 30000;
  std::vector<float> floats(6);
  ASSERT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(floats), 6));
  EXPECT_EQ(floats, (std::vector<float>{100, 200, 300, 30000, 200, 6}));

  // Neither switch: the plain conversion, and IfEnabled hands back the source.
  config->applyBadPixels = false;
  // With both switches off the limit is not applied either, so 40000 passes.
  EXPECT_FALSE(f.pipeline.IsCorrectionEnabled());
  ASSERT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(floats), 6));
  EXPECT_EQ(floats, (std::vector<float>{100, 200, 300, 40000, 5, 6}));
  TypedPointer result{};
  std::vector<uint16_t> scratch(6, 1);
  // The caller must go on with the result pointer and not with the scratch buffer, which is left
  // unwritten when there is nothing to correct.
  ASSERT_TRUE(f.pipeline.CorrectFrameIfEnabled(Typed(f.raw), Typed(scratch), 6, result));
  EXPECT_EQ(result.data, f.raw.data());
  EXPECT_EQ(scratch, std::vector<uint16_t>(6, 1));

  config->applyGainOffset = true;
  ASSERT_TRUE(f.pipeline.CorrectFrameIfEnabled(Typed(f.raw), Typed(scratch), 6, result));
  EXPECT_EQ(result.data, scratch.data());
  EXPECT_EQ(scratch[0], 190);
}

// The switches are on by default, but they count only together with a correction object for the
// active range. Here there is none at first, and later one for range 1 while range 0 is active.
TEST(FramePipeline, WithoutACorrectionObjectTheFrameIsOnlyConverted)
{
  SCorrectionFixture f;
  ASSERT_TRUE(f.pipeline.SetRangeMask(kOnly0, 8));
  EXPECT_FALSE(f.pipeline.IsCorrectionEnabled());
  std::vector<int32_t> out(6);
  ASSERT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
  EXPECT_EQ(out, (std::vector<int32_t>{100, 200, 300, 40000, 5, 6}));
  TypedPointer result{};
  std::vector<uint16_t> scratch(6);
  ASSERT_TRUE(f.pipeline.CorrectFrameIfEnabled(Typed(f.raw), Typed(scratch), 6, result));
  EXPECT_EQ(result.data, f.raw.data());
  // A correction object of another range does not count.
  AddCorrection(*f.set, 1, 3, 2, CCorrectionReduceObject::GainFlag);
  ASSERT_TRUE(f.pipeline.SetRangeMask(kOnly0, 8));
  EXPECT_FALSE(f.pipeline.IsCorrectionEnabled());
}

TEST(FramePipeline, MapsThatDoNotFitTheFrameAreRefused)
{
  SCorrectionFixture f;
  const auto correction = f.AddMaps();
  ASSERT_TRUE(f.pipeline.SetRangeMask(kOnly0, 8));
  // Filled with 7 once and compared after the refusals, so none of them may write even a part of
  // the frame.
  std::vector<uint16_t> out(6, 7);
  TypedPointer result{};
  // A frame of another size than the maps.
  EXPECT_FALSE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 5));
  EXPECT_FALSE(f.pipeline.CorrectFrameIfEnabled(Typed(f.raw), Typed(out), 4, result));
  EXPECT_EQ(result.data, nullptr);
  // A source index outside the frame.
  correction->EditReplacementMap()[2] = 6;
  EXPECT_FALSE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
  correction->EditReplacementMap()[2] = 2;
  // A map whose length disagrees with the object's size.
  correction->gainMap.resize(5);
  EXPECT_FALSE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
  // Puts back the one element that was cut off, with the neutral gain 1.
  correction->gainMap.resize(6, 1.0f);
  // Missing data, and a pair the kernels do not handle.
  EXPECT_FALSE(f.pipeline.CorrectFrame(TypedPointer{nullptr, EElementType::UInt16}, Typed(out), 6));
  std::vector<uint64_t> wide(6);
  EXPECT_FALSE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(wide), 6));
  EXPECT_EQ(out, std::vector<uint16_t>(6, 7));
  // Without maps in use the size does not matter.
  GetCorrectionCfg(*f.set, false)->applyGainOffset = false;
  GetCorrectionCfg(*f.set, false)->applyBadPixels = true;
  // An empty map counts as no map, even with its switch on. That leaves nothing to compare the
  // frame size with, and four pixels are accepted.
  correction->EditReplacementMap().clear();
  EXPECT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 4));
}

// The check of a source-index map is kept while the map stays as it was: a
// map changed in place after a correction passed is checked again, so an
// entry outside the frame makes the next correction fail, nothing written.
TEST(FramePipeline, AMapRewrittenInPlaceIsCheckedAgain)
{
  SCorrectionFixture f;
  const auto correction = f.AddMaps();
  ASSERT_TRUE(f.pipeline.SetRangeMask(kOnly0, 8));
  std::vector<uint16_t> out(6, 7);
  ASSERT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
  // Kept to prove below that a rewritten map lies at the same address, with the same length. The
  // pipeline therefore cannot tell a changed map by its pointer and size.
  const uint32_t* before = correction->GetReplacementMap().data();

  struct SCase
  {
    const char* name;
    std::function<void(std::vector<uint32_t>&)> rewrite;
  };
  const SCase cases[] = {
      {"one entry", [](std::vector<uint32_t>& map) { map[2] = 6; }},
      {"the whole map assigned", [](std::vector<uint32_t>& map) { map = {0, 1, 2, 3, 4, 0xFFFFFFFFu}; }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, not a reference: the map is rewritten in the next step and has to be put back from
    // this.
    std::vector<uint32_t> good = correction->GetReplacementMap();
    c.rewrite(correction->EditReplacementMap());
    ASSERT_EQ(correction->GetReplacementMap().data(), before) << "the same memory";
    std::fill(out.begin(), out.end(), 7);
    EXPECT_FALSE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
    EXPECT_EQ(out, std::vector<uint16_t>(6, 7));
    TypedPointer result{};
    std::vector<uint16_t> scratch(6, 7);
    EXPECT_FALSE(f.pipeline.CorrectFrameIfEnabled(Typed(f.raw), Typed(scratch), 6, result));
    EXPECT_EQ(scratch, std::vector<uint16_t>(6, 7));
    // Mended in place, it is taken again.
    correction->EditReplacementMap() = good;
    EXPECT_TRUE(f.pipeline.CorrectFrame(Typed(f.raw), Typed(out), 6));
  }
}

TEST(FramePipeline, CountsBeyondTheKernelsAreRefused)
{
  SCorrectionFixture f;
  f.AddMaps();
  ASSERT_TRUE(f.pipeline.SetRangeMask(kOnly0, 8));
  // There is memory for a single pixel, so the count must be refused before any pixel is touched.
  // 0x80000000 is the first count that no longer fits into a signed 32-bit number.
  uint16_t dummy = 0;
  const TypedPointer one{&dummy, EElementType::UInt16};
  EXPECT_FALSE(f.pipeline.CorrectFrame(one, one, 0x80000000u));
  TypedPointer frames[8] = {one, one};
  EXPECT_FALSE(f.pipeline.MergeRanges(frames, 0x80000000u, one, nullptr));
}

// ---- Merge ----

TEST(FramePipeline, MergeRangesChecksTypesAndCorrectsEachRange)
{
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1, 2});
  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(set.get());
  const bool flags[8] = {true, true};
  ASSERT_TRUE(pipeline.SetRangeMask(flags, 8));
  // Range 1 has an offset of +100.
  const auto correction = AddCorrection(*set, 1, 2, 2, CCorrectionReduceObject::OffsetFlag);
  std::fill(correction->offsetMap.begin(), correction->offsetMap.end(), int16_t(100));
  ASSERT_TRUE(pipeline.SetRangeMask(flags, 8));

  std::vector<uint16_t> r0 = {14000, 20000, 15000, 16000};
  std::vector<uint16_t> r1 = {1, 2, 3, 4};
  std::vector<int16_t> wrong(4);
  // Range 2 gets a frame of a wrong type although the mask has just ranges 0 and 1. The merge may
  // look only at the frames of enabled ranges.
  TypedPointer frames[8] = {Typed(r0), Typed(r1), Typed(wrong)};
  std::vector<uint16_t> out(4, 7);
  std::vector<uint8_t> indices(4, 9);
  // Range 2 is not enabled, so its frame of another type is not read.
  ASSERT_TRUE(pipeline.MergeRanges(frames, 4, Typed(out), indices.data()));
  // Clamped to 16383 by the default configuration before the choice.
  EXPECT_EQ(out, (std::vector<uint16_t>{14000, 102, 15000, 104}));
  EXPECT_EQ(indices, (std::vector<uint8_t>{0, 1, 0, 1}));

  std::vector<int16_t> signedOut(4, 7);
  EXPECT_FALSE(pipeline.MergeRanges(frames, 4, Typed(signedOut), indices.data()));
  frames[1] = Typed(wrong);
  // Filled anew, because the merge above has written its result; the refusals that follow must
  // leave the 7 alone.
  std::fill(out.begin(), out.end(), 7);
  EXPECT_FALSE(pipeline.MergeRanges(frames, 4, Typed(out), indices.data()));
  frames[1] = Typed(r1);
  EXPECT_FALSE(pipeline.MergeRanges(frames, 3, Typed(out), indices.data())) << "the maps hold four pixels";
  frames[1] = TypedPointer{nullptr, EElementType::UInt16};
  EXPECT_FALSE(pipeline.MergeRanges(frames, 4, Typed(out), indices.data()));
  EXPECT_EQ(out, std::vector<uint16_t>(4, 7));
  // No enabled range in the merge order.
  frames[1] = Typed(r1);
  // Puts range 5, which is not in the mask, into the eight places of the merge order, so the merge
  // finds no range to take a pixel from.
  std::fill(set->GetTyped<CAbateCfgReduceObject>(0, AnyPreset, false)->mergeOrder,
            set->GetTyped<CAbateCfgReduceObject>(0, AnyPreset, false)->mergeOrder + 8, uint8_t(5));
  EXPECT_FALSE(pipeline.MergeRanges(frames, 4, Typed(out), indices.data()));
  EXPECT_EQ(out, std::vector<uint16_t>(4, 7));
}

// ---- The road of a frame ----

TEST(FramePipeline, SuperframeMergeThenRangedConversion)
{
  // The steps in their real order: unit, range mask, merge, then conversion with the range indices
  // that the merge wrote. The second pixel is too high in range 0, so the merge takes 8 with index
  // 1, and the converter makes 1008 of it. Losing the indices on the way would give 8.
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1});
  CFramePipeline pipeline(RoadFactory());
  pipeline.SetReduceObjectSet(set.get());
  ASSERT_TRUE(pipeline.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  // The stage passes all eight preset flags; presets 0 and 1 delivered.
  const bool presets[8] = {true, true};
  ASSERT_TRUE(pipeline.SetRangeMask(presets, 8));
  std::vector<uint16_t> p0 = {100, 16000};
  std::vector<uint16_t> p1 = {7, 8};
  TypedPointer frames[8] = {Typed(p0), Typed(p1)};
  for (int r = 2; r < 8; ++r)
    frames[r] = TypedPointer{nullptr, EElementType::none};
  std::vector<uint16_t> raw(2);
  std::vector<uint8_t> indices(2);
  ASSERT_TRUE(pipeline.MergeRanges(frames, 2, Typed(raw), indices.data()));
  std::vector<float> values(2);
  std::vector<uint8_t> flags(2);
  // The array from the merge goes in unchanged, so merge and converter must number the ranges
  // alike.
  ASSERT_TRUE(pipeline.ConvertFrameRanged(Typed(raw), indices.data(), Typed(values), flags.data(), 2));
  EXPECT_EQ(values, (std::vector<float>{100.0f, 1008.0f}));
  EXPECT_EQ(flags, (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(pipeline.FindRangeForValue(5.0f), 6) << "the converter's answer";
}

TEST(FramePipeline, RegionParametersArePushedAroundAPixelList)
{
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius);
  CFramePipeline pipeline(RoadFactory());
  pipeline.SetReduceObjectSet(set.get());
  ASSERT_TRUE(pipeline.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  ASSERT_TRUE(pipeline.SetRangeMask(kOnly0, 8));
  ASSERT_TRUE(pipeline.SupportsObjectParameters());
  std::vector<uint16_t> frame = {10, 20, 30};
  // The positions are not ascending, and the results follow the list: pixel 2 comes first, with 30
  // * 0.5 = 15, then pixel 0 with 5.
  const std::vector<uint32_t> region = {2, 0};
  std::vector<float> values(2);
  std::vector<uint8_t> flags(2);
  CObjectParametersReduceObject parameters;
  parameters.emissivity = 0.5f;
  ASSERT_TRUE(pipeline.PushObjectParameters(parameters));
  ASSERT_TRUE(pipeline.ConvertPixels(Typed(frame), region.data(), 2, Typed(values), flags.data()));
  // A push needs its pop before anything else is converted, or the region's emissivity would stay
  // in force. The second conversion shows that it is back at 1, and the extra pop at the end finds
  // nothing to take back.
  ASSERT_TRUE(pipeline.PopObjectParameters());
  EXPECT_EQ(values, (std::vector<float>{15.0f, 5.0f}));
  // Null range indices are accepted and give the same values as the plain pixel list.
  ASSERT_TRUE(pipeline.ConvertPixelsRanged(Typed(frame), nullptr, region.data(), 2, Typed(values), flags.data()));
  EXPECT_EQ(values, (std::vector<float>{30.0f, 10.0f}));
  EXPECT_FALSE(pipeline.PopObjectParameters());
}

TEST(FramePipeline, ObjectParameterOverrideIsTakenAndApplied)
{
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius);
  const auto stored = set->GetObjectParameters(true);
  // The flag tells whose values the set holds: true for those of the recording, false once a
  // user's have been taken. It is what keeps a second take or a second apply from doing the
  // exchange again.
  stored->override = true; // the recording's own values
  stored->emissivity = 0.9f;
  stored->relativeHumidity = 0.6f;
  stored->atmosphericTransmissionUsed = 0.7f;
  stored->editableMask = CObjectParametersReduceObject::AutoTransmissionAvailable;

  CObjectParametersReduceObject user;
  user.emissivity = 0.5f;
  user.estAtmosphericTransmission = 0.0f;
  user.relativeHumidity = 0.1f;
  user.atmosphericTransmissionUsed = 0.2f;
  CObjectParametersReduceObject saved;
  // An exchange: the recording's values go to saved and the user's into the set. The transmission
  // in use is left out in both directions, so the set keeps 0.7 and saved its default of 1.
  set->TakeObjectParametersOverride(user, saved);
  EXPECT_TRUE(saved.override);
  EXPECT_EQ(saved.emissivity, 0.9f);
  EXPECT_EQ(saved.relativeHumidity, 0.6f);
  EXPECT_EQ(saved.atmosphericTransmissionUsed, 1.0f) << "never copied";
  EXPECT_FALSE(stored->override);
  EXPECT_EQ(stored->emissivity, 0.5f);
  EXPECT_EQ(stored->atmosphericTransmissionUsed, 0.7f);

  // A second take finds the user's values and keeps the saved ones.
  user.emissivity = 0.4f;
  set->TakeObjectParametersOverride(user, saved);
  // Were the values saved again here, saved would get the user's 0.5 and the recording's 0.9 would
  // be lost.
  EXPECT_EQ(saved.emissivity, 0.9f);
  EXPECT_EQ(stored->emissivity, 0.4f);

  // A transmission of 0 would be applied as it is if estimation were not flagged as available in
  // the set; with the flag it becomes 1.
  saved.estAtmosphericTransmission = 0.0f;
  set->ApplyObjectParametersOverride(saved);
  EXPECT_TRUE(stored->override);
  EXPECT_EQ(stored->emissivity, 0.9f);
  EXPECT_EQ(stored->relativeHumidity, 0.6f);
  EXPECT_EQ(stored->estAtmosphericTransmission, 1.0f) << "estimation available, transmission 0";
  // Applying again changes nothing: the set holds recording values.
  stored->emissivity = 0.8f;
  set->ApplyObjectParametersOverride(saved);
  EXPECT_EQ(stored->emissivity, 0.8f);

  // A set without the object gets one with its defaults.
  CReduceObjectSet empty;
  empty.TakeObjectParametersOverride(user, saved);
  ASSERT_TRUE(empty.GetObjectParameters(false));
  EXPECT_EQ(empty.GetObjectParameters(false)->emissivity, 0.4f);
}

// ---- Typed gather ----

TEST(GatherConvert, EveryPairCastsTheListedElements)
{
  // A fixed seed gives the same values and positions in each run, so a failure can be repeated.
  std::mt19937_64 rng(3);
  test::ForEachType<test::TNumericTypes>([&](auto srcTag) {
    using S = typename decltype(srcTag)::type;
    const std::vector<S> src = test::EdgeValues<S>(40, rng);
    std::vector<uint32_t> list(25);
    for (uint32_t& k : list)
      k = uint32_t(rng() % src.size());
    list[1] = list[0]; // a repeated position
    test::ForEachType<test::TNumericTypes>([&](auto dstTag) {
      using D = typename decltype(dstTag)::type;
      // Turns the pair of element types into the index of its kernel; the check fails if a pair
      // has none.
      std::size_t member = 0;
      ASSERT_TRUE(GetElementPairMember(kElementTypeOf<S>, kElementTypeOf<D>, member));
      // One element more than the list asks for. It is compared at the end, and shows a kernel
      // that writes too far.
      std::vector<D> dst(list.size() + 1, D(3));
      std::vector<uint8_t> flags(list.size() + 1, 9);
      GatherConvertKernels[member](src.data(), dst.data(), flags.data(), list.data(), uint32_t(list.size()));
      for (size_t k = 0; k < list.size(); ++k) {
        const D expected = ConvertElement<D>(src[list[k]]);
        // Compares the bytes and not the values, since a NaN never equals itself and 0 would equal
        // -0.
        ASSERT_EQ(std::memcmp(&dst[k], &expected, sizeof(D)), 0)
            << test::TypeName<S>() << " to " << test::TypeName<D>();
        ASSERT_EQ(flags[k], 0);
      }
      EXPECT_EQ(dst.back(), D(3));
      EXPECT_EQ(flags.back(), 9);
    });
  });
  const float negative = -1.5f;
  const uint32_t zero = 0;
  uint16_t out = 0;
  // Member 83 is the kernel from float to 16-bit unsigned. -1.5 is cut to -1 and then wraps to
  // 65535, where a clamping conversion would give 0. The flag array may be null.
  GatherConvertKernels[8 * 10 + 3](&negative, &out, nullptr, &zero, 1);
  EXPECT_EQ(out, 65535);
  // With a count of 0 the list is not read, so it may be null.
  GatherConvertKernels[8 * 10 + 3](&negative, &out, nullptr, nullptr, 0);
}

} // namespace
} // namespace qor::reduce
