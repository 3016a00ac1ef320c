/*
 * Holds the registered converter classes in one list and answers lookups by name, type id or
 * reachable unit by scanning it in registration order. The unit queries all rest on RunProbe, so
 * the same test decides what is offered and what is created. Forms without a source unit read it
 * from the set first and then run the form that takes one. Nothing here locks, so registration has
 * to be finished before other threads read the list.
 */
#include "core/convert/ConverterFactory.h"

#include "core/reduce/BuiltInRegistration.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <algorithm>

namespace qor::reduce {

namespace {

// An instance of the entry's class, owned with its destroy function; empty
// when the create function fails.
std::shared_ptr<IConverter> MakeConverter(const SConverterEntry& entry)
{
  IConverter* converter = entry.create();
  if (converter == nullptr)
    return {};
  // The shared pointer keeps its own copy of the destroy function, so the converter can be
  // released without the entry it was made from. If the pointer's own bookkeeping cannot be
  // allocated, the standard library calls destroy on the converter before it throws.
  return std::shared_ptr<IConverter>(converter, entry.destroy);
}

// The unit the set's source information (stream 0) records.
bool FindSourceUnit(CReduceObjectSet* set, EUnit& unit)
{
  // On either refusal the caller's unit is left as it was.
  if (set == nullptr)
    return false;
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSourceInfo(*set);
  if (!info)
    return false;
  unit = info->unit;
  return true;
}

// What the entry's probe lists; false when it refuses (an empty list
// included).
bool RunProbe(const SConverterEntry& entry, EUnit sourceUnit, CReduceObjectSet* set, std::vector<int>& units)
{
  // Callers reuse one vector from entry to entry; without this, units listed by an earlier class
  // would count for this one.
  units.clear();
  return entry.probe(units, sourceUnit, set) && !units.empty();
}

bool Lists(const std::vector<int>& units, int unit)
{
  return std::find(units.begin(), units.end(), unit) != units.end();
}

} // namespace

CConverterFactory::~CConverterFactory() = default;

CConverterFactory& CConverterFactory::GetInstance()
{
  static CConverterFactoryImpl instance;
  // Called on every access, after the instance exists. TConverterClass::RegisterDefault also comes
  // through here, so this call must tolerate being entered again while a class is registering.
  RegisterBuiltInReduceClasses();
  return instance;
}

// The pointer leads into m_entries, and a later Register may move the entries, so use it at once
// and do not store it.
const SConverterEntry* CConverterFactoryImpl::FindByName(const std::string& name) const
{
  for (const SConverterEntry& entry : m_entries)
    if (entry.name == name)
      return &entry;
  return nullptr;
}

std::shared_ptr<IConverter> CConverterFactoryImpl::Create(const std::string& name) const
{
  const SConverterEntry* entry = FindByName(name);
  if (entry == nullptr)
    return {};
  return MakeConverter(*entry);
}

std::shared_ptr<IConverter> CConverterFactoryImpl::CreateByTypeId(const SGuid& typeId) const
{
  // The all-zero GUID is the answer "no class", never a class's id.
  if (typeId == SGuid{})
    return {};
  // Goes by way of the name: when several classes share the id, the first registered one is
  // created. An unknown id gives an empty name, which Create refuses like any other unregistered
  // name.
  return Create(GetName(typeId));
}

void CConverterFactoryImpl::GetNames(std::vector<std::string>& names) const
{
  names.clear();
  for (const SConverterEntry& entry : m_entries)
    names.push_back(entry.name);
}

bool CConverterFactoryImpl::IsRegistered(const std::string& name) const
{
  return FindByName(name) != nullptr;
}

SGuid CConverterFactoryImpl::GetTypeId(const std::string& name) const
{
  const SConverterEntry* entry = FindByName(name);
  return entry != nullptr ? entry->typeId : SGuid{};
}

std::string CConverterFactoryImpl::GetName(const SGuid& typeId) const
{
  for (const SConverterEntry& entry : m_entries)
    if (entry.typeId == typeId)
      return entry.name;
  return {};
}

bool CConverterFactoryImpl::Probe(std::vector<SProbeResult>& results, CReduceObjectSet* set) const
{
  EUnit source = UnitNone;
  return FindSourceUnit(set, source) && Probe(results, source, set);
}

bool CConverterFactoryImpl::Probe(std::vector<SProbeResult>& results, EUnit sourceUnit, CReduceObjectSet* set) const
{
  bool found = false;
  std::vector<int> units;
  for (const SConverterEntry& entry : m_entries) {
    if (RunProbe(entry, sourceUnit, set, units)) {
      // The list is copied into the result because the next probe clears and refills it.
      results.push_back(SProbeResult{entry.typeId, units});
      found = true;
    }
  }
  return found;
}

bool CConverterFactoryImpl::GetAvailableUnits(std::vector<int>& units, CReduceObjectSet* set) const
{
  EUnit source = UnitNone;
  return FindSourceUnit(set, source) && GetAvailableUnits(units, source, set);
}

bool CConverterFactoryImpl::GetAvailableUnits(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set) const
{
  units.clear();
  std::vector<int> listed;
  for (const SConverterEntry& entry : m_entries) {
    if (!RunProbe(entry, sourceUnit, set, listed))
      continue;
    // Keeps first appearances only: a class listing 1, 3 followed by one listing 3, 2 gives 1, 3,
    // 2.
    for (int unit : listed)
      if (!Lists(units, unit))
        units.push_back(unit);
  }
  // The fallback is the unit recorded in the set, even when the caller passed a different source
  // unit. FindForUnit has no such fallback, so a unit can be reported as available here while
  // CreateForUnit returns empty for it.
  EUnit recorded = UnitNone;
  if (units.empty() && FindSourceUnit(set, recorded))
    units.push_back(recorded);
  return !units.empty();
}

bool CConverterFactoryImpl::IsUnitAvailable(EUnit unit, CReduceObjectSet* set) const
{
  std::vector<int> units;
  return GetAvailableUnits(units, set) && Lists(units, unit);
}

bool CConverterFactoryImpl::IsUnitAvailable(EUnit unit, EUnit sourceUnit, CReduceObjectSet* set) const
{
  std::vector<int> units;
  return GetAvailableUnits(units, sourceUnit, set) && Lists(units, unit);
}

// Probing stops at the first match, which makes registration order the priority between classes
// that reach the same unit. As with FindByName, the pointer holds only until the next Register.
const SConverterEntry* CConverterFactoryImpl::FindForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const
{
  std::vector<int> units;
  for (const SConverterEntry& entry : m_entries)
    if (RunProbe(entry, sourceUnit, set, units) && Lists(units, target))
      return &entry;
  return nullptr;
}

std::shared_ptr<IConverter> CConverterFactoryImpl::CreateForUnit(CReduceObjectSet* set, EUnit target) const
{
  EUnit source = UnitNone;
  if (!FindSourceUnit(set, source))
    return {};
  return CreateForUnit(source, set, target);
}

std::shared_ptr<IConverter> CConverterFactoryImpl::CreateForUnit(EUnit sourceUnit, CReduceObjectSet* set,
                                                                 EUnit target) const
{
  // Made from the chosen entry itself rather than through its type id, so
  // that two classes sharing an id cannot stand in for each other.
  const SConverterEntry* entry = FindForUnit(sourceUnit, set, target);
  return entry != nullptr ? MakeConverter(*entry) : std::shared_ptr<IConverter>();
}

SGuid CConverterFactoryImpl::FindTypeIdForUnit(CReduceObjectSet* set, EUnit target) const
{
  EUnit source = UnitNone;
  if (!FindSourceUnit(set, source))
    return {};
  return FindTypeIdForUnit(source, set, target);
}

SGuid CConverterFactoryImpl::FindTypeIdForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const
{
  const SConverterEntry* entry = FindForUnit(sourceUnit, set, target);
  return entry != nullptr ? entry->typeId : SGuid{};
}

bool CConverterFactoryImpl::Register(const std::string& name, const SGuid& typeId, ConverterProbeFunction probe,
                                     ConverterCreateFunction create, ConverterDestroyFunction destroy)
{
  // A class without its functions could never be probed, created or released.
  if (probe == nullptr || create == nullptr || destroy == nullptr)
    return false;
  // Only the name is checked. A type id already in use is accepted, and lookups by that id then
  // keep finding the earlier class.
  if (!m_allowDuplicates && FindByName(name) != nullptr)
    return false;
  m_entries.push_back(SConverterEntry{name, create, destroy, typeId, probe});
  return true;
}

} // namespace qor::reduce
