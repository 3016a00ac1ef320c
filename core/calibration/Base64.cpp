/*
 * Converts bytes to Base64 text and back. The encoder works out the exact text length first, then
 * fills the string through a moving pointer. The decoder and the size query run the same group
 * walk and differ only in the sink they pass, so they agree on which characters count and how many
 * bytes a group gives.
 */
#include "core/calibration/Base64.h"

#include <array>
#include <cstring>

namespace qor {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineGroups = 19; // 76 characters

// The value of each character; 64 for "=", -1 for characters skipped.
constexpr std::array<int8_t, 256> MakeValues()
{
  std::array<int8_t, 256> values{};
  // Must start at -1, since 0 is the value of 'A'.
  for (auto& value : values)
    value = -1;
  for (int i = 0; i < 64; ++i)
    values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  values['='] = 64;
  return values;
}

constexpr std::array<int8_t, 256> kValues = MakeValues();

// Walks the groups of four characters; sink(bytes, count) gets each group's
// bytes and returns false to stop. Runs of four alphabet characters, the
// body of every line, are taken without looking at each character twice.
template <class Sink>
void ForEachGroup(std::string_view text, Sink sink)
{
  // Unsigned bytes, so that characters from 0x80 up index the 256-entry table instead of a
  // negative place.
  const auto* c = reinterpret_cast<const uint8_t*>(text.data());
  const auto* const end = c + text.size();
  int8_t group[4];
  int filled = 0;
  const auto emit = [&]() {
    // "QQ==" holds 16, 16, 64, 64: the third value sets the count to 1, and the word 0x410000
    // gives the byte 0x41.
    const int count = group[2] == 64 ? 1 : group[3] == 64 ? 2 : 3;
    const auto bits = [&](int i) { return static_cast<uint32_t>(group[i] == 64 ? 0 : group[i]); };
    const uint32_t word = bits(0) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
    const uint8_t bytes[3] = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word)};
    return sink(bytes, count);
  };
  while (c < end) {
    // Tried only between groups, because taking four characters with a group partly filled would
    // misalign the rest. When it does not apply, one character goes the slow way; after a skipped
    // CR or LF the quick path is tried again at once.
    if (filled == 0 && end - c >= 4) {
      // A skipped character's -1 makes the OR of the four negative; padding is 64 and needs the
      // separate comparisons.
      const int8_t a = kValues[c[0]];
      const int8_t b = kValues[c[1]];
      const int8_t d = kValues[c[2]];
      const int8_t e = kValues[c[3]];
      // Four characters of the alphabet proper (no padding, nothing skipped).
      if ((a | b | d | e) >= 0 && a < 64 && b < 64 && d < 64 && e < 64) {
        const uint32_t word = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(d) << 6 | uint32_t(e);
        const uint8_t bytes[3] = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                                  static_cast<uint8_t>(word)};
        if (!sink(bytes, 3))
          return;
        c += 4;
        continue;
      }
    }
    const int8_t value = kValues[*c++];
    if (value < 0)
      continue;
    group[filled++] = value;
    if (filled == 4) {
      filled = 0;
      if (!emit())
        return;
    }
  }
}

} // namespace

std::string Base64Encode(const void* bytes, std::size_t count)
{
  const auto* in = static_cast<const uint8_t*>(bytes);
  // The length must match what the loop writes. 58 bytes make 20 groups, thus one break and 80 + 2
  // + 2 = 84 characters; 57 bytes fill one line without a break. No bytes still give one CR LF.
  const std::size_t groups = (count + 2) / 3;
  const std::size_t breaks = groups == 0 ? 0 : (groups - 1) / kLineGroups;
  std::string text(groups * 4 + breaks * 2 + 2, '\0');
  char* out = text.data();
  std::size_t inLine = 0;
  for (std::size_t g = 0; g < groups; ++g) {
    const std::size_t at = g * 3;
    const std::size_t left = count - at;
    const uint32_t word =
        uint32_t{in[at]} << 16 | (left > 1 ? uint32_t{in[at + 1]} << 8 : 0u) | (left > 2 ? uint32_t{in[at + 2]} : 0u);
    out[0] = kAlphabet[(word >> 18) & 63];
    out[1] = kAlphabet[(word >> 12) & 63];
    out[2] = left > 1 ? kAlphabet[(word >> 6) & 63] : '=';
    out[3] = left > 2 ? kAlphabet[word & 63] : '=';
    out += 4;
    if (++inLine == kLineGroups && g + 1 < groups) {
      *out++ = '\r';
      *out++ = '\n';
      inLine = 0;
    }
  }
  *out++ = '\r';
  *out++ = '\n';
  return text;
}

std::size_t Base64Decode(std::string_view text, void* destination, std::size_t capacity)
{
  auto* out = static_cast<uint8_t*>(destination);
  std::size_t written = 0;
  ForEachGroup(text, [&](const uint8_t* bytes, int count) {
    // written never exceeds capacity, so the subtraction cannot wrap.
    if (static_cast<std::size_t>(count) > capacity - written)
      return false;
    std::memcpy(out + written, bytes, static_cast<std::size_t>(count));
    written += static_cast<std::size_t>(count);
    return true;
  });
  return written;
}

std::size_t Base64DecodedSize(std::string_view text)
{
  std::size_t size = 0;
  ForEachGroup(text, [&](const uint8_t*, int count) {
    size += static_cast<std::size_t>(count);
    return true;
  });
  return size;
}

} // namespace qor
