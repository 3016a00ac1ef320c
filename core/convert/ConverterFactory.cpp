#include "core/convert/ConverterFactory.h"

#include "core/reduce/BuiltInRegistration.h"

namespace qor::reduce {

IConverter::~IConverter() = default;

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
  return std::shared_ptr<IConverter>(entry->create(), entry->destroy);
}

std::shared_ptr<IConverter> CConverterFactoryImpl::CreateByTypeId(const SGuid& typeId) const
{
  for (const SConverterEntry& entry : m_entries)
    if (entry.typeId == typeId)
      return std::shared_ptr<IConverter>(entry.create(), entry.destroy);
  return {};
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
