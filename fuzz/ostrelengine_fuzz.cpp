// The table converter's engine over parameter blocks taken from the input:
// set-up, re-set, drift update, setters, table fill, single and run
// conversions, conversions back to counts, temperature lookups and the
// frame dispatch.
//
// Besides "no crash, no undefined behaviour, no hang" (float-to-integer
// conversions included; the fit's one band integral per degree is bounded
// by the span limit), each input checks what ties the engine together:
//  - a forward flag byte is one of 0, 1, 2, 4, 0x20, 0x21, 0x22, 0x24, with
//    the limit bits only while the limits are on;
//  - a count back from a value lies in 1..65535, or is 0 with flag 0x20;
//    its flag is 0, 0x02, 0x04 or 0x20;
//  - the tables, the runs and the frame kernels agree with the single-count
//    conversions; a valid fit has finite coefficients;
//  - the temperature lookup gives the same bits at every packed level.

#include "core/convert/OstrelEngine.h"
#include "core/kernels/tableengine/TableEngineDispatch.h"
#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/pixels/SimdLevel.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using qor::ETempType;
using qor::fuzz::Check;
using qor::reduce::COstrelEngine;

namespace {

class CReader : public qor::fuzz::CByteReader
{
public:
  using CByteReader::CByteReader;

  // Mostly a value near `typical` that a calibration could hold, sometimes
  // raw bits or an edge value.
  float TakeFloat(float typical)
  {
    static const float kEdges[] = {std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   0.0f,
                                   -0.0f,
                                   1.0f,
                                   -1.0f,
                                   3e38f,
                                   -3e38f,
                                   1e-40f,
                                   2147483648.0f,
                                   65535.0f};
    const uint8_t tag = Take<uint8_t>();
    if (tag < 160)
      return typical * (1.0f + static_cast<float>(Take<int8_t>()) / 256.0f);
    if (tag < 200)
      return Take<float>();
    if (tag < 230)
      return static_cast<float>(Take<int16_t>());
    return kEdges[tag % std::size(kEdges)];
  }

  bool TakeBool() { return (Take<uint8_t>() & 1) != 0; }
};

struct SBlocks
{
  qor::reduce::SOstrelCountCorrection counts;
  qor::reduce::SOstrelDriftModel drift;
  qor::reduce::SOstrelObjectParams object;
  qor::reduce::SOstrelCalibration calibration;
  // Which blocks are passed.
  bool hasCounts = true;
  bool hasDrift = true;
  bool hasObject = true;
  bool hasCalibration = true;
};

SBlocks ReadBlocks(CReader& r)
{
  SBlocks b;
  b.counts.mode = static_cast<int16_t>(r.Take<uint8_t>() % 3);
  b.counts.RBFGain = r.TakeFloat(1.0f);
  b.counts.RBFOffset = r.TakeFloat(5.0f);
  auto& d = b.drift;
  d.TCPModel = r.Take<uint8_t>() % 3;
  d.TCPR = r.TakeFloat(30000.0f);
  d.TCPB = r.TakeFloat(1400.0f);
  d.TCPF = r.TakeFloat(1.0f);
  for (float* tcp : {&d.TCP0, &d.TCP1, &d.TCP2, &d.TCP3, &d.TCP4, &d.TCP5, &d.TCP6})
    *tcp = r.TakeFloat(0.5f);
  auto& o = b.object;
  o.emissivity = r.TakeFloat(0.95f);
  o.reflectedTemp = r.TakeFloat(293.15f);
  o.atmosphereTemp = r.TakeFloat(295.15f);
  o.distance = r.TakeFloat(2.0f);
  o.relativeHumidity = r.TakeFloat(0.5f);
  o.atmosphericTransmission = r.TakeBool() ? 0.0f : r.TakeFloat(0.8f);
  o.externalOpticsTemp = r.TakeFloat(293.15f);
  o.externalOpticsTransmission = r.TakeFloat(1.0f);
  auto& c = b.calibration;
  c.R = r.TakeFloat(520000.0f);
  c.B = r.TakeFloat(1480.0f);
  c.F = r.TakeFloat(1.0f);
  c.AtmA1 = r.TakeFloat(0.006f);
  c.AtmA2 = r.TakeFloat(0.012f);
  c.AtmB1 = r.TakeFloat(-0.002f);
  c.AtmB2 = r.TakeFloat(-0.006f);
  c.AtmX = r.TakeFloat(1.9f);
  c.TMin = r.TakeFloat(253.15f);
  c.TMax = r.TakeFloat(393.15f);
  c.TMinWarn = r.TakeFloat(248.15f);
  c.TMinClip = r.TakeFloat(243.15f);
  c.TMaxWarn = r.TakeFloat(403.15f);
  c.TMaxClip = r.TakeFloat(413.15f);
  c.GLens = r.TakeFloat(1.0f);
  c.GeThick = r.TakeFloat(0.05f);
  c.GeAbs = r.TakeFloat(0.01f);
  c.GeK = r.TakeFloat(300.0f);
  const uint8_t present = r.Take<uint8_t>();
  b.hasCounts = (present & 1) == 0;
  b.hasDrift = (present & 2) == 0;
  b.hasObject = (present & 4) == 0;
  b.hasCalibration = (present & 8) == 0;
  return b;
}

void Bind(COstrelEngine& e, const SBlocks& b, bool setup, bool limits)
{
  const auto* counts = b.hasCounts ? &b.counts : nullptr;
  const auto* drift = b.hasDrift ? &b.drift : nullptr;
  const auto* object = b.hasObject ? &b.object : nullptr;
  const auto* calibration = b.hasCalibration ? &b.calibration : nullptr;
  if (setup)
    e.Setup(counts, drift, object, calibration);
  else
    e.Reset(counts, drift, object, calibration, limits);
}

bool IsForwardFlag(uint8_t f, bool limits)
{
  if (!limits)
    return f == 0 || f == 0x20;
  return f == 0 || f == 1 || f == 2 || f == 4 || f == 0x20 || f == 0x21 || f == 0x22 || f == 0x24;
}

// Equal bits, or both NaN.
bool Same(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The flag is read after the conversion has stored it.
template <class Convert>
void CheckBackToCount(Convert&& convert)
{
  uint8_t flag = 0xEE;
  const uint16_t count = convert(&flag);
  Check(flag == 0 || flag == 0x02 || flag == 0x04 || flag == 0x20);
  Check((count == 0) == (flag == 0x20));
  if (flag == 0x02)
    Check(count == 1);
  if (flag == 0x04)
    Check(count == 65535);
}

void CheckConversions(const COstrelEngine& e, CReader& r)
{
  const bool limits = e.limitsEnabled;
  const auto scale = static_cast<ETempType>(r.Take<int8_t>() % 6);
  for (int i = 0; i < 8; ++i) {
    const auto count = r.Take<uint16_t>();
    uint8_t flag = 0xEE;
    const double signal = e.CountToSignal(count, &flag);
    Check(IsForwardFlag(flag, limits));
    uint8_t other = 0xEE;
    const double temperature = e.CountToTemperature(count, &other, scale);
    Check(other == flag);
    e.CountToCorrectedSignal(count, &other);
    Check(other == flag);
    int32_t status = 0;
    Check(Same(e.CountToSignalStatus(count, &status), signal));
    Check(status >= 1 && status <= 4);

    CheckBackToCount([&](uint8_t* back) { return e.SignalToCount(signal, back); });
    CheckBackToCount([&](uint8_t* back) { return e.TemperatureToCount(temperature, back, scale); });
    const double corrected = e.CountToCorrectedSignal(count, nullptr);
    CheckBackToCount([&](uint8_t* back) { return e.CorrectedSignalToCount(corrected, back); });
    e.KelvinToCount(e.SignalToKelvin(signal));
    e.ProcessedToCount(e.CountToProcessed(r.Take<int32_t>()));
    e.KelvinToBandRadiance(r.TakeFloat(300.0f));

    // A count of the table's range through the frame kernel.
    if (count <= qor::reduce::kTableLastIndex) {
      double frame = 0.0;
      uint8_t frameFlag = 0xEE;
      qor::reduce::ConvertToScaledSignal(e, &frame, &count, &frameFlag, 1);
      Check(Same(frame, signal));
      Check(frameFlag == flag);
    }
  }
  // Values from the input back to counts.
  for (int i = 0; i < 4; ++i) {
    const double value = r.TakeFloat(300.0f);
    CheckBackToCount([&](uint8_t* back) { return e.TemperatureToCount(value, back, scale); });
    CheckBackToCount([&](uint8_t* back) { return e.SignalToCount(value * 10.0, back); });
  }
  // A short run against the single counts.
  const auto first = r.Take<uint16_t>();
  const uint16_t last = static_cast<uint16_t>(first + r.Take<uint8_t>() % 40);
  float values[40];
  uint8_t flags[40];
  e.CountRangeToTemperature(first, last, values, flags, scale);
  for (uint32_t c = first; c <= last && last >= first; ++c) {
    uint8_t flag = 0;
    const auto single = static_cast<float>(e.CountToTemperature(static_cast<uint16_t>(c), &flag, scale));
    Check((std::isnan(single) && std::isnan(values[c - first])) ||
          std::memcmp(&single, &values[c - first], sizeof single) == 0);
    Check(flags[c - first] == flag);
  }
}

void CheckTables(COstrelEngine& e)
{
  if (e.radianceFitValid) {
    for (const double c : e.signalToRadiance)
      Check(std::isfinite(c));
    for (const double d : e.radianceToSignal)
      Check(std::isfinite(d));
  }
  e.FillTables();
  for (uint16_t i = 0; i < qor::reduce::kOstrelTableSize; i += 97) {
    uint8_t flag = 0;
    const double signal = e.CountToSignal(i, &flag);
    const auto narrowed = static_cast<float>(signal);
    Check((std::isnan(narrowed) && std::isnan(e.signalTable[i])) ||
          std::memcmp(&narrowed, &e.signalTable[i], sizeof narrowed) == 0);
    Check(e.flagTable[i] == flag);
  }
}

// The temperature lookup at every packed level, and through the dispatch.
void CheckLookup(const COstrelEngine& e, CReader& r)
{
  const auto scale = static_cast<ETempType>(r.Take<int8_t>() % 6);
  float counts[48];
  for (float& c : counts)
    c = r.TakeFloat(5000.0f);
  std::vector<int32_t> reference;
  const int top = static_cast<int>(qor::simd::GetSupportedLevel());
  for (int level = 0; level <= top; ++level) {
    qor::simd::SetLevelLimit(static_cast<qor::simd::ELevel>(level));
    std::vector<int32_t> out(std::size(counts));
    std::vector<uint8_t> flags(std::size(counts));
    qor::reduce::ConvertFrameToTemperatureByTable(e, qor::TypedPointer{out.data(), qor::EElementType::Int32},
                                                  qor::TypedPointer{counts, qor::EElementType::Flt32}, flags.data(),
                                                  static_cast<uint32_t>(std::size(counts)), scale);
    for (size_t i = 0; i < std::size(counts); ++i)
      Check(flags[i] == e.flagTable[qor::reduce::ClampCountToTableIndex(counts[i])]);
    if (level == 0)
      reference = out;
    else
      Check(out == reference);
  }
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const auto engine = std::make_unique<COstrelEngine>();
  COstrelEngine& e = *engine;
  CReader r(data, size);
  const SBlocks first = ReadBlocks(r);
  Bind(e, first, true, true);
  // A second binding: same or other blocks, limits on or off.
  const uint8_t mode = r.Take<uint8_t>();
  if (mode & 1) {
    const SBlocks second = (mode & 2) != 0 ? ReadBlocks(r) : first;
    Bind(e, second, false, (mode & 4) == 0);
  }
  const qor::reduce::SOstrelSensorTemps temps{r.TakeFloat(305.0f), r.TakeFloat(310.0f), r.TakeFloat(302.0f)};
  e.UpdateDrift((mode & 8) != 0 ? nullptr : &temps);
  if (mode & 16) {
    e.SetAmbientSignalOverride(r.TakeFloat(2.5f));
    e.SetLimitsEnabled(r.TakeBool());
  }
  if (mode & 32) {
    qor::reduce::SOstrelObjectParams params;
    if (e.GetObjectParams(&params)) {
      params.emissivity = r.TakeFloat(0.5f);
      params.distance = r.TakeFloat(10.0f);
      e.SetObjectParams(&params);
    } else {
      e.SetDefaultObjectParams();
    }
  }
  CheckConversions(e, r);
  CheckTables(e);
  CheckLookup(e, r);
  return 0;
}
