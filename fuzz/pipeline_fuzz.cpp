// A recording's merge configuration and correction objects read from hostile
// bytes (their stored forms), then frames through the pipeline: the range
// mask, the correction of the active range, the merge of the enabled ranges,
// the ranged conversion, and the per-range correction with arbitrary range
// bytes.
//
// Input: byte 0 options (bits 0-1 output type: uint16, Flt32, int16,
// double; bit 2 clamp; bit 3 gain and offset; bit 4 bad pixels; bit 5 a
// temperature recording converted to Celsius; bits 6-7 packed level); byte 1
// the enabled ranges; byte 2 the pixel count (bit 7: the first correction
// object's size when it is small); byte 3 the merge mode; bytes 4-5 the
// clamp limits (x 256); byte 6 the merge record's layout; byte 7 the number
// of correction records. Then the merge record and each correction record
// as a 16-bit length, a preset byte (correction only) and that many bytes;
// the rest are frame bytes.
//
// Checks: a refused step writes nothing; a corrected frame equals the scalar
// model with the maps the configuration enables; a merged pixel comes from
// an enabled range the merge order names; the conversion after a merge
// succeeds.

#include "core/convert/Unit.h"
#include "core/io/MemFile.h"
#include "core/kernels/correction/CorrectionKernel.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/kernels/correction/CorrectionReference.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::fuzz::Check;

constexpr uint32_t kAbateVersions[] = {0x10000, 0x10001, 0x20000, 0x30000};

// The input as consecutive parts.
struct SReader
{
  const uint8_t* data;
  size_t size;
  size_t at = 0;

  // The next length-prefixed part; empty at the end.
  std::unique_ptr<CMemFile> Part()
  {
    if (size - at < 2)
      return qor::fuzz::FileOver(data + at, 0);
    const size_t length = std::min<size_t>(size_t{data[at]} | size_t{data[at + 1]} << 8, size - at - 2);
    auto file = qor::fuzz::FileOver(data + at + 2, length);
    at += 2 + length;
    return file;
  }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
};

template <class T>
bool Untouched(const std::vector<T>& v, T fill)
{
  return std::all_of(v.begin(), v.end(), [&](T x) { return std::memcmp(&x, &fill, sizeof(T)) == 0; });
}

// The active range's correction compared with the model, for a frame of
// uint16 counts into T.
template <class T>
void CheckCorrected(const std::vector<uint16_t>& raw, const std::vector<T>& out, const CCorrectionReduceObject* c,
                    const CCorrectionCfgReduceObject& config)
{
  const bool gainOffset = c != nullptr && config.applyGainOffset;
  const float* gain = gainOffset && !c->gainMap.empty() ? c->gainMap.data() : nullptr;
  const int16_t* offset = gainOffset && !c->offsetMap.empty() ? c->offsetMap.data() : nullptr;
  const uint32_t* map = nullptr;
  if (c != nullptr && config.applyBadPixels && !c->GetReplacementMap().empty())
    map = c->GetReplacementMap().data();
  const bool applies = c != nullptr && (config.applyGainOffset || config.applyBadPixels);
  for (size_t i = 0; i < raw.size(); ++i) {
    const size_t k = map != nullptr ? map[i] : i;
    Check(k < raw.size());
    const T expected =
        applies ? test::RefCorrect<T, uint16_t>(raw[k], gain ? gain + k : nullptr, offset ? offset + k : nullptr,
                                                config.clampOutput, config.minValue, config.maxValue)
                : ConvertElement<T>(raw[i]);
    Check(std::memcmp(&expected, &out[i], sizeof(T)) == 0);
  }
}

template <class T>
void RunFrame(CFramePipeline& pipeline, CReduceObjectSet& set, const std::vector<std::vector<uint16_t>>& frames,
              uint32_t count, const bool (&enabled)[8], const uint8_t* rangeBytes)
{
  // Correction of the active range.
  const uint8_t active = pipeline.GetActiveRange();
  std::vector<T> corrected(count, T(77));
  std::vector<uint16_t> raw = frames[active];
  const bool correctedOk = pipeline.CorrectFrame(TypedPointer{raw.data(), EElementType::UInt16},
                                                 TypedPointer{corrected.data(), kElementTypeOf<T>}, count);
  if (correctedOk) {
    const auto config = GetCorrectionCfg(set, false);
    Check(config != nullptr);
    CheckCorrected(raw, corrected, GetCorrection(set, active, false).get(), *config);
  } else {
    Check(Untouched(corrected, T(77)));
  }

  // The merge, then the conversion of the merged frame.
  std::vector<std::vector<T>> typed(8);
  TypedPointer subFrames[8];
  for (size_t r = 0; r < 8; ++r) {
    typed[r].resize(count);
    for (uint32_t i = 0; i < count; ++i)
      typed[r][i] = static_cast<T>(frames[r][i]);
    subFrames[r] = TypedPointer{typed[r].data(), kElementTypeOf<T>};
  }
  std::vector<T> merged(count, T(77));
  std::vector<uint8_t> indices(count, 0xEE);
  if (pipeline.MergeRanges(subFrames, count, TypedPointer{merged.data(), kElementTypeOf<T>}, indices.data())) {
    Check(std::is_same_v<T, uint16_t> || std::is_same_v<T, float>);
    const auto merge = set.GetTyped<CAbateCfgReduceObject>(0, AnyPreset, false);
    Check(merge != nullptr);
    for (uint8_t r : indices) {
      Check(r < 8 && enabled[r]);
      Check(std::find(merge->mergeOrder, merge->mergeOrder + 8, r) != merge->mergeOrder + 8);
    }
    std::vector<float> values(count);
    std::vector<uint8_t> flags(count);
    Check(pipeline.ConvertFrameRanged(TypedPointer{merged.data(), kElementTypeOf<T>}, indices.data(),
                                      TypedPointer{values.data(), EElementType::Flt32}, flags.data(), count));
  } else {
    Check(Untouched(merged, T(77)));
    Check(Untouched(indices, uint8_t{0xEE}));
  }

  // Every range's maps at once, chosen by arbitrary range bytes; a map is
  // used only where it fits the frame.
  const float* gains[8] = {};
  const int16_t* offsets[8] = {};
  const uint32_t* maps[8] = {};
  for (uint8_t r = 0; r < 8; ++r) {
    const auto c = GetCorrection(set, r, false);
    if (!c || uint64_t{c->width} * c->height != count)
      continue;
    gains[r] = c->gainMap.size() == count ? c->gainMap.data() : nullptr;
    offsets[r] = c->offsetMap.size() == count ? c->offsetMap.data() : nullptr;
    const std::vector<uint32_t>& replacement = c->GetReplacementMap();
    const bool sound = std::all_of(replacement.begin(), replacement.end(), [count](uint32_t k) { return k < count; });
    maps[r] = replacement.size() == count && sound ? replacement.data() : nullptr;
  }
  std::vector<T> ranged(count);
  Check(TypedPointer{ranged.data(), kElementTypeOf<T>}.TryApplyRangeCorrection(
      TypedPointer{raw.data(), EElementType::UInt16}, rangeBytes, static_cast<int32_t>(count), gains, offsets, maps,
      true, 0.0, 16383.0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 8)
    return 0;
  const uint8_t options = data[0];
  simd::SetLevelLimit(simd::ELevel((options >> 6) % 3));
  SReader in{data, size, 8};

  CReduceObjectSet set;
  const auto info = GetSourceInfo(set, true);
  const bool temperature = (options & 0x20) != 0;
  info->unit = temperature ? UnitTemperatureFactory : UnitCounts;
  info->tempType = ETempType::Kelvin;

  const auto merge = set.GetTyped<CAbateCfgReduceObject>(0, AnyPreset, true);
  (void)merge->Read(*in.Part(), kAbateVersions[data[6] % 4], 0);
  merge->searchMode = data[3] & 1;
  const auto config = GetCorrectionCfg(set, true);
  config->clampOutput = (options & 4) != 0;
  config->applyGainOffset = (options & 8) != 0;
  config->applyBadPixels = (options & 0x10) != 0;
  config->minValue = double(int8_t(data[4])) * 256.0;
  config->maxValue = double(data[5]) * 256.0;

  std::shared_ptr<CCorrectionReduceObject> first;
  for (int n = data[7] % 9; n > 0; --n) {
    // Bits 0-2 the preset, bit 3 the current stored form (else the older one).
    const uint8_t preset = in.Byte();
    const auto correction = GetCorrection(set, preset % 8, true);
    (void)correction->Read(*in.Part(), (preset & 8) != 0 ? 0x10001 : 0x10000, 0);
    if (!first)
      first = correction;
  }

  uint32_t count = (data[2] & 63) + 1u;
  if ((data[2] & 0x80) != 0 && first && first->width != 0 && uint64_t{first->width} * first->height <= 4096)
    count = first->width * first->height;

  // Eight sub-frames of counts from the remaining bytes, and range bytes.
  const uint8_t* rest = data + in.at;
  const size_t restSize = size - in.at;
  std::vector<std::vector<uint16_t>> frames(8, std::vector<uint16_t>(count));
  std::vector<uint8_t> rangeBytes(count);
  for (size_t r = 0; r < 8; ++r)
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = 2 * (r * count + i);
      frames[r][i] =
          restSize == 0 ? uint16_t(r * 1000 + i) : uint16_t(rest[at % restSize] | rest[(at + 1) % restSize] << 8);
    }
  for (uint32_t i = 0; i < count; ++i)
    rangeBytes[i] = restSize == 0 ? uint8_t(i) : rest[(i * 7) % restSize];

  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(&set);
  Check(pipeline.SetUnit(temperature ? UnitTemperatureFactory : UnitCounts, ETempType::Celsius));
  bool enabled[8];
  for (int r = 0; r < 8; ++r)
    enabled[r] = ((data[1] >> r) & 1) != 0;
  if (!pipeline.SetRangeMask(enabled, 8)) {
    Check(data[1] == 0);
    return 0;
  }

  switch (options & 3) {
  case 0:
    RunFrame<uint16_t>(pipeline, set, frames, count, enabled, rangeBytes.data());
    break;
  case 1:
    RunFrame<float>(pipeline, set, frames, count, enabled, rangeBytes.data());
    break;
  case 2:
    RunFrame<int16_t>(pipeline, set, frames, count, enabled, rangeBytes.data());
    break;
  default:
    RunFrame<double>(pipeline, set, frames, count, enabled, rangeBytes.data());
    break;
  }
  simd::SetLevelLimit(simd::ELevel::Avx2);
  return 0;
}
