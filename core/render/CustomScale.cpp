/*
 * Maps frames through a table of 257 breakpoints, converts between scale positions and values, and
 * reads and writes such tables as XML. The load and save functions taking a path open or name the
 * file and share the parsing in ReadCustomScale and the document building in MakeDocument with the
 * others. Both directions apply IsValidScaleTable, so a table with an infinite or NaN breakpoint
 * is neither accepted nor written. Nothing here sorts a table or requires rising breakpoints,
 * which is why the lookup by value searches interval by interval.
 */
#include "core/render/CustomScale.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/kernels/scale/ScaleTableKernels.h"
#include "core/markup/Xml.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace qor::ir {

bool BuildCustomScaleIndexes(const TScaleTable& table, uint8_t* out, const TypedPointer& frame, uint32_t width,
                             uint32_t height, const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                             TScaleTable* tableOut, int32_t* histogram)
{
  // The histogram is passed on only together with tableOut; alone it is ignored and its counters
  // stay as they were.
  const SScaleCall call{out,           frame.data, width, height, &values, &valueIndexes, 0.0, 0.0, nullptr,
                        tableOut ? histogram : nullptr};
  if (!CanRunStage(call))
    return false;
  const bool mapped = VisitNumericElementType(frame.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>)
      MapThroughScaleTable<T>(table.data(), call);
  });
  // The visitor's branch for uint64 is empty, so its result alone would not show that nothing was
  // mapped.
  if (!mapped || frame.type == EElementType::UInt64)
    return false;
  if (tableOut)
    *tableOut = table;
  return true;
}

void CopyScaleTable(TScaleTable& destination, const TScaleTable& source)
{
  destination = source;
}

namespace {

// The differences add up to t[256] - t[0], apart from rounding, so a table from 0 to 512 has a
// mean step of 2. It is negative when the table ends below its start.
double MeanStep(const TScaleTable& t)
{
  double sum = 0.0;
  for (uint32_t k = 0; k + 1 < kScaleTableSize; ++k)
    sum += t[k + 1] - t[k];
  return sum / 256.0;
}

} // namespace

double ScaleIndexToValue(double p, const TScaleTable& t)
{
  // The range test precedes the cast, so only positions from 0 to 256 are converted to an integer;
  // NaN fails it and comes out as NaN at the end.
  if (p >= 0.0 && p <= 256.0) {
    const int32_t k = static_cast<int32_t>(p);
    // Position 256 has no interval after it, and interpolating there would read t[257]. Whole
    // positions return their breakpoint exactly. Otherwise, with t[2] = 20 and t[3] = 24, position
    // 2.25 gives 20 + 4 * 0.25 = 21.
    if (k == 256 || p == k)
      return t[k];
    return t[k] + (t[k + 1] - t[k]) * (p - k);
  }
  const double step = MeanStep(t);
  // With t[0] = 10 and a mean step of 0.5, position -2 gives 9.
  if (p < 0.0)
    return t[0] + step * p;
  return t[256] + step * (p - 256.0);
}

double ScaleValueToIndex(double x, const TScaleTable& t)
{
  for (uint32_t k = 0; k + 1 < kScaleTableSize; ++k) {
    // A value on a shared breakpoint is found in the lower interval: x = t[3] gives 2 + 1 = 3 in a
    // rising table. An interval that falls holds no value, so the search passes over it.
    if (t[k] <= x && x <= t[k + 1]) {
      const double span = t[k + 1] - t[k];
      return span == 0.0 ? double(k) : k + (x - t[k]) / span;
    }
  }
  const double step = MeanStep(t);
  // The inverse of the extension in ScaleIndexToValue: with t[0] = 10 and a mean step of 0.5, the
  // value 9 gives -2.
  if (x < t[0])
    return (x - t[0]) / step;
  return 256.0 + (x - t[256]) / step;
}

bool IsValidScaleTable(const TScaleTable& table)
{
  for (double breakpoint : table) {
    if (!std::isfinite(breakpoint))
      return false;
  }
  return true;
}

namespace {

// Leading white space of the C locale.
std::string_view SkipSpace(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  return text.substr(i);
}

// A decimal integer after optional white space and sign, trailing
// characters ignored; none for a text without digits or beyond int32.
std::optional<int32_t> ParseIndex(std::string_view text)
{
  text = SkipSpace(text);
  bool negative = false;
  // The sign is taken off by hand because from_chars accepts no plus sign.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data())
    return std::nullopt;
  if (negative)
    value = -value;
  // Checked after the sign is applied, so -2147483648 passes and 2147483648 does not.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

// A floating-point number after optional white space (and a plus sign),
// trailing characters ignored; none for a text that is no number or out of
// the double range.
std::optional<double> ParseBreakpoint(std::string_view text)
{
  text = SkipSpace(text);
  // A plus sign is dropped only when no second sign follows; "+-5" keeps it and is refused by
  // from_chars.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Texts such as "inf" and "nan" do parse here; ReadCustomScale rejects them through
  // IsValidScaleTable.
  if (error != std::errc() || end == text.data())
    return std::nullopt;
  return value;
}

} // namespace

bool ReadCustomScale(TScaleTable& table, IFile* file)
{
  if (!file)
    return false;
  const int64_t position = file->Tell();
  const uint64_t size = file->GetSize();
  // Only the bytes from the current position on count towards the limit. The position is compared
  // with the size first, as the unsigned subtraction would otherwise wrap round.
  if (position < 0 || uint64_t(position) > size || size - uint64_t(position) > kMaxCustomScaleFileBytes)
    return false;
  CXmlDocument document;
  if (!document.Load(file) || !document.ResetPos() || !document.FindElem("CUSTOMSCALE"))
    return false;
  const CXmlNode* root = document.GetCurrentNode();
  if (root->GetAttributeOr("version", std::string()) != "1.0")
    return false;
  TScaleTable copy = table;
  for (const CXmlNode* entry = root->FindChild("INDEX"); entry; entry = entry->FindNextSibling("INDEX")) {
    const std::optional<std::string> value = entry->TryGetAttribute("value");
    const std::optional<std::string> min = entry->TryGetAttribute("min");
    const std::optional<std::string> max = entry->TryGetAttribute("max");
    if (!value || !min || !max)
      return false;
    const std::optional<int32_t> k = ParseIndex(*value);
    const std::optional<double> low = ParseBreakpoint(*min);
    const std::optional<double> high = ParseBreakpoint(*max);
    if (!k || !low || !high)
      return false;
    // The attributes are parsed before this test, so an entry with index 300 is skipped but still
    // fails the whole file if its "min" is no number.
    if (*k < 0 || *k > 255)
      continue;
    // Of two entries with the same index the later one wins. An entry's "max" must parse but is
    // otherwise unused below index 255, since t[k + 1] comes from the next entry's "min".
    copy[*k] = *low;
    if (*k == 255)
      copy[256] = *high;
  }
  if (!IsValidScaleTable(copy))
    return false;
  table = copy;
  return true;
}

bool LoadCustomScale(TScaleTable& table, const std::wstring& path)
{
  return LoadCustomScale(table, CFileSystem::GetInstance(), path);
}

bool LoadCustomScale(TScaleTable& table, IFileSystem* fileSystem, const std::wstring& path)
{
  if (!fileSystem)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file && ReadCustomScale(table, file.get());
}

namespace {

// The document of a table; false for a table that could not be read back.
bool MakeDocument(const TScaleTable& table, CXmlDocument& document)
{
  if (!IsValidScaleTable(table))
    return false;
  auto* root = new CXmlNode("CUSTOMSCALE", {{"version", "1.0"}});
  document.InsertNode(root);
  // "{:e}" keeps six digits after the point, so 1.23456789 is stored as 1.234568e+00 and a
  // reloaded table can differ slightly from the saved one.
  for (uint32_t k = 0; k < kPaletteIndexes; ++k)
    root->AppendChild(new CXmlNode("INDEX", {{"value", fmt::format("{}", k)},
                                             {"min", fmt::format("{:e}", table[k])},
                                             {"max", fmt::format("{:e}", table[k + 1])}}));
  return true;
}

} // namespace

bool WriteCustomScale(const TScaleTable& table, IFile* file)
{
  CXmlDocument document;
  return file && MakeDocument(table, document) && document.Save(file);
}

bool SaveCustomScale(const TScaleTable& table, const std::wstring& path)
{
  return SaveCustomScale(table, CFileSystem::GetInstance(), path);
}

bool SaveCustomScale(const TScaleTable& table, IFileSystem* fileSystem, const std::wstring& path)
{
  CXmlDocument document;
  // The operands run in order, so a refused table never reaches Save and a file already at the
  // path is left alone.
  return fileSystem && MakeDocument(table, document) && document.Save(fileSystem, path);
}

} // namespace qor::ir
