// The binary tag-file reader over arbitrary bytes, in both byte orders.
//
// Besides "no crash, no undefined behaviour, no huge allocation", each input
// checks:
//  - Load recognises "TAGF" and agrees with LoadBinary;
//  - a failed load leaves the list empty;
//  - what loads saves, and the saved file is a fixed point: loading it and
//    saving again gives the same bytes;
//  - every loaded name is found again by FindEntry, and a name compares equal
//    to itself under CompareTags.

#include "core/base/StringUtils.h"
#include "core/io/MemFile.h"
#include "core/markup/TagDatabase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

#define QOR_FUZZ_CHECK(condition)                                                                                      \
  do {                                                                                                                 \
    if (!(condition)) {                                                                                                \
      std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                                     \
      std::abort();                                                                                                    \
    }                                                                                                                  \
  } while (0)

std::vector<uint8_t> Contents(const qor::CMemFile& file)
{
  const uint8_t* data = file.GetData();
  return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + file.GetSize());
}

std::vector<uint8_t> SavedBytes(qor::CTagDatabase database)
{
  qor::CMemFile file;
  QOR_FUZZ_CHECK(database.SaveBinary(&file));
  return Contents(file);
}

void LoadFile(qor::CMemFile& file, const uint8_t* data, size_t size, bool swap)
{
  file.SwapBytes = swap;
  if (size > 0)
    file.Write(data, static_cast<uint32_t>(size));
  file.Rewind();
}

void CheckLookups(const qor::CTagDatabase& database)
{
  const int32_t count = database.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const std::string& name = database.GetEntry(i).Name;
    int32_t index = -1;
    QOR_FUZZ_CHECK(database.FindEntry(name, index));
    QOR_FUZZ_CHECK(index >= 0 && index < count);
    QOR_FUZZ_CHECK(database.CompareTags(name, name) == 0);
    std::vector<int32_t> numbers;
    database.GetNameNumbers(name, i, numbers);
    if (name.find('%') == std::string::npos)
      QOR_FUZZ_CHECK(qor::MatchTagName(name, name));
    // Neighbours exercise the numbered-name order.
    if (i + 1 < count)
      database.CompareTags(name, database.GetEntry(i + 1).Name);
  }
}

void RunOne(const uint8_t* data, size_t size, bool swap)
{
  qor::CMemFile input;
  LoadFile(input, data, size, swap);

  qor::CTagDatabase database;
  const bool loaded = database.LoadBinary(&input);
  if (!loaded) {
    QOR_FUZZ_CHECK(database.GetCount() == 0);
  }

  if (size >= 4 && std::memcmp(data, "TAGF", 4) == 0) {
    qor::CTagDatabase viaLoad;
    input.Seek(0, qor::IFile::SeekEnd); // Load rewinds by itself
    QOR_FUZZ_CHECK(viaLoad.Load(&input) == loaded);
    // Compared through their saved bytes: bounds may be NaN.
    QOR_FUZZ_CHECK(SavedBytes(viaLoad) == SavedBytes(database));
  }
  if (!loaded)
    return;

  CheckLookups(database);

  qor::CMemFile first;
  first.SwapBytes = swap;
  QOR_FUZZ_CHECK(database.SaveBinary(&first));

  qor::CTagDatabase reloaded;
  first.Rewind();
  QOR_FUZZ_CHECK(reloaded.LoadBinary(&first));
  QOR_FUZZ_CHECK(reloaded.GetCount() == database.GetCount());

  qor::CMemFile second;
  second.SwapBytes = swap;
  QOR_FUZZ_CHECK(reloaded.SaveBinary(&second));
  QOR_FUZZ_CHECK(Contents(first) == Contents(second));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Tag files are small; larger inputs only slow the search down.
  if (size > (1u << 20))
    return 0;
  RunOne(data, size, false);
  RunOne(data, size, true);
  return 0;
}
