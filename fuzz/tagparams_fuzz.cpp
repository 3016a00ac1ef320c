// Baked-in tag names looked up among definitions taken from the bytes, and
// their parameter values read, as the tag look-up of the user-calibration
// editor does.
//
// The input is lines: definition names up to the first empty line, baked-in
// names after it. Each definition is also baked by filling its fields with
// digit runs of a length taken from the next bytes (runs far beyond the
// int32 range included). Besides "no crash, no undefined behaviour, no hang",
// each look-up checks:
//  - a definition found for a name matches it as a pattern or equals it
//    without regard to case;
//  - the parameter walk appends at most one value per field, every value
//    non-negative where the name matches as a pattern (digit runs only), and
//    fails only for a field without its closing '%';
//  - a name baked from well-formed fields gets one value per field.

#include "core/base/StringUtils.h"
#include "core/markup/TagDatabase.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qor::fuzz::Check;

struct SFields
{
  std::size_t count = 0; // complete fields
  bool unclosed = false; // a '%' without its partner
};

SFields CountFields(std::string_view pattern)
{
  SFields fields;
  for (;;) {
    const std::size_t open = pattern.find('%');
    if (open == std::string_view::npos)
      return fields;
    const std::size_t close = pattern.find('%', open + 1);
    if (close == std::string_view::npos) {
      fields.unclosed = true;
      return fields;
    }
    ++fields.count;
    pattern.remove_prefix(close + 1);
  }
}

void LookUp(const qor::CTagDatabase& database, std::string_view name)
{
  int32_t index = -1;
  if (!database.FindEntry(name, index))
    return;
  Check(index >= 0 && index < database.GetCount());
  const std::string& pattern = database.GetEntry(index).Name;
  Check(qor::MatchTagName(name, pattern) || qor::CompareNoCase(name, pattern) == 0);

  const SFields fields = CountFields(pattern);
  std::vector<int32_t> values;
  const bool whole = database.GetParamValues(name, index, values);
  Check(whole == !fields.unclosed);
  Check(values.size() <= fields.count);
  if (whole)
    Check(values.size() == fields.count);
  // Where the name matches as a pattern, each value comes from digits only.
  if (qor::MatchTagName(name, pattern)) {
    for (int32_t value : values)
      Check(value >= 0);
  }
}

// The definition with each field replaced by a digit run; the lengths and
// digits come from the reader.
std::string Bake(std::string_view pattern, qor::fuzz::CByteReader& reader)
{
  std::string baked;
  for (;;) {
    const std::size_t open = pattern.find('%');
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('%', open + 1);
    if (close == std::string_view::npos) {
      baked.append(pattern);
      return baked;
    }
    baked.append(pattern.substr(0, open));
    const std::string_view field = pattern.substr(open + 1, close - open - 1);
    std::size_t length = 1 + reader.Take<uint8_t>() % 48;
    if (!field.empty() && field.front() >= '1' && field.front() <= '9' && field.size() == 1)
      length = static_cast<std::size_t>(field.front() - '0');
    const uint8_t first = reader.Take<uint8_t>();
    for (std::size_t i = 0; i < length; ++i)
      baked.push_back(static_cast<char>('0' + (first + i * 7) % 10));
    pattern.remove_prefix(close + 1);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Tag names are short; long inputs only slow the search down.
  if (size > 4096)
    return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> definitions;
  std::vector<std::string_view> names;
  bool inNames = false;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view line = text.substr(at, end - at);
    if (!inNames && line.empty())
      inNames = true;
    else
      (inNames ? names : definitions).push_back(line);
    at = end + 1;
  }

  qor::CTagDatabase database;
  for (std::string_view definition : definitions) {
    qor::STagEntry entry;
    entry.Name = std::string(definition);
    database.AddEntry(entry);
  }
  database.Sort();

  for (std::string_view name : names)
    LookUp(database, name);
  qor::fuzz::CByteReader reader(data, size);
  for (int32_t i = 0; i < database.GetCount(); ++i) {
    const std::string& pattern = database.GetEntry(i).Name;
    LookUp(database, pattern);
    LookUp(database, Bake(pattern, reader));
  }
  return 0;
}
