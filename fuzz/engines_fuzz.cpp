// The radiometric engines set up from hostile calibration records and object
// parameters, read from the input by the records' own readers: the Brenor
// converter, the Tamberlow and the Quelta range models, their count runs and
// tables, single values and inverses.
//
// Input: byte 0 the family (bits 0-1: Brenor, Tamberlow, Quelta), the stored
// forms (bit 2 object parameters, bit 3 calibration), byte swapping (bit 4)
// and, for Brenor, frames through the full tables with a push and a pop
// (bit 7); byte 1 the target unit
// (bits 0-1) and scale code (bits 2-4, codes 4-7 included); bytes 2-5 the
// first count and the span of a run (at most 2048 counts). Then the stream:
// object parameters, the calibration record, and 32-bit values to invert.
//
// Checks: every flag byte is one the models define; runs equal the single
// values where the models promise it (Brenor tables and ConvertCount for
// counts above 0, Tamberlow radiance runs and CountToRadiance); inverse
// counts lie in 0..65535; push and pop restore the converter's values.

#include "core/convert/BrenorConverter.h"
#include "core/convert/QueltaRangeModel.h"
#include "core/convert/TamberlowRangeModel.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::fuzz::Check;

constexpr uint32_t kOldVersion = 0x10000;
constexpr uint32_t kNewVersion = 0x10001;

bool KnownFlag(uint8_t flag)
{
  // The band flags, each possibly with the invalid-count bit; Quelta tables
  // may combine a count flag with a temperature flag.
  const uint8_t band = flag & uint8_t(~FlagInvalid);
  return band == 0 || band == 1 || band == 2 || band == 4 || band == 6;
}

bool SameValue(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

struct SInput
{
  uint8_t mode = 0;
  EUnit unit = UnitObjectSignal;
  ETempType scale = ETempType::Celsius;
  uint16_t first = 0;
  uint16_t last = 0;
  std::vector<float> values;
};

void RunBrenor(const SInput& in, const CObjectParametersReduceObject& read, CBrenorFactoryCalReduceObject& cal)
{
  CReduceObjectSet set;
  const auto info = GetSourceInfo(set, true);
  info->presets[1].enabled = true;
  auto op = set.GetObjectParameters(true);
  *op = read;
  auto stored = std::make_shared<CBrenorFactoryCalReduceObject>();
  *stored = cal;
  stored->valid = true;
  stored->preset = 0;
  set.Add(stored);

  CBrenorConverter c;
  Check(c.Init(UnitCounts, ETempType::Celsius, &set, in.unit, in.scale));
  const uint32_t n = uint32_t(in.last) - in.first + 1;
  std::vector<float> values(n);
  std::vector<uint8_t> flags(n);
  Check(c.ConvertCountRange(in.first, in.last, values.data(), flags.data(), 1));
  for (uint32_t i = 0; i < n; ++i) {
    Check(KnownFlag(flags[i]));
    const uint16_t count = uint16_t(in.first + i);
    if (count == 0) {
      Check((flags[i] & FlagInvalid) != 0);
      continue;
    }
    float value = 0;
    uint8_t flag = 0;
    Check(c.ConvertCount(count, &value, &flag, 1));
    if (IsTempScale(in.scale) || in.unit != UnitTemperatureFactory)
      Check(SameValue(value, values[i]));
    Check(flag == flags[i]);
  }
  if ((in.mode & 0x80) != 0) {
    std::vector<float> frame(n);
    std::vector<uint16_t> counts(n);
    for (uint32_t i = 0; i < n; ++i)
      counts[i] = uint16_t(in.first + i);
    Check(c.ConvertFrame({counts.data(), EElementType::UInt16}, {frame.data(), EElementType::Flt32}, flags.data(), n));
    const std::vector<float> before = frame;
    CObjectParametersReduceObject region;
    region.emissivity = in.values.empty() ? 0.5f : in.values[0];
    Check(c.PushObjectParameters(region));
    Check(c.ConvertFrame({counts.data(), EElementType::UInt16}, {frame.data(), EElementType::Flt32}, nullptr, n));
    Check(c.PopObjectParameters());
    Check(c.ConvertFrame({counts.data(), EElementType::UInt16}, {frame.data(), EElementType::Flt32}, nullptr, n));
    Check(std::memcmp(before.data(), frame.data(), n * sizeof(float)) == 0);
  }
  for (float v : in.values) {
    float raw = -1;
    uint8_t flag = 0;
    if (c.InvertValue(v, &raw, &flag, 0)) {
      Check(raw >= 0.0f && raw <= 65535.0f);
      Check(KnownFlag(flag));
    }
    Check(c.ConvertValue(v, &raw, &flag, 0));
    Check(KnownFlag(flag));
  }
}

void RunTamberlow(const SInput& in, const CObjectParametersReduceObject& read,
                  const CTamberlowFactoryCalReduceObject& cal)
{
  CTamberlowRangeModel m;
  m.SetParameters(cal, read);
  const uint32_t n = uint32_t(in.last) - in.first + 1;
  std::vector<float> values(n, -1.0f);
  std::vector<uint8_t> flags(n, 0xEE);
  const bool ran = m.ConvertRangeToRadiance(in.first, in.last, values.data(), flags.data());
  Check(ran == m.IsUsable());
  for (uint32_t i = 0; ran && i < n; ++i) {
    uint8_t flag = 0;
    Check(SameValue(values[i], m.CountToRadiance(uint16_t(in.first + i), &flag)));
    Check(flags[i] == flag && KnownFlag(flag));
  }
  if (m.ConvertRangeToTemperature(in.first, in.last, values.data(), nullptr, in.scale))
    Check(m.IsUsable());
  for (float v : in.values) {
    uint8_t flag = 0xEE;
    m.RadianceToCount(v, &flag);
    Check(KnownFlag(flag));
    m.TemperatureToCount(v, &flag, in.scale);
    Check(KnownFlag(flag));
  }
}

void RunQuelta(const SInput& in, const CObjectParametersReduceObject& read, const CQueltaFactoryCalReduceObject& cal)
{
  CQueltaRangeModel m;
  m.SetCalibration(cal);
  m.SetObjectParameters(read);
  const uint32_t n = uint32_t(in.last) - in.first + 1;
  std::vector<float> values(n);
  std::vector<uint8_t> flags(n);
  if (m.CountsToTemperatureTable(in.first, in.last, values.data(), flags.data(), in.scale)) {
    for (uint8_t flag : flags)
      Check(KnownFlag(flag));
  }
  for (float v : in.values) {
    float out = 0;
    uint8_t flag = 0xEE;
    if (m.TemperatureToCounts(v, &out, &flag, in.scale, true))
      Check(out >= 0.0f && out <= 65535.0f && KnownFlag(flag));
    else
      Check(out == 0.0f && flag == 0);
    if (!m.CountsToTemperature(v, &out, &flag, in.scale, true))
      Check(out == 0.0f && flag == 0);
    Check(KnownFlag(flag));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 6)
    return 0;
  SInput in;
  in.mode = data[0];
  in.unit = EUnit(UnitObjectSignal + (data[1] & 3) % 3);
  in.scale = ETempType((data[1] >> 2) & 7);
  in.first = uint16_t(data[2] | data[3] << 8);
  const uint32_t span = uint32_t(data[4] | data[5] << 8) & 0x7FF;
  in.last = uint16_t(std::min<uint32_t>(65535, in.first + span));

  const auto file = qor::fuzz::FileOver(data + 6, size - 6);
  file->SwapBytes = (in.mode & 0x10) != 0;
  CObjectParametersReduceObject op;
  op.Read(*file, (in.mode & 4) != 0 ? kNewVersion : kOldVersion, 0);
  const uint32_t calVersion = (in.mode & 8) != 0 ? kNewVersion : kOldVersion;
  const int family = (in.mode & 3) % 3;
  CBrenorFactoryCalReduceObject brenor;
  CTamberlowFactoryCalReduceObject tamberlow;
  CQueltaFactoryCalReduceObject quelta;
  if (family == 0)
    brenor.Read(*file, kOldVersion, 0);
  else if (family == 1)
    tamberlow.Read(*file, calVersion, 0);
  else
    quelta.Read(*file, calVersion, 0);
  float v = 0;
  while (in.values.size() < 64 && file->Read(&v, sizeof v) == sizeof v)
    in.values.push_back(v);

  if (family == 0)
    RunBrenor(in, op, brenor);
  else if (family == 1)
    RunTamberlow(in, op, tamberlow);
  else
    RunQuelta(in, op, quelta);
  return 0;
}
