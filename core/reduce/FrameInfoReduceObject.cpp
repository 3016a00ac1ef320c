/*
 * Presents the data of one frame as a single indexed list of named text fields. The first entries
 * are built in and computed from the object's own members; the rest live in a CFrameFieldTable,
 * which refuses the built-in names so that a name cannot mean two things. Lookups try the built-in
 * names first and then the table, and both ignore case. CFrameFieldRef is a handle on one table
 * field by name, writing numbers as text and parsing them back on request.
 */
#include "core/reduce/FrameInfoReduceObject.h"

#include "core/base/StringUtils.h"

#include <array>
#include <charconv>
#include <limits>

namespace qor::reduce {

namespace {

// The position of a name is its field index, on which the switches in GetField and SetFieldValue
// depend; reordering the names means reordering those cases too.
constexpr std::array<const char*, 4> kBuiltInNames = {"Time", "FrameNumber", "Preset", "TimeSource"};
// Indexed by the time source value, with entry 0 doubling as the answer for values out of range.
constexpr std::array<const char*, 5> kTimeSourceNames = {"Unknown", "PC", "Camera", "IRIG", "TL"};

// Index 0..3 of a built-in name, -1 for any other name.
int32_t BuiltInIndex(std::string_view name)
{
  for (std::size_t i = 0; i < kBuiltInNames.size(); ++i)
    if (EqualsNoCase(name, kBuiltInNames[i]))
      return static_cast<int32_t>(i);
  return -1;
}

// The start of a number the way the standard string conversions see it:
// leading ASCII blanks skipped, a '+' dropped (from_chars takes only '-').
std::string_view NumberStart(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && IsSpaceAscii(text[i]))
    ++i;
  text.remove_prefix(i);
  // The '+' stays when a '-' follows, so "+-5" is still refused by from_chars instead of being
  // read as -5.
  if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-'))
    text.remove_prefix(1);
  return text;
}

// Reads the number at the front and ignores what follows: " +12 mm" gives 12, and "12.7" read as
// an integer gives 12. Without a number, or when it does not fit T, the result is false and
// `value` keeps its content.
template <typename T>
bool ParseLeadingNumber(std::string_view text, T& value)
{
  text = NumberStart(text);
  T parsed{};
  std::from_chars_result result{};
  if constexpr (std::is_floating_point_v<T>)
    result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  else
    result = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (result.ec != std::errc())
    return false;
  value = parsed;
  return true;
}

// Decimal text of the whole value, nothing before or after it.
template <typename T>
bool ParseWholeDecimal(std::string_view text, T& value)
{
  // Stricter than ParseLeadingNumber: " 12", "+12" and "12a" are all refused, as is "-1" for an
  // unsigned T. `value` is written only on success.
  T parsed{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return false;
  value = parsed;
  return true;
}

} // namespace

const char* GetTimeSourceName(int32_t source)
{
  return source >= 1 && source <= 4 ? kTimeSourceNames[static_cast<std::size_t>(source)] : kTimeSourceNames[0];
}

// ---------------------------------------------------------------------------
// CFrameFieldTable

bool CFrameFieldTable::IsReservedName(std::string_view name)
{
  return BuiltInIndex(name) >= 0;
}

uint32_t CFrameFieldTable::Find(std::string_view name) const
{
  // A linear search returning the first match. The index holds only until a field is removed.
  for (std::size_t i = 0; i < m_fields.size(); ++i)
    if (EqualsNoCase(m_fields[i].name, name))
      return static_cast<uint32_t>(i);
  return NotFound;
}

const SFrameField* CFrameFieldTable::FindEntry(std::string_view name) const
{
  const uint32_t index = Find(name);
  // Points into the vector, so adding or removing a field can leave it dangling; use it at once.
  return index == NotFound ? nullptr : &m_fields[index];
}

// The gate through which the setters reach a field. A built-in name gives null, and the setters
// then do nothing. An existing field keeps the spelling it was first added with.
SFrameField* CFrameFieldTable::FindOrAppend(std::string_view name)
{
  if (IsReservedName(name))
    return nullptr;
  const uint32_t index = Find(name);
  if (index != NotFound)
    return &m_fields[index];
  m_fields.push_back(SFrameField{std::string(name), {}, {}, {}, {}});
  return &m_fields.back();
}

void CFrameFieldTable::SetField(std::string_view name, std::string_view value, std::string_view unit,
                                std::string_view type)
{
  // An existing field keeps its format, which has its own setter.
  if (SFrameField* field = FindOrAppend(name)) {
    field->value = value;
    field->unit = unit;
    field->type = type;
  }
}

void CFrameFieldTable::DeclareField(std::string_view name, std::string_view unit, std::string_view type)
{
  // The value is left alone, so declaring a field after it was filled loses nothing; a new field
  // starts with an empty value.
  if (SFrameField* field = FindOrAppend(name)) {
    field->unit = unit;
    field->type = type;
  }
}

void CFrameFieldTable::SetValue(std::string_view name, std::string_view value)
{
  if (SFrameField* field = FindOrAppend(name))
    field->value = value;
}

void CFrameFieldTable::SetUnit(std::string_view name, std::string_view unit)
{
  if (SFrameField* field = FindOrAppend(name))
    field->unit = unit;
}

void CFrameFieldTable::SetType(std::string_view name, std::string_view type)
{
  if (SFrameField* field = FindOrAppend(name))
    field->type = type;
}

void CFrameFieldTable::SetFormat(std::string_view name, std::string_view format)
{
  if (SFrameField* field = FindOrAppend(name))
    field->format = format;
}

std::string CFrameFieldTable::GetValue(std::string_view name) const
{
  const SFrameField* field = FindEntry(name);
  // A missing field and an empty value look the same here; Find tells them apart.
  return field ? field->value : std::string();
}

std::string CFrameFieldTable::GetUnit(std::string_view name) const
{
  const SFrameField* field = FindEntry(name);
  return field ? field->unit : std::string();
}

std::string CFrameFieldTable::GetType(std::string_view name) const
{
  const SFrameField* field = FindEntry(name);
  return field ? field->type : std::string();
}

std::string CFrameFieldTable::GetFormat(std::string_view name) const
{
  const SFrameField* field = FindEntry(name);
  return field ? field->format : std::string();
}

void CFrameFieldTable::Remove(std::string_view name)
{
  const uint32_t index = Find(name);
  // Later fields move down by one, so indexes taken before the removal no longer fit.
  if (index != NotFound)
    m_fields.erase(m_fields.begin() + index);
}

// ---------------------------------------------------------------------------
// CFrameFieldRef

CFrameFieldRef::CFrameFieldRef(CFrameFieldTable& table, int32_t index) : m_table(&table)
{
  // The index serves only to fetch the name. Later calls look the field up by that name, so the
  // reference still finds it after other fields are removed.
  if (index >= 0 && static_cast<std::size_t>(index) < table.GetCount())
    m_name = table.GetFields()[static_cast<std::size_t>(index)].name;
}

bool CFrameFieldRef::Exists() const
{
  return m_table->Find(m_name) != CFrameFieldTable::NotFound;
}

std::string CFrameFieldRef::SetValue(std::string_view value)
{
  // The answer echoes the argument and does not show whether the table took it; a built-in name is
  // refused silently.
  m_table->SetValue(m_name, value);
  return std::string(value);
}

std::string CFrameFieldRef::SetUnit(std::string_view unit)
{
  m_table->SetUnit(m_name, unit);
  return std::string(unit);
}

std::string CFrameFieldRef::SetType(std::string_view type)
{
  m_table->SetType(m_name, type);
  return std::string(type);
}

std::string CFrameFieldRef::SetFormat(std::string_view format)
{
  m_table->SetFormat(m_name, format);
  return std::string(format);
}

CFrameFieldRef& CFrameFieldRef::operator=(std::string_view value)
{
  m_table->SetValue(m_name, value);
  return *this;
}

CFrameFieldRef& CFrameFieldRef::operator=(int32_t value)
{
  m_table->SetValue(m_name, Int32ToString(value));
  return *this;
}

CFrameFieldRef& CFrameFieldRef::operator=(int64_t value)
{
  m_table->SetValue(m_name, Int64ToString(value));
  return *this;
}

CFrameFieldRef& CFrameFieldRef::operator=(double value)
{
  m_table->SetValue(m_name, DoubleToString(value));
  return *this;
}

bool CFrameFieldRef::GetValueAsInt32(int32_t& value) const
{
  // GetValue returns a temporary string that lives until the end of this statement, long enough
  // for the parser's view of it. A missing field reads as empty text and gives false.
  return ParseLeadingNumber(m_table->GetValue(m_name), value);
}

bool CFrameFieldRef::GetValueAsInt64(int64_t& value) const
{
  return ParseLeadingNumber(m_table->GetValue(m_name), value);
}

bool CFrameFieldRef::GetValueAsDouble(double& value) const
{
  return ParseLeadingNumber(m_table->GetValue(m_name), value);
}

// ---------------------------------------------------------------------------
// CFrameInfoReduceObject

CFrameInfoReduceObject::CFrameInfoReduceObject()
{
  valid = true;
  frame = 0;
  preset = 0;
  saveEnabled = false;
}

void CFrameInfoReduceObject::Reset()
{
  // Unlike the constructor, this leaves `frame`, `preset` and `saveEnabled` alone, and it stamps
  // the time with the current moment.
  valid = true;
  time = CDateTime::Now();
  timeSource = TimeSourceUnknown;
  extraFields.Clear();
}

uint32_t CFrameInfoReduceObject::GetFieldCount() const
{
  return static_cast<uint32_t>(extraFields.GetCount()) + BuiltInFieldCount;
}

SFrameFieldInfo CFrameInfoReduceObject::GetField(int32_t index) const
{
  switch (index) {
  case 0:
    return {kBuiltInNames[0], time.Format("%j:%(irig)"), "IRIG", "ascii", true};
  case 1:
    return {kBuiltInNames[1], UInt64ToString(frame), "", "int", true};
  case 2:
    return {kBuiltInNames[2], Int32ToString(preset), "", "int", true};
  case 3:
    return {kBuiltInNames[3], GetTimeSourceName(timeSource), "", "ascii", true};
  default:
    break;
  }
  // The lower bound is tested first so that a negative index is rejected before the subtraction is
  // cast to an unsigned type.
  if (index < BuiltInFieldCount || static_cast<std::size_t>(index - BuiltInFieldCount) >= extraFields.GetCount())
    return {};
  const SFrameField& field = extraFields.GetFields()[static_cast<std::size_t>(index - BuiltInFieldCount)];
  return {field.name, field.value, field.unit, field.type, true};
}

SFrameFieldInfo CFrameInfoReduceObject::GetField(std::string_view name) const
{
  const int32_t builtIn = BuiltInIndex(name);
  if (builtIn >= 0)
    return GetField(builtIn);
  const uint32_t entry = extraFields.Find(name);
  // The name asked for is returned with the last member false, whereas an index out of range gives
  // an entirely empty result.
  if (entry == CFrameFieldTable::NotFound)
    return {std::string(name), {}, {}, {}, false};
  const SFrameField& field = extraFields.GetFields()[entry];
  return {std::string(name), field.value, field.unit, field.type, true};
}

int32_t CFrameInfoReduceObject::FindFieldIndex(std::string_view name) const
{
  const int32_t builtIn = BuiltInIndex(name);
  if (builtIn >= 0)
    return builtIn;
  const uint32_t entry = extraFields.Find(name);
  // Table entries are numbered after the built-in fields, matching the offset GetField subtracts,
  // so the result can be passed straight to it.
  return entry == CFrameFieldTable::NotFound ? -1 : static_cast<int32_t>(entry) + BuiltInFieldCount;
}

bool CFrameInfoReduceObject::SetFieldValue(std::string_view name, std::string_view text)
{
  switch (BuiltInIndex(name)) {
  case 0:
    time = CDateTime::Parse(text);
    return true;
  case 1: {
    uint64_t number = 0;
    // Text that is not a whole decimal number leaves `frame` unchanged, yet the answer is still
    // true: the result tells that the field exists, not that the text was taken.
    if (ParseWholeDecimal(text, number))
      frame = number;
    return true;
  }
  case 2: {
    // 0..255 as the presets are counted, 255 meaning any; "-1", the text the
    // field itself shows for any, is taken as well.
    int32_t number = 0;
    // The range check precedes the narrowing to eight bits: 300 is ignored instead of wrapping to
    // 44. 255 becomes -1, and 200 is stored as -56, which a cast to uint8_t turns back into 200.
    if (ParseWholeDecimal(text, number) && number >= -1 && number <= 255)
      preset = static_cast<int8_t>(number == 255 ? -1 : number);
    return true;
  }
  case 3:
    // The search starts after "Unknown", so that text ends below like an unrecognised one, with
    // the source set to unknown and false returned.
    for (int32_t source = TimeSourcePC; source <= TimeSourceTL; ++source) {
      if (EqualsNoCase(text, kTimeSourceNames[static_cast<std::size_t>(source)])) {
        timeSource = source;
        return true;
      }
    }
    timeSource = TimeSourceUnknown;
    return false;
  default:
    // Built-in names were handled above, so the table does not refuse the name here; one it lacks
    // is appended as a new field.
    extraFields.SetValue(name, text);
    return true;
  }
}

} // namespace qor::reduce
