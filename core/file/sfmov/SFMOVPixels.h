#pragma once

// Per-pixel work of SFMOV frames: the byte reversal of the elements of
// big-endian ("HL") data, and the translation of the subframe-mask bytes that
// say which preset shows at each pixel. Packed paths (chosen at run time,
// core/pixels/SimdLevel.h) give exactly the results of the element loops;
// the parallel forms split the work into bands on the oneTBB pool and give
// the same bytes as the one-thread forms.

#include <cstddef>
#include <cstdint>

namespace qor::file {

// Reverses the bytes of each of `count` elements of `elementSize` bytes in
// place (all 3 or 6 bytes of an RGB element). Sizes other than 2, 3, 4, 6 and
// 8 leave the data as they are.
void SwapSFMOVElements(void* data, std::size_t count, int elementSize);
void SwapSFMOVElementsParallel(void* data, std::size_t count, int elementSize);

// The codes of a subframe mask: with M the highest subframe index, a byte
// M + 1 stands for `first`, M + 2 for `last` and M + 3 repeats the value the
// previous byte of the mask frame was given. Codes outside 0..255 match no
// byte.
struct SSubframeMaskCodes
{
  int32_t highest = 3;
  int32_t first = 0;
  int32_t last = 3;
};

// Translates `count` mask bytes in place, in order: M + 1 becomes `first`,
// M + 2 `last` and M + 3 the previous translated byte (each stored as its
// low 8 bits), starting with `previous` before the first byte; every other
// byte stays. Returns the last translated byte (`previous` for no bytes).
uint8_t TranslateSubframeMask(uint8_t* bytes, std::size_t count, const SSubframeMaskCodes& codes, uint8_t previous = 0);
// The same with 0 before the first byte, in bands; the runs of repeats that
// begin a band are completed from the band before it.
void TranslateSubframeMaskParallel(uint8_t* bytes, std::size_t count, const SSubframeMaskCodes& codes);

} // namespace qor::file
