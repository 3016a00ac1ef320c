/*
 * Applies one function to every pixel, by vector arithmetic, by table or by a plain loop.
 * CPointImageFilter::Process checks the frame, readies the float output and calls the Apply
 * overload for the element type. Cheap arithmetic goes through Map, which picks the instruction
 * set at run time; costly functions of 16-bit counts go through LookUp, since only 65536 inputs
 * exist. The lookup tables for log, square root and exponential are shared by all filters, while
 * each power filter owns the table for its exponent.
 */
#include "core/filter/PointImageFilters.h"

#include "core/base/ValueText.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>

// Vectors pass only between forced-inline helpers of this file.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::ir {

namespace {

using simd::TVec;

// out[i] = op(float(in[i])) and out[i] = op(in[i]); op takes a vector of
// floats or one float and gives the same type.
template <class Isa, class Op>
QOR_SIMD_INLINE void MapPacked(const uint16_t* input, float* output, size_t count, Op op)
{
  // Lanes per vector: 32-byte vectors give N = 8. With count = 19 the packed loop then takes
  // elements 0 to 15 and the element loop 16 to 18.
  constexpr size_t N = Isa::kBytes / sizeof(float);
  size_t i = 0;
  for (; i + N <= count; i += N) {
    // Counts are widened to int32 before the conversion to float. Both steps are exact, since
    // 65535 fits well within a float's 24 significant bits.
    const TVec<int32_t, N> wide = simd::WidenToI32<Isa, uint16_t, N>(simd::Load<uint16_t, N>(input + i));
    simd::Store<float, N>(output + i, op(__builtin_convertvector(wide, TVec<float, N>)));
  }
  // The rest is too short for a full vector, and loading one would read past the end. The same op
  // runs on single floats, which is why it must accept both.
  for (; i < count; ++i)
    output[i] = op(float(input[i]));
}

template <class Isa, class Op>
QOR_SIMD_INLINE void MapPacked(const float* input, float* output, size_t count, Op op)
{
  constexpr size_t N = Isa::kBytes / sizeof(float);
  size_t i = 0;
  for (; i + N <= count; i += N)
    simd::Store<float, N>(output + i, op(simd::Load<float, N>(input + i)));
  for (; i < count; ++i)
    output[i] = op(input[i]);
}

// A function of its own, because the AVX2 target applies to a whole function; flattening pulls
// MapPacked and op into it, so that they are compiled with these instructions. It may be called
// only after the level check in Map.
template <class In, class Op>
QOR_TARGET_AVX2 QOR_FLATTEN void MapAvx2(const In* input, float* output, size_t count, Op op)
{
  MapPacked<simd::SIsaAvx2>(input, output, count, op);
}

// MapPacked for the processor's best level (element loop without one).
template <class In, class Op>
void Map(const In* input, float* output, size_t count, Op op)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    MapAvx2(input, output, count, op);
    return;
  case simd::ELevel::Sse2:
    MapPacked<simd::SIsaSse2>(input, output, count, op);
    return;
  default:
    for (size_t i = 0; i < count; ++i)
      output[i] = op(float(input[i]));
  }
}

// The sign bit cleared, lane by lane or of one value.
template <class V>
QOR_SIMD_INLINE V ClearSign(V value)
{
  // Masking the top bit turns -2.5 (0xC0200000) into 2.5 (0x40200000). Negative zero becomes
  // positive zero, and a NaN stays a NaN.
  if constexpr (std::is_same_v<V, float>) {
    return std::bit_cast<float>(std::bit_cast<uint32_t>(value) & 0x7FFFFFFFu);
  } else {
    using U = decltype(__builtin_convertvector(value, TVec<uint32_t, sizeof(V) / 4>));
    return __builtin_bit_cast(V, __builtin_bit_cast(U, value) & 0x7FFFFFFFu);
  }
}

// Correctly rounded square roots of packed lanes; vectors pass by reference
// into the instructions, which only functions compiled for them reach.
struct SSquareRoot
{
  static inline void Of(const TVec<float, 4>& value, TVec<float, 4>& root)
  {
    root = __builtin_bit_cast(TVec<float, 4>, _mm_sqrt_ps(__builtin_bit_cast(__m128, value)));
  }
  QOR_TARGET_AVX2 static inline void Of(const TVec<float, 8>& value, TVec<float, 8>& root)
  {
    root = __builtin_bit_cast(TVec<float, 8>, _mm256_sqrt_ps(__builtin_bit_cast(__m256, value)));
  }
};

// Overload resolution on the lane count picks the 4-lane or 8-lane instruction; a single float
// takes std::sqrt, so the tail elements are rounded as the packed ones are.
template <class V>
QOR_SIMD_INLINE V SquareRoot(V value)
{
  if constexpr (std::is_same_v<V, float>) {
    return std::sqrt(value);
  } else {
    V root;
    SSquareRoot::Of(value, root);
    return root;
  }
}

// Handles whole groups of eight and returns how many elements are done, leaving the rest to the
// caller: count = 20 returns 16.
template <class Isa>
QOR_SIMD_INLINE size_t LookUpPacked(const float* table, const uint16_t* input, float* output, size_t count)
{
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    // No bounds check is needed: a 16-bit index cannot leave a table of 65536 values.
    const TVec<int32_t, 8> index = simd::WidenToI32<Isa, uint16_t, 8>(simd::Load<uint16_t, 8>(input + i));
    TVec<float, 8> values;
    Isa::Gather(table, index, values);
    simd::Store<float, 8>(output + i, values);
  }
  return i;
}

QOR_TARGET_AVX2 QOR_FLATTEN size_t LookUpAvx2(const float* table, const uint16_t* input, float* output, size_t count)
{
  return LookUpPacked<simd::SIsaAvx2>(table, input, output, count);
}

// output[i] = table[input[i]] for a table of 65536 values.
void LookUp(const float* table, const uint16_t* input, float* output, size_t count)
{
  // Below AVX2 the start is 0 and the element loop does the whole frame.
  size_t i = simd::GetLevel() >= simd::ELevel::Avx2 ? LookUpAvx2(table, input, output, count) : 0;
  for (; i < count; ++i)
    output[i] = table[input[i]];
}

using CountTable = std::array<float, 65536>;

template <class F>
std::unique_ptr<CountTable> MakeCountTable(F function)
{
  // The table takes 256 KB (65536 floats of 4 bytes), so it lives on the heap and not on the
  // stack.
  auto table = std::make_unique<CountTable>();
  // The counter must be wider than 16 bits; a uint16_t would wrap to 0 after 65535 and the loop
  // would never end.
  for (uint32_t u = 0; u < 65536; ++u)
    (*table)[u] = function(u);
  return table;
}

// The functions of the counts, built once for the process.
const CountTable& LogTable()
{
  // The static local is built on the first call, and C++ makes concurrent first callers wait for
  // it. Entry 0 is minus infinity, the log of zero.
  static const auto table = MakeCountTable([](uint32_t u) { return float(std::log(double(u))); });
  return *table;
}

const CountTable& SquareRootTable()
{
  static const auto table = MakeCountTable([](uint32_t u) { return float(std::sqrt(double(u))); });
  return *table;
}

const CountTable& ExponentialTable()
{
  // Entries from 89 up are infinity, because exp(89), about 4.5e38, exceeds the largest float,
  // about 3.4e38.
  static const auto table = MakeCountTable([](uint32_t u) { return float(std::exp(double(u))); });
  return *table;
}

// Computed in double and rounded to float at the end. Table, pixel loops and ForwardValue share
// it, so a mapped value agrees with the pixel.
float Power(double base, int32_t exponent)
{
  return float(std::pow(base, double(exponent)));
}

} // namespace

TypedImageView CPointImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  if (!IsFilterableFrame(input))
    return input;
  // Only the size is compared, since the allocation here always asks for Flt32. If it fails, the
  // frame passes through unfiltered.
  if ((m_output.GetWidth() != input.width || m_output.GetHeight() != input.height) &&
      !m_output.Allocate(EElementType::Flt32, input.width, input.height))
    return input;
  // Apply sees one flat run of pixels, so the rows must follow each other without padding.
  const size_t count = size_t(input.width * input.height);
  if (input.type == EElementType::UInt16)
    Apply(static_cast<const uint16_t*>(input.data), m_output.GetDataAs<float>(), count);
  else
    Apply(static_cast<const float*>(input.data), m_output.GetDataAs<float>(), count);
  return m_output.View();
}

// ---- Gain ----

void CGainImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  // The gain is captured by value, so one value serves the whole frame. The auto parameter lets
  // the same lambda take vectors and single floats.
  Map(input, output, count, [gain = m_gain](auto x) { return x * gain; });
}

void CGainImageFilter::Apply(const float* input, float* output, size_t count)
{
  Map(input, output, count, [gain = m_gain](auto x) { return x * gain; });
}

void CGainImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("gain", DoubleToString(double(m_gain)));
}

void CGainImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto gain = ReadFloat(settings, "gain"))
    SetGain(*gain);
}

// ---- Offset ----

void COffsetImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  Map(input, output, count, [offset = m_offset](auto x) { return x + offset; });
}

void COffsetImageFilter::Apply(const float* input, float* output, size_t count)
{
  Map(input, output, count, [offset = m_offset](auto x) { return x + offset; });
}

void COffsetImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("offset", DoubleToString(double(m_offset)));
}

void COffsetImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto offset = ReadFloat(settings, "offset"))
    SetOffset(*offset);
}

// ---- Absolute value ----

float CAbsoluteValueImageFilter::ForwardValue(float value)
{
  return ClearSign(value);
}

void CAbsoluteValueImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  // A count has no sign to clear, so the op is the identity and Map only converts to float.
  Map(input, output, count, [](auto x) { return x; });
}

void CAbsoluteValueImageFilter::Apply(const float* input, float* output, size_t count)
{
  Map(input, output, count, [](auto x) { return ClearSign(x); });
}

// ---- Natural log ----

float CNaturalLogImageFilter::ForwardValue(float value)
{
  return std::log(value);
}

float CNaturalLogImageFilter::InverseValue(float value)
{
  return std::exp(value);
}

void CNaturalLogImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  LookUp(LogTable().data(), input, output, count);
}

void CNaturalLogImageFilter::Apply(const float* input, float* output, size_t count)
{
  for (size_t i = 0; i < count; ++i)
    output[i] = std::log(input[i]);
}

// ---- Power ----

float CPowerImageFilter::ForwardValue(float value)
{
  return Power(double(value), m_exponent);
}

float CPowerImageFilter::InverseValue(float value)
{
  // The inverse is the root of that order: with exponent 2, 9 maps back to 3.
  return float(std::pow(double(value), 1.0 / double(m_exponent)));
}

void CPowerImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  // A table of all counts costs 65536 powers: worth it for large frames,
  // and kept while the exponent stays.
  const bool tableReady = !m_table.empty() && m_tableExponent == m_exponent;
  // Building pays from 65536 pixels on: a 256 x 256 frame just qualifies, while 255 x 255 (65025
  // pixels) does not. A table for another exponent is refilled in place.
  if (!tableReady && count < m_table.max_size() && count >= 65536) {
    m_table.resize(65536);
    for (uint32_t u = 0; u < 65536; ++u)
      m_table[u] = Power(double(u), m_exponent);
    // Marks which exponent the values belong to; without it a later change of exponent would go on
    // using old powers.
    m_tableExponent = m_exponent;
  }
  // Tested again because the table may have just been built. A small frame also profits from a
  // table left by a larger one; a table for another exponent is passed over and the loop below
  // runs.
  if (!m_table.empty() && m_tableExponent == m_exponent) {
    LookUp(m_table.data(), input, output, count);
    return;
  }
  for (size_t i = 0; i < count; ++i)
    output[i] = Power(double(input[i]), m_exponent);
}

void CPowerImageFilter::Apply(const float* input, float* output, size_t count)
{
  if (m_exponent == 0) {
    // pow(x, 0) is 1 for every x, NaN included.
    std::fill(output, output + count, 1.0f);
    return;
  }
  if (m_exponent == 2) {
    // The square of a float is exact in double, so the power (within one
    // unit in the last place of the exact result) is that product.
    Map(input, output, count, [](auto x) {
      if constexpr (std::is_same_v<decltype(x), float>) {
        return float(double(x) * double(x));
      } else {
        // The packed form of the same step: each lane is widened to double, where a product of two
        // 24-bit significands needs at most 48 of the 53 bits. The only rounding is the conversion
        // back to float.
        const auto wide = __builtin_convertvector(x, TVec<double, sizeof(x) / sizeof(float)>);
        return __builtin_convertvector(wide * wide, decltype(x));
      }
    });
    return;
  }
  // Exponents other than 0 and 2 take one pow per pixel; no table is possible, as float inputs are
  // not limited to 65536 values.
  for (size_t i = 0; i < count; ++i)
    output[i] = Power(double(input[i]), m_exponent);
}

void CPowerImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("exponent", DoubleToString(double(m_exponent)));
}

void CPowerImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  // A missing attribute leaves the exponent as it is. A changed one needs no table reset here,
  // because Apply compares it with m_tableExponent.
  if (const auto exponent = ReadInt32(settings, "exponent"))
    SetExponent(*exponent);
}

// ---- Square root ----

float CSquareRootImageFilter::ForwardValue(float value)
{
  return std::sqrt(value);
}

void CSquareRootImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  LookUp(SquareRootTable().data(), input, output, count);
}

void CSquareRootImageFilter::Apply(const float* input, float* output, size_t count)
{
  Map(input, output, count, [](auto x) { return SquareRoot(x); });
}

// ---- Exponential ----

float CExponentialImageFilter::ForwardValue(float value)
{
  return std::exp(value);
}

float CExponentialImageFilter::InverseValue(float value)
{
  return std::log(value);
}

void CExponentialImageFilter::Apply(const uint16_t* input, float* output, size_t count)
{
  LookUp(ExponentialTable().data(), input, output, count);
}

void CExponentialImageFilter::Apply(const float* input, float* output, size_t count)
{
  for (size_t i = 0; i < count; ++i)
    output[i] = std::exp(input[i]);
}

} // namespace qor::ir
