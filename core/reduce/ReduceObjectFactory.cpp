/*
 * Maps names and GUIDs to pairs of create and destroy functions and makes objects from them.
 * Lookups share the lock and registration takes it exclusively. Whatever leaves a locked section
 * is a copy, because a pointer into the entry array is good only while the lock is held.
 */
#include "core/reduce/ReduceObjectFactory.h"

#include "core/base/Log.h"
#include "core/base/ValueText.h"
#include "core/reduce/BuiltInRegistration.h"

#include <fmt/format.h>

#include <mutex>

namespace qor::reduce {

namespace {
const SReduceObjectEntry& EmptyEntry()
{
  static const SReduceObjectEntry empty;
  return empty;
}
} // namespace

CReduceObjectFactory& CReduceObjectFactory::GetInstance()
{
  // The list runs after the static is complete, because its entries come back here through
  // RegisterDefault; calling it from the static's own initialisation would re-enter that
  // initialisation.
  static CReduceObjectFactory instance;
  RegisterBuiltInReduceClasses();
  return instance;
}

bool CReduceObjectFactory::Register(const std::string& name, const SGuid& typeId, ReduceObjectCreateFunction create,
                                    ReduceObjectDestroyFunction destroy)
{
  if (create == nullptr || destroy == nullptr)
    return false;
  {
    // One exclusive lock spans the check and the append, so two threads cannot both add the same
    // name. It is released before the refusal is logged.
    std::unique_lock lock(m_lock);
    if (FindByName(name) == nullptr) {
      m_entries.push_back(SReduceObjectEntry{name, create, destroy, typeId});
      return true;
    }
  }
  LogText(fmt::format("CReduceObjectFactory::Register: Failed to register {} as id {}\n", name, GuidToString(typeId))
              .c_str());
  return false;
}

// The caller must hold m_lock and keep it while using the result, since a later push_back may move
// the entries. Locking here would take the non-recursive mutex twice.
const SReduceObjectEntry* CReduceObjectFactory::FindByName(std::string_view name) const
{
  for (const SReduceObjectEntry& entry : m_entries)
    if (entry.name == name)
      return &entry;
  return nullptr;
}

const SReduceObjectEntry* CReduceObjectFactory::FindById(const SGuid& typeId) const
{
  for (const SReduceObjectEntry& entry : m_entries)
    if (entry.typeId == typeId)
      return &entry;
  return nullptr;
}

std::shared_ptr<IReduceObject> CReduceObjectFactory::Make(const SReduceObjectEntry& entry)
{
  // The control block owns whatever create returned, a null object included,
  // so that the class's own destroy function always runs.
  return std::shared_ptr<IReduceObject>(entry.create(), entry.destroy);
}

std::shared_ptr<IReduceObject> CReduceObjectFactory::Create(const SGuid& typeId) const
{
  // The entry is copied so that the class's create function runs without the lock and may itself
  // use the factory.
  SReduceObjectEntry entry;
  {
    std::shared_lock lock(m_lock);
    const SReduceObjectEntry* found = FindById(typeId);
    if (found == nullptr)
      return {};
    // Names are unique, so the first entry with the GUID is also the entry
    // of its name.
    entry = *found;
  }
  return Make(entry);
}

std::shared_ptr<IReduceObject> CReduceObjectFactory::CreateByName(std::string_view name) const
{
  SReduceObjectEntry entry;
  {
    std::shared_lock lock(m_lock);
    const SReduceObjectEntry* found = FindByName(name);
    if (found == nullptr)
      return {};
    entry = *found;
  }
  return Make(entry);
}

std::string CReduceObjectFactory::GetTypeName(const SGuid& typeId) const
{
  std::shared_lock lock(m_lock);
  const SReduceObjectEntry* found = FindById(typeId);
  return found != nullptr ? found->name : std::string();
}

SGuid CReduceObjectFactory::GetTypeIdOf(std::string_view name) const
{
  std::shared_lock lock(m_lock);
  const SReduceObjectEntry* found = FindByName(name);
  return found != nullptr ? found->typeId : SGuid{};
}

bool CReduceObjectFactory::IsRegistered(std::string_view name) const
{
  std::shared_lock lock(m_lock);
  return FindByName(name) != nullptr;
}

void CReduceObjectFactory::GetNames(std::vector<std::string>& names) const
{
  names.clear();
  std::shared_lock lock(m_lock);
  names.reserve(m_entries.size());
  for (const SReduceObjectEntry& entry : m_entries)
    names.push_back(entry.name);
}

std::size_t CReduceObjectFactory::GetCount() const
{
  std::shared_lock lock(m_lock);
  return m_entries.size();
}

// Entries are only ever appended, so an index below an earlier GetCount stays good and keeps
// naming the same class.
SReduceObjectEntry CReduceObjectFactory::GetEntry(std::size_t index) const
{
  std::shared_lock lock(m_lock);
  return index < m_entries.size() ? m_entries[index] : EmptyEntry();
}

} // namespace qor::reduce
