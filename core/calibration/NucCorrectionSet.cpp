#include "core/calibration/NucCorrectionSet.h"

#include <algorithm>
#include <numeric>

namespace qor {

void CNucCorrectionSet::Clear()
{
  std::vector<float>().swap(m_gain);
  std::vector<int16_t>().swap(m_offset);
  std::vector<uint8_t>().swap(m_badPixels);
  std::vector<uint32_t>().swap(m_replacement);
  m_width = 0;
  m_height = 0;
  m_preset = 0;
}

void CNucCorrectionSet::Allocate(uint16_t width, uint16_t height, uint8_t preset, bool initialise, bool withGain,
                                 bool withOffset, bool withBadPixels)
{
  m_width = width;
  m_height = height;
  m_preset = preset;
  const std::size_t count = GetPixelCount();

  if (withGain)
    m_gain.resize(count);
  else
    std::vector<float>().swap(m_gain);
  if (withOffset)
    m_offset.resize(count);
  else
    std::vector<int16_t>().swap(m_offset);
  if (withBadPixels) {
    m_badPixels.resize(count);
    m_replacement.resize(count);
  } else {
    std::vector<uint8_t>().swap(m_badPixels);
    std::vector<uint32_t>().swap(m_replacement);
  }

  if (!initialise || count == 0)
    return;
  std::fill(m_gain.begin(), m_gain.end(), 1.0f);
  std::fill(m_offset.begin(), m_offset.end(), int16_t{0});
  std::fill(m_badPixels.begin(), m_badPixels.end(), uint8_t{0});
  std::iota(m_replacement.begin(), m_replacement.end(), uint32_t{0});
}

} // namespace qor
