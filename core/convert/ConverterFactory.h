#pragma once

#include "core/base/Guid.h"
#include "core/convert/IConverter.h"
#include "core/convert/Unit.h"

#include <memory>
#include <string>
#include <vector>

namespace qor::reduce {

class CReduceObjectSet;

// Reports, into an empty list, the target units a converter class reaches
// from the source unit of a recording; false (or nothing listed) refuses.
using ConverterProbeFunction = bool (*)(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);
// Allocates one converter; null when allocation fails.
using ConverterCreateFunction = IConverter* (*)();
// Deletes a converter of the registering class; leaves any other alone.
using ConverterDestroyFunction = void (*)(IConverter*);

// One registered converter class.
struct SConverterEntry
{
  std::string name;
  ConverterCreateFunction create = nullptr;
  ConverterDestroyFunction destroy = nullptr;
  SGuid typeId{};
  ConverterProbeFunction probe = nullptr;
};

// The process-wide registry of radiometric converter classes: name
// (case-sensitive, unique), type GUID, probe, create and destroy functions in
// registration order. Written only by the one-time built-in registration (see
// RegisterBuiltInReduceClasses), read from any thread afterwards.
//
// Choice by unit: the probes are asked in registration order with the
// recording's source unit; a class counts when its probe answers true and
// lists at least one unit. The units offered are the union of what the
// counted classes list; the converter for a unit is the first counted class
// that lists it.
class CConverterFactory
{
public:
  virtual ~CConverterFactory();

  // The process-wide factory; every built-in class is registered before it is
  // handed out (a thread that arrives while another registers waits).
  static CConverterFactory& GetInstance();

  // A new converter of the class registered under the name (exact), owned
  // with the class's destroy function; empty for an unknown name.
  virtual std::shared_ptr<IConverter> Create(const std::string& name) const = 0;
  virtual std::shared_ptr<IConverter> CreateByTypeId(const SGuid& typeId) const = 0;
  // A new, not yet initialised converter to the target unit for the
  // recording of the set (its source unit from the source information on
  // stream 0): an instance of the first counted class that lists the target.
  // Empty without source information or when no counted class lists it.
  virtual std::shared_ptr<IConverter> Create(CReduceObjectSet* set, EUnit target) const = 0;
  // Every unit the counted classes list, in registration order without
  // repeats; the source unit alone when none lists any. False, units
  // untouched, when the set holds no source information.
  virtual bool GetAvailableUnits(std::vector<int>& units, CReduceObjectSet* set) const = 0;
  // Clears the list, then appends every name in registration order.
  virtual void GetNames(std::vector<std::string>& names) const = 0;
  virtual bool IsRegistered(const std::string& name) const = 0;
  // The type GUID registered under the name; all zero when none.
  virtual SGuid GetTypeId(const std::string& name) const = 0;
  // The name of the first class with the GUID; empty when none.
  virtual std::string GetName(const SGuid& typeId) const = 0;
  // Appends a class; false, nothing changed, for a name already registered.
  virtual bool Register(const std::string& name, const SGuid& typeId, ConverterProbeFunction probe,
                        ConverterCreateFunction create, ConverterDestroyFunction destroy) = 0;

protected:
  CConverterFactory() = default;
  CConverterFactory(const CConverterFactory&) = delete;
  CConverterFactory& operator=(const CConverterFactory&) = delete;
};

// The only implementation; constructible on its own for tests.
class CConverterFactoryImpl : public CConverterFactory
{
public:
  CConverterFactoryImpl() = default;

  std::shared_ptr<IConverter> Create(const std::string& name) const override;
  std::shared_ptr<IConverter> CreateByTypeId(const SGuid& typeId) const override;
  std::shared_ptr<IConverter> Create(CReduceObjectSet* set, EUnit target) const override;
  bool GetAvailableUnits(std::vector<int>& units, CReduceObjectSet* set) const override;
  void GetNames(std::vector<std::string>& names) const override;
  bool IsRegistered(const std::string& name) const override;
  SGuid GetTypeId(const std::string& name) const override;
  std::string GetName(const SGuid& typeId) const override;
  bool Register(const std::string& name, const SGuid& typeId, ConverterProbeFunction probe,
                ConverterCreateFunction create, ConverterDestroyFunction destroy) override;

protected:
  const std::vector<SConverterEntry>& GetEntries() const { return m_entries; }

private:
  const SConverterEntry* FindByName(const std::string& name) const;

  std::vector<SConverterEntry> m_entries;
  bool m_allowDuplicates = false;
};

} // namespace qor::reduce
