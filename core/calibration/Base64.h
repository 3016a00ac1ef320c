#pragma once

// Base64 text of the background images in the XML calibration form: the
// standard alphabet with "=" padding, in lines of 76 characters, each line
// (the last one too) ended by CR LF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

std::string Base64Encode(const void* bytes, std::size_t count);
// Decodes into at most `capacity` bytes and returns how many were written.
// Characters outside the alphabet and "=" are skipped; groups of four give
// one byte ("=" third), two ("=" fourth only) or three; decoding stops
// before the first group whose bytes would not all fit; a trailing group of
// fewer than four characters is ignored.
std::size_t Base64Decode(std::string_view text, void* destination, std::size_t capacity);
// The number of bytes Base64Decode gives with unlimited room.
std::size_t Base64DecodedSize(std::string_view text);

} // namespace qor
