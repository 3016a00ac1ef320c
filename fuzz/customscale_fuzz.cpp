// Custom scale files: the input is the file. A refused file leaves the
// table as it was; an accepted one leaves 257 finite, non-decreasing
// breakpoints, writes out and reads back. Then a frame made of the input's
// bytes (as floats and as 16-bit values) and a value list map through the
// table, each index checked against the search run for all its rounds.

#include "core/io/MemFile.h"
#include "core/render/CustomScale.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;
using namespace qor;
using namespace qor::ir;

namespace {

uint8_t SlowIndex(const TScaleTable& t, double v)
{
  if (v < t[0])
    return 0;
  if (v > t[256])
    return 255;
  int lo = 0, hi = 255, mid = 0;
  for (int round = 0; round < 128; ++round) {
    mid = (lo + hi) / 2;
    if (t[mid] < v && v < t[mid + 1])
      break;
    if (t[mid] < v)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return uint8_t(mid);
}

template <class T>
void MapFrame(const TScaleTable& table, const uint8_t* data, std::size_t size)
{
  const uint32_t n = uint32_t(std::min<std::size_t>(size / sizeof(T), 4096));
  std::vector<T> frame(n);
  if (n != 0)
    std::memcpy(frame.data(), data, n * sizeof(T));
  std::vector<uint8_t> out(n);
  std::vector<float> values(frame.begin(), frame.begin() + std::min<uint32_t>(n, 64));
  std::vector<uint8_t> indexes;
  TScaleTable copy{};
  int32_t counts[258];
  Check(BuildCustomScaleIndexes(table, out.data(), TypedPointer{frame.data(), kElementTypeOf<T>}, n, 1, values,
                                indexes, &copy, counts));
  int64_t total = 0;
  for (int32_t c : counts)
    total += c;
  Check(total == n && copy == table && indexes.size() == values.size());
  for (uint32_t i = 0; i < n; ++i)
    Check(out[i] == SlowIndex(table, double(frame[i])));
  for (std::size_t i = 0; i < values.size(); ++i)
    Check(indexes[i] == SlowIndex(table, double(values[i])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  TScaleTable table;
  for (uint32_t k = 0; k < kScaleTableSize; ++k)
    table[k] = 10.0 * k - 500.0;
  const TScaleTable before = table;
  auto file = fuzz::FileOver(data, size);
  if (ReadCustomScale(table, file.get())) {
    Check(IsValidScaleTable(table));
    CMemFile written;
    Check(WriteCustomScale(table, &written));
    written.Seek(0, IFile::SeekBegin);
    TScaleTable back = before;
    Check(ReadCustomScale(back, &written));
  } else {
    Check(table == before);
  }
  MapFrame<float>(table, data, size);
  MapFrame<uint16_t>(table, data, size);
  return 0;
}
