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
  return std::shared_ptr<IConverter>(converter, entry.destroy);
}

bool FindSourceUnit(CReduceObjectSet* set, EUnit& unit)
{
  if (set == nullptr)
    return false;
  const std::shared_ptr<CSourceInfoReduceObject> info = GetSourceInfo(*set, false);
  if (!info)
    return false;
  unit = info->unit;
  return true;
}

} // namespace

CConverterFactory::~CConverterFactory() = default;

CConverterFactory& CConverterFactory::GetInstance()
{
  static CConverterFactoryImpl instance;
  RegisterBuiltInReduceClasses();
  return instance;
}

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
  for (const SConverterEntry& entry : m_entries)
    if (entry.typeId == typeId)
      return MakeConverter(entry);
  return {};
}

std::shared_ptr<IConverter> CConverterFactoryImpl::Create(CReduceObjectSet* set, EUnit target) const
{
  EUnit source = UnitNone;
  if (!FindSourceUnit(set, source))
    return {};
  for (const SConverterEntry& entry : m_entries) {
    std::vector<int> units;
    if (entry.probe(units, source, set) && std::find(units.begin(), units.end(), int(target)) != units.end())
      return MakeConverter(entry);
  }
  return {};
}

bool CConverterFactoryImpl::GetAvailableUnits(std::vector<int>& units, CReduceObjectSet* set) const
{
  EUnit source = UnitNone;
  if (!FindSourceUnit(set, source))
    return false;
  units.clear();
  for (const SConverterEntry& entry : m_entries) {
    std::vector<int> offered;
    if (!entry.probe(offered, source, set))
      continue;
    for (int unit : offered)
      if (std::find(units.begin(), units.end(), unit) == units.end())
        units.push_back(unit);
  }
  if (units.empty())
    units.push_back(int(source));
  return true;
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

bool CConverterFactoryImpl::Register(const std::string& name, const SGuid& typeId, ConverterProbeFunction probe,
                                     ConverterCreateFunction create, ConverterDestroyFunction destroy)
{
  // A class without its functions could never be probed, created or released.
  if (probe == nullptr || create == nullptr || destroy == nullptr)
    return false;
  if (!m_allowDuplicates && FindByName(name) != nullptr)
    return false;
  m_entries.push_back(SConverterEntry{name, create, destroy, typeId, probe});
  return true;
}

} // namespace qor::reduce
