#pragma once

#include "core/base/DateTime.h"
#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::reduce {

// Where the time of a frame came from.
enum ETimeSource : int32_t
{
  TimeSourceUnknown = 0,
  TimeSourcePC = 1,
  TimeSourceCamera = 2,
  TimeSourceIRIG = 3,
  TimeSourceTL = 4,
};

// "Unknown", "PC", "Camera", "IRIG" or "TL"; "Unknown" for any value outside 1..4.
const char* GetTimeSourceName(int32_t source);

// One further named value of a frame.
struct SFrameField
{
  std::string name;   // unique in its table, compared without regard to ASCII case
  std::string value;  // the value as text
  std::string unit;   // for example "Hz"; may be empty
  std::string type;   // "ascii", "int", "float" or "bool"
  std::string format; // display format from a frame-header definition

  friend bool operator==(const SFrameField&, const SFrameField&) = default;
};

// The answer of a field lookup.
struct SFrameFieldInfo
{
  std::string name;
  std::string value;
  std::string unit;
  std::string type;
  bool exists = false;
};

// The further named values of a frame in insertion order. Names are compared
// without regard to ASCII case. The four names of the built-in fields ("Time",
// "FrameNumber", "Preset", "TimeSource") never enter the table: every
// operation that would add or change an entry under one of them does nothing.
class CFrameFieldTable
{
public:
  static constexpr uint32_t NotFound = 0xFFFFFFFF;

  // True for the four built-in names, in any letter case.
  static bool IsReservedName(std::string_view name);

  uint32_t Find(std::string_view name) const;
  // Finds or appends the entry and sets value, unit and type (the format stays).
  void SetField(std::string_view name, std::string_view value, std::string_view unit, std::string_view type);
  // Finds or appends the entry and sets unit and type; the value stays.
  void DeclareField(std::string_view name, std::string_view unit, std::string_view type);
  void SetValue(std::string_view name, std::string_view value);
  void SetUnit(std::string_view name, std::string_view unit);
  void SetType(std::string_view name, std::string_view type);
  void SetFormat(std::string_view name, std::string_view format);
  // The text of the entry; empty when there is none.
  std::string GetValue(std::string_view name) const;
  std::string GetUnit(std::string_view name) const;
  std::string GetType(std::string_view name) const;
  std::string GetFormat(std::string_view name) const;
  // Erases the entry; later entries move up one place.
  void Remove(std::string_view name);
  void Clear() { m_fields.clear(); }

  std::size_t GetCount() const { return m_fields.size(); }
  const std::vector<SFrameField>& GetFields() const { return m_fields; }

  friend bool operator==(const CFrameFieldTable&, const CFrameFieldTable&) = default;

private:
  // The entry of the name, appended when missing; null for a built-in name.
  SFrameField* FindOrAppend(std::string_view name);
  const SFrameField* FindEntry(std::string_view name) const;

  std::vector<SFrameField> m_fields;
};

// Addresses one entry of a table by name; what producers use to fill a frame's
// fields. The table must outlive the reference.
class CFrameFieldRef
{
public:
  CFrameFieldRef(CFrameFieldTable& table, std::string name) : m_table(&table), m_name(std::move(name)) {}
  // The entry at the index; an empty name (no entry) when the index is out of range.
  CFrameFieldRef(CFrameFieldTable& table, int32_t index);

  const std::string& GetName() const { return m_name; }
  bool Exists() const;
  std::string GetValue() const { return m_table->GetValue(m_name); }
  std::string GetUnit() const { return m_table->GetUnit(m_name); }
  std::string GetType() const { return m_table->GetType(m_name); }
  std::string GetFormat() const { return m_table->GetFormat(m_name); }

  std::string SetValue(std::string_view value);
  std::string SetUnit(std::string_view unit);
  std::string SetType(std::string_view type);
  std::string SetFormat(std::string_view format);

  // Store the value: a text as given, integers in decimal, a double as the
  // shortest text that reads back to the same value.
  CFrameFieldRef& operator=(std::string_view value);
  CFrameFieldRef& operator=(const char* value) { return *this = std::string_view(value ? value : ""); }
  CFrameFieldRef& operator=(int32_t value);
  CFrameFieldRef& operator=(int64_t value);
  CFrameFieldRef& operator=(double value);

  // The value read as a number the way the standard string conversions read
  // it (leading blanks and a sign allowed, text after the number ignored).
  // False, `value` unchanged, for a missing field, a text that does not start
  // with a number, or a number out of range.
  bool GetValueAsInt32(int32_t& value) const;
  bool GetValueAsInt64(int64_t& value) const;
  bool GetValueAsDouble(double& value) const;

private:
  CFrameFieldTable* m_table;
  std::string m_name;
};

// The per-frame record of a recording: time and its source, frame number,
// preset and the further values a format or decoder found in the frame's
// header. Rebuilt for every frame read and never stored (no binary or XML
// form; `saveEnabled` is false).
//
// All fields are presented as (name, value, unit, type) texts: index 0 Time,
// 1 FrameNumber, 2 Preset, 3 TimeSource, then 4 + k for table entry k.
class CFrameInfoReduceObject : public TReduceObjectClass<CFrameInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x881933BF, 0x2488, 0x4D97, 0xA1, 0xFE, 0x8D, 0x98, 0xDA, 0x68, 0x8A, 0x3A);
  static constexpr const char* ClassName = "FrameInfo";
  static constexpr int32_t BuiltInFieldCount = 4;

  CDateTime time;
  CFrameFieldTable extraFields;
  int32_t timeSource = TimeSourceUnknown;

  CFrameInfoReduceObject();

  // `valid` true, `time` now, source Unknown, table emptied; frame, preset,
  // stream and saveEnabled keep their values.
  void Reset() override;

  uint32_t GetFieldCount() const;
  SFrameFieldInfo GetField(int32_t index) const;
  std::string GetFieldName(int32_t index) const { return GetField(index).name; }
  std::string GetFieldValue(int32_t index) const { return GetField(index).value; }
  std::string GetFieldUnit(int32_t index) const { return GetField(index).unit; }
  std::string GetFieldType(int32_t index) const { return GetField(index).type; }
  // A built-in name gives its field under the canonical spelling; any other
  // name gives the table entry under the name as asked.
  SFrameFieldInfo GetField(std::string_view name) const;
  std::string GetFieldValue(std::string_view name) const { return GetField(name).value; }
  std::string GetFieldUnit(std::string_view name) const { return GetField(name).unit; }
  std::string GetFieldType(std::string_view name) const { return GetField(name).type; }
  // 0..3 for the built-in names, 4 + entry index for a table entry, -1 when absent.
  int32_t FindFieldIndex(std::string_view name) const;
  // Stores a value given as text; false only for an unknown time-source word
  // (the source is then Unknown). A frame number or preset that is not a
  // number in range leaves the field as it was.
  bool SetFieldValue(std::string_view name, std::string_view text);
};

} // namespace qor::reduce
