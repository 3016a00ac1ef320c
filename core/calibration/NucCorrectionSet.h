#pragma once

#include <cstdint>
#include <vector>

namespace qor {

// The non-uniformity correction of one camera preset: gain, offset and
// bad-pixel planes of width x height entries each, any of them absent. The
// bad-pixel flags and their replacement plane come and go together.
class CNucCorrectionSet
{
public:
  CNucCorrectionSet() = default;

  // Empties the planes; width, height and preset become 0.
  void Clear();

  // Stores size and preset, resizes the chosen planes to width x height
  // entries (new entries 0, existing ones kept) and empties the others. With
  // initialise, the chosen planes get their identity values: gain 1.0,
  // offset 0, flags 0 and every replacement entry its own index.
  void Allocate(uint16_t width, uint16_t height, uint8_t preset, bool initialise, bool withGain, bool withOffset,
                bool withBadPixels);

  // The planes; null when absent.
  float* GetGain() { return m_gain.empty() ? nullptr : m_gain.data(); }
  const float* GetGain() const { return m_gain.empty() ? nullptr : m_gain.data(); }
  int16_t* GetOffset() { return m_offset.empty() ? nullptr : m_offset.data(); }
  const int16_t* GetOffset() const { return m_offset.empty() ? nullptr : m_offset.data(); }
  uint8_t* GetBadPixels() { return m_badPixels.empty() ? nullptr : m_badPixels.data(); }
  const uint8_t* GetBadPixels() const { return m_badPixels.empty() ? nullptr : m_badPixels.data(); }
  uint32_t* GetReplacement() { return m_replacement.empty() ? nullptr : m_replacement.data(); }
  const uint32_t* GetReplacement() const { return m_replacement.empty() ? nullptr : m_replacement.data(); }

  uint16_t GetWidth() const { return m_width; }
  uint16_t GetHeight() const { return m_height; }
  uint8_t GetPreset() const { return m_preset; }
  void SetPreset(uint8_t preset) { m_preset = preset; }
  uint32_t GetPixelCount() const { return uint32_t{m_width} * m_height; }

private:
  std::vector<float> m_gain;
  std::vector<int16_t> m_offset;
  std::vector<uint8_t> m_badPixels;
  std::vector<uint32_t> m_replacement;
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  uint8_t m_preset = 0;
};

} // namespace qor
