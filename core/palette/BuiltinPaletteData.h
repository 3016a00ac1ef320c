#pragma once

// The bytes of the built-in palettes, made by scripts/make-palettes.py
// together with the palette resource files (resources/palettes/).

#include "core/palette/Palette.h"

namespace qor::reduce::detail {

// The 21 built-in palettes in table order, ended by an entry whose name is null.
extern const SBuiltinPalette kBuiltinPaletteTable[];

} // namespace qor::reduce::detail
