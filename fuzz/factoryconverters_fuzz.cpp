// The Quelta, Ostrel and Tamberlow converters on hostile recordings: the
// calibration records and object parameters are read from the input by the
// records' own readers, the ranges present and calibrated come from the
// input, and so do the frame's counts and range bytes.
//
// Input: byte 0 the family (bits 0-1), the stored forms (bit 2 object
// parameters, bit 3 calibrations), byte swapping (bit 4), a push and pop
// around the frames (bit 5), frames through the tables (bit 6; otherwise a
// run of 64 counts from the first count, through the models); byte 1 the target unit (bits 0-2, 0-7) and
// scale code (bits 3-5, codes 4-7 included); byte 2 the ranges present,
// byte 3 those given a calibration record, byte 4 the ranges enabled. Then
// the stream: object parameters, one calibration record per calibrated range
// (lowest first), 32 counts with their 32 range bytes (any value), and
// 32-bit values to convert and invert.
//
// Checks: the Tamberlow probe offers a unit only when a converter range
// can give it; frames convert only when their range (or some range) is
// ready; range bytes that name no ready range give NaN with the invalid
// flag; single-range and ranged frames agree where a range is ready; flags
// are ones the converters define; inverse counts lie in 0..65535; push and
// pop restore the frame bit for bit.

#include "core/convert/OstrelConverter.h"
#include "core/convert/QueltaConverter.h"
#include "core/convert/TamberlowConverter.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "fuzz/FuzzCheck.h"

#include <tbb/global_control.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::fuzz::Check;

constexpr uint32_t kOldVersion = 0x10000;
constexpr uint32_t kNewVersion = 0x10001;
constexpr uint32_t kPixels = 32;

bool KnownFlag(uint8_t flag)
{
  const uint8_t band = flag & uint8_t(~FlagInvalid);
  return band == 0 || band == 1 || band == 2 || band == 4 || band == 6;
}

struct SInput
{
  uint8_t mode = 0;
  EUnit unit = UnitCounts;
  ETempType scale = ETempType::Celsius;
  uint8_t present = 0;
  uint8_t calibrated = 0;
  uint8_t enabled = 0;
  uint16_t counts[kPixels] = {};
  uint8_t ranges[kPixels] = {};
  std::vector<float> values;
};

template <class TCal>
void AddCalibrations(CReduceObjectSet& set, qor::CMemFile& file, const SInput& in, uint32_t version)
{
  for (int r = 0; r < 8; ++r) {
    if ((in.calibrated >> r & 1) == 0)
      continue;
    auto cal = std::make_shared<TCal>();
    cal->Read(file, version, 0);
    cal->valid = true;
    cal->preset = int8_t(r);
    set.Add(cal);
  }
}

// Frames through the tables: the active range's, and each pixel's own.
template <class TConverter>
void RunFrames(const SInput& in, TConverter& c, bool anyReady)
{
  const TypedPointer src{const_cast<uint16_t*>(in.counts), EElementType::UInt16};
  float frame[kPixels];
  uint8_t flags[kPixels];
  const bool single = c.ConvertFrame(src, {frame, EElementType::Flt32}, flags, kPixels);
  Check(!single || c.IsReady(255));
  // Each ready range a frame names costs a whole table: the bytes name at
  // most two of them (the others read as the first), while bytes that name
  // no ready range stay as they are.
  uint8_t ranges[kPixels];
  int named[2] = {-1, -1};
  for (uint32_t i = 0; i < kPixels; ++i) {
    ranges[i] = in.ranges[i];
    if (!c.IsReady(ranges[i]) || ranges[i] == IConverter::kActiveRange)
      continue;
    if (named[0] < 0 || named[0] == ranges[i])
      named[0] = ranges[i];
    else if (named[1] < 0 || named[1] == ranges[i])
      named[1] = ranges[i];
    else
      ranges[i] = uint8_t(named[0]);
  }
  float ranged[kPixels];
  uint8_t rangedFlags[kPixels];
  const bool multi = c.ConvertFrameRanged(src, ranges, {ranged, EElementType::Flt32}, rangedFlags, kPixels);
  Check(!multi || anyReady);
  for (uint32_t i = 0; multi && i < kPixels; ++i) {
    Check(KnownFlag(rangedFlags[i]));
    if (!c.IsReady(ranges[i]) || ranges[i] == IConverter::kActiveRange) {
      Check(std::isnan(ranged[i]) && rangedFlags[i] == FlagInvalid);
    } else if (single && ranges[i] == c.GetActiveRange()) {
      Check(std::memcmp(&ranged[i], &frame[i], sizeof(float)) == 0 && rangedFlags[i] == flags[i]);
    }
  }
  if (single && (in.mode & 0x20) != 0) {
    CObjectParametersReduceObject region;
    region.emissivity = in.values.empty() ? 0.5f : in.values[0];
    region.distance = in.values.size() < 2 ? 7.0f : in.values[1];
    Check(c.PushObjectParameters(region));
    float pushed[kPixels];
    c.ConvertFrame(src, {pushed, EElementType::Flt32}, nullptr, kPixels);
    Check(c.PopObjectParameters());
    float again[kPixels];
    uint8_t againFlags[kPixels];
    Check(c.ConvertFrame(src, {again, EElementType::Flt32}, againFlags, kPixels));
    Check(std::memcmp(again, frame, sizeof frame) == 0 && std::memcmp(againFlags, flags, sizeof flags) == 0);
  }
}

template <class TConverter>
void Run(const SInput& in, CReduceObjectSet& set)
{
  std::vector<int> units;
  const bool offered = TConverter::Probe(units, UnitCounts, &set);
  TConverter c;
  const bool initialised = c.Init(UnitCounts, ETempType::Celsius, &set, in.unit, in.scale);
  bool enabled[8];
  for (int r = 0; r < 8; ++r)
    enabled[r] = (in.enabled >> r & 1) != 0;
  c.SetRangeMask(&set, enabled, 8);
  bool anyReady = false;
  for (uint8_t r = 0; r < 8; ++r)
    anyReady = anyReady || c.IsReady(r);
  // A Tamberlow unit on offer has a range to give it.
  if (offered && std::is_same_v<TConverter, CTamberlowConverter>)
    Check(anyReady || !initialised);

  if ((in.mode & 0x40) == 0) {
    // Tables take most of a run's time: without them, a short run of counts
    // through the models, each count converting alone as well.
    const uint16_t first = std::min<uint16_t>(in.counts[0], 65535 - 63);
    float run[64];
    uint8_t runFlags[64];
    if (c.ConvertCountRange(first, uint16_t(first + 63), run, runFlags, 255)) {
      Check(c.IsReady(255));
      for (uint32_t i = 0; i < 64; ++i) {
        Check(KnownFlag(runFlags[i]));
        float value = 0;
        Check(c.ConvertCount(uint16_t(first + i), &value, nullptr, 255) ||
              std::is_same_v<TConverter, CQueltaConverter>);
      }
    }
  } else {
    RunFrames(in, c, anyReady);
  }
  for (float v : in.values) {
    float out = 0;
    uint8_t flag = 0;
    if (c.ConvertValue(v, &out, &flag, 255))
      Check(KnownFlag(flag));
    if (c.InvertValue(v, &out, &flag, 255))
      Check(out >= 0.0f && out <= 65535.0f && KnownFlag(flag));
    const uint8_t range = c.FindRangeForValue(v);
    Check(range < 8);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The tables are filled on the oneTBB pool: one thread does an input's
  // work without handing pieces to others and waiting for them.
  static const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  if (size < 5)
    return 0;
  SInput in;
  in.mode = data[0];
  in.unit = EUnit(data[1] & 7);
  in.scale = ETempType((data[1] >> 3) & 7);
  in.present = data[2];
  in.calibrated = data[3];
  in.enabled = data[4];

  CReduceObjectSet set;
  const auto info = GetSourceInfo(set, true);
  for (int r = 0; r < 8; ++r)
    info->presets[size_t(r)].enabled = (in.present >> r & 1) != 0;
  const auto file = qor::fuzz::FileOver(data + 5, size - 5);
  file->SwapBytes = (in.mode & 0x10) != 0;
  set.GetObjectParameters(true)->Read(*file, (in.mode & 4) != 0 ? kNewVersion : kOldVersion, 0);
  const uint32_t calVersion = (in.mode & 8) != 0 ? kNewVersion : kOldVersion;
  const int family = (in.mode & 3) % 3;
  if (family == 0)
    AddCalibrations<CQueltaFactoryCalReduceObject>(set, *file, in, calVersion);
  else if (family == 1)
    AddCalibrations<COstrelFactoryCalReduceObject>(set, *file, in, calVersion);
  else
    AddCalibrations<CTamberlowFactoryCalReduceObject>(set, *file, in, calVersion);
  file->Read(in.counts, sizeof in.counts);
  file->Read(in.ranges, sizeof in.ranges);
  float v = 0;
  while (in.values.size() < 16 && file->Read(&v, sizeof v) == sizeof v)
    in.values.push_back(v);

  if (family == 0)
    Run<CQueltaConverter>(in, set);
  else if (family == 1)
    Run<COstrelConverter>(in, set);
  else
    Run<CTamberlowConverter>(in, set);
  return 0;
}
