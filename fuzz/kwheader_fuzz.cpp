// Drives the keyword header reader over hostile bytes held in a memory file
// (attached without copying, so any write by the reader shows as a fault).
// A header that reads is then checked the way the program uses it: its tags
// are well-formed, a rewrite in front of a copy of the file keeps every data
// byte and reads back the same tags, and the tag groups only reorder tags and
// add group tags.

#include "core/base/StringUtils.h"
#include "core/io/MemFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/markup/TagDatabase.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using qor::fuzz::Check;

namespace {

qor::CTagDatabase& Database()
{
  static qor::CTagDatabase database = [] {
    qor::CTagDatabase db;
    const struct
    {
      const char* name;
      int32_t category;
    } entries[] = {{"A", 1}, {"B", 6}, {"C", 6}, {"D", 7}, {"X", 17}, {"Y", 17}, {"R%%", 3}, {"Q%2%", 3}, {"Z", 99}};
    for (const auto& entry : entries) {
      qor::STagEntry tag;
      tag.Name = entry.name;
      tag.Category = entry.category;
      db.AddEntry(tag);
    }
    db.Sort();
    return db;
  }();
  return database;
}

bool Contains(std::string_view text, std::string_view units)
{
  return text.find_first_of(units) != std::string_view::npos;
}

void CheckTags(const qor::CKeywordHeader& header)
{
  const qor::CKeywordHeader::TagList& tags = header.GetTags();
  Check(tags.size() >= 2);
  Check(qor::EqualsNoCase(tags.front().name, "HdSize") && qor::EqualsNoCase(tags.front().value, "Auto"));
  Check(qor::EqualsNoCase(tags.back().name, "DATA") && tags.back().value.empty());
  constexpr std::string_view lineUnits("\r\n\0", 3);
  for (const qor::STextPair& tag : tags) {
    Check(!Contains(tag.name, lineUnits) && tag.name.find(' ') == std::string::npos);
    Check(!Contains(tag.value, lineUnits));
    Check(tag.value.empty() || (tag.value.front() != ' ' && tag.value.back() != ' '));
    Check(!qor::EqualsNoCase(tag.name, "zez_padding"));
  }
}

void CheckRewrite(const qor::CKeywordHeader& header, const uint8_t* data, size_t size)
{
  qor::CKeywordHeader writer = header;
  qor::CMemFile copy;
  Check(copy.Write(data, static_cast<uint32_t>(size)) == size);
  const uint32_t oldSize = header.GetHeaderSize();
  uint32_t newSize = oldSize;
  if (!writer.CanWriteTags()) {
    Check(!writer.WriteTo(&copy, &newSize, true));
    Check(newSize == oldSize && copy.GetSize() == size && std::memcmp(copy.GetData(), data, size) == 0);
    return;
  }
  Check(writer.WriteTo(&copy, &newSize, true));
  const uint64_t dataSize = size - oldSize;
  Check(copy.GetSize() == newSize + dataSize);
  Check(dataSize == 0 || std::memcmp(copy.GetData() + newSize, data + oldSize, dataSize) == 0);

  qor::CKeywordHeader again(nullptr);
  Check(again.Read(&copy));
  // The data tag is written as "DATA" whatever its spelling was; every other
  // tag reads back byte for byte.
  const qor::CKeywordHeader::TagList& before = header.GetTags();
  const qor::CKeywordHeader::TagList& after = again.GetTags();
  Check(after.size() == before.size() && std::equal(before.begin(), before.end() - 1, after.begin()));
  Check(after.back() == qor::STextPair("DATA", ""));
  Check(again.GetHeaderSize() == newSize);
}

void CheckGroups(const qor::CKeywordHeader& header, bool addMissingGroups)
{
  qor::CKeywordHeader arranged = header;
  Check(arranged.ArrangeGroups(addMissingGroups));
  std::vector<qor::STextPair> before = header.GetTags();
  std::vector<qor::STextPair> after = arranged.GetTags();
  Check(after.size() >= before.size());
  Check(after.front() == before.front() && after.back() == before.back());
  const auto order = [](const qor::STextPair& a, const qor::STextPair& b) {
    return a.name != b.name ? a.name < b.name : a.value < b.value;
  };
  std::sort(before.begin(), before.end(), order);
  std::sort(after.begin(), after.end(), order);
  std::vector<qor::STextPair> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added), order);
  Check(added.size() == after.size() - before.size());
  for (const qor::STextPair& tag : added)
    Check(tag.name == "Group" && qor::FindTagCategory(tag.value) >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::CMemFile input;
  input.Attach(const_cast<uint8_t*>(data), size, false);
  qor::CKeywordHeader header(&Database());
  if (!header.Read(&input))
    return 0;
  Check(header.GetHeaderSize() <= size);
  CheckTags(header);
  CheckRewrite(header, data, size);
  // Arranging is quadratic in the tag count; real headers hold a few hundred tags.
  if (header.GetTagCount() <= 300)
    CheckGroups(header, (size & 1) != 0);
  return 0;
}
