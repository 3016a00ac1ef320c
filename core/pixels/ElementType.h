#pragma once

// Element type codes of pixel data, the plain typed pointer on which the
// element-wise kernels act, and the array and image views of typed buffers.

#include <cstdint>
#include <type_traits>

namespace qor {

// The type of one element of pixel data. A 32-bit signed code wherever it is
// stored; codes are range-checked as unsigned values, so negative codes count
// as larger than every valid one.
enum class EElementType : int32_t
{
  Int8 = 0,
  UInt8 = 1,
  Int16 = 2,
  UInt16 = 3,
  Int32 = 4,
  UInt32 = 5,
  Int64 = 6,
  UInt64 = 7,
  Flt32 = 8,
  Flt64 = 9,
  RGB24 = 10,  // three 8-bit colour components
  RGB48 = 11,  // 48-bit colour pixel
  RGBA32 = 12, // colour in bits 0-23, a fourth byte in bits 24-31
  RGBA64 = 13, // 64-bit colour pixel
  none = 14,   // no element type: empty buffer, unknown format, no pixels
};

// The code as the unsigned value every range check uses.
constexpr uint32_t ElementCode(EElementType type) noexcept
{
  return static_cast<uint32_t>(type);
}

// Bytes of one element: 1, 2, 4 or 8 for the numeric types, 3 for RGB24,
// 6 for RGB48, 4 for RGBA32, 8 for RGBA64, and 1 for every other code
// (none, codes above 13, negative codes).
constexpr int32_t GetElementSize(EElementType type) noexcept
{
  switch (type) {
  case EElementType::Int8:
  case EElementType::UInt8:
    return 1;
  case EElementType::Int16:
  case EElementType::UInt16:
    return 2;
  case EElementType::Int32:
  case EElementType::UInt32:
  case EElementType::Flt32:
  case EElementType::RGBA32:
    return 4;
  case EElementType::Int64:
  case EElementType::UInt64:
  case EElementType::Flt64:
  case EElementType::RGBA64:
    return 8;
  case EElementType::RGB24:
    return 3;
  case EElementType::RGB48:
    return 6;
  default:
    return 1;
  }
}

// C++ types of the ten numeric codes 0-9.
template <class T>
inline constexpr bool kIsNumericElement =
    std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// The code of a numeric C++ element type.
template <class T>
requires kIsNumericElement<T>
inline constexpr EElementType kElementTypeOf = std::is_same_v<T, int8_t>     ? EElementType::Int8
                                               : std::is_same_v<T, uint8_t>  ? EElementType::UInt8
                                               : std::is_same_v<T, int16_t>  ? EElementType::Int16
                                               : std::is_same_v<T, uint16_t> ? EElementType::UInt16
                                               : std::is_same_v<T, int32_t>  ? EElementType::Int32
                                               : std::is_same_v<T, uint32_t> ? EElementType::UInt32
                                               : std::is_same_v<T, int64_t>  ? EElementType::Int64
                                               : std::is_same_v<T, uint64_t> ? EElementType::UInt64
                                               : std::is_same_v<T, float>    ? EElementType::Flt32
                                                                             : EElementType::Flt64;

// Calls visit(std::type_identity<T>{}) with the C++ type of a numeric code
// (0-9) and answers true; answers false, without calling, for any other code.
// Kernels use it to pick their instance once per call.
template <class F>
constexpr bool VisitNumericElementType(EElementType type, F&& visit)
{
  switch (type) {
  case EElementType::Int8:
    visit(std::type_identity<int8_t>{});
    return true;
  case EElementType::UInt8:
    visit(std::type_identity<uint8_t>{});
    return true;
  case EElementType::Int16:
    visit(std::type_identity<int16_t>{});
    return true;
  case EElementType::UInt16:
    visit(std::type_identity<uint16_t>{});
    return true;
  case EElementType::Int32:
    visit(std::type_identity<int32_t>{});
    return true;
  case EElementType::UInt32:
    visit(std::type_identity<uint32_t>{});
    return true;
  case EElementType::Int64:
    visit(std::type_identity<int64_t>{});
    return true;
  case EElementType::UInt64:
    visit(std::type_identity<uint64_t>{});
    return true;
  case EElementType::Flt32:
    visit(std::type_identity<float>{});
    return true;
  case EElementType::Flt64:
    visit(std::type_identity<double>{});
    return true;
  default:
    return false;
  }
}

// Temperature scales (core/TempConvert.h).
enum class ETempType : int32_t;

// A data pointer tagged with its element type. It does not own the memory and
// carries no count: each operation takes the element count separately.
//
// For the two conversions the record the operation is called on is the
// destination and the argument the source; for the minimum and maximum it is
// the array scanned. The operations never change either record, only the
// elements (or outputs) they write.
struct TypedPointer
{
  void* data = nullptr;
  EElementType type = EElementType::none;

  // Converts count elements of source into this array by the plain numeric
  // conversion of each value (no scaling, no saturation; see
  // core/ElementConvert.h), in increasing order, each source element read
  // before its own destination element is written. A pair with a code other
  // than 0-6, 8 or 9 on either side is not handled: the destination keeps its
  // contents. Use TryConvertFrom where a stale destination must not pass for
  // a converted one.
  void ConvertFrom(const TypedPointer& source, uint32_t count) const;
  // As ConvertFrom; answers false, without writing, for a pair it does not
  // handle, true otherwise (a count of 0 included).
  [[nodiscard]] bool TryConvertFrom(const TypedPointer& source, uint32_t count) const;

  // Converts count temperatures of source from scale `from` into scale `to`
  // (core/TempConvert.h). Unhandled element types, or different scales with
  // a code outside 0-3, leave the destination unchanged.
  void ConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const;
  // As ConvertTempType; answers false, without writing, for an element type
  // or a scale pair it does not handle.
  [[nodiscard]] bool TryConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const;

  // Corrects count elements of source into this array: gain, offset and
  // bad-pixel replacement through an index map (each may be null), an
  // optional clamp to [low, high], then the conversion into this element type
  // (core/kernels/correction/CorrectionKernel.h gives the rules). Every pair
  // of the codes 0-6, 8 and 9 is handled; any other code on either side
  // leaves the destination unchanged. Use TryApplyCorrection where a stale
  // destination must not pass for a corrected one.
  void ApplyCorrection(const TypedPointer& source, int32_t count, const float* gain, const int16_t* offset,
                       const uint32_t* indexMap, bool clamp, double low, double high) const;
  // As ApplyCorrection; answers false, without writing, for a pair it does
  // not handle, true otherwise (a count of 0 or below included).
  [[nodiscard]] bool TryApplyCorrection(const TypedPointer& source, int32_t count, const float* gain,
                                        const int16_t* offset, const uint32_t* indexMap, bool clamp, double low,
                                        double high) const;
  // As ApplyCorrection, each pixel i with the gain, offset and index map of
  // its range rangeIndex[i] from tables of eight entries (a range byte of 8
  // or more selects none); the clamp and the limits hold for every range.
  void ApplyRangeCorrection(const TypedPointer& source, const uint8_t* rangeIndex, int32_t count,
                            const float* const* gains, const int16_t* const* offsets, const uint32_t* const* indexMaps,
                            bool clamp, double low, double high) const;
  [[nodiscard]] bool TryApplyRangeCorrection(const TypedPointer& source, const uint8_t* rangeIndex, int32_t count,
                                             const float* const* gains, const int16_t* const* offsets,
                                             const uint32_t* const* indexMaps, bool clamp, double low,
                                             double high) const;

  // Minimum and maximum of count elements (codes 0-9), each converted to the
  // result type first and compared there (core/MinMax.h). A count of 0 or an
  // unhandled code leaves both outputs as they were.
  void GetMinMax(uint64_t count, uint8_t* min, uint8_t* max) const;
  void GetMinMax(uint64_t count, int16_t* min, int16_t* max) const;
  void GetMinMax(uint64_t count, uint16_t* min, uint16_t* max) const;
  void GetMinMax(uint64_t count, int32_t* min, int32_t* max) const;
  void GetMinMax(uint64_t count, uint32_t* min, uint32_t* max) const;
  void GetMinMax(uint64_t count, float* min, float* max) const;
  void GetMinMax(uint64_t count, double* min, double* max) const;
  void GetMinMax(uint64_t count, int64_t* min, int64_t* max) const;
};

// A typed buffer seen as one array. Note the field order: the type comes
// first here, the data first in TypedPointer.
struct TypedArrayView
{
  EElementType type = EElementType::none;
  void* data = nullptr;
  uint64_t count = 0;

  TypedPointer GetPointer() const { return TypedPointer{data, type}; }
};

// A typed buffer seen as one image plane: rows of width elements, packed.
struct TypedImageView
{
  EElementType type = EElementType::none;
  void* data = nullptr;
  uint64_t width = 0;
  uint64_t height = 0;
  uint64_t planes = 1;
  uint64_t stride = 0;   // bytes per row: width x element size
  uint64_t byteSize = 0; // stride x height
};

} // namespace qor
