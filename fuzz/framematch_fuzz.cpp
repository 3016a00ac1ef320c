// Frame keys and offsets from the bytes through the pairing of an infrared
// and a visible recording.
//
// Layout: a flags byte (bit 0: sort the keys, bits 1-2: the method, bit 3:
// the keys come from frame records with optional fields), the infrared key
// or record, three offsets (a frame count and two raw doubles in
// microseconds), then up to 512 visible keys or records.
//
// Properties: the search reads only frames of the recording, at most
// 2 + 2 x (log2 N + 1) of them, always answers a frame of it (none for no
// frames), and for keys that do not decrease it answers a frame nearest to
// the target, the later one of two at equal distance; offsets in ticks are
// the rounded microseconds, saturated; differences saturate.

#include "fuzz/FuzzCheck.h"
#include "qorir/alignment/FrameMatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using qor::file::FrameInfo;
using qor::fuzz::CByteReader;
using qor::fuzz::Check;
using namespace qor::ir;

namespace {

using Wide = __int128;

Wide Distance(Wide a, Wide b)
{
  return a > b ? a - b : b - a;
}

FrameInfo TakeRecord(CByteReader& in)
{
  const uint8_t present = in.Take<uint8_t>();
  FrameInfo info;
  const uint64_t a = in.Take<uint64_t>();
  const uint64_t b = in.Take<uint64_t>();
  if (present & 1)
    info.tlFrameCounter = a;
  if (present & 2)
    info.cameraFrameCounter = b;
  if (present & 4)
    info.tlTimestamp = int64_t(a);
  if (present & 8)
    info.pcTimestamp = int64_t(b);
  return info;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CByteReader in(data, size);
  const uint8_t flags = in.Take<uint8_t>();
  const bool sorted = flags & 1;
  const int method = (flags >> 1) & 3;
  const bool records = flags & 8;
  const EMatchKey key = MatchKeyOf(method == 0 ? 0 : 1, method == 1 ? 0 : 1);

  int64_t irKey = 0;
  if (records) {
    const uint32_t index = in.Take<uint32_t>();
    irKey = FrameKey(TakeRecord(in), index, key);
  } else {
    irKey = in.Take<int64_t>();
  }
  const int64_t frameOffset = in.Take<int64_t>();
  const double tlOffset = in.Take<double>();
  const double pcOffset = in.Take<double>();

  // Offsets in ticks: the rounded value where it fits, else the saturated
  // end; NaN is none.
  for (double us : {tlOffset, pcOffset}) {
    const int64_t ticks = TicksFromMicroseconds(us);
    if (std::isnan(us)) {
      Check(ticks == 0);
    } else {
      const double exact = std::round(us * 10.0);
      if (exact >= 9223372036854775808.0)
        Check(ticks == std::numeric_limits<int64_t>::max());
      else if (exact <= -9223372036854775808.0)
        Check(ticks == std::numeric_limits<int64_t>::min());
      else
        Check(double(ticks) == exact);
    }
  }
  const int64_t offset = OffsetInKeyUnits(key, frameOffset, tlOffset, pcOffset);

  std::vector<int64_t> keys;
  while (in.Size() > 0 && keys.size() < 512) {
    if (records)
      keys.push_back(FrameKey(TakeRecord(in), uint32_t(keys.size()), key));
    else
      keys.push_back(in.Take<int64_t>());
  }
  if (sorted)
    std::sort(keys.begin(), keys.end());

  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Wide d = Wide(keys[i]) - Wide(keys[i - 1]);
    const int64_t s = SaturatingDifference(keys[i], keys[i - 1]);
    Check(Wide(s) == std::clamp<Wide>(d, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
  }

  std::size_t reads = 0;
  const uint32_t n = uint32_t(keys.size());
  const std::optional<uint32_t> m = MatchFrame(irKey, offset, n, [&](uint32_t i) {
    Check(i < n);
    ++reads;
    return keys[i];
  });
  if (n == 0) {
    Check(!m.has_value() && reads == 0);
    return 0;
  }
  Check(m.has_value() && *m < n);
  Check(reads <= 2 + 2 * (1 + std::size_t(std::log2(double(n)))));
  if (sorted) {
    const Wide t = Wide(irKey) + Wide(offset);
    const Wide best = Distance(keys[*m], t);
    for (uint32_t i = 0; i < n; ++i) {
      Check(Distance(keys[i], t) >= best);
      // At equal distance no later frame is passed over.
      if (i > *m && keys[i] != keys[*m])
        Check(Distance(keys[i], t) > best);
    }
  }
  return 0;
}
