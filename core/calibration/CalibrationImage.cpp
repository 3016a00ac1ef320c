/*
 * Writes and reads images stored as a keyword header followed by the raw pixels. Reading takes
 * type and size from the header, checks the file size, loads the pixels, and then corrects them in
 * place with up to three maps named in the header or in a second header it includes. A problem
 * with the header or the pixels fails the read, while an unusable map or include only leaves out
 * its correction.
 */
#include "core/calibration/CalibrationImage.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/calibration/CorrectionMap.h"
#include "core/calibration/FileAccess.h"
#include "core/calibration/MapCorrection.h"
#include "core/io/IFileSystem.h"
#include "core/markup/KeywordHeader.h"

#include <array>
#include <limits>
#include <optional>

namespace qor {

namespace {

// Indexed by element code, and the name search casts the index back to EElementType, so the order
// must follow that enumeration.
constexpr std::array<std::string_view, 14> kTypeNames = {"SInt8",  "Int8",  "Int16",  "UInt16", "Int32",
                                                         "UInt32", "Int64", "UInt64", "Flt32",  "Flt64",
                                                         "RGB24",  "RGB48", "RGBA32", "RGBA64"};

// The value of a keyword, from the include header when it has the keyword,
// else from the image header.
std::optional<std::string> MapName(const CKeywordHeader& image, const CKeywordHeader& include,
                                   const std::string& keyword)
{
  std::optional<std::string> value = include.FindValue(keyword);
  return value ? value : image.FindValue(keyword);
}

// The map named by a keyword, kept only when it loads, has the kind the
// keyword stands for and the image's size.
bool LoadNamedMap(IFileSystem& fileSystem, const std::wstring& folder, const std::optional<std::string>& name,
                  ECorrectionMapKind kind, uint16_t width, uint16_t height, CCorrectionMap& map)
{
  if (!name)
    return false;
  // The tests run left to right, so kind and size are read only after a load that succeeded. A map
  // refused for its kind or size stays filled, which is why the caller clears it on false.
  const std::wstring path = ResolveSiblingFile(fileSystem, folder, *name);
  return !path.empty() && map.Load(fileSystem, path) && map.GetKind() == kind && map.GetWidth() == width &&
         map.GetHeight() == height;
}

void ApplyMaps(ITypedBuffer& image, const CCorrectionMap& badPixels, const CCorrectionMap& gain,
               const CCorrectionMap& offset)
{
  const uint32_t count = image.GetCount();
  VisitNumericElementType(image.GetType(), [&](auto identity) {
    using T = typename decltype(identity)::type;
    T* const data = image.GetDataAs<T>();
    // Replacement comes first, so gain and offset work on pixels that already hold their
    // substitute values.
    if (const uint32_t* replacement = badPixels.GetBadPixelData().second)
      ApplyBadPixelReplacement(data, count, replacement);
    const float* const gainPlane = gain.GetGainData();
    const int16_t* const offsetPlane = offset.GetOffsetData();
    // Either plane may be null here, but not both. lowest() is used because min() of a
    // floating-point type is its smallest positive normal value, not its lower end; for uint16_t
    // the bounds are 0 and 65535.
    if (gainPlane != nullptr || offsetPlane != nullptr)
      ApplyGainOffset(data, count, gainPlane, offsetPlane, std::numeric_limits<T>::lowest(),
                      std::numeric_limits<T>::max());
  });
}

} // namespace

std::string_view GetCalibrationImageTypeName(EElementType type)
{
  const uint32_t code = ElementCode(type);
  return code < kTypeNames.size() ? kTypeNames[code] : std::string_view();
}

bool FindCalibrationImageType(std::string_view name, EElementType& type)
{
  for (std::size_t code = 0; code < kTypeNames.size(); ++code) {
    if (EqualsNoCase(name, kTypeNames[code])) {
      type = static_cast<EElementType>(code);
      return true;
    }
  }
  return false;
}

bool WriteCalibrationImage(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                           const std::shared_ptr<ITypedBuffer>& image)
{
  // The product is taken in 64 bits because two uint16_t operands would multiply as int, which
  // 65535 * 65535 overflows.
  if (!image || image->GetCount() < uint64_t{width} * height)
    return false;
  CKeywordHeader header;
  header.InitNew(true);
  header.SetTag("KeyWrd", "IMG");
  header.SetTag("xPixls", UInt16ToString(width));
  header.SetTag("yPixls", UInt16ToString(height));
  header.SetTag("NumDPs", "1");
  const std::string_view typeName = GetCalibrationImageTypeName(image->GetType());
  if (!typeName.empty())
    header.SetTag("DaType", std::string(typeName));
  return WriteWholeFile(fileSystem, path, [&](IFile& file) {
    // WriteNewTo must run first, as it reports the header size at which the pixels start; a Seek
    // that lands elsewhere stops the write.
    uint32_t headerSize = 0;
    return header.WriteNewTo(&file, &headerSize, true) && file.Seek(headerSize, IFile::SeekBegin) == headerSize &&
           file.WriteLargeBlock(image->GetData(), image->GetByteSize());
  });
}

bool ReadCalibrationImage(IFileSystem& fileSystem, const std::wstring& path, uint16_t& width, uint16_t& height,
                          std::shared_ptr<ITypedBuffer>& image)
{
  // Cleared at once so that every failure returns a null image; width and height may already be
  // changed by then.
  image.reset();
  CKeywordHeader header;
  if (!header.Load(&fileSystem, path))
    return false;
  const std::optional<std::string> keyword = header.FindValue("KeyWrd");
  const std::optional<std::string> columns = header.FindValue("xPixls");
  const std::optional<std::string> rows = header.FindValue("yPixls");
  const std::optional<std::string> typeName = header.FindValue("DaType");
  EElementType type = EElementType::none;
  if (!keyword || !columns || !rows || !typeName || !EqualsNoCase(*keyword, "IMG") ||
      !FindCalibrationImageType(*typeName, type))
    return false;
  // The parse saturates: "70000" gives 65535, and a text without leading digits gives 0.
  width = ParseUInt16(*columns);
  height = ParseUInt16(*rows);

  // The pixels must all be in the file before the buffer is made for them.
  const uint32_t count = uint32_t{width} * height;
  // The pixel count is at most 65535 * 65535 = 4294836225 and still fits 32 bits; the byte count
  // needs 64, since 8-byte elements take it past that.
  const uint64_t bytes = uint64_t{count} * static_cast<uint64_t>(GetElementSize(type));
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenReadExisting);
  if (!file || header.GetHeaderSize() + bytes > file->GetSize() ||
      file->Seek(header.GetHeaderSize(), IFile::SeekBegin) != header.GetHeaderSize())
    return false;
  std::shared_ptr<ITypedBuffer> pixels = CreateTypedBuffer(type, count);
  if (!pixels || !file->ReadLargeBlock(pixels->GetData(), bytes))
    return false;

  // Include and map names are all resolved against the image's folder, even map names found in the
  // include header.
  const std::wstring folder = GetDirectoryName(path);
  CKeywordHeader include;
  if (const std::optional<std::string> name = header.FindValue("Include")) {
    const std::wstring includePath = ResolveSiblingFile(fileSystem, folder, *name);
    if (includePath.empty() || !include.Load(&fileSystem, includePath))
      include.Clear();
  }
  CCorrectionMap badPixels;
  CCorrectionMap gain;
  CCorrectionMap offset;
  if (!LoadNamedMap(fileSystem, folder, MapName(header, include, "BPFile"), ECorrectionMapKind::BadPixels, width,
                    height, badPixels))
    badPixels.Clear();
  if (!LoadNamedMap(fileSystem, folder, MapName(header, include, "CGFile"), ECorrectionMapKind::Gain, width, height,
                    gain))
    gain.Clear();
  if (!LoadNamedMap(fileSystem, folder, MapName(header, include, "COFile"), ECorrectionMapKind::Offset, width, height,
                    offset))
    offset.Clear();
  ApplyMaps(*pixels, badPixels, gain, offset);
  image = std::move(pixels);
  return true;
}

} // namespace qor
