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

// What one class's probe reported for a recording.
struct SProbeResult
{
  SGuid typeId{};
  std::vector<int> units;

  friend bool operator==(const SProbeResult&, const SProbeResult&) = default;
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
// that lists it, whatever later classes also list. The forms without a
// source unit take it from the set's source information (stream 0) and
// refuse a set without one.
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
  // The same for the class of the type GUID; empty for the all-zero GUID.
  virtual std::shared_ptr<IConverter> CreateByTypeId(const SGuid& typeId) const = 0;
  // Clears the list, then appends every name in registration order.
  virtual void GetNames(std::vector<std::string>& names) const = 0;
  virtual bool IsRegistered(const std::string& name) const = 0;
  // The type GUID registered under the name; all zero when none.
  virtual SGuid GetTypeId(const std::string& name) const = 0;
  // The name of the first class with the GUID; empty when none.
  virtual std::string GetName(const SGuid& typeId) const = 0;
  // Appends {type id, units} of every counted class, in registration order,
  // to the results (not cleared first); true when one was appended.
  virtual bool Probe(std::vector<SProbeResult>& results, CReduceObjectSet* set) const = 0;
  virtual bool Probe(std::vector<SProbeResult>& results, EUnit sourceUnit, CReduceObjectSet* set) const = 0;
  // Clears the units and lists the union of what the counted classes list,
  // in order of first appearance; when none lists any, the unit the set's
  // source information records, alone. True when the list is not empty.
  virtual bool GetAvailableUnits(std::vector<int>& units, CReduceObjectSet* set) const = 0;
  virtual bool GetAvailableUnits(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set) const = 0;
  // The unit is among GetAvailableUnits.
  virtual bool IsUnitAvailable(EUnit unit, CReduceObjectSet* set) const = 0;
  virtual bool IsUnitAvailable(EUnit unit, EUnit sourceUnit, CReduceObjectSet* set) const = 0;
  // A new, not yet initialised converter of the class chosen for the target
  // unit; empty when no counted class lists it.
  virtual std::shared_ptr<IConverter> CreateForUnit(CReduceObjectSet* set, EUnit target) const = 0;
  virtual std::shared_ptr<IConverter> CreateForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const = 0;
  // The type GUID of that class; all zero when there is none.
  virtual SGuid FindTypeIdForUnit(CReduceObjectSet* set, EUnit target) const = 0;
  virtual SGuid FindTypeIdForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const = 0;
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
  void GetNames(std::vector<std::string>& names) const override;
  bool IsRegistered(const std::string& name) const override;
  SGuid GetTypeId(const std::string& name) const override;
  std::string GetName(const SGuid& typeId) const override;
  bool Probe(std::vector<SProbeResult>& results, CReduceObjectSet* set) const override;
  bool Probe(std::vector<SProbeResult>& results, EUnit sourceUnit, CReduceObjectSet* set) const override;
  bool GetAvailableUnits(std::vector<int>& units, CReduceObjectSet* set) const override;
  bool GetAvailableUnits(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set) const override;
  bool IsUnitAvailable(EUnit unit, CReduceObjectSet* set) const override;
  bool IsUnitAvailable(EUnit unit, EUnit sourceUnit, CReduceObjectSet* set) const override;
  std::shared_ptr<IConverter> CreateForUnit(CReduceObjectSet* set, EUnit target) const override;
  std::shared_ptr<IConverter> CreateForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const override;
  SGuid FindTypeIdForUnit(CReduceObjectSet* set, EUnit target) const override;
  SGuid FindTypeIdForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const override;
  bool Register(const std::string& name, const SGuid& typeId, ConverterProbeFunction probe,
                ConverterCreateFunction create, ConverterDestroyFunction destroy) override;

protected:
  const std::vector<SConverterEntry>& GetEntries() const { return m_entries; }

private:
  const SConverterEntry* FindByName(const std::string& name) const;
  // The first counted class that lists the target; null when none does.
  const SConverterEntry* FindForUnit(EUnit sourceUnit, CReduceObjectSet* set, EUnit target) const;

  std::vector<SConverterEntry> m_entries;
  bool m_allowDuplicates = false;
};

} // namespace qor::reduce
