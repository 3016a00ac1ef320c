/*
 * Keeps a raw camera palette block and converts it lazily to an RGB table and two span colours.
 * SetRawPalette supplies the bytes, GetPaletteTable triggers DecodePalette, and the decoded table
 * then serves later requests.
 */
#include "core/reduce/ColorPalReduceObject.h"

#include <algorithm>

namespace qor::reduce {

namespace {

constexpr std::size_t kCountOffset = 0;
constexpr std::size_t kAboveSpanOffset = 6;
constexpr std::size_t kBelowSpanOffset = 9;

uint8_t ToByte(double value)
{
  // Clamping comes before the cast because converting a float outside 0..255 to uint8_t is
  // undefined. For example, 300.7 becomes 255 and 200.9 becomes 200.
  const float narrowed = static_cast<float>(value);
  return static_cast<uint8_t>(std::clamp(narrowed, 0.0f, 255.0f));
}

} // namespace

CColorPalReduceObject::CColorPalReduceObject()
{
  // Nothing can store this record: a writer that asked it to would fail the
  // whole recording.
  saveEnabled = false;
}

std::shared_ptr<IReduceObject> CColorPalReduceObject::Clone() const
{
  std::shared_ptr<CColorPalReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  // Without an object from the factory there is no direct construction, so callers must expect an
  // empty pointer.
  if (!copy)
    return {};
  copy->stream = stream;
  copy->rawPalette = rawPalette;
  copy->rawSize = rawSize;
  copy->rawTag = rawTag;
  copy->rgbTable = rgbTable;
  copy->aboveSpanColor = aboveSpanColor;
  copy->belowSpanColor = belowSpanColor;
  return copy;
}

void CColorPalReduceObject::Reset()
{
  valid = true;
}

void CColorPalReduceObject::SetRawPalette(const uint8_t* bytes, uint32_t size, int32_t tag)
{
  rawSize = size;
  rawTag = tag;
  if (bytes == nullptr) {
    rawPalette.reset();
    rawSize = 0;
    return;
  }
  rawPalette.emplace(bytes, bytes + size);
}

CColorPalReduceObject::SRgb CColorPalReduceObject::YCbCrToRgb(uint8_t y, uint8_t cb, uint8_t cr)
{
  // Both colour differences are centred on 128. For Y 100, Cb 128, Cr 200, red is 72, which gives
  // R 200.96, G 48.58 and B 100, stored as (200, 48, 100).
  const double luma = y;
  const double blue = static_cast<double>(cb) - 128.0;
  const double red = static_cast<double>(cr) - 128.0;
  return {ToByte(luma + 1.4022 * red), ToByte(luma - 0.344136 * blue - 0.714136 * red), ToByte(luma + 1.772 * blue)};
}

void CColorPalReduceObject::DecodePalette()
{
  if (!rawPalette.has_value() || rgbTable.has_value())
    return;
  const std::vector<uint8_t>& block = *rawPalette;
  // The table is created before any size check, so even a block too short for a single colour
  // yields a table, all black, and counts as decoded.
  std::array<uint8_t, TableBytes>& table = rgbTable.emplace();
  table.fill(0);

  // The span colours are stored as (Y, Cr, Cb).
  if (block.size() >= kAboveSpanOffset + 3)
    aboveSpanColor = YCbCrToRgb(block[kAboveSpanOffset], block[kAboveSpanOffset + 2], block[kAboveSpanOffset + 1]);
  if (block.size() >= kBelowSpanOffset + 3)
    belowSpanColor = YCbCrToRgb(block[kBelowSpanOffset], block[kBelowSpanOffset + 2], block[kBelowSpanOffset + 1]);

  std::size_t count = 0;
  if (block.size() >= kCountOffset + 2)
    count = static_cast<std::size_t>(block[kCountOffset]) | (static_cast<std::size_t>(block[kCountOffset + 1]) << 8);
  count = std::min(count, TableColors);
  // Only whole triples count. A 200-byte block holds (200 - 112) / 3 = 29 colours, so a stated
  // count of 300 is cut to 256 and then to 29, which keeps the loop inside the block.
  const std::size_t present = block.size() > ColorsOffset ? (block.size() - ColorsOffset) / 3 : 0;
  count = std::min(count, present);
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t* const triple = block.data() + ColorsOffset + 3 * i;
    const SRgb color = YCbCrToRgb(triple[0], triple[1], triple[2]);
    table[3 * i] = color.r;
    table[3 * i + 1] = color.g;
    table[3 * i + 2] = color.b;
  }
}

bool CColorPalReduceObject::GetPaletteTable(uint8_t* destination)
{
  DecodePalette();
  if (!rgbTable.has_value() || destination == nullptr)
    return false;
  std::copy(rgbTable->begin(), rgbTable->end(), destination);
  return true;
}

} // namespace qor::reduce
