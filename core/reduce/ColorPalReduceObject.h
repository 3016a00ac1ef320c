#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qor::reduce {

// A palette block as a camera supplies it, with its colours in luminance
// and colour-difference form, turned on demand into 256 RGB colours plus
// the colours for values above and below the displayed span.
//
// Block layout as read here: uint16 colour count at 0 (little-endian), the
// above-span colour at 6 and the below-span colour at 9 as (Y, Cr, Cb), and
// colour i at 112 + 3 i as (Y, Cb, Cr). Memory only: no stored form, no XML
// form, and never stored by container writers.
class CColorPalReduceObject : public TReduceObjectClass<CColorPalReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x1D63A136, 0x450C, 0x466B, 0xBC, 0x14, 0x74, 0x92, 0xDB, 0xD6, 0xC7, 0xB4);
  static constexpr const char* ClassName = "ColorPal";
  static constexpr std::size_t TableColors = 256;
  static constexpr std::size_t TableBytes = 3 * TableColors;
  static constexpr std::size_t ColorsOffset = 112;

  struct SRgb
  {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const SRgb&, const SRgb&) = default;
  };

  // The block as supplied; none until SetRawPalette.
  std::optional<std::vector<uint8_t>> rawPalette;
  uint32_t rawSize = 0;
  int32_t rawTag = 0;
  // 256 x (R, G, B), made on first demand.
  std::optional<std::array<uint8_t, TableBytes>> rgbTable;
  SRgb aboveSpanColor;
  SRgb belowSpanColor;

  CColorPalReduceObject();

  // A new object with a copy of the block, tag, table, span colours and the
  // stream; valid, frame, preset, saveEnabled and version stay constructed.
  std::shared_ptr<IReduceObject> Clone() const override;
  // Sets valid; block, table and colours are kept.
  void Reset() override;

  // Keeps a copy of `size` bytes (none when bytes is null) and the tag. A
  // table already decoded is kept.
  void SetRawPalette(const uint8_t* bytes, uint32_t size, int32_t tag);
  // Makes the table from the block when there is a block and no table yet.
  // A count above 256 decodes 256 colours; colours and span colours that the
  // block does not hold in full stay black.
  void DecodePalette();
  // Decodes when needed, then copies the 768-byte table; false, nothing
  // copied, when there is no table.
  bool GetPaletteTable(uint8_t* destination);

  // One (Y, Cb, Cr) triple to RGB: computed in double, narrowed to float,
  // clamped to 0..255 and truncated.
  static SRgb YCbCrToRgb(uint8_t y, uint8_t cb, uint8_t cr);
};

} // namespace qor::reduce
