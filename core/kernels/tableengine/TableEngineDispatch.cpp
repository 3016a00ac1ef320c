/*
 * Selects, once per call, the kernel compiled for the buffers' element types. Each public function
 * wraps one kernel in a generic lambda and hands it to WithElementTypes, which turns the two
 * run-time type codes into typed pointers; the lambda's parameter types then pick the
 * instantiation. The other arguments reach the kernel unchanged through reference captures. No
 * state is kept between calls, and no result tells the caller whether anything was converted.
 */
#include "core/kernels/tableengine/TableEngineDispatch.h"

#include "core/kernels/tableengine/TableEngineKernels.h"

namespace qor::reduce {

namespace {

// call(TOut*, const TIn*) with the element types of the two codes: two
// multi-way branches, then one call of the member compiled for the pair.
// Nothing runs when either code is outside 0-9; the input's code is not
// read when the output's is.
template <class Call>
void WithElementTypes(TypedPointer out, TypedPointer in, Call&& call)
{
  // The visitor passes a tag whose nested type names the element, so the body is compiled once per
  // output type and, through the nested visit, once per pair.
  VisitNumericElementType(out.type, [&](auto outType) {
    using TOut = typename decltype(outType)::type;
    VisitNumericElementType(in.type, [&](auto inType) {
      using TIn = typename decltype(inType)::type;
      // The casts verify nothing: each type code must describe the elements its buffer really
      // holds.
      call(static_cast<TOut*>(out.data), static_cast<const TIn*>(in.data));
    });
  });
}

} // namespace

// An unknown type code leaves flags unwritten too, so bytes from an earlier frame remain there.
void ConvertFrameToSignal(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                          uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) { ConvertToScaledSignal(engine, o, i, flags, count); });
}

// With rangeIndex {0, 2}, element 0 uses engines[0] and element 1 uses engines[2], so the array
// needs at least three engines.
void ConvertFrameToSignalMultiRange(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                    const uint8_t* rangeIndex, uint8_t* flags, uint32_t count)
{
  WithElementTypes(
      out, in, [&](auto* o, const auto* i) { ConvertToScaledSignalRangeMap(engines, o, i, rangeIndex, flags, count); });
}

// Data and flags follow list order, not frame order: with pixelIndex[0] = 500 and rangeMap[500] =
// 1, in[0] is converted by engines[1] into out[0].
void ConvertFrameToSignalIndexed(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                 const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags, uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) {
    ConvertToScaledSignalIndexedRangeMap(engines, o, i, pixelIndex, rangeMap, flags, count);
  });
}

// Parameters changed after the tables were filled have no effect here until they are filled again.
// A count of 20000 reads entry 16383.
void ConvertFrameToSignalByTable(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                                 uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) { LookupScaledSignal(engine, o, i, flags, count); });
}

// For a scaled signal of 2 and coefficients (1, 3, 0.5) the result is (2 * 3 + 1) + (2 * 0.5) * 2
// = 9.
void ConvertFrameToCorrectedSignal(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                                   uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) { ConvertToCorrectedSignal(engine, o, i, flags, count); });
}

void ConvertFrameToCorrectedSignalMultiRange(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                             const uint8_t* rangeIndex, uint8_t* flags, uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) {
    ConvertToCorrectedSignalRangeMap(engines, o, i, rangeIndex, flags, count);
  });
}

// count is the length of the list, not of the frame; a position listed twice is converted once per
// entry.
void ConvertFrameToCorrectedSignalIndexed(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                          const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                          uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) {
    ConvertToCorrectedSignalIndexedRangeMap(engines, o, i, pixelIndex, rangeMap, flags, count);
  });
}

void ConvertFrameToCorrectedSignalByTable(const COstrelEngine& engine, TypedPointer out, TypedPointer in,
                                          uint8_t* flags, uint32_t count)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) { LookupCorrectedSignal(engine, o, i, flags, count); });
}

// A scaled signal at or below zero gives 0 kelvin, hence -273.15 in Celsius, which an int16_t
// output stores as -273.
void ConvertFrameToTemperature(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                               uint32_t count, ETempType tempType)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) { CountsToTemperature(engine, o, i, flags, count, tempType); });
}

void ConvertFrameToTemperatureMultiRange(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                         const uint8_t* rangeIndex, uint8_t* flags, uint32_t count, ETempType tempType)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) {
    CountsToTemperatureByRange(engines, o, i, rangeIndex, flags, count, tempType);
  });
}

void ConvertFrameToTemperatureIndexed(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                      const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                      uint32_t count, ETempType tempType)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) {
    CountsToTemperatureByMap(engines, o, i, pixelIndex, rangeMap, flags, count, tempType);
  });
}

// Other scales are derived from the Celsius entry, 100 giving 212 Fahrenheit, so last digits can
// differ from ConvertFrameToTemperature.
void ConvertFrameToTemperatureByTable(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                                      uint32_t count, ETempType tempType)
{
  WithElementTypes(out, in, [&](auto* o, const auto* i) { LookupTemperature(engine, o, i, flags, count, tempType); });
}

} // namespace qor::reduce
