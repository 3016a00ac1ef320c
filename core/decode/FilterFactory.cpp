/*
 * Keeps the list of filter classes and builds filters from it by name or by format GUID. Register
 * appends to m_entries and the lookups scan it from the front, so registration order decides which
 * class answers for a GUID that two classes list. CreateForFormat turns the GUID into a name and
 * hands that to Create. Nothing here takes a lock on the list, so registration must be over before
 * other threads read it.
 */
#include "core/decode/FilterFactory.h"

#include "core/reduce/BuiltInRegistration.h"

#include <algorithm>

namespace qor::reduce {

CFilterFactory::~CFilterFactory() = default;

CFilterFactory& CFilterFactory::GetInstance()
{
  // The instance is complete before registration starts, because functions such as
  // RegisterGenericFilter call GetInstance themselves to reach it.
  static CFilterFactoryImpl instance;
  RegisterBuiltInReduceClasses();
  return instance;
}

// The pointer refers into m_entries and goes stale when Register next grows the vector.
const CFilterFactoryImpl::SEntry* CFilterFactoryImpl::FindByName(const std::string& name) const
{
  for (const SEntry& entry : m_entries)
    if (entry.name == name)
      return &entry;
  return nullptr;
}

std::shared_ptr<IFilter> CFilterFactoryImpl::Create(const std::string& name) const
{
  const SEntry* entry = FindByName(name);
  if (entry == nullptr)
    return {};
  IFilter* filter = entry->create();
  if (filter == nullptr)
    return {};
  // The destroy function becomes the pointer's deleter, so holders release the filter without
  // knowing its class.
  return std::shared_ptr<IFilter>(filter, entry->destroy);
}

std::shared_ptr<IFilter> CFilterFactoryImpl::CreateForFormat(const SGuid& format) const
{
  return Create(GetNameForFormat(format));
}

void CFilterFactoryImpl::GetNames(std::vector<std::string>& names) const
{
  names.clear();
  for (const SEntry& entry : m_entries)
    names.push_back(entry.name);
}

bool CFilterFactoryImpl::IsRegistered(const std::string& name) const
{
  return FindByName(name) != nullptr;
}

bool CFilterFactoryImpl::IsFormatSupported(const SGuid& format) const
{
  return std::any_of(m_entries.begin(), m_entries.end(), [&format](const SEntry& entry) {
    return std::find(entry.formats.begin(), entry.formats.end(), format) != entry.formats.end();
  });
}

std::string CFilterFactoryImpl::GetNameForFormat(const SGuid& format) const
{
  for (const SEntry& entry : m_entries)
    if (std::find(entry.formats.begin(), entry.formats.end(), format) != entry.formats.end())
      return entry.name;
  return {};
}

bool CFilterFactoryImpl::Register(const std::string& name, std::vector<SGuid> formats, FilterCreateFunction create,
                                  FilterDestroyFunction destroy)
{
  // A class without its two functions could never be created or released.
  if (create == nullptr || destroy == nullptr)
    return false;
  if (!m_allowDuplicates && FindByName(name) != nullptr)
    return false;
  m_entries.push_back(SEntry{name, create, destroy, std::move(formats)});
  return true;
}

} // namespace qor::reduce
