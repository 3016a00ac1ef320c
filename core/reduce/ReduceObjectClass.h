#pragma once

#include "core/base/Guid.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace qor::reduce {

// The common part of every reduce-object class: its identity, Clone, the
// create and destroy functions the factory holds, and the four static helpers
// through which the class is registered and created.
//
// A class derives as `class CFoo : public TReduceObjectClass<CFoo>` and
// declares `static constexpr SGuid ClassTypeId` and
// `static constexpr const char* ClassName`. Clone copies the object by copy
// assignment; a class that is not copy-assignable (or copies differently)
// overrides Clone.
template <typename TDerived>
class TReduceObjectClass : public IReduceObject
{
public:
  SGuid GetTypeId() const override { return TDerived::ClassTypeId; }
  const char* GetName() const override { return TDerived::ClassName; }

  std::shared_ptr<IReduceObject> Clone() const override
  {
    if constexpr (std::is_copy_assignable_v<TDerived>) {
      std::shared_ptr<TDerived> copy = CreateInstance(CReduceObjectFactory::GetInstance());
      if (!copy)
        return {};
      const uint32_t ownVersion = copy->version;
      *copy = static_cast<const TDerived&>(*this);
      copy->version = ownVersion;
      return copy;
    } else {
      return {};
    }
  }

  // A new object of this class from the factory; empty when the factory
  // knows no class under this GUID or made one of another class.
  static std::shared_ptr<TDerived> CreateInstance(const CReduceObjectFactory& factory)
  {
    return std::dynamic_pointer_cast<TDerived>(factory.Create(TDerived::ClassTypeId));
  }
  static bool Register(CReduceObjectFactory& factory, const std::string& name)
  {
    return factory.Register(name, TDerived::ClassTypeId, &CreateObject, &DestroyObject);
  }
  // The same class under another name and GUID.
  static bool RegisterAs(CReduceObjectFactory& factory, const std::string& name, const SGuid& typeId)
  {
    return factory.Register(name, typeId, &CreateObject, &DestroyObject);
  }
  // What the built-in registration list calls.
  static bool RegisterDefault() { return Register(CReduceObjectFactory::GetInstance(), TDerived::ClassName); }

  static IReduceObject* CreateObject() { return new (std::nothrow) TDerived(); }
  static void DestroyObject(IReduceObject* object) { delete dynamic_cast<TDerived*>(object); }

protected:
  TReduceObjectClass() = default;
  TReduceObjectClass(const TReduceObjectClass&) = default;
  TReduceObjectClass& operator=(const TReduceObjectClass&) = default;
};

} // namespace qor::reduce
