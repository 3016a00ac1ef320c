#pragma once

// A registry of classes by name: each entry creates and destroys objects of
// one class derived from a common base and carries extra data of the
// registry's own (callbacks, for instance).

#include <cstddef>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

// Objects are made by a function returning a plain pointer to a new object
// and are owned by a shared pointer that deletes them through the base's
// virtual destructor.
template <class TBase>
struct TNamedClassFactoryRawPtrCreatePolicy
{
  using CreateFunction = TBase* (*)();
  using DestroyFunction = void (*)(TBase*);

  // Empty when there is no function or it made nothing.
  static std::shared_ptr<TBase> Create(CreateFunction create)
  {
    if (create == nullptr)
      return {};
    return std::shared_ptr<TBase>(create());
  }
};

// The entries are kept in registration order; names are unique and compared
// byte for byte. Entries are only ever added. Registration and lookups may
// come from any thread; iteration works on a snapshot, so callbacks run
// without the registry's lock and may use the registry themselves.
template <class TBase, class TCreatePolicy, class TExtra>
class TNamedClassFactory
{
public:
  using CreateFunction = typename TCreatePolicy::CreateFunction;
  using DestroyFunction = typename TCreatePolicy::DestroyFunction;

  struct SEntry
  {
    std::string name;
    CreateFunction create = nullptr;
    // Kept for the class's own use; the registry never calls it.
    DestroyFunction destroy = nullptr;
    TExtra extra{};
  };

  TNamedClassFactory() = default;
  TNamedClassFactory(const TNamedClassFactory&) = delete;
  TNamedClassFactory& operator=(const TNamedClassFactory&) = delete;

  // Appends an entry; false, nothing changed, when the name is taken.
  bool RegisterClass(const std::string& name, CreateFunction create, DestroyFunction destroy, const TExtra& extra)
  {
    std::unique_lock lock(m_lock);
    for (const SEntry& entry : m_entries) {
      if (entry.name == name)
        return false;
    }
    m_entries.push_back(SEntry{name, create, destroy, extra});
    return true;
  }

  bool IsRegistered(std::string_view name) const
  {
    std::shared_lock lock(m_lock);
    for (const SEntry& entry : m_entries) {
      if (entry.name == name)
        return true;
    }
    return false;
  }

  // A new object of the class registered under the name; empty when there is
  // none or it could not be made.
  std::shared_ptr<TBase> CreateObject(std::string_view name) const
  {
    CreateFunction create = nullptr;
    {
      std::shared_lock lock(m_lock);
      for (const SEntry& entry : m_entries) {
        if (entry.name == name) {
          create = entry.create;
          break;
        }
      }
    }
    return TCreatePolicy::Create(create);
  }

  static std::shared_ptr<TBase> CreateObject(const SEntry& entry) { return TCreatePolicy::Create(entry.create); }

  // A copy of the entries in registration order.
  std::vector<SEntry> GetEntries() const
  {
    std::shared_lock lock(m_lock);
    return m_entries;
  }

  std::size_t GetEntryCount() const
  {
    std::shared_lock lock(m_lock);
    return m_entries.size();
  }

private:
  mutable std::shared_mutex m_lock;
  std::vector<SEntry> m_entries;
};

} // namespace qor
