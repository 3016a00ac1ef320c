#pragma once

#include "core/convert/ConverterFactory.h"
#include "core/convert/IConverter.h"

#include <new>
#include <string>

namespace qor::reduce {

// The common part of every converter class: its identity and the create,
// destroy and register functions the factory holds.
//
// A class derives as `class CFoo : public TConverterClass<CFoo>` and
// declares `static constexpr SGuid ClassTypeId`, `static constexpr const
// char* ClassName` and its probe, `static bool Probe(std::vector<int>& units,
// EUnit sourceUnit, CReduceObjectSet* set)`.
template <typename TDerived>
class TConverterClass : public IConverter
{
public:
  std::string GetName() const override { return TDerived::ClassName; }
  SGuid GetTypeId() const override { return TDerived::ClassTypeId; }

  // A new, not yet initialised converter; null when allocation fails.
  static IConverter* Create() { return new (std::nothrow) TDerived(); }
  // Deletes the converter when it is of this class; leaves any other alone.
  static void Destroy(IConverter* converter) { delete dynamic_cast<TDerived*>(converter); }
  // Registers the class with the process-wide factory; the factory's answer.
  static bool RegisterDefault()
  {
    return CConverterFactory::GetInstance().Register(TDerived::ClassName, TDerived::ClassTypeId, &TDerived::Probe,
                                                     &Create, &Destroy);
  }

protected:
  TConverterClass() = default;
  TConverterClass(const TConverterClass&) = default;
  TConverterClass& operator=(const TConverterClass&) = default;
};

} // namespace qor::reduce
