// The object-parameter stack of every converter that keeps count tables:
// pushes, pops, nested levels and pops with nothing pushed, and a change of
// scale while a level waits under a push, each checked bit for bit against
// the frames the converter gave at the same level before (or a fresh
// converter's).

#include "core/convert/UserConverter.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/convert/UserRecording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using test::EFamily;

struct SBrenor
{
  using Converter = CBrenorConverter;
  static constexpr EUnit kUnit = UnitTemperatureFactory;
  std::unique_ptr<CReduceObjectSet> set = test::MakeBrenorRecording();
  CReduceObjectSet& Set() { return *set; }
};

template <class TConverter, EFamily F>
struct SRangeFamily
{
  using Converter = TConverter;
  static constexpr EUnit kUnit = UnitTemperatureFactory;
  std::unique_ptr<CReduceObjectSet> set = test::MakeFamilyRecording(F, {0, 1}, {0, 1});
  CReduceObjectSet& Set() { return *set; }
};

struct SUser
{
  using Converter = CUserConverter;
  static constexpr EUnit kUnit = UnitTemperatureUser;
  test::SUserRecording recording{2};
  CReduceObjectSet& Set() { return *recording.set; }
};

template <class TRecording>
class ConverterState : public ::testing::Test
{
protected:
  using Converter = typename TRecording::Converter;

  std::unique_ptr<Converter> Make(ETempType scale)
  {
    auto c = std::make_unique<Converter>();
    Setup(*c, scale);
    return c;
  }

  void Setup(Converter& c, ETempType scale)
  {
    EXPECT_TRUE(c.Init(UnitCounts, ETempType::Celsius, &m_recording.Set(), TRecording::kUnit, scale));
    const bool ranges[] = {true, true};
    EXPECT_TRUE(c.SetRangeMask(&m_recording.Set(), ranges, 2));
  }

  // A frame of counts across the tables of every converter (the smallest
  // hold 16384 counts).
  static std::vector<float> Convert(Converter& c)
  {
    std::vector<uint16_t> counts(64);
    for (std::size_t i = 0; i < counts.size(); ++i)
      counts[i] = uint16_t(i * 255);
    std::vector<float> values(counts.size());
    EXPECT_TRUE(c.ConvertFrame({counts.data(), EElementType::UInt16}, {values.data(), EElementType::Flt32}, nullptr,
                               uint32_t(counts.size())));
    return values;
  }

  // Region k: its own emissivity, distance and transmission.
  static CObjectParametersReduceObject Region(int k)
  {
    CObjectParametersReduceObject p;
    test::FillScene(p);
    p.emissivity = 0.4f + 0.2f * float(k);
    p.distance = 5.0f * float(k);
    p.estAtmosphericTransmission = 0.9f - 0.1f * float(k);
    return p;
  }

  static bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
  {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
  }

  TRecording m_recording;
};

using Recordings = ::testing::Types<SBrenor, SRangeFamily<CQueltaConverter, EFamily::Quelta>,
                                    SRangeFamily<COstrelConverter, EFamily::Ostrel>,
                                    SRangeFamily<CTamberlowConverter, EFamily::Tamberlow>, SUser>;
TYPED_TEST_SUITE(ConverterState, Recordings);

TYPED_TEST(ConverterState, PushesAndPopsReturnToEachLevelBitForBit)
{
  // One step: push region k (k > 0), pop (k == 0), or Init again in
  // Fahrenheit (k < 0); then the answer and the level the frames must come
  // from: 0 the recording's own parameters, k region k. A level is compared
  // with the frames it gave first, in the scale in force.
  struct SStep
  {
    int op;
    bool answer;
    int level;
  };
  struct SCase
  {
    const char* name;
    std::vector<SStep> steps;
  };
  const SCase cases[] = {
      {"pop on empty", {{0, false, 0}, {0, false, 0}}},
      {"push, pop", {{1, true, 1}, {0, true, 0}, {0, false, 0}}},
      {"nested push", {{1, true, 1}, {2, true, 2}, {0, true, 1}, {0, true, 0}, {0, false, 0}}},
      {"push again after pops", {{1, true, 1}, {2, true, 2}, {0, true, 1}, {0, true, 0}, {2, true, 2}, {0, true, 0}}},
      // The saved tables were built for Celsius: they come back rebuilt.
      {"scale changed under a push", {{1, true, 1}, {2, true, 2}, {-1, true, -1}, {0, true, 1}, {0, true, 0}}},
  };
  const auto fresh = this->Make(ETempType::Fahrenheit);
  const std::vector<float> freshFahrenheit = TestFixture::Convert(*fresh);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto converter = this->Make(ETempType::Celsius);
    ETempType scale = ETempType::Celsius;
    std::map<std::pair<int, ETempType>, std::vector<float>> seen;
    seen[{0, scale}] = TestFixture::Convert(*converter);
    std::size_t depth = 0;
    for (const SStep& step : c.steps) {
      bool answer = true;
      if (step.op > 0) {
        answer = converter->PushObjectParameters(TestFixture::Region(step.op));
        ++depth;
      } else if (step.op == 0) {
        answer = converter->PopObjectParameters();
        depth -= answer ? 1 : 0;
      } else {
        scale = ETempType::Fahrenheit;
        this->Setup(*converter, scale);
      }
      EXPECT_EQ(answer, step.answer) << step.op;
      EXPECT_EQ(converter->GetPushDepth(), depth);
      if (step.level < 0)
        continue;
      const std::vector<float> frame = TestFixture::Convert(*converter);
      const auto key = std::make_pair(step.level, scale);
      if (seen.count(key) != 0) {
        EXPECT_TRUE(TestFixture::SameBits(frame, seen[key])) << "level " << step.level;
      } else {
        seen[key] = frame;
      }
      if (step.level != 0) {
        EXPECT_FALSE(TestFixture::SameBits(frame, seen[{0, ETempType::Celsius}])) << "a region converts differently";
      }
      if (step.level == 0 && scale == ETempType::Fahrenheit) {
        EXPECT_TRUE(TestFixture::SameBits(frame, freshFahrenheit)) << "as a converter set up in Fahrenheit";
      }
    }
  }
}

} // namespace
