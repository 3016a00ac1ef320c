#pragma once

// The process-wide registry of pixel formats: each format, keyed by GUID,
// has a display name, a size in bytes per pixel, the element type of its
// pixels and a parent format, so that formats form a tree under the root
// format. Sixteen built-in formats are present from the first use on; the
// frame decoding filters register their camera formats. Beside the registry,
// fixed mappings translate element types, four-character codes and colour
// model codes into built-in formats.

#include "core/base/Guid.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The root of the format tree; never registered itself.
inline constexpr SGuid kPixelFormatRoot{0x1B6BF263, 0x9221, 0x4B15, {0xB2, 0x47, 0xD6, 0x6E, 0x66, 0x4A, 0x61, 0x70}};

// The built-in formats.
inline constexpr SGuid kPixelFormatGrayscaleUInt16{
    0x6D4A7D67, 0xC5FB, 0x4DE1, {0x99, 0x04, 0xE5, 0x6F, 0x06, 0x7A, 0xB1, 0x26}};
inline constexpr SGuid kPixelFormatYuy2{0x30983C2C, 0x6406, 0x41A5, {0x83, 0xDE, 0xC5, 0x60, 0x7B, 0x7A, 0x23, 0xA5}};
inline constexpr SGuid kPixelFormatUyvy{0xCCE3A62A, 0x6630, 0x4A42, {0x8B, 0xBB, 0xE9, 0xB0, 0xEF, 0x44, 0x3F, 0xA6}};
inline constexpr SGuid kPixelFormatRgb24{0xA62531FA, 0x1FB9, 0x4384, {0xA0, 0xB5, 0xE8, 0x8F, 0xE5, 0x9B, 0xB9, 0xB3}};
inline constexpr SGuid kPixelFormatRgb48{0x23673107, 0x061A, 0x48C7, {0xB2, 0x47, 0xBC, 0x03, 0xBD, 0x60, 0x93, 0x8A}};
inline constexpr SGuid kPixelFormatInt8{0x054C873B, 0x4F19, 0x4C9D, {0xBC, 0x75, 0x36, 0xC2, 0x82, 0x26, 0x72, 0x9E}};
inline constexpr SGuid kPixelFormatUInt8{0x8A638E14, 0x0F4F, 0x45D1, {0xB9, 0xDC, 0xC9, 0x4E, 0x7D, 0x14, 0xF8, 0x81}};
inline constexpr SGuid kPixelFormatInt16{0x39825E27, 0xFB46, 0x483F, {0x9F, 0x79, 0x92, 0xC3, 0x9D, 0xB6, 0x15, 0x64}};
inline constexpr SGuid kPixelFormatInt32{0xE697781A, 0x9F10, 0x402F, {0x9A, 0x4A, 0xC9, 0xA0, 0xF0, 0x12, 0x03, 0x75}};
inline constexpr SGuid kPixelFormatUInt32{0x1784542F, 0xCF01, 0x4AFA, {0xB0, 0x1C, 0x21, 0xEA, 0x17, 0xD3, 0x59, 0x75}};
inline constexpr SGuid kPixelFormatInt64{0x2D60A55D, 0xF831, 0x4FD6, {0xB4, 0xC9, 0xFE, 0x94, 0x35, 0x5C, 0x3C, 0xBC}};
inline constexpr SGuid kPixelFormatUInt64{0xD1B6BAE7, 0x6ED6, 0x4EB7, {0x8F, 0xD1, 0xAD, 0xE2, 0x71, 0x6C, 0x18, 0xC1}};
inline constexpr SGuid kPixelFormatFlt32{0x2BB06B21, 0x466F, 0x4162, {0xA5, 0xD7, 0x9F, 0x78, 0xEC, 0xAD, 0xCC, 0xD3}};
inline constexpr SGuid kPixelFormatFlt64{0x99877130, 0x0D2A, 0x4A2A, {0xA5, 0x81, 0xD9, 0xC2, 0xB4, 0x30, 0xDD, 0x2A}};
inline constexpr SGuid kPixelFormatUInt16Ps{
    0xC9A533F8, 0xE252, 0x454C, {0xA6, 0xD1, 0x6E, 0x3E, 0x18, 0x28, 0x7E, 0xEC}};
inline constexpr SGuid kPixelFormatYCbCr8{0x204944C6, 0xB32B, 0x4C90, {0x87, 0xC2, 0x8A, 0x5C, 0xA6, 0x3F, 0x56, 0xAB}};

struct PixelFormatEntry
{
  SGuid id{};
  std::string name;
  uint8_t bytesPerPixel = 0;
  EElementType elementType = EElementType::none;
  SGuid parent{};
};

// The registry: entries in registration order with unique ids, one mutex
// held for a single lookup or registration. The process uses the instance
// of GetInstance(); tests may make their own.
class CPixelFormatRegistry
{
public:
  // A registry holding the sixteen built-in formats.
  CPixelFormatRegistry();
  CPixelFormatRegistry(const CPixelFormatRegistry&) = delete;
  CPixelFormatRegistry& operator=(const CPixelFormatRegistry&) = delete;

  // The process-wide registry, made (with its built-ins) at first use.
  static CPixelFormatRegistry& GetInstance();

  // Lookups by id; unregistered ids give "I AM ERROR", -1, none and the
  // all-zero GUID.
  std::string GetName(const SGuid& id) const;
  int32_t GetBytesPerPixel(const SGuid& id) const;
  EElementType GetElementType(const SGuid& id) const;
  SGuid GetParent(const SGuid& id) const;
  // Appends every name in registration order (names is not cleared).
  void GetNames(std::vector<std::string>& names) const;
  // The all-zero GUID for an empty name; "Grayscale", "YUV" and "RGB" (any
  // ASCII case) name their built-in formats; otherwise the first entry whose
  // name equals the argument ASCII case-insensitively, else the all-zero GUID.
  SGuid GetByName(std::string_view name) const;
  // Whether format is base or descends from it through the parent chain.
  bool IsFormatOf(SGuid format, const SGuid& base) const;

  // Appends a format. Answers false, changing nothing, when the id is already
  // registered (the first registration wins) or when the new entry would be
  // its own ancestor (its parent chain through the registered entries leads
  // back to id), which would make every parent walk endless.
  bool Register(const SGuid& id, std::string_view name, uint8_t bytesPerPixel, EElementType elementType,
                const SGuid& parentId);

private:
  const PixelFormatEntry* Find(const SGuid& id) const;

  mutable std::mutex m_mutex;
  std::vector<PixelFormatEntry> m_entries;
};

// The operations of the process-wide registry.
std::string GetPixelFormatName(const SGuid& id);
int32_t GetPixelFormatBytesPerPixel(const SGuid& id);
EElementType GetPixelFormatElementType(const SGuid& id);
SGuid GetPixelFormatParent(const SGuid& id);
void GetPixelFormatNames(std::vector<std::string>& names);
SGuid GetPixelFormatByName(std::string_view name);
bool IsPixelFormatOf(SGuid format, const SGuid& base);
bool RegisterPixelFormat(const SGuid& id, std::string_view name, uint8_t bytesPerPixel, EElementType elementType,
                         const SGuid& parentId);

// Fixed mappings, without the registry. Codes without a format give the
// all-zero GUID.
// Element types 0-11: "Int8", "UInt8", "Int16", "Grayscale (UInt16)",
// "Int32", "UInt32", "Int64", "UInt64", "Flt32", "Flt64", "RGB (24-Bit)",
// "RGB (48-Bit)".
SGuid GetPixelFormatForElementType(EElementType type);
// A four-character code, its first character in the lowest byte: "YUY2",
// "UI16" and "RGB8".
SGuid GetPixelFormatForFourCC(uint32_t code);
// Colour models 0 (grey), 1 (YUY2) and 2 (RGB).
SGuid GetPixelFormatForColorModel(uint8_t code);
// True exactly for the formats GetPixelFormatForElementType gives.
bool IsElementTypePixelFormat(const SGuid& id);

} // namespace qor
