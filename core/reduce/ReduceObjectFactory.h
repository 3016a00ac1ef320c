#pragma once

#include "core/base/Guid.h"
#include "core/reduce/IReduceObject.h"

#include <cstddef>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qor::reduce {

// Allocates one object in its class defaults; null when allocation fails.
using ReduceObjectCreateFunction = IReduceObject* (*)();
// Deletes an object of the registering class; leaves any other object alone.
using ReduceObjectDestroyFunction = void (*)(IReduceObject*);

// One registered reduce-object class.
struct SReduceObjectEntry
{
  std::string name;
  ReduceObjectCreateFunction create = nullptr;
  ReduceObjectDestroyFunction destroy = nullptr;
  SGuid typeId{};
};

// The one place where reduce objects are made.
//
// Keeps one entry per class in registration order. Names are unique and
// compared byte for byte; a GUID may be registered under several names, and
// every lookup by GUID takes the first entry that has it. The process-wide
// instance is filled by the built-in registration list on its first use
// (RegisterBuiltInReduceClasses); a separately constructed factory starts
// empty, which is what tests use.
class CReduceObjectFactory
{
public:
  CReduceObjectFactory() = default;
  CReduceObjectFactory(const CReduceObjectFactory&) = delete;
  CReduceObjectFactory& operator=(const CReduceObjectFactory&) = delete;

  // The process-wide instance, with every built-in class registered.
  static CReduceObjectFactory& GetInstance();

  // Appends an entry. A name already registered is refused with a line in
  // the process log; null functions are refused silently.
  bool Register(const std::string& name, const SGuid& typeId, ReduceObjectCreateFunction create,
                ReduceObjectDestroyFunction destroy);

  // A new object of the first class registered under the GUID; empty when
  // there is none. The pointer's deleter is the class's destroy function.
  std::shared_ptr<IReduceObject> Create(const SGuid& typeId) const;
  // The same by registered name (case-sensitive). When the class's create
  // function fails, the result owns a null object.
  std::shared_ptr<IReduceObject> CreateByName(std::string_view name) const;

  // Name of the first entry with the GUID; empty when none.
  std::string GetTypeName(const SGuid& typeId) const;
  // GUID registered under the name; all zero when none.
  SGuid GetTypeIdOf(std::string_view name) const;
  bool IsRegistered(std::string_view name) const;
  // Clears the list, then appends every name in registration order.
  void GetNames(std::vector<std::string>& names) const;

  std::size_t GetCount() const;
  // A copy of the entry; the empty entry when the index is not below the count.
  SReduceObjectEntry GetEntry(std::size_t index) const;

private:
  const SReduceObjectEntry* FindByName(std::string_view name) const;
  const SReduceObjectEntry* FindById(const SGuid& typeId) const;
  static std::shared_ptr<IReduceObject> Make(const SReduceObjectEntry& entry);

  // Registration normally happens only during the one-time list, but a class
  // may be registered later (RegisterAs); readers on other threads must then
  // never see the array while it grows.
  mutable std::shared_mutex m_lock;
  std::vector<SReduceObjectEntry> m_entries;
};

} // namespace qor::reduce
