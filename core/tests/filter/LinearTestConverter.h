/*
 * Gives tests conversion results that can be worked out by hand. The pixel and frame methods
 * refuse non-numeric sources, then pass each element to Convert, differing only in the index and
 * range they supply; single values take a separate path without the range term. All of them divide
 * by or multiply with the current emissivity, which object-parameter pushes replace and pops
 * restore. LinearFactory registers the class on first use.
 */
#pragma once

// A converter for the filter chain's tests and fuzz target, registered in a
// factory of their own.

#include "core/convert/ConverterClass.h"
#include "core/convert/ConverterFactory.h"
#include "core/reduce/ObjectParametersReduceObject.h"

#include <vector>

namespace qor::test {

using reduce::CReduceObjectSet;

// A converter of any numeric source into Radiance (Factory): (2 x value +
// 10) / emissivity + 1000 x range, flag 0x08 from 60000 on; its inverse,
// and the range 3 for every value. Object-parameter pushes nest. It offers
// Object Signal too, but cannot be set up for it.
class CLinearConverter : public reduce::TConverterClass<CLinearConverter>
{
public:
  static constexpr SGuid ClassTypeId = SGuid{0x2330, 1, 2, {3, 4, 5, 6, 7, 8, 9, 11}};
  static constexpr const char* ClassName = "LinearTestConverter";

  static bool Probe(std::vector<int>& units, EUnit, CReduceObjectSet*)
  {
    units = {UnitRadianceFactory, UnitObjectSignal};
    return true;
  }
  // The unit check comes first, so a refused target never reaches the base class set-up.
  bool Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
            ETempType targetScale) override
  {
    // Object Signal is offered but cannot be set up.
    return targetUnit != UnitObjectSignal && IConverter::Init(sourceUnit, sourceScale, set, targetUnit, targetScale);
  }
  bool SupportsObjectParameters() const override { return true; }
  bool IsInvertible() const override { return true; }
  // Saves the old emissivity before replacing it: from 1, pushing 0.5 leaves 1 on the stack, and
  // the matching pop brings it back.
  bool PushObjectParameters(const reduce::CObjectParametersReduceObject& parameters) override
  {
    m_stack.push_back(m_emissivity);
    m_emissivity = parameters.emissivity;
    return true;
  }
  bool PopObjectParameters() override
  {
    // A pop without a push fails and leaves the emissivity as it is.
    if (m_stack.empty())
      return false;
    m_emissivity = m_stack.back();
    m_stack.pop_back();
    return true;
  }
  // Output is packed: with indices {5, 2}, dst[0] comes from src[5] and dst[1] from src[2], and
  // flags follow dst.
  bool ConvertPixels(TypedPointer src, const uint32_t* indices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override
  {
    if (!Numeric(src))
      return false;
    for (uint32_t k = 0; k < count; ++k)
      Convert(src, indices[k], GetActiveRange(), dst, k, flags);
    return true;
  }
  bool ConvertPixelsRanged(TypedPointer src, const uint8_t* ranges, const uint32_t* indices, uint32_t count,
                           TypedPointer dst, uint8_t* flags) override
  {
    if (!Numeric(src))
      return false;
    // Ranges are laid out like the source, so they are looked up by source index and not by k.
    for (uint32_t k = 0; k < count; ++k)
      Convert(src, indices[k], ranges[indices[k]], dst, k, flags);
    return true;
  }
  bool ConvertFrameRanged(TypedPointer src, const uint8_t* ranges, TypedPointer dst, uint8_t* flags,
                          uint32_t count) override
  {
    if (!Numeric(src))
      return false;
    for (uint32_t i = 0; i < count; ++i)
      Convert(src, i, ranges[i], dst, i, flags);
    return true;
  }
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override
  {
    if (!Numeric(src))
      return false;
    for (uint32_t i = 0; i < count; ++i)
      Convert(src, i, GetActiveRange(), dst, i, flags);
    return true;
  }
  // Leaves out the range term and the high-count flag, so raw 100 at emissivity 1 gives 210
  // whatever the range. Both output pointers are written unconditionally.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t) override
  {
    *value = (2.0f * raw + 10.0f) / m_emissivity;
    *flag = 0;
    return true;
  }
  // Undoes ConvertValue at the same emissivity: 210 at 1 gives 100 again.
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t) override
  {
    *raw = (value * m_emissivity - 10.0f) / 2.0f;
    *flag = 0;
    return true;
  }
  uint8_t FindRangeForValue(float value) override
  {
    // Keeps the query so a test can check which value was asked for.
    lastRangeQuery = value;
    return 3;
  }

  // Shared by all instances, so it can be read without access to the converter the factory
  // created.
  static inline float lastRangeQuery = 0.0f;

private:
  // Relies on the order of the element codes: types above Flt64 are refused before anything is
  // written.
  static bool Numeric(TypedPointer src) { return ElementCode(src.type) <= ElementCode(EElementType::Flt64); }
  // Count 60000 at emissivity 0.5 and range 2 gives 120010 / 0.5 + 2000 = 242020, with flag 0x08.
  void Convert(TypedPointer src, uint32_t i, uint8_t range, TypedPointer dst, uint32_t k, uint8_t* flags) const
  {
    float count = 0.0f;
    // The visitor passes a type tag, from which T is taken to read the element in its own type
    // before widening or narrowing to float.
    VisitNumericElementType(src.type, [&](auto type) {
      using T = typename decltype(type)::type;
      count = float(static_cast<const T*>(src.data)[i]);
    });
    static_cast<float*>(dst.data)[k] = (2.0f * count + 10.0f) / m_emissivity + 1000.0f * float(range);
    if (flags != nullptr)
      flags[k] = count >= 60000.0f ? 0x08 : 0;
  }

  float m_emissivity = 1.0f;
  std::vector<float> m_stack;
};

inline reduce::CConverterFactoryImpl& LinearFactory()
{
  // Function-local statics are initialised once, in this order, so the factory exists before the
  // registration uses it and later calls do not register again.
  static reduce::CConverterFactoryImpl factory;
  static const bool registered =
      factory.Register(CLinearConverter::ClassName, CLinearConverter::ClassTypeId, &CLinearConverter::Probe,
                       &CLinearConverter::Create, &CLinearConverter::Destroy);
  (void)registered;
  return factory;
}

} // namespace qor::test
