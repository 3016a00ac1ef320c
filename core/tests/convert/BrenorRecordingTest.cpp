// A Brenor recording from end to end: a SEQ-ZFF file whose camera records
// carry a count and Planck calibration, opened through the file registry,
// its frame converted by the converter the factory makes for each target
// unit and scale, against the scalar reference, and back to counts.

#include "core/convert/BrenorConverter.h"

#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/convert/RadiometricReference.h"
#include "core/tests/convert/RadiometricTestSupport.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::file::test::Bytes;
using qor::file::test::SZffFrameSpec;

// The scale should matter for temperatures alone, but every target unit below is run with all
// four, so that a signal or radiance wrongly shifted by a scale shows up.
constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};

// Turns a value into a patch: a byte offset in the camera record and the value's bytes in the
// host's order. The callers spell out T because it fixes how many bytes are overwritten, such as
// two for a uint16_t.
template <class T>
std::pair<std::size_t, Bytes> Field(std::size_t offset, T value)
{
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return {offset, bytes};
}

// Where the camera record keeps the calibration: the count fields, then the
// Planck and atmosphere constants and the four limit temperatures.
SZffFrameSpec BrenorFrame(uint16_t width, uint16_t height, bool linearized)
{
  SZffFrameSpec frame = file::test::MakeFrame(width, height, 1);
  const SBrenorCountCalibration c = test::MakeBrenorCounts(linearized);
  const SBrenorPlanckCalibration p = test::MakeBrenorPlanck();
  // The patches need no particular order because no two overlap: the two-byte fields at 784, 786
  // and 788, for instance, end before 792. The clamp temperatures sit at 152 and 156, the band
  // temperatures at 160 and 164.
  frame.recordPatches = {
      Field<float>(792, c.linearizeGain),
      Field<int32_t>(796, c.linearizeOrigin),
      Field<int32_t>(776, c.countOffset),
      Field<float>(780, c.countScale),
      Field<uint16_t>(788, c.linearize),
      Field<uint16_t>(784, c.minCount),
      Field<uint16_t>(786, c.maxCount),
      Field<float>(88, p.planckR),
      Field<float>(92, p.planckB),
      Field<float>(96, p.planckF),
      Field<float>(112, p.atmAlpha1),
      Field<float>(116, p.atmAlpha2),
      Field<float>(120, p.atmBeta1),
      Field<float>(124, p.atmBeta2),
      Field<float>(128, p.atmX),
      Field<float>(152, p.upperClampTemperature),
      Field<float>(160, p.upperBandTemperature),
      Field<float>(164, p.lowerBandTemperature),
      Field<float>(156, p.lowerClampTemperature),
      // No stored transmission: the model computes it from humidity,
      // distance and air temperature.
      Field<float>(56, 0.0f),
  };
  return frame;
}

// The object parameters the generator writes into every camera record.
SObjectParameterValues RecordedScene()
{
  // The reference is built from these values, so they have to agree with the records, including
  // the transmission of 0 patched in at offset 56; otherwise the comparison fails.
  SObjectParameterValues s;
  s.emissivity = 0.95f;
  s.distance = 3.5f;
  s.reflectedTemp = 290.0f;
  s.atmosphereTemp = 291.0f;
  s.extOpticsTemp = 292.0f;
  s.extOpticsTransmission = 0.9f;
  s.atmosphericTransmission = 0.0f;
  s.relativeHumidity = 0.45f;
  return s;
}

// The scale change in double precision, before the rounding to float.
double InScale(double kelvin, ETempType scale)
{
  // Each scale is reached from Kelvin directly, because a detour through another scale could
  // change the last bit and the results are compared bitwise. 300 K gives 26.85, 80.33 and 540.
  switch (scale) {
  case ETempType::Celsius:
    return kelvin - 273.15;
  case ETempType::Fahrenheit:
    return 1.8 * kelvin - 459.67;
  case ETempType::Rankine:
    return 1.8 * kelvin;
  default:
    return kelvin;
  }
}

bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each step feeds the next: the opened recording fills the set, ReadFrame and the converter
// factory take that set, and the converter gets its units from Init and its range from
// SetRangeMask before a frame is converted.
TEST(BrenorRecording, OpensAndConvertsThroughTheFactoryInEveryUnitAndScale)
{
  for (const bool linearized : {false, true}) {
    SCOPED_TRACE(linearized);
    const SZffFrameSpec spec = BrenorFrame(64, 32, linearized);
    test::CMemoryFileSystem fs;
    fs.Put(L"rec.seq", file::test::BuildSeqZff({spec}));
    std::shared_ptr<file::IImagerFile> recording = file::CImagerFileFactory::GetInstance().Open(&fs, L"rec.seq", 0);
    ASSERT_NE(recording, nullptr);
    CReduceObjectSet set;
    ASSERT_TRUE(recording->FillReduceObjects(set));
    file::IImagerFileStream* stream = recording->GetStream(0);
    ASSERT_NE(stream, nullptr);
    const uint32_t n = uint32_t(stream->GetWidth()) * stream->GetHeight();
    std::vector<uint16_t> counts(n);
    // Starts at 7 so that ReadFrame has to write the preset of the frame, 0, itself.
    uint8_t preset = 7;
    ASSERT_TRUE(stream->ReadFrame(TypedImageView{EElementType::UInt16, counts.data(), stream->GetWidth(),
                                                 stream->GetHeight(), 1, uint64_t(stream->GetWidth()) * 2, n * 2ull},
                                  0, preset, set));
    ASSERT_EQ(preset, 0);
    ASSERT_EQ(counts, file::test::ExpectedSamples(spec));

    std::vector<int> units;
    ASSERT_TRUE(CConverterFactory::GetInstance().GetAvailableUnits(units, &set));
    EXPECT_EQ(units, (std::vector<int>{UnitCounts, UnitRadianceFactory, UnitObjectSignal, UnitTemperatureFactory}));

    // Built from the constants in code and not from the opened file, so a field read from a wrong
    // offset shows up as a wrong value.
    const test::SRefBrenor ref(test::MakeBrenorCounts(linearized), RecordedScene(), test::MakeBrenorPlanck());
    struct SCase
    {
      EUnit unit;
      int quantity;
    };
    const SCase cases[] = {{UnitObjectSignal, 0}, {UnitRadianceFactory, 1}, {UnitTemperatureFactory, 2}};
    for (const SCase& c : cases) {
      for (ETempType scale : kScales) {
        SCOPED_TRACE(testing::Message() << "unit " << int(c.unit) << " scale " << int(scale));
        const std::shared_ptr<IConverter> converter = CConverterFactory::GetInstance().CreateForUnit(&set, c.unit);
        ASSERT_NE(converter, nullptr);
        ASSERT_EQ(converter->GetTypeId(), CBrenorConverter::ClassTypeId);
        ASSERT_TRUE(converter->Init(UnitCounts, ETempType::Celsius, &set, c.unit, scale));
        const bool ranges[] = {true};
        ASSERT_TRUE(converter->SetRangeMask(&set, ranges, 1));

        std::vector<float> values(n);
        std::vector<uint8_t> flags(n);
        ASSERT_TRUE(converter->ConvertFrame({counts.data(), EElementType::UInt16}, {values.data(), EElementType::Flt32},
                                            flags.data(), n));
        int inBand = 0;
        for (uint32_t i = 0; i < n; ++i) {
          const test::SRefValue expected = ref.Value(counts[i], c.quantity);
          const double value = c.quantity == 2 ? InScale(expected.value, scale) : expected.value;
          ASSERT_TRUE(SameBits(values[i], float(value))) << "count " << counts[i];
          // The reference follows the single-value form, which flags count 0 as below the clamp;
          // converting a frame adds the invalid mark, so it is added here.
          ASSERT_EQ(flags[i], expected.flag | (counts[i] == 0 ? FlagInvalid : 0)) << "count " << counts[i];
          // Values held at a clamp no longer tell their count, so the way back starts from in-band
          // pixels.
          if (flags[i] != FlagInBand)
            continue;
          ++inBand;
          float back = 0;
          uint8_t flag = 0xEE;
          ASSERT_TRUE(converter->InvertValue(values[i], &back, &flag, 0));
          // The linearized inverse truncates, so a value rounded to float
          // may come back one count low.
          if (linearized)
            ASSERT_NEAR(back, float(counts[i]), 1.0f);
          else
            ASSERT_EQ(back, float(counts[i]));
          EXPECT_EQ(flag, 0);
        }
        // Of the 64 * 32 = 2048 pixels more than 100 have to reach the inversion, otherwise it
        // could go untested unnoticed.
        EXPECT_GT(inBand, 100);
      }
    }
  }
}

} // namespace
