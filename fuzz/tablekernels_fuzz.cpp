// The table-engine kernels over arbitrary engine parameters (NaN,
// infinities, huge Planck constants) and arbitrary counts of every element
// type into every element type, through every family.
//
// Besides "no crash, no undefined behaviour" (float-to-integer conversions
// included), each input checks what ties the kernels together:
//  - a computing kernel writes only the flag bytes 0, 1, 2, 4, 0x20, 0x21,
//    0x22 and 0x24; a lookup copies the flag table's byte of the count;
//  - the destination is the same, bit for bit, with and without flags, and
//    at every packed level the processor offers;
//  - each pixel of the range-map and indexed forms equals the single-engine
//    form with that pixel's engine;
//  - the per-count table kernel agrees with the scaled-signal kernel.

#include "core/convert/OstrelEngine.h"
#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/SimdLevel.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using qor::fuzz::Check;
using qor::reduce::COstrelEngine;

namespace {

constexpr size_t kEngines = 4;
constexpr size_t kMaxPixels = 600; // more than two blocks

class CReader : public qor::fuzz::CByteReader
{
public:
  using CByteReader::CByteReader;

  // Mostly small values a calibration could hold, sometimes raw bits or an
  // edge value.
  double TakeDouble()
  {
    static const double kEdges[] = {std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    0.0,
                                    -0.0,
                                    1e300,
                                    -1e300,
                                    9223372036854775808.0,
                                    18446744073709551616.0,
                                    2147483648.0,
                                    1e30,
                                    5e-324};
    const uint8_t tag = Take<uint8_t>();
    if (tag < 128)
      return Take<int16_t>() / 8.0;
    if (tag < 192)
      return Take<double>();
    return kEdges[tag % std::size(kEdges)];
  }

  float TakeFloat() { return static_cast<float>(TakeDouble()); }
};

void ReadEngine(CReader& r, COstrelEngine& e)
{
  e.driftModel.TCPModel = r.Take<uint8_t>() % 3;
  e.driftGain = r.TakeDouble();
  e.driftOffset = r.TakeDouble();
  e.countCorrection.mode = static_cast<int16_t>(r.Take<uint8_t>() % 3);
  e.countCorrection.RBFGain = r.TakeFloat();
  e.countCorrection.RBFOffset = r.TakeFloat();
  e.limitsEnabled = (r.Take<uint8_t>() & 1) != 0;
  e.lowThreshold = r.TakeDouble();
  e.highThreshold = r.TakeDouble();
  e.minClamp = r.TakeDouble();
  e.maxClamp = r.TakeDouble();
  e.signalScale = r.TakeDouble();
  e.signalOffset = r.TakeDouble();
  e.signalToRadiance = {r.TakeDouble(), r.TakeDouble(), r.TakeDouble()};
  e.calibration = {r.TakeFloat(), r.TakeFloat(), r.TakeFloat()};
}

COstrelEngine* Engines()
{
  static const std::unique_ptr<COstrelEngine[]> engines = [] {
    auto e = std::make_unique<COstrelEngine[]>(kEngines);
    // Tables with every kind of entry, NaNs and huge values among them.
    uint32_t state = 12345;
    for (size_t i = 0; i < kEngines; ++i) {
      for (size_t k = 0; k < qor::reduce::kOstrelTableSize; ++k) {
        state = state * 1664525u + 1013904223u;
        std::memcpy(&e[i].signalTable[k], &state, sizeof state);
        e[i].correctedSignalTable[k] = static_cast<float>(int32_t(state)) * 1e10f;
        e[i].flagTable[k] = static_cast<uint8_t>(state >> 24);
      }
    }
    return e;
  }();
  return engines.get();
}

struct SInput
{
  COstrelEngine* engines = nullptr;
  std::vector<uint8_t> rangeMap; // per pixel, also read through pixelIndex
  std::vector<uint32_t> pixelIndex;
  qor::ETempType tempType = qor::ETempType::Celsius;
  size_t count = 0;
};

enum class EForm
{
  One,
  RangeMap,
  Indexed,
};

enum class EStage
{
  Scaled,
  Corrected,
  Temperature,
};

template <class D, class S>
void Compute(EStage stage, EForm form, const SInput& in, const COstrelEngine& one, D* out, const S* src, uint8_t* flags)
{
  using namespace qor::reduce;
  const auto n = static_cast<uint32_t>(in.count);
  const uint8_t* map = in.rangeMap.data();
  const uint32_t* index = in.pixelIndex.data();
  switch (stage) {
  case EStage::Scaled:
    if (form == EForm::One)
      return ConvertToScaledSignal(one, out, src, flags, n);
    if (form == EForm::RangeMap)
      return ConvertToScaledSignalRangeMap(in.engines, out, src, map, flags, n);
    return ConvertToScaledSignalIndexedRangeMap(in.engines, out, src, index, map, flags, n);
  case EStage::Corrected:
    if (form == EForm::One)
      return ConvertToCorrectedSignal(one, out, src, flags, n);
    if (form == EForm::RangeMap)
      return ConvertToCorrectedSignalRangeMap(in.engines, out, src, map, flags, n);
    return ConvertToCorrectedSignalIndexedRangeMap(in.engines, out, src, index, map, flags, n);
  case EStage::Temperature:
    if (form == EForm::One)
      return CountsToTemperature(one, out, src, flags, n, in.tempType);
    if (form == EForm::RangeMap)
      return CountsToTemperatureByRange(in.engines, out, src, map, flags, n, in.tempType);
    return CountsToTemperatureByMap(in.engines, out, src, index, map, flags, n, in.tempType);
  }
}

bool IsKernelFlag(uint8_t f)
{
  return f == 0 || f == 1 || f == 2 || f == 4 || f == 0x20 || f == 0x21 || f == 0x22 || f == 0x24;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

template <class D, class S>
void CheckComputing(EStage stage, const SInput& in, const std::vector<S>& src)
{
  const size_t n = in.count;
  // The single form with each engine, at the default level.
  std::vector<std::vector<D>> single(kEngines, std::vector<D>(n));
  std::vector<std::vector<uint8_t>> singleFlags(kEngines, std::vector<uint8_t>(n));
  for (size_t e = 0; e < kEngines; ++e)
    Compute(stage, EForm::One, in, in.engines[e], single[e].data(), src.data(), singleFlags[e].data());

  for (EForm form : {EForm::One, EForm::RangeMap, EForm::Indexed}) {
    std::vector<D> reference;
    std::vector<uint8_t> referenceFlags;
    const int top = static_cast<int>(qor::simd::GetSupportedLevel());
    for (int level = 0; level <= top; ++level) {
      qor::simd::SetLevelLimit(static_cast<qor::simd::ELevel>(level));
      std::vector<D> out(n), plain(n);
      std::vector<uint8_t> flags(n, 0xEE);
      Compute(stage, form, in, in.engines[0], out.data(), src.data(), flags.data());
      Compute<D, S>(stage, form, in, in.engines[0], plain.data(), src.data(), nullptr);
      Check(SameBits(out, plain));
      for (uint8_t f : flags)
        Check(IsKernelFlag(f));
      if (level == 0) {
        reference = out;
        referenceFlags = flags;
      } else {
        Check(SameBits(out, reference));
        Check(flags == referenceFlags);
      }
    }
    qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
    // Each pixel as the single form with its own engine computes it.
    for (size_t i = 0; i < n; ++i) {
      size_t e = 0;
      if (form == EForm::RangeMap)
        e = in.rangeMap[i];
      else if (form == EForm::Indexed)
        e = in.rangeMap[in.pixelIndex[i]];
      Check(std::memcmp(&reference[i], &single[e][i], sizeof(D)) == 0);
      Check(referenceFlags[i] == singleFlags[e][i]);
    }
  }
}

template <class D, class S>
void CheckLookups(const SInput& in, const std::vector<S>& src)
{
  const size_t n = in.count;
  const COstrelEngine& e = in.engines[1];
  for (bool corrected : {false, true}) {
    std::vector<D> reference;
    const int top = static_cast<int>(qor::simd::GetSupportedLevel());
    for (int level = 0; level <= top; ++level) {
      qor::simd::SetLevelLimit(static_cast<qor::simd::ELevel>(level));
      std::vector<D> out(n), plain(n);
      std::vector<uint8_t> flags(n);
      if (corrected) {
        qor::reduce::LookupCorrectedSignal(e, out.data(), src.data(), flags.data(), uint32_t(n));
        qor::reduce::LookupCorrectedSignal(e, plain.data(), src.data(), nullptr, uint32_t(n));
      } else {
        qor::reduce::LookupScaledSignal(e, out.data(), src.data(), flags.data(), uint32_t(n));
        qor::reduce::LookupScaledSignal(e, plain.data(), src.data(), nullptr, uint32_t(n));
      }
      Check(SameBits(out, plain));
      for (size_t i = 0; i < n; ++i)
        Check(flags[i] == e.flagTable[qor::reduce::ClampCountToTableIndex(src[i])]);
      if (level == 0)
        reference = out;
      else
        Check(SameBits(out, reference));
    }
    qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
  }
}

// The per-count table kernel's signal and flags are those of the
// scaled-signal kernel into float.
void CheckSignalTable(const SInput& in, const uint8_t* bytes)
{
  const size_t n = in.count;
  std::vector<uint16_t> counts(n);
  std::memcpy(counts.data(), bytes, n * sizeof(uint16_t));
  std::vector<float> signal(n), celsius(n), scaled(n);
  std::vector<uint8_t> flags(n), scaledFlags(n);
  const COstrelEngine& e = in.engines[2];
  qor::reduce::ComputeSignalAndTemperature(e, signal.data(), celsius.data(), counts.data(), flags.data(), uint32_t(n));
  qor::reduce::ConvertToScaledSignal(e, scaled.data(), counts.data(), scaledFlags.data(), uint32_t(n));
  Check(SameBits(signal, scaled));
  Check(flags == scaledFlags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CReader r(data, size);
  SInput in;
  in.engines = Engines();
  const auto dstType = static_cast<qor::EElementType>(r.Take<uint8_t>() % 10);
  const auto srcType = static_cast<qor::EElementType>(r.Take<uint8_t>() % 10);
  in.tempType = static_cast<qor::ETempType>(r.Take<int8_t>() % 6);
  for (size_t e = 0; e < kEngines; ++e)
    ReadEngine(r, in.engines[e]);
  const uint8_t mapKind = r.Take<uint8_t>();

  const size_t srcSize = static_cast<size_t>(qor::GetElementSize(srcType));
  in.count = std::min(kMaxPixels, r.Size() / std::max<size_t>(srcSize, 2));
  if (in.count == 0)
    return 0;
  // Range maps: one range, runs of one range, or any range per pixel,
  // derived from the count bytes so that they need no input of their own.
  in.rangeMap.resize(in.count);
  in.pixelIndex.resize(in.count);
  for (size_t i = 0; i < in.count; ++i) {
    const uint8_t byte = r.Data()[i % r.Size()];
    in.rangeMap[i] = mapKind % 3 == 0 ? mapKind / 3 % kEngines : mapKind % 3 == 1 ? (i / 97) % kEngines : byte % 4;
    in.pixelIndex[i] = static_cast<uint32_t>((i * 7 + byte) % in.count);
  }
  CheckSignalTable(in, r.Data());

  qor::VisitNumericElementType(dstType, [&](auto d) {
    using D = typename decltype(d)::type;
    qor::VisitNumericElementType(srcType, [&](auto s) {
      using S = typename decltype(s)::type;
      std::vector<S> src(in.count);
      std::memcpy(src.data(), r.Data(), in.count * sizeof(S));
      for (EStage stage : {EStage::Scaled, EStage::Corrected, EStage::Temperature})
        CheckComputing<D, S>(stage, in, src);
      CheckLookups<D, S>(in, src);
    });
  });
  return 0;
}
