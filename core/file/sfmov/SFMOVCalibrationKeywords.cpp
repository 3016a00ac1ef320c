/*
 * Maps the calibration objects of three camera families to and from keyword texts. A constant
 * table per family gives each keyword's name, value type, text form and an accessor to its field;
 * one template reads through such a table and another writes through it, so a new keyword needs
 * just a new row. The public read and write functions merely pick the table.
 * CopyFactoryCalibration does not use the tables: it passes the values through the objects' own
 * stored form.
 */
#include "core/file/sfmov/SFMOVCalibrationKeywords.h"

#include "core/base/ValueText.h"
#include "core/file/sfmov/SFMOVFormat.h"
#include "core/io/MemFile.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"

#include <fmt/format.h>

#include <array>
#include <type_traits>
#include <utility>

namespace qor::file {

namespace {

using Quelta = reduce::CQueltaFactoryCalReduceObject;
using Tamberlow = reduce::CTamberlowFactoryCalReduceObject;
using Ostrel = reduce::COstrelFactoryCalReduceObject;

// Keeps the field's type at run time, since the accessors return untyped pointers. ReadField and
// FieldText cast by this value alone, so a wrong kind would read or write the wrong number of
// bytes.
enum class EKind : uint8_t
{
  Int16,
  UInt16,
  Int32,
  UInt32,
  Float,
  Double,
};

// How a value is written: an integer in decimal, a double or a float in its
// shortest exact text, or a float widened to a double first.
enum class EForm : uint8_t
{
  // Only float fields look at the form, and there only F is told apart from the rest; integers and
  // doubles have a single text each.
  Integer,
  D,
  F,
  // The two float forms differ visibly: 0.1 held in a float is written as 0.1 with F, but as
  // 0.10000000149011612 with FD.
  FD,
};

// One table row. The accessor is a plain function pointer, so that fields of different types and
// single array elements fit into the same row type.
template <class T>
struct SKeyword
{
  // Without the preset suffix; the writer appends it, and the lookup given to the reader has to
  // resolve it.
  const char* name;
  EKind kind;
  EForm form;
  bool optional;
  // Points into the object passed in, so it is usable only as long as that object lives.
  void* (*field)(T& object);
};

// Types not listed fall through to Double. A row must therefore name a field of one of these six
// types, or it would be handled as an eight-byte double.
template <class V>
constexpr EKind KindOf()
{
  if constexpr (std::is_same_v<V, int16_t>)
    return EKind::Int16;
  else if constexpr (std::is_same_v<V, uint16_t>)
    return EKind::UInt16;
  else if constexpr (std::is_same_v<V, int32_t>)
    return EKind::Int32;
  else if constexpr (std::is_same_v<V, uint32_t>)
    return EKind::UInt32;
  else if constexpr (std::is_same_v<V, float>)
    return EKind::Float;
  else
    return EKind::Double;
}

// The member is a template argument, not a function argument, so each field gets its own function
// whose address can stand in a constant table.
template <class T, auto Member>
void* FieldOf(T& object)
{
  return &(object.*Member);
}

// The index is fixed at compile time and is not checked against the array's length here.
template <class T, auto Member, std::size_t I>
void* ElementOf(T& object)
{
  return &(object.*Member)[I];
}

// A keyword of a plain field, and of one element of an array field.
template <class T, auto Member>
constexpr SKeyword<T> Key(const char* name, EForm form, bool optional = false)
{
  using V = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
  // The kind follows from the field's declaration, so rows need no change when a field changes
  // between the listed types. The member access yields a reference; without stripping it in V, no
  // type would match and each row would become Double.
  return {name, KindOf<V>(), form, optional, &FieldOf<T, Member>};
}

template <class T, auto Member, std::size_t I>
constexpr SKeyword<T> Key(const char* name, EForm form, bool optional = false)
{
  using V = std::remove_cvref_t<decltype((std::declval<T&>().*Member)[I])>;
  // Chosen over the overload above when a row gives an index as third template argument, as in the
  // rows for hcA to hcF.
  return {name, KindOf<V>(), form, optional, &ElementOf<T, Member, I>};
}

constexpr EForm I = EForm::Integer;
constexpr EForm D = EForm::D;
constexpr EForm F = EForm::F;
constexpr EForm FD = EForm::FD;

// Each family's keywords in the order they are written.
constexpr std::array<SKeyword<Quelta>, 14> kQuelta = {{
    Key<Quelta, &Quelta::modelKind>("hcTypeID", I),
    Key<Quelta, &Quelta::coefficients, 0>("hcA", FD),
    Key<Quelta, &Quelta::coefficients, 1>("hcB", FD),
    Key<Quelta, &Quelta::coefficients, 2>("hcC", FD),
    Key<Quelta, &Quelta::coefficients, 3>("hcD", FD),
    Key<Quelta, &Quelta::coefficients, 4>("hcE", FD),
    Key<Quelta, &Quelta::coefficients, 5>("hcF", FD),
    Key<Quelta, &Quelta::lowCount>("hcUnderflow", I),
    Key<Quelta, &Quelta::highCount>("hcOverflow", I),
    Key<Quelta, &Quelta::lowTemperature>("hcTMin", FD),
    Key<Quelta, &Quelta::highTemperature>("hcTMax", FD),
    Key<Quelta, &Quelta::detectorTemp>("hcCameraTemp", F),
    Key<Quelta, &Quelta::integrationTime>("hcIntTime", F),
    Key<Quelta, &Quelta::coefficients, 6>("hcStreamP2", F),
}};

// The row order sets the order of writing and is independent of the object's layout:
// nfcBandpassLow and nfcBandpassHigh sit in different arrays. The last five rows are the optional
// ones. The array size must equal the number of rows, as a larger one would add rows with a null
// name and accessor.
constexpr std::array<SKeyword<Tamberlow>, 33> kTamberlow = {{
    Key<Tamberlow, &Tamberlow::planckR>("nfcR", D),
    Key<Tamberlow, &Tamberlow::planckB>("nfcB", D),
    Key<Tamberlow, &Tamberlow::planckF>("nfcF", D),
    Key<Tamberlow, &Tamberlow::polyDegree>("nfcPolyOrder", I),
    Key<Tamberlow, &Tamberlow::polyCoeff, 0>("nfcC0", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 1>("nfcC1", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 2>("nfcC2", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 3>("nfcC3", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 4>("nfcC4", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 5>("nfcC5", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 6>("nfcC6", D),
    Key<Tamberlow, &Tamberlow::polyCoeff, 7>("nfcBGValue", D),
    Key<Tamberlow, &Tamberlow::atmosphere, 0>("nfcBandpassLow", D),
    Key<Tamberlow, &Tamberlow::extraValues, 7>("nfcBandpassHigh", D),
    Key<Tamberlow, &Tamberlow::extraWord>("nfcTempPolyOrder", I),
    Key<Tamberlow, &Tamberlow::extraValues, 0>("nfcTempC0", D),
    Key<Tamberlow, &Tamberlow::extraValues, 1>("nfcTempC1", D),
    Key<Tamberlow, &Tamberlow::extraValues, 2>("nfcTempC2", D),
    Key<Tamberlow, &Tamberlow::extraValues, 3>("nfcTempC3", D),
    Key<Tamberlow, &Tamberlow::extraValues, 4>("nfcTempC4", D),
    Key<Tamberlow, &Tamberlow::extraValues, 5>("nfcTempC5", D),
    Key<Tamberlow, &Tamberlow::extraValues, 6>("nfcTempC6", D),
    Key<Tamberlow, &Tamberlow::lowTemperature>("nfcMinTemp", FD),
    Key<Tamberlow, &Tamberlow::highTemperature>("nfcMaxTemp", FD),
    Key<Tamberlow, &Tamberlow::extraFloat1>("nfcMinRad", FD),
    Key<Tamberlow, &Tamberlow::extraFloat2>("nfcMaxRad", FD),
    Key<Tamberlow, &Tamberlow::lowCount>("nfcMinCounts", I),
    Key<Tamberlow, &Tamberlow::highCount>("nfcMaxCounts", I),
    Key<Tamberlow, &Tamberlow::atmosphere, 1>("nfcAtmX", D, true),
    Key<Tamberlow, &Tamberlow::atmosphere, 2>("nfcAtmA1", D, true),
    Key<Tamberlow, &Tamberlow::atmosphere, 3>("nfcAtmA2", D, true),
    Key<Tamberlow, &Tamberlow::atmosphere, 4>("nfcAtmB1", D, true),
    Key<Tamberlow, &Tamberlow::atmosphere, 5>("nfcAtmB2", D, true),
}};

// The limits are stored maximum clip, maximum warning, minimum warning,
// minimum clip, and written with the minimum clip first.
constexpr std::array<SKeyword<Ostrel>, 40> kOstrel = {{
    Key<Ostrel, &Ostrel::valuesA, 0>("ifcAtmA1", FD),     Key<Ostrel, &Ostrel::valuesA, 1>("ifcAtmA2", FD),
    Key<Ostrel, &Ostrel::valuesA, 2>("ifcAtmB1", FD),     Key<Ostrel, &Ostrel::valuesA, 3>("ifcAtmB2", FD),
    Key<Ostrel, &Ostrel::valuesA, 4>("ifcAtmX", FD),      Key<Ostrel, &Ostrel::wordA>("ifcTCPModel", I),
    Key<Ostrel, &Ostrel::valuesB, 0>("ifcTCPGain", FD),   Key<Ostrel, &Ostrel::valuesB, 1>("ifcTCPR", FD),
    Key<Ostrel, &Ostrel::valuesB, 2>("ifcTCPB", FD),      Key<Ostrel, &Ostrel::valuesB, 3>("ifcTCPF", FD),
    Key<Ostrel, &Ostrel::valuesB, 4>("ifcTCP0", FD),      Key<Ostrel, &Ostrel::valuesB, 5>("ifcTCP1", FD),
    Key<Ostrel, &Ostrel::valuesB, 6>("ifcTCP2", FD),      Key<Ostrel, &Ostrel::valuesB, 7>("ifcTCP3", FD),
    Key<Ostrel, &Ostrel::valuesB, 8>("ifcTCP4", FD),      Key<Ostrel, &Ostrel::valuesB, 9>("ifcTCP5", FD),
    Key<Ostrel, &Ostrel::valuesB, 10>("ifcTCP6", FD),     Key<Ostrel, &Ostrel::wordB>("ifcTypeOfLCorr", I),
    Key<Ostrel, &Ostrel::valuesC, 0>("ifcRBFGain", FD),   Key<Ostrel, &Ostrel::valuesC, 1>("ifcRBFOffset", FD),
    Key<Ostrel, &Ostrel::valuesC, 2>("ifcR", FD),         Key<Ostrel, &Ostrel::valuesC, 3>("ifcB", FD),
    Key<Ostrel, &Ostrel::valuesC, 4>("ifcF", FD),         Key<Ostrel, &Ostrel::valuesC, 5>("ifcGLens", FD),
    Key<Ostrel, &Ostrel::valuesC, 6>("ifcGeThick", FD),   Key<Ostrel, &Ostrel::valuesC, 7>("ifcGeAbs", FD),
    Key<Ostrel, &Ostrel::valuesC, 8>("ifcGeK", FD),       Key<Ostrel, &Ostrel::valuesC, 9>("ifcTMaxClip", FD),
    Key<Ostrel, &Ostrel::valuesC, 10>("ifcTMaxWarn", FD), Key<Ostrel, &Ostrel::valuesC, 12>("ifcTMinClip", FD),
    Key<Ostrel, &Ostrel::valuesC, 11>("ifcTMinWarn", FD), Key<Ostrel, &Ostrel::valuesC, 13>("ifcTMax", FD),
    Key<Ostrel, &Ostrel::valuesC, 14>("ifcTMin", FD),     Key<Ostrel, &Ostrel::valuesC, 15>("ifcTSTemp0", FD),
    Key<Ostrel, &Ostrel::valuesC, 16>("ifcTSTemp1", FD),  Key<Ostrel, &Ostrel::valuesC, 17>("ifcTSTemp2", FD),
    Key<Ostrel, &Ostrel::valuesC, 18>("ifcTSTemp3", FD),  Key<Ostrel, &Ostrel::valuesC, 19>("ifcTSTemp4", FD),
    Key<Ostrel, &Ostrel::valuesC, 20>("ifcTSTemp5", FD),  Key<Ostrel, &Ostrel::valuesC, 21>("ifcTSTemp6", FD),
}};

// Stores only a text that parses as V; otherwise the field keeps its value, which is the one from
// Reset when called through ReadKeywords. V has to be the field's real type.
template <class V>
bool Assign(void* field, std::string_view text)
{
  const std::optional<V> value = ParseSFMOVNumber<V>(text);
  if (value)
    *static_cast<V*>(field) = *value;
  return value.has_value();
}

bool ReadField(EKind kind, void* field, std::string_view text)
{
  switch (kind) {
  case EKind::Int16:
    return Assign<int16_t>(field, text);
  case EKind::UInt16:
    return Assign<uint16_t>(field, text);
  case EKind::Int32:
    return Assign<int32_t>(field, text);
  case EKind::UInt32:
    return Assign<uint32_t>(field, text);
  case EKind::Float:
    return Assign<float>(field, text);
  case EKind::Double:
    return Assign<double>(field, text);
  }
  // Reached only by a value outside the enumeration; it counts as a failed read.
  return false;
}

// The counterpart of ReadField: both must cover the same kinds with the same casts, or a written
// value would not read back into its field.
std::string FieldText(EKind kind, EForm form, const void* field)
{
  switch (kind) {
  case EKind::Int16:
    return Int16ToString(*static_cast<const int16_t*>(field));
  case EKind::UInt16:
    return UInt16ToString(*static_cast<const uint16_t*>(field));
  case EKind::Int32:
    return Int32ToString(*static_cast<const int32_t*>(field));
  case EKind::UInt32:
    return UInt32ToString(*static_cast<const uint32_t*>(field));
  case EKind::Float: {
    const float value = *static_cast<const float*>(field);
    // Widening is exact, so the longer text still names the same float value.
    return form == EForm::F ? FloatToString(value) : DoubleToString(static_cast<double>(value));
  }
  case EKind::Double:
    return DoubleToString(*static_cast<const double*>(field));
  }
  return {};
}

template <class T, std::size_t N>
void ReadKeywords(const std::array<SKeyword<T>, N>& keywords, T& object, const SFMOVKeywordLookup& lookup)
{
  // Must come before the loop, so that fields whose keyword is missing hold reset values and not
  // those of an earlier read. The valid mark is set afterwards and can then only be cleared.
  object.Reset();
  object.valid = true;
  // Goes on after a failure, so an object that ends up not valid still carries each value that
  // could be read.
  for (const SKeyword<T>& keyword : keywords) {
    const std::string text = lookup(keyword.name);
    // The read stands first in the condition because it does the storing; testing `optional` first
    // would skip the optional fields altogether. An empty or malformed text for such a keyword
    // leaves the mark alone.
    if (!ReadField(keyword.kind, keyword.field(object), text) && !keyword.optional)
      object.valid = false;
  }
}

template <class T, std::size_t N>
void WriteKeywords(const std::array<SKeyword<T>, N>& keywords, const T& object, int preset, NamedValueList& list)
{
  // The field accessors take a changeable object; nothing is changed.
  T& source = const_cast<T&>(object);
  // Neither the valid mark nor `optional` is looked at, so each row is written for any object. For
  // preset 3 the row nfcR sets nfcR_3.
  for (const SKeyword<T>& keyword : keywords)
    SetNamedValue(list, fmt::format("{}_{}", keyword.name, preset),
                  FieldText(keyword.kind, keyword.form, keyword.field(source)));
}

} // namespace

// All 14 keywords are required here; one that is missing or malformed is enough to clear the valid
// mark.
void ReadQueltaKeywords(reduce::CQueltaFactoryCalReduceObject& object, const SFMOVKeywordLookup& lookup)
{
  ReadKeywords(kQuelta, object, lookup);
}

// Of the 33 keywords 28 are required, so a calibration without the atmosphere values can still be
// valid.
void ReadTamberlowKeywords(reduce::CTamberlowFactoryCalReduceObject& object, const SFMOVKeywordLookup& lookup)
{
  ReadKeywords(kTamberlow, object, lookup);
}

// All 40 keywords are required, the atmosphere ones included, unlike in the Tamberlow family.
void ReadOstrelKeywords(reduce::COstrelFactoryCalReduceObject& object, const SFMOVKeywordLookup& lookup)
{
  ReadKeywords(kOstrel, object, lookup);
}

void WriteQueltaKeywords(const reduce::CQueltaFactoryCalReduceObject& object, int preset, NamedValueList& list)
{
  WriteKeywords(kQuelta, object, preset, list);
}

// Writes the optional atmosphere keywords too, even when they were absent on reading; they then
// carry whatever the fields hold.
void WriteTamberlowKeywords(const reduce::CTamberlowFactoryCalReduceObject& object, int preset, NamedValueList& list)
{
  WriteKeywords(kTamberlow, object, preset, list);
}

void WriteOstrelKeywords(const reduce::COstrelFactoryCalReduceObject& object, int preset, NamedValueList& list)
{
  WriteKeywords(kOstrel, object, preset, list);
}

bool CopyFactoryCalibration(const reduce::IReduceObject& source, reduce::IReduceObject& target)
{
  // Comes first because the stored bytes make sense only to the same class; on a mismatch the
  // target is not touched.
  if (source.GetTypeId() != target.GetTypeId())
    return false;
  CMemFile stored;
  // The steps depend on their order: writing leaves the position behind the data, so the file is
  // rewound before the target reads it. The source's version is passed on because the bytes were
  // written by the source.
  if (!source.Write(stored, 0) || stored.Rewind() != 0 || !target.Read(stored, source.version, 0))
    return false;
  // Set whatever the source's own mark says, so a caller that cares about it has to test the
  // source before copying.
  target.valid = true;
  return true;
}

} // namespace qor::file
