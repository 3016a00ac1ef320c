#pragma once

#include "core/base/Guid.h"
#include "core/decode/IFilter.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace qor::reduce {

// The process-wide registry of decoding filter classes. Each class registers
// once, under a name (case-sensitive, unique), with the list of pixel-format
// and header-layout GUIDs it decodes; the earliest registered class wins every
// lookup by GUID. Written only by the one-time built-in registration (see
// RegisterBuiltInReduceClasses), read from any thread afterwards.
class CFilterFactory
{
public:
  virtual ~CFilterFactory();

  // The process-wide factory; every built-in class is registered before it is
  // handed out (a thread that arrives while another registers waits).
  static CFilterFactory& GetInstance();

  // A new filter of the class registered under the name, owned with the
  // class's destroy function; empty for an unknown name.
  virtual std::shared_ptr<IFilter> Create(const std::string& name) const = 0;
  // Create (GetNameForFormat (format)).
  virtual std::shared_ptr<IFilter> CreateForFormat(const SGuid& format) const = 0;
  // Clears the list, then appends every name in registration order.
  virtual void GetNames(std::vector<std::string>& names) const = 0;
  virtual bool IsRegistered(const std::string& name) const = 0;
  virtual bool IsFormatSupported(const SGuid& format) const = 0;
  // The first class, in registration order, whose list holds the GUID; empty when none.
  virtual std::string GetNameForFormat(const SGuid& format) const = 0;
  // Appends a class; false, nothing stored, for a name already registered.
  virtual bool Register(const std::string& name, std::vector<SGuid> formats, FilterCreateFunction create,
                        FilterDestroyFunction destroy) = 0;
  // The option that lets filters add fields from the camera's own clock and counters.
  virtual int32_t GetExtraFields() const = 0;
  virtual void SetExtraFields(int32_t value) = 0;

protected:
  CFilterFactory() = default;
  CFilterFactory(const CFilterFactory&) = delete;
  CFilterFactory& operator=(const CFilterFactory&) = delete;
};

// The only implementation; constructible on its own for tests.
class CFilterFactoryImpl : public CFilterFactory
{
public:
  CFilterFactoryImpl() = default;

  std::shared_ptr<IFilter> Create(const std::string& name) const override;
  std::shared_ptr<IFilter> CreateForFormat(const SGuid& format) const override;
  void GetNames(std::vector<std::string>& names) const override;
  bool IsRegistered(const std::string& name) const override;
  bool IsFormatSupported(const SGuid& format) const override;
  std::string GetNameForFormat(const SGuid& format) const override;
  bool Register(const std::string& name, std::vector<SGuid> formats, FilterCreateFunction create,
                FilterDestroyFunction destroy) override;
  int32_t GetExtraFields() const override { return m_extraFields; }
  void SetExtraFields(int32_t value) override { m_extraFields = value; }

private:
  struct SEntry
  {
    std::string name;
    FilterCreateFunction create = nullptr;
    FilterDestroyFunction destroy = nullptr;
    std::vector<SGuid> formats;
  };

  const SEntry* FindByName(const std::string& name) const;

  std::vector<SEntry> m_entries;
  bool m_allowDuplicates = false;
  int32_t m_extraFields = 0;
};

// The create and destroy functions of a filter class: a new instance (null
// when allocation fails), and a deletion that leaves a filter of another
// class alone.
template <class T>
IFilter* CreateFilterOf()
{
  return new (std::nothrow) T();
}

template <class T>
void DestroyFilterOf(IFilter* filter)
{
  delete dynamic_cast<T*>(filter);
}

} // namespace qor::reduce
